#include "engine/files/DataFolder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "engine/files/PathText.h"
#include "engine/files/PersistentData.h"
#include "engine/log/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int error) { return std::system_category().message(error); }

void Fail(std::string_view what, const fs::path& path, const std::string& reason) {
  Log::Error("[Files] " + std::string(what) + " " + QuotedPath(path) + " failed: " + reason);
}

// An atomic write that keeps failing alike (the preferences retried every second on a full
// disk) is reported once; a different failure is reported, and so is the write that lands.
class AtomicWriteFailures {
 public:
  void Fail(const fs::path& full, const std::string& reason) {
    std::string line = "[Files] Atomic write of " + QuotedPath(full) + " failed: " + reason;
    {
      std::lock_guard lock(mutex_);
      Streak& streak = streaks_[full.native()];
      ++streak.failures;
      if (streak.line == line) return;
      streak.line = line;
    }
    Log::Error(line);
  }
  void Landed(const fs::path& full) {
    int failures = 0;
    {
      std::lock_guard lock(mutex_);
      const auto it = streaks_.find(full.native());
      if (it == streaks_.end()) return;
      failures = it->second.failures;
      streaks_.erase(it);
    }
    Log::Warning("[Files] Atomic write of " + QuotedPath(full) + " succeeded after " + std::to_string(failures) +
                 (failures == 1 ? " failed try" : " failed tries"));
  }

 private:
  struct Streak {
    std::string line;
    int failures = 0;
  };
  std::mutex mutex_;  // the preferences write from their own thread
  std::map<std::string, Streak> streaks_;
};

AtomicWriteFailures& AtomicFailures() {
  static AtomicWriteFailures failures;
  return failures;
}

std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Closes on every path out, so early returns cannot leak descriptors.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int Release() { return std::exchange(fd_, -1); }
  // Answers the close result, which is where some file systems report write errors.
  int Close() {
    const int r = ::close(fd_);
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

// Past a file-size limit (`ulimit -f`) the kernel would end the process with SIGXFSZ in
// the middle of a write; ignored, the write fails with EFBIG and is handled like a full
// disk. A handler the program installed itself is left alone.
void WriteErrorsInsteadOfTheSizeSignal() {
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL &&
        !(current.sa_flags & SA_SIGINFO)) {
      struct sigaction ignore {};
      ignore.sa_handler = SIG_IGN;
      sigemptyset(&ignore.sa_mask);
      ::sigaction(SIGXFSZ, &ignore, nullptr);
    }
  });
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes, int& error) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Makes the file's missing folders; the reason when it cannot.
std::optional<std::string> MakeParent(const fs::path& full) {
  const fs::path parent = full.parent_path();
  if (parent.empty()) return std::nullopt;
  std::error_code ec;
  fs::create_directories(parent, ec);
  if (ec) return "cannot create its folder: " + ec.message();
  return std::nullopt;
}

bool EnsureParent(const fs::path& full, std::string_view what) {
  const std::optional<std::string> problem = MakeParent(full);
  if (problem) Fail(what, full, *problem);
  return !problem;
}

// The rename itself is durable only once the folder's entry is on disk too.
void SyncFolder(const fs::path& folder) {
  Fd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.valid()) ::fsync(dir.get());
}

// A device or pipe in the file's place is refused; a regular file's writes then block as usual.
bool IsRegularFile(int fd, const fs::path& full, std::string_view what) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    Fail(what, full, ErrnoText(errno));
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    Fail(what, full, "it is not a regular file");
    return false;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    Fail(what, full, ErrnoText(errno));
    return false;
  }
  return true;
}

