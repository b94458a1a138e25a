#include "engine/storage/StoredPreferences.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <thread>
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

  void Hand(fs::path file, std::string text) {
    {
      std::lock_guard lock(mutex_);
      job_ = Job{std::move(file), std::move(text)};
      hasJob_ = true;
    }
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    wake_.notify_all();
  }

  // Waits until nothing handed over is still to be written; true when a write failed
  // since the last call.
  bool WaitIdle() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return !hasJob_ && !writing_; });
    return std::exchange(failed_, false);
  }

 private:
  struct Job {
    fs::path file;
    std::string text;
  };

  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || hasJob_; });
      if (!hasJob_) return;  // stopping with nothing left
      Job job = std::move(job_);
      hasJob_ = false;
      writing_ = true;
      lock.unlock();
      const bool ok = DataFolder(job.file.parent_path()).WriteTextAtomic(job.file.filename().string(), job.text);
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

// Waits for the background write; a failed one leaves its changes pending again.
void SettleBackgroundWrite(Store& s) {
  if (Writer().WaitIdle()) s.dirty = true;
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
    out.push_back({key, std::move(*value)});
  }
  return true;
}

std::optional<std::string> Serialize(const Store& s) {
  Json values = Json::object();
  for (const Entry& e : s.entries) {
    Json v = Json::object();
    if (const int* i = std::get_if<int>(&e.value)) {
      v["int"] = *i;
    } else if (const float* f = std::get_if<float>(&e.value)) {
      v["float"] = EncodeFloat(*f);
    } else {
      v["string"] = std::get<std::string>(e.value);
    }
    values[e.key] = std::move(v);
  }
  Json root = Json::object();
  root["version"] = kFormatVersion;
  root["values"] = std::move(values);
  try {
    return root.dump(2) + "\n";
  } catch (const Json::exception& e) {
    Log::Error(std::string("[Preferences] Could not encode the preferences: ") + e.what());
    return std::nullopt;
  }
}

// ---- loading

void Rebuild(Store& s) {
  s.index.clear();
  for (std::size_t i = 0; i < s.entries.size(); ++i) s.index[s.entries[i].key] = i;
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
  const std::optional<std::string> text = DataFolder(s.file.parent_path()).ReadText(s.file.filename().string());
  if (!text) {
    s.writeBlocked = true;
    Log::Error("[Preferences] Could not read " + QuotedPath(s.file) +
               "; starting empty, and the file will not be written over");
    return;
  }
  std::vector<Entry> entries;
  std::string error;
  if (Parse(*text, entries, error)) {
    s.entries = std::move(entries);
    Rebuild(s);
    return;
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

const Entry* Find(std::string_view key) {
  Store& s = Loaded();
  const auto it = s.index.find(key);
  return it == s.index.end() ? nullptr : &s.entries[it->second];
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
    Value& slot = s.entries[it->second].value;
    if (SameValue(slot, value)) return;
    slot = std::move(value);  // a new type replaces the old one in place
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
  const std::optional<std::string> text = Serialize(s);
  if (!text) return false;
  if (!DataFolder(s.file.parent_path()).WriteTextAtomic(s.file.filename().string(), *text)) return false;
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

int StoredPreferences::GetInt(std::string_view key, int defaultValue) {
  const Entry* e = Find(key);
  const int* v = e ? std::get_if<int>(&e->value) : nullptr;
  return v ? *v : defaultValue;
}

void StoredPreferences::SetInt(std::string_view key, int value) { Put(key, value); }

float StoredPreferences::GetFloat(std::string_view key, float defaultValue) {
  const Entry* e = Find(key);
  const float* v = e ? std::get_if<float>(&e->value) : nullptr;
  return v ? *v : defaultValue;
}

void StoredPreferences::SetFloat(std::string_view key, float value) { Put(key, value); }

std::string StoredPreferences::GetString(std::string_view key, std::string_view defaultValue) {
  const Entry* e = Find(key);
  const std::string* v = e ? std::get_if<std::string>(&e->value) : nullptr;
  return v ? *v : std::string(defaultValue);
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

void StoredPreferences::WaitForBackgroundSave() { SettleBackgroundWrite(S()); }

void StoredPreferences::NotifyPause() { SaveNow(); }
void StoredPreferences::NotifyFocusLost() { SaveNow(); }
void StoredPreferences::NotifyQuit() { SaveNow(); }

void StoredPreferences::NotifyEndOfFrame(double realSeconds) {
  Store& s = S();
  s.lastFrameSeconds = realSeconds;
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
  const std::optional<std::string> text = Serialize(s);
  if (!text) return;
  Writer().Hand(s.file, *text);
  s.dirty = false;
}

}  // namespace engine
