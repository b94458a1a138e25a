#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/MainThread.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/web/WebRequest.h"

namespace engine {
namespace {

// A real HTTP server on 127.0.0.1 at a port the OS picks, for the length of one test.
class LoopbackServer {
 public:
  LoopbackServer() {
    server.Get("/hello", [this](const httplib::Request& req, httplib::Response& res) {
      ++hits;
      res.set_header("X-Echo", req.get_header_value("X-Token"));
      res.set_content("hello there", "text/plain");
    });
    server.Put("/echo", [this](const httplib::Request& req, httplib::Response& res) {
      ++hits;
      res.set_content("PUT " + req.body, "text/plain");
    });
    server.Delete("/echo", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.set_content("DELETE", "text/plain");
    });
    server.Get("/huge", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.set_content(std::string(300 * 1024, 'x'), "application/octet-stream");
    });
    server.Get("/cut", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      // Declares 100 000 bytes, sends 1000, then drops the connection.
      res.set_content_provider(100000, "application/octet-stream",
                               [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 if (offset > 0) return false;
                                 const std::string part(1000, 'y');
                                 sink.write(part.data(), part.size());
                                 return true;
                               });
    });
    server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      std::unique_lock lock(mutex);
      released.wait_for(lock, std::chrono::seconds(5), [this] { return release; });
      res.set_content("late", "text/plain");
    });
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    // stop() only reaches a server whose accept loop runs.
    while (!server.is_running()) std::this_thread::yield();
  }
  ~LoopbackServer() {
    {
      std::lock_guard lock(mutex);
      release = true;
    }
    released.notify_all();
    server.stop();
    thread.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

  httplib::Server server;
  int port = 0;
  std::atomic<int> hits{0};
  std::thread thread;
  std::mutex mutex;
  std::condition_variable released;
  bool release = false;
};

class WebTest : public ::testing::Test {
 protected:
  WebTest() {
    MainThreadQueue::Clear();
    Web::SetAllowLoopbackHttp(true);
  }
  ~WebTest() override {
    Web::WaitForTransfers();
    MainThreadQueue::Clear();
    Web::SetAllowLoopbackHttp(false);
  }

  // Steps frames, waiting for the workers in between, until the answer is delivered.
  void Await(WebRequest& request) {
    for (int i = 0; i < 20 && !request.IsDone(); ++i) {
      ASSERT_TRUE(Web::WaitForTransfers(10.0));
      rt.Step();
    }
    ASSERT_TRUE(request.IsDone());
  }

  LogCapture log;
  Runtime rt;
  LoopbackServer server;
};

TEST_F(WebTest, GetAnswersBodyAndHeadersOnTheMainThreadOnly) {
  auto request = WebRequest::Get(server.Url("/hello"));
  ASSERT_TRUE(request->SetHeader("X-Token", "abc"));
  int calls = 0;
  request->Send([&](WebRequest& r) {
    ++calls;
    EXPECT_EQ(&r, request.get());
  });
  ASSERT_TRUE(Web::WaitForTransfers(10.0));
  EXPECT_FALSE(request->IsDone());  // the answer waits for the frame's drain
  EXPECT_EQ(calls, 0);
  rt.Step();
  ASSERT_TRUE(request->IsDone());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(request->Result(), WebResult::Success);
  EXPECT_EQ(request->ResponseCode(), 200);
  EXPECT_EQ(request->Text(), "hello there");
  bool echoed = false;
  for (const auto& [name, value] : request->ResponseHeaders()) echoed |= (name == "X-Echo" && value == "abc");
  EXPECT_TRUE(echoed);
}

TEST_F(WebTest, PutSendsItsBodyAndDeleteItsMethod) {
  auto put = WebRequest::Put(server.Url("/echo"), "payload");
  put->Send();
  Await(*put);
  EXPECT_EQ(put->Result(), WebResult::Success);
  EXPECT_EQ(put->Text(), "PUT payload");

  auto del = WebRequest::Delete(server.Url("/echo"));
  del->Send();
  Await(*del);
  EXPECT_EQ(del->Result(), WebResult::Success);
  EXPECT_EQ(del->Text(), "DELETE");
}

