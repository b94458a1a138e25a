// A child process saving a slot over and over is killed with SIGKILL at seeded random
// points; every reload must give the value before or after the save in flight, and the
// main copy alone must read as intact. The points are chosen by a handshake over a pipe
// (the child says which save it starts) and a seeded spin, never by sleeping.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <random>

#include "kits/save/BackupStorageDecorator.h"
#include "kits/save/FileStorage.h"
#include "kits/save/PlayerPrefsStorage.h"
#include "kits/save/SaveManager.h"
#include "kits/save/tests/SaveTestSupport.h"

namespace {

using namespace CoreModules::SaveLoadSystem;
using savetest::CoinRecord;
using Prefs = engine::StoredPreferences;

constexpr int kKills = 200;
constexpr const char* kSlot = "crash_slot";

struct Note {
  std::int32_t began;  // 1: the save of `value` starts, 0: it finished
  std::int32_t value;
};

// Big enough that a kill often lands inside a write.
CoinRecord RecordOf(int value) { return CoinRecord(value, "day-" + std::to_string(value), std::vector<int>(800, value)); }

// The kills are of processes, not of the machine: what a killed process wrote is in the
// page cache either way, so a memory-backed folder shows the same outcomes without the
// disk flushes' cost. Falls back to the ordinary temporary folder.
class ScratchFolder {
 public:
  ScratchFolder() {
    for (const std::filesystem::path& base : {std::filesystem::path("/dev/shm"), std::filesystem::temp_directory_path()}) {
      std::error_code ec;
      if (!std::filesystem::is_directory(base, ec)) continue;
      std::string pattern = (base / "qv-crash-XXXXXX").string();
      if (::mkdtemp(pattern.data())) {
        path_ = pattern;
        return;
      }
    }
    throw std::runtime_error("no temporary folder");
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class CrashSafety : public savetest::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    engine::PersistentData::SetRoot(scratch.Path());
  }

  ScratchFolder scratch;

  using MakeStorage = std::function<std::shared_ptr<iSaveStorage>()>;

  void Run(const MakeStorage& makeInner, const std::function<void()>& reopen, std::uint32_t seed) {
    std::mt19937 rng(seed);
    int onDisk = -1;  // the value a reload gives, -1 for none yet
    int keptOld = 0, keptNew = 0;  // kills during a save: which side of its commit
    for (int kill = 0; kill < kKills; ++kill) {
      int fds[2];
      ASSERT_EQ(::pipe(fds), 0);
      const pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) Child(fds, makeInner, reopen, onDisk);  // never returns
      ::close(fds[1]);

      // Let the child start a seeded number of saves, then kill it a seeded while later.
      const int target = onDisk + 1 + static_cast<int>(rng() % 2);
      const std::uint32_t spin = rng() % 1000000;
      Note note{};
      int lastBegan = onDisk, lastDone = onDisk;
      while (::read(fds[0], &note, sizeof note) == sizeof note) {
        (note.began ? lastBegan : lastDone) = note.value;
        if (note.began && note.value == target) break;
      }
      for (std::uint32_t i = 0; i < spin; ++i) spinSink_ = i;
      ::kill(pid, SIGKILL);
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself";
      while (::read(fds[0], &note, sizeof note) == sizeof note) (note.began ? lastBegan : lastDone) = note.value;
      ::close(fds[0]);

      reopen();
      auto inner = makeInner();
      SaveManager manager(std::make_shared<BackupStorageDecorator>(inner, 1));
      SaveResult result;
      const auto loaded = manager.Load<std::optional<CoinRecord>>(kSlot, result);
      SCOPED_TRACE("kill " + std::to_string(kill) + " after save " + std::to_string(lastDone) + " began " +
                   std::to_string(lastBegan));
      if (lastDone < 0 && !loaded) {
        ASSERT_EQ(result.Status(), SaveStatus::NotFound);
        continue;
      }
      ASSERT_TRUE(result.Ok()) << result.ToString();
      ASSERT_TRUE(loaded.has_value());
      ASSERT_TRUE(loaded->coins == lastDone || loaded->coins == lastBegan) << loaded->coins;
      ASSERT_EQ(*loaded, RecordOf(loaded->coins));
      if (lastBegan > lastDone) ++(loaded->coins == lastBegan ? keptNew : keptOld);
      // The main copy reads by itself: nothing was healed over a torn blob.
      std::optional<SaveContainer> container;
      ASSERT_TRUE(manager.Codec().TryDecode(inner->Read(kSlot).value_or(""), container, result, kSlot))
          << result.ToString();
      onDisk = loaded->coins;
    }
    // Nearly every kill cut a save short; the commit comes at its very end, so a kill that
    // keeps the new value is rare but possible.
    RecordProperty("keptOld", keptOld);
    RecordProperty("keptNew", keptNew);
    EXPECT_GT(keptOld + keptNew, kKills / 2);
    EXPECT_GT(onDisk, kKills / 4);  // and saves still completed between the kills
  }

  static inline volatile std::uint32_t spinSink_ = 0;

  [[noreturn]] static void Child(int fds[2], const MakeStorage& makeInner, const std::function<void()>& reopen,
                                 int onDisk) {
    ::close(fds[0]);
    reopen();
    SaveManager manager(std::make_shared<BackupStorageDecorator>(makeInner(), 1));
    for (int value = onDisk + 1;; ++value) {
      Note began{1, value};
      if (::write(fds[1], &began, sizeof began) != sizeof began) ::_exit(2);
      if (!manager.Save(RecordOf(value), kSlot).Ok()) ::_exit(3);
      Note done{0, value};
      if (::write(fds[1], &done, sizeof done) != sizeof done) ::_exit(2);
    }
  }
};

TEST_F(CrashSafety, FileStorageKeepsTheOldOrTheNewBlob) {
  Run([] { return std::make_shared<FileStorage>(); }, [] {}, 20260101u);
}

TEST_F(CrashSafety, StoredPreferenceStorageKeepsTheOldOrTheNewBlob) {
  const auto file = scratch.Path() / "preferences.json";
  // Each process reads the preferences afresh from disk.
  const auto reopen = [file] {
    Prefs::UseMemoryBackend();
    Prefs::UseFileBackend(file);
  };
  Run([] { return std::make_shared<PlayerPrefsStorage>(std::string("qv.")); }, reopen, 20260102u);
}

}  // namespace
