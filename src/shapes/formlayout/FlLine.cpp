// The form layout line: the outline's end extensions, the visible pieces between its tags and
// the clone.
#include "shapes/formlayout/FlLine.h"

#include <string>

#include "fw/core/CNumber.h"
#include "shapes/formlayout/FlElement.h"
#include "shapes/formlayout/FormLayout.h"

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

}  // namespace

flLine::flLine() = default;

flLine::flLine(const SPoint& start, const SPoint& end) : kNetLine(start, end) {}

flLine::~flLine() = default;

void flLine::LengthenSides(SPoint& n0, SPoint& n1, SPoint& o0, SPoint& o1) const {
  Lengthen(n0, n1, *this, kPropExtStartN, kPropExtStopN);
  Lengthen(o0, o1, *this, kPropExtStartO, kPropExtStopO);
}

void flLine::Qry_VisiblePieces(const kFormLayout& layout, std::vector<olLn>& out) const {
  std::vector<flElement*> tags;
  layout.Members().ElementsOfLine(GetId(), tags);
  VisiblePiecesBetween(tags, out);
}

std::unique_ptr<kShape> flLine::Clone(CloneContext* /*context*/) const {
  auto line = std::make_unique<flLine>();
  line->CopySegments(*this);
  line->CopyAttributes(*this);
  line->flags_ = 0;
  return line;
}
