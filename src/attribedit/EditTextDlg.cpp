// The formatted shape text dialog.
#include "attribedit/EditTextDlg.h"

#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QScreen>
#include <QToolBar>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "attribedit/EditShapeTextDlg.h"
#include "attribedit/TextToolButtons.h"
#include "editor/DrawingWnd.h"
#include "formviews/ColorPicker.h"
#include "foundation/TextRoutines.h"
#include "fw/ui/EditControl.h"
#include "fw/ui/WindowMessages.h"
#include "model/drawing/Drawing.h"
#include "model/shape/Shape.h"
#include "model/style/StyleText.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "spelling/ui/SpellEditCtrl.h"

namespace {

// Edits a shape's text with its formatting, writing into the text node fetched at construction.
// Font, size, style and alignment changes go into the node at once and then through Changed, which
// drops the layout, repaints the preview, recreates the in-place editor and refreshes the tool
// bar. Colour changes only repaint the preview. The typed text lives in the editor alone, is
// carried over from one editor to the next, and reaches the node on OK.
constexpr unsigned kIdFont = ids::controls::kFontList;
constexpr unsigned kIdSize = ids::controls::kFontSizeList;
constexpr unsigned kIdTextColor = ids::controls::kTextColorList;
constexpr unsigned kIdBackColor = ids::controls::kBackColorList;
constexpr unsigned kIdPreview = ids::controls::kPreview;
constexpr unsigned kIdEditor = ids::controls::kInPlaceTextEdit;
const int kSizes[] = {6, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// Heights are in twentieths of a point and the sign is dropped: -240 gives "12", 210 gives "10.5".
std::wstring PointText(std::int32_t height) {
  const std::int32_t twentieths = std::abs(height);
  if (twentieths % 20 == 0) return std::to_wstring(twentieths / 20);
  wchar_t buffer[32];
  std::swprintf(buffer, 32, L"%.1f", twentieths / 20.0);
  return buffer;
}

}  // namespace

kEditTextDlg::kEditTextDlg(kDrawing& drawing, kShape& object, ShapeIdPath path, double zoom,
                           fw::ui::Window* parent)
    : fw::ui::Dialog(kTemplateId, parent),
      drawing_(drawing),
      object_(object),
      path_(std::move(path)),
      zoom_(zoom) {
  // May be null; the other methods test for it, and OnInitDialog then sets up no controls.
  node_ = OwnTextNode(drawing_, object_, path_);
}

// Defaulted here because the header only forward-declares the classes its unique_ptr members own.
kEditTextDlg::~kEditTextDlg() = default;

// Unlike the plain dialog, trailing blanks and line breaks survive as long as one other character
// was typed.
std::wstring kEditTextDlg::StoredText(const std::wstring& typed) {
  if (typed.find_first_not_of(L" \t\r\n") == std::wstring::npos) return {};
  return typed;
}

// A height of 210 is "10.5": it is not in the list, the sizes 6, 8, 9 and 10 are passed, and it
// goes in at index 4, before "11".
std::vector<std::wstring> kEditTextDlg::SizeItems(std::int32_t height, int& index) {
  std::vector<std::wstring> items;
  for (int size : kSizes) items.push_back(std::to_wstring(size));
  const std::wstring own = PointText(height);
  const double points = std::abs(height) / 20.0;
  const auto found = std::find(items.begin(), items.end(), own);
  if (found != items.end()) {
    index = static_cast<int>(found - items.begin());
    return items;
  }
  // The place is found by number, because as strings "8" would sort after "10". Up to the
  // insertion, items and kSizes run in parallel.
  int at = 0;
  while (at < static_cast<int>(items.size()) && kSizes[at] <= points) ++at;
  items.insert(items.begin() + at, own);
  index = at;
  return items;
}

std::wstring kEditTextDlg::EditorText() const { return editor_ ? editor_->Text() : std::wstring(); }

void kEditTextDlg::SetEditorText(const std::wstring& text) {
  if (editor_) editor_->SetEditText(text);
}

bool kEditTextDlg::OnInitDialog() {
  fw::ui::Dialog::OnInitDialog();
  if (node_ == nullptr) return false;
  if (auto* fonts = qobject_cast<QComboBox*>(Item(kIdFont))) {
    fonts->addItems(QFontDatabase::families());
    // A face the system lacks (drawn with its stand-in) is still the one shown.
    const QString face = QString::fromWCharArray(node_->Font.faceName);
    int at = fonts->findText(face);
    if (at < 0 && !face.isEmpty()) {
      // Inserted at the top, so index 0 is the one to select.
      fonts->insertItem(0, face);
      at = 0;
    }
    if (at >= 0) fonts->setCurrentIndex(at);
    // The activated signal comes from a user's choice only, so setting the index in code does not
    // write to the node.
    QObject::connect(fonts, &QComboBox::activated, fonts, [this, fonts](int) {
      fw::LogFont font = node_->Font;
      SetLogFontFaceName(font, fonts->currentText().toStdWString());
      node_->SetFont(font);
      Changed();
    });
  }
  if (auto* sizes = qobject_cast<QComboBox*>(Item(kIdSize))) {
    int index = 0;
    for (const std::wstring& item : SizeItems(node_->Font.height, index))
      sizes->addItem(QString::fromStdWString(item));
    sizes->setCurrentIndex(index);
    QObject::connect(sizes, &QComboBox::activated, sizes, [this, sizes](int) {
      const int n = sizes->currentText().toInt();
      if (n == 0) return;
      fw::LogFont font = node_->Font;
      // Stored negative and in twentieths of a point: 12 becomes -240.
      font.height = -std::abs(n) * 20;
      node_->SetFont(font);
      Changed();
    });
  }
  // Kind 2 is the text colour and 4 the background; the same number comes back with the
  // kColorPicked message and tells the two pickers apart.
  for (const auto& [id, kind] : {std::pair{kIdTextColor, 2}, std::pair{kIdBackColor, 4}}) {
    const Rect place = ItemRect(id);
    auto picker = std::make_unique<kColorPicker>(
        this, fw::Rect{place.x, place.y, place.x + place.width, place.y + place.height}, id, kind,
        GetItemText(id));
    SubstituteItem(*picker, id);
    const viColor& shown = kind == 2 ? node_->TextColor : node_->BkColor;
    // A value that is not a plain colour is shown as 0.
    picker->SetCurrentColor(shown.IsColor() ? static_cast<std::uint32_t>(shown.Color) : 0);
    (kind == 2 ? textPicker_ : backPicker_) = picker.get();
    // pickers_ owns the windows; textPicker_ and backPicker_ only point into it.
    pickers_.push_back(std::move(picker));
  }
  SetMessageHandler(fw::ui::msg::kColorPicked, [this](std::uintptr_t kind, std::intptr_t) {
    kColorPicker* picker = kind == 2 ? textPicker_ : backPicker_;
    if (picker == nullptr) return std::intptr_t{0};
    const std::uint32_t picked = picker->CurrentColor();
    // The picker's 0xFFFFFFFF stands for no colour and is turned into viColor::kNone.
    const viColor colour(picked == 0xFFFFFFFFu ? viColor::kNone : static_cast<std::int32_t>(picked),
                         0);
    if (kind == 2) node_->SetTextColor(colour);
    if (kind == 4) node_->SetTextBkColor(colour);
    // Neither the editor's font nor its box depends on the colours, so a repaint is enough and the
    // editor stays.
    if (preview_) preview_->Invalidate();
    return std::intptr_t{0};
  });

  // The tool bar 3 pixels below the font list.
  toolBar_ = new QToolBar(Widget());
  const auto bold = [this] {
    fw::LogFont font = node_->Font;
    // Any weight other than 700 turns to 700, so 400 and 600 both become bold, and 700 goes back
    // to 400.
    font.weight = font.weight == 700 ? 400 : 700;
    node_->SetFont(font);
    Changed();
  };
  const auto flag = [this](bool italic) {
    fw::LogFont font = node_->Font;
    // The reference points into the local copy, so the change takes effect only through SetFont.
    std::uint8_t& bit = italic ? font.italic : font.underline;
    bit = bit != 0 ? 0 : 1;
    node_->SetFont(font);
    Changed();
  };
  // The values 0, 1 and 2 mean left, centre and right, or top, centre and bottom. UpdateToolBar,
  // RebuildEditor and FitToText read them the same way.
  const auto align = [this](bool horizontal, std::uint8_t value) {
    if (horizontal) {
      node_->SetAlignHorz(value);
    } else {
      node_->SetAlignVert(value);
    }
    Changed();
  };
  const std::vector<TextToolButton> buttons = {
      {ids::commands::kBold, L"B", bold},
      {ids::commands::kItalic, L"I", [flag] { flag(true); }},
      {ids::commands::kUnderline, L"U", [flag] { flag(false); }},
      {0, nullptr, {}},
      {ids::commands::kTextAlignLeft, L"\u2190", [align] { align(true, 0); }},
      {ids::commands::kTextCenter, L"\u2194", [align] { align(true, 1); }},
      {ids::commands::kTextAlignRight, L"\u2192", [align] { align(true, 2); }},
      {0, nullptr, {}},
      {ids::commands::kTextAlignTop, L"\u2191", [align] { align(false, 0); }},
      {ids::commands::kTextCenterVertically, L"\u2195", [align] { align(false, 1); }},
      {ids::commands::kTextAlignBottom, L"\u2193", [align] { align(false, 2); }},
  };
  AddTextToolButtons(*toolBar_, buttons);
  // Must come before the preview is placed, which starts 6 pixels below the bar's final bottom
  // edge.
  toolBar_->adjustSize();
  const Rect fontPlace = ItemRect(kIdFont);
  toolBar_->move(fontPlace.x, fontPlace.y + fontPlace.height + 3);
  toolBar_->show();

  // The preview from below the tool bar to the buttons, centred on the object.
  preview_ = std::make_unique<kDrawingWnd>(this);
  preview_->drawing = &drawing_;
  preview_->backgroundColor = 0xFFFFFF;
  preview_->margin = 10;
  SubstituteItem(*preview_, kIdPreview);
  const Rect place = ItemRect(kIdPreview);
  const int top = toolBar_->geometry().bottom() + 6;
  // Keeps the template's bottom edge while the top moves down: a place at y 60, 200 high, with top
  // at 90 leaves 170. The height never falls below 40.
  preview_->Move(place.x, top, place.width, std::max(40, place.y + place.height - top));
  const LRect box = object_.Qry_BoundRect();
  preview_->centrePoint = SPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2);

