/*
 * Shows a parking row's stall size, line colour, line width and description, and turns the user's
 * edits into messages for that row. WindowProc directs the traffic: idle messages refresh the
 * texts, attribute changes refresh colour and width, and commands go to the handler for the
 * control. Handlers read the shape but do not write to it; they pass the new value to Send with
 * the row's path. The shape is looked up again at each use, and a failed lookup ends the step
 * without sending.
 */
#include "attribedit/SALnParking.h"

#include <QApplication>
#include <QWidget>

#include "attribedit/PropBarControls.h"
#include "attribedit/PropBarMessages.h"
#include "formviews/ColorPicker.h"
#include "formviews/GenericWidthDlg.h"
#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "fw/ui/EditControl.h"
#include "fw/ui/Menu.h"
#include "fw/ui/WindowMessages.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/scale/Scale.h"
#include "model/style/ViColor.h"
#include "settings/GlobalOptions.h"
#include "shapes/linear/LnParking.h"

namespace {

constexpr unsigned kStallHelp = 5497;
constexpr unsigned kLineWidthPrefix = 5700;
constexpr unsigned kLineWidthCaption = 2767;
constexpr unsigned kWidthHelp = 5498;
constexpr unsigned kLinearMenu = 2536;
constexpr unsigned kErrorIcon = 0x10;
// The spin controls' codes: up and down for the width, then for the length.
constexpr unsigned kWidthUp = 1;
// The four values must stay consecutive and in this order, because WindowProc gets field and
// direction from them by range and parity.
constexpr unsigned kWidthDown = 2;
constexpr unsigned kLengthUp = 3;
constexpr unsigned kLengthDown = 4;

std::wstring StringOr(unsigned id, const wchar_t* fallback) {
  std::wstring text = fw::StringTable::Load(id);
  return text.empty() ? std::wstring(fallback) : text;
}

}  // namespace

kSALnParking::kSALnParking(CDravelinDoc* document, std::wstring drawingName, ShapeIdPath path,
                           kEventContext* context, fw::ui::Window* parent)
    : kFixedPanel(kTemplateId, document, std::move(drawingName), std::move(path), context, parent) {
}

std::wstring kSALnParking::Length(std::int32_t lu) const {
  const kDrawing* drawing = Drawing();
  if (drawing == nullptr) return {};
  // The scale of the context's dc wins when both pointers are set; otherwise the drawing's own
  // scale is used.
  const kScale& scale = Context() != nullptr && Context()->dc != nullptr ? Context()->dc->scale
                                                                         : drawing->Qry_Scale();
  return scale.FormatLength(scale.LuToReal(lu), kScale::UserIsMetric(), true,
                            kScale::UserUsLinearStyle());
}

void kSALnParking::OnInitDialog() {
  AddSpinner(kStallWidthId, kStallWidthSpinnerId, kWidthUp, kWidthDown);
  AddSpinner(kStallLengthId, kStallLengthSpinnerId, kLengthUp, kLengthDown);
  if (const kLnParking* row = ShapeAs<kLnParking>()) {
    SetControlText(kStallWidthId, Length(row->StallWidth()));
    SetControlText(kStallLengthId, Length(row->StallLength()));
  }
  if (auto* button = dynamic_cast<CButtonST*>(Control(kLineWidthButtonId))) {
    button->SetIconResource(3000, 16, 16);
    button->SetAlign(CButtonST::kAlignVert);
  }
  for (const unsigned id : {kStyleId, kMoreId}) {
    if (auto* button = dynamic_cast<CButtonST*>(Control(id))) {
      button->SetIconResource(3000, 16, 16);
      button->SetAlign(CButtonST::kAlignHorizRight);
    }
  }
  if (Control(kColorId) != nullptr) {
    auto picker =
        std::make_unique<kColorPicker>(this, ControlRect(kColorId), kColorId, 1, L"Line Color");
    // The raw pointer is taken before the move, which leaves the local picker empty; Replace then
    // receives the ownership and picker_ only observes.
    picker_ = picker.get();
    Replace(kColorId, std::move(picker));
    if (fw::ui::Window* text = Control(kDescriptionId)) {
      const fw::Rect client = ClientRect();
      text->Move(client.left + 13, client.top + 55, client.right - client.left,
                 client.bottom - client.top);
    }
  }
  RefreshColorAndWidth();
}

