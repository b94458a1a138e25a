#pragma once
// A ribbon through the last points pushed into it, narrowing and changing colour from the
// newest point (the head, in the graphic's own colour) to the oldest (the tail).

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Graphic.h"

class UITrailGraphic : public engine::Graphic {
 public:
  int capacity = 16;
  float headWidth = 16;
  float tailWidth = 0;
  engine::Color tailColor{1.0f, 0.45f, 0.1f, 0.0f};
  float minSegment = 6;
  engine::Color midColor{0, 0, 0, 0};
  float midPosition = 0.4f;
  float flickerAmount = 0;

  int Count() const { return count_; }
  float Fade() const { return fade_; }
  void SetFade(float value);
  void SetFlickerPhase(float value);

  void Configure(int points, float head, float tail, engine::Color headColor, engine::Color tail01, float segment);
  void Configure(int points, float head, float tail, engine::Color headColor, engine::Color mid, float midAt,
                 engine::Color tail01, float segment, float flicker);
  void Clear();
  void Push(engine::Vector2 localPos);
  // Point i counted from the newest (0 is the head).
  engine::Vector2 PointFromHead(int i) const;

 protected:
  void OnPopulateMesh(engine::UiVertexHelper& vh) override;

 private:
  engine::Color ColorAt(float t) const;

  std::vector<engine::Vector2> ring_;
  int count_ = 0;
  int head_ = -1;
  float fade_ = 1;
  float flickerPhase_ = 0;
  bool useMid_ = false;
};
