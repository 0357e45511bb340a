// Named text messages from native code to the scene. A phone's native plugin answers the game by
// sending a message name and one text to a scene object found by its name; the components of
// that object that derive from NativeMessageReceiver and registered a handler of that name hear
// it. The names are the contract with the plugin, so they are registered letter for letter.
//
// The host delivers messages on the main thread between frames (Send), never from the plugin's
// own thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

class NativeMessageReceiver {
 public:
  using Handler = std::function<void(std::string_view text)>;

  NativeMessageReceiver() = default;
  virtual ~NativeMessageReceiver() = default;
  NativeMessageReceiver(const NativeMessageReceiver&) = delete;
  NativeMessageReceiver& operator=(const NativeMessageReceiver&) = delete;

  void RegisterMessage(std::string name, Handler handler);
  bool HasMessage(std::string_view name) const;
  // Runs the handler of `name`; false when this receiver has none.
  bool ReceiveMessage(std::string_view name, std::string_view text);

  // Sends `message` with `text` to the active object named `objectName`. False, with a warning
  // in the debug log, when there is no such object or none of its components takes the message.
  static bool Send(Scene& scene, std::string_view objectName, std::string_view message,
                   std::string_view text);

 private:
  struct Entry {
    std::string name;
    Handler fn;
  };
  std::vector<Entry> handlers_;
};

}  // namespace engine