// Looks the shape up with a path that loses its last id on each round. For {4, 7, 2} with weights
// 0, 0 and 25 it tries {4, 7, 2}, then {4, 7}, then {4}, and returns 25. A level without a shape,
// or with a weight of zero or less, is passed over.
std::int32_t kSALnParking::LineWidth() const {
  kDrawing* drawing = Drawing();
  if (drawing == nullptr) return 0;
  ShapeIdPath path = Path();
  while (!path.empty()) {
    const kShape* shape = drawing->Qry_ShapeByIdPath(path, 0, static_cast<int>(path.size()));
    if (shape != nullptr && shape->GetStyle().Qry_LineWeight() > 0)
      return shape->GetStyle().Qry_LineWeight();
    path.pop_back();
  }
  return 0;
}

// Runs on idle messages, so rewriting a box while the user types would destroy the entry. Focus in
// either box also holds back the other box and the description.
void kSALnParking::RefreshTexts() {
  for (const unsigned id : {kStallWidthId, kStallLengthId}) {
    if (const fw::ui::Window* edit = Control(id); edit != nullptr && edit->HasFocus()) return;
  }
  const kLnParking* row = ShapeAs<kLnParking>();
  kDrawing* drawing = Drawing();
  if (row == nullptr || drawing == nullptr) return;
  SetControlText(kStallWidthId, Length(row->StallWidth()));
  SetControlText(kStallLengthId, Length(row->StallLength()));
  std::wstring text = row->Qry_TooltipText(&drawing->Qry_Scale(), 0);
  if (!text.empty() && text.front() == L',') text.erase(0, 1);
  if (kGlobalOptions::AnnotationMode()) text += L"   Shape: " + row->Qry_Name();
  SetControlText(kDescriptionId, text);
}

void kSALnParking::RefreshColorAndWidth() {
  kDrawing* drawing = Drawing();
  if (drawing == nullptr || ShapeAs<kLnParking>() == nullptr) return;
  if (picker_ != nullptr) {
    int inherited = 0;
    const viColor colour = drawing->Qry_EffectiveLineColor(Path(), inherited);
    picker_->SetCurrentColor(static_cast<std::uint32_t>(
        colour.Color == viColor::kUnset ? viColor::kBlack : colour.Color));
    picker_->Invalidate();
  }
  const std::int32_t width = LineWidth();
  SetControlText(kLineWidthLabelId, StringOr(kLineWidthPrefix, L"Line Width: ") +
                                        (width > 0 ? Length(width) : std::wstring(L"0")));
}

// Besides success, true also covers a missing box, drawing or row, where nothing is sent; false
// means only that the text could not be parsed.
bool kSALnParking::StallDimension(bool width, int step) {
  const unsigned id = width ? kStallWidthId : kStallLengthId;
  auto* edit = dynamic_cast<fw::ui::EditControl*>(Control(id));
  kDrawing* drawing = Drawing();
  if (edit == nullptr || drawing == nullptr || ShapeAs<kLnParking>() == nullptr) return true;
  // Focus in the box keeps RefreshTexts from overwriting it while the user steps.
  if (step != 0) edit->SetFocus();
  const bool metric = kScale::UserIsMetric();
  std::wstring withUnit;
  std::wstring withoutUnit;
  std::int32_t lu = 0;
  // The parser gets the step together with the box's current text, so stepping starts from what is
  // displayed, not from the shape's stored value.
  if (!drawing->Qry_Scale().ParseLength(
          step, edit->Text(), metric ? kScale::kRealMetre : kScale::kRealFoot, withUnit,
          withoutUnit, lu, true, nullptr, kScale::InterfaceUnitWords(), metric,
          kScale::UserUsLinearStyle())) {
    static_cast<void>(fw::MessageBox::Show(fw::StringTable::Load(kStallHelp), kErrorIcon));
    return false;
  }
  // Rewrites the entry in the panel's own length format before the parsed value is sent.
  edit->SetEditText(Length(lu));
  Send(Path(), width ? L"STALLWIDTHCHANGE" : L"STALLLENGTHCHANGE", lu);
  return true;
}

