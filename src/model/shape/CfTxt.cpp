// The text box: construction with the new-box style, the record and the copy, sizing to the
// text, click-sized boxes, placing with the typed text, its menu and its property sheet.
#include "model/shape/CfTxt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "foundation/FileUtil.h"
#include "model/cmd/CmdAddShape.h"
#include "model/cmd/CmdEditShape.h"
#include "model/cmd/CmdEditStyle.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/TextEntry.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/figure/CfRect.h"
#include "model/figure/Figure.h"
#include "model/shape/RiraTracker.h"
#include "model/style/Style.h"
#include "model/scale/Scale.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "resources/CommandIds.h"
#include "resources/CursorIds.h"
#include "resources/MenuIds.h"
#include "resources/StringIds.h"

namespace {

// Implements a rectangle wrapper that exists for its text. A box is drawn with the mouse in
// Ntfy_toolMouse, then Exec_placeDrag asks for the text and either queues the box for adding or
// declines it. At each drawing, Rira may first swap the rectangle for one measured from the text,
// so drawing can change the geometry. Text, font and line colour live in the style chain inherited
// from the wrapper; the only state added here is the auto-size switch and the text last measured.
constexpr std::int32_t kClickBoxPixels = 10;
constexpr std::int32_t kCursorPriority = 5;
constexpr std::int32_t kTypingLineColor = 0x808080;

// Rounded to the nearest integer, an exact half toward zero.
std::int32_t RoundHalfTowardZero(double value) {
  const double floor = std::floor(value);
  const double fraction = value - floor;
  double rounded = fraction > 0.5 ? floor + 1 : floor;
  // An exact half needs its own rule because floor always goes down: 2.5 has floor 2 and stays 2,
  // while -2.5 has floor -3 and is raised to -2.
  if (fraction == 0.5) rounded = value < 0 ? floor + 1 : floor;
  // Clamped first, because converting a double outside the 32-bit range to an integer is
  // undefined.
  return static_cast<std::int32_t>(std::clamp(rounded, -2147483648.0, 2147483647.0));
}

}  // namespace

// The 1 is not the record version; Serialize passes kSchema for that.
FW_IMPLEMENT_SERIAL(kCfTxt, kCfWrap, 1)

kCfTxt::kCfTxt() { ApplyNewBoxStyle(); }

kCfTxt::kCfTxt(const kRect& rect) : kCfWrap(rect) { ApplyNewBoxStyle(); }

kCfTxt::kCfTxt(const ksText& text, const kRect& rect, double rotation) : kCfWrap(rect) {
  ApplyNewBoxStyle();
  Style.AddTextCopy(text);
  if (rotation != 0.0 && figure_) RotateAbout(rotation, figure_->Qry_Center());
}

kCfTxt::kCfTxt(const kCfTxt& other) : kCfWrap(other), autoSize_(other.autoSize_) {
  CopyAttributes(other);
}

kCfTxt::~kCfTxt() = default;

void kCfTxt::ApplyNewBoxStyle() {
  Style.SetNoFill();
  Style.SetLineColorRgb(viColor::kNone, 0);
}

void kCfTxt::Serialize(fw::Archive& archive) {
  const int schema = fw::SerializeSchema(archive, kSchema, L"kCfTxt");
  if (archive.IsStoring()) {
    archive << autoSize_;
  } else {
    // Cleared before the schema test, so reading a schema 1 record into a used object cannot keep
    // its old switch.
    autoSize_ = 0;
    if (schema >= 2) archive >> autoSize_;
    lastText_.clear();
  }
  kCfWrap::Serialize(archive);
}

// Needed so that a copy stays a text box; the wrapper's Clone would build a plain kCfWrap without
// autoSize.
std::unique_ptr<kShape> kCfTxt::Clone(CloneContext* /*context*/) const {
  return std::make_unique<kCfTxt>(*this);
}

std::uint32_t kCfTxt::Qry_NameId() const {
  return static_cast<std::uint32_t>(ids::strings::kTextBoxName);
}

std::uint32_t kCfTxt::Qry_ToolMessage() const {
  return static_cast<std::uint32_t>(ids::strings::kTextBoxToolMessage);
}

std::uint32_t kCfTxt::Qry_ShapeCursor() const {
  return static_cast<std::uint32_t>(ids::cursors::kTextBox);
}

std::uint32_t kCfTxt::Qry_ContextMenuId() const {
  return static_cast<std::uint32_t>(ids::menus::kTextBox);
}

// ---- Sizing to the text ----

