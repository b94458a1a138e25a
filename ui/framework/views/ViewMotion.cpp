/*
 * Gives motions sequences that keep playing when scaled time is paused.
 */
#include "ui/framework/views/ViewMotion.h"

#include "engine/core/Object.h"
#include "engine/tweens/Tweens.h"

engine::Sequence ViewMotion::NewSequence() {
  engine::Sequence s = engine::Tweens::MakeSequence();
  s.Unscaled().BindTo(Owner());
  return s;
}
