// Where UI boxes end up on the screen: anchors, pivot, offsets, scale and the canvas scaler,
// and how the layout follows the screen and moves made on the Transform.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFixture.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;

// The default box is a 100 × 100 square centred in its parent: both anchors and the pivot sit at
// 0.5, so a case states just what differs from that.
struct Box {
  Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
  // sizeDelta is the size added to the span between the anchors. With both anchors on one point
  // that span is zero and sizeDelta is the size itself; with anchors from 0 to 1 a width of 0
  // means as wide as the parent.
  Vector2 anchoredPosition{0, 0}, sizeDelta{100, 100};
  // When set, given as offsets after the rest.
  std::optional<Vector2> offsetMin, offsetMax;
  // One factor for x and y, applied to the Transform; the RectTransform's own size stays unscaled.
  float scale = 1;
};

// One row of the layout table: a screen, an optional scaler, an optional parent, the box and where
// it must land.
struct RectCase {
  const char* name;
  Vector2 screen;
  // Left empty, the canvas gets no scaler and one unit is one pixel.
  std::optional<Vector2> reference;  // a CanvasScaler with this reference resolution
  // 0 scales by the width ratio, 1 by the height ratio, values between blend the two. It has no
  // effect without a reference.
  float match = 0;
  // Left empty, the box hangs directly under the canvas.
  std::optional<Box> parent;
  Box box;
  // In screen pixels, with x and y at the lower left corner and y pointing up.
  Rect expected;
};
// googletest finds this through the argument's namespace and prints the case name in failures
// instead of the raw bytes. It has to stay in the same namespace as RectCase.
void PrintTo(const RectCase& c, std::ostream* os) {
  *os << c.name;
}

// Compares within a thousandth of a pixel, because anchors and scale factors go through float
// arithmetic that need not land exactly on whole pixels.
void ExpectNear(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3);
  EXPECT_NEAR(got.y, want.y, 1e-3);
  EXPECT_NEAR(got.width, want.width, 1e-3);
  EXPECT_NEAR(got.height, want.height, 1e-3);
}

// The order matters. Offsets come after anchors, pivot and size because setting them works out
// size and position anew, so a box with offsets ends up with those and not with its sizeDelta.
// Each offset is optional on its own.
void Apply(RectTransform& rt, const Box& b) {
  rt.SetAnchors(b.anchorMin, b.anchorMax);
  rt.SetPivot(b.pivot);
  rt.SetSizeDelta(b.sizeDelta);
  rt.SetAnchoredPosition(b.anchoredPosition);
  if (b.offsetMin) rt.SetOffsetMin(*b.offsetMin);
  if (b.offsetMax) rt.SetOffsetMax(*b.offsetMax);
  rt.transform().SetLocalScale({b.scale, b.scale, 1});
}

// Joins the scene fixture, which supplies the scene and the frame step, with the table row as test
// parameter.
class RectCases : public testsupport::SceneFixture,
                  public ::testing::WithParamInterface<RectCase> {};

// Builds canvas, optional scaler, optional parent and box from the row, then checks the rect
// twice: straight after setup, so the layout has to be right without any frame having run, and
// again after one frame.
TEST_P(RectCases, ScreenRect) {
  const RectCase& c = GetParam();
  scene->input().screenWidth = static_cast<int>(c.screen.x);
  scene->input().screenHeight = static_cast<int>(c.screen.y);
  engine::GameObject& canvasObj = scene->CreateObject("Canvas");
  canvasObj.AddComponent<engine::Canvas>();
  if (c.reference) {
    auto* scaler = canvasObj.AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = *c.reference;
    scaler->matchWidthOrHeight = c.match;
  }
  // The box's parent is the canvas unless the row names a box in between; the anchors are then
  // fractions of that box instead of the screen.
  engine::Transform* parent = &canvasObj.transform();
  if (c.parent) {
    engine::GameObject& p = scene->CreateObject("parent", parent);
    Apply(*p.AddComponent<RectTransform>(), *c.parent);
    parent = &p.transform();
  }
  engine::GameObject& obj = scene->CreateObject("box", parent);
  auto* rt = obj.AddComponent<RectTransform>();
  Apply(*rt, c.box);

  const Rect r = rt->GetWorldRect();
  ExpectNear(r, c.expected);
  // The pivot's world position is its screen pixel, after a frame as much as before.
  scene->Tick(kDt);
  // The pivot is a fraction of the rect, so its pixel is the lower left corner plus size times
  // pivot. For TopRightAtHalfScale that is 430 + 100 × 1 = 530 and 890 + 50 × 1 = 940.
  const Vector2 pivotOnScreen = r.min() + r.size() * rt->pivot();
  EXPECT_NEAR(obj.transform().position().x, pivotOnScreen.x, 1e-3);
  EXPECT_NEAR(obj.transform().position().y, pivotOnScreen.y, 1e-3);
  // Exact equality on purpose: a frame with nothing changed must not shift the rect even by a
  // rounding error.
  EXPECT_EQ(rt->GetWorldRect(), r);
}

