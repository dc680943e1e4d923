// The wall's drawing (the filled band with the patterned centre line, the feedback while it is
// drawn or edited, the selection rect) and its attribute command.
#include <algorithm>
#include <cmath>

#include "foundation/FreeSub.h"
#include "fw/core/Text.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/scale/Scale.h"
#include "model/shape/DragTracker.h"
#include "model/style/Style.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/StructureMember.h"
#include "shapes/structures/Wall.h"

namespace {

constexpr std::int32_t kActiveFill = 0x00FF00;
constexpr std::uint16_t kSolidFill = 1;

// The style's line colour to draw with; false when it has none.
bool LineColorOf(const kStyle& style, std::int32_t& rgb) {
  viColor color{viColor::kUnset, 0};
  if ((style.FlagBits & kStyle::kFlagNoLine) != 0 || !style.Qry_LineColor(color) ||
      !color.IsColor())
    return false;
  rgb = color.GetEffectiveRGB();
  return true;
}

}  // namespace

void seWall::RiraBand(SDC& dc, std::int32_t color, std::int32_t outlineWeight,
                      std::int32_t fillColor, std::int32_t centreColor) const {
  {
    kStyle band;
    band.SetLinePattern(0);
    band.SetLineWeight(outlineWeight);
    band.SetLineColorRgb(color, 0);
    band.SetFillColor(viColor(fillColor, 0), kSolidFill);
    const SDCStyleScope scope(dc, band);
    const std::array<SPoint, 4> corners = Qry_Outline();
    dc.RiraPolygon(corners.data(), static_cast<int>(corners.size()));
  }
  std::uint16_t pattern = 0;
  if (!Style.Qry_LinePattern(pattern) || pattern == 0) return;
  kStyle centre;
  centre.SetLineWeight(Qry_Thickness() / 3);
  centre.SetLinePattern(pattern);
  centre.SetLineColorRgb(centreColor, 0);
  const SDCStyleScope scope(dc, centre);
  olLn line(working_);
  line.Rira(dc);
}

void seWall::Rira(SDC& dc) {
  // Without a colour of its own the wall takes the line colour the enclosing styles put in
  // effect; the brush (the paper's white under a drawing's default style) only when that is none.
  std::int32_t color = 0;
  if (!LineColorOf(Style, color)) {
    color = static_cast<std::int32_t>(dc.penColor != fw::kNoColor ? dc.penColor : dc.brushColor);
  }
  RiraBand(dc, color, 0, color, viColor::kWhite);
}

void seWall::RiraActive(SDC& dc) {
  std::int32_t color = viColor::kBlack;
  if (!LineColorOf(Style, color)) color = viColor::kBlack;
  const auto weight = static_cast<std::int32_t>(std::floor(dc.luPerPixel * 3.0));
  RiraBand(dc, color, weight, kActiveFill, viColor::kBlack);
}

void seWall::RiraSelected(SDC& dc, int /*mode*/) {
  const cfRect rect = Qry_Rect();
  const auto& corners = rect.Rect().corners;
  dc.RiraPolygon(corners.data(), static_cast<int>(corners.size()));
}

int seWall::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  scStructure* parent = Qry_ParentStructure(*this, machine);
  if (parent != nullptr && parent->GetStyle().Qry_DragTracker() != nullptr) return 0;
  const int handled = kShape::Exec_shapeAttrib(event, machine);
  SDC* dc = event.Qry_Dc();
  kDrawing* drawing = machine.Qry_Drawing();
  if (fw::ToUpper(event.command) == L"LINEWIDTH" && (dc != nullptr || drawing != nullptr)) {
    const kScale& scale = dc != nullptr ? dc->scale : drawing->Qry_Scale();
    const double divisor = scale.divisor;
    // The ratios are exactly 1 when the real unit is the inch (the foot).
    const int minimum = RoundToInt(divisor * kScale::UnitRatio(kScale::kRealInch, scale.realUnit));
    const int maximum =
        RoundToInt(divisor * 10.0 * kScale::UnitRatio(kScale::kRealFoot, scale.realUnit));
    const int weight = Style.LineWeightLu;
    if (weight < minimum) {
      Style.SetLineWeight(minimum);
    } else if (weight > maximum) {
      Style.SetLineWeight(maximum);
    }
  }
  if (parent != nullptr) {
    parent->DropDimensionLines();
    if (kEventContext* context = event.Qry_Context())
      context->InvalidateLogicalRect(parent->Qry_ExtentRect(dc, 0));
    const ShapeIdPath& path = machine.Qry_Path();
    if (drawing != nullptr && !path.empty()) {
      if (kLayer* layer = drawing->FindLayerById(path.front()))
        parent->InheritStyle(&layer->GetStyle());
    }
  }
  return handled;
}
