// Every saved key of the game, in one place. Most keys are scoped to the current world: the
// key's prefix followed directly by the world's name ("currentCoins_World_2"). The current world
// is read from the store again whenever a saved text may have changed (see
// SaveStore::TextStamp), so a world switch redirects every later read and write at once. No saved
// value is cached in memory: every read goes to the store, every change is written at once. Only
// the key texts are kept, per world, so that the reads every frame makes do not build a string each
// time.
#pragma once

#include <string>
#include <string_view>

#include "game/frame/SecenesType.h"

namespace SaveKeys {

// Not world-scoped.
inline constexpr const char* SecenesTypeKey = "SecenesType";
inline constexpr const char* CurrentLv = "CurrentLv";
inline constexpr const char* OfflineRewardDataTime = "OfflineRewardDataTime";
inline constexpr const char* IsAudioOnOff = "IsAudioOnOff";
inline constexpr const char* IsVibrationOnOff = "IsVibrationOnOff";
inline constexpr const char* Event_PopAdCount = "Event_PopAdCount";
inline constexpr const char* Event_VedioPopAdCount = "Event_VedioPopAdCount";
inline constexpr const char* EventStatistics_Timer = "EventStatistics_Timer";
// "1" once the player has touched the screen: the park's pointing-hand hint has done its job
// and stays away at every later launch. "0" (the default) shows it.
inline constexpr const char* IsHandHintDone = "IsHandHintDone";
// "LVState_" + park stage name ("lv1" .. "lv6").
inline constexpr const char* LVStatePrefix = "LVState_";

// World-scoped prefixes.
inline constexpr const char* CurrentCoinsPrefix = "currentCoins_";
inline constexpr const char* PercentPrefix = "percent_";
inline constexpr const char* ToolsLvPrefix = "m_iToolsLv_";
inline constexpr const char* SpeedLvPrefix = "m_iSpeedLv_";
inline constexpr const char* GarbageLvPrefix = "m_iGarbagelv_";
inline constexpr const char* MinuteRewardPrefix = "MinuteReward_";
inline constexpr const char* IsPlayAdFivePrefix = "IsPlayAdFive_";
inline constexpr const char* IsPlayAdFifftePrefix = "IsPlayAdFifftte_";

inline constexpr const char* DefaultWorld = "World_1";

// The current world's name, as saved ("World_1" when nothing is saved).
std::string CurrentWorld();
// prefix + the current world's name. The text is kept for the life of the program.
const std::string& World(std::string_view prefix);
// An ornament's or venue's key, scoped by the world its manager belongs to rather than the
// current one: "Tree_World_2". The text is kept for the life of the program.
const std::string& OfWorld(std::string_view name, SecenesType world);

}  // namespace SaveKeys
