// placeholder
#include "svgeditor/SvgEditorHostView.h"
namespace svg {
void CSvgEditorHostView::doFileExport(int) {}
void CSvgEditorHostView::onCopyDrawing(const std::wstring&) {}
}  // namespace svg
