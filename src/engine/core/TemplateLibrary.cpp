// Path lookups of registered templates.
#include "engine/core/TemplateLibrary.h"

namespace engine {

// Maps paths to shared templates. Add replaces the entry at a path, Get lends a plain pointer, and
// Load returns shared ownership, so a loaded template survives its replacement.
const Template& TemplateLibrary::Add(const std::string& path, std::shared_ptr<Template> tmpl) {
  auto& slot = templates_[path];
  slot = std::move(tmpl);
  return *slot;
}

const Template* TemplateLibrary::Get(const std::string& path) const {
  auto it = templates_.find(path);
  return it == templates_.end() ? nullptr : it->second.get();
}

std::shared_ptr<Resource> TemplateLibrary::Load(const std::string& path, std::type_index kind) {
  // Other kinds give null, even when the path is registered.
  if (kind != std::type_index(typeid(Template))) return nullptr;
  auto it = templates_.find(path);
  return it == templates_.end() ? nullptr : it->second;
}

}  // namespace engine
