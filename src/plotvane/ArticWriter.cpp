// The articulated symbol's writer: the symbol group with its metadata, the control rectangle,
// the leader's projection node, one node per part with its articulation, and the label.
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/FreeSub.h"
#include "fw/core/CNumber.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/ParentResources.h"
#include "model/coll/ShapeManager.h"
#include "model/figure/CfRect.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleLine.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "plotvane/ArticWriters.h"
#include "plotvane/ColorText.h"
#include "plotvane/EffectiveStyle.h"
#include "plotvane/LinkSymbWriters.h"
#include "plotvane/Number.h"
#include "plotvane/SvgWriteContext.h"
#include "shapes/artic/Artic.h"
#include "shapes/linear/LnWrap.h"

namespace plotvane {

namespace {

constexpr double kPi = 3.141592653589793;
// Rounded, so a little more than 2 * kPi; an angle subtracted from it can differ from the exact
// turn in the ninth decimal.
constexpr double kFullTurn = 6.28318531;
constexpr double kRadiansPerDegree = 0.017453292519943295;
// The open range between these two bounds, a quarter to three quarters of a turn, is where a label
// would read upside down; both ends themselves count as upright.
constexpr double kUprightLow = 1.5707963267948966;
constexpr double kUprightHigh = 4.71238898038469;

// Flag word 1.
constexpr std::uint32_t kFlagStreetAligned = 0x4;
constexpr std::uint32_t kFlagLabelNoRotate = 0x10;
constexpr std::uint32_t kFlagLabelInvertOk = 0x20;
constexpr std::uint32_t kFlagResizeHandles = 0x80000;
// Flag word 5 of a label part.
constexpr std::uint32_t kFlagLabelFull = 0x1;
constexpr std::uint32_t kFlagLabelShrink = 0x4;

constexpr std::uint16_t kPropAlignToWall = 13;
constexpr std::uint16_t kPropRotateExtra = 26;
constexpr std::uint16_t kPropUnitFill = 44;

// The halves are cut by integer division, so a side of 5 puts the centre 2 from the left or bottom
// edge. Expects top >= bottom, as in the model's upward y.
SPoint CentreOf(const LRect& r) {
  return {r.left + (r.right - r.left) / 2, r.bottom + (r.top - r.bottom) / 2};
}

std::wstring PointText(const SPoint& p) { return IntegerText(p.x) + L"," + IntegerText(p.y); }

// Judged by the transform text itself, so an attribute is left out exactly when there would be
// nothing to write in it.
bool IsIdentity(const kMatrix& m) { return kLinkSymbWriter::MatrixText(m).empty(); }

kMatrix Identity() {
  kMatrix m;
  m.SetTranslation(0, 0);
  return m;
}

// The joint that hangs the part on its parent. With joints 1-2 and 2-3 (parent first), part 2 has
// a pin joint to 1 and a handle joint to 3, so it is a segment; part 1 has no pin and part 3 no
// handle. The result points into the vector, which must not grow while it is in use.
const kArticConn* PinJoint(const std::vector<kArticConn>& joints, std::int32_t part) {
  for (const auto& joint : joints) {
    if (joint.childId == part) return &joint;
  }
  return nullptr;
}

// The first joint in list order that has the part as its parent; with several children, the later
// joints have no say in the handle.
const kArticConn* HandleJoint(const std::vector<kArticConn>& joints, std::int32_t part) {
  for (const auto& joint : joints) {
    if (joint.parentId == part) return &joint;
  }
  return nullptr;
}

bool IsLabelPart(const kShape& part) {
  return part.Qry_PropertyInt(kArtic::kPropTxtPosn) == kArtic::kTextPlaceholder &&
         dynamic_cast<const kCfWrap*>(&part) != nullptr;
}

// The smaller of two stroke widths compared as the record's 16-bit values.
std::int32_t OuterStrokeWidth(const kShape& shape, const SvgWriteContext& context,
                              const kParentResources& parents) {
  // Both widths are cut to 16 bits before they are compared, so a value of 65536 counts as 0.
  const auto minimum = static_cast<std::uint16_t>(context.MinStrokeWidthLu(parents.drawing));
  const auto own = static_cast<std::uint16_t>(shape.GetStyle().Qry_LineWeight());
  // The wider one wins: an own width of 3 against a minimum of 10 gives 10.
  return own > minimum ? own : minimum;
}

// The painted fill of a "bottom" subclass: the first field of "unit_fill", colour|brightness.
bool PaintedFill(const kShape& shape, viColor& color) {
  // For "5|20,7" the head is "5|20", giving value 5 and brightness 20; without a bar the whole
  // head is the value and the brightness is 0. An empty head returns false and leaves the colour
  // as it was.
  const std::wstring fill = shape.Qry_Property(kPropUnitFill);
  const std::wstring head = fill.substr(0, fill.find(L','));
  if (head.empty()) return false;
  const std::size_t bar = head.find(L'|');
  const int value = fw::LeadingIntSaturated(head.substr(0, bar));
  const int brightness =
      bar == std::wstring::npos ? 0 : fw::LeadingIntSaturated(head.substr(bar + 1));
  color = viColor(value, static_cast<std::int16_t>(brightness));
  return true;
}

void WriteClassMetadata(const kArtic& symbol, SvgWriteContext& context, bool symbolMode) {
  const std::wstring cls = symbol.Qry_Property(kShape::kPropClass);
  if (!cls.empty()) {
    const std::wstring lower = fw::ToLower(cls);
    context.SetMetadataString(L"symbolClass", lower);
    // Gives "labelunit": the lowered class name is appended to "label".
    if (fw::EqualsNoCase(cls, L"Unit")) context.SetMetadataString(L"dropTarget", L"label" + lower);
    const std::wstring sub = symbol.Qry_Property(kShape::kPropSubclass);
    if (!sub.empty()) {
      std::wstring written = fw::ToLower(sub);
      // The search resumes six characters on, the length of "bottom", so the inserted word is not
      // scanned again. "overhead" becomes "bottomhead".
      for (std::size_t at = written.find(L"over"); at != std::wstring::npos;
           at = written.find(L"over", at + 6)) {
        written.replace(at, 4, L"bottom");
      }
      context.SetMetadataString(L"symbolSubClass", written);
      viColor painted;
      // Tested after the replacement, so a subclass of "over" gets its painted fill here as well
      // as one of "bottom".
      if (written == L"bottom" && PaintedFill(symbol, painted)) {
        context.SetMetadataString(L"fillPainted", viColorWriter::ToSvgColor(painted));
      }
    }
  }
  context.SetMetadataString(L"resizeHandleType", kShapeWriter::ResizeHandleTypeText(symbol));
  context.SetMetadataString(L"stretchLimits", kShapeWriter::StretchLimitsText(symbol));
  context.SetMetadataBool(L"showResizeHandles", symbol.Qry_Flag(1, kFlagResizeHandles) != 0);
  context.SetMetadataBool(L"canSelectComponents",
                          symbol.Qry_Flag(1, kArtic::kFlagCanSelectComponents) != 0);
  // Street alignment wins over a wall property, but only in symbol mode; elsewhere a symbol with
  // the street flag can still be written as wall aligned.
  if (symbolMode && symbol.Qry_Flag(1, kFlagStreetAligned) != 0) {
    context.SetMetadataString(L"symbolAlign", L"street");
  } else if (const std::wstring wall = symbol.Qry_Property(kPropAlignToWall); !wall.empty()) {
    context.SetMetadataString(L"symbolAlign", L"wall");
    context.SetMetadataString(L"symbolAlignInfo", wall);
  }
  if (symbolMode) {
    // Text that does not start with a number reads as 0 and writes no attribute.
    const auto extra = static_cast<std::int32_t>(
        std::wcstol(symbol.Qry_Property(kPropRotateExtra).c_str(), nullptr, 10));
    if (extra != 0) context.SetMetadataInt(L"rotateExtra", extra);
  }
}

// The turn that lays the pin-to-handle direction along +x.
double AxisTurn(const SPoint& pin, const SPoint& handle) {
  // Level pins and handles are settled here, so the angle below is only taken when the two differ
  // in y. Coinciding points give 0.
  if (handle.y == pin.y) return handle.x >= pin.x ? 0.0 : kPi;
  // A reference point on the pin's level, right of it by the sum of the x and y distances. Pin
  // (0,0) and handle (30,40) give (70,0); as y differs, it can never fall on the pin.
  const SPoint along(pin.x + std::abs(handle.x - pin.x) + std::abs(handle.y - pin.y), pin.y);
  const double a = AngleBetween(pin, handle, along);
  return handle.y > pin.y ? kFullTurn - a : a;
}

// Writes the shape with a chain entry for it; its top element takes the role "core".
void RenderPart(kShape& part, SvgWriteContext& context, kParentResources& parents) {
  fw::XmlDocument& markup = context.Markup();
  kParentResources::ChainEntry entry(parents);
  entry.Set(&part);
  LRect scratch;
  // The key of the current element is compared before and after. A part that writes nothing leaves
  // it unchanged, and the role would otherwise land on the enclosing group.
  const std::size_t before = markup.MainElemKey();
  plotvane::RenderSvg(part, context, parents, scratch);
  const std::size_t after = markup.MainElemKey();
  if (after != 0 && after != before) SvgSetRole(context, L"core");
}

}  // namespace

// ---- Helpers ----

kLnWrap* kArticWriter::FindLnWrapById(const kShapeManager& parts, std::int32_t id) {
  // Id 0 means no line, so it is answered without a lookup.
  if (id == 0) return nullptr;
  kShape* shape = nullptr;
  return parts.Lookup(id, shape) ? dynamic_cast<kLnWrap*>(shape) : nullptr;
}

// Collects the part and its ancestors, then applies their turns from the root down, starting from
// the symbol-level matrix. The root's turns count too, although it is no segment itself.
void kArticWriter::NodeMatrix(const std::vector<kArticConn>& joints,
                              const std::vector<const kArticEvent*>& events, const kMatrix& m,
                              std::int32_t part, double& rotation, double& scale, kMatrix& out) {
  // The segment ancestors from the root down; a repeated ancestor ends the walk.
  std::vector<std::int32_t> chain{part};
  // Climbs only from parts with both a pin and a handle joint. With joints 1-2, 2-3 and 3-4, part
  // 3 gives the chain 3, 2, 1; a part at the end of the chain, such as 4, gives only itself.
  for (std::int32_t at = part;;) {
    const kArticConn* pin = PinJoint(joints, at);
    if (pin == nullptr || HandleJoint(joints, at) == nullptr) break;
    const std::int32_t parent = pin->parentId;
    bool seen = false;
    // The new parent is compared with the whole chain, not just its last entry, so loops of any
    // length end. Joints 2-3 and 3-2 give part 2 the chain 2, 3.
    for (const std::int32_t id : chain) seen = seen || id == parent;
    if (seen) break;
    chain.push_back(parent);
    at = parent;
  }
  out = m;
  rotation = 0.0;
  scale = 1.0;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const std::int32_t id = *it;
    SPoint pinPoint(0, 0);
    const kArticConn* pin = PinJoint(joints, id);
    // A part that is no segment keeps the origin as its pivot, which is the centre of the parts
    // once the caller has recentred them.
    if (pin != nullptr && HandleJoint(joints, id) != nullptr) pinPoint = pin->defPoint;
    double r = 0.0;
    for (const kArticEvent* event : events) {
      if (const auto* turn = dynamic_cast<const kArticEvCR*>(event);
          turn != nullptr && turn->partId == id) {
        // Several turn records of one part add up to a single rotation.
        r += turn->angle;
      }
    }
    if (r != 0.0 || std::isnan(r)) {
      // The pin is stored in unturned coordinates, so it is first carried through the turns
      // gathered so far. If the root has turned a quarter about the origin, a pin at (100,0) now
      // lies on the y axis, and this part must turn about that place.
      out.Transform(pinPoint);
      kMatrix turn;
      turn.SetRotationAbout(r, pinPoint);
      kMatrix::Multiply(out, turn, out);
    }
    // Only the part's own turn is reported; what it inherits from its ancestors shows in the
    // matrix alone.
    if (id == part) rotation = r;
  }
}

