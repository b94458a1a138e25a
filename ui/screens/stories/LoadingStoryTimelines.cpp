/*
 * Turns a story config's durations into absolute beat times and supplies the stateless curves the
 * stories sample. Each constructor multiplies seconds by k = 1 / Tempo and chains them, so
 * lengthening one step moves the beats built on it. Intro beats count from the start of the intro,
 * while AmmoLand and the beats added to it count from the start of the climax; times from the two
 * groups can't be compared.
 */
#include "ui/screens/stories/LoadingStoryTimelines.h"

#include <algorithm>
#include <cmath>

#include "ui/screens/stories/StoryConfigs.h"

namespace {
constexpr float Pi = 3.14159265358979f;
float Smooth(float x) { return x * x * (3.0f - 2.0f * x); }
// Unit vector for an angle in degrees: 0 gives (1, 0), 90 gives (0, 1).
engine::Vector2 NoseDir(float deg) {
  const float r = deg * Pi / 180.0f;
  return {std::cos(r), std::sin(r)};
}
}  // namespace

LoadingStoryTimeline::LoadingStoryTimeline(const CannonShotStoryConfig& c, float tempo) {
  // The floor keeps 1 / Tempo finite for a zero or negative tempo and limits the stretch to ten
  // times.
  Tempo = std::max(0.1f, tempo);
  const float k = 1.0f / Tempo;
  BoardStart = k * c.boardDelay;
  BoardLand = k * c.boardDelay + k * c.boardDropDuration;
  VardleStart = k * c.vardleDelay;
  CannonStart = k * c.cannonDelay;
  // The slowest branch ends the intro. With the defaults at tempo 1 the board lands at 0.46 and
  // swings until 1.16, past 0.6 and 0.9 for the others; zero swing degrees add no time.
  IntroEnd = std::max({BoardLand + (c.boardSwingDegrees > 0.0f ? k * c.boardSwingDuration : 0.0f),
                       VardleStart + k * c.vardlePopDuration, CannonStart + k * c.cannonRiseDuration});
  AmmoLand = k * c.ammoFlightDuration;
  FireAt = AmmoLand + k * c.gulpDuration;
  SlamStart = FireAt + k * c.slamLead;
  SlamLand = SlamStart + k * c.slamDuration;
  FadeDelay = SlamLand + k * c.holdAfterSlam;
}

// Quadratic Bezier with its control point arcHeight above the midpoint, so the curve rises half of
// that over the midpoint at t = 0.5: 130 for an arcHeight of 260.
engine::Vector2 LoadingStoryTimeline::AmmoPath(engine::Vector2 from, engine::Vector2 to, float arcHeight, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const engine::Vector2 c = (from + to) * 0.5f + engine::Vector2(0.0f, arcHeight);
  const float u = 1.0f - t;
  return from * (u * u) + c * (2.0f * t * u) + to * (t * t);
}

// Eases out from 1 to apex at the halfway point, then accelerates to end. With apex 1.3 and end
// 0.45, t = 0.25 gives 1.225.
float LoadingStoryTimeline::AmmoScale(float apex, float end, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  if (t < 0.5f) {
    const float u = 1.0f - 2.0f * t;
    return 1.0f + (apex - 1.0f) * (1.0f - u * u);
  }
  const float w = 2.0f * (t - 0.5f);
  return apex + (end - apex) * std::min(w * w, 1.0f);
}

float LoadingStoryTimeline::Tremble(float progress01, float from) {
  if (from >= 1.0f) return 0.0f;
  return Smooth(std::clamp((progress01 - from) / (1.0f - from), 0.0f, 1.0f));
}

RewindStoryTimeline::RewindStoryTimeline(const ShatterRewindStoryConfig& c, float tempo) {
  Tempo = std::max(0.1f, tempo);
  const float k = 1.0f / Tempo;
  IntroEnd = k * c.introDuration;
  AmmoLand = k * c.ballFlight;
  SnapLand = AmmoLand + k * c.snapDuration;
  FireAt = SnapLand + k * c.fireLead;
  FadeDelay = FireAt + k * c.hold;
}

