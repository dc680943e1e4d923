// The placed symbol's editor commands: Properties, Show Outline Only, the two flips, Ungroup and
// the ring flips, with the keys and the context menu that raise them.
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/FreeSub.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/cmd/CmdAddShape.h"
#include "model/cmd/CmdBringToFront.h"
#include "model/cmd/CmdDelete.h"
#include "model/cmd/CmdEditShape.h"
#include "model/cmd/CmdEditStyle.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/CmdTransform.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/geom/Rect.h"
#include "model/geom/RectOps.h"
#include "model/shape/CfTxt.h"
#include "model/style/Style.h"
#include "model/style/StyleAnnot.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "model/drawing/LayerCommandIds.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"
#include "shapes/streets/CmdRecalcStreets.h"
#include "shapes/streets/Strt.h"
#include "shapes/streets/StrtLayer.h"
#include "shapes/symbols/RSymb.h"
#include "shapes/symbols/RSymbRing.h"

namespace {

using layer_cmd::kKeyF2;
using layer_cmd::kKeyF3;
using layer_cmd::kKeyF4;
using layer_cmd::kKeyF5;
using layer_cmd::kKeyTab;

// Turns menu commands, keys and right clicks on a placed symbol into queued edits. Keys F2 to F5
// become command events and take the same route through Ntfy_event as the menu, so each command
// has one implementation. Properties, the flips and Ungroup hand commands to the command machine,
// while Show Outline Only changes the symbol directly and queues a snapshot taken beforehand.
// Ungroup is the long path: it deletes the symbol, adds its display copies and label as shapes of
// their own, then restores the stacking order. Whatever is not handled here goes on to kShape.
constexpr int kCmdProperties = ids::commands::kProperties;
constexpr int kCmdShowOutlineOnly = ids::commands::kShowOutlineOnly;
constexpr int kCmdFlipFrontToBack = ids::commands::kFlip;
constexpr int kCmdFlipTopToBottom = ids::commands::kFlip2;
constexpr int kCmdUngroup = ids::commands::kUngroup;
constexpr int kCmdRingNext = ids::commands::kNextAlternateSymbol;
constexpr int kCmdRingPrev = ids::commands::kPreviousAlternateSymbol;

// Flag word 1 bit of a member drawn at its own line width.
constexpr std::uint32_t kFlagOwnLineWidth = 0x2;

// The layer whose symbols are built: its members keep hidden text boxes on Ungroup.
constexpr wchar_t kSymbolLayerName[] = L"Symbol";

// The path of a new shape beside this one: the container's path followed by 0.
ShapeIdPath SiblingPath(const kCmdMachine& machine) {
  // Works on a copy, so the machine's own path stays as it is. A path of 3, 17 gives 3, 0; an
  // empty path is returned empty.
  ShapeIdPath path = machine.Qry_Path();
  if (!path.empty()) path.back() = 0;
  return path;
}

void InvalidateWithLabel(kShape& shape, kEventContext* context) {
  if (context != nullptr) shape.InvalidateWnd(*context);
}

// Not the opposite of FillAnswersColour: a style that answers no fill colour at all makes both
// false. ShowOutlineOnly relies on this, whitening the symbol itself in that case but leaving such
// a member alone.
bool FillAnswersNone(const kStyle& style) {
  viColor color;
  return style.Qry_FillColor(color) && color.Color == viColor::kNone;
}

bool FillAnswersColour(const kStyle& style) {
  viColor color;
  return style.Qry_FillColor(color) && color.Color != viColor::kNone;
}

// Goes into a nested symbol whatever its own fill answers, so filled shapes inside an unfilled
// nested symbol are whitened too.
void WhitenMembers(kRSymb& symbol) {
  for (const auto& member : symbol.Members().Members()) {
    if (FillAnswersColour(member->GetStyle())) {
      member->GetStyle().SetFillRgb(viColor::kWhite, ksFill::kSolid, 0);
    }
    if (auto* nested = dynamic_cast<kRSymb*>(member.get())) WhitenMembers(*nested);
  }
}

// The other chain's own line weight, fill state and further nodes laid over the target.
void LayOwnSettings(const kStyle& own, kStyle& target) {
  // A line weight replaces the target's only when its include bit is set: an own weight of 20 over
  // a target of 10 gives 20 with the bit and leaves 10 without it.
  if ((own.IncludeBits & kStyle::kIncludeLineWeight) != 0) target.SetLineWeight(own.LineWeightLu);
  if ((own.IncludeBits & kStyle::kIncludeFill) != 0) {
    target.IncludeBits |= kStyle::kIncludeFill;
    // The no-fill flag is only ever added. An own fill state without it does not clear one the
    // target already has.
    if ((own.FlagBits & kStyle::kFlagNoFill) != 0) target.FlagBits |= kStyle::kFlagNoFill;
  }
  if (const kBaseStyle* next = own.FirstPersistentNext()) next->CopyTo(target);
}

bool IsGradientPattern(std::uint16_t pattern) {
  // The first test relies on the blend patterns from linear to custom having consecutive values;
  // the two radial patterns are tested separately.
  return (pattern >= ksFill::kBlendLinear && pattern <= ksFill::kBlendCustom) ||
         pattern == ksFill::kBlendRadial || pattern == ksFill::kBlendRadial2;
}

// The label's laid-out block as a box and its angle; false before the label was drawn.
bool DrawnLabelBox(const ksText& label, kRect& box, double& angle) {
  if (!label.LayoutCache) return false;
  const auto& q = label.LayoutCache->corners;
  // The first term is cast to double, so the whole sum runs in floating point and four large
  // coordinates cannot overflow an integer.
  const double cx = (static_cast<double>(q[0].x) + q[1].x + q[2].x + q[3].x) / 4.0;
  const double cy = (static_cast<double>(q[0].y) + q[1].y + q[2].y + q[3].y) / 4.0;
  // Corners top left, bottom left, bottom right, top right.
  const double width =
      std::hypot(static_cast<double>(q[2].x) - q[1].x, static_cast<double>(q[2].y) - q[1].y);
  const double height =
      std::hypot(static_cast<double>(q[0].x) - q[1].x, static_cast<double>(q[0].y) - q[1].y);
  // The angle is that of the bottom edge, from bottom left to bottom right. atan2 answers negative
  // angles for edges pointing down: from (0, 0) to (0, -100) it gives -pi/2, which the next step
  // turns into 3 pi/2.
  angle = std::atan2(static_cast<double>(q[2].y) - q[1].y, static_cast<double>(q[2].x) - q[1].x);
  if (angle < 0.0) angle += 2.0 * std::numbers::pi;
  angle = NormalizeAngle(angle, kRect::kRotationTolerance);
  box = kRect(SPoint(RoundToInt(cx), RoundToInt(cy)), RoundToInt(width), RoundToInt(height), angle);
  return true;
}

// The label box at the label angle, measured on the event's drawing context; without one, where
// the label was last drawn.
bool LabelBox(const kRSymb& symbol, const kEvent& event, const ksText& label, kRect& box,
              double& angle) {
  SDC* dc = event.Qry_Dc();
  if (dc == nullptr) return DrawnLabelBox(label, box, angle);
  LRect place;
  if (!symbol.Qry_LabelBox(*dc, place, angle)) return false;
  // The differences are taken in 64 bits, since two 32-bit coordinates far apart could overflow.
  // Height is top minus bottom because y grows upwards, and the absolute values below accept a box
  // with swapped sides.
  const std::int64_t width = std::int64_t{place.right} - place.left;
  const std::int64_t height = std::int64_t{place.top} - place.bottom;
  box = kRect(RectCenter(place), static_cast<std::int32_t>(std::llabs(width)),
              static_cast<std::int32_t>(std::llabs(height)), angle);
  return true;
}

}  // namespace

