#include "spelling/ui/SpellCheckDlg.h"

CSpellCheckDlg::CSpellCheckDlg(fw::ui::EditControl& target, fw::ui::Window* parent)
    : fw::ui::Dialog(7333, parent != nullptr ? parent : &target), target_(target) {}

CSpellCheckDlg::~CSpellCheckDlg() = default;
