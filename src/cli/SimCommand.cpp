// `tycoon sim`: the balance simulator. Plays one game per seed with a bot (SimGame), each game
// in a process of its own (`tycoon sim-one`, this same program started again), as many at a
// time as --jobs says, then merges what they wrote into DIR: milestones.csv, timeline.csv,
// report.md and the plot pacing.png (through gnuplot, when it is installed). With --jobs 1 the
// games run one after another in this process.
//
// A child tells its progress on its standard output, a line "progress SECONDS" every game
// minute; its records go to files in DIR/parts, which are merged and removed at the end.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/Commands.h"
#include "cli/DataFolderCheck.h"
#include "cli/NumberText.h"
#include "sim/IncomeProbe.h"
#include "sim/SimGame.h"
#include "sim/SimRecords.h"
#include "sim/SimReport.h"

// Plays seeds 1 to N with a bot and merges their records into one set of results. Whether the
// games run in PlayHere or in PlayInChildren, each leaves two part files without headers in the
// output folder, and Sim reads these back in seed order, so the order in which games finish does
// not change the result files. A child sends only its progress through a pipe and reports success
// by its exit code. The option parser fills the shared settings before a handler reads them. The
// income probe stands apart from all this and prints what it measured.
extern char** environ;

namespace cli {
namespace {

namespace fs = std::filesystem;

// One object serves both `sim` and `sim-one`: bot and hours are read by both, seeds, jobs and out
// by `sim`, the last two by `sim-one`. The values given here stand when an option is left out.
struct SimSettings {
  std::string bot = "cheapest";
  double hours = 12;
  long long seeds = 8;
  long long jobs = 0;  // 0: every core
  std::string out = "sim-out";
  // sim-one
  std::string milestones;
  std::string timeline;
};

// The parent builds these names and hands them to the child as arguments, so both sides agree on
// them. Seed 3 and "timeline" give parts/seed-3.timeline.csv below `out`.
fs::path PartPath(const fs::path& out, std::uint64_t seed, const char* what) {
  return out / "parts" / ("seed-" + std::to_string(seed) + "." + what + ".csv");
}

// Writes one game's rows (no header) to its two part files.
bool WriteParts(const sim::GameRecord& record, const fs::path& milestones, const fs::path& timeline,
                std::ostream& err) {
  std::ofstream m(milestones), t(timeline);
  sim::WriteMilestoneRows(m, record);
  sim::WriteTimelineRows(t, record);
  // Closed before the test below, because a full disk may show only when the buffered rows are
  // flushed. A failed open, write or close leaves the stream failed, so the one test covers them
  // all.
  m.close();
  t.close();
  if (!m || !t) {
    err << "tycoon sim: cannot write " << milestones.string() << " or " << timeline.string()
        << "\n";
    return false;
  }
  return true;
}

// Redraws a single line by returning to its start with \r. Whether to draw is settled once, by
// standard error being a terminal, so messages sent to a file are not mixed with bars.
class ProgressBar {
 public:
  ProgressBar(std::ostream& err, double total, long long games)
      : err_(err), total_(total), games_(games), shown_(isatty(STDERR_FILENO) != 0) {}
  void Show(double done, long long finished) {
    if (!shown_) return;
    // The clamp keeps both string lengths below from going negative should the reported progress
    // overshoot. Half of the total fills 20 of the 40 places, and a total of 0 counts as complete.
    const double f = total_ > 0 ? std::clamp(done / total_, 0.0, 1.0) : 1;
    const int width = 40;
    const int filled = static_cast<int>(f * width);
    err_ << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
         << std::string(static_cast<std::size_t>(width - filled), '.') << "] "
         << static_cast<int>(f * 100) << "%  " << finished << "/" << games_ << " games"
         << std::flush;
  }
  void Done() {
    if (shown_) err_ << "\n";
  }