ParadeStoryTimeline::ParadeStoryTimeline(const FireworksParadeStoryConfig& c, const LoadingStoryConfig* shared,
                                         float tempo, int vardleLetters, int tovarLetters) {
  VardleLetters = std::max(1, vardleLetters);
  TovarLetters = std::max(1, tovarLetters);
  Tempo = std::max(0.1f, tempo);
  const float k = 1.0f / Tempo;
  LetterStart = k * c.letterStart;
  LetterPop = k * c.letterPop;
  TovarSlam = k * c.tovarSlam;
  VardleClusters = c.vardleClusters;
  TovarClusters = c.tovarClusters;
  VardleClusterInterval = k * c.clusterInterval;
  TovarClusterInterval = k * c.tovarClusterInterval;
  ClusterStagger = k * c.clusterStagger;
  // Stagger is zero here, so the second word waits for whole cluster intervals. Six letters with
  // the default clusters give 0.1 + 0.13 + 0.13 + 0.04 = 0.40.
  TovarStart = LetterStart + ClusterOffset(VardleLetters - 1, VardleClusters, VardleClusterInterval, 0.0f) +
               VardleClusterInterval + k * c.tovarGap;
  const float e = TovarStart + ClusterOffset(TovarLetters - 1, TovarClusters, TovarClusterInterval, ClusterStagger) +
                  TovarSlam;
  CannonStart = e + k * c.cannonLead;
  CannonRise = k * c.cannonRise;
  CannonPeekAt = CannonStart + 0.5f * CannonRise;
  CannonPeek = k * c.cannonPeekDuration;
  RocketStart = CannonStart + k * c.rocketLead;
  RocketPop = k * c.rocketPop;
  ConfettiStart = RocketStart + k * c.confettiLead;
  // The peek starts halfway through the rise and may outlast it, so shots wait for the later of
  // the two; zero peek degrees leave the rise alone to decide.
  ShotsFrom = std::max(CannonStart + CannonRise, c.cannonPeekDegrees > 0.0f ? CannonPeekAt + CannonPeek : 0.0f);
  RocketsFrom = RocketStart + RocketPop;
  const float confetti = shared ? shared->confettiDuration : LoadingStoryConfig{}.confettiDuration;
  IntroEnd = std::max({e,
                       LetterStart + ClusterOffset(VardleLetters - 1, VardleClusters, VardleClusterInterval,
                                                   ClusterStagger) + LetterPop,
                       RocketStart + RocketPop + 0.08f * k, RocketStart + k * c.confettiLead + k * confetti});
  AmmoLand = k * c.ammoFlightDuration;
  FireAt = AmmoLand + k * c.gulpDuration;
  FadeDelay = FireAt + k * c.hold;
  LaunchersRiseAt = 0.0f;
  LauncherRise = k * c.launcherRiseDuration;
  LauncherStagger = k * c.launcherRiseStagger;
  LaunchersUp = LaunchersRiseAt + LauncherRise + LauncherStagger;
}

float ParadeStoryTimeline::VardleLetterAt(int i) const {
  return LetterStart + ClusterOffset(i, VardleClusters, VardleClusterInterval, ClusterStagger);
}

float ParadeStoryTimeline::TovarLetterAt(int i) const {
  return TovarStart + ClusterOffset(i, TovarClusters, TovarClusterInterval, ClusterStagger);
}

// Delay of a letter from its word's start: one interval per earlier cluster, plus one stagger per
// earlier letter in its own cluster. Sizes below 1 count as 1. With {3, 3}, 0.13 and 0.025, index
// 4 gives 0.155.
float ParadeStoryTimeline::ClusterOffset(int index, const std::vector<int>& clusters, float interval, float stagger) {
  index = std::max(0, index);
  if (clusters.empty()) return static_cast<float>(index) * interval;
  int before = 0;
  for (std::size_t c = 0; c < clusters.size(); ++c) {
    const int size = std::max(1, clusters[c]);
    if (index < before + size) return static_cast<float>(c) * interval + static_cast<float>(index - before) * stagger;
    before += size;
  }
  // Letters beyond the listed clusters act as clusters of one: with {3, 3}, index 7 falls on 7 - 6
  // + 2 = 3 intervals.
  return static_cast<float>(index - before + static_cast<int>(clusters.size())) * interval;
}

