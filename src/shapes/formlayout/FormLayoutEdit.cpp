// The form layout in the editor: what its children do on a right release and a Ctrl move, the
// attribute words and the end of a drag.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>

#include "foundation/Log.h"
#include "fw/core/Text.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/CmdOffset.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/geom/RectOps.h"
#include "model/scale/Scale.h"
#include "model/shape/DragTracker.h"
#include "model/shape/TouchScreen.h"
#include "model/style/Style.h"
#include "resources/StringIds.h"
#include "shapes/formlayout/FlElement.h"
#include "shapes/formlayout/FlInline.h"
#include "shapes/formlayout/FlLine.h"
#include "shapes/formlayout/FormLayout.h"
#include "shapes/formlayout/FormLayoutDragOut.h"

namespace {

// Decides what the layout does with attribute words and with the end of a drag. Width and text
// words are dealt with here and the others go to kShape, with a Recalc afterwards unless the width
// word was refused. A finished child drag first corrects the tags of a resized line and then sorts
// the lines, while a drag of the whole layout ends in one queued offset.
const kScale* ScaleOf(const kEvent& event, kCmdMachine& machine) {
  if (const SDC* dc = event.Qry_Dc()) return &dc->scale;
  if (const kDrawing* drawing = machine.Qry_Drawing()) return &drawing->Qry_Scale();
  return nullptr;
}

}  // namespace

// ---- Mouse ----

bool kFormLayout::Qry_TakesRightUp(const kShape& child) const {
  return dynamic_cast<const flInline*>(&child) == nullptr;
}

void kFormLayout::HandOverDrag(kShape& child, kEventContext& context) {
  if (const auto* line = dynamic_cast<const flLine*>(&child))
    form_layout_drag::HandOver(*line, context);
}

// ---- Commands ----

int kFormLayout::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  if (event.command == L"LINEWIDTH") {
    const kScale* scale = ScaleOf(event, machine);
    // The lower limit is a quarter of the converted 20, in whole units: 50 gives 12. Without a
    // scale it is 0.
    const std::int32_t least = scale != nullptr ? scale->LuToRealRounded(20) / 4 : 0;
    if (!SetWidthWord(event, machine, least, Style.LineWeightLu)) return 1;
    Recalc();
    return 1;
  }
  // Returns 0 without passing the word to kShape, so the caller sees it as not handled here.
  if (event.command == L"SETTEXT") {
    Recalc();
    return 0;
  }
  const int handled = kShape::Exec_shapeAttrib(event, machine);
  Recalc();
  return handled;
}

// ---- Dragging ----

void kFormLayout::FinishChildDrag(kShape& child, int kind, double lengthBefore) {
  auto* line = dynamic_cast<flLine*>(&child);
  if (line == nullptr) return;
  if (kind == flLine::kDragStart || kind == flLine::kDragEnd) {
    const double before = lengthBefore;
    const double after = line->Qry_Effective().Qry_Length();
    // Equal lengths need no correction, and a line of length 0 would divide by zero.
    if (after != before && after > 0.0) {
      std::vector<flElement*> tags;
      coll_.ElementsOfLine(line->GetId(), tags);
      for (flElement* tag : tags) {
        tag->AttachToLine(*line);
        const double p = tag->Qry_Position();
        // The position is a fraction of the length from the start, recalculated to hold the tag's
        // distance from the end that did not move. On a line cut from 100 to 80, a tag at 0.5 goes
        // to (50 - 20) / 80 = 0.375 when the start was dragged, still 50 from the end, and to 50 /
        // 80 = 0.625 when the end was dragged.
        tag->SetPosition(kind == flLine::kDragStart ? (p * before - (before - after)) / after
                                                    : p * before / after);
      }
    }
  }
  SortLines();
}

void kFormLayout::FinishWholeDrag(kCmdMachine& machine, std::int32_t dx, std::int32_t dy) {
  RefreshGeometry();
  machine.AddCmd(std::make_unique<kCmdOffset>(machine.Qry_Drawing(), machine.Qry_Path(), dx, dy,
                                              std::wstring_view{}, ids::strings::kMoveShapeLabel));
}
