// Puts the phone's back key (Escape on the desktop) on a popup's close button: a back press
// taps the button, exactly as a finger would, if the button can be tapped. Every back button
// on show hears the same press.
//
// One press does one thing. A back button that came on show during the frame of the press
// (the press opened its popup) lets that press go by, and the main panel, which opens the exit
// popup on a back press while no popup is open, leaves a press alone that a back button has
// used to close one (TookBackPress). So the press that closes a popup never also opens the exit
// popup, and the press that opens it never also closes it, whatever order the frame runs them.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

class BackButton : public engine::Component {
 public:
  void Start() override;
  void OnEnable() override;
  void Update() override;

  // Taps the button if it is interactable.
  void OnBack();

  // A back button has used this frame's back press.
  static bool TookBackPress();

 private:
  engine::Ref<engine::Button> button;
  std::int64_t enabledFrame_ = -1;
};