// Letters outside the list report position 0 and size 1, which makes each of them both head and
// tail.
int ParadeStoryTimeline::ClusterPosition(int index, const std::vector<int>& clusters, int& size) {
  size = 1;
  index = std::max(0, index);
  if (clusters.empty()) return 0;
  int before = 0;
  for (int c : clusters) {
    const int s = std::max(1, c);
    if (index < before + s) {
      size = s;
      return index - before;
    }
    before += s;
  }
  return 0;
}

bool ParadeStoryTimeline::IsClusterHead(int index, const std::vector<int>& clusters) {
  int size = 1;
  return ClusterPosition(index, clusters, size) == 0;
}

bool ParadeStoryTimeline::IsClusterTail(int index, int count, const std::vector<int>& clusters) {
  // The word's last letter closes its cluster even when the word is too short to fill it.
  if (index >= count - 1) return true;
  int size = 1;
  const int pos = ClusterPosition(index, clusters, size);
  return pos == size - 1;
}

float ParadeStoryTimeline::Interval(float start, float end, float progress01) {
  return start + (end - start) * std::clamp(progress01, 0.0f, 1.0f);
}

// Grows at full alpha during rise, then shrinks by up to 15% while fading. Returns false with both
// outputs zero before the start and once the fade is over. The floor on fade avoids dividing by
// zero.
bool ParadeStoryTimeline::FlameEnvelope(float age, float rise, float fade, float startScale, float peakScale,
                                        float& scale, float& alpha) {
  scale = 0.0f;
  alpha = 0.0f;
  if (age < 0.0f) return false;
  if (age < rise) {
    const float u = 1.0f - age / std::max(rise, 0.0001f);
    scale = startScale + (peakScale - startScale) * std::clamp(1.0f - u * u, 0.0f, 1.0f);
    alpha = 1.0f;
    return true;
  }
  const float v = (age - rise) / std::max(fade, 0.0001f);
  if (v >= 1.0f) return false;
  scale = peakScale - 0.15f * peakScale * std::clamp(v, 0.0f, 1.0f);
  alpha = std::pow(1.0f - v, 1.5f);
  return true;
}

engine::Vector2 ParadeStoryTimeline::HiddenLaunchPoint(engine::Vector2 rest, float noseDeg, float offset) {
  return rest - NoseDir(noseDeg) * std::max(0.0f, offset);
}

engine::Vector2 ParadeStoryTimeline::RocketTarget(engine::Vector2 origin, float noseDeg, float cone01,
                                                  float coneDegrees, float distance, engine::Vector2 boundsMin,
                                                  engine::Vector2 boundsMax) {
  engine::Vector2 t = origin + NoseDir(noseDeg + std::clamp(cone01, -1.0f, 1.0f) * coneDegrees) * std::max(0.0f, distance);
  // Clamping per axis can pull the target out of the cone; boundsMin must not exceed boundsMax on
  // either axis.
  t.x = std::clamp(t.x, boundsMin.x, boundsMax.x);
  t.y = std::clamp(t.y, boundsMin.y, boundsMax.y);
  return t;
}

// Zero through the boost, then a smooth ramp to 1; a ramp of about zero switches at once.
float ParadeStoryTimeline::SteerWeight(float age, float boost, float ramp) {
  if (age <= boost) return 0.0f;
  if (ramp <= 0.0001f) return 1.0f;
  return Smooth(std::clamp((age - boost) / ramp, 0.0f, 1.0f));
}

float ParadeStoryTimeline::SteerHeading(float heading, float desired, float step) {
  // The remainder picks the shorter way round, in radians: from 3.0 to -3.0 the turn is about
  // +0.28, not -6. step must not be negative, and the returned heading is not wrapped.
  float diff = std::remainder(desired - heading, 2.0f * Pi);
  diff = std::clamp(diff, -step, step);
  return heading + diff;
}
