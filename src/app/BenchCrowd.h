// A stand-in for a fully built park, for the frame bench only: walking visitor figures (five
// low-poly parts each, animated), a ride for every twenty of them (tower, wheel, slide, pool,
// fountain, price label) spread over the ground the park camera looks at. It lets the bench
// measure the renderer under the load of the whole park before the park's own builders land.
// The game never sees it: only `tycoon framebench` adds it.
#pragma once

namespace engine {
class Scene;
}

namespace app {

class BenchCrowd {
 public:
  // Adds `figures` visitors and their rides under one root object; returns the mesh count.
  static int Build(engine::Scene& scene, int figures);
};

}  // namespace app
