// The settings popup: the sound and vibration toggles. Each setting is a saved "on" or "off"
// (both "on" at first); an icon whose setting is off takes the greyed-out NoColor look. The
// sound toggle also switches the game's audio at once; the vibration setting is read by each
// caller before it vibrates.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/present/Material.h"
#include "engine/ui/Image.h"

class SettingPopUp : public engine::Component {
 public:
  engine::Material NoColor;
  engine::Ref<engine::Image> audio;
  engine::Ref<engine::Image> vibration;

  // The icons mirror the saved settings each time the popup opens.
  void OnEnable() override { Init(); }

  void Init();
  void InitAudio();
  void InitVibration();
  void AudioOnClick();
  void VibrationOnClick();
};
