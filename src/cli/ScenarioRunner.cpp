// Scenario commands.
#include "cli/ScenarioRunner.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

#include "cli/ScenarioCommands.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/SaveStore.h"
#include "engine/core/Services.h"

namespace cli {

void Fail(const std::string& msg) {
  throw ScenarioError(msg);
}

void Expect(const std::vector<std::string>& a, std::size_t min, std::size_t max,
            const char* usage) {
  // a[0] is the command itself.
  if (a.size() < min + 1 || a.size() > max + 1) Fail(std::string("usage: ") + usage);
}

double ParseNumber(const std::string& s, const char* what) {
  double v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) {
    Fail(std::string(what) + " must be a number, not \"" + s + "\"");
  }
  return v;
}

long long ParseInteger(const std::string& s, const char* what) {
  long long v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) {
    Fail(std::string(what) + " must be a whole number, not \"" + s + "\"");
  }
  return v;
}

std::vector<std::string> ScenarioRunner::Split(const std::string& line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::string word;
    if (line[i] == '"') {
      std::size_t end = line.find('"', i + 1);
      if (end == std::string::npos) Fail("a quoted word has no closing quote");
      word = line.substr(i + 1, end - i - 1);
      i = end + 1;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
    }
    words.push_back(std::move(word));
  }
  return words;
}

std::string ScenarioRunner::FormatFloat(float v) {
  char buf[32];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, p) : std::string("?");
}

ScenarioRunner::ScenarioRunner(scene::SessionOptions options, std::ostream& out) : out_(out) {
  engine::Debug::Clear();
  session_ = std::make_unique<scene::GameSession>(std::move(options));
  session_->Start();
  Register();
}

ScenarioRunner::~ScenarioRunner() = default;

int ScenarioRunner::Run(std::istream& in, const std::string& sourceName, std::ostream& err) {
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    try {
      Execute(line);
    } catch (const ScenarioError& e) {
      err << sourceName << ":" << number << ": " << e.what() << "\n";
      return 1;
    } catch (const std::exception& e) {
      // The game itself failed (a missing table record, a broken scene): say where.
      err << sourceName << ":" << number << ": the game stopped: " << e.what() << "\n";
      return 1;
    }
  }
  return 0;
}

void ScenarioRunner::Execute(const std::string& rawLine) {
  std::string line = rawLine.substr(0, rawLine.find('#'));
  auto words = Split(line);
  if (words.empty()) return;
  auto it = commands_.find(words[0]);
  if (it == commands_.end()) Fail("unknown command \"" + words[0] + "\"");
  it->second(words);
}

void ScenarioRunner::AddCommand(const std::string& name, Handler handler) {
  if (!commands_.emplace(name, std::move(handler)).second) {
    throw std::logic_error("ScenarioRunner: the command \"" + name + "\" is registered twice");
  }
}

void ScenarioRunner::Step() {
  if (!session_->running()) Fail("the game is not running (it quit); use start");
  session_->Tick(dt_);
  // The game asked to quit (the exit popup's button): it ends after this frame, as the window
  // would end it.
  if (engine::Application::quitRequested()) {
    engine::Application::ClearQuitRequest();
    session_->Quit();
    owedTime_ = 0;
  }
}

void ScenarioRunner::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    Step();
    if (!session_->running()) return;
  }
}

void ScenarioRunner::AdvanceTime(double seconds) {
  // Whole frames of the current dt, rounded to the nearest frame; what is left over (either
  // way) is carried to the next advance, so many small advances add up to one long one.
  owedTime_ += seconds;
  while (owedTime_ >= dt_ * 0.5) {
    Step();
    if (!session_->running()) return;
    owedTime_ -= dt_;
  }
}

