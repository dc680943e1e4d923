// The edit field that reports the loss of the focus.
#include "formviews/Edit.h"

#include "fw/ui/WindowMessages.h"

kEdit::kEdit(fw::ui::Window* parent, std::uint32_t style, const fw::Rect& rect, unsigned controlId)
    : CSpellEditCtrl(parent, style, rect, controlId) {}

kEdit::~kEdit() = default;

// The three values replace the earlier set as a whole, and WindowProc reads them at the moment the
// focus goes.
void kEdit::SetNotification(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  message_ = message;
  wParam_ = wParam;
  lParam_ = lParam;
}

std::intptr_t kEdit::WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  const std::intptr_t result = CSpellEditCtrl::WindowProc(message, wParam, lParam);
  // The base class has already run, so the parent can read a settled edit; its answer is dropped
  // and the caller gets the base result.
  if (message == fw::ui::msg::kKillFocus && message_ != 0) {
    if (fw::ui::Window* parent = Parent()) parent->SendMessage(message_, wParam_, lParam_);
  }
  return result;
}

bool kEdit::PreTranslateKeyDown(unsigned virtualKey, unsigned modifiers) {
  constexpr unsigned kReturn = 0x0D;
  constexpr std::uintptr_t kIdOk = 1;
  // Modifiers are not looked at here, so Shift+Enter in a single-line field is OK too.
  if (virtualKey != kReturn || IsMultiline()) {
    return CSpellEditCtrl::PreTranslateKeyDown(virtualKey, modifiers);
  }
  if (fw::ui::Window* parent = Parent()) parent->SendMessage(fw::ui::msg::kCommand, kIdOk, 0);
  return true;
}
