// The icon strip: attaching an icon drawing, its mapping, background, paint, mouse events and
// the owner's notices, resize and vertical scrolling, the drop-down button, the background
// gestures, the drags into the editors and the files dropped on it.
#include "editor/WndIcons.h"

#include <QColorDialog>
#include <QString>
#include <QUrl>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "app/AppCommon.h"
#include "app/CaseFrames.h"
#include "editor/ButtonST.h"
#include "editor/EditWndDropTarget.h"
#include "editor/FrameView.h"
#include "foundation/Log.h"
#include "fw/core/Text.h"
#include "fw/draw/Brush.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/GradientTriangle.h"
#include "fw/draw/TriVertex.h"
#include "fw/ui/MainWindow.h"
#include "fw/ui/Menu.h"
#include "fw/ui/OwnedPayload.h"
#include "fw/ui/ScrollBar.h"
#include "fw/ui/WindowMessages.h"
#include "model/cmd/Event.h"
#include "model/cmd/SymbolDragRecord.h"
#include "model/dc/GdiCacheBrush.h"
#include "model/dc/SDCStyleScope.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/IconLayer.h"
#include "model/drawing/Layer.h"
#include "model/scale/Scale.h"
#include "settings/ConfigMgr.h"
#include "settings/Globals.h"
#include "settings/Setting.h"
#include "settings/SettingKeysDisplay.h"
#include "shapes/symbols/NavItem.h"

namespace {

namespace msg = fw::ui::msg;

// WM_SIZE kinds the strip lays out for.
constexpr std::uintptr_t kSizeRestored = 0;
constexpr std::uintptr_t kSizeMaximized = 2;

// A gradient corner: the 8-bit channels of the colour (0x00BBGGRR) as 16-bit ones.
fw::TriVertex Corner(int x, int y, fw::ColorRef colour) {
  // Each channel moves to the high byte: for 0x00102030, red 0x30 becomes 0x3000, green 0x20
  // becomes 0x2000 and blue 0x10 becomes 0x1000.
  fw::TriVertex vertex;
  vertex.x = x;
  vertex.y = y;
  vertex.red = static_cast<std::uint16_t>((colour & 0xFFu) << 8);
  vertex.green = static_cast<std::uint16_t>(((colour >> 8) & 0xFFu) << 8);
  vertex.blue = static_cast<std::uint16_t>(((colour >> 16) & 0xFFu) << 8);
  return vertex;
}

// The shared icon background brush when the pattern bitmap is missing (as the globals make it).
constexpr std::uint32_t kPatternFallbackColour = 12639424;

// The icon background written as an empty text by the pattern gesture.
constexpr setting::TextSetting kIconBackgroundText{L"Colors", L"IconBackground", L""};

// One chooser shared by all strips. It stays empty until SetColourChooser fills it, and while it
// is empty the colour gesture opens the Qt colour dialog.
kWndIcons::ColourChooser& Chooser() {
  static kWndIcons::ColourChooser chooser;
  return chooser;
}

// The strip's target: files dropped while the strip allows drops go to its owner; everything
// else is answered as the view's target does.
class StripDropTarget : public kDrawingViewDropTarget {
 public:
  explicit StripDropTarget(kWndIcons& strip) : strip_(strip) {}

  fw::ui::DropEffect OnDragEnter(const fw::ui::DataObject& data, unsigned keyState,
                                 fw::Point point) override {
    // A list without a single local file is left to the base class, just like data of any other
    // kind.
    if (strip_.DropsAllowed() && !Files(data).empty()) return fw::ui::DropEffect::kCopy;
    return kDrawingViewDropTarget::OnDragEnter(data, keyState, point);
  }
  fw::ui::DropEffect OnDragOver(const fw::ui::DataObject& data, unsigned keyState,
                                fw::Point point) override {
    if (strip_.DropsAllowed() && !Files(data).empty()) return fw::ui::DropEffect::kCopy;
    return kDrawingViewDropTarget::OnDragOver(data, keyState, point);
  }
  bool OnDrop(const fw::ui::DataObject& data, fw::ui::DropEffect effect, fw::Point point) override {
    // When drops are not allowed the list stays empty, so the drop takes the same path to the base
    // class as data without files.
    std::vector<std::wstring> files =
        strip_.DropsAllowed() ? Files(data) : std::vector<std::wstring>{};
    if (files.empty()) return kDrawingViewDropTarget::OnDrop(data, effect, point);
    // The owner comes first and the parent stands in for it. With neither, the drop is refused.
    fw::ui::Window* receiver = strip_.Owner() != nullptr ? strip_.Owner() : strip_.Parent();
    if (receiver == nullptr) return false;
    // Posted: the owner may replace the strip's drawing while it adds the files.
    const std::intptr_t payload =
        fw::ui::PassOwned(std::make_unique<std::vector<std::wstring>>(std::move(files)));
    // A successful post hands the list to the receiver, which must take it with TakeOwned. When
    // the post fails, the list is taken back here and freed.
    if (!receiver->PostMessage(kWndIcons::kMsgFilesDropped, 0, payload)) {
      (void)fw::ui::TakeOwned<std::vector<std::wstring>>(payload);
      return false;
    }
    return true;
  }

