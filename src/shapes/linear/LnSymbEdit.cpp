// The symbol line's editing: the width command, the menu commands (Ungroup, the alternate
// symbols), the keys (side flip, alternate symbols), the creation stroke and drag end, and the
// symbol line a "Symbol" staging layer stands for.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/FreeSub.h"
#include "fw/core/Text.h"
#include "model/cmd/CmdAddShape.h"
#include "model/cmd/CmdBringToFront.h"
#include "model/cmd/CmdDelete.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphPosition.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/Figure.h"
#include "model/geom/Rect.h"
#include "model/geom/RectOps.h"
#include "model/scale/Scale.h"
#include "model/shape/CfTxt.h"
#include "model/shape/CfWrap.h"
#include "model/shape/LabelText.h"
#include "model/shape/MultiFigWrap.h"
#include "model/shape/MultiShapeWrap.h"
#include "model/style/Style.h"
#include "model/style/StyleAnnot.h"
#include "model/style/StyleText.h"
#include "model/drawing/LayerCommandIds.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"
#include "shapes/linear/LinearEdit.h"
#include "shapes/linear/LnShadow.h"
#include "shapes/linear/LnSymb.h"
#include "shapes/linear/LnSymbInternal.h"

namespace lnsymb_edit {

using linear_edit::InvalidateRect;
using linear_edit::ScaleOf;

namespace {

using layer_cmd::kKeyF3;
using layer_cmd::kKeyF4;
using layer_cmd::kKeyF5;

constexpr int kCmdProperties = ids::commands::kProperties;
constexpr int kCmdUngroup = ids::commands::kUngroup;
// Labels of Ungroup's commands.
constexpr unsigned kLabelUngroup = ids::strings::kUngroupItem;
constexpr unsigned kLabelAddShape = ids::strings::kAddShapeLabel;
constexpr unsigned kLabelBringToFront = ids::strings::kBringToFront;
// Flag word 4 bits of a staging layer's members: the path, a shadow line.
constexpr std::uint32_t kFlagPath = 0x1;
constexpr std::uint32_t kFlagShadow = 0x4;
// The staging member's repeat spacing and the layer's text.
constexpr std::uint16_t kPropSpacing = 28;
constexpr std::uint16_t kPropSymbolText = 10;
// As a layer's symbol text, compared without regard to case, this word makes the label show the
// line's length; the word itself is not stored as text.
constexpr wchar_t kDimensionsText[] = L"*DIMENSIONS";

// The path of a new shape beside this one: the container's path followed by 0.
ShapeIdPath SiblingPath(const kCmdMachine& machine) {
  ShapeIdPath path = machine.Qry_Path();
  // A path of 5, 12 becomes 5, 0; an empty path stays empty.
  if (!path.empty()) path.back() = 0;
  return path;
}

// The layer the machine's path names, or null.
kLayer* PathLayer(const kCmdMachine& machine) {
  // Only the first id of the path is used, so the path may name the layer itself or something
  // inside it.
  kDrawing* drawing = machine.Qry_Drawing();
  const ShapeIdPath& path = machine.Qry_Path();
  if (drawing == nullptr || path.empty()) return nullptr;
  return drawing->FindLayerById(path.front());
}

// The member as an independent shape: the line's style under the member's own settings.
std::unique_ptr<kShape> IndependentForm(const kShape& member, const kStyle& lineStyle) {
  std::unique_ptr<kShape> shape = member.Clone2(nullptr);
  if (!shape) return nullptr;
  kStyle& chain = shape->GetStyle();
  // The member's own bits, weight and nodes are set aside before the line's style overwrites the
  // chain, then laid back over it. The nodes are moved, not copied, so between the two steps they
  // belong to this holder alone.
  kStyle own;
  own.IncludeBits = chain.IncludeBits;
  own.FlagBits = chain.FlagBits;
  own.LineWeightLu = chain.LineWeightLu;
  own.Next = std::move(chain.Next);
  lineStyle.CopyTo(chain);
  lnsymb::LayOwnSettings(own, chain);
  return shape;
}

// The signed distance of the point from the path: the nearest path point, positive on its left.
void PlaceOnPath(const outlineFigure& path, const SPoint& point, std::int32_t& along,
                 std::int32_t& lateral) {
  const SPoint foot = path.Qry_NearestPoint(point);
  // The distance along belongs to the nearest path point, not to the point itself, which may lie
  // off the path.
  const double distance = path.Qry_DistanceFromStart(foot);
  double angle = 0.0;
  (void)path.Qry_PointTangentAt(distance, 0.0, &angle);
  const double dx = static_cast<double>(point.x) - foot.x;
  const double dy = static_cast<double>(point.y) - foot.y;
  along = RoundToInt(distance);
  // This is the offset's component along the path's left normal. On a path heading east, a point
  // 30 above gives 30; on one heading north, a point 30 to the east gives -30.
  lateral = RoundToInt(-dx * std::sin(angle) + dy * std::cos(angle));
}

}  // namespace
}  // namespace lnsymb_edit

