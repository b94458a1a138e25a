// File tools (raw files, WAVE, thumbnails, storage migration) and the data clear service.

#include <cstring>
#include <filesystem>

#include "kits/save/InMemoryStorage.h"
#include "kits/save/PlayerPrefsStorage.h"
#include "kits/save/tests/SaveTestSupport.h"
#include "kits/save/tools/DataClearService.h"
#include "kits/save/tools/RawFile.h"
#include "kits/save/tools/SaveThumbnails.h"
#include "kits/save/tools/StorageMigrator.h"
#include "kits/save/tools/WavUtility.h"

namespace {

using namespace CoreModules::SaveLoadSystem;
using engine::LogLevel;
using Prefs = engine::StoredPreferences;
using Bytes = std::vector<std::uint8_t>;

class ToolsTest : public savetest::SaveTest {};

// Reads stored sample i straight from the bytes after the 44-byte header, so Encode is checked
// without relying on Decode. memcpy avoids an unaligned read and takes the host's byte order,
// which has to be little-endian here.
std::int16_t SampleAt(const Bytes& wav, std::size_t i) {
  std::int16_t v;
  std::memcpy(&v, &wav[44 + 2 * i], 2);
  return v;
}

// Appends one chunk: id, little-endian size, body, and a zero pad byte when the size is odd. The
// size leaves out the pad, so a 5-byte body takes 8 + 5 + 1 = 14 bytes.
void Chunk(Bytes& out, const char* id, const Bytes& body) {
  out.insert(out.end(), id, id + 4);
  const auto n = static_cast<std::uint32_t>(body.size());
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
  out.insert(out.end(), body.begin(), body.end());
  if (n & 1u) out.push_back(0);
}

// The 16-byte format body cut out of a header that Encode makes for no samples: it starts after 12
// bytes of RIFF header and 8 of chunk header.
Bytes Fmt16(int channels, int rate) {
  const Bytes header = WavUtility::Encode({}, channels, rate);
  return Bytes(header.begin() + 20, header.begin() + 36);
}

TEST_F(ToolsTest, WavEncodesSixteenBitAndDecodesEveryLayout) {
  const Bytes wav = WavUtility::Encode({-1.5f, -1.0f, 0.0f, 0.5f, 1.0f}, 1, 8000);
  ASSERT_EQ(wav.size(), 44u + 10u);
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  // -1.5 is clamped to -1, and 0.5 * 32767 = 16383.5 loses its fraction.
  const std::int16_t expected[] = {-32767, -32767, 0, 16383, 32767};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(SampleAt(wav, i), expected[i]);
  int channels = 0, rate = 0;
  const auto samples = WavUtility::Decode(wav, channels, rate);
  ASSERT_TRUE(samples);
  EXPECT_EQ(channels, 1);
  EXPECT_EQ(rate, 8000);
  // Not quite -1, because encoding scales by 32767 and decoding divides by 32768.
  EXPECT_FLOAT_EQ((*samples)[0], -32767.0f / 32768.0f);

  // A LIST chunk and an odd-sized chunk before the data.
  Bytes odd{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  Chunk(odd, "fmt ", Fmt16(2, 22050));
  // Five bytes make the walk step over a pad byte; without that step it would miss the data chunk
  // by one.
  Chunk(odd, "LIST", Bytes(5, 'x'));
  // Little-endian 0x4000 and 0xC000, that is 16384 and -16384, one sample for each channel.
  Chunk(odd, "data", Bytes{0x00, 0x40, 0x00, 0xC0});
  const auto two = WavUtility::Decode(odd, channels, rate);
  ASSERT_TRUE(two);
  EXPECT_EQ(channels, 2);
  EXPECT_EQ(*two, (std::vector<float>{0.5f, -0.5f}));

  // Data before the format, a size past the end, and a size that would wrap the walk.
  Bytes early{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  // 40 bytes of data bring the file past the 44-byte minimum, so the refusal comes from the order
  // of the chunks and not from the length. channels still holds 2 from the call before, which
  // Decode has to reset.
  Chunk(early, "data", Bytes(40, 0));
  Chunk(early, "fmt ", Fmt16(1, 8000));
  EXPECT_FALSE(WavUtility::Decode(early, channels, rate));
  Bytes longer = wav;
  // Byte 40 is the low byte of the data size, so 10 becomes 255 while the file still ends after 10
  // bytes of samples.
  longer[40] = 0xFF;
  EXPECT_EQ(WavUtility::Decode(longer, channels, rate)->size(), 5u);
  Bytes wrap{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  Chunk(wrap, "JUNK", Bytes(32, 0));
  // Bytes 16 to 19 are the size of the first chunk. With 0xFFFFFFFF the walk has to end without
  // finding any data, neither looping nor reading outside the vector.
  std::memset(&wrap[16], 0xFF, 4);
  EXPECT_FALSE(WavUtility::Decode(wrap, channels, rate));

  const auto clip = WavUtility::ToAudioClip(wav, "beep");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Samples(), 5);
  const Bytes again = WavUtility::FromAudioClip(clip.get());
  ASSERT_EQ(again.size(), wav.size());
  EXPECT_TRUE(std::equal(wav.begin(), wav.begin() + 44, again.begin())) << "same header";
  // 16383 / 32768 * 32767 is about 16382.5 and is cut to 16382, hence the tolerance of 1.
  EXPECT_NEAR(SampleAt(again, 3), 16383, 1) << "decode divides by 32768, encode multiplies by 32767";
}

TEST_F(ToolsTest, RawFilesStayInsideThePersistentFolder) {
  ASSERT_TRUE(RawFile::WriteText("notes/a.txt", "hello"));
  EXPECT_EQ(RawFile::ReadText("notes/a.txt"), "hello");
  EXPECT_TRUE(RawFile::AppendText("log.txt", "one"));
  EXPECT_TRUE(RawFile::AppendText("log.txt", "two"));
  // Append creates the missing file and puts nothing between the two texts.
  EXPECT_EQ(RawFile::ReadText("log.txt"), "onetwo");
  EXPECT_FALSE(RawFile::ReadBytes("missing.bin"));
  EXPECT_TRUE(RawFile::Delete("log.txt"));
  EXPECT_FALSE(RawFile::Exists("log.txt"));

  // A step to the parent, an absolute path, and a path that looks local at first but ends one
  // level above: a/../../b.txt comes to ../b.txt.
  for (const char* escape : {"../outside.txt", "/tmp/abs.txt", "a/../../b.txt"}) {
    EXPECT_FALSE(RawFile::WriteText(escape, "x")) << escape;
    EXPECT_FALSE(RawFile::ReadText(escape)) << escape;
  }
  // Looks at the disk itself, since a call could return false and still have left a file behind.
  EXPECT_FALSE(std::filesystem::exists(tmp.Path().parent_path() / "outside.txt"));
  // The refusal of a text write is logged under the name WriteBytes.
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "RawFile.WriteBytes: refused path"));
  EXPECT_TRUE(RawFile::DeleteDirectory("notes"));
  EXPECT_FALSE(RawFile::Exists("notes/a.txt"));
}

// The size of the source picture and the size expected after a save and a load.
struct ThumbCase {
  int w, h, expectW, expectH;
};

TEST_F(ToolsTest, ThumbnailsAreDownscaledNeverEnlarged) {
  auto storage = std::make_shared<InMemoryStorage>();
  SaveThumbnails thumbs(storage);
  // One picture that shrinks, one already small enough, and one so thin that 3 * 0.256 = 0.768
  // rounds to a height of 1. All use the same slot, so each Save must also replace the picture
  // before it.
  for (const ThumbCase c : {ThumbCase{2048, 1024, 256, 128}, ThumbCase{100, 50, 100, 50}, ThumbCase{1000, 3, 256, 1}}) {
    auto picture = std::make_shared<engine::Texture2D>(c.w, c.h);
    picture->SetPixel(0, 0, engine::Color(1, 0, 0, 1));
    ASSERT_TRUE(thumbs.Save("s", picture));
    const auto back = thumbs.Load("s");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Width(), c.expectW);
    EXPECT_EQ(back->Height(), c.expectH);
    EXPECT_EQ(back->GetPixel32(0, 0).r, 255);
  }
  EXPECT_TRUE(thumbs.Has("s"));
  EXPECT_TRUE(storage->Exists("thumb.s"));
  // Written past the class, straight under the key that Load builds for the slot "bad".
  storage->Write("thumb.bad", "@@not base64@@");
  EXPECT_EQ(thumbs.Load("bad"), nullptr);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "Thumbnail load: "));
  EXPECT_EQ(SaveThumbnails(storage, 3).MaxSize(), 16);
  thumbs.Delete("s");
  EXPECT_FALSE(thumbs.Has("s"));
}

