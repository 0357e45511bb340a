// The icons the game's UI shows, as the UTF-8 text of their code points in the icon font the
// front end bakes next to the letters (Debian's fonts-font-awesome, at its private-use code
// points). A UI text holding one of these draws that icon at the text's size and colour, so an
// icon on a button is a short text the builders place like any other.
#pragma once

namespace scene::icons {

inline constexpr const char* kCoin = "\xEF\x85\x95";       // U+F155 dollar sign
inline constexpr const char* kTools = "\xEF\x82\xAD";      // U+F0AD wrench
inline constexpr const char* kSpeed = "\xEF\x83\xA4";      // U+F0E4 gauge
inline constexpr const char* kGarbage = "\xEF\x87\xB8";    // U+F1F8 bin
inline constexpr const char* kWorlds = "\xEF\x82\xAC";     // U+F0AC globe
inline constexpr const char* kStands = "\xEF\x8A\x91";     // U+F291 basket
inline constexpr const char* kSettings = "\xEF\x80\x93";   // U+F013 cog
inline constexpr const char* kBoost = "\xEF\x83\xA7";      // U+F0E7 lightning
inline constexpr const char* kRocket = "\xEF\x84\xB5";     // U+F135 rocket
inline constexpr const char* kGift = "\xEF\x81\xAB";       // U+F06B gift
inline constexpr const char* kVideo = "\xEF\x85\x84";      // U+F144 play in a circle
inline constexpr const char* kClose = "\xEF\x80\x8D";      // U+F00D cross
inline constexpr const char* kStar = "\xEF\x80\x85";       // U+F005 star
inline constexpr const char* kLock = "\xEF\x80\xA3";       // U+F023 padlock
inline constexpr const char* kLevelUp = "\xEF\x82\xAA";    // U+F0AA arrow up in a circle
inline constexpr const char* kTrophy = "\xEF\x82\x91";     // U+F091 trophy
inline constexpr const char* kSound = "\xEF\x80\xA8";      // U+F028 loudspeaker
inline constexpr const char* kVibration = "\xEF\x84\x8B";  // U+F10B phone
inline constexpr const char* kExit = "\xEF\x82\x8B";       // U+F08B door out
inline constexpr const char* kClock = "\xEF\x80\x97";      // U+F017 clock
inline constexpr const char* kUfo = "\xEF\x86\x97";        // U+F197 space ship
inline constexpr const char* kHandDown = "\xEF\x82\xA7";   // U+F0A7 hand pointing down
inline constexpr const char* kMoon = "\xEF\x86\x86";       // U+F186 moon (away)
inline constexpr const char* kCheck = "\xEF\x80\x8C";      // U+F00C tick

}  // namespace scene::icons
