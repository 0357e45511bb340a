// Coin gains shown to the player: a coin flight, a burst of coin images from a point of the
// screen onto the coin counter (run by the flight object's CoinsAnim), and a coin-up label, a
// floating text such as "x2" that rises from one of the current world's five label anchors and
// drifts to the scene object "CoinsEndPoint".
//
// The start-up sequence hands Init what it needs of the game controller, which sits above the
// presentation: the UI root, the flight templates and the controller's copying of templates. The
// flight object is made then and kept; ShowCoinsAnim is valid from that moment.
#pragma once

#include <cstdint>
#include <deque>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine
class CoinsAnim;

class FlyAniController {
 public:
  // The resource path of the coin-up label's template; it carries a MoveUI and a 3D text.
  static constexpr const char* kCoinsUpItemPath = "CoinsAnim/CoinsUpItem";
  // The object the labels drift to.
  static constexpr const char* kCoinsEndPointName = "CoinsEndPoint";

  // What the game controller lends the coin flights.
  struct ControllerParts {
    // Root of the on-screen UI; the flight objects hang under it.
    engine::GameObject* UIRoot = nullptr;
    // The flight templates, made in order at Init; the last one made runs the flights.
    std::vector<const engine::Template*> CurrencyAnim;
    // The controller's copy of a template.
    std::function<engine::GameObject&(const engine::Template&)> OnInstantiateCall;
  };

  // The single controller, made on first use (and again after a static reset).
  static FlyAniController& Instance();

  // Start point and amount of the next flight.
  engine::Vector3 canvasPos{0, 0, 0};
  int flyCount = 0;

  // The start-up step: makes the flight objects under the UI root.
  void Init(ControllerParts controller);
  // A flight from the world point `canvasPosition`, standing for `coinsAdded` coins.
  void ShowCoinsAnim(const engine::Vector3& canvasPosition, int coinsAdded);
  // One coin-up label with the text `coinsUpcount`.
  void ShowCoinsUpAnim(const std::string& coinsUpcount);

  // The object that runs the flights (none before Init), and its CoinsAnim.
  engine::GameObject* flightObject() const { return flightObject_.get(); }
  CoinsAnim* coinsAnim() const;
  // Coin-up labels alive now.
  int liveCoinsUpCount() const;

  // Every flight asked for, for the tests and the tools that watch rewards being paid (the
  // newest few kept, with the count of all).
  struct Flight {
    engine::Vector3 canvasPosition{0, 0, 0};
    int coinsAdded = 0;
  };
  const std::deque<Flight>& flightsShown() const { return flightsShown_; }
  std::int64_t flightCount() const { return flightCount_; }

 private:
  static constexpr std::size_t kHistoryLimit = 64;
  std::deque<Flight> flightsShown_;
  std::int64_t flightCount_ = 0;
  ControllerParts controller_;
  engine::Ref<engine::GameObject> flightObject_;
};