  // A click beside the editor is OK.
  SetMessageHandler(fw::ui::msg::kLButtonDown, [this](std::uintptr_t, std::intptr_t) {
    OnOK();
    return std::intptr_t{0};
  });
  SetMessageHandler(fw::ui::msg::kRButtonUp, [this](std::uintptr_t, std::intptr_t) {
    OnOK();
    return std::intptr_t{0};
  });
  // Comes last because it needs the preview and the tool bar, and returns without an editor if
  // either is missing.
  RebuildEditor();
  UpdateToolBar();
  return false;
}

// The alignment is a style given to the editor at creation, so a change needs a new control. Text
// in a living editor takes precedence over the node's, which keeps typing that OK has not stored
// yet.
void kEditTextDlg::RebuildEditor() {
  std::wstring text = node_ != nullptr ? node_->TheText : std::wstring();
  if (editor_) {
    text = editor_->Text();
    editor_.reset();
  }
  if (!preview_ || toolBar_ == nullptr || node_ == nullptr) return;
  const fw::Rect area = preview_->ClientRect();
  const QRect placed = preview_->Widget()->geometry();
  // Half the preview's width, at least 120 pixels, and centred: an area 400 wide gives 200 with
  // 100 free on the left. The preview's own position is added because the editor is a child of the
  // dialog, not of the preview.
  const int width = std::max(120, area.Width() / 2);
  const int left = placed.x() + std::max(0, (area.Width() - width) / 2);
  std::uint32_t style = fw::ui::EditControl::kMultiline | fw::ui::EditControl::kWantReturn;
  if (node_->AlignHorz == 1) style |= fw::ui::EditControl::kCenter;
  if (node_->AlignHorz == 2) style |= fw::ui::EditControl::kRight;
  const int top = placed.y() + area.Height() / 4;
  editor_ = std::make_unique<CSpellEditCtrl>(
      this, style, fw::Rect{left, top, left + width, top + area.Height() / 2}, kIdEditor);
  QWidget* widget = editor_->Widget();
  // The shape's font at the screen's size.
  QFont font(QString::fromWCharArray(node_->Font.faceName));
  const double dpi = widget->screen() != nullptr ? widget->screen()->logicalDotsPerInchY() : 96.0;
  const std::int32_t height = node_->Font.height;
  // 1440 is 72 points of 20 twentieths, one inch: a height of -240 at 96 dpi gives 240 * 96 / 1440
  // = 16 pixels. Very small fonts are held at 6 pixels.
  font.setPixelSize(std::max(
      6,
      static_cast<int>(std::lround((height < 0 ? -height : height / 20.0 * 20.0) * dpi / 1440.0))));
  font.setBold(node_->Font.weight >= 700);
  font.setItalic(node_->Font.italic != 0);
  font.setUnderline(node_->Font.underline != 0);
  widget->setFont(font);
  lineHeight_ = QFontMetrics(font).height();
  // Forces the next FitToText to place the new editor even when the number of lines is the same as
  // before.
  lastLines_ = -1;
  editor_->SetEditText(text);
  if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
    // Connected after the text is set, so filling the editor does not trigger it. The edit widget
    // is the context object, so the connection ends when the next rebuild destroys it.
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this] { FitToText(); });
  }
  // The editor lies over its sibling, the preview, and would be hidden if it were not on top.
  widget->raise();
  widget->show();
  FitToText();
  editor_->SetFocus();
}