// ---- Show Outline Only ----

void kRSymb::ShowOutlineOnly() {
  // A symbol that answers no fill stays unfilled, yet its members are still whitened.
  if (!FillAnswersNone(Style)) Style.SetFillRgb(viColor::kWhite, ksFill::kSolid, 0);
  WhitenMembers(*this);
  // Must come last: the display copies are built from the members and the style, so they would
  // otherwise keep the old fills.
  RecalcFrame();
}

// ---- Commands ----

namespace {

int QueueOutlineOnly(kRSymb& symbol, kEvent& event, kCmdMachine& machine) {
  // The snapshot has to be taken before the symbol changes, because it is the state handed to the
  // queued morph. Without one, the command ends with the symbol untouched.
  std::unique_ptr<GlobalBlock> snapshot = kShape::SerializeToMemory(symbol);
  if (!snapshot) return 0;
  InvalidateWithLabel(symbol, event.Qry_Context());
  symbol.ShowOutlineOnly();
  QueueMorphShape(machine, std::move(snapshot), ids::strings::kShowOutlineOnlyLabel);
  return 1;
}

// The mirror about the frame's middle line: along its y direction (front to back) or its x
// direction.
int QueueFrameFlip(const kRSymb& symbol, kCmdMachine& machine, bool frontToBack) {
  // With centre (100, 50), width 40, height 20 and no rotation, front to back gives a half of 10
  // and the line (100, 40) to (100, 60), which swaps left and right. The other flip gives (80, 50)
  // to (120, 50), which swaps top and bottom.
  const kRect& frame = symbol.Frame().Rect();
  const double half = (frontToBack ? frame.height : frame.width) / 2.0;
  const double r = frame.rotation;
  // The unit direction of the frame's y (or x) axis, turned by the rotation.
  const double ux = frontToBack ? -std::sin(r) : std::cos(r);
  const double uy = frontToBack ? std::cos(r) : std::sin(r);
  const SPoint a(RoundToInt(frame.centre.x - half * ux), RoundToInt(frame.centre.y - half * uy));
  const SPoint b(RoundToInt(frame.centre.x + half * ux), RoundToInt(frame.centre.y + half * uy));
  kMatrix matrix;
  matrix.SetMirrorAboutLine(a, b);
  machine.AddCmd(std::make_unique<kCmdTransform>(
      machine.Qry_Drawing(), machine.Qry_Path(), matrix, std::wstring_view{},
      frontToBack ? ids::strings::kFlipFrontToBackLabel : ids::strings::kFlipTopToBottomLabel));
  return 1;
}

}  // namespace

