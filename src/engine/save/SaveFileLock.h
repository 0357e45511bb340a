// The lock that tells a second running game that the save is in use: an flock() on a lock file
// beside the save. The kernel drops it when the holder exits, however it dies, so a crashed game
// never leaves the save locked. The lock file itself is never deleted (deleting lock files
// races with a game that is just taking the lock).
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class SaveFileLock {
 public:
  enum class Result { Acquired, HeldElsewhere, Failed };

  SaveFileLock() = default;
  ~SaveFileLock() { Release(); }
  SaveFileLock(const SaveFileLock&) = delete;
  SaveFileLock& operator=(const SaveFileLock&) = delete;

  // Takes the lock without waiting. On Failed, `error` says why.
  Result TryAcquire(const std::filesystem::path& lockPath, std::string& error);
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace engine
