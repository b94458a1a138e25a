#include "engine/storage/StoredPreferences.h"

#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <condition_variable>
#include <cerrno>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/files/DataFolder.h"
#include "engine/files/PathText.h"
#include "engine/core/Runtime.h"
#include "engine/files/PersistentData.h"
#include "engine/json/JsonReader.h"
#include "engine/log/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

using Json = nlohmann::ordered_json;  // keeps the keys in insertion order on disk
using Value = std::variant<int, float, std::string>;

constexpr int kFormatVersion = 1;
constexpr double kEndOfFrameSaveInterval = 1.0;
constexpr const char* kDefaultFileName = "preferences.json";
constexpr double kNever = -std::numeric_limits<double>::infinity();

struct Entry {
  std::string key;
  Value value;
  // Read from the file and not set since: the file on disk holds this value.
  bool fromFile = false;
  // Its kind did not fit a read and was reported (once).
  bool misfitReported = false;
};

// Writes the end-of-frame saves off the main thread, so a frame never waits for the disk.
// One job at a time, in the order handed over; a job not yet begun is replaced by a newer
// one. Every other save waits for it first, so an older text never lands over a newer one.
class BackgroundWriter {
 public:
  ~BackgroundWriter() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  // Takes `text` by swapping it with the buffer of the job before, so the texts' room is kept
  // and handing over allocates nothing once the file and a text as long have been handed.
  void Hand(const fs::path& file, std::string& text) {
    {
      std::lock_guard lock(mutex_);
      if (job_.file.native() != file.native()) job_.file = file;
      job_.text.swap(text);
      hasJob_ = true;
    }
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    wake_.notify_all();
  }

  // Waits until nothing handed over is still to be written.
  void WaitIdle() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return !hasJob_ && !writing_; });
  }

  // True when a write failed since the last call; never waits for a write under way.
  bool TakeFailure() {
    std::lock_guard lock(mutex_);
    return std::exchange(failed_, false);
  }

 private:
  struct Job {
    fs::path file;
    std::string text;
  };

  void Run() {
    Job job;
    // The folder and name of the file, split once per file rather than once per write.
    std::optional<DataFolder> folder;
    std::string name;
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || hasJob_; });
      if (!hasJob_) return;  // stopping with nothing left
      const bool newFile = !folder || job.file.native() != job_.file.native();
      if (newFile) job.file = job_.file;
      job.text.swap(job_.text);
      hasJob_ = false;
      writing_ = true;
      lock.unlock();
      if (newFile) {
        folder.emplace(job.file.parent_path());
        name = job.file.filename().string();
      }
      const bool ok = folder->WriteTextAtomic(name, job.text);
      lock.lock();
      writing_ = false;
      if (!ok) failed_ = true;
      done_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  Job job_;
  bool hasJob_ = false;
  bool writing_ = false;
  bool failed_ = false;
  bool stop_ = false;
  std::thread thread_;
};

struct Store {
  bool memory = false;
  fs::path configuredFile;  // empty: the default under the data root
  fs::path file;            // resolved when loaded
  bool loaded = false;
  bool dirty = false;
  // The file on disk could not be read or kept aside: never write over it.
  bool writeBlocked = false;
  bool blockReported = false;
  // A copy of the file was kept aside for a value of the wrong kind (once per file).
  std::optional<fs::path> misfitCopy;
  std::vector<Entry> entries;  // insertion order
  std::map<std::string, std::size_t, std::less<>> index;
  double lastSaveSeconds = kNever;
  double lastFrameSeconds = kNever;
};

Store& S() {
  static Store store;
  return store;
}

// Its thread is joined at exit once the last text handed over is written.
BackgroundWriter& Writer() {
  static BackgroundWriter writer;
  return writer;
}

// A failed background write leaves its changes pending again.
void NoteBackgroundFailure(Store& s) {
  if (Writer().TakeFailure()) s.dirty = true;
}

// Waits for the background write, then takes its outcome.
void SettleBackgroundWrite(Store& s) {
  Writer().WaitIdle();
  NoteBackgroundFailure(s);
}

