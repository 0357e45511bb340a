// The cache in front of the resource loader. Every packaged resource the game asks for by path
// (the table files, the coin label template) goes through Load<T>: the first request of a path
// asks the loader, later requests are served from the cache. The cache lives for the process;
// the static registry reset is the one exception, so every test and every freshly loaded scene
// starts with an empty cache and no loader.
#pragma once

#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/Resources.h"

class ResourcesManager {
 public:
  ResourcesManager() = delete;

  // The loader behind the cache. Without one the cache asks the engine's resource service
  // (engine::Services::Resources), which says how to fix it when that is missing too.
  static void SetLoader(engine::ResourceLoader* loader);

  // The resource stored under `path` as a T, or nullptr when there is none or it is of another
  // kind. The cache is keyed by the path alone: asking for the same path as two kinds gives the
  // first kind's resource to both, so the second caller gets nullptr. An empty entry (nothing
  // found, or a resource destroyed since) is asked for again on every call.
  template <class T>
  static std::shared_ptr<T> Load(const std::string& path) {
    return std::dynamic_pointer_cast<T>(LoadEntry(path, typeid(T)));
  }

 private:
  // The cache rule itself, kept out of the template: returns the entry now cached for `path`.
  static std::shared_ptr<engine::Resource> LoadEntry(const std::string& path, std::type_index kind);
};
