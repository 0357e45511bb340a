// Device tests, paddings and the start-up step of the safe area.
#include "game/presentation/SafeAreaController.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>
#include <string_view>

#include "engine/core/Input.h"
#include "engine/core/StaticRegistry.h"

namespace {
// Answers what the current phone asks of the layout, from one object made on first use. Each
// device test goes through Cached, which runs the match on the first read and keeps the answer in
// that object. Init joins the two iPhone tests with ParsePadding to store the vertical override
// and the field of view, then raises SafeAreaInitDoneEvent. Whoever read the values before Init
// got the defaults and needs that event to catch up.
std::unique_ptr<SafeAreaController> g_instance;

// The paddings of the tall iPhones: 130 at the top (the notch), 40 at the bottom (the bar).
constexpr const char* kIphoneXVerticalPadding = "130;40";
constexpr float kIphoneXFieldOfView = 40;
constexpr float kWideRatio = 0.56f;

std::string LowerModel() {
  std::string model = engine::SystemInfo::deviceModel();
  // The unsigned char parameter matters: tolower is undefined for a negative char, which a
  // non-ASCII model text can hold.
  std::transform(model.begin(), model.end(), model.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return model;
}

bool Has(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

bool ModelIsOneOf(std::initializer_list<std::string_view> models) {
  const std::string model = engine::SystemInfo::deviceModel();
  return std::find(models.begin(), models.end(), model) != models.end();
}

// The first read decides; later reads give the same answer.
template <class Test>
bool Cached(std::optional<bool>& flag, Test test) {
  if (!flag) flag = test();
  return *flag;
}
}  // namespace

// The reset drops the cached answers, the overrides and the event's listeners together, so a
// reference kept from Instance() dangles afterwards.
ENGINE_STATIC_RESET(SafeAreaController_Instance, [] { g_instance.reset(); });

SafeAreaController& SafeAreaController::Instance() {
  if (!g_instance) g_instance = std::make_unique<SafeAreaController>();
  return *g_instance;
}

engine::Vector2 SafeAreaController::iPhoneXHorizontalPadding() const {
  return horizontalPadding_.value_or(iPhoneXHorizontalDefaultPadding);
}

engine::Vector2 SafeAreaController::iPhoneXVerticalPadding() const {
  return verticalPadding_.value_or(iPhoneXVerticalDefaultPadding);
}

float SafeAreaController::DownScaleMultiplier() const {
  return downScaleMultiplier_.value_or(defaultDownScaleMultiplier);
}

bool SafeAreaController::IsOppoR15() {
  return Cached(isOppoR15_, [] {
    const std::string m = LowerModel();
    return Has(m, "oppo") && (Has(m, "pacm00") || Has(m, "pact00"));
  });
}

bool SafeAreaController::IsVivoX21() {
  return Cached(isVivoX21_, [] {
    const std::string m = LowerModel();
    return Has(m, "vivo") && Has(m, "x21");
  });
}

bool SafeAreaController::IsVivoY85() {
  return Cached(isVivoY85_, [] {
    const std::string m = LowerModel();
    return Has(m, "vivo") && Has(m, "y85");
  });
}

bool SafeAreaController::IsHuaweiP20() {
  return Cached(isHuaweiP20_, [] {
    const std::string m = LowerModel();
    return Has(m, "huawei") && Has(m, "p20");
  });
}

bool SafeAreaController::IsPhoneWithEars() {
  return IsOppoR15() || IsVivoX21() || IsVivoY85() || IsHuaweiP20();
}

bool SafeAreaController::IsIphoneX() {
  return Cached(isIphoneX_, [] {
    return ModelIsOneOf({"iPhone10,3", "iPhone10,6", "iPhone11,2"});
  });
}

bool SafeAreaController::IsIphoneXs() {
  return Cached(isIphoneXs_, [] {
    return ModelIsOneOf({"iPhone11,8", "iPhone11,6", "iPhone11,4"});
  });
}

bool SafeAreaController::IsWideDevice() {
  return Cached(isWideDevice_, [] {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // 1080 x 2160 gives 0.5 and passes, 1080 x 1920 gives 0.5625 and does not. The float casts
    // keep the division from truncating to 0.
    return w / h <= kWideRatio;
  });
}

void SafeAreaController::Inits() {
  Init();
}

void SafeAreaController::Init() {
  bool paddingSet = false;
  if (IsIphoneX()) {
    iPhoneVerticalfieldOfView = kIphoneXFieldOfView;
    SetiPhoneXVerticalPadding(ParsePadding(kIphoneXVerticalPadding));
    paddingSet = true;
  }
  if (IsIphoneXs()) {
    iPhoneVerticalfieldOfView = kIphoneXFieldOfView;
    SetiPhoneXVerticalPadding(ParsePadding(kIphoneXVerticalPadding));
    paddingSet = true;
  }
  // Raised after the values are stored, because listeners read them inside their callbacks. On
  // other phones nothing changed, so nobody is told.
  if (paddingSet) SafeAreaInitDoneEvent.Raise();
}

engine::Vector2 SafeAreaController::ParsePadding(const std::string& text) const {
  const std::size_t split = text.find_first_of(std::string_view(splitChars.data(), 2));
  auto number = [](std::string_view part) {
    int v = 0;
    // On an empty, unreadable or overflowing part from_chars leaves v at 0. It stops at the first
    // non-digit, so "12.5" reads as 12.
    std::from_chars(part.data(), part.data() + part.size(), v);
    return static_cast<float>(v);
  };
  const std::string_view all(text);
  // "130;40" splits at index 3 into {130, 40}; "130" has no separator and gives {130, 0}. The npos
  // check is needed because npos + 1 wraps to 0 and would read the first number again.
  return {number(all.substr(0, split)),
          split == std::string::npos ? 0.0f : number(all.substr(split + 1))};
}
