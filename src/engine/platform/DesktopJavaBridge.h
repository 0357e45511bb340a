// The Java bridge of a system without Java: no class can be found, so every call fails with a
// clear "class not found" JavaBridgeError, just as a phone build without the native plugin
// would. Tests stand in for a native class by registering a fake one: a table of method names
// and handlers, each of which hears the method's name and arguments.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/platform/JavaBridge.h"

namespace engine {

using JavaMethod = std::function<void(std::string_view method, const JavaArgs& args)>;
using FakeJavaClass = std::map<std::string, JavaMethod, std::less<>>;

class DesktopJavaBridge final : public JavaBridge {
 public:
  void CallStatic(std::string_view className, std::string_view method,
                  const JavaArgs& args) override;

  // Makes `className` findable with the given static methods (replacing an earlier one).
  void RegisterClass(std::string className, FakeJavaClass methods);
  void RemoveClass(std::string_view className);

 private:
  std::map<std::string, FakeJavaClass, std::less<>> classes_;
};

}  // namespace engine
