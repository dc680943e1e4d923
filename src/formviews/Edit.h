// An edit field that tells its parent when it loses the keyboard focus: the stored notification
// message with its wParam and lParam, sent (not posted) after the edit's own handling. A
// notification message of 0 sends nothing. Enter in a single-line field is the parent dialog's
// OK: the command 1 goes to the parent.
#pragma once

#include <cstdint>

#include "spelling/ui/SpellEditCtrl.h"

class kEdit : public CSpellEditCtrl {
 public:
  kEdit(fw::ui::Window* parent, std::uint32_t style, const fw::Rect& rect, unsigned controlId);
  ~kEdit() override;

  void SetNotification(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);
  [[nodiscard]] unsigned NotificationMessage() const { return message_; }

 protected:
  std::intptr_t WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
  bool PreTranslateKeyDown(unsigned virtualKey, unsigned modifiers) override;

 private:
  unsigned message_ = 0;
  std::uintptr_t wParam_ = 0;
  std::intptr_t lParam_ = 0;
};
