// The articulated symbol's editor commands: the context menu, Properties, Ungroup, the point
// commands on one part with their hover feedback, and the leader's width and arrow.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/cmd/CmdAddShape.h"
#include "model/cmd/CmdBringToFront.h"
#include "model/cmd/CmdDelete.h"
#include "model/cmd/CmdEditShape.h"
#include "model/cmd/CmdEditStyle.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/CfCirc.h"
#include "model/shape/CfTxt.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleAnnot.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"
#include "shapes/artic/Artic.h"
#include "shapes/linear/LnWrap.h"

namespace {

constexpr std::uint32_t kCmdProperties = ids::commands::kProperties;
constexpr std::uint32_t kCmdUngroup = ids::commands::kUngroup;

// Hover feedback: a cyan ring at least this many device pixels wide, a grey outline at least
// this many device pixels thick.
constexpr double kRingPixels = 15.0;
constexpr double kOutlinePixels = 5.0;
// Red is the lowest byte in these values, so full blue and green make cyan here.
constexpr std::int32_t kCyan = 0xFFFF00;
constexpr std::int32_t kGrey = 0x808080;
// Property 507 of a part that takes a dropped colour.
constexpr std::int32_t kTakesColour = 2;

enum class PointCommand { kNone, kRemove, kToFront, kToBack, kColour };

// Hover (Exec_AttribAt), target test and drop (Exec_shapeEdit) share this lookup, so they accept
// the same words, in upper or lower case. The whole word must match; anything else is kNone.
PointCommand PointCommandOf(const std::wstring& word) {
  const std::wstring upper = fw::ToUpper(word);
  if (upper == L"REMOVEPART") return PointCommand::kRemove;
  if (upper == L"BRINGPARTTOFRONT") return PointCommand::kToFront;
  if (upper == L"SENDPARTTOBACK") return PointCommand::kToBack;
  if (upper == L"DRAGDROPSETCOLOR") return PointCommand::kColour;
  return PointCommand::kNone;
}

void Repaint(kEventContext* context, const LRect& rect) {
  if (context != nullptr) context->InvalidateLogicalRect(rect);
}

// The frame-relative fill kinds, which a plain part cannot carry.
bool IsFrameRelativeFill(std::uint16_t pattern) {
  return (pattern >= 5 && pattern <= 7) || pattern == 21 || pattern == 22;
}

// The part's own line weight, fill state and further nodes laid over the target.
void LayOwnSettings(const kStyle& own, kStyle& target) {
  // Only what the part marks as its own replaces the target's value: with a symbol weight of 10, a
  // part weight of 30 wins if the include bit is set, otherwise 10 stays.
  if ((own.IncludeBits & kStyle::kIncludeLineWeight) != 0) target.SetLineWeight(own.LineWeightLu);
  if ((own.IncludeBits & kStyle::kIncludeFill) != 0) {
    target.IncludeBits |= kStyle::kIncludeFill;
    if ((own.FlagBits & kStyle::kFlagNoFill) != 0) target.FlagBits |= kStyle::kFlagNoFill;
  }
  if (const kBaseStyle* next = own.FirstPersistentNext()) next->CopyTo(target);
}

// Keeps the containers' ids and puts 0 in place of the shape's own: {3, 7} becomes {3, 0}. An
// empty path stays empty.
ShapeIdPath SiblingPath(const kCmdMachine& machine) {
  ShapeIdPath path = machine.Qry_Path();
  if (!path.empty()) path.back() = 0;
  return path;
}

}  // namespace

// ---- Parts ----

std::int32_t kArtic::Qry_PartNearest(const SPoint& point) const {
  // Id 0 doubles as "nothing found yet", so the first candidate is taken whatever its distance and
  // the starting value of best is never compared.
  std::int32_t nearest = 0;
  double best = 0.0;
  const auto parts = displayParts_.Members();
  // Going from the tail with a strict comparison lets the later of two equally near parts win.
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    if (fw::EqualsNoCase((*it)->Qry_Property(kPropName), L"ArticPrimary")) continue;
    const double distance = (*it)->Qry_Distance(point);
    if (nearest == 0 || distance < best) {
      nearest = (*it)->Qry_Id();
      best = distance;
    }
  }
  return nearest;
}

