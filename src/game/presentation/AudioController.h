// Switches the game's music and sound on and off. At start it applies the player's sound
// setting; around a rewarded video the ads hub mutes it and restores it by the same setting.
// Switching means enabling or disabling the main audio source: a disabled source is silent.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/present/AudioSource.h"

class AudioController : public engine::Component {
 public:
  // The controller, registered when it is first active.
  static AudioController* Instances;

  // The game's music and sound source (a scene setting).
  engine::Ref<engine::AudioSource> MainSource;

  void Start() override;
  void OnDestroy() override;

  // Sound on when "IsAudioOnOff" reads "on" (the default), off otherwise.
  void Init();
  void OpenAudio();
  void CloseAudio();
};
