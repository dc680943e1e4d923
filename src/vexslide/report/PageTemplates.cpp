// Report page templates in the template folder, with the ".docx" fallback.
#include "vexslide/report/PageTemplates.h"

#include "foundation/FileUtil.h"
#include "vexslide/store/FormItemInfoCls.h"

namespace vex {

std::wstring PageTemplatePath(const FormItemInfoCls& store, std::wstring_view name) {
  const std::wstring path = store.TemplatePath() + L"\\" + std::wstring(name);
  if (FileUtil::FileExists(path)) return path;
  const std::wstring docx = path + L"x";
  if (FileUtil::FileExists(docx)) return docx;
  return path;
}

}  // namespace vex
