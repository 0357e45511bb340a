// The F1 overlay's content, and its two ways of being drawn.
#include "app/DevOverlay.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/SaveStore.h"
#include "engine/core/Scene.h"
#include "engine/platform/SimulatedAdService.h"
#include "scene/GameSession.h"

#ifdef TYCOON_HAS_IMGUI
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#endif

namespace app {
namespace {

// The arguments are all doubles, so a format string may use only floating-point conversions such
// as %.0f, even for counts; %d here would be undefined behaviour. Unused arguments are ignored.
// Output beyond 159 characters is cut off, which is why callers append strings of unknown length
// outside this call.
std::string Format(const char* fmt, double a, double b = 0, double c = 0) {
  char buf[160];
  std::snprintf(buf, sizeof buf, fmt, a, b, c);
  return buf;
}

}  // namespace

DevOverlay::DevOverlay(SDL_Window* window, SDL_GLContext context) {
#ifdef TYCOON_HAS_IMGUI
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini next to the player's saves
  ImGui::StyleColorsDark();
  // True only when both backends started. It decides which of the two drawing methods works: when
  // it is false, PaintFallback draws the text even in a build that has ImGui.
  imgui_ =
      ImGui_ImplSDL2_InitForOpenGL(window, context) && ImGui_ImplOpenGL3_Init("#version 330 core");
#else
  (void)window;
  (void)context;
#endif
}

DevOverlay::~DevOverlay() {
#ifdef TYCOON_HAS_IMGUI
  // The backends go before the context they work with. The context is destroyed in either case,
  // because the constructor creates it before knowing whether the backends start.
  if (imgui_) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
  }
  ImGui::DestroyContext();
#endif
}

bool DevOverlay::Handle(const SDL_Event& e) {
#ifdef TYCOON_HAS_IMGUI
  // Events are passed on even while the overlay is hidden; only the answer to the caller depends
  // on its being visible.
  if (imgui_) ImGui_ImplSDL2_ProcessEvent(&e);
#else
  (void)e;
#endif
  return wantsMouse();
}

bool DevOverlay::wantsMouse() const {
#ifdef TYCOON_HAS_IMGUI
  // ImGui refreshes this flag in NewFrame, which Draw skips while the overlay is hidden. Without
  // the visible_ test, a stale true could keep the mouse from the game after F1 closes the window.
  return imgui_ && visible_ && ImGui::GetIO().WantCaptureMouse;
#else
  return false;
#endif
}

std::vector<std::string> DevOverlay::Lines(const DevStats& s, scene::GameSession& session) {
  std::vector<std::string> lines;
  engine::Scene& scene = session.scene();
  // An average of 20 ms gives 1000 / 20 = 50 a second; an average still at 0 shows 0 instead of
  // dividing by it.
  lines.push_back(Format("frame %.2f ms (average %.2f ms, %.0f a second)", s.frameMs, s.averageMs,
                         s.averageMs > 0 ? 1000.0 / s.averageMs : 0));
  lines.push_back(Format("game step %.4f s, game time %.1f s, frame %.0f", s.stepSeconds,
                         scene.time().time, static_cast<double>(scene.time().frameCount)));
  lines.push_back(Format("screen %.0f x %.0f", s.width, s.height) + (s.vsync ? ", vsync" : "") +
                  ", " + s.renderer);
  lines.push_back(Format("objects %.0f; drawn %.0f meshes (%.0f outside the view)",
                         static_cast<double>(scene.objectCount()),
                         static_cast<double>(s.frame.stats.meshes),
                         static_cast<double>(s.frame.stats.culled)));
  lines.push_back(Format("draw calls %.0f; particles %.0f, 3D texts %.0f", s.frame.drawCalls,
                         static_cast<double>(s.frame.stats.particles),
                         static_cast<double>(s.frame.stats.texts)));
  lines.push_back(Format("lines %.0f, floating labels %.0f, UI graphics %.0f",
                         static_cast<double>(s.frame.stats.lines),
                         static_cast<double>(s.frame.stats.labels), s.frame.uiGraphics));
  lines.push_back(std::string("camera: ") +
                  (s.frame.sceneCamera ? "the scene's main camera" : "the park's resting place"));
  const engine::InputState& in = scene.input();
  lines.push_back(Format("touches %.0f; pointer at %.0f, %.0f",
                         static_cast<double>(in.touches.size()), in.pointerPosition.x,
                         in.pointerPosition.y) +
                  (in.pointerHeld ? ", held" : ""));
  lines.push_back(Format("pending timers %.0f, running tasks %.0f",
                         static_cast<double>(scene.pendingCallCount()),
                         static_cast<double>(scene.runningTaskCount())));
  const auto& ads = session.ads();
  lines.push_back(std::string("ads: ") +
                  (ads.adShowing() ? Format("showing, %.1f s left", ads.secondsLeft())
                                   : (ads.rewardedVideoLoaded() ? "a video is ready" : "loading")));
  lines.push_back("audio: " + s.audio + (s.paused ? " (paused)" : ""));
  std::vector<engine::SaveEntry> keys = session.store().Dump();
  // Draw finds this line by its opening words and treats whatever follows as saved keys, so the
  // wording must match there and new statistics belong above it.
  lines.push_back(Format("saved keys %.0f:", static_cast<double>(keys.size())));
  for (const engine::SaveEntry& e : keys) {
    lines.push_back("  " + e.key + " = " + e.value + " (" + engine::SaveTypeName(e.type) + ")");
  }
  return lines;
}

