// The plain SVG writers of linear shapes, the outline wrapper and free stripes.
#include "fw/core/XmlDocument.h"
#include "model/xml/SvgWriter.h"
#include "shapes/linear/FrStrp.h"
#include "shapes/linear/LnWrap.h"
#include "shapes/linear/OlWrap.h"

// The style goes on the outline's element; an outline that writes nothing gets none.
void kLnWrap::SvgWrite(SvgWriter& writer) {
  if (!writer.Writes()) return;
  const std::size_t before = writer.Document().MainElemKey();
  outline_.SvgWrite(writer);
  if (writer.Document().MainElemKey() != before) SvgWriteStyle(writer, *this);
}

void olWrap::SvgWrite(SvgWriter& writer) { figure_->SvgWrite(writer); }

void kFrStrp::SvgWrite(SvgWriter& writer) {
  if (!writer.Add(L"g")) return;
  SvgWriteStyle(writer, *this);
  writer.Into();
  stripe_.SvgWrite(writer);
  writer.OutOf();
}
