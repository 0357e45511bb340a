// Building the bench's stand-in park.
#include "app/BenchCrowd.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/present/Animator.h"
#include "engine/present/MeshRenderer.h"
#include "engine/present/ParticleSystem.h"
#include "engine/present/TextMesh.h"
#include "scene/ParkBuilder.h"

namespace app {
namespace {

using engine::Color;
using engine::PrimitiveType;
using engine::Vector3;

int AddPart(engine::Scene& s, engine::GameObject& parent, PrimitiveType shape, Vector3 at,
            Vector3 size, Color color, engine::Surface surface = engine::Surface::Lit) {
  engine::GameObject& o = s.CreateObject("Part", &parent.transform());
  o.transform().SetLocalPosition(at);
  o.transform().SetLocalScale(size);
  o.AddComponent<engine::MeshRenderer>(shape, color)->material.surface = surface;
  return 1;
}

}  // namespace

Vector3 BenchCrowd::FocusOf(const Vector3& position, const Vector3& forward) {
  constexpr float kDistance = 30;
  Vector3 f = glm::length(forward) > 1e-6f ? glm::normalize(forward) : Vector3(0, 0, 1);
  if (f.y > -0.2f) f = glm::normalize(Vector3(f.x, -0.5f, f.z + (std::abs(f.x) < 1e-3f ? 1 : 0)));
  return position + f * kDistance;
}

int BenchCrowd::Build(engine::Scene& s, int figures, const Vector3& centre) {
  engine::Scene::BuildScope build(s);
  engine::GameObject& root = s.CreateObject("BenchCrowd");
  root.transform().SetPosition({centre.x, centre.y, centre.z});
  const float ground = 0.3f;
  // A lawn of its own to stand on, as the park's ground would be.
  int meshes = AddPart(s, root, PrimitiveType::Cube, {0, ground - 0.5f, 0}, {90, 1, 44},
                       Color::FromBytes(112, 186, 86));
  const Color shirts[] = {Color::FromBytes(235, 87, 87), Color::FromBytes(47, 128, 237),
                          Color::FromBytes(242, 201, 76), Color::FromBytes(111, 207, 151),
                          Color::FromBytes(187, 107, 217)};
  for (int i = 0; i < figures; ++i) {
    // Rows across the park's width, a few deep.
    float x = -35 + std::fmod(i * 3.7f, 70.0f);
    float z = -17 + std::fmod(i * 1.9f, 34.0f);
    engine::GameObject& visitor = s.CreateObject("Visitor" + std::to_string(i), &root.transform());
    visitor.transform().SetLocalPosition({x, ground, z});
    visitor.transform().SetLocalEulerAngles({0, static_cast<float>(i * 47 % 360), 0});
    // The park's own figure, built as the park builds it: the body in the figure look (a
    // person drawn in the body's box: body, arms, legs and on some a hat) with the head on the
    // body, which the renderer draws with the figure's small parts, outside the shadow map.
    engine::Animator& animator = scene::Person(s, visitor, shirts[i % 5]);
    animator.Play(i % 4 == 0 ? "idle" : "walk");
    meshes += 2;
    if (i % 20 == 0) {
      engine::GameObject& ride = s.CreateObject("Ride", &root.transform());
      ride.transform().SetLocalPosition({x, ground, z + 6});
      meshes += AddPart(s, ride, PrimitiveType::Cylinder, {0, 4, 0}, {1.2f, 4, 1.2f},
                        Color::FromBytes(250, 250, 250));
      meshes += AddPart(s, ride, PrimitiveType::Torus, {0, 8, 0}, {7, 7, 7},
                        Color::FromBytes(255, 120, 60));
      meshes += AddPart(s, ride, PrimitiveType::Cube, {4, 2, 0}, {1.5f, 0.3f, 9},
                        Color::FromBytes(80, 190, 255));
      meshes += AddPart(s, ride, PrimitiveType::Cylinder, {-5, 0.2f, 2}, {8, 0.2f, 6},
                        Color::FromBytes(90, 200, 240));
      meshes += AddPart(s, ride, PrimitiveType::Cube, {2, 9.5f, 0}, {1.6f, 1, 0.05f},
                        Color::FromBytes(255, 80, 80), engine::Surface::Cloth);
      engine::GameObject& fountain = s.CreateObject("Fountain", &ride.transform());
      fountain.transform().SetLocalPosition({-5, 0.5f, 2});
      auto* ps = fountain.AddComponent<engine::ParticleSystem>();
      ps->main.startColor = Color::FromBytes(220, 245, 255);
      ps->main.startSpeed = 4;
      ps->main.startSize = 0.5f;
      ps->main.duration = 1;
      engine::GameObject& label = s.CreateObject("Price", &ride.transform());
      label.transform().SetLocalPosition({0, 12, 0});
      auto* text = label.AddComponent<engine::TextMesh>();
      text->text = "$1.2K";
      text->fontSize = 40;
      text->characterSize = 0.5f;
      text->anchor = engine::TextAnchor::MiddleCenter;
      text->color = Color::FromBytes(255, 230, 90);
    }
  }
  return meshes;
}

}  // namespace app
