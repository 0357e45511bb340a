// The sound and vibration toggles.
#include "game/panel/SettingPopUp.h"

#include "engine/core/SaveStore.h"
#include "engine/core/Services.h"
#include "game/frame/SaveKeys.h"
#include "game/presentation/AudioController.h"

namespace {
// Keeps the two toggles as saved strings and mirrors them in the icons. A click reads the old
// value, saves the opposite and repaints the icon; the sound toggle then also drives the
// AudioController.
constexpr const char* kOn = "on";
constexpr const char* kOff = "off";

bool IsOn(const char* key) {
  return engine::Services::Save().GetString(key, kOn) == kOn;
}

void Look(const engine::Ref<engine::Image>& icon, bool on, const engine::Material& noColor) {
  // On is shown by a default-constructed material, and an unassigned icon is skipped.
  if (engine::Image* i = icon.get()) i->material = on ? engine::Material{} : noColor;
}
}  // namespace

void SettingPopUp::Init() {
  InitAudio();
  InitVibration();
}

void SettingPopUp::InitAudio() {
  Look(audio, engine::Services::Save().GetString(SaveKeys::IsAudioOnOff, kOn) != kOff, NoColor);
}

void SettingPopUp::InitVibration() {
  Look(vibration, engine::Services::Save().GetString(SaveKeys::IsVibrationOnOff, kOn) != kOff,
       NoColor);
}

void SettingPopUp::AudioOnClick() {
  // Read before the save, since the icon and the audio call below both depend on the old value.
  const bool wasOn = IsOn(SaveKeys::IsAudioOnOff);
  engine::Services::Save().SetString(SaveKeys::IsAudioOnOff, wasOn ? kOff : kOn);
  Look(audio, !wasOn, NoColor);
  // Without a controller the saved choice and the icon still change.
  if (AudioController* a = AudioController::Instances) {
    if (wasOn) {
      a->CloseAudio();
    } else {
      a->OpenAudio();
    }
  }
}

void SettingPopUp::VibrationOnClick() {
  const bool wasOn = IsOn(SaveKeys::IsVibrationOnOff);
  engine::Services::Save().SetString(SaveKeys::IsVibrationOnOff, wasOn ? kOff : kOn);
  Look(vibration, !wasOn, NoColor);
}
