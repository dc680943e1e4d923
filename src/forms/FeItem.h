// The base of the in-place editors that the form entry window asks form items for. The window
// owns the editors it is given.
#pragma once

#include "fw/core/Object.h"

class feItem : public fw::Object {
 public:
  feItem() = default;
  feItem(const feItem&) = delete;
  feItem& operator=(const feItem&) = delete;
  ~feItem() override = default;
};
