// The linear shape's commands: the attribute words of the property bar and the keys, the menu
// commands (profile, split and merge, duplicate, close, mirror) and the right button. Every edit
// takes a snapshot first, changes the shape, repaints the old and new extents and queues the
// command that keeps the snapshot for undo.
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/Log.h"
#include "foundation/TextRoutines.h"
#include "fw/core/CNumber.h"
#include "fw/core/Text.h"
#include "model/cmd/CmdAddShape.h"
#include "model/cmd/CmdDelete.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphPosition.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/CmdRotate.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/Arc.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/Intersect.h"
#include "model/figure/Line.h"
#include "model/figure/OffsetArc.h"
#include "model/figure/PolyArc.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "model/shape/HandleCache.h"
#include "model/shape/LabelText.h"
#include "model/style/Style.h"
#include "model/style/StyleText.h"
#include "resources/CommandIds.h"
#include "settings/SettingKeysDrawing.h"
#include "shapes/fm/FMPt.h"
#include "shapes/linear/LinearEdit.h"
#include "shapes/linear/LnWrap.h"
#include "shapes/symbols/RSymb.h"

namespace lnwrap_edit {

// The linear shapes' shared editing pieces.
using namespace linear_edit;

namespace {

// Menu command ids.
constexpr int kCmdDuplicate = ids::commands::kDuplicateShape;
constexpr int kCmdClose = ids::commands::kCloseShape;
constexpr int kCmdMirror = ids::commands::kMirror;

// String ids: command labels and the message of a failed triangulation.
constexpr unsigned kLabelSetText = 5532;
constexpr unsigned kLabelMoveText = 5402;
constexpr unsigned kLabelDimensions = 5613;
constexpr unsigned kLabelSetWidth = 5533;
constexpr unsigned kLabelShowArrow = 5517;
constexpr unsigned kLabelArrowStyle = 5515;
constexpr unsigned kLabelArrowWidth = 5516;
constexpr unsigned kLabelAddShape = 5559;
constexpr unsigned kLabelCloseShape = 5551;
constexpr unsigned kLabelMirror = 5552;
constexpr unsigned kLabelEditPoint = 6100;
constexpr unsigned kLabelRotateShape = 7102;
constexpr unsigned kMessageNoIntersection = 5485;
constexpr unsigned kStopIcon = 16;

// The layer that takes the triangulation groups when the drawing has it.
constexpr std::wstring_view kFieldMeasurementLayer = L"Field Measurements";

// The parallel copy of Duplicate lies this far to the left.
constexpr int kDuplicateDistance = 250;
// "_rotation_" answered by an outline that has none.
constexpr double kNoRotation = -1.0;

constexpr double kDegree = std::numbers::pi / 180.0;

SDC* DcOf(const kEvent& event) { return event.Qry_Dc(); }

std::int32_t SizeUnit(const kCmdMachine& machine) {
  const kDrawing* drawing = machine.Qry_Drawing();
  return drawing != nullptr ? drawing->Qry_SizeUnit() : 0;
}

// The text is "=a,b=": it begins and ends with an equals sign.
bool IsTriangulationText(std::wstring_view text) {
  // The size test keeps a single "=" from counting as both the first and the last character. "=="
  // passes here and ends later as kNoLengths, having no comma.
  return text.size() >= 2 && text.front() == L'=' && text.back() == L'=';
}

}  // namespace
}  // namespace lnwrap_edit

using namespace lnwrap_edit;

// ---- Label text ----

ksText* kLnWrap::EnsureLabelNode(kDrawing* drawing, const ShapeIdPath& path, bool marked) {
  // An existing node is returned untouched, so the marking below applies only to a node made here
  // and never overrides the look of a label the line already has.
  if (ksText* text = Style.Qry_Text()) return text;
  const TextDefaults defaults = EffectiveTextDefaults(drawing, path);
  ksText* text = Style.GetOrAddText(defaults.font, defaults.alignHorz, defaults.alignVert);
  if (text != nullptr && marked) {
    text->FlagBits |= kDimensionTextFlag;
    text->SetTextBkColor(viColor(viColor::kWhite, 0));
  }
  return text;
}

// ---- Triangulation ----