engine::GameObject& ScenarioRunner::RequireObject(const std::string& path) {
  // "@NAME": the one live object of that name anywhere in the scene, active or not, so a
  // script need not spell out where the scene builder hung a button.
  // "@NAME/REST": REST is a path below that object ("@ExitPopup/Close").
  if (!path.empty() && path[0] == '@') {
    const std::string_view full = std::string_view(path).substr(1);
    const std::size_t slash = full.find('/');
    const std::string_view name = full.substr(0, slash);
    engine::GameObject* found = nullptr;
    int count = 0;
    for (const auto& obj : session_->scene().objects()) {
      if (!obj->alive() || obj->name != name) continue;
      found = obj.get();
      ++count;
    }
    if (count == 0) Fail("no object named \"" + std::string(name) + "\"");
    if (count > 1) {
      Fail(std::to_string(count) + " objects are named \"" + std::string(name) + "\": give a path");
    }
    if (slash == std::string_view::npos) return *found;
    engine::Transform* below = found->transform().Find(full.substr(slash + 1));
    if (!below) Fail("no object at \"" + path + "\"");
    return below->gameObject();
  }
  engine::GameObject* obj = session_->scene().FindPath(path);
  if (!obj) Fail("no object at \"" + path + "\"");
  return *obj;
}

void ScenarioRunner::PrintTree(const engine::GameObject& obj, int depth) {
  out_ << std::string(static_cast<std::size_t>(depth) * 2, ' ') << obj.name;
  if (!obj.activeSelf()) out_ << " (inactive)";
  if (!obj.components().empty()) {
    out_ << " [";
    bool first = true;
    for (auto& c : obj.components()) {
      out_ << (first ? "" : ", ") << c->typeName() << (c->enabled() ? "" : " (off)");
      first = false;
    }
    out_ << "]";
  }
  out_ << "\n";
  for (engine::Transform* child : obj.transform().children()) {
    PrintTree(child->gameObject(), depth + 1);
  }
}

void ScenarioRunner::PrintNewLog() {
  for (const auto& e : engine::Debug::Since(logMark_)) {
    out_ << "[" << engine::LogKindName(e.kind) << "] " << e.text << "\n";
  }
  logMark_ = engine::Debug::Mark();
}

