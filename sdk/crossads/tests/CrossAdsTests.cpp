/*
 * Runs the cross-promotion manager against a local HTTP server and checks the cached files, stored
 * version, analytics events and log lines it leaves behind. The fixture gives each test an empty
 * data folder and in-memory preferences, and can replace the runtime while keeping both, which
 * imitates a new run of the game. Tests feed a JSON list through a helper that steps the runtime
 * until the downloads settle, then look at the results. Much of the state is global, so the
 * fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/MainThread.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Application.h"
#include "engine/files/PersistentData.h"
#include "engine/log/Log.h"
#include "engine/storage/StoredPreferences.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/web/WebRequest.h"
#include "sdk/crossads/CrossAdsManagerOV.h"
#include "sdk/standins/AnalyticsService.h"

namespace {

using Olvane::Sdk::CrossAdsManagerOV;
using Olvane::Sdk::Standins::AnalyticsService;

// Serves the promotion videos on 127.0.0.1 at a port the OS picks.
class VideoServer {
 public:
  VideoServer() {
    server.Get("/a.mp4", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.set_content("video-a", "video/mp4");
    });
    server.Get("/b.mp4", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.set_content("video-b", "video/mp4");
    });
    server.Get("/huge.mp4", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      // One byte over the cap, so the smallest oversized body is tested.
      res.set_content_provider(CrossAdsManagerOV::MaxVideoBytes + 1, "video/mp4",
                               [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                 // Sent in pieces of at most 64 KB, so the server does not build
                                 // the whole body in memory.
                                 const std::string chunk(std::min<std::size_t>(length, 64 * 1024), 'h');
                                 sink.write(chunk.data(), chunk.size());
                                 (void)offset;
                                 return true;
                               });
    });
    server.Get("/flaky.mp4", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      if (cutFlaky) {
        // Announces 50000 bytes but delivers 1000: the second call comes with a non-zero offset
        // and aborts, so the client sees a truncated body.
        res.set_content_provider(50000, "video/mp4", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
          if (offset > 0) return false;  // the connection drops mid-body
          const std::string part(1000, 'f');
          sink.write(part.data(), part.size());
          return true;
        });
      } else {
        res.set_content("video-flaky", "video/mp4");
      }
    });
    // Bound before the thread starts, so the port is known when Url() is first called.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
  }
  ~VideoServer() {
    // Stopping makes the listen call return; without it the join would wait forever.
    server.stop();
    thread.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

  httplib::Server server;
  int port = 0;
  // Atomic because the handlers run on the server's threads while the test reads and writes these
  // from its own.
  std::atomic<int> hits{0};
  std::atomic<bool> cutFlaky{false};
  std::thread thread;
};

class CrossAdsTest : public ::testing::Test {
 protected:
  CrossAdsTest() {
    engine::MainThreadQueue::Clear();
    engine::Log::SetEchoToStderr(false);
    AnalyticsService::Instance().Reset();
    engine::Application::Reset();
    // The test server speaks plain HTTP, which the download check would otherwise refuse.
    engine::Web::SetAllowLoopbackHttp(true);
    // Test name and process id keep parallel test processes out of each other's folders.
    folder = std::filesystem::temp_directory_path() /
             ("qv-crossads-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
              std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    engine::PersistentData::SetRoot(folder);
    engine::StoredPreferences::UseMemoryBackend();
    engine::StoredPreferences::DeleteAll();
    Start();
  }
  ~CrossAdsTest() override {
    // Running transfers end first, while the runtime and the server still exist; members are
    // destroyed only after this body.
    engine::Web::WaitForTransfers();
    runtime.reset();
    engine::MainThreadQueue::Clear();
    engine::Web::SetAllowLoopbackHttp(false);
    engine::StoredPreferences::DeleteAll();
    engine::PersistentData::SetRoot({});
    engine::Application::Reset();
    std::filesystem::remove_all(folder);
  }

  // A new run: a fresh runtime with the manager in its scene.
  void Start() {
    // The old runtime goes before the new one is made. Preferences and the data folder are not
    // touched, so the new run finds what the last one cached.
    runtime.reset();
    runtime = std::make_unique<engine::Runtime>();
    Olvane::Sdk::RegisterDefaultCrossAdsResources();
    manager = &engine::Object::Create("CrossAds").AddComponent<CrossAdsManagerOV>();
    container = &engine::Object::Create("Container");
    runtime->Step();
  }

  // Steps until every download of the list has finished.
  void Init(const std::string& json) {
    manager->InitCrossAds(json);
    for (int i = 0; i < 200; ++i) {
      // A failed assertion here leaves only this helper; the calling test goes on.
      ASSERT_TRUE(engine::Web::WaitForTransfers(20.0));
      runtime->Step();
      // The list is only queued at first and old files are cleared one per frame, so zero
      // downloads in the early steps does not mean finished. At least eight steps run before the
      // loop may stop, and 200 is the limit.
      if (i > 6 && manager->DownloadsInFlight() == 0 && engine::Web::TransfersInFlight() == 0 &&
          engine::MainThreadQueue::Pending() == 0)
        break;
    }
    ASSERT_EQ(manager->DownloadsInFlight(), 0);
  }

  std::string List(const std::string& version, const std::string& entries) {
    // Values are pasted in without JSON escaping, so they must not contain quotes or backslashes.
    // List("v1", "") gives {"lastUpdate":"v1","crossAds":[]}.
    return R"({"lastUpdate":")" + version + R"(","crossAds":[)" + entries + "]}";
  }
  std::string Ad(const std::string& name, const std::string& video, const std::string& backup = "",
                 const std::string& link = "https://store.example/game") {
    return R"({"gameName":")" + name + R"(","videoLink":")" + video + R"(","videoLinkBackup":")" + backup +
           R"(","androidLink":")" + link + R"("})";
  }
  std::size_t Events(const std::string& name) {
    std::size_t n = 0;
    for (const auto& e : AnalyticsService::Instance().EventNames()) n += e == name;
    return n;
  }

  std::filesystem::path folder;
  engine::LogCapture log;
  std::unique_ptr<engine::Runtime> runtime;
  CrossAdsManagerOV* manager = nullptr;
  engine::Object* container = nullptr;
  // Built before the constructor body runs, so the server already listens when Start() makes the
  // first runtime.
  VideoServer server;
};

TEST_F(CrossAdsTest, AListIsDownloadedCachedAndShownWithItsName) {
  Init(List("v1", Ad("Alpha", server.Url("/a.mp4")) + "," + Ad("Beta", server.Url("/b.mp4"))));
  EXPECT_EQ(engine::PersistentData::ReadText("cross_ad_0.mp4"), "video-a");
  EXPECT_EQ(engine::PersistentData::ReadText("cross_ad_1.mp4"), "video-b");
  EXPECT_EQ(CrossAdsManagerOV::LastUpdate(), "v1");
  EXPECT_EQ(CrossAdsManagerOV::TotalCrossAds(), 2);
  EXPECT_EQ(Events("download_cross_ads_completed"), 2u);

  manager->ShowCrossAds(container, 0.0f);
  // Enough frames for the reveal to finish, which sets alpha to exactly 1.
  runtime->StepFrames(30);
  ASSERT_NE(manager->CurrentAd(), nullptr);
  EXPECT_TRUE(manager->ViewFrame()->ActiveInHierarchy());
  // The pick is random, so the text is compared with the current ad and not with a fixed name.
  EXPECT_EQ(manager->TextGameName()->text, manager->CurrentAd()->gameName);
  EXPECT_FLOAT_EQ(manager->ViewFrame()->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
  EXPECT_TRUE(manager->VideoPlayer()->isPlaying());

  // The same version again downloads nothing.
  const int hits = server.hits.load();
  // Has one entry instead of two, which shows that the version alone decides and the content is
  // not compared.
  Init(List("v1", Ad("Alpha", server.Url("/a.mp4"))));
  EXPECT_EQ(server.hits.load(), hits);

  engine::Application::SetInternetReachability(engine::InternetReachability::NotReachable);
  manager->LoadLinkGame();
  EXPECT_EQ(manager->TextGameName()->text, "Connect Internet!");
  engine::Application::SetInternetReachability(engine::InternetReachability::LocalNetwork);
  manager->LoadLinkGame();
  // Exactly one address: the offline tap opened nothing, the second one opened the store link.
  EXPECT_EQ(engine::Application::OpenedUrls(), std::vector<std::string>{"https://store.example/game"});
}

TEST_F(CrossAdsTest, AListWithoutVideosStoresItsVersionSoTheNextStartKeepsTheCache) {
  Init(List("v1", Ad("Alpha", server.Url("/a.mp4"))));
  ASSERT_EQ(CrossAdsManagerOV::LastUpdate(), "v1");
  // A new version whose entries carry no video address at all.
  Init(List("v2", Ad("Alpha", "") + "," + Ad("Beta", "")));
  EXPECT_EQ(CrossAdsManagerOV::LastUpdate(), "v2");
  EXPECT_EQ(CrossAdsManagerOV::TotalCrossAds(), 2);
  EXPECT_FALSE(engine::PersistentData::Exists("cross_ad_0.mp4")) << "the old version's video went with it";
  // A planted marker: the stored total is 2, so another clearing would delete index 1.
  engine::PersistentData::WriteText("cross_ad_1.mp4", "kept");
  Start();  // the next run, same list: nothing is cleared again
  Init(List("v2", Ad("Alpha", "") + "," + Ad("Beta", "")));
  EXPECT_EQ(engine::PersistentData::ReadText("cross_ad_1.mp4"), "kept");
}

TEST_F(CrossAdsTest, A404FallsBackToTheBackupAddress) {
  // The server has no handler for this path and answers 404.
  Init(List("v1", Ad("Alpha", server.Url("/missing.mp4"), server.Url("/b.mp4"))));
  EXPECT_EQ(Events("download_cross_ads_error"), 1u);
  // The suffix shows that the second address delivered the video.
  EXPECT_EQ(Events("download_cross_ads_completed_backup"), 1u);
  EXPECT_EQ(engine::PersistentData::ReadText("cross_ad_0.mp4"), "video-b");
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error,
                                    "[Olvane] [Olvane CrossAds] Download failed for " + server.Url("/missing.mp4")));
  EXPECT_EQ(CrossAdsManagerOV::LastUpdate(), "v1");
}

TEST_F(CrossAdsTest, AHugeVideoIsRefusedAndNeverReportedComplete) {
  Init(List("v1", Ad("Alpha", server.Url("/huge.mp4"))));
  EXPECT_FALSE(engine::PersistentData::Exists("cross_ad_0.mp4"));
  EXPECT_EQ(Events("download_cross_ads_completed"), 0u);
  // One event only, as the entry has no backup address to try.
  EXPECT_EQ(Events("download_cross_ads_error"), 1u);
  EXPECT_EQ(CrossAdsManagerOV::LastUpdate(), "");  // tried again on the next run
}

TEST_F(CrossAdsTest, AnInterruptedDownloadIsRetriedOnTheNextRun) {
  server.cutFlaky = true;
  const std::string list = List("v2", Ad("Alpha", server.Url("/a.mp4")) + "," + Ad("Flaky", server.Url("/flaky.mp4")));
  Init(list);
  EXPECT_FALSE(engine::PersistentData::Exists("cross_ad_1.mp4"));
  EXPECT_EQ(CrossAdsManagerOV::LastUpdate(), "");
  // The good video of the pair is saved and reported, yet the version stays unset because the
  // other one failed.
  EXPECT_EQ(Events("download_cross_ads_completed"), 1u);

  server.cutFlaky = false;
  Start();  // the next run, same list
  // With no version stored, the same list is cleared and fetched again, including the video that
  // had succeeded.
  Init(list);
  EXPECT_EQ(engine::PersistentData::ReadText("cross_ad_1.mp4"), "video-flaky");
  EXPECT_EQ(CrossAdsManagerOV::LastUpdate(), "v2");
}

TEST_F(CrossAdsTest, PlainHttpVideosAndLinksAreRefused) {
  Init(List("v1", Ad("Alpha", "http://videos.example/a.mp4", "", "http://store.example/game")));
  EXPECT_EQ(server.hits.load(), 0);
  EXPECT_FALSE(engine::PersistentData::Exists("cross_ad_0.mp4"));
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "Download failed for http://videos.example/a.mp4: refused"));

  engine::Web::SetAllowLoopbackHttp(false);  // without the test setting, loopback http is refused too
  // A new version makes the manager try again; v3 can match nothing stored before.
  Init(List("v3", Ad("Beta", server.Url("/b.mp4"), "", "http://store.example/beta")));
  EXPECT_EQ(server.hits.load(), 0);

  // The only entry becomes the current ad even without a cached video, so the tap has a plain http
  // link that must not be opened.
  manager->ShowCrossAds(container, 0.0f);
  manager->LoadLinkGame();
  EXPECT_TRUE(engine::Application::OpenedUrls().empty());
}

TEST_F(CrossAdsTest, BadListsAreLoggedAndKeepThePreviousOne) {
  Init(List("v1", Ad("Alpha", server.Url("/a.mp4"))));
  Init("{not json");
  // A hundred open brackets go past the nesting limit of 16 that TryParseJson sets.
  Init(std::string(100, '['));
  // Two bad lists with two lines each, the parse error and "Invalid JSON.".
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 4u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Olvane] [Olvane CrossAds] Invalid JSON."));
  ASSERT_TRUE(manager->crossAdsData());
  EXPECT_EQ(manager->crossAdsData()->crossAds.at(0).gameName, "Alpha");
}

}  // namespace
