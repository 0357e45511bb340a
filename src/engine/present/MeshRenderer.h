// Draws a mesh with the renderer's material: one of the built-in low-poly shapes, or a named
// mesh from the renderer's library. The scene is built in code, so most objects are shapes; the
// material's surface (lit, water, cloth ...) is how the scene builder says how one is shaded.
#pragma once

#include <cstdint>
#include <string>

#include "engine/present/Renderer.h"

namespace engine {

enum class PrimitiveType { Cube, Sphere, Cylinder, Capsule, Plane, Quad, Cone, Torus };

// What the renderer makes of the shape: the shape itself, or a figure drawn in the shape's box.
enum class MeshLook : std::uint8_t {
  Shape,
  // A little person in the box of a capsule body: body, arms and legs (moved by the pose of the
  // animator above), a hat on some, clothes of a few colours; the head is an object of its own.
  Person,
  // Water-ride parts, each in the box of its shape:
  Seat,    // a swim ring with a seat in it
  Tube,    // a slide's closed tube along the box's z, with a splash guard at its mouth
  Spiral,  // a tube winding twice round the box's y axis, from its top to its bottom
  Tower,   // a striped tower with a platform on top
  Bowl,    // a wide bowl, open at the top
  Raft,    // a round inflatable raft
  // Street parts, each in the box of its shape:
  Roof,      // a pitched roof along the box's x, with a chimney, on a cube's box
  Windows,   // a row of framed panes across a cube's box (a flat band on a facade)
  Door,      // a door in its frame with a knob and a step, on a cube's box
  LampHead,  // a dark hood over a glowing bulb, on a sphere's box
  Wheels,    // a tyre with a hub at each end of an axle, on a cylinder's box
  Brush,     // a round brush: bristles round a hub, on a flat cylinder's box
  Balloon,   // a shiny balloon with its knot, on a sphere's box
  Awning,    // a striped awning with a scalloped edge, on a cube's box
  Crown,     // a tree's crown of three round clumps, on a sphere's box
  Sack,      // a tied rubbish sack, on a sphere's box
  Can,       // a drinks can with rims and a label, on a cylinder's box
  Bottle,    // a bottle with a neck and a cap, on a capsule's box
  Sofa,      // a sofa with a back, arms and cushions, on a cube's box
  Telly,     // an old television with its screen and aerial, on a cube's box
  FlatRoof,  // a flat roof with a low parapet round it and a box on top, on a cube's box
  Chair,     // a wooden chair with four legs and a back, on a cube's box
  Fridge,    // a fridge with its freezer door, handles and a magnet, on a cube's box
  Crate,     // an open plastic crate with a handle slot, on a cube's box
  Wreck,     // a wrecked little car, one wheel gone, on a cube's box
  Carton,    // a cardboard box with its flaps open and a strip of tape, on a cube's box
  Barrel,    // an oil drum with its ribs and lid, on a cylinder's box
  PizzaBox,  // a flat pizza box with its printed lid, on a cube's box
  TramCar,   // a little tram along the box's z: windows down both sides, a roof, lamps, wheels
};

const char* PrimitiveTypeName(PrimitiveType type);

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(PrimitiveType s, Color c = {1, 1, 1, 1}) : shape(s) { material.color = c; }
  PrimitiveType shape = PrimitiveType::Cube;
  // A mesh of the renderer's library by name; empty draws `shape`.
  std::string mesh;
  MeshLook look = MeshLook::Shape;
};

}  // namespace engine
