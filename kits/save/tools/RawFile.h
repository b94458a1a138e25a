#pragma once
// Raw bytes and text under the persistent data folder. Every path is relative to it and
// confined to it (no "..", no absolute path, no link leading out): a refused path is
// logged and answered as a failure. Whole-file writes go through "<path>.tmp" and one
// rename. Failures are logged ("RawFile.<Operation>: ...") and answered, never thrown.
// Main thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/render/Texture.h"

namespace CoreModules::SaveLoadSystem {

class RawFile {
 public:
  static bool WriteBytes(const std::string& relativePath, const std::vector<std::uint8_t>& data);
  static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& relativePath);
  static bool WriteText(const std::string& relativePath, const std::string& text);
  static std::optional<std::string> ReadText(const std::string& relativePath);
  static bool Exists(const std::string& relativePath);
  static bool Delete(const std::string& relativePath);
  static bool AppendBytes(const std::string& relativePath, const std::vector<std::uint8_t>& data);
  static bool AppendText(const std::string& relativePath, const std::string& text);
  static bool DeleteDirectory(const std::string& relativePath);

  static std::shared_ptr<engine::Texture2D> ToTexture(const std::vector<std::uint8_t>& imageBytes);
  static std::shared_ptr<engine::Texture2D> LoadTexture(const std::string& relativePath);
  static std::vector<std::uint8_t> ToPng(const engine::Texture2D* texture);

  static std::shared_ptr<engine::AudioClip> LoadAudioClip(const std::string& relativePath,
                                                          std::optional<std::string> name = std::nullopt);
  static std::shared_ptr<engine::AudioClip> ToAudioClip(const std::vector<std::uint8_t>& wavBytes,
                                                        const std::string& name = "wav");
};

}  // namespace CoreModules::SaveLoadSystem
