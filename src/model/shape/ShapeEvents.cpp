// The shape base's handling of editor events: command and attribute events, keys, the right
// click, the selection notice and script events. Nothing here changes the drawing directly: moves,
// turns, deletions and insertions are queued as commands on the machine; attribute changes are
// made at once after a snapshot of the whole shape, which a queued kCmdMorphShape keeps for undo.
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/FreeSub.h"
#include "foundation/Log.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/cmd/CmdAddShape.h"
#include "model/cmd/CmdBringToFront.h"
#include "model/cmd/CmdDelete.h"
#include "model/cmd/CmdEditStyle.h"
#include "model/cmd/CmdEditText.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/CmdOffset.h"
#include "model/cmd/CmdOffsetShapes.h"
#include "model/cmd/CmdRotate.h"
#include "model/cmd/CmdSendToBack.h"
#include "model/cmd/CmdTransform.h"
#include "model/DocumentHooks.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/geom/Matrix.h"
#include "model/geom/RectOps.h"
#include "model/shape/LabelText.h"
#include "model/shape/Shape.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"
#include "model/xml/StyleFillDocument.h"
#include "model/style/StyleText.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"

namespace {

// Virtual-key codes of the keys the base answers.
namespace vk {
constexpr int kBackspace = 0x08;
constexpr int kTab = 0x09;
constexpr int kLeft = 0x25;
constexpr int kUp = 0x26;
constexpr int kRight = 0x27;
constexpr int kDown = 0x28;
constexpr int kDelete = 0x2E;
constexpr int kF5 = 0x74;
}  // namespace vk

// Two degrees in radians: 2 * pi / 180.
constexpr double kTwoDegrees = 0.03490658503988659;

// Command ids.
constexpr int kCmdDeleteItems = ids::commands::kDelete;
constexpr int kCmdEditShapeText = ids::commands::kEditShapeText;
constexpr int kCmdFlipHorizontal = ids::commands::kFlipHorizontal;
constexpr int kCmdFlipVertical = ids::commands::kFlipVertical;
// Ntfy_event accepts every id from the first to the last of these as a turn, so the ids of the
// rotate commands have to stay one unbroken range with no other command inside it.
constexpr int kCmdFirstRotate = ids::commands::kRotateLeft5;
constexpr int kCmdLastRotate = ids::commands::kRotate180;
constexpr int kCmdAlignBottom = ids::commands::kAlignBottom;
constexpr int kCmdCenterHorizontally = ids::commands::kAlignCenter;
constexpr int kCmdCenterVertically = ids::commands::kAlignMiddle;
constexpr int kCmdAlignLeft = ids::commands::kAlignLeft;
constexpr int kCmdAlignRight = ids::commands::kAlignRight;
constexpr int kCmdAlignTop = ids::commands::kAlignTop;
constexpr int kCmdToFront = ids::commands::kBringToFront;
constexpr int kCmdToBack = ids::commands::kSendToBack;
constexpr int kCmdProperties = ids::commands::kProperties;
// The property sheet's pages.
constexpr unsigned kPageInterior = 1020;
constexpr unsigned kPageLine = 1021;
constexpr unsigned kPageText = 1022;

std::wstring ShapePropertiesTitle() {
  return fw::StringTable::Load(ids::strings::kShapePropertiesTitle);
}
constexpr int kCmdCut = ids::commands::kCut;
constexpr int kCmdPaste = ids::commands::kPaste;

// Label string ids.
constexpr unsigned kLabelInteriorColor = 5168;
constexpr unsigned kLabelInteriorPatternColor = 5169;
constexpr unsigned kLabelColor = 5386;
constexpr unsigned kLabelPattern = 5387;
constexpr unsigned kLabelFont = 5527;
constexpr unsigned kLabelText = 5532;
constexpr unsigned kLabelWidth = 5533;
constexpr unsigned kLabelProperty = 5539;
constexpr unsigned kLabelFlipVertical = 5542;
constexpr unsigned kLabelFlipHorizontal = 5543;
constexpr unsigned kLabelAlignBottom = 5544;
constexpr unsigned kLabelCenterHorizontally = 5546;
constexpr unsigned kLabelCenterVertically = 5547;
constexpr unsigned kLabelAlignLeft = 5548;
constexpr unsigned kLabelAlignRight = 5549;
constexpr unsigned kLabelAlignTop = 5550;
constexpr unsigned kLabelAlignText = 5608;
constexpr unsigned kLabelTextConstraints = 5610;

// Properties the base reads or writes here.

constexpr std::int32_t kBold = 700;
constexpr std::int32_t kNormalWeight = 400;

// Events may come without a context; then nothing is invalidated and the change itself still goes
// ahead.
void InvalidateFor(kShape& shape, kEventContext* context) {
  if (context != nullptr) shape.InvalidateWnd(*context);
}

// Pushes ids on the machine's path and pops them again, also when the handler throws.
class PathGuard {
 public:
  // The guard keeps a reference to the machine, so it must not outlive it.
  explicit PathGuard(kCmdMachine& machine) : machine_(machine) {}
  ~PathGuard() {
    for (int i = 0; i < pushed_; ++i) machine_.PopPath();
  }
  PathGuard(const PathGuard&) = delete;
  PathGuard& operator=(const PathGuard&) = delete;