// Counts blocks, that is, text between line breaks, so a wrapped line adds no height. Three lines
// of 20 pixels give 66. Typing that leaves the count as it was moves nothing.
void kEditTextDlg::FitToText() {
  if (!editor_ || !preview_) return;
  auto* edit = qobject_cast<QPlainTextEdit*>(editor_->Widget());
  const int lines = edit != nullptr ? std::max(1, edit->blockCount()) : 1;
  if (lines == lastLines_) return;
  lastLines_ = lines;
  const QRect area = preview_->Widget()->geometry();
  const int height = lines * lineHeight_ + 6;
  QRect place = editor_->Widget()->geometry();
  int top = area.center().y() - height / 2;
  if (node_ != nullptr && node_->AlignVert == 0) top = area.top() + 4;
  if (node_ != nullptr && node_->AlignVert == 2) top = area.bottom() - 4 - height;
  // The top goes first, since setTop keeps the bottom edge and so alters the height; setHeight
  // then fixes the bottom. Both are limited, so the box never starts above the preview or grows
  // taller than it.
  place.setTop(std::max(area.top(), top));
  place.setHeight(std::min(height, area.height()));
  editor_->Widget()->setGeometry(place);
}

// The layout is dropped before the repaint, so the preview is not drawn from the one made with the
// old formatting.
void kEditTextDlg::Changed() {
  if (node_ != nullptr) node_->FreeLayout();
  if (preview_) preview_->Invalidate();
  RebuildEditor();
  UpdateToolBar();
}

