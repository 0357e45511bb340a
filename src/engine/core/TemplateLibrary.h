// Templates registered under resource paths ("CoinsAnim/Number"), so game rules can load them by
// path like any packaged resource. The scene builder fills it; a folder loader asks it for every
// kind it does not read from disk itself.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/Template.h"

namespace engine {

class TemplateLibrary final : public ResourceLoader {
 public:
  // Registers `tmpl` under `path`, replacing what was there. Returns the template.
  const Template& Add(const std::string& path, std::shared_ptr<Template> tmpl);
  const Template* Get(const std::string& path) const;
  std::shared_ptr<Resource> Load(const std::string& path, std::type_index kind) override;

 private:
  std::map<std::string, std::shared_ptr<Template>> templates_;
};

}  // namespace engine