kLnWrap::Triangulation kLnWrap::Qry_Triangulation(std::wstring_view text, const kScale& scale,
                                                  SPoint& first, SPoint& second) const {
  // Equals signs are dropped wherever they stand, and the first comma separates the lengths:
  // "=3,4=" gives "3" and "4", while "=2,5,3=" gives "2" and "5,3".
  std::wstring lengths;
  for (wchar_t c : text) {
    if (c != L'=') lengths.push_back(c);
  }
  const std::size_t comma = lengths.find(L',');
  if (comma == std::wstring::npos) return Triangulation::kNoLengths;
  std::int32_t a = 0;
  std::int32_t b = 0;
  if (!scale.ParseLengthText(std::wstring_view(lengths).substr(0, comma), a) ||
      !scale.ParseLengthText(std::wstring_view(lengths).substr(comma + 1), b)) {
    return Triangulation::kNoLengths;
  }
  const outlineFigure& outline = Outline();
  const SPoint s = outline.Qry_StartPoint();
  const SPoint e = outline.Qry_EndPoint();
  SPoint p;
  SPoint q;
  // The first length belongs to the start point and the second to the end point. The caller's
  // points are written only when a crossing is found.
  if (IntersectCircles(s, a, e, b, p, q) == 0) return Triangulation::kNoIntersection;
  // The reference lies the outline's length to the left of its middle.
  const double length = outline.Qry_Length();
  // For a line from (0, 0) to (100, 0), y up, the reference is (50, 100). Lengths 60 and 80 cross
  // at (36, 48) and (36, -48), and the first of these is nearer, so it is returned first.
  const SPoint reference = outline.Qry_PointTangentAt(length / 2.0, length, nullptr);
  if (q.Distance(reference) < p.Distance(reference)) std::swap(p, q);
  first = p;
  second = q;
  return Triangulation::kFound;
}

