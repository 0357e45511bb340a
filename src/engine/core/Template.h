// A template is a named recipe that builds an object hierarchy: what a scene editor would keep
// as a prefab. The scene instantiates it under a parent; the recipe builds the same hierarchy
// every time, so the creation and enable steps run on a fresh object. A template is also a
// resource, so the scene can register it under a resource path.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Resources.h"

namespace engine {

class GameObject;

class Template : public Resource {
 public:
  using Recipe = std::function<void(GameObject& root)>;
  Template(std::string name, Recipe recipe) : name_(std::move(name)), recipe_(std::move(recipe)) {}
  const std::string& name() const { return name_; }
  // Builds onto `root`, a fresh object named after the template with no components yet.
  void Build(GameObject& root) const { recipe_(root); }

 private:
  std::string name_;
  Recipe recipe_;
};

}  // namespace engine
