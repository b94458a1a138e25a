/*
 * Checks WAV decoding, clips made from samples, clips that unload and reload their file, and
 * loading a folder of clips by name. MakeWav builds the input in memory; it goes straight to
 * FromWavBytes, is first bent by cutting, inserting or reordering bytes at known header offsets,
 * or is written to a temporary folder. Refusals show as a null or false result, in several tests
 * together with a captured log entry. The clip table and the assets root outlive a test, so the
 * folder test resets both.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/tests/WavBytes.h"
#include "engine/files/tests/TempFolder.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

using test::MakeWav;

// Parent folders come first because ofstream does not create them. An existing file is truncated,
// so a shorter rewrite leaves none of the old bytes, and the stream closes on return, so the file
// is complete for the next reader.
void WriteFile(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(AudioClipWav, DecodesMonoAndStereoSixteenBitSamples) {
  const auto mono = AudioClip::FromWavBytes(MakeWav({0, 16384, -32768, 32767}, {1, 8000}), "mono");
  ASSERT_TRUE(mono);
  EXPECT_EQ(mono->Channels(), 1);
  EXPECT_EQ(mono->Frequency(), 8000);
  EXPECT_EQ(mono->Samples(), 4);
  EXPECT_FLOAT_EQ(mono->Length(), 4.0f / 8000.0f);
  // Samples are divided by 32768: 16384 gives 0.5, -32768 gives exactly -1, and 32767 stays just
  // below 1. The division is by a power of two, so the floats are exact and can be compared with
  // ==.
  const std::vector<float> expected{0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f};
  EXPECT_EQ(std::vector<float>(mono->Data().begin(), mono->Data().end()), expected);

  const auto stereo = AudioClip::FromWavBytes(MakeWav({100, -100, 200, -200}, {2, 44100}), "stereo");
  ASSERT_TRUE(stereo);
  EXPECT_EQ(stereo->Channels(), 2);
  // Samples() counts frames, so four interleaved values over two channels are 2, while the memory
  // size counts all four floats.
  EXPECT_EQ(stereo->Samples(), 2);
  EXPECT_EQ(stereo->MemorySizeBytes(), 4 * sizeof(float));
}

TEST(AudioClipWav, SkipsUnknownChunksAndOddPadding) {
  auto bytes = MakeWav({1000, 2000});
  // Insert a 3-byte "LIST" chunk (padded to 4) between "fmt " and "data".
  const std::vector<std::uint8_t> extra{'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  // Offset 36 is the end of the format chunk: 12 bytes of RIFF header plus 8 + 16. The chunk
  // states 3 bytes but takes up 4, so a reader that ignored the padding would look for the next
  // tag one byte early.
  bytes.insert(bytes.begin() + 36, extra.begin(), extra.end());
  const auto clip = AudioClip::FromWavBytes(bytes, "padded");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Samples(), 2);
}

struct BrokenWav {
  const char* name;
  std::vector<std::uint8_t> bytes;
  const char* reason;
};

TEST(AudioClipWav, BrokenFilesAreRefusedWithTheirReason) {
  auto truncated = MakeWav({1, 2, 3, 4});
  // Five of the eight data bytes remain, while the chunk header still states 8.
  truncated.resize(truncated.size() - 3);
  auto dataFirst = MakeWav({1, 2});
  // Swap the chunk order: data (8 + 4 bytes) before fmt (8 + 16 bytes).
  std::vector<std::uint8_t> swapped(dataFirst.begin(), dataFirst.begin() + 12);
  // The first 12 bytes stay in place; the data chunk runs from 36 to the end and the format chunk
  // from 12 to 36.
  swapped.insert(swapped.end(), dataFirst.begin() + 36, dataFirst.end());
  swapped.insert(swapped.end(), dataFirst.begin() + 12, dataFirst.begin() + 36);
  auto noData = MakeWav({});
  // 36 bytes keep the RIFF header and the format chunk but cut the data chunk's header, unlike
  // "silent", which has a data chunk of length 0.
  noData.resize(36);

  // The 8-bit, float and no-channel cases differ from a good file in their header fields alone, so
  // the refusal has to come from the format chunk.
  const std::vector<BrokenWav> cases{
      {"empty", {}, "not a RIFF/WAVE file"},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF/WAVE file"},
      {"8-bit", MakeWav({1, 2}, {1, 8000, 8}), "only 16-bit samples are supported"},
      {"float", MakeWav({1, 2}, {1, 8000, 16, 3}), "only PCM data is supported"},
      {"no channels", MakeWav({1, 2}, {0, 8000}), "the channel count is not 1..8"},
      {"truncated", truncated, "a chunk runs past the end of the file"},
      {"data first", swapped, "the data chunk comes before the format chunk"},
      {"silent", MakeWav({}), "the file holds no samples"},
      {"no data", noData, "the file has no data chunk"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh capture per case keeps an earlier case's message from satisfying this one.
    LogCapture log;
    EXPECT_EQ(AudioClip::FromWavBytes(c.bytes, c.name), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             std::string("[Audio] Clip '") + c.name + "' is not a usable WAV file: " + c.reason));
  }
}

TEST(AudioClip, CreatedClipsHoldSamplesAndDistinctIds) {
  const auto a = AudioClip::Create("a", 4, 2, 100);
  const auto b = AudioClip::Create("b", 4, 2, 100);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a->InstanceId(), b->InstanceId());
  EXPECT_FLOAT_EQ(a->Length(), 0.04f);
  const std::vector<float> frames{0.1f, 0.2f, 0.3f, 0.4f};
  // Four values at two channels are two frames. At offset 2 they fill frames 2 and 3 of 4; at
  // offset 3 they would need a frame 4.
  EXPECT_TRUE(a->SetData(frames, 2));
  EXPECT_FALSE(a->SetData(frames, 3)) << "the range would leave the clip";
  std::vector<float> back(4);
  EXPECT_TRUE(a->GetData(back, 2));
  EXPECT_EQ(back, frames);
  EXPECT_FALSE(a->UnloadAudioData()) << "a clip made from samples has nothing to reload from";
  EXPECT_TRUE(a->IsLoaded());

  LogCapture log;
  EXPECT_EQ(AudioClip::Create("bad", 0, 1, 100), nullptr);
  // The first call fails on zero frames, the second on nine channels, one above the limit; each
  // logs one warning.
  EXPECT_EQ(AudioClip::Create("bad", 10, 9, 100), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST(AudioClip, FileClipsUnloadAndReloadTheirData) {
  testing::TempFolder dir;
  WriteFile(dir / "beep.wav", MakeWav(test::Constant(0.5, 8000, 8192)));
  // The last argument leaves the samples on disk, so the clip starts Unloaded but already knows
  // its shape.
  const auto clip = AudioClip::LoadWavFile(dir / "beep.wav", {}, false);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), "beep");
  EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Unloaded);
  EXPECT_EQ(clip->MemorySizeBytes(), 0u);
  EXPECT_EQ(clip->Samples(), 4000) << "the shape is known without the data";

  EXPECT_TRUE(clip->LoadAudioData());
  EXPECT_EQ(clip->MemorySizeBytes(), 4000 * sizeof(float));
  // 8192 / 32768 is 0.25.
  EXPECT_FLOAT_EQ(clip->Data()[10], 0.25f);
  EXPECT_TRUE(clip->UnloadAudioData());
  EXPECT_EQ(clip->MemorySizeBytes(), 0u);

  // The file going bad later is reported and the clip stays empty.
  WriteFile(dir / "beep.wav", {'j', 'u', 'n', 'k'});
  LogCapture log;
  EXPECT_FALSE(clip->LoadAudioData());
  EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Failed);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST(AudioClips, LoadsAFolderOfAssetsByNameAndSkipsBrokenFiles) {
  testing::TempFolder dir;
  WriteFile(dir / "sfx" / "b_click.wav", MakeWav({1, 2, 3}));
  WriteFile(dir / "sfx" / "a_pop.wav", MakeWav({4, 5}));
  WriteFile(dir / "sfx" / "c_broken.wav", {'R', 'I', 'F', 'F'});
  WriteFile(dir / "sfx" / "notes.txt", {'x'});
  Resources::SetAssetsRoot(dir.Path());
  AudioClips::Clear();
  LogCapture log;
  const auto names = AudioClips::LoadFolder("sfx");
  // Names come back without extension and in sorted order, although b_click was written first. The
  // text file is passed over silently; the one error belongs to c_broken.
  EXPECT_EQ(names, (std::vector<std::string>{"a_pop", "b_click"}));
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  ASSERT_TRUE(AudioClips::Find("b_click"));
  EXPECT_EQ(AudioClips::Find("b_click")->Samples(), 3);
  EXPECT_EQ(AudioClips::Find("c_broken"), nullptr);
  EXPECT_EQ(AudioClips::Find("nobody"), nullptr);

  EXPECT_EQ(AudioClips::Load("../outside"), nullptr) << "paths stay inside the assets";
  EXPECT_EQ(AudioClips::Load("sfx/missing"), nullptr);
  AudioClips::Clear();
  Resources::SetAssetsRoot({});
}

}  // namespace
}  // namespace engine