bool WriteFile(const fs::path& full, std::span<const std::uint8_t> bytes, int flags, std::string_view what) {
  WriteErrorsInsteadOfTheSizeSignal();
  if (!EnsureParent(full, what)) return false;
  // Not blocking: opening a pipe that sits where the file belongs would wait for a reader.
  Fd fd(::open(full.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | flags, 0644));
  if (!fd.valid()) {
    Fail(what, full, ErrnoText(errno));
    return false;
  }
  if (!IsRegularFile(fd.get(), full, what)) return false;
  int error = 0;
  if (!WriteAll(fd.get(), bytes, error)) {
    Fail(what, full, ErrnoText(error));
    return false;
  }
  if (fd.Close() != 0) {
    Fail(what, full, ErrnoText(errno));
    return false;
  }
  return true;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// What may sit at a temporary's name but is never written: a link (symbolic, or a second
// name of another file), a pipe, a device. A folder is left alone.
bool Foreign(const struct stat& st) { return !S_ISDIR(st.st_mode) && (!S_ISREG(st.st_mode) || st.st_nlink > 1); }

// Opens "<name>.tmp" as this write's own: a regular file, locked against other writers of the
// name (a second copy of the program), still under that name once locked, and emptied. A
// stray left there (a killed write's file is reused; a link or a pipe is removed, never
// written through: a link would carry the text out of the folder, a pipe would block).
// Invalid with the reason on failure.
int OpenOwnTemporary(const fs::path& temp, std::string& reason) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const int raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    struct stat st {};
    if (raw < 0 || ::fstat(raw, &st) != 0 || Foreign(st) || !S_ISREG(st.st_mode)) {
      const int error = errno;
      if (raw >= 0) ::close(raw);
      struct stat there {};
      const bool stray = (raw >= 0 || error == ELOOP || error == ENXIO) && ::lstat(temp.c_str(), &there) == 0 &&
                         Foreign(there);
      if (!stray) {
        reason = raw >= 0 ? "its temporary is not a regular file" : ErrnoText(error);
        return -1;
      }
      if (::unlink(temp.c_str()) != 0 && errno != ENOENT) {
        reason = "cannot remove the stray temporary " + QuotedPath(temp) + ": " + ErrnoText(errno);
        return -1;
      }
      continue;
    }
    Fd fd(raw);
    // A file system without locks still writes; only two copies at once could meet there.
    while (::flock(fd.get(), LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat now {};
    if (::lstat(temp.c_str(), &now) != 0 || !SameFile(st, now)) continue;  // the writer before renamed it
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (::ftruncate(fd.get(), 0) != 0 || flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
      reason = ErrnoText(errno);
      ::unlink(temp.c_str());
      return -1;
    }
    return fd.Release();
  }
  reason = "its temporary kept changing under it";
  return -1;
}

bool WriteAtomic(const fs::path& full, std::span<const std::uint8_t> bytes) {
  WriteErrorsInsteadOfTheSizeSignal();
  auto fail = [&](const std::string& why) {
    AtomicFailures().Fail(full, why);
    return false;
  };
  if (const std::optional<std::string> problem = MakeParent(full)) return fail(*problem);
  fs::path temp = full;
  temp += ".tmp";
  std::string reason;
  // The lock is held by this descriptor until the rename is done; the other one writes and
  // is closed first, since a close can report a write error.
  Fd lock(OpenOwnTemporary(temp, reason));
  if (!lock.valid()) return fail(reason);
  auto discard = [&](const std::string& why) {
    ::unlink(temp.c_str());
    return fail(why);
  };
  Fd fd(::dup(lock.get()));
  if (!fd.valid()) return discard(ErrnoText(errno));
  int error = 0;
  if (!WriteAll(fd.get(), bytes, error)) return discard(ErrnoText(error));
  if (::fsync(fd.get()) != 0) return discard(ErrnoText(errno));
  if (fd.Close() != 0) return discard(ErrnoText(errno));
  if (::rename(temp.c_str(), full.c_str()) != 0) return discard(ErrnoText(errno));
  lock.Close();
  SyncFolder(full.parent_path());
  AtomicFailures().Landed(full);
  return true;
}

std::optional<std::vector<std::uint8_t>> ReadFile(const fs::path& full) {
  // Not blocking: opening a pipe that sits where the file belongs would wait for a writer.
  Fd fd(::open(full.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.valid()) {
    if (errno != ENOENT) Fail("Reading", full, ErrnoText(errno));
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    Fail("Reading", full, ErrnoText(errno));
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    Fail("Reading", full, "it is not a regular file");
    return std::nullopt;
  }
  std::vector<std::uint8_t> data;
  data.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t chunk[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("Reading", full, ErrnoText(errno));
      return std::nullopt;
    }
    if (n == 0) break;
    data.insert(data.end(), chunk, chunk + n);
  }
  return data;
}

// Matches without recursion: on a mismatch, retry from the last '*' one byte further.
bool Glob(std::string_view name, std::string_view pattern) {
  std::size_t n = 0, p = 0;
  std::size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

DataFolder::DataFolder(fs::path folder) : folder_(std::move(folder)) {}

bool DataFolder::TryResolve(std::string_view name, fs::path& out) const {
  return PersistentData::TryResolveConfined(folder_, name, out);
}

bool DataFolder::Exists(std::string_view name) const {
  fs::path full;
  if (!TryResolve(name, full)) return false;
  std::error_code ec;
  return fs::exists(full, ec);
}

bool DataFolder::IsFile(std::string_view name) const {
  fs::path full;
  if (!TryResolve(name, full)) return false;
  std::error_code ec;
  return fs::is_regular_file(full, ec);
}

bool DataFolder::IsFolder(std::string_view name) const {
  fs::path full;
  if (!TryResolve(name, full)) return false;
  std::error_code ec;
  return fs::is_directory(full, ec);
}

std::optional<std::string> DataFolder::ReadText(std::string_view name) const {
  auto bytes = ReadBytes(name);
  if (!bytes) return std::nullopt;
  std::size_t skip = 0;
  if (bytes->size() >= 3 && (*bytes)[0] == 0xEF && (*bytes)[1] == 0xBB && (*bytes)[2] == 0xBF) skip = 3;
  return std::string(bytes->begin() + static_cast<std::ptrdiff_t>(skip), bytes->end());
}

std::optional<std::vector<std::uint8_t>> DataFolder::ReadBytes(std::string_view name) const {
  fs::path full;
  if (!TryResolve(name, full)) return std::nullopt;
  return ReadFile(full);
}

bool DataFolder::WriteText(std::string_view name, std::string_view text) const {
  return WriteBytes(name, AsBytes(text));
}

bool DataFolder::WriteBytes(std::string_view name, std::span<const std::uint8_t> bytes) const {
  fs::path full;
  if (!TryResolve(name, full)) return false;
  return WriteFile(full, bytes, O_TRUNC, "Writing");
}

bool DataFolder::AppendText(std::string_view name, std::string_view text) const {
  return AppendBytes(name, AsBytes(text));
}

bool DataFolder::AppendBytes(std::string_view name, std::span<const std::uint8_t> bytes) const {
  fs::path full;
  if (!TryResolve(name, full)) return false;
  return WriteFile(full, bytes, O_APPEND, "Appending to");
}

bool DataFolder::WriteTextAtomic(std::string_view name, std::string_view text) const {
  return WriteBytesAtomic(name, AsBytes(text));
}

bool DataFolder::WriteBytesAtomic(std::string_view name, std::span<const std::uint8_t> bytes) const {
  fs::path full;
  if (!TryResolve(name, full)) return false;
  return WriteAtomic(full, bytes);
}

bool DataFolder::Replace(std::string_view source, std::string_view destination) const {
  fs::path from, to;
  if (!TryResolve(source, from) || !TryResolve(destination, to)) return false;
  std::error_code ec;
  if (!fs::is_regular_file(from, ec)) {
    Fail("Replacing with", from, "it is not an existing file");
    return false;
  }
  if (!EnsureParent(to, "Replacing")) return false;
  if (::rename(from.c_str(), to.c_str()) != 0) {
    Fail("Replacing", to, ErrnoText(errno));
    return false;
  }
  SyncFolder(to.parent_path());
  return true;
}

bool DataFolder::Move(std::string_view source, std::string_view destination) const {
  fs::path from, to;
  if (!TryResolve(source, from) || !TryResolve(destination, to)) return false;
  struct stat st {};
  if (::lstat(from.c_str(), &st) != 0) {
    Fail("Moving", from, ErrnoText(errno));
    return false;
  }
  if (!EnsureParent(to, "Moving to")) return false;
  // The kernel refuses an existing destination for us, so no check-then-rename race.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
    const int error = errno;
    if (error != EINVAL && error != ENOSYS) {
      Fail("Moving", from, error == EEXIST ? "the destination " + QuotedPath(to) + " exists" : ErrnoText(error));
      return false;
    }
    // File systems without the no-replace flag.
    if (::lstat(to.c_str(), &st) == 0) {
      Fail("Moving", from, "the destination " + QuotedPath(to) + " exists");
      return false;
    }
    if (::rename(from.c_str(), to.c_str()) != 0) {
      Fail("Moving", from, ErrnoText(errno));
      return false;
    }
  }
  SyncFolder(to.parent_path());
  return true;
}

bool DataFolder::Delete(std::string_view name) const {
  fs::path full;
  if (!TryResolve(name, full)) return false;
  struct stat st {};
  if (::lstat(full.c_str(), &st) != 0) {
    if (errno != ENOENT) Fail("Deleting", full, ErrnoText(errno));
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    Fail("Deleting", full, "it is a folder");
    return false;
  }
  if (::unlink(full.c_str()) != 0) {
    Fail("Deleting", full, ErrnoText(errno));
    return false;
  }
  return true;
}

bool DataFolder::CreateFolder(std::string_view name) const {
  fs::path full;
  if (!TryResolve(name, full)) return false;
  std::error_code ec;
  fs::create_directories(full, ec);
  if (ec || !fs::is_directory(full)) {
    Fail("Creating folder", full, ec ? ec.message() : "a file of that name exists");
    return false;
  }
  return true;
}

std::vector<std::string> DataFolder::List(std::string_view subFolder, std::string_view pattern) const {
  std::vector<std::string> names;
  fs::path dir = folder_;
  if (!subFolder.empty() && !TryResolve(subFolder, dir)) return names;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return names;
  fs::directory_iterator it(dir, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    std::string fileName = it->path().filename().string();
    if (Glob(fileName, pattern)) names.push_back(std::move(fileName));
  }
  if (ec) {
    Fail("Listing", dir, ec.message());
    return {};
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::uintmax_t> DataFolder::SizeRecursive(std::string_view name) const {
  fs::path full;
  if (!TryResolve(name, full)) return std::nullopt;
  std::error_code ec;
  const fs::file_status status = fs::status(full, ec);  // the name itself passed the confinement check
  if (ec || !fs::exists(status)) return std::nullopt;
  if (fs::is_regular_file(status)) {
    const std::uintmax_t size = fs::file_size(full, ec);
    if (ec) {
      Fail("Measuring", full, ec.message());
      return std::nullopt;
    }
    return size;
  }
  if (!fs::is_directory(status)) return 0;
  std::uintmax_t total = 0;
  fs::recursive_directory_iterator it(full, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code entryError;
    if (it->is_symlink(entryError) || !it->is_regular_file(entryError)) continue;
    const std::uintmax_t size = it->file_size(entryError);
    if (!entryError) total += size;
  }
  if (ec) {
    Fail("Measuring", full, ec.message());
    return std::nullopt;
  }
  return total;
}

bool DataFolder::DeleteRecursive(std::string_view name) const {
  fs::path full;
  if (!TryResolve(name, full)) return false;
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(full, ec);
  if (ec || !fs::exists(status)) return false;
  fs::remove_all(full, ec);
  if (ec) {
    Fail("Deleting", full, ec.message());
    return false;
  }
  return true;
}

bool DataFolder::MatchesPattern(std::string_view name, std::string_view pattern) { return Glob(name, pattern); }

}  // namespace engine
