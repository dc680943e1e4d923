// The factory of the form entry window's editors and its installation.
#include "formviews/FormEditors.h"

std::unique_ptr<feItem> kFormEditorFactory::Make(Kind /*kind*/, const LRect& /*rect*/,
                                                 const std::wstring& /*name*/,
                                                 std::uint32_t /*pageId*/,
                                                 std::uint32_t /*itemId*/) {
  return nullptr;
}
void InstallFormEditors() {}
