// The failure regimes of a run. Each step runs through the guard, which decides what a failure
// of the step does: end the run silently, skip the step, send the run to its error exit, or skip
// the step and keep the failure as the run's current error (until it is cleared).
#pragma once

#include <optional>
#include <utility>

#include "vexslide/ooxml/VexError.h"

namespace vex {

class StepGuard {
 public:
  enum class Regime {
    kSilent,  // a failure ends the run at once, with no log and no message
    kSkip,    // a failure skips the step; the run goes on with its result empty
    kStop,    // a failure sends the run to the error exit
    kIgnore,  // a failure skips the step and stays the current error
  };

  // Thrown out of Step() under kSilent and kStop; the run catches it at its top.
  struct SilentEnd {};
  struct ErrorExit {};

  struct Failure {
    VexError error;
    int step;
  };

  // A change of regime starts with no current error.
  void SetRegime(Regime regime) {
    if (regime != regime_) current_.reset();
    regime_ = regime;
  }

  // Runs the step. True when it succeeded; false when it failed and the regime lets the run go
  // on.
  template <class F>
  bool Step(int number, F&& step) {
    try {
      std::forward<F>(step)();
      return true;
    } catch (const VexError& error) {
      Fail(number, error);
    } catch (const std::exception& error) {
      Fail(number, VexError(kErrBadArgument, Describe(error)));
    }
    return false;
  }

  // Records a failure found by an explicit check, as a failing step would.
  void Fail(int number, const VexError& error);
  // Records a failure as the current error whatever the regime.
  void Record(int number, const VexError& error) { current_ = Failure{error, number}; }

  const std::optional<Failure>& Current() const { return current_; }
  // The current error's number, 0 when there is none.
  std::int32_t CurrentNumber() const { return current_ ? current_->error.Number() : 0; }
  void Clear() { current_.reset(); }

 private:
  static std::wstring Describe(const std::exception& error);

  Regime regime_ = Regime::kSilent;
  std::optional<Failure> current_;
};

}  // namespace vex
