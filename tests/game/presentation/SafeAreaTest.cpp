// The safe area: which phones it knows by their model text, the paddings and field of view the
// start-up sets, and how canvases, stretched backgrounds and cameras fit themselves to a screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/SafeAreaCameraHelper.h"
#include "game/presentation/SafeAreaCanvas.h"
#include "game/presentation/SafeAreaComera.h"
#include "game/presentation/SafeAreaController.h"
#include "game/presentation/SafeAreaStretch.h"
#include "support/SceneFixture.h"

namespace {

using engine::GameObject;
using engine::Vector2;

// The scene from the fixture stands for one run of the game. Tests that try several phones replace
// it for each row, because the controller measures a phone once and then keeps the answer.
class SafeAreaTest : public testsupport::SceneFixture {
 protected:
  // Has to come before the first question to the controller and before a canvas is built, since
  // both read the model and the screen size as they find them then.
  void Phone(const std::string& model, int width, int height) {
    scene->input().deviceModel = model;
    scene->input().screenWidth = width;
    scene->input().screenHeight = height;
  }
  // Fetched on each use instead of being kept in a field, because the measured flags start afresh
  // with a new scene.
  SafeAreaController& sa() { return SafeAreaController::Instance(); }
  void NewScene() {
    // The old scene goes first. Assigning straight away would build the new scene while the old
    // one still lives. Pointers into the old scene, canvas and scaler among them, are dead from
    // here on until Canvas() sets them again.
    scene.reset();
    scene = std::make_unique<engine::Scene>();
  }

  // A canvas laid out for 1080x1920 (with or without its scaler) holding two elements.
  SafeAreaCanvas* Canvas(bool withScaler = true) {
    // The fit is done by the time this function returns: callers check the reference resolution
    // without running a frame.
    engine::Scene::BuildScope build(*scene);
    canvas = &scene->CreateObject("Panel");
    canvas->AddComponent<engine::Canvas>();
    // Without a scaler the field keeps its earlier value, which is null in a test that has built
    // no other canvas.
    if (withScaler) {
      scaler = canvas->AddComponent<engine::CanvasScaler>();
      scaler->referenceResolution = {1080, 1920};
    }
    // These two are the content the tests count: both sit directly under the canvas without an
    // inset, and both sit under the safe area with one.
    for (const char* name : {"TopBar", "Bottom"}) {
      GameObject& child = scene->CreateObject(name, &canvas->transform());
      // The 300 is there to be found again: moving the element into the safe area must not change
      // its anchored position.
      child.AddComponent<engine::RectTransform>()->SetAnchoredPosition({0, 300});
    }
    return canvas->AddComponent<SafeAreaCanvas>();
  }
  // Null means no inset was made. Needs Canvas() to have run on the current scene.
  GameObject* SafeAreaChild() {
    engine::Transform* t = canvas->transform().Find(SafeAreaCanvas::kSafeAreaName);
    return t ? &t->gameObject() : nullptr;
  }

