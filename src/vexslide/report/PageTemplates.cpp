// Report page templates in the template folder, with the ".docx" fallback, and the newest
// placeholder of a name.
#include "vexslide/report/PageTemplates.h"

#include <string>

#include "foundation/FileUtil.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/ooxml/WordDocument.h"
#include "vexslide/ooxml/WordShape.h"
#include "vexslide/ooxml/WordShapes.h"
#include "vexslide/store/FormItemInfoCls.h"

namespace vex {

std::wstring PageTemplatePath(const FormItemInfoCls& store, std::wstring_view name) {
  const std::wstring path = store.TemplatePath() + L"\\" + std::wstring(name);
  if (FileUtil::FileExists(path)) return path;
  const std::wstring docx = path + L"x";
  if (FileUtil::FileExists(docx)) return docx;
  return path;
}

word::Shape& LastNamed(word::Document& doc, std::wstring_view name) {
  if (word::Shape* shape = doc.GetShapes().FindLast(name)) return *shape;
  throw VexError(kErrNoSuchItem, L"No shape is named \"" + std::wstring(name) + L"\".");
}

}  // namespace vex
