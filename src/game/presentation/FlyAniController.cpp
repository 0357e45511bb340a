// The coin flight controller, for now the record of the flights and the rising labels.
#include "game/presentation/FlyAniController.h"

#include <memory>

#include "engine/core/StaticRegistry.h"

namespace {
std::unique_ptr<FlyAniController> g_instance;
}

ENGINE_STATIC_RESET(FlyAniController_Instance, [] { g_instance.reset(); });

FlyAniController& FlyAniController::Instance() {
  if (!g_instance) g_instance = std::make_unique<FlyAniController>();
  return *g_instance;
}

void FlyAniController::ShowCoinsAnim(const engine::Vector3& canvasPosition, int coinsAdded) {
  coinFlights_.push_back({canvasPosition, coinsAdded});
  if (coinFlights_.size() > kHistoryLimit) coinFlights_.pop_front();
  ++coinFlightCount_;
}

void FlyAniController::ShowCoinsUpAnim(const std::string& coinsUpcount) {
  coinsUpShown_.push_back(coinsUpcount);
  if (coinsUpShown_.size() > kHistoryLimit) coinsUpShown_.pop_front();
  ++coinsUpCount_;
}
