// The form entry window: attaching and detaching a form, the shared controls and the editors,
// painting and the clipboard commands.
#include "formviews/WndFormEntry.h"

#include "formviews/FormControls.h"

kWndFormEntry::kWndFormEntry(fw::ui::Window* parent) : kDrawingIntWnd(parent) {}

kWndFormEntry::~kWndFormEntry() = default;

int kWndFormEntry::AttachForm(CDravelinDoc* /*document*/, const std::wstring& /*attachmentGuid*/,
                              int /*formId*/, bool /*autoScroll*/, void* /*documentCell*/) {
  return 0;
}
void kWndFormEntry::DetachForm() {}
void kWndFormEntry::CreateEditors() {}
void kWndFormEntry::CloseActiveEditor() {}
void kWndFormEntry::DeleteEditors() {}
void kWndFormEntry::RepositionEditors() {}
kFormCtrlEdit* kWndFormEntry::EnsureEditControl(std::uint32_t /*styleBits*/) { return nullptr; }
kWrkBk* kWndFormEntry::Qry_Workbook() { return nullptr; }
bool kWndFormEntry::Qry_FocusedItemPath(int& formId, std::vector<std::uint32_t>& path) const {
  formId = 0;
  path.clear();
  return false;
}
feItem* kWndFormEntry::EditorAt(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < editors_.size() ? editors_[index].get()
                                                                         : nullptr;
}
fw::Rect kWndFormEntry::PageDeviceRect() const { return ToDeviceRect(page_); }
fw::Rect kWndFormEntry::ToDeviceRect(const LRect& rect) const {
  const fw::Point a = ToDevice(SPoint(rect.left, rect.top));
  const fw::Point b = ToDevice(SPoint(rect.right, rect.bottom));
  return fw::Rect{a.x, a.y, b.x, b.y};
}
void kWndFormEntry::PaintDrawing(fw::DeviceContext& dc, const fw::Rect& part) {
  kDrawingIntWnd::PaintDrawing(dc, part);
}
void kWndFormEntry::InstallHandlers() {}
void kWndFormEntry::HideSharedControls() {}