// Works on the definition only. The display parts keep showing the removed part until the caller
// runs Rebuild. Removing 2 from joints 1-2, 2-3 and 2-4 erases the last two, turns the first into
// 1-0, then removes 4 and 3.
void kArtic::RemovePart(std::int32_t id) {
  if (id == primaryId_) return;
  // A chain read from a file may loop: each part goes once.
  std::vector<std::int32_t> pending{id};
  std::vector<std::int32_t> removed;
  while (!pending.empty()) {
    const std::int32_t part = pending.front();
    pending.erase(pending.begin());
    // A joint leading back to the primary part must not take that part along, so the check is
    // repeated for each queued id.
    if (part == primaryId_ || std::find(removed.begin(), removed.end(), part) != removed.end()) {
      continue;
    }
    removed.push_back(part);
    std::vector<std::int32_t> children;
    // Walks backwards because erase returns the position after the gap, and the next decrement
    // then lands on the element before it. Nothing is skipped or visited twice.
    for (auto it = joints_.end(); it != joints_.begin();) {
      --it;
      if ((*it)->parentId == part) {
        // The child is noted before its joint is erased, as that joint is the only link to it.
        if ((*it)->childId != 0) children.push_back((*it)->childId);
        it = joints_.erase(it);
      } else if ((*it)->childId == part) {
        (*it)->childId = 0;
      }
    }
    (void)parts_.Remove(part);
    for (auto it = events_.end(); it != events_.begin();) {
      --it;
      if ((*it)->partId == part) it = events_.erase(it);
    }
    pending.insert(pending.end(), children.begin(), children.end());
  }
}

// ---- Point commands ----

bool kArtic::Qry_AttribTarget(const event_shapeAttrib& event, int argument) const {
  if (PointCommandOf(event.command) == PointCommand::kNone) return false;
  return Qry_HitOutline(event.Qry_LogicalPoint(), argument);
}

// Changes nothing in the symbol: it only puts a feedback shape into the drag, which takes
// ownership. A return of 0 leaves the drag's feedback as it was.
int kArtic::Exec_AttribAt(event_shapeAttrib& event, kCmdMachine& /*machine*/) {
  const PointCommand command = PointCommandOf(event.command);
  // The cast is unchecked, so for these command words the sender must pass an event_OLEDrag or
  // null in data.
  auto* drag = static_cast<event_OLEDrag*>(event.data);
  if (command == PointCommand::kNone || drag == nullptr) return 0;
  const kShape* part = DisplayPart(Qry_PartNearest(event.Qry_LogicalPoint()));
  if (part == nullptr) return 0;
  const SDC* dc = event.Qry_Dc();
  // Without a device context one pixel counts as one logical unit.
  const double luPerPixel = dc != nullptr ? dc->luPerPixel : 1.0;
  if (command == PointCommand::kColour) {
    if (part->Qry_PropertyInt(kPropColorDrop) != kTakesColour) return 0;
    // The outline is a copy, so the restyling below does not touch the displayed part.
    std::unique_ptr<kShape> outline = part->Clone(nullptr);
    if (!outline) return 0;
    kStyle& style = outline->GetStyle();
    style.SetNoFill();
    style.SetLineColorRgb(kGrey, 0);
    // The thicker of two widths is used: at 10 units per pixel and an own weight of 40, the screen
    // minimum is 50 and the doubled weight 80, so 80 is taken.
    const std::int32_t own = part->GetStyle().Qry_LineWeight();
    style.SetLineWeight(
        std::max(static_cast<std::int32_t>(std::ceil(kOutlinePixels * luPerPixel)), 2 * own));
    drag->feedback = std::move(outline);
    return 1;
  }
  const LRect b = part->Qry_BoundRect();
  const SPoint centre(static_cast<std::int32_t>(b.left + (std::int64_t{b.right} - b.left) / 2),
                      static_cast<std::int32_t>(b.bottom + (std::int64_t{b.top} - b.bottom) / 2));
  // Half the longer side serves as radius unless that is too small on screen. A part of 100 by 60
  // at 4 units per pixel gets 60 (15 pixels) instead of 50.
  const double half =
      std::max(std::int64_t{b.right} - b.left, std::int64_t{b.top} - b.bottom) / 2.0;
  const auto radius =
      static_cast<std::int32_t>(std::ceil(std::max(half, kRingPixels * luPerPixel)));
  auto ring = std::make_unique<kCfWrap>(std::make_unique<cfCirc>(centre, radius));
  ring->GetStyle().SetLineWeight(0);
  ring->GetStyle().SetLineColorRgb(kCyan, 0);
  drag->feedback = std::move(ring);
  return 1;
}

