// The game's one scene, built in code: what a scene editor would hold. Each area has its own
// builder; this file puts them together in the order the scene is laid out.
#pragma once

namespace engine {
class Scene;
class TemplateLibrary;
}  // namespace engine

namespace scene {

// Builds every object of the game scene into `s` and registers the templates that rules load
// by path into `templates`. Runs inside one build scope, so every creation step runs before any
// first-active step.
void BuildGameScene(engine::Scene& s, engine::TemplateLibrary& templates);

}  // namespace scene
