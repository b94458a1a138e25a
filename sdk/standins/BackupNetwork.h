#pragma once
// Stand-in of the backup ad network's SDK: initialisation with a status, a request
// configuration, interstitial, rewarded and app-open ads loaded into ad objects with their
// own handlers, an adaptive banner view, an application-state notifier and an ad inspector.
// Every call is recorded. Loads and initialisation wait until a test releases them (from any
// thread) or, in the automatic mode of the game build, answer after the configured delays.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/format/EnumNames.h"
#include "sdk/standins/StandinSupport.h"

namespace Olvane::Sdk::Standins {

enum class BackupFormat { Interstitial = 0, Rewarded = 1, AppOpen = 2, Banner = 3 };
QV_ENUM_NAMES(BackupFormat, Interstitial, Rewarded, AppOpen, Banner)

struct BackupAdError {
  std::string Message;
};

struct BackupAdValue {
  std::int64_t ValueMicros = 0;
  std::string CurrencyCode = "USD";
};

struct BackupResponseInfo {
  std::string AdSourceName;
};

struct BackupInitStatus {
  bool Ready = true;
};

// An interstitial, rewarded or app-open ad. The adapter sets the handlers; Raise... play
// the SDK's side.
class BackupFullScreenAd {
 public:
  BackupFullScreenAd(BackupFormat format, std::string unit, int id) : format_(format), unit_(std::move(unit)), id_(id) {}
  BackupFormat Format() const { return format_; }
  const std::string& Unit() const { return unit_; }
  int Id() const { return id_; }
  bool CanShowAd() const;
  void Show();
  void Show(std::function<void()> onReward);
  void Destroy();
  bool Destroyed() const;
  bool Shown() const;
  std::optional<BackupResponseInfo> ResponseInfo() const;
  void SetResponseInfo(std::optional<BackupResponseInfo> info);

  std::function<void(BackupAdValue)> OnAdPaid;
  std::function<void()> OnAdImpressionRecorded;
  std::function<void()> OnAdClicked;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(BackupAdError)> OnAdFullScreenContentFailed;

  void RaiseOpened();
  void RaiseClosed();
  void RaiseFailedToOpen(const std::string& message = "Ad failed to show");
  void RaiseReward();
  void RaisePaid(std::int64_t micros, const std::string& currency = "USD");

 private:
  BackupFormat format_;
  std::string unit_;
  int id_;
  mutable std::mutex mutex_;
  bool destroyed_ = false;
  bool shown_ = false;
  std::function<void()> onReward_;
  std::optional<BackupResponseInfo> responseInfo_ = BackupResponseInfo{"StandinBackupAdapter"};
};

class BackupBannerView {
 public:
  BackupBannerView(std::string unit, int width, std::string position, int id)
      : unit_(std::move(unit)), width_(width), position_(std::move(position)), id_(id) {}
  const std::string& Unit() const { return unit_; }
  int Width() const { return width_; }
  const std::string& Position() const { return position_; }
  int Id() const { return id_; }
  void LoadAd();
  void Show();
  void Hide();
  void Destroy();
  bool IsShown() const;
  bool Destroyed() const;
  std::optional<BackupResponseInfo> ResponseInfo() const { return BackupResponseInfo{"StandinBackupAdapter"}; }

  std::function<void()> OnBannerAdLoaded;
  std::function<void(BackupAdError)> OnBannerAdLoadFailed;
  std::function<void(BackupAdValue)> OnAdPaid;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;

 private:
  std::string unit_;
  int width_;
  std::string position_;
  int id_;
  mutable std::mutex mutex_;
  bool shown_ = false;
  bool destroyed_ = false;
};

struct BackupAutoAnswers {
  bool enabled = false;
  double initSeconds = 1.0;
  double loadSeconds = 2.0;
  double overlaySeconds = 3.0;
};

class BackupNetwork {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<BackupFullScreenAd>, std::optional<BackupAdError>)>;

  static BackupNetwork& Instance();
  void Reset();
  CallLog& Calls() { return calls_; }
  void SetAutoAnswers(BackupAutoAnswers answers);

  // --- calls of the SDK layer ---
  void SetiOSAppPauseOnBackground(bool pause);
  void SetRaiseAdEventsOnMainThread(bool onMainThread);
  void SetRequestConfiguration(const std::vector<std::string>& testDeviceIds, const std::string& childDirected);
  void Initialize(std::function<void(std::optional<BackupInitStatus>)> done);
  void Load(BackupFormat format, const std::string& unit, LoadCallback done);
  std::shared_ptr<BackupBannerView> CreateBannerView(const std::string& unit, int width, const std::string& position);
  void OpenAdInspector();
  Callbacks<bool> AppStateChanged;  // true: came to the foreground

  // --- answers (tests, or the automatic mode); any thread ---
  // Answers the oldest pending initialisation; without a status it failed.
  bool CompleteInitialization(bool withStatus = true);
  // Answers the oldest pending load of the format; false when none waits.
  bool FinishLoad(BackupFormat format, bool success);
  bool FinishBannerLoad(bool success);
  std::size_t PendingLoads(BackupFormat format) const;
  std::shared_ptr<BackupFullScreenAd> LastAd(BackupFormat format) const;
  std::shared_ptr<BackupBannerView> LastBanner() const;
  std::vector<std::shared_ptr<BackupBannerView>> Banners() const;

  // Called by the ad objects.
  void NoteBannerLoad(BackupBannerView& view);
  void NoteShown(BackupFullScreenAd& ad);

 private:
  BackupNetwork() = default;
  struct PendingLoad {
    BackupFormat format;
    std::string unit;
    LoadCallback done;
  };

  mutable std::mutex mutex_;
  CallLog calls_;
  BackupAutoAnswers auto_;
  std::deque<std::function<void(std::optional<BackupInitStatus>)>> pendingInit_;
  std::deque<PendingLoad> pendingLoads_;
  std::deque<std::weak_ptr<BackupBannerView>> pendingBanners_;
  std::vector<std::shared_ptr<BackupBannerView>> banners_;
  std::shared_ptr<BackupFullScreenAd> last_[3];
  int nextId_ = 0;
};

}  // namespace Olvane::Sdk::Standins
