// The resource cache: one entry per path, refilled while it is empty.
#include "game/frame/ResourcesManager.h"

#include <unordered_map>

#include "engine/core/Services.h"
#include "engine/core/StaticRegistry.h"

namespace {
// The cache, path -> resource; an entry may be empty.
std::unordered_map<std::string, std::shared_ptr<engine::Resource>> m_resourcesDatas;
engine::ResourceLoader* g_loader = nullptr;

engine::ResourceLoader& Loader() {
  return g_loader ? *g_loader : engine::Services::Resources();
}

bool IsEmpty(const std::shared_ptr<engine::Resource>& entry) {
  return entry == nullptr || entry->destroyed();
}
}  // namespace

// The game itself never clears the cache (it lives for the process). The reset is there so one
// test or scene cannot hand its resources, or a loader that no longer exists, to the next.
ENGINE_STATIC_RESET(ResourcesManager_cache, [] {
  m_resourcesDatas.clear();
  g_loader = nullptr;
});

void ResourcesManager::SetLoader(engine::ResourceLoader* loader) {
  g_loader = loader;
}

std::shared_ptr<engine::Resource> ResourcesManager::LoadEntry(const std::string& path,
                                                              std::type_index kind) {
  auto it = m_resourcesDatas.find(path);
  if (it == m_resourcesDatas.end()) {
    it = m_resourcesDatas.emplace(path, Loader().Load(path, kind)).first;
  } else if (IsEmpty(it->second)) {
    it->second = Loader().Load(path, kind);
  }
  return it->second;
}
