// The circuit's drops: "ADDWIRE" (a new wire at an angle, between the wires it crosses) and
// "ADDINLINE" (a library symbol on the wire under the point), their acceptance and previews.
#include <algorithm>
#include <cmath>
#include <cwchar>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/FreeSub.h"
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
#include "shapes/circuit/CeInline.h"
#include "shapes/circuit/CeWire.h"
#include "shapes/circuit/Circuit.h"
#include "shapes/linear/LnSymb.h"
#include "shapes/linear/LnWrap.h"
#include "shapes/symbols/RSymb.h"

namespace {

// The length of a new wire that crosses no wire when the setting does not read.
constexpr std::int32_t kFallbackWireLength = 28880;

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

SPoint CentreOf(const LRect& extent) {
  return SPoint(
      static_cast<std::int32_t>(extent.left + (std::int64_t{extent.right} - extent.left) / 2),
      static_cast<std::int32_t>(extent.bottom + (std::int64_t{extent.top} - extent.bottom) / 2));
}

}  // namespace

kCircuit::NewWirePlace kCircuit::PlaceNewWire(const SPoint& point, double angle,
                                              const kScale& scale, double snap) const {
  const LRect bound = Qry_BoundRect();
  const SPoint q = ToCircuitFrame(point);
  const double reach = (static_cast<double>(bound.right) - bound.left +
                        (static_cast<double>(bound.top) - bound.bottom)) *
                           2 +
                       1000.0;
  const auto c = static_cast<std::int32_t>(std::min(reach, 1.0e9));
  SPoint probeStart(q.x - c, q.y);
  SPoint probeEnd(q.x + c, q.y);
  if (angle != 0.0) {
    probeStart.RotateAbout(angle, q);
    probeEnd.RotateAbout(angle, q);
  }
  const olLn probe(probeStart, probeEnd);
  const auto& length = setting::kNewWireLength;
  const std::int32_t half = scale.ReadLengthSetting(length.section, length.key, length.defaultValue,
                                                    kFallbackWireLength) /
                            2;

  struct Crossing {
    SPoint point;
    ceWire* wire;
  };
  std::vector<Crossing> crossings;
  std::vector<ceWire*> wires;
  coll_.CollectWires(wires);
  for (ceWire* wire : wires) {
    kSingleIntersectColl hit;
    if (wire->Qry_Model().IntersectWithLine(probe, hit, false))
      crossings.push_back({hit.point, wire});
  }

  NewWirePlace place;
  if (crossings.size() <= 1) {
    place.start = Toward(q, probeStart, half);
    place.end = Toward(q, probeEnd, half);
    if (crossings.size() == 1) {
      const SPoint& p = crossings.front().point;
      if (SquaredDistance(place.start, p) < SquaredDistance(place.end, p)) {
        place.start = p;
        place.startWire = crossings.front().wire;
      } else {
        place.end = p;
        place.endWire = crossings.front().wire;
      }
    }
  } else {
    place.start = probeStart;
    place.end = probeEnd;
    for (const Crossing& crossing : crossings) {
      const SPoint& p = crossing.point;
      if (SquaredDistance(p, probeStart) < SquaredDistance(p, probeEnd)) {
        if (SquaredDistance(p, q) < SquaredDistance(place.start, q)) {
          place.start = p;
          place.startWire = crossing.wire;
        }
      } else if (SquaredDistance(p, q) < SquaredDistance(place.end, q)) {
        place.end = p;
        place.endWire = crossing.wire;
      }
    }
    if (place.startWire == nullptr) place.start = Toward(q, probeStart, half);
    if (place.endWire == nullptr) place.end = Toward(q, probeEnd, half);
  }

  // An end on a crossed wire meets that wire's end when it lies within the snap distance.
  std::int64_t dx = 0;
  std::int64_t dy = 0;
  const auto snapTo = [&](const ceWire* wire, const SPoint& end) {
    if (wire == nullptr) return;
    const olLn& model = wire->Qry_Model();
    const SPoint target = end.Distance(model.Qry_StartPoint()) < snap ? model.Qry_StartPoint()
                          : end.Distance(model.Qry_EndPoint()) < snap ? model.Qry_EndPoint()
                                                                      : end;
    if (target == end) return;
    dx = std::int64_t{target.x} - end.x;
    dy = std::int64_t{target.y} - end.y;
  };
  snapTo(place.startWire, place.start);
  snapTo(place.endWire, place.end);
  for (SPoint* end : {&place.start, &place.end}) {
    end->x = static_cast<std::int32_t>(end->x + dx);
    end->y = static_cast<std::int32_t>(end->y + dy);
  }
  place.drawnStart = place.start;
  place.drawnEnd = place.end;
  if (angle_ != 0.0) {
    const SPoint centre = CentreOf(coll_.NetworkExtent());
    place.drawnStart.RotateAbout(angle_, centre);
    place.drawnEnd.RotateAbout(angle_, centre);
  }
  return place;
}

