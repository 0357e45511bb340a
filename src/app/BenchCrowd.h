// A stand-in for a fully built park, for the frame bench only: walking visitor figures (as
// the park's little people, animated), a ride for every twenty of them (tower, wheel, slide, pool,
// fountain, price label) spread over a lawn of their own round the point the camera looks at. It
// lets the bench measure the renderer under the load of the whole park before the park's own
// builders land. The game never sees it: only `tycoon framebench` adds it.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class Scene;
}

namespace app {

class BenchCrowd {
 public:
  // Adds `figures` visitors and their rides under one root object, round `centre` (on the
  // ground); returns the mesh count.
  static int Build(engine::Scene& scene, int figures, const engine::Vector3& centre);
  // Where a camera at `position` looking along `forward` sees the ground a bench crowd should
  // stand on: some way along its view, or straight ahead if it looks up.
  static engine::Vector3 FocusOf(const engine::Vector3& position, const engine::Vector3& forward);
};

}  // namespace app
