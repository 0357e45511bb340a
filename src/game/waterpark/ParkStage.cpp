// The per-stage table of the water park.
#include "game/waterpark/ParkStage.h"

#include <array>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"

namespace {

ParkStage Make(int index, const char* layer, const char* spawnStep, const char* closeSpeed) {
  ParkStage s;
  s.index = index;
  s.layer = layer;
  s.spawnStep = spawnStep;
  s.closeSpeed = closeSpeed;
  return s;
}

std::array<ParkStage, ParkStage::kCount> BuildTable() {
  std::array<ParkStage, ParkStage::kCount> t = {
      Make(0, "3D-Trigger-Lv1", "InstantiateLv1Player", "PlayerLv1InCloseSpeed"),
      Make(1, "3D-Trigger-Lv2", "InstantiateLv2Player", "PlayerLv2InCloseSpeed"),
      Make(2, "3D-Trigger-Lv3", "InstantiateLv3Player", "PlayerLv3InCloseSpeed"),
      Make(3, "3D-Trigger-Lv4", "InstantiateLv4Player", "PlayerLv4InCloseSpeed"),
      Make(4, "3D-Trigger-Lv5", "InstantiateLv5Player", "PlayerLv5InCloseSpeed"),
      Make(5, "3D-Trigger-Lv6", "InstantiateLv6Player", "PlayerLv6InCloseSpeed"),
  };
  // Stage 1, the ride a fresh park starts with, also runs as a Default stage. Its frame spins
  // faster during a boost, its bursts last longer, and its visitors all set off in one gait.
  ParkStage& s1 = t[0];
  s1.spawnsWhenDefault = true;
  s1.spinsFrame = true;
  s1.frameSpeedOn = 1.5f;
  s1.frameSpeedOff = 1.0f;
  s1.burstLength = 0.5f;
  s1.randomWalkAtStart = false;
  // Stages 2 and 3 need no ride-start zone: the rider goes at admission, and falls quicker.
  for (ParkStage* s : {&t[1], &t[2]}) {
    s->admissionStartsRide = true;
    s->deathDelay = 0.2f;
  }
  // Stage 2's fall is shorter still, and its queue waits until the visitor is gone.
  t[1].queueResumedAtRemoval = true;
  t[1].splashDelay = 0.3f;
  t[1].removalDelay = 0.5f;
  // Stage 6 shows a boost on its spinning frame alone; its riders get no speed effect.
  ParkStage& s6 = t[5];
  s6.ridersShowSpeedEffect = false;
  s6.spinsFrame = true;
  s6.frameSpeedOn = 3.0f;
  s6.frameSpeedOff = 2.0f;
  return t;
}

}  // namespace

const ParkStage& ParkStage::Of(int index) {
  static const std::array<ParkStage, kCount> table = BuildTable();
  if (index < 0 || index >= kCount) {
    throw std::out_of_range("ParkStage::Of: no park stage of index " + std::to_string(index) +
                            " (the park has stages 0 .. 5, lv1 .. lv6)");
  }
  return table[static_cast<std::size_t>(index)];
}

int ParkStage::LayerIndex() const {
  return engine::LayerMask::NameToLayer(layer);
}

bool ParkStage::OnLayer(const engine::GameObject& obj) const {
  int l = LayerIndex();
  return l >= 0 && obj.layer == l;
}
