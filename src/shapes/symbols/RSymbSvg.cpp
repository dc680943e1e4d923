// The plain SVG writer of placed symbols: a group of the members with the label last.
#include "model/coll/ShapeColl.h"
#include "model/xml/SvgWriter.h"
#include "shapes/symbols/RSymb.h"

void kRSymb::SvgWrite(SvgWriter& writer) {
  if (!writer.Add(L"g")) return;
  SvgWriteStyle(writer, *this);
  writer.Into();
  for (const auto& member : members_.Members()) member->SvgWrite(writer);
  SvgWriteText(writer, *this);
  writer.OutOf();
}
