#pragma once
// A rewarded-ad service that keeps each request until the test answers it.

#include <memory>
#include <string>
#include <vector>

#include "meta/economy/RewardedAds.h"

namespace paneltest {

class FakeAds final : public Quorvel::Meta::IRewardedAdService {
 public:
  struct Request {
    Quorvel::Meta::AdCallback rewarded, failed;
    std::string placement;
  };
  std::vector<Request> requests;

  void Show(Quorvel::Meta::AdCallback rewarded, Quorvel::Meta::AdCallback failed, const std::string& placement) override {
    requests.push_back({std::move(rewarded), std::move(failed), placement});
  }
  void Reward(std::size_t i = 0) { requests.at(i).rewarded(); }
  void Fail(std::size_t i = 0) { requests.at(i).failed(); }

  // Installs a fresh one as the game's rewarded-ad chain.
  static std::shared_ptr<FakeAds> Install() {
    auto ads = std::make_shared<FakeAds>();
    Quorvel::Meta::AdServices::Set(ads);
    return ads;
  }
};

}  // namespace paneltest
