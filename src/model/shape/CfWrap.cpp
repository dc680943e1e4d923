// The figure wrapper's model: construction, the record and the state snapshot, the figure
// forwarders, flags, menus and the property bar.
#include "model/shape/CfWrap.h"

#include <ostream>
#include <utility>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/ConversionContext.h"
#include "model/cmd/CmdMachine.h"
#include "model/drawing/Drawing.h"
#include "model/figure/CfCirc.h"
#include "model/figure/CfCrossWalk.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/CfRect.h"
#include "model/geom/RectOps.h"
#include "model/scale/Scale.h"
#include "model/shape/DragTracker.h"
#include "model/shape/RiraTracker.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "model/xml/StyleFillDocument.h"
#include "resources/CommandIds.h"
#include "settings/SettingKeysLocale.h"

// Joins one closed figure with a shape's style and keeps the two in step. Most queries and edits
// are passed to the figure, with a neutral answer when there is none, since a wrapper made for
// loading starts empty. Code that swaps or reshapes the figure ends in Ntfy_changed, which also
// drops the cached rotation handle position. Serialize carries the full record, SerializeState
// only the figure and the fill. Copies go through CloneClosed and CopyAttributes, so two wrappers
// never share a figure.
FW_IMPLEMENT_SERIAL(kCfWrap, kShape, 1)

namespace {

// Context menus of the wrapper: in symbol editing and otherwise.
constexpr std::uint32_t kSymbolMenu = 2620;
constexpr std::uint32_t kShapeMenu = 2519;
// Commands the wrapper enables whatever the figure.
constexpr std::uint32_t kCmdClosedShape = ids::commands::kClosedShape;
constexpr std::uint32_t kCmdMergeSegments = ids::commands::kMergeSegments;
constexpr std::uint32_t kCmdSplitSegment = ids::commands::kSplitSegment;
constexpr std::uint32_t kCmdUngroup = ids::commands::kUngroup;
// Text property of a shape with text.
constexpr std::uint16_t kPropShapeText = 510;
// Property bar ids of dynamic row content.
constexpr std::uint16_t kDynamicRowIds[] = {11005, 11003, 11004};
// Flag word 1 bits the property bar offers.
constexpr std::uint32_t kFlagSymmetric = 2;

// Clone returns the general figure type, so the copy is cast back; null when it is not a closed
// figure.
std::unique_ptr<closedFigure> CloneClosed(const closedFigure& figure) {
  std::unique_ptr<kFigure> clone = figure.Clone();
  if (auto* closed = dynamic_cast<closedFigure*>(clone.get())) {
    // Released only after the cast succeeded; otherwise the clone's own pointer still frees it.
    clone.release();
    return std::unique_ptr<closedFigure>(closed);
  }
  return nullptr;
}

}  // namespace

kCfWrap::kCfWrap() = default;

kCfWrap::kCfWrap(const SPoint& centre, std::int32_t width, std::int32_t height)
    : figure_(std::make_unique<cfRect>(centre, width, height, 0.0)) {}

kCfWrap::kCfWrap(const kRect& rect) : figure_(std::make_unique<cfRect>(rect)) {}

// A null pointer is accepted and gives a wrapper without a figure.
kCfWrap::kCfWrap(std::unique_ptr<closedFigure> figure) : figure_(std::move(figure)) {}

kCfWrap::kCfWrap(const closedFigure& figure) : figure_(CloneClosed(figure)) {}

// The base is default-built and CopyAttributes does the copying. The call runs this class's
// version even while a derived copy is being built. The rotation anchor is not copied.
kCfWrap::kCfWrap(const kCfWrap& other) : kShape() {
  if (other.figure_) figure_ = CloneClosed(*other.figure_);
  CopyAttributes(other);
}

kCfWrap::~kCfWrap() = default;

const closedFigure* kCfWrap::CoreFigure() const {
  return figure_ ? figure_->Qry_CoreFigure() : nullptr;
}

void kCfWrap::CopyFigureFrom(const kCfWrap& other) {
  CopyAttributes(other);
  if (other.figure_) {
    // When there is nothing to clone, this wrapper keeps its own figure but still has the other's
    // attributes.
    if (std::unique_ptr<closedFigure> clone = CloneClosed(*other.figure_)) {
      figure_ = std::move(clone);
    }
  }
  Ntfy_changed();
}

