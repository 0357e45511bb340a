// Line points with bounds checks that say what went wrong.
#include "engine/present/LineRenderer.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"

namespace engine {

// The sign is checked before the cast to size_t, which would turn -1 into an enormous count. A
// smaller count drops points from the end.
void LineRenderer::SetPositionCount(int count) {
  if (count < 0) {
    throw std::invalid_argument("LineRenderer on '" + gameObject().name +
                                "': positionCount cannot be negative (" + std::to_string(count) +
                                ")");
  }
  positions_.resize(static_cast<std::size_t>(count), Vector3(0, 0, 0));
}

// Shared by the single-point calls, which pass their own name for the message. It must run before
// they cast the index, and on an empty line it rejects every index.
void LineRenderer::CheckIndex(int index, const char* what) const {
  if (index < 0 || index >= positionCount()) {
    throw std::out_of_range(std::string("LineRenderer::") + what + "(" + std::to_string(index) +
                            ") on '" + gameObject().name + "': the line has " +
                            std::to_string(positionCount()) +
                            " points; call SetPositionCount first");
  }
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
  CheckIndex(index, "SetPosition");
  positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  CheckIndex(index, "GetPosition");
  return positions_[static_cast<std::size_t>(index)];
}

// The span must not view this line's own points, because assign may overwrite or free them while
// reading. An empty span leaves a line without points.
void LineRenderer::SetPositions(std::span<const Vector3> positions) {
  positions_.assign(positions.begin(), positions.end());
}

}  // namespace engine