// The part is picked among the posed display parts, but the definition part with the same id is
// edited, because Rebuild would overwrite a change made to the display copy.
int kArtic::Exec_shapeEdit(event_OLEDrag& event, kCmdMachine& machine) {
  if (event.kind != event_OLEDrag::kDrop) return kShape::Exec_shapeEdit(event, machine);
  const PointCommand command = PointCommandOf(event.texts[0]);
  if (command == PointCommand::kNone) return kShape::Exec_shapeEdit(event, machine);
  const std::int32_t id = Qry_PartNearest(event.point);
  kShape* part = DefinitionPart(id);
  if (part == nullptr) return 0;
  // Refusals come before the snapshot and the repaint, so a refused drop queues no command.
  if (command == PointCommand::kColour && part->Qry_PropertyInt(kPropColorDrop) != kTakesColour) {
    return 0;
  }
  // Must hold the state before the edit, as the queued command receives it as the earlier state.
  std::unique_ptr<GlobalBlock> snapshot = SerializeToMemory(*this);
  if (!snapshot) return 0;
  SDC* dc = event.Qry_Dc();
  // Invalidates the area covered before the edit; the second Repaint, after Rebuild, covers the
  // new one. Both are needed when the extent changes.
  Repaint(event.Qry_Context(), Qry_ExtentRect(dc, 0));
  unsigned label = 0;
  switch (command) {
    case PointCommand::kRemove:
      RemovePart(id);
      label = ids::strings::kRemoveComponentLabel;
      break;
    case PointCommand::kToFront: {
      // List order alone is not enough, since the parts are drawn as one merged figure; the flag
      // has this part painted again on top. Sending to the back clears it for the same reason.
      part->SetFlag(kFlagWordMain, kFlagPaintTop, true);
      std::int32_t next = 0;
      (void)parts_.MoveToTail(id, next);
      label = ids::strings::kBringToFront;
      break;
    }
    case PointCommand::kToBack: {
      part->SetFlag(kFlagWordMain, kFlagPaintTop, false);
      std::int32_t next = 0;
      (void)parts_.MoveToHead(id, next);
      label = ids::strings::kSendToBack;
      break;
    }
    case PointCommand::kColour:
      part->GetStyle().SetLineColorRgb(ColorFromHexText(event.texts[1]), 0);
      label = ids::strings::kSetColorLabel;
      break;
    case PointCommand::kNone:
      break;
  }
  Rebuild();
  Repaint(event.Qry_Context(), Qry_ExtentRect(dc, 0));
  QueueMorphShape(machine, std::move(snapshot), label);
  return 1;
}

// ---- Leader commands ----

int kArtic::ExecLeaderCommand(event_shapeAttrib& event, kCmdMachine& machine, bool& handled) {
  kArtic& symbol = *this;
  handled = false;
  const std::wstring word = fw::ToUpper(event.command);
  if (word != L"LINEWIDTH" && word != L"AR_STN" && word != L"AR_WIDTH") return 0;
  kLnWrap* leader = symbol.Qry_LeaderDefPart();
  if (leader == nullptr) return 0;
  std::unique_ptr<GlobalBlock> snapshot = kShape::SerializeToMemory(symbol);
  if (!snapshot) return 0;
  handled = true;
  SDC* dc = event.Qry_Dc();
  kEventContext* context = event.Qry_Context();
  Repaint(context, symbol.Qry_ExtentRect(dc, 0));
  // Read before any change, because LINEWIDTH hands Fit both the old weight and the new width.
  const std::int32_t w = symbol.DimensionWeight();
  const kDrawing* drawing = machine.Qry_Drawing();
  const std::int32_t sizeUnit = drawing != nullptr ? drawing->Qry_SizeUnit() : 0;
  lnTerm& term = leader->Terminator();
  const bool atStart = (leader->GetFlags() & kLnWrap::kFlagHeadAtStart) != 0;
  const bool atEnd = (leader->GetFlags() & kLnWrap::kFlagHeadAtEnd) != 0;
  unsigned label = 0;
  if (word == L"LINEWIDTH") {
    const std::int32_t width = event.number1;
    term.Fit(leader->Outline(), w, width, drawing, atStart, atEnd);
    // The weight goes to the symbol's style, not just the leader's, so LINEWIDTH affects more than
    // the leader.
    symbol.GetStyle().SetLineWeight(width);
    leader->Rebuild();
    label = ids::strings::kSetWidthLabel;
  } else if (word == L"AR_STN") {
    // Steps through a cycle: no head becomes kArrow, any other kind up to kArrowBar becomes
    // kArrowBarbed, and kinds beyond that go back to none. This depends on the numeric order of
    // the kinds, so a new one must be placed with care.
    term.kind = term.kind == lnTerm::kNone       ? lnTerm::kArrow
                : term.kind <= lnTerm::kArrowBar ? lnTerm::kArrowBarbed
                                                 : lnTerm::kNone;
    // A head that never had a length takes the drawing's size unit.
    if (term.size == 0) term.SetLength(sizeUnit);
    leader->Rebuild();
    label = ids::strings::kSetArrowStyleLabel;
  } else {
    const std::int32_t value = event.number1;
    // The head is never set shorter than twice the line weight: with w 100, a value of 150 gives
    // 200 and a value of 250 stays.
    term.SetLength(value > 2 * w ? value : 2 * w);
    // Setting a width on a leader without a head also gives it an arrow.
    if (term.kind == lnTerm::kNone) term.kind = lnTerm::kArrow;
    if (term.size == 0) term.SetLength(sizeUnit);
    leader->Rebuild();
    label = ids::strings::kSetArrowWidthLabel;
  }
  // The edits went to the definition leader, so the display parts must be recomputed before the
  // extent is asked for again.
  symbol.Rebuild();
  if (word != L"LINEWIDTH") Repaint(context, symbol.Qry_ExtentRect(dc, 0));
  QueueMorphShape(machine, std::move(snapshot), label);
  return 1;
}