 private:
  // The local files of a URI list; none when the data holds no list.
  static std::vector<std::wstring> Files(const fw::ui::DataObject& data) {
    std::vector<std::wstring> files;
    const std::vector<std::uint8_t>* list = data.Data(L"text/uri-list");
    if (list == nullptr) return files;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(list->data()),
                                           static_cast<qsizetype>(list->size()));
    for (const QString& line : text.split(QStringLiteral("\n"))) {
      // Lines of a URI list end in CR LF; the split is at LF and the trim removes the CR. Lines
      // starting with # are comments in this format.
      const QString trimmed = line.trimmed();
      if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'))) continue;
      const QUrl url = QUrl::fromEncoded(trimmed.toUtf8());
      if (url.isLocalFile()) files.push_back(url.toLocalFile().toStdWString());
    }
    return files;
  }

  kWndIcons& strip_;
};

}  // namespace

// Routes paint, mouse, scroll and size messages to the strip's methods. The six button and move
// messages share OnMouse, and each handler captures its own message number by value.
kWndIcons::kWndIcons(fw::ui::Window* parent) : kDrawingIntWnd(parent) {
  SetPaintHandler([this](fw::DeviceContext& dc, const fw::ui::PaintBuffer& buffer) {
    Paint(dc, fw::Rect{buffer.dirtyLeft, buffer.dirtyTop, buffer.dirtyRight, buffer.dirtyBottom});
  });
  for (const unsigned message : {msg::kLButtonDown, msg::kLButtonUp, msg::kLButtonDblClk,
                                 msg::kRButtonDown, msg::kRButtonUp, msg::kMouseMove}) {
    SetMessageHandler(message, [this, message](std::uintptr_t wParam, std::intptr_t lParam) {
      return OnMouse(message, wParam, lParam);
    });
  }
  SetMessageHandler(msg::kMouseLeave, [this](std::uintptr_t, std::intptr_t) {
    OnMouseLeave();
    return 0;
  });
  SetMessageHandler(msg::kMouseWheel,
                    [this](std::uintptr_t wParam, std::intptr_t) { return OnWheel(wParam); });
  SetMessageHandler(msg::kVScroll, [this](std::uintptr_t wParam, std::intptr_t) {
    OnVerticalScroll(msg::LowWord(wParam), static_cast<std::int16_t>(msg::HighWord(wParam)));
    return 0;
  });
  // The strip scrolls only vertically.
  SetMessageHandler(msg::kHScroll, [](std::uintptr_t, std::intptr_t) { return 0; });
  SetMessageHandler(msg::kSize, [this](std::uintptr_t wParam, std::intptr_t) {
    OnStripResize(wParam);
    return 0;
  });
}

// The drop target is a member that refers back to the strip, so it is unregistered before it is
// destroyed.
kWndIcons::~kWndIcons() {
  RegisterDropTarget(nullptr);
  menuButton_.reset();
}

// Null while no drawing is attached, matching the registration done by SetDrawing and
// DetachDrawing, although the target object itself is kept.
kDrawingViewDropTarget* kWndIcons::DropTarget() const {
  return Drawing() != nullptr ? dropTarget_.get() : nullptr;
}

void kWndIcons::SetColourChooser(ColourChooser chooser) { Chooser() = std::move(chooser); }

bool kWndIcons::Create(const fw::Rect& rect, unsigned controlId) {
  return Create(rect, controlId, false);
}

bool kWndIcons::Create(const fw::Rect& rect, unsigned controlId, bool verticalBar) {
  verticalBar_ = verticalBar;
  if (verticalBar_) {
    // The bar is made before the window is created and placed after it, when the client rectangle
    // is known. Without the bar, the vertical scroll and wheel handlers do nothing.
    bar_ = std::make_unique<fw::ui::ScrollBar>(this, true, kScrollBarId);
    bar_->Show();
  }
  if (!kDrawingIntWnd::Create(rect, controlId)) return false;
  PlaceBar();
  return true;
}

// The part of the client left for icons. The right edge never passes the left one, so a strip
// narrower than its bar has an area of width 0.
fw::Rect kWndIcons::IconArea() const {
  fw::Rect area = ClientRect();
  if (bar_)
    area.right = std::max(area.left, area.right - fw::ui::ScrollBar::SystemScrollBarWidth());
  return area;
}

void kWndIcons::PlaceBar() {
  if (!bar_) return;
  const fw::Rect client = ClientRect();
  // In a strip narrower than the system's bar, the bar takes the client's width instead of
  // starting left of it.
  const int width = std::min(fw::ui::ScrollBar::SystemScrollBarWidth(), client.Width());
  bar_->Move(client.right - width, client.top, width, client.Height());
}

// ---- Attaching ----

