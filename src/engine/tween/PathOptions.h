// How a path tween reads its waypoints and moves along them. Kept apart from the tween maker so
// the path component and code that builds path tweens by hand share one description.
#pragma once

namespace engine {

struct PathOptions {
  // The float given with the waypoints is a speed in units per second, not a duration: the
  // walk then lasts (path length / speed) seconds, whatever the spacing of the points.
  bool speedBased = false;
  // Waypoints are offsets from where the object stands when the tween starts.
  bool relative = false;
  // Waypoints and motion are in the parent's space (local position) instead of the world.
  bool local = false;
  // The curve returns to the starting point at the end.
  bool closed = false;
  // Turn the object to face along the path, aiming at the point `lookAhead` of the path's
  // length ahead of it (a fraction: 0.01 looks 1% of the way ahead).
  bool orientToPath = false;
  float lookAhead = 0.01f;
  // Samples per curve segment for the length table; more gives a more even pace.
  int resolution = 10;
};

}  // namespace engine