namespace lnwrap_edit {
namespace {

// A triangulation line showing its length, its label in the font of SETTEXT.
std::unique_ptr<kShape> MeasuredLine(const SPoint& start, const SPoint& end,
                                     const fw::LogFont& font) {
  auto line = std::make_unique<kLnWrap>(start, end, SPoint(0, 0));
  line->SetShowsDimension(true);
  // The node is made without a text. It has to exist, since drawing refreshes the dimension text
  // only on a node that is there; the length is then filled in on the first drawing or measuring.
  line->GetStyle().GetOrAddText(font, ksText::kAlignCentre, ksText::kAlignMiddle);
  return line;
}

// One crossing's group: its two lines and a measured point at the crossing as one symbol of
// line weight 0, added to the layer.
void AddTriangulationGroup(kCmdMachine& machine, kLayer& layer, const fw::LogFont& font,
                           const SPoint& crossing, const SPoint& a, const SPoint& b,
                           const SPoint& c, const SPoint& d) {
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(MeasuredLine(a, b, font));
  shapes.push_back(MeasuredLine(c, d, font));
  shapes.push_back(std::make_unique<kFMPt>(crossing));
  auto group = std::make_unique<kRSymb>(shapes);
  group->GetStyle().SetLineWeight(0);
  group->RecalcFrame();
  machine.AddCmd(std::make_unique<kCmdAddShape>(machine.Qry_Drawing(),
                                                ShapeIdPath{layer.Qry_Id(), 0}, std::move(group), 0,
                                                0, std::wstring_view{}, kLabelAddShape));
}

// The "=a,b=" step of SETTEXT: the triangulation groups at both crossings of the circles, on the
// "Field Measurements" layer, else the line's.
void Triangulate(const kLnWrap& shape, std::wstring_view text, const kScale& scale,
                 kCmdMachine& machine) {
  SPoint p;
  SPoint q;
  // The points hold crossings only in the found case, so the other cases leave before using them.
  // Lengths that do not parse end silently, circles that do not meet show a message; SETTEXT goes
  // on in both cases.
  switch (shape.Qry_Triangulation(text, scale, p, q)) {
    case kLnWrap::Triangulation::kNoLengths:
      return;
    case kLnWrap::Triangulation::kNoIntersection:
      EditorServices::Get().DisplayMessageId(kMessageNoIntersection, kStopIcon);
      return;
    case kLnWrap::Triangulation::kFound:
      break;
  }
  kDrawing* drawing = machine.Qry_Drawing();
  kLayer* layer = drawing != nullptr ? drawing->FindLayerByName(kFieldMeasurementLayer) : nullptr;
  // The layer looked up by name comes first and the machine's current one is the fallback. Without
  // either no group is added.
  if (layer == nullptr) layer = machine.Qry_Layer();
  if (layer == nullptr) return;
  // The font comes from the text defaults at the edited line's path, even when the groups go to
  // another layer.
  const fw::LogFont font = EffectiveTextDefaults(drawing, machine.Qry_Path()).font;
  const SPoint s = shape.Outline().Qry_StartPoint();
  const SPoint e = shape.Outline().Qry_EndPoint();
  // The point order decides where the lengths stand, as a new line's label lies to the left of its
  // direction. For a straight line the first group runs start, crossing, end and the second runs
  // end, crossing, start, so both put their labels outside the triangle. Swapping a pair of points
  // would move that label inside.
  AddTriangulationGroup(machine, *layer, font, p, s, p, p, e);
  AddTriangulationGroup(machine, *layer, font, q, q, s, e, q);
}

// The "_rotation_" and length keys of SETDIMENSION.
int SetDimension(kLnWrap& shape, event_shapeAttrib& event, kCmdMachine& machine) {
  const std::wstring& key = event.value;
  const std::int32_t value = event.number1;
  const std::wstring dimensions = shape.Qry_DimensionText();
  if (key == L"_rotation_") {
    // The rotation is read back from the shape's own dimension text in radians. A missing key
    // yields the default -1.0, which parses to exactly the value compared below, so an outline
    // without a rotation is left alone.
    const double current =
        fw::LeadingDecimalSaturated(GetKeyedValue(dimensions, L"_rotation_", L"-1.0"));
    if (current == kNoRotation) return 1;
    // The value is an absolute angle in degrees, the command turns by a difference in radians. A
    // value of 450 counts as 90, or 1.5708; with a current rotation of 0.5 the shape is turned by
    // 1.0708 about its centre.
    const double angle = static_cast<double>(value % 360) * kDegree - current;
    machine.AddCmd(std::make_unique<kCmdRotate>(machine.Qry_Drawing(), machine.Qry_Path(), angle,
                                                shape.Qry_Center(), std::wstring_view{},
                                                kLabelRotateShape));
    return 1;
  }
  if (key != L"_length_" && key != L"_chord_" && key != L"_ordinate_" && key != L"_radius_") {
    return 1;
  }
  // The edit works on the base figure of the outline. If that is neither a line nor an arc, both
  // casts give null and the key is ignored.
  outlineFigure* base = shape.Outline().Qry_Base();
  auto* line = dynamic_cast<olLn*>(base);
  auto* arc = dynamic_cast<olArc*>(base);
  if (line == nullptr && arc == nullptr) return 1;
  // Taken before the edit, because the queued command needs the earlier outline for undo. If the
  // edit reports no change, the snapshot is simply dropped.
  auto snapshot = kShape::CaptureState(shape);
  if (!snapshot) return 1;
  SDC* dc = DcOf(event);
  kEventContext* context = event.Qry_Context();
  // Flag 1 measures the label instead of using its kept corners, here for the old length and after
  // the edit for the new one, so both places get repainted.
  const LRect before = shape.Qry_ExtentRect(dc, 1);
  const kScale scale = ScaleOf(event, machine);
  const bool changed = line != nullptr ? olLn::ApplyDimensionText(*line, scale, key, value)
                                       : olArc::ApplyDimensionText(*arc, scale, key, value);
  if (!changed) return 1;
  // The edit went straight to the figure past the shape, so the heads still belong to the old
  // outline until they are rebuilt.
  shape.Rebuild();
  InvalidateRect(context, dc, before);
  InvalidateRect(context, dc, shape.Qry_ExtentRect(dc, 1));
  QueueMorphPosition(machine, std::move(snapshot), event.text2, 0);
  // Kept handles still lie at the old points and would be hit there; they are made again when next
  // needed.
  shape.GetStyle().RemoveHandleCache();
  return 1;
}

}  // namespace
}  // namespace lnwrap_edit