void kSALnParking::EditLineWidth() {
  kDrawing* drawing = Drawing();
  if (drawing == nullptr || ShapeAs<kLnParking>() == nullptr) return;
  const std::int32_t width = LineWidth();
  std::wstring caption = StringOr(kLineWidthCaption, L"Line Width");
  if (!caption.empty() && caption.back() == L':') caption.pop_back();
  const fw::Point corner = ClientToScreen({0, ClientRect().bottom});
  // Without a width the dialog is given an empty entry instead of 0.
  CGenericWidthDlg dialog(this, drawing->Qry_Scale(), width > 0 ? Length(width) : L"", caption,
                          corner.x, corner.y);
  if (dialog.DoModal() != fw::ui::Dialog::kIdOk) return;
  // Zero or less is not sent, which matches LineWidth, where such a weight counts as none.
  if (const int value = dialog.GetWidth(); value > 0) Send(Path(), L"LINEWIDTH", value);
  static_cast<void>(kWidthHelp);
}

void kSALnParking::ShowMoreMenu() {
  fw::ui::Window* button = Control(kMoreId);
  std::unique_ptr<fw::ui::Menu> menu = fw::ui::Menu::Load(kLinearMenu);
  if (!menu || button == nullptr) return;
  const fw::Point corner = button->ClientToScreen({button->ClientRect().right, 0});
  fw::ui::Window* owner = fw::ui::Window::FromWidget(fw::ui::Window::MainWidget());
  static_cast<void>(menu->TrackPopup(0, owner != nullptr ? *owner : *this, corner));
}

std::intptr_t kSALnParking::WindowProc(unsigned message, std::uintptr_t wParam,
                                       std::intptr_t lParam) {
  switch (message) {
    case propbar_msg::kIdleUpdate:
      RefreshTexts();
      return 0;
    case propbar_msg::kAttribChanged:
      RefreshColorAndWidth();
      return 0;
    case propbar_msg::kColorPicked:
      if (picker_ != nullptr && picker_->CurrentColor() != 0x1000000 &&
          ShapeAs<kLnParking>() != nullptr)
        Send(Path(), L"LINECOLOR", static_cast<std::int32_t>(picker_->CurrentColor()));
      return 0;
    case fw::ui::msg::kCommand: {
      const unsigned id = static_cast<unsigned>(wParam & 0xFFFF);
      const unsigned code = static_cast<unsigned>(wParam >> 16);
      // Leaving a box commits it with step 0, even when its text was not changed.
      if (code == propbar_msg::kEnKillFocus && (id == kStallWidthId || id == kStallLengthId)) {
        static_cast<void>(StallDimension(id == kStallWidthId, 0));
      } else if (code == 0 && id >= kWidthUp && id <= kLengthDown) {
        // Codes 1 and 2 mean width, 3 and 4 length, and odd is up. Code 3 is above kWidthDown and
        // odd, so it becomes length with step 1; code 2 becomes width with step 2.
        static_cast<void>(StallDimension(id <= kWidthDown, id % 2 == 1 ? 1 : 2));
      } else if (code == propbar_msg::kBnClicked && id == kStyleId) {
        if (ShapeAs<kLnParking>() != nullptr) Send(Path(), L"NEXTSTALLSTYLE", 0);
      } else if (code == propbar_msg::kBnClicked && id == kMoreId) {
        ShowMoreMenu();
      } else if (code == propbar_msg::kBnClicked && id == kLineWidthButtonId) {
        EditLineWidth();
      }
      // Unmatched commands also stop here instead of going on to the base class.
      return 0;
    }
    default:
      return kFixedPanel::WindowProc(message, wParam, lParam);
  }
}
