/*
 * Stateless helpers shared by the foot and the stacked column, so both use the same height
 * arithmetic. StackSegmentBottom feeds StackSegmentVisible for each segment, while
 * StackSegmentsNeeded gives the count a whole height calls for.
 */
#pragma once
// The rules of table feet, wheels and columns.

#include "gameplay/levels/TableFootTypes.h"

namespace Quorvel::Gameplay {

class TableFootMath {
 public:
  static bool UsesWheels(TableWheelPolicy policy, bool movesHorizontal, bool movesVertical);
  static float PinnedFootY(float footYAtAnchor, float travelOffsetMin);
  static float RollDegrees(float distance, float perimeter);
  static float ColumnHeight(float extensionBottomY, float tableUndersideY, float overlapTop);
  static float StackSegmentBottom(float topLocal, int index, float segmentHeight);
  static bool StackSegmentVisible(float bottomLocal, float segmentHeight);
  static int StackSegmentsNeeded(float topLocal, float segmentHeight);
};

}  // namespace Quorvel::Gameplay
