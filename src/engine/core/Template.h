// A template is a named recipe that builds an object hierarchy: what a scene editor would keep
// as a prefab. The scene instantiates it under a parent; the recipe builds the same hierarchy
// every time, so the creation and enable steps run on a fresh object. A template is also a
// resource, so the scene can register it under a resource path.
//
// A recipe only builds: objects under its root, their components and settings. It starts no
// delayed calls, tasks or tweens (those belong in Awake, OnEnable or Start), and what it builds
// depends on nothing but what it was given: the scene keeps destroyed instances and hands them
// out again set back to what the recipe built (see InstancePool).
#pragma once

#include <atomic>
#include <cstdint>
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
  // Never the same for two templates made in one run, even at the same address.
  std::uint64_t id() const { return id_; }
  // Builds onto `root`, a fresh object named after the template with no components yet.
  void Build(GameObject& root) const { recipe_(root); }

 private:
  static std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
  }
  std::string name_;
  Recipe recipe_;
  std::uint64_t id_ = NextId();
};

}  // namespace engine