void kWndIcons::SetDrawing(kDrawing* drawing, const fw::Brush* background, int cellWidth,
                           fw::ui::Window* owner, bool dragWithButtonDown) {
  // The strip edits no document, so those context fields are cleared. A null drawing is accepted:
  // the strip then has no drop target and no layer to activate.
  kEventContext& context = Context();
  context.document = nullptr;
  context.workbook = nullptr;
  context.drawing = drawing;
  SetDrawingPointer(drawing);
  // The target is registered again, and only while a drawing is attached.
  RegisterDropTarget(nullptr);
  if (!dropTarget_) dropTarget_ = std::make_unique<StripDropTarget>(*this);
  if (drawing != nullptr) RegisterDropTarget(dropTarget_.get());
  // The brush, the owner and the drawing are kept as plain pointers, so the caller must keep them
  // alive while the strip uses them. A null brush selects the gradient background.
  background_ = background;
  cellWidth_ = cellWidth;
  owner_ = owner;
  dragWithButtonDown_ = dragWithButtonDown;

  SDC& sdc = Dc();
  sdc.scale = kScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1);
  sdc.zoom = 1.0;
  fw::Rect client = ClientRect();
  // The strip may still have no size when a drawing is attached. A width or height of 0 is raised
  // to 1, so the mapping never gets an empty rectangle.
  client.right = std::max(client.right, client.left + 1);
  client.bottom = std::max(client.bottom, client.top + 1);
  sdc.MapRectToViewport(client, SPoint(0, 0));
  if (bar_) {
    fw::ui::ScrollInfo info;
    // The mask names the range alone here; UpdateScrollBars then sets the position with a mask of
    // its own.
    info.mask = fw::ui::ScrollInfo::kRange;
    info.min = 0;
    info.max = kScrollRange;
    bar_->SetScrollInfo(info);
    UpdateScrollBars();
  }
  Invalidate();
  // The layer is activated last, when the context holds the drawing and the device context has its
  // scale and mapping.
  if (drawing != nullptr) drawing->ActivateLayer(kIconLayerName, &context);
  // Tool rectangles belong to the previous drawing, so they are marked for rebuilding at the next
  // handled mouse move, if tool tips are wanted at all.
  toolTipsStale_ = toolTipsWanted_;
}

// Shows the drop-down button beside the icon with this id. A null target moves and shows the
// button with the menu it already has.
void kWndIcons::ShowMenuButton(std::int32_t iconShapeId, unsigned menuId, fw::ui::Window* target) {
  if (!menuButton_) {
    // The button is given the helper's address, so the helper is static and outlives every button.
    static const CThemeHelperST theme;
    const int side = fw::ui::ScrollBar::SystemScrollBarWidth();
    menuButton_ = std::make_unique<CXPStyleButtonST>(
        this, fw::Rect{0, 0, side, side}, kMenuButtonId, CButtonST::kPushButton, std::wstring());
    menuButton_->SetThemeHelper(&theme);
    menuButton_->SetAlign(CButtonST::kAlignHorizRight);
    menuButton_->OffsetColor();
    menuButton_->SetIcon(kMenuButtonIcon, kMenuButtonIcon, side, side);
  }
  menuIconId_ = iconShapeId;
  if (target != nullptr) {
    menuTarget_ = target;
    // Only the low 16 bits count as the menu id: 0x12345 loads menu 0x2345. An id whose low half
    // is 0 loads no menu.
    menuId_ = menuId & 0xFFFFu;
    std::unique_ptr<fw::ui::Menu> menu = menuId_ != 0 ? fw::ui::Menu::Load(menuId_) : nullptr;
    if (menu) {
      // Enable states collected before the menu existed are applied to the fresh menu and then
      // cleared, so they do not carry over to the next one. They are cleared even if the menu
      // could not be loaded.
      for (const auto& [command, enabled] : menuEnableStates_)
        menu->SetItemEnabled(command, enabled != 0);
    }
    menuEnableStates_.clear();
    menuButton_->SetButtonMenu(std::move(menu), target);
    menuButton_->Invalidate();
  }
  // Placed before it is shown, so it does not appear for a moment at its old position. If the icon
  // is not found, PlaceMenuButton leaves it where it was.
  PlaceMenuButton();
  menuButton_->Show();
  menuButtonShown_ = true;
}

void kWndIcons::HideMenuButton() {
  if (menuButton_) menuButton_->Hide();
  menuButtonShown_ = false;
}

void kWndIcons::PlaceMenuButton() {
  kDrawing* drawing = Drawing();
  if (!menuButton_ || drawing == nullptr || drawing->Layers().GetCount() == 0) return;
  // The icon is looked for in the drawing's first layer; the count was checked above, so element 0
  // exists.
  kLayer* layer = drawing->Layers().Members()[0]->Qry_AsLayer();
  if (layer == nullptr) return;
  const kShape* icon = layer->Qry_ShapeByIdPath(ShapeIdPath{menuIconId_}, 0, 1);
  if (icon == nullptr) return;
  const LRect bounds = icon->Qry_BoundRect();
  // Logical y grows upwards here, so the larger value is the upper edge. Taking maximum and
  // minimum makes the result independent of how the bounds are ordered.
  const int top = Dc().LPtoDPY(std::max(bounds.top, bounds.bottom));
  const int bottom = Dc().LPtoDPY(std::min(bounds.top, bounds.bottom));
  const fw::Rect client = ClientRect();
  const fw::Rect button = menuButton_->ClientRect();
  const int width = button.Width();
  const int height = button.Height();
  // With a system bar 17 wide, the button ends 17 / 5 = 3 pixels before the right edge. It is
  // centred on the icon: edges at 40 and 80 and a height of 17 put its top at 60 - 8 = 52.
  const int right = client.right - fw::ui::ScrollBar::SystemScrollBarWidth() / 5;
  menuButton_->Move(right - width, (top + bottom) / 2 - height / 2, width, height);
}

