// The form layout's tools: "ADDLINE" (a new line at an angle, between the lines it crosses) and
// "ADDTAG" (a new tag of a library symbol on a vertical line), their acceptance while dragged,
// their previews and their drops.
#include <algorithm>
#include <cmath>
#include <cwchar>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "model/SymbolHooks.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/figure/Intersect.h"
#include "model/scale/Scale.h"
#include "model/style/Style.h"
#include "resources/StringIds.h"
#include "settings/SettingKeysDrawing.h"
#include "shapes/formlayout/FlInline.h"
#include "shapes/formlayout/FlLine.h"
#include "shapes/formlayout/FormLayout.h"
#include "shapes/linear/LnSymb.h"
#include "shapes/linear/LnWrap.h"
#include "shapes/symbols/RSymb.h"

namespace {

// The length of a new line that crosses no line when the setting does not read.
constexpr std::int32_t kFallbackLineLength = 28880;
constexpr int kDropPixels = 6;

double SquaredDistance(const SPoint& a, const SPoint& b) {
  const double dx = static_cast<double>(a.x) - b.x;
  const double dy = static_cast<double>(a.y) - b.y;
  return dx * dx + dy * dy;
}

SPoint Toward(SPoint from, const SPoint& target, double distance) {
  from.MoveToward(target, distance);
  return from;
}

const kScale& ScaleOf(const kEvent& event, const kCmdMachine* machine) {
  static const kScale kDefault;
  if (const SDC* dc = event.Qry_Dc()) return dc->scale;
  if (machine != nullptr) {
    if (const kDrawing* drawing = machine->Qry_Drawing()) return drawing->Qry_Scale();
  }
  return kDefault;
}

// Six device pixels in logical units (24 in touch mode).
double DropTolerance(const kEvent& event) {
  return 2.0 * kEventContext::DeviceTolerance(event.Qry_Dc(), 3);
}

double AngleOf(std::wstring_view degrees) {
  return std::wcstol(std::wstring(degrees).c_str(), nullptr, 10) * std::numbers::pi / 180.0;
}

// The first vertical line whose defined segment passes the point within the drop tolerance (at
// least half its width + 1).
const flLine* TagTarget(const kFormLayout& layout, const SPoint& point, double tolerance) {
  std::vector<flLine*> lines;
  layout.Members().CollectLines(lines);
  for (const flLine* line : lines) {
    if (!line->Qry_IsVertical()) continue;
    const double reach = std::max(tolerance, static_cast<double>(line->Qry_HalfWidth() + 1));
    if (line->Qry_Defined().Qry_OnEdge(point, reach)) return line;
  }
  return nullptr;
}

// The tag length typed in the text, else that of the fallback in inches.
double TagLength(std::wstring_view text, const kScale& scale, double fallbackInches) {
  std::int32_t lu = 0;
  if (scale.ParseLengthText(text, lu)) return lu;
  return scale.ValueToLu(fallbackInches, kScale::kRealInch);
}

}  // namespace

