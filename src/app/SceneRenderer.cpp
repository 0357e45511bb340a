// The frame: mesh passes, sprites, labels, UI, overlay.
#include "app/SceneRenderer.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <string>

#include "app/ViewCamera.h"
#include "engine/core/Scene.h"

namespace app {
namespace {

// One source, three programs: FLAG adds the cloth's wave, WATER the sky's reflection and the
// ripples. Unlit meshes share the lit program (params.z mixes the light out), as a branch would
// cost every vertex both ways.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iParams;
uniform mat4 uViewProj;
uniform float uTime;
uniform vec3 uEye;
out vec4 vColor;
#ifdef WATER
out vec3 vWorld;
#endif

const vec3 kSunDir = normalize(vec3(-0.35, 0.85, -0.45));  // towards the sun
const vec3 kSun = vec3(0.62, 0.58, 0.50);
const vec3 kSky = vec3(0.50, 0.55, 0.64);
const vec3 kGround = vec3(0.32, 0.30, 0.28);
const vec3 kHaze = vec3(0.74, 0.87, 0.96);

void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec3 p = aPos;
#ifdef FLAG
  // Cloth waving from its left edge, where the pole holds it.
  float k = clamp(p.x + 0.5, 0.0, 1.0);
  p.z += sin(uTime * 6.0 + p.x * 6.0 + iParams.y) * 0.12 * k;
#endif
  vec4 world = model * vec4(p, 1.0);
  // The normal goes through the inverse transpose; for rotation times scale (no shear) that is
  // the model matrix with each axis divided by its squared length, far cheaper than inverse().
  mat3 m3 = mat3(model);
  vec3 s2 = vec3(dot(m3[0], m3[0]), dot(m3[1], m3[1]), dot(m3[2], m3[2]));
  vec3 n = normalize(m3 * (aNormal / max(s2, vec3(1e-8))));
  vec3 base = iColor.rgb;
  float sun = max(dot(n, kSunDir), 0.0);
  vec3 ambient = mix(kGround, kSky, n.y * 0.5 + 0.5);
  vec3 c = mix(base * (ambient + kSun * sun), base, iParams.z);
#ifdef WATER
  // Water is brighter towards the horizon, where it mirrors the sky.
  vec3 toEye = normalize(uEye - world.xyz);
  float fresnel = pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
  c = mix(c, kHaze, fresnel * 0.55);
  vWorld = world.xyz;
#endif
  float fog = clamp((distance(world.xyz, uEye) - 180.0) / 520.0, 0.0, 1.0);
  vColor = vec4(mix(c, kHaze, fog), iColor.a);
  gl_Position = uViewProj * world;
}
)";

constexpr const char* kMeshFragment = R"(
in vec4 vColor;
#ifdef WATER
in vec3 vWorld;
uniform float uTime;
#endif
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 c = vColor.rgb;
#ifdef WATER
  // Light ripples: a drifting swell bent by a slow cross wave. Triangle waves (fract) stand in
  // for all but one sine, which every pixel of sea would otherwise pay for.
  float bend = abs(fract(vWorld.z * 0.07 + uTime * 0.11) - 0.5);
  float a = sin(vWorld.x * 0.55 + uTime * 1.1 + bend * 9.0);
  float b = 1.0 - 2.0 * abs(fract(vWorld.z * 0.13 - uTime * 0.14 + vWorld.x * 0.03) - 0.5);
  c += vec3(0.12, 0.15, 0.16) * smoothstep(0.45, 1.0, a * b);
#endif
  fragColor = vec4(c, vColor.a);
}
)";

std::string With(const char* define, const char* source) {
  return std::string(define) + source;
}

}  // namespace

SceneRenderer::SceneRenderer(const FontAtlas& font)
    : font_(font), sprites_(font), builder_(font), ui_(font) {
  programs_[kLitProgram].program = GlProgram("mesh", kMeshVertex, kMeshFragment);
  programs_[kFlagProgram].program =
      GlProgram("flag", With("#define FLAG 1\n", kMeshVertex), kMeshFragment);
  programs_[kWaterProgram].program = GlProgram("water", With("#define WATER 1\n", kMeshVertex),
                                               With("#define WATER 1\n", kMeshFragment));
  for (MeshProgram& p : programs_) {
    p.viewProj = p.program.Uniform("uViewProj");
    p.time = p.program.Uniform("uTime");
    p.eye = p.program.Uniform("uEye");
  }
}

void SceneRenderer::UseProgram(int which, const engine::Matrix4& viewProj, float time,
                               const engine::Vector3& eye) {
  const MeshProgram& p = programs_[static_cast<std::size_t>(which)];
  p.program.Use();
  glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform1f(p.time, time);
  glUniform3f(p.eye, eye.x, eye.y, eye.z);
}

void SceneRenderer::Render(engine::Scene& scene, int width, int height,
                           const SpriteBuffer* overlay) {
  report_ = {};
  meshes_.ResetCounters();
  sprites_.ResetCounters();
  const float w = static_cast<float>(std::max(1, width));
  const float h = static_cast<float>(std::max(1, height));

  const ViewCamera camera = ViewCamera::FromScene(scene, w / h);
  builder_.Build(scene, camera, {w, h}, list_);
  uiScreen_.Clear();
  report_.uiGraphics = ui_.Paint(scene, uiScreen_, list_.world);

  glViewport(0, 0, width, height);
  const engine::Color sky = list_.hasSky ? list_.sky : engine::Color{0.55f, 0.80f, 0.97f, 1};
  glClearColor(sky.r, sky.g, sky.b, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // Meshes: opaque first, then the see-through ones blended over them.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // the view's z flip mirrors the winding (see ViewCamera)
  glDisable(GL_BLEND);
  const engine::Matrix4 vp = camera.viewProjection();
  const float time = static_cast<float>(scene.time().time);
  constexpr int kProgramOf[kMeshPassCount] = {kLitProgram, kFlagProgram, kLitProgram, kWaterProgram,
                                              kLitProgram};
  int current = -1;
  for (int pass = 0; pass < kMeshPassCount; ++pass) {
    const auto& lists = list_.passes[static_cast<std::size_t>(pass)];
    const bool any =
        std::any_of(lists.begin(), lists.end(), [](const auto& v) { return !v.empty(); });
    if (!any) continue;
    if (static_cast<MeshPass>(pass) == MeshPass::Blended) {
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    }
    if (kProgramOf[pass] != current) {
      current = kProgramOf[pass];
      UseProgram(current, vp, time, camera.position);
    }
    for (int s = 0; s < kPrimitiveCount; ++s) {
      meshes_.Draw(static_cast<MeshPass>(pass), s, lists[static_cast<std::size_t>(s)]);
    }
  }

  // World sprites face the camera from both sides.
  glDisable(GL_CULL_FACE);
  sprites_.Draw(SpriteRenderer::kWorld, list_.world, vp);

  // The screen layers, in pixels.
  glDisable(GL_DEPTH_TEST);
  const engine::Matrix4 screen = SpriteRenderer::ScreenMatrix(w, h);
  sprites_.Draw(SpriteRenderer::kLabels, list_.labels, screen);
  sprites_.Draw(SpriteRenderer::kUi, uiScreen_, screen);
  if (overlay) sprites_.Draw(SpriteRenderer::kOverlay, *overlay, screen);

  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  report_.stats = list_.stats;
  report_.drawCalls = meshes_.drawCalls() + sprites_.drawCalls();
  report_.sceneCamera = camera.fromScene;
}

}  // namespace app