  // The count goes up only after the push has succeeded, so the destructor pops exactly the ids
  // this guard added and leaves those of outer guards in place.
  void Push(std::int32_t id) {
    machine_.PushPath(id);
    ++pushed_;
  }

 private:
  kCmdMachine& machine_;
  int pushed_ = 0;
};

// The shapes that move and turn with this one: the other shapes of its class in the drawing that
// accept a partner and are not selected (selected ones get their own commands).
std::vector<ShapeIdPath> TurnPartners(const kShape& shape, kCmdMachine& machine) {
  std::vector<ShapeIdPath> partners;
  kDrawing* drawing = machine.Qry_Drawing();
  // Only the value 1 asks for partners; any other value, or a machine without a drawing, gives an
  // empty list and the shape moves alone.
  if (shape.Qry_TurnsWithClass() != 1 || drawing == nullptr) return partners;
  // The machine's path must lead to this shape at the time of the call, because it is what keeps
  // the shape from being listed as its own partner.
  const ShapeIdPath own = machine.Qry_Path();
  for (ShapeIdPath& path : drawing->Qry_ShapesOfClass(*shape.GetRuntimeClass())) {
    if (path == own) continue;
    kShape* partner = drawing->Qry_ShapeByIdPath(path, 0, static_cast<int>(path.size()));
    if (partner == nullptr || partner->Qry_AcceptsTurnPartner() == 0) continue;
    if (drawing->Qry_IsSelected(path)) continue;
    partners.push_back(std::move(path));
  }
  return partners;
}

// A layer member's move by the vector and label of the move queued last, of a member of the
// same layer, joins it: the members of a selection move in one command.
bool JoinLastMove(kCmdMachine& machine, std::int32_t dx, std::int32_t dy, unsigned labelId) {
  const ShapeIdPath& path = machine.Qry_Path();
  auto& commands = machine.Commands();
  // A path of two ids is a layer and a direct member of it; shapes nested deeper never join and
  // get a command each.
  if (path.size() != 2 || commands.empty()) return false;
  std::unique_ptr<kCmd>& last = commands.back();
  // Nudging the selected shapes 4, 7 and 9 of one layer by the same vector first queues a single
  // move for 4, turns it into a group move of 4 and 7, and then only adds 9 to that group.
  if (auto* run = dynamic_cast<kCmdOffsetShapes*>(last.get())) {
    // A group move carries the path of the layer alone, so it is compared by the first id of this
    // shape's path.
    if (run->Qry_Dx() != dx || run->Qry_Dy() != dy || run->Qry_Path().size() != 1 ||
        run->Qry_Path().front() != path.front() || !run->Qry_HasLabel(labelId, {})) {
      return false;
    }
    run->AddId(path.back());
    return true;
  }
  auto* single = dynamic_cast<kCmdOffset*>(last.get());
  if (single == nullptr || single->Qry_Dx() != dx || single->Qry_Dy() != dy) return false;
  const ShapeIdPath& other = single->Qry_Path();
  if (other.size() != 2 || other.front() != path.front() || !single->Qry_HasLabel(labelId, {})) {
    return false;
  }
  // The group command takes the single move's place in the queue, which keeps the order of the
  // commands. It is built in full before the assignment destroys the move that "other" was read
  // from.
  last = std::make_unique<kCmdOffsetShapes>(machine.Qry_Drawing(), ShapeIdPath{path.front()},
                                            std::vector<std::int32_t>{other.back(), path.back()},
                                            dx, dy, std::wstring_view{}, labelId);
  return true;
}

// Tries to join the last queued move first, and adds a command of its own only when that fails.
void QueueOffset(const kShape& /*shape*/, kCmdMachine& machine, std::int32_t dx, std::int32_t dy,
                 unsigned labelId) {
  if (JoinLastMove(machine, dx, dy, labelId)) return;
  machine.AddCmd(std::make_unique<kCmdOffset>(machine.Qry_Drawing(), machine.Qry_Path(), dx, dy,
                                              std::wstring_view{}, labelId));
}

// A nudge or turn of the shape and the same for each of its partners.
void QueueMoveWithPartners(const kShape& shape, kCmdMachine& machine, std::int32_t dx,
                           std::int32_t dy) {
  QueueOffset(shape, machine, dx, dy, kCmdOffset::kLabelId);
  // The partners' moves are added directly, without trying to join the last command, and each uses
  // the partner's full path.
  for (const ShapeIdPath& path : TurnPartners(shape, machine)) {
    machine.AddCmd(std::make_unique<kCmdOffset>(machine.Qry_Drawing(), path, dx, dy));
  }
}

// All partners turn about the pivot of the leading shape, not about their own centres, so the
// group keeps its arrangement.
void QueueRotateWithPartners(const kShape& shape, kCmdMachine& machine, double angle,
                             const SPoint& pivot) {
  machine.AddCmd(
      std::make_unique<kCmdRotate>(machine.Qry_Drawing(), machine.Qry_Path(), angle, pivot));
  for (const ShapeIdPath& path : TurnPartners(shape, machine)) {
    machine.AddCmd(std::make_unique<kCmdRotate>(machine.Qry_Drawing(), path, angle, pivot));
  }
}

bool IsLocked(const kShape& shape) { return (shape.GetFlags() & kShape::kFlagPositionLocked) != 0; }

int QueueDelete(const kShape& shape, kCmdMachine& machine) {
  // An undeletable shape queues nothing, and the 0 reports the event as not handled.
  if ((shape.GetFlags() & kShape::kFlagUndeletable) != 0) return 0;
  machine.AddCmd(std::make_unique<kCmdDelete>(machine.Qry_Drawing(), machine.Qry_Path()));
  return 1;
}

int QueueFlip(kCmdMachine& machine, bool horizontal) {
  kLayer* layer = machine.Qry_Layer();
  LRect rect;
  if (layer == nullptr || layer->Qry_SelectedShapes(rect) == 0) return 0;
  // The axis runs through the centre of the whole selection, not of this shape. With a selection
  // from x 100 to 500 the axis lies at 300, so a shape from 100 to 200 lands at 400 to 500 and the
  // group is mirrored as a whole.
  const SPoint centre = RectCenter(rect);
  const kMatrix matrix = horizontal ? kMatrix::MirrorAboutAxis(SPoint(centre.x, rect.top),
                                                               SPoint(centre.x, rect.bottom), true)
                                    : kMatrix::MirrorAboutAxis(SPoint(rect.left, centre.y),
                                                               SPoint(rect.right, centre.y), false);
  machine.AddCmd(std::make_unique<kCmdTransform>(
      machine.Qry_Drawing(), machine.Qry_Path(), matrix, std::wstring_view{},
      horizontal ? kLabelFlipHorizontal : kLabelFlipVertical));
  return 1;
}

int QueueRotateCommand(const kShape& shape, int commandId, kCmdMachine& machine) {
  // A turn that is disabled for this shape is refused before anything is queued.
  if (!shape.Qry_CmdEnabled(static_cast<std::uint32_t>(commandId), nullptr)) return 0;
  const double angle =
      DegreesToRadians(GetRotateCommandDegrees(static_cast<std::uint32_t>(commandId)));
  SPoint pivot = shape.Qry_Center();
  if (kLayer* layer = machine.Qry_Layer()) {
    LRect selection;
    // When the selection covers more than this shape, its centre becomes the pivot, so several
    // shapes turn as one group. A selection with the same bounds as the shape keeps the shape's
    // own centre.
    if (layer->Qry_SelectedShapes(selection) != 0 && !(selection == shape.Qry_BoundRect())) {
      pivot = RectCenter(selection);
    }
  }
  QueueRotateWithPartners(shape, machine, angle, pivot);
  return 1;
}

// Moves the shape against the focus shape's extent, or the selection's union without a selected
// focus; divisions truncate toward zero.
int QueueAlignment(const kShape& shape, int commandId, kEvent& event, kCmdMachine& machine) {
  kLayer* layer = machine.Qry_Layer();
  if (layer == nullptr) return 0;
  const kShapeManager& manager = layer->Manager();
  LRect r;
  kShape* focus = nullptr;
  const std::int32_t focusId = manager.Qry_FocusId();
  // The focus shape is the reference only while it is itself selected and still found in the
  // layer; otherwise the union of the selection serves. With neither, nothing is queued.
  if (focusId != 0 && manager.Qry_IsSelected(focusId) && manager.Lookup(focusId, focus) &&
      focus != nullptr) {
    r = focus->Qry_ExtentRect(event.Qry_Dc(), 0);
  } else if (layer->Qry_SelectedShapes(r) == 0) {
    return 0;
  }
  const LRect s = shape.Qry_BoundRect();
  using I = std::int64_t;
  // The sums are done in 64 bits, so the difference of two far-apart 32-bit coordinates cannot
  // overflow before the result is narrowed for the command.
  I dx = 0;
  I dy = 0;
  unsigned label = 0;
  switch (commandId) {
    case kCmdAlignBottom:
      dy = I{r.bottom} - s.bottom;
      label = kLabelAlignBottom;
      break;
    case kCmdCenterHorizontally:
      // A reference from 100 to 500 and a shape from 0 to 101 give 100 + 200 - 50 - 0 = 250; the
      // odd width loses its half unit.
      dx = I{r.left} + (I{r.right} - r.left) / 2 - (I{s.right} - s.left) / 2 - s.left;
      label = kLabelCenterHorizontally;
      break;
    case kCmdCenterVertically:
      // Measured from the bottom edge upwards, as top is the larger value: a reference from 0 to
      // 400 and a shape from 100 to 200 give 0 + 200 - 50 - 100 = 50, which puts the shape at 150
      // to 250.
      dy = I{r.bottom} + (I{r.top} - r.bottom) / 2 - (I{s.top} - s.bottom) / 2 - s.bottom;
      label = kLabelCenterVertically;
      break;
    case kCmdAlignLeft:
      dx = I{r.left} - s.left;
      label = kLabelAlignLeft;
      break;
    case kCmdAlignRight:
      dx = I{r.right} - s.right;
      label = kLabelAlignRight;
      break;
    case kCmdAlignTop:
      dy = I{r.top} - s.top;
      label = kLabelAlignTop;
      break;
    default:
      return 0;
  }
  // A shape that is already aligned still queues a move by zero and counts as handled.
  QueueOffset(shape, machine, static_cast<std::int32_t>(dx), static_cast<std::int32_t>(dy), label);
  return 1;
}

// Selects the member after the shape in the layer the path starts at (the first after the last).
int SelectNextShape(const kShape& shape, kEvent& event, kCmdMachine& machine) {
  kLayer* layer = machine.Qry_Layer();
  if (layer == nullptr) return 0;
  kShapeManager& manager = layer->Manager();
  const auto members = manager.Members();
  const std::int32_t id = shape.Qry_Id();
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (members[i]->Qry_Id() != id) continue;
    // The remainder wraps the index: in a layer of three, the member at index 2 is followed by the
    // one at 0. A sole member is followed by itself.
    kShape& next = *members[(i + 1) % members.size()];
    // The manager calls need a context object, so a local one stands in when the event brings
    // none.
    kEventContext fallback;
    kEventContext& context = event.Qry_Context() != nullptr ? *event.Qry_Context() : fallback;
    manager.DeselectAll(context);
    manager.SelectAndRedraw(next, context);
    next.Ntfy_toolShow(context);
    return 1;
  }
  // Reached when the shape is not a direct member of that layer, for example when it sits inside
  // another shape; the selection is then unchanged.
  return 0;
}