void kCfWrap::SetFigureCopy(const closedFigure& figure) {
  if (std::unique_ptr<closedFigure> clone = CloneClosed(figure)) figure_ = std::move(clone);
  Ntfy_changed();
}

// Pointers obtained earlier from Figure() or CoreFigure() are invalid afterwards. Null is accepted
// and leaves the wrapper empty.
void kCfWrap::ReplaceFigure(std::unique_ptr<closedFigure> figure) {
  figure_ = std::move(figure);
  Ntfy_changed();
}

void kCfWrap::FitRectToFigure(kRect& rect) const {
  // The rect is written only when a source is found, so the caller must pass one with usable
  // values.
  if (!figure_) return;
  if (const auto* core = dynamic_cast<const cfRect*>(CoreFigure())) {
    rect = core->Rect();
  }
  // Comes second so that an oriented box overrides the core rectangle.
  if (const std::unique_ptr<cfRect> oriented = figure_->Qry_OrientedRect()) {
    rect = oriented->Rect();
  }
}

bool kCfWrap::Qry_ConvertsToEllipse() const {
  // Anything but a circle answers true, and so does a wrapper without a figure.
  if (dynamic_cast<const cfCirc*>(figure_.get()) == nullptr) return true;
  if (!kConversionContext::Current().circleStaysCircleForTags) return true;
  return !fw::EqualsNoCase(Qry_Property(kPropClass), L"tag") && (flags_ & kFlagShowRadius) == 0;
}

std::int32_t kCfWrap::Qry_EffectiveLineWeight() const {
  return (Style.FlagBits & kStyle::kFlagNoLine) != 0 ? 0 : Style.LineWeightLu;
}

bool kCfWrap::Qry_HollowFill() const { return (Style.FlagBits & kStyle::kFlagNoFill) != 0; }

// ---- Record ----

void kCfWrap::Serialize(fw::Archive& archive) {
  const int schema = fw::SerializeSchema(archive, kSchema, L"kCfWrap");
  if (archive.IsStoring()) {
    // The flag word precedes the base record, and loading reads in the same order; moving either
    // breaks existing records.
    archive << flags_;
    kShape::Serialize(archive);
    archive.WriteObject(figure_.get());
    return;
  }
  // Records of schema 1 hold no flag word and load as 0.
  flags_ = 0;
  if (schema >= 2) archive >> flags_;
  kShape::Serialize(archive);
  figure_.reset();
  figure_ = archive.ReadObjectAs<closedFigure>();
  // Has to follow the figure's read, as the test looks at its type. A schema 2 crosswalk with
  // flags 1 ends up with 17.
  if (schema < 3 && dynamic_cast<const cfCrossWalk*>(CoreFigure()) != nullptr) {
    flags_ |= kFlagSnapToStreet;
  }
  Ntfy_changed();
}

// Carries no schema number and leaves out the flag word and the rest of the style, so both
// branches must change together.
void kCfWrap::SerializeState(fw::Archive& archive) {
  if (archive.IsStoring()) {
    archive.WriteObject(figure_.get());
    ksFill* fill = Style.Qry_Fill();
    archive.WriteString(fill != nullptr ? WriteStyleFillText(*fill) : std::wstring());
    return;
  }
  std::unique_ptr<closedFigure> figure = archive.ReadObjectAs<closedFigure>();
  // Read before anything is tested, so the archive stays in step whatever the figure turned out to
  // be.
  const std::wstring fillText = archive.ReadString();
  // Unlike Serialize, a missing figure leaves the present one in place.
  if (figure) figure_ = std::move(figure);
  if (!fillText.empty()) {
    // The text is read into an existing fill node; without one it is dropped, not turned into a
    // new node.
    if (ksFill* fill = Style.Qry_Fill()) ReadStyleFillText(*fill, fillText);
  }
  Ntfy_changed();
}

// ---- Forwarders ----

void kCfWrap::Scale(double factor) {
  Style.Scale(factor);
  if (figure_) figure_->Scale(factor);
  Ntfy_changed();
}

