// The XML exchange of linear shapes and of the outline wrapper.
#include <memory>

#include "fw/core/XmlDocument.h"
#include "model/figure/Line.h"
#include "model/xml/ShapeXml.h"
#include "model/xml/XmlExchange.h"
#include "shapes/linear/LnWrap.h"
#include "shapes/linear/OlWrap.h"

namespace {

constexpr std::int32_t kLinearCoreVersion = 5;

}  // namespace

bool kLnWrap::XmlExchange(XmlExchangeContext& context, bool store) {
  // The shape's own part goes first; a failure there or at the element leaves the linear fields
  // and the outline untouched.
  if (!kShape::XmlExchange(context, store)) return false;
  if (!XmlEnterElement(context, store, L"LinearCore")) return false;
  // Loading reads the stored number into this local and nothing afterwards tests it, so all
  // versions take the same path.
  std::int32_t version = kLinearCoreVersion;
  XmlExchangeValue(context, store, L"Version", XmlNumberFormat::kSigned, version);
  XmlExchangeFlags(context, store, L"Flags", extFlags_);
  XmlExchangeValue(context, store, L"DimensionFlag", XmlNumberFormat::kUnsigned, dimensionText_);
  XmlExchangeValue(context, store, L"TextPosition", XmlNumberFormat::kUnsigned, textPosition_);
  outline_.XmlExchange(context, 0, store);
  term_.XmlExchange(context, store);
  XmlLeaveElement(context);
  return true;
}

// The wrapped figure is never null: a document without a readable outline leaves the default
// segment.
void olWrap::XmlExchange(XmlExchangeContext& context, int /*argument*/, bool store) {
  if (store) {
    XmlEnterElement(context, true, L"Geometry");
    figure_->XmlExchange(context, 0, true);
    XmlLeaveElement(context);
    return;
  }
  // The default goes in before the first exit, so a missing element and an uncreatable figure both
  // end with this segment, and no earlier figure survives a load.
  figure_ = std::make_unique<olLn>(SPoint(0, 0), SPoint(100, 100));
  if (!XmlEnterElement(context, false, L"Geometry")) return;
  if (std::unique_ptr<outlineFigure> figure = XmlCreateNamed<outlineFigure>(context)) {
    // The new figure reads its content first and only then takes the default's place, owned by
    // figure_.
    figure->XmlExchange(context, 0, false);
    figure_ = std::move(figure);
  }
  XmlLeaveElement(context);
}
