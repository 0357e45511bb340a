// The native plugin bridge: which plugin method each request calls with which arguments, that
// a missing plugin never disturbs the game, and the hub's plugin requests and replies.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "HubFixture.h"
#include "engine/core/Services.h"
#include "engine/platform/NativeMessageReceiver.h"
#include "game/platform/SDKFactory.h"
#include "game/platform/SolimHelper.h"

namespace {

using Type = SDKFactory::SDKTYPE;
using Lines = std::vector<std::string>;

// Checks the road between the hub and the native plugin in both directions. Requests go out from
// SolimHelper, or straight from SDKFactory, to the fixture's Java bridge, where they meet either a
// fake plugin class or a failed lookup. Replies come in as native messages addressed to the hub's
// scene object. Two records are compared, the trace lines and pluginCalls, and a test that wants
// plugin calls must run InstallFakePlugin before its first request.
class SDKFactoryTest : public testsupport::HubFixture {
 protected:
  // Stands in for the plugin's Java class: every method writes down its name and arguments.
  void InstallFakePlugin() {
    auto record = [this](std::string_view method, const engine::JavaArgs& args) {
      std::string line(method);
      // A null argument is written as a bare null and a string in quotes, so a missing text and
      // the text "null" stay apart.
      for (const auto& a : args) line += " " + (a ? "\"" + *a + "\"" : std::string("null"));
      pluginCalls.push_back(line);
    };
    engine::FakeJavaClass cls;
    for (const char* m : {"Android_GetGameType", "Android_PopAD", "Android_BannerAD",
                          "Android_CloseBannerAD", "Android_GetVideoAD", "Android_PlayVideoAD",
                          "Android_ExitApp", "Android_ShareCircle", "Android_Notice"}) {
      cls[m] = record;
    }
    java.RegisterClass("com.ombrik.helper.KavoPlugin", cls);
  }
  Lines pluginCalls;
};

TEST_F(SDKFactoryTest, EachRequestCallsItsPluginMethod) {
  InstallFakePlugin();
  // An empty param goes on as it is, so SHARECIRCLE without a text reaches the plugin with a null
  // argument, not with an empty string.
  struct Case {
    Type type;
    std::optional<std::string> param;
    Lines traces;
    Lines calls;
  };
  // Traces and calls vary independently: INITSDK is traced but calls nothing, SHARECIRCLE calls
  // without a trace from the factory, and EVENT and the number 42 do neither. GAMETYPE writes two
  // lines for its one call.
  const Case cases[] = {
      {Type::INITSDK, {}, {"Solim Call Android InitGameAllSDK"}, {}},
      {Type::GAMETYPE,
       {},
       {"Solim Call Android GetGameType", "GetGameType"},
       {"Android_GetGameType"}},
      {Type::POPAD, {}, {"Solim Call Android PopAD"}, {"Android_PopAD"}},
      {Type::BANNERAD, {}, {"Solim Call Android BannerAD"}, {"Android_BannerAD"}},
      {Type::CLOSEBANNERAD, {}, {"Solim Call Android BannerAD Close"}, {"Android_CloseBannerAD"}},
      {Type::GETVIDEOAD, {}, {"Solim Call Android VideoAD"}, {"Android_GetVideoAD"}},
      {Type::PLAYVIDEOAD, {}, {"Solim Call Android PlayVideoAD"}, {"Android_PlayVideoAD"}},
      {Type::EVENT, "ignored", {}, {}},
      {Type::EXITAPP, {}, {"Solim Call Android ExitApp"}, {"Android_ExitApp"}},
      {Type::SHARECIRCLE, "look at my park", {}, {"Android_ShareCircle \"look at my park\""}},
      {Type::SHARECIRCLE, std::nullopt, {}, {"Android_ShareCircle null"}},
      {static_cast<Type>(42), "x", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    traces.Clear();
    pluginCalls.clear();
    SDKFactory::Instance()->GetFunction(c.type, c.param);
    EXPECT_EQ(traces.Texts("trace"), c.traces);
    EXPECT_EQ(pluginCalls, c.calls);
  }
}

TEST_F(SDKFactoryTest, WithoutThePluginEveryRequestIsATracedNoOp) {
  // The desktop bridge finds no class; the failure is caught and the game goes on.
  SolimHelper::Solim_BannerAD();
  SolimHelper::Solim_GetGameType();
  // Each request leaves the hub's line, then the factory's, then the text of the caught failure.
  // The bare GetGameType stands before the failure, so it is written before the plugin call is
  // tried.
  EXPECT_EQ(
      traces.Texts("trace"),
      (Lines{"----------Solim_BannerAD():", "Solim Call Android BannerAD",
             "Solim Call Android: class not found: com.ombrik.helper.KavoPlugin (this "
             "system has no Java classes)",
             "------------Solim_GetGameType():", "Solim Call Android GetGameType", "GetGameType",
             "Solim Call Android: class not found: com.ombrik.helper.KavoPlugin (this "
             "system has no Java classes)"}));

  // A plugin that throws inside, and one without the method, are caught the same way.
  java.RegisterClass("com.ombrik.helper.KavoPlugin",
                     {{"Android_ExitApp", [](std::string_view, const engine::JavaArgs&) {
                         throw std::runtime_error("plugin crashed");
                       }}});
  traces.Clear();
  SolimHelper::Solim_ExitApp();
  // The class registered above has only Android_ExitApp, so this request finds the class and fails
  // on the method.
  SolimHelper::Solim_CloseBannerAD();
  EXPECT_EQ(traces.Texts("trace"),
            (Lines{"----------Solim_ExitApp():", "Solim Call Android ExitApp",
                   "Solim Call Android: plugin crashed",
                   "----------Solim_CloseBannerAD():", "Solim Call Android BannerAD Close",
                   "Solim Call Android: no static method Android_CloseBannerAD in class "
                   "com.ombrik.helper.KavoPlugin"}));
  EXPECT_FALSE(engine::Application::quitRequested()) << "only the plugin's reply quits";
}

TEST_F(SDKFactoryTest, TheHubsPluginRequestsReachThePlugin) {
  InstallFakePlugin();
  SolimHelper::Solim_GetGameType();
  SolimHelper::Solim_BannerAD();
  SolimHelper::Solim_CloseBannerAD();
  SolimHelper::Solim_ExitApp();
  SolimHelper::Solim_ShareCircle("hi");
  EXPECT_EQ(pluginCalls, (Lines{"Android_GetGameType", "Android_BannerAD", "Android_CloseBannerAD",
                                "Android_ExitApp", "Android_ShareCircle \"hi\""}));
  EXPECT_EQ(traces.Texts("trace").back(), "----------Solim_ShareCircle():hi");
}

TEST_F(SDKFactoryTest, InstanceMakesANewBridgeEachTimeAndOnlyASceneBridgeSaysAwake) {
  auto first = SDKFactory::Instance();
  auto second = SDKFactory::Instance();
  EXPECT_NE(first, second);
  EXPECT_EQ(SDKFactory::Singleton, second);
  EXPECT_TRUE(traces.Texts("trace").empty());
  {
    engine::Scene::BuildScope build(*scene);
    scene->CreateObject("SDK").AddComponent<SDKFactory>();
  }
  // No frame is ticked between the build scope and this check, so the component has awoken by the
  // time the scope closes.
  EXPECT_EQ(traces.Texts("trace"), Lines{"SDKFactory awake"});
}

TEST_F(SDKFactoryTest, PluginRepliesTraceAndOnlyTheExitReplyQuits) {
  // The quit request is global state: it is cleared here so the first check starts from false, and
  // again at the end so it does not reach later tests.
  engine::Application::ClearQuitRequest();
  for (const char* m : {"Solim_InitGameInitSDKCallBack", "Solim_GetGameTypeCallBack",
                        "Solim_GetVideoADCallBack", "Solim_ShareCircleCallBack"}) {
    // The message finds its receiver by object name, so the name must match the one BuildHubScene
    // gives the hub's object.
    EXPECT_TRUE(engine::NativeMessageReceiver::Send(*scene, "SolimHelper", m, "ok")) << m;
  }
  EXPECT_FALSE(engine::Application::quitRequested());
  EXPECT_TRUE(
      engine::NativeMessageReceiver::Send(*scene, "SolimHelper", "Solim_ExitAppCallBack", "bye"));
  EXPECT_TRUE(engine::Application::quitRequested());
  // Lines are compared character by character; the exit line has no colon before its text, unlike
  // the four others.
  EXPECT_EQ(traces.Texts("trace"), (Lines{"------------Solim_InitGameInitSDKCallBack():ok",
                                          "------------Solim_GetGameTypeCallBack():ok",
                                          "----------Solim_GetVideoADCallBack():ok",
                                          "----------Solim_ShareCircleCallBack():ok",
                                          "---------Solim_ExitAppCallBack()bye"}));
  engine::Application::ClearQuitRequest();
}

TEST_F(SDKFactoryTest, NetworkCheckAndTimedWait) {
  // Reachability is shared by the whole process, so a destructor puts the local network back
  // however the test body is left.
  struct Restore {
    ~Restore() {
      engine::PlatformServices::SetInternetReachability(
          engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
  } restore;
  EXPECT_TRUE(SolimHelper::Solim_IsNetWork()) << "a desktop is on Wi-Fi or cable";
  // Only the local network counts as connected: mobile data gives false just like no network at
  // all.
  for (auto r : {engine::NetworkReachability::ReachableViaCarrierDataNetwork,
                 engine::NetworkReachability::NotReachable}) {
    engine::PlatformServices::SetInternetReachability(r);
    EXPECT_FALSE(SolimHelper::Solim_IsNetWork());
  }
  EXPECT_EQ(traces.Texts("trace"),
            (Lines{"---------Solim_IsNetWork():true", "---------Solim_IsNetWork():false",
                   "---------Solim_IsNetWork():false"}));

  traces.Clear();
  hub->StartCoroutine("WaitForTime", SolimHelper::WaitForTime(0.5f));
  // StartCoroutine runs the coroutine up to its first wait, so the line is there before a frame
  // has passed.
  EXPECT_EQ(traces.Texts("trace"), Lines{"------------WaitForTime():0.5"});
  EXPECT_TRUE(hub->IsCoroutineRunning("WaitForTime"));
  // 0.6 s is 36 frames at 60 a second, six more than the wait of 0.5 s needs, so rounding in the
  // summed frame times cannot decide the result.
  Advance(0.6f);
  EXPECT_FALSE(hub->IsCoroutineRunning("WaitForTime"));
}

}  // namespace
