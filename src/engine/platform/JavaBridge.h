// The bridge to the phone operating system's Java classes: find a class by its fully qualified
// name and call one of its static methods by name. A class or method that cannot be found, and
// a failure inside the Java method, come back as a JavaBridgeError; callers that must not be
// disturbed by the native side catch it.
//
// Two ways in. The native plugin is reached with text arguments only (CallStatic). The system
// services (the vibrator) need Java objects and typed values: static fields, static methods
// that return objects, and methods called on an object. Objects are handles the bridge hands
// out; a handle the game no longer needs is given back with Release. Values are typed as Java
// sees them (a long is not an int), so a call finds the overload the arguments spell out.
//
// Arguments of CallStatic are texts; an absent text (std::nullopt) is passed as Java's null.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using JavaArgs = std::vector<std::optional<std::string>>;

class JavaBridgeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A Java object held for the game; id 0 is Java's null.
struct JavaObject {
  std::uint64_t id = 0;
  bool isNull() const { return id == 0; }
  friend bool operator==(const JavaObject&, const JavaObject&) = default;
};

// A Java value: nothing (void, or null), boolean, int, long, String, long[], int[] or an object.
using JavaValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::string,
                               std::vector<std::int64_t>, std::vector<std::int32_t>, JavaObject>;
using JavaValues = std::vector<JavaValue>;

// The Java signature letter of a value's type, for messages: Z I J Ljava/lang/String; [J [I.
const char* JavaTypeName(const JavaValue& v);

class JavaBridge {
 public:
  // The engine's own activity class on the phone: its static field "currentActivity" is the
  // running app's activity.
  static constexpr const char* kPlayerClass = "engine.android.PlayerActivity";

  JavaBridge() = default;
  virtual ~JavaBridge() = default;
  JavaBridge(const JavaBridge&) = delete;
  JavaBridge& operator=(const JavaBridge&) = delete;

  // Calls the static void method `method` of `className` and waits for it to return.
  virtual void CallStatic(std::string_view className, std::string_view method,
                          const JavaArgs& args) = 0;

  // The static field `field` of `className`.
  virtual JavaValue GetStaticField(std::string_view className, std::string_view field);
  // The static method `method` of `className`, with typed arguments; its result.
  virtual JavaValue CallStaticMethod(std::string_view className, std::string_view method,
                                     const JavaValues& args);
  // The method `method` of `target`.
  virtual JavaValue CallMethod(JavaObject target, std::string_view method, const JavaValues& args);
  // Gives back a handle; releasing null or an unknown handle does nothing.
  virtual void Release(JavaObject object);

  // Typed reads of a result: a JavaBridgeError naming the call when the value has another type.
  static JavaObject AsObject(const JavaValue& v, std::string_view what);
  static std::int32_t AsInt(const JavaValue& v, std::string_view what);
  static bool AsBool(const JavaValue& v, std::string_view what);
};

}  // namespace engine