kCircuit::InlineTarget kCircuit::FindInlineTarget(const SPoint& point, std::wstring_view lengthText,
                                                  const kScale& scale, double tolerance) const {
  InlineTarget target;
  const SPoint q = ToCircuitFrame(point);
  std::int32_t parsed = 0;
  target.length =
      scale.ParseLengthText(lengthText, parsed) ? parsed : scale.ValueToLu(0.5, kScale::kRealInch);
  std::vector<ceWire*> wires;
  coll_.CollectWires(wires);
  for (const ceWire* wire : wires) {
    const double reach = std::max(tolerance, static_cast<double>(wire->Qry_HalfWidth() + 1));
    const olLn& model = wire->Qry_Model();
    if (!model.Qry_OnEdge(q, reach)) continue;
    target.wireId = wire->GetId();
    if (target.length > 0.0 && model.Qry_Length() > 0.0)
      target.position = model.Qry_StartPoint().Distance(q) / model.Qry_Length();
    return target;
  }
  return target;
}

// ---- Acceptance ----

bool kCircuit::Qry_AttribTarget(const event_shapeAttrib& event, int argument) const {
  const SPoint& point = event.Qry_LogicalPoint();
  if (event.command == L"ADDWIRE") {
    const NewWirePlace place =
        PlaceNewWire(point, AngleOf(event.key), ScaleOf(event, nullptr), DropTolerance(event));
    ceWire probe(place.start, place.end);
    const int weight = (Style.FlagBits & kStyle::kFlagNoLine) != 0 ? 2 : Style.LineWeightLu;
    probe.GetStyle().SetLineWeight(std::max(2, weight));
    const LRect extent = probe.Qry_OutlineRect();
    const LRect wires = coll_.NetworkExtent();
    if (std::max(extent.left, wires.left) < std::min(extent.right, wires.right) &&
        std::max(extent.bottom, wires.bottom) < std::min(extent.top, wires.top))
      return true;
  }
  return event.command == L"ADDINLINE" && Qry_HitOutline(point, argument);
}

// ---- Previews ----

