// The small pieces the platform bridges stand on: the multicast callback, the desktop Java
// bridge and its fake classes, the trace record, native messages and the service slots.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Multicast.h"
#include "engine/core/Scene.h"
#include "engine/platform/DesktopJavaBridge.h"
#include "engine/platform/NativeMessageReceiver.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/TraceRecorder.h"

namespace {

// Checks five independent helpers with small tests that need no device. The multicast, the Java
// bridge and the trace recorder are built fresh inside each test, so nothing carries over between
// them. The debug log and the service slots are static and shared by the whole process, which is
// why the tests using them clear or null them first. Failures take two forms: the Java bridge and
// the service getters throw, while a native message that finds no taker returns false and leaves a
// log entry.
TEST(Multicast, OrderRemovalAndChangesDuringACall) {
  engine::Multicast<int> m;
  std::vector<std::string> heard;
  engine::Multicast<int>::Handle b = 0, late = 0;
  m.Add([&](int v) { heard.push_back("a" + std::to_string(v)); });
  // The callback captures b and late by reference, so both are declared before it. b gets its
  // value when Add returns, well before Raise runs the callback.
  b = m.Add("owner-b", [&](int v) {
    heard.push_back("b" + std::to_string(v));
    m.Remove(b);  // itself, while it runs
    late = m.Add([&](int w) { heard.push_back("late" + std::to_string(w)); });
  });
  auto c = m.Add([&](int v) { heard.push_back("c" + std::to_string(v)); });
  EXPECT_TRUE(m.HasOwner("owner-b"));
  m.Raise(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "c1"})) << "the one added hears later";
  EXPECT_FALSE(m.HasOwner("owner-b"));
  EXPECT_TRUE(m.Remove(c));
  EXPECT_FALSE(m.Remove(c)) << "removing a missing handler changes nothing";
  EXPECT_FALSE(m.Remove(12345));
  heard.clear();
  m.Raise(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"a2", "late2"}));
  // The first handler and the late one remain: the second removed itself during the first call and
  // the third was removed by its handle.
  EXPECT_EQ(m.Count(), 2u);
}

TEST(DesktopJavaBridge, FindsNoClassUnlessATestRegistersAFakeOne) {
  engine::DesktopJavaBridge java;
  try {
    java.CallStatic("com.example.Plugin", "Android_Hello", {});
    FAIL() << "no class should be found";
  } catch (const engine::JavaBridgeError& e) {
    // rfind with position 0 is a prefix test, so the message may carry more detail after the class
    // name.
    EXPECT_EQ(std::string(e.what()).rfind("class not found: com.example.Plugin", 0), 0u)
        << e.what();
  }

  std::vector<std::string> calls;
  // One recorder serves both methods because the bridge passes it the method name. An empty
  // optional stands for a Java null and is written as "null".
  auto record = [&](std::string_view method, const engine::JavaArgs& args) {
    std::string line(method);
    for (const auto& a : args) line += " " + (a ? *a : std::string("null"));
    calls.push_back(line);
  };
  java.RegisterClass("com.example.Plugin", {{"Android_Hello", record}, {"Android_Share", record}});
  java.CallStatic("com.example.Plugin", "Android_Hello", {});
  java.CallStatic("com.example.Plugin", "Android_Share", {std::string("hi"), std::nullopt});
  EXPECT_EQ(calls, (std::vector<std::string>{"Android_Hello", "Android_Share hi null"}));
  EXPECT_THROW(java.CallStatic("com.example.Plugin", "Android_Missing", {}),
               engine::JavaBridgeError);
}

