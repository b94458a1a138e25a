#pragma once
// The maker's promotion of its other games: a framed video with the game's name that opens
// the game's store page when tapped. The list comes as JSON; its videos are downloaded once
// per list version into the persistent data folder and played from there.
//
// Only https:// videos are fetched and only https:// or store links opened; a download is
// capped in size, written atomically, and the list version is stored only once every video
// of it is on disk, so an interrupted download is tried again on the next run.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/resources/NamedAssets.h"
#include "sdk/core/SingletonOV.h"
#include "sdk/crossads/CrossAdsData.h"
#include "sdk/crossads/CrossAdsPrefab.h"
#include "sdk/standins/StandinVideoPlayer.h"

namespace engine {
class CanvasGroup;
class WebRequest;
}

namespace Olvane::Sdk {

class CrossAdsManagerOV : public SingletonOV<CrossAdsManagerOV> {
 public:
  static constexpr const char* TypeName = "CrossAdsManagerOV";
  static constexpr const char* CROSS_ADS_LAST_UPDATE = "CROSS_ADS_LAST_UPDATE";
  static constexpr const char* CROSS_ADS_TOTAL = "CROSS_ADS_TOTAL";
  static constexpr const char* REMOTE_CONFIG_KEY = "ad_inhouse";
  static constexpr std::size_t MaxVideoBytes = 32u * 1024u * 1024u;
  static constexpr double DownloadTimeoutSeconds = 60.0;

  // Templates by resource name; the game and tests register them.
  static engine::NamedAssets<engine::Handle<engine::Object>>& Templates();
  static engine::NamedAssets<std::string>& Textures();

  void InitCrossAds(const std::string& json);
  void InitCrossAdsFromRemoteConfig();
  void ShowCrossAds(engine::Object* container, float delaySeconds);
  void HideCrossAds();
  void LoadLinkGame();
  static std::optional<CrossAdsData> TryParseJson(const std::string& text);
  static void LogFirebaseEvent(const std::string& name, const std::string& key, const std::string& value);
  static std::string GetCachePath(int index);
  static std::string LastUpdate();
  static int TotalCrossAds();

  const std::optional<CrossAdsData>& crossAdsData() const { return crossAdsData_; }
  const CrossAd* CurrentAd() const { return _currentAd ? &*_currentAd : nullptr; }
  engine::Object* View() const { return crossAdsPrefab.Get() ? &crossAdsPrefab->Owner() : nullptr; }
  engine::Object* ViewFrame() const { return viewFrame.Get(); }
  engine::UiText* TextGameName() const { return textGameName.Get(); }
  Standins::StandinVideoPlayer* VideoPlayer() const { return videoPlayer.Get(); }
  // Downloads of the current list still running.
  int DownloadsInFlight() const { return downloadsInFlight; }

 protected:
  void OnStart() override;

 private:
  void Initialise(const std::string& json);
  void DownloadCrossAdsVideo();
  engine::Routine ClearCrossAdsVideoFromCacheAsync(int count, CrossAdsData list);
  engine::Routine DownloadVideo(int index, CrossAd ad, std::string version);
  engine::Routine TryDownloadVideo(int index, std::string url, bool backup, std::shared_ptr<bool> ok);
  void Failed(const std::string& url, const std::string& suffix, const std::string& error);
  void Saved(int index, const std::string& url, const std::string& suffix, const engine::WebRequest& request, bool& ok);
  engine::Routine ShowAfterDelay(float delay);
  engine::Routine AnimateScale(engine::Handle<engine::Object> target, float seconds);
  engine::Routine AnimateFadeInQuad(engine::Handle<engine::CanvasGroup> group, float seconds);
  void DownloadFinished(bool ok, const std::string& version);
  static void StoreVersion(const std::string& version);

  engine::Handle<Standins::StandinVideoPlayer> videoPlayer;
  engine::Handle<CrossAdsPrefab> crossAdsPrefab;
  engine::Handle<engine::Object> viewFrame;
  engine::Handle<engine::Object> objCrossAds;
  engine::Handle<engine::CanvasGroup> viewFrameCanvasGroup;
  engine::Handle<engine::UiText> textGameName;
  std::optional<CrossAdsData> crossAdsData_;
  std::optional<CrossAd> _currentAd;
  int downloadsInFlight = 0;
  bool downloadsFailed = false;
};

}  // namespace Olvane::Sdk
