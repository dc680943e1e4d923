// What the spell-checking windows ask of the running program: the one spell manager, the
// program's message box, the control theme and the layout direction. The application installs
// them once the spell engine's start-up worker has ended; until then Manager() answers null and
// the windows check nothing (logged once, "Spell checking not available").
#pragma once

#include <functional>
#include <string>

class CSpellMgr;

namespace spellui {

struct Services {
  CSpellMgr* manager = nullptr;
  // The program's message box (text, box flags) answering the button; empty: fw::MessageBox.
  std::function<int(const std::wstring& text, unsigned flags)> message;
  // The control theme of the program's combo boxes (carried; the look does not change with it).
  int controlTheme = 0;
};

void Install(Services services);
// Null while no manager is installed.
[[nodiscard]] CSpellMgr* Manager();
// Shows a text with box flags (fw::kMbIconError, fw::kMbIconInformation, ...).
int ShowMessage(const std::wstring& text, unsigned flags);
[[nodiscard]] int ControlTheme();
// The user interface is laid out right to left (the globals' layout flag).
[[nodiscard]] bool RightToLeft();

}  // namespace spellui
