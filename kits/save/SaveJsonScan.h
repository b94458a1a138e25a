#pragma once
// Reads the envelope and the container, flat objects of texts and integers, straight
// into their fields, without a document tree and without copying the long text members
// more than once. It accepts only what the engine's limited reader accepts (strict JSON,
// UTF-8 checked, nesting at most 256, the same size cap); whatever it does not accept is
// handed to the engine's reader, whose verdict and message stand. A source-only header.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace CoreModules::SaveLoadSystem::jsonscan {

struct Member {
  const char* name;
  std::string* text = nullptr;      // a text member, or
  std::int64_t* integer = nullptr;  // an integer member
  std::int64_t min = 0, max = 0;
};

enum class Outcome { Read, WrongType, Refused };

// Read: every listed member present was stored (others keep their values; unknown
// members are skipped). WrongType: valid JSON whose member named in `error` has another
// type ("member 'alg' is not a string"). Refused: not accepted here (not an object, bad
// syntax, too deep or too large): ask the engine's reader.
Outcome ReadFlatObject(std::string_view text, std::size_t maxBytes, const std::vector<Member>& members,
                       std::string& error);

}  // namespace CoreModules::SaveLoadSystem::jsonscan
