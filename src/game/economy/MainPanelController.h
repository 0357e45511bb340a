// The player's progression: the three upgrade levels of the current world (tools, speed,
// garbage), the level-up number shared by all worlds, the fixed caps that go with them, the flag
// that tells whether a popup of the main panel is open, and the offline reward found at
// start-up. The levels live in the save store and are read from it at every access; this object
// adds the caps, the guard on upgrades and the offline-reward check.
#pragma once

#include <functional>
#include <optional>

#include "game/tables/OfflineRewardData.h"

class MainPanelController {
 public:
  // Save key of the level-up number.
  static constexpr const char* key = "CurrentLv";

  // The shared object, made on first use (and again after a static reset).
  static MainPanelController& Instance();

  // True while one of the main panel's popups is open: the back key, the camera and the park
  // taps leave the player alone meanwhile.
  static bool IsCurrentPanel;

  // Opens the offline reward popup. The main panel, which owns the popup, sets it when it comes
  // up and clears it when it goes; a scene load clears it too. Without a panel the check still
  // picks its row, and nothing opens.
  static std::function<void()> OpenOfflineRewaedPopup;

  // The level-up number (one for all worlds, 1 when none is saved). No bound on writes: the
  // level-up itself stops at m_ICurrentLevelUpMax. Reads, like those of the upgrade levels,
  // are held to the levels the kind's table has (a saved 0 reads as 1), with a log line.
  int m_iCurrentLevelUp();
  void Setm_iCurrentLevelUp(int value);

  // The upgrade levels of the current world, 1 to 20 (1 when none is saved). A write is ignored
  // once the level last read or written of that kind is 20 or more; purchases always read the
  // level just before they write it plus one, so that is the current world's stored level.
  int m_iToolsLv();
  void Setm_iToolsLv(int value);
  int m_iSpeedLv();
  void Setm_iSpeedLv(int value);
  int m_iGarbagelv();
  void Setm_iGarbagelv(int value);

  // The caps: the highest level-up number, the "out of" figure of the progress text and the
  // highest upgrade level. Levels are compared with them as floats.
  float m_ICurrentLevelUpMax() const { return m_icurrentlevelupMax; }
  void Setm_ICurrentLevelUpMax(float value) { m_icurrentlevelupMax = value; }
  float m_iProgressMaxNumber() const { return m_iprogressmaxnumber; }
  void Setm_iProgressMaxNumber(float value) { m_iprogressmaxnumber = value; }
  float m_iCurrentMaxLevel() const { return m_icurrentMaxLevel; }
  void Setm_iCurrentMaxLevel(float value) { m_icurrentMaxLevel = value; }

  // The offline reward row chosen at start-up, or nullptr when none has been chosen yet.
  const OfflineRewardData* m_iOfflineRewaed() const {
    return m_iofflinerewaed ? &*m_iofflinerewaed : nullptr;
  }
  void Setm_iOfflineRewaed(std::optional<OfflineRewardData> value) { m_iofflinerewaed = value; }

  // The last step of the start-up sequence: OfflineRewaedChecked.
  void Init();
  // Measures how long the player was away and picks the offline reward row of the longest
  // threshold the absence passes (a span equal to a threshold does not pass it); when one is
  // picked, the offline reward popup opens.
  void OfflineRewaedChecked();

 private:
  // The guard shared by the three upgrade writes: `cache` is that kind's cached level.
  void GuardedLevelWrite(int& cache, const char* prefix, int value);

  int m_icurrentlevelup = 1;
  float m_icurrentlevelupMax = 30;
  float m_iprogressmaxnumber = 100;
  float m_icurrentMaxLevel = 20;
  int m_itoolslv = 1;
  int m_ispeedlv = 1;
  int m_igarbagelv = 1;
  // A copy, not a pointer into the data controller's map: the two shared objects are made and
  // reset independently.
  std::optional<OfflineRewardData> m_iofflinerewaed;
};
