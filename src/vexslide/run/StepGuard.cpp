// The run's failure regimes.
#include "vexslide/run/StepGuard.h"

#include "fw/core/Text.h"

namespace vex {

void StepGuard::Fail(int number, const VexError& error) {
  Record(number, error);
  switch (regime_) {
    case Regime::kSilent:
      throw SilentEnd{};
    case Regime::kStop:
      throw ErrorExit{};
    case Regime::kSkip:
    case Regime::kIgnore:
      break;
  }
}

std::wstring StepGuard::Describe(const std::exception& error) {
  return fw::Utf8ToWide(error.what());
}

}  // namespace vex
