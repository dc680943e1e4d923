// The text page of the shape property sheet.
#include "attribedit/PgShapePropText.h"

#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QToolBar>

#include <cmath>
#include <cwchar>

#include "app/AppCommon.h"
#include "attribedit/EditShapeTextDlg.h"
#include "attribedit/PointWords.h"
#include "attribedit/TextToolButtons.h"
#include "formviews/ColorPicker.h"
#include "formviews/Spinner.h"
#include "foundation/FreeSub.h"
#include "foundation/TextRoutines.h"
#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "fw/ui/WindowMessages.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/scale/Scale.h"
#include "model/shape/Shape.h"
#include "model/style/StyleText.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"
#include "settings/SettingKeysDisplay.h"
#include "resources/ControlIds.h"

namespace {

constexpr unsigned kErrorIcon = 16;
constexpr unsigned kSizeHelp = 5494;
constexpr unsigned kSizeSpinnerId = ids::controls::kFontSizeSpinner;
constexpr unsigned kSizeUp = ids::controls::kFontSizeUp;
constexpr unsigned kSizeDown = ids::controls::kFontSizeDown;

}  // namespace

// node_ is fetched once and then kept as a plain pointer into the object's style. It stays null
// without an object, which is why the methods below test it; whatever replaces the node must set
// node_ again, as RestoreDefaults and EditText do.
CPgShapePropText::CPgShapePropText(kDrawing& drawing, ShapeIdPath path, double* zoom)
    : CPgShapeProp(kTemplateId, drawing, std::move(path), zoom), metric_(kScale::UserIsMetric()) {
  defaultUnit_ = metric_ ? kScale::kRealCentimetre : kScale::kRealInch;
  if (kShape* edited = Edited()) node_ = OwnTextNode(Drawing(), *edited, Path());
}

CPgShapePropText::~CPgShapePropText() = default;

ksText* CPgShapePropText::Node() const { return node_; }

// The edits on this page end here. Font, alignment and text changes pass true to discard the
// node's layout; colour and constraint changes pass false and keep it. The controls are refreshed
// last, so they show the node as it now stands.
void CPgShapePropText::Changed(bool dropLayout) {
  if (node_ != nullptr && dropLayout) node_->FreeLayout();
  if (kShape* edited = Edited()) {
    edited->Recalc();
    edited->Ntfy_changed();
  }
  RepaintPreview();
  UpdateControls();
}

// The sign of the height tells the two ways of storing a size apart: 0 and below are twentieths of
// a point, above 0 is a length in logical units. So -240 reads as 12 and -210 as 10.5, each
// followed by the unit word.
std::wstring CPgShapePropText::SizeText() const {
  if (node_ == nullptr) return {};
  const std::int32_t height = node_->Font.height;
  if (height <= 0) {
    const double points = std::abs(height) / 20.0;
    std::wstring number;
    // A whole number of points is written without a decimal; only a remainder brings in the
    // one-decimal format.
    if (std::abs(height) % 20 == 0) {
      number = std::to_wstring(std::abs(height) / 20);
    } else {
      wchar_t buffer[32];
      std::swprintf(buffer, 32, L"%.1f", points);
      number = buffer;
    }
    return number + L" " + fw::StringTable::Load(ids::strings::kPointsUnit);
  }
  const kScale& scale = Drawing().Qry_Scale();
  return scale.FormatLength(scale.LuToReal(height), metric_, true, kScale::UserUsLinearStyle());
}

// Tries the text as a point size first and as a length only when that fails. A refusal is merely
// answered, not reported, unlike on the line page; the handler of the size field shows the
// message.
bool CPgShapePropText::ApplySize(const std::wstring& text, int step) {
  if (node_ == nullptr) return true;
  const kScale& scale = Drawing().Qry_Scale();
  std::wstring withUnit;
  std::wstring withoutUnit;
  fw::LogFont font = node_->Font;
  if (scale.ParsePointSize(step, text, withUnit, withoutUnit, PointWords())) {
    const double points = std::wcstod(withoutUnit.c_str(), nullptr);
    // Rounded because a typed size need not fall on a twentieth: 10.5 points give exactly -210,
    // but 10.33 give 206.6 and are stored as -207.
    font.height = -RoundToInt(points * 20.0);
  } else {
    std::int32_t lu = 0;
    if (!scale.ParseLength(step, text, defaultUnit_, withUnit, withoutUnit, lu, true, nullptr,
                           kScale::InterfaceUnitWords(), metric_, kScale::UserUsLinearStyle())) {
      return false;
    }
    // The minimum of 1 keeps a length above 0; at 0 SizeText would take it for a point size.
    font.height = std::max<std::int32_t>(lu, 1);
  }
  node_->SetFont(font);
  Changed(true);
  return true;
}

