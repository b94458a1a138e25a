/*
 * Checks PersistentData, DataFolder and FolderLock against a real disk. The FilesTest fixture
 * points the root at a data folder inside a temporary one, so whatever lies beside it stands for
 * the world outside. Slurp and Spit go to the disk directly, which lets a test prepare or inspect
 * files without the code under test. Cases that need a signal, a limit or a second process fork a
 * child, which never runs on into the rest of the parent's test. The root override and the
 * environment belong to the whole process, so a test that changes them must put them back.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/files/DataFolder.h"
#include "engine/files/FolderLock.h"
#include "engine/files/PersistentData.h"
#include "engine/files/tests/ChildProcess.h"
#include "engine/files/tests/TempFolder.h"
#include "engine/log/Log.h"

namespace {
namespace fs = std::filesystem;
using engine::DataFolder;
using engine::LogCapture;
using engine::LogLevel;
using engine::PersistentData;

// A file that cannot be opened reads as an empty string, so a missing file and an empty one look
// alike here; tests that care ask fs::exists as well.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces any earlier content. The stream is a temporary that closes at the end of its statement,
// so the text can be read back as soon as this returns.
void Spit(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

class FilesTest : public ::testing::Test {
 protected:
  // The root is a child of the temporary folder, which makes "../x" a real place that a test can
  // look at. The folder itself is not made here; the first write or the test does that.
  void SetUp() override { PersistentData::SetRoot(tmp.Path() / "data"); }
  // The override is static and would outlive the fixture, leaving later tests with a root in a
  // folder that belonged to this one.
  void TearDown() override { PersistentData::SetRoot({}); }
  engine::testing::TempFolder tmp;
};

TEST_F(FilesTest, ConfinementTable) {
  const fs::path folder = tmp.Path() / "data";
  struct Case {
    // A std::string rather than a char pointer, so that the row with a NUL keeps its length of 3.
    // Read as a C string it would be "a", a name that is accepted.
    std::string name;
    bool accepted;
    fs::path expected;
  } cases[] = {
      {"a/b.txt", true, folder / "a/b.txt"},
      {"./a/b.txt", true, folder / "a/b.txt"},
      {"file.json", true, folder / "file.json"},
      {"/etc/passwd", false, {}},
      {"\\share\\x", false, {}},
      {"..", false, {}},
      {"../x", false, {}},
      {"a/../../b", false, {}},
      {"a/../b", false, {}},
      {"..\\x", false, {}},
      {"a/..", false, {}},
      {std::string("a\0b", 3), false, {}},
      {"", false, {}},
      {".", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets its own capture, so a refusal in one row cannot spoil the count of zero
    // warnings in the next.
    LogCapture capture;
    // A marker value: a refused name must leave the caller's path as it was, which an empty start
    // value could not tell from a path that was cleared.
    fs::path out = "untouched";
    EXPECT_EQ(PersistentData::TryResolveConfined(folder, c.name, out), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(out, c.expected);
      EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
    } else {
      EXPECT_EQ(out, fs::path("untouched"));
      EXPECT_TRUE(capture.ContainsSubstring(LogLevel::Warning, "[Files] Refused path"));
    }
  }
}

TEST_F(FilesTest, LinkLeadingOutsideIsRefused) {
  const fs::path folder = tmp / "data";
  fs::create_directories(folder / "inner");
  fs::create_directories(tmp / "outside");
  Spit(tmp / "outside" / "secret.txt", "secret");
  // Two links with opposite outcomes: "away" resolves to a folder beside the root and is refused,
  // "near" resolves to "inner" and is accepted. Links as such are allowed; where they end decides.
  fs::create_directory_symlink(tmp / "outside", folder / "away");
  fs::create_directory_symlink(folder / "inner", folder / "near");

  LogCapture capture;
  fs::path out;
  EXPECT_FALSE(PersistentData::TryResolveConfined(folder, "away/secret.txt", out));
  EXPECT_FALSE(PersistentData::ReadText("away/secret.txt").has_value());
  EXPECT_FALSE(PersistentData::WriteText("away/new.txt", "x"));
  // The false answer alone would not show that nothing was created through the link, so the
  // outside folder is looked at as well.
  EXPECT_FALSE(fs::exists(tmp / "outside" / "new.txt"));
  // file.txt does not exist, so this also covers a name whose last part is still to be created
  // behind a link that does exist.
  EXPECT_TRUE(PersistentData::TryResolveConfined(folder, "near/file.txt", out));
}

TEST_F(FilesTest, RefusedNamesTouchNothingOutside) {
  LogCapture capture;
  EXPECT_FALSE(PersistentData::WriteText("../escape.txt", "x"));
  EXPECT_FALSE(PersistentData::AppendText("../escape.txt", "x"));
  EXPECT_FALSE(PersistentData::WriteTextAtomic("../escape.txt", "x"));
  EXPECT_FALSE(PersistentData::CreateFolder("../escaped"));
  EXPECT_FALSE(fs::exists(tmp / "escape.txt"));
  EXPECT_FALSE(fs::exists(tmp / "escaped"));

  // The root is the "data" folder beside this file, so "../victim.txt" names a file that really
  // exists. The calls below must fail because of the name, not because there is nothing to delete
  // or move.
  Spit(tmp / "victim.txt", "keep");
  EXPECT_FALSE(PersistentData::Delete("../victim.txt"));
  EXPECT_FALSE(PersistentData::DeleteRecursive("../victim.txt"));
  EXPECT_FALSE(PersistentData::Move("../victim.txt", "stolen.txt"));
  EXPECT_EQ(Slurp(tmp / "victim.txt"), "keep");
  // One warning for each refused call: four that would create something and three aimed at the
  // victim. Move takes two names but adds one warning, since only its source is a bad name.
  EXPECT_EQ(capture.Count(LogLevel::Warning), 7u);
}

TEST_F(FilesTest, RootFollowsOverrideThenEnvironment) {
  // The order of these names must match the values array in the loop below, because both are
  // indexed by the same i.
  struct Saved {
    const char* name;
    std::optional<std::string> value;
  } saved[] = {{"QV_DATA_DIR", {}}, {"XDG_DATA_HOME", {}}, {"HOME", {}}};
  for (Saved& s : saved) {
    // The value is copied into a string, since the pointer from getenv may no longer hold after
    // the setenv calls that follow.
    if (const char* v = std::getenv(s.name)) s.value = v;
  }
  struct Case {
    const char* dataDir;
    const char* xdg;
    const char* home;
    fs::path expected;
  } cases[] = {
      {"/srv/qv", "/xdg", "/home/u", "/srv/qv"},
      {nullptr, "/xdg", "/home/u", "/xdg/quorvel"},
      {"", "/xdg", "/home/u", "/xdg/quorvel"},
      {nullptr, "relative/xdg", "/home/u", "/home/u/.local/share/quorvel"},
      {nullptr, nullptr, "/home/u", "/home/u/.local/share/quorvel"},
  };
  // The fixture's override comes first in Root and would hide the environment, so it is dropped
  // for the table.
  PersistentData::SetRoot({});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected.string());
    const char* values[] = {c.dataDir, c.xdg, c.home};
    for (int i = 0; i < 3; ++i) {
      if (values[i]) {
        ::setenv(saved[i].name, values[i], 1);
      } else {
        ::unsetenv(saved[i].name);
      }
    }
    // EXPECT rather than ASSERT: a fatal failure would return from the test before the loop at its
    // end restores the variables.
    EXPECT_EQ(PersistentData::Root(), c.expected);
  }
  PersistentData::SetRoot(tmp / "override");
  // The last row's variables are still set at this point, so this shows that the override wins
  // over them.
  EXPECT_EQ(PersistentData::Root(), tmp / "override");
  // Variables that were unset before are unset again rather than set to an empty text. QV_DATA_DIR
  // matters most: it names the scratch folder of this process, which the tests without the fixture
  // write to.
  for (const Saved& s : saved) {
    if (s.value) {
      ::setenv(s.name, s.value->c_str(), 1);
    } else {
      ::unsetenv(s.name);
    }
  }
}

TEST_F(FilesTest, TextAndBytesRoundTrip) {
  LogCapture capture;
  EXPECT_FALSE(PersistentData::ReadText("missing.txt").has_value());
  EXPECT_FALSE(PersistentData::Exists("missing.txt"));
  EXPECT_EQ(capture.Entries().size(), 0u) << "a missing file is not an error";

  ASSERT_TRUE(PersistentData::WriteText("deep/er/note.txt", "héllo"));
  EXPECT_EQ(PersistentData::ReadText("deep/er/note.txt"), "héllo");
  ASSERT_TRUE(PersistentData::AppendText("deep/er/note.txt", "\nmore"));
  EXPECT_EQ(PersistentData::ReadText("deep/er/note.txt"), "héllo\nmore");
  // The new text is shorter than the old one, so a write that did not cut the file would leave a
  // tail behind and fail the comparison.
  ASSERT_TRUE(PersistentData::WriteText("deep/er/note.txt", "short"));
  EXPECT_EQ(PersistentData::ReadText("deep/er/note.txt"), "short");

  // Zero bytes and bytes above 0x7f would show up any handling of the content as a C string or as
  // text.
  const std::vector<std::uint8_t> bytes = {0, 1, 2, 0xff, 0, 0x80};
  ASSERT_TRUE(PersistentData::WriteBytes("blob.bin", bytes));
  EXPECT_EQ(PersistentData::ReadBytes("blob.bin"), bytes);
  // The first append has to create the file and the second has to add to it: 6 + 6 = 12 bytes.
  ASSERT_TRUE(PersistentData::AppendBytes("new.bin", bytes));
  ASSERT_TRUE(PersistentData::AppendBytes("new.bin", bytes));
  EXPECT_EQ(PersistentData::ReadBytes("new.bin")->size(), 2 * bytes.size());

  // The file holds three BOM bytes and "{}". ReadText gives the two characters after the mark,
  // while ReadBytes gives all 5 bytes unchanged.
  Spit(tmp / "data" / "bom.txt", "\xEF\xBB\xBF{}");
  EXPECT_EQ(PersistentData::ReadText("bom.txt"), "{}");
  EXPECT_EQ(PersistentData::ReadBytes("bom.txt")->size(), 5u);
  EXPECT_EQ(capture.Entries().size(), 0u);
}

TEST_F(FilesTest, ReadingAFolderFailsWithALogLine) {
  ASSERT_TRUE(PersistentData::CreateFolder("box/inner"));
  EXPECT_TRUE(PersistentData::CreateFolder("box/inner")) << "already there is fine";
  // Starts after the folders are made, so the entry looked for below can only come from the read.
  LogCapture capture;
  EXPECT_FALSE(PersistentData::ReadText("box").has_value());
  EXPECT_TRUE(capture.ContainsSubstring(LogLevel::Error, "not a regular file"));
}

TEST_F(FilesTest, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
  const fs::path file = tmp / "data" / "save" / "slot.sav";
  ASSERT_TRUE(PersistentData::WriteTextAtomic("save/slot.sav", "first"));
  EXPECT_EQ(Slurp(file), "first");
  // A stray temporary from a crashed earlier write is simply overwritten.
  Spit(fs::path(file.string() + ".tmp"), "torn garbage from a crash that was much longer");
  // The stray text is longer than "second", so bytes left over from it would show in the
  // comparison.
  ASSERT_TRUE(PersistentData::WriteTextAtomic("save/slot.sav", "second"));
  EXPECT_EQ(Slurp(file), "second");
  EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
  // Listing everything also catches a temporary left under some other name, which the check for
  // ".tmp" alone would miss.
  EXPECT_EQ(PersistentData::List("save", "*"), std::vector<std::string>{"slot.sav"});
}

TEST_F(FilesTest, FailedAtomicWriteKeepsTheOldFile) {
  ASSERT_TRUE(PersistentData::WriteTextAtomic("slot.sav", "old"));
  // The temporary cannot be created: a folder sits where it would go.
  ASSERT_TRUE(PersistentData::CreateFolder("slot.sav.tmp/blocker"));
  // The "blocker" inside keeps the folder at the temporary's place from being empty, so a plain
  // remove cannot clear it out of the way.
  LogCapture capture;
  EXPECT_FALSE(PersistentData::WriteTextAtomic("slot.sav", "new"));
  EXPECT_EQ(PersistentData::ReadText("slot.sav"), "old");
  EXPECT_TRUE(capture.ContainsSubstring(LogLevel::Error, "[Files] Atomic write of"));

  // The target is a folder: the rename fails and the temporary is cleaned up.
  ASSERT_TRUE(PersistentData::CreateFolder("dir.sav/x"));
  // Here the temporary can be written and only the last step fails, unlike the case above, so the
  // cleanup after a failed rename is what gets checked.
  EXPECT_FALSE(PersistentData::WriteTextAtomic("dir.sav", "new"));
  EXPECT_TRUE(PersistentData::Exists("dir.sav/x"));
  EXPECT_FALSE(PersistentData::Exists("dir.sav.tmp"));
}

// A write retried while it keeps failing alike (the preferences, every second, on a full
// disk) says so once; another failure is said, and so is the write that lands at last.
TEST_F(FilesTest, AnAtomicWriteFailingAlikeIsReportedOnceUntilItLands) {
  LogCapture capture;
  ASSERT_TRUE(PersistentData::CreateFolder("in/slot.sav.tmp/blocker"));
  // Five failures with the same cause give one error line.
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(PersistentData::WriteTextAtomic("in/slot.sav", "new"));
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
  // Now its folder cannot be made: a file stands in its place.
  ASSERT_TRUE(PersistentData::DeleteRecursive("in"));
  ASSERT_TRUE(PersistentData::WriteText("in", "a file"));
  // Same target, different cause: the two tries add one line, which brings the total to 2.
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(PersistentData::WriteTextAtomic("in/slot.sav", "new"));
  EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
  EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
  ASSERT_TRUE(PersistentData::Delete("in"));
  EXPECT_TRUE(PersistentData::WriteTextAtomic("in/slot.sav", "new"));
  // The count covers the whole streak, 5 + 2 = 7 tries, and does not start again when the cause
  // changes.
  EXPECT_TRUE(capture.ContainsSubstring(LogLevel::Warning, "slot.sav\" succeeded after 7 failed tries"));
  EXPECT_TRUE(PersistentData::WriteTextAtomic("in/slot.sav", "newer"));
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1u) << "a write that never failed says nothing";
  ASSERT_TRUE(PersistentData::CreateFolder("in/slot.sav.tmp/blocker"));
  EXPECT_FALSE(PersistentData::WriteTextAtomic("in/slot.sav", "new"));
  // The cause is the same as in the first streak, yet it is logged: the successful write in
  // between has ended that streak.
  EXPECT_EQ(capture.Count(LogLevel::Error), 3u) << "a new streak is reported again";
}

// What a damaged disk or another program may leave in a file's place or its temporary's:
// a pipe must not block the game (each case runs in a child with a watchdog, so a hang
// fails rather than stalls), and a link must never carry a write out of the folder.
TEST_F(FilesTest, PipesAndLinksInAFilesPlaceNeitherBlockNorLeadOut) {
  const fs::path folder = tmp / "data";
  fs::create_directories(folder);
  const struct Case {
    const char* name;
    const char* strayPipe;  // made a pipe before the operation
    const char* strayLink;  // made a link to the outside file before the operation
    // Picks the kind of strayLink: a hard link when true, a symbolic link when false.
    bool hardLink;
    std::function<bool()> operation;
    bool succeeds;
    // Null where slot.sav is left as a pipe. Slurp must not open it then, because opening a pipe
    // for reading waits for a writer.
    const char* expectedText;  // of "slot.sav" afterwards
  } cases[] = {
      {"read a pipe", "slot.sav", nullptr, false, [] { return PersistentData::ReadText("slot.sav").has_value(); },
       false, nullptr},
      {"write over a pipe", "slot.sav", nullptr, false, [] { return PersistentData::WriteText("slot.sav", "new"); },
       false, nullptr},
      {"append to a pipe", "slot.sav", nullptr, false, [] { return PersistentData::AppendText("slot.sav", "new"); },
       false, nullptr},
      {"atomic write, pipe as temporary", "slot.sav.tmp", nullptr, false,
       [] { return PersistentData::WriteTextAtomic("slot.sav", "new"); }, true, "new"},
      {"atomic write, link as temporary", nullptr, "slot.sav.tmp", false,
       [] { return PersistentData::WriteTextAtomic("slot.sav", "new"); }, true, "new"},
      {"atomic write, hard link as temporary", nullptr, "slot.sav.tmp", true,
       [] { return PersistentData::WriteTextAtomic("slot.sav", "new"); }, true, "new"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the pipes, links and files of the previous row; mkfifo would fail on a name that is
    // still there.
    fs::remove_all(folder);
    fs::create_directories(folder);
    Spit(tmp / "outside.txt", "keep");
    if (c.strayPipe) {
      ASSERT_EQ(::mkfifo((folder / c.strayPipe).c_str(), 0644), 0);
    }
    if (c.strayLink && c.hardLink) fs::create_hard_link(tmp / "outside.txt", folder / c.strayLink);
    if (c.strayLink && !c.hardLink) fs::create_symlink(tmp / "outside.txt", folder / c.strayLink);
    // The child answers 1 for success and 0 for a failed operation. If the operation hangs,
    // SIGALRM ends the child and the result is negative, which matches neither expected value.
    const int code = engine::testing::InChildProcess([&] {
      engine::Log::SetEchoToStderr(false);
      ::alarm(60);
      return c.operation() ? 1 : 0;
    });
    EXPECT_EQ(code, c.succeeds ? 1 : 0) << "a negative code is the signal that ended the child";
    // For the hard link this is the telling check: it shares its data with outside.txt, so opening
    // the temporary and writing into it would change the outside file as well.
    EXPECT_EQ(Slurp(tmp / "outside.txt"), "keep");
    if (c.expectedText) {
      // symlink_status looks at the entry itself. Plain is_regular_file would follow a link and
      // accept one that leads to a regular file.
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / "slot.sav")));
      EXPECT_EQ(Slurp(folder / "slot.sav"), c.expectedText);
      // Again the entry itself is asked for, since a link whose target is gone would count as
      // missing if it were followed.
      EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "slot.sav.tmp")));
    }
  }
}

// Two copies of the game on one data folder write the same file: every text a reader finds
// there is one writer's whole text, and no write fails for the other's temporary.
TEST_F(FilesTest, TwoProcessesWritingOneNameNeverTearIt) {
  // The texts differ in both letter and length, so a mixture, a cut text or a short text with a
  // long one's tail equals neither.
  const std::string texts[] = {std::string(3000, 'a'), std::string(2000, 'b')};
  // Written before the forks, so the reader finds a file from its first pass on. A missing file
  // would read as empty and be counted as torn.
  ASSERT_TRUE(PersistentData::WriteTextAtomic("prefs.json", texts[0]));
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = ::fork();
    ASSERT_GE(writers[w], 0);
    if (writers[w] == 0) {
      engine::Log::SetEchoToStderr(false);
      int failed = 0;
      // Failures are added up rather than ending the loop, so both writers keep competing for all
      // 500 rounds; the exit code then tells whether there were any.
      for (int i = 0; i < 500; ++i) failed += PersistentData::WriteTextAtomic("prefs.json", texts[w]) ? 0 : 1;
      ::_exit(failed > 0 ? 1 : 0);
    }
  }
  int torn = 0, reads = 0;
  for (int finished = 0; finished < 2;) {
    // A read that started before a rename goes on in the old file, since the rename changes which
    // file the name leads to and not the one already open.
    const std::string seen = Slurp(tmp / "data" / "prefs.json");
    ++reads;
    if (seen != texts[0] && seen != texts[1]) ++torn;
    // Counted afresh in each pass, over the writers already collected as well as those that end in
    // this one.
    finished = 0;
    for (pid_t& w : writers) {
      int status = 0;
      // A collected writer is set to 0 and skipped from then on, because waitpid with 0 would mean
      // any child of the process group. WNOHANG answers 0 while the writer still runs, so the
      // reading goes on.
      if (w > 0 && ::waitpid(w, &status, WNOHANG) == w) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer's write failed";
        w = 0;
      }
      finished += w == 0 ? 1 : 0;
    }
  }
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
  EXPECT_FALSE(fs::exists(tmp / "data" / "prefs.json.tmp"));
}

// One holder of a folder at a time: a second one, in this process or another, is kept out
// until the first ends, a kill included, and the hold leaves nothing on the disk.
TEST_F(FilesTest, AFolderLockKeepsASecondHolderOutUntilTheFirstEnds) {
  using engine::FolderLock;
  const fs::path folder = tmp / "data" / "not-yet";
  {
    // The inner scope sets the length of the hold: the lock ends at its closing brace, and the
    // check after it must succeed again.
    const FolderLock first(folder);
    ASSERT_EQ(first.state(), FolderLock::State::Held);
    EXPECT_TRUE(fs::is_directory(folder)) << "made when missing";
    // The kernel ties the lock to the opened folder and not to the process, so a second open in
    // the same process is turned away too. Closing that second descriptor leaves the first hold in
    // place.
    EXPECT_EQ(FolderLock(folder).state(), FolderLock::State::Taken);
    // The child also inherits the first lock's descriptor through fork. Its exit closes only its
    // own copy, and the parent's copy keeps the hold.
    EXPECT_EQ(engine::testing::InChildProcess([&] { return FolderLock(folder).state() == FolderLock::State::Taken ? 0 : 1; }), 0);
  }
  EXPECT_EQ(FolderLock(folder).state(), FolderLock::State::Held);

  // The pipe tells the parent when the child has made its attempt; without it the parent could try
  // the folder before the child holds it.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    const FolderLock held(folder);
    const char c = held.state() == FolderLock::State::Held ? 'y' : 'n';
    if (::write(ready[1], &c, 1) != 1) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  char c = 0;
  // Waits here until the child has reported 'y' or 'n', so the following check cannot run too
  // early.
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_EQ(c, 'y');
  EXPECT_EQ(FolderLock(folder).state(), FolderLock::State::Taken);
  ::kill(holder, SIGKILL);
  // kill returns without waiting for the process to end, so the folder is tried again only after
  // the child has been collected.
  ASSERT_EQ(::waitpid(holder, nullptr, 0), holder);
  EXPECT_EQ(FolderLock(folder).state(), FolderLock::State::Held) << "a killed holder holds nothing";
  EXPECT_TRUE(fs::is_empty(folder));

  // A file where the folder should be: nothing to hold, and the log says why.
  Spit(tmp / "file", "x");
  LogCapture capture;
  // Opening with O_DIRECTORY fails on a plain file, so the constructor stops before flock and
  // keeps its initial state, Unlocked.
  EXPECT_EQ(FolderLock(tmp / "file").state(), FolderLock::State::Unlocked);
  EXPECT_TRUE(capture.ContainsSubstring(LogLevel::Warning, "[Files] Cannot lock the folder"));
}

// Under a file-size limit (`ulimit -f 2`) a large write is a failed write, as on a full
// disk: the process lives on, the old file stays, no temporary is left. In a child process,
// which alone gets the limit.
TEST_F(FilesTest, AFileSizeLimitIsAFailedWriteNotTheEndOfTheProcess) {
  ASSERT_TRUE(PersistentData::WriteTextAtomic("slot.sav", "old"));
  // 65536 bytes against a limit of 2048, so the write cannot complete.
  const std::string large(64 * 1024, 'x');
  // Each step has its own exit code, 10 to 13, so a failing run names the step that went wrong.
  const int code = engine::testing::InChildProcess([&] {
    engine::Log::SetEchoToStderr(false);
    const rlimit limit{2048, RLIM_INFINITY};
    // A write beyond this limit raises SIGXFSZ, which ends a process by default. InChildProcess
    // would report that as a negative code.
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    if (PersistentData::WriteTextAtomic("slot.sav", large)) return 11;
    if (PersistentData::WriteText("plain.txt", large)) return 12;
    // Four bytes fit under the limit, so this shows that writing still works after the two
    // failures.
    if (!PersistentData::WriteTextAtomic("small.sav", "fits")) return 13;
    return 0;
  });
  EXPECT_EQ(code, 0) << "a negative code is the signal that ended the child";
  // Read in the parent, which has no such limit, after the child has ended.
  EXPECT_EQ(PersistentData::ReadText("slot.sav"), "old");
  EXPECT_FALSE(PersistentData::Exists("slot.sav.tmp"));
  EXPECT_EQ(PersistentData::ReadText("small.sav"), "fits");
}

TEST_F(FilesTest, ReplaceOverwritesMoveNeverDoes) {
  ASSERT_TRUE(PersistentData::WriteText("a.txt", "A"));
  ASSERT_TRUE(PersistentData::WriteText("b.txt", "B"));
  ASSERT_TRUE(PersistentData::WriteText("c.txt", "C"));

  LogCapture capture;
  // Both names exist. The same pair is used again with Replace below, which shows the one
  // difference between the two calls.
  EXPECT_FALSE(PersistentData::Move("a.txt", "b.txt"));
  EXPECT_EQ(PersistentData::ReadText("a.txt"), "A");
  EXPECT_EQ(PersistentData::ReadText("b.txt"), "B");
  EXPECT_TRUE(capture.ContainsSubstring(LogLevel::Error, "exists"));

  EXPECT_TRUE(PersistentData::Replace("a.txt", "b.txt"));
  EXPECT_FALSE(PersistentData::Exists("a.txt"));
  EXPECT_EQ(PersistentData::ReadText("b.txt"), "A");
  // A Replace without a source must fail before it harms the destination, hence the look at c.txt
  // afterwards.
  EXPECT_FALSE(PersistentData::Replace("missing.txt", "c.txt"));
  EXPECT_EQ(PersistentData::ReadText("c.txt"), "C");

  // The folder "moved" does not exist yet, so Move has to make the destination's parent.
  EXPECT_TRUE(PersistentData::Move("c.txt", "moved/c.txt"));
  EXPECT_EQ(PersistentData::ReadText("moved/c.txt"), "C");
  // The same call on a folder: its content goes along under the new name.
  EXPECT_TRUE(PersistentData::Move("moved", "renamed"));
  EXPECT_EQ(PersistentData::ReadText("renamed/c.txt"), "C");
}

TEST_F(FilesTest, DeleteRemovesOnlyFiles) {
  ASSERT_TRUE(PersistentData::WriteText("f.txt", "x"));
  ASSERT_TRUE(PersistentData::CreateFolder("folder"));
  LogCapture capture;
  EXPECT_FALSE(PersistentData::Delete("never.txt"));
  // Checked before the folder is tried below, because that refusal does write a log line.
  EXPECT_EQ(capture.Entries().size(), 0u);
  EXPECT_TRUE(PersistentData::Delete("f.txt"));
  EXPECT_FALSE(PersistentData::Exists("f.txt"));
  // The folder is empty, and std::filesystem::remove would delete it. The refusal therefore has to
  // come from a check of the kind of entry, not from content in the way.
  EXPECT_FALSE(PersistentData::Delete("folder"));
  EXPECT_TRUE(PersistentData::Exists("folder"));
  EXPECT_TRUE(capture.ContainsSubstring(LogLevel::Error, "it is a folder"));
}

TEST_F(FilesTest, ListByPatternIsSortedFilesOnly) {
  for (const char* name : {"saves/b.sav", "saves/a.sav", "saves/b.sav.tmp", "saves/x.txt", "saves/ab.txt"}) {
    ASSERT_TRUE(PersistentData::WriteText(name, "1"));
  }
  // folder.sav fits the pattern "*.sav" but is a folder, and inner.sav lies one level too deep;
  // neither may appear in the lists below.
  ASSERT_TRUE(PersistentData::CreateFolder("saves/folder.sav"));
  ASSERT_TRUE(PersistentData::WriteText("saves/folder.sav/inner.sav", "1"));
  ASSERT_TRUE(PersistentData::WriteText("top.sav", "1"));

  using Names = std::vector<std::string>;
  // The pattern has to cover the whole name, which leaves out b.sav.tmp although it contains
  // ".sav".
  EXPECT_EQ(PersistentData::List("saves", "*.sav"), (Names{"a.sav", "b.sav"}));
  EXPECT_EQ(PersistentData::List("saves", "?.txt"), (Names{"x.txt"}));
  // Sorted by bytes: "a.sav" comes before "ab.txt" because '.' is lower than 'b', and "b.sav"
  // comes before the longer "b.sav.tmp".
  EXPECT_EQ(PersistentData::List("saves", "*"), (Names{"a.sav", "ab.txt", "b.sav", "b.sav.tmp", "x.txt"}));
  // An empty folder name means the root, and files in "saves" are not picked up from there.
  EXPECT_EQ(PersistentData::List("", "*.sav"), (Names{"top.sav"}));
  EXPECT_TRUE(PersistentData::List("nowhere", "*").empty());
}

TEST(DataFolderPattern, GlobTable) {
  // The rows cover a star that matches nothing (".sav"), a '?' that needs a byte ("ac"), and case
  // ("ABC"). In "mississippi" the "si" before "ss" starts like "sip" but fails, so the matcher has
  // to try again further on.
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  } cases[] = {
      {"a.sav", "*.sav", true},     {"a.sav.tmp", "*.sav", false}, {".sav", "*.sav", true},
      {"abc", "a?c", true},         {"ac", "a?c", false},          {"abc", "*", true},
      {"", "*", true},              {"", "?", false},              {"aXbXc", "a*b*c", true},
      {"aXbX", "a*b*c", false},     {"mississippi", "*sip*", true}, {"abc", "abc", true},
      {"abc", "ABC", false},        {"cross_ad_3.mp4", "cross_ad_*.mp4", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DataFolder::MatchesPattern(c.name, c.pattern), c.match) << c.name << " vs " << c.pattern;
  }
}

TEST_F(FilesTest, RecursiveSizeAndDelete) {
  ASSERT_TRUE(PersistentData::WriteText("tree/a.bin", std::string(100, 'a')));
  ASSERT_TRUE(PersistentData::WriteText("tree/sub/b.bin", std::string(20, 'b')));
  ASSERT_TRUE(PersistentData::WriteText("tree/sub/deeper/c.bin", std::string(3, 'c')));
  ASSERT_TRUE(PersistentData::CreateFolder("tree/empty"));
  // A link to a big outside file is neither counted nor deleted through.
  Spit(tmp / "outside" / "big.bin", std::string(5000, 'x'));
  fs::create_directory_symlink(tmp / "outside", tmp / "data" / "tree" / "link");

  // 100 + 20 + 3 = 123 for the tree and 20 + 3 = 23 for "sub". Following the link would add 5000,
  // and the empty folder adds nothing.
  EXPECT_EQ(PersistentData::SizeRecursive("tree"), 123u);
  EXPECT_EQ(PersistentData::SizeRecursive("tree/sub"), 23u);
  EXPECT_EQ(PersistentData::SizeRecursive("tree/a.bin"), 100u);
  EXPECT_FALSE(PersistentData::SizeRecursive("no-such").has_value());

  EXPECT_TRUE(PersistentData::DeleteRecursive("tree"));
  EXPECT_FALSE(PersistentData::Exists("tree"));
  // The link inside the tree is gone with it, but the file behind the link must still have its
  // full size.
  EXPECT_EQ(Slurp(tmp / "outside" / "big.bin").size(), 5000u);
  EXPECT_FALSE(PersistentData::DeleteRecursive("tree"));
  EXPECT_TRUE(fs::exists(tmp / "data")) << "the root itself cannot be named";
}

// Every test executable's main gives its process a scratch data folder. Run again as a child with
// a home and a temporary directory of its own, this test writes through the default root: the
// file lands in the scratch folder, and the home and the temporary directory are empty after.
TEST(ScratchData, ATestProcessWritesOnlyInItsOwnFolderAndRemovesIt) {
  // Set by the ScratchData object in main, before any test runs.
  const char* scratch = std::getenv("QV_TEST_SCRATCH");
  ASSERT_NE(scratch, nullptr);
  // This test has no fixture, so it clears the override itself and lets Root read QV_DATA_DIR.
  PersistentData::SetRoot({});
  EXPECT_EQ(PersistentData::Root(), fs::path(scratch) / "data");
  ASSERT_TRUE(PersistentData::WriteText("probe.txt", "p"));
  EXPECT_EQ(Slurp(fs::path(scratch) / "data" / "probe.txt"), "p");
  // The child runs this same test. Without the return it would start a child of its own, and so on
  // without end.
  if (std::getenv("QV_SCRATCH_PROBE")) return;  // the child's part ends here

  engine::testing::TempFolder tmp;
  fs::create_directories(tmp / "home");
  fs::create_directories(tmp / "tmp");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::setenv("HOME", (tmp / "home").c_str(), 1);
    ::setenv("TMPDIR", (tmp / "tmp").c_str(), 1);
    ::setenv("QV_SCRATCH_PROBE", "1", 1);
    ::unsetenv("QV_TEST_SCRATCH");
    ::unsetenv("QV_DATA_DIR");
    ::unsetenv("XDG_DATA_HOME");
    // This path names the running program itself, so the child starts the same test executable.
    // The arguments are arrays because execv takes pointers to non-const characters.
    char self[] = "/proc/self/exe";
    // Limits the child to this one test. Its main finds no inherited scratch folder, since the
    // variable was removed above, and makes a new one under the changed TMPDIR.
    char filter[] = "--gtest_filter=ScratchData.ATestProcessWritesOnlyInItsOwnFolderAndRemovesIt";
    char* args[] = {self, filter, nullptr};
    ::execv(self, args);
    ::_exit(127);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Tells a crash from a normal end. The code checked next is 127 if the program could not be
  // started, and otherwise the result of the child's test run.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(fs::is_empty(tmp / "home"));
  // The child's main makes the scratch folder here and removes it on its way out, so an empty
  // folder shows that the cleanup ran.
  EXPECT_TRUE(fs::is_empty(tmp / "tmp")) << "the child's scratch folder outlived it";
}

TEST(DataFolderOwn, OperationsStayInTheGivenFolder) {
  engine::testing::TempFolder tmp;
  // The folder "own" does not exist yet; the first write has to make it.
  const DataFolder folder(tmp / "own");
  ASSERT_TRUE(folder.WriteTextAtomic("k.sav", "v"));
  EXPECT_TRUE(fs::exists(tmp / "own" / "k.sav"));
  EXPECT_TRUE(folder.IsFile("k.sav"));
  EXPECT_FALSE(folder.IsFolder("k.sav"));
  LogCapture capture;
  // The name would lead back to a file that exists, yet it is refused: a ".." part is enough,
  // wherever the path ends.
  EXPECT_FALSE(folder.Exists("../own/k.sav"));
}

}  // namespace
