/*
 * Pure arithmetic for feet, wheels and columns, with no state between calls. The column functions
 * measure heights upwards from the column's base, and stack segments are counted from the top
 * down, index 0 being the highest.
 */
#include "gameplay/levels/TableFootMath.h"

#include <algorithm>
#include <cmath>

namespace Quorvel::Gameplay {

bool TableFootMath::UsesWheels(TableWheelPolicy policy, bool movesHorizontal, bool movesVertical) {
  switch (policy) {
    case TableWheelPolicy::HorizontalOnly: return movesHorizontal;
    case TableWheelPolicy::AnyTranslation: return movesHorizontal || movesVertical;
    case TableWheelPolicy::Never: return false;
  }
  return false;
}

float TableFootMath::PinnedFootY(float footYAtAnchor, float travelOffsetMin) {
  // Only a downward offset moves the foot: an anchor height of 2 with a minimum of -0.5 gives 1.5,
  // and with 0.5 it stays 2.
  return footYAtAnchor + std::min(0.0f, travelOffsetMin);
}

float TableFootMath::RollDegrees(float distance, float perimeter) {
  return perimeter > 0.0001f ? distance / perimeter * 360.0f : 0.0f;
}

float TableFootMath::ColumnHeight(float extensionBottomY, float tableUndersideY, float overlapTop) {
  return tableUndersideY + overlapTop - extensionBottomY;
}

float TableFootMath::StackSegmentBottom(float topLocal, int index, float segmentHeight) {
  return topLocal - static_cast<float>(index + 1) * segmentHeight;
}

bool TableFootMath::StackSegmentVisible(float bottomLocal, float segmentHeight) {
  return bottomLocal + segmentHeight > 0.0f;
}

int TableFootMath::StackSegmentsNeeded(float topLocal, float segmentHeight) {
  if (segmentHeight <= 0.0001f) return 0;
  // The small subtraction stops rounding noise from asking for one more segment: 1.2 over 0.5
  // gives 3, while 1.00001 over 0.5 still gives 2. The checks below keep the cast to int in range.
  const double needed = std::ceil(static_cast<double>(topLocal) / segmentHeight - 0.0001);
  if (!std::isfinite(needed) || needed <= 0.0) return 0;
  return needed >= 1.0e9 ? 1000000000 : static_cast<int>(needed);
}

}  // namespace Quorvel::Gameplay