  // Owned by the scene, not by the fixture.
  GameObject* canvas = nullptr;
  engine::CanvasScaler* scaler = nullptr;
};

TEST_F(SafeAreaTest, KnowsThePhonesByTheirModelText) {
  struct Case {
    const char* model;
    bool oppo, vivoX21, vivoY85, huawei, ears, iphoneX, iphoneXs;
  };
  // The ears column is true exactly where one of the four columns before it is, so the iPhones
  // stay without ears. Android models are found inside a longer text in either case, while iPhone
  // texts have to match as a whole.
  const Case cases[] = {
      {"OPPO PACM00", true, false, false, false, true, false, false},  // capitals count
      {"oppo pact00 r15", true, false, false, false, true, false, false},
      {"OPPO R15", false, false, false, false, false, false, false},  // neither pacm00 nor pact00
      {"vivo X21A", false, true, false, false, true, false, false},
      {"VIVO Y85", false, false, true, false, true, false, false},
      {"HUAWEI EML-AL00 P20", false, false, false, true, true, false, false},
      {"iPhone10,3", false, false, false, false, false, true, false},
      {"iPhone11,2", false, false, false, false, false, true, false},
      {"iPhone11,8", false, false, false, false, false, false, true},
      {"iphone10,3", false, false, false, false, false, false, false},  // the whole text, exactly
      {"Desktop", false, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    NewScene();  // a new game: the flags are measured afresh
    Phone(c.model, 1080, 1920);
    EXPECT_EQ(sa().IsOppoR15(), c.oppo);
    EXPECT_EQ(sa().IsVivoX21(), c.vivoX21);
    EXPECT_EQ(sa().IsVivoY85(), c.vivoY85);
    EXPECT_EQ(sa().IsHuaweiP20(), c.huawei);
    EXPECT_EQ(sa().IsPhoneWithEars(), c.ears);
    EXPECT_EQ(sa().IsIphoneX(), c.iphoneX);
    EXPECT_EQ(sa().IsIphoneXs(), c.iphoneXs);
    // Measured once: the phone does not turn into another.
    scene->input().deviceModel = "OPPO PACM00";
    // The rows without ears are the telling ones: "Desktop" must still answer false here, although
    // the text now set would give true in a new scene.
    EXPECT_EQ(sa().IsPhoneWithEars(), c.ears);
  }
}

TEST_F(SafeAreaTest, AScreenOfEighteenByNineOrNarrowerIsWide) {
  struct Case {
    int width, height;
    bool wide;
  };
  // The limit itself counts as wide: 1080 / 2160 is exactly 0.5 and passes, while 1080 / 1920 is
  // 0.5625 and does not. A screen lying on its side, 1280x720, is far above it.
  for (const Case& c : {Case{1080, 2340, true}, Case{1080, 2160, true}, Case{1080, 1920, false},
                        Case{720, 1280, false}, Case{1280, 720, false}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    NewScene();
    Phone("Desktop", c.width, c.height);
    EXPECT_EQ(sa().IsWideDevice(), c.wide);
  }
}

TEST_F(SafeAreaTest, InitSetsTheTallIphonesPaddingAndFieldOfViewAndTellsTheListeners) {
  struct Case {
    const char* model;
    Vector2 vertical;
    float fov;
    int raised;
  };
  // The screen is equally tall in each row, so only the model can make the difference. For the
  // last two rows the values are the ones in force without any start-up call.
  for (const Case& c :
       {Case{"iPhone10,6", {130, 40}, 40, 1}, Case{"iPhone11,4", {130, 40}, 40, 1},
        Case{"OPPO PACM00", {110, 110}, 35, 0}, Case{"Desktop", {110, 110}, 35, 0}}) {
    SCOPED_TRACE(c.model);
    NewScene();
    Phone(c.model, 1080, 2340);
    int raised = 0;
    // Added before Inits(), because the event is raised inside that call and a later listener
    // would miss it.
    sa().SafeAreaInitDoneEvent.Add([&raised] { ++raised; });
    sa().Inits();
    EXPECT_EQ(sa().iPhoneXVerticalPadding(), c.vertical);
    EXPECT_EQ(sa().iPhoneXHorizontalPadding(), Vector2(0, 0));
    EXPECT_EQ(sa().iPhoneVerticalfieldOfView, c.fov);
    EXPECT_EQ(raised, c.raised);
  }
}

TEST_F(SafeAreaTest, ACanvasGrowsOnTallScreensAndInsetsItsContentOnPhonesWithEars) {
  struct Case {
    const char* model;
    int width, height;
    Vector2 reference;
    bool safeArea;
  };
  // The grown height is the design height plus twice both paddings: 1920 + (110 + 110) x 2 = 2360.
  // Growing and insetting are separate decisions: a tall screen or ears make the canvas grow, but
  // only ears bring the inset.
  const Case cases[] = {
      {"OPPO PACM00", 1080, 2340, {1080, 2360}, true},
      {"OPPO PACM00", 1080, 1920, {1080, 2360}, true},  // ears, whatever the screen's shape
      {"Desktop", 1080, 2340, {1080, 2360}, false},     // tall: grows, no inset
      {"Desktop", 1080, 1920, {1080, 1920}, false},
      {"iPhone10,3", 1080, 1920, {1080, 1920}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + std::to_string(c.height));
    NewScene();
    Phone(c.model, c.width, c.height);
    SafeAreaCanvas* fit = Canvas();
    EXPECT_EQ(scaler->referenceResolution, c.reference);
    GameObject* area = SafeAreaChild();
    // An assertion, not an expectation, since the lines below follow the pointer whenever the row
    // says there is an area.
    ASSERT_EQ(area != nullptr, c.safeArea);
    EXPECT_EQ(fit->safeArea() != nullptr, c.safeArea);
    if (!area) {
      EXPECT_EQ(canvas->transform().childCount(), 2);
      continue;
    }
    // The content moved in, keeping its place in the area; the area is inset top and bottom.
    ASSERT_EQ(canvas->transform().childCount(), 1);
    ASSERT_EQ(area->transform().childCount(), 2);
    EXPECT_EQ(area->transform().GetChild(0)->gameObject().name, "TopBar");
    GameObject& top = area->transform().GetChild(0)->gameObject();
    EXPECT_EQ(top.GetComponent<engine::RectTransform>()->anchoredPosition(), Vector2(0, 300));
    auto* rt = area->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rt->anchorMin(), Vector2(0, 0));
    EXPECT_EQ(rt->anchorMax(), Vector2(1, 1));
    // With the anchors on the parent's corners the offsets are plain margins: +110 lifts the
    // bottom edge and -110 lowers the top edge.
    EXPECT_EQ(rt->offsetMin(), Vector2(0, 110));
    EXPECT_EQ(rt->offsetMax(), Vector2(0, -110));
  }
}

TEST_F(SafeAreaTest, OnATallIphoneTheCanvasRefitsOnceAfterInit) {
  Phone("iPhone10,3", 1080, 2340);
  SafeAreaCanvas* fit = Canvas();
  // Start-up has not run yet, so this first fit still uses the paddings of 110 and 110.
  EXPECT_EQ(scaler->referenceResolution, Vector2(1080, 2360));
  // The refit happens within this call, through the controller's event; no frame is run before the
  // check.
  sa().Init();
  // Counted from the design height, 1920 + 340 = 2260. Counting from the already grown 2360 would
  // give 2700.
  EXPECT_EQ(scaler->referenceResolution, Vector2(1080, 2260));  // (130 + 40) x 2, not added up
  EXPECT_EQ(SafeAreaChild(), nullptr) << "an iPhone has no ears";
  // It listened only until that refit.
  EXPECT_FALSE(sa().SafeAreaInitDoneEvent.HasListeners());
  sa().SetiPhoneXVerticalPadding({10, 10});
  sa().Init();
  EXPECT_EQ(scaler->referenceResolution, Vector2(1080, 2260));
  // The component keeps the design size unchanged by its fits, which is what lets a refit replace
  // the earlier one.
  EXPECT_EQ(fit->referenceResolution(), Vector2(1080, 1920));
}

TEST_F(SafeAreaTest, ASecondFitReusesTheSafeAreaAndACanvasWithoutScalerStillGetsIt) {
  Phone("vivo X21", 1080, 2340);
  // With no scaler there is no reference resolution to grow, yet the inset does not depend on it.
  SafeAreaCanvas* fit = Canvas(false);
  GameObject* area = SafeAreaChild();
  ASSERT_NE(area, nullptr);
  // Two different numbers, so that swapped edges would show below.
  sa().SetiPhoneXVerticalPadding({130, 40});
  fit->RefreshCanvas();
  // The same object, not merely one of the same name: a second fit must not wrap the content in
  // another area.
  EXPECT_EQ(SafeAreaChild(), area);
  EXPECT_EQ(area->transform().childCount(), 2);
  // The padding's y, 40, is the bottom margin and its x, 130, the top one.
  EXPECT_EQ(fit->safeArea()->offsetMin(), Vector2(0, 40));
  EXPECT_EQ(fit->safeArea()->offsetMax(), Vector2(0, -130));
}

TEST_F(SafeAreaTest, PartsWithoutWhatTheyFitLeave) {
  Phone("OPPO PACM00", 1080, 2340);
  GameObject* noCanvas;
  GameObject* noCamera;
  {
    engine::Scene::BuildScope build(*scene);
    noCanvas = &scene->CreateObject("NoCanvas");
    noCanvas->AddComponent<SafeAreaCanvas>();
    noCamera = &scene->CreateObject("NoCamera");
    noCamera->AddComponent<SafeAreaCameraHelper>();
    noCamera->AddComponent<SafeAreaComera>();  // stays, and does nothing
  }
  Frames(1);
  // Only the component leaves; the object stays, so its pointer can still be asked.
  EXPECT_EQ(noCanvas->GetComponent<SafeAreaCanvas>(), nullptr);
  EXPECT_EQ(noCamera->GetComponent<SafeAreaCameraHelper>(), nullptr);
  EXPECT_NE(noCamera->GetComponent<SafeAreaComera>(), nullptr);
}

TEST_F(SafeAreaTest, ABackgroundStretchesBehindTheInsetOnPhonesWithEarsOnly) {
  // Both phones get the same tall screen, which leaves the ears as the only difference.
  for (const char* model : {"OPPO PACM00", "iPhone10,3"}) {
    SCOPED_TRACE(model);
    NewScene();
    Phone(model, 1080, 2340);
    GameObject* back;
    {
      engine::Scene::BuildScope build(*scene);
      back = &scene->CreateObject("Dim");
      // A size of its own that the phone without ears must leave untouched.
      back->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 300});
      back->AddComponent<SafeAreaStretch>();
    }
    Frames(1);
    auto* rt = back->GetComponent<engine::RectTransform>();
    const bool ears = sa().IsPhoneWithEars();
    // Where there is nothing to stretch for, the component removes itself within the frame above.
    EXPECT_EQ(back->GetComponent<SafeAreaStretch>() != nullptr, ears);
    if (ears) {
      EXPECT_EQ(rt->anchorMin(), Vector2(0, 0));
      EXPECT_EQ(rt->anchorMax(), Vector2(1, 1));
      // The opposite signs of the canvas inset: the edges reach 110 beyond the parent at bottom
      // and top. Inside a safe area that cancels the margin, 110 - 110 = 0, so the background
      // covers the full height.
      EXPECT_EQ(rt->offsetMin(), Vector2(0, -110));
      EXPECT_EQ(rt->offsetMax(), Vector2(0, 110));
    } else {
      EXPECT_EQ(rt->sizeDelta(), Vector2(300, 300));
    }
  }
}

