// The form layout line's model: construction, the record and the state snapshot, the outline
// quadrilateral and rect, the visible pieces, drawing, hit tests, handles and the attribute
// command.
#include "shapes/formlayout/FlLine.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "fw/core/CNumber.h"
#include "fw/core/Text.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/CfRect.h"
#include "model/scale/Scale.h"
#include "model/shape/HandleCache.h"
#include "model/style/Style.h"
#include "shapes/formlayout/FlElement.h"
#include "shapes/formlayout/FormLayout.h"
#include "shapes/formlayout/LayoutMember.h"

FW_IMPLEMENT_SERIAL(flLine, kShape, 1)

namespace {

// The leading decimal number of the property, 0 without one.
double PropertyNumber(const kShape& shape, std::uint16_t id) {
  return fw::LeadingDecimalSaturated(shape.Qry_StoredProperty(id));
}

// The side's ends moved away from each other by the two properties (an empty one leaves its end).
void Lengthen(SPoint& start, SPoint& end, const kShape& shape, std::uint16_t startId,
              std::uint16_t endId) {
  const SPoint from = start;
  const SPoint to = end;
  if (!shape.Qry_StoredProperty(startId).empty())
    start.MoveToward(to, -PropertyNumber(shape, startId));
  if (!shape.Qry_StoredProperty(endId).empty()) end.MoveToward(from, -PropertyNumber(shape, endId));
}

bool SameSegment(const olLn& a, const olLn& b) {
  return a.Qry_StartPoint() == b.Qry_StartPoint() && a.Qry_EndPoint() == b.Qry_EndPoint();
}

}  // namespace

flLine::flLine() = default;

flLine::flLine(const SPoint& start, const SPoint& end)
    : defined_(start, end), effective_(start, end) {}

flLine::~flLine() = default;

int flLine::Qry_Width() const {
  return (Style.FlagBits & kStyle::kFlagNoLine) != 0 ? 0 : Style.LineWeightLu;
}

bool flLine::Qry_IsVertical() const {
  return defined_.Qry_StartPoint().x == defined_.Qry_EndPoint().x;
}

bool flLine::Qry_IsHorizontal() const {
  return defined_.Qry_StartPoint().y == defined_.Qry_EndPoint().y;
}

// ---- Record ----

void flLine::Serialize(fw::Archive& archive) {
  fw::SerializeSchema(archive, kSchema, L"flLine");
  if (archive.IsStoring()) {
    archive << static_cast<std::uint8_t>(flags_ != 0 ? 1 : 0);
    if (flags_ != 0) archive << flags_;
  } else {
    flags_ = 0;
    if (archive.Read<std::uint8_t>() != 0) archive >> flags_;
  }
  kShape::Serialize(archive);
  SerializeSegments(archive);
}

void flLine::SerializeState(fw::Archive& archive) { SerializeSegments(archive); }

void flLine::SerializeSegments(fw::Archive& archive) {
  if (archive.IsStoring()) {
    const bool same = SameSegment(defined_, effective_);
    archive << static_cast<std::uint8_t>(same ? 1 : 0);
    defined_.Serialize(archive);
    if (!same) effective_.Serialize(archive);
    return;
  }
  const auto same = archive.Read<std::uint8_t>();
  defined_.Serialize(archive);
  if (same != 0) {
    effective_ = defined_;
  } else {
    effective_.Serialize(archive);
  }
}

kShape::ExtFlagWord flLine::Qry_ExtFlags() { return {kFlagWord, &flags_}; }

// ---- Geometry ----

std::array<SPoint, 4> flLine::Qry_OutlineQuad() const {
  const SPoint start = effective_.Qry_StartPoint();
  const SPoint end = effective_.Qry_EndPoint();
  SPoint n0 = start;
  SPoint n1 = end;
  SPoint o0 = start;
  SPoint o1 = end;
  const int half = Qry_HalfWidth();
  if (half != 0) {
    const SPoint moved = effective_.Qry_OffsetPoint(start, half);
    const std::int64_t dx = std::int64_t{moved.x} - start.x;
    const std::int64_t dy = std::int64_t{moved.y} - start.y;
    const auto at = [](const SPoint& p, std::int64_t x, std::int64_t y) {
      return SPoint(
          static_cast<std::int32_t>(std::clamp<std::int64_t>(p.x + x, INT32_MIN, INT32_MAX)),
          static_cast<std::int32_t>(std::clamp<std::int64_t>(p.y + y, INT32_MIN, INT32_MAX)));
    };
    n0 = at(start, dx, dy);
    n1 = at(end, dx, dy);
    o0 = at(start, -dx, -dy);
    o1 = at(end, -dx, -dy);
  }
  if (start != end) {
    Lengthen(n0, n1, *this, kPropExtStartN, kPropExtStopN);
    Lengthen(o0, o1, *this, kPropExtStartO, kPropExtStopO);
  }
  return {n0, n1, o1, o0};
}

LRect flLine::Qry_OutlineRect() const {
  const auto length = static_cast<std::int64_t>(std::ceil(defined_.Qry_Length()));
  const int width = Qry_Width();
  const cfRect rect(defined_.Qry_MidPoint(),
                    static_cast<std::int32_t>(std::min<std::int64_t>(length + width, INT32_MAX)),
                    width,
                    kFullTurn - AngleOfLine(defined_.Qry_StartPoint(), defined_.Qry_EndPoint()));
  return rect.Qry_BoundRect();
}

