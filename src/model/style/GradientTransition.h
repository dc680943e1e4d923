// One stop of a linear colour blend: the colour-list key it came from, its position along the
// blend (0.0 at the start, 1.0 at the end) and its colour. Handed from a fill to the drawing
// context; never stored.
#pragma once

#include <cstdint>
#include <vector>

#include "fw/core/Object.h"
#include "model/style/ViColor.h"

class GradientTransition : public fw::Object {
 public:
  GradientTransition() = default;
  GradientTransition(std::int16_t key, double position, const viColor& color)
      : Key(key), Position(position), Color(color) {}

  std::int16_t Key = 0;
  double Position = 0.0;
  viColor Color;
};

// The stops of one blend in the order they are laid out.
using GradientTransitionList = std::vector<GradientTransition>;
