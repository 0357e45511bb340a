// The bridge to the phone operating system's Java classes: find a class by its fully qualified
// name and call one of its static methods by name. A class or method that cannot be found, and
// a failure inside the Java method, come back as a JavaBridgeError; callers that must not be
// disturbed by the native side catch it.
//
// Arguments are texts; an absent text (std::nullopt) is passed as Java's null.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using JavaArgs = std::vector<std::optional<std::string>>;

class JavaBridgeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JavaBridge {
 public:
  JavaBridge() = default;
  virtual ~JavaBridge() = default;
  JavaBridge(const JavaBridge&) = delete;
  JavaBridge& operator=(const JavaBridge&) = delete;

  // Calls the static void method `method` of `className` and waits for it to return.
  virtual void CallStatic(std::string_view className, std::string_view method,
                          const JavaArgs& args) = 0;
};

}  // namespace engine