// Hands back the pointer that was attached and does not delete the drawing. The menu button goes
// too, because it was placed by one of that drawing's icons; the next ShowMenuButton makes a new
// one.
kDrawing* kWndIcons::DetachDrawing() {
  kDrawing* drawing = Drawing();
  HideMenuButton();
  menuButton_.reset();
  RegisterDropTarget(nullptr);
  SetDrawingPointer(nullptr);
  Context().drawing = nullptr;
  Invalidate();
  return drawing;
}

// ---- Paint ----

void kWndIcons::Paint(fw::DeviceContext& dc, const fw::Rect& part) {
  PaintStripBackground(dc, part);
  PaintDrawing(dc, part);
}

void kWndIcons::PaintStripBackground(fw::DeviceContext& dc, const fw::Rect& part) {
  // A brush given by SetDrawing or chosen by a gesture takes precedence over the gradient
  // settings.
  if (background_ != nullptr) {
    if (!part.IsEmpty()) dc.FillRect(part, *background_);
    return;
  }
  const auto start = static_cast<fw::ColorRef>(setting::kIconBgGradientStart.Get());
  const auto stop = static_cast<fw::ColorRef>(setting::kIconBgGradientStop.Get());
  if (start == stop) {
    dc.FillSolidRect(part, start);
    return;
  }
  const fw::Rect client = ClientRect();
  // The left corners have the start colour and the right ones the stop colour, so the colour runs
  // from left to right. The corners go round the client clockwise, and the two triangles share the
  // diagonal from corner 0 to corner 2.
  const std::array<fw::TriVertex, 4> corners = {
      Corner(client.left, client.top, start), Corner(client.right, client.top, stop),
      Corner(client.right, client.bottom, stop), Corner(client.left, client.bottom, start)};
  const std::array<fw::GradientTriangle, 2> triangles = {fw::GradientTriangle{0, 1, 2},
                                                         fw::GradientTriangle{0, 2, 3}};
  // The gradient spans the whole client and not just the part to repaint, so partial repaints
  // match what is already on screen. If the fill fails, the part becomes white.
  if (!dc.GradientFill(corners, triangles)) dc.FillRect(part, *fw::Brush::StockWhite());
}

// ---- Mouse ----

void kWndIcons::Notify(std::uintptr_t what) {
  if (owner_ != nullptr)
    owner_->SendMessage(kMsgOwnerNotice, what, reinterpret_cast<std::intptr_t>(this));
}

std::intptr_t kWndIcons::OnMouse(unsigned message, std::uintptr_t keyState, std::intptr_t point) {
  // The double click and the right release reach the owner with or without a drawing; the
  // double click never reaches the drawing.
  if (message == msg::kLButtonDblClk) {
    Notify(kNoticeDoubleClick);
    return 0;
  }
  if (message == msg::kRButtonUp) {
    Notify(kNoticeRightRelease);
    OnBackgroundGestures(static_cast<unsigned>(keyState));
    return 0;
  }
  kDrawing* drawing = Drawing();
  if (drawing == nullptr) return 0;
  // Device coordinates become logical ones once, and the events below use the result.
  const SPoint at = ToLogical(fw::Point{msg::XOf(point), msg::YOf(point)});
  int flags = static_cast<int>(keyState);
  switch (message) {
    case msg::kLButtonDown: {
      // A press starts a new gesture: the move counter restarts, and released_ at 0 allows one
      // release to follow.
      moveCounter_ = 0;
      released_ = 0;
      lastPoint_ = at;
      event_mouse event(&Context(), kKindLeftDown, flags, at, lastPoint_);
      DeliverMouse(event);
      Notify(kNoticeLeftPress);
      break;
    }
    case msg::kLButtonUp: {
      // A second release without a press between is dropped, so the drawing and the owner get one
      // release per press.
      if (released_ != 0) break;
      event_mouse event(&Context(), kKindLeftUp, flags, at, lastPoint_);
      DeliverMouse(event);
      released_ = 1;
      Notify(kNoticeLeftRelease);
      break;
    }
    case msg::kRButtonDown: {
      event_mouse event(&Context(), kKindRightDown, flags, at, lastPoint_);
      DeliverMouse(event);
      Notify(kNoticeRightPress);
      break;
    }
    case msg::kMouseMove: {
      // Moves are thinned out: kSkippedMoves of them are only counted, the next one is handled,
      // and the counting starts again.
      if (moveCounter_ < kSkippedMoves) {
        ++moveCounter_;
        break;
      }
      moveCounter_ = 0;
      // Qt reports the leave without asking; the flag tells it was asked for.
      mouseTracked_ = true;
      // Stale tool tips are rebuilt here and not at each resize or scroll, so a run of such
      // changes costs a single rebuild.
      if (toolTipsStale_) UpdateToolTips();
      if (!tools_.empty()) ShowToolTipAt(fw::Point{msg::XOf(point), msg::YOf(point)});
      // Unless the strip was attached with dragWithButtonDown, a move with the left button held
      // does not reach the drawing and so starts no drag.
      if (!dragWithButtonDown_ && (flags & static_cast<int>(msg::kMkLButton)) != 0) break;
      // Once the release has been seen, the strip's own state outweighs the key flags, and the
      // drawing sees a move without the left button.
      if (released_ != 0) flags &= ~static_cast<int>(msg::kMkLButton);
      // Old outputs are cleared before delivery, so the drag data StartDrag looks for can only
      // come from this move.
      Context().ResetOutputs();
      event_mouse event(&Context(), kKindMove, flags, at, lastPoint_);
      DeliverMouse(event);
      StartDrag();
      break;
    }
    default:
      break;
  }
  return 0;
}