// ---- Attribute commands ----

int kLnWrap::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  const std::wstring word = fw::ToUpper(event.command);
  // Handled apart from the words below: it queues its own command, either a rotation or a position
  // change, and needs no snapshot of the whole shape.
  if (word == L"SETDIMENSION") return SetDimension(*this, event, machine);
  // The word is compared twice: here to choose the label and hand unknown words to kShape before
  // anything is touched, and below to do the edit. The last branch below has no test of its own
  // and stands for AR_WIDTH, so a new word must be added in both places or it would change the
  // head size.
  unsigned label = 0;
  if (word == L"SETTEXT") {
    label = kLabelSetText;
  } else if (word == L"NEXTTEXTPOSITION") {
    label = kLabelMoveText;
  } else if (word == L"TOGGLEDIMENSIONS") {
    label = kLabelDimensions;
  } else if (word == L"LINEWIDTH") {
    label = kLabelSetWidth;
  } else if (word == L"AR_SHN") {
    label = kLabelShowArrow;
  } else if (word == L"AR_STN") {
    label = kLabelArrowStyle;
  } else if (word == L"AR_WIDTH") {
    label = kLabelArrowWidth;
  } else {
    return kShape::Exec_shapeAttrib(event, machine);
  }

  // The whole shape is stored, not just the outline's state, since these words change flags,
  // style, text and terminator, which the outline's record does not hold. Without a snapshot
  // nothing is changed.
  auto snapshot = SerializeToMemory(*this);
  if (!snapshot) return 0;
  SDC* dc = DcOf(event);
  kEventContext* context = event.Qry_Context();
  // Has to run before the edit, while the extent still measures the old label, weight and heads.
  InvalidateRect(context, dc, Qry_ExtentRect(dc, 1));
  kDrawing* drawing = machine.Qry_Drawing();
  const std::int32_t unit = SizeUnit(machine);
  const bool headsChange =
      label == kLabelShowArrow || label == kLabelArrowStyle || label == kLabelArrowWidth;

  if (word == L"SETTEXT") {
    if (IsTriangulationText(event.value)) {
      // The groups are queued as commands of their own, ahead of the one for this text. The typed
      // text also becomes the label of this line.
      Triangulate(*this, event.value, ScaleOf(event, machine), machine);
    }
    ksText* text = EnsureLabelNode(drawing, machine.Qry_Path(), true);
    if (text != nullptr && text->TheText != event.value) text->SetText(event.value);
  } else if (word == L"NEXTTEXTPOSITION") {
    // The numbers run around the line, so each step moves to a neighbouring place: along the left
    // side to the end (2), across to the right side at the end (3), back to the start (5), then to
    // 0 again.
    textPosition_ = textPosition_ >= kTextStartRight ? kTextStartLeft
                                                     : static_cast<std::uint8_t>(textPosition_ + 1);
  } else if (word == L"TOGGLEDIMENSIONS") {
    dimensionText_ = dimensionText_ != 0 ? 0 : 1;
    // Switching on writes the length at once instead of waiting for the next drawing, on a node
    // made without the marking if there was none. Switching off empties the text but keeps the
    // node with its font and alignment.
    if (dimensionText_ != 0) {
      if (ksText* text = EnsureLabelNode(drawing, machine.Qry_Path(), false)) {
        text->SetText(Qry_FormattedLength(ScaleOf(event, machine)));
      }
    } else if (ksText* text = Style.Qry_Text()) {
      text->SetText(L"");
    }
  } else if (word == L"LINEWIDTH") {
    // Must come before the new weight is set: the terminator is given both the old effective
    // weight and the new width, and afterwards the old one could no longer be read from the style.
    term_.Fit(Outline(), Qry_EffectiveLineWeight(), event.number1, drawing,
              (Flags & kFlagHeadAtStart) != 0, (Flags & kFlagHeadAtEnd) != 0);
    Style.SetLineWeight(static_cast<std::uint16_t>(event.number1));
    // Rebuilt here because this word is not among those that count as a change of heads further
    // down.
    Rebuild();
  } else if (word == L"AR_SHN") {
    if (term_.size == 0) term_.SetLength(unit);
    const bool s = (Flags & kFlagHeadAtStart) != 0;
    const bool e = (Flags & kFlagHeadAtEnd) != 0;
    // (0,0) -> (1,0) -> (0,1) -> (1,1) -> (0,0)
    const bool nextS = !s;
    const bool nextE = s ? !e : e;
    Flags = (Flags & ~(kFlagHeadAtStart | kFlagHeadAtEnd)) | (nextS ? kFlagHeadAtStart : 0u) |
            (nextE ? kFlagHeadAtEnd : 0u);
    // A head that is switched on needs a kind to be drawn with; a kind chosen earlier is kept
    // through the whole cycle, even while both heads are off.
    if ((nextS || nextE) && term_.kind == lnTerm::kNone) {
      term_.kind = lnTerm::kArrow;
      if (term_.size == 0 && drawing != nullptr) term_.SetLength(unit);
    }
  } else if (word == L"AR_STN") {
    // The cycle is arrow, bar, barbed and back to arrow. Every other kind, no kind included,
    // enters it at the arrow.
    term_.kind = term_.kind == lnTerm::kArrow      ? lnTerm::kArrowBar
                 : term_.kind == lnTerm::kArrowBar ? lnTerm::kArrowBarbed
                                                   : lnTerm::kArrow;
    // Without a flagged end the new style could not be seen, so both heads are switched on; a
    // single flagged end stays single.
    if (!Qry_HasEndFlag()) Flags |= kFlagHeadAtStart | kFlagHeadAtEnd;
    if (term_.size == 0) term_.SetLength(unit);
  } else {
    const std::int32_t twice = 2 * Qry_EffectiveLineWeight();
    // A head is never asked to be smaller than twice the line weight, so that it stands out from
    // the stroke: at weight 30 a request of 40 becomes 60, while 100 stays 100. If the size is
    // still 0 after this, the drawing's size unit is used.
    term_.SetLength(event.number1 > twice ? event.number1 : twice);
    if (term_.size == 0) term_.SetLength(unit);
    if (term_.kind == lnTerm::kNone) {
      term_.kind = lnTerm::kArrow;
      if (term_.size == 0) term_.SetLength(unit);
    }
    if (!Qry_HasEndFlag()) Flags |= kFlagHeadAtStart | kFlagHeadAtEnd;
  }
  if (headsChange) {
    // The branches above only set flags, kind and size. The figures follow here once, and the new
    // extent can be measured only after that.
    Rebuild();
    InvalidateRect(context, dc, Qry_ExtentRect(dc, 1));
  }
  Ntfy_changed();
  QueueMorphShape(machine, std::move(snapshot), label);
  return 1;
}