// The effective font at the machine's path, or the default label font.
fw::LogFont EffectiveFont(kCmdMachine& machine) {
  fw::LogFont font;
  kDrawing* drawing = machine.Qry_Drawing();
  if (drawing == nullptr || !drawing->Qry_EffectiveFont(machine.Qry_Path(), font)) {
    // The font is reset first so that nothing a failed lookup may have written mixes with the
    // defaults.
    font = fw::LogFont{};
    InitDefaultLogFont(font);
  }
  return font;
}

// The fill rule: switching a blend off keeps its element in property 506 so that switching the
// fill on again restores it.
void ApplyFillColor(kShape& shape, kStyle& style, std::int32_t color, std::uint16_t pattern) {
  if (color == viColor::kNone) {
    // A blend fill switched off is kept in property 506 until the fill comes back.
    std::uint16_t current = 0;
    ksFill* fill = style.Qry_Fill();
    // Only a blend is worth keeping; a plain fill is switched off without touching the property.
    // The text has to be written before SetNoFill changes the style.
    if (style.Qry_FillPattern(current) && ksFill::IsBlend(current) && fill != nullptr) {
      shape.SetProperty(kShape::kPropSavedFill, WriteStyleFillText(*fill));
    }
    style.SetNoFill();
    return;
  }
  if ((style.FlagBits & kStyle::kFlagNoFill) != 0) {
    const std::wstring saved = shape.Qry_Property(kShape::kPropSavedFill);
    ksFill* fill = style.Qry_Fill();
    std::uint16_t restored = 0;
    // The saved element is read back into the fill, and its pattern then replaces the one the
    // caller asked for. The caller's colour is still the one applied below.
    if (!saved.empty() && fill != nullptr && ReadStyleFillText(*fill, saved) &&
        fill->Qry_FillPattern(restored)) {
      pattern = restored;
    }
  }
  // Cleared on every real colour, so a blend saved earlier cannot come back after a later plain
  // fill is switched off and on.
  shape.SetProperty(kShape::kPropSavedFill, L"");
  style.SetFillRgb(color, pattern, 0);
}

}  // namespace

