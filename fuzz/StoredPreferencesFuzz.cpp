// The stored preferences file, through its public load path: any file content ends as
// loaded values or a fresh start with the damaged file kept aside byte for byte, never a
// crash and never a lost file.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "engine/storage/StoredPreferences.h"
#include "fuzz/FuzzSupport.h"

namespace {

std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  namespace fs = std::filesystem;
  const fs::path dir = fuzzsupport::ScratchFolder();
  const fs::path file = dir / "preferences.json";
  const std::string content(reinterpret_cast<const char*>(bytes), size);
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
  { std::ofstream(file, std::ios::binary) << content; }

  engine::StoredPreferences::UseFileBackend(file);
  const bool any = engine::StoredPreferences::HasKey("coins");
  engine::StoredPreferences::GetInt("coins");
  engine::StoredPreferences::GetFloat("volume");
  engine::StoredPreferences::GetString("name");
  engine::StoredPreferences::UseMemoryBackend();

  // Nothing stored is lost: the file is as it was, or kept aside as it was.
  const fs::path aside = dir / "preferences.json.corrupt-1";
  const bool kept = fs::exists(file) && Slurp(file) == content;
  const bool keptAside = fs::exists(aside) && Slurp(aside) == content;
  if (!kept && !keptAside) std::abort();
  if (any && !kept) std::abort();
  return 0;
}
