// The drag tracker node: its start state and the dimension lines shown during the drag.
#include "model/shape/DragTracker.h"

#include <cstddef>
#include <utility>

#include "model/dc/SDC.h"
#include "model/geom/RectOps.h"
#include "model/shape/LinearHooks.h"

// Keeps what a drag started from and swaps the dimension lines on screen as the shape moves. Under
// XOR a second draw of a line erases the first, so between calls DimLines must match what the
// screen shows. UpdateDimLines therefore draws an old line again before changing it, then draws
// its new state once.
FW_IMPLEMENT_DYNAMIC(ksDragTracker, kBaseStyle)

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

void ksDragTracker::UpdateDimLines(std::vector<std::unique_ptr<fw::Object>>& newLines,
                                   SDC& window) {
  if (window.Dc() == nullptr) return;
  // Two empty lists go on to the full exchange below, which then draws nothing.
  if (newLines.size() == DimLines.size() && !newLines.empty()) {
    for (std::size_t i = 0; i < DimLines.size(); ++i) {
      fw::Object& shown = *DimLines[i];
      const fw::Object& fresh = *newLines[i];
      SPoint oldStart;
      SPoint oldEnd;
      SPoint newStart;
      SPoint newEnd;
      // Ends that cannot be read count as different, so such a line is redrawn. Labels are not
      // compared.
      const bool same = LinearHooks::DimLineEnds(shown, oldStart, oldEnd) &&
                        LinearHooks::DimLineEnds(fresh, newStart, newEnd) && oldStart == newStart &&
                        oldEnd == newEnd;
      if (same) continue;
      LinearHooks::RiraDimLineCached(shown, window);
      LinearHooks::CopyDimLine(shown, fresh);
      LinearHooks::RiraDimLineCached(shown, window);
    }
    newLines.clear();
    return;
  }
  // The old lines must be erased before the move, which deletes them.
  RedrawDimLines(window);
  DimLines = std::move(newLines);
  newLines.clear();
  RedrawDimLines(window);
}

void ksDragTracker::RedrawDimLines(SDC& window) {
  if (window.Dc() == nullptr) return;
  for (const auto& line : DimLines) {
    if (line) LinearHooks::RiraDimLineCached(*line, window);
  }
}