// Finds the main case frame through the application. Without an application, frames or a frame of
// the expected type, the answer is kEditorNone, and StartDrag then starts no drag.
int kWndIcons::ActiveEditorKind() const {
  CAppCommon* app = CAppCommon::Current();
  app::CaseFrames* frames = app != nullptr ? app->CaseFramesOf() : nullptr;
  const auto* frame =
      frames != nullptr ? dynamic_cast<const CaseViewFrame*>(frames->MainFrame()) : nullptr;
  return frame != nullptr ? frame->ActiveEditorKind() : kEditorNone;
}

// Turns drag data the drawing left in the context into a real drag. The command format goes only
// to the legacy editor; the symbol format goes to the SVG editor, or to the form entry editor when
// its cursor is CAMERA. Other combinations are dropped.
void kWndIcons::StartDrag() {
  kEventContext& context = Context();
  if (!context.dragData) return;
  // Taking the block out of the context empties it, so the same data cannot start a second drag.
  // The local pointer keeps the bytes alive until the drag is over.
  const std::unique_ptr<GlobalBlock> block = std::move(context.dragData);
  const std::wstring format = std::move(context.dragFormat);
  // A moved-from string has no specified content, so the format is cleared explicitly.
  context.dragFormat.clear();
  const std::vector<std::uint8_t>& bytes = *block;
  const int kind = ActiveEditorKind();
  if (format == drag_formats::Command()) {
    if (kind != kEditorLegacy) return;
    fw::ui::DataObject data;
    data.Set(format, bytes);
    fw::ui::DoDragDrop(*this, data, fw::ui::DropEffect::kCopy, nullptr);
    return;
  }
  if (format != drag_formats::SymbolDrag()) return;
  // The bytes are parsed before use. A block that does not read as a record ends the drag here.
  const std::optional<SymbolDragRecord> record = SymbolDragRecord::Read(bytes.data(), bytes.size());
  if (!record) return;
  if (kind == kEditorSvg) {
    DragToSvgEditor(*record);
  } else if (kind == kEditorFormEntry && record->dragCursor == L"CAMERA") {
    fw::ui::DataObject data;
    data.Set(format, bytes);
    kOleDropSource source;
    // If the cursor cannot be set, the drag still runs, without a drop source of its own.
    const bool cursor = source.SetCursorName(L"CAMERA");
    fw::ui::DoDragDrop(*this, data, fw::ui::DropEffect::kCopy, cursor ? &source : nullptr);
  }
}

// Builds the name the SVG editor receives as a dropped file: an asterisk followed by a JSON
// object. With s1 of 12 and the cursor VIDEO it is
// *{"id":"12","command":"addVideoAttachmentSymbol"}. Cursors other than CAMERA and VIDEO give the
// document command.
std::wstring kWndIcons::SvgDropName(const SymbolDragRecord& record) {
  const char* command = record.dragCursor == L"CAMERA"  ? "addImageAttachmentSymbol"
                        : record.dragCursor == L"VIDEO" ? "addVideoAttachmentSymbol"
                                                        : "addDocumentAttachmentSymbol";
  const std::string id = fw::WideToUtf8(record.s1);
  rapidjson::StringBuffer text;
  rapidjson::Writer<rapidjson::StringBuffer> writer(text);
  writer.StartObject();
  writer.Key("id");
  // The writer escapes quotes and backslashes in the id, so the text stays valid JSON whatever the
  // id holds.
  writer.String(id.c_str(), static_cast<rapidjson::SizeType>(id.size()));
  writer.Key("command");
  writer.String(command);
  writer.EndObject();
  return L"*" + fw::Utf8ToWide(std::string(text.GetString(), text.GetSize()));
}

namespace {
// The size of the Windows DROPFILES structure, which the names follow.
constexpr std::uint32_t kDropFilesHeader = 20;

// Writes the low byte first, whatever the machine's byte order: 20 becomes the bytes 20, 0, 0, 0.
// The caller makes sure four bytes exist at the position.
void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t GetU32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  std::uint32_t value = 0;
  // The byte is widened before the shift, so a high byte of 0x80 or more does not run into the
  // sign bit of an int.
  for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
  return value;
}
}  // namespace

