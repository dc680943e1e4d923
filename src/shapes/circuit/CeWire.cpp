// The circuit wire: construction, the visible pieces, drawing with the junction dots and the
// clone.
#include "shapes/circuit/CeWire.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/figure/CfCirc.h"
#include "model/figure/CfRect.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "model/shape/HandleCache.h"
#include "model/style/Style.h"
#include "shapes/circuit/CeColl.h"
#include "shapes/circuit/CeElement.h"

// Draws a circuit wire as the pieces its elements leave visible, with dots where its ends meet
// other wires. The collection supplies both the elements that cut the wire and the wires it
// touches, so drawing needs the ceColl that holds them. Segment, flags and wire ids must be up to
// date from the junction pass before RiraWithJunctions runs.
FW_IMPLEMENT_SERIAL(ceWire, kShape, 1)

namespace {

// One point in metres.
constexpr double kPointMetres = 0.00035277777777777776;

// A black filled dot of the radius at the point.
void RiraDot(SDC& dc, const SPoint& centre, std::int32_t radius) {
  kCfWrap dot(std::make_unique<cfCirc>(centre, radius));
  kStyle& style = dot.GetStyle();
  style.SetLineWeight(0);
  style.SetLinePattern(0);
  style.SetLineColorRgb(0, 0);
  style.SetFillColor(viColor(0, 0), 1);
  dot.Rira(dc);
}

}  // namespace

ceWire::ceWire() = default;

ceWire::ceWire(const SPoint& start, const SPoint& end) : kNetLine(start, end) {}

ceWire::~ceWire() = default;

void ceWire::Qry_VisiblePieces(const ceColl& coll, std::vector<olLn>& out) const {
  std::vector<ceElement*> elements;
  coll.ElementsOfWire(GetId(), elements);
  VisiblePiecesBetween(elements, out);
}

// ---- Drawing ----

std::int32_t ceWire::JunctionRadius(const kScale& scale) {
  // Converts one point to the scale's real unit, then to logical units by the divisor: with points
  // as the unit and divisor 10 the radius is 20.
  const double point = scale.realUnit == kScale::kRealPoint
                           ? 1.0
                           : kPointMetres / kScale::MetresPerUnit(scale.realUnit);
  return RoundToInt(2.0 * point * scale.divisor);
}

void ceWire::RiraWithJunctions(SDC& dc, const ceColl& coll) {
  const SDCStyleScope scope(dc, Style);
  std::vector<olLn> pieces;
  Qry_VisiblePieces(coll, pieces);
  for (olLn& piece : pieces) piece.Rira(dc);
  // Dots come after the pieces, so they lie on top of this wire; without a flagged end there is
  // nothing more to draw.
  if ((flags_ & (kFlagStartOnWire | kFlagEndOnWire)) == 0) return;
  const std::int32_t radius = JunctionRadius(dc.scale);
  const int half = Qry_HalfWidth();
  const auto dotAt = [&](std::uint16_t property, const SPoint& centre) {
    int larger = half;
    const ceWire* other = coll.FindWire(Qry_StoredPropertyInt(property));
    // The dot must stand out from the thicker wire: radius 20 with half widths 3 and 5 gives 25.
    // If the id finds no wire, this wire's own half width is used.
    if (other != nullptr) larger = std::max(larger, other->Qry_HalfWidth());
    RiraDot(dc, centre, radius + larger);
  };
  if ((flags_ & kFlagStartOnWire) != 0) dotAt(kPropStartWire, effective_.Qry_StartPoint());
  if ((flags_ & kFlagEndOnWire) != 0) dotAt(kPropEndWire, effective_.Qry_EndPoint());
}

std::unique_ptr<kShape> ceWire::Clone(CloneContext* /*context*/) const {
  auto wire = std::make_unique<ceWire>();
  wire->CopySegments(*this);
  wire->CopyAttributes(*this);
  return wire;
}
