// The desktop Java bridge: fake plugin classes, and the stand-in of the Android system classes
// with a vibrator that records what it is asked for.
#include "engine/platform/DesktopJavaBridge.h"

#include <string>
#include <utility>

namespace engine {
namespace {

// Plays the Java side in memory: text calls are looked up in the registered class table, typed
// calls are matched against fixed names and exact argument types. CallStaticMethod builds an
// effect and stores it in effects_ under a new handle; CallMethod passes that handle to Vibrator,
// which copies the effect into the vibration record. The effect stays stored until Release, so the
// caller has to give back each handle. The system version is read on each call, so a changed
// setting counts at once.
constexpr const char* kBuildVersionClass = "android.os.Build$VERSION";
constexpr const char* kVibrationEffectClass = "android.os.VibrationEffect";
// These two ids lie below 100, where effect ids start, so an effect can't be mistaken for the
// activity or the vibrator.
constexpr JavaObject kActivity{1};
constexpr JavaObject kVibrator{2};

// "(J[I)" for the arguments given, to name an overload that does not exist.
std::string Signature(const JavaValues& args) {
  std::string s = "(";
  for (const JavaValue& v : args) s += JavaTypeName(v);
  return s + ")";
}

// Being [[noreturn]], it can end a branch of a function that must return a value, and the code
// after that branch may rely on a match.
[[noreturn]] void NoMethod(std::string_view owner, std::string_view method,
                           const JavaValues& args) {
  throw JavaBridgeError("no method " + std::string(method) + Signature(args) + " in " +
                        std::string(owner));
}

// True when the arguments have exactly these types in this order. For <int64, int32>, a long 50
// and an int -1 match, but an int 50 fails at position 0. The size test comes first to keep the
// index in range, and && runs left to right, so i steps in order.
template <class... T>
bool Takes(const JavaValues& args) {
  if (args.size() != sizeof...(T)) return false;
  std::size_t i = 0;
  return (std::holds_alternative<T>(args[i++]) && ...);
}

bool AmplitudeOk(std::int32_t a) {
  return a == DesktopJavaBridge::kDefaultAmplitude || (a >= 1 && a <= 255);
}

}  // namespace

void DesktopJavaBridge::CallStatic(std::string_view className, std::string_view method,
                                   const JavaArgs& args) {
  auto cls = classes_.find(className);
  if (cls == classes_.end()) {
    throw JavaBridgeError("class not found: " + std::string(className) +
                          " (this system has no Java classes)");
  }
  auto m = cls->second.find(method);
  // A name registered with an empty handler counts as missing; calling it would throw
  // std::bad_function_call instead of a JavaBridgeError.
  if (m == cls->second.end() || !m->second) {
    throw JavaBridgeError("no static method " + std::string(method) + " in class " +
                          std::string(className));
  }
  // Copied first: a handler may replace the class it belongs to.
  JavaMethod fn = m->second;
  fn(method, args);
}

void DesktopJavaBridge::RegisterClass(std::string className, FakeJavaClass methods) {
  // The whole table is replaced, not merged: methods of an earlier registration that are absent
  // from the new one are gone.
  classes_[std::move(className)] = std::move(methods);
}

void DesktopJavaBridge::RemoveClass(std::string_view className) {
  auto it = classes_.find(className);
  if (it != classes_.end()) classes_.erase(it);
}

JavaValue DesktopJavaBridge::GetStaticField(std::string_view className, std::string_view field) {
  if (className == kPlayerClass && field == "currentActivity") return kActivity;
  if (className == kBuildVersionClass && field == "SDK_INT") return android_.sdkInt;
  if (className == kVibrationEffectClass && HasEffectClass() && field == "DEFAULT_AMPLITUDE") {
    return kDefaultAmplitude;
  }
  // No field matched, so this only picks the error: a wrong field of a known class is a missing
  // field, while VibrationEffect on version 25 is a missing class.
  const bool known = className == kPlayerClass || className == kBuildVersionClass ||
                     (className == kVibrationEffectClass && HasEffectClass());
  if (!known) throw JavaBridgeError("class not found: " + std::string(className));
  throw JavaBridgeError("no static field " + std::string(field) + " in " + std::string(className));
}

JavaValue DesktopJavaBridge::CallStaticMethod(std::string_view className, std::string_view method,
                                              const JavaValues& args) {
  if (className != kVibrationEffectClass || !HasEffectClass()) {
    throw JavaBridgeError("class not found: " + std::string(className));
  }
  VibrationRequest effect;
  effect.throughEffect = true;
  if (method == "createOneShot" && Takes<std::int64_t, std::int32_t>(args)) {
    const auto ms = std::get<std::int64_t>(args[0]);
    const auto amplitude = std::get<std::int32_t>(args[1]);
    if (ms <= 0 || !AmplitudeOk(amplitude)) {
      throw JavaBridgeError(
          "createOneShot: a one-shot needs a length above 0 and an amplitude "
          "of 1 to 255 or DEFAULT_AMPLITUDE");
    }
    effect.timings = {ms};
    effect.amplitudes = {amplitude};
  } else if (method == "createWaveform" &&
             (Takes<std::vector<std::int64_t>, std::int32_t>(args) ||
              Takes<std::vector<std::int64_t>, std::vector<std::int32_t>, std::int32_t>(args))) {
    effect.waveform = true;
    effect.timings = std::get<std::vector<std::int64_t>>(args[0]);
    if (args.size() == 3) effect.amplitudes = std::get<std::vector<std::int32_t>>(args[1]);
    // The repeat index comes last in both overloads, so back() fits two or three arguments.
    effect.repeat = std::get<std::int32_t>(args.back());
    const bool amplitudesFit =
        effect.amplitudes.empty() || effect.amplitudes.size() == effect.timings.size();
    // Three timings allow a repeat from -1 to 2. An empty pattern needs its own test, since repeat
    // -1 would pass the range check. The cast keeps the comparison signed; unsigned, -1 would
    // become a huge number and be refused.
    if (effect.timings.empty() || !amplitudesFit || effect.repeat < -1 ||
        effect.repeat >= static_cast<std::int32_t>(effect.timings.size())) {
      throw JavaBridgeError("createWaveform: the timings, amplitudes and repeat index do not fit");
    }
  } else {
    NoMethod(className, method, args);
  }
  // Ids count up and are not reused, so a released handle stays stale instead of naming a newer
  // effect.
  JavaObject handle{nextEffect_++};
  effects_.emplace(handle.id, std::move(effect));
  return handle;
}

JavaValue DesktopJavaBridge::CallMethod(JavaObject target, std::string_view method,
                                        const JavaValues& args) {
  if (target.isNull()) {
    throw JavaBridgeError("null object: cannot call " + std::string(method));
  }
  if (target == kActivity) {
    if (method == "getSystemService" && Takes<std::string>(args)) {
      // The only service of this system; any other name is null, as on a phone without it.
      return std::get<std::string>(args[0]) == "vibrator" ? JavaValue(kVibrator) : JavaValue();
    }
    NoMethod("the activity", method, args);
  }
  if (target == kVibrator) return Vibrator(method, args);
  // A live effect offers no methods here, which is a different error from a handle that was
  // released or never given out.
  if (effects_.count(target.id)) NoMethod("android.os.VibrationEffect", method, args);
  throw JavaBridgeError("stale object handle: cannot call " + std::string(method));
}

JavaValue DesktopJavaBridge::Vibrator(std::string_view method, const JavaValues& args) {
  constexpr const char* kOwner = "android.os.Vibrator";
  if (method == "hasVibrator" && args.empty()) return android_.hasVibrator;
  // Below version 26 this test fails and the call falls through to NoMethod, as for a method the
  // class doesn't have.
  if (method == "hasAmplitudeControl" && args.empty() && HasEffectClass()) {
    return android_.hasAmplitudeControl;
  }
  if (method == "cancel" && args.empty()) {
    ++cancelCount_;
    return {};
  }
  if (method != "vibrate") NoMethod(kOwner, method, args);

  VibrationRequest request;
  if (Takes<std::int64_t>(args)) {
    request.timings = {std::get<std::int64_t>(args[0])};
  } else if (Takes<std::vector<std::int64_t>, std::int32_t>(args)) {
    request.waveform = true;
    request.timings = std::get<std::vector<std::int64_t>>(args[0]);
    request.repeat = std::get<std::int32_t>(args[1]);
  } else if (Takes<JavaObject>(args) && HasEffectClass()) {
    auto it = effects_.find(std::get<JavaObject>(args[0]).id);
    if (it == effects_.end()) throw JavaBridgeError("vibrate: that is not a live VibrationEffect");
    // Copied, not moved: the same effect can be played again, and releasing it later leaves the
    // record intact.
    request = it->second;
  } else {
    NoMethod(kOwner, method, args);
  }
  // A device without a motor takes the call and does nothing.
  if (android_.hasVibrator) Record(std::move(request));
  return {};
}

void DesktopJavaBridge::Release(JavaObject object) {
  // Erasing an id that isn't stored does nothing, so the activity and the vibrator remain usable
  // after a Release.
  effects_.erase(object.id);
}

// Each call adds one entry, so dropping one is enough to hold the limit: after 1001 vibrations the
// record has the newest 1000 and the count says 1001.
void DesktopJavaBridge::Record(VibrationRequest request) {
  vibrations_.push_back(std::move(request));
  if (vibrations_.size() > kVibrationHistoryLimit) vibrations_.pop_front();
  ++vibrationCount_;
}

}  // namespace engine
