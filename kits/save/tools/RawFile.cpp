/*
 * Wraps the persistent data store in calls that check the path first, then act, and turn each
 * failure into a logged false, empty optional or null pointer. The text, texture and audio helpers
 * hold no file access of their own: they convert data and go through the byte functions, so path
 * checks and logging happen there. No state is kept between calls.
 */
#include "kits/save/tools/RawFile.h"

#include <filesystem>

#include "engine/files/PersistentData.h"
#include "kits/save/DebugLogger.h"
#include "kits/save/tools/WavUtility.h"

namespace CoreModules::SaveLoadSystem {

namespace {

// Always returns false, so a caller can log and leave in one return statement.
bool Fail(const char* operation, const std::string& path, const char* what) {
  DebugLogger::Error(std::string("RawFile.") + operation + ": " + what + " '" + path + "'.");
  return false;
}

// The full path when the name stays inside the persistent data folder.
bool Resolve(const char* operation, const std::string& path, std::filesystem::path& out) {
  if (engine::PersistentData::TryResolve(path, out)) return true;
  return Fail(operation, path, "refused path");
}

}  // namespace

bool RawFile::WriteBytes(const std::string& path, const std::vector<std::uint8_t>& data) {
  std::filesystem::path full;
  // Resolving first lets the log tell a refused path from a failed write. The full path is not
  // used further, as the store takes the relative one.
  if (!Resolve("WriteBytes", path, full)) return false;
  if (!engine::PersistentData::WriteBytesAtomic(path, data)) return Fail("WriteBytes", path, "could not write");
  return true;
}

std::optional<std::vector<std::uint8_t>> RawFile::ReadBytes(const std::string& path) {
  std::filesystem::path full;
  if (!Resolve("ReadBytes", path, full)) return std::nullopt;
  std::error_code ec;
  // A missing file is an ordinary answer and is not logged; only a file that exists but cannot be
  // read is reported below.
  if (!std::filesystem::is_regular_file(full, ec)) return std::nullopt;
  auto bytes = engine::PersistentData::ReadBytes(path);
  if (!bytes) Fail("ReadBytes", path, "could not read");
  return bytes;
}

bool RawFile::WriteText(const std::string& path, const std::string& text) {
  // The bytes are copied as they are, with no terminator, byte order mark or newline conversion
  // added.
  return WriteBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::optional<std::string> RawFile::ReadText(const std::string& path) {
  auto bytes = ReadBytes(path);
  // Keeps "no file" apart from "empty file": the first is nullopt, while an empty byte vector
  // becomes an empty string.
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

bool RawFile::Exists(const std::string& path) {
  std::filesystem::path full;
  // Calls TryResolve directly instead of Resolve, so asking about a refused path logs nothing
  // here.
  if (!engine::PersistentData::TryResolve(path, full)) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(full, ec);
}

bool RawFile::Delete(const std::string& path) {
  // A file that is already gone counts as deleted, so the call can be repeated.
  if (!Exists(path)) return true;
  if (!engine::PersistentData::Delete(path)) return Fail("Delete", path, "could not delete");
  return true;
}

bool RawFile::AppendBytes(const std::string& path, const std::vector<std::uint8_t>& data) {
  std::filesystem::path full;
  if (!Resolve("AppendBytes", path, full)) return false;
  if (!engine::PersistentData::AppendBytes(path, data)) return Fail("AppendBytes", path, "could not append to");
  return true;
}

bool RawFile::AppendText(const std::string& path, const std::string& text) {
  return AppendBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

bool RawFile::DeleteDirectory(const std::string& path) {
  std::filesystem::path full;
  if (!Resolve("DeleteDirectory", path, full)) return false;
  std::error_code ec;
  // As with Delete, having no such directory is a success and the store is not called.
  if (!std::filesystem::is_directory(full, ec)) return true;
  if (!engine::PersistentData::DeleteRecursive(path)) return Fail("DeleteDirectory", path, "could not delete");
  return true;
}

std::shared_ptr<engine::Texture2D> RawFile::ToTexture(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) return nullptr;
  // The 2 by 2 size is only a starting point for LoadImage; if decoding fails, the texture is
  // dropped and the caller gets nullptr.
  auto texture = std::make_shared<engine::Texture2D>(2, 2);
  if (!texture->LoadImage(bytes)) return nullptr;
  return texture;
}

std::shared_ptr<engine::Texture2D> RawFile::LoadTexture(const std::string& path) {
  auto bytes = ReadBytes(path);
  // A missing file, a refused path and undecodable image data all end as nullptr; the log
  // distinguishes only the path and read failures.
  return bytes ? ToTexture(*bytes) : nullptr;
}

std::vector<std::uint8_t> RawFile::ToPng(const engine::Texture2D* texture) {
  // A null texture gives an empty vector, which ToTexture in turn answers with nullptr.
  return texture ? texture->EncodeToPng() : std::vector<std::uint8_t>();
}

std::shared_ptr<engine::AudioClip> RawFile::LoadAudioClip(const std::string& path, std::optional<std::string> name) {
  auto bytes = ReadBytes(path);
  if (!bytes) return nullptr;
  // The path serves as the clip name only when no name was passed; an empty string that was passed
  // is kept.
  return WavUtility::ToAudioClip(*bytes, name.value_or(path));
}

std::shared_ptr<engine::AudioClip> RawFile::ToAudioClip(const std::vector<std::uint8_t>& wav, const std::string& name) {
  return WavUtility::ToAudioClip(wav, name);
}

}  // namespace CoreModules::SaveLoadSystem