// ---- Dispatch from a container ----

int kShape::DispatchKeyboard(kShape& shape, event_keyboard& event, kCmdMachine& machine) {
  // The shape's id stays on the machine's path while its handler runs. The handlers address their
  // commands by that path, so calling one without this push would aim the commands at the
  // container.
  PathGuard guard(machine);
  guard.Push(shape.Qry_Id());
  return shape.Ntfy_keyboard(event, machine);
}

int kShape::DispatchMouseClick(kShape& shape, event_mouse& event, kCmdMachine& machine) {
  PathGuard guard(machine);
  guard.Push(shape.Qry_Id());
  return shape.Ntfy_mouseClick(event, machine);
}

int kShape::DispatchEvent(kShape& shape, kEvent& event, kCmdMachine& machine) {
  PathGuard guard(machine);
  guard.Push(shape.Qry_Id());
  return shape.Ntfy_event(event, machine);
}

int kShape::DispatchEdit(kShape& shape, event_OLEDrag& event, kCmdMachine& machine) {
  PathGuard guard(machine);
  guard.Push(shape.Qry_Id());
  return shape.Exec_shapeEdit(event, machine);
}

// Takes the ids leading to the shape instead of the shape's own id alone, and pushes them in order
// behind whatever the path already holds. The last id has to be that of the shape.
int kShape::DispatchAttrib(kShape& shape, const ShapeIdPath& ids, event_shapeAttrib& event,
                           kCmdMachine& machine) {
  PathGuard guard(machine);
  for (std::int32_t id : ids) guard.Push(id);
  return shape.Exec_shapeAttrib(event, machine);
}