// ---- Menu commands ----

namespace lnwrap_edit {
namespace {

// A profile, split or merge: the outline changes in place (false when it did not) and a position
// command keeps the outline it had.
template <typename Change>
int ChangeOutline(kLnWrap& shape, kEvent& event, kCmdMachine& machine, std::wstring_view label,
                  unsigned labelId, Change change) {
  // If no snapshot can be made, the function leaves with the outline untouched, so no edit is left
  // without an undo.
  auto snapshot = kShape::CaptureState(shape);
  if (!snapshot) return 0;
  SDC* dc = DcOf(event);
  kEventContext* context = event.Qry_Context();
  const LRect before = shape.Qry_ExtentRect(dc, 1);
  // Runs after the old extent has been measured. A false result drops the snapshot and queues
  // nothing, so the change must leave the outline as it was whenever it returns false.
  if (!change()) return 0;
  shape.Rebuild();
  // The handles belong to the outline that was just changed or replaced and have to go before they
  // are used again.
  shape.FreeHandles();
  InvalidateRect(context, dc, before);
  InvalidateRect(context, dc, shape.Qry_ExtentRect(dc, 1));
  QueueMorphPosition(machine, std::move(snapshot), label, labelId);
  return 1;
}

// The path of a new shape beside this one: the container's path followed by 0.
ShapeIdPath SiblingPath(const kCmdMachine& machine) {
  // A path {3, 7} becomes {3, 0}: the same container, with no shape named yet. An empty path stays
  // empty.
  ShapeIdPath path = machine.Qry_Path();
  if (!path.empty()) path.back() = 0;
  return path;
}

}  // namespace
}  // namespace lnwrap_edit

