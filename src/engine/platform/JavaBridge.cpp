// What every Java bridge can answer: the typed calls a bridge without Java objects refuses, and
// the typed reads of results.
#include "engine/platform/JavaBridge.h"

#include <string>

namespace engine {

// Supplies what a bridge inherits when it implements only CallStatic, and the readers that check a
// result's type. The typed calls throw, so they hand out no handles and Release has nothing to do.
// The readers name an unexpected type through JavaTypeName, whose case numbers follow the order of
// the alternatives in JavaValue: a type inserted there shifts them.
const char* JavaTypeName(const JavaValue& v) {
  switch (v.index()) {
    case 0:
      return "V";
    case 1:
      return "Z";
    case 2:
      return "I";
    case 3:
      return "J";
    case 4:
      return "Ljava/lang/String;";
    case 5:
      return "[J";
    case 6:
      return "[I";
    default:
      return "Ljava/lang/Object;";
  }
}

JavaValue JavaBridge::GetStaticField(std::string_view className, std::string_view field) {
  throw JavaBridgeError("this bridge reaches no Java fields (" + std::string(className) + "." +
                        std::string(field) + ")");
}

JavaValue JavaBridge::CallStaticMethod(std::string_view className, std::string_view method,
                                       const JavaValues& /*args*/) {
  throw JavaBridgeError("this bridge calls no typed Java methods (" + std::string(className) + "." +
                        std::string(method) + ")");
}

JavaValue JavaBridge::CallMethod(JavaObject /*target*/, std::string_view method,
                                 const JavaValues& /*args*/) {
  throw JavaBridgeError("this bridge holds no Java objects (" + std::string(method) + ")");
}

void JavaBridge::Release(JavaObject /*object*/) {}

JavaObject JavaBridge::AsObject(const JavaValue& v, std::string_view what) {
  if (const auto* o = std::get_if<JavaObject>(&v)) return *o;
  // Void and null share this alternative, so the null handle returned can't tell a void method
  // from one that gave null.
  if (std::holds_alternative<std::monostate>(v)) return {};  // null
  throw JavaBridgeError(std::string(what) + " gave " + JavaTypeName(v) + ", not an object");
}

std::int32_t JavaBridge::AsInt(const JavaValue& v, std::string_view what) {
  // The type must match exactly, with no conversion: a long 5 throws with "gave J, not an int"
  // instead of being read as 5.
  if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
  throw JavaBridgeError(std::string(what) + " gave " + JavaTypeName(v) + ", not an int");
}

bool JavaBridge::AsBool(const JavaValue& v, std::string_view what) {
  if (const auto* b = std::get_if<bool>(&v)) return *b;
  throw JavaBridgeError(std::string(what) + " gave " + JavaTypeName(v) + ", not a boolean");
}

}  // namespace engine
