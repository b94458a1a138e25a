#pragma once
// Application services: quitting, opening URLs, identity and reachability. Nothing leaves
// the process here: opened URLs are recorded for tests (the window's backend opens them).

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class InternetReachability { NotReachable = 0, CarrierData = 1, LocalNetwork = 2 };

class Application {
 public:
  // Asks the current runtime to quit (its quitting notice goes out); no-op without one.
  static void Quit();
  static bool QuitRequested();

  // Recorded in call order. An empty URL is logged and ignored.
  static void OpenUrl(std::string_view url);
  static const std::vector<std::string>& OpenedUrls();
  static void ClearOpenedUrls();

  static const std::string& Identifier();
  static void SetIdentifier(std::string id);
  static const std::string& Version();
  static void SetVersion(std::string version);
  static const std::string& ProductName();
  static void SetProductName(std::string name);
  static const std::string& EngineVersion();

  // True while a runtime exists, unless a test says otherwise.
  static bool IsPlaying();
  static void SetIsPlayingOverride(int playing);  // -1 follows the runtime, 0 false, 1 true

  // True unless the engine was built with NDEBUG (an optimised build), unless a test says
  // otherwise.
  static bool IsDevelopmentBuild();
  static void SetDevelopmentBuildOverride(int development);  // -1 follows the build, 0 false, 1 true

  static engine::InternetReachability InternetReachability();
  static void SetInternetReachability(engine::InternetReachability reachability);

  // Identity, reachability and the record back to their defaults.
  static void Reset();
};

}  // namespace engine
