// Turns and points as the figure writers write them.
#include <atomic>
#include <cmath>

#include "fw/core/CNumber.h"
#include "fw/core/Diagnostics.h"
#include "plotvane/FigureWriters.h"
#include "plotvane/Number.h"

namespace plotvane {

namespace {

// Equals pi / 180, so dividing a turn by it gives degrees.
constexpr double kRadiansPerDegree = 0.017453292519943295;

}  // namespace

double FiniteTurn(double radians) {
  if (std::isfinite(radians)) return radians;
  static std::atomic<bool> recorded{false};
  // The exchange sets the flag and returns its old value in one step, so only one of several
  // concurrent threads writes the record.
  if (!recorded.exchange(true)) {
    fw::Diagnostics::Write(fw::Diagnostics::kWarning, "plotvane::FiniteTurn", __FILE__, __LINE__,
                           L"A figure's rotation is not a number; it is written as 0.");
  }
  return 0.0;
}

std::wstring SvgPointText(const SPoint& point) {
  return IntegerText(point.x) + L',' + IntegerText(point.y);
}

std::wstring TurnDegreesText(double radians, int decimals) {
  // A turn of pi / 2 with 2 decimals becomes "90.00", and a NaN becomes "0.00".
  double degrees = FiniteTurn(radians) / kRadiansPerDegree;
  if (degrees == 360.0) degrees = 0.0;
  return fw::FormatFixed(degrees, decimals);
}

}  // namespace plotvane