// ---- Ungroup ----

namespace {

// Queues the delete first, then the pieces, the label and the reordering. The symbol is still read
// after its delete command has been handed over, for its display copies, id, style and label, so
// it must stay alive until this returns.
int Ungroup(kRSymb& symbol, kEvent& event, kCmdMachine& machine) {
  kDrawing* drawing = machine.Qry_Drawing();
  const ShapeIdPath path = machine.Qry_Path();
  kLayer* layer = machine.Qry_Layer();
  // Read before the symbol goes: the shapes in front of it.
  std::vector<std::int32_t> above;
  if (layer != nullptr) layer->Qry_IdsAbove(symbol, above);
  // Shift or the symbol layer, its name compared without case, keeps the hidden text boxes that
  // are otherwise dropped.
  const bool keepHidden =
      EditorServices::Get().Qry_KeyDown(EditorServices::kKeyShift) ||
      (layer != nullptr && fw::EqualsNoCase(layer->GetName(), kSymbolLayerName));

  // The base style of every piece: the symbol's own, without annotation and text nodes. The label
  // becomes a separate shape below, so leaving the text node in would repeat it on each piece.
  kStyle working;
  symbol.GetStyle().CopyTo(working);
  working.RemoveNodeOfClass(ksAnnot::StaticClass());
  working.RemoveNodeOfClass(ksText::StaticClass());
  // A gradient is replaced by one solid colour when the fill answers a real colour; otherwise the
  // gradient stays in the base style.
  if (const ksFill* fill = symbol.GetStyle().Qry_Fill();
      fill != nullptr && IsGradientPattern(fill->Pattern)) {
    viColor colour;
    if (symbol.GetStyle().Qry_FillColor(colour) && colour.IsColor()) {
      working.SetFillColor(colour, ksFill::kSolid);
    }
  }

  machine.AddCmd(
      std::make_unique<kCmdDelete>(drawing, path, std::wstring_view{}, ids::strings::kUngroupItem));
  const ShapeIdPath sibling = SiblingPath(machine);
  const bool streetLayer = dynamic_cast<const kStrtLayer*>(layer) != nullptr;
  bool recalcStreets = false;
  bool added = false;
  for (const auto& display : symbol.DisplayShapes().Members()) {
    // Both conditions are needed to drop a piece: it is marked with a text position and its line
    // colour is none. A marked box with a visible line is kept.
    if (!keepHidden && !display->Qry_Property(kRSymb::kPropTextPosn).empty()) {
      viColor line;
      if (display->GetStyle().Qry_LineColor(line) && line.Color == viColor::kNone) continue;
    }
    std::unique_ptr<kShape> shape = display->Clone2(nullptr);
    if (!shape) continue;
    kStyle& chain = shape->GetStyle();
    // The piece's own settings are put aside before Assign overwrites its chain, and its further
    // nodes are moved out rather than copied. LayOwnSettings then lays them over the symbol's
    // style, so the piece's settings win wherever it has any.
    kStyle own;
    own.IncludeBits = chain.IncludeBits;
    own.FlagBits = chain.FlagBits;
    own.LineWeightLu = chain.LineWeightLu;
    own.Next = std::move(chain.Next);
    chain.Assign(working);
    LayOwnSettings(own, chain);
    if (ksFill* fill = chain.Qry_Fill()) {
      for (auto& [key, colour] : fill->ColorList) {
        // A freestanding shape has no symbol to follow, so the mark is cleared on each fill colour
        // that carries it. Other colours are left alone.
        if ((colour.Flags & viColor::kFlagFollowsSymbol) == 0) continue;
        colour.Flags &= static_cast<std::uint8_t>(~viColor::kFlagFollowsSymbol);
        if (colour.Color == viColor::kNone) colour.Brightness = 0;
      }
    }
    // The member line width and the own-width flag only have meaning inside a symbol, so neither
    // goes along with the piece.
    shape->SetProperty(kRSymb::kPropLineWidth, L"");
    shape->SetFlag(kShape::kFlagWordMain, kFlagOwnLineWidth, false);
    if (streetLayer && dynamic_cast<const kStrt*>(shape.get()) != nullptr) recalcStreets = true;
    // Only the first piece actually queued passes 1 here. Skipped pieces do not count, because the
    // marker is set after the command is added.
    machine.AddCmd(std::make_unique<kCmdAddShape>(drawing, sibling, std::move(shape), 1,
                                                  added ? 0 : 1, std::wstring_view{},
                                                  ids::strings::kAddShapeLabel));
    added = true;
  }
  // One recalculation serves all street pieces and follows their adds. It is addressed to the
  // container, so the symbol's id is popped from the machine's path and pushed back afterwards.
  if (recalcStreets) {
    machine.PopPath();
    machine.AddCmd(std::make_unique<kCmdRecalcStreets>(drawing, machine.Qry_Path()));
    machine.PushPath(symbol.GetId());
  }
  // Read from the symbol's style, since the working copy has lost its text node. The label is
  // added only if it has text, the symbol has no "TxtMult" and a box can be found; the box is
  // tested last because it may need measuring.
  const ksText* label = symbol.GetStyle().Qry_Text();
  kRect box;
  double angle = 0.0;
  if (label != nullptr && !label->TheText.empty() &&
      symbol.Qry_Property(kRSymb::kPropTextMult).empty() &&
      LabelBox(symbol, event, *label, box, angle)) {
    auto text = std::make_unique<kCfTxt>(*label, box, angle);
    if (symbol.TextPosition() == kRSymb::kTextVehicle) {
      text->GetStyle().SetBkColor(viColor(viColor::kNone, 0));
    }
    machine.AddCmd(std::make_unique<kCmdAddShape>(drawing, sibling, std::move(text), 1, 0,
                                                  std::wstring_view{},
                                                  ids::strings::kAddShapeLabel));
  }
  // The shapes that stood in front are raised one after another in the order gathered, which puts
  // them back over the new pieces; the last one raised ends up frontmost.
  for (const std::int32_t id : above) {
    ShapeIdPath front = path;
    front.back() = id;
    machine.AddCmd(std::make_unique<kCmdBringToFront>(drawing, front, std::wstring_view{},
                                                      ids::strings::kBringToFront));
  }
  return 1;
}

}  // namespace

