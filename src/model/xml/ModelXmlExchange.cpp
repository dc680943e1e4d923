// The XML exchange of the model's shapes, collections, layers, closed wrappers, figures and
// terminators. Every override runs its base's exchange first, then handles its own element.
#include <memory>
#include <string>

#include "fw/core/CNumber.h"
#include "fw/core/RuntimeClass.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/coll/ShapeColl.h"
#include "model/drawing/Layer.h"
#include "model/figure/Arc.h"
#include "model/figure/CfRect.h"
#include "model/figure/ClosedFigure.h"
#include "model/figure/Line.h"
#include "model/figure/LnTerm.h"
#include "model/shape/CfWrap.h"
#include "model/shape/Shape.h"
#include "model/xml/ShapeXml.h"
#include "model/xml/XmlExchange.h"

namespace {

// Exchanges shapes and their parts with XML, the store flag choosing the direction. A shape
// handles its common element, and a layer or closed wrapper then adds its own element beside it. A
// layer goes on to its shape list, which runs each member's own exchange in turn. Shapes and
// figures are created from the class name of their element before their content is read. An
// element once entered has to be left before the method returns, because later names are looked up
// from where the context stands.
constexpr std::int32_t kShapeCoreVersion = 5;
constexpr std::int32_t kLayerCoreVersion = 3;
constexpr std::int32_t kClosedCoreVersion = 3;
constexpr std::int32_t kRectCoreVersion = 1;
constexpr std::int32_t kLineCoreVersion = 1;
constexpr std::int32_t kArcCoreVersion = 2;

void ExchangeVersion(XmlExchangeContext& context, bool store, std::int32_t version) {
  XmlExchangeValue(context, store, L"Version", XmlNumberFormat::kSigned, version);
}

}  // namespace

// False means there was no ShapeCore element, and the layer and the closed wrapper stop on it.
bool kShape::XmlExchange(XmlExchangeContext& context, bool store) {
  if (!XmlEnterElement(context, store, L"ShapeCore")) return false;
  ExchangeVersion(context, store, kShapeCoreVersion);
  XmlExchangeValue(context, store, L"Id", XmlNumberFormat::kUnsigned, Id);
  XmlExchangeFlags(context, store, L"Flags", Flags);
  // State flags are not exchanged, so a shape that has been read starts without any.
  if (!store) StateFlags = 0;
  Style.XmlExchangeShapeStyle(context, store);
  XmlExchangePropertyList(context, store, L"ShapePropertyList", *this);
  // Must follow both the flags, which are tested here, and the style, whose reading sets FlagBits
  // to 0 and would wipe this bit.
  if (!store && (Flags & kFlagInheritFillColor) != 0)
    Style.FlagBits |= kStyle::kFlagFillFollowsParent;
  XmlLeaveElement(context);
  return true;
}

// Each member sits two levels deep: a Shape element, inside it one named after the runtime class,
// and in that the member's content. This is why both directions go in twice and come out twice for
// a member.
bool kShapeColl::XmlExchangeShapeList(XmlExchangeContext& context, bool store) {
  fw::XmlDocument& document = context.Document();
  if (store) {
    if (!document.AddElem(L"ShapeList")) return false;
    document.SetAttrib(L"MaxShapeId", FormatXmlNumber(XmlNumberFormat::kSigned, lastId_));
    document.IntoElem();
    for (const auto& member : members_) {
      document.AddElem(L"Shape");
      document.IntoElem();
      document.AddElem(fw::Utf8ToWide(member->GetRuntimeClass()->name));
      document.IntoElem();
      member->XmlExchange(context, true);
      document.OutOfElem();
      document.OutOfElem();
    }
    document.OutOfElem();
    return true;
  }
  // Without a list element the present members are kept; they are deleted only once a new list is
  // found.
  if (!context.FindFirst(L"ShapeList")) return false;
  DeleteAll();
  // The id is written in the signed format and converted back to unsigned here, so a text of -1
  // gives 4294967295.
  lastId_ = static_cast<std::uint32_t>(fw::LeadingIntWrapping(document.GetAttrib(L"MaxShapeId")));
  document.IntoElem();
  document.ResetMainPos();
  while (document.FindElem(L"Shape")) {
    document.IntoElem();
    std::unique_ptr<kShape> shape = XmlCreateNamed<kShape>(context);
    // When no object comes from the class name, the entry is skipped and reading goes on with the
    // next one.
    if (shape != nullptr) {
      document.IntoElem();
      shape->XmlExchange(context, false);
      document.OutOfElem();
      // A stored id is kept, so that the shape is found again under the same number; a shape with
      // id 0 is simply added at the end.
      if (shape->GetId() != 0) {
        static_cast<void>(InsertKeepingId(std::move(shape), 0));
      } else {
        AddTail(std::move(shape));
      }
    }
    // Runs for skipped entries too, or the next FindElem would search inside this Shape instead of
    // behind it.
    document.OutOfElem();
  }
  document.OutOfElem();
  return true;
}

bool kLayer::XmlExchange(XmlExchangeContext& context, bool store) {
  if (!kShape::XmlExchange(context, store)) return false;
  if (!XmlEnterElement(context, store, L"LayerCore")) return false;
  ExchangeVersion(context, store, kLayerCoreVersion);
  XmlExchangeText(context, store, L"Name", name_);
  XmlExchangeFlags(context, store, L"Flags", layerFlags_);
  // The result is held back so that LayerCore is left first. Reading a layer without a ShapeList
  // thus returns false, although its name and flags have been taken over.
  const bool listed = manager_.XmlExchangeShapeList(context, store);
  XmlLeaveElement(context);
  return listed;
}