TEST_F(WebTest, FailuresAreNeverReportedAsSuccessAndHandOutNoPartialBody) {
  struct Case {
    const char* path;
    std::size_t cap;
    WebResult expected;
  };
  const Case cases[] = {
      {"/missing", WebRequest::DefaultMaxResponseBytes, WebResult::ProtocolError},
      {"/huge", 100 * 1024, WebResult::DataProcessingError},
      {"/cut", WebRequest::DefaultMaxResponseBytes, WebResult::ConnectionError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto request = WebRequest::Get(server.Url(c.path));
    request->SetMaxResponseBytes(c.cap);
    request->Send();
    Await(*request);
    EXPECT_EQ(request->Result(), c.expected);
    EXPECT_FALSE(request->Error().empty());
    if (c.expected != WebResult::ProtocolError) {
      EXPECT_TRUE(request->Data().empty());
    }
  }
  auto missing = WebRequest::Get(server.Url("/missing"));
  missing->Send();
  Await(*missing);
  EXPECT_EQ(missing->ResponseCode(), 404);
}

TEST_F(WebTest, ATransferOverItsTimeoutFails) {
  auto request = WebRequest::Get(server.Url("/slow"));
  request->SetTimeoutSeconds(0.2);
  request->Send();
  Await(*request);
  EXPECT_EQ(request->Result(), WebResult::ConnectionError);
}

TEST_F(WebTest, OnlyHttpsLeavesTheMachineAndLoopbackHttpNeedsTheTestSetting) {
  EXPECT_TRUE(Web::IsAllowedUrl("https://cdn.example.com/a.mp4"));
  EXPECT_TRUE(Web::IsAllowedUrl(server.Url("/hello")));
  const char* refused[] = {"http://example.com/a.mp4", "ftp://127.0.0.1/a", "file:///etc/passwd", "", "not a url",
                           "http://10.0.0.1/x"};
  for (const char* url : refused) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(Web::IsAllowedUrl(url));
  }
  Web::SetAllowLoopbackHttp(false);
  EXPECT_FALSE(Web::IsAllowedUrl(server.Url("/hello")));

  auto request = WebRequest::Get(server.Url("/hello"));
  request->Send();
  rt.Step();
  ASSERT_TRUE(request->IsDone());
  EXPECT_EQ(request->Result(), WebResult::ConnectionError);
  EXPECT_EQ(server.hits.load(), 0);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "[Web] Refused \"http://127.0.0.1:"));
}

TEST_F(WebTest, HeaderInjectionIsRefused) {
  auto request = WebRequest::Get(server.Url("/hello"));
  EXPECT_FALSE(request->SetHeader("X-Token", "a\r\nX-Evil: 1"));
  EXPECT_FALSE(request->SetHeader("", "value"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

// The extra authorities: a text without a certificate is refused and leaves the setting
// as it was; empty clears it. (A loopback server of such an authority is trusted with it
// and refused without it: the cloud sync's TLS test.)
TEST_F(WebTest, ExtraAuthoritiesRefuseTextWithoutACertificate) {
  EXPECT_FALSE(Web::HasExtraCertificateAuthorities());
  EXPECT_FALSE(Web::SetExtraCertificateAuthorities("-----BEGIN CERTIFICATE-----\nnot base64\n-----END CERTIFICATE-----\n"));
  EXPECT_FALSE(Web::HasExtraCertificateAuthorities());
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "[Web] The extra certificate authorities hold no readable PEM"));
  EXPECT_TRUE(Web::SetExtraCertificateAuthorities(""));
  EXPECT_FALSE(Web::HasExtraCertificateAuthorities());
}

}  // namespace
}  // namespace engine