int kRSymb::Ntfy_event(kEvent& event, kCmdMachine& machine) {
  const auto* command = dynamic_cast<const event_cmd*>(&event);
  if (command == nullptr) return kShape::Ntfy_event(event, machine);
  switch (command->commandId) {
    case kCmdProperties: {
      const kLayer* layer = machine.Qry_Layer();
      const auto title = layer != nullptr && layer->GetName() == kSymbolLayerName
                             ? ids::strings::kShapePropertiesTitle
                             : ids::strings::kSymbolPropertiesCaption;
      machine.AddCmd(std::make_unique<kCmdEditStyle>(
          machine.Qry_Drawing(), machine.Qry_Path(), fw::StringTable::Load(title),
          std::vector<unsigned>{kCmdEditShape::kPageLine, kCmdEditShape::kPageInterior,
                                kCmdEditShape::kPageText},
          std::wstring_view{}));
      return 1;
    }
    case kCmdShowOutlineOnly:
      return QueueOutlineOnly(*this, event, machine);
    case kCmdFlipFrontToBack:
      return QueueFrameFlip(*this, machine, true);
    case kCmdFlipTopToBottom:
      return QueueFrameFlip(*this, machine, false);
    case kCmdUngroup:
      return Ungroup(*this, event, machine);
    case kCmdRingNext:
    case kCmdRingPrev:
      return rsymb_ring::FlipInRing(*this, event, machine, command->commandId == kCmdRingNext);
    default:
      return kShape::Ntfy_event(event, machine);
  }
}