bool IsValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t len = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + len > s.size()) return false;
    for (std::size_t k = 1; k < len; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

fs::path DefaultFile() { return PersistentData::Root() / kDefaultFileName; }

fs::path ResolvedFile(const Store& s) {
  fs::path file = s.configuredFile.empty() ? DefaultFile() : s.configuredFile;
  std::error_code ec;
  fs::path absolute = fs::absolute(file, ec);
  return ec ? file : absolute;
}

// ---- file format: {"version": 1, "values": {"<key>": {"int"|"float"|"string": v}, ...}}

Json EncodeFloat(float f) {
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  return static_cast<double>(f);
}

std::optional<Value> DecodeValue(const Json& v) {
  if (!v.is_object() || v.size() != 1) return std::nullopt;
  const auto member = v.begin();
  const std::string& type = member.key();
  const Json& x = member.value();
  if (type == "int") {
    if (x.is_number_unsigned()) {
      const auto u = x.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
      return Value(static_cast<int>(u));
    }
    if (x.is_number_integer()) {
      const auto i = x.get<std::int64_t>();
      if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
      return Value(static_cast<int>(i));
    }
    // Written as a whole float (5000.0, 5e3) by an editor or another program: its value.
    if (x.is_number_float()) {
      const double d = x.get<double>();
      if (d != std::trunc(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) {
        return std::nullopt;
      }
      return Value(static_cast<int>(d));
    }
    return std::nullopt;
  }
  if (type == "float") {
    if (x.is_string()) {
      const auto& t = x.get_ref<const std::string&>();
      if (t == "nan") return Value(std::numeric_limits<float>::quiet_NaN());
      if (t == "inf") return Value(std::numeric_limits<float>::infinity());
      if (t == "-inf") return Value(-std::numeric_limits<float>::infinity());
      return std::nullopt;
    }
    if (!x.is_number()) return std::nullopt;
    const double d = x.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return std::nullopt;
    return Value(static_cast<float>(d));
  }
  if (type == "string" && x.is_string()) return Value(x.get<std::string>());
  return std::nullopt;
}

// Reads the file in the form this store writes it (members in its order, texts without
// escapes, numbers as it writes them; any whitespace) straight into entries, without a
// tree: the general reader takes most of a load's time on a large file. Anything else
// gives up (false) and the general reader decides, with its messages.
class OwnFormReader {
 public:
  explicit OwnFormReader(std::string_view text) : _text(text) {}

  bool Read(std::vector<Entry>& out) {
    if (_text.size() > JsonLimits::DefaultMaxBytes) return false;
    std::string_view word;
    if (!Take('{') || !Text(word) || word != "version" || !Take(':') || !TakeWord("1") || !Take(',') ||
        !Text(word) || word != "values" || !Take(':') || !Take('{')) {
      return false;
    }
    if (!Take('}')) {
      do {
        std::string_view key, kind;
        if (!Text(key) || !Take(':') || !Take('{') || !Text(kind) || !Take(':')) return false;
        std::optional<Value> value = ValueOf(kind);
        if (!value || !Take('}')) return false;
        out.push_back({std::string(key), std::move(*value), true});
      } while (Take(','));
      if (!Take('}')) return false;
    }
    if (!Take('}')) return false;
    Skip();
    return _at == _text.size();
  }

 private:
  void Skip() {
    while (_at < _text.size() && (_text[_at] == ' ' || _text[_at] == '\n' || _text[_at] == '\r' || _text[_at] == '\t')) {
      ++_at;
    }
  }
  bool Take(char c) {
    Skip();
    if (_at == _text.size() || _text[_at] != c) return false;
    ++_at;
    return true;
  }
  // A number or word ending at a delimiter.
  bool TakeWord(std::string_view word) {
    Skip();
    if (_text.substr(_at, word.size()) != word) return false;
    _at += word.size();
    return _at < _text.size() && !IsDigit(_text[_at]) && _text[_at] != '.' && _text[_at] != 'e' && _text[_at] != 'E';
  }
  // A string without escapes or control characters, valid UTF-8.
  bool Text(std::string_view& out) {
    if (!Take('"')) return false;
    const std::size_t from = _at;
    while (_at < _text.size() && _text[_at] != '"') {
      const auto c = static_cast<unsigned char>(_text[_at]);
      if (c < 0x20 || c == '\\') return false;
      ++_at;
    }
    if (_at == _text.size()) return false;
    out = _text.substr(from, _at - from);
    ++_at;
    return IsValidUtf8(out);
  }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  // A JSON number: its text, and whether it has a fraction or an exponent.
  bool Number(std::string_view& out, bool& plain) {
    Skip();
    const std::size_t from = _at;
    auto digits = [&] {
      const std::size_t start = _at;
      while (_at < _text.size() && IsDigit(_text[_at])) ++_at;
      return _at > start;
    };
    if (_at < _text.size() && _text[_at] == '-') ++_at;
    if (_at < _text.size() && _text[_at] == '0') {
      ++_at;
    } else if (!digits()) {
      return false;
    }
    plain = true;
    if (_at < _text.size() && _text[_at] == '.') {
      ++_at;
      plain = false;
      if (!digits()) return false;
    }
    if (_at < _text.size() && (_text[_at] == 'e' || _text[_at] == 'E')) {
      ++_at;
      plain = false;
      if (_at < _text.size() && (_text[_at] == '+' || _text[_at] == '-')) ++_at;
      if (!digits()) return false;
    }
    out = _text.substr(from, _at - from);
    return true;
  }
  std::optional<Value> ValueOf(std::string_view kind) {
    if (kind == "string") {
      std::string_view v;
      if (!Text(v)) return std::nullopt;
      return Value(std::string(v));
    }
    if (kind == "float") {
      Skip();
      if (_at < _text.size() && _text[_at] == '"') {
        std::string_view v;
        if (!Text(v)) return std::nullopt;
        if (v == "nan") return Value(std::numeric_limits<float>::quiet_NaN());
        if (v == "inf") return Value(std::numeric_limits<float>::infinity());
        if (v == "-inf") return Value(-std::numeric_limits<float>::infinity());
        return std::nullopt;
      }
    }
    std::string_view number;
    bool plain = false;
    if ((kind != "int" && kind != "float") || !Number(number, plain)) return std::nullopt;
    if (kind == "int") {
      int i = 0;
      const auto r = std::from_chars(number.data(), number.data() + number.size(), i);
      if (!plain || r.ec != std::errc() || r.ptr != number.data() + number.size()) return std::nullopt;
      return Value(i);
    }
    double d = 0.0;
    const auto r = std::from_chars(number.data(), number.data() + number.size(), d);
    if (r.ec != std::errc() || r.ptr != number.data() + number.size() || std::fabs(d) > static_cast<double>(FLT_MAX)) {
      return std::nullopt;
    }
    return Value(static_cast<float>(d));
  }

  std::string_view _text;
  std::size_t _at = 0;
};

bool Parse(const std::string& text, std::vector<Entry>& out, std::string& error) {
  // The file comes from outside the program (an edited or damaged file): the limited
  // reader turns deep nesting or a huge text into an error instead of a crash.
  Json root;
  if (!JsonReader::TryParse(text, root, error)) return false;
  if (!root.is_object()) {
    error = "the top level is not an object";
    return false;
  }
  const auto version = root.find("version");
  if (version == root.end() || !version->is_number_integer() || version->get<std::int64_t>() != kFormatVersion) {
    error = "missing or unsupported version";
    return false;
  }
  const auto values = root.find("values");
  if (values == root.end() || !values->is_object()) {
    error = "no \"values\" object";
    return false;
  }
  for (const auto& [key, v] : values->items()) {
    std::optional<Value> value = DecodeValue(v);
    if (!value) {
      error = "the entry \"" + PrintableName(key) + "\" is malformed";
      return false;
    }
    out.push_back({key, std::move(*value), true});
  }
  return true;
}

// A JSON string as the library writes it; plain texts (most) without the library.
void AppendText(std::string& out, const std::string& text) {
  const bool plain = std::none_of(text.begin(), text.end(), [](char c) {
    return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
  });
  if (plain) {
    out += '"';
    out += text;
    out += '"';
  } else {
    out += Json(text).dump();
  }
}

// The library's two-space pretty form of {"version": 1, "values": {...}}, byte for byte,
// written straight from the entries (a tree of every entry first costs more than the text).
bool Serialize(const Store& s, std::string& out) {
  out.clear();
  out.reserve(64 + s.entries.size() * 64);
  out += "{\n  \"version\": ";
  out += std::to_string(kFormatVersion);
  out += ",\n  \"values\": {";
  try {
    for (std::size_t n = 0; n < s.entries.size(); ++n) {
      const Entry& e = s.entries[n];
      out += n == 0 ? "\n    " : ",\n    ";
      AppendText(out, e.key);
      if (const int* i = std::get_if<int>(&e.value)) {
        out += ": {\n      \"int\": ";
        out += std::to_string(*i);
      } else if (const float* f = std::get_if<float>(&e.value)) {
        out += ": {\n      \"float\": ";
        out += EncodeFloat(*f).dump();
      } else {
        out += ": {\n      \"string\": ";
        AppendText(out, std::get<std::string>(e.value));
      }
      out += "\n    }";
    }
  } catch (const Json::exception& e) {
    Log::Error(std::string("[Preferences] Could not encode the preferences: ") + e.what());
    return false;
  }
  out += s.entries.empty() ? "}\n}\n" : "\n  }\n}\n";
  return true;
}

// ---- loading

void Rebuild(Store& s) {
  s.index.clear();
  for (std::size_t i = 0; i < s.entries.size(); ++i) s.index[s.entries[i].key] = i;
}

// The entries of a file's text, by the fast reader when the text is in the store's own form
// with every key once, else by the general one.
bool ReadEntries(Store& s, const std::string& text, std::string& error) {
  std::vector<Entry> entries;
  if (OwnFormReader(text).Read(entries)) {
    std::map<std::string, std::size_t, std::less<>> index;
    bool unique = true;
    for (std::size_t i = 0; i < entries.size() && unique; ++i) unique = index.emplace(entries[i].key, i).second;
    if (unique) {
      s.entries = std::move(entries);
      s.index = std::move(index);
      return true;
    }
  }
  entries.clear();
  if (!Parse(text, entries, error)) return false;
  s.entries = std::move(entries);
  Rebuild(s);
  return true;
}

// Renames a corrupt file to "<name>.corrupt-<n>" with the first free n; never replaces
// an earlier one.
std::optional<fs::path> KeepAside(const fs::path& file) {
  const DataFolder dir(file.parent_path());
  const std::string name = file.filename().string();
  for (int n = 1; n <= 10000; ++n) {
    const std::string aside = name + ".corrupt-" + std::to_string(n);
    std::error_code ec;
    if (fs::exists(fs::symlink_status(file.parent_path() / aside, ec))) continue;
    if (dir.Move(name, aside)) return file.parent_path() / aside;
    return std::nullopt;
  }
  return std::nullopt;
}

void Load(Store& s) {
  s.file = ResolvedFile(s);
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(s.file, ec);
  if (status.type() == fs::file_type::not_found) return;  // first run: nothing stored yet
  std::string error;
  // A file past the reader's cap (a byte-order mark aside) is corrupt whatever it holds: it
  // is not read into memory first, where a file of gigabytes would take as much again.
  const std::uintmax_t size = status.type() == fs::file_type::regular ? fs::file_size(s.file, ec) : 0;
  if (!ec && size > JsonLimits::DefaultMaxBytes + 3) {
    error = "JSON text of " + std::to_string(size) + " bytes is over the limit of " +
            std::to_string(JsonLimits::DefaultMaxBytes) + " bytes";
  } else {
    const std::optional<std::string> text = DataFolder(s.file.parent_path()).ReadText(s.file.filename().string());
    if (!text) {
      s.writeBlocked = true;
      Log::Error("[Preferences] Could not read " + QuotedPath(s.file) +
                 "; starting empty, and the file will not be written over");
      return;
    }
    if (ReadEntries(s, *text, error)) return;
  }
  const std::optional<fs::path> aside = KeepAside(s.file);
  if (!aside) {
    s.writeBlocked = true;
    Log::Error("[Preferences] The preferences file " + QuotedPath(s.file) + " is corrupt (" + error +
               ") and could not be kept aside; starting empty, and the file will not be written over");
    return;
  }
  Log::Warning("[Preferences] The preferences file " + QuotedPath(s.file) + " is corrupt (" + error +
               "); kept aside as " + QuotedPath(*aside) + ", starting empty");
}

Store& Loaded() {
  Store& s = S();
  if (!s.loaded) {
    s.loaded = true;
    if (!s.memory) Load(s);
  }
  return s;
}

Entry* Find(std::string_view key) {
  Store& s = Loaded();
  const auto it = s.index.find(key);
  return it == s.index.end() ? nullptr : &s.entries[it->second];
}

// ---- a stored value of another kind than the one read (an edited or foreign file)

const char* KindName(const Value& v) {
  static constexpr const char* kNames[] = {"an int", "a float", "a string"};
  return kNames[v.index()];
}

std::string FloatText(float f) {
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  char text[32];
  const auto r = std::to_chars(text, text + sizeof text, f);
  return std::string(text, r.ptr);
}

std::optional<int> WholeInt(double d) {
  if (!std::isfinite(d) || d != std::trunc(d) || d < std::numeric_limits<int>::min() ||
      d > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(d);
}

// The value read as another kind, where that is exact: "5000" and 5000.0 as the int 5000,
// 7 as the float 7, any number as its text.
template <class T>
std::optional<T> Exactly(const Value& v) {
  const std::string* text = std::get_if<std::string>(&v);
  if constexpr (std::is_same_v<T, int>) {
    if (const float* f = std::get_if<float>(&v)) return WholeInt(*f);
    int i = 0;
    const auto r = std::from_chars(text->data(), text->data() + text->size(), i);
    if (r.ec == std::errc() && r.ptr == text->data() + text->size()) return i;
    double d = 0.0;
    const auto rd = std::from_chars(text->data(), text->data() + text->size(), d);
    if (rd.ec == std::errc() && rd.ptr == text->data() + text->size()) return WholeInt(d);
    return std::nullopt;
  } else if constexpr (std::is_same_v<T, float>) {
    if (const int* i = std::get_if<int>(&v)) {
      const auto f = static_cast<float>(*i);
      if (static_cast<std::int64_t>(f) == *i) return f;
      return std::nullopt;
    }
    if (*text == "nan") return std::numeric_limits<float>::quiet_NaN();
    if (*text == "inf") return std::numeric_limits<float>::infinity();
    if (*text == "-inf") return -std::numeric_limits<float>::infinity();
    float f = 0.0f;
    const auto r = std::from_chars(text->data(), text->data() + text->size(), f);
    if (r.ec == std::errc() && r.ptr == text->data() + text->size()) return f;
    return std::nullopt;
  } else {
    if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
    return FloatText(std::get<float>(v));
  }
}

// Links (or copies) the file to "<name>.corrupt-<n>" with the first free n, leaving the
// file itself in place; never replaces an earlier copy.
std::optional<fs::path> KeepCopy(const fs::path& file) {
  for (int n = 1; n <= 10000; ++n) {
    const fs::path aside = file.parent_path() / (file.filename().string() + ".corrupt-" + std::to_string(n));
    if (::link(file.c_str(), aside.c_str()) == 0) return aside;
    if (errno == EEXIST) continue;
    // A file system without hard links: a copy, which refuses an existing name too.
    std::error_code ec;
    if (fs::copy_file(file, aside, fs::copy_options::none, ec)) return aside;
    if (ec == std::errc::file_exists) continue;
    Log::Error("[Preferences] Could not keep a copy of " + QuotedPath(file) + " as " + QuotedPath(aside) + ": " +
               ec.message());
    return std::nullopt;
  }
  return std::nullopt;
}

std::string Shown(const Value& v) {
  if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&v)) return FloatText(*f);
  std::string text = std::get<std::string>(v);
  if (text.size() > 40) text = text.substr(0, 40) + "...";
  return "\"" + PrintableName(text) + "\"";
}

// A value from the file that cannot be read as the kind asked for: the file as it is is
// kept aside (once) before any save can drop the value, and the default is read.
void ReportMisfit(Store& s, Entry& e, const char* wanted) {
  if (e.misfitReported) return;
  e.misfitReported = true;
  const std::string what = "[Preferences] \"" + PrintableName(e.key) + "\" holds " + KindName(e.value) + " (" +
                           Shown(e.value) + "), not " + wanted;
  if (!s.misfitCopy && !s.writeBlocked) {
    s.misfitCopy = KeepCopy(s.file);
    if (!s.misfitCopy) {
      s.writeBlocked = true;
      Log::Error(what + "; " + QuotedPath(s.file) +
                 " could not be kept aside, so it will not be written over; reading the default");
      return;
    }
  }
  Log::Warning(what + "; " + QuotedPath(s.file) + " is kept as " +
               (s.misfitCopy ? QuotedPath(*s.misfitCopy) : std::string("it is")) + ", reading the default");
}

template <class T>
T Read(std::string_view key, T defaultValue) {
  Entry* e = Find(key);
  if (!e) return defaultValue;
  if (const T* v = std::get_if<T>(&e->value)) return *v;
  // A value this program set in another kind answers the default: one kind per key.
  if (!e->fromFile) return defaultValue;
  if (std::optional<T> exact = Exactly<T>(e->value)) return std::move(*exact);
  static constexpr const char* kWanted = std::is_same_v<T, int> ? "an int" : std::is_same_v<T, float> ? "a float" : "a string";
  ReportMisfit(S(), *e, kWanted);
  return defaultValue;
}

bool SameValue(const Value& a, const Value& b) {
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a)) {
    const float fb = std::get<float>(b);
    return std::memcmp(fa, &fb, sizeof(float)) == 0;  // so NaN equals itself, 0 differs from -0
  }
  return a == b;
}

