// The builders' handling of failing steps. Until it is armed a failure passes to the caller;
// once armed, a failing step is written to the run log as procedure + number + " (" + source +
// ") " + description + " " + system error code, and the builder goes on with its next step.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "vexslide/ooxml/VexError.h"
#include "vexslide/store/FailureText.h"
#include "vexslide/store/RunLog.h"

namespace vex {

class Shape;

// *shape; kErrNoSuchItem "Object variable not set: <what>" when it is null, for the steps that
// use a shape (of a slide or a report page) an earlier step may have failed to give.
template <class S>
S& RequireShape(S* shape, std::wstring_view what) {
  if (shape == nullptr) {
    throw VexError(kErrNoSuchItem, L"Object variable not set: " + std::wstring(what));
  }
  return *shape;
}

class StepLog {
 public:
  StepLog(RunLog& log, std::wstring_view procedure, bool armed = false)
      : log_(log), procedure_(procedure), armed_(armed) {}

  void Arm() { armed_ = true; }

  // Runs the step; true when it succeeded. Unarmed, a failure passes on.
  template <class F>
  bool Step(F&& step) {
    if (!armed_) {
      std::forward<F>(step)();
      return true;
    }
    try {
      std::forward<F>(step)();
      return true;
    } catch (const VexError& error) {
      Log(error);
    } catch (const std::exception& error) {
      Log(VexError(kErrBadArgument, Describe(error)));
    }
    return false;
  }

  // Writes the failure line for error.
  void Log(const VexError& error) { log_.LogProcessError(FailureText(procedure_, error)); }
  RunLog& Target() { return log_; }

 private:
  static std::wstring Describe(const std::exception& error);

  RunLog& log_;
  std::wstring procedure_;
  bool armed_;
};

}  // namespace vex