// ---- Attribute commands ----

int kShape::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  // Command words are compared in upper case, which is why Ntfy_keyboard can send "TextAlign" or
  // "Font".
  const std::wstring word = fw::ToUpper(event.command);
  kEventContext* context = event.Qry_Context();
  // The command gets the state from before the change, so each caller must take its snapshot ahead
  // of the first modification.
  const auto queueMorph = [&](std::unique_ptr<GlobalBlock> snapshot, unsigned label) {
    machine.AddCmd(std::make_unique<kCmdMorphShape>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                    std::move(snapshot), std::wstring_view{},
                                                    label));
  };

  if (word == L"SETPROPERTY") {
    const auto id = static_cast<std::uint16_t>(event.number1);
    // Setting the value a property already has counts as handled but leaves no command, and so no
    // empty undo step.
    if (event.value == Qry_Property(id)) return 1;
    InvalidateFor(*this, context);
    auto snapshot = SerializeToMemory(*this);
    SetProperty(id, event.value);
    queueMorph(std::move(snapshot), kLabelProperty);
    return 1;
  }
  if (word == L"SETFLAG") {
    // One number carries two values: the flag word in the low 16 bits and the mask in the high 16.
    // 0x00040002 means mask 4 in word 2.
    const auto bits = static_cast<std::uint32_t>(event.number1);
    const int flagWord = static_cast<int>(bits & 0xFFFF);
    const std::uint32_t mask = bits >> 16;
    const bool on = event.number2 != 0;
    if (on == (Qry_Flag(flagWord, mask) != 0)) return 1;
    InvalidateFor(*this, context);
    auto snapshot = SerializeToMemory(*this);
    SetFlag(flagWord, mask, on);
    queueMorph(std::move(snapshot), kLabelProperty);
    return 1;
  }

  // The label is chosen before anything is touched, so an unknown word leaves without a snapshot,
  // a redraw or a command.
  unsigned label = 0;
  if (word == L"LINECOLOR" || word == L"TEXTCOLOR") {
    label = kLabelColor;
  } else if (word == L"LINEPATTERN") {
    label = kLabelPattern;
  } else if (word == L"FILLCOLOR") {
    label = kLabelInteriorColor;
  } else if (word == L"FILLPTRNCOLOR") {
    label = kLabelInteriorPatternColor;
  } else if (word == L"LINEWIDTH") {
    label = kLabelWidth;
  } else if (word == L"FONT" || word == L"FONTHEIGHT" || word.starts_with(L"TOGGLETEXT")) {
    label = kLabelFont;
  } else if (word == L"SETTEXT") {
    label = kLabelText;
  } else if (word == L"TEXTALIGN") {
    label = kLabelAlignText;
  } else if (word == L"TEXTCONSTRAINTS") {
    label = kLabelTextConstraints;
  } else {
    return 0;
  }

  // From here on a command is queued for every accepted word, even if the new value equals the old
  // one.
  auto snapshot = SerializeToMemory(*this);
  InvalidateFor(*this, context);
  // Called only by the text branches, so that a line or fill command does not give a shape a text
  // node it never had.
  const auto textNode = [&] {
    return EnsureTextNode(Style, machine.Qry_Drawing(), machine.Qry_Path());
  };
  if (word == L"LINECOLOR") {
    Style.SetLineColorRgb(event.number1, 0);
  } else if (word == L"LINEPATTERN") {
    Style.SetLinePattern(static_cast<std::uint16_t>(event.number1 & 0xFFFF));
  } else if (word == L"FILLCOLOR") {
    ApplyFillColor(*this, Style, event.number1, static_cast<std::uint16_t>(event.number2));
  } else if (word == L"FILLPTRNCOLOR") {
    // A pattern colour cannot be switched off; none is taken as white.
    Style.SetPatternColor(event.number1 == viColor::kNone ? viColor::kWhite : event.number1, 0);
  } else if (word == L"LINEWIDTH") {
    Style.SetLineWeight(static_cast<std::uint16_t>(event.number1));
  } else if (word == L"FONT") {
    // The data is an untyped pointer, so the sender must pass a fw::LogFont that stays alive
    // during the call. With null the style is left alone.
    const auto* font = static_cast<const fw::LogFont*>(event.data);
    if (font != nullptr) {
      // The alignments go in twice: here for a node that has to be created, and through the
      // setters below for one that already exists.
      if (ksText* text = Style.GetOrAddText(*font, event.number1, event.number2)) {
        text->SetAlignHorz(static_cast<std::uint8_t>(event.number1));
        text->SetAlignVert(static_cast<std::uint8_t>(event.number2));
        text->SetFont(*font);
      }
    }
    InvalidateFor(*this, context);
  } else if (word == L"FONTHEIGHT") {
    fw::LogFont font = EffectiveFont(machine);
    const std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(event.number1));
    // Without a unit key the number is in points, at 20 twips each: 12 becomes -240. "TWIPS" with
    // 240 also gives -240, and "LU" with 240 gives +240. The sign of the number sent is ignored.
    std::int64_t height = -20 * magnitude;
    if (fw::EqualsNoCase(event.key, L"LU")) {
      height = magnitude;
    } else if (fw::EqualsNoCase(event.key, L"TWIPS")) {
      height = -magnitude;
    }
    font.height = static_cast<std::int32_t>(height);
    if (ksText* text = textNode()) text->SetFont(font);
  } else if (word == L"SETTEXT") {
    if (ksText* text = textNode()) text->SetText(event.value);
  } else if (word == L"TEXTALIGN") {
    if (ksText* text = textNode()) {
      const auto align = static_cast<std::uint8_t>(event.number1);
      if (fw::EqualsNoCase(event.key, L"HORZ")) {
        text->SetAlignHorz(align);
      } else if (fw::EqualsNoCase(event.key, L"VERT")) {
        text->SetAlignVert(align);
      }
    }
  } else if (word == L"TEXTCONSTRAINTS") {
    if (ksText* text = textNode()) {
      text->Constraints = static_cast<std::uint8_t>(event.number1);
      // Constraints is written as a plain field, so the layout made under the old value has to be
      // dropped here.
      text->FreeLayout();
    }
  } else if (word == L"TEXTCOLOR") {
    if (ksText* text = textNode()) text->SetTextColor(viColor(event.number1, 0));
  } else {
    // The toggles start from the effective font, so inherited face and size survive when the font
    // is written to the shape's own node. They set the state given in number1 and do not flip the
    // current one; the sender decides which state it wants.
    fw::LogFont font = EffectiveFont(machine);
    if (word == L"TOGGLETEXTBOLD") {
      font.weight = event.number1 != 0 ? kBold : kNormalWeight;
    } else if (word == L"TOGGLETEXTITALIC") {
      font.italic = static_cast<std::uint8_t>(event.number1);
    } else if (word == L"TOGGLETEXTUNDERLINE") {
      font.underline = static_cast<std::uint8_t>(event.number1);
    }
    if (ksText* text = textNode()) text->SetFont(font);
  }
  queueMorph(std::move(snapshot), label);
  return 1;
}