 private:
  std::ostream& err_;
  double total_;
  long long games_;
  bool shown_;
};

// Children are started from the running binary itself, whatever name or PATH it was called with.
// If the link cannot be read its own path serves, since it still leads to this program up to the
// moment the child replaces its image.
std::string ProgramPath() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("/proc/self/exe") : exe.string();
}

// Needed because posix_spawn takes a path and does not search PATH. An empty entry means the
// current directory, as in a shell; an empty result means that nothing was found.
std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const fs::path candidate = fs::path(dir.empty() ? "." : dir) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

// Runs a program with `args` (args[0] is its name); its standard output goes to `outFd` when
// that is not -1. Returns the process id, or -1 with errno set.
pid_t Spawn(const std::string& program, const std::vector<std::string>& args, int outFd,
            int closeFd) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // File actions run in the child in the order they are added: first the write end becomes its
  // standard output, then closeFd, an end that only the parent uses, is closed. Passing -1 skips
  // either step.
  if (outFd >= 0) posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
  if (closeFd >= 0) posix_spawn_file_actions_addclose(&actions, closeFd);
  std::vector<char*> argv;
  // argv points into the strings of `args`, which therefore have to outlive the call. The cast
  // only meets the char* signature; posix_spawn does not change the strings.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    // posix_spawn returns its error code instead of setting errno, and the callers print errno.
    errno = rc;
    return -1;
  }
  return pid;
}

// One running game: `fd` is the read end of its pipe, `done` the game seconds it last reported,
// and `pending` the start of a line whose newline has not arrived yet.
struct Child {
  pid_t pid = -1;
  int fd = -1;
  std::uint64_t seed = 0;
  double done = 0;
  std::string pending;
};

