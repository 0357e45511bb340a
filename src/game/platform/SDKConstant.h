// The names of the analytics events the game reports through the hub's event hook. The
// level-style constants are prefixes: the level follows in decimal ("world1_speed_lv7").
#pragma once

struct SDKConstant {
  static constexpr const char* REWARDVIDEO_SPEED = "rewardvideo_speed";
  static constexpr const char* REWARDVIDEO_COIN5MIN = "rewardvideo_coin5min";
  static constexpr const char* REWARDVIDEO_COIN15MIN = "rewardvideo_coin15min";
  static constexpr const char* REWARDVIDEO_LEVELUP = "rewardvideo_levelup";
  static constexpr const char* REWARDVIDEO_UFO = "rewardvideo_ufo";
  static constexpr const char* INTERSTITIAL_LEVELUP = "Interstitial_levelup";
  static constexpr const char* WORLD1_GARBAGE = "world1_garbage_lv";
  static constexpr const char* WORLD1_SPEED = "world1_speed_lv";
  static constexpr const char* WORLD1_TOOLS = "world1_tools_lv";
  static constexpr const char* LEVEL = "level";
};