using namespace lnsymb_edit;

// ---- Width ----

int kLnSymb::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  // The command word is matched without regard to case, but the value must be exactly "_width_".
  if (fw::ToUpper(event.command) == L"SETDIMENSION" && event.value == L"_width_") {
    return SetWidthCommand(event, machine);
  }
  return kLnWrap::Exec_shapeAttrib(event, machine);
}

int kLnSymb::SetWidthCommand(event_shapeAttrib& event, kCmdMachine& machine) {
  // The state is captured before anything changes; without it the command answers 0 and the
  // pattern is untouched.
  auto snapshot = CaptureState(*this);
  if (!snapshot) return 0;
  SDC* dc = event.Qry_Dc();
  kEventContext* context = event.Qry_Context();
  // The extent is invalidated before and after the change, so the area the old pattern leaves is
  // repainted along with the new one.
  InvalidateRect(context, dc, Qry_ExtentRect(dc, 0));
  if (!widthSnapshot_) {
    widthSnapshot_ = members_.StoreToMemory();
  } else {
    // Every change starts from the pattern as it was before the first.
    members_.LoadFromMemory(widthSnapshot_.get());
    // The restored members come from a stored record, so they take the line's current style again
    // before being scaled.
    for (const auto& member : members_.Members()) member->InheritStyle(&Style);
  }
  const kScale scale = ScaleOf(event, machine);
  SetWidth(event.number1, scale);
  // Both calls take the same target; the second works on the pattern the first has already
  // resized.
  SetWidth(event.number1, scale);
  InvalidateRect(context, dc, Qry_ExtentRect(dc, 0));
  QueueMorphPosition(machine, std::move(snapshot), event.text2, 0);
  return 1;
}

// ---- Menu commands ----

int kLnSymb::Ntfy_event(kEvent& event, kCmdMachine& machine) {
  const auto* command = dynamic_cast<const event_cmd*>(&event);
  if (command != nullptr) {
    switch (command->commandId) {
      case kCmdProperties:
        // Properties goes straight to kShape, past kLnWrap and the rebuild below.
        return kShape::Ntfy_event(event, machine);
      case kCmdUngroup:
        return Ungroup(machine);
      case kCmdNextSymbol:
        // The cases that return here skip the rebuild at the end; StepSymbol does its own rebuild
        // and invalidation.
        return StepSymbol(event, machine, 1);
      case kCmdPreviousSymbol:
        return StepSymbol(event, machine, -1);
      default:
        break;
    }
  }
  const int answer = kLnWrap::Ntfy_event(event, machine);
  // The base handler may have changed the outline the members are laid along, so the pattern is
  // derived again whatever it answered.
  Rebuild();
  InvalidateRect(event.Qry_Context(), event.Qry_Dc(), Qry_ExtentRect(event.Qry_Dc(), 0));
  return answer;
}

// The line is replaced through queued commands in a fixed order: delete the line, add each member
// as a shape of its own, add the label as a text shape, then bring forward the shapes that stood
// in front.
int kLnSymb::Ungroup(kCmdMachine& machine) {
  kDrawing* drawing = machine.Qry_Drawing();
  const ShapeIdPath path = machine.Qry_Path();
  // Read before the line goes: the shapes in front of it.
  std::vector<std::int32_t> above;
  if (const kLayer* layer = PathLayer(machine); layer != nullptr && path.size() >= 2) {
    layer->Qry_IdsAbove(*this, above);
  }
  kStyle lineStyle;
  Style.CopyTo(lineStyle);
  // Label and annotation leave the copied style, otherwise each freed member would carry them; the
  // label comes back once, as its own shape, further down.
  lineStyle.RemoveNodeOfClass(ksText::StaticClass());
  lineStyle.RemoveNodeOfClass(ksAnnot::StaticClass());
  machine.AddCmd(std::make_unique<kCmdDelete>(drawing, path, std::wstring_view{}, kLabelUngroup));
  const ShapeIdPath sibling = SiblingPath(machine);
  bool added = false;
  for (const auto& member : members_.Members()) {
    std::unique_ptr<kShape> shape = IndependentForm(*member, lineStyle);
    if (!shape) continue;
    // Only the first shape really added passes 1 as the last number. The flag is set after a
    // successful clone, so a member that cannot be cloned does not use up that place.
    machine.AddCmd(std::make_unique<kCmdAddShape>(
        drawing, sibling, std::move(shape), 1, added ? 0 : 1, std::wstring_view{}, kLabelAddShape));
    added = true;
  }
  // The label is taken from the cached placement, so it becomes a shape only if its rect has been
  // worked out since the last change.
  if (const ksText* text = Style.Qry_Text();
      text != nullptr && !text->TheText.empty() && !IsRectZero(labelRect_)) {
    // The height is top minus bottom because y points up. The box itself is unturned, and the
    // label's angle goes to the text shape separately.
    const kRect box(RectCenter(labelRect_), labelRect_.right - labelRect_.left,
                    labelRect_.top - labelRect_.bottom, 0.0);
    machine.AddCmd(std::make_unique<kCmdAddShape>(
        drawing, sibling, std::make_unique<kCfTxt>(*text, box, labelAngle_), 1, added ? 0 : 1,
        std::wstring_view{}, kLabelAddShape));
  }
  // The new shapes must not cover what stood in front of the line. The list is filled only when
  // the path has at least two ids, so taking the path's front is valid here.
  for (const std::int32_t id : above) {
    machine.AddCmd(std::make_unique<kCmdBringToFront>(drawing, ShapeIdPath{path.front(), id},
                                                      std::wstring_view{}, kLabelBringToFront));
  }
  return 1;
}

