/*
 * Turns shader text into immutable descriptors and keeps them for the rest of the run. Find is the
 * centre: it answers from the process-wide cache, otherwise checks the name, loads the text and
 * hands it to Parse, then stores the outcome, including a null one. Parse calls Find again for a
 * `use` line, so the two recurse, and a shared depth counter bounds that recursion. RegisterAll
 * walks the names found on disk through Find and hands each usable result to the Shader registry.
 */
#include "engine/render/gl/ShaderAsset.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/Graphics.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

// Limits nested `use` lines. A shader is cached only after its parse ends, so one that uses itself
// is not found in the cache and would otherwise recurse without end.
constexpr int MaxUseDepth = 8;

// The transparent comparator std::less<> lets Find look up a string_view without building a
// std::string first.
std::map<std::string, std::shared_ptr<const ShaderAsset>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<const ShaderAsset>, std::less<>> cache;
  return cache;
}

// The depth lives outside Parse because the recursion passes through Find, whose signature has no
// place for it.
int& UseDepth() {
  static int depth = 0;
  return depth;
}

// The tokens are views into `line`, so they must not outlive the text being parsed. A carriage
// return counts as blank, which lets files with CRLF line ends parse the same way.
std::vector<std::string_view> Tokens(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
    // Trailing blanks leave i and j both at the end of the line; without this test they would add
    // an empty token.
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

bool ToFloat(std::string_view s, float& out) {
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  // Requiring the whole token to be consumed refuses input such as "12px", where from_chars
  // succeeds but stops at the 'p'.
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ToInt(std::string_view s, int& out) {
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool Floats(const std::vector<std::string_view>& t, std::size_t from, float* out, std::size_t count) {
  // An exact count refuses extra values as well as missing ones: a color has 3 leading tokens and
  // 4 numbers, so 7 tokens in all.
  if (t.size() != from + count) return false;
  for (std::size_t i = 0; i < count; ++i) {
    if (!ToFloat(t[from + i], out[i])) return false;
  }
  return true;
}

// The kind word picks which alternative the PropertyValue holds, so "float 12" is stored as the
// float 12.0 and "int 12" as the int 12. On false, `out` may already carry the name and must be
// discarded.
bool ReadProperty(const std::vector<std::string_view>& t, std::pair<std::string, PropertyValue>& out) {
  if (t.size() < 3) return false;
  out.first = std::string(t[1]);
  const std::string_view kind = t[2];
  float v[4] = {0, 0, 0, 0};
  if (kind == "float") {
    if (!Floats(t, 3, v, 1)) return false;
    out.second = v[0];
  } else if (kind == "int") {
    int i = 0;
    if (t.size() != 4 || !ToInt(t[3], i)) return false;
    out.second = i;
  } else if (kind == "color") {
    if (!Floats(t, 3, v, 4)) return false;
    out.second = Color(v[0], v[1], v[2], v[3]);
  } else if (kind == "vector") {
    if (!Floats(t, 3, v, 4)) return false;
    out.second = Vector4(v[0], v[1], v[2], v[3]);
  } else if (kind == "texture") {
    if (t.size() != 3) return false;
    // A texture is declared without a value; the typed null pointer still records that the
    // property is a texture.
    out.second = std::shared_ptr<Texture>();
  } else {
    return false;
  }
  return true;
}

template <class T>
void Put(std::vector<std::pair<std::string, T>>& list, std::pair<std::string, T> item) {
  // Replacing in place keeps names unique and keeps the first declaration's position. This is how
  // a line after `use` overrides a property or tag taken from the other shader.
  for (auto& existing : list) {
    if (existing.first == item.first) {
      existing.second = std::move(item.second);
      return;
    }
  }
  list.push_back(std::move(item));
}

}  // namespace

// The pointer leads into `properties`, so it holds only while the asset lives and that vector is
// unchanged.
const PropertyValue* ShaderAsset::Default(std::string_view property) const {
  for (const auto& [name, value] : properties) {
    if (name == property) return &value;
  }
  return nullptr;
}

// Names become file paths, so this check has to come before any path is built from one.
bool ShaderAssets::IsValidName(std::string_view name) {
  if (name.empty() || name.size() > 200) return false;
  std::size_t start = 0;
  // The `<=` gives a trailing slash its own empty segment: for "a/" the second round starts at 2,
  // which equals the size, finds nothing and refuses the name. A leading slash fails the same way
  // in the first round.
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view segment = name.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    for (char c : segment) {
      const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '-' || c == '.' || c == ' ';
      if (!ok) return false;
    }
    start = end + 1;
  }
  return true;
}

bool ShaderAssets::IsValidKeyword(std::string_view keyword) {
  // The empty test comes first because keyword[0] is read right after it.
  if (keyword.empty() || keyword.size() > 64 || (keyword[0] >= '0' && keyword[0] <= '9')) return false;
  return std::all_of(keyword.begin(), keyword.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// Walks the text once, applying each `//!` line to the asset and copying the others to the body.
// Directives take effect in the order they are written, and the first bad one ends the parse with
// its line number in `error`.
std::optional<ShaderAsset> ShaderAssets::Parse(std::string_view name, std::string_view text, std::string& error) {
  ShaderAsset asset;
  asset.name = std::string(name);
  std::string body;
  std::size_t lineNumber = 0;
  std::size_t pos = 0;
  // With `<=`, text that ends in a newline yields one more, empty line, so the body gets one
  // newline more than the text has.
  while (pos <= text.size()) {
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    const std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    const std::size_t first = line.find_first_not_of(" \t");
    // Directives are recognised on any line of the text, indented or not, rather than just at the
    // top.
    if (first == std::string_view::npos || line.substr(first, 3) != "//!") {
      body.append(line);
      body.push_back('\n');
      continue;
    }
    // The directive leaves an empty line in its place, so the lines below it keep their numbers.
    body.push_back('\n');
    const auto t = Tokens(line.substr(first + 3));
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(lineNumber) + ": " + why;
      return std::nullopt;
    };
    // A bare `//!` is allowed as a spacer.
    if (t.empty()) continue;
    const std::string_view what = t[0];
    if (what == "queue") {
      if (t.size() != 2 || !ToInt(t[1], asset.renderQueue)) return fail("queue needs one number");
    } else if (what == "tag") {
      if (t.size() != 3) return fail("tag needs a name and a value");
      Put(asset.tags, {std::string(t[1]), std::string(t[2])});
    } else if (what == "property") {
      std::pair<std::string, PropertyValue> p;
      if (!ReadProperty(t, p)) return fail("property needs a name, a kind and its default");
      Put(asset.properties, std::move(p));
    } else if (what == "blend") {
      if (t.size() == 2 && t[1] == "off") {
        asset.blend = false;
      } else {
        int src = 0, dst = 0;
        if (t.size() != 3 || !BlendFactorFromName(t[1], src) || !BlendFactorFromName(t[2], dst)) {
          return fail("blend needs two factor names or off");
        }
        asset.blend = true;
        asset.srcBlend = src;
        asset.dstBlend = dst;
      }
    } else if (what == "zwrite") {
      if (t.size() != 2 || (t[1] != "on" && t[1] != "off")) return fail("zwrite is on or off");
      asset.zWrite = t[1] == "on";
    } else if (what == "ztest") {
      if (t.size() != 2) return fail("ztest needs one value");
      if (t[1] == "always") asset.depthTest = DepthTest::Always;
      else if (t[1] == "less") asset.depthTest = DepthTest::Less;
      else if (t[1] == "lequal") asset.depthTest = DepthTest::LessEqual;
      else return fail("ztest is always, less or lequal");
    } else if (what == "passes") {
      // ToInt writes straight into the asset before the range is tested; that does no harm because
      // a failure discards the whole asset.
      if (t.size() != 2 || !ToInt(t[1], asset.passCount) || asset.passCount < 1 || asset.passCount > 16) {
        return fail("passes needs a number from 1 to 16");
      }
    } else if (what == "use" || what == "include") {
      if (t.size() != 2 || !IsValidName(t[1])) return fail(std::string(what) + " needs a shader name");
      if (what == "use") {
        if (UseDepth() >= MaxUseDepth) return fail("use goes too deep");
        // The counter goes up only around the nested Find and comes down before its result is
        // looked at, so a failed `use` leaves it balanced.
        ++UseDepth();
        auto other = Find(t[1]);
        --UseDepth();
        if (!other) return fail("use of an unknown shader '" + std::string(t[1]) + "'");
        const std::string keep = asset.name;
        // The copy replaces everything gathered so far, settings and body alike, so header lines
        // above `use` have no effect while those below it modify the copy. The cached original
        // stays as it was.
        asset = *other;
        asset.name = keep;
        body = asset.source;
      } else {
        auto included = Resources::LoadText("shaders/" + std::string(t[1]) + ".glslinc");
        if (!included) return fail("include of a missing file '" + std::string(t[1]) + "'");
        // The included text is pasted as it stands: `//!` lines inside it are not interpreted.
        body.append(*included);
        // Without a closing newline, the next line of the shader would be glued to the last line
        // of the include.
        if (!body.empty() && body.back() != '\n') body.push_back('\n');
      }
    } else {
      return fail("unknown directive '" + std::string(what) + "'");
    }
  }
  asset.source = std::move(body);
  return asset;
}

// Failures are cached as null too, so a bad name costs one file access and one log entry until
// ClearCache is called.
std::shared_ptr<const ShaderAsset> ShaderAssets::Find(std::string_view name) {
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::shared_ptr<const ShaderAsset> found;
  if (!IsValidName(name)) {
    Log::Error("[Shaders] '" + std::string(name) + "' is not a shader name");
  } else if (auto text = Resources::LoadText("shaders/" + std::string(name) + ".glsl")) {
    std::string error;
    if (auto parsed = Parse(name, *text, error)) {
      found = std::make_shared<const ShaderAsset>(std::move(*parsed));
    } else {
      Log::Error("[Shaders] The shader '" + std::string(name) + "' is malformed (" + error + ")");
    }
  } else {
    Log::Error("[Shaders] No shader asset '" + std::string(name) + "'");
  }
  // Runs on every path that missed the cache. A nested parse may have stored the same name
  // already, in which case emplace keeps the earlier entry.
  cache.emplace(std::string(name), found);
  return found;
}

std::vector<std::string> ShaderAssets::Names() {
  std::vector<std::string> names;
  const std::filesystem::path root = Resources::AssetsRoot() / "shaders";
  std::error_code ec;
  // The error_code overloads do not throw on file system errors: a missing shaders folder sets
  // `ec`, the loop is skipped and the list comes back empty.
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".glsl") continue;
    // Produces the form Find expects: "Sprites/Default.glsl" under the root becomes
    // "Sprites/Default", with forward slashes on every platform.
    std::string name = it->path().lexically_relative(root).replace_extension().generic_string();
    if (IsValidName(name)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

int ShaderAssets::RegisterAll() {
  int added = 0;
  for (const std::string& name : Names()) {
    // Shaders registered earlier win, so descriptors set up in code must be registered before this
    // runs.
    if (Shader::Find(name)) continue;
    auto asset = Find(name);
    if (!asset) continue;
    Shader::Register(std::make_shared<Shader>(name, asset->renderQueue, asset->properties, asset->tags));
    ++added;
  }
  return added;
}

// Assets still held by callers stay alive through their shared_ptr; later lookups read the files
// again, including those for names that had failed.
void ShaderAssets::ClearCache() { Cache().clear(); }

}  // namespace engine
