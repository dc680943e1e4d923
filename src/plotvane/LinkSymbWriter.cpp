// The link symbol's attachment marker and the lasso, which writes nothing.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <memory>
#include <string>

#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/ParentResources.h"
#include "model/figure/CfRect.h"
#include "model/geom/Matrix.h"
#include "model/shape/CfWrap.h"
#include "model/shape/Lasso.h"
#include "model/style/BaseStyle.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "plotvane/EffectiveStyle.h"
#include "plotvane/LinkSymbWriters.h"
#include "plotvane/Number.h"
#include "plotvane/SvgWriteContext.h"
#include "shapes/symbols/LinkSymb.h"
#include "shapes/symbols/RSymb.h"

namespace plotvane {

namespace {

// The property that AttachmentAgent searches for the words "camera" and "arrow".
constexpr std::uint16_t kPropSource = 32;

// The writer the link symbol takes everything but its own answers from.
const kShapeWriter& SymbolWriter() {
  // Looked up at each call, not kept, so the kRSymb writer must be in the table before the first
  // answer is forwarded, though not before this writer is registered.
  return kSvgWriterTable::Library().FindShapeWriter(kRSymb::StaticClass());
}

// Only a rectangle with all four sides 0 counts as empty. A degenerate one elsewhere, such as a
// point at 5, 5, still takes part in a union.
bool IsEmptyRect(const LRect& rect) { return rect == LRect{}; }

SPoint CentreOf(const LRect& rect) {
  // Half the size is added to the lower side, so two large coordinates are not summed. Halves are
  // cut off: sides 0 and 5 give 2.
  return {rect.left + (rect.right - rect.left) / 2, rect.bottom + (rect.top - rect.bottom) / 2};
}

std::wstring GeneralNumber(double value) {
  // At six digits the longest text is of the kind -1.23457e-308, 13 characters, so the buffer
  // cannot run out. The decimal sign is a point in every locale, which keeps the commas between
  // matrix values unambiguous.
  char buffer[32];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
  // to_chars writes no terminating zero, so the length comes from the end pointer.
  return fw::Utf8ToWide(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

// The first member whose "TxtPosn" reads as 5 is dropped (the label place is no drawn member).
void RemoveLabelMember(kShapeColl& members) {
  for (const auto& member : members.Members()) {
    if (member->Qry_PropertyInt(kRSymb::kPropTextPosn) == kRSymb::kVehiclePlaceMark) {
      // Removing changes the collection being walked, so the loop must end here.
      members.Remove(member->Qry_Id());
      return;
    }
  }
}

// The minimum stroke width, or the symbol's own line weight when that is larger.
std::int32_t OuterStrokeWidth(const kShape& shape, const SvgWriteContext& context,
                              const kParentResources& parents) {
  // With a minimum of 10, an own weight of 25 gives 25 and one of 4 gives 10.
  const auto minimum = static_cast<std::uint16_t>(context.MinStrokeWidthLu(parents.drawing));
  const auto own = static_cast<std::uint16_t>(shape.GetStyle().Qry_LineWeight());
  return own > minimum ? own : minimum;
}

}  // namespace

// ---- The link symbol ----

std::wstring kLinkSymbWriter::AttachmentAgent(const kShape& shape, std::size_t memberCount) {
  // "camera" wins over "arrow" when both occur. With neither word, three members make an image and
  // two a document.
  const std::wstring source = fw::ToLower(shape.Qry_Property(kPropSource));
  const bool image = source.find(L"camera") != std::wstring::npos ||
                     (source.find(L"arrow") == std::wstring::npos && memberCount > 2);
  return image ? L"imageAttachment" : L"documentAttachment";
}

bool kLinkSymbWriter::Qry_LabelLayout(const kShapeColl& members, SymbolLabelLayout& layout) {
  // Cleared first because RenderSvg reads the box for "txtRectangle" even when no label place is
  // found.
  layout = {};
  for (const auto& member : members.Members()) {
    const auto* wrapper = dynamic_cast<const kCfWrap*>(member.get());
    if (wrapper == nullptr ||
        wrapper->Qry_PropertyInt(kRSymb::kPropTextPosn) != kRSymb::kVehiclePlaceMark) {
      continue;
    }
    const LRect bounds = wrapper->Figure() != nullptr ? wrapper->Figure()->Qry_BoundRect()
                                                      : wrapper->Qry_BoundRect();
    const SPoint centre = CentreOf(bounds);
    // Rounded up, so the box is never smaller than the bounds: sides 0 and 5 have centre 2 and
    // half 3, giving -1 to 5, while 0 and 4 give 0 to 4 again.
    const std::int32_t halfWidth = (bounds.right - bounds.left + 1) / 2;
    const std::int32_t halfHeight = (bounds.top - bounds.bottom + 1) / 2;
    layout.box = {centre.x - halfWidth, centre.y + halfHeight, centre.x + halfWidth,
                  centre.y - halfHeight};
    layout.labelFlag = wrapper->Qry_Flag(kCfWrap::kFlagWord, kCfWrap::kFlagFitOption) != 0;
    return true;
  }
  return false;
}

LRect kLinkSymbWriter::MembersUnion(const kShapeColl& members) {
  LRect united;
  // The union starts from the first rectangle that is not empty. Starting from the all-zero one
  // would pull the origin in: 10 to 20 and 30 to 40 would give 0 to 40, not 10 to 40.
  bool any = false;
  for (const auto& member : members.Members()) {
    const LRect rect = member->Qry_BoundRect();
    if (IsEmptyRect(rect)) continue;
    if (!any) {
      united = rect;
      any = true;
      continue;
    }
    united.left = std::min(united.left, rect.left);
    united.bottom = std::min(united.bottom, rect.bottom);
    united.top = std::max(united.top, rect.top);
    united.right = std::max(united.right, rect.right);
  }
  return united;
}

std::wstring kLinkSymbWriter::MatrixText(const kMatrix& matrix) {
  // Empty text means "write no transform attribute" to RenderSvg, both here and for the identity.
  if (matrix.Rows() != 3 || matrix.Cols() != 3) return {};
  bool identity = true;
  for (std::uint64_t row = 0; row < 3; ++row) {
    for (std::uint64_t col = 0; col < 3; ++col) {
      // An exact comparison without tolerance: the slightest deviation gets a written transform.
      if (matrix.At(row, col) != (row == col ? 1.0 : 0.0)) identity = false;
    }
  }
  if (identity) return {};
  // SVG takes the last two numbers as the translation, which therefore has to stand in row 2: rows
  // 1 0 0, 0 1 0 and 100 50 1 give "matrix(1,0,0,1,100,50)".
  return L"matrix(" + GeneralNumber(matrix.At(0, 0)) + L"," + GeneralNumber(matrix.At(0, 1)) +
         L"," + GeneralNumber(matrix.At(1, 0)) + L"," + GeneralNumber(matrix.At(1, 1)) + L"," +
         GeneralNumber(matrix.At(2, 0)) + L"," + GeneralNumber(matrix.At(2, 1)) + L")";
}

void kLinkSymbWriter::RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                                LRect& /*extents*/) const {
  auto* symbol = dynamic_cast<kLinkSymb*>(&shape);
  if (symbol == nullptr) return;
  fw::XmlDocument& markup = context.Markup();

  // The count still includes the label place, which is removed from the working members only: two
  // drawn members and a label place count as three.
  SvgAddElementWithAgent(context, L"g", AttachmentAgent(*symbol, symbol->Members().GetCount()));
  context.WriteShapeStyle(*symbol, parents);
  // Set after the shape style, so that this width is the one that stands.
  markup.SetAttrib(L"stroke-width", IntegerText(OuterStrokeWidth(*symbol, context, parents)));

  // Members recentred on the origin; the centre goes into the placement.
  kShapeColl working;
  working.Assign(symbol->Members());
  // The label place still counts towards this centre. Members spanning 100 to 200 by 40 to 80 have
  // the centre 150, 60 and move to -50 to 50 by -20 to 20; the placement's translation of 150, 60
  // brings them back.
  const SPoint centre = CentreOf(MembersUnion(working));
  const bool moved = centre.x != 0 || centre.y != 0;
  if (moved) {
    for (const auto& member : working.Members()) member->Offset(-centre.x, -centre.y);
  }
  SymbolLabelLayout label;
  // This has to run between the move and the removal: the box must be in recentred coordinates,
  // and afterwards the label member is gone.
  const bool hasLabel = Qry_LabelLayout(working, label);
  RemoveLabelMember(working);

  kMatrix placement;
  placement.SetTranslation(moved ? centre.x : 0, moved ? centre.y : 0);
  const kMatrix& own = symbol->GetMatrix();
  // An empty symbol's matrix is no placement.
  if (own.Rows() == 3 && own.Cols() == 3) kMatrix::Multiply(placement, own, placement);
  // The same text goes on the core group and the articulating node, so that the frame and the
  // drawn members coincide.
  const std::wstring transform = MatrixText(placement);

  markup.IntoElem();
  SvgAddElement(context, L"g", L"core", L"articulatingCore");
  context.SetMetadataInt(L"version", 1);
  // Children without values of their own inherit these attributes, so the frame stays invisible,
  // takes no pointer events and does not pick up the outer group's stroke width.
  markup.SetAttrib(L"stroke-width", L"0");
  markup.SetAttrib(L"stroke-opacity", L"0");
  markup.SetAttrib(L"fill", L"transparent");
  markup.SetAttrib(L"pointer-events", L"none");
  {
    // Without the label place the frame need not be centred on the origin. Drawn members from 0 to
    // 100 with a label reaching 200 are moved by -100, which leaves a frame from -100 to 0 with
    // centre -50.
    const LRect frame = MembersUnion(working);
    const cfRect rect(CentreOf(frame), frame.right - frame.left, frame.top - frame.bottom, 0.0);
    markup.IntoElem();
    plotvane::RenderSvg(rect, context, parents, L"core");
    markup.OutOfElem();
  }
  // The core group is current again after OutOfElem, so the transform lands on it and not on the
  // rectangle.
  if (!transform.empty()) markup.SetAttrib(L"transform", transform);

  SvgAddElement(context, L"g", L"content", L"articulatingContent");
  context.SetMetadataInt(L"version", 1);
  markup.IntoElem();
  SvgAddElementWithAgent(context, L"g", L"articulatingNode");
  context.SetMetadataInt(L"version", 2);
  context.SetMetadataBool(L"excludeFromControlRect", false);
  markup.SetAttrib(L"trv-key", L"1");
  if (!transform.empty()) markup.SetAttrib(L"transform", transform);
  markup.IntoElem();
  {
    // A temporary symbol holding the recentred members lets the ordinary shape writer draw them.
    // Its chain entry is confined to this block, since the label's style below is taken from the
    // same chain.
    kRSymb members(working, 0);
    kParentResources::ChainEntry entry(parents);
    entry.Set(&members);
    LRect scratch;
    const std::size_t before = markup.MainElemKey();
    plotvane::RenderSvg(members, context, parents, scratch);
    const std::size_t after = markup.MainElemKey();
    // The key changes only if the writer added an element; without one there is nothing to give
    // the role to.
    if (after != 0 && after != before) SvgSetRole(context, L"core");
  }
  // Two steps out, past the articulating node to the content group, so that the label follows the
  // content inside the outer group.
  markup.OutOfElem();
  markup.OutOfElem();

  if (hasLabel) {
    kBaseStyle line;
    ksFill fill;
    ksText text;
    GetEffectiveStyle(parents, line, fill, text);
    LRect scratch;
    // The box is about the recentred members: its centre goes through the placement, so that the
    // label stands at the symbol, not at the origin.
    const SPoint from = CentreOf(label.box);
    SPoint to = from;
    // Only the centre is transformed; the box keeps its size and the rotation is passed
    // separately. A centre of 0, -30 under a translation of 150, 60 goes to 150, 30, so the box
    // moves by 150, 60.
    if (placement.Rows() == 3 && placement.Cols() == 3) placement.Transform(to);
    // The difference of two 32-bit coordinates can need more than 32 bits.
    const std::int64_t dx = std::int64_t{to.x} - from.x;
    const std::int64_t dy = std::int64_t{to.y} - from.y;
    const LRect placed{static_cast<std::int32_t>(label.box.left + dx),
                       static_cast<std::int32_t>(label.box.top + dy),
                       static_cast<std::int32_t>(label.box.right + dx),
                       static_cast<std::int32_t>(label.box.bottom + dy)};
    if (context.WriteTextBox(*symbol, text, L"text", placed, symbol->Frame().Qry_Rotation(), 1,
                             false, label.labelFlag, false, scratch, L"")) {
      // On success the text element is current and receives this; otherwise it would land on the
      // content group.
      context.SetMetadataString(L"txtAutoSize", L"full");
    }
  }
  // Everything below is metadata of the outer group, which stays current for the caller.
  markup.OutOfElem();

  context.SetMetadataString(L"txtRotRule", L"noInvert");
  context.SetMetadataString(L"txtAutoSize", L"full");
  context.SetMetadataString(L"resizeHandleType", L"proportional");
  context.SetMetadataString(L"stretchLimits", L"fixed");
  context.SetMetadataBool(L"showResizeHandles", false);
  context.SetMetadataBool(L"canSelectComponents", false);
  context.SetMetadataString(L"attachmentId", symbol->LinkTarget());
  const LRect& box = label.box;
  // The size decides, not hasLabel: a label place whose bounds are a single point also gets
  // position 0 and no rectangle. The sides written are the recentred ones, not those of the placed
  // box.
  if (box.right - box.left > 0 || box.top - box.bottom > 0) {
    context.SetMetadataString(L"txtRectangle", IntegerText(box.left) + L"," + IntegerText(box.top) +
                                                   L"," + IntegerText(box.right) + L"," +
                                                   IntegerText(box.bottom));
    context.SetMetadataInt(L"txtPosition", 4);
  } else {
    context.SetMetadataInt(L"txtPosition", 0);
  }
}

std::wstring kLinkSymbWriter::Qry_SvgType(const kShape& /*shape*/) const {
  return L"rectangularsymbol";
}

LRect kLinkSymbWriter::Qry_ExtentRect(const kShape& /*shape*/,
                                      kParentResources& /*parents*/) const {
  return {};
}

int kLinkSymbWriter::Qry_SvgVersion(const kShape& shape) const {
  // This and the other forwarded answers hand on the link symbol itself, so the kRSymb writer must
  // accept a kLinkSymb.
  return SymbolWriter().Qry_SvgVersion(shape);
}

bool kLinkSymbWriter::Qry_TextBox(const kShape& shape, const ksText& style, LRect& box,
                                  double& rotation) const {
  return SymbolWriter().Qry_TextBox(shape, style, box, rotation);
}

void kLinkSymbWriter::Qry_MetricKeys(const kShape& shape, std::vector<std::wstring>& keys) const {
  SymbolWriter().Qry_MetricKeys(shape, keys);
}

bool kLinkSymbWriter::Qry_RaiseOverStreets(const kShape& shape) const {
  return SymbolWriter().Qry_RaiseOverStreets(shape);
}

void kLinkSymbWriter::Ntfy_broadcast(kShape& shape, const std::wstring& name,
                                     const std::wstring& text, kBroadcastResources& payload) const {
  SymbolWriter().Ntfy_broadcast(shape, name, text, payload);
}

// ---- The lasso ----

void kLassoWriter::RenderSvg(kShape& /*shape*/, SvgWriteContext& /*context*/,
                             kParentResources& /*parents*/, LRect& /*extents*/) const {}

LRect kLassoWriter::Qry_ExtentRect(const kShape& /*shape*/, kParentResources& /*parents*/) const {
  return {};
}

void RegisterLinkSymbWriters(kSvgWriterTable& table) {
  // The table takes ownership. Neither class adds fields, so one instance can serve many shapes.
  table.Register(kLinkSymb::StaticClass(), std::make_unique<kLinkSymbWriter>());
  table.Register(kLasso::StaticClass(), std::make_unique<kLassoWriter>());
}

}  // namespace plotvane
