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
#include "model/geom/RectOps.h"
#include "model/scale/Scale.h"
#include "model/style/Style.h"
#include "resources/StringIds.h"
#include "settings/SettingKeysDrawing.h"
#include "shapes/circuit/CeInline.h"
#include "shapes/circuit/CeWire.h"
#include "shapes/circuit/Circuit.h"
#include "shapes/network/NetTools.h"
#include "shapes/linear/LnSymb.h"
#include "shapes/linear/LnWrap.h"
#include "shapes/symbols/RSymb.h"

using net_tools::DropTolerance;
using net_tools::ScaleOf;
using net_tools::Toward;

namespace {

// The length of a new wire that crosses no wire when the setting does not read.
constexpr std::int32_t kFallbackWireLength = 28880;

}  // namespace

// Works in the circuit's unrotated frame: the point is brought into it, net_tools::PlaceLine picks
// the two ends from the existing wires, and the result keeps both that model segment and the
// segment as drawn. The acceptance test, the preview and the drop all come through here, so the
// three agree on where a wire lands.
kCircuit::NewWirePlace kCircuit::PlaceNewWire(const SPoint& point, double angle,
                                              const kScale& scale, double snap) const {
  const auto& length = setting::kNewWireLength;
  // PlaceLine takes the reach to each side of the point, hence the halving: the fallback of 28880
  // gives 14440 each way.
  const std::int32_t half = scale.ReadLengthSetting(length.section, length.key, length.defaultValue,
                                                    kFallbackWireLength) /
                            2;
  std::vector<kNetLine*> lines;
  CollectNetLines(lines);
  const net_tools::LinePlace placed =
      net_tools::PlaceLine(lines, Qry_BoundRect(), ToCircuitFrame(point), angle, half, snap);
  NewWirePlace place;
  place.start = placed.start;
  place.end = placed.end;
  // The static casts rely on the collected net lines being ceWire objects; a null line, for an end
  // that met no wire, stays null.
  place.startWire = static_cast<ceWire*>(placed.startLine);
  place.endWire = static_cast<ceWire*>(placed.endLine);
  place.drawnStart = place.start;
  place.drawnEnd = place.end;
  // The drawn ends are turned about the centre of the wires' extent; at angle 0 they equal the
  // model ends.
  if (angle_ != 0.0) {
    const SPoint centre = RectCenter(coll_.NetworkExtent());
    place.drawnStart.RotateAbout(angle_, centre);
    place.drawnEnd.RotateAbout(angle_, centre);
  }
  return place;
}

// Fills the target in stages, so callers can tell how far it got: the length comes from the text
// even when no wire is near, the wire id only when a line lies within the tolerance of the point,
// and the position only when both lengths are positive.
kCircuit::InlineTarget kCircuit::FindInlineTarget(const SPoint& point, std::wstring_view lengthText,
                                                  const kScale& scale, double tolerance) const {
  InlineTarget target;
  const SPoint q = ToCircuitFrame(point);
  target.length = net_tools::LengthOf(lengthText, scale, 0.5);
  std::vector<kNetLine*> lines;
  CollectNetLines(lines);
  const kNetLine* wire = net_tools::LineAt(lines, q, tolerance, false);
  if (wire == nullptr) return target;
  target.wireId = wire->GetId();
  const olLn& model = wire->Qry_Defined();
  // The position is a fraction of the wire measured from its start: a point 250 units along a wire
  // of 1000 gives 0.25. The length test also keeps a zero-length wire from dividing by zero.
  if (target.length > 0.0 && model.Qry_Length() > 0.0)
    target.position = model.Qry_StartPoint().Distance(q) / model.Qry_Length();
  return target;
}

// ---- Acceptance ----

