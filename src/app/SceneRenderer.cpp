// The frame: mesh passes, sprites, labels, UI, overlay.
#include "app/SceneRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/ViewCamera.h"
#include "engine/core/Scene.h"

namespace app {
namespace {

// One source, three programs: FLAG adds the cloth's wave, WATER the sky's reflection, the
// ripples and the glints. Unlit meshes share the lit program (params.z mixes the light out), as a
// branch would cost every vertex both ways. The light is worked out per vertex (smooth shapes
// carry smooth normals); a pixel only looks up the sun's shadow and adds the two parts.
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
uniform mat4 uShadow;
uniform float uTime;
uniform vec3 uEye;
uniform vec3 uSkyLight;
uniform vec3 uHaze;
out vec4 vColor;  // lit as if the sun reached it, hazed; alpha
#ifdef SHADOWED
// Where to look in the sun's map, and how much of the colour the sun gives (what a shadow takes
// away): few values, as the software renderer pays for each one at every pixel.
out vec4 vShadowAt;
#endif
#ifdef WATER
out vec3 vWorld;
#endif

const vec3 kSunDir = normalize(vec3(-0.35, 0.85, -0.45));  // towards the sun
const vec3 kSun = vec3(0.70, 0.64, 0.54);
const vec3 kGround = vec3(0.36, 0.32, 0.28);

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
  float facing = dot(n, kSunDir);
  float sun = max(facing, 0.0);
  // Sky from above, warm bounce from the ground below, and a rim of sky on the edges facing
  // away from the eye, which rounds the toys off.
  vec3 toEye = normalize(uEye - world.xyz);
  float rim = pow(1.0 - max(dot(n, toEye), 0.0), 2.0);
  vec3 ambient = mix(kGround, uSkyLight, n.y * 0.5 + 0.5) + uSkyLight * rim * 0.25;
  float unlit = iParams.z;
  vec3 shade = mix(base * ambient, base, unlit);
  vec3 sunlit = base * kSun * sun * (1.0 - unlit);
#ifdef WATER
  // Water is brighter towards the horizon, where it mirrors the sky.
  float fresnel = pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
  shade = mix(shade, uHaze, fresnel * 0.55);
  vWorld = world.xyz;
#endif
  float away = distance(world.xyz, uEye);
  float fog = clamp((away - 180.0) / 520.0, 0.0, 1.0);
  // A gentle gradient over the land: a little brighter near the eye, deeper in the distance.
  vec3 full = (shade + sunlit) * mix(1.05, 0.9, clamp((away - 20.0) / 140.0, 0.0, 1.0));
  vColor = vec4(mix(full, uHaze, fog), iColor.a);
#ifdef SHADOWED
  // Looked up a little off the surface, towards the sun, so a face does not shade itself. The
  // shadow takes most of the sun's part.
  vShadowAt.xyz = (uShadow * vec4(world.xyz + n * 0.06, 1.0)).xyz;
  if (facing <= 0.0) vShadowAt.z = -1.0;  // turned away: no sun to shadow
  float lum = dot(full, vec3(0.3, 0.59, 0.11));
  vShadowAt.w = lum > 1e-4 ? 0.85 * (1.0 - fog) * dot(sunlit, vec3(0.3, 0.59, 0.11)) / lum : 0.0;
#endif
  gl_Position = uViewProj * world;
}
)";

constexpr const char* kMeshFragment = R"(
in vec4 vColor;
#ifdef SHADOWED
in vec4 vShadowAt;
#endif
#ifdef WATER
in vec3 vWorld;
#endif
uniform float uTime;
uniform sampler2DShadow uShadowMap;
layout(location = 0) out vec4 fragColor;
void main() {
#ifdef SHADOWED
  // One filtered look (the driver compares the four texels round the point and blends them):
  // the shadow's edge is soft over a texel of the sun's map.
  float lit = texture(uShadowMap, vShadowAt.xyz);
#else
  float lit = 1.0;
#endif
  vec3 c = vColor.rgb;
#ifdef SHADOWED
  c *= 1.0 - vShadowAt.w * (1.0 - lit);
#endif
#ifdef WATER
  // Light ripples: a drifting swell bent by a slow cross wave. Triangle waves (fract) stand in
  // for all but one sine, which every pixel of sea would otherwise pay for; where both crest
  // the sun glints, and the glints come and go.
  float bend = abs(fract(vWorld.z * 0.07 + uTime * 0.11) - 0.5);
  float a = sin(vWorld.x * 0.55 + uTime * 1.1 + bend * 9.0);
  float b = 1.0 - 2.0 * abs(fract(vWorld.z * 0.13 - uTime * 0.14 + vWorld.x * 0.03) - 0.5);
  float crest = a * b;
  c += vec3(0.12, 0.15, 0.16) * smoothstep(0.45, 1.0, crest);
  float twinkle = abs(fract(vWorld.x * 0.9 + vWorld.z * 1.3 + uTime * 0.6) - 0.5) * 2.0;
  c += vec3(0.55) * smoothstep(0.93, 1.0, crest) * smoothstep(0.6, 1.0, twinkle) * lit;
#endif
  fragColor = vec4(c, vColor.a);
}
)";