Box Centred(Vector2 size) {
  Box b;
  b.sizeDelta = size;
  return b;
}
// With anchors and pivot all at the top right, the negative position pulls the box inwards. On a
// 540 × 960 screen at scale 0.5 the corner sits at 540 - 10 = 530 and 960 - 20 = 940, and the 100
// × 50 pixel box reaches left and down from there.
Box TopRight() {
  Box b;
  b.anchorMin = b.anchorMax = b.pivot = {1, 1};
  b.anchoredPosition = {-20, -40};
  b.sizeDelta = {200, 100};
  return b;
}
// Anchored to all four sides, so the offsets are insets: offMin from the lower left corner, offMax
// from the upper right one, negative to go inwards. Insets of 110 at top and bottom of 1920 leave
// a height of 1700.
Box Stretched(Vector2 offMin, Vector2 offMax) {
  Box b;
  b.anchorMin = {0, 0};
  b.anchorMax = {1, 1};
  b.offsetMin = offMin;
  b.offsetMax = offMax;
  return b;
}
Box LowerLeft(Vector2 at, Vector2 size) {
  Box b;
  b.anchorMin = b.anchorMax = b.pivot = {0, 0};
  b.anchoredPosition = at;
  b.sizeDelta = size;
  return b;
}
// The pivot lies on the screen's centre and is the box's lower left corner, so doubling the scale
// grows it up and to the right: on 1000 × 1000 it keeps its corner at 500, 500 and becomes 100 ×
// 100.
Box Scaled() {
  Box b;
  b.pivot = {0, 0};
  b.sizeDelta = {50, 50};
  b.scale = 2;
  return b;
}
// As wide as its parent and 200 high along the bottom edge: 1000 × 200 on the 1000 × 800 screen.
Box BottomStrip() {
  Box b;
  b.anchorMin = {0, 0};
  b.anchorMax = {1, 0};
  b.pivot = {0.5f, 0};
  b.sizeDelta = {0, 200};
  return b;
}
// Inside the 1000 × 200 strip the box's corner is at 1000, 200, so it starts at 950, 150. Had it
// been anchored to the screen it would start at 950, 750.
Box InParentTopRight() {
  Box b;
  b.anchorMin = b.anchorMax = b.pivot = {1, 1};
  b.sizeDelta = {50, 50};
  return b;
}

INSTANTIATE_TEST_SUITE_P(Layout, RectCases,
                         ::testing::Values(RectCase{"CentredWithoutScaler",
                                                    {1280, 720},
                                                    {},
                                                    0,
                                                    {},
                                                    Centred({100, 50}),
                                                    {590, 335, 100, 50}},
                                           RectCase{"TopRightAtHalfScale",
                                                    {540, 960},
                                                    Vector2(1080, 1920),
                                                    0,
                                                    {},
                                                    TopRight(),
                                                    {430, 890, 100, 50}},
                                           RectCase{"StretchedWithInsets",
                                                    {1080, 1920},
                                                    Vector2(1080, 1920),
                                                    0,
                                                    {},
                                                    Stretched({0, 110}, {0, -110}),
                                                    {0, 110, 1080, 1700}},
                                           RectCase{"MatchHeightOnWideScreen",
                                                    {2160, 1920},
                                                    Vector2(1080, 1920),
                                                    1,
                                                    {},
                                                    LowerLeft({10, 10}, {100, 100}),
                                                    {10, 10, 100, 100}},
                                           RectCase{"MatchWidthOnWideScreen",
                                                    {2160, 1920},
                                                    Vector2(1080, 1920),
                                                    0,
                                                    {},
                                                    LowerLeft({10, 10}, {100, 100}),
                                                    {20, 20, 200, 200}},
                                           RectCase{"MatchHalfwayIsLogarithmic",
                                                    {2160, 960},
                                                    Vector2(1080, 1920),
                                                    0.5f,
                                                    {},
                                                    Centred({100, 100}),
                                                    {1030, 430, 100, 100}},
                                           RectCase{"TransformScaleGrowsAroundPivot",
                                                    {1000, 1000},
                                                    {},
                                                    0,
                                                    {},
                                                    Scaled(),
                                                    {500, 500, 100, 100}},
                                           RectCase{"NestedInStretchedParent",
                                                    {1000, 800},
                                                    {},
                                                    0,
                                                    BottomStrip(),
                                                    InParentTopRight(),
                                                    {950, 150, 50, 50}}),
                         [](const auto& info) { return std::string(info.param.name); });

