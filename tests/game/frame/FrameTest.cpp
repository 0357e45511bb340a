// The controller's start-up and leaving time, the log channels, world-scoped keys and the
// offline time texts.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Services.h"
#include "engine/save/MemorySaveStore.h"
#include "engine/ui/CanvasScaler.h"
#include "game/frame/Logger.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/TimerSpans.h"
#include "game/presentation/CoinsAnim.h"
#include "game/presentation/FlyAniController.h"
#include "game/presentation/SafeAreaController.h"
#include "game/startup/Controller.h"
#include "support/GameFixture.h"

namespace {

using engine::DateTime;

// The default fixture builds the scene but runs no frame, so a test that needs the start-up runs
// it with its own first Tick.
class ControllerTest : public testsupport::GameFixture {};

TEST_F(ControllerTest, StartUpLoadsTheDataAndSaysSo) {
  session->Tick(kDt);
  // The whole prefix, 999 included, is fixed text: LogChannels below expects the same one around
  // another message.
  EXPECT_TRUE(
      LogHas("<color=#FFFF00>[TARWIN][LevelAchievementController][Log line:999] "
             "Loading data completed....</color>"));
}

class ControllerOnAPhone : public testsupport::GameFixture {
 protected:
  // With false the fixture leaves the session unstarted, so the test can set the device before it
  // calls Start itself.
  ControllerOnAPhone() : GameFixture(false) {}
};

TEST_F(ControllerOnAPhone, StartUpMakesTheCoinFlightsAndFitsTheSafeArea) {
  session->SetDevice("iPhone10,3", 1080, 2340);
  session->Start();
  engine::Scene& s = session->scene();
  // Start builds the scene, but the flight object comes with the first frame, so this check has to
  // stand between Start and Tick.
  EXPECT_EQ(FlyAniController::Instance().flightObject(), nullptr) << "not before the start-up";
  session->Tick(kDt);
  engine::GameObject* flight = FlyAniController::Instance().flightObject();
  ASSERT_NE(flight, nullptr);
  EXPECT_EQ(flight->transform().parent(), &s.Find("UIRoot")->transform());
  ASSERT_NE(FlyAniController::Instance().coinsAnim(), nullptr);
  EXPECT_EQ(SafeAreaController::Instance().iPhoneVerticalfieldOfView, 40);
  // The width stays the device's 1080, while the height is 80 less than its 2340.
  EXPECT_EQ(s.Find("UIRoot/MainPanel")->GetComponent<engine::CanvasScaler>()->referenceResolution,
            engine::Vector2(1080, 2260));
}

// The clock moves 60 s before each later step, so each write would leave its own text: a resume
// that saved would show 10:01:00. The quit at 10:02:00 then replaces the time of the pause.
TEST_F(ControllerTest, PauseAndQuitSaveTheLeavingTimeResumeDoesNot) {
  session->Tick(kDt);
  clock().Set(DateTime::FromParts(2026, 5, 1, 10, 0, 0));
  session->Pause(true);
  EXPECT_EQ(store().GetString("OfflineRewardDataTime", ""), "2026-05-01 10:00:00");
  clock().Advance(60);
  session->Pause(false);
  EXPECT_EQ(store().GetString("OfflineRewardDataTime", ""), "2026-05-01 10:00:00");
  clock().Advance(60);
  session->Quit();
  EXPECT_EQ(store().GetString("OfflineRewardDataTime", ""), "2026-05-01 10:02:00");
}

TEST_F(ControllerTest, InstancesSearchesTheSceneWhileItHasNone) {
  ASSERT_NE(Controller::Instances(), nullptr);
  engine::Scene empty;  // a scene load resets the cached controller
  // The fixture's own scene still exists here, yet its controller is not returned: the search
  // covers the newest scene.
  EXPECT_EQ(Controller::Instances(), nullptr);
  auto* c = empty.CreateObject("late").AddComponent<Controller>();
  // The miss above was not remembered, so a controller added later is found by the next call.
  EXPECT_EQ(Controller::Instances(), c);
}

class LogChannels : public testsupport::GameFixture {
 protected:
  // No scene is started, so the log holds just the lines the test writes and their number can be
  // checked exactly.
  LogChannels() : GameFixture(false) {}
};

TEST_F(LogChannels, ControllerLineLoggerLineAndDroppedErrors) {
  Controller::Log("x");
  Logger::Log("y");
  Logger::LogError("z");
  Logger::LogWarning("w");
  Logger::LogException("e");
  const auto& log = engine::Debug::Entries();
  // Five calls leave two entries, as the error, warning and exception calls of Logger write
  // nothing. The assertion stops the test before log[0] and log[1] are read from a shorter list.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].text,
            "<color=#FFFF00>[TARWIN][LevelAchievementController][Log line:999] x</color>");
  EXPECT_EQ(log[0].kind, engine::LogKind::Log);
  EXPECT_EQ(log[1].text, "y");
}