void kEditTextDlg::UpdateToolBar() {
  if (toolBar_ == nullptr || node_ == nullptr) return;
  // Actions are found by object name, the command id in decimal; one that is not there is skipped.
  const auto check = [this](unsigned id, bool on) {
    if (auto* action = toolBar_->findChild<QAction*>(QString::number(id))) action->setChecked(on);
  };
  check(ids::commands::kBold, node_->Font.weight == 700);
  check(ids::commands::kItalic, node_->Font.italic != 0);
  check(ids::commands::kUnderline, node_->Font.underline != 0);
  check(ids::commands::kTextAlignLeft, node_->AlignHorz == 0);
  check(ids::commands::kTextCenter, node_->AlignHorz == 1);
  check(ids::commands::kTextAlignRight, node_->AlignHorz == 2);
  check(ids::commands::kTextAlignTop, node_->AlignVert == 0);
  check(ids::commands::kTextCenterVertically, node_->AlignVert == 1);
  check(ids::commands::kTextAlignBottom, node_->AlignVert == 2);
}

void kEditTextDlg::OnOK() {
  if (node_ != nullptr && editor_) {
    // The whole text, however long.
    const std::wstring text = StoredText(editor_->Text());
    // Only the text is left to store, as the formatting is already in the node.
    if (text != node_->TheText) {
      node_->SetText(text);
      node_->FreeLayout();
    }
  }
  EndDialog(kIdOk);
}
