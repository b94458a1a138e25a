// Cloud sync against a real HTTP server on 127.0.0.1 (an OS-assigned port) that keeps the
// {"blob","ticks"} bodies per user and slot, and a loopback TLS server whose certificate
// the test makes itself.

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "engine/core/MainThread.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/web/WebRequest.h"
#include "kits/save/InMemoryStorage.h"
#include "kits/save/cloud/CloudSyncService.h"
#include "kits/save/cloud/RestCloudBackend.h"

namespace {

using namespace CoreModules::SaveLoadSystem;
using namespace CoreModules::SaveLoadSystem::Cloud;
using engine::LogLevel;

constexpr const char* Secret = "Bearer s3cret-token-value";

// The REST server: PUT stores, GET answers the stored body or 404, DELETE removes (404
// when missing). `broken` answers 500 to everything, `garbage` answers GET with non-JSON.
template <class Server>
class RestServer {
 public:
  template <class... A>
  explicit RestServer(A&&... args) : server(std::forward<A>(args)...) {
    server.Put(R"(/api/([^/]+)/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
      if (Refuse(req, res)) return;
      std::lock_guard lock(mutex);
      store[Key(req)] = req.body;
      res.set_content("{}", "application/json");
    });
    server.Get(R"(/api/([^/]+)/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
      if (Refuse(req, res)) return;
      std::lock_guard lock(mutex);
      if (garbage) return res.set_content("<html>oops", "text/html");
      const auto it = store.find(Key(req));
      if (it == store.end()) {
        res.status = 404;
        return;
      }
      res.set_content(it->second, "application/json");
    });
    server.Delete(R"(/api/([^/]+)/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
      if (Refuse(req, res)) return;
      std::lock_guard lock(mutex);
      res.status = store.erase(Key(req)) ? 200 : 404;
    });
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
  }
  ~RestServer() {
    server.stop();
    thread.join();
  }

  bool Refuse(const httplib::Request& req, httplib::Response& res) {
    ++requests;
    std::lock_guard lock(mutex);
    lastAuth = req.get_header_value("Authorization");
    lastPath = req.path;
    lastContentType = req.get_header_value("Content-Type");
    if (!broken) return false;
    res.status = 500;
    return true;
  }
  static std::string Key(const httplib::Request& req) {
    return std::string(req.matches[1]) + "/" + std::string(req.matches[2]);
  }
  void Put(const std::string& key, const std::string& blob, std::int64_t ticks) {
    std::lock_guard lock(mutex);
    store[key] = nlohmann::json{{"blob", blob}, {"ticks", ticks}}.dump();
  }
  std::optional<nlohmann::json> Stored(const std::string& key) {
    std::lock_guard lock(mutex);
    const auto it = store.find(key);
    if (it == store.end()) return std::nullopt;
    return nlohmann::json::parse(it->second);
  }

  Server server;
  int port = 0;
  std::thread thread;
  std::mutex mutex;
  std::map<std::string, std::string> store;
  std::string lastAuth, lastPath, lastContentType;
  bool broken = false;
  bool garbage = false;
  std::atomic<int> requests{0};
};

class CloudTest : public ::testing::Test {
 protected:
  CloudTest() {
    engine::Log::SetEchoToStderr(false);
    engine::MainThreadQueue::Clear();
    engine::Web::SetAllowLoopbackHttp(true);
  }
  ~CloudTest() override { engine::Web::SetAllowLoopbackHttp(false); }

  std::string Base() const { return "http://127.0.0.1:" + std::to_string(server.port) + "/api/"; }
  std::shared_ptr<RestCloudBackend> Backend(std::string user = "player 1") {
    return std::make_shared<RestCloudBackend>(Base(), std::move(user), Secret, 5);
  }
  // Every request of the task answered and delivered; each step hands one hop back.
  template <class T>
  const T& Await(const engine::Task<T>& task) {
    for (int i = 0; i < 20 && !task.IsDone(); ++i) {
      EXPECT_TRUE(engine::Web::WaitForTransfers(10));
      runtime.Step();
    }
    EXPECT_TRUE(task.IsDone());
    return task.Result();
  }

  engine::Runtime runtime;
  engine::LogCapture log;
  RestServer<httplib::Server> server;
  std::shared_ptr<InMemoryStorage> local = std::make_shared<InMemoryStorage>();
};

