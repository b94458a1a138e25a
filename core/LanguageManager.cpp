/*
 * Serves the sayings and their attributions from one constant table. Each of the two public lists
 * is a column of that table, copied into strings on first use, so an index drawn by GetRandomIndex
 * fits both. A caller draws one index and passes it to GetQuote and GetAuthor to get a matching
 * pair.
 */
#include "core/LanguageManager.h"

#include <stdexcept>

#include "engine/math/Random.h"

namespace {

struct Saying {
  const char* quote;
  const char* author;
};

// Quote and author share a row, so adding or removing a row keeps both lists aligned and changes
// the random range with them.
constexpr Saying kSayings[] = {
    {"The journey of a thousand miles begins with one step.", "- Lao Tzu"},
    {"It does not matter how slowly you go as long as you do not stop.", "- Confucius"},
    {"Well begun is half done.", "- Aristotle"},
    {"Practice makes perfect.", "- Anonymous"},
    {"Luck is what happens when preparation meets opportunity.", "- Seneca"},
    {"Every day is a fresh start.", "- Anonymous"},
    {"Fortune favours the bold.", "- Virgil"},
    {"Knowing yourself is the beginning of all wisdom.", "- Aristotle"},
    {"The secret of getting ahead is getting started.", "- Mark Twain"},
    {"Energy and persistence conquer all things.", "- Benjamin Franklin"},
    {"What we achieve inwardly will change outer reality.", "- Plutarch"},
    {"Great things are done by a series of small things brought together.", "- Vincent van Gogh"},
    {"Patience is bitter, but its fruit is sweet.", "- Jean-Jacques Rousseau"},
    {"The best way out is always through.", "- Robert Frost"},
    {"Nothing is impossible to a willing heart.", "- John Heywood"},
    {"Slow and steady wins the race.", "- Anonymous"},
};

// Pick maps a row to one of its texts; rows are visited in table order, which gives both columns
// the same indexes.
template <class Pick>
std::vector<std::string> Column(Pick pick) {
  std::vector<std::string> out;
  out.reserve(std::size(kSayings));
  for (const Saying& s : kSayings) out.emplace_back(pick(s));
  return out;
}

std::string At(const std::vector<std::string>& list, int index) {
  // The negative test comes first because the cast would turn -1 into a huge unsigned number. With
  // 16 rows, 15 is the last valid index and 16 throws.
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) throw std::out_of_range("index");
  return list[static_cast<std::size_t>(index)];
}

}  // namespace

const std::vector<std::string>& LanguageManager::quotes() {
  // Built once, on the first call; the returned reference stays valid until the program's static
  // objects are destroyed.
  static const std::vector<std::string> list = Column([](const Saying& s) { return s.quote; });
  return list;
}

const std::vector<std::string>& LanguageManager::authors() {
  static const std::vector<std::string> list = Column([](const Saying& s) { return s.author; });
  return list;
}

int LanguageManager::GetRandomIndex() {
  return engine::Random::Default().Range(0, static_cast<int>(quotes().size()));
}

std::string LanguageManager::GetQuote(int index) { return At(quotes(), index); }

std::string LanguageManager::GetAuthor(int index) { return At(authors(), index); }

std::optional<std::string> LanguageManager::GetText(Language /*language*/, std::string_view /*key*/) {
  return std::nullopt;
}
