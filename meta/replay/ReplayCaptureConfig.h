#pragma once
// The replay feature's configuration asset, "config/ReplayCaptureConfig.json", and the
// two stored switches the player and the permission prompt leave behind.

#include <memory>
#include <string>
#include <string_view>

#include "engine/resources/ConfigFields.h"

namespace Quorvel::Replay {

struct ReplayCaptureConfig {
  static constexpr const char* ResourceName = "ReplayCaptureConfig";

  bool enabled = true;
  int minLevelIndex = 2;
  float maxRecordSeconds = 90.0f;
  int maxRecordingsPerSession = 0;  // below 1: no cap
  int minSystemMemoryMB = 2500;
  bool keepAcrossRevive = true;
  bool discardWhenBackgrounded = true;
  bool verboseLogging = true;
  bool rememberPermissionDenial = true;
  std::string shareText = "I smashed Level {0}! Can you beat it? #Quorvel";
  std::string shareSubject = "Quorvel";
  std::string gameUrl;
  float minWaitPopupSeconds = 1.0f;
  bool showSharePreview = true;
  int previewThumbnailWidth = 480;  // 120..1440

  // The asset over the defaults; null when it is missing (the feature is then off).
  static std::shared_ptr<ReplayCaptureConfig> Load();
  static int ClampThumbnailWidth(int width) { return width < 120 ? 120 : width > 1440 ? 1440 : width; }
};
QV_CONFIG_FIELDS(ReplayCaptureConfig, enabled, minLevelIndex, maxRecordSeconds, maxRecordingsPerSession,
                 minSystemMemoryMB, keepAcrossRevive, discardWhenBackgrounded, verboseLogging,
                 rememberPermissionDenial, shareText, shareSubject, gameUrl, minWaitPopupSeconds, showSharePreview,
                 previewThumbnailWidth);
// Holds each number to a sound range once read (warning when clamped).
void SanitizeConfig(ReplayCaptureConfig& config);

class ReplayPreferences {
 public:
  ReplayPreferences() = delete;
  static constexpr std::string_view DisabledKey = "quorvel.replay.disabled_by_player";
  static constexpr std::string_view DeniedKey = "quorvel.replay.permission_denied";
  static bool DisabledByPlayer();
  // Each setter stores 1 or 0 and saves the preferences at once.
  static void SetDisabledByPlayer(bool value);
  static bool PermissionDenied();
  static void SetPermissionDenied(bool value);
  static void Clear();
};

}  // namespace Quorvel::Replay