bool kArticWriter::FindArticLabel(const kShapeManager& parts, ArticLabel& label) {
  for (const auto& member : parts.Members()) {
    // A label part without a figure or an oriented box does not end the search; the next candidate
    // is tried.
    if (!IsLabelPart(*member)) continue;
    const auto* wrap = dynamic_cast<const kCfWrap*>(member.get());
    if (wrap->Figure() == nullptr) continue;
    const std::unique_ptr<cfRect> oriented = wrap->Figure()->Qry_OrientedRect();
    if (!oriented) continue;
    const kRect& r = oriented->Rect();
    // Half the outline's width is taken off each side, keeping the text box within the stroke.
    const std::int32_t inset = member->GetStyle().Qry_LineWeight() / 2;
    // Half sizes are rounded up before the inset. Centre x 100, width 51 and line weight 4 give 26
    // - 2 = 24 to each side, so left 76 and right 124.
    label.box =
        LRect{r.centre.x - (r.width + 1) / 2 + inset, r.centre.y + (r.height + 1) / 2 - inset,
              r.centre.x + (r.width + 1) / 2 - inset, r.centre.y - (r.height + 1) / 2 + inset};
    const bool noRotate = member->Qry_Flag(1, kFlagLabelNoRotate) != 0;
    const bool invertOk = member->Qry_Flag(1, kFlagLabelInvertOk) != 0;
    // No rotation outranks the invert flag, which only matters for a label that may turn.
    label.rotationRule = noRotate ? L"noRotate" : !invertOk ? L"noInvert" : L"withShape";
    label.shrink = member->Qry_Flag(5, kFlagLabelShrink) != 0;
    if (member->Qry_Flag(5, kFlagLabelFull) != 0) {
      label.sizeMode = L"full";
      // A full-size label drops the shrink flag even when both are set.
      label.shrink = false;
    } else {
      label.sizeMode = label.shrink ? L"shrink" : L"";
    }
    label.angle = r.rotation;
    if (label.angle != 0.0 && noRotate) label.angle = 0.0;
    // Turns an upside-down label by half a turn: 3.0 becomes about -0.14. An angle already reset
    // to 0 above lies outside the range and stays.
    if (!invertOk && label.angle > kUprightLow && label.angle < kUprightHigh) label.angle -= kPi;
    return true;
  }
  return false;
}