void kCfTxt::Rira(SDC& dc) {
  // Must come before the wrapper draws, since it replaces the figure that is about to be drawn.
  AutoSizeToText(dc);
  kCfWrap::Rira(dc);
}

// Measures the text, builds a new rectangle of that size on the old centre, then moves it so that
// the edge the text is aligned to stays put.
void kCfTxt::AutoSizeToText(SDC& dc) {
  if (autoSize_ != 1) return;
  const ksText* node = Style.Qry_Text();
  if (node == nullptr || node->TheText.empty()) return;
  lastText_ = node->TheText;
  // Stays in force to the end of the function: the measurements and the alignment tests at the
  // bottom all read dc under this style.
  const SDCStyleScope scope(dc, Style);
  const fw::Size one = dc.TextExtent(lastText_);
  const std::int32_t lineWidth = one.cx > 0 ? one.cx : 1;
  std::vector<std::wstring> lines;
  // Twice the one-line width, so a line of 300 gets a room of 600. Model y grows upward, so the
  // far negative bottom leaves the height practically unlimited.
  const LRect room{0, 0,
                   static_cast<std::int32_t>(std::min<std::int64_t>(2LL * lineWidth, 2147483647LL)),
                   -2147483647};
  const fw::Size need = dc.LayoutTextLines(lastText_, lines, room, node->Constraints);
  std::int64_t width = need.cx;
  std::int64_t height = need.cy;
  // A positive margin only switches the padding on; its amount comes from the height of "A". A
  // height of 50 adds 10 * 2 + 2 = 22 to the width and 5 * 2 + 2 = 12 to the height.
  if (node->MarginPts > 0) {
    const std::int64_t heightOfA = dc.TextExtent(L"A").cy;
    width += (heightOfA * 20 / 100) * 2 + 2;
    height += (heightOfA * 10 / 100) * 2 + 2;
  }
  // Read before the figure is replaced, because the moves below need the old edges.
  const LRect old = Qry_BoundRect();
  // Halved in 64 bits: edges at -2000000000 and 2000000000 are 4000000000 apart, too much for 32
  // bits.
  const SPoint centre(
      static_cast<std::int32_t>((static_cast<std::int64_t>(old.right) - old.left) / 2 + old.left),
      static_cast<std::int32_t>(old.bottom +
                                (static_cast<std::int64_t>(old.top) - old.bottom) / 2));
  // Only a cfRect hands its rotation on; another figure becomes an unrotated rectangle.
  double rotation = 0.0;
  if (const auto* rect = dynamic_cast<const cfRect*>(figure_.get()))
    rotation = rect->Qry_Rotation();
  ReplaceFigure(std::make_unique<cfRect>(
      centre, static_cast<std::int32_t>(std::clamp<std::int64_t>(width, 0, 2147483647)),
      static_cast<std::int32_t>(std::clamp<std::int64_t>(height, 0, 2147483647)), rotation));
  // Centred text matches neither test and keeps the old centre. A width of 60 centred in 0 to 100
  // spans 20 to 80; left alignment then shifts it back to about 0.
  if (dc.textAlignH == ksText::kAlignLeft) {
    MoveLeftTo(old.left);
  } else if (dc.textAlignH == ksText::kAlignRight) {
    MoveRightTo(old.right);
  }
  if (dc.textAlignV == ksText::kAlignTop) {
    MoveTopTo(old.top);
  } else if (dc.textAlignV == ksText::kAlignBottom) {
    MoveBottomTo(old.bottom);
  }
}

// ---- Drawing and placing ----