TEST(DesktopJavaBridge, TheAndroidStandInRefusesWhatTheSystemClassesWould) {
  engine::DesktopJavaBridge java;
  using engine::JavaBridge;
  const engine::JavaObject activity =
      JavaBridge::AsObject(java.GetStaticField(JavaBridge::kPlayerClass, "currentActivity"), "a");
  EXPECT_TRUE(JavaBridge::AsObject(
                  java.CallMethod(activity, "getSystemService", {std::string("camera")}), "s")
                  .isNull())
      << "a service the system does not have is null";
  const engine::JavaObject vibrator = JavaBridge::AsObject(
      java.CallMethod(activity, "getSystemService", {std::string("vibrator")}), "s");
  // A long is not an int: the overload the arguments spell out must exist.
  EXPECT_THROW(java.CallMethod(vibrator, "vibrate", {std::int32_t{12}}), engine::JavaBridgeError);
  // The argument types, a long and an int, fit createOneShot, so here it is the value 300 that is
  // refused.
  EXPECT_THROW(java.CallStaticMethod("android.os.VibrationEffect", "createOneShot",
                                     {std::int64_t{12}, std::int32_t{300}}),
               engine::JavaBridgeError)
      << "an amplitude above 255";
  EXPECT_THROW(java.CallMethod(engine::JavaObject{}, "vibrate", {}), engine::JavaBridgeError);
  // The count of one also shows that the refused calls above did not register as vibrations.
  java.CallMethod(vibrator, "vibrate", {std::int64_t{12}});
  EXPECT_EQ(java.vibrationCount(), 1);

  // The level is changed on a live bridge and applies to the next lookup, even for the vibrator
  // object fetched earlier. Both members asked for below arrived with API level 26.
  java.android().sdkInt = 25;
  EXPECT_THROW(java.GetStaticField("android.os.VibrationEffect", "DEFAULT_AMPLITUDE"),
               engine::JavaBridgeError)
      << "no VibrationEffect before 26";
  EXPECT_THROW(java.CallMethod(vibrator, "hasAmplitudeControl", {}), engine::JavaBridgeError);
}

TEST(TraceRecorder, KeepsTheNewestEntriesAndReadsWhatIsNew) {
  engine::TraceRecorder rec(3);
  std::vector<std::string> live;
  rec.SetListener([&](const engine::TraceRecorder::Entry& e) { live.push_back(e.text); });
  rec.Write("trace", "one");
  // The mark stands after "one". Four entries follow, but with room for three "two" is pushed out
  // as well, so Since starts at "three" instead of failing on the lost entry.
  std::size_t mark = rec.Mark();
  for (const char* t : {"two", "three", "four", "five"}) rec.Write("event", t);
  auto since = rec.Since(mark);
  ASSERT_EQ(since.size(), 3u) << "only three are kept";
  EXPECT_EQ(since.front().text, "three");
  EXPECT_EQ(rec.Since(rec.Mark()).size(), 0u);
  EXPECT_EQ(rec.Texts("trace").size(), 0u) << "'one' was dropped";
  // The listener hears each entry as it is written, so it has all five although the recorder kept
  // three.
  EXPECT_EQ(live.size(), 5u);
}

class Receiver : public engine::Component, public engine::NativeMessageReceiver {
 public:
  Receiver() {
    // The text is appended rather than assigned, so a second delivery would show up as "xx".
    RegisterMessage("Hello_CallBack", [this](std::string_view t) { got += std::string(t); });
  }
  std::string got;
};

TEST(NativeMessages, GoToTheNamedObjectsReceivers) {
  engine::Debug::Clear();
  engine::Scene scene;
  auto* r = scene.CreateObject("Bridge").AddComponent<Receiver>();
  EXPECT_TRUE(engine::NativeMessageReceiver::Send(scene, "Bridge", "Hello_CallBack", "x"));
  EXPECT_EQ(r->got, "x");
  EXPECT_FALSE(engine::NativeMessageReceiver::Send(scene, "Bridge", "Other_CallBack", "y"));
  EXPECT_FALSE(engine::NativeMessageReceiver::Send(scene, "Nobody", "Hello_CallBack", "z"));
  EXPECT_EQ(r->got, "x");
  // One entry per failed Send: the first for a message the object has not registered, the second
  // for an object name the scene does not have.
  ASSERT_EQ(engine::Debug::Entries().size(), 2u);
  EXPECT_EQ(engine::Debug::Entries()[0].kind, engine::LogKind::Warning);
}

TEST(PlatformServices, AMissingServiceSaysHowToPlugItIn) {
  engine::PlatformServices::SetAds(nullptr);
  engine::PlatformServices::SetJava(nullptr);
  try {
    engine::PlatformServices::Ads();
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("PlatformServices::SetAds"), std::string::npos);
  }
  EXPECT_THROW(engine::PlatformServices::Java(), std::logic_error);
  // TryAds is the way to ask without risking the exception that Ads throws on an empty slot.
  EXPECT_EQ(engine::PlatformServices::TryAds(), nullptr);
  EXPECT_EQ(engine::PlatformServices::InternetReachability(),
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace
