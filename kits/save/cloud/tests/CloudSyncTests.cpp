// Cloud sync against a real HTTP server on 127.0.0.1 (an OS-assigned port) that keeps the
// {"blob","ticks"} bodies per user and slot, and a loopback TLS server whose certificate
// the test makes itself.

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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

// The failure test searches the log entries for a part of this value, so that part must not occur
// in ordinary messages.
constexpr const char* Secret = "Bearer s3cret-token-value";

// The REST server: PUT stores, GET answers the stored body or 404, DELETE removes (404
// when missing). `broken` answers 500 to everything, `garbage` answers GET with non-JSON.
template <class Server>
class RestServer {
 public:
  // Forwarding lets one class wrap both the plain server, which takes no arguments, and the TLS
  // server, which takes a certificate and a key.
  template <class... A>
  explicit RestServer(A&&... args) : server(std::forward<A>(args)...) {
    server.Put(R"(/api/([^/]+)/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
      // Refuse locks the same non-recursive mutex, so it has to run, and let go, before the
      // handler takes its own lock.
      if (Refuse(req, res)) return;
      std::lock_guard lock(mutex);
      store[Key(req)] = req.body;
      res.set_content("{}", "application/json");
    });
    server.Get(R"(/api/([^/]+)/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
      if (Refuse(req, res)) return;
      std::lock_guard lock(mutex);
      // Comes before the lookup, so even a slot that was never stored gets the unreadable body,
      // with a success status.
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
      // A map's erase returns how many entries went, 0 or 1, which picks the status.
      res.status = store.erase(Key(req)) ? 200 : 404;
    });
    // Binding comes before the thread starts, so the port is known when the constructor returns.
    // The wait below keeps a test from sending, or the destructor from stopping, before the server
    // listens.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
  }
  // Stopping makes the listen call return; without the join, destroying the running thread would
  // end the process.
  ~RestServer() {
    server.stop();
    thread.join();
  }

  // Counts and records the request before looking at `broken`, so a request answered with 500
  // shows up in these fields too.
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
  // Fills the store directly, without a request: the counter and the last seen headers stay as
  // they were.
  void Put(const std::string& key, const std::string& blob, std::int64_t ticks) {
    std::lock_guard lock(mutex);
    // nlohmann reads a list of pairs that each begin with a string as an object, so this gives
    // {"blob":...,"ticks":...}.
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
  // Taken by the handlers, which run on the server's worker threads, and by Put and Stored, which
  // the test thread calls.
  std::mutex mutex;
  std::map<std::string, std::string> store;
  std::string lastAuth, lastPath, lastContentType;
  bool broken = false;
  bool garbage = false;
  // Atomic because Refuse raises it before taking the mutex.
  std::atomic<int> requests{0};
};

// The web settings changed here are static and outlive a single test, so the destructor turns
// loopback http off again.
class CloudTest : public ::testing::Test {
 protected:
  CloudTest() {
    engine::Log::SetEchoToStderr(false);
    engine::MainThreadQueue::Clear();
    engine::Web::SetAllowLoopbackHttp(true);
  }
  ~CloudTest() override { engine::Web::SetAllowLoopbackHttp(false); }

  // Ends in "/", so a back-end built from it also runs the constructor's trimming.
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(server.port) + "/api/"; }
  // The default user holds a space, so its requests also depend on Escape: the path carries
  // "player%201" and the server sees "player 1".
  std::shared_ptr<RestCloudBackend> Backend(std::string user = "player 1") {
    return std::make_shared<RestCloudBackend>(Base(), std::move(user), Secret, 5);
  }
  // Every request of the task answered and delivered; each step hands one hop back.
  template <class T>
  const T& Await(const engine::Task<T>& task) {
    // A sync may need two requests in a row, a download and then an upload, hence a loop. After 20
    // rounds an unfinished task fails the check below instead of hanging the test.
    for (int i = 0; i < 20 && !task.IsDone(); ++i) {
      EXPECT_TRUE(engine::Web::WaitForTransfers(10));
      runtime.Step();
    }
    EXPECT_TRUE(task.IsDone());
    // Returned by reference: a caller that keeps the result copies it in the same statement, while
    // a temporary task still exists.
    return task.Result();
  }

  // Members are destroyed from the last to the first, so the server has stopped before the log
  // capture and the runtime go.
  engine::Runtime runtime;
  engine::LogCapture log;
  RestServer<httplib::Server> server;
  std::shared_ptr<InMemoryStorage> local = std::make_shared<InMemoryStorage>();
};

TEST_F(CloudTest, BackendRoundTripsItsWireFormat) {
  auto cloud = Backend();
  // The expected text drops the one "/" at the end of Base(); the "/" inside the slot must not add
  // a path step.
  EXPECT_EQ(cloud->Url("slot/1"), Base().substr(0, Base().size() - 1) + "/player%201/slot%2F1");
  EXPECT_EQ(Await(cloud->DownloadAsync("s")).Exists, false) << "404 is no copy";
  EXPECT_FALSE(Await(cloud->DownloadAsync("s")).Failed);
  // The blob is itself JSON text. It has to travel as a string and come back byte for byte, not
  // become a nested object.
  ASSERT_TRUE(Await(cloud->UploadAsync("s", "{\"alg\":\"none\"}", 42)));
  EXPECT_EQ(server.lastPath, "/api/player 1/s") << "the server decodes the escaped segment";
  EXPECT_EQ(server.lastAuth, Secret);
  EXPECT_EQ(server.lastContentType, "application/json");
  const auto stored = server.Stored("player 1/s");
  ASSERT_TRUE(stored);
  // nlohmann sorts the keys when it dumps, so this comparison does not depend on the order in
  // which the members were sent.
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
  // With a save present, Push without its first test would go on to upload, so NotAuthenticated
  // can only come from that test.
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
  // The cloud is newer, 900 against 100. If a failed download were taken for "no copy", Sync would
  // push the old local save over it.
  server.Put("player 1/s", "newer cloud", 900);
  server.broken = true;
  EXPECT_EQ(Await(sync.SyncAsync("s", 100)), SyncOutcome::Failed);
  EXPECT_EQ(Await(sync.PullAsync("s")), SyncOutcome::Failed);
  server.broken = false;
  // Unlike the 500 before, this answer arrives as a success and fails only when ReadAnswer parses
  // it.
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
  // Push reads the local slot before it contacts the cloud, so the dead server is never noticed
  // here.
  EXPECT_EQ(Await(offline.PushAsync("missing", 100)), SyncOutcome::NoChange);
  // The refused and failed requests above all carried the header, so their log lines are the ones
  // that could show it.
  for (const auto& e : log.Entries()) EXPECT_EQ(e.message.find("s3cret"), std::string::npos) << e.message;
}

// One row: the policy, the ticks of both sides, the outcome and the blobs left behind. "L" starts
// out local and "C" in the cloud.
struct PolicyCase {
  ConflictResolution policy;
  std::int64_t localTicks, cloudTicks;
  SyncOutcome expected;
  const char* localAfter;
  const char* cloudAfter;
};

TEST_F(CloudTest, PoliciesDecideByTicks) {
  // Where the outcome is NoChange the blobs still differ, which shows that ticks alone decide. The
  // Merge rows run without a handler, so differing ticks give a Conflict.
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
    // Both sides are set anew for each row, since the row before may have overwritten either.
    local->Write("s", "L");
    server.Put("player 1/s", "C", c.cloudTicks);
    CloudSyncService sync(local, Backend(), c.policy);
    EXPECT_EQ(Await(sync.SyncAsync("s", c.localTicks)), c.expected);
    EXPECT_EQ(local->Read("s"), c.localAfter);
    EXPECT_EQ(server.Stored("player 1/s")->at("blob"), c.cloudAfter);
  }
}

TEST_F(CloudTest, OneSidedCopiesMoveAndMergeUploadsTheLargerTicks) {
  // With a copy on one side only, Sync never gets to the policy, so Merge without a handler still
  // moves it.
  CloudSyncService sync(local, Backend(), ConflictResolution::Merge);
  local->Write("only-local", "L");
  EXPECT_EQ(Await(sync.SyncAsync("only-local", 5)), SyncOutcome::Uploaded);
  server.Put("player 1/only-cloud", "C", 6);
  // The ticks play no part either: 0 against 6 downloads because there is no local blob.
  EXPECT_EQ(Await(sync.SyncAsync("only-cloud", 0)), SyncOutcome::Downloaded);
  EXPECT_EQ(local->Read("only-cloud"), "C");
  EXPECT_EQ(Await(sync.SyncAsync("neither", 0)), SyncOutcome::NoChange);

  local->Write("s", "L");
  server.Put("player 1/s", "C", 300);
  CloudMergeContext seen;
  sync.MergeHandler = [&](const CloudMergeContext& ctx) {
    // The context is a temporary of the Sync coroutine, so the test copies it to look at it
    // afterwards.
    seen = ctx;
    return ctx.LocalBlob + "+" + ctx.CloudBlob;
  };
  // Ticks 100 and 300 differ, so the handler runs, and the result goes up with the larger, 300.
  EXPECT_EQ(Await(sync.SyncAsync("s", 100)), SyncOutcome::Merged);
  EXPECT_EQ(seen.Slot, "s");
  EXPECT_EQ(seen.CloudTicks, 300);
  EXPECT_EQ(local->Read("s"), "L+C");
  EXPECT_EQ(server.Stored("player 1/s")->at("ticks"), 300);
  // The cloud now holds ticks 300, so 1 differs and the handler is asked again; its empty answer
  // leaves both sides alone.
  sync.MergeHandler = [](const CloudMergeContext&) { return std::string(); };
  EXPECT_EQ(Await(sync.SyncAsync("s", 1)), SyncOutcome::Conflict);
}

// "." and ".." are path steps, not names: a request for them would reach the user's whole
// collection or leave the base address, so none is sent.
TEST_F(CloudTest, SlotsAndUsersThatAreNoPathSegmentAreRefused) {
  struct Case {
    const char* user;
    const char* slot;
  };
  // Each row has one bad name beside a good one, so both halves of the check are needed. The users
  // here are not empty, so IsAuthenticated lets them through and the refusal comes from
  // Addressable.
  for (const Case& c : {Case{"player 1", "."}, Case{"player 1", ".."}, Case{"player 1", ""}, Case{"..", "s"},
                        Case{".", "s"}}) {
    SCOPED_TRACE(std::string(c.user) + " / " + c.slot);
    auto cloud = Backend(c.user);
    EXPECT_FALSE(Await(cloud->UploadAsync(c.slot, "blob", 1)));
    // Failed rather than "no copy" matters here: Sync would answer "no copy" with an upload.
    EXPECT_TRUE(Await(cloud->DownloadAsync(c.slot)).Failed);
    EXPECT_FALSE(Await(cloud->DeleteAsync(c.slot)));
  }
  // Five rows with three calls each, and none of the 15 got as far as the server.
  EXPECT_EQ(server.requests.load(), 0);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "Cloud: the user id or the slot is empty"));
  auto cloud = Backend();
  EXPECT_TRUE(Await(cloud->UploadAsync(".hidden..name", "blob", 1))) << "dots inside a name are fine";
  EXPECT_TRUE(server.Stored("player 1/.hidden..name"));
}

// An empty cloud copy (newer or not) never replaces a save kept here.
TEST_F(CloudTest, AnEmptyCloudCopyNeverReplacesALocalSave) {
  local->Write("s", "local save");
  // Ticks 900 against 100 make the empty copy the newer one, so PreferNewest picks Pull, where the
  // rule is kept.
  server.Put("player 1/s", "", 900);
  CloudSyncService sync(local, Backend());
  EXPECT_EQ(Await(sync.SyncAsync("s", 100)), SyncOutcome::NoChange);
  EXPECT_EQ(Await(sync.PullAsync("s")), SyncOutcome::NoChange);
  EXPECT_EQ(local->Read("s"), "local save");
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "Cloud pull 's': the cloud copy is empty"));
}

TEST_F(CloudTest, PlainHttpOffLoopbackIsRefusedWithoutARequest) {
  // The address is refused before Send, so the tasks finish without a transfer and the test needs
  // no network.
  RestCloudBackend remote("http://saves.example.com/api", "u", Secret);
  EXPECT_FALSE(Await(remote.UploadAsync("s", "b", 1)));
  EXPECT_TRUE(Await(remote.DownloadAsync("s")).Failed);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "Cloud: refused address"));
  // The same server answered while this was on, so the refusal that follows comes from the setting
  // alone.
  engine::Web::SetAllowLoopbackHttp(false);
  EXPECT_FALSE(Await(Backend()->UploadAsync("s", "b", 1))) << "loopback http only while the test allows it";
  EXPECT_EQ(server.requests.load(), 0);
}

// ---- TLS on loopback --------------------------------------------------------------------