TEST_F(ToolsTest, MoveDeletesOnlyWhatItCopied) {
  InMemoryStorage from, to;
  from.Write("a", "A");
  from.Write("b", "B-source");
  to.Write("b", "B-target");
  // Overwrite is off and the target already has "b", so only "a" is written, counted and deleted
  // from the source.
  EXPECT_EQ(StorageMigrator::Move(&from, &to, false), 1);
  EXPECT_EQ(to.Read("a"), "A");
  EXPECT_EQ(to.Read("b"), "B-target");
  EXPECT_EQ(from.Read("b"), "B-source") << "not copied, so not deleted";
  EXPECT_FALSE(from.Exists("a"));
  // Overwrite is on by default, and "b" is the one key left in the source, so it now replaces the
  // target's blob.
  EXPECT_EQ(StorageMigrator::Copy(&from, &to), 1);
  EXPECT_EQ(to.Read("b"), "B-source");
  EXPECT_EQ(StorageMigrator::Copy(nullptr, &to), 0);
}

// A move onto the same place would delete every blob it reported moved.
TEST_F(ToolsTest, MoveOntoItsOwnPlaceIsRefusedAndKeepsEverything) {
  InMemoryStorage memory;
  memory.Write("a", "A");
  // The same object on both sides is caught by comparing pointers, before any probe is written.
  EXPECT_EQ(StorageMigrator::Move(&memory, &memory), 0);
  EXPECT_EQ(memory.Read("a"), "A");

  // The first two are separate objects over one prefix, so only the probe can tell that they share
  // a place; the third has a prefix of its own.
  PlayerPrefsStorage prefs, samePrefs("sls."), otherPrefs("other.");
  ASSERT_TRUE(prefs.Write("slot", "S"));
  // The refused move above logged the same error; without this the check below could pass on the
  // old entry.
  log.Clear();
  EXPECT_EQ(StorageMigrator::Move(&prefs, &samePrefs), 0);
  EXPECT_EQ(prefs.Read("slot"), "S");
  EXPECT_EQ(prefs.ListKeys(), std::vector<std::string>{"slot"});  // the probe left nothing behind
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "StorageMigrator: the source and the target are one place"));
  EXPECT_EQ(StorageMigrator::Move(&prefs, &otherPrefs), 1);  // another place still moves
  EXPECT_FALSE(prefs.Exists("slot"));
  EXPECT_EQ(otherPrefs.Read("slot"), "S");
  // The probe was written to this target too, and must be gone after a move that went through.
  EXPECT_EQ(otherPrefs.ListKeys(), std::vector<std::string>{"slot"});
}

