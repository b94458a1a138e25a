#include "engine/web/WebRequest.h"

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/MainThread.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

std::atomic<bool> g_allowLoopbackHttp{false};

// The extra certificate authorities (PEM), read by each transfer when it is sent.
std::mutex g_authoritiesMutex;
std::shared_ptr<const std::string> g_extraAuthorities;

std::shared_ptr<const std::string> ExtraAuthorities() {
  std::lock_guard lock(g_authoritiesMutex);
  return g_extraAuthorities;
}

// The certificates of a PEM text; none when one does not parse.
std::vector<X509*> ReadCertificates(const std::string& pem) {
  std::vector<X509*> certs;
  BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
  if (!bio) return certs;
  while (X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) certs.push_back(cert);
  ERR_clear_error();  // the end of the text reads as an error
  BIO_free(bio);
  return certs;
}

// Adds the extra authorities to the system's store of the connection's TLS context.
CURLcode TrustExtra(CURL*, void* sslContext, void* pem) {
  X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
  for (X509* cert : ReadCertificates(*static_cast<const std::string*>(pem))) {
    X509_STORE_add_cert(store, cert);  // a certificate already there is no error worth stopping for
    X509_free(cert);
  }
  ERR_clear_error();
  return CURLE_OK;
}

// Counts workers still running. Never destroyed: a worker may finish while the process exits.
struct Workers {
  std::mutex mutex;
  std::condition_variable idle;
  std::size_t inFlight = 0;
};
Workers& TheWorkers() {
  static Workers* workers = new Workers();
  return *workers;
}

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool IsLoopbackHost(const std::string& host) {
  const std::string h = Lower(host);
  if (h == "localhost" || h == "[::1]" || h == "::1") return true;
  return h.rfind("127.", 0) == 0 && h.find_first_not_of("0123456789.") == std::string::npos;
}

bool HasControl(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

}  // namespace

// What the worker owns while the transfer runs; handed to the main thread when done.
struct WebRequest::Transfer {
  WebMethod method = WebMethod::Get;
  std::string url, body;
  WebHeaders headers;
  double timeoutSeconds = DefaultTimeoutSeconds;
  std::size_t maxBytes = DefaultMaxResponseBytes;
  bool allowHttp = false;
  std::shared_ptr<const std::string> authorities;  // extra trusted authorities (PEM), or none
  std::atomic<bool> abort{false};

  WebResult result = WebResult::InProgress;
  long code = 0;
  std::string error;
  std::vector<std::uint8_t> data;
  WebHeaders responseHeaders;
  bool tooLarge = false;

  static std::size_t OnData(char* ptr, std::size_t size, std::size_t count, void* self) {
    auto& t = *static_cast<Transfer*>(self);
    const std::size_t n = size * count;
    if (t.data.size() + n > t.maxBytes) {
      t.tooLarge = true;
      return 0;  // stops the transfer
    }
    t.data.insert(t.data.end(), ptr, ptr + n);
    return n;
  }
  static std::size_t OnHeader(char* ptr, std::size_t size, std::size_t count, void* self) {
    auto& t = *static_cast<Transfer*>(self);
    const std::size_t n = size * count;
    std::string line(ptr, n);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.rfind("HTTP/", 0) == 0) {
      t.responseHeaders.clear();  // a redirect or a 100-continue starts a new header block
    } else if (const auto colon = line.find(':'); colon != std::string::npos) {
      std::string value = line.substr(colon + 1);
      value.erase(0, value.find_first_not_of(" \t"));
      t.responseHeaders.emplace_back(line.substr(0, colon), std::move(value));
    }
    return n;
  }
  static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(self)->abort.load() ? 1 : 0;
  }

  void Run() {
    CURL* curl = curl_easy_init();
    if (!curl) {
      result = WebResult::ConnectionError;
      error = "the transfer could not be set up";
      return;
    }
    char errbuf[CURL_ERROR_SIZE] = {};
    curl_slist* list = nullptr;
    for (const auto& [name, value] : headers) list = curl_slist_append(list, (name + ": " + value).c_str());
    const auto timeoutMs = static_cast<long>(std::max(1.0, timeoutSeconds * 1000.0));
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, allowHttp ? "http,https" : "https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Transfer::OnData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    if (list) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    if (authorities) {
      curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, &TrustExtra);
      curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, const_cast<std::string*>(authorities.get()));
    }
    if (method == WebMethod::Put) {
      curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
      curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
      curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    } else if (method == WebMethod::Delete) {
      curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "DELETE");
    }

    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    if (rc == CURLE_OK) {
      if (code >= 400) {
        result = WebResult::ProtocolError;
        error = "HTTP/1.1 " + std::to_string(code);
      } else {
        result = WebResult::Success;
      }
    } else if (tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
      result = WebResult::DataProcessingError;
      error = "the response is over the limit of " + std::to_string(maxBytes) + " bytes";
      data.clear();
    } else if (rc == CURLE_ABORTED_BY_CALLBACK) {
      result = WebResult::ConnectionError;
      error = "aborted";
      data.clear();
    } else {
      result = WebResult::ConnectionError;
      error = errbuf[0] ? std::string(errbuf) : std::string(curl_easy_strerror(rc));
      data.clear();  // an interrupted body is never handed out as the answer
    }
    curl_slist_free_all(list);
    curl_easy_cleanup(curl);
  }
};

