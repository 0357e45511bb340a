// The scene-level hub of the game. When it first becomes active it brings the subsystems up
// in their fixed order; when the app goes to the background or quits it saves the moment the
// player left (the offline reward measures against it); and it offers the coloured debug line
// and the copying of objects and templates.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine

class Controller : public engine::Component {
 public:
  // The one controller, found in the running scene on first use (and searched again while the
  // scene has none).
  static Controller* Instances();

  // One yellow debug line with the controller's fixed prefix (see ControllerLog, which the
  // subsystems below the controller write to directly).
  static void Log(std::string_view info);

  // A new copy of a scene object (made from a template) or of a template.
  engine::GameObject& OnInstantiateCall(const engine::GameObject& obj);
  engine::GameObject& OnInstantiateCall(const engine::Template& tmpl);

  void Start() override { Init(); }
  void OnDestroy() override;
  void OnApplicationPause(bool pause) override;
  void OnApplicationQuit() override;

  // Root of the on-screen UI; the coin flights are parented under it.
  engine::GameObject* UIRoot = nullptr;
  // The coin-animation templates the coin flights clone at start-up.
  std::vector<const engine::Template*> CurrencyAnim;

  static Controller* instances;

 private:
  void Init();
  void SaveLeavingTime();
};