int kLnWrap::Ntfy_event(kEvent& event, kCmdMachine& machine) {
  auto* command = dynamic_cast<event_cmd*>(&event);
  if (command == nullptr) return kShape::Ntfy_event(event, machine);
  outlineFigure& outline = Outline();
  // This pointer and the outline reference point into the figure the wrapper owns, and they are
  // dead once a profile replaces it. The cases therefore build the new figure from them first and
  // do not use them after the change.
  auto* chain = dynamic_cast<olPolyArc*>(&outline);
  const bool isArc = dynamic_cast<const olArc*>(&outline) != nullptr;
  const SPoint& point = command->point;
  // The new figure is already built when this is called, but it enters the wrapper only inside
  // ChangeOutline, after the snapshot. The lambda owns the figure and moves it out, so it can run
  // only once and cannot be copied, which is why ChangeOutline takes its change as a template
  // parameter.
  const auto replaceWith = [this](std::unique_ptr<outlineFigure> figure) {
    return [this, figure = std::move(figure)]() mutable {
      outline_.SetFigure(std::move(figure));
      return true;
    };
  };

  switch (command->commandId) {
    case kCmdToLine:
      return ChangeOutline(*this, event, machine, {}, kLabelSetProfile,
                           replaceWith(LineOf(outline)));
    case kCmdToArc:
      return ChangeOutline(*this, event, machine, {}, kLabelSetProfile,
                           replaceWith(FlatArcOf(outline)));
    case kCmdToMultipleArc:
      return ChangeOutline(*this, event, machine, {}, kLabelSetProfile,
                           replaceWith(MultipleArcOf(outline)));
    case kCmdToOffsetArc:
      return ChangeOutline(*this, event, machine, {}, kLabelSetProfile,
                           replaceWith(OffsetArcOf(outline, ScaleOf(event, machine))));
    case static_cast<int>(kCmdSplitSegment):
      // A single arc has no vertices to add to, so splitting it is the same conversion as the
      // multiple arc profile and carries that label.
      if (isArc) {
        return ChangeOutline(*this, event, machine, {}, kLabelSetProfile,
                             replaceWith(MultipleArcOf(outline)));
      }
      // Nothing changes on other outlines, so nothing is recorded.
      if (chain == nullptr) return 0;
      return ChangeOutline(*this, event, machine, {}, kCmdSplitSegment,
                           [chain, &point] { return chain->SplitSegmentAt(point); });
    case static_cast<int>(kCmdMergeSegments):
      if (chain == nullptr) return 0;
      // The vertex at the command's point is taken out of the chain in place. When the chain
      // reports no removal, ChangeOutline returns 0 and nothing can be undone, as nothing changed.
      return ChangeOutline(*this, event, machine, {}, kCmdMergeSegments,
                           [chain, &point] { return chain->RemoveVertexAt(point); });
    case kCmdDuplicate: {
      std::unique_ptr<outlineFigure> copy = outline.NewOffset(kDuplicateDistance);
      if (!copy) return 0;
      // The new line is built from the outline alone; unlike Close, this case does not copy
      // attributes over from the current line.
      machine.AddCmd(std::make_unique<kCmdAddShape>(machine.Qry_Drawing(), SiblingPath(machine),
                                                    std::make_unique<kLnWrap>(std::move(copy)), 1,
                                                    1, std::wstring_view{}, kLabelAddShape));
      return 1;
    }
    case kCmdClose: {
      if (chain == nullptr) return 0;
      // The polygon and its attributes are taken from this shape before its deletion is queued.
      // After that only the machine and the finished polygon are used, so the order of these steps
      // matters.
      auto closed = std::make_unique<kCfWrap>(std::make_unique<cfPolyg>(*chain));
      closed->CopyAttributes(*this);
      machine.AddCmd(std::make_unique<kCmdDelete>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                  std::wstring_view{}, kLabelCloseShape));
      machine.AddCmd(std::make_unique<kCmdAddShape>(machine.Qry_Drawing(), SiblingPath(machine),
                                                    std::move(closed), 1, 0, std::wstring_view{},
                                                    kLabelAddShape));
      return 1;
    }
    case kCmdMirror: {
      if (chain == nullptr) return 0;
      // The whole shape is kept: undo takes the mirrored-editing flag back with the chain.
      auto snapshot = SerializeToMemory(*this);
      if (!snapshot) return 0;
      // The flag set next makes later handle drags move the mirror partner too, so it may be set
      // only together with the chain's extension.
      chain->MirrorExtend();
      Flags |= kFlagMirroredChain;
      Rebuild();
      FreeHandles();
      SDC* dc = DcOf(event);
      InvalidateRect(event.Qry_Context(), dc, Qry_ExtentRect(dc, 1));
      QueueMorphShape(machine, std::move(snapshot), kLabelMirror);
      return 1;
    }
    default:
      return kShape::Ntfy_event(event, machine);
  }
}

