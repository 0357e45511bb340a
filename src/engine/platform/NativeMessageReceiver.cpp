// Delivery of native messages by object and message name.
#include "engine/platform/NativeMessageReceiver.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

// Keeps a table of message names and handlers per receiver and brings native texts to it. Send
// finds the object, gathers the components whose HasMessage is true, then calls ReceiveMessage on
// them in component order. Registering a name again replaces its handler, so a name has at most
// one entry.
void NativeMessageReceiver::RegisterMessage(std::string name, Handler handler) {
  for (auto& e : handlers_) {
    if (e.name == name) {
      e.fn = std::move(handler);
      return;
    }
  }
  handlers_.push_back({std::move(name), std::move(handler)});
}

bool NativeMessageReceiver::HasMessage(std::string_view name) const {
  for (const auto& e : handlers_) {
    // An entry with an empty handler counts as absent, so Send warns instead of reporting a
    // delivery; ReceiveMessage passes over it likewise.
    if (e.name == name && e.fn) return true;
  }
  return false;
}

bool NativeMessageReceiver::ReceiveMessage(std::string_view name, std::string_view text) {
  for (const auto& e : handlers_) {
    if (e.name != name || !e.fn) continue;
    Handler fn = e.fn;  // the handler may register others meanwhile
    fn(text);
    return true;
  }
  return false;
}

bool NativeMessageReceiver::Send(Scene& scene, std::string_view objectName,
                                 std::string_view message, std::string_view text) {
  GameObject* obj = scene.Find(objectName);
  if (!obj) {
    Debug::LogWarning("native message " + std::string(message) + ": no active object named \"" +
                      std::string(objectName) + "\"");
    return false;
  }
  // Collected first: a handler may add or destroy components.
  std::vector<NativeMessageReceiver*> receivers;
  for (const auto& c : obj->components()) {
    // A component already marked for destruction neither hears the message nor counts as a taker.
    if (c->destroyRequested()) continue;
    if (auto* r = c->As<NativeMessageReceiver>(); r && r->HasMessage(message)) {
      receivers.push_back(r);
    }
  }
  if (receivers.empty()) {
    Debug::LogWarning("native message " + std::string(message) + " to \"" +
                      std::string(objectName) + "\": no component takes it");
    return false;
  }
  for (auto* r : receivers) r->ReceiveMessage(message, text);
  return true;
}

}  // namespace engine