class SavedState : public testsupport::GameFixture {
 protected:
  // Without a started session nothing else registers the store and the clock here, and SaveKeys
  // and TimerSpans reach them through Services.
  SavedState() : GameFixture(false) {
    engine::Services::SetSave(&session->store());
    engine::Services::SetClock(session->manualClock());
  }
};

TEST_F(SavedState, WorldScopedKeysFollowTheSavedWorld) {
  EXPECT_EQ(SaveKeys::World("currentCoins_"), "currentCoins_World_1");
  store().SetFloat(SaveKeys::World("currentCoins_"), 50);
  store().SetString("SecenesType", "World_2");
  // World_2 has no coins of its own yet, so the fallback 0 comes back. The 50 stays under World_1
  // and is read again after the switch back.
  EXPECT_EQ(store().GetFloat(SaveKeys::World("currentCoins_"), 0), 0);
  store().SetString("SecenesType", "World_1");
  EXPECT_EQ(store().GetFloat(SaveKeys::World("currentCoins_"), 0), 50);
  // OfWorld takes the world from its argument: the saved world is World_1 at this point.
  EXPECT_EQ(SaveKeys::OfWorld("Tree", SecenesType::World_2), "Tree_World_2");

  // The world's name is remembered between reads: a number written over it, another store
  // put in place and that store's world switch must each still redirect the keys at once.
  store().SetInt("SecenesType", 2);
  // A number is not read as a world name, so the 2 does not select World_2 and the key falls back
  // to World_1.
  EXPECT_EQ(SaveKeys::World("currentCoins_"), "currentCoins_World_1");
  store().SetString("SecenesType", "World_2");
  EXPECT_EQ(SaveKeys::World("currentCoins_"), "currentCoins_World_2");
  {
    engine::MemorySaveStore other;
    engine::Services::SetSave(&other);
    // The new store has no saved world, so the World_2 remembered from the session's store must
    // not carry over.
    EXPECT_EQ(SaveKeys::World("currentCoins_"), "currentCoins_World_1");
    other.SetString("SecenesType", "World_3");
    EXPECT_EQ(SaveKeys::World("currentCoins_"), "currentCoins_World_3");
    // The session's store has to be back in place before the block ends, because other is
    // destroyed there and Services would keep a dangling pointer.
    engine::Services::SetSave(&session->store());
  }
  EXPECT_EQ(SaveKeys::World("currentCoins_"), "currentCoins_World_2");
}

TEST_F(SavedState, DateTextsAndDurations) {
  // The extra 0.7 s shows whether a time is cut to the second or rounded: rounding would give
  // 12:30:16.
  clock().Set(DateTime::FromParts(2026, 3, 2, 12, 30, 15).AddSeconds(0.7));
  auto& spans = TimerSpans::Instances();
  // Absent: now, to the second.
  EXPECT_EQ(spans.GetDateTime("OfflineRewardDataTime").ToString(), "2026-03-02 12:30:15");
  // The time read back has lost its fraction, so it may lie up to a second behind the clock
  // instead of matching it.
  EXPECT_LE(spans.TimerDuration(spans.GetDateTime("OfflineRewardDataTime")).TotalSeconds(), 1.0);

  // Both times carry the same 0.7 s, so the difference is exactly 1 day, 2 hours and 5 minutes,
  // the three numbers of the log line.
  DateTime before = DateTime::FromParts(2026, 3, 1, 10, 25, 15).AddSeconds(0.7);  // 26 h 5 min
  engine::Debug::Clear();
  auto span = spans.TimerDuration(before);
  EXPECT_EQ(span.Days(), 1);
  EXPECT_EQ(engine::Debug::Entries().back().text, "resume  List  1   2  5");
  // This lies 26 h 5 min after the clock, as far ahead as the earlier time lies behind.
  DateTime after = DateTime::FromParts(2026, 3, 3, 14, 35, 15).AddSeconds(0.7);
  EXPECT_EQ(spans.TimerDuration(after).ticks, span.ticks) << "the future measures the same";

  spans.SaveDateTime("OfflineRewardDataTime", before);
  EXPECT_EQ(store().GetString("OfflineRewardDataTime", ""), "2026-03-01 10:25:15");
}

// The text cannot be parsed as a date, so the clock's time is returned, with one warning that
// quotes the text so the bad value can be found.
TEST_F(SavedState, AnUnreadableSavedTimeCountsAsNow) {
  clock().Set(DateTime::FromParts(2026, 3, 2, 12, 30, 15));
  store().SetString("OfflineRewardDataTime", "last tuesday");
  engine::Debug::Clear();
  EXPECT_EQ(TimerSpans::Instances().GetDateTime("OfflineRewardDataTime").ToString(),
            "2026-03-02 12:30:15");
  ASSERT_EQ(engine::Debug::Entries().size(), 1u);
  EXPECT_EQ(engine::Debug::Entries()[0].kind, engine::LogKind::Warning);
  EXPECT_NE(engine::Debug::Entries()[0].text.find("last tuesday"), std::string::npos);
}

}  // namespace