void Put(std::string_view key, Value value) {
  if (!IsValidUtf8(key)) {
    Log::Error("[Preferences] Refused a key that is not valid UTF-8: \"" + PrintableName(key) + "\"");
    return;
  }
  Store& s = Loaded();
  const auto it = s.index.find(key);
  if (it != s.index.end()) {
    Entry& entry = s.entries[it->second];
    if (SameValue(entry.value, value)) return;
    entry.value = std::move(value);  // a new type replaces the old one in place
    entry.fromFile = false;
  } else {
    s.index.emplace(std::string(key), s.entries.size());
    s.entries.push_back({std::string(key), std::move(value)});
  }
  s.dirty = true;
}

bool SaveNow() {
  Store& s = S();
  SettleBackgroundWrite(s);
  if (!s.loaded || !s.dirty) return true;
  if (s.memory) {
    s.dirty = false;
    return true;
  }
  if (s.writeBlocked) {
    if (!s.blockReported) {
      s.blockReported = true;
      Log::Error("[Preferences] Not saving: " + QuotedPath(s.file) +
                 " could not be read at start-up and is left as it is");
    }
    return false;
  }
  std::string text;
  if (!Serialize(s, text)) return false;
  if (!DataFolder(s.file.parent_path()).WriteTextAtomic(s.file.filename().string(), text)) return false;
  s.dirty = false;
  s.lastSaveSeconds = s.lastFrameSeconds;
  return true;
}