// The sun's view: depth only.
constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
uniform mat4 uLight;
void main() {
  gl_Position = uLight * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0));
}
)";

constexpr const char* kShadowFragment = R"(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// The sky behind everything, drawn only where no mesh is: a deep colour overhead fading into a
// bright haze at the horizon. Its corners (a fan of the screen's part above the horizon, in
// clip space) and their view directions come in as uniforms.
constexpr const char* kSkyVertex = R"(
uniform vec2 uCorner[5];
uniform vec3 uDir[5];
out vec3 vDir;
void main() {
  vDir = uDir[gl_VertexID];
  gl_Position = vec4(uCorner[gl_VertexID], 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(
in vec3 vDir;
uniform vec3 uZenith;
uniform vec3 uHaze;
layout(location = 0) out vec4 fragColor;
void main() {
  float up = clamp(normalize(vDir).y, 0.0, 1.0);
  fragColor = vec4(mix(uHaze, uZenith, sqrt(up)), 1.0);
}
)";

// The 3D's picture stretched over the screen: a texture lookup and nothing else, on a rectangle
// with neither depth nor blending. The software renderer spots exactly this (the coordinate
// straight from a varying, the colour straight from the lookup) and fills it row by row
// instead of running the shader per pixel.
constexpr const char* kStretchVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
out vec2 vUv;
void main() {
  vUv = aUv;
  gl_Position = vec4(aPos, 0.0, 1.0);
}
)";

constexpr const char* kStretchFragment = R"(
in vec2 vUv;
uniform sampler2D uPicture;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texture(uPicture, vUv); }
)";

std::string With(const char* define, const char* source) {
  return std::string(define) + source;
}

}  // namespace

