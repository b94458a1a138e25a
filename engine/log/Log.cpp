#include "engine/log/Log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <typeinfo>
#include <utility>

namespace engine {
namespace {

struct SinkEntry {
  int id;
  Log::Sink sink;
};

struct LogState {
  std::recursive_mutex mutex;
  std::vector<SinkEntry> sinks;
  int nextId = 1;
  bool echo = std::getenv("QV_LOG_QUIET") == nullptr;
};

LogState& State() {
  static LogState state;
  return state;
}

LogEntry MakeEntry(LogLevel level, std::string_view message, const ILogContext* context) {
  LogEntry e;
  e.level = level;
  e.message = std::string(message);
  if (context) {
    e.contextName = context->LogContextName();
    e.contextId = context->LogContextId();
  }
  return e;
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

void Log::Info(std::string_view m, const ILogContext* c) { Write(MakeEntry(LogLevel::Information, m, c)); }
void Log::Warning(std::string_view m, const ILogContext* c) { Write(MakeEntry(LogLevel::Warning, m, c)); }
void Log::Error(std::string_view m, const ILogContext* c) { Write(MakeEntry(LogLevel::Error, m, c)); }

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

void Log::Write(LogEntry entry) {
  LogState& s = State();
  std::vector<SinkEntry> sinks;
  bool echo;
  {
    std::lock_guard lock(s.mutex);
    sinks = s.sinks;
    echo = s.echo;
  }
  if (echo) {
    std::fprintf(stderr, "[%s] %s%s%s\n", ToString(entry.level), entry.message.c_str(),
                 entry.contextName.empty() ? "" : " (context: ",
                 entry.contextName.empty() ? "" : (entry.contextName + ")").c_str());
  }
  for (const SinkEntry& se : sinks) {
    // A failing sink must not take the log (and its caller) down with it.
    try {
      se.sink(entry);
    } catch (...) {
    }
  }
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  const int id = s.nextId++;
  s.sinks.push_back({id, std::move(sink)});
  return id;
}

void Log::RemoveSink(int id) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [id](const SinkEntry& e) { return e.id == id; });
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
