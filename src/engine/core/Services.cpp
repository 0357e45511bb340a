// The service slots, the quit request and the layer names.
#include "engine/core/Services.h"

#include <deque>
#include <stdexcept>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Resources.h"
#include "engine/core/SaveStore.h"
#include "engine/core/StaticRegistry.h"

namespace engine {
namespace {
// Keeps process-wide slots for the services, a quit flag and the table of layer names. The host
// fills a slot through its setter before the matching getter is called, since a getter throws
// std::logic_error on an empty slot. The slots are plain pointers that own nothing, so a service
// must outlive its last use through them.
SaveStore* g_save = nullptr;
ResourceLoader* g_resources = nullptr;
engine::Clock* g_clock = nullptr;
bool g_quit = false;

// A deque keeps its elements in place when it grows at the end, so pointers handed out by
// LayerToName stay valid after Define.
std::deque<std::string>& Layers() {
  static std::deque<std::string> layers = {"Default", "TransparentFX", "Ignore Raycast",
                                           "",        "Water",         "UI"};
  return layers;
}
}  // namespace

// Only the quit flag is registered for reset here; service slots and defined layers keep their
// values.
ENGINE_STATIC_RESET(Application_quit, [] { g_quit = false; });

SaveStore& Services::Save() {
  if (!g_save) throw std::logic_error("Services::Save: no save store; call Services::SetSave");
  return *g_save;
}
SaveStore* Services::TrySave() {
  return g_save;
}
ResourceLoader& Services::Resources() {
  if (!g_resources) {
    throw std::logic_error("Services::Resources: no resource loader; call Services::SetResources");
  }
  return *g_resources;
}
engine::Clock& Services::GetClock() {
  if (!g_clock) throw std::logic_error("Services::Clock: no clock; call Services::SetClock");
  return *g_clock;
}
void Services::SetSave(SaveStore* store) {
  g_save = store;
}
void Services::SetResources(ResourceLoader* loader) {
  g_resources = loader;
}
void Services::SetClock(engine::Clock* clock) {
  g_clock = clock;
}

void Application::Quit() {
  g_quit = true;
}
bool Application::quitRequested() {
  return g_quit;
}
void Application::ClearQuitRequest() {
  g_quit = false;
}

int LayerMask::NameToLayer(const char* name) {
  auto& l = Layers();
  for (std::size_t i = 0; i < l.size(); ++i) {
    // Unnamed entries are skipped, so an empty name gives -1 rather than index 3.
    if (!l[i].empty() && l[i] == name) return static_cast<int>(i);
  }
  return -1;
}
const char* LayerMask::LayerToName(int layer) {
  auto& l = Layers();
  if (layer < 0 || layer >= static_cast<int>(l.size())) return "";
  return l[static_cast<std::size_t>(layer)].c_str();
}
int LayerMask::Define(const char* name) {
  int existing = NameToLayer(name);
  if (existing >= 0) return existing;
  auto& l = Layers();
  // New names go at the end: with six entries at the start, the first one gets index 6.
  if (l.size() >= 32)
    throw std::logic_error(std::string("LayerMask::Define: no free layer for ") + name);
  l.emplace_back(name);
  return static_cast<int>(l.size() - 1);
}

}  // namespace engine