kFormLayout::NewLinePlace kFormLayout::PlaceNewLine(const SPoint& point, double angle,
                                                    const kScale& scale, double snap) const {
  const LRect bound = Qry_BoundRect();
  const double reach = (static_cast<double>(bound.right) - bound.left +
                        (static_cast<double>(bound.top) - bound.bottom)) *
                           2 +
                       1000.0;
  const auto c = static_cast<std::int32_t>(std::min(reach, 1.0e9));
  SPoint probeStart(point.x - c, point.y);
  SPoint probeEnd(point.x + c, point.y);
  if (angle != 0.0) {
    probeStart.RotateAbout(angle, point);
    probeEnd.RotateAbout(angle, point);
  }
  const olLn probe(probeStart, probeEnd);
  const auto& length = setting::kNewLineLength;
  const std::int32_t half = scale.ReadLengthSetting(length.section, length.key, length.defaultValue,
                                                    kFallbackLineLength) /
                            2;

  struct Crossing {
    SPoint point;
    flLine* line;
  };
  std::vector<Crossing> crossings;
  std::vector<flLine*> lines;
  coll_.CollectLines(lines);
  for (flLine* line : lines) {
    kSingleIntersectColl hit;
    if (line->Qry_Defined().IntersectWithLine(probe, hit, false))
      crossings.push_back({hit.point, line});
  }

  NewLinePlace place;
  if (crossings.size() <= 1) {
    place.start = Toward(point, probeStart, half);
    place.end = Toward(point, probeEnd, half);
    if (crossings.size() == 1) {
      const SPoint& p = crossings.front().point;
      if (place.start.Distance(p) < place.end.Distance(p)) {
        place.start = p;
        place.startLine = crossings.front().line;
      } else {
        place.end = p;
        place.endLine = crossings.front().line;
      }
    }
  } else {
    place.start = probeStart;
    place.end = probeEnd;
    for (const Crossing& crossing : crossings) {
      const SPoint& p = crossing.point;
      if (SquaredDistance(p, probeStart) < SquaredDistance(p, probeEnd)) {
        if (SquaredDistance(p, point) < SquaredDistance(place.start, point)) {
          place.start = p;
          place.startLine = crossing.line;
        }
      } else if (SquaredDistance(p, point) < SquaredDistance(place.end, point)) {
        place.end = p;
        place.endLine = crossing.line;
      }
    }
    if (place.startLine == nullptr) place.start = Toward(point, probeStart, half);
    if (place.endLine == nullptr) place.end = Toward(point, probeEnd, half);
  }

  // An end on a crossed line meets that line's end when it lies within the snap distance.
  std::int64_t dx = 0;
  std::int64_t dy = 0;
  const auto snapTo = [&](const flLine* line, const SPoint& end) {
    if (line == nullptr) return;
    const olLn& defined = line->Qry_Defined();
    const SPoint target = end.Distance(defined.Qry_StartPoint()) < snap ? defined.Qry_StartPoint()
                          : end.Distance(defined.Qry_EndPoint()) < snap ? defined.Qry_EndPoint()
                                                                        : end;
    if (target == end) return;
    dx = std::int64_t{target.x} - end.x;
    dy = std::int64_t{target.y} - end.y;
  };
  snapTo(place.startLine, place.start);
  snapTo(place.endLine, place.end);
  for (SPoint* end : {&place.start, &place.end}) {
    end->x = static_cast<std::int32_t>(end->x + dx);
    end->y = static_cast<std::int32_t>(end->y + dy);
  }
  return place;
}

// ---- Acceptance and preview ----

bool kFormLayout::Qry_AttribTarget(const event_shapeAttrib& event, int argument) const {
  const SPoint& point = event.Qry_LogicalPoint();
  if (event.command == L"ADDLINE") {
    const NewLinePlace place =
        PlaceNewLine(point, AngleOf(event.key), ScaleOf(event, nullptr), DropTolerance(event));
    flLine probe(place.start, place.end);
    probe.GetStyle().SetLineWeight(std::max(2, Qry_LineWeight()));
    const LRect extent = probe.Qry_OutlineRect();
    const LRect lines = coll_.NetworkExtent();
    return extent.left < lines.right && lines.left < extent.right && extent.bottom < lines.top &&
           lines.bottom < extent.top;
  }
  return event.command == L"ADDTAG" && Qry_HitOutline(point, argument);
}

int kFormLayout::Exec_AttribAt(event_shapeAttrib& event, kCmdMachine& /*machine*/) {
  auto* drag = static_cast<event_OLEDrag*>(event.data);
  if (drag == nullptr) return 0;
  const SPoint& point = event.Qry_LogicalPoint();
  const kScale& scale = ScaleOf(event, nullptr);
  if (event.command == L"ADDLINE") {
    const NewLinePlace place = PlaceNewLine(point, AngleOf(event.key), scale, DropTolerance(event));
    auto line = std::make_unique<kLnWrap>(place.start, place.end, SPoint(0, 0));
    line->GetStyle().SetLineWeight(Qry_LineWeight());
    drag->feedback = std::move(line);
    return 1;
  }
  if (event.command != L"ADDTAG") return 0;
  const flLine* target = TagTarget(*this, point, DropTolerance(event));
  if (target == nullptr) return 0;
  const double length = TagLength(event.key, scale, 0.5);
  const olLn& defined = target->Qry_Defined();
  const double m = defined.Qry_StartPoint().Distance(point);
  const SPoint a = defined.Qry_PointAtLength(std::max(0.0, m - length / 2));
  const SPoint b = defined.Qry_PointAtLength(std::min(defined.Qry_Length(), m + length / 2));
  const double h = DropTolerance(event);
  std::int32_t nx = 0;
  std::int32_t ny = 0;
  const double span = a.Distance(b);
  if (std::fabs(h) >= 1.0 && span > 0.0) {
    nx = static_cast<std::int32_t>(std::lround(-(b.y - a.y) / span * h));
    ny = static_cast<std::int32_t>(std::lround((b.x - a.x) / span * h));
  }
  std::vector<std::unique_ptr<kShape>> marks;
  marks.push_back(std::make_unique<kLnWrap>(SPoint(a.x + nx, a.y + ny), SPoint(b.x + nx, b.y + ny),
                                            SPoint(0, 0)));
  marks.push_back(std::make_unique<kLnWrap>(SPoint(a.x - nx, a.y - ny), SPoint(b.x - nx, b.y - ny),
                                            SPoint(0, 0)));
  auto preview = std::make_unique<kRSymb>(marks);
  preview->GetStyle().SetLineWeight(static_cast<std::int32_t>(h));
  drag->feedback = std::move(preview);
  return 1;
}

