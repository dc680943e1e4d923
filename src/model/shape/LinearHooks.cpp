// The table of what the model asks of the linear shape above it.
#include "model/shape/LinearHooks.h"

#include <atomic>
#include <string_view>
#include <utility>

#include "foundation/Log.h"
#include "model/figure/OutlineFigure.h"
#include "model/shape/Shape.h"

namespace {

// Null hooks: the shape library is not there (a run of the model alone).
void LogMissing(std::atomic<bool>& logged, std::string_view what) {
  // The flag belongs to the calling function, so each caller logs its own first miss, even where
  // several share the wording "dimension lines".
  Log::NotAvailableOnce(logged, "LinearHooks", what);
}

std::unique_ptr<kShape> Missing(std::atomic<bool>& logged, std::string_view what) {
  LogMissing(logged, what);
  return nullptr;
}

}  // namespace

LinearHooks& LinearHooks::Get() {
  // Built on the first call with every hook null, and shared by all callers. The hooks are plain
  // pointers without a lock, so they have to be installed before other threads call through them.
  static LinearHooks hooks;
  return hooks;
}

std::unique_ptr<kShape> LinearHooks::NewFromOutline(std::unique_ptr<outlineFigure> outline) {
  // Tested before the hook, so a null outline is not logged as a missing shape library.
  if (!outline) return nullptr;
  static std::atomic<bool> logged{false};
  // The hook is read once into a local, so the test and the call use the same pointer.
  const auto make = Get().fromOutline;
  // Only one branch runs, so the outline is moved out only when there is a hook to take it.
  return make != nullptr ? make(std::move(outline)) : Missing(logged, "linear shape wrapper");
}

std::unique_ptr<kShape> LinearHooks::NewLine(const SPoint& start, const SPoint& end) {
  static std::atomic<bool> logged{false};
  const auto make = Get().line;
  return make != nullptr ? make(start, end) : Missing(logged, "linear shapes");
}

std::unique_ptr<kShape> LinearHooks::NewDefaultLine(kDrawing& drawing, std::int32_t layerId) {
  static std::atomic<bool> logged{false};
  const auto make = Get().defaultLine;
  return make != nullptr ? make(drawing, layerId) : Missing(logged, "default lines");
}

std::unique_ptr<kShape> LinearHooks::NewDimensionLine(kDrawing& drawing, std::int32_t layerId) {
  static std::atomic<bool> logged{false};
  const auto make = Get().dimensionLine;
  return make != nullptr ? make(drawing, layerId) : Missing(logged, "dimension lines");
}

std::unique_ptr<kShape> LinearHooks::NewSymbolLine(const kLayer& layer, const kScale& scale) {
  static std::atomic<bool> logged{false};
  const auto make = Get().symbolLine;
  // Null can come from the hook itself, for a layer without a linear member, or from a missing
  // hook; only the second is logged.
  return make != nullptr ? make(layer, scale) : Missing(logged, "symbol lines");
}

std::unique_ptr<kShape> LinearHooks::NewCallout(const SPoint& start, const SPoint& end) {
  static std::atomic<bool> logged{false};
  const auto make = Get().callout;
  return make != nullptr ? make(start, end) : Missing(logged, "callouts");
}

std::unique_ptr<kShape> LinearHooks::NewStripe(std::unique_ptr<outlineFigure> outline) {
  // As in NewFromOutline, a null outline returns early and leaves the log flag unused.
  if (!outline) return nullptr;
  static std::atomic<bool> logged{false};
  const auto make = Get().stripe;
  return make != nullptr ? make(std::move(outline)) : Missing(logged, "free stripes");
}

std::unique_ptr<kShape> LinearHooks::NewParkingStalls(const kScale& scale, const SPoint& start,
                                                      const SPoint& end) {
  static std::atomic<bool> logged{false};
  const auto make = Get().parkingStalls;
  return make != nullptr ? make(scale, start, end) : Missing(logged, "parking stalls");
}

std::unique_ptr<kShape> LinearHooks::NewMeasuringTape(const SPoint& start, const SPoint& end) {
  static std::atomic<bool> logged{false};
  const auto make = Get().measuringTape;
  return make != nullptr ? make(start, end) : Missing(logged, "measuring tapes");
}

bool LinearHooks::WhitenTape(kShape& shape) {
  const auto whiten = Get().whitenTape;
  // False covers both a missing hook and a shape that is no tape; in either case the shape is
  // unchanged.
  return whiten != nullptr && whiten(shape);
}

bool LinearHooks::SetOutline(kShape& shape, std::unique_ptr<outlineFigure> outline) {
  const auto set = Get().setOutline;
  // The outline is used up either way: without a hook it is destroyed with the parameter, so a
  // caller cannot try again with it after false.
  return set != nullptr && set(shape, std::move(outline));
}

void LinearHooks::RiraDimLineCached(fw::Object& line, SDC& dc) {
  static std::atomic<bool> logged{false};
  // Without the hook the drawing call and the erasing call both do nothing, so the XOR pair stays
  // balanced.
  if (const auto draw = Get().riraDimLineCached) {
    draw(line, dc);
  } else {
    LogMissing(logged, "dimension lines");
  }
}

bool LinearHooks::DimLineEnds(const fw::Object& line, SPoint& start, SPoint& end) {
  static std::atomic<bool> logged{false};
  // When the hook is missing, start and end are not written, so they may be read only after true.
  if (const auto ends = Get().dimLineEnds) return ends(line, start, end);
  LogMissing(logged, "dimension lines");
  return false;
}

void LinearHooks::CopyDimLine(fw::Object& target, const fw::Object& source) {
  static std::atomic<bool> logged{false};
  // Nothing is returned, so a caller cannot tell that the target kept its old geometry and label.
  if (const auto copy = Get().copyDimLine) {
    copy(target, source);
  } else {
    LogMissing(logged, "dimension lines");
  }
}

// Counter tops.
const outlineFigure* LinearHooks::LineOutline(const kShape& shape) {
  // The result is a borrowed pointer that the caller must not delete. A missing hook is not logged
  // here.
  const auto outline = Get().lineOutline;
  return outline != nullptr ? outline(shape) : nullptr;
}
