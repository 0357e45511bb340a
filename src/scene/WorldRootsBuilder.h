// The four worlds' roots, built in code: what a scene editor would hold for them. The park's
// stages and rides are the same in every world; what changes is the land they stand on, the
// scenery around them and the sky, so a player sees at a glance which world is showing.
#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace scene {

// Builds under a new root object "Worlds" (which carries the ScenesController):
//   Worlds                          ScenesController (Scenes: the four roots)
//     WorldRoot_1 .. WorldRoot_4    ScenesManager, ParticleSystem (the tram stop's sparkle),
//                                   Sky; placed at the tram stop
//       Ground                      the world's land under the park
//       Scenery/Prop<N>             trees, cacti, snowy pines or lanterns
//       CoineRoot/Anchor<0..4>      the rising coin labels' anchors
// Only the first world's root is active; the world switch shows the others. Returns Worlds.
engine::GameObject& BuildWorldRoots(engine::Scene& s);

}  // namespace scene