void DevOverlay::PaintFallback(const DevStats& stats, scene::GameSession& session,
                               const FontAtlas& font, SpriteBuffer& out, int width, int height) {
  if (!visible_ || imgui_) return;
  std::vector<std::string> lines = Lines(stats, session);
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  TextStyle style;
  style.pixelSize = 15;
  style.richText = false;
  style.color = {0.9f, 1, 0.9f, 1};
  layout_.Layout(font, text, style);
  const float pad = 8;
  const float top = static_cast<float>(height) - pad;
  // The y axis points up, so the text hangs down from its origin. With height 720 and text 100
  // high, the box runs from 712 down to 596 and the text from 704 to 604, leaving 8 pixels on each
  // side.
  out.Rect(pad, top - layout_.height() - 2 * pad, pad + layout_.width() + 2 * pad, top,
           font.white(), {0, 0, 0, 0.6f});
  out.Text(layout_, {2 * pad, top - pad, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1, 1});
  (void)width;
}

void DevOverlay::Draw(const DevStats& stats, scene::GameSession& session) {
#ifdef TYCOON_HAS_IMGUI
  if (!imgui_ || !visible_) return;
  // Both backends prepare their part of the frame before ImGui::NewFrame, which uses the screen
  // size, time and input they supply.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  // With no ini file, this place and size apply once per run; afterwards the window stays where
  // the developer moved it.
  ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(460, 420), ImGuiCond_FirstUseEver);
  // Begin returns false when the window is collapsed, and then the lines, with their dump of the
  // save store, are not built.
  if (ImGui::Begin("Developer (F1)")) {
    std::vector<std::string> lines = Lines(stats, session);
    std::size_t keysAt = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      if (lines[i].rfind("saved keys", 0) == 0) {
        keysAt = i;
        break;
      }
      // Unformatted, so a percent sign in the text is not read as a conversion.
      ImGui::TextUnformatted(lines[i].c_str());
    }
    if (keysAt < lines.size()) {
      ImGui::Separator();
      ImGui::TextUnformatted(lines[keysAt].c_str());
      // The keys scroll in their own region, which takes the space left, so the statistics above
      // stay in view.
      ImGui::BeginChild("keys", ImVec2(0, 0), true);
      for (std::size_t i = keysAt + 1; i < lines.size(); ++i) {
        ImGui::TextUnformatted(lines[i].c_str());
      }
      ImGui::EndChild();
    }
  }
  // End is required whatever Begin returned, so it stands outside the condition.
  ImGui::End();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
#else
  (void)stats;
  (void)session;
#endif
}

}  // namespace app
