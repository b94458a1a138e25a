/*
 * Holds precomputed times that a story reads while it builds its sequences, next to the static
 * curves, which need no instance. A default-constructed timeline has zero beats and a tempo of 1,
 * so Scale can divide before a config is applied. The config constructors fill the fields once;
 * later config changes need a new timeline.
 */
#pragma once
// The beat times of each story for one tempo (seconds from the start of the intro, or of the
// climax), and the small curves the stories share.

#include <vector>

#include "engine/math/Vector.h"

// Names suffice here because the configs are taken by reference or pointer; the source file
// includes their definitions.
class CannonShotStoryConfig;
class ShatterRewindStoryConfig;
class FireworksParadeStoryConfig;
class LoadingStoryConfig;

struct LoadingStoryTimeline {
  float Tempo = 1, BoardStart = 0, BoardLand = 0, VardleStart = 0, CannonStart = 0, IntroEnd = 0, AmmoLand = 0,
        FireAt = 0, SlamStart = 0, SlamLand = 0, FadeDelay = 0;

  LoadingStoryTimeline() = default;
  LoadingStoryTimeline(const CannonShotStoryConfig& c, float tempo);
  // Converts a duration written for tempo 1, so tempo 2 turns 0.3 into 0.15. The beat fields are
  // already scaled and must not pass through it again.
  float Scale(float seconds) const { return seconds / Tempo; }

  static engine::Vector2 AmmoPath(engine::Vector2 from, engine::Vector2 to, float arcHeight, float t);
  static float AmmoScale(float apex, float end, float t);
  static float Tremble(float progress01, float from);
};

struct RewindStoryTimeline {
  // IntroEnd runs on the intro's clock; the other beats run on the climax's, in the order listed.
  float Tempo = 1, IntroEnd = 0, AmmoLand = 0, SnapLand = 0, FireAt = 0, FadeDelay = 0;

  RewindStoryTimeline() = default;
  RewindStoryTimeline(const ShatterRewindStoryConfig& c, float tempo);
  float Scale(float seconds) const { return seconds / Tempo; }
};

struct ParadeStoryTimeline {
  float Tempo = 1;
  int VardleLetters = 1, TovarLetters = 1;
  float LetterStart = 0, LetterPop = 0, TovarStart = 0, TovarSlam = 0;
  // Copies of the config's lists, so letter times can be asked for after the config is gone.
  std::vector<int> VardleClusters, TovarClusters;
  float VardleClusterInterval = 0, TovarClusterInterval = 0, ClusterStagger = 0;
  // These count from the start of the intro, ShotsFrom and RocketsFrom included.
  float CannonStart = 0, CannonRise = 0, CannonPeekAt = 0, CannonPeek = 0, RocketStart = 0, RocketPop = 0,
        ConfettiStart = 0, IntroEnd = 0, ShotsFrom = 0, RocketsFrom = 0;
  float AmmoLand = 0, FireAt = 0, FadeDelay = 0, LaunchersRiseAt = 0, LauncherRise = 0, LauncherStagger = 0,
        LaunchersUp = 0;

  ParadeStoryTimeline() = default;
  ParadeStoryTimeline(const FireworksParadeStoryConfig& c, const LoadingStoryConfig* shared, float tempo,
                      int vardleLetters, int tovarLetters);
  float Scale(float seconds) const { return seconds / Tempo; }
  float VardleLetterAt(int i) const;
  float TovarLetterAt(int i) const;

  static float ClusterOffset(int index, const std::vector<int>& clusters, float interval, float stagger);
  static bool IsClusterHead(int index, const std::vector<int>& clusters);
  static bool IsClusterTail(int index, int count, const std::vector<int>& clusters);
  // Returns the place within the cluster and writes the cluster's length to size.
  static int ClusterPosition(int index, const std::vector<int>& clusters, int& size);

  // The loading barrage's curves.
  static float Interval(float start, float end, float progress01);
  static bool FlameEnvelope(float age, float rise, float fade, float startScale, float peakScale, float& scale,
                            float& alpha);
  static engine::Vector2 HiddenLaunchPoint(engine::Vector2 rest, float noseDeg, float offset);
  static engine::Vector2 RocketTarget(engine::Vector2 origin, float noseDeg, float cone01, float coneDegrees,
                                      float distance, engine::Vector2 boundsMin, engine::Vector2 boundsMax);
  // Takes seconds since launch and returns a weight from 0 to 1.
  static float SteerWeight(float age, float boost, float ramp);
  static float SteerHeading(float heading, float desired, float step);
};
