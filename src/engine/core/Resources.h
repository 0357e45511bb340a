// Packaged resources by path: raw bytes (the table files) and object templates. A loader finds
// them; ResourceLoader::Load returns nothing when there is nothing of that kind at the path.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Resource {
 public:
  virtual ~Resource() = default;
  // A resource can be destroyed while a cache still holds it; the cache then loads it again.
  bool destroyed() const { return destroyed_; }
  void Destroy() { destroyed_ = true; }

 private:
  bool destroyed_ = false;
};

// Raw bytes of a packaged file.
class TextAsset : public Resource {
 public:
  std::vector<std::uint8_t> bytes;
};

class ResourceLoader {
 public:
  virtual ~ResourceLoader() = default;
  // `kind` is the resource class asked for (typeid(TextAsset), typeid(Template), ...).
  virtual std::shared_ptr<Resource> Load(const std::string& path, std::type_index kind) = 0;
};

}  // namespace engine
