// The transient node that holds the state of a shape being dragged: where and how the drag
// started, the shape's state at the start, and the dimension lines shown meanwhile.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/GlobalBlock.h"
#include "foundation/SPoint.h"
#include "model/style/BaseStyle.h"

class ksDragTracker : public kBaseStyle {
  FW_DECLARE_DYNAMIC(ksDragTracker)

 public:
  // Values of the dragging shape's handle (a value, then integers such as the handle index).
  struct DragHandleParams {
    double value = 0.0;
    std::array<std::int32_t, 8> ints{};
  };

  // The last point before the dragging shape sets one.
  static constexpr std::int32_t kNoPoint = 2147483647;

  // Pivot = the centre of the bounds; current point = start point.
  ksDragTracker(std::int32_t kind, std::unique_ptr<GlobalBlock> snapshot, const LRect& extent,
                const LRect& bounds, const SPoint& point);
  ~ksDragTracker() override;

  [[nodiscard]] ksDragTracker* Qry_DragTracker() override;
  [[nodiscard]] const ksDragTracker* Qry_DragTracker() const override;

  // Replaces the shown dimension lines by the new ones, drawn on the window's context with XOR
  // from their cached bitmaps (LinearHooks). With as many new lines as shown ones (at least
  // one), a shown line whose ends differ from its new line's is drawn once more (removing it),
  // takes the new line's geometry and label and is drawn again; the new lines are deleted.
  // Otherwise the shown lines are removed and deleted and the new ones moved in and drawn. The
  // new list is empty afterwards. Without a device on the context nothing changes.
  void UpdateDimLines(std::vector<std::unique_ptr<fw::Object>>& newLines, SDC& window);
  // Draws every shown dimension line once more (which removes it from the screen).
  void RedrawDimLines(SDC& window);

  std::int32_t DragKind = 0;
  DragHandleParams HandleParams;
  // The shape's state at the start; null once the drag end has taken it.
  std::unique_ptr<GlobalBlock> StartSnapshot;
  LRect StartExtent;
  LRect StartBounds;
  SPoint StartPoint;
  SPoint CurrentPoint;
  SPoint Pivot;
  SPoint LastPoint{kNoPoint, kNoPoint};
  // An object of the dragging shape.
  std::unique_ptr<fw::Object> Aux;
  // The dimension lines shown during the drag.
  std::vector<std::unique_ptr<fw::Object>> DimLines;
};
