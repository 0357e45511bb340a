// A house of a city block. It removes itself when it meets its own removal zone
// ("UninstallCityCollision"), ahead of its block.
#pragma once

#include "engine/core/Component.h"

class CitysHouse : public engine::Component {
 public:
  static constexpr const char* kRemovalZoneTag = "UninstallCityCollision";

  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(engine::Collider& other) override { OnTriggerEnter(other); }
};