bool kCircuit::Qry_AttribTarget(const event_shapeAttrib& event, int argument) const {
  const SPoint& point = event.Qry_LogicalPoint();
  if (event.command == L"ADDWIRE") {
    const NewWirePlace place = PlaceNewWire(point, net_tools::AngleOf(event.key),
                                            ScaleOf(event, nullptr), DropTolerance(event));
    ceWire probe(place.start, place.end);
    // The probe is at least 2 wide, so a level or upright wire still has an area to overlap with:
    // a style without a line, or with weight 0, gives 2, and weight 15 stays 15.
    const int weight = (Style.FlagBits & kStyle::kFlagNoLine) != 0 ? 2 : Style.LineWeightLu;
    probe.GetStyle().SetLineWeight(std::max(2, weight));
    const LRect extent = probe.Qry_OutlineRect();
    const LRect wires = coll_.NetworkExtent();
    if (net_tools::Overlaps(extent, wires)) return true;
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
    const NewWirePlace place =
        PlaceNewWire(point, net_tools::AngleOf(event.key), scale, DropTolerance(event));
    auto wire = std::make_unique<ceWire>(place.start, place.end);
    wire->SetDrawn(olLn(place.drawnStart, place.drawnEnd));
    wire->GetStyle().SetLineWeight(
        (Style.FlagBits & kStyle::kFlagNoLine) != 0 ? 0 : Style.LineWeightLu);
    // Refreshed in a copy of the circuit, so the preview shows the junctions it would get.
    std::unique_ptr<kShape> copy = Clone(nullptr);
    auto* scratch = dynamic_cast<kCircuit*>(copy.get());
    std::unique_ptr<kShape> shown = std::move(wire);
    if (scratch != nullptr) {
      // The wire joins the scratch circuit only for the refresh and is taken out again by its id,
      // because the scratch circuit is destroyed on return while the wire must live on in the
      // feedback.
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
  // The marks show the stretch the symbol would cover, centred on the point and cut off at the
  // wire's ends: on a wire of 1000, a point at 50 with length 200 gives marks at 0 and 150.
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
  drag->feedback = net_tools::StretchMarks(a, b, tolerance);
  return 1;
}

// ---- Drops ----

int kCircuit::Exec_shapeEdit(event_OLEDrag& event, kCmdMachine& machine) {
  if (event.kind != event_OLEDrag::kDrop) return 0;
  const std::wstring& word = event.texts[0];
  if (word != L"ADDWIRE" && word != L"ADDINLINE") return 0;
  const kScale& scale = ScaleOf(event, &machine);
  // Taken before anything changes, since AddDropped receives it as the state before the drop.
  auto snapshot = SerializeToMemory(*this);

  std::unique_ptr<kShape> added;
  unsigned label = ids::strings::kAddWireLabel;
  if (word == L"ADDWIRE") {
    const NewWirePlace place =
        PlaceNewWire(event.point, net_tools::AngleOf(event.texts[1]), scale, DropTolerance(event));
    added = std::make_unique<ceWire>(place.start, place.end);
  } else {
    label = ids::strings::kAddItemLabel;
    const InlineTarget target =
        FindInlineTarget(event.point, event.texts[1], scale, DropTolerance(event));
    const ceWire* wire = target.wireId != 0 ? coll_.FindWire(target.wireId) : nullptr;
    // No wire, no symbol document or no symbol line: nothing is placed and no undo step added.
    if (wire == nullptr) return 1;
    std::unique_ptr<kLnSymb> symbol = net_tools::SymbolLine(event.texts[4], scale);
    if (symbol == nullptr) return 1;
    auto element = std::make_unique<ceInline>();
    // The element takes its length from the symbol's own outline; the length text serves only to
    // find the position. The outline and the style must be read before SetSymbol below, which
    // takes the symbol away.
    element->Place(wire->GetId(), wire->Qry_Drawn(), target.position,
                   symbol->Outline().Qry_Length());
    symbol->GetStyle().CopyTo(element->GetStyle());
    symbol->GetStyle().DeleteNext();
    element->SetSymbol(std::move(symbol));
    added = std::move(element);
  }
  AddDropped(std::move(added), event, machine, std::move(snapshot), label);
  return 1;
}
