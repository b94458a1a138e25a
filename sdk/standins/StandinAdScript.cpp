/*
 * Answers ad loads and shows from two lists and, once a list is used up, from a seeded generator,
 * and switches the device's reachability off and on around simulated drops. Loads and shows are
 * counted apart but draw from one generator state, so the order in which they interleave decides
 * which answer each gets. One mutex guards the counters, the generator and the offline depth.
 */
#include "sdk/standins/StandinAdScript.h"

#include <utility>

#include "engine/devices/Application.h"

namespace Olvane::Sdk::Standins {

StandinAdScript::StandinAdScript(StandinAdScriptSettings settings) : settings_(std::move(settings)), state_(settings_.seed) {}

StandinAdScript::~StandinAdScript() {
  if (offline_ > 0) engine::Application::SetInternetReachability(static_cast<engine::InternetReachability>(restoreTo_));
}

// Callers hold mutex_; the state is advanced here without a lock.
double StandinAdScript::Draw() {
  // splitmix64: the same seed gives the same answers on every machine.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 53 bits times 2^-53 fit a double exactly, so the result cannot round up to 1.
  return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

StandinAdAnswer StandinAdScript::NextLoad() {
  std::lock_guard lock(mutex_);
  const std::size_t i = loads_++;
  if (i < settings_.loads.size()) return settings_.loads[i];
  const double d = Draw();
  if (d < settings_.noConnectionRate) return StandinAdAnswer::NoConnection;
  // One draw is split into bands: with noConnectionRate 0.2 and fillRate 0.5, 0.1 is no
  // connection, 0.6 a fill and 0.8 no fill.
  return d < settings_.noConnectionRate + settings_.fillRate ? StandinAdAnswer::Fill : StandinAdAnswer::NoFill;
}

StandinAdAnswer StandinAdScript::NextShow() {
  std::lock_guard lock(mutex_);
  const std::size_t i = shows_++;
  if (i < settings_.shows.size()) return settings_.shows[i];
  return Draw() < settings_.showFailureRate ? StandinAdAnswer::Failure : StandinAdAnswer::Reward;
}

void StandinAdScript::BeginOffline() {
  std::lock_guard lock(mutex_);
  // Only the first of overlapping drops saves the value; a nested one would save NotReachable.
  if (offline_++ == 0) restoreTo_ = static_cast<int>(engine::Application::InternetReachability());
  engine::Application::SetInternetReachability(engine::InternetReachability::NotReachable);
}

void StandinAdScript::EndOffline() {
  std::lock_guard lock(mutex_);
  if (offline_ == 0 || --offline_ > 0) return;
  engine::Application::SetInternetReachability(static_cast<engine::InternetReachability>(restoreTo_));
}

std::size_t StandinAdScript::LoadsAnswered() const {
  std::lock_guard lock(mutex_);
  return loads_;
}

std::size_t StandinAdScript::ShowsAnswered() const {
  std::lock_guard lock(mutex_);
  return shows_;
}

}  // namespace Olvane::Sdk::Standins
