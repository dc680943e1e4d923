// The factory of the form entry window's editors and its installation.
#include "formviews/FormEditors.h"

#include "formviews/FormControls.h"
#include "formviews/FormCtrlCombo.h"
#include "foundation/Log.h"

std::unique_ptr<feItem> kFormEditorFactory::Make(Kind kind, const LRect& rect,
                                                 const std::wstring& name, std::uint32_t pageId,
                                                 std::uint32_t itemId) {
  switch (kind) {
    case Kind::kText:
      return std::make_unique<fvText>(rect, name, pageId, itemId);
    case Kind::kCheckbox:
      return std::make_unique<fvCheckbox>(rect, name, pageId, itemId);
    case Kind::kButton:
      return std::make_unique<fvBtn>(rect, name, pageId, itemId);
    case Kind::kViewport:
      return std::make_unique<fvViewport>(rect, name, pageId, itemId);
    case Kind::kImagePort:
      return std::make_unique<fvImagePort>(rect, name, pageId, itemId);
    case Kind::kCombo:
      return std::make_unique<fvCombo>(rect, name, pageId, itemId);
  }
  return nullptr;
}

void InstallFormEditors() {
  static kFormEditorFactory factory;
  if (kEntryEditorFactory::Get() == &factory) return;
  kEntryEditorFactory::Install(&factory);
  KLOG(Log::kInf, "InstallFormEditors", "Form entry editors installed");
}
