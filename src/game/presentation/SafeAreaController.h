// What the screen of this phone asks of the layout: a few phones are known by their model text
// (those with a notch, "ears", and the tall iPhones), and for them the controller holds the
// insets the UI keeps clear of, the camera's vertical field of view and the factor on how much a
// canvas grows. The canvases, stretched backgrounds and cameras that fit themselves to the screen
// read it (SafeAreaCanvas, SafeAreaStretch, SafeAreaComera, SafeAreaCameraHelper).
//
// The model tests are made once, on first read, and kept: a phone does not change its model.
// The screen's shape (IsWideDevice) is measured once too. Init, the start-up step, sets the
// paddings of the tall iPhones and then tells the canvases and backgrounds listening on
// SafeAreaInitDoneEvent to fit themselves again.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Multicast.h"

class SafeAreaController {
 public:
  // The single controller, made on first use (and again after a static reset).
  static SafeAreaController& Instance();

  // Separators of a two-number text such as "130;40".
  std::array<char, 2> splitChars{';', ':'};
  // Raised by Init when it has set a padding.
  engine::Multicast<> SafeAreaInitDoneEvent;

  // Paddings in the canvas's reference units. Horizontal: x the left inset, y the right one;
  // vertical: x the top inset, y the bottom one. Each reads its override once one is set.
  engine::Vector2 iPhoneXHorizontalDefaultPadding{0, 0};
  engine::Vector2 iPhoneXHorizontalPadding() const;
  void SetiPhoneXHorizontalPadding(engine::Vector2 value) { horizontalPadding_ = value; }
  engine::Vector2 iPhoneXVerticalDefaultPadding{110, 110};
  engine::Vector2 iPhoneXVerticalPadding() const;
  void SetiPhoneXVerticalPadding(engine::Vector2 value) { verticalPadding_ = value; }

  // The vertical field of view SafeAreaComera gives its camera, in degrees.
  float iPhoneVerticalfieldOfView = 35;

  // The factor on the paddings a canvas's reference resolution grows by.
  float defaultDownScaleMultiplier = 1;
  float DownScaleMultiplier() const;
  void SetDownScaleMultiplier(float value) { downScaleMultiplier_ = value; }

  // The phones with ears, by parts of the model text in lower case.
  bool IsOppoR15();
  bool IsVivoX21();
  bool IsVivoY85();
  bool IsHuaweiP20();
  bool IsPhoneWithEars();
  // The tall iPhones, by the whole model text.
  bool IsIphoneX();
  bool IsIphoneXs();
  // A portrait screen of 18:9 or narrower (width / height at most 0.56); 16:9 is not.
  bool IsWideDevice();

  // The start-up step: Init, once per start-up sequence.
  void Inits();
  void Init();

 private:
  // The two numbers of a text split at splitChars.
  engine::Vector2 ParsePadding(const std::string& text) const;

  std::optional<engine::Vector2> horizontalPadding_;
  std::optional<engine::Vector2> verticalPadding_;
  std::optional<float> downScaleMultiplier_;
  std::optional<bool> isOppoR15_, isVivoX21_, isVivoY85_, isHuaweiP20_;
  std::optional<bool> isIphoneX_, isIphoneXs_, isWideDevice_;
};