TEST_F(SafeAreaTest, CamerasTakeTheirFieldOfView) {
  struct Case {
    const char* model;
    bool init;
    float comera, helper;
  };
  // The two components follow different rules. The first takes the controller's value, 35 or,
  // after an iPhone's start-up, 40. The helper puts in its own 70 only on a phone with ears and
  // otherwise leaves the camera's 55.
  for (const Case& c : {Case{"Desktop", false, 35, 55}, Case{"iPhone10,3", true, 40, 55},
                        Case{"HUAWEI P20", false, 35, 70}}) {
    SCOPED_TRACE(c.model);
    NewScene();
    Phone(c.model, 1080, 2340);
    engine::Camera* comera;
    engine::Camera* helped;
    {
      engine::Scene::BuildScope build(*scene);
      GameObject& a = scene->CreateObject("Comera");
      comera = a.AddComponent<engine::Camera>();
      a.AddComponent<SafeAreaComera>();
      GameObject& b = scene->CreateObject("Helped");
      helped = b.AddComponent<engine::Camera>();
      helped->fieldOfView = 55;
      b.AddComponent<SafeAreaCameraHelper>()->fieldOfView = 70;
    }
    // True for the iPhone row too, as its start-up has not run yet.
    EXPECT_EQ(comera->fieldOfView, 35);
    if (c.init) {
      // Changes the controller's value only; the camera keeps 35 until it is switched off and on
      // again.
      sa().Init();
      // Taken up the next time the camera is switched on.
      comera->gameObject().SetActive(false);
      comera->gameObject().SetActive(true);
    }
    EXPECT_EQ(comera->fieldOfView, c.comera);
    EXPECT_EQ(helped->fieldOfView, c.helper);
  }
}

}  // namespace