void Reset(bool memory, fs::path file) {
  SaveNow();
  Store& s = S();
  s = Store{};
  s.memory = memory;
  s.configuredFile = std::move(file);
}

// Joins every runtime: pending changes reach the disk at the end of each frame (at most
// once a real second, after every other end-of-frame hook), on pause, focus loss and quit,
// and when the runtime goes.
class PreferencesSaver final : public RuntimeExtension {
 public:
  explicit PreferencesSaver(Runtime& runtime) {
    runtime.AddHook(FramePhase::EndOfFrame, std::numeric_limits<int>::max(),
                    [&runtime] { StoredPreferences::NotifyEndOfFrame(runtime.Clock().RealSeconds()); });
    runtime.AddNoticeHook(ApplicationNotice::Pause, [] { StoredPreferences::NotifyPause(); });
    runtime.AddNoticeHook(ApplicationNotice::FocusLost, [] { StoredPreferences::NotifyFocusLost(); });
    runtime.AddNoticeHook(ApplicationNotice::Quit, [] { StoredPreferences::NotifyQuit(); });
  }
  // The first extension of its runtime, so the last to go: after every other tear-down.
  ~PreferencesSaver() override { StoredPreferences::NotifyQuit(); }
};

[[maybe_unused]] const bool kJoinsEveryRuntime = JoinEveryRuntime<PreferencesSaver>("engine.storage");

}  // namespace