// Any weight other than 700 counts as not bold, so 600 goes to 700 first and then to 400, never
// back to 600. UpdateControls tests for the same 700.
void CPgShapePropText::ToggleBold() {
  if (node_ == nullptr) return;
  fw::LogFont font = node_->Font;
  font.weight = font.weight == 700 ? 400 : 700;
  node_->SetFont(font);
  Changed(true);
}

void CPgShapePropText::ToggleItalic() {
  if (node_ == nullptr) return;
  fw::LogFont font = node_->Font;
  font.italic = font.italic != 0 ? 0 : 1;
  node_->SetFont(font);
  Changed(true);
}

void CPgShapePropText::ToggleUnderline() {
  if (node_ == nullptr) return;
  fw::LogFont font = node_->Font;
  font.underline = font.underline != 0 ? 0 : 1;
  node_->SetFont(font);
  Changed(true);
}

// The codes run from the left or top edge: 0 is left or top, 1 the centre, 2 right or bottom. The
// tool bar passes them and UpdateControls compares against them.
void CPgShapePropText::SetAlign(bool horizontal, std::uint8_t align) {
  if (node_ == nullptr) return;
  if (horizontal) {
    node_->SetAlignHorz(align);
  } else {
    node_->SetAlignVert(align);
  }
  Changed(true);
}

void CPgShapePropText::ToggleConstrain() {
  if (node_ == nullptr) return;
  // Alternates between 1, for which the button is shown pressed, and 2; any other value goes to 1.
  node_->Constraints = node_->Constraints == 1 ? 2 : 1;
  Changed(false);
}

void CPgShapePropText::SetFace(const std::wstring& face) {
  if (node_ == nullptr) return;
  fw::LogFont font = node_->Font;
  SetLogFontFaceName(font, face);
  node_->SetFont(font);
  Changed(true);
}

void CPgShapePropText::PickColor(int picker, std::int32_t rgb) {
  if (node_ == nullptr) return;
  if (picker == 2) node_->SetTextColor(viColor(rgb, 0));
  if (picker == 4) node_->SetTextBkColor(viColor(rgb, 0));
  Changed(false);
}

// Replaces the object's text node by a fresh one carrying the parent's font and alignments. All
// that is needed from the parent and the old node is copied out before RemoveText, since node_ may
// not be used between that call and the assignment after it.
void CPgShapePropText::RestoreDefaults() {
  kShape* edited = Edited();
  if (edited == nullptr || Path().empty()) return;
  const ShapeIdPath parent = ParentPath();
  ksText effective;
  static_cast<void>(Drawing().Qry_EffectiveTextStyle(parent, effective));
  int inherited = 0;
  // The parent's text style counts only where its include bit is set; otherwise the font comes
  // from the separate font query, and each alignment below falls back to 1, centred.
  const fw::LogFont font = (effective.IncludeBits & ksText::kIncludeFont) != 0
                               ? effective.Font
                               : Drawing().Qry_EffectiveFont(parent, inherited);
  const int horz =
      (effective.IncludeBits & ksText::kIncludeAlignHorz) != 0 ? effective.AlignHorz : 1;
  const int vert =
      (effective.IncludeBits & ksText::kIncludeAlignVert) != 0 ? effective.AlignVert : 1;
  // The text itself is no default and is carried over, except where the parent path is empty.
  const std::wstring kept = parent.empty() || node_ == nullptr ? std::wstring() : node_->TheText;
  edited->GetStyle().RemoveText();
  node_ = edited->GetStyle().GetOrAddText(font, horz, vert);
  if (node_ != nullptr && !kept.empty() && kept != node_->TheText) node_->SetText(kept);
  Changed(true);
}

bool CPgShapePropText::CanEditText() const {
  // Needs a path of at least two ids and an object that is no layer.
  if (Path().size() < 2) return false;
  kShape* edited = Edited();
  return edited != nullptr && edited->Qry_AsLayer() == nullptr;
}

void CPgShapePropText::EditText() {
  kShape* edited = Edited();
  if (edited == nullptr) return;
  kEditShapeTextDlg dialog(Drawing(), *edited, Path(), this);
  static_cast<void>(dialog.DoModal());
  // The dialog works on the shape itself and may leave it with another text node, so node_ is read
  // again whatever the dialog answered.
  node_ = edited->GetStyle().Qry_Text();
  Changed(true);
}

