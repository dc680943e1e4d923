// The form layout line: the outline's end extensions, the visible pieces between its tags and
// the clone.
#include "shapes/formlayout/FlLine.h"

#include <string>

#include "fw/core/CNumber.h"
#include "shapes/formlayout/FlElement.h"
#include "shapes/formlayout/FormLayout.h"
#include "shapes/structures/LineBand.h"

FW_IMPLEMENT_SERIAL(flLine, kShape, 1)

namespace {

// The leading decimal number of the property, 0 without one.
double PropertyNumber(const kShape& shape, std::uint16_t id) {
  return fw::LeadingDecimalSaturated(shape.Qry_StoredProperty(id));
}

}  // namespace

flLine::flLine() = default;

flLine::flLine(const SPoint& start, const SPoint& end) : kNetLine(start, end) {}

flLine::~flLine() = default;

void flLine::LengthenSides(SPoint& n0, SPoint& n1, SPoint& o0, SPoint& o1) const {
  line_band::LengthenSide(n0, n1, *this, kPropExtStartN, kPropExtStopN, PropertyNumber);
  line_band::LengthenSide(o0, o1, *this, kPropExtStartO, kPropExtStopO, PropertyNumber);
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