// ---- Drops ----

int kFormLayout::Exec_shapeEdit(event_OLEDrag& event, kCmdMachine& machine) {
  if (event.kind != event_OLEDrag::kDrop) return 0;
  const std::wstring& word = event.texts[0];
  if (word != L"ADDLINE" && word != L"ADDTAG") return 0;
  kEventContext* context = event.Qry_Context();
  SDC* dc = event.Qry_Dc();
  const kScale& scale = ScaleOf(event, &machine);
  auto snapshot = SerializeToMemory(*this);
  if (context != nullptr) context->InvalidateLogicalRect(Qry_ExtentRect(dc, 0));

  std::unique_ptr<kShape> added;
  unsigned label = ids::strings::kAddLineLabel;
  if (word == L"ADDLINE") {
    const NewLinePlace place =
        PlaceNewLine(event.point, AngleOf(event.texts[1]), scale, DropTolerance(event));
    added = std::make_unique<flLine>(place.start, place.end);
  } else {
    label = ids::strings::kAddTagLabel;
    added = NewTagAt(event, scale);
    // Nothing placed: the layout is unchanged and no undo step is added.
    if (!added) return 1;
  }
  added->InheritStyle(&Style);
  kShape* raw = added.get();
  coll_.AddTail(std::move(added));
  if (word == L"ADDLINE") SortLines();
  RefreshGeometry();
  kEventContext scratch;
  kEventContext& ctx = context != nullptr ? *context : scratch;
  if (Qry_SelectedChild() != nullptr) coll_.DeselectAll(ctx);
  if (kDrawing* drawing = machine.Qry_Drawing()) {
    drawing->DeselectAllLayers(ctx);
    drawing->SelectByIdPath(machine.Qry_Path(), ctx);
  }
  coll_.SelectAndRedraw(*raw, ctx);
  machine.AddCmd(std::make_unique<kCmdMorphShape>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                  std::move(snapshot), std::wstring_view{}, label));
  return 1;
}

std::unique_ptr<flInline> kFormLayout::NewTagAt(const event_OLEDrag& event,
                                                const kScale& scale) const {
  const flLine* line = TagTarget(*this, event.point, DropTolerance(event));
  if (line == nullptr) return nullptr;
  const double length = TagLength(event.texts[1], scale, 0.1);
  const olLn& defined = line->Qry_Defined();
  double position = 0.5;
  if (length > 0.0 && defined.Qry_Length() > 0.0)
    position = defined.Qry_StartPoint().Distance(event.point) / defined.Qry_Length();
  std::unique_ptr<kDrawing> document = SymbolHooks::SymbolDrawing(event.texts[4]);
  if (document == nullptr) return nullptr;
  std::unique_ptr<kShape> built = document->AddSymbol(scale);
  auto* symbolLine = dynamic_cast<kLnSymb*>(built.get());
  if (symbolLine == nullptr) return nullptr;
  std::unique_ptr<kLnSymb> symbol(static_cast<kLnSymb*>(built.release()));
  auto tag = std::make_unique<flInline>();
  tag->Place(line->GetId(), line->Qry_Effective(), position, symbol->Outline().Qry_Length());
  symbol->GetStyle().CopyTo(tag->GetStyle());
  symbol->GetStyle().DeleteNext();
  tag->CopyProperties(*symbol);
  // As its next load would: an undo and redo of the drop give back the same bytes.
  tag->ConvertOldRowType();
  tag->SetSymbol(std::move(symbol));
  return tag;
}
