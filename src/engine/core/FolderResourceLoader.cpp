// Reading packaged files from the data folder.
#include "engine/core/FolderResourceLoader.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Debug.h"

namespace engine {

// The fallback is borrowed, not owned: it must outlive this loader or be replaced through
// SetFallback.
FolderResourceLoader::FolderResourceLoader(std::filesystem::path dataDir, ResourceLoader* fallback)
    : dataDir_(std::move(dataDir)), fallback_(fallback) {}

bool FolderResourceLoader::IsInsideFolder(const std::string& path) {
  if (path.empty() || path.find('\0') != std::string::npos) return false;
  // Both separators count, so a path written on another system cannot slip a ".." through.
  if (path.front() == '/' || path.front() == '\\') return false;
  if (path.size() >= 2 && path[1] == ':') return false;  // a drive letter
  std::size_t start = 0;
  // Compares whole parts, so "a/.." is refused at its second part while "a/..b" passes. After a
  // trailing separator start equals the size, which compare still accepts as an empty part.
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("/\\", start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

std::shared_ptr<Resource> FolderResourceLoader::Load(const std::string& path,
                                                     std::type_index kind) {
  // Only an exact TextAsset request reads the disk. Other kinds go to the fallback with the path
  // as given, before the folder check.
  if (kind != std::type_index(typeid(TextAsset))) {
    return fallback_ ? fallback_->Load(path, kind) : nullptr;
  }
  if (!IsInsideFolder(path)) {
    Debug::LogWarning("FolderResourceLoader: refused the path \"" + path +
                      "\", which is not inside the data folder");
    return nullptr;
  }
  const std::filesystem::path file = dataDir_ / std::filesystem::path(path);
  std::error_code ec;
  // The error_code overload reports a failed lookup as false instead of throwing; a directory also
  // ends here.
  if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  auto asset = std::make_shared<TextAsset>();
  // An empty file yields an asset with no bytes, not nullptr.
  asset->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return nullptr;
  return asset;
}

}  // namespace engine
