// Packaged resources from a data folder on disk: the raw bytes of a file (TextAsset) come from
// `dataDir/path`; every other kind of resource (object templates) is asked of a fallback loader,
// typically the scene's template registry. Paths are relative to the folder and may not leave
// it, so a damaged or hostile path can never read an arbitrary file.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/Resources.h"

namespace engine {

class FolderResourceLoader final : public ResourceLoader {
 public:
  explicit FolderResourceLoader(std::filesystem::path dataDir, ResourceLoader* fallback = nullptr);

  // nullptr when the file is missing or unreadable, when the path would leave the folder (a
  // ".." part, an absolute path) and, for kinds other than TextAsset, when there is no fallback.
  std::shared_ptr<Resource> Load(const std::string& path, std::type_index kind) override;

  void SetFallback(ResourceLoader* fallback) { fallback_ = fallback; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  // True when `path` names something inside the folder: relative, not empty, no ".." part.
  static bool IsInsideFolder(const std::string& path);

 private:
  std::filesystem::path dataDir_;
  ResourceLoader* fallback_;
};

}  // namespace engine
