/*
 * Downloads the videos of promoted games into a local cache and shows a randomly picked one in an
 * animated frame. A JSON list enters through the main-thread queue, is parsed and replaces the one
 * in memory; if its version differs from the stored one, the old files are cleared and each entry
 * is fetched, with a second address as fallback. Showing needs the view that start-up builds from
 * registered templates, a list handed over in this run and a cached file. The stored version and
 * total outlive a run, while the list itself does not. Work that spans frames runs in routines,
 * which reach scene objects through handles because these may vanish between frames.
 */
#include "sdk/crossads/CrossAdsManagerOV.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/files/PersistentData.h"
#include "engine/json/JsonReader.h"
#include "engine/math/Random.h"
#include "engine/storage/StoredPreferences.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/web/WebRequest.h"
#include "sdk/core/MainThreadDispatcher.h"
#include "sdk/core/NetworkOV.h"
#include "sdk/core/OVDebug.h"
#include "sdk/core/OVLinks.h"
#include "sdk/core/ServicesManagerOV.h"
#include "sdk/standins/AnalyticsService.h"

namespace Olvane::Sdk {

using engine::StoredPreferences;

namespace {
constexpr const char* Tag = "[Olvane CrossAds] ";
constexpr float RevealSeconds = 0.35f;
}  // namespace

// Created on first use, so registration may come before any manager exists. The map outlives a
// runtime, so a handle in it can read as missing; OnStart checks for that.
engine::NamedAssets<engine::Handle<engine::Object>>& CrossAdsManagerOV::Templates() {
  static engine::NamedAssets<engine::Handle<engine::Object>> templates;
  return templates;
}

engine::NamedAssets<std::string>& CrossAdsManagerOV::Textures() {
  static engine::NamedAssets<std::string> textures;
  return textures;
}

// The name depends on the position in the list alone: entry 1 of any version is cross_ad_1.mp4.
// Old files must therefore go before a new version is fetched, or they would pass for its videos.
std::string CrossAdsManagerOV::GetCachePath(int index) { return "cross_ad_" + std::to_string(index) + ".mp4"; }

std::string CrossAdsManagerOV::LastUpdate() { return StoredPreferences::GetString(CROSS_ADS_LAST_UPDATE, ""); }

// A negative stored value counts as 0, which ShowCrossAds takes as nothing to show.
int CrossAdsManagerOV::TotalCrossAds() { return std::max(0, StoredPreferences::GetInt(CROSS_ADS_TOTAL, 0)); }

// --- start-up ----------------------------------------------------------------------------

void CrossAdsManagerOV::OnStart() {
  auto* player = GetComponent<Standins::StandinVideoPlayer>();
  if (!player) player = &Owner().AddComponent<Standins::StandinVideoPlayer>();
  player->isLooping = true;
  player->audioOutputMode = Standins::VideoAudioOutputMode::AudioSource;
  videoPlayer = engine::HandleOf(*player);

  const std::string* texture = Textures().Find("CrossAds/CrossAdsView");
  // This return and the ones below leave crossAdsPrefab unset, which turns ShowCrossAds and
  // HideCrossAds into no-ops instead of failures.
  if (!texture) return;
  player->targetTexture = *texture;
  const auto* canvasTemplate = Templates().Find("CrossAds/CrossAdsCanvas");
  if (!canvasTemplate || !canvasTemplate->Get()) return;
  engine::Object& canvas = engine::Object::Instantiate(**canvasTemplate, &Owner().Transform());
  const auto* viewTemplate = Templates().Find("CrossAds/CrossAds");
  if (!viewTemplate || !viewTemplate->Get()) return;
  engine::Object& view = engine::Object::Instantiate(**viewTemplate, &canvas.Transform());
  auto* prefab = view.GetComponent<CrossAdsPrefab>();
  if (!prefab) return;
  crossAdsPrefab = engine::HandleOf(*prefab);
  viewFrame = prefab->viewFrame;
  textGameName = prefab->textGameName;
  objCrossAds = prefab->objCrossAds;
  if (engine::Object* frame = viewFrame.Get()) {
    if (auto* group = frame->GetComponent<engine::CanvasGroup>()) {
      viewFrameCanvasGroup = engine::HandleOf(*group);
      group->alpha = 0.0f;
    }
    // Zero scale and zero alpha are the pose from which the reveal starts; ShowCrossAds restores
    // it before each show.
    frame->Transform().SetLocalScale(engine::Vector3(0, 0, 0));
  }
  HideCrossAds();
}

void CrossAdsManagerOV::HideCrossAds() {
  if (!crossAdsPrefab) return;
  crossAdsPrefab->Owner().SetActive(false);
  if (engine::Object* frame = viewFrame.Get()) frame->SetActive(false);
  if (engine::Object* content = objCrossAds.Get()) content->SetActive(false);
}

// --- the list ----------------------------------------------------------------------------

std::optional<CrossAdsData> CrossAdsManagerOV::TryParseJson(const std::string& text) {
  engine::Json json;
  std::string error;
  // The list comes from outside: read with limits, a small list needs little.
  if (!engine::JsonReader::TryParse(text, json, error, engine::JsonLimits{.maxDepth = 16, .maxBytes = 256 * 1024})) {
    OVDebug::LogError(std::string(Tag) + "Parse JSON failed: " + error);
    return std::nullopt;
  }
  // Valid JSON such as [] or 5 parses without error but has no named fields to read, so it is
  // turned away here.
  if (!json.is_object()) {
    OVDebug::LogError(std::string(Tag) + "Parse JSON failed: the list is not a JSON object");
    return std::nullopt;
  }
  CrossAdsData data;
  engine::FromJson(json, data);
  return data;
}

void CrossAdsManagerOV::InitCrossAds(const std::string& json) {
  // The manager may be destroyed before the queue runs, so the task holds a handle and looks it up
  // again. The text is copied into the task because the caller's string may be gone by then.
  auto self = engine::HandleOf(*this);
  MainThreadDispatcher::Enqueue([self, json] {
    if (CrossAdsManagerOV* manager = self.Get()) manager->Initialise(json);
  });
}

void CrossAdsManagerOV::InitCrossAdsFromRemoteConfig() {
  ServicesManagerOV* services = ServicesManagerOV::Instance();
  const std::string text = services ? services->GetString(REMOTE_CONFIG_KEY, "") : std::string();
  // No services manager and no remote value both end as empty text, which leaves the current list
  // alone.
  if (!text.empty()) InitCrossAds(text);
}

void CrossAdsManagerOV::Initialise(const std::string& json) {
  if (json.empty()) return;
  auto parsed = TryParseJson(json);
  if (!parsed) {
    // A bad list gives two error lines, the parser's reason and this one, and the previous list
    // stays in use.
    OVDebug::LogError(std::string(Tag) + "Invalid JSON.");
    return;
  }
  // Replaced even when the version is already cached: the list lives in memory only, and
  // ShowCrossAds needs it in every run.
  crossAdsData_ = std::move(parsed);
  DownloadCrossAdsVideo();
}

void CrossAdsManagerOV::DownloadCrossAdsVideo() {
  if (!crossAdsData_ || crossAdsData_->crossAds.empty()) return;
  const std::string& version = crossAdsData_->lastUpdate;
  // An empty version never counts as cached. LastUpdate() is also empty when nothing is stored, so
  // without the first test such a list would look finished before its first download.
  if (!version.empty() && version == LastUpdate()) return;  // the cached videos are this version's
  // The version is stored only once every video of the list is on disk.
  StartRoutine(ClearCrossAdsVideoFromCacheAsync(TotalCrossAds(), *crossAdsData_));
}

engine::Routine CrossAdsManagerOV::ClearCrossAdsVideoFromCacheAsync(int count, CrossAdsData list) {
  for (int i = 0; i < count; ++i) {
    const std::string path = GetCachePath(i);
    // A file that cannot be deleted is logged and the clearing goes on.
    if (engine::PersistentData::Exists(path) && !engine::PersistentData::Delete(path)) {
      OVDebug::LogError(std::string(Tag) + "Delete failed " + path + ": the file could not be removed");
    }
    // One file per frame spreads the disk work.
    co_await engine::NextFrame();
  }
  // Stored after the clearing, so a run that ends halfway still finds the old count. Going from
  // five entries to two removes files 0 to 4 and then stores 2.
  StoredPreferences::SetInt(CROSS_ADS_TOTAL, static_cast<int>(list.crossAds.size()));
  StoredPreferences::Save();
  downloadsInFlight = 0;
  downloadsFailed = false;
  for (std::size_t i = 0; i < list.crossAds.size(); ++i) {
    const CrossAd& ad = list.crossAds[i];
    // An entry without an address still counts in the total and keeps its index, but starts no
    // download.
    if (ad.videoLink.empty() && ad.videoLinkBackup.empty()) continue;
    ++downloadsInFlight;
    // The entry is passed by value because the download can outlast this routine and the list it
    // owns.
    StartRoutine(DownloadVideo(static_cast<int>(i), ad, list.lastUpdate));
  }
  // Nothing to fetch: this version is complete now, so the next start does not clear again.
  if (downloadsInFlight == 0) StoreVersion(list.lastUpdate);
}

engine::Routine CrossAdsManagerOV::DownloadVideo(int index, CrossAd ad, std::string version) {
  // The awaited routine returns no value, so it reports success through this shared flag.
  auto ok = std::make_shared<bool>(false);
  co_await TryDownloadVideo(index, ad.videoLink, false, ok);
  // An empty first address leaves the flag false as well, so an entry with only a backup address
  // still gets its video.
  if (!*ok && !ad.videoLinkBackup.empty()) co_await TryDownloadVideo(index, ad.videoLinkBackup, true, ok);
  // Reached once per entry, whichever address was used, to match the one increment made when it
  // was started.
  DownloadFinished(*ok, version);
}

engine::Routine CrossAdsManagerOV::TryDownloadVideo(int index, std::string url, bool backup,
                                                     std::shared_ptr<bool> ok) {
  if (url.empty()) co_return;  // fails at once, without a request
  const std::string suffix = backup ? "_backup" : "";
  std::string refusal;
  // Checked before a request exists, so a refused address causes no traffic. It is reported like a
  // failed download, and the backup address still gets its turn.
  if (!engine::Web::IsAllowedUrl(url, &refusal)) {
    Failed(url, suffix, "refused: " + refusal);
    co_return;
  }
  std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(url);
  request->SetMaxResponseBytes(MaxVideoBytes);
  request->SetTimeoutSeconds(DownloadTimeoutSeconds);
  request->Send();
  // A named wait holding a plain pointer: GCC 12 destroys captures of a temporary awaited
  // object twice. The local keeps the request alive.
  engine::WebRequest* pending = request.get();
  engine::WaitUntil done([pending] { return pending->IsDone(); });
  co_await done;
  Saved(index, url, suffix, *request, *ok);
}

void CrossAdsManagerOV::Failed(const std::string& url, const std::string& suffix, const std::string& error) {
  OVDebug::LogError(std::string(Tag) + "Download failed for " + url + ": " + error);
  // The suffix keeps the two addresses apart in analytics: a failed backup is logged as
  // download_cross_ads_error_backup.
  MainThreadDispatcher::Enqueue(
      [suffix, error] { LogFirebaseEvent("download_cross_ads_error" + suffix, "error_message", error); });
}

void CrossAdsManagerOV::Saved(int index, const std::string& url, const std::string& suffix,
                              const engine::WebRequest& request, bool& ok) {
  if (request.Result() != engine::WebResult::Success) {
    Failed(url, suffix, request.Error());
    return;
  }
  // Written whole or not at all: a half-written file never looks like a cached video.
  if (!engine::PersistentData::WriteBytesAtomic(GetCachePath(index), request.Data())) {
    const std::string message = "the video could not be written";
    OVDebug::LogError(std::string(Tag) + "Save failed for " + url + ": " + message);
    MainThreadDispatcher::Enqueue(
        [suffix, message] { LogFirebaseEvent("download_cross_ads_error" + suffix, "error_message", message); });
    return;
  }
  MainThreadDispatcher::Enqueue([suffix] { LogFirebaseEvent("download_cross_ads_completed" + suffix, "", ""); });
  // Set only after the file is written; on the earlier returns the flag stays false, which is what
  // triggers the backup address.
  ok = true;
}

void CrossAdsManagerOV::DownloadFinished(bool ok, const std::string& version) {
  // One failure marks the whole list, and the last download to end decides. With two running, a
  // failed first takes the count from 2 to 1, and a good second brings it to 0 but stores no
  // version, so both are fetched again later.
  if (!ok) downloadsFailed = true;
  if (--downloadsInFlight > 0) return;
  if (!downloadsFailed) StoreVersion(version);
}

void CrossAdsManagerOV::StoreVersion(const std::string& version) {
  StoredPreferences::SetString(CROSS_ADS_LAST_UPDATE, version);
  StoredPreferences::Save();
}

void CrossAdsManagerOV::LogFirebaseEvent(const std::string& name, const std::string& key, const std::string& value) {
  // An empty key means an event without parameters, as the completed events use it.
  if (key.empty()) {
    Standins::AnalyticsService::Instance().LogEvent(name);
  } else {
    Standins::AnalyticsService::Instance().LogEvent(name, {Standins::AnalyticsParameter::Text(key, value)});
  }
}

// --- showing -----------------------------------------------------------------------------

void CrossAdsManagerOV::ShowCrossAds(engine::Object* container, float delaySeconds) {
  CrossAdsPrefab* prefab = crossAdsPrefab.Get();
  engine::Object* frame = viewFrame.Get();
  if (!prefab || !frame || !container) return;
  container->Transform().SetAsLastSibling();
  auto self = engine::HandleOf(*this);
  // The callback stays on the view, which may outlive the manager, so it holds a handle. A tap
  // then does nothing once the manager is gone.
  prefab->OnClickCross = [self] {
    if (CrossAdsManagerOV* manager = self.Get()) manager->LoadLinkGame();
  };
  engine::Object& view = prefab->Owner();
  view.Transform().SetParent(&container->Transform(), false);
  view.Transform().SetLocalPosition(engine::Vector3(0, 0, 0));
  view.Transform().SetLocalRotation(engine::Quaternion::identity());
  frame->Transform().SetLocalScale(engine::Vector3(0, 0, 0));
  frame->Transform().SetLocalPosition(engine::Vector3(0, 0, 0));
  if (auto* group = viewFrameCanvasGroup.Get()) group->alpha = 0.0f;
  view.SetActive(true);
  const int total = TotalCrossAds();
  if (total == 0 || !crossAdsData_) return;
  const int index = engine::Random::Default().Range(0, total);
  // The total comes from storage and the list from memory, and they can differ: a list of the
  // cached version with fewer entries leaves the total as it was. With total 2 and one entry,
  // index 1 ends here.
  if (index < 0 || index >= static_cast<int>(crossAdsData_->crossAds.size())) {
    OVDebug::LogError(std::string(Tag) + "RandomId " + std::to_string(index) + " out of bounds.");
    return;
  }
  // A copy, so a list arriving during the show does not change the game behind the tap. It is set
  // before the file check, so LoadLinkGame has a target even without a cached video.
  _currentAd = crossAdsData_->crossAds[static_cast<std::size_t>(index)];
  const std::string file = GetCachePath(index);
  if (!engine::PersistentData::Exists(file)) return;
  std::filesystem::path path;
  if (!engine::PersistentData::TryResolve(file, path)) return;
  if (auto* player = videoPlayer.Get()) player->url = path.string();
  StartRoutine(ShowAfterDelay(delaySeconds));
}

engine::Routine CrossAdsManagerOV::ShowAfterDelay(float delay) {
  // A zero or negative delay shows the view without waiting. The handles are read after the wait
  // because the objects may have been destroyed meanwhile.
  if (delay > 0) co_await engine::WaitSeconds(delay);
  if (engine::Object* content = objCrossAds.Get()) {
    content->Transform().SetLocalScale(engine::Vector3(1, 1, 1));
    content->SetActive(true);
  }
  engine::Object* frame = viewFrame.Get();
  if (!frame) co_return;
  frame->SetActive(true);
  if (auto* player = videoPlayer.Get()) player->Play();
  if (auto* text = textGameName.Get()) text->text = _currentAd ? _currentAd->gameName : std::string();
  // Scale and fade are started, not awaited, so they run side by side over the same 0.35 seconds.
  StartRoutine(AnimateScale(viewFrame, RevealSeconds));
  if (viewFrameCanvasGroup) StartRoutine(AnimateFadeInQuad(viewFrameCanvasGroup, RevealSeconds));
}

engine::Routine CrossAdsManagerOV::AnimateScale(engine::Handle<engine::Object> target, float seconds) {
  const engine::Curve* curve = crossAdsPrefab ? &crossAdsPrefab->curveIn : nullptr;
  float elapsed = 0.0f;
  while (target && elapsed < seconds) {
    const float t = std::clamp(elapsed / seconds, 0.0f, 1.0f);
    // Without a usable curve the scale grows linearly with time.
    const float s = curve && curve->length() > 0 ? curve->Evaluate(t) : t;
    target->Transform().SetLocalScale(engine::Vector3(s, s, s));
    co_await engine::NextFrame();
    // Unscaled time keeps the reveal moving while game time is slowed or paused.
    elapsed += engine::Time::UnscaledDeltaTime();
  }
  // The loop stops at or past the end without applying the last step, so the final size is set
  // exactly.
  if (target) target->Transform().SetLocalScale(engine::Vector3(1, 1, 1));
}

engine::Routine CrossAdsManagerOV::AnimateFadeInQuad(engine::Handle<engine::CanvasGroup> group, float seconds) {
  float elapsed = 0.0f;
  while (group && elapsed < seconds) {
    const float t = std::clamp(elapsed / seconds, 0.0f, 1.0f);
    // Squaring makes the fade start slowly: halfway through, alpha is 0.25.
    group->alpha = t * t;
    co_await engine::NextFrame();
    elapsed += engine::Time::UnscaledDeltaTime();
  }
  if (group) group->alpha = 1.0f;
}

void CrossAdsManagerOV::LoadLinkGame() {
  if (!_currentAd) return;
  if (NetworkOV::HasNetwork()) {
    if (!_currentAd->androidLink.empty()) OVLinks::Open(_currentAd->androidLink);
  } else if (auto* text = textGameName.Get()) {
    // Overwrites the game's name; the next completed show puts the name back.
    text->text = "Connect Internet!";
  }
}

// --- the view template -------------------------------------------------------------------

void CrossAdsPrefab::OnCreate() {
  engine::Transform& root = Owner().Transform();
  // Handles that are already set are kept. The content must be found before the text, which is
  // searched for beneath it.
  if (!viewFrame) {
    if (auto* t = root.Find("ViewFrame")) viewFrame = engine::HandleOf(t->Owner());
  }
  if (!objCrossAds) {
    if (auto* t = root.Find("Content")) objCrossAds = engine::HandleOf(t->Owner());
  }
  if (!textGameName && objCrossAds) {
    if (auto* t = objCrossAds->Transform().Find("GameName")) {
      if (auto* text = t->Owner().GetComponent<engine::UiText>()) textGameName = engine::HandleOf(*text);
    }
  }
}

// Must run before the manager's OnStart, which looks these names up once and builds no view
// without them. The child names have to match those CrossAdsPrefab::OnCreate searches for.
void RegisterDefaultCrossAdsResources() {
  auto& templates = CrossAdsManagerOV::Templates();
  CrossAdsManagerOV::Textures().Register("CrossAds/CrossAdsView", "CrossAds/CrossAdsView");
  engine::Object& canvas = engine::Object::CreateTemplate("CrossAdsCanvas");
  templates.Register("CrossAds/CrossAdsCanvas", engine::HandleOf(canvas));
  engine::Object& view = engine::Object::CreateTemplate("CrossAds");
  engine::Object& frame = engine::Object::Create("ViewFrame", view.Transform());
  frame.AddComponent<engine::CanvasGroup>();
  engine::Object& content = engine::Object::Create("Content", view.Transform());
  engine::Object& name = engine::Object::Create("GameName", content.Transform());
  name.AddComponent<engine::UiText>();
  auto& prefab = view.AddComponent<CrossAdsPrefab>();
  prefab.curveIn = engine::Curve::Linear(0, 0, 1, 1);
  templates.Register("CrossAds/CrossAds", engine::HandleOf(view));
}

}  // namespace Olvane::Sdk