void kCfWrap::Offset(std::int32_t dx, std::int32_t dy) {
  if (figure_) figure_->Offset(dx, dy);
  // The cached text corners are shifted too, so the outline that RiraActive draws from them stays
  // with the figure.
  if (ksText* text = Style.Qry_Text(); text != nullptr && text->LayoutCache) {
    for (SPoint& corner : text->LayoutCache->corners) corner.OffsetRounded(dx, dy);
  }
}

void kCfWrap::FitVerticalSpan(const LRect& span) {
  if (figure_) figure_->FitVerticalSpan(span);
}

void kCfWrap::Exec_figure69(kCmd& command, kLayer& layer) {
  if (figure_) figure_->Exec_AfterCommand(command, &layer, *this);
}

void kCfWrap::RiraActive(SDC& dc) {
  if (figure_) figure_->RiraActive(dc);
  if (const ksText* text = Style.Qry_Text(); text != nullptr && text->LayoutCache) {
    RiraQuad(text->LayoutCache->corners, dc);
  }
}

void kCfWrap::RiraSelected2(SDC& dc, int /*mode*/) {
  if (figure_) figure_->RiraSelected(dc);
}

std::wstring kCfWrap::Qry_DimensionText() const {
  if (!figure_) return {};
  return figure_->Qry_DimensionText(0, static_cast<std::uint16_t>(Qry_EffectiveLineWeight()));
}

std::wstring kCfWrap::Qry_TypeTag() const { return figure_ ? figure_->Qry_TypeTag() : L""; }

void kCfWrap::WriteSizeText(std::wostream& out, const kScale* scale, int /*options*/) const {
  if (!figure_ || scale == nullptr) return;
  // Three cases in order: a figure still being drawn, a figure handle being dragged, and the plain
  // size. Move and rotate drags are not figure handles, so they get the plain size.
  if (Style.Qry_RiraTracker() != nullptr) {
    figure_->WriteHandleText(out, *scale);
    return;
  }
  if (const ksDragTracker* drag = Style.Qry_DragTracker();
      drag != nullptr && drag->DragKind != kDragMove && drag->DragKind != kDragRotate) {
    figure_->WriteTrackingText(out, *scale, drag->DragKind, drag->HandleParams.ints[0]);
    return;
  }
  figure_->WriteSizeText(out, *scale);
}

std::uint32_t kCfWrap::Qry_ToolMessage() const {
  return figure_ ? static_cast<std::uint32_t>(figure_->Qry_ToolMessageId()) : 0;
}

LRect kCfWrap::Qry_BoundRect() const {
  if (!figure_) return {};
  LRect box = figure_->Qry_BoundRect();
  // Half the line lies outside the figure, plus one unit for rounding: weight 10 grows each side
  // by 6, weight 5 by 3, no line by 1.
  InflateClamped(box, std::int64_t{Qry_EffectiveLineWeight()} / 2 + 1);
  return box;
}

SPoint kCfWrap::Qry_Center() const { return figure_ ? figure_->Qry_Center() : SPoint(); }

std::uint32_t kCfWrap::Qry_NameId() const {
  return figure_ ? static_cast<std::uint32_t>(figure_->Qry_NameId()) : 0;
}

std::uint32_t kCfWrap::Qry_ShapeCursor() const {
  return figure_ ? static_cast<std::uint32_t>(figure_->Qry_Cursor()) : 0;
}

int kCfWrap::Qry_CanRotate() const { return figure_ && figure_->Qry_CanRotate() ? 1 : 0; }

bool kCfWrap::Qry_HasRotationHandle() const { return figure_ && figure_->Qry_HasRotationHandle(); }

void kCfWrap::FreeHandles() {
  rotateAnchor_.reset();
  Style.RemoveHandleCache();
}

void kCfWrap::Ntfy_changed() {
  kShape::Ntfy_changed();
  // The anchor belongs to the old geometry; it is made again when handles are next collected.
  rotateAnchor_.reset();
}

