// The main audio switch.
#include "game/presentation/AudioController.h"

#include "engine/core/Debug.h"
#include "engine/core/SaveStore.h"
#include "engine/core/Services.h"
#include "engine/core/StaticRegistry.h"
#include "game/frame/SaveKeys.h"

// Applies the saved sound setting to the main audio source at start, and lets other code reach the
// running controller through Instances to mute or restore it.
AudioController* AudioController::Instances = nullptr;
ENGINE_STATIC_RESET(AudioController_Instances, [] { AudioController::Instances = nullptr; });

void AudioController::Start() {
  Instances = this;
  if (!MainSource) {
    // A scene without its main source still plays; there is just nothing to switch.
    engine::Debug::LogWarning(
        "AudioController: MainSource is not set; set it to the scene's music source");
  }
  Init();
}

void AudioController::OnDestroy() {
  // A newer controller may have registered itself already, and its entry must survive this one's
  // end.
  if (Instances == this) Instances = nullptr;
}

void AudioController::Init() {
  // A missing entry counts as "on"; a stored value other than exactly "on" mutes.
  if (engine::Services::Save().GetString(SaveKeys::IsAudioOnOff, "on") == "on") {
    OpenAudio();
  } else {
    CloseAudio();
  }
}

void AudioController::OpenAudio() {
  if (engine::AudioSource* s = MainSource.get()) s->SetEnabled(true);
}

void AudioController::CloseAudio() {
  if (engine::AudioSource* s = MainSource.get()) s->SetEnabled(false);
}
