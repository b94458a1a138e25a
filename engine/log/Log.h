#pragma once
// The engine log: information, warning, error and exception entries, each with an
// optional context (the object or component it concerns). Sinks see every entry; tests
// install a LogCapture and assert exact lines.

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Information, Warning, Error, Exception };

const char* ToString(LogLevel level);

// Implemented by scene objects and components so that entries can name their context.
class ILogContext {
 public:
  virtual ~ILogContext() = default;
  virtual std::string LogContextName() const = 0;
  virtual std::int64_t LogContextId() const = 0;
};

struct LogEntry {
  LogLevel level = LogLevel::Information;
  std::string message;
  std::string exceptionType;  // exception entries only
  std::string contextName;    // empty without a context
  std::int64_t contextId = 0;
};

class Log {
 public:
  using Sink = std::function<void(const LogEntry&)>;

  static void Info(std::string_view message, const ILogContext* context = nullptr);
  static void Warning(std::string_view message, const ILogContext* context = nullptr);
  static void Error(std::string_view message, const ILogContext* context = nullptr);
  static void Exception(const std::exception& e, const ILogContext* context = nullptr);
  // For an exception caught as `...` or held in an exception_ptr.
  static void Exception(std::exception_ptr e, const ILogContext* context = nullptr);
  static void Write(LogEntry entry);

  // Sinks run in the order added. The returned id removes the sink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);

  // The default sink prints to standard error; a quiet log keeps only the sinks.
  static void SetEchoToStderr(bool echo);
  static bool EchoToStderr();
};

// Captures every entry written while it lives (nesting is allowed).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return entries_; }
  std::vector<std::string> Messages(LogLevel level) const;
  bool Contains(LogLevel level, std::string_view message) const;
  bool ContainsSubstring(LogLevel level, std::string_view part) const;
  std::size_t Count(LogLevel level) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<LogEntry> entries_;
  int sink_ = 0;
};

}  // namespace engine