int kLnSymb::StepSymbol(kEvent& event, kCmdMachine& machine, int step) {
  // The neighbour is loaded before anything is touched: if there is none, or it is not a symbol
  // line, the command answers 0 and this line stays as it was. The loaded shape must live to the
  // end, since next only points into it.
  std::unique_ptr<kShape> loaded = Qry_RingMembers(ScaleOf(event, machine), step);
  const auto* next = dynamic_cast<const kLnSymb*>(loaded.get());
  if (next == nullptr) return 0;
  // The whole shape is recorded here, not just outline and members as for a width change, because
  // the attributes are replaced too.
  auto snapshot = SerializeToMemory(*this);
  if (!snapshot) return 0;
  SDC* dc = event.Qry_Dc();
  kEventContext* context = event.Qry_Context();
  InvalidateRect(context, dc, Qry_ExtentRect(dc, 0));
  // The old style and text are saved first, as CopyAttributes overwrites both.
  kStyle oldStyle;
  Style.CopyTo(oldStyle);
  const std::wstring oldText = Qry_Text();
  CopyAttributes(*next);
  // A symbol without symbol text of its own keeps the label this line had, including that label's
  // text settings; one that brings its own text replaces it.
  if (next->Qry_Property(kPropSymbolText).empty() && !oldText.empty()) {
    if (const ksText* kept = oldStyle.Qry_Text()) {
      Style.RemoveText();
      Style.AddTextCopy(*kept);
    }
  }
  // Only attributes and members are taken over; the outline is not assigned, so the line keeps its
  // course.
  members_.Assign(next->members_);
  Ntfy_changed();
  // Drawing style first, then the layer's, and both before the rebuild, so that the pattern is
  // laid out with the styles it will be drawn in.
  if (kDrawing* drawing = machine.Qry_Drawing()) Style.Inherit(drawing->GetStyle());
  if (kLayer* layer = PathLayer(machine)) InheritStyle(&layer->GetStyle());
  Rebuild();
  // The snapshot holds the members of the previous symbol; if it were kept, the next width change
  // would load them back over the new ones.
  FreeWidthSnapshot();
  InvalidateRect(context, dc, Qry_ExtentRect(dc, 0));
  QueueMorphShape(machine, std::move(snapshot), ids::strings::kAlternateSymbolLabel);
  return 1;
}

// ---- Keys ----

int kLnSymb::Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) {
  // Events other than a key press, and keys not listed below, go to kShape directly and not
  // through kLnWrap.
  if (event.kind != event_keyboard::kKeyDown) return kShape::Ntfy_keyboard(event, machine);
  switch (event.keyCode) {
    case kKeyF3:
      return FlipSidesCommand(event, machine);
    case kKeyF4: {
      // The key is turned into the menu command and sent through Ntfy_event, so key and menu share
      // one route, undo record included.
      event_cmd command(event.Qry_Context(), kCmdPreviousSymbol);
      return Ntfy_event(command, machine);
    }
    case kKeyF5: {
      event_cmd command(event.Qry_Context(), kCmdNextSymbol);
      return Ntfy_event(command, machine);
    }
    default:
      return kShape::Ntfy_keyboard(event, machine);
  }
}

int kLnSymb::FlipSidesCommand(kEvent& event, kCmdMachine& machine) {
  // Without a record of the old shape the flip is not made and the answer is 0.
  auto snapshot = SerializeToMemory(*this);
  if (!snapshot) return 0;
  SDC* dc = event.Qry_Dc();
  kEventContext* context = event.Qry_Context();
  InvalidateRect(context, dc, Qry_ExtentRect(dc, 0));
  FlipSides();
  Ntfy_changed();
  Rebuild();
  InvalidateRect(context, dc, Qry_ExtentRect(dc, 0));
  QueueMorphShape(machine, std::move(snapshot), ids::strings::kFlipSideToSideLabel);
  return 1;
}

