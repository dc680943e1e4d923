// The owner-drawn buttons and the transparent label.
#include "formviews/ButtonST.h"

struct CButtonST::Impl {};

CButtonST::CButtonST(fw::ui::Window* parent, const fw::Rect& /*rect*/, unsigned /*controlId*/,
                     int /*buttonType*/, const std::wstring& /*caption*/)
    : fw::ui::Window(parent), impl_(std::make_unique<Impl>()) {}
CButtonST::~CButtonST() = default;
void CButtonST::SetIcon(int /*iconIn*/, int /*iconOut*/, int /*width*/, int /*height*/) {}
void CButtonST::SetIconResource(int /*iconId*/, int /*width*/, int /*height*/) {}
void CButtonST::FreeResources() {}
void CButtonST::OffsetColor() {}
void CButtonST::SetTipText(const std::wstring& /*text*/) {}
void CButtonST::SetAlign(int /*align*/) {}
void CButtonST::SetFlat(bool /*flat*/) {}
bool CButtonST::IsFlat() const { return true; }
void CButtonST::SetCheck(bool /*checked*/) {}
bool CButtonST::GetCheck() const { return false; }
bool CButtonST::IsCheckBox() const { return false; }
bool CButtonST::IsHovered() const { return false; }
void CButtonST::SetButtonFontHeight(int /*pixels*/) {}
void CXPStyleButtonST::SetThemeHelper(const CThemeHelperST* helper) { theme_ = helper; }
CStaticTrans::CStaticTrans(fw::ui::Window* parent, const fw::Rect& /*rect*/,
                           const std::wstring& /*text*/)
    : fw::ui::Window(parent) {}
CStaticTrans::~CStaticTrans() = default;
void CStaticTrans::SetTextColor(std::uint32_t /*colour*/) {}
void CStaticTrans::SetBkColor(std::int64_t /*colour*/) {}
