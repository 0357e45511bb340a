// Which reward a rewarded video grants. A reward button starts its video with its own type; the
// hub remembers the type of the video started last and hands it to every reward listener at
// the video's close, and each listener acts only on its own type.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

enum class WatchVedioType : std::int32_t {
  None = 0,
  MinuteReward = 1,
  SpeedReward = 2,
  ThreReward = 3,
  UFOReward = 4,
  OfflineReward = 5,
};

// The member's name ("MinuteReward"), for logs and scenario output.
constexpr const char* WatchVedioTypeName(WatchVedioType type) {
  switch (type) {
    case WatchVedioType::None:
      return "None";
    case WatchVedioType::MinuteReward:
      return "MinuteReward";
    case WatchVedioType::SpeedReward:
      return "SpeedReward";
    case WatchVedioType::ThreReward:
      return "ThreReward";
    case WatchVedioType::UFOReward:
      return "UFOReward";
    case WatchVedioType::OfflineReward:
      return "OfflineReward";
  }
  return "?";
}

// The member of that name, or nothing.
constexpr std::optional<WatchVedioType> ParseWatchVedioType(std::string_view name) {
  for (int i = 0; i <= 5; ++i) {
    auto t = static_cast<WatchVedioType>(i);
    if (name == WatchVedioTypeName(t)) return t;
  }
  return std::nullopt;
}