// Plays every seed in child processes, at most `jobs` at a time. False after a message.
bool PlayInChildren(const SimSettings& s, const fs::path& dataDir, const fs::path& out,
                    long long jobs, ProgressBar& bar, std::ostream& err) {
  const std::string program = ProgramPath();
  std::vector<Child> running;
  std::uint64_t next = 1;
  const auto last = static_cast<std::uint64_t>(s.seeds);
  double finishedSeconds = 0;
  long long finished = 0;
  bool ok = true;
  // Each turn fills the free places with new games, waits for output, reads once from each child
  // that has some and redraws the bar. It ends when every seed has been started and has finished,
  // or at the first failure.
  while (ok && (next <= last || !running.empty())) {
    while (next <= last && static_cast<long long>(running.size()) < jobs) {
      int fds[2];
      if (pipe(fds) != 0) {
        err << "tycoon sim: cannot make a pipe: " << std::strerror(errno) << "\n";
        ok = false;
        break;
      }
      // A later child inherits what the parent holds open across exec; this flag keeps the read
      // ends of the other games out of it.
      fcntl(fds[0], F_SETFD, FD_CLOEXEC);
      const std::vector<std::string> args = {
          "tycoon",       "sim-one",
          "--bot",        s.bot,
          "--hours",      NumberText(s.hours),
          "--seed",       std::to_string(next),
          "--data-dir",   dataDir.string(),
          "--milestones", PartPath(out, next, "milestones").string(),
          "--timeline",   PartPath(out, next, "timeline").string()};
      const pid_t pid = Spawn(program, args, fds[1], fds[0]);
      // The parent's copy of the write end has to go at once. While a copy is open anywhere the
      // read end never reports end of file, and the next child would inherit this one.
      close(fds[1]);
      if (pid < 0) {
        err << "tycoon sim: cannot start " << program << ": " << std::strerror(errno) << "\n";
        close(fds[0]);
        ok = false;
        break;
      }
      running.push_back({pid, fds[0], next, 0, {}});
      ++next;
    }
    // Nothing is running here only when no game could be started; poll would then wait half a
    // second for nobody.
    if (running.empty()) break;
    std::vector<pollfd> polls;
    for (const Child& c : running) polls.push_back({c.fd, POLLIN, 0});
    // Waits at most 500 ms. A signal may cut the wait short, which is no failure: revents were set
    // to 0 above, so nothing is read and the next turn polls again.
    if (poll(polls.data(), polls.size(), 500) < 0 && errno != EINTR) {
      err << "tycoon sim: " << std::strerror(errno) << "\n";
      ok = false;
    }
    // polls[i] belongs to running[i], and an ended child is erased, so the walk goes from back to
    // front. Erasing 1 of three moves 2 down, but 2 has been handled already and 0 still matches.
    for (std::size_t i = running.size(); i-- > 0;) {
      if (!(polls[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Child& c = running[i];
      char buf[4096];
      // Bytes still in the pipe when a child ends are delivered first; only the 0 that follows
      // them counts as its end.
      const ssize_t n = read(c.fd, buf, sizeof buf);
      if (n > 0) {
        c.pending.append(buf, static_cast<std::size_t>(n));
        // A read may stop anywhere. "progress 60", a newline and "progr" give one whole line, and
        // "progr" waits in `pending` for the rest.
        for (std::size_t at; (at = c.pending.find('\n')) != std::string::npos;) {
          const std::string line = c.pending.substr(0, at);
          c.pending.erase(0, at + 1);
          // substr(9) skips the nine characters of "progress ". Other lines are ignored, and a
          // number that does not read leaves the last value standing.
          if (line.rfind("progress ", 0) == 0) {
            if (auto v = ReadNumber(line.substr(9))) c.done = *v;
          }
        }
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      // The child closed its output: it has ended.
      close(c.fd);
      int status = 0;
      // Collects the exit status and lets the system drop the ended process. `sim-one` returns 0
      // only when WriteParts succeeded, so a zero status means that the part files were written.
      waitpid(c.pid, &status, 0);
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        err << "tycoon sim: the game of seed " << c.seed << " failed ("
            << (WIFEXITED(status) ? "exit code " + std::to_string(WEXITSTATUS(status))
                                  : "signal " + std::to_string(WTERMSIG(status)))
            << ")\n";
        ok = false;
      }
      // The game's full time takes the place of its last report, which goes with the entry erased
      // below.
      finishedSeconds += s.hours * 3600;
      ++finished;
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
    }
    double done = finishedSeconds;
    for (const Child& c : running) done += c.done;
    bar.Show(done, finished);
  }
  // After a failure the other games are stopped: their results would not be used.
  for (Child& c : running) {
    // Children are left here only after a failure, as the loop otherwise runs until none is. Each
    // is waited for after the signal, so no ended process stays behind.
    kill(c.pid, SIGTERM);
    close(c.fd);
    waitpid(c.pid, nullptr, 0);
  }
  return ok;
}

// Goes through the same part files as the children do, so Sim merges both ways alike. Each seed
// gets a SimGame of its own, gone before the next is built.
bool PlayHere(const SimSettings& s, sim::BotKind bot, const fs::path& dataDir, const fs::path& out,
              ProgressBar& bar, std::ostream& err) {
  for (std::uint64_t seed = 1; seed <= static_cast<std::uint64_t>(s.seeds); ++seed) {
    // The seeds finished so far at their full length: at seed 3 of 12 hours this is 2 * 43200 =
    // 86400 game seconds.
    const double before = static_cast<double>(seed - 1) * s.hours * 3600;
    sim::SimGame game({seed, bot, s.hours, dataDir});
    const sim::GameRecord record = game.Play(
        [&](double seconds) { bar.Show(before + seconds, static_cast<long long>(seed - 1)); });
    if (!WriteParts(record, PartPath(out, seed, "milestones"), PartPath(out, seed, "timeline"),
                    err)) {
      return false;
    }
  }
  return true;
}

// Looks beside the program first and then, in a build that defines TYCOON_SOURCE_DIR, in the
// source tree. An empty path means that neither place has the script.
fs::path PlotScript() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path beside = exe.parent_path() / "tools" / "plot_pacing.gp";
    if (fs::exists(beside)) return beside;
  }
#ifdef TYCOON_SOURCE_DIR
  const fs::path source = fs::path(TYCOON_SOURCE_DIR) / "tools" / "plot_pacing.gp";
  if (fs::exists(source)) return source;
#endif
  return {};
}

// Draws pacing.png; says on `out` what became of it.
void Plot(const fs::path& dir, long long seeds, std::ostream& out) {
  const std::string gnuplot = FindOnPath("gnuplot");
  const fs::path script = PlotScript();
  // A missing plot is no failure of the run: Plot returns nothing, and Sim still ends with 0.
  if (gnuplot.empty() || script.empty()) {
    out << "pacing.png not drawn: "
        << (gnuplot.empty() ? "gnuplot is not installed (scripts/setup installs gnuplot-nox)"
                            : "tools/plot_pacing.gp is missing")
        << "; the CSVs and the report are written\n";
    return;
  }
  std::string list;
  for (long long s = 1; s <= seeds; ++s) list += (s > 1 ? " " : "") + std::to_string(s);
  const fs::path png = dir / "pacing.png";
  // gnuplot carries out the -e text before the script, so the script finds its input, its output
  // and the seeds in these three variables. Three seeds give seeds='1 2 3'.
  const std::string vars = "timeline='" + (dir / "timeline.csv").string() + "'; out='" +
                           png.string() + "'; seeds='" + list + "'";
  const pid_t pid = Spawn(gnuplot, {"gnuplot", "-e", vars, script.string()}, -1, -1);
  int status = 0;
  // The order matters: `status` means something only once the start and the wait have both worked.
  if (pid < 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    out << "pacing.png not drawn: gnuplot failed; the CSVs and the report are written\n";
    return;
  }
  out << "pacing.png: " << png.string() << "\n";
}

int Sim(const SimSettings& s, const scene::SessionOptions& session, CommandContext& ctx) {
  // BotCheck has refused unknown names while the options were parsed, so *bot holds a value below.
  const auto bot = sim::ParseBotKind(s.bot);
  const fs::path dataDir =
      session.dataDir.empty() ? scene::GameSession::DefaultDataDir() : session.dataDir;
  // Checked once, before a folder is made or a child started, so that a bad data folder gives one
  // message instead of one from each game.
  if (std::string problem = DataFolderProblem(dataDir); !problem.empty()) {
    ctx.err << "tycoon sim: " << problem << "\n";
    return 1;
  }
  const fs::path out = s.out;
  std::error_code ec;
  fs::create_directories(out / "parts", ec);
  if (ec) {
    ctx.err << "tycoon sim: cannot make " << (out / "parts").string() << ": " << ec.message()
            << "\n";
    return 1;
  }
  // hardware_concurrency may return 0 when it cannot tell, hence the floor of 1.
  const long long cores = std::max(1u, std::thread::hardware_concurrency());
  // Never more jobs than games: 16 cores and 8 seeds make 8. A single seed makes 1 and is played
  // in this process.
  const long long jobs = std::min(s.jobs > 0 ? s.jobs : cores, s.seeds);
  ProgressBar bar(ctx.err, static_cast<double>(s.seeds) * s.hours * 3600, s.seeds);
  const auto start = std::chrono::steady_clock::now();
  const bool ok = jobs <= 1 ? PlayHere(s, *bot, dataDir, out, bar, ctx.err)
                            : PlayInChildren(s, fs::absolute(dataDir), out, jobs, bar, ctx.err);
  bar.Done();
  // Leaves before the result files are opened, so those of an earlier run in the same folder stay
  // as they were.
  if (!ok) return 1;
  // Taken before merging and plotting, so the speed printed at the end covers the playing alone.
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::vector<sim::GameRecord> games;
  std::ofstream milestones(out / "milestones.csv"), timeline(out / "timeline.csv");
  milestones << sim::kMilestonesHeader << "\n";
  timeline << sim::kTimelineHeader << "\n";
  for (std::uint64_t seed = 1; seed <= static_cast<std::uint64_t>(s.seeds); ++seed) {
    std::ifstream m(PartPath(out, seed, "milestones")), t(PartPath(out, seed, "timeline"));
    std::string error;
    std::vector<sim::GameRecord> one;
    if (!m || !t || !sim::ReadMilestoneRows(m, one, error) ||
        !sim::ReadTimelineRows(t, one, error)) {
      ctx.err << "tycoon sim: the records of seed " << seed << " cannot be read"
              << (error.empty() ? "" : ": " + error) << "\n";
      return 1;
    }
    // A game that wrote no rows gets an empty record, so that `games` holds one entry for every
    // seed.
    if (one.empty()) one.push_back({seed, *bot, {}, {}});
    // Both rows have to be written before the record is moved into `games` below.
    sim::WriteMilestoneRows(milestones, one.front());
    sim::WriteTimelineRows(timeline, one.front());
    games.push_back(std::move(one.front()));
  }
  milestones.close();
  timeline.close();
  std::ofstream report(out / "report.md");
  sim::WriteReport(report, games, *bot, s.hours);
  report.close();
  // Tested after the closes, so that rows which were still buffered until then count too.
  if (!milestones || !timeline || !report) {
    ctx.err << "tycoon sim: cannot write the results into " << out.string() << "\n";
    return 1;
  }
  // Removed only once all three result files are written, so a merge that fails leaves the parts
  // in place. A failed removal is put into `ec` and does not fail the run.
  fs::remove_all(out / "parts", ec);

  // 8 games of 12 hours are 345600 game seconds; played in 60 s on 4 processes they give 345600 /
  // 60 / 4 = 1440 per process.
  const double gameSeconds = static_cast<double>(s.seeds) * s.hours * 3600;
  ctx.out << "played " << s.seeds << " games of " << NumberText(s.hours) << " game hours in "
          << NumberText(std::round(wall * 10) / 10) << " s on " << jobs
          << (jobs == 1 ? " process" : " processes") << ": "
          << NumberText(std::round(gameSeconds / wall / static_cast<double>(jobs)))
          << " game-seconds per wall-second per process\n";
  ctx.out << "written: " << (out / "milestones.csv").string() << ", "
          << (out / "timeline.csv").string() << ", " << (out / "report.md").string() << "\n";
  Plot(out, s.seeds, ctx.out);
  ctx.out << sim::SummaryLine(sim::SummariseLevelUps(games)) << "\n";
  return 0;
}

// An empty text accepts the value, any other is the error shown. `sim` and `sim-one` both use this
// check, which is why they can dereference what ParseBotKind returns.
CLI::Validator BotCheck() {
  return CLI::Validator(
      [](std::string& name) -> std::string {
        return sim::ParseBotKind(name) ? "" : "needs cheapest, roi or player, not \"" + name + "\"";
      },
      "");
}

}  // namespace