int kCircuit::Exec_AttribAt(event_shapeAttrib& event, kCmdMachine& /*machine*/) {
  auto* drag = static_cast<event_OLEDrag*>(event.data);
  if (drag == nullptr) return 0;
  const SPoint& point = event.Qry_LogicalPoint();
  const kScale& scale = ScaleOf(event, nullptr);
  if (event.command == L"ADDWIRE") {
    const NewWirePlace place = PlaceNewWire(point, AngleOf(event.key), scale, DropTolerance(event));
    auto wire = std::make_unique<ceWire>(place.start, place.end);
    wire->SetDrawn(olLn(place.drawnStart, place.drawnEnd));
    wire->GetStyle().SetLineWeight(
        (Style.FlagBits & kStyle::kFlagNoLine) != 0 ? 0 : Style.LineWeightLu);
    // Refreshed in a copy of the circuit, so the preview shows the junctions it would get.
    std::unique_ptr<kShape> copy = Clone(nullptr);
    auto* scratch = dynamic_cast<kCircuit*>(copy.get());
    std::unique_ptr<kShape> shown = std::move(wire);
    if (scratch != nullptr) {
      const std::int32_t id = scratch->coll_.AddTail(std::move(shown));
      scratch->RefreshGeometry();
      shown = scratch->coll_.Remove(id);
    }
    if (!shown) return 0;
    drag->feedback = std::make_unique<kRSymb>(std::move(shown));
    return 1;
  }
  if (event.command != L"ADDINLINE") return 0;
  const double tolerance = DropTolerance(event);
  const InlineTarget target = FindInlineTarget(point, event.key, scale, tolerance);
  const ceWire* wire = target.wireId != 0 ? coll_.FindWire(target.wireId) : nullptr;
  if (wire == nullptr) return 0;
  const olLn& model = wire->Qry_Model();
  const double w = model.Qry_StartPoint().Distance(ToCircuitFrame(point));
  const double half = target.length / 2;
  SPoint a = Toward(model.Qry_StartPoint(), model.Qry_EndPoint(), std::max(0.0, w - half));
  SPoint b =
      Toward(model.Qry_StartPoint(), model.Qry_EndPoint(), std::min(w + half, model.Qry_Length()));
  if (angle_ != 0.0) {
    const SPoint centre = rect_.Qry_CenterPoint();
    a.RotateAbout(angle_, centre);
    b.RotateAbout(angle_, centre);
  }
  std::int32_t nx = 0;
  std::int32_t ny = 0;
  const double span = a.Distance(b);
  if (!(tolerance > -1.0 && tolerance < 1.0) && span > 0.0) {
    nx = RoundToInt(-(static_cast<double>(b.y) - a.y) * tolerance / span);
    ny = RoundToInt((static_cast<double>(b.x) - a.x) * tolerance / span);
  }
  std::vector<std::unique_ptr<kShape>> marks;
  marks.push_back(std::make_unique<kLnWrap>(SPoint(a.x + nx, a.y + ny), SPoint(b.x + nx, b.y + ny),
                                            SPoint(0, 0)));
  marks.push_back(std::make_unique<kLnWrap>(SPoint(a.x - nx, a.y - ny), SPoint(b.x - nx, b.y - ny),
                                            SPoint(0, 0)));
  auto preview = std::make_unique<kRSymb>(marks);
  preview->GetStyle().SetLineWeight(static_cast<std::int32_t>(tolerance));
  drag->feedback = std::move(preview);
  return 1;
}

// ---- Drops ----

int kCircuit::Exec_shapeEdit(event_OLEDrag& event, kCmdMachine& machine) {
  if (event.kind != event_OLEDrag::kDrop) return 0;
  const std::wstring& word = event.texts[0];
  if (word != L"ADDWIRE" && word != L"ADDINLINE") return 0;
  kEventContext* context = event.Qry_Context();
  SDC* dc = event.Qry_Dc();
  const kScale& scale = ScaleOf(event, &machine);
  auto snapshot = SerializeToMemory(*this);

  std::unique_ptr<kShape> added;
  unsigned label = ids::strings::kAddWireLabel;
  if (word == L"ADDWIRE") {
    const NewWirePlace place =
        PlaceNewWire(event.point, AngleOf(event.texts[1]), scale, DropTolerance(event));
    added = std::make_unique<ceWire>(place.start, place.end);
  } else {
    label = ids::strings::kAddItemLabel;
    const InlineTarget target =
        FindInlineTarget(event.point, event.texts[1], scale, DropTolerance(event));
    const ceWire* wire = target.wireId != 0 ? coll_.FindWire(target.wireId) : nullptr;
    // No wire, no symbol document or no symbol line: nothing is placed and no undo step added.
    if (wire == nullptr) return 1;
    std::unique_ptr<kDrawing> document = SymbolHooks::SymbolDrawing(event.texts[4]);
    if (document == nullptr) return 1;
    std::unique_ptr<kShape> built = document->AddSymbol(scale);
    if (dynamic_cast<kLnSymb*>(built.get()) == nullptr) return 1;
    std::unique_ptr<kLnSymb> symbol(static_cast<kLnSymb*>(built.release()));
    auto element = std::make_unique<ceInline>();
    element->Place(wire->GetId(), wire->Qry_Drawn(), target.position,
                   symbol->Outline().Qry_Length());
    symbol->GetStyle().CopyTo(element->GetStyle());
    symbol->GetStyle().DeleteNext();
    element->SetSymbol(std::move(symbol));
    added = std::move(element);
  }
  if (context != nullptr) context->InvalidateLogicalRect(Qry_ExtentRect(dc, 0));
  added->InheritStyle(&Style);
  kShape* raw = added.get();
  coll_.AddTail(std::move(added));
  if (word == L"ADDWIRE") SortLines();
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