std::vector<std::uint8_t> kWndIcons::FileDropBlock(const std::wstring& name) {
  // The length is counted in UTF-16 units, so a character outside the basic plane takes two. A
  // name of 3 units needs 20 + (3 + 2) * 2 = 30 bytes, the last four being the zeros of the two
  // ends.
  const std::u16string wide = fw::WideToUtf16(name);
  // The header, the name and its end, and the empty name ending the list.
  std::vector<std::uint8_t> block(kDropFilesHeader + (wide.size() + 2) * 2, 0);
  PutU32(block, 0, kDropFilesHeader);  // offset of the names
  PutU32(block, 16, 1);                // wide names; point (0, 0), not in the non-client area
  for (std::size_t i = 0; i < wide.size(); ++i) {
    block[kDropFilesHeader + 2 * i] = static_cast<std::uint8_t>(wide[i] & 0xFF);
    block[kDropFilesHeader + 2 * i + 1] = static_cast<std::uint8_t>(wide[i] >> 8);
  }
  return block;
}

// The reverse of FileDropBlock, also for several names. It gives an empty list for a block shorter
// than the header or one whose names are not wide.
std::vector<std::wstring> kWndIcons::ReadFileDropBlock(const std::vector<std::uint8_t>& block) {
  std::vector<std::wstring> names;
  if (block.size() < kDropFilesHeader || GetU32(block, 16) != 1) return names;
  // The offset comes from the block, so it may lie past the end; the loop condition then fails at
  // once and the result is empty.
  std::size_t at = GetU32(block, 0);
  std::u16string name;
  // Two bytes must remain for a unit, so an odd byte at the end is not read.
  while (at + 1 < block.size()) {
    const auto unit = static_cast<char16_t>(block[at] | (block[at + 1] << 8));
    at += 2;
    if (unit != 0) {
      name.push_back(unit);
      continue;
    }
    // A zero right after another zero, or at the very start, is the empty name that ends the list.
    // This is the one place where collected names are returned.
    if (name.empty()) return names;
    names.push_back(fw::Utf16ToWide(name));
    name.clear();
  }
  // No empty name ends the list: it does not read.
  return {};
}

void kWndIcons::DragToSvgEditor(const SymbolDragRecord& record) {
  fw::ui::DataObject data;
  data.Set(kFileDropFormat, FileDropBlock(SvgDropName(record)));
  // A cursor name holding "SYSTEM:" names the standard cursor after it.
  std::wstring cursor = record.dragCursor;
  // Text before the marker is cut off: XSYSTEM:HAND becomes SYSTEM:HAND. A name without the marker
  // is used unchanged.
  if (const std::size_t system = cursor.find(L"SYSTEM:"); system != std::wstring::npos)
    cursor = cursor.substr(system);
  kOleDropSource source;
  const bool shown = !cursor.empty() && source.SetCursorName(cursor);
  fw::ui::DoDragDrop(*this, data, fw::ui::DropEffect::kCopy, shown ? &source : nullptr);
}

// Rebuilds the tool list from the icon layer. The stale flag is cleared before the layer is looked
// up, so a strip without that layer does not search again at every move.
void kWndIcons::UpdateToolTips() {
  toolIds_.clear();
  tools_.clear();
  toolTipsStale_ = false;
  Widget()->setToolTip(QString());
  kDrawing* drawing = Drawing();
  const auto* layer =
      drawing != nullptr
          ? dynamic_cast<const kIconLayerEx*>(drawing->FindLayerByName(kIconLayerName))
          : nullptr;
  if (layer == nullptr) return;
  // One tool per navigator item: its first member with flag 0x100 and a text.
  for (const auto& member : layer->Manager().Members()) {
    const auto* item = dynamic_cast<const kNavItem*>(member.get());
    if (item == nullptr) continue;
    for (const auto& part : item->Members().Members()) {
      if (part->Qry_Flag(kShape::kFlagWordMain, kToolTipFlag) == 0) continue;
      const std::wstring text = part->Qry_Text();
      if (text.empty()) continue;
      const LRect box = part->Qry_BoundRect();
      // The rectangles are stored in device coordinates, which is why a resize or scroll marks the
      // list as stale. Opposite corners may swap when converted, so the result is normalized.
      const fw::Point a = ToDevice(SPoint(box.left, box.top));
      const fw::Point b = ToDevice(SPoint(box.right, box.bottom));
      tools_.push_back({static_cast<std::uint32_t>(part->Qry_Id()), text,
                        fw::Rect{a.x, a.y, b.x, b.y}.Normalized()});
      toolIds_.push_back(static_cast<std::uint32_t>(part->Qry_Id()));
      // Ends the search within this navigator item, so one item never has two tools.
      break;
    }
  }
}

void kWndIcons::ShowToolTipAt(const fw::Point& device) {
  for (const Tool& tool : tools_) {
    // Left and top belong to the rectangle, right and bottom do not, so two tools that touch never
    // both claim a point. If tools overlap, the earlier one wins.
    if (device.x >= tool.rect.left && device.x < tool.rect.right && device.y >= tool.rect.top &&
        device.y < tool.rect.bottom) {
      Widget()->setToolTip(QString::fromStdWString(tool.text));
      return;
    }
  }
  // Over no tool the text is cleared, or the last icon's tip would stay on the empty background.
  Widget()->setToolTip(QString());
}

