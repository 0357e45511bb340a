// Shape names, for the tree dump and the renderer's mesh table.
#include "engine/present/MeshRenderer.h"

namespace engine {

const char* PrimitiveTypeName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Cube:
      return "Cube";
    case PrimitiveType::Sphere:
      return "Sphere";
    case PrimitiveType::Cylinder:
      return "Cylinder";
    case PrimitiveType::Capsule:
      return "Capsule";
    case PrimitiveType::Plane:
      return "Plane";
    case PrimitiveType::Quad:
      return "Quad";
    case PrimitiveType::Cone:
      return "Cone";
    case PrimitiveType::Torus:
      return "Torus";
  }
  return "Cube";
}

}  // namespace engine