int kShape::Exec_shapeEdit(event_OLEDrag& /*event*/, kCmdMachine& /*machine*/) { return 0; }

// ---- Command events ----

int kShape::Ntfy_event(kEvent& event, kCmdMachine& machine) {
  // Only command events are answered here; any other event type is reported as not handled.
  auto* command = dynamic_cast<event_cmd*>(&event);
  if (command == nullptr) return 0;
  const int id = command->commandId;
  // A street part answers the properties command and ignores every other one, including deletion.
  if (Qry_IsStreetPart() && id != kCmdProperties) return 0;
  switch (id) {
    case kCmdDeleteItems:
    case kCmdCut:
      return QueueDelete(*this, machine);
    case kCmdPaste:
      // The command takes this shape: the paste code that dispatched it has let go of it.
      machine.AddCmd(std::make_unique<kCmdAddShape>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                    std::unique_ptr<kShape>(this), 1, 0));
      return 1;
    case kCmdEditShapeText:
      machine.AddCmd(std::make_unique<kCmdEditText>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                    std::wstring_view{}));
      return 1;
    case kCmdFlipHorizontal:
      return QueueFlip(machine, true);
    case kCmdFlipVertical:
      return QueueFlip(machine, false);
    case kCmdAlignBottom:
    case kCmdCenterHorizontally:
    case kCmdCenterVertically:
    case kCmdAlignLeft:
    case kCmdAlignRight:
    case kCmdAlignTop:
      return QueueAlignment(*this, id, event, machine);
    case kCmdToFront:
      machine.AddCmd(std::make_unique<kCmdBringToFront>(machine.Qry_Drawing(), machine.Qry_Path()));
      return 1;
    case kCmdToBack:
      machine.AddCmd(std::make_unique<kCmdSendToBack>(machine.Qry_Drawing(), machine.Qry_Path()));
      return 1;
    case kCmdProperties:
      machine.AddCmd(std::make_unique<kCmdEditStyle>(
          machine.Qry_Drawing(), machine.Qry_Path(), ShapePropertiesTitle(),
          std::vector<unsigned>{kPageInterior, kPageLine, kPageText}, std::wstring_view{}));
      return 1;
    default:
      break;
  }
  // Tested after the switch, so the commands named there are served first.
  if (id >= kCmdFirstRotate && id <= kCmdLastRotate) {
    return QueueRotateCommand(*this, id, machine);
  }
  return 0;
}