TEST_F(ToolsTest, DataClearListsAndClearsItsTargets) {
  SaveSystemConfig prefsOnly;
  prefsOnly.storage = SaveSystemConfig::StorageBackend::PlayerPrefs;
  const auto onlyPrefs = DataClearService::FromConfig(&prefsOnly);
  ASSERT_EQ(onlyPrefs.Targets().size(), 1u);
  EXPECT_EQ(onlyPrefs.Targets()[0]->DisplayName(), "PlayerPrefs");

  // Without a config both targets are present, the saves folder first; the indexes below rely on
  // that order.
  auto service = DataClearService::FromConfig(nullptr);
  ASSERT_EQ(service.Targets().size(), 2u);
  EXPECT_EQ(service.Targets()[0]->DisplayName(), "saves/");
  EXPECT_EQ(service.Targets()[0]->DescribeContents(), "Slot save SaveLoadSystem (FileStorage) + backup — (trống)");

  // 1536 + 512 = 2048 bytes, shown as 2 KB; the second file lies in a subfolder, so the count has
  // to go down into it.
  RawFile::WriteBytes("saves/a.sav", Bytes(1536, 1));
  RawFile::WriteBytes("saves/sub/b.sav", Bytes(512, 1));
  EXPECT_EQ(service.Targets()[0]->DescribeContents(), "Slot save SaveLoadSystem (FileStorage) + backup — 2 file, 2 KB.");
  std::vector<std::string> names;
  for (const auto& e : service.EnumerateAllEntries()) names.push_back(e.Name + " " + e.Detail);
  // Sorted so that the check does not depend on the order in which the files are listed.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"saves/a.sav 1.5 KB", "saves/sub/b.sav 512 B"}));

  Prefs::SetString("qv.__index", "qv_daily_coins");
  // The preferences are reported as empty although one key was just set, yet that key is gone
  // afterwards: the report follows the listed keys, the clearing does not.
  EXPECT_EQ(service.ClearAll(), (std::vector<std::string>{"saves/: đã xoá", "PlayerPrefs: trống — bỏ qua"}));
  EXPECT_FALSE(Prefs::HasKey("qv.__index")) << "every preference goes, listed or not";
  EXPECT_EQ(service.ClearAll(), (std::vector<std::string>{"saves/: trống — bỏ qua", "PlayerPrefs: trống — bỏ qua"}));

  Prefs::SetInt("min", std::numeric_limits<int>::min());
  Prefs::SetString("long", std::string(61, 'a'));
  // "ghost" is listed but was never set: it still gets an entry and counts among the 3 keys, only
  // with an empty detail.
  PlayerPrefsClearTarget listed([] { return std::vector<std::string>{"ghost", "min", "long"}; });
  const auto entries = listed.EnumerateEntries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].Detail, "");
  EXPECT_EQ(entries[1].Detail, "") << "the no-integer marker previews as a float read";
  EXPECT_EQ(entries[2].Detail, std::string(60, 'a') + "…");
  // Exactly at the limit nothing is cut; the 61 characters above lose one and gain the ellipsis.
  EXPECT_EQ(PlayerPrefsClearTarget::Truncate(std::string(60, 'b'), 60), std::string(60, 'b'));
  EXPECT_EQ(listed.DescribeContents(), "3 key (save slots, legacy, hệ thống...)");
  // Both sides of the unit steps: 1023 is the last value in bytes, and 1048576 is 1024 * 1024.
  EXPECT_EQ(PersistentFolderClearTarget::FormatBytes(1023), "1023 B");
  EXPECT_EQ(PersistentFolderClearTarget::FormatBytes(1048576), "1 MB");

  // A folder named to leave the persistent data folder is never touched.
  std::filesystem::create_directories(tmp.Path() / "keep");
  // The name climbs out and comes back through the temporary folder's own name, so it leads to a
  // folder that exists. That it survives Clear therefore shows a refusal and not a missing target.
  PersistentFolderClearTarget escape("../" + tmp.Path().filename().string() + "/keep");
  EXPECT_FALSE(escape.HasData());
  escape.Clear();
  EXPECT_TRUE(std::filesystem::exists(tmp.Path() / "keep"));
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "is not inside the persistent data folder"));
}

}  // namespace
