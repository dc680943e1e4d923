// The case template's side for the document manager: its file prompts' filter and its documents.
#include "app/AppDocTemplate.h"

#include <algorithm>
#include <vector>

#include "document/DravelinDoc.h"
#include "document/DravelinDocTemplate.h"

namespace app {

std::wstring AppDocTemplate::FilterName() const {
  std::wstring name = docTemplate_.GetDocString(CDravelinDocTemplate::kFilterName);
  // "Pyrelta Case (*.qtv)": the prompt adds the pattern itself.
  if (const std::size_t open = name.rfind(L" ("); open != std::wstring::npos && name.back() == L')')
    name.erase(open);
  return name;
}

std::wstring AppDocTemplate::FilterExtension() const {
  return docTemplate_.GetDocString(CDravelinDocTemplate::kFilterExt);
}

void AppDocTemplate::CloseAllDocuments(bool) { CloseAllDocuments(docTemplate_); }

void AppDocTemplate::CloseAllDocuments(CDravelinDocTemplate& docTemplate) {
  // A close takes the document out of the list: go through a copy, and close only documents
  // the template still holds.
  std::vector<CDravelinDoc*> documents;
  for (const auto& doc : docTemplate.Documents()) documents.push_back(doc.get());
  for (CDravelinDoc* doc : documents) {
    const auto& held = docTemplate.Documents();
    const bool stillHeld = std::any_of(held.begin(), held.end(),
                                       [doc](const auto& entry) { return entry.get() == doc; });
    if (stillHeld) doc->OnCloseDocument();
  }
}

}  // namespace app
