// The resource cache: served from the cache after the first load, empty entries asked again,
// the path alone as the key, and the reset between tests.
#include "game/frame/ResourcesManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Services.h"
#include "engine/core/StaticRegistry.h"
#include "game/tables/TableTestSupport.h"

namespace {

using engine::TextAsset;

// A second kind of resource, to ask for one path as two kinds.
class OtherAsset : public engine::Resource {};

class ResourcesManagerTest : public tabletest::TableFixture {};

TEST_F(ResourcesManagerTest, LoadsOncePerPathAndServesTheCacheAfterwards) {
  auto asset = loader.SetBytes("ExcelData/A", {1, 2});
  EXPECT_EQ(ResourcesManager::Load<TextAsset>("ExcelData/A"), asset);
  EXPECT_EQ(ResourcesManager::Load<TextAsset>("ExcelData/A"), asset);
  EXPECT_EQ(loader.AskedFor("ExcelData/A"), 1);
}

TEST_F(ResourcesManagerTest, NothingAtAPathIsAskedForAgainOnEveryLoad) {
  EXPECT_EQ(ResourcesManager::Load<TextAsset>("ExcelData/Missing"), nullptr);
  EXPECT_EQ(ResourcesManager::Load<TextAsset>("ExcelData/Missing"), nullptr);
  EXPECT_EQ(loader.AskedFor("ExcelData/Missing"), 2);

  auto asset = loader.SetBytes("ExcelData/Missing", {7});
  EXPECT_EQ(ResourcesManager::Load<TextAsset>("ExcelData/Missing"), asset);
  EXPECT_EQ(loader.AskedFor("ExcelData/Missing"), 3);
}

TEST_F(ResourcesManagerTest, ADestroyedResourceIsLoadedAgain) {
  auto first = loader.SetBytes("p", {1});
  ASSERT_EQ(ResourcesManager::Load<TextAsset>("p"), first);
  first->Destroy();
  auto second = loader.SetBytes("p", {2});
  EXPECT_EQ(ResourcesManager::Load<TextAsset>("p"), second);
  EXPECT_EQ(loader.AskedFor("p"), 2);
}

TEST_F(ResourcesManagerTest, ThePathAloneIsTheKeySoASecondKindGetsNothing) {
  auto asset = loader.SetBytes("p", {1});
  loader.resources["q"] = std::make_shared<OtherAsset>();

  ASSERT_EQ(ResourcesManager::Load<TextAsset>("p"), asset);
  EXPECT_EQ(ResourcesManager::Load<OtherAsset>("p"), nullptr);
  EXPECT_EQ(ResourcesManager::Load<engine::Resource>("p"), asset);  // still that TextAsset
  EXPECT_EQ(loader.AskedFor("p"), 1);

  // The other way round: the first kind asked for decides what the loader is asked.
  EXPECT_EQ(ResourcesManager::Load<TextAsset>("q"), nullptr);
  EXPECT_EQ(loader.AskedFor("q"), 1);
}

TEST_F(ResourcesManagerTest, TheRegistryResetForgetsTheCacheAndTheLoader) {
  loader.SetBytes("p", {1});
  ResourcesManager::Load<TextAsset>("p");
  engine::StaticRegistry::ResetAll();

  // Without its own loader the cache asks the engine's resource service.
  tabletest::FakeLoader service;
  service.SetBytes("p", {2});
  engine::Services::SetResources(&service);
  auto loaded = ResourcesManager::Load<TextAsset>("p");
  engine::Services::SetResources(nullptr);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->bytes, std::vector<std::uint8_t>{2});
  EXPECT_EQ(loader.AskedFor("p"), 1);

  engine::StaticRegistry::ResetAll();
  EXPECT_THROW(ResourcesManager::Load<TextAsset>("p"), std::logic_error);
}

}  // namespace