void AddSimCommands(CommandLine& commandLine) {
  // Shared because the handlers run after this function has returned, while the options write into
  // the same object during parsing.
  auto s = std::make_shared<SimSettings>();
  CLI::App& simCommand = commandLine.AddCommand(
      "sim",
      "Play the real game headless with a bot, one game per seed, and write the pacing: "
      "milestones.csv, timeline.csv, report.md and pacing.png in --out",
      [&commandLine, s](CommandContext& ctx) { return Sim(*s, commandLine.game().session, ctx); });
  simCommand.add_option("--bot", s->bot, "cheapest, roi or player (default cheapest)")
      ->type_name("BOT")
      ->check(BotCheck());
  AddNumberOption(simCommand, "--hours", s->hours, 0.001, 10000,
                  "Game hours each game plays (default 12)");
  AddWholeNumberOption(simCommand, "--seeds", s->seeds, 1, 10000,
                       "How many games, seeds 1 to N (default 8)");
  // 0 lies outside the allowed range, so it stands only when the option is left out, and Sim then
  // takes every core.
  AddWholeNumberOption(simCommand, "--jobs", s->jobs, 1, 1024,
                       "Games played at once, each in a process (default: every core)");
  simCommand.add_option("--out", s->out, "The folder for the results (default sim-out)")
      ->type_name("DIR");
  simCommand
      .add_option("--data-dir", commandLine.game().session.dataDir,
                  "The game's data folder, with ExcelData/ (default: data/ by the program)")
      ->type_name("DIR");

  // One game, for `sim`'s worker processes.
  CLI::App& one = commandLine.AddCommand("sim-one", "", [&commandLine, s](CommandContext& ctx) {
    const scene::SessionOptions& session = commandLine.game().session;
    sim::SimGame game({session.seed, *sim::ParseBotKind(s->bot), s->hours, session.dataDir});
    // std::endl flushes each report. Output to a pipe is otherwise held back until the buffer
    // fills, and the parent's bar would stand still.
    const sim::GameRecord record = game.Play(
        [&ctx](double seconds) { ctx.out << "progress " << NumberText(seconds) << std::endl; });
    // The exit code is what PlayInChildren judges the game by.
    return WriteParts(record, s->milestones, s->timeline, ctx.err) ? 0 : 1;
  });
  one.group("");  // not listed: `sim` starts it
  one.add_option("--bot", s->bot)->check(BotCheck());
  AddNumberOption(one, "--hours", s->hours, 0.001, 10000, "");
  one.add_option("--milestones", s->milestones)->required();
  one.add_option("--timeline", s->timeline)->required();
  commandLine.AddGameOptions(one);

  // One income probe: what the park and the city pay per minute at fixed levels, for
  // tools/upgrade_worth.sh, which compares every level of a kind with the one below.
  auto probe = std::make_shared<sim::IncomeProbeOptions>();
  // Kept apart from `probe` because it is turned into seconds first: the default 30 becomes 1800.
  auto minutes = std::make_shared<double>(30);
  auto only = std::make_shared<std::string>();
  CLI::App& income = commandLine.AddCommand(
      "sim-income",
      "Measure what the park and the city pay per game minute at fixed upgrade levels and park "
      "stages, untouched from a fresh save; prints \"income_per_minute X\", then what the park "
      "(\"park_per_minute X\", of it the tram's stop: \"endpoint_per_minute X\") and the city "
      "(\"city_per_minute X\") paid",
      [&commandLine, probe, minutes, only](CommandContext& ctx) {
        const scene::SessionOptions& session = commandLine.game().session;
        // A copy, so that the values the options wrote into `probe` stay as they were parsed.
        sim::IncomeProbeOptions o = *probe;
        // The check on --only has refused other words already, so the result can be dereferenced.
        // Empty means that the option was left out, and o.only keeps its default.
        if (!only->empty()) o.only = *sim::ParseIncomeSides(*only);
        o.seed = session.seed;
        o.dataDir = session.dataDir;
        o.seconds = *minutes * 60;
        if (std::string problem = DataFolderProblem(
                o.dataDir.empty() ? scene::GameSession::DefaultDataDir() : o.dataDir);
            !problem.empty()) {
          ctx.err << "tycoon sim-income: " << problem << "\n";
          return 1;
        }
        const sim::IncomeProbeResult r = sim::MeasureIncome(o);
        // The first line is what the tools read; keep it first.
        ctx.out << "income_per_minute " << NumberText(r.perMinute) << "\n"
                << "park_per_minute " << NumberText(r.parkPerMinute) << "\n"
                << "city_per_minute " << NumberText(r.cityPerMinute) << "\n"
                << "endpoint_per_minute " << NumberText(r.endPointPerMinute) << "\n";
        return 0;
      });
  AddWholeNumberOption(income, "--tools", probe->tools, 1, 20, "Tools level (default 1)");
  AddWholeNumberOption(income, "--speed", probe->speed, 1, 20, "Speed level (default 1)");
  AddWholeNumberOption(income, "--garbage", probe->garbage, 1, 20, "Garbage level (default 1)");
  AddWholeNumberOption(income, "--stages", probe->stages, 1, 6, "Park stages built (default 1)");
  AddNumberOption(income, "--minutes", *minutes, 0.1, 10000, "Game minutes measured (default 30)");
  AddNumberOption(income, "--warmup", probe->warmupSeconds, 0, 100000,
                  "Game seconds played first and not counted (default 120)");
  income
      .add_option("--only", *only,
                  "Play one side, the other switched off: park (no street, no cleaner) or city "
                  "(no visitors, no tram stop)")
      ->type_name("park|city")
      ->check(CLI::Validator(
          [](std::string& side) -> std::string {
            return sim::ParseIncomeSides(side) ? "" : "needs park or city, not \"" + side + "\"";
          },
          ""));
  commandLine.AddGameOptions(income);
}

}  // namespace cli
