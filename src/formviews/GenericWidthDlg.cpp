// Dialog 1101 "Line Width": the length entry with its spin control.
#include "formviews/GenericWidthDlg.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <utility>

#include "app/AppCommon.h"
#include "app/AppMessageBox.h"
#include "fw/ui/WindowMessages.h"

// WAITS(property bar): the bar's width button opens the dialog beside itself with the selected
// wall elements' common width (or the parking panel's line width, caption 2767) and sends the
// result as "ELEMSIZE" (or "LINEWIDTH") to the selection.
CGenericWidthDlg::CGenericWidthDlg(fw::ui::Window* parent, const kScale& scale, std::wstring text,
                                   std::wstring caption, int anchorX, int anchorY)
    : fw::ui::Dialog(kTemplateId, parent),
      text_(std::move(text)),
      unitKind_(kScale::UserIsMetric() ? kScale::kRealCentimetre : kScale::kRealInch),
      anchorX_(anchorX),
      anchorY_(anchorY),
      scale_(scale),
      caption_(std::move(caption)) {}

CGenericWidthDlg::~CGenericWidthDlg() = default;

// The dialog's bottom edge sits at the anchor, and its right edge is kept on the desktop. With
// anchor (1900, 500), size 300 x 120 and a desktop ending at 1920, x is min(1900, 1620) = 1620 and
// y is 500 - 120 = 380.
fw::Point CGenericWidthDlg::Placement(int anchorX, int anchorY, int width, int height,
                                      int desktopRight) {
  return fw::Point{std::min(anchorX, desktopRight - width), anchorY - height};
}

// The initial text, the steps and the final check all pass through here, so they share one set of
// unit rules. The unit kind was fixed when the dialog was built, while the user's metric and style
// settings are read on each call.
bool CGenericWidthDlg::Parse(int stepMode, const std::wstring& text, std::wstring& formatted,
                             std::int32_t& lu) const {
  std::wstring withoutUnit;
  return scale_.ParseLength(stepMode, text, unitKind_, formatted, withoutUnit, lu, true, nullptr,
                            kScale::InterfaceUnitWords(), kScale::UserIsMetric(),
                            kScale::UserUsLinearStyle());
}

// The width is parsed anew from text_ and not stored. The result 0 stands both for an entry of
// zero and for text that does not parse.
int CGenericWidthDlg::GetWidth() const {
  std::wstring formatted;
  std::int32_t lu = 0;
  return Parse(kNoStep, text_, formatted, lu) ? lu : 0;
}

bool CGenericWidthDlg::OnInitDialog() {
  const bool focus = fw::ui::Dialog::OnInitDialog();
  SetItemText(kEditId, text_);
  if (QWidget* edit = Item(kEditId)) {
    // The up arrow lowers the classic control's position: its decrease is the step up.
    static_cast<void>(spinner_.CreateForBuddy(edit, *this, kSpinnerId, fw::ui::msg::kCommand,
                                              kStepUpCommand, kStepDownCommand, 0));
  }
  SetItemText(kLabelId, caption_ + L":");
  SetText(caption_);
  if (QWidget* dialog = Widget()) {
    // The platform window gives the frame's size.
    static_cast<void>(dialog->winId());
    const QSize size = dialog->frameGeometry().size();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The edge is x plus width because QRect::right() is one less: a screen at 0 with width 1920
    // gives 1920, not 1919. Without a screen, anchorX_ plus the width makes Placement return
    // anchorX_ itself.
    const int right = screen != nullptr ? screen->geometry().x() + screen->geometry().width()
                                        : anchorX_ + size.width();
    const fw::Point at = Placement(anchorX_, anchorY_, size.width(), size.height(), right);
    dialog->move(at.x, at.y);
  }
  return focus;
}

// Stepping starts from what is in the field now, so typing that has not been confirmed is not
// lost. If it does not parse, both the field and text_ stay as they are.
void CGenericWidthDlg::Step(int stepMode) {
  const std::wstring typed = GetItemText(kEditId);
  std::wstring formatted;
  std::int32_t lu = 0;
  if (!Parse(stepMode, typed, formatted, lu)) return;
  text_ = formatted;
  SetItemText(kEditId, text_);
}

void CGenericWidthDlg::OnOK() {
  // text_ takes the entry as typed, not the formatted form, and does so before the check. A
  // rejected entry keeps the dialog open with the error shown, so the user can correct it.
  text_ = GetItemText(kEditId);
  std::wstring formatted;
  std::int32_t lu = 0;
  if (Parse(kNoStep, text_, formatted, lu)) {
    EndDialog(kIdOk);
    return;
  }
  // The application object shows the message if there is one; otherwise a message box of its own
  // does, so the error appears in both cases.
  if (CAppCommon* app = CAppCommon::Current()) {
    app->DisplayMessageId(errorTextId_, kStopFlags);
  } else {
    app::AppMessageBox(true).DisplayMessageId(errorTextId_, kStopFlags);
  }
}

// The spin control's clicks arrive as command messages with the id in the low word of wParam. The
// two step ids are answered with 1 and end here; everything else goes on to the base dialog.
std::intptr_t CGenericWidthDlg::WindowProc(unsigned message, std::uintptr_t wParam,
                                           std::intptr_t lParam) {
  if (message == fw::ui::msg::kCommand) {
    const unsigned id = fw::ui::msg::LowWord(wParam);
    if (id == kStepUpCommand) {
      Step(stepUpMode_);
      return 1;
    }
    if (id == kStepDownCommand) {
      Step(stepDownMode_);
      return 1;
    }
  }
  return fw::ui::Dialog::WindowProc(message, wParam, lParam);
}