// An authority made at test time (a self-signed CA) and the certificate of 127.0.0.1 it
// signed, made with libcrypto.
struct TestAuthority {
  // The authority comes first because its key signs the second certificate. Both carry the same
  // issuer name, so their serial numbers, 7 and 8, must differ.
  TestAuthority() {
    caKey = EVP_EC_gen("P-256");
    ca = Make(caKey, "Quorvel test authority", nullptr, nullptr, "critical,CA:TRUE", "critical,keyCertSign,cRLSign", 7);
    key = EVP_EC_gen("P-256");
    cert = Make(key, "127.0.0.1", ca, caKey, "critical,CA:FALSE", "critical,digitalSignature", 8);
  }
  // A certificate holds its own reference to its public key, so keys and certificates are each
  // freed once.
  ~TestAuthority() {
    X509_free(cert);
    EVP_PKEY_free(key);
    X509_free(ca);
    EVP_PKEY_free(caKey);
  }
  // Without an issuer the certificate names itself as issuer and is signed with its own key, which
  // makes it the authority.
  static X509* Make(EVP_PKEY* subjectKey, const char* commonName, X509* issuer, EVP_PKEY* issuerKey,
                    const char* constraints, const char* usage, long serial) {
    X509* c = X509_new();
    // The field counts from zero: 2 means version 3, the one that allows extensions.
    X509_set_version(c, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c), serial);
    // Valid from a minute ago, so a small clock difference does no harm, until an hour from now.
    X509_gmtime_adj(X509_getm_notBefore(c), -60);
    X509_gmtime_adj(X509_getm_notAfter(c), 3600);
    X509_set_pubkey(c, subjectKey);
    // This points into the certificate, so the entry added next changes it in place. The issuer
    // name is copied, so it has to be set after that.
    X509_NAME* name = X509_get_subject_name(c);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509_set_issuer_name(c, issuer ? X509_get_subject_name(issuer) : name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer ? issuer : c, c, nullptr, nullptr, 0);
    std::vector<std::pair<int, const char*>> extensions{{NID_basic_constraints, constraints}, {NID_key_usage, usage}};
    // "hash" is worked out from the public key, which is why the key is set earlier.
    if (!issuer) extensions.push_back({NID_subject_key_identifier, "hash"});
    // A client that connects by IP address looks for it in this extension, not in the common name.
    if (issuer) extensions.push_back({NID_subject_alt_name, "IP:127.0.0.1"});
    for (const auto& [nid, value] : extensions) {
      X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
      // The certificate takes a copy, so the extension is freed here.
      X509_add_ext(c, ext, -1);
      X509_EXTENSION_free(ext);
    }
    // Signed last: the signature covers the fields set above, and a later change would break it.
    X509_sign(c, issuerKey ? issuerKey : subjectKey, EVP_sha256());
    return c;
  }
  std::string AuthorityPem() const {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, ca);
    char* data = nullptr;
    // The data still belongs to the BIO, so it is copied into the string before the BIO is freed.
    const long size = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    return pem;
  }
  EVP_PKEY* caKey = nullptr;
  X509* ca = nullptr;
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
};

// The server's certificate is signed by an authority the system does not know: refused,
// until that authority is trusted besides the system's.
TEST_F(CloudTest, ALoopbackTlsServerIsTrustedOnlyWithItsAuthority) {
  // Declared before the server, so the certificate and key outlive it.
  TestAuthority authority;
  RestServer<httplib::SSLServer> tls(authority.cert, authority.key);
  ASSERT_TRUE(tls.server.is_valid());
  // https does not depend on this setting, so the refusals that follow come from the certificate.
  engine::Web::SetAllowLoopbackHttp(false);
  RestCloudBackend backend("https://127.0.0.1:" + std::to_string(tls.port) + "/api", "u", Secret, 5);
  EXPECT_FALSE(Await(backend.UploadAsync("s", "blob", 1)));
  EXPECT_TRUE(Await(backend.DownloadAsync("s")).Failed);
  EXPECT_TRUE(tls.store.empty()) << "nothing reached the server's handlers";

  ASSERT_TRUE(engine::Web::SetExtraCertificateAuthorities(authority.AuthorityPem()));
  const bool uploaded = Await(backend.UploadAsync("s", "blob", 1));
  const CloudPayload payload = Await(backend.DownloadAsync("s"));
  // The extra authority is a static setting like the one for loopback http. Both results are
  // already copied, so it is cleared before they are checked.
  engine::Web::SetExtraCertificateAuthorities("");
  EXPECT_TRUE(uploaded);
  EXPECT_EQ(payload.Blob, "blob");
  EXPECT_EQ(tls.Stored("u/s")->at("ticks"), 1);
  // Shows that trust ended with the clearing: the same server and back-end worked a moment before.
  EXPECT_FALSE(Await(backend.UploadAsync("s", "again", 2))) << "cleared: refused again";
}

}  // namespace
