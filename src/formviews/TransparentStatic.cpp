// The transparent label of the grid.
#include "formviews/FormControls.h"

CTransparentStatic::CTransparentStatic(fw::ui::Window* parent, const fw::Rect& /*rect*/)
    : fw::ui::Window(parent) {}
CTransparentStatic::~CTransparentStatic() = default;
void CTransparentStatic::SetLabel(const std::wstring& /*text*/) {}
