// The upgrade buttons on the scene's main panel: texts, greying, the purchase and what it
// charges, the analytics events per world and the speed upgrade's visitor reveal.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/TraceRecorder.h"
#include "engine/present/Animator.h"
#include "engine/present/FrontEndFeed.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/economy/CoinsController.h"
#include "game/economy/ItemButton.h"
#include "game/economy/MainPanelController.h"
#include "game/tables/DataController.h"
#include "support/GameFixture.h"

namespace {

// The button's name is appended directly, so the slash at the end is needed.
const char* const kBar = "UIRoot/MainPanel/UpgradePanel/";

// The tests play the panel as a user would: they write levels and coins to the save, run a frame
// so the buttons refresh, tap through the UI system and read the result back. What a tap did shows
// in the labels, the button's material, the saved level and balance, the recorded events and the
// sound cues. Labels and greying are only as fresh as the last frame, so a test that checks them
// after changing the save must tick first or call the button's Init.
class ItemButtonTest : public testsupport::GameFixture {
 protected:
  ItemButtonTest() : traces(session->platformTraces()) {
    session->Tick(kDt);  // start-up; the panel's buttons are initialised
    // Drops what start-up recorded, so a test sees only the events of its own taps.
    traces.Clear();
  }

  engine::GameObject& Obj(const std::string& button, const std::string& child = "") {
    // With no child named this finds the button itself, and no slash is added to the path.
    engine::GameObject* o =
        session->scene().FindPath(kBar + button + (child.empty() ? "" : "/" + child));
    if (!o) throw std::runtime_error("no " + button + "/" + child);
    return *o;
  }
  std::string Text(const std::string& button, const char* child) {
    return Obj(button, child).GetComponent<engine::Text>()->text;
  }
  // Greying shows in the name of the image's material, not in a flag on the button.
  bool Grey(const std::string& button) {
    return Obj(button).GetComponent<engine::Image>()->material.name == "NoColor";
  }
  // A tap as the player makes it, then one frame so every button refreshes.
  void Tap(const std::string& button) {
    session->scene().System<engine::UISystem>().Tap(*Obj(button).GetComponent<engine::Button>());
    session->Tick(kDt);
  }
  std::vector<std::string> Events() { return traces.Texts("event"); }
  // The fallback of -1 sets a balance that was never saved apart from a saved 0.
  float Balance() { return store().GetFloat("currentCoins_World_1", -1); }

  engine::TraceRecorder& traces;
};

TEST_F(ItemButtonTest, AtLaunchEachButtonShowsItsLevelAndNextPrice) {
  EXPECT_EQ(Text("ToolsButton", "LvText"), "Lv.1");
  EXPECT_EQ(Text("ToolsButton", "LvPrice"), "$ 47.50K");
  EXPECT_EQ(Text("SpeedButton", "LvPrice"), "$ 13.00K");
  EXPECT_EQ(Text("GarbageButton", "LvPrice"), "$ 87.80K");
  EXPECT_TRUE(Grey("ToolsButton")) << "a fresh install has no coins";
}

TEST_F(ItemButtonTest, BuyingChargesThePriceShownThenShowsTheNextOne) {
  struct Case {
    const char* button;
    const char* key;
    int level;
    float balance;
    float price;      // of the level before the purchase: shown, tested and charged
    float nextPrice;  // of the level bought: on the button afterwards
    const char* nextLabel;
  };
  DataController& d = DataController::Instance();
  // The price sits in the row of the level held, not of the level bought. Tools at level 3 with
  // 120 coins pays row 3's 100, keeps 20 and then shows row 4's 150. From level 19 the purchase
  // reaches 20, where the label turns to Max and row 20's price is not shown.
  for (const Case& c : {
           Case{"ToolsButton", "m_iToolsLv_World_1", 3, 120, 100, 150, "$ 150.00K"},
           Case{"SpeedButton", "m_iSpeedLv_World_1", 2, 8.25f, 8.05f, 9.26f, "$ 9.26K"},
           Case{"GarbageButton", "m_iGarbagelv_World_1", 1, 5000, 40, 1500, "$ 1.50M"},
           Case{"ToolsButton", "m_iToolsLv_World_1", 19, 2000, 900, 1000, "Max"},
       }) {
    const int next = c.level + 1;
    // Making one side a std::string compares the text. Two plain char pointers would compare
    // addresses.
    if (c.key == std::string("m_iToolsLv_World_1")) {
      d.CapacityDataList.Add(c.level, {c.level, 0.1f, c.price});
      d.CapacityDataList.Add(next, {next, 0.1f, c.nextPrice});
    } else if (c.key == std::string("m_iSpeedLv_World_1")) {
      d.QueueDataList.Add(c.level, {c.level, 2, c.price});
      d.QueueDataList.Add(next, {next, 2, c.nextPrice});
    } else {
      d.TicketsDataList.Add(c.level, {c.level, 2, c.price});
      d.TicketsDataList.Add(next, {next, 2, c.nextPrice});
    }
    store().SetInt(c.key, c.level);
    store().SetFloat("currentCoins_World_1", c.balance);
    session->Tick(kDt);
    // Stops the test here if the button can't be bought, since the checks after the tap would then
    // mean nothing.
    ASSERT_FALSE(Grey(c.button)) << c.button << " at " << c.level;
    Tap(c.button);
    EXPECT_EQ(store().GetInt(c.key, -1), next) << c.button << " at " << c.level;
    // The expected side repeats the same float subtraction, so an exact comparison holds even for
    // 8.25 less 8.05, where the second number has no exact float form.
    EXPECT_EQ(Balance(), c.balance - c.price) << c.button << " at " << c.level;
    EXPECT_EQ(Text(c.button, "LvText"), "Lv." + std::to_string(next));
    EXPECT_EQ(Text(c.button, "LvPrice"), c.nextLabel) << c.button << " at " << c.level;
  }
}

TEST_F(ItemButtonTest, NoPurchaseAtTheExactPriceOrAtTheTop) {
  struct Case {
    const char* button;
    const char* key;
    int level;
    float balance;
    const char* price;
  };
  // The balance must be above the price: 47.5 coins don't buy at 47.5. The two cases at level 20
  // hold a million coins, so only the level can be what refuses them.
  for (const Case& c : {
           Case{"ToolsButton", "m_iToolsLv_World_1", 1, 47.5f, "$ 47.50K"},
           Case{"SpeedButton", "m_iSpeedLv_World_1", 20, 1e6f, "Max"},
           Case{"GarbageButton", "m_iGarbagelv_World_1", 20, 1e6f, "Max"},
       }) {
    store().SetInt(c.key, c.level);
    store().SetFloat("currentCoins_World_1", c.balance);
    session->Tick(kDt);
    EXPECT_TRUE(Grey(c.button)) << c.button;
    EXPECT_EQ(Text(c.button, "LvPrice"), c.price) << c.button;
    Tap(c.button);
    EXPECT_EQ(store().GetInt(c.key, -1), c.level) << c.button;
    EXPECT_EQ(Balance(), c.balance) << c.button;
    auto* animator = Obj(c.button).GetComponent<engine::Animator>();
    EXPECT_EQ(animator->lastPlayed(), "LevelUpButton") << "a refused tap still bounces";
  }
}

TEST_F(ItemButtonTest, APurchaseRingsAndPopsItsButtonARefusedOneBuzzes) {
  engine::FrontEndFeed& feed = session->scene().System<engine::FrontEndFeed>();
  // Returns the clips cued since the last call and empties the feed, so each check covers a single
  // tap.
  auto sounds = [&] {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < feed.cueCount(); ++i) out.push_back(feed.cue(i).clip);
    feed.ClearCues();
    return out;
  };
  // Throws away the cues left from start-up.
  sounds();
  Tap("SpeedButton");
  EXPECT_EQ(sounds(), (std::vector<std::string>{"denied"})) << "no coins: a low buzz";
  store().SetFloat("currentCoins_World_1", 100000);
  Tap("SpeedButton");
  EXPECT_EQ(sounds(), (std::vector<std::string>{"purchase"}));
  // The peak may fall on any frame, so the widest scale over 30 frames is kept. The first reading
  // is of the frame that Tap itself ran.
  float widest = 1;
  for (int i = 0; i < 30; ++i) {
    widest = std::max(widest, Obj("SpeedButton").transform().localScale().x);
    session->Tick(kDt);
  }
  EXPECT_GT(widest, 1.08f) << "the bought button pops";
  EXPECT_FLOAT_EQ(Obj("SpeedButton").transform().localScale().x, 1) << "and settles";
}

