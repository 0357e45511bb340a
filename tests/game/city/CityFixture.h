// The city on its own for the city's tests: built by the scene's own city builder into a scene
// with an in-memory save, the shipped tables and the builder's templates, and no park, panel or
// hub. Helpers reach the current world's parts and its pieces of garbage.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FolderResourceLoader.h"
#include "engine/core/Services.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/save/MemorySaveStore.h"
#include "game/city/CityWorlds.h"
#include "game/city/CitysCleaner.h"
#include "game/city/CitysGarbageItem.h"
#include "game/city/CitysObjTools.h"
#include "game/city/StreetConveyor.h"
#include "game/frame/ResourcesManager.h"
#include "game/tables/DataController.h"
#include "scene/CityBuilder.h"
#include "support/GameFixture.h"
#include "support/SceneFixture.h"

namespace citytest {

class CityFixture : public testsupport::SceneFixture {
 protected:
  CityFixture() {
    data = testsupport::ShippedDataDir();
    loader = std::make_unique<engine::FolderResourceLoader>(data, &templates);
    engine::Services::SetSave(&store);
    ResourcesManager::SetLoader(loader.get());
    if (std::filesystem::is_directory(data / "ExcelData")) DataController::Instance().Init();
  }
  ~CityFixture() override {
    scene.reset();
    engine::Services::SetSave(nullptr);
  }
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::is_directory(data / "ExcelData"))
        << data / "ExcelData"
        << " is missing: build the tycoon_data target";
  }

  // Builds the city; the first frame (creation and first-active steps) is the caller's.
  void Build(int worlds = 1) {
    engine::Scene::BuildScope build(*scene);
    parts = scene::BuildCity(*scene, templates, nullptr, {.worlds = worlds, .ui = false});
  }
  // Builds it and runs the first frame, with the street held still: nothing moves unless the
  // test moves it.
  void BuildStill(int worlds = 1) {
    Build(worlds);
    Frames(1);
    World().conveyor->SetEnabled(false);
  }

  scene::CityWorldParts World(SecenesType w = SecenesType::World_1) {
    engine::GameObject* city = parts.switcher->CityOf(w);
    return city ? scene::FindCityWorld(*city) : scene::CityWorldParts{};
  }
  CitysObjTools& Tools() { return *CitysObjTools::Instances; }
  CitysCleaner& Cleaner() { return *parts.cleaner; }

  // The pieces of the live blocks, oldest block first.
  std::vector<CitysGarbageItem*> Pieces() {
    std::vector<CitysGarbageItem*> out;
    for (const auto& block : Tools().CitysListPool) {
      if (!block) continue;
      for (auto* p : block->GetComponentsInChildren<CitysGarbageItem>(true)) out.push_back(p);
    }
    return out;
  }
  // The first piece of the live blocks with garbage level `level`.
  CitysGarbageItem& PieceOfLevel(int level) {
    for (CitysGarbageItem* p : Pieces()) {
      if (p->garbageLv == level) return *p;
    }
    throw std::runtime_error("no piece of level " + std::to_string(level) + " on the street");
  }
  static engine::BoxCollider& Box(CitysGarbageItem& piece) {
    return *piece.GetComponent<engine::BoxCollider>();
  }
  // The vehicle's touch, as a contact would deliver it.
  void Touch(CitysGarbageItem& piece) { Cleaner().OnTriggerEnter(Box(piece)); }

  float Capacity(int toolsLevel) {
    return DataController::Instance().CapacityDataList.at(toolsLevel).Capacity;
  }
  float QueueCount(int speedLevel) {
    return DataController::Instance().QueueDataList.at(speedLevel).QueueCount;
  }

  std::filesystem::path data;
  engine::MemorySaveStore store;
  engine::TemplateLibrary templates;
  std::unique_ptr<engine::FolderResourceLoader> loader;
  scene::CityParts parts;
};

}  // namespace citytest
