#include "engine/log/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <utility>

namespace engine {
namespace {

struct SinkEntry {
  int id;
  Log::Sink sink;
};

using SinkList = std::vector<SinkEntry>;

struct LogState {
  std::recursive_mutex mutex;
  // Replaced whole when a sink is added or removed, so an entry takes the list it runs
  // without copying it (and a sink may add or remove sinks while it runs).
  std::shared_ptr<const SinkList> sinks = std::make_shared<const SinkList>();
  int nextId = 1;
  bool echo = std::getenv("QV_LOG_QUIET") == nullptr;
};

LogState& State() {
  static LogState state;
  return state;
}

void FillEntry(LogEntry& e, LogLevel level, std::string_view message, const ILogContext* context) {
  e.level = level;
  e.message.assign(message);
  e.exceptionType.clear();
  e.contextName.clear();
  e.contextId = 0;
  if (context) {
    e.contextName = context->LogContextName();
    e.contextId = context->LogContextId();
  }
}

LogEntry MakeEntry(LogLevel level, std::string_view message, const ILogContext* context) {
  LogEntry e;
  FillEntry(e, level, message, context);
  return e;
}

void Deliver(const LogEntry& entry) {
  LogState& s = State();
  std::shared_ptr<const SinkList> sinks;
  bool echo;
  {
    std::lock_guard lock(s.mutex);
    sinks = s.sinks;
    echo = s.echo;
  }
  if (echo) {
    const bool context = !entry.contextName.empty();
    std::fprintf(stderr, "[%s] %s%s%s%s\n", ToString(entry.level), entry.message.c_str(), context ? " (context: " : "",
                 entry.contextName.c_str(), context ? ")" : "");
  }
  for (const SinkEntry& se : *sinks) {
    // A failing sink must not take the log (and its caller) down with it.
    try {
      se.sink(entry);
    } catch (...) {
    }
  }
}

// Text lines go out in one entry kept for them, so a steady stream of lines allocates
// nothing once its texts have grown. A line written while it is in use (by a sink, or on
// another thread) takes an entry of its own. Never destroyed: a line may come at exit.
struct ReusedEntry {
  std::atomic<bool> busy{false};
  LogEntry entry;
};

void WriteLine(LogLevel level, std::string_view message, const ILogContext* context) {
  static ReusedEntry* const reused = new ReusedEntry;
  if (reused->busy.exchange(true, std::memory_order_acquire)) {
    Deliver(MakeEntry(level, message, context));
    return;
  }
  struct Release {
    std::atomic<bool>& busy;
    ~Release() { busy.store(false, std::memory_order_release); }
  } release{reused->busy};
  FillEntry(reused->entry, level, message, context);
  Deliver(reused->entry);
}

}  // namespace

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Information: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Exception: return "exception";
  }
  return "?";
}

void Log::Info(std::string_view m, const ILogContext* c) { WriteLine(LogLevel::Information, m, c); }
void Log::Warning(std::string_view m, const ILogContext* c) { WriteLine(LogLevel::Warning, m, c); }
void Log::Error(std::string_view m, const ILogContext* c) { WriteLine(LogLevel::Error, m, c); }

void Log::Exception(const std::exception& ex, const ILogContext* c) {
  LogEntry e = MakeEntry(LogLevel::Exception, ex.what(), c);
  e.exceptionType = typeid(ex).name();
  Write(std::move(e));
}

void Log::Exception(std::exception_ptr ptr, const ILogContext* c) {
  try {
    if (ptr) std::rethrow_exception(ptr);
  } catch (const std::exception& ex) {
    Exception(ex, c);
  } catch (...) {
    LogEntry e = MakeEntry(LogLevel::Exception, "unknown exception", c);
    e.exceptionType = "unknown";
    Write(std::move(e));
  }
}

void Log::Write(LogEntry entry) { Deliver(entry); }

int Log::AddSink(Sink sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  const int id = s.nextId++;
  auto sinks = std::make_shared<SinkList>(*s.sinks);
  sinks->push_back({id, std::move(sink)});
  s.sinks = std::move(sinks);
  return id;
}

void Log::RemoveSink(int id) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  auto sinks = std::make_shared<SinkList>(*s.sinks);
  std::erase_if(*sinks, [id](const SinkEntry& e) { return e.id == id; });
  s.sinks = std::move(sinks);
}

void Log::SetEchoToStderr(bool echo) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

bool Log::EchoToStderr() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return s.echo;
}

LogCapture::LogCapture() {
  sink_ = Log::AddSink([this](const LogEntry& e) { entries_.push_back(e); });
}

LogCapture::~LogCapture() { Log::RemoveSink(sink_); }

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
  std::vector<std::string> out;
  for (const LogEntry& e : entries_)
    if (e.level == level) out.push_back(e.message);
  return out;
}

bool LogCapture::Contains(LogLevel level, std::string_view message) const {
  for (const LogEntry& e : entries_)
    if (e.level == level && e.message == message) return true;
  return false;
}

bool LogCapture::ContainsSubstring(LogLevel level, std::string_view part) const {
  for (const LogEntry& e : entries_)
    if (e.level == level && e.message.find(part) != std::string::npos) return true;
  return false;
}

std::size_t LogCapture::Count(LogLevel level) const {
  std::size_t n = 0;
  for (const LogEntry& e : entries_)
    if (e.level == level) ++n;
  return n;
}

}  // namespace engine
