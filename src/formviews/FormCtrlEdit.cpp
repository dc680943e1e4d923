// The form's text edit control and the character rules of text fields.
#include "formviews/FormControls.h"
#include "formviews/WndFormEntry.h"

bool FormTextAllowed(int /*textAllowed*/, wchar_t /*c*/) { return true; }
bool FormTextCapitalises(const std::wstring& /*text*/, int /*selStart*/, int /*selEnd*/) {
  return false;
}
kFormCtrlEdit::kFormCtrlEdit(kWndFormEntry& window, std::uint32_t styleBits, const fw::Rect& rect)
    : CSpellEditCtrl(&window, styleBits, rect, kWndFormEntry::kEditId), window_(window) {}
kFormCtrlEdit::~kFormCtrlEdit() = default;
void kFormCtrlEdit::Start(feText& /*item*/, const fw::Rect& /*rect*/, const fw::Point* /*click*/) {}
void kFormCtrlEdit::End() {}
void kFormCtrlEdit::InstallHandlers() {}