// ---- Right button ----

int kLnWrap::Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) {
  if (event.kind != event_mouse::kRightUp) return kShape::Ntfy_mouseClick(event, machine);
  kEventContext* context = event.Qry_Context();
  SDC* dc = DcOf(event);
  const ksHandleCache* cache = Style.Qry_HandleCache();
  // The handles may not have been made yet if the shape was not drawn selected; with a context
  // they are made now. With neither cache nor context the click counts as beside every handle.
  if (cache == nullptr && dc != nullptr) cache = Style.EnsureHandleCache(*this, *dc);
  SPoint anchor;
  // On a hit the anchor receives the handle's own point. The code below works with it rather than
  // with the pointer, which is only near it, since the comparisons with the start and end need the
  // exact point.
  const bool onHandle = cache != nullptr && cache->Qry_HandleAt(event.point, anchor);
  const bool shift = (event.keyFlags & key_flags::kShift) != 0;
  const bool control = (event.keyFlags & key_flags::kControl) != 0;

  if (shift && control) {
    if (!onHandle) return 0;
    // The dialog edits the outline directly, so the state and the old extent are taken before it
    // opens. If it reports no edit, both are dropped and nothing is queued.
    auto snapshot = CaptureState(*this);
    if (!snapshot) return 0;
    const LRect before = Qry_ExtentRect(dc, 1);
    if (!Outline().EditPointAt(anchor)) return 0;
    Rebuild();
    InvalidateRect(context, dc, before);
    InvalidateRect(context, dc, Qry_ExtentRect(dc, 1));
    QueueMorphPosition(machine, std::move(snapshot), {}, kLabelEditPoint);
    Style.RemoveHandleCache();
    return 1;
  }

  if (context == nullptr) return 0;
  context->popupMenu = Qry_ContextMenuId();
  // Entries from an earlier click would otherwise stay in the menu. Away from a handle the plain
  // menu is shown at the pointer.
  context->popupItems.clear();
  context->popupPoint = event.point;
  if (!onHandle) return 1;
  const outlineFigure& outline = Outline();
  const bool atEnd = anchor == outline.Qry_StartPoint() || anchor == outline.Qry_EndPoint();
  std::uint32_t item = 0;
  if (const auto* chain = dynamic_cast<const olPolyArc*>(&outline)) {
    // A handle between vertices offers a split. A vertex offers a merge only if it has a segment
    // on both sides: in a chain of two segments that is the middle one, and the two ends offer
    // nothing.
    if (!chain->Qry_HasVertexAt(anchor)) {
      item = kCmdSplitSegment;
    } else if (chain->Qry_SegmentCount() >= 2 && !atEnd) {
      item = kCmdMergeSegments;
    }
  } else if (dynamic_cast<const olArc*>(&outline) != nullptr && !atEnd) {
    // Matches what Ntfy_event carries out: a single arc can be split, while an outline that is
    // neither chain nor arc gets no entry because the command would do nothing there.
    item = kCmdSplitSegment;
  }
  if (item != 0) {
    context->popupItems.push_back({item, item, true});
    // The menu's point moves from the pointer to the handle itself, the place the offered split or
    // merge is about.
    context->popupPoint = anchor;
  }
  return 1;
}