class RectLayout : public uitest::UiFixture {};

// An element anchored to a corner stays there when the screen changes, and a move made on its
// Transform (as a tween would) is kept as part of its anchored position.
TEST_F(RectLayout, FollowsScreenAndKeepsTransformMoves) {
  engine::GameObject& obj = scene->CreateObject("corner", &canvasObj->transform());
  auto* rt = obj.AddComponent<RectTransform>();
  rt->SetAnchors({1, 1}, {1, 1});
  rt->SetPivot({1, 1});
  rt->SetSizeDelta({100, 50});
  rt->SetAnchoredPosition({-10, -10});
  // The pivot is at 1000 - 10 = 990 on both axes, and the box reaches 100 left and 50 down from
  // it.
  ExpectNear(rt->GetWorldRect(), {890, 940, 100, 50});

  scene->input().screenWidth = 800;
  scene->Tick(kDt);
  EXPECT_EQ(obj.transform().position(), engine::Vector3(790, 990, 0)) << "moved with the corner";

  // With the screen now 800 wide the corner is at 800, so x = 690 reads back as an anchored
  // position of 690 - 800 = -110. Back at 1000 the pivot lands on 890 and the box starts at 790.
  obj.transform().SetPosition({690, 990, 0});
  EXPECT_EQ(rt->anchoredPosition(), Vector2(-110, -10));
  scene->input().screenWidth = 1000;
  scene->Tick(kDt);
  ExpectNear(rt->GetWorldRect(), {790, 940, 100, 50});
}

// Offsets and size/position describe the same box, whichever is set.
TEST_F(RectLayout, OffsetsRoundTrip) {
  // Box here is the fixture's helper, which hides the struct of the same name inside the test
  // body. Its zero position and size are replaced below.
  auto* rt = Box("b", {0, 0}, {0, 0}).GetComponent<RectTransform>();
  rt->SetAnchors({0.2f, 0.2f}, {0.8f, 0.6f});
  rt->SetPivot({0.25f, 0.75f});
  rt->SetOffsetMin({10, 20});
  rt->SetOffsetMax({-30, -40});
  EXPECT_EQ(rt->offsetMin(), Vector2(10, 20));
  EXPECT_EQ(rt->offsetMax(), Vector2(-30, -40));
  // The anchors span 200 to 800 across and 200 to 600 up. The offsets move these edges to 210 and
  // 770, 220 and 560, which leaves 560 × 340 wherever the pivot is.
  ExpectNear(rt->GetWorldRect(), {210, 220, 560, 340});
  // Sets the final width, not the sizeDelta: the anchors stay 600 apart, so the difference has to
  // make up for it.
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  EXPECT_FLOAT_EQ(rt->rect().width, 100);
}

// Both mistakes must surface as std::logic_error. FAIL returns from the test rather than throwing,
// so the catch below cannot swallow it.
TEST_F(RectLayout, MisuseIsReportedWithTheFix) {
  scene->CreateObject("icon", &canvasObj->transform()).AddComponent<engine::Image>();
  try {
    scene->Tick(kDt);
    FAIL() << "an image without a RectTransform must be reported";
  } catch (const std::logic_error& e) {
    // The message has to name the object by its path in the scene and the call that puts it right.
    EXPECT_NE(std::string(e.what()).find("Canvas/icon"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("AddComponent<RectTransform>"), std::string::npos);
  }
  auto* scaler = canvasObj->AddComponent<engine::CanvasScaler>();
  // A reference width of zero gives no usable ratio to the screen, so asking for the factor must
  // throw instead of returning infinity.
  scaler->referenceResolution = {0, 1920};
  EXPECT_THROW(scaler->currentScaleFactor(), std::logic_error);
}

}  // namespace
