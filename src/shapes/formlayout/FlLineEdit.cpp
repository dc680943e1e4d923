// Editing a form layout line inside its layout: the keyboard nudge (with Shift and Ctrl on a
// horizontal line everything below it follows) and the drag feedback.
#include <cmath>
#include <memory>
#include <vector>

#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdOffset.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/geom/RectOps.h"
#include "model/scale/Scale.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "model/shape/TouchScreen.h"
#include "resources/StringIds.h"
#include "shapes/formlayout/CmdRecalcFormLayout.h"
#include "shapes/formlayout/FlElement.h"
#include "shapes/formlayout/FlLine.h"
#include "shapes/formlayout/FormLayout.h"
#include "shapes/formlayout/LayoutMember.h"

namespace {

// Turns a nudge key into commands queued on the machine and draws the line while it is dragged. A
// command is addressed by the machine's current id path, so a shape's id is pushed, the command
// added and the id popped. With Shift and Ctrl on a horizontal line the handler climbs to the
// layout, walks its other lines and then two drawing layers, and at the end restores the path it
// was given.
void AddOffset(kCmdMachine& machine, std::int32_t dx, std::int32_t dy) {
  machine.AddCmd(std::make_unique<kCmdOffset>(machine.Qry_Drawing(), machine.Qry_Path(), dx, dy,
                                              std::wstring_view{}, ids::strings::kMoveShapeLabel));
}

void AddRecalc(kCmdMachine& machine, const flLine& line) {
  machine.AddCmd(std::make_unique<kCmdRecalcFormLayout>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                        line.Qry_Defined()));
}

// Every shape of the named layer whose bounds' vertical centre is below y gets the offset.
void OffsetLayerBelow(kCmdMachine& machine, kDrawing& drawing, const wchar_t* name, std::int32_t y,
                      std::int32_t dx, std::int32_t dy) {
  // The layer's id has to start the path, so the caller pops the layout's levels first. A missing
  // layer is skipped.
  kLayer* layer = drawing.FindLayerByName(name);
  if (layer == nullptr) return;
  machine.PushPath(layer->GetId());
  for (const auto& member : layer->Manager().Members()) {
    // y grows upward: with y 1000 a shape centred at 999 moves and one centred at 1000 stays.
    if (RectCenter(member->Qry_BoundRect()).y >= y) continue;
    machine.PushPath(member->GetId());
    AddOffset(machine, dx, dy);
    machine.PopPath();
  }
  machine.PopPath();
}

}  // namespace

// ---- Keys ----

int flLine::Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) {
  std::int32_t dx = 0;
  std::int32_t dy = 0;
  if (!NudgeOffset(event, event.ShiftDown() && !event.ControlDown(), dx, dy)) return 0;
  SDC* dc = event.Qry_Dc();
  AddOffset(machine, dx, dy);
  AddRecalc(machine, *this);
  if (!Qry_IsHorizontal() || !event.ShiftDown() || !event.ControlDown()) return 1;

  const ShapeIdPath saved = machine.Qry_Path();
  kDrawing* drawing = machine.Qry_Drawing();
  // Without the line's own id the path should name the layout; when it does not, the follow-up
  // below is skipped.
  machine.PopPath();
  kFormLayout* layout =
      drawing == nullptr || machine.Qry_Path().empty()
          ? nullptr
          : dynamic_cast<kFormLayout*>(drawing->Qry_ShapeByIdPath(
                machine.Qry_Path(), 0, static_cast<int>(machine.Qry_Path().size())));
  if (layout != nullptr) {
    const kScale& scale = dc != nullptr ? dc->scale : drawing->Qry_Scale();
    const std::int32_t y0 = defined_.Qry_StartPoint().y;
    // The margin lets a vertical line that ends on this line or slightly above it count as below.
    // If 144 converts to 50 and y0 is 1000, a line from 1000 down to 200 moves whole, while one
    // reaching up to 1500 stays.
    const std::int32_t y1 = y0 + scale.LuToRealRounded(144);
    std::vector<flLine*> lines;
    layout->Members().CollectLines(lines);
    for (flLine* line : lines) {
      if (line == this) continue;
      const SPoint a = line->Qry_Defined().Qry_StartPoint();
      const SPoint b = line->Qry_Defined().Qry_EndPoint();
      if (line->Qry_IsHorizontal()) {
        if (a.y >= y0) continue;
        machine.PushPath(line->GetId());
        AddOffset(machine, dx, dy);
        AddRecalc(machine, *line);
        machine.PopPath();
      } else if (line->Qry_IsVertical() && a.y < y1 && b.y < y1) {
        machine.PushPath(line->GetId());
        AddOffset(machine, dx, dy);
        machine.PopPath();
      } else if (line->Qry_IsVertical()) {
        // This line reaches above the margin and stays; just its tags centred under y1 are nudged.
        std::vector<flElement*> tags;
        layout->Members().ElementsOfLine(line->GetId(), tags);
        for (flElement* tag : tags) {
          if (RectCenter(tag->Qry_BoundRect()).y >= y1) continue;
          machine.PushPath(tag->GetId());
          // The qualified call runs flElement's handler even where the tag's class overrides it,
          // and hands over the key event instead of dx and dy.
          tag->flElement::Ntfy_keyboard(event, machine);
          machine.PopPath();
        }
      }
    }
    machine.PopPath();
    machine.PopPath();
    OffsetLayerBelow(machine, *drawing, L"Form Lines", y0, dx, dy);
    OffsetLayerBelow(machine, *drawing, L"Form Entry", y0, dx, dy);
  }
  while (!machine.Qry_Path().empty()) machine.PopPath();
  // Rebuilds the path from empty, so the caller gets it back whether or not a layout was found.
  for (const std::int32_t id : saved) machine.PushPath(id);
  return 1;
}

// ---- Dragging ----

void flLine::RiraDragFeedback(SDC& dc, const std::array<SPoint, 4>& /*shownQuad*/,
                              const olLn& shownSegment) {
  effective_.Rira(dc);
  olLn before(shownSegment);
  before.Rira(dc);
}

// Empty, so this call changes neither segment.
void flLine::DragOffset(const SPoint& /*point*/) {}