int StoredPreferences::GetInt(std::string_view key, int defaultValue) { return Read<int>(key, defaultValue); }

void StoredPreferences::SetInt(std::string_view key, int value) { Put(key, value); }

float StoredPreferences::GetFloat(std::string_view key, float defaultValue) { return Read<float>(key, defaultValue); }

void StoredPreferences::SetFloat(std::string_view key, float value) { Put(key, value); }

std::string StoredPreferences::GetString(std::string_view key, std::string_view defaultValue) {
  return Read<std::string>(key, std::string(defaultValue));
}

void StoredPreferences::SetString(std::string_view key, std::string_view value) {
  if (!IsValidUtf8(value)) {
    Log::Error("[Preferences] Refused a value for \"" + PrintableName(key) + "\" that is not valid UTF-8");
    return;
  }
  Put(key, std::string(value));
}

bool StoredPreferences::HasKey(std::string_view key) { return Find(key) != nullptr; }

void StoredPreferences::DeleteKey(std::string_view key) {
  Store& s = Loaded();
  const auto it = s.index.find(key);
  if (it == s.index.end()) return;
  s.entries.erase(s.entries.begin() + static_cast<std::ptrdiff_t>(it->second));
  Rebuild(s);
  s.dirty = true;
}

void StoredPreferences::DeleteAll() {
  Store& s = Loaded();
  if (s.entries.empty()) return;
  s.entries.clear();
  s.index.clear();
  s.dirty = true;
}

