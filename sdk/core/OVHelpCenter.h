#pragma once
// The feedback mail: a mailto address with the subject and a body describing the app, the
// device and the player's level.

#include <optional>
#include <string>
#include <string_view>

namespace Olvane::Sdk {

class OVHelpCenter {
 public:
  static constexpr std::string_view SUPPORT_EMAIL = "support@olvane.games";

  // Opens the mail and answers the address opened.
  static std::string Send(const std::optional<std::string>& customSubject = std::nullopt);
  static std::string BuildBody();
  static int GetCurrentLevel();
};

}  // namespace Olvane::Sdk