// ---- Mouse and keys ----

int kShape::Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) {
  // The click counts when the right button is released; other mouse events are left to the caller.
  if (event.kind != event_mouse::kRightUp) return 0;
  const std::uint32_t menu = Qry_ContextMenuId();
  if (menu != 0) {
    kEventContext* context = event.Qry_Context();
    // The menu is not shown here but handed back through the context, so without a context there
    // is no way to ask for it.
    if (context == nullptr) return 0;
    context->popupMenu = menu;
    context->popupPoint = event.point;
    return 1;
  }
  // A shape without a menu opens the same property sheet as the properties command, but with the
  // line page ahead of the interior page.
  machine.AddCmd(std::make_unique<kCmdEditStyle>(
      machine.Qry_Drawing(), machine.Qry_Path(), ShapePropertiesTitle(),
      std::vector<unsigned>{kPageLine, kPageInterior, kPageText}, std::wstring_view{}));
  return 1;
}

int kShape::Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) {
  kEventContext* context = event.Qry_Context();
  // Key presses that change attributes take the same route as attribute events and so get the same
  // snapshot and undo command. No id is pushed, since the path already leads to this shape.
  const auto sendAttrib = [&](std::wstring_view word, std::wstring_view key, std::wstring value,
                              std::int32_t first, std::int32_t second, void* data) {
    event_shapeAttrib attrib(context, word, key, std::move(value), {}, first, second, data);
    return Exec_shapeAttrib(attrib, machine);
  };

  if (event.kind == event_keyboard::kCharacter) {
    const std::wstring current = Qry_Text();
    // A shape whose text is its symbol text does not take typed characters.
    if (!current.empty() && current == Qry_Property(kPropSymbolText)) return 0;
    std::wstring text = current;
    // Backspace arrives as a character and must not be appended to the text like the others.
    if (event.keyCode == vk::kBackspace) {
      if (!text.empty()) text.pop_back();
    } else {
      text.push_back(static_cast<wchar_t>(event.keyCode));
    }
    // Backspace on an empty text changes nothing and queues nothing.
    if (text == current) return 0;
    return sendAttrib(L"SETTEXT", L"", std::move(text), 0, 0, nullptr);
  }
  if (event.kind != event_keyboard::kKeyDown) return 0;

  const int key = event.keyCode;
  if (event.ControlDown()) {
    // Every path of this switch returns, so a key held with Control never falls through to the
    // plain keys below: Control with Delete does not delete.
    switch (key) {
      case vk::kLeft:
      case vk::kRight:
        if (IsLocked(*this) || Qry_CanRotate() == 0) return 0;
        // Left turns by the positive angle and Right by the negative one, about the shape's own
        // centre.
        QueueRotateWithPartners(*this, machine, key == vk::kLeft ? kTwoDegrees : -kTwoDegrees,
                                Qry_Center());
        return 1;
      case '1':
      case 'L':
        return sendAttrib(L"TextAlign", L"HORZ", {}, ksText::kAlignLeft, 0, nullptr);
      case '2':
        return sendAttrib(L"TextAlign", L"HORZ", {}, ksText::kAlignCentre, 0, nullptr);
      case '3':
        return sendAttrib(L"TextAlign", L"HORZ", {}, ksText::kAlignRight, 0, nullptr);
      case '4':
        return sendAttrib(L"TextAlign", L"VERT", {}, ksText::kAlignTop, 0, nullptr);
      case '5':
        return sendAttrib(L"TextAlign", L"VERT", {}, ksText::kAlignMiddle, 0, nullptr);
      case '6':
        return sendAttrib(L"TextAlign", L"VERT", {}, ksText::kAlignBottom, 0, nullptr);
      case 'B':
      case 'I':
      case 'U': {
        // The "Font" word overwrites the alignments together with the font, so the effective ones
        // are read here and sent back unchanged. The pointer to the font stays valid because the
        // call finishes before this block ends.
        TextDefaults effective = EffectiveTextDefaults(machine.Qry_Drawing(), machine.Qry_Path());
        fw::LogFont& font = effective.font;
        if (key == 'B') {
          // Only a weight of exactly 700 counts as bold: 700 goes to 400, while 400 and 800 both
          // go to 700.
          font.weight = font.weight == kBold ? kNormalWeight : kBold;
        } else if (key == 'I') {
          font.italic = font.italic != 0 ? 0 : 1;
        } else {
          font.underline = font.underline != 0 ? 0 : 1;
        }
        return sendAttrib(L"Font", L"", {}, effective.alignHorz, effective.alignVert, &font);
      }
      default:
        return 0;
    }
  }

  switch (key) {
    case vk::kLeft:
    case vk::kUp:
    case vk::kRight:
    case vk::kDown: {
      if (IsLocked(*this)) return 0;
      const SDC* dc = event.Qry_Dc();
      // The size of a pixel is rounded up so that one press moves the shape by at least a full
      // pixel. At 14.2 units per pixel the step is 15, and with Shift and a repeat count of 3 it
      // is 15 * 3 * 10 = 450. Without a device context a pixel counts as one unit.
      const auto pixel = static_cast<std::int64_t>(std::ceil(dc != nullptr ? dc->luPerPixel : 1.0));
      const std::int64_t step = pixel * event.repeatCount * (event.ShiftDown() ? 10 : 1);
      const auto s = static_cast<std::int32_t>(step);
      const std::int32_t dx = key == vk::kLeft ? -s : key == vk::kRight ? s : 0;
      // The y axis points up, so Down is the negative direction.
      const std::int32_t dy = key == vk::kDown ? -s : key == vk::kUp ? s : 0;
      QueueMoveWithPartners(*this, machine, dx, dy);
      return 1;
    }
    case vk::kDelete:
      return QueueDelete(*this, machine);
    case vk::kF5:
      // The shape's text cycles through the texts the case lists for its class.
      if (const std::wstring className = Qry_Property(kPropClass); !className.empty()) {
        const SDC* dc = event.Qry_Dc();
        const auto next = DocumentHooks::Get().nextClassText;
        if (next != nullptr && dc != nullptr && dc->document != nullptr) {
          std::wstring text =
              next(static_cast<kCaseDocument*>(dc->document), className, Qry_Text());
          // An empty answer keeps the present text. The change must be queued before the selection
          // moves on, while the shape is still the one being edited.
          if (!text.empty()) sendAttrib(L"SETTEXT", L"", std::move(text), 0, 0, nullptr);
        }
      }
      // Moves on even when no text was set, so pressing the key again continues with the next
      // shape.
      return SelectNextShape(*this, event, machine);
    case vk::kTab:
      return SelectNextShape(*this, event, machine);
    default:
      return 0;
  }
}

// Detaching a member by its home-layer id would lose it, and nothing sets that id: the base
// takes no action on being selected.
void kShape::Ntfy_selected(kEvent& /*event*/) {}

void kShape::Ntfy_scriptEvent(std::int32_t eventId, kParentResources* /*resources*/) {
  // Events without a registered handler are ignored silently.
  if (ScriptHandlers.find(eventId) == ScriptHandlers.end()) return;
  static std::atomic<bool> once{false};
  // WAITS(scripting): with the document ready for scripting, its script manager runs the
  // handler with a shared copy of the parent resources.
  Log::NotAvailableOnce(once, "kShape::Ntfy_scriptEvent", "the document script manager");
}
