// The vibrator through the Java bridge.
#include "game/presentation/AndroidHapticFeedback.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/StaticRegistry.h"
#include "engine/platform/PlatformServices.h"

// Drives the system vibrator through Java calls whose handles are kept in statics. OnEnable fills
// those handles, and each later operation runs as a callback inside WithVibrator, which skips it
// when there is no vibrator and turns a bridge failure into a warning. Within the vibration
// callbacks the system version picks either a plain vibrate call or VibrateEffect, which builds,
// plays and releases an effect object.
std::string AndroidHapticFeedback::playerClass;
engine::JavaObject AndroidHapticFeedback::currentActivity;
engine::JavaObject AndroidHapticFeedback::vibrator;
std::string AndroidHapticFeedback::vibrationEffectClass;
std::int32_t AndroidHapticFeedback::defaultAmplitude = -1;

namespace {
// One warning per run is enough to tell a developer the vibrator is not reached.
bool g_warned = false;
}  // namespace

// Clearing g_warned along with the handles lets the next run report its own first failure.
ENGINE_STATIC_RESET(AndroidHapticFeedback_Handles, [] {
  AndroidHapticFeedback::playerClass.clear();
  AndroidHapticFeedback::currentActivity = {};
  AndroidHapticFeedback::vibrator = {};
  AndroidHapticFeedback::vibrationEffectClass.clear();
  AndroidHapticFeedback::defaultAmplitude = -1;
  g_warned = false;
});

void AndroidHapticFeedback::Warn(const char* what, const engine::JavaBridgeError& e) {
  // The flag is shared by set-up and every operation, so after a failed set-up a failing vibrate
  // call stays silent.
  if (g_warned) return;
  g_warned = true;
  engine::Debug::LogWarning(std::string("AndroidHapticFeedback: ") + what +
                            " failed, no vibration: " + e.what());
}

void AndroidHapticFeedback::OnEnable() {
  try {
    engine::JavaBridge& java = engine::PlatformServices::Java();
    playerClass = engine::JavaBridge::kPlayerClass;
    currentActivity = engine::JavaBridge::AsObject(
        java.GetStaticField(playerClass, "currentActivity"), "currentActivity");
    vibrator = engine::JavaBridge::AsObject(
        java.CallMethod(currentActivity, "getSystemService", {std::string("vibrator")}),
        "getSystemService");
    // The vibrator is already stored here, so plain vibrate calls work below 26. VibrationEffect
    // does not exist on those systems, and looking it up would fail.
    if (getSDKInt() < kEffectSdk) return;
    vibrationEffectClass = kVibrationEffectClass;
    defaultAmplitude = engine::JavaBridge::AsInt(
        java.GetStaticField(vibrationEffectClass, "DEFAULT_AMPLITUDE"), "DEFAULT_AMPLITUDE");
  } catch (const engine::JavaBridgeError& e) {
    Warn("setting up the vibrator", e);
  }
}

std::int32_t AndroidHapticFeedback::getSDKInt() {
  // The class is looked up by name for each read, so there is no handle to keep or release.
  return engine::JavaBridge::AsInt(
      engine::PlatformServices::Java().GetStaticField(kBuildVersionClass, "SDK_INT"), "SDK_INT");
}

// Callers make their version check inside `call`, because getSDKInt can throw and the catch here
// must cover it too.
template <class Fn>
void AndroidHapticFeedback::WithVibrator(const char* what, Fn call) {
  // A missing vibrator is a normal state, so it ends the operation without using up the single
  // warning.
  if (vibrator.isNull()) return;
  try {
    call(engine::PlatformServices::Java());
  } catch (const engine::JavaBridgeError& e) {
    Warn(what, e);
  }
}

void AndroidHapticFeedback::VibrateEffect(const char* factory, const engine::JavaValues& args) {
  engine::JavaBridge& java = engine::PlatformServices::Java();
  engine::JavaObject effect = engine::JavaBridge::AsObject(
      java.CallStaticMethod(vibrationEffectClass, factory, args), factory);
  // The effect must be released on both paths. The rethrow passes the failure on to WithVibrator,
  // which writes the warning.
  try {
    java.CallMethod(vibrator, "vibrate", {effect});
  } catch (...) {
    java.Release(effect);
    throw;
  }
  java.Release(effect);
}

void AndroidHapticFeedback::CreateOneShot(std::int64_t milliseconds) {
  WithVibrator("a one-shot vibration", [&](engine::JavaBridge& java) {
    if (getSDKInt() < kEffectSdk) {
      java.CallMethod(vibrator, "vibrate", {milliseconds});
      return;
    }
    // For 16 ms, version 25 gets vibrate(16), while version 26 gets createOneShot(16,
    // defaultAmplitude) with the amplitude read in OnEnable.
    VibrateEffect("createOneShot", {milliseconds, defaultAmplitude});
  });
}

void AndroidHapticFeedback::CreateOneShot(std::int64_t milliseconds, std::int32_t amplitude) {
  WithVibrator("a one-shot vibration", [&](engine::JavaBridge& java) {
    if (getSDKInt() < kEffectSdk) {
      java.CallMethod(vibrator, "vibrate", {milliseconds});
      return;
    }
    VibrateEffect("createOneShot", {milliseconds, amplitude});
  });
}

// With timings 0, 10, 120, 15 and repeat -1 the phone buzzes at once for 10 ms, rests 120 ms,
// buzzes 15 ms and stops. A repeat of 0 or more loops from that index until Cancel.
void AndroidHapticFeedback::CreateWaveform(const std::vector<std::int64_t>& timings,
                                           std::int32_t repeat) {
  WithVibrator("a vibration pattern", [&](engine::JavaBridge& java) {
    if (getSDKInt() < kEffectSdk) {
      java.CallMethod(vibrator, "vibrate", {timings, repeat});
      return;
    }
    VibrateEffect("createWaveform", {timings, repeat});
  });
}

void AndroidHapticFeedback::CreateWaveform(const std::vector<std::int64_t>& timings,
                                           const std::vector<std::int32_t>& amplitudes,
                                           std::int32_t repeat) {
  WithVibrator("a vibration pattern", [&](engine::JavaBridge& java) {
    if (getSDKInt() < kEffectSdk) {
      java.CallMethod(vibrator, "vibrate", {timings, repeat});
      return;
    }
    // amplitudes[i] belongs to timings[i], so four timings need four amplitudes, with the off
    // steps counted.
    VibrateEffect("createWaveform", {timings, amplitudes, repeat});
  });
}

bool AndroidHapticFeedback::HasVibrator() {
  // Stays false when the callback is skipped or fails, so callers can't tell "no vibrator" from
  // "could not ask".
  bool has = false;
  WithVibrator("asking for a vibrator", [&](engine::JavaBridge& java) {
    has = engine::JavaBridge::AsBool(java.CallMethod(vibrator, "hasVibrator", {}), "hasVibrator");
  });
  return has;
}

bool AndroidHapticFeedback::HasAmplituideControl() {
  bool has = false;
  WithVibrator("asking for amplitude control", [&](engine::JavaBridge& java) {
    // hasAmplitudeControl arrived with version 26; older systems answer false without the call.
    if (getSDKInt() < kEffectSdk) return;
    has = engine::JavaBridge::AsBool(java.CallMethod(vibrator, "hasAmplitudeControl", {}),
                                     "hasAmplitudeControl");
  });
  return has;
}

void AndroidHapticFeedback::Cancel() {
  WithVibrator("cancelling the vibration",
               [&](engine::JavaBridge& java) { java.CallMethod(vibrator, "cancel", {}); });
}