int kCfTxt::Ntfy_toolMouse(event_mouse& event) {
  if (!figure_) return 1;
  ksRiraTracker* tracker = Style.EnsureRiraTracker();
  if (tracker == nullptr) return 1;
  // A click without a move is a finished box of no size (the figure's tool would stop).
  const bool click =
      event.kind == event_mouse::kLeftUp && (tracker->State & ksRiraTracker::kActive) == 0;
  const int answer = click ? kFigure::kMouseDone : figure_->Ntfy_mouse(event, *tracker);
  if (click) ReplaceFigure(std::make_unique<cfRect>(event.point, 0, 0, 0.0));
  if (answer != 0) {
    // The tracker lasts from the first event to the finishing answer and must not be used below
    // this line.
    Style.RemoveRiraTracker();
    const SDC* dc = event.Qry_Dc();
    if (answer == kFigure::kMouseDone && dc != nullptr) {
      const LRect bound = Qry_BoundRect();
      const std::int64_t wide =
          static_cast<std::int64_t>(dc->LPtoDPX(bound.right)) - dc->LPtoDPX(bound.left);
      // Device y may run opposite to model y, so this can be negative; hence the absolute value in
      // the test.
      const std::int64_t high =
          static_cast<std::int64_t>(dc->LPtoDPY(bound.top)) - dc->LPtoDPY(bound.bottom);
      // Both sides must be small: a thin box 200 by 3 pixels is kept as drawn.
      if (wide < kClickBoxPixels && std::llabs(high) < kClickBoxPixels) {
        const kScale& scale = dc->scale;
        // Paper units in an inch: 1 for inches, 0.0254 / 0.001 = 25.4 for a unit of one
        // millimetre.
        const double k = scale.paperUnit == kScale::kPaperInch
                             ? 1.0
                             : 0.0254 / kScale::MetresPerPaperUnit(scale.paperUnit);
        const std::int64_t m = RoundHalfTowardZero(scale.divisor * scale.ratio * k);
        // Multiplied before halving, so m = 101 gives 151 by 50.
        ReplaceFigure(std::make_unique<cfRect>(event.point, static_cast<std::int32_t>(3 * m / 2),
                                               static_cast<std::int32_t>(m / 2), 0.0));
      }
    }
    return answer;
  }
  std::uint32_t cursor = Qry_ShapeCursor();
  // Flag 0x1 wins over 0x200 when both are set.
  if ((GetFlags() & 0x1) != 0) {
    cursor = ids::cursors::kLasso;
  } else if ((GetFlags() & 0x200) != 0) {
    cursor = ids::cursors::kCrop;
  }
  if (kEventContext* context = event.Qry_Context()) context->OfferCursor(cursor, kCursorPriority);
  return 0;
}

int kCfTxt::Exec_placeDrag(kEvent& event, kCmdMachine& machine, int insert) {
  // The box shows grey while the text is typed; the typed text decides whether it stays.
  Style.SetLineColorRgb(kTypingLineColor, 0);
  std::wstring text = Qry_Text();
  fw::Point at{0, 0};
  if (const SDC* dc = event.Qry_Dc(); dc != nullptr && figure_) {
    const SPoint centre = figure_->Qry_Center();
    at = fw::Point{dc->LPtoDPX(centre.x), dc->LPtoDPY(centre.y)};
  }
  const bool typed = TextEntryPopup::Ask(event.Qry_Window(), at, text, 0);
  // Restored before the answer is examined, so a declined box does not keep the grey line either.
  Style.SetLineColorRgb(viColor::kNone, 0);
  // Only the space character counts as blank; a text of just a tab or line break is kept.
  const bool visible = typed && text.find_first_not_of(L' ') != std::wstring::npos;
  if (!visible) return 0;
  ksText* node = Style.Qry_Text();
  if (node == nullptr) {
    fw::LogFont font;
    InitDefaultLogFont(font);
    node = Style.GetOrAddText(font, ksText::kAlignLeft, ksText::kAlignTop);
  }
  if (node == nullptr) return 0;
  node->SetText(text);
  machine.PushPath(0);
  // A copy, taken while the extra 0 is on the path; PopPath then puts the machine's own path back.
  const ShapeIdPath path = machine.Qry_Path();
  machine.PopPath();
  // The command takes ownership of this object, so it must be on the heap, and after an answer of
  // 1 the caller must not delete it. After 0 it still belongs to the caller.
  machine.AddCmd(std::make_unique<kCmdAddShape>(machine.Qry_Drawing(), path,
                                                std::unique_ptr<kShape>(this), insert, insert));
  return 1;
}

// ---- Menu and commands ----

int kCfTxt::Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) {
  if (event.kind != event_mouse::kRightUp) return kCfWrap::Ntfy_mouseClick(event, machine);
  kEventContext* context = event.Qry_Context();
  if (context == nullptr) return 0;
  // Drops items left by an earlier menu, as this one adds none of its own.
  context->popupItems.clear();
  context->popupMenu = Qry_ContextMenuId();
  context->popupPoint = event.point;
  return 1;
}

int kCfTxt::Ntfy_event(kEvent& event, kCmdMachine& machine) {
  const auto* command = dynamic_cast<const event_cmd*>(&event);
  if (command == nullptr || command->commandId != ids::commands::kProperties) {
    return kCfWrap::Ntfy_event(event, machine);
  }
  machine.AddCmd(std::make_unique<kCmdEditStyle>(
      machine.Qry_Drawing(), machine.Qry_Path(), LoadResString(ids::strings::kTextPropertiesTitle),
      std::vector<unsigned>{kCmdEditShape::kPageText, kCmdEditShape::kPageLine,
                            kCmdEditShape::kPageInterior},
      std::wstring_view{}));
  return 1;
}
