// The plain edit the form's text edit is built on, until spelling exists.
#include "formviews/SpellEditCtrl.h"

struct CSpellEditCtrl::Impl {};

CSpellEditCtrl::CSpellEditCtrl(fw::ui::Window* parent, std::uint32_t styleBits,
                               const fw::Rect& /*rect*/, unsigned /*controlId*/)
    : fw::ui::Window(parent), impl_(std::make_unique<Impl>()), styleBits_(styleBits) {}
CSpellEditCtrl::~CSpellEditCtrl() = default;
bool CSpellEditCtrl::IsMultiline() const { return (styleBits_ & 0x4) != 0; }
std::wstring CSpellEditCtrl::Text() const { return {}; }
void CSpellEditCtrl::SetEditText(const std::wstring& /*text*/) {}
void CSpellEditCtrl::GetSel(int& start, int& end) const { start = end = 0; }
void CSpellEditCtrl::SetSel(int /*start*/, int /*end*/) {}
void CSpellEditCtrl::ReplaceSel(const std::wstring& /*text*/) {}
void CSpellEditCtrl::LimitText(int /*maxChars*/) {}
int CSpellEditCtrl::LeftMargin() const { return 0; }
void CSpellEditCtrl::Cut() {}
void CSpellEditCtrl::Copy() {}
void CSpellEditCtrl::Paste() {}
void CSpellEditCtrl::EnableSpelling(bool /*on*/) {}
