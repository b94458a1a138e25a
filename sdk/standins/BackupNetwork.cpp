/*
 * Plays the backup ad network in memory: requests are queued, then answered oldest first by the
 * Finish and Complete methods, called directly or by timers in automatic mode. A finished
 * full-screen load creates an ad object, and showing that ad reports back to the network, which
 * can open an overlay and raise the ad's events. The network and each ad or banner have their own
 * mutex, and handlers are called with these released so that they can call back in.
 */
#include "sdk/standins/BackupNetwork.h"

#include "engine/devices/Application.h"
#include "sdk/standins/StandinAdOverlay.h"

namespace Olvane::Sdk::Standins {

namespace {
bool Offline() { return engine::Application::InternetReachability() == engine::InternetReachability::NotReachable; }
}  // namespace

// --- full-screen ads ---------------------------------------------------------------------

bool BackupFullScreenAd::CanShowAd() const {
  // An ad can be shown once: shown_ has no way back to false, and neither has destroyed_, so a
  // further show needs a newly loaded ad.
  std::lock_guard lock(mutex_);
  return !destroyed_ && !shown_;
}

void BackupFullScreenAd::Show() { Show(nullptr); }

void BackupFullScreenAd::Show(std::function<void()> onReward) {
  {
    std::lock_guard lock(mutex_);
    if (destroyed_ || shown_) return;
    shown_ = true;
    // Stored before the network hears of the show, because the reward is read from here when the
    // overlay ends.
    onReward_ = std::move(onReward);
  }
  // Outside the lock, since NoteShown can raise the opened event at once and its handler may ask
  // this ad for its state.
  BackupNetwork::Instance().NoteShown(*this);
}

void BackupFullScreenAd::Destroy() {
  std::lock_guard lock(mutex_);
  // Blocks later shows only. The ad stays in the network's last_ slot, and the Raise methods do
  // not look at this flag.
  destroyed_ = true;
}

bool BackupFullScreenAd::Destroyed() const {
  std::lock_guard lock(mutex_);
  return destroyed_;
}

bool BackupFullScreenAd::Shown() const {
  std::lock_guard lock(mutex_);
  return shown_;
}

std::optional<BackupResponseInfo> BackupFullScreenAd::ResponseInfo() const {
  std::lock_guard lock(mutex_);
  return responseInfo_;
}

void BackupFullScreenAd::SetResponseInfo(std::optional<BackupResponseInfo> info) {
  std::lock_guard lock(mutex_);
  responseInfo_ = std::move(info);
}

void BackupFullScreenAd::RaiseOpened() {
  if (OnAdFullScreenContentOpened) OnAdFullScreenContentOpened();
}
void BackupFullScreenAd::RaiseClosed() {
  if (OnAdFullScreenContentClosed) OnAdFullScreenContentClosed();
}
void BackupFullScreenAd::RaiseFailedToOpen(const std::string& message) {
  if (OnAdFullScreenContentFailed) OnAdFullScreenContentFailed(BackupAdError{message});
}
void BackupFullScreenAd::RaiseReward() {
  std::function<void()> reward;
  {
    std::lock_guard lock(mutex_);
    // Copied rather than moved, so the callback stays in place and a second RaiseReward calls it
    // again.
    reward = onReward_;
  }
  if (reward) reward();
}
void BackupFullScreenAd::RaisePaid(std::int64_t micros, const std::string& currency) {
  if (OnAdPaid) OnAdPaid(BackupAdValue{micros, currency});
}

// --- banner views ------------------------------------------------------------------------

void BackupBannerView::LoadAd() { BackupNetwork::Instance().NoteBannerLoad(*this); }

void BackupBannerView::Show() {
  BackupNetwork::Instance().Calls().Record("Banner.Show " + std::to_string(id_));
  std::lock_guard lock(mutex_);
  // The call is logged even for a destroyed banner, but such a banner stays hidden.
  if (!destroyed_) shown_ = true;
}

void BackupBannerView::Hide() {
  BackupNetwork::Instance().Calls().Record("Banner.Hide " + std::to_string(id_));
  std::lock_guard lock(mutex_);
  shown_ = false;
}

void BackupBannerView::Destroy() {
  BackupNetwork::Instance().Calls().Record("Banner.Destroy " + std::to_string(id_));
  std::lock_guard lock(mutex_);
  destroyed_ = true;
  shown_ = false;
}

bool BackupBannerView::IsShown() const {
  std::lock_guard lock(mutex_);
  return shown_;
}

bool BackupBannerView::Destroyed() const {
  std::lock_guard lock(mutex_);
  return destroyed_;
}

// --- the network -------------------------------------------------------------------------

BackupNetwork& BackupNetwork::Instance() {
  static BackupNetwork network;
  return network;
}

void BackupNetwork::Reset() {
  {
    std::lock_guard lock(mutex_);
    auto_ = {};
    pendingInit_.clear();
    pendingLoads_.clear();
    pendingBanners_.clear();
    banners_.clear();
    // Drops the network's own references; an ad or banner still held elsewhere lives on, but is no
    // longer known here.
    for (auto& ad : last_) ad.reset();
    // Ads and banners share this counter, so the first object after a reset has id 1, whichever
    // kind it is.
    nextId_ = 0;
  }
  calls_.Clear();
  AppStateChanged.Clear();
}

void BackupNetwork::SetAutoAnswers(BackupAutoAnswers answers) {
  std::lock_guard lock(mutex_);
  auto_ = answers;
}

void BackupNetwork::SetiOSAppPauseOnBackground(bool pause) {
  calls_.Record(std::string("SetiOSAppPauseOnBackground ") + (pause ? "true" : "false"));
}

void BackupNetwork::SetRaiseAdEventsOnMainThread(bool onMainThread) {
  calls_.Record(std::string("SetRaiseAdEventsOnMainThread ") + (onMainThread ? "true" : "false"));
}

void BackupNetwork::SetRequestConfiguration(const std::vector<std::string>& testDeviceIds,
                                            const std::string& childDirected) {
  // Ids {"a", "b"} with childDirected "x" are logged as "SetRequestConfiguration a b x".
  std::string call = "SetRequestConfiguration";
  for (const auto& id : testDeviceIds) call += " " + id;
  calls_.Record(call + " " + childDirected);
}

void BackupNetwork::Initialize(std::function<void(std::optional<BackupInitStatus>)> done) {
  calls_.Record("Initialize");
  std::lock_guard lock(mutex_);
  pendingInit_.push_back(std::move(done));
  if (auto_.enabled) StandinScheduler::After(auto_.initSeconds, [this] { CompleteInitialization(true); });
}

void BackupNetwork::Load(BackupFormat format, const std::string& unit, LoadCallback done) {
  calls_.Record(std::string("Load ") + std::string(*engine::EnumName(format)) + " " + unit);
  std::lock_guard lock(mutex_);
  pendingLoads_.push_back({format, unit, std::move(done)});
  // The connection is checked when the timer fires, not when the load is requested. The timer
  // finishes the oldest waiting load of this format, which may be an earlier one than this.
  if (auto_.enabled) StandinScheduler::After(auto_.loadSeconds, [this, format] { FinishLoad(format, !Offline()); });
}

std::shared_ptr<BackupBannerView> BackupNetwork::CreateBannerView(const std::string& unit, int width,
                                                                  const std::string& position) {
  std::lock_guard lock(mutex_);
  auto view = std::make_shared<BackupBannerView>(unit, width, position, ++nextId_);
  // Logged after construction because the entry ends with the id the view was just given.
  calls_.Record("CreateBannerView " + unit + " " + std::to_string(width) + " " + position + " " +
                std::to_string(view->Id()));
  banners_.push_back(view);
  return view;
}

void BackupNetwork::OpenAdInspector() { calls_.Record("OpenAdInspector"); }

void BackupNetwork::NoteBannerLoad(BackupBannerView& view) {
  calls_.Record("Banner.LoadAd " + std::to_string(view.Id()));
  std::lock_guard lock(mutex_);
  // Finds the owning pointer for the reference so that a weak one can be queued; a waiting load
  // thus does not keep its banner alive. A view not created through CreateBannerView, or forgotten
  // by Reset, is not queued.
  for (const auto& b : banners_) {
    if (b.get() == &view) pendingBanners_.push_back(b);
  }
  if (auto_.enabled) StandinScheduler::After(auto_.loadSeconds, [this] { FinishBannerLoad(!Offline()); });
}

void BackupNetwork::NoteShown(BackupFullScreenAd& ad) {
  calls_.Record(std::string("Show ") + std::string(*engine::EnumName(ad.Format())) + " " + ad.Unit());
  double seconds = 0.0;
  std::shared_ptr<BackupFullScreenAd> shared;
  {
    std::lock_guard lock(mutex_);
    if (!auto_.enabled) return;
    seconds = auto_.overlaySeconds;
    // Turns the reference into shared ownership, which the overlay callback needs to keep the ad
    // alive until it ends. Only the newest ad of each format is held in last_; for an older one no
    // overlay opens.
    for (auto& a : last_) {
      if (a.get() == &ad) shared = a;
    }
  }
  if (!shared) return;
  shared->RaiseOpened();
  StandinAdOverlay::Open("Backup ad (stand-in)", seconds, [shared] {
    // Order seen by the handlers: opened, paid, reward for rewarded ads only, closed. The 1000
    // micros are 0.001 of the currency.
    shared->RaisePaid(1000);
    if (shared->Format() == BackupFormat::Rewarded) shared->RaiseReward();
    shared->RaiseClosed();
  });
}

bool BackupNetwork::CompleteInitialization(bool withStatus) {
  std::function<void(std::optional<BackupInitStatus>)> done;
  {
    std::lock_guard lock(mutex_);
    if (pendingInit_.empty()) return false;
    // Removed from the queue before the call, so a callback that asks for initialisation again
    // queues a new request and does not meet its own.
    done = std::move(pendingInit_.front());
    pendingInit_.pop_front();
  }
  if (done) done(withStatus ? std::optional<BackupInitStatus>(BackupInitStatus{}) : std::nullopt);
  return true;
}

bool BackupNetwork::FinishLoad(BackupFormat format, bool success) {
  PendingLoad load;
  std::shared_ptr<BackupFullScreenAd> ad;
  {
    std::lock_guard lock(mutex_);
    // Takes the oldest entry of this format and leaves the others in place. With interstitial A,
    // rewarded B and interstitial C waiting, two interstitial answers take A, then C, and B still
    // waits.
    auto it = pendingLoads_.begin();
    while (it != pendingLoads_.end() && it->format != format) ++it;
    if (it == pendingLoads_.end()) return false;
    // Moved out first because erase destroys the entry, and the callback must outlive it to run
    // after the lock is released.
    load = std::move(*it);
    pendingLoads_.erase(it);
    if (success) {
      // An id is spent only on success; a failed load leaves nextId_ and the last ad of the format
      // unchanged.
      ad = std::make_shared<BackupFullScreenAd>(format, load.unit, ++nextId_);
      last_[static_cast<int>(format)] = ad;
    }
  }
  if (load.done) {
    if (success) {
      // The callback gets either an ad or an error, with the other one empty.
      load.done(ad, std::nullopt);
    } else {
      load.done(nullptr, BackupAdError{"No fill"});
    }
  }
  return true;
}

bool BackupNetwork::FinishBannerLoad(bool success) {
  std::shared_ptr<BackupBannerView> view;
  {
    std::lock_guard lock(mutex_);
    // Skips banners that no longer exist, so one answer goes to the first live one. The locked
    // pointer then keeps it alive while its handler runs.
    while (!pendingBanners_.empty() && !view) {
      view = pendingBanners_.front().lock();
      pendingBanners_.pop_front();
    }
    if (!view) return false;
  }
  if (success) {
    if (view->OnBannerAdLoaded) view->OnBannerAdLoaded();
  } else if (view->OnBannerAdLoadFailed) {
    view->OnBannerAdLoadFailed(BackupAdError{"No fill"});
  }
  return true;
}

std::size_t BackupNetwork::PendingLoads(BackupFormat format) const {
  std::lock_guard lock(mutex_);
  // Banner loads wait in their own queue. Entries whose banner is gone still count until
  // FinishBannerLoad passes them.
  if (format == BackupFormat::Banner) return pendingBanners_.size();
  std::size_t n = 0;
  for (const auto& l : pendingLoads_) n += l.format == format ? 1 : 0;
  return n;
}

std::shared_ptr<BackupFullScreenAd> BackupNetwork::LastAd(BackupFormat format) const {
  std::lock_guard lock(mutex_);
  // last_ has three slots, indexes 0 to 2, and Banner is 3, so it must return before the lookup.
  if (format == BackupFormat::Banner) return nullptr;
  return last_[static_cast<int>(format)];
}

std::shared_ptr<BackupBannerView> BackupNetwork::LastBanner() const {
  std::lock_guard lock(mutex_);
  return banners_.empty() ? nullptr : banners_.back();
}

std::vector<std::shared_ptr<BackupBannerView>> BackupNetwork::Banners() const {
  std::lock_guard lock(mutex_);
  return banners_;
}

}  // namespace Olvane::Sdk::Standins