// ---- Menu, Properties and Ungroup ----

int kArtic::Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) {
  if (event.kind != event_mouse::kRightUp) return kShape::Ntfy_mouseClick(event, machine);
  kEventContext* context = event.Qry_Context();
  if (context == nullptr) return 0;
  // The menu is not opened here; its id and position are only left in the context.
  context->popupMenu = Qry_ContextMenuId();
  context->popupPoint = event.point;
  return 1;
}

namespace {

// Queues the replacement in a fixed order: delete the symbol, add the posed parts, add the label
// as a text shape, then bring the shapes that lay above the symbol to the front again.
int Ungroup(kArtic& symbol, kEvent& event, kCmdMachine& machine) {
  kDrawing* drawing = machine.Qry_Drawing();
  const ShapeIdPath path = machine.Qry_Path();
  kLayer* layer = machine.Qry_Layer();
  // Read before the symbol goes: the shapes stacked above it.
  std::vector<std::int32_t> above;
  if (layer != nullptr) layer->Qry_IdsAbove(symbol, above);
  machine.AddCmd(
      std::make_unique<kCmdDelete>(drawing, path, std::wstring_view{}, ids::strings::kUngroupItem));
  // With Shift down the pieces keep the display parts' style as it is; otherwise the symbol's
  // style is written into each of them.
  const bool shift = EditorServices::Get().Qry_KeyDown(EditorServices::kKeyShift);

  // The common style for the pieces. Text and annotation nodes are left out, since the label
  // becomes a shape of its own.
  kStyle base;
  symbol.GetStyle().CopyTo(base);
  base.RemoveNodeOfClass(ksText::StaticClass());
  base.RemoveNodeOfClass(ksAnnot::StaticClass());
  // Without the symbol's frame such a fill has nothing to span, so it becomes a solid fill in the
  // same colour. If no usable colour is found, the fill stays.
  if (const ksFill* fill = symbol.GetStyle().Qry_Fill();
      fill != nullptr && IsFrameRelativeFill(fill->Pattern)) {
    viColor colour;
    if (symbol.GetStyle().Qry_FillColor(colour) && colour.IsColor()) {
      base.SetFillColor(colour, ksFill::kSolid);
    }
  }
  const bool strip = (symbol.GetFlags() & kArtic::kFlagNoMergePnt) != 0;
  const ShapeIdPath sibling = SiblingPath(machine);
  bool added = false;
  // Display parts are cloned, not definition parts, so the pieces stay where the matrix and the
  // events put them.
  for (const auto& display : symbol.DisplayParts().Members()) {
    std::unique_ptr<kShape> shape = display->Clone(nullptr);
    if (!shape) continue;
    if (!shift) {
      kStyle& chain = shape->GetStyle();
      // The part's settings are moved aside first, because Assign overwrites the chain; laid back
      // over the base, they take precedence over the symbol's.
      kStyle own;
      own.IncludeBits = chain.IncludeBits;
      own.FlagBits = chain.FlagBits;
      own.LineWeightLu = chain.LineWeightLu;
      own.Next = std::move(chain.Next);
      chain.Assign(base);
      LayOwnSettings(own, chain);
    }
    if (strip) {
      // Otherwise the loose shapes would still carry the names and joint properties that the
      // assembling constructor reads.
      for (const std::uint16_t id : {kShape::kPropName, kArtic::kPropArticName,
                                     kArtic::kPropArticConn1, kArtic::kPropArticConn2}) {
        shape->SetProperty(id, L"");
      }
      shape->SetFlag(kShape::kFlagWordMain, kArtic::kFlagProjComp | kArtic::kFlagBBoxExclud, false);
    }
    // A text placeholder without a line colour only marks the label's place, so it yields no
    // shape. The test follows the style merge and so sees the final colour.
    if (!shape->Qry_Property(kArtic::kPropTxtPosn).empty()) {
      viColor line;
      if (shape->GetStyle().Qry_LineColor(line) && line.Color == viColor::kNone) continue;
    }
    machine.AddCmd(std::make_unique<kCmdAddShape>(drawing, sibling, std::move(shape), 1,
                                                  added ? 0 : 1, std::wstring_view{},
                                                  ids::strings::kAddShapeLabel));
    // The label below uses this too: it gets the first shape's argument only if no part was added.
    added = true;
  }
  const std::wstring text = symbol.Qry_Text();
  LRect frame;
  double rotation = 0.0;
  bool constrain = false;
  // A label that is empty or only spaces makes no text shape.
  if (text.find_first_not_of(L' ') != std::wstring::npos &&
      symbol.Qry_TextFrame(frame, rotation, constrain)) {
    ksText style;
    // The drawing's effective text style is preferred; failing that, just the font of the symbol's
    // own text node is used, if it has one.
    if (drawing == nullptr || !drawing->Qry_EffectiveTextStyle(path, style)) {
      if (const ksText* own = symbol.GetStyle().Qry_Text()) style.SetFont(own->Font);
    }
    fw::LogFont font = style.Font;
    // The placeholder's height replaces the style's font height: top 500 and bottom 300 give 200.
    font.height = frame.top - frame.bottom;
    style.SetFont(font);
    style.SetText(text);
    style.SetTextBkColor(viColor(viColor::kNone, 0));
    const kRect box(SPoint(frame.left + (frame.right - frame.left) / 2,
                           frame.bottom + (frame.top - frame.bottom) / 2),
                    frame.right - frame.left, frame.top - frame.bottom, rotation);
    machine.AddCmd(std::make_unique<kCmdAddShape>(
        drawing, sibling, std::make_unique<kCfTxt>(style, box, rotation), 1, added ? 0 : 1,
        std::wstring_view{}, ids::strings::kAddShapeLabel));
  }
  (void)event;
  // An empty path has no last id to replace, and back() on it would be undefined.
  if (!path.empty()) {
    // Each shape goes to the front in turn, so the last id in the list ends up topmost. The paths
    // differ from the symbol's in the last id only, as these shapes share its layer.
    for (const std::int32_t id : above) {
      ShapeIdPath front = path;
      front.back() = id;
      machine.AddCmd(std::make_unique<kCmdBringToFront>(drawing, front, std::wstring_view{},
                                                        ids::strings::kBringToFront));
    }
  }
  return 1;
}

}  // namespace

