#pragma once
// An exclusive hold on a folder for as long as the object lives, so that two processes
// never share one data folder unknowingly (each would save over the other's progress).
// The hold is the kernel's lock on the folder itself: it ends with the process, a kill
// included, and leaves nothing on the disk.

#include <filesystem>
#include <string>

namespace engine {

class FolderLock {
 public:
  enum class State {
    Held,       // this process holds the folder
    Taken,      // another process holds it
    Unlocked,   // the folder cannot be locked here (the reason is logged); nothing is held
  };

  // Makes the folder (and its parents) when missing, then tries to hold it without waiting.
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  State state() const { return state_; }

 private:
  int fd_ = -1;
  State state_ = State::Unlocked;
};

}  // namespace engine