// Runs on a right release: Ctrl with Shift opens the document named by the drawing's property 7,
// Ctrl alone chooses a solid background colour, Shift alone sets the pattern. Without either key
// nothing happens.
void kWndIcons::OnBackgroundGestures(unsigned keyState) {
  kDrawing* drawing = Drawing();
  if (drawing == nullptr) return;
  const bool ctrl = (keyState & msg::kMkControl) != 0;
  const bool shift = (keyState & msg::kMkShift) != 0;
  if (ctrl && shift) {
    const std::wstring path = drawing->Qry_Property(7);
    if (!path.empty()) OpenDocument(path);
    return;
  }
  CAppCommon* app = CAppCommon::Current();
  kGlobals* globals = app != nullptr ? &app->GetGlobals().Globals() : nullptr;
  if (ctrl) {
    const int stored = setting::kIconBackgroundColour.Get();
    // A stored -1 means no colour was chosen, and the prompt then starts at white.
    const std::uint32_t initial = stored == -1 ? 0xFFFFFFu : static_cast<std::uint32_t>(stored);
    std::uint32_t chosen = initial;
    bool ok = false;
    if (Chooser()) {
      ok = Chooser()(this, initial, chosen);
    } else {
      const QColor colour = QColorDialog::getColor(
          QColor(static_cast<int>(initial & 0xFF), static_cast<int>((initial >> 8) & 0xFF),
                 static_cast<int>((initial >> 16) & 0xFF)),
          Widget());
      // A cancelled Qt dialog returns an invalid colour; the setting, the shared brush and the
      // strip then stay as they were.
      ok = colour.isValid();
      if (ok) chosen = fw::MakeColor(colour.red(), colour.green(), colour.blue());
    }
    if (ok) {
      if (globals != nullptr) globals->iconBackgroundBrush = BrushStyle::Solid(chosen);
      (void)kIconBackgroundText.Set(std::to_wstring(chosen));
      // The shared pointer keeps the brush alive, and background_ merely points into it. Both are
      // replaced together, so background_ does not keep pointing at the brush just released.
      sharedBackground_ = fw::Brush::Solid(chosen);
      background_ = sharedBackground_.get();
      Invalidate();
    }
  }
  if (shift) {
    // Without the bitmap the shared brush is the globals' solid fallback.
    const std::shared_ptr<const fw::ImageBuffer> image =
        CGdiCacheBrush::PatternBitmap(kPatternBitmap);
    const BrushStyle style =
        image ? BrushStyle::Pattern(kPatternBitmap) : BrushStyle::Solid(kPatternFallbackColour);
    if (globals != nullptr) globals->iconBackgroundBrush = style;
    (void)kIconBackgroundText.Set(L"");
    // The strip's own brush follows the same choice as the globals' style above, so other users of
    // the globals and this strip show the same background.
    sharedBackground_ = image ? fw::Brush::CreatePattern(image, kPatternBitmap)
                              : fw::Brush::Solid(kPatternFallbackColour);
    background_ = sharedBackground_.get();
    Invalidate();
  }
}

void kWndIcons::OpenDocument(const std::wstring& path) {
  if (CAppCommon* app = CAppCommon::Current()) (void)app->OpenDocumentFile(path, true);
}

// The parent is asked to refresh even when no drawing is attached. The drawing then gets a leave
// event at the last pressed point, since the message's own coordinates are not used.
void kWndIcons::OnMouseLeave() {
  mouseTracked_ = false;
  if (fw::ui::Window* parent = Parent()) parent->PostMessage(kMsgRefresh, 0, 0);
  kDrawing* drawing = Drawing();
  if (drawing == nullptr) return;
  kEventContext& context = Context();
  context.ResetOutputs();
  event_mouse event(&context, kKindMouseLeave, 0, lastPoint_, lastPoint_);
  DispatchOnImage([drawing, &event] { drawing->DispatchEvent(event); });
}

// ---- Resize and scrolling ----

void kWndIcons::OnStripResize(std::uintptr_t sizeKind) {
  PlaceBar();
  toolTipsStale_ = toolTipsWanted_;
  if (Drawing() == nullptr || !HasDc()) return;
  if (sizeKind != kSizeRestored && sizeKind != kSizeMaximized) return;
  const fw::Rect client = ClientRect();
  Dc().Resize(client.Width(), client.Height());
  // An icon area 250 wide with cells of 80 gives 3 columns. An area of 60 would give 0 and is
  // raised to 1, and a cell width of 0 or less also gives 1, which avoids dividing by zero.
  columns_ = cellWidth_ > 0 ? std::max(1, IconArea().Width() / cellWidth_) : 1;
  if (layoutOnResize_) {
    kDrawing* drawing = Drawing();
    SDC& sdc = Dc();
    // The drawing's style is in force on the device context while the rows are arranged, and the
    // scope ends it when this block is left.
    const SDCStyleScope scope(sdc, drawing->GetStyle());
    for (const auto& member : drawing->Layers().Members()) {
      if (kLayer* layer = member->Qry_AsLayer()) layer->ArrangeRows(L"", columns_, cellWidth_, sdc);
    }
    Invalidate();
  }
  // Icons may have moved to other rows, so the button and the bar's position are worked out after
  // the arranging.
  PlaceMenuButton();
  UpdateScrollBars();
}

