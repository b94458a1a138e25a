#include "engine/files/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/files/PathText.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

void CannotLock(const std::filesystem::path& folder, const std::string& why) {
  Log::Warning("[Files] Cannot lock the folder " + QuotedPath(folder) + " (" + why +
               "); another copy of the program could use it at the same time");
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // The folder itself, not a file in it: nothing is made, and a link to a folder locks the folder.
  fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) {
    CannotLock(folder, std::strerror(errno));
    return;
  }
  int r;
  do {
    r = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (r != 0 && errno == EINTR);
  if (r == 0) {
    state_ = State::Held;
    return;
  }
  const int error = errno;
  ::close(fd_);
  fd_ = -1;
  if (error == EWOULDBLOCK) {
    state_ = State::Taken;
  } else {
    CannotLock(folder, std::strerror(error));  // a file system without locks
  }
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor ends the hold
}

}  // namespace engine