// ---- Keys and clicks ----

int kRSymb::Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) {
  if (event.kind != event_keyboard::kKeyDown) return kShape::Ntfy_keyboard(event, machine);
  int commandId = 0;
  switch (event.keyCode) {
    case kKeyTab:
      // The tab is sent again as a character event. That kind is not a key down, so the second
      // call goes straight to kShape and cannot loop. Once the label holds a tab, the key gets
      // kShape's ordinary handling.
      if (Qry_Property(kPropTextMult) == L"LR" && Qry_Text().find(L'\t') == std::wstring::npos) {
        event_keyboard tab(event.Qry_Context(), event_keyboard::kCharacter, kKeyTab, 1,
                           event.keyFlags);
        return Ntfy_keyboard(tab, machine);
      }
      return kShape::Ntfy_keyboard(event, machine);
    case kKeyF2:
      commandId = kCmdFlipFrontToBack;
      break;
    case kKeyF3:
      commandId = kCmdFlipTopToBottom;
      break;
    case kKeyF4:
      commandId = kCmdRingPrev;
      break;
    case kKeyF5:
      commandId = kCmdRingNext;
      break;
    default:
      return kShape::Ntfy_keyboard(event, machine);
  }
  event_cmd command(event.Qry_Context(), commandId, {}, {}, {}, {}, {});
  return Ntfy_event(command, machine);
}

int kRSymb::Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) {
  if (event.kind != event_mouse::kRightUp) return kShape::Ntfy_mouseClick(event, machine);
  if ((event.keyFlags & key_flags::kControl) != 0) {
    // Ctrl over any other fill, or none, falls through to the context menu.
    if (ksFill* fill = Style.Qry_Fill();
        fill != nullptr &&
        (fill->Pattern == ksFill::kBlendRadial || fill->Pattern == ksFill::kBlendRadial2)) {
      fill->PlaceAt(*this, event.point);
      return 1;
    }
  }
  kEventContext* context = event.Qry_Context();
  if (context == nullptr) return 0;
  // Nothing is opened here: the menu id and the point are left in the event context. Without a
  // context the click answers 0.
  context->popupMenu = Qry_ContextMenuId();
  context->popupPoint = event.point;
  return 1;
}

// Only these two commands are decided here, and only Show Outline Only fills in the text, when the
// caller passes a string. The other flip, Ungroup and the ring commands get kShape's answer.
bool kRSymb::Qry_CmdEnabled(std::uint32_t commandId, std::wstring* text) const {
  if (commandId == static_cast<std::uint32_t>(kCmdShowOutlineOnly)) {
    if (text != nullptr) *text = fw::StringTable::Load(ids::strings::kShowOutlineOnlyLabel);
    return true;
  }
  if (commandId == static_cast<std::uint32_t>(kCmdFlipFrontToBack)) return true;
  return kShape::Qry_CmdEnabled(commandId, text);
}