SceneRenderer::SceneRenderer(const FontAtlas& font)
    : font_(font), sprites_(font), builder_(font), ui_(font) {
  programs_[kLitProgram].program = GlProgram("mesh", kMeshVertex, kMeshFragment);
  programs_[kGroundProgram].program = GlProgram("ground", With("#define SHADOWED 1\n", kMeshVertex),
                                                With("#define SHADOWED 1\n", kMeshFragment));
  programs_[kFlagProgram].program =
      GlProgram("flag", With("#define FLAG 1\n", kMeshVertex), kMeshFragment);
  programs_[kWaterProgram].program =
      GlProgram("water", With("#define WATER 1\n#define SHADOWED 1\n", kMeshVertex),
                With("#define WATER 1\n#define SHADOWED 1\n", kMeshFragment));
  for (MeshProgram& p : programs_) {
    p.viewProj = p.program.Uniform("uViewProj");
    p.time = p.program.Uniform("uTime");
    p.eye = p.program.Uniform("uEye");
    p.shadow = p.program.Uniform("uShadow");
    p.skyLight = p.program.Uniform("uSkyLight");
    p.haze = p.program.Uniform("uHaze");
    p.program.Use();
    glUniform1i(p.program.Uniform("uShadowMap"), 0);
  }
  shadowProgram_ = GlProgram("shadow", kShadowVertex, kShadowFragment);
  shadowLight_ = shadowProgram_.Uniform("uLight");
  skyProgram_ = GlProgram("sky", kSkyVertex, kSkyFragment);
  skyCorners_ = skyProgram_.Uniform("uCorner");
  skyDirs_ = skyProgram_.Uniform("uDir");
  skyZenith_ = skyProgram_.Uniform("uZenith");
  skyHaze_ = skyProgram_.Uniform("uHaze");
  glGenVertexArrays(1, &emptyVao_);
  stretchProgram_ = GlProgram("stretch", kStretchVertex, kStretchFragment);
  stretchProgram_.Use();
  glUniform1i(stretchProgram_.Uniform("uPicture"), 0);
  // Two triangles over the whole screen, clip position and texture coordinate.
  const float quad[] = {-1, -1, 0, 0, 1, -1, 1, 0, 1,  1, 1, 1,
                        -1, -1, 0, 0, 1, 1,  1, 1, -1, 1, 0, 1};
  glGenVertexArrays(1, &stretchVao_);
  glGenBuffers(1, &stretchVbo_);
  glBindVertexArray(stretchVao_);
  glBindBuffer(GL_ARRAY_BUFFER, stretchVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                        reinterpret_cast<const void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(1);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);

  // The sun's depth map: compared in the lookup, filtered between texels, and lit beyond its
  // edge.
  glGenTextures(1, &shadowMap_);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  const float border[] = {1, 1, 1, 1};
  glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

SceneRenderer::~SceneRenderer() {
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteTextures(1, &shadowMap_);
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteVertexArrays(1, &stretchVao_);
  glDeleteBuffers(1, &stretchVbo_);
}

float SceneRenderer::DefaultRenderScale(int width, int height) {
  const double pixels = static_cast<double>(std::max(1, width)) * std::max(1, height);
  if (pixels <= static_cast<double>(kScenePixelBudget)) return 1;
  const double scale = std::sqrt(static_cast<double>(kScenePixelBudget) / pixels);
  return std::max(kMinRenderScale, static_cast<float>(scale));
}

void SceneRenderer::SceneSize(int width, int height, float scale, int& sceneWidth,
                              int& sceneHeight) {
  // Rounded down (a hair of slack for 2/3 of 1080 coming out as 719.99), so the budget holds.
  sceneWidth = std::max(1, static_cast<int>(static_cast<float>(width) * scale + 1e-3f));
  sceneHeight = std::max(1, static_cast<int>(static_cast<float>(height) * scale + 1e-3f));
}

void SceneRenderer::Stretch(int width, int height) {
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  stretchProgram_.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, scene3d_->texture());
  // One to one it is a copy; stretched, each pixel blends the four nearest of the 3D's.
  const GLint filter =
      scene3d_->width() == width && scene3d_->height() == height ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glBindVertexArray(stretchVao_);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDepthMask(GL_TRUE);
}

void SceneRenderer::EndPass(const char* name) {
  if (!timing_) return;
  glFinish();
  const auto now = std::chrono::steady_clock::now();
  passTimes_.push_back({name, std::chrono::duration<double, std::milli>(now - passStart_).count()});
  passStart_ = now;
}

void SceneRenderer::UseProgram(int which, const engine::Matrix4& viewProj, float time,
                               const engine::Vector3& eye) {
  const MeshProgram& p = programs_[static_cast<std::size_t>(which)];
  p.program.Use();
  glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniformMatrix4fv(p.shadow, 1, GL_FALSE, glm::value_ptr(shadowLookup_));
  glUniform1f(p.time, time);
  glUniform3f(p.eye, eye.x, eye.y, eye.z);
  glUniform3f(p.skyLight, skyLight_.x, skyLight_.y, skyLight_.z);
  glUniform3f(p.haze, haze_.x, haze_.y, haze_.z);
}

engine::Matrix4 SceneRenderer::SunView(const ViewCamera& camera, float aspect) {
  // Round the middle of the ground in view: where the view's centre line meets the ground some
  // 24 m below the eye (or straight ahead, looking up), as far as the view reaches either way.
  const engine::Vector3 f = camera.forward();
  const engine::Vector3 eye = camera.position;
  float along = 36;
  if (f.y < -0.15f) along = std::min(80.0f, 24.0f / -f.y);
  const engine::Vector3 focus = eye + f * along;
  const float reach = std::clamp(along * 0.85f * std::max(1.0f, aspect), 22.0f, 70.0f);
  const engine::Vector3 sun = glm::normalize(engine::Vector3(-0.35f, 0.85f, -0.45f));
  const engine::Matrix4 view = glm::lookAt(focus + sun * 150.0f, focus, engine::Vector3(0, 0, 1));
  return glm::ortho(-reach, reach, -reach, reach, 1.0f, 320.0f) * view;
}

