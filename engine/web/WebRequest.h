#pragma once
// Asynchronous HTTP requests (GET, PUT, DELETE) with headers, a timeout and a cap on the
// response size. The transfer runs on a worker thread; its answer is handed back through
// the engine's main-thread queue, so the completion callback and every accessor below are
// main-thread only. Until the completion has run, the request reads as not done.
//
// Only https:// is fetched (redirects too), with the system's certificate checks and any
// extra authorities set with Web::SetExtraCertificateAuthorities. Plain http:// is allowed
// for loopback hosts only while Web::SetAllowLoopbackHttp(true) is on, which is meant for
// tests' own servers.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/format/EnumNames.h"

namespace engine {

enum class WebMethod { Get = 0, Put = 1, Delete = 2 };
QV_ENUM_NAMES(WebMethod, Get, Put, Delete)

enum class WebResult { InProgress = 0, Success = 1, ConnectionError = 2, ProtocolError = 3, DataProcessingError = 4 };
QV_ENUM_NAMES(WebResult, InProgress, Success, ConnectionError, ProtocolError, DataProcessingError)

using WebHeaders = std::vector<std::pair<std::string, std::string>>;

class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  static constexpr double DefaultTimeoutSeconds = 30.0;
  static constexpr std::size_t DefaultMaxResponseBytes = 64u * 1024u * 1024u;

  static std::shared_ptr<WebRequest> Get(std::string url);
  static std::shared_ptr<WebRequest> Put(std::string url, std::string body);
  static std::shared_ptr<WebRequest> Delete(std::string url);

  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Before Send. A name or value holding CR, LF or NUL is refused with a warning.
  bool SetHeader(std::string name, std::string value);
  // Whole transfer, connection included; at least 0.001 s.
  void SetTimeoutSeconds(double seconds);
  // A response beyond this many bytes is refused (DataProcessingError); 0 counts as 1.
  void SetMaxResponseBytes(std::size_t bytes);

  // Starts the transfer once; done runs on the main thread after the answer is in. A URL
  // that is not allowed completes (on the main thread) as a ConnectionError without any
  // request going out.
  void Send(std::function<void(WebRequest&)> done = {});
  // Cancels a running transfer; it completes as a ConnectionError "aborted".
  void Abort();

  const std::string& Url() const { return url_; }
  WebMethod Method() const { return method_; }
  bool Sent() const { return sent_; }
  bool IsDone() const { return done_; }
  WebResult Result() const { return result_; }
  long ResponseCode() const { return responseCode_; }
  const std::string& Error() const { return error_; }
  const std::vector<std::uint8_t>& Data() const { return data_; }
  std::string Text() const { return std::string(data_.begin(), data_.end()); }
  const WebHeaders& ResponseHeaders() const { return responseHeaders_; }

 private:
  struct Transfer;
  WebRequest(WebMethod method, std::string url, std::string body);
  void Complete(Transfer& transfer);

  WebMethod method_;
  std::string url_;
  std::string body_;
  WebHeaders headers_;
  double timeoutSeconds_ = DefaultTimeoutSeconds;
  std::size_t maxBytes_ = DefaultMaxResponseBytes;
  std::shared_ptr<Transfer> transfer_;
  std::function<void(WebRequest&)> done_callback_;

  bool sent_ = false;
  bool done_ = false;
  WebResult result_ = WebResult::InProgress;
  long responseCode_ = 0;
  std::string error_;
  std::vector<std::uint8_t> data_;
  WebHeaders responseHeaders_;
};

class Web {
 public:
  // Lets http:// reach 127.0.0.1, ::1 and localhost (tests' servers). Off by default.
  static void SetAllowLoopbackHttp(bool allow);
  static bool AllowLoopbackHttp();
  // Certificate authorities (PEM, one or more certificates) trusted for https:// besides
  // the system's, by every request sent from now on; empty clears them. A text without a
  // readable certificate is refused with a warning (false) and the setting stays. Any thread.
  static bool SetExtraCertificateAuthorities(std::string pem);
  static bool HasExtraCertificateAuthorities();
  // https:// to any host; http:// to a loopback host while allowed. The reason says why not.
  static bool IsAllowedUrl(std::string_view url, std::string* reason = nullptr);

  // Blocks until every transfer started so far has finished on its worker (its answer is
  // then queued for the main thread). False when maxSeconds passed first.
  static bool WaitForTransfers(double maxSeconds = 30.0);
  static std::size_t TransfersInFlight();
};

}  // namespace engine
