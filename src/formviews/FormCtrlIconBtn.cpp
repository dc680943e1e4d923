// The icon buttons of button items.
#include <QWidget>

#include "formviews/FormControls.h"
#include "formviews/WndFormEntry.h"
#include "forms/FormItem.h"
#include "fw/ui/WindowMessages.h"

namespace msg = fw::ui::msg;

namespace {

// The application's theme helper: it never finds a desktop theme here.
const CThemeHelperST& AppThemeHelper() {
  // One helper serves all the buttons. It is static because each button is handed its address,
  // which must stay valid as long as the button.
  static const CThemeHelperST helper;
  return helper;
}

// The default icon's pixel size.
constexpr int kDefaultIconSize = 16;

}  // namespace

// Answers the button type, the icon id and whether the label is shown as caption even on a narrow
// button. Icon id 0 means no icon.
kFormCtrlIconBtn::Look kFormCtrlIconBtn::LookOf(int actionKind) {
  switch (actionKind) {
    case 1:
    case 11:
      return {kAutoCheckBox, 3048, false};
    case 2:
      return {kPushButton, 3049, false};
    case 3:
      return {kPushButton, 3051, false};
    case 6:
    case 7:
      return {kPushButton, 3001, false};
    case 10:
      return {kPushButton, 3055, false};
    case 12:
      return {kAutoCheckBox, 3001, false};
    case 15:
      return {kPushButton, 3057, true};
    case 16:
      return {kPushButton, 3058, true};
    default:
      // These are kinds 4, 5, 8, 9, 13, 14 and 17 to 20: no icon, so the label is what identifies
      // the button. Numbers outside 1 to 20 get icon 3000 instead, and a caption only when wide.
      if (actionKind >= 1 && actionKind <= 20) return {kPushButton, 0, true};
      return {kPushButton, 3000, false};
  }
}

std::wstring kFormCtrlIconBtn::CaptionFor(int actionKind, const std::wstring& label,
                                          const fw::Rect& rect) {
  if (label.empty()) return {};
  // Wide means more than twice the height: 50 by 20 qualifies, 40 by 20 does not.
  const bool wide = rect.Width() > 2 * rect.Height();
  return wide || LookOf(actionKind).labelCaption ? label : std::wstring();
}

// Kind 2 and unknown kinds have no message of their own and answer 0, which OnClicked takes as
// nothing to post.
unsigned kFormCtrlIconBtn::ActionMessage(int actionKind) {
  switch (actionKind) {
    case 1:
      return msg::kFormCalendar;
    case 3:
      return msg::kFormInsertForms;
    case 4:
      return msg::kFormRememberValues;
    case 5:
      return msg::kFormForgetValues;
    case 6:
      return msg::kFormItemMenu;
    case 7:
      return msg::kFormCommandLine;
    case 8:
      return msg::kFormRememberRowGroup;
    case 9:
      return msg::kFormLoadRowGroup;
    case 10:
      return msg::kFormCurrentTime;
    case 11:
      return msg::kFormDateTimeDialog;
    case 12:
      return msg::kFormCustomImage;
    case 13:
      return msg::kFormInsertText;
    case 14:
      return msg::kFormRowButton;
    case 15:
      return msg::kFormInsertRowAtBottom;
    case 16:
      return msg::kFormDeleteRow;
    case 17:
      return msg::kFormCloneRow;
    case 18:
      return msg::kFormRememberRow;
    case 19:
      return msg::kFormRestoreRow;
    case 20:
      return msg::kFormScriptEvent;
    default:
      return 0;
  }
}

// Kind 20 already has the script event as its action message, so posting it here too would send it
// twice. Kind 3 posts only its insert message.
bool kFormCtrlIconBtn::PostsScriptEvent(int actionKind) {
  return actionKind != 3 && actionKind != 20;
}

// The type and caption are worked out from the arguments, because the base is built before this
// class's members are set. The window and owner are kept by reference and must outlive the button.
kFormCtrlIconBtn::kFormCtrlIconBtn(kWndFormEntry& window, feBtn& owner, const std::wstring& label,
                                   const std::wstring& imageName, const std::wstring& tooltip,
                                   int actionKind, const fw::Rect& rect, unsigned controlId)
    : CXPStyleButtonST(&window, rect, controlId, LookOf(actionKind).buttonType,
                       CaptionFor(actionKind, label, rect)),
      window_(window),
      owner_(owner),
      label_(label),
      imageName_(imageName),
      tooltip_(tooltip),
      actionKind_(actionKind) {
  // This must stay the same width test as in CaptionFor, so that a caption shown for its width
  // stands beside the icon.
  const bool wide = !label.empty() && rect.Width() > 2 * rect.Height();
  SetAlign(wide ? kAlignHoriz : kAlignVert);
  SetThemeHelper(&AppThemeHelper());
  if (const int icon = LookOf(actionKind).iconId; icon != 0)
    SetIconResource(icon, kDefaultIconSize, kDefaultIconSize);
  OffsetColor();
  UpdateEnabled();
  // Whoever changes the item's read-only flag has to send this message; the button does not watch
  // the flag itself.
  SetMessageHandler(msg::kFormButtonEnable, [this](std::uintptr_t, std::intptr_t) {
    UpdateEnabled();
    return 0;
  });
  Show();
}

kFormCtrlIconBtn::~kFormCtrlIconBtn() = default;

void kFormCtrlIconBtn::UpdateEnabled() { Enable(!owner_.TestItemFlag(formItem::kReadOnly)); }

void kFormCtrlIconBtn::OnHoverStart() {
  // The tip is set once, as the pointer enters, and not for a checked check box.
  if (!label_.empty() && !(IsCheckBox() && GetCheck()) && !IsHovered()) SetTipText(label_);
}

void kFormCtrlIconBtn::OnClicked() {
  // The messages carry the item's index, not a pointer, plus the button's lower right corner: a 16
  // by 16 button at 10, 20 gives 26, 36.
  const auto index = static_cast<std::uintptr_t>(owner_.Index());
  const QRect place = Widget()->geometry();
  // The right and bottom edges, exclusive as the window layer's rectangles are.
  const std::intptr_t edges =
      msg::MakeLParam(place.x() + place.width(), place.y() + place.height());
  if (const unsigned message = ActionMessage(actionKind_); message != 0)
    window_.PostMessage(message, index, edges);
  // Posted after the action message, so the two are queued in that order. Kinds without an action
  // still report the click this way.
  if (PostsScriptEvent(actionKind_)) window_.PostMessage(msg::kFormScriptEvent, index, 0);
  CButtonST::OnClicked();
}

// Check box kinds (1, 11 and 12) stay pressed after a click until this clears them; push buttons
// are left alone.
void kFormCtrlIconBtn::Release() {
  if (IsCheckBox() && GetCheck()) SetCheck(false);
}