bool StoredPreferences::Save() { return SaveNow(); }

void StoredPreferences::UseMemoryBackend() { Reset(true, {}); }

void StoredPreferences::UseFileBackend(fs::path file) { Reset(false, std::move(file)); }

fs::path StoredPreferences::FilePath() {
  const Store& s = S();
  if (s.memory) return {};
  return s.loaded ? s.file : ResolvedFile(s);
}

bool StoredPreferences::HasUnsavedChanges() {
  Store& s = S();
  SettleBackgroundWrite(s);
  return s.dirty;
}

void StoredPreferences::WaitForBackgroundSave() { Writer().WaitIdle(); }

void StoredPreferences::NotifyPause() { SaveNow(); }
void StoredPreferences::NotifyFocusLost() { SaveNow(); }
void StoredPreferences::NotifyQuit() { SaveNow(); }

void StoredPreferences::NotifyEndOfFrame(double realSeconds) {
  Store& s = S();
  s.lastFrameSeconds = realSeconds;
  // A background write that failed is tried again here, a second after it was handed over.
  NoteBackgroundFailure(s);
  if (!s.dirty) return;
  const bool clockWentBack = realSeconds < s.lastSaveSeconds;
  if (!clockWentBack && realSeconds - s.lastSaveSeconds < kEndOfFrameSaveInterval) return;
  // A failed save is retried a second later, not every frame.
  s.lastSaveSeconds = realSeconds;
  if (s.memory || s.writeBlocked || !s.loaded) {
    SaveNow();
    return;
  }
  // The text is taken now; the disk is written (flushed and renamed as every save is) by
  // the background writer, so the frame does not wait for it.
  // Kept: its room goes back and forth with the writer's.
  static std::string text;
  if (!Serialize(s, text)) return;
  Writer().Hand(s.file, text);
  s.dirty = false;
}

}  // namespace engine