std::uint64_t SceneRenderer::SunCasters(const DrawList& list, const engine::Matrix4& light,
                                        Casters& casters) {
  // FNV-1a over the view and each caster's shape and place.
  std::uint64_t key = 0xcbf29ce484222325ull;
  auto mix = [&key](const void* data, std::size_t bytes) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < bytes; ++i) key = (key ^ b[i]) * 0x100000001b3ull;
  };
  mix(glm::value_ptr(light), sizeof(float) * 16);
  for (int s = 0; s < kPrimitiveCount; ++s) {
    std::vector<MeshInstance>& out = casters[static_cast<std::size_t>(s)];
    out.clear();
    for (MeshPass pass : {MeshPass::Lit, MeshPass::Flag}) {
      for (const MeshInstance& m : list.Pass(pass, s)) {
        // The box of the map in its own space is -1..1 along x, y and z; the mesh reaches into
        // it when its box, seen from the sun, does. (Its box along the world's axes, turned
        // into the sun's view, holds it.)
        const DrawListBuilder::Box b = DrawListBuilder::BoxOf(s, m.model);
        const engine::Vector3 c = (b.min + b.max) * 0.5f, e = (b.max - b.min) * 0.5f;
        const engine::Vector4 at = light * engine::Vector4(c, 1);
        bool inside = true;
        for (int i = 0; i < 3 && inside; ++i) {
          const float reach = std::abs(light[0][i]) * e.x + std::abs(light[1][i]) * e.y +
                              std::abs(light[2][i]) * e.z;
          inside = std::abs(at[i]) <= 1 + reach;
        }
        if (!inside) continue;
        out.push_back(m);
        mix(&s, sizeof s);
        mix(glm::value_ptr(m.model), sizeof(float) * 16);
      }
    }
  }
  // Never 0, which stands for no map at all.
  return key == 0 ? 1 : key;
}