// Maps the logical y at the client's top onto the bar's range. For a drawing 1000 high and a
// client 400 high, the travel is 1000 - 200 = 800, so a top at -400 gives half of kScrollRange. A
// drawing no higher than half the client gives 0, which also keeps the divisor positive.
int kWndIcons::ScrollPosition() const {
  kDrawing* drawing = Drawing();
  if (drawing == nullptr) return 0;
  const LRect extent = drawing->Qry_BoundRect();
  // The subtraction is done in 64 bits, so extreme bounds do not overflow.
  const std::int64_t height = std::llabs(static_cast<std::int64_t>(extent.top) - extent.bottom);
  const std::int64_t half = ClientRect().Height() / 2;
  if (half >= height) return 0;
  const std::int64_t top = Dc().DPtoLPY(ClientRect().top);
  return static_cast<int>(top * -kScrollRange / (height - half));
}

void kWndIcons::UpdateScrollBars() {
  if (!bar_ || Drawing() == nullptr) return;
  fw::ui::ScrollInfo info;
  info.mask = fw::ui::ScrollInfo::kPos;
  info.pos = ScrollPosition();
  bar_->SetScrollInfo(info);
}

// Cuts a step so the view stays on the drawing; positive steps move up. With the top at -30, a
// step of 50 becomes 30. With the client's middle at -180 and the extent's bottom at -200, a step
// of -50 becomes -20. The caller must have checked that a drawing is attached.
int kWndIcons::LimitStep(int step) const {
  const LRect extent = Drawing()->Qry_BoundRect();
  const fw::Rect client = ClientRect();
  if (step > 0) {
    // Never above logical y 0 at the client's top.
    const std::int32_t top = Dc().DPtoLPY(client.top);
    // The outer maximum keeps the sign: if the view is already above 0, the limit would be
    // negative and the step becomes 0 instead of turning round.
    return std::max(0, std::min(step, -top));
  }
  if (step < 0) {
    // The client's middle stops at the extent's bottom.
    const std::int32_t middle = Dc().DPtoLPY(client.top + client.Height() / 2);
    const std::int32_t bottom = std::min(extent.top, extent.bottom);
    return std::min(0, std::max(step, bottom - middle));
  }
  return 0;
}

// Turns a scroll code into a logical step, limits it and moves the view. Line and page codes use
// fixed steps, while a thumb drag works from the position it is given.
void kWndIcons::OnVerticalScroll(unsigned code, int trackPosition) {
  if (Drawing() == nullptr || !bar_ || !HasDc()) return;
  toolTipsStale_ = toolTipsWanted_;
  const fw::Rect client = ClientRect();
  const int half = client.Height() / 2;
  int step = 0;
  switch (code) {
    case msg::kSbLineUp:
      step = kLineStep;
      break;
    case msg::kSbLineDown:
      step = -kLineStep;
      break;
    case msg::kSbPageUp:
      step = half;
      break;
    case msg::kSbPageDown:
      step = -half;
      break;
    case msg::kSbThumbPosition:
      UpdateScrollBars();
      break;
    case msg::kSbThumbTrack: {
      const LRect extent = Drawing()->Qry_BoundRect();
      const std::int64_t height = std::llabs(static_cast<std::int64_t>(extent.top) - extent.bottom);
      const std::int64_t r = height - half;
      // Without this test a drawing no higher than half the client would make r zero or negative
      // and the division below fail or reverse.
      if (half < height) {
        const std::int64_t current = Dc().DPtoLPY(client.top) * -kScrollRange / r;
        // The difference between the wanted and the current position becomes a logical distance.
        // With r at 800, a thumb moved from 0 to half of kScrollRange gives -400, which scrolls
        // down by 400.
        step = static_cast<int>((trackPosition - current) * r / -kScrollRange);
      }
      break;
    }
    default:
      break;
  }
  // Puts the bar at the view's present position before the step, so it is right even when the
  // limited step is 0 and the method returns.
  UpdateScrollBars();
  step = LimitStep(step);
  if (step == 0) return;
  ScrollView(0, step);
  // During a thumb drag the bar is left alone after the scroll, so the position recomputed with
  // rounding does not pull at the thumb the user is holding.
  if (code != msg::kSbThumbTrack) UpdateScrollBars();
}

// One wheel message scrolls kWheelLines lines, whatever the size of its delta. Each line passes
// through LimitStep, so the view stops at the drawing's ends. A delta of 0 counts as down, and the
// message is answered with 1 even without a bar.
std::intptr_t kWndIcons::OnWheel(std::uintptr_t wParam) {
  if (bar_) {
    const unsigned code = msg::WheelDeltaOf(wParam) <= 0 ? msg::kSbLineDown : msg::kSbLineUp;
    for (int line = 0; line < kWheelLines; ++line) OnVerticalScroll(code, 0);
  }
  return 1;
}