void flLine::Qry_VisiblePieces(const kFormLayout& layout, std::vector<olLn>& out) const {
  std::vector<flElement*> tags;
  layout.Members().ElementsOfLine(GetId(), tags);
  if (tags.empty()) {
    out.push_back(effective_);
    return;
  }
  const double length = defined_.Qry_Length();
  SPoint running = effective_.Qry_StartPoint();
  for (std::size_t i = 0; i < tags.size(); ++i) {
    const flElement& tag = *tags[i];
    const olLn span = tag.Qry_Segment();
    if (i > 0 || length * tag.Qry_Position() > tag.Qry_Length() / 2)
      out.emplace_back(running, span.Qry_StartPoint());
    running = span.Qry_EndPoint();
  }
  const flElement& last = *tags.back();
  if (length - last.Qry_Length() / 2 > length * last.Qry_Position())
    out.emplace_back(running, effective_.Qry_EndPoint());
}

bool flLine::Qry_WithinDrawnWidth(const SPoint& point) const {
  return defined_.Qry_Distance(point) - Qry_HalfWidth() <= 0.0;
}

// ---- Geometry edits ----

void flLine::Transform(const kMatrix& matrix) {
  defined_.Transform(matrix);
  effective_.Transform(matrix);
}

void flLine::Scale(double factor) {
  Style.Scale(factor);
  defined_.Scale(factor);
  effective_.Scale(factor);
}

void flLine::Offset(std::int32_t dx, std::int32_t dy) {
  defined_.Offset(dx, dy);
  effective_.Offset(dx, dy);
}

void flLine::RotateAbout(double radians, const SPoint& pivot) {
  defined_.RotateAbout(radians, pivot);
  effective_.RotateAbout(radians, pivot);
}

// ---- Drawing ----

void flLine::Rira(SDC& dc) {
  viColor color{viColor::kUnset, 0};
  std::int32_t rgb = 0;
  if (Style.Qry_LineColor(color) && color.IsColor()) {
    rgb = color.GetEffectiveRGB();
  } else {
    rgb = static_cast<std::int32_t>(dc.penColor != fw::kNoColor ? dc.penColor : 0);
  }
  kStyle fill;
  fill.SetLinePattern(0);
  fill.SetLineWeight(0);
  fill.SetLineColorRgb(rgb, 0);
  fill.SetFillColor(viColor(rgb, 0), 1);
  const SDCStyleScope scope(dc, fill);
  const std::array<SPoint, 4> corners = Qry_OutlineQuad();
  dc.RiraPolygon(corners.data(), static_cast<int>(corners.size()));
}

void flLine::RiraActive(SDC& dc) { effective_.RiraActive(dc); }

// ---- Queries ----

LRect flLine::Qry_BoundRect() const {
  const std::array<SPoint, 4> corners = Qry_OutlineQuad();
  LRect box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const SPoint& corner : corners) {
    box.left = std::min(box.left, corner.x);
    box.right = std::max(box.right, corner.x);
    box.bottom = std::min(box.bottom, corner.y);
    box.top = std::max(box.top, corner.y);
  }
  return box;
}

void flLine::CollectHandles(SDC& dc) {
  if (ksHandleCache* cache = Style.Qry_HandleCache()) effective_.BuildHandles(dc, cache->Handles);
}

bool flLine::Qry_HitOutline(const SPoint& point, double tolerance) const {
  return effective_.Qry_OnEdge(point,
                               std::max(tolerance, static_cast<double>(Qry_HalfWidth() + 1)));
}

double flLine::Qry_Distance(const SPoint& point) const {
  return std::max(effective_.Qry_Distance(point) - Qry_HalfWidth(), 0.0);
}

std::unique_ptr<kShape> flLine::Clone(CloneContext* /*context*/) const {
  auto line = std::make_unique<flLine>();
  line->defined_ = defined_;
  line->effective_ = effective_;
  line->CopyAttributes(*this);
  line->flags_ = 0;
  return line;
}

// ---- The attribute command ----

int flLine::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  const int handled = kShape::Exec_shapeAttrib(event, machine);
  if (fw::ToUpper(event.command) != L"LINEWIDTH") return handled;
  SDC* dc = event.Qry_Dc();
  kDrawing* drawing = machine.Qry_Drawing();
  if (dc != nullptr || drawing != nullptr) {
    const kScale& scale = dc != nullptr ? dc->scale : drawing->Qry_Scale();
    const std::int32_t minimum = scale.LuToRealRounded(20);
    const std::int32_t maximum = scale.LuToRealRounded(200);
    if (Style.LineWeightLu < minimum) {
      Style.SetLineWeight(minimum);
    } else if (Style.LineWeightLu > maximum) {
      Style.SetLineWeight(maximum);
    }
  }
  kFormLayout* layout = Qry_ParentLayout(*this, machine);
  if (layout == nullptr) return handled;
  if (kEventContext* context = event.Qry_Context())
    context->InvalidateLogicalRect(layout->Qry_ExtentRect(dc, 0));
  kStyle layerStyle;
  if (drawing != nullptr && !machine.Qry_Path().empty()) {
    if (kLayer* layer = drawing->FindLayerById(machine.Qry_Path().front()))
      layer->GetStyle().CopyTo(layerStyle);
  }
  layout->ApplyLineStyle(layerStyle);
  return handled;
}