bool CPgShapePropText::OnInitDialog() {
  CPgShapeProp::OnInitDialog();
  // With no node there is nothing to edit: the answer is false and no control is wired.
  if (Edited() == nullptr || node_ == nullptr) return false;
  sizeSpinner_ = std::make_unique<kSpinner>();
  sizeSpinner_->CreateForBuddy(Item(kIdSize), *this, kSizeSpinnerId, fw::ui::msg::kCommand, kSizeUp,
                               kSizeDown, 0);
  const auto reportRefused = [this] {
    if (CAppCommon* app = CAppCommon::Current()) {
      app->DisplayMessageId(kSizeHelp, kErrorIcon);
    } else {
      static_cast<void>(fw::MessageBox::Show(fw::StringTable::Load(kSizeHelp), kErrorIcon));
    }
  };
  Commands().On(kSizeUp, [this](unsigned) { ApplySize(GetItemText(kIdSize), 3); });
  Commands().On(kSizeDown, [this](unsigned) { ApplySize(GetItemText(kIdSize), 4); });
  if (auto* edit = qobject_cast<QLineEdit*>(Item(kIdSize))) {
    // reportRefused is captured by value, because the slot runs long after this method and its
    // locals are gone.
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [this, reportRefused] {
      if (!ApplySize(GetItemText(kIdSize), 0)) reportRefused();
    });
  }
  AttachPreview();
  // The numbers 2 and 4 return as the first parameter of kColorPicked, where they choose the
  // picker to read and, in PickColor, the colour to set.
  textPicker_ = AttachPicker(kIdTextColor, 2);
  backPicker_ = AttachPicker(kIdBackColor, 4);
  SetMessageHandler(fw::ui::msg::kColorPicked, [this](std::uintptr_t kind, std::intptr_t) {
    kColorPicker* picker = kind == 2 ? textPicker_ : backPicker_;
    if (picker != nullptr)
      PickColor(static_cast<int>(kind), ColourOfPicker(picker->CurrentColor()));
    return std::intptr_t{0};
  });

  // The formatting commands, placed 5 pixels below the font list.
  toolBar_ = new QToolBar(Widget());
  const Rect font = ItemRect(kIdFont);
  // Entries with id 0 have no action and part the buttons into styles, horizontal alignment,
  // vertical alignment and the constraint.
  const std::vector<TextToolButton> buttons = {
      {ids::commands::kBold, L"B", [this] { ToggleBold(); }},
      {ids::commands::kItalic, L"I", [this] { ToggleItalic(); }},
      {ids::commands::kUnderline, L"U", [this] { ToggleUnderline(); }},
      {0, nullptr, {}},
      {ids::commands::kTextAlignLeft, L"\u2190", [this] { SetAlign(true, 0); }},
      {ids::commands::kTextCenter, L"\u2194", [this] { SetAlign(true, 1); }},
      {ids::commands::kTextAlignRight, L"\u2192", [this] { SetAlign(true, 2); }},
      {0, nullptr, {}},
      {ids::commands::kTextAlignTop, L"\u2191", [this] { SetAlign(false, 0); }},
      {ids::commands::kTextCenterVertically, L"\u2195", [this] { SetAlign(false, 1); }},
      {ids::commands::kTextAlignBottom, L"\u2193", [this] { SetAlign(false, 2); }},
      {0, nullptr, {}},
      {ids::commands::kConstrainText, L"\u21A6", [this] { ToggleConstrain(); }},
  };
  AddTextToolButtons(*toolBar_, buttons);
  toolBar_->adjustSize();
  toolBar_->move(font.x, font.y + 24 + 5);
  toolBar_->show();

  if (auto* list = qobject_cast<QComboBox*>(Item(kIdFont))) {
    list->addItems(QFontDatabase::families());
    // activated reports only choices by the user, so UpdateControls can set the index without
    // coming back through SetFace.
    QObject::connect(list, &QComboBox::activated, list,
                     [this, list](int) { SetFace(list->currentText().toStdWString()); });
  }
  Commands().On(kIdEditText, [this](unsigned) { EditText(); });
  Commands().On(kIdRestoreDefaults, [this](unsigned) { RestoreDefaults(); });
  EnableItem(kIdRestoreDefaults, !Path().empty());
  EnableItem(kIdEditText, CanEditText());
  // Runs last, when the font list, pickers and tool bar exist and can take the node's values.
  UpdateControls();
  return true;
}

void CPgShapePropText::UpdateControls() {
  if (!HasWindow() || node_ == nullptr) return;
  if (auto* list = qobject_cast<QComboBox*>(Item(kIdFont))) {
    // A face the system lacks (drawn with its stand-in) is still the one shown.
    const QString face = QString::fromWCharArray(node_->Font.faceName);
    // findText matches whole names and case by default. A face it does not find is inserted at the
    // top once; the next refresh then finds it there.
    int at = list->findText(face);
    if (at < 0 && !face.isEmpty()) {
      list->insertItem(0, face);
      at = 0;
    }
    if (at >= 0) list->setCurrentIndex(at);
  }
  SetItemText(kIdSize, SizeText());
  if (textPicker_ != nullptr)
    textPicker_->SetCurrentColor(node_->TextColor.IsColor() ? PickerColour(node_->TextColor.Color)
                                                            : 0);
  if (backPicker_ != nullptr)
    backPicker_->SetCurrentColor(node_->BkColor.IsColor() ? PickerColour(node_->BkColor.Color) : 0);
  if (toolBar_ == nullptr) return;
  const auto check = [this](unsigned id, bool on) {
    // Actions are found by object name, the command id in decimal digits; an id without an action
    // is passed over.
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
  check(ids::commands::kConstrainText, node_->Constraints == 1);
}
