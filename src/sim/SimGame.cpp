// The simulated game and its bots.
#include "sim/SimGame.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SaveStore.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/physics/Camera.h"
#include "engine/platform/SimulatedAdService.h"
#include "engine/platform/TraceRecorder.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "game/city/CitysOrnamentlsManager.h"
#include "game/city/Ornamental.h"
#include "game/city/OrnamentalItem.h"
#include "game/economy/MainPanelController.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/SecenesType.h"
#include "game/panel/ChangsScenariosItem.h"
#include "game/panel/MainPanel.h"
#include "game/tables/DataController.h"
#include "game/waterpark/CameraController.h"
#include "game/waterpark/LV.h"
#include "game/waterpark/LVState.h"
#include "game/waterpark/WaterParkWordManager.h"
#include "scene/GameSession.h"

namespace sim {
namespace {

// Plays a whole game without a player by driving a real session second by second and writing down
// what happens. Play starts the session and repeats Second, where the bot acts through the same
// buttons and touches a player has, the rest of the second is filled with frames, and Bookkeep
// turns the change of the balance into income. Taps and drags run frames themselves, so the clock,
// the frame counter and the coins moved by taps are shared by nearly every step. The per-second
// incomes feed back into the bot's choices of what to buy and when to change world.
constexpr int kStages = 6;
constexpr int kWorlds = 4;
// Purchases a bot makes in one second at most: plenty for the cheap early levels.
constexpr int kMostBuysPerSecond = 12;
// roi: the income is compared over this many seconds before and after a purchase.
constexpr int kMeasureSeconds = 30;
// The income a world switch is judged by: that of the last ten minutes.
constexpr int kSwitchBudgetSeconds = 600;
// Must stay at least kSwitchBudgetSeconds, or the world switch would be judged by a shorter
// stretch than it asks for.
constexpr std::size_t kEarnedKept = 600;

// Indexed by Kind, like kKindNames; kOrnaments starts at Ballon instead and is read with `kind -
// Ballon`. The three tables must keep the order of the kinds. The ornament names also form button
// names, as in "TreeBuyBtn".
const char* const kUpgradeButtons[] = {"ToolsButton", "SpeedButton", "GarbageButton"};
const char* const kKindNames[] = {"Tools",    "Speed",    "Garbage", "Ballon",
                                  "SnackCar", "Security", "Tree"};
const Ornamental kOrnaments[] = {Ornamental::Ballon, Ornamental::SnackCar, Ornamental::Security,
                                 Ornamental::Tree};

std::string WorldName(int n) {
  return SecenesTypeName(static_cast<SecenesType>(n));
}

// Tools are priced from the capacity table, Speed from the queue table and Garbage from the
// tickets table. Whatever is not 0 or 1 falls to the last, so only kinds below Ballon may be
// passed.
float UpgradePrice(int kind, int level) {
  DataController& d = DataController::Instance();
  switch (kind) {
    case 0:
      return d.CapacityDataList.at(level).LvPice;
    case 1:
      return d.QueueDataList.at(level).LvPice;
    default:
      return d.TicketsDataList.at(level).LvPice;
  }
}

}  // namespace

// The session runs on a manual clock, which GoAway relies on to skip the hours a player is away.
SimGame::SimGame(SimGameOptions options) : options_(std::move(options)) {
  record_.seed = options_.seed;
  record_.bot = options_.bot;
  scene::SessionOptions session;
  session.dataDir = options_.dataDir;
  session.seed = options_.seed;
  session.manualClock = true;
  engine::Debug::Clear();
  session_ = std::make_unique<scene::GameSession>(session);
  // Every reward the hub hands out is a video watched to its end.
  session_->platformTraces().SetListener([this](const engine::TraceRecorder::Entry& e) {
    if (e.channel != "broadcast") return;
    const std::string prefix = "WatchVedioCallBack ";
    // The prefix is cut where it is present, so the milestone holds just the reward; other
    // broadcast texts are kept whole.
    Mark("video", e.text.rfind(prefix, 0) == 0 ? e.text.substr(prefix.size()) : e.text);
  });
}

// The listener holds `this`, so it is taken off before the members are destroyed and the session's
// own teardown can no longer call it.
SimGame::~SimGame() {
  if (session_) session_->platformTraces().SetListener(nullptr);
}

// Runs once from Play and again after each absence, so the name table is rebuilt from the scene as
// it now stands.
void SimGame::StartGame() {
  session_->Start();
  named_.clear();
  for (const auto& obj : session_->scene().objects()) {
    if (!obj->alive()) continue;
    // The first of a name wins; the bot taps only names the scene gives one object.
    named_.emplace(obj->name, obj.get());
  }
  sessionStart_ = clock_;
  Frame();  // the start-up frame: the tables load, the panel enters the first world
  // Read after the start-up frame, so coins that frame brings into the balance do not count as
  // income of the first second.
  coinsAtSecond_ = Coins();
  actionDelta_ = 0;
}

// Session time and clock_ move together here. Counting the frame lets Second know how much of its
// time the bot's actions have used.
void SimGame::Frame() {
  session_->Tick(kStep);
  clock_ += kStep;
  ++framesThisSecond_;
  // A quit the game asks for is dropped, so the run lasts until Play ends it.
  if (engine::Application::quitRequested()) engine::Application::ClearQuitRequest();
}

void SimGame::Mark(const std::string& event, const std::string& detail) {
  record_.milestones.push_back({clock_, event, detail});
}

// A remembered object counts only while it is alive and still has the name. Otherwise the whole
// scene is searched and the entry replaced, or erased when nothing matches.
engine::GameObject* SimGame::ObjectNamed(const std::string& name) {
  auto it = named_.find(name);
  if (it != named_.end() && it->second->alive() && it->second->name == name) return it->second;
  // Objects made since the start (the UFO comes and goes): look again.
  for (const auto& obj : session_->scene().objects()) {
    if (obj->alive() && obj->name == name) {
      named_[name] = obj.get();
      return obj.get();
    }
  }
  named_.erase(name);
  return nullptr;
}

engine::Button* SimGame::ButtonNamed(const std::string& name) {
  engine::GameObject* obj = ObjectNamed(name);
  return obj ? obj->GetComponent<engine::Button>() : nullptr;
}

bool SimGame::Shown(const std::string& name) {
  engine::Button* b = ButtonNamed(name);
  return b && b->interactable && b->gameObject().activeInHierarchy();
}

// A null button costs no time, while any other tap takes one frame even if the UI refuses it. The
// change of the balance over the tap and its frame goes to actionDelta_: from 200 coins, a price
// of 50 with 3 coins paid in the same frame adds -47, and Bookkeep leaves all of it out of the
// income.
bool SimGame::Tap(engine::Button* button) {
  if (!button) return false;
  const double before = Coins();
  const bool tapped = session_->scene().System<engine::UISystem>().Tap(*button);
  Frame();
  actionDelta_ += Coins() - before;
  return tapped;
}

bool SimGame::Tap(const std::string& name) {
  return Tap(ButtonNamed(name));
}

// Takes two frames, one with the pointer down and one with it released, so the game sees both
// halves of the touch.
void SimGame::Touch(float x, float y) {
  engine::InputState& input = session_->scene().input();
  const engine::Vector2 at(x, y);
  input.PressPointer(at);
  input.touches.push_back({0, at, {0, 0}, engine::TouchPhase::Began});
  Frame();
  input.ReleasePointer();
  for (auto& t : input.touches) t.phase = engine::TouchPhase::Ended;
  Frame();
}

// Takes `frames` + 2 frames: the press, the moves and the release. Each point is worked out from
// the start, not from the last point, so rounding does not add up and the last move lands on the
// end point.
void SimGame::Drag(float x1, float y1, float x2, float y2, int frames) {
  engine::InputState& input = session_->scene().input();
  const engine::Vector2 from(x1, y1), to(x2, y2);
  input.PressPointer(from);
  input.touches.push_back({0, from, {0, 0}, engine::TouchPhase::Began});
  Frame();
  for (int k = 1; k <= frames; ++k) {
    const engine::Vector2 at = from + (to - from) * (static_cast<float>(k) / frames);
    input.MovePointer(at);
    for (auto& t : input.touches) {
      // The delta needs the old position, so it is taken before the position is overwritten.
      t.deltaPosition = at - t.position;
      t.position = at;
      t.phase = engine::TouchPhase::Moved;
    }
    Frame();
  }
  input.ReleasePointer();
  for (auto& t : input.touches) t.phase = engine::TouchPhase::Ended;
  Frame();
}

// The balance belongs to the current world, so a tap that switches worlds changes which balance is
// read. Tap puts that jump into actionDelta_, which keeps it from passing for income.
double SimGame::Coins() const {
  return engine::Services::Save().GetFloat(SaveKeys::World(SaveKeys::CurrentCoinsPrefix), 0);
}

int SimGame::Level(Kind kind) const {
  MainPanelController& p = MainPanelController::Instance();
  switch (kind) {
    case Tools:
      return p.m_iToolsLv();
    case Speed:
      return p.m_iSpeedLv();
    case Garbage:
      return p.m_iGarbagelv();
    default: {
      CitysOrnamentlsManager* m = CitysOrnamentlsManager::Instances;
      // Without an ornaments manager each ornament reports its top level, so the buying code
      // passes over it as sold out.
      return m ? m->GetCurrentItemsLv(kOrnaments[kind - Ballon]) : OrnamentalItem::kMaxLevel;
    }
  }
}

int SimGame::MaxLevel(Kind kind) const {
  return kind < Ballon ? static_cast<int>(MainPanelController::Instance().m_iCurrentMaxLevel())
                       : OrnamentalItem::kMaxLevel;
}

float SimGame::Price(Kind kind, int level) const {
  // An upgrade button asks the price of the level it stands at, an ornament row that of the
  // level it buys.
  if (kind < Ballon) return UpgradePrice(kind, level);
  // An ornament at level 0 is priced from row 1, whereas an upgrade at level 3 is priced from row
  // 3.
  return DataController::Instance().OrnamentDataList.at(level + 1).LvPice;
}

// The top level is tested first, so no price is asked for a level beyond it. At a price of 100, an
// upgrade needs more than 100 coins and an ornament exactly 100 will do.
bool SimGame::Affordable(Kind kind) const {
  const int level = Level(kind);
  if (level >= MaxLevel(kind)) return false;
  const double left = Coins() - Price(kind, level);
  return kind < Ballon ? left > 0 : left >= 0;
}

// On equal prices the earlier kind wins, as only a lower price replaces the best. Empty when
// nothing can be bought.
std::optional<SimGame::Kind> SimGame::CheapestAffordable() const {
  std::optional<Kind> best;
  float bestPrice = std::numeric_limits<float>::max();
  for (int k = 0; k < kKinds; ++k) {
    const Kind kind = static_cast<Kind>(k);
    if (!Affordable(kind)) continue;
    const float price = Price(kind, Level(kind));
    if (price < bestPrice) {
      bestPrice = price;
      best = kind;
    }
  }
  return best;
}

// Does not ask whether the coins are there: the kind returned may be too dear for now, and Buy
// then waits for it.
std::optional<SimGame::Kind> SimGame::BestMeasured() const {
  // Untried kinds first (cheapest of them), then the best measured gain per coin.
  std::optional<Kind> best;
  double bestValue = -std::numeric_limits<double>::max();
  for (int k = 0; k < kKinds; ++k) {
    const Kind kind = static_cast<Kind>(k);
    if (Level(kind) >= MaxLevel(kind)) continue;
    // An untried kind priced 500 scores 999,999,500, far above a gain per coin, and a cheaper one
    // scores higher still.
    const double value =
        gainPerCoin_[k] ? *gainPerCoin_[k] : 1e9 - Price(kind, Level(kind));  // untried: first
    if (value > bestValue) {
      bestValue = value;
      best = kind;
    }
  }
  // Nothing measured raises income: buy the cheapest, the pace goes on.
  if (best && bestValue <= 0) return CheapestAffordable();
  return best;
}

// The levels come in the order of Kind, as PurchasesFor indexes them. A world with nothing saved
// gives 1, 1, 1 for the upgrades and 0 for each ornament.
std::vector<int> SimGame::LevelsIn(const std::string& world) const {
  engine::SaveStore& s = engine::Services::Save();
  std::vector<int> levels = {s.GetInt(std::string(SaveKeys::ToolsLvPrefix) + world, 1),
                             s.GetInt(std::string(SaveKeys::SpeedLvPrefix) + world, 1),
                             s.GetInt(std::string(SaveKeys::GarbageLvPrefix) + world, 1)};
  for (Ornamental o : kOrnaments) {
    levels.push_back(s.GetInt(std::string(OrnamentalName(o)) + "_" + world, 0));
  }
  return levels;
}

// Counts how many levels the budget buys when the cheapest next one is taken each time. It works
// on its own copy of the levels, so nothing is bought. With 100 coins and next prices of 30, 40
// and 50, it takes 30 and 40, and the 30 left cannot pay 50: the answer is 2, if no later level
// costs 30 or less.
int SimGame::PurchasesFor(double budget, std::vector<int> levels) const {
  int count = 0;
  for (;;) {
    int best = -1;
    float bestPrice = std::numeric_limits<float>::max();
    for (int k = 0; k < kKinds; ++k) {
      const Kind kind = static_cast<Kind>(k);
      if (levels[k] >= MaxLevel(kind)) continue;
      const float price = Price(kind, levels[k]);
      if (price < bestPrice) {
        bestPrice = price;
        best = k;
      }
    }
    // Every round either raises a level or ends here, so the loop stops even with a huge budget,
    // once all kinds are at their top.
    if (best < 0 || bestPrice > budget) return count;
    budget -= bestPrice;
    ++levels[best];
    ++count;
  }
}

// Only open popups are tapped, so calling this with none open costs no frames.
void SimGame::ClosePopups() {
  MainPanel* panel = MainPanel::Instance;
  if (!panel) return;
  for (engine::GameObject* popup :
       {panel->venueStandsPopUp, panel->UpgradePopup, panel->ChangeScenar, panel->SettingPopup}) {
    if (!popup || !popup->activeInHierarchy()) continue;
    if (engine::Transform* close = popup->transform().Find("Close")) {
      Tap(close->gameObject().GetComponent<engine::Button>());
    }
  }
}

void SimGame::LevelUp() {
  MainPanel* panel = MainPanel::Instance;
  if (!panel || !panel->LvUpButton || !panel->LvUpButton->interactable) return;
  ClosePopups();
  if (!Tap(panel->LvUpButton.get())) return;
  const bool video = options_.bot == BotKind::Player && session_->ads().IsRewardedVideoReady();
  // The plain button is the fallback both when no video is wanted or ready and when the tap on the
  // video button fails.
  if (!(video && Tap("LevelUpVideo"))) Tap("LevelUpPlain");
  ClosePopups();
  // Opens MaybeSwitchWorld for the rest of this second.
  levelledUpThisSecond_ = true;
}

void SimGame::BuildStages() {
  WaterParkWordManager* park = WaterParkWordManager::Instances;
  auto* controller = session_->scene().FindObjectOfType<CameraController>();
  engine::Camera* cam = controller ? controller->GetComponent<engine::Camera>() : nullptr;
  if (!park || !cam) return;
  const engine::InputState& input = session_->scene().input();
  const float w = static_cast<float>(input.screenWidth);
  const float h = static_cast<float>(input.screenHeight);
  // Starts at the second stage. The index counts from 0 and the scene's names from 1, so index 1
  // is "LV2".
  for (int i = 1; i < kStages; ++i) {
    const LV lv = static_cast<LV>(i);
    if (!park->GetFlagStates(lv)) continue;
    engine::GameObject* stage =
        session_->scene().FindPath("WaterPark/Stages/LV" + std::to_string(i + 1));
    if (!stage) continue;
    ClosePopups();
    const engine::Vector3 p = cam->WorldToScreenPoint(stage->transform().position());
    const engine::UISystem::Hit hit =
        session_->scene().System<engine::UISystem>().RaycastAt({p.x, p.y});
    // The stage is touched only if it lies before the camera, inside the screen and with no UI
    // target over it; a UI element there would take the touch instead.
    if (p.z > 0 && p.x >= 0 && p.x < w && p.y >= 0 && p.y < h && !hit.target) {
      Touch(p.x, p.y);
    } else {
      // Off the screen or under the panel: a player drags the park until the stage shows.
      const float cx = w / 2, cy = h / 2;
      // The drag runs opposite to the stage's offset, which pulls the stage towards the centre,
      // and at most a third of the screen at a time. On a screen 900 wide, a stage at x = 1200 is
      // 750 off centre, so the pointer goes 300 left, from 450 to 150.
      const float dx = std::clamp(p.z > 0 ? p.x - cx : 0.0f, -w / 3, w / 3);
      const float dy = std::clamp(p.z > 0 ? p.y - cy : 0.0f, -h / 3, h / 3);
      Drag(cx, cy, cx - dx, cy - dy, 20);
    }
    return;  // one stage a second; the camera glides meanwhile
  }
}

void SimGame::MaybeSwitchWorld() {
  // Right after a level-up the new world's empty bar costs nothing.
  if (!levelledUpThisSecond_) return;
  const int level = MainPanelController::Instance().m_iCurrentLevelUp();
  const std::string here = SaveKeys::CurrentWorld();
  int target = 0;
  for (int n = 2; n <= kWorlds; ++n) {
    // Later matches overwrite earlier ones, so the highest-numbered world that qualifies is
    // chosen.
    if (!visited_[n] && level >= ChangsScenariosItem::UnlockLevel(static_cast<SecenesType>(n))) {
      target = n;  // the newest unlocked world not yet played
    }
  }
  if (!target) return;
  double budget = 0;
  const std::size_t n = std::min<std::size_t>(earned_.size(), kSwitchBudgetSeconds);
  for (std::size_t i = earned_.size() - n; i < earned_.size(); ++i) budget += earned_[i];
  // The same budget is spent on paper in both worlds, and the new one must give strictly more
  // purchases. On a tie the bot stays, and the world remains unvisited, so a later level-up weighs
  // it again.
  if (PurchasesFor(budget, LevelsIn(WorldName(target))) <= PurchasesFor(budget, LevelsIn(here))) {
    return;
  }
  ClosePopups();
  Tap(MainPanel::Instance ? MainPanel::Instance->ChangeScenarBtn.get() : nullptr);
  // The saved current world is checked as well as the tap, so a switch the game did not make is
  // not recorded.
  if (Tap("World_" + std::to_string(target)) && SaveKeys::CurrentWorld() == WorldName(target)) {
    visited_[target] = true;
    Mark("world_switch", WorldName(target));
  }
  ClosePopups();
}

bool SimGame::BuyKind(Kind kind) {
  MainPanel* panel = MainPanel::Instance;
  if (!panel) return false;
  const int before = Level(kind);
  const double coins = Coins();
  // The upgrade buttons are tapped with the stands popup closed and the ornament rows with it
  // open. It stays open between ornament purchases, which saves frames, and Buy closes it at the
  // end.
  const bool popupOpen = panel->venueStandsPopUp && panel->venueStandsPopUp->activeInHierarchy();
  if (kind < Ballon) {
    if (popupOpen) ClosePopups();
    Tap(kUpgradeButtons[kind]);
  } else {
    if (!popupOpen) Tap(panel->OrnamentalBtn.get());
    Tap(std::string(kKindNames[kind]) + "BuyBtn");
  }
  const int after = Level(kind);
  // The level decides whether the purchase happened, since a tap can land without buying anything.
  if (after <= before) return false;
  Mark(kind < Ballon ? "upgrade" : "ornament",
       std::string(kKindNames[kind]) + " " + std::to_string(after));
  if (options_.bot != BotKind::Cheapest) {
    // The average income before the purchase. The current second is not in earned_ yet, so this
    // stretch ends just before the purchase, and a short history is divided by its own length.
    double before30 = 0;
    const std::size_t n = std::min<std::size_t>(earned_.size(), kMeasureSeconds);
    for (std::size_t i = earned_.size() - n; i < earned_.size(); ++i) before30 += earned_[i];
    // The price is taken as the fall of the balance, so coins paid during the purchase's own
    // frames lower it slightly.
    measuring_ =
        Measure{kind, coins - Coins(), n ? before30 / static_cast<double>(n) : 0, kMeasureSeconds};
  }
  return true;
}

void SimGame::Buy() {
  if (options_.bot == BotKind::Cheapest) {
    for (int n = 0; n < kMostBuysPerSecond; ++n) {
      // Asked anew after each purchase, since both the balance and the prices have changed.
      auto kind = CheapestAffordable();
      if (!kind || !BuyKind(*kind)) break;
    }
  } else if (!measuring_) {
    auto kind = BestMeasured();
    // While a purchase is being measured no other is made, so two effects do not mix. If the
    // chosen kind is too dear, nothing is bought and the bot saves up for it.
    if (kind && Affordable(*kind)) BuyKind(*kind);
  }
  ClosePopups();
}

void SimGame::TakeOfflineReward() {
  MainPanel* panel = MainPanel::Instance;
  if (!panel || !panel->OfflineRewaedPopup || !panel->OfflineRewaedPopup->activeInHierarchy()) {
    return;
  }
  const bool video = options_.bot == BotKind::Player && session_->ads().IsRewardedVideoReady();
  if (!(video && Tap("OfflineVideoButton"))) Tap("CollectButton");
}

// The offers in the list are tried only with a rewarded video ready; the city boost is tapped
// without that condition.
void SimGame::TakeOffers() {
  if (session_->ads().IsRewardedVideoReady()) {
    for (const char* offer : {"MinuteReward15", "MinuteReward5", "SpeedRewardButton", "UFO"}) {
      if (!Shown(offer)) continue;
      Tap(offer);
      if (session_->ads().adShowing()) return;  // a video plays: watch it
    }
  }
  if (Shown("CityBoostBtn")) Tap("CityBoostBtn");
}

// The order matters: the session ends, the time passes, then the game starts, so the new start
// finds the clock moved on. The incomes are dropped so that averages do not reach back across the
// gap.
void SimGame::GoAway() {
  session_->Quit();
  session_->manualClock()->Advance(kAwaySeconds);
  clock_ += kAwaySeconds;
  earned_.clear();
  StartGame();
}

void SimGame::Second() {
  // The bot's actions use up frames of this second and the loop below adds only those left. If the
  // actions took more than a second's worth, none are added and the second runs long.
  framesThisSecond_ = 0;
  actionDelta_ = 0;
  levelledUpThisSecond_ = false;
  // Nothing to tap while an ad covers the screen.
  if (!session_->ads().adShowing()) {
    TakeOfflineReward();
    LevelUp();
    NoteLevelUps();  // before a world switch that the level-up allows
    BuildStages();
    MaybeSwitchWorld();
    Buy();
    if (options_.bot == BotKind::Player) TakeOffers();
  }
  while (framesThisSecond_ < kFramesPerSecond) Frame();
  Bookkeep();
}

// Called twice a second, which is harmless because lastLevelUp_ remembers what was noted. Each
// level passed gets its own mark: a step from 3 to 5 notes 4 and 5, along with any world either
// opens.
void SimGame::NoteLevelUps() {
  const int level = MainPanelController::Instance().m_iCurrentLevelUp();
  for (int l = lastLevelUp_ + 1; l <= level; ++l) {
    Mark("levelup", std::to_string(l));
    for (int n = 2; n <= kWorlds; ++n) {
      if (!unlocked_[n] && l >= ChangsScenariosItem::UnlockLevel(static_cast<SecenesType>(n))) {
        unlocked_[n] = true;
        Mark("world_unlocked", WorldName(n));
      }
    }
  }
  // Does not go down, so a lower level read later cannot cause old levels to be noted again.
  lastLevelUp_ = std::max(lastLevelUp_, level);
}

void SimGame::Bookkeep() {
  // What the park and the city paid this second: the balance's change less what the taps
  // moved. The second an ad ends its reward arrives; the average stands in for it.
  const double coins = Coins();
  // With 100 coins at the start, 130 at the end and taps that moved -50, the second earned 80.
  double earned = coins - coinsAtSecond_ - actionDelta_;
  const bool adShowing = session_->ads().adShowing();
  if (adWasShowing_ && !adShowing) earned = earnedAverage_;
  adWasShowing_ = adShowing;
  coinsAtSecond_ = coins;
  earned_.push_back(earned);
  if (earned_.size() > kEarnedKept) earned_.pop_front();
  // A running average that moves a sixtieth of the way each second: from 10, a second that earned
  // 70 brings it to 11.
  earnedAverage_ += (earned - earnedAverage_) / 60;

  // The second of the purchase is counted too, so after 30 rounds the last 30 incomes are exactly
  // those since the purchase and do not overlap the stretch before it.
  if (measuring_ && --measuring_->secondsLeft <= 0) {
    double after = 0;
    const std::size_t n = std::min<std::size_t>(earned_.size(), kMeasureSeconds);
    for (std::size_t i = earned_.size() - n; i < earned_.size(); ++i) after += earned_[i];
    after /= std::max<std::size_t>(n, 1);
    // Extra coins per second for each coin spent: a rise from 10 to 12 for a price of 100 gives
    // 0.02. The lower bound on the price keeps the divisor above zero.
    const double gain = (after - measuring_->before) / std::max(measuring_->price, 1e-3);
    auto& estimate = gainPerCoin_[measuring_->kind];
    // Averaging with the old estimate lets recent purchases weigh most: 0.02 followed by 0.04
    // gives 0.03.
    estimate = estimate ? (*estimate + gain) / 2 : gain;
    measuring_.reset();
  }

  NoteLevelUps();
  const int level = MainPanelController::Instance().m_iCurrentLevelUp();
  if (WaterParkWordManager* park = WaterParkWordManager::Instances) {
    for (int i = 0; i < kStages; ++i) {
      const LVState state = park->GetLvParkStates(static_cast<LV>(i));
      // Only the change to Build is marked, so a stage that stays built is noted once.
      if (state == LVState::Build && stageStates_[i] != static_cast<int>(LVState::Build)) {
        Mark("stage_built", std::to_string(i + 1));
      }
      stageStates_[i] = static_cast<int>(state);
    }
  }

  // The clock is a sum of many small steps and may fall a hair short of the full minute; the
  // tolerance keeps the row from slipping a second.
  if (clock_ + 1e-6 >= nextRow_) {
    nextRow_ += 60;
    TimelineRow row;
    row.seconds = std::round(clock_);
    row.coins = coins;
    // The sum of the last 60 seconds is the income per minute; with fewer seconds kept, at the
    // start or after an absence, it covers only those.
    const std::size_t n = std::min<std::size_t>(earned_.size(), 60);
    for (std::size_t i = earned_.size() - n; i < earned_.size(); ++i) {
      row.incomePerMinute += earned_[i];
    }
    row.levelUp = level;
    const auto* need = DataController::Instance().levelUpDatas.find(level);
    const double temp =
        engine::Services::Save().GetFloat(SaveKeys::World(SaveKeys::PercentPrefix), 0);
    // Progress is a share from the saved amount, held at 1 when the bar is overfull, and 0 when
    // the table has no row for the level or the row asks for nothing.
    row.progress = need && need->LvExperience > 0
                       ? std::min(1.0, temp / static_cast<double>(need->LvExperience))
                       : 0;
    row.toolsLv = Level(Tools);
    row.speedLv = Level(Speed);
    row.garbageLv = Level(Garbage);
    row.world = SaveKeys::CurrentWorld();
    record_.timeline.push_back(row);
    engine::Debug::Clear();  // the log is nobody's here; keep a long game's memory flat
  }
}

GameRecord SimGame::Play(const std::function<void(double)>& progress) {
  const double end = options_.hours * 3600;
  // The first world counts as played and open from the start, so it gets no unlock mark and is not
  // a target for a switch.
  visited_[1] = unlocked_[1] = true;
  StartGame();
  // Takes the stages as the save has them, so those already built are not marked as built during
  // this run.
  for (int i = 0; i < kStages; ++i) {
    stageStates_[i] =
        static_cast<int>(WaterParkWordManager::Instances
                             ? WaterParkWordManager::Instances->GetLvParkStates(static_cast<LV>(i))
                             : LVState::UnBuild);
  }
  double nextProgress = 60;
  while (clock_ + 1e-6 < end) {
    Second();
    // Only the Player bot leaves, and only if the absence ends before the run does, so a run does
    // not close on skipped time.
    if (options_.bot == BotKind::Player && clock_ - sessionStart_ >= kSessionSeconds &&
        clock_ + kAwaySeconds < end) {
      GoAway();
      // Moves the next row past the absence to a whole minute: a clock of 3725 gives 3780. Without
      // this, a row would follow each second until the skipped minutes were caught up.
      nextRow_ = std::ceil(clock_ / 60) * 60;
    }
    if (progress && clock_ >= nextProgress) {
      // Gives the next whole minute after the clock, so minutes skipped by an absence are reported
      // once, not one by one.
      nextProgress = std::floor(clock_ / 60) * 60 + 60;
      progress(std::min(clock_, end));
    }
  }
  session_->Quit();
  return record_;
}

}  // namespace sim
