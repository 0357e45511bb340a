// The desktop Java bridge: fake classes only.
#include "engine/platform/DesktopJavaBridge.h"

#include <utility>

namespace engine {

void DesktopJavaBridge::CallStatic(std::string_view className, std::string_view method,
                                   const JavaArgs& args) {
  auto cls = classes_.find(className);
  if (cls == classes_.end()) {
    throw JavaBridgeError("class not found: " + std::string(className) +
                          " (this system has no Java classes)");
  }
  auto m = cls->second.find(method);
  if (m == cls->second.end() || !m->second) {
    throw JavaBridgeError("no static method " + std::string(method) + " in class " +
                          std::string(className));
  }
  // Copied first: a handler may replace the class it belongs to.
  JavaMethod fn = m->second;
  fn(method, args);
}

void DesktopJavaBridge::RegisterClass(std::string className, FakeJavaClass methods) {
  classes_[std::move(className)] = std::move(methods);
}

void DesktopJavaBridge::RemoveClass(std::string_view className) {
  auto it = classes_.find(className);
  if (it != classes_.end()) classes_.erase(it);
}

}  // namespace engine