TEST_F(CloudTest, BackendRoundTripsItsWireFormat) {
  auto cloud = Backend();
  EXPECT_EQ(cloud->Url("slot/1"), Base().substr(0, Base().size() - 1) + "/player%201/slot%2F1");
  EXPECT_EQ(Await(cloud->DownloadAsync("s")).Exists, false) << "404 is no copy";
  EXPECT_FALSE(Await(cloud->DownloadAsync("s")).Failed);
  ASSERT_TRUE(Await(cloud->UploadAsync("s", "{\"alg\":\"none\"}", 42)));
  EXPECT_EQ(server.lastPath, "/api/player 1/s") << "the server decodes the escaped segment";
  EXPECT_EQ(server.lastAuth, Secret);
  EXPECT_EQ(server.lastContentType, "application/json");
  const auto stored = server.Stored("player 1/s");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->dump(), "{\"blob\":\"{\\\"alg\\\":\\\"none\\\"}\",\"ticks\":42}");
  const CloudPayload payload = Await(cloud->DownloadAsync("s"));
  EXPECT_TRUE(payload.Exists);
  EXPECT_EQ(payload.Blob, "{\"alg\":\"none\"}");
  EXPECT_EQ(payload.TimestampUtcTicks, 42);
  EXPECT_TRUE(Await(cloud->DeleteAsync("s")));
  EXPECT_TRUE(Await(cloud->DeleteAsync("s"))) << "404 on delete is gone already";
}

TEST_F(CloudTest, WithoutUserOrBaseNothingIsAsked) {
  CloudSyncService sync(local, std::make_shared<RestCloudBackend>(Base(), ""));
  local->Write("s", "blob");
  EXPECT_EQ(Await(sync.SyncAsync("s", 1)), SyncOutcome::NotAuthenticated);
  EXPECT_EQ(Await(sync.PushAsync("s", 1)), SyncOutcome::NotAuthenticated);
  RestCloudBackend noBase("", "u");
  EXPECT_FALSE(Await(noBase.UploadAsync("s", "b", 1)));
  EXPECT_EQ(server.requests.load(), 0);
  EXPECT_EQ(RestCloudBackend("https://x.test///", "u").Url("s"), "https://x.test/u/s");
}

TEST_F(CloudTest, FailuresAreNeverNoCloudCopy) {
  auto cloud = Backend();
  CloudSyncService sync(local, cloud);
  local->Write("s", "old local");
  server.Put("player 1/s", "newer cloud", 900);
  server.broken = true;
  EXPECT_EQ(Await(sync.SyncAsync("s", 100)), SyncOutcome::Failed);
  EXPECT_EQ(Await(sync.PullAsync("s")), SyncOutcome::Failed);
  server.broken = false;
  server.garbage = true;
  EXPECT_EQ(Await(sync.SyncAsync("s", 100)), SyncOutcome::Failed);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "Cloud download parse: "));
  server.garbage = false;
  EXPECT_EQ(server.Stored("player 1/s")->at("blob"), "newer cloud") << "the older local copy never went up";
  EXPECT_EQ(local->Read("s"), "old local");

  // No server at all: a local copy is attempted and fails; no local copy changes nothing.
  RestCloudBackend down("http://127.0.0.1:1/api", "u", Secret, 2);
  CloudSyncService offline(local, std::make_shared<RestCloudBackend>(down));
  EXPECT_EQ(Await(offline.PushAsync("s", 100)), SyncOutcome::Failed);
  EXPECT_EQ(Await(offline.PushAsync("missing", 100)), SyncOutcome::NoChange);
  for (const auto& e : log.Entries()) EXPECT_EQ(e.message.find("s3cret"), std::string::npos) << e.message;
}

struct PolicyCase {
  ConflictResolution policy;
  std::int64_t localTicks, cloudTicks;
  SyncOutcome expected;
  const char* localAfter;
  const char* cloudAfter;
};