// ---- Stroke and drags ----

int kLnSymb::Ntfy_toolMouse(event_mouse& event) {
  const int answer = kLnWrap::Ntfy_toolMouse(event);
  if (answer == 2) Rebuild();
  return answer;
}

void kLnSymb::Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) {
  kLnWrap::Ntfy_dragEnd(event, machine);
  // The rebuild comes after the base handler, so the members are laid along the outline that the
  // drag leaves.
  Rebuild();
}

// ---- The staging layer's symbol line ----

std::unique_ptr<kShape> kLnSymb::BuildFromLayer(const kLayer& layer, const kScale& scale) {
  const auto members = layer.Manager().Members();
  const kLnWrap* path = nullptr;
  // The first match wins. A second line with the path bit is not skipped later; it joins the
  // pattern like other members.
  for (const auto& member : members) {
    const auto* line = dynamic_cast<const kLnWrap*>(member.get());
    if (line != nullptr && (line->ExtraFlags() & kFlagPath) != 0) {
      path = line;
      break;
    }
  }
  if (path == nullptr) return nullptr;
  auto symbol = std::make_unique<kLnSymb>();
  symbol->CopyAttributes(*path);
  symbol->SetOutline(path->Outline());
  // Places are measured on the layer's own path, whose course the symbol's cloned outline shares.
  const outlineFigure& outline = path->Outline();
  for (const auto& member : members) {
    if (member.get() == path) continue;
    std::int32_t spacing = kMultiShapeWrap::kSpacingOnce;
    const std::wstring spacingText = member->Qry_Property(kPropSpacing);
    if (!spacingText.empty() && !scale.ParseLengthText(spacingText, spacing)) {
      // A spacing text that does not parse may have left something in the variable, so it is set
      // back to a single copy.
      spacing = kMultiShapeWrap::kSpacingOnce;
    }
    const auto* line = dynamic_cast<const kLnWrap*>(member.get());
    if (line != nullptr && (line->ExtraFlags() & kFlagShadow) != 0) {
      std::int32_t along = 0;
      std::int32_t lateral = 0;
      // A shadow line is placed by its midpoint, and only the sideways distance is used: a
      // midpoint 50 to the left of the path gives a side distance of 50.
      PlaceOnPath(outline, line->Outline().Qry_MidPoint(), along, lateral);
      auto shadow = std::make_unique<kLnShadow>(*line, 0);
      shadow->SetSideDistance(lateral);
      symbol->AddMember(std::move(shadow));
      continue;
    }
    std::int32_t along = 0;
    std::int32_t lateral = 0;
    PlaceOnPath(outline, member->Qry_Center(), along, lateral);
    // A figure shape without a figure fails this test and is repeated as an ordinary shape below.
    if (const auto* figureShape = dynamic_cast<const kCfWrap*>(member.get());
        figureShape != nullptr && figureShape->Figure() != nullptr) {
      auto figures =
          std::make_unique<kMultiFigWrap>(*figureShape->Figure(), outline, along, lateral, spacing);
      figures->CopyAttributes(*member);
      symbol->AddMember(std::move(figures));
      continue;
    }
    // The repeater gets a clone as its prototype, so the layer keeps its member; a member that
    // cannot be cloned is left out.
    std::unique_ptr<kShape> prototype = member->Clone(nullptr);
    if (!prototype) continue;
    auto shapes = std::make_unique<kMultiShapeWrap>();
    shapes->CopyAttributes(*member);
    shapes->SetPrototype(std::move(prototype));
    shapes->GetPlacement() = kLnConn(along, lateral);
    shapes->SetSpacing(spacing);
    symbol->AddMember(std::move(shapes));
  }
  // This comes after the last AddMember so that the members receive the layer's style as well as
  // the line itself.
  symbol->InheritStyle(&layer.GetStyle());
  const std::wstring text = layer.Qry_Property(kPropSymbolText);
  if (!text.empty()) {
    kStyle& style = symbol->GetStyle();
    ksText* node = style.Qry_Text();
    // A text node is created with the default font and alignment only when the path's attributes
    // brought none; an existing one keeps its settings.
    if (node == nullptr) {
      const TextDefaults defaults = EffectiveTextDefaults(nullptr, ShapeIdPath{});
      node = style.GetOrAddText(defaults.font, defaults.alignHorz, defaults.alignVert);
    }
    if (fw::EqualsNoCase(text, kDimensionsText)) {
      symbol->SetShowsDimension(true);
    } else if (node != nullptr) {
      node->SetText(text);
    }
  }
  // AddMember does not lay anything out, so one rebuild at the end places the members and derives
  // the fill band and bound rect.
  symbol->Rebuild();
  return symbol;
}
