// The icon buttons of button items.
#include "formviews/FormControls.h"
#include "formviews/WndFormEntry.h"

kFormCtrlIconBtn::kFormCtrlIconBtn(kWndFormEntry& window, feBtn& owner, const std::wstring& label,
                                   const std::wstring& imageName, const std::wstring& tooltip,
                                   int actionKind, const fw::Rect& rect, unsigned controlId)
    : CXPStyleButtonST(&window, rect, controlId, kPushButton, label),
      window_(window),
      owner_(owner),
      label_(label),
      imageName_(imageName),
      tooltip_(tooltip),
      actionKind_(actionKind) {}
kFormCtrlIconBtn::~kFormCtrlIconBtn() = default;
unsigned kFormCtrlIconBtn::ActionMessage(int /*actionKind*/) { return 0; }
void kFormCtrlIconBtn::Release() {}
