// The plain SVG writer of articulated symbols: a group of the posed parts with the label last.
#include "model/coll/ShapeColl.h"
#include "model/xml/SvgWriter.h"
#include "shapes/artic/Artic.h"

// The display parts are the parts as posed by the events, in the parts' order: what the drawing
// paints.
void kArtic::SvgWrite(SvgWriter& writer) {
  if (!writer.Add(L"g")) return;
  SvgWriteStyle(writer, *this);
  writer.Into();
  for (const auto& part : displayParts_.Members()) part->SvgWrite(writer);
  SvgWriteText(writer, *this);
  writer.OutOf();
}