void ScenarioRunner::Register() {
  commands_["seed"] = [](const Args& a) {
    Expect(a, 1, 1, "seed N");
    engine::Random::InitState(static_cast<std::uint64_t>(ParseInteger(a[1], "the seed")));
  };
  commands_["dt"] = [this](const Args& a) {
    Expect(a, 1, 1, "dt SECONDS");
    double v = ParseNumber(a[1], "dt");
    if (v <= 0 || v > 1) Fail("dt must be above 0 and at most 1 second");
    dt_ = static_cast<float>(v);
  };
  commands_["advance"] = [this](const Args& a) {
    Expect(a, 1, 1, "advance SECONDS");
    double v = ParseNumber(a[1], "the time");
    if (v < 0) Fail("advance needs a time of 0 or more");
    AdvanceTime(v);
  };
  commands_["frames"] = [this](const Args& a) {
    Expect(a, 1, 1, "frames N");
    long long n = ParseInteger(a[1], "the frame count");
    if (n < 0) Fail("frames needs a count of 0 or more");
    Frames(static_cast<int>(n));
  };
  commands_["store"] = [this](const Args& a) {
    if (a.size() < 2) Fail("usage: store set|get|dump ...");
    engine::SaveStore& s = session_->store();
    const std::string& verb = a[1];
    if (verb == "dump") {
      Expect(a, 1, 1, "store dump");
      for (const auto& e : s.Dump()) {
        out_ << e.key << "=" << e.value << " (" << engine::SaveTypeName(e.type) << ")\n";
      }
      return;
    }
    if (verb != "set" && verb != "get") Fail("usage: store set|get|dump ...");
    Expect(a, 4, 4, "store set|get KEY int|float|text VALUE");
    const std::string& key = a[2];
    const std::string& type = a[3];
    const std::string& value = a[4];
    if (type == "int") {
      int v = static_cast<int>(ParseInteger(value, "an int value"));
      if (verb == "set") {
        s.SetInt(key, v);
      } else {
        out_ << key << "=" << s.GetInt(key, v) << "\n";
      }
    } else if (type == "float") {
      float v = static_cast<float>(ParseNumber(value, "a float value"));
      if (verb == "set") {
        s.SetFloat(key, v);
      } else {
        out_ << key << "=" << FormatFloat(s.GetFloat(key, v)) << "\n";
      }
    } else if (type == "text") {
      if (verb == "set") {
        s.SetString(key, value);
      } else {
        out_ << key << "=" << s.GetString(key, value) << "\n";
      }
    } else {
      Fail("the type must be int, float or text, not \"" + type + "\"");
    }
  };
  commands_["log"] = [this](const Args& a) {
    Expect(a, 0, 0, "log");
    PrintNewLog();
  };
  commands_["clock"] = [this](const Args& a) {
    engine::ManualClock* clock = session_->manualClock();
    if (!clock) Fail("this session runs on the system clock");
    if (a.size() == 3 && a[1] == "set") {
      auto t = engine::DateTime::Parse(a[2]);
      if (!t) Fail("\"" + a[2] + "\" is not a date and time (yyyy-MM-dd HH:mm:ss)");
      clock->Set(*t);
    } else if (a.size() == 3 && a[1] == "advance") {
      clock->Advance(ParseNumber(a[2], "the time"));
    } else if (a.size() == 2 && a[1] == "show") {
      out_ << "clock=" << clock->Now().ToString() << "\n";
    } else {
      Fail("usage: clock set \"yyyy-MM-dd HH:mm:ss\" | clock advance SECONDS | clock show");
    }
  };
  commands_["app"] = [this](const Args& a) {
    Expect(a, 1, 1, "app pause|resume|quit");
    if (a[1] == "pause") {
      session_->Pause(true);
    } else if (a[1] == "resume") {
      session_->Pause(false);
    } else if (a[1] == "quit") {
      session_->Quit();
    } else {
      Fail("usage: app pause|resume|quit");
    }
  };
  commands_["restart"] = [this](const Args& a) {
    Expect(a, 0, 0, "restart");
    session_->Quit();
    session_->Start();
    owedTime_ = 0;
  };
  commands_["start"] = [this](const Args& a) {
    Expect(a, 0, 0, "start");
    if (session_->running()) Fail("the game is already running");
    session_->Start();
  };
  commands_["tree"] = [this](const Args& a) {
    Expect(a, 0, 1, "tree [PATH]");
    if (a.size() == 2) {
      PrintTree(RequireObject(a[1]), 0);
      return;
    }
    for (engine::GameObject* root : session_->scene().roots()) PrintTree(*root, 0);
  };
  commands_["touch"] = [this](const Args& a) {
    Expect(a, 2, 3, "touch X Y [FRAMES]");
    engine::Vector2 at(static_cast<float>(ParseNumber(a[1], "X")),
                       static_cast<float>(ParseNumber(a[2], "Y")));
    long long frames = a.size() == 4 ? ParseInteger(a[3], "FRAMES") : 1;
    if (frames < 1) Fail("touch needs at least 1 frame");
    auto& input = session_->scene().input();
    input.PressPointer(at);
    input.touches.push_back({0, at, {0, 0}, engine::TouchPhase::Began});
    Frames(static_cast<int>(frames));
    input.ReleasePointer();
    for (auto& t : input.touches) t.phase = engine::TouchPhase::Ended;
    Frames(1);
  };
  commands_["back"] = [this](const Args& a) {
    Expect(a, 0, 0, "back");
    session_->scene().input().backKeyDown = true;
    Frames(1);
  };
  commands_["objects"] = [this](const Args& a) {
    Expect(a, 0, 0, "objects");
    out_ << "objects=" << session_->scene().objectCount()
         << " pending_calls=" << session_->scene().pendingCallCount() << "\n";
  };
  commands_["echo"] = [this](const Args& a) {
    for (std::size_t i = 1; i < a.size(); ++i) out_ << (i > 1 ? " " : "") << a[i];
    out_ << "\n";
  };
  RegisterAreaCommands(*this);
}

}  // namespace cli
