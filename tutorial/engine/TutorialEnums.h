/*
 * Holds the choices a step makes about replay, overlay, hand and hint, plus the shape of a
 * spotlight hole, each paired with a list of its names.
 */
#pragma once
// The tutorial's enumerations (32-bit values, stored in step assets by number).

#include "engine/format/EnumNames.h"

namespace BaseUI::Tutorial {

// InheritSequence is resolved by TutorialSequence::ResolvePlayMode, which answers with the
// sequence's default.
enum class StepPlayMode : int { InheritSequence = 0, Once = 1, EveryTime = 2 };
QV_ENUM_NAMES(StepPlayMode, InheritSequence, Once, EveryTime)

enum class TutorialOverlayMode : int { None = 0, FourPanelHole = 1, SingleDarkPanel = 2 };
QV_ENUM_NAMES(TutorialOverlayMode, None, FourPanelHole, SingleDarkPanel)

enum class HandKind : int { Auto = 0, UI = 1, World = 2 };
QV_ENUM_NAMES(HandKind, Auto, UI, World)

enum class HintAnchor : int {
  // Assets keep the number, so changing an existing value would give stored steps another anchor;
  // an addition needs an unused number.
  None = 0,
  BottomCenter = 1,
  AboveTarget = 2,
  BelowBoard = 3,
  AboveWorldTarget = 4,
  BelowWorldTarget = 5,
  AboveBoard = 6,
  BelowHudTop = 7,
  Center = 8,
  BelowTarget = 9
};
QV_ENUM_NAMES(HintAnchor, None, BottomCenter, AboveTarget, BelowBoard, AboveWorldTarget, BelowWorldTarget, AboveBoard,
              BelowHudTop, Center, BelowTarget)

enum class HintStyle : int { Large = 0, Small = 1 };
QV_ENUM_NAMES(HintStyle, Large, Small)

enum class TutorialFocusShape : int { Circle = 0, RoundedRect = 1, Silhouette = 2 };
QV_ENUM_NAMES(TutorialFocusShape, Circle, RoundedRect, Silhouette)

}  // namespace BaseUI::Tutorial
