// The Java bridge of a system without Java. Text calls find no class, so every one fails with a
// clear "class not found" JavaBridgeError, just as a phone build without the native plugin
// would; tests stand in for a native class by registering a fake one: a table of method names
// and handlers, each of which hears the method's name and arguments.
//
// The typed side stands in for the few Android system classes the engine's host offers: the
// player activity's "currentActivity", its "getSystemService", "android.os.Build$VERSION"
// with "SDK_INT", and, on a system of version 26 or higher, "android.os.VibrationEffect" with
// "DEFAULT_AMPLITUDE", "createOneShot" and "createWaveform". The vibrator service answers
// "vibrate" (a duration, a pattern with its repeat index, or an effect), "hasVibrator",
// "hasAmplitudeControl" (26 or higher) and "cancel". The desktop has no vibrator motor, so the
// stand-in records every vibration it is asked for, with its timings and strength; a host may
// show them (a tiny shake) and tests read them back. A call the real classes would refuse (an
// unknown method, wrong argument types, an amplitude out of 1 .. 255) fails the same way.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/JavaBridge.h"

namespace engine {

using JavaMethod = std::function<void(std::string_view method, const JavaArgs& args)>;
using FakeJavaClass = std::map<std::string, JavaMethod, std::less<>>;

// One vibration the vibrator service was asked for.
struct VibrationRequest {
  // The pulse's length in ms for a one-shot; the pattern (off, on, off, ...) for a waveform.
  std::vector<std::int64_t> timings;
  // As given: one for a one-shot effect (-1 is the system default), one per step for a waveform
  // with amplitudes; empty when the call carried none (the plain calls of older systems).
  std::vector<std::int32_t> amplitudes;
  // Index into the pattern to repeat from, -1 for once; -1 for a one-shot.
  std::int32_t repeat = -1;
  bool waveform = false;
  // Made as a VibrationEffect (system 26 or higher) rather than by a plain vibrate call.
  bool throughEffect = false;
};

class DesktopJavaBridge final : public JavaBridge {
 public:
  // The system the stand-in plays.
  struct AndroidSettings {
    std::int32_t sdkInt = 30;
    bool hasVibrator = true;
    bool hasAmplitudeControl = true;
  };
  // The vibration record keeps this many (the newest); vibrationCount() counts them all.
  static constexpr std::size_t kVibrationHistoryLimit = 1000;
  // VibrationEffect.DEFAULT_AMPLITUDE.
  static constexpr std::int32_t kDefaultAmplitude = -1;

  void CallStatic(std::string_view className, std::string_view method,
                  const JavaArgs& args) override;
  JavaValue GetStaticField(std::string_view className, std::string_view field) override;
  JavaValue CallStaticMethod(std::string_view className, std::string_view method,
                             const JavaValues& args) override;
  JavaValue CallMethod(JavaObject target, std::string_view method, const JavaValues& args) override;
  void Release(JavaObject object) override;

  // Makes `className` findable with the given static methods (replacing an earlier one).
  void RegisterClass(std::string className, FakeJavaClass methods);
  void RemoveClass(std::string_view className);

  AndroidSettings& android() { return android_; }
  const std::deque<VibrationRequest>& vibrations() const { return vibrations_; }
  std::int64_t vibrationCount() const { return vibrationCount_; }
  int cancelCount() const { return cancelCount_; }
  // Effects made and not given back: a leak shows here.
  std::size_t liveEffects() const { return effects_.size(); }

 private:
  void Record(VibrationRequest request);
  JavaValue Vibrator(std::string_view method, const JavaValues& args);
  bool HasEffectClass() const { return android_.sdkInt >= 26; }

  std::map<std::string, FakeJavaClass, std::less<>> classes_;
  AndroidSettings android_;
  std::map<std::uint64_t, VibrationRequest> effects_;
  std::uint64_t nextEffect_ = 100;
  std::deque<VibrationRequest> vibrations_;
  std::int64_t vibrationCount_ = 0;
  int cancelCount_ = 0;
};

}  // namespace engine
