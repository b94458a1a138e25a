/*
 * Holds plain tutorial settings with no methods: each member has its own in-class default, so a
 * default-constructed value is complete and single fields can be overwritten afterwards.
 */
#pragma once
// The older tutorial's settings asset; nothing reads it.

struct TutorialConfig {
  float typingSpeed = 0.03f;
  float hintOffsetHandUI = 60.0f;
  float hintOffsetHandLocal = 60.0f;
  float hintOffsetAbove = 60.0f;
  float boosterHintOffsetAboveGrid = 60.0f;
  float hintScreenEdgePadding = 20.0f;
  float hintGapBelowHudTop = 24.0f;
  float hintAnimDuration = 0.32f;
  float hintAnimMoveOffset = 22.0f;
  int levelUnlockExtraShelf = 5;
  int levelUnlockDrone = 7;
  int levelUnlockMagnet = 11;
  int levelUnlockZoom = 13;
  int levelUnlockRocket = 16;
  float wandTriggerDelay = 1.5f;
};