TEST_F(ItemButtonTest, EventsNameTheNewLevelOnlyInTheFirstWorld) {
  store().SetFloat("currentCoins_World_1", 1000);
  // One tap gives two events: the level 1 report, then the name of the level just reached.
  Tap("ToolsButton");
  EXPECT_EQ(Events(), (std::vector<std::string>{"world1_tools_lv1", "world1_tools_lv2"}));

  traces.Clear();
  store().SetString("SecenesType", "World_2");
  store().SetFloat("currentCoins_World_2", 1000);
  // The purchase goes through, as the saved level 2 shows, but no event names the new level. The
  // level 1 event keeps its world1 prefix even in World_2.
  Tap("ToolsButton");
  EXPECT_EQ(store().GetInt("m_iToolsLv_World_2", -1), 2);
  EXPECT_EQ(Events(), std::vector<std::string>{"world1_tools_lv1"});

  traces.Clear();
  store().SetFloat("currentCoins_World_2", 0);
  Tap("SpeedButton");
  EXPECT_EQ(Events(), std::vector<std::string>{"world1_speed_lv1"})
      << "level 1 is reported on every tap, bought or not";
}

TEST_F(ItemButtonTest, SpeedUpToFifteenRevealsAVisitor) {
  int reveals = 0;
  // Counts the calls in place of showing a visitor.
  ItemButton::OnSpeedQueueLvUp = [&] { ++reveals; };
  store().SetFloat("currentCoins_World_1", 1e6f);
  struct Case {
    int from;
    int reveals;
  };
  // The new level decides: 14 to 15 still reveals, 15 to 16 doesn't, and 1 to 2 does.
  for (const Case& c : {Case{14, 1}, Case{15, 0}, Case{1, 1}}) {
    reveals = 0;
    // No frame runs before the tap, so the purchase has to work from the level in the save and not
    // from the one last shown.
    store().SetInt("m_iSpeedLv_World_1", c.from);
    Tap("SpeedButton");
    EXPECT_EQ(store().GetInt("m_iSpeedLv_World_1", -1), c.from + 1);
    EXPECT_EQ(reveals, c.reveals) << "from " << c.from;
  }
  // The last case left the count at 1, so it is reset before the other button is tried.
  reveals = 0;
  Tap("ToolsButton");
  EXPECT_EQ(reveals, 0) << "only speed reveals";
}

TEST_F(ItemButtonTest, InitShowsTheLevelOfTheSavedWorld) {
  store().SetInt("m_iGarbagelv_World_3", 7);
  store().SetString("SecenesType", "World_3");
  auto* item = Obj("GarbageButton").GetComponent<ItemButton>();
  // No frame has run since the world changed, so the new label can only come from this call.
  item->Init();
  EXPECT_EQ(Text("GarbageButton", "LvText"), "Lv.7");
}

}  // namespace
