#pragma once
// UTF-8 text measured and cut in UTF-16 code units, the unit in which the game's texts
// count characters (lengths, indices, hash folds). Invalid UTF-8 never fails: each
// maximal invalid byte run reads as one U+FFFD, and every text handed back is valid UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t ReplacementCharacter = U'\uFFFD';

std::u16string Utf8ToUtf16(std::string_view utf8);
// An unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

// Length in UTF-16 code units: 2 for a character beyond U+FFFF, 1 for anything else,
// including each replacement of invalid bytes.
std::size_t Utf16Length(std::string_view utf8);

// The characters covering UTF-16 units [start, start + length). A character is never
// split: a surrogate pair cut at either end is left out. Out-of-range arguments clamp.
std::string Utf16Substring(std::string_view utf8, std::size_t start,
                           std::size_t length = std::u16string::npos);

bool IsValidUtf8(std::string_view text);
// The text with each invalid byte run replaced by U+FFFD.
std::string ToValidUtf8(std::string_view text);

// Decodes one character at `pos` and advances it; invalid bytes give U+FFFD.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace engine