int kArtic::Ntfy_event(kEvent& event, kCmdMachine& machine) {
  const auto* command = dynamic_cast<const event_cmd*>(&event);
  if (command == nullptr) return kShape::Ntfy_event(event, machine);
  if (static_cast<std::uint32_t>(command->commandId) == kCmdProperties) {
    std::vector<unsigned> pages{kCmdEditShape::kPageLine, kCmdEditShape::kPageInterior};
    LRect frame;
    double rotation = 0;
    bool constrain = false;
    // The text page is offered only if the symbol has a placeholder to show text in; the frame
    // values themselves are not used.
    if (Qry_TextFrame(frame, rotation, constrain)) pages.push_back(kCmdEditShape::kPageText);
    machine.AddCmd(
        std::make_unique<kCmdEditStyle>(machine.Qry_Drawing(), machine.Qry_Path(),
                                        fw::StringTable::Load(ids::strings::kShapePropertiesTitle),
                                        std::move(pages), std::wstring_view{}));
    return 1;
  }
  // Ungroup reads the symbol's style, parts and label, so it is handed the live symbol itself.
  if (static_cast<std::uint32_t>(command->commandId) == kCmdUngroup) {
    return Ungroup(*this, event, machine);
  }
  return kShape::Ntfy_event(event, machine);
}
