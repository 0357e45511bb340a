// The phone's vibrator, driven through the platform's Java bridge. When the component is
// enabled it looks up the app's activity, the system vibrator service and, on a system of
// version 26 or higher, the VibrationEffect class with its default amplitude; every operation
// then picks the system call the running version has: a VibrationEffect made by the effect
// class and handed to the vibrator from 26 on, the plain vibrate calls below (which drop the
// amplitudes).
//
// The handles are static: they are refreshed each time a component is enabled and stay valid
// after it is disabled, so vibration works once such a component has been enabled in the
// running app. Without one (or when the system has no vibrator service) nothing vibrates.
// A vibration is a nicety: a bridge call that fails is written as one warning and the
// caller's own work goes on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/JavaBridge.h"

class AndroidHapticFeedback : public engine::Component {
 public:
  static constexpr const char* kVibrationEffectClass = "android.os.VibrationEffect";
  static constexpr const char* kBuildVersionClass = "android.os.Build$VERSION";
  // The first system version with VibrationEffect.
  static constexpr std::int32_t kEffectSdk = 26;

  // The platform's Android player class, once opened (its name), else empty.
  static std::string playerClass;
  // The app's current activity and the system vibrator service; null until set up.
  static engine::JavaObject currentActivity;
  static engine::JavaObject vibrator;
  // Set up only on a system of version 26 or higher: the effect class (its name) and its
  // DEFAULT_AMPLITUDE.
  static std::string vibrationEffectClass;
  static std::int32_t defaultAmplitude;

  void OnEnable() override;

  // One pulse at the system's default amplitude.
  static void CreateOneShot(std::int64_t milliseconds);
  // One pulse at `amplitude` (1 .. 255); below 26 the amplitude is dropped.
  static void CreateOneShot(std::int64_t milliseconds, std::int32_t amplitude);
  // A pattern of off and on durations (starting with off); `repeat` is the index to repeat
  // from, -1 for once.
  static void CreateWaveform(const std::vector<std::int64_t>& timings, std::int32_t repeat);
  // The same with one amplitude per step; below 26 the amplitudes are dropped.
  static void CreateWaveform(const std::vector<std::int64_t>& timings,
                             const std::vector<std::int32_t>& amplitudes, std::int32_t repeat);
  static bool HasVibrator();
  static bool HasAmplituideControl();
  static void Cancel();
  static bool isAndroid() { return true; }
  // The system version, read afresh on every call; a bridge failure is passed on.
  static std::int32_t getSDKInt();

 private:
  // Runs `call` against the vibrator, if there is one; a bridge failure becomes the warning.
  template <class Fn>
  static void WithVibrator(const char* what, Fn call);
  // Makes the effect with `factory` and hands it to the vibrator.
  static void VibrateEffect(const char* factory, const engine::JavaValues& args);
  static void Warn(const char* what, const engine::JavaBridgeError& e);
};
