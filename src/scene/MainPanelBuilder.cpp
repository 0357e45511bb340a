// The main panel area, built in code. Sizes are in canvas units of the reference resolution
// (a portrait phone); the canvas scaler fits them to the real screen.
//
// Until the main panel itself exists, nothing switches the world at launch, and the switch is
// what initialises the upgrade buttons. So the panel carries a small starter of its own that
// initialises every upgrade button under it once, when the scene starts; the main panel takes
// that over (on every world switch) when it comes.
#include "scene/MainPanelBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/present/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/ItemButton.h"

namespace scene {

namespace {

constexpr engine::Vector2 kReferenceResolution{1080, 1920};
constexpr float kMatchWidthOrHeight = 0.5f;
constexpr int kSortingOrder = 0;

constexpr float kPanelHeight = 300;
constexpr float kPanelBottomMargin = 20;
constexpr engine::Color kPanelColor{0.10f, 0.16f, 0.26f, 0.85f};

constexpr engine::Vector2 kButtonSize{310, 240};
// Where the three buttons hang along the bar, as fractions of its width.
constexpr float kButtonAnchorX[3] = {1.0f / 6, 3.0f / 6, 5.0f / 6};
constexpr engine::Color kButtonColor{0.98f, 0.74f, 0.18f, 1};
// The greyed-out look a button takes while its upgrade cannot be bought.
const engine::Material kNoColor{"NoColor", {0.55f, 0.55f, 0.55f, 1}, "", engine::Surface::Greyed};

constexpr float kTitleY = 80;
constexpr float kLvTextY = 10;
constexpr float kLvPriceY = -70;
constexpr engine::Vector2 kLabelSize{290, 60};
constexpr int kTitleFontSize = 34;
constexpr int kLvTextFontSize = 44;
constexpr int kLvPriceFontSize = 40;
constexpr engine::Color kLabelColor{1, 1, 1, 1};

// The press bounce: a short one-shot clip that returns to the resting state.
constexpr const char* kIdleState = "Idle";
constexpr const char* kPressState = "LevelUpButton";
constexpr float kPressLength = 0.25f;

struct ButtonRecipe {
  const char* name;
  const char* title;
  ItemType type;
};
constexpr ButtonRecipe kButtons[3] = {
    {"ToolsButton", "Tools", ItemType::m_iToolslv},
    {"SpeedButton", "Speed", ItemType::m_iSpeedlv},
    {"GarbageButton", "Garbage", ItemType::m_iGarbagelv},
};

// Initialises the upgrade buttons under its object once, at the first frame (see the top of
// this file for why it exists).
class UpgradeButtonsStarter : public engine::Component {
 public:
  void Start() override {
    for (ItemButton* b : gameObject().GetComponentsInChildren<ItemButton>()) b->Init();
  }
  std::string typeName() const override { return "UpgradeButtonsStarter"; }
};

engine::Text& Label(engine::Scene& s, engine::GameObject& parent, const char* name, float y,
                    int fontSize) {
  engine::GameObject& obj = s.CreateObject(name, &parent.transform());
  auto* rt = obj.AddComponent<engine::RectTransform>();
  rt->SetSizeDelta(kLabelSize);
  rt->SetAnchoredPosition({0, y});
  auto* text = obj.AddComponent<engine::Text>();
  text->fontSize = fontSize;
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->color = kLabelColor;
  text->raycastTarget = false;  // a tap on the label is a tap on the button
  return *text;
}

void UpgradeButton(engine::Scene& s, engine::GameObject& bar, const ButtonRecipe& recipe,
                   float anchorX) {
  engine::GameObject& obj = s.CreateObject(recipe.name, &bar.transform());
  auto* rt = obj.AddComponent<engine::RectTransform>();
  rt->SetAnchors({anchorX, 0.5f}, {anchorX, 0.5f});
  rt->SetSizeDelta(kButtonSize);
  rt->SetAnchoredPosition({0, 0});
  auto* bg = obj.AddComponent<engine::Image>();
  bg->color = kButtonColor;
  auto* button = obj.AddComponent<engine::Button>();
  button->targetGraphic = bg;
  auto* animator = obj.AddComponent<engine::Animator>();
  animator->AddState({kIdleState, 1, true, "", {}});
  animator->AddState({kPressState, kPressLength, false, kIdleState, {}});
  animator->defaultState = kIdleState;

  Label(s, obj, "Title", kTitleY, kTitleFontSize).text = recipe.title;
  engine::Text& lvText = Label(s, obj, "LvText", kLvTextY, kLvTextFontSize);
  engine::Text& lvPrice = Label(s, obj, "LvPrice", kLvPriceY, kLvPriceFontSize);

  auto* item = obj.AddComponent<ItemButton>();
  item->itemType = recipe.type;
  item->LvText = lvText;
  item->LvPrice = lvPrice;
  item->NoColor = kNoColor;
  item->NoColorbg = bg;
  item->animator = animator;
  button->onClick.AddListener([item = engine::Ref<ItemButton>(item)] {
    if (item) item->OnClickButton();
  });
}

}  // namespace

engine::GameObject& BuildMainPanel(engine::Scene& s, engine::GameObject& uiRoot) {
  engine::GameObject& panel = s.CreateObject("MainPanel", &uiRoot.transform());
  auto* canvas = panel.AddComponent<engine::Canvas>();
  canvas->sortingOrder = kSortingOrder;
  auto* scaler = panel.AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = kReferenceResolution;
  scaler->matchWidthOrHeight = kMatchWidthOrHeight;

  engine::GameObject& bar = s.CreateObject("UpgradePanel", &panel.transform());
  auto* rt = bar.AddComponent<engine::RectTransform>();
  // Stretched along the bottom edge, as tall as the buttons need.
  rt->SetAnchors({0, 0}, {1, 0});
  rt->SetPivot({0.5f, 0});
  rt->SetSizeDelta({0, kPanelHeight});
  rt->SetAnchoredPosition({0, kPanelBottomMargin});
  bar.AddComponent<engine::Image>()->color = kPanelColor;

  for (int i = 0; i < 3; ++i) UpgradeButton(s, bar, kButtons[i], kButtonAnchorX[i]);

  panel.AddComponent<UpgradeButtonsStarter>();
  return panel;
}

}  // namespace scene
