// The spell-check dialog over one edit control (template 7333).
#pragma once

#include "fw/ui/Dialog.h"
#include "fw/ui/EditControl.h"

class CSpellCheckDlg : public fw::ui::Dialog {
 public:
  // The dialog checks the target's text; its owner is the parent (the target's window when
  // null).
  explicit CSpellCheckDlg(fw::ui::EditControl& target, fw::ui::Window* parent = nullptr);
  ~CSpellCheckDlg() override;

 private:
  fw::ui::EditControl& target_;
};
