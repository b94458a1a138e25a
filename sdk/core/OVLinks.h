#pragma once
// Which addresses the SDK opens for the player: https:// pages, store links ("market://")
// and the feedback mail ("mailto:"). Anything else (http://, file://, intents, scripts) is
// refused with a log line, so a remote list or a settings asset cannot open it.

#include <string>

namespace Olvane::Sdk {

class OVLinks {
 public:
  static bool IsOpenable(const std::string& url);
  // Opens the address when it is openable; answers whether it was.
  static bool Open(const std::string& url);
};

}  // namespace Olvane::Sdk
