// The progress step that long file copies call so that a marquee dialog keeps moving. The layer
// that owns the dialogs installs it at start-up; without one (batch runs, tests) nothing runs.
#pragma once

#include <functional>
#include <utility>

class CopyProgress {
 public:
  using Step = std::function<void()>;

  static void Set(Step step) { Slot() = std::move(step); }
  static void Pulse() {
    if (Slot()) Slot()();
  }

 private:
  static Step& Slot() {
    static Step step;
    return step;
  }
};