void kCfWrap::Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) {
  const ksDragTracker* drag = Style.Qry_DragTracker();
  // Copied before the base call, so nothing below relies on the tracker outliving it.
  const int kind = drag != nullptr ? drag->DragKind : 0;
  kShape::Ntfy_dragEnd(event, machine);
  if (!figure_) return;
  kLayer* layer = nullptr;
  const ShapeIdPath& path = machine.Qry_Path();
  // The first id of the path names the layer. With an empty path or no drawing the figure is told
  // of a null layer.
  if (!path.empty() && machine.Qry_Drawing() != nullptr) {
    layer = machine.Qry_Drawing()->FindLayerById(path.front());
  }
  figure_->Exec_AfterHandleMove(*this, layer, kind);
}

void kCfWrap::Qry_TextPropertyIds(std::vector<std::uint16_t>& ids) const {
  if (!Qry_Text().empty()) ids.push_back(kPropShapeText);
}

std::uint32_t kCfWrap::Qry_ContextMenuId() const {
  return setting::kSymbolEdit.Get() == 1 ? kSymbolMenu : kShapeMenu;
}

bool kCfWrap::Qry_CmdEnabled(std::uint32_t commandId, std::wstring* text) const {
  // Unlike the three commands below, this one depends on the figure: only one that offers a
  // polygon enables it.
  if (commandId == kCmdClosedShape) return figure_ && figure_->Qry_AsPolygon() != nullptr;
  if (commandId == kCmdMergeSegments || commandId == kCmdSplitSegment || commandId == kCmdUngroup) {
    return true;
  }
  return kShape::Qry_CmdEnabled(commandId, text);
}

// A derived class must override this, or its copies become plain wrappers.
std::unique_ptr<kShape> kCfWrap::Clone(CloneContext* /*context*/) const {
  return std::make_unique<kCfWrap>(*this);
}

bool kCfWrap::Qry_IsRectangular() const {
  // Tests the figure itself, not its core, so a figure that merely has a rectangle as its core
  // answers false.
  return dynamic_cast<const cfRect*>(figure_.get()) != nullptr;
}

void kCfWrap::Qry_PropBarIds(const std::wstring& profile, std::vector<std::uint16_t>& ids,
                             std::vector<std::uint64_t>& optionCodes) const {
  // The base goes first and the rest is appended; nothing already in the lists is removed.
  kShape::Qry_PropBarIds(profile, ids, optionCodes);
  if (fw::EqualsNoCase(Qry_Property(kPropName), L"DYNROWCONTENT")) {
    ids.insert(ids.end(), std::begin(kDynamicRowIds), std::end(kDynamicRowIds));
  }
  // This comparison is case-sensitive, unlike the one for the name property above.
  if (profile == L"Symbol") {
    optionCodes.insert(optionCodes.end(),
                       {PropBarOption(kFlagWordMain, 16), PropBarOption(kFlagWordMain, 32)});
  }
  optionCodes.insert(
      optionCodes.end(),
      {PropBarOption(kFlagWord, kFlagFitOption), PropBarOption(kFlagWord, kFlagFitText),
       PropBarOption(kFlagWord, kFlagFontFollows), PropBarOption(kFlagWordMain, kFlagSymmetric)});
  if (dynamic_cast<const cfCirc*>(figure_.get()) != nullptr) {
    optionCodes.push_back(PropBarOption(kFlagWord, kFlagShowRadius));
  }
  // The crosswalk is looked for in the core figure, the circle above in the outer one.
  if (dynamic_cast<const cfCrossWalk*>(CoreFigure()) != nullptr) {
    optionCodes.push_back(PropBarOption(kFlagWord, kFlagSnapToStreet));
  }
}

void kCfWrap::CopyAttributes(const kShape& other) {
  kShape::CopyAttributes(other);
  // Only a layer as the source sets the word here, replacing it whole: a property value of 9 turns
  // on fitted text (1) and the shown radius (8).
  if (other.Qry_IsLayer())
    flags_ = static_cast<std::uint32_t>(other.Qry_PropertyInt(kPropWrapFlags));
}

// Hands out the address of flags_, so a write through it takes effect at once without
// Ntfy_changed, and the pointer is good only while the wrapper lives.
kShape::ExtFlagWord kCfWrap::Qry_ExtFlags() { return {kFlagWord, &flags_}; }
