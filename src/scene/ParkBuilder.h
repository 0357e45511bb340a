// The water park, built in code: six stages in a row along x with their looks, flags, effects
// and rides; for every stage a visitor path from its spawn point through the ride and out, with
// its zones on the stage's layer; the visitor, replacement-figure and side-queue templates; the
// park tram and its pay point; the park camera.
#pragma once

namespace engine {
class GameObject;
class Scene;
class TemplateLibrary;
}  // namespace engine

namespace scene {

// Builds the park under a new root object "WaterPark" and returns it.
engine::GameObject& BuildPark(engine::Scene& s, engine::TemplateLibrary& templates);

}  // namespace scene
