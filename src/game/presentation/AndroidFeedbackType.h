// The kinds of short vibration the game asks for, from the strongest single pulse to the
// patterns of notices.
#pragma once

#include <cstdint>

enum class AndroidFeedbackType : std::int32_t {
  VeryStrong = 0,  // one pulse of 16 ms
  Strong = 1,      // 12 ms
  Mid = 2,         // 8 ms
  Weak = 3,        // 4 ms
  Notify = 4,      // pattern 0, 10, 150, 10 ms
  Success = 5,     // pattern 0, 10, 120, 15 ms
  Failure = 6,     // pattern 0, 10, 70, 10, 70, 15, 70, 7 ms
};

// The member's name ("Strong"), for logs and scenario output; "?" for a value outside the kinds.
constexpr const char* AndroidFeedbackTypeName(AndroidFeedbackType type) {
  switch (type) {
    case AndroidFeedbackType::VeryStrong:
      return "VeryStrong";
    case AndroidFeedbackType::Strong:
      return "Strong";
    case AndroidFeedbackType::Mid:
      return "Mid";
    case AndroidFeedbackType::Weak:
      return "Weak";
    case AndroidFeedbackType::Notify:
      return "Notify";
    case AndroidFeedbackType::Success:
      return "Success";
    case AndroidFeedbackType::Failure:
      return "Failure";
  }
  return "?";
}