WebRequest::WebRequest(WebMethod method, std::string url, std::string body)
    : method_(method), url_(std::move(url)), body_(std::move(body)) {}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  return std::shared_ptr<WebRequest>(new WebRequest(WebMethod::Get, std::move(url), {}));
}
std::shared_ptr<WebRequest> WebRequest::Put(std::string url, std::string body) {
  return std::shared_ptr<WebRequest>(new WebRequest(WebMethod::Put, std::move(url), std::move(body)));
}
std::shared_ptr<WebRequest> WebRequest::Delete(std::string url) {
  return std::shared_ptr<WebRequest>(new WebRequest(WebMethod::Delete, std::move(url), {}));
}

bool WebRequest::SetHeader(std::string name, std::string value) {
  if (name.empty() || HasControl(name) || HasControl(value)) {
    Log::Warning("[Web] Refused a request header with a line break or an empty name");
    return false;
  }
  headers_.emplace_back(std::move(name), std::move(value));
  return true;
}

void WebRequest::SetTimeoutSeconds(double seconds) { timeoutSeconds_ = std::max(0.001, seconds); }

void WebRequest::SetMaxResponseBytes(std::size_t bytes) { maxBytes_ = std::max<std::size_t>(1, bytes); }

void WebRequest::Send(std::function<void(WebRequest&)> done) {
  if (sent_) {
    Log::Warning("[Web] A request is sent only once: " + url_);
    return;
  }
  sent_ = true;
  done_callback_ = std::move(done);
  auto self = shared_from_this();
  auto transfer = std::make_shared<Transfer>();
  transfer_ = transfer;

  std::string reason;
  if (!Web::IsAllowedUrl(url_, &reason)) {
    Log::Warning("[Web] Refused \"" + url_ + "\": " + reason);
    transfer->result = WebResult::ConnectionError;
    transfer->error = reason;
    MainThreadQueue::Post([self, transfer] { self->Complete(*transfer); });
    return;
  }
  GlobalInit();
  transfer->method = method_;
  transfer->url = url_;
  transfer->body = body_;
  transfer->headers = headers_;
  transfer->timeoutSeconds = timeoutSeconds_;
  transfer->maxBytes = maxBytes_;
  transfer->allowHttp = Web::AllowLoopbackHttp();
  transfer->authorities = ExtraAuthorities();

  Workers& w = TheWorkers();
  {
    std::lock_guard lock(w.mutex);
    ++w.inFlight;
  }
  std::thread([self, transfer] {
    transfer->Run();
    MainThreadQueue::Post([self, transfer] { self->Complete(*transfer); });
    Workers& workers = TheWorkers();
    std::lock_guard lock(workers.mutex);
    --workers.inFlight;
    workers.idle.notify_all();
  }).detach();
}

void WebRequest::Abort() {
  if (transfer_) transfer_->abort.store(true);
}

void WebRequest::Complete(Transfer& transfer) {
  result_ = transfer.result;
  responseCode_ = transfer.code;
  error_ = std::move(transfer.error);
  data_ = std::move(transfer.data);
  responseHeaders_ = std::move(transfer.responseHeaders);
  done_ = true;
  transfer_.reset();
  auto callback = std::move(done_callback_);
  done_callback_ = nullptr;
  if (callback) callback(*this);
}

void Web::SetAllowLoopbackHttp(bool allow) { g_allowLoopbackHttp.store(allow); }

bool Web::AllowLoopbackHttp() { return g_allowLoopbackHttp.load(); }

bool Web::SetExtraCertificateAuthorities(std::string pem) {
  std::shared_ptr<const std::string> next;
  if (!pem.empty()) {
    const std::vector<X509*> certs = ReadCertificates(pem);
    const bool any = !certs.empty();
    for (X509* cert : certs) X509_free(cert);
    if (!any) {
      Log::Warning("[Web] The extra certificate authorities hold no readable PEM certificate; the setting is unchanged");
      return false;
    }
    next = std::make_shared<const std::string>(std::move(pem));
  }
  std::lock_guard lock(g_authoritiesMutex);
  g_extraAuthorities = std::move(next);
  return true;
}

bool Web::HasExtraCertificateAuthorities() { return ExtraAuthorities() != nullptr; }

bool Web::IsAllowedUrl(std::string_view url, std::string* reason) {
  auto refuse = [&](const char* why) {
    if (reason) *reason = why;
    return false;
  };
  if (url.empty()) return refuse("the address is empty");
  CURLU* parsed = curl_url();
  const std::string text(url);
  if (curl_url_set(parsed, CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
    curl_url_cleanup(parsed);
    return refuse("the address does not parse");
  }
  char* scheme = nullptr;
  char* host = nullptr;
  curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0);
  curl_url_get(parsed, CURLUPART_HOST, &host, 0);
  const std::string s = scheme ? Lower(scheme) : std::string();
  const std::string h = host ? host : std::string();
  curl_free(scheme);
  curl_free(host);
  curl_url_cleanup(parsed);
  if (h.empty()) return refuse("the address has no host");
  if (s == "https") return true;
  if (s == "http" && AllowLoopbackHttp() && IsLoopbackHost(h)) return true;
  return refuse("only https:// addresses are fetched");
}

bool Web::WaitForTransfers(double maxSeconds) {
  Workers& w = TheWorkers();
  std::unique_lock lock(w.mutex);
  return w.idle.wait_for(lock, std::chrono::duration<double>(maxSeconds), [&] { return w.inFlight == 0; });
}

std::size_t Web::TransfersInFlight() {
  Workers& w = TheWorkers();
  std::lock_guard lock(w.mutex);
  return w.inFlight;
}

}  // namespace engine
