// What a killed game leaves behind. A child process plays frames (each frame writes several
// keys and commits) and tells the parent through a pipe after every Commit() returns; the
// parent kills it with SIGKILL at seeded random moments and reopens the save.
//
// What is guaranteed: a commit that returned before the kill is on disk (WAL with
// synchronous=NORMAL loses nothing to a process crash, only possibly to a power cut), and a
// commit is all or nothing. So the saved frame is the last one reported, or the one after it
// (committed, then killed before the report got out), and every key agrees with that frame.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "SaveTestFiles.h"
#include "engine/save/SqliteSaveStore.h"

namespace {

namespace fs = std::filesystem;
using engine::SaveOpenStatus;
using engine::SqliteSaveStore;

constexpr int kFillerKeys = 20;  // enough that a frame spans more than one page

std::string FillerKey(int i) {
  return "filler" + std::to_string(i);
}

void WriteFrame(engine::SaveStore& store, int frame) {
  store.SetInt("frame", frame);
  store.SetInt("coins", frame * 3);
  store.SetFloat("percent", static_cast<float>(frame) * 0.5f);
  store.SetString("label", "frame " + std::to_string(frame));
  for (int i = 0; i < kFillerKeys; ++i) store.SetInt(FillerKey(i), frame + i);
}

void Report(int fd, int value) {
  // Four bytes to a pipe are written at once or not at all.
  while (::write(fd, &value, sizeof value) < 0 && errno == EINTR) {
  }
}

// The child: plays frames until it is killed. Never returns into the test framework.
[[noreturn]] void PlayUntilKilled(const fs::path& path, int reportFd) {
  SqliteSaveStore store(path);
  if (!store.Persistent()) ::_exit(3);
  for (int frame = store.GetInt("frame", 0) + 1;; ++frame) {
    WriteFrame(store, frame);
    store.Commit();
    if (store.CommitFailing()) ::_exit(4);
    Report(reportFd, frame);
  }
}

// Reads every whole report available on `fd`; keeps the last in `last`. False at end of file.
bool DrainReports(int fd, int& last) {
  int value = 0;
  for (;;) {
    const ssize_t n = ::read(fd, &value, sizeof value);
    if (n == static_cast<ssize_t>(sizeof value)) {
      last = value;
      continue;
    }
    if (n == 0) return false;
    if (n < 0 && errno == EINTR) continue;
    return true;  // EAGAIN: nothing more for now (a report is never split)
  }
}

class SqliteSaveStoreCrash : public ::testing::Test {
 protected:
  fs::path Path() const { return dir_ / "save.db"; }
  savetest::TempDir dir_;
};

TEST_F(SqliteSaveStoreCrash, AKilledGameKeepsEveryCommittedFrameWhole) {
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> delayUs(0, 40000);
  std::uniform_int_distribution<int> openDelayUs(0, 3000);  // opening (checks, backup) takes ~ms
  std::bernoulli_distribution killDuringOpen(0.3);
  int saved = 0;  // the frame on disk after the previous round
  for (int round = 0; round < 16; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const bool early = killDuringOpen(rng);
    const auto delay = std::chrono::microseconds(early ? openDelayUs(rng) : delayUs(rng));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      PlayUntilKilled(Path(), fds[1]);
    }
    ::close(fds[1]);
    int reported = saved;
    if (!early) {
      // Start the clock once the child has committed a first frame.
      while (::read(fds[0], &reported, sizeof reported) < 0 && errno == EINTR) {
      }
    }
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    const auto deadline = std::chrono::steady_clock::now() + delay;
    while (std::chrono::steady_clock::now() < deadline) {
      DrainReports(fds[0], reported);  // keeps the pipe from filling up
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;
    ::fcntl(fds[0], F_SETFL, 0);
    while (DrainReports(fds[0], reported)) {
    }
    ::close(fds[0]);

    SqliteSaveStore store(Path());
    const SaveOpenStatus opened = store.Report().status;
    EXPECT_TRUE(opened == SaveOpenStatus::Opened ||
                (opened == SaveOpenStatus::Created && saved == 0))
        << "round " << round << ": " << SaveOpenStatusName(opened) << " " << store.Report().problem;
    const int frame = store.GetInt("frame", 0);
    EXPECT_TRUE(frame == reported || frame == reported + 1)
        << "round " << round << ": saved frame " << frame << ", last reported " << reported;
    if (frame > 0) {
      EXPECT_EQ(store.GetInt("coins", -1), frame * 3);
      EXPECT_EQ(store.GetFloat("percent", -1.0f), static_cast<float>(frame) * 0.5f);
      EXPECT_EQ(store.GetString("label", ""), "frame " + std::to_string(frame));
      for (int i = 0; i < kFillerKeys; ++i) EXPECT_EQ(store.GetInt(FillerKey(i), -1), frame + i);
    } else {
      EXPECT_TRUE(store.Dump().empty());
    }
    saved = frame;
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GT(saved, 0);
  EXPECT_FALSE(fs::exists(savetest::Sibling(Path(), ".broken-1")));
}

TEST_F(SqliteSaveStoreCrash, WritesAfterTheLastCommitAreLostCommittedOnesAreNot) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(fds[0]);
    SqliteSaveStore store(Path());
    store.SetInt("committed", 1);
    store.SetString("label", "committed");
    store.Commit();
    store.SetInt("uncommitted", 1);
    store.SetString("label", "not committed");
    Report(fds[1], 1);
    for (;;) ::pause();
  }
  ::close(fds[1]);
  int ready = 0;
  while (::read(fds[0], &ready, sizeof ready) < 0 && errno == EINTR) {
  }
  ::close(fds[0]);
  ASSERT_EQ(ready, 1);
  ASSERT_EQ(::kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);

  SqliteSaveStore store(Path());
  EXPECT_EQ(store.Report().status, SaveOpenStatus::Opened);
  EXPECT_EQ(store.GetInt("committed", 0), 1);
  EXPECT_EQ(store.GetString("label", ""), "committed");
  EXPECT_EQ(store.GetInt("uncommitted", 0), 0);
}

}  // namespace