bool kCfWrap::XmlExchange(XmlExchangeContext& context, bool store) {
  if (!kShape::XmlExchange(context, store)) return false;
  if (!XmlEnterElement(context, store, L"ClosedCore")) return false;
  ExchangeVersion(context, store, kClosedCoreVersion);
  XmlExchangeFlags(context, store, L"Flags", flags_);
  if (store) {
    // Geometry is written even without a figure. Reading such an empty element clears the figure,
    // while a missing element keeps the present one.
    XmlEnterElement(context, true, L"Geometry");
    if (figure_) figure_->XmlExchange(context, 0, true);
    XmlLeaveElement(context);
  } else if (XmlEnterElement(context, false, L"Geometry")) {
    // Only creates the figure; its own exchange enters the class element, so no IntoElem is needed
    // here as it is in the shape list.
    figure_ = XmlCreateNamed<closedFigure>(context);
    if (figure_) figure_->XmlExchange(context, 0, false);
    XmlLeaveElement(context);
  }
  XmlLeaveElement(context);
  return true;
}

void cfRect::XmlExchange(XmlExchangeContext& context, int /*argument*/, bool store) {
  if (!XmlEnterElement(context, store, L"cfRect")) return;
  if (XmlEnterElement(context, store, L"cfRectCore")) {
    ExchangeVersion(context, store, kRectCoreVersion);
    XmlExchangePoint(context, store, L"PtCenter", rect_.centre);
    XmlExchangeValue(context, store, L"WidthLu", XmlNumberFormat::kSigned, rect_.width);
    XmlExchangeValue(context, store, L"HeightLu", XmlNumberFormat::kSigned, rect_.height);
    XmlExchangeValue(context, store, L"RotationRads", XmlNumberFormat::kDecimal, rect_.rotation);
    // The corners are not in the XML; they are worked out again from the centre, size and rotation
    // just read.
    if (!store) rect_.BuildCorners();
    XmlLeaveElement(context);
  }
  XmlLeaveElement(context);
}

void cfWrap::XmlExchange(XmlExchangeContext& context, int /*argument*/, bool store) {
  if (store) {
    XmlEnterElement(context, true, L"InnerShape");
    if (inner_) inner_->XmlExchange(context, 0, true);
    XmlLeaveElement(context);
    return;
  }
  // The old inner figure is dropped only when the element exists; if that element then yields no
  // figure, the wrapper ends up empty.
  if (!context.FindFirst(L"InnerShape")) return;
  inner_.reset();
  XmlEnterElement(context, false, L"InnerShape");
  inner_ = XmlCreateNamed<closedFigure>(context);
  if (inner_) inner_->XmlExchange(context, 0, false);
  XmlLeaveElement(context);
}

void olLn::XmlExchange(XmlExchangeContext& context, int /*argument*/, bool store) {
  if (!XmlEnterElement(context, store, L"olLn")) return;
  if (XmlEnterElement(context, store, L"olLnCore")) {
    ExchangeVersion(context, store, kLineCoreVersion);
    XmlExchangePoint(context, store, L"PtStart", start_);
    XmlExchangePoint(context, store, L"PtStop", end_);
    XmlLeaveElement(context);
  }
  XmlLeaveElement(context);
}

void olArc::XmlExchange(XmlExchangeContext& context, int /*argument*/, bool store) {
  if (!XmlEnterElement(context, store, L"olArc")) return;
  if (XmlEnterElement(context, store, L"olArcCore")) {
    ExchangeVersion(context, store, kArcCoreVersion);
    XmlExchangePoint(context, store, L"PtStart", start_);
    XmlExchangePoint(context, store, L"PtStop", end_);
    XmlExchangePoint(context, store, L"PtCenter", centre_);
    // The radius and centre are taken as stored; nothing is worked out again from the end points.
    XmlExchangeValue(context, store, L"RadiusLu", XmlNumberFormat::kSigned, radius_);
    XmlExchangeValue(context, store, L"ArcType", XmlNumberFormat::kUnsigned, direction_);
    XmlLeaveElement(context);
  }
  XmlLeaveElement(context);
}

bool lnTerm::XmlExchange(XmlExchangeContext& context, bool store) {
  if (!XmlEnterElement(context, store, L"Terminator")) return false;
  // A terminator of kind none writes an empty Terminator element. Reading one without a core
  // leaves the members as they were and still returns true.
  const bool core = store ? kind != kNone : context.FindFirst(L"TerminatorCore");
  if (core && XmlEnterElement(context, store, L"TerminatorCore")) {
    XmlExchangeValue(context, store, L"Style", XmlNumberFormat::kUnsigned, kind);
    XmlExchangeValue(context, store, L"WidthLu", XmlNumberFormat::kSigned, size);
    XmlExchangeValue(context, store, L"WidthUserRequestLu", XmlNumberFormat::kSigned, baseSize);
    XmlExchangeValue(context, store, L"LineWidthMultiplier", XmlNumberFormat::kDecimal, ratio);
    XmlLeaveElement(context);
    // Figures made for the old kind and size no longer fit once new values have been read.
    if (!store) ClearFigures();
  }
  XmlLeaveElement(context);
  return true;
}
