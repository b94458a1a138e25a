#pragma once
// The loading screen's sayings: 16 quotes with their attributions, built once.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class Language : int { Eng = 0, Vi = 1, Fran = 2, Esp = 3, Ger = 4, Bah = 5 };

class LanguageManager {
 public:
  static const std::vector<std::string>& quotes();
  // "- Name" at the same index as its quote; "- Anonymous" where nobody is known.
  static const std::vector<std::string>& authors();

  // Uniform over 0 .. quote count - 1, from the engine's default generator.
  static int GetRandomIndex();
  // The entries at the index; an index outside the lists throws std::out_of_range.
  static std::string GetQuote(int index);
  static std::string GetAuthor(int index);
  // No translations exist: always nothing.
  static std::optional<std::string> GetText(Language language, std::string_view key);
};
