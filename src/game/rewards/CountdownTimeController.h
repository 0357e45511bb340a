// The minute reward's countdown: while the current world has doubling time left, Off is set
// and every coin payout of the park and the city is doubled. The remaining seconds and the two
// used-marks (one per offer) are saved per world, read at every access and written on every
// tick, so only the current world counts down and a world left behind keeps its time.
//
// How the scene wires it: one controller per scene. Timer is the countdown label's container,
// whose animator has the states "In" (shown) and "Out" (hidden); MinuteReward holds the offer
// buttons. A world switch calls DetectionTimer, which takes up the new world's time.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/rewards/TimeType.h"

namespace engine {
class GameObject;
}
class TimerMinuteReward;

class CountdownTimeController : public engine::Component {
 public:
  // The live controller, set on creation.
  static CountdownTimeController* Instances;
  // True while the double income runs.
  static bool Off;

  engine::GameObject* Timer = nullptr;
  std::vector<TimerMinuteReward*> MinuteReward;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Restores the current world's state: Off and the label when it has time left, every offer
  // hidden when both have been taken. Runs on creation and after every world switch.
  void DetectionTimer();
  // Starts or extends the doubling by the type's length (other types do nothing).
  void OnStartTime(TimeType timeType);
  void OpenTimer();
  void CloseTimer();
  // Shows the offer of `timeType` and hides the others; nothing is shown once both are used.
  void SetOpneMinuteReward(TimeType timeType);
  void SetCloseAllMinuteReward();
  // Hides offer number `index` (throws std::out_of_range for a number with no offer).
  void SetCloseAllMinuteReward(int index);
  // The remaining time as the label shows it ("5:00", "0:07"), as of the last tick.
  const std::string& GetCurrentTime() const { return time; }

  // The current world's remaining doubling time in seconds, in the save store.
  float m_iGameTime();
  void Setm_iGameTime(float value);

  // Whether the offer of `timeType` has been taken in the current world's period.
  static bool IsUsed(TimeType timeType);
  static void SetUsed(TimeType timeType, bool used);

  // The label text of a remaining time g: whole minutes, ":", the seconds in two digits.
  static std::string FormatTime(float g);

 private:
  float CountDownTime = 0;
  float timer = 0;
  std::string time = "00:00";
  float m_igametime = 0;
};
