// The module's one exported table: the front end's commands, as FrontEnd has them.
#include "app/FrontEndModule.h"

#include "app/FrontEnd.h"

extern "C" const app::FrontEndEntryPoints* TycoonFrontEndEntryPoints() {
  static const app::FrontEndEntryPoints entries{
      &app::FrontEnd::DisplayProblem, &app::FrontEnd::NoDisplayHelp, &app::FrontEnd::Play,
      &app::FrontEnd::Screenshot, &app::FrontEnd::FrameBench};
  return &entries;
}
