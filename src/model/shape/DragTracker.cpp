// The drag tracker node: its start state and the dimension lines shown during the drag.
#include "model/shape/DragTracker.h"

#include <mutex>

#include "foundation/Log.h"
#include "model/geom/RectOps.h"

FW_IMPLEMENT_DYNAMIC(ksDragTracker, kBaseStyle)

namespace {

void LogDimLinesNotAvailable(std::once_flag& once, const char* where) {
  std::call_once(once, [where] { KLOG(Log::kWrn, where, "dimension lines not available"); });
}

}  // namespace

ksDragTracker::ksDragTracker(std::int32_t kind, std::unique_ptr<GlobalBlock> snapshot,
                             const LRect& extent, const LRect& bounds, const SPoint& point)
    : DragKind(kind),
      StartSnapshot(std::move(snapshot)),
      StartExtent(extent),
      StartBounds(bounds),
      StartPoint(point),
      CurrentPoint(point),
      Pivot(RectCenter(bounds)) {}

ksDragTracker::~ksDragTracker() = default;

ksDragTracker* ksDragTracker::Qry_DragTracker() { return this; }

const ksDragTracker* ksDragTracker::Qry_DragTracker() const { return this; }

void ksDragTracker::UpdateDimLines(std::vector<std::unique_ptr<fw::Object>>& /*newLines*/,
                                   SDC& /*window*/) {
  // Without the screen and memory devices nothing changes.
  static std::once_flag once;
  // WAITS(dimension lines): draws the dimension lines.
  LogDimLinesNotAvailable(once, "ksDragTracker::UpdateDimLines");
}

void ksDragTracker::RedrawDimLines(SDC& /*window*/, void* /*screenDevice*/,
                                   void* /*memoryDevice*/) {
  static std::once_flag once;
  LogDimLinesNotAvailable(once, "ksDragTracker::RedrawDimLines");
}