TEST_F(CloudTest, PoliciesDecideByTicks) {
  const PolicyCase cases[] = {
      {ConflictResolution::PreferNewest, 200, 100, SyncOutcome::Uploaded, "L", "L"},
      {ConflictResolution::PreferNewest, 100, 200, SyncOutcome::Downloaded, "C", "C"},
      {ConflictResolution::PreferNewest, 100, 100, SyncOutcome::NoChange, "L", "C"},
      {ConflictResolution::PreferLocal, 100, 100, SyncOutcome::Uploaded, "L", "L"},
      {ConflictResolution::PreferCloud, 200, 100, SyncOutcome::Downloaded, "C", "C"},
      {ConflictResolution::Manual, 100, 200, SyncOutcome::Conflict, "L", "C"},
      {ConflictResolution::Manual, 100, 100, SyncOutcome::NoChange, "L", "C"},
      {ConflictResolution::Merge, 100, 200, SyncOutcome::Conflict, "L", "C"},
      {ConflictResolution::Merge, 100, 100, SyncOutcome::NoChange, "L", "C"},
  };
  for (const PolicyCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.policy));
    local->Write("s", "L");
    server.Put("player 1/s", "C", c.cloudTicks);
    CloudSyncService sync(local, Backend(), c.policy);
    EXPECT_EQ(Await(sync.SyncAsync("s", c.localTicks)), c.expected);
    EXPECT_EQ(local->Read("s"), c.localAfter);
    EXPECT_EQ(server.Stored("player 1/s")->at("blob"), c.cloudAfter);
  }
}

TEST_F(CloudTest, OneSidedCopiesMoveAndMergeUploadsTheLargerTicks) {
  CloudSyncService sync(local, Backend(), ConflictResolution::Merge);
  local->Write("only-local", "L");
  EXPECT_EQ(Await(sync.SyncAsync("only-local", 5)), SyncOutcome::Uploaded);
  server.Put("player 1/only-cloud", "C", 6);
  EXPECT_EQ(Await(sync.SyncAsync("only-cloud", 0)), SyncOutcome::Downloaded);
  EXPECT_EQ(local->Read("only-cloud"), "C");
  EXPECT_EQ(Await(sync.SyncAsync("neither", 0)), SyncOutcome::NoChange);

  local->Write("s", "L");
  server.Put("player 1/s", "C", 300);
  CloudMergeContext seen;
  sync.MergeHandler = [&](const CloudMergeContext& ctx) {
    seen = ctx;
    return ctx.LocalBlob + "+" + ctx.CloudBlob;
  };
  EXPECT_EQ(Await(sync.SyncAsync("s", 100)), SyncOutcome::Merged);
  EXPECT_EQ(seen.Slot, "s");
  EXPECT_EQ(seen.CloudTicks, 300);
  EXPECT_EQ(local->Read("s"), "L+C");
  EXPECT_EQ(server.Stored("player 1/s")->at("ticks"), 300);
  sync.MergeHandler = [](const CloudMergeContext&) { return std::string(); };
  EXPECT_EQ(Await(sync.SyncAsync("s", 1)), SyncOutcome::Conflict);
}

TEST_F(CloudTest, PlainHttpOffLoopbackIsRefusedWithoutARequest) {
  RestCloudBackend remote("http://saves.example.com/api", "u", Secret);
  EXPECT_FALSE(Await(remote.UploadAsync("s", "b", 1)));
  EXPECT_TRUE(Await(remote.DownloadAsync("s")).Failed);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "Cloud: refused address"));
  engine::Web::SetAllowLoopbackHttp(false);
  EXPECT_FALSE(Await(Backend()->UploadAsync("s", "b", 1))) << "loopback http only while the test allows it";
  EXPECT_EQ(server.requests.load(), 0);
}

// ---- TLS on loopback --------------------------------------------------------------------

// A self-signed authority certificate for 127.0.0.1, made with libcrypto.
struct TestAuthority {
  TestAuthority() {
    key = EVP_EC_gen("P-256");
    cert = X509_new();
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 7);
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    for (const auto& [nid, value] : {std::pair{NID_basic_constraints, "critical,CA:TRUE"},
                                     std::pair{NID_subject_alt_name, "IP:127.0.0.1"}}) {
      X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
      X509_add_ext(cert, ext, -1);
      X509_EXTENSION_free(ext);
    }
    X509_sign(cert, key, EVP_sha256());
  }
  ~TestAuthority() {
    X509_free(cert);
    EVP_PKEY_free(key);
  }
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
};

TEST_F(CloudTest, ALoopbackTlsServerOfAnUnknownAuthorityIsRefused) {
  TestAuthority authority;
  RestServer<httplib::SSLServer> tls(authority.cert, authority.key);
  ASSERT_TRUE(tls.server.is_valid());
  engine::Web::SetAllowLoopbackHttp(false);
  RestCloudBackend backend("https://127.0.0.1:" + std::to_string(tls.port) + "/api", "u", Secret, 5);
  EXPECT_FALSE(Await(backend.UploadAsync("s", "blob", 1)));
  EXPECT_TRUE(Await(backend.DownloadAsync("s")).Failed);
  EXPECT_TRUE(tls.store.empty()) << "nothing reached the server's handlers";
}

}  // namespace