// ---- The writer ----

void kArticWriter::RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                             LRect& /*extents*/) const {
  auto* symbol = dynamic_cast<kArtic*>(&shape);
  if (symbol == nullptr) return;
  fw::XmlDocument& markup = context.Markup();
  // Symbol mode needs exactly one parent, the layer itself; a symbol inside a group on that layer
  // is written with its placement.
  const bool symbolMode =
      parents.parents.size() == 1 && fw::EqualsNoCase(GetLayerName(parents), L"Symbol");
  kBaseStyle line;
  ksFill fill;
  ksText text;
  GetEffectiveStyle(parents, line, fill, text);

  SvgAddElementWithAgent(context, L"g", L"articulating");
  context.WriteShapeStyle(*symbol, parents);
  markup.SetAttrib(L"stroke-width", IntegerText(OuterStrokeWidth(*symbol, context, parents)));
  context.WriteSourceMetadata(*symbol);
  WriteClassMetadata(*symbol, context, symbolMode);

  // Working copies: the parts (same ids), the leader apart, the joints.
  kShapeManager parts;
  parts = symbol->Parts();
  std::unique_ptr<kShape> leader;
  if (FindLnWrapById(parts, symbol->LeaderId()) != nullptr) {
    // The leader leaves the parts in both modes, so it neither shifts the common centre nor gets a
    // node in the content group.
    std::unique_ptr<kShape> taken = parts.Remove(symbol->LeaderId());
    if (symbolMode) {
      leader = std::move(taken);
    } else if (kLnWrap* shown = FindLnWrapById(symbol->DisplayParts(), symbol->LeaderId())) {
      // Outside symbol mode the leader is drawn as displayed. If the display parts hold no such
      // line, no projection group is written.
      leader = shown->Clone(nullptr);
      // The joints are searched by this id further down, so the clone must carry it.
      if (leader) leader->SetId(symbol->LeaderId());
    }
  }
  std::vector<kArticConn> joints;
  for (const auto& joint : symbol->Joints()) {
    joints.emplace_back();
    joints.back().parentId = joint->parentId;
    joints.back().childId = joint->childId;
    joints.back().defPoint = joint->defPoint;
    joints.back().curPoint = joint->curPoint;
  }
  // Borrowed pointers; the symbol keeps the events and must outlive the list.
  std::vector<const kArticEvent*> events;
  for (const auto& event : symbol->Events()) events.push_back(event.get());

  // Centred on the origin.
  const SPoint c = CentreOf(kLinkSymbWriter::MembersUnion(parts));
  if (c.x != 0 || c.y != 0) {
    for (const auto& part : parts.Members()) part->Offset(-c.x, -c.y);
    // The pins must move with the parts, or every segment would turn about a point off by the
    // shift.
    for (auto& joint : joints) {
      joint.defPoint.x -= c.x;
      joint.defPoint.y -= c.y;
    }
    // A leader cloned from the display parts keeps its coordinates, because its group is given no
    // transform to undo a shift.
    if (symbolMode && leader) leader->Offset(-c.x, -c.y);
  }
  const SPoint t = symbolMode ? SPoint(0, 0) : c;
  kMatrix m = Identity();
  // Undoes the centring outside symbol mode: with a centre x of 200, a part edge at 250 is written
  // at 50 and moved back to 250 before the symbol's own matrix acts.
  if (t.x != 0 || t.y != 0) m.SetTranslation(t.x, t.y);
  const kMatrix& own = symbol->GetMatrix();
  if (!symbolMode && own.Rows() == 3 && own.Cols() == 3) kMatrix::Multiply(m, own, m);

  markup.IntoElem();
  // The control rectangle.
  SvgAddElement(context, L"g", L"core", L"articulatingCore");
  context.SetMetadataInt(L"version", 1);
  markup.SetAttrib(L"stroke-width", L"0");
  markup.SetAttrib(L"stroke-opacity", L"0");
  markup.SetAttrib(L"fill", L"transparent");
  markup.SetAttrib(L"pointer-events", L"none");
  {
    LRect control;
    bool any = false;
    for (const auto& part : parts.Members()) {
      // Projected and excluded parts do not widen the control rectangle, though they still get
      // their nodes below.
      if ((part->GetFlags() & (kArtic::kFlagProjComp | kArtic::kFlagBBoxExclud)) != 0) continue;
      UniteUnlessZero(control, any, part->Qry_BoundRect());
    }
    const cfRect rect(CentreOf(control), control.right - control.left, control.top - control.bottom,
                      0.0);
    markup.IntoElem();
    plotvane::RenderSvg(rect, context, parents, L"core");
    // Steps back to the core group, so that the transform below is set on the group and not on the
    // rectangle.
    markup.OutOfElem();
  }
  if (!IsIdentity(m)) markup.SetAttrib(L"transform", kLinkSymbWriter::MatrixText(m));

  // The leader.
  if (leader) {
    const kArticConn* pin = PinJoint(joints, leader->Qry_Id());
    if (pin != nullptr && HandleJoint(joints, leader->Qry_Id()) != nullptr) {
      SvgAddElement(context, L"g", L"projection", L"projectingNode");
      context.SetMetadataInt(L"version", 1);
      markup.SetAttrib(L"trv-key", IntegerText(leader->Qry_Id()));
      context.SetMetadataString(L"ptPin", PointText(pin->defPoint));
      context.SetMetadataString(
          L"ptHandle", PointText(dynamic_cast<kLnWrap&>(*leader).Outline().Qry_EndPoint()));
      markup.IntoElem();
      RenderPart(*leader, context, parents);
      markup.OutOfElem();
    }
  }

  // One node per part.
  SvgAddElement(context, L"g", L"content", L"articulatingContent");
  context.SetMetadataInt(L"version", 1);
  markup.IntoElem();
  const kShape* labelPart = nullptr;
  for (const auto& member : parts.Members()) {
    if (IsLabelPart(*member)) {
      labelPart = member.get();
      break;
    }
  }
  for (const auto& member : parts.Members()) {
    kShape& part = *member;
    // Left out here because its text is written as a box after the content group; any further
    // label part gets an ordinary node.
    if (&part == labelPart) continue;
    const std::int32_t id = part.Qry_Id();
    SvgAddElementWithAgent(context, L"g", L"articulatingNode");
    context.SetMetadataInt(L"version", 2);
    context.SetMetadataBool(L"excludeFromControlRect",
                            (part.GetFlags() & kArtic::kFlagBBoxExclud) != 0);
    markup.SetAttrib(L"trv-key", IntegerText(id));
    // A part without both joints keeps the symbol-level placement.
    kMatrix n = m;
    const kArticConn* pin = PinJoint(joints, id);
    const kArticConn* handleJoint = HandleJoint(joints, id);
    if (pin != nullptr && handleJoint != nullptr) {
      SPoint handle = handleJoint->defPoint;
      context.SetMetadataString(L"ptPin", PointText(pin->defPoint));
      // Written before the handle is turned below, so the metadata holds the unturned point.
      context.SetMetadataString(L"ptHandle", PointText(handle));
      context.SetMetadataInt(L"parentKey", pin->parentId);
      if (std::unique_ptr<kShape> clone = part.Clone(nullptr)) {
        // The clone takes over the symbol's style before it is measured, since its bounds may
        // depend on it.
        clone->GetStyle().Inherit(symbol->GetStyle());
        const double a = AxisTurn(pin->defPoint, handle);
        // Laying the segment along +x makes its overhang readable from the box's left and right
        // edges. Pin x 100, handle x 400 and a box from 90 to 415 give edge distances of 10 and
        // 15; a box that ends short of the pin or handle gives 0.
        if (a != 0.0) {
          handle.RotateAbout(a, pin->defPoint);
          clone->RotateAbout(a, pin->defPoint);
        }
        const LRect b = clone->Qry_BoundRect();
        context.SetMetadataNumber(L"edgeToPin",
                                  std::max(0.0, static_cast<double>(pin->defPoint.x) - b.left), 2);
        context.SetMetadataNumber(L"edgeToHandle",
                                  std::max(0.0, static_cast<double>(b.right) - handle.x), 2);
      }
      double rotation = 0.0;
      double scale = 1.0;
      NodeMatrix(joints, events, m, id, rotation, scale, n);
      double degrees = rotation / kRadiansPerDegree;
      if (degrees == 360.0) degrees = 0.0;
      context.SetMetadataNumber(L"rotation", degrees, 1);
      context.SetMetadataNumber(L"scale", scale, 1);
    }
    // In symbol mode the matrix is still worked out, as the rotation metadata comes from the same
    // call, but it is not written.
    if (!symbolMode && !IsIdentity(n)) {
      markup.SetAttrib(L"transform", kLinkSymbWriter::MatrixText(n));
    }
    markup.IntoElem();
    // The part is drawn unturned; its rotation is carried by the node's transform alone.
    RenderPart(part, context, parents);
    markup.OutOfElem();
  }
  markup.OutOfElem();

  // The label in the centred coordinates.
  ArticLabel label;
  if (FindArticLabel(parts, label)) {
    std::wstring sizeMode = label.sizeMode;
    // A leader forces shrinking even for a unit; a unit without one is always full, and only the
    // rest keep the label's own mode.
    if (leader) {
      sizeMode = L"shrink";
    } else if (fw::EqualsNoCase(symbol->Qry_Property(kShape::kPropClass), L"Unit")) {
      sizeMode = L"full";
    }
    LRect scratch;
    if (context.WriteTextBox(*symbol, text, L"text", label.box, label.angle, 1, false, label.shrink,
                             false, scratch, label.rotationRule)) {
      context.RemoveMetadataAttribute(L"stxtRotRule");
      context.SetMetadataString(L"txtAutoSize", sizeMode);
    }
    // Back to the symbol's group before the txt keys are set, so they land there and not on a
    // child. The branch without a label has to make the same step.
    markup.OutOfElem();
    context.SetMetadataInt(L"txtPosition", 4);
    const LRect& box = label.box;
    context.SetMetadataString(L"txtRectangle", IntegerText(box.left) + L"," + IntegerText(box.top) +
                                                   L"," + IntegerText(box.right) + L"," +
                                                   IntegerText(box.bottom));
    context.SetMetadataString(L"txtRotRule", label.rotationRule);
    context.SetMetadataString(L"txtAutoSize", sizeMode);
  } else {
    markup.OutOfElem();
    context.SetMetadataInt(L"txtPosition", 0);
  }
}

std::wstring kArticWriter::Qry_SvgType(const kShape& /*shape*/) const {
  return L"articulatingsymbol";
}

int kArticWriter::Qry_SvgVersion(const kShape& /*shape*/) const { return 2; }

void kArticWriter::Qry_MetricKeys(const kShape& shape, std::vector<std::wstring>& keys) const {
  kShapeWriter::Qry_MetricKeys(shape, keys);
  AddSourceFileMetricKey(shape, keys);
}

void RegisterArticWriters(kSvgWriterTable& table) {
  // The table takes over the writer. It keeps no state between calls, so one instance serves all
  // symbols of the class.
  table.Register(kArtic::StaticClass(), std::make_unique<kArticWriter>());
}

}  // namespace plotvane
