// A house of a city block. It leaves the street when it meets its own removal zone
// ("UninstallCityCollision"), ahead of its block. It is switched off rather than destroyed: a
// block is pooled whole and comes back with its houses, which a house destroyed on its own
// would prevent (every new block would then be built afresh).
#pragma once

#include "engine/core/Component.h"

class CitysHouse : public engine::Component {
 public:
  static constexpr const char* kRemovalZoneTag = "UninstallCityCollision";

  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(engine::Collider& other) override { OnTriggerEnter(other); }
};