void SceneRenderer::DrawShadows(const engine::Matrix4& light) {
  GLint previous = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, kShadowSize, kShadowSize);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  shadowProgram_.Use();
  glUniformMatrix4fv(shadowLight_, 1, GL_FALSE, glm::value_ptr(light));
  // What stands in the sun casts: the scene's solid meshes and cloth (not the ground, whose
  // shadows nobody sees, nor the water or the see-through ones), as far as they reach into
  // the map.
  for (int s = 0; s < kPrimitiveCount; ++s) {
    meshes_.Draw(MeshCache::kShadowStream, s, casters_[static_cast<std::size_t>(s)]);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

int SceneRenderer::SkyCorners(const ViewCamera& camera, std::array<engine::Vector2, 5>& corner,
                              std::array<engine::Vector3, 5>& through) {
  // The view directions through the screen's corners (bottom left, bottom right, top right, top
  // left), from the inverse of the view and projection. Across the screen they change evenly,
  // so the horizon (where they turn level) is a straight line, and the screen's corners are
  // cut along it.
  const engine::Matrix4 inv = glm::inverse(camera.viewProjection());
  const engine::Vector2 screen[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  engine::Vector3 dir[4];
  for (int i = 0; i < 4; ++i) {
    const engine::Vector4 far = inv * engine::Vector4(screen[i], 1, 1);
    dir[i] = engine::Vector3(far) / far.w - camera.position;
  }
  int n = 0;
  for (int i = 0; i < 4; ++i) {
    const int k = (i + 1) % 4;
    const float a = dir[i].y, b = dir[k].y;
    if (a > 0) {
      corner[static_cast<std::size_t>(n)] = screen[i];
      through[static_cast<std::size_t>(n++)] = dir[i];
    }
    if ((a > 0) != (b > 0)) {
      const float t = a / (a - b);
      corner[static_cast<std::size_t>(n)] = screen[i] + (screen[k] - screen[i]) * t;
      through[static_cast<std::size_t>(n++)] = dir[i] + (dir[k] - dir[i]) * t;
    }
  }
  return n < 3 ? 0 : n;
}

void SceneRenderer::DrawSky(const ViewCamera& camera, const engine::Color& sky) {
  // Below the horizon the sky is the haze that the picture was cleared to: only the part above
  // it is drawn.
  std::array<engine::Vector2, 5> corner{};
  std::array<engine::Vector3, 5> through{};
  const int n = SkyCorners(camera, corner, through);
  if (n == 0) return;  // looking down: no sky in view
  skyProgram_.Use();
  glUniform2fv(skyCorners_, n, glm::value_ptr(corner[0]));
  glUniform3fv(skyDirs_, n, glm::value_ptr(through[0]));
  glUniform3f(skyZenith_, sky.r * 0.72f, sky.g * 0.82f, std::min(1.0f, sky.b * 1.02f));
  glUniform3f(skyHaze_, haze_.x, haze_.y, haze_.z);
  glDepthMask(GL_FALSE);
  // The fan winds either way round, as the view's z flip has it; it is not to be culled.
  glDisable(GL_CULL_FACE);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLE_FAN, 0, n);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  ++skyCalls_;
}

void SceneRenderer::Render(engine::Scene& scene, int width, int height, const SpriteBuffer* overlay,
                           float renderScale) {
  report_ = {};
  passTimes_.clear();
  if (timing_) {
    glFinish();
    passStart_ = std::chrono::steady_clock::now();
  }
  meshes_.ResetCounters();
  sprites_.ResetCounters();
  const float w = static_cast<float>(std::max(1, width));
  const float h = static_cast<float>(std::max(1, height));

  // The 3D's own target, at its share of the screen's pixels.
  const float scale = renderScale > 0 ? std::clamp(renderScale, kMinRenderScale, kMaxRenderScale)
                                      : DefaultRenderScale(width, height);
  const ViewCamera camera = ViewCamera::FromScene(scene, w / h);
  builder_.Build(scene, camera, {w, h}, list_, scale);
  uiScreen_.Clear();
  report_.uiGraphics = ui_.Paint(scene, uiScreen_, list_.world);
  EndPass("lists (CPU)");

  // The world's sky colours the light: its haze at the horizon, its blue in the shade.
  const engine::Color sky = list_.hasSky ? list_.sky : engine::Color{0.55f, 0.80f, 0.97f, 1};
  haze_ = engine::Vector3(0.55f + 0.45f * sky.r, 0.55f + 0.45f * sky.g, 0.6f + 0.4f * sky.b);
  skyLight_ = engine::Vector3(0.30f + 0.28f * sky.r, 0.32f + 0.30f * sky.g, 0.36f + 0.32f * sky.b);
  skyCalls_ = 0;

  int sceneW = 0, sceneH = 0;
  SceneSize(std::max(1, width), std::max(1, height), scale, sceneW, sceneH);
  GLint screenFbo = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &screenFbo);
  if (!scene3d_ || scene3d_->width() != sceneW || scene3d_->height() != sceneH) {
    scene3d_.reset();
    scene3d_ = std::make_unique<RenderTarget>(sceneW, sceneH);
  }

  // The sun's shadows first: its depth map of everything solid in and round the view, drawn
  // again only when the view or what casts into it changed (a still scene keeps its map).
  const engine::Matrix4 light = SunView(camera, w / h);
  const std::uint64_t key = SunCasters(list_, light, casters_);
  if (key != shadowKey_) {
    DrawShadows(light);
    shadowKey_ = key;
  }
  EndPass("shadow map");
  const engine::Matrix4 bias = glm::translate(engine::Matrix4(1), engine::Vector3(0.5f)) *
                               glm::scale(engine::Matrix4(1), engine::Vector3(0.5f));
  shadowLookup_ = bias * light;

  // Everything below is laid out in the screen's pixels; only the viewport is the 3D's.
  scene3d_->Bind();
  glViewport(0, 0, sceneW, sceneH);
  // The haze is the sky's colour at and below the horizon: the sky pass only draws above it.
  // Below it the ground covers the view but for what lies past the ground's edge (a corner of a
  // landscape screen), which shows the haze. Clearing the colour costs less than drawing the
  // sky's haze over the whole screen behind the meshes would, so it stays, but only above the
  // rows the ground covers from side to side (the lower part, looking down on the park): there
  // it or what stands on it draws every pixel. The window itself is not cleared: the 3D is
  // stretched over all of it.
  glClearColor(haze_.x, haze_.y, haze_.z, 1);
  glDepthMask(GL_TRUE);
  const int groundRows = list_.groundBelow <= -1
                             ? 0
                             : std::clamp(static_cast<int>(std::floor((list_.groundBelow + 1) / 2 *
                                                                      static_cast<float>(sceneH))) -
                                              2,
                                          0, sceneH);
  if (groundRows == 0) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);
    if (groundRows < sceneH) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(0, groundRows, sceneW, sceneH - groundRows);
      glClear(GL_COLOR_BUFFER_BIT);
      glDisable(GL_SCISSOR_TEST);
    }
  }
  EndPass("3D clear");
  // Where the UI's opaque faces will cover the picture, the nearest depth first, so the depth
  // test spares the software renderer shading the scene and the sky under them.
  const std::vector<engine::Vector4>& covered = ui_.cover();
  if (!covered.empty()) {
    cover_.Clear();
    // Stretched, a screen pixel just outside a face blends the 3D's pixels up to one of them
    // inside it: the cover keeps that far in, so none of them is left unshaded.
    const float in = scale < 1 ? 2 / scale : 0;
    for (const engine::Vector4& r : covered) {
      if (r.z - r.x <= 2 * in || r.w - r.y <= 2 * in) continue;
      // Next to the nearest depth (z 1 in SpriteRenderer::ScreenMatrix), in front of any mesh.
      constexpr float z = 0.999f;
      cover_.Quad({r.x + in, r.y + in, z}, {r.x + in, r.w - in, z}, {r.z - in, r.w - in, z},
                  {r.z - in, r.y + in, z}, font_.white(), {1, 1, 1, 1});
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    sprites_.Draw(SpriteRenderer::kCover, cover_, SpriteRenderer::ScreenMatrix(w, h));
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    EndPass("UI cover depth");
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);

  // Meshes: opaque first, then the see-through ones blended over them.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // the view's z flip mirrors the winding (see ViewCamera)
  glDisable(GL_BLEND);
  const engine::Matrix4 vp = camera.viewProjection();
  const float time = static_cast<float>(scene.time().time);
  constexpr int kProgramOf[kMeshPassCount] = {kLitProgram,    kFlagProgram, kLitProgram,
                                              kGroundProgram, kLitProgram,  kLitProgram,
                                              kWaterProgram,  kLitProgram};
  int current = -1;
  for (int pass = 0; pass < kMeshPassCount; ++pass) {
    const auto& lists = list_.passes[static_cast<std::size_t>(pass)];
    const auto mp = static_cast<MeshPass>(pass);
    if (mp == MeshPass::Blended) {
      // The sky fills what the solid meshes left, behind them, before anything see-through.
      DrawSky(camera, sky);
      EndPass("sky");
      current = -1;
    }
    const bool any =
        std::any_of(lists.begin(), lists.end(), [](const auto& v) { return !v.empty(); });
    if (!any) continue;
    if (mp == MeshPass::Blended) {
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    }
    if (kProgramOf[pass] != current) {
      current = kProgramOf[pass];
      UseProgram(current, vp, time, camera.position);
    }
    for (int s = 0; s < kPrimitiveCount; ++s) {
      meshes_.Draw(mp, s, lists[static_cast<std::size_t>(s)]);
    }
    static constexpr const char* kPassName[kMeshPassCount] = {
        "meshes lit",           "meshes flag",     "meshes detail", "meshes ground",
        "meshes sunlit ground", "meshes backdrop", "meshes water",  "meshes blended"};
    EndPass(kPassName[pass]);
  }
  glBindTexture(GL_TEXTURE_2D, 0);

  // World sprites face the camera from both sides.
  glDisable(GL_CULL_FACE);
  sprites_.Draw(SpriteRenderer::kWorld, list_.world, vp);
  EndPass("world sprites");

  // The screen layers, in pixels: the floating labels with the 3D, then the 3D over the whole
  // screen, the UI and the overlay on top at the screen's own size.
  glDisable(GL_DEPTH_TEST);
  const engine::Matrix4 screen = SpriteRenderer::ScreenMatrix(w, h);
  sprites_.Draw(SpriteRenderer::kLabels, list_.labels, screen);
  EndPass("labels");
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screenFbo));
  Stretch(width, height);
  EndPass("stretch");
  sprites_.Draw(SpriteRenderer::kUi, uiScreen_, screen);
  if (overlay) sprites_.Draw(SpriteRenderer::kOverlay, *overlay, screen);
  EndPass("UI");

  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  report_.stats = list_.stats;
  report_.drawCalls = meshes_.drawCalls() + sprites_.drawCalls() + skyCalls_ + 1;
  report_.sceneCamera = camera.fromScene;
  report_.sceneWidth = sceneW;
  report_.sceneHeight = sceneH;
  report_.renderScale = scale;
}

}  // namespace app
