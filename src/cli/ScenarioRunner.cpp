// Scenario commands.
#include "cli/ScenarioRunner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "cli/DataFolderCheck.h"
#include "cli/NumberText.h"
#include "cli/ScenarioCommands.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/SaveStore.h"
#include "engine/core/Services.h"

namespace cli {

// Turns script text into calls on a game session: Run reads the lines, Execute splits one into
// words and looks the first word up in a map of handlers, and the handlers act on the session and
// print to the output stream. Frames run through Step, one dt_ at a time, whether a command asks
// for a number of frames or for seconds. A command that cannot be carried out ends in a
// ScenarioError, which Run turns into a message with the line number kept in line_. Apart from
// echo the handlers need a session, so Execute calls session() before it looks a command up;
// StartSession builds the session, starts it, registers the handlers and runs one frame, in that
// order.
void Fail(const std::string& msg) {
  throw ScenarioError(msg);
}

// Handlers call this before they index a[1] and beyond, so it is what keeps a short line from
// being read past its end. touch passes 2 and 3, which lets a.size() be 3 or 4.
void Expect(const std::vector<std::string>& a, std::size_t min, std::size_t max,
            const char* usage) {
  // a[0] is the command itself.
  if (a.size() < min + 1 || a.size() > max + 1) Fail(std::string("usage: ") + usage);
}

double ParseNumber(const std::string& s, const char* what) {
  auto v = ReadNumber(s);
  if (!v) Fail(std::string(what) + " must be a number, not \"" + s + "\"");
  return *v;
}

float ParseFloat(const std::string& s, const char* what) {
  const double v = ParseNumber(s, what);
  // Tested while still a double: 1e39 is a finite double but beyond a float, and casting it would
  // be undefined.
  if (std::abs(v) > std::numeric_limits<float>::max()) {
    Fail(std::string(what) + " must be a number a float holds (-3.4e38 to 3.4e38), not \"" + s +
         "\"");
  }
  return static_cast<float>(v);
}

float ParseScreenCoordinate(const std::string& s, const char* what) {
  // Beyond a float's range a point is far off the screen either way; it stays off it.
  const double limit = std::numeric_limits<float>::max();
  // 1e39 becomes about 3.4e38 here instead of failing the line as in ParseFloat. The clamp works
  // on doubles, so that the cast gets a value within a float's range.
  return static_cast<float>(std::clamp(ParseNumber(s, what), -limit, limit));
}

long long ParseInteger(const std::string& s, const char* what) {
  auto v = ReadWholeNumber(s);
  if (!v) Fail(std::string(what) + " must be a whole number, not \"" + s + "\"");
  return *v;
}

long long ParseInteger(const std::string& s, const char* what, long long min, long long max) {
  auto v = ReadWholeNumber(s);
  // Both limits are allowed values. Text that is no whole number and a number out of range share
  // one message, so either way the script's writer sees the accepted range.
  if (!v || *v < min || *v > max) {
    Fail(std::string(what) + " must be a whole number from " + std::to_string(min) + " to " +
         std::to_string(max) + ", not \"" + s + "\"");
  }
  return *v;
}

// i is the read position; each turn skips blanks and then takes one quoted or bare word. The line
// `store set name text "a b" # note` gives five words, the last of them `a b`.
std::vector<std::string> ScenarioRunner::Split(const std::string& line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  auto blank = [&](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (i < line.size()) {
    while (i < line.size() && blank(line[i])) ++i;
    // The end is tested again because trailing blanks may have used up the line. A bare word stops
    // at a # as well, so `echo a#b` prints just a.
    if (i >= line.size() || line[i] == '#') break;
    std::string word;
    if (line[i] == '"') {
      // A quote counts only where a word starts: `a"b c"` gives the two words `a"b` and `c"`. Two
      // quotes in a row give an empty word, and text right after a closing quote starts a new
      // word.
      std::size_t end = line.find('"', i + 1);
      if (end == std::string::npos) Fail("a quoted word has no closing quote");
      word = line.substr(i + 1, end - i - 1);
      i = end + 1;
    } else {
      while (i < line.size() && !blank(line[i]) && line[i] != '#') word += line[i++];
    }
    words.push_back(std::move(word));
  }
  return words;
}

std::string ScenarioRunner::FormatFloat(float v) {
  char buf[32];
  // to_chars takes no notice of the locale, so the printed results do not change with it. It
  // writes no terminating zero, which is why the string is built from the range up to p.
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, p) : std::string("?");
}

ScenarioRunner::ScenarioRunner(scene::SessionOptions options, std::ostream& out, GameStart start)
    : out_(out), options_(std::move(options)) {
  // Worked out for the check alone: an empty dataDir stays empty in options_ and reaches the
  // session that way.
  const std::filesystem::path dataDir =
      options_.dataDir.empty() ? scene::GameSession::DefaultDataDir() : options_.dataDir;
  if (std::string problem = DataFolderProblem(dataDir); !problem.empty()) {
    throw DataFolderError(problem);
  }
  // The log is reached through static calls and is not part of this runner, so what an earlier
  // runner in the same process logged could otherwise appear at the first `log`.
  engine::Debug::Clear();
  // The one command that needs no game.
  commands_["echo"] = [this](const Args& a) {
    // The words come back joined by single blanks, so a run of blanks survives only inside a
    // quoted word.
    for (std::size_t i = 1; i < a.size(); ++i) out_ << (i > 1 ? " " : "") << a[i];
    out_ << "\n";
  };
  // A save file is opened (and its notice told) at once, whatever the script holds.
  if (start == GameStart::Now || options_.persistentSave) StartSession();
}

ScenarioRunner::~ScenarioRunner() = default;

// options_ is moved away here, so this runs once in a runner's life; later starts go through
// StartGame, which keeps the same session object. The frame comes last because Step works on
// session_.
void ScenarioRunner::StartSession() {
  session_ = std::make_unique<scene::GameSession>(std::move(options_));
  session_->Start();
  Register();
  Frames(1);  // the start-up frame
}

scene::GameSession& ScenarioRunner::session() {
  if (!session_) {
    // Its options went to the session that failed.
    if (startFailed_) throw std::logic_error("ScenarioRunner: the game failed to start");
    try {
      StartSession();
    } catch (...) {
      // Gone as it would be with an eager runner whose constructor failed.
      session_.reset();
      // Run reads this flag to let the exception out instead of blaming the script line, and a
      // further call of session() throws rather than building a game from emptied options.
      startFailed_ = true;
      throw;
    }
  }
  return *session_;
}

// Callers see to it that the game is not running: Restart quits it first and `start` refuses. The
// current dt, the registered commands and the log mark carry over into the new game.
void ScenarioRunner::StartGame() {
  session_->Start();
  Frames(1);
}

void ScenarioRunner::Restart() {
  if (session_->running()) session_->Quit();
  // What the last advance left over, at most half a frame either way, belongs to the old game and
  // must not shift the new one's frames.
  owedTime_ = 0;
  StartGame();
}

// Outside a repeat each line goes straight to Execute. Inside one, lines are collected in `block`,
// and `open` is a stack of the unclosed repeats with the innermost last; nothing of the block runs
// until the outermost `end` arrives.
int ScenarioRunner::Run(std::istream& in, const std::string& sourceName, std::ostream& err) {
  // Lines run as they are read, so that `run -` answers each typed line at once; a repeat
  // block is read to its `end` first.
  std::vector<ScriptLine> block;
  std::vector<std::size_t> open;  // the repeat lines in `block` whose `end` is still to come
  std::string text;
  int number = 0;
  try {
    while (std::getline(in, text)) {
      // Set before Split, because an unclosed quote fails in there and the message needs this
      // line's number.
      line_ = ++number;
      if (!text.empty() && text.back() == '\r') text.pop_back();
      const std::vector<std::string> words = Split(text);
      const std::string first = words.empty() ? std::string() : words[0];
      if (first == "repeat") {
        Expect(words, 1, 1, "repeat N ... end");
        const long long times = ParseInteger(words[1], "the repeat count", 0, 1000000);
        // Taken before the push, so it is the index this repeat line is about to get.
        open.push_back(block.size());
        block.push_back({number, text, times, 0});
      } else if (first == "end") {
        Expect(words, 0, 0, "end (of a repeat N block)");
        if (open.empty()) Fail("end without a repeat N before it");
        // Tells the innermost open repeat where its body stops: for repeat, echo, end at indexes 0
        // to 2, block[0].end becomes 2. Indexes are kept rather than pointers because `block`
        // moves its elements as it grows.
        block[open.back()].end = block.size();
        block.push_back({number, text, 0, 0});
        open.pop_back();
        if (open.empty()) {
          RunLines(block, 0, block.size());
          block.clear();
        }
      } else if (!open.empty()) {
        block.push_back({number, text, 0, 0});
      } else {
        Execute(text);
      }
    }
    if (!open.empty()) {
      // The input ended inside a block; the message points at the innermost unclosed repeat, not
      // at the last line read.
      line_ = block[open.back()].number;
      Fail("this repeat has no end");
    }
  } catch (const ScenarioError& e) {
    // ScenarioError is a std::exception too, so its handler has to stand first, or a bad command
    // would be reported as the game stopping.
    err << sourceName << ":" << line_ << ": " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    if (startFailed_) throw;  // not this line's fault: the game did not start
    // The game itself failed (a missing table record, a broken scene): say where.
    err << sourceName << ":" << line_ << ": the game stopped: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

void ScenarioRunner::RunLines(const std::vector<ScriptLine>& lines, std::size_t from,
                              std::size_t to) {
  for (std::size_t i = from; i < to; ++i) {
    const ScriptLine& line = lines[i];
    // Ordinary lines and `end` lines carry 0 here and a repeat's `end` lies after it, so the test
    // holds for repeat lines alone.
    if (line.end > i) {  // a repeat: its body, then on after its `end`
      // For repeat 2, repeat 3, echo, end, end at indexes 0 to 4 the outer line has end 4 and the
      // inner one 3, and the echo runs six times. The `end` lines themselves are stepped over.
      for (long long k = 0; k < line.repeats; ++k) RunLines(lines, i + 1, line.end);
      i = line.end;
      continue;
    }
    // Set for each executed line, so that a failure inside a block names the line that failed and
    // not the `end` that set the block going.
    line_ = line.number;
    Execute(line.text);
  }
}

void ScenarioRunner::Execute(const std::string& line) {
  auto words = Split(line);
  if (words.empty()) return;
  // Every line but an echo meets a game that is up.
  if (words[0] != "echo") session();
  // Run handles both words itself, so they get this far when Execute is called directly with a
  // single line, where there is no block to collect.
  if (words[0] == "repeat" || words[0] == "end") {
    Fail("repeat N ... end blocks run only in a script (ScenarioRunner::Run)");
  }
  // The lookup has to follow session(), since until the game starts the map holds echo alone.
  auto it = commands_.find(words[0]);
  if (it == commands_.end()) Fail("unknown command \"" + words[0] + "\"");
  it->second(words);
}

void ScenarioRunner::AddCommand(const std::string& name, Handler handler) {
  // emplace leaves an existing entry as it is and reports it, so a name used twice stops the
  // start-up instead of one handler quietly replacing the other.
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
    // The request is kept in engine::Application, outside the session; left standing, it would end
    // the next game after its first frame.
    engine::Application::ClearQuitRequest();
    session_->Quit();
    // AdvanceTime returns on a quit without taking this frame off, so the debt is cleared here.
    owedTime_ = 0;
  }
}

void ScenarioRunner::Frames(long long n) {
  for (long long i = 0; i < n; ++i) {
    Step();
    // A quit part way is a normal end and the remaining frames are dropped; one more Step would
    // fail the line.
    if (!session_->running()) return;
  }
}

long long ScenarioRunner::ParseFrames(const std::string& s, const char* what, long long min,
                                      const char* tooFew) const {
  const long long n = ParseInteger(s, what);
  if (n < min) Fail(tooFew);
  // At the starting dt of 1/60 this is about 1.89 billion frames, at a dt of 1 it is 31536000.
  const auto most = static_cast<long long>(kMaxAdvanceSeconds / dt_);
  if (n > most) {
    Fail(std::string(what) + " must be at most " + std::to_string(most) +
         " (a game year of frames at dt " + FormatFloat(dt_) + "), not \"" + s + "\"");
  }
  return n;
}

void ScenarioRunner::AdvanceTime(double seconds) {
  // Whole frames of the current dt, rounded to the nearest frame; what is left over (either
  // way) is carried to the next advance, so many small advances add up to one long one.
  owedTime_ += seconds;
  // With dt 0.25, an advance of 0.4 runs two frames and leaves -0.1 owed; a second one brings the
  // debt to 0.3, runs one frame and leaves 0.05. That makes three frames for 0.8 seconds.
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
    // Without a slash find gives npos and substr takes the whole text, so `@NAME` and `@NAME/REST`
    // share the search below.
    const std::string_view name = full.substr(0, slash);
    engine::GameObject* found = nullptr;
    int count = 0;
    // Goes on after the first hit, because a second live object of that name has to be noticed and
    // refused.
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

// Depth first, each parent before its children. `tree PATH` starts at depth 0 too, so a subtree
// prints flush left wherever it hangs in the scene.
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
  // Moved only after printing, so the next `log` begins where this one stopped.
  logMark_ = engine::Debug::Mark();
}

// The handlers use session_ directly, because Execute has called session() before it runs one of
// them.
void ScenarioRunner::Register() {
  commands_["seed"] = [](const Args& a) {
    Expect(a, 1, 1, "seed N");
    // Not read with ParseInteger, whose long long ends at 9223372036854775807, about half of the
    // range a seed may have.
    auto seed = ReadUnsignedNumber(a[1]);
    if (!seed) {
      Fail("the seed must be a whole number from 0 to 18446744073709551615, not \"" + a[1] + "\"");
    }
    engine::Random::InitState(*seed);
  };
  commands_["dt"] = [this](const Args& a) {
    Expect(a, 1, 1, "dt SECONDS");
    double v = ParseNumber(a[1], "dt");
    if (v < kMinDt || v > 1) Fail("dt must be from 0.0001 to 1 second, not " + a[1]);
    // Time still owed is kept and runs later in frames of the new length.
    dt_ = static_cast<float>(v);
  };
  commands_["advance"] = [this](const Args& a) {
    Expect(a, 1, 1, "advance SECONDS");
    double v = ParseNumber(a[1], "the time");
    if (v < 0) Fail("advance needs a time of 0 or more");
    if (v > kMaxAdvanceSeconds) {
      Fail("advance runs at most a game year (31536000 seconds) at a time, not " + a[1]);
    }
    AdvanceTime(v);
  };
  commands_["frames"] = [this](const Args& a) {
    Expect(a, 1, 1, "frames N");
    Frames(ParseFrames(a[1], "the frame count", 0, "frames needs a count of 0 or more"));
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
    // `get` needs a VALUE as well, which it hands to the store's getter as the fallback, so both
    // verbs take exactly four arguments. `dump` takes none and is dealt with above.
    Expect(a, 4, 4, "store set|get KEY int|float|text VALUE");
    const std::string& key = a[2];
    const std::string& type = a[3];
    const std::string& value = a[4];
    if (type == "int") {
      const int v = static_cast<int>(ParseInteger(
          value, "an int value", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
      if (verb == "set") {
        s.SetInt(key, v);
      } else {
        out_ << key << "=" << s.GetInt(key, v) << "\n";
      }
    } else if (type == "float") {
      const float v = ParseFloat(value, "a float value");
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
    // The date and time must arrive as one word, so a script has to quote them; unquoted, the
    // blank makes a fourth word and the usage message appears.
    if (a.size() == 3 && a[1] == "set") {
      auto t = engine::DateTime::Parse(a[2]);
      if (!t) Fail("\"" + a[2] + "\" is not a date and time (yyyy-MM-dd HH:mm:ss)");
      clock->Set(*t);
    } else if (a.size() == 3 && a[1] == "advance") {
      try {
        clock->Advance(ParseNumber(a[2], "the time"));
      } catch (const std::out_of_range& e) {
        Fail(e.what());  // an offset the calendar cannot hold: the clock stays where it was
      }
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
    Restart();
  };
  commands_["start"] = [this](const Args& a) {
    Expect(a, 0, 0, "start");
    // Starting a running game would start the same session twice; `restart` is the command that
    // quits it first.
    if (session_->running()) Fail("the game is already running");
    StartGame();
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
    const engine::Vector2 at(ParseScreenCoordinate(a[1], "X"), ParseScreenCoordinate(a[2], "Y"));
    const long long frames =
        a.size() == 4 ? ParseFrames(a[3], "FRAMES", 1, "touch needs at least 1 frame") : 1;
    auto& input = session_->scene().input();
    // The touch is fed in both as the pointer and as an entry in `touches`, so game code that
    // reads either one meets it.
    input.PressPointer(at);
    input.touches.push_back({0, at, {0, 0}, engine::TouchPhase::Began});
    Frames(frames);
    input.ReleasePointer();
    // The release gets a frame of its own in which the game can see the touch end, so `touch X Y
    // 3` runs four frames.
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
  // Last, so that an area that reuses one of the names above is caught by AddCommand; the
  // assignments above do not check.
  RegisterAreaCommands(*this);
}

}  // namespace cli
