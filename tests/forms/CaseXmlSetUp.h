// The set-up of the tests that save a case as XML: the shape and form item classes, the case
// document's model hooks and the document's texts with the save's two messages (6799, 8502) and
// any further ones.
#pragma once

#include <map>
#include <string>

#include "../document/DocTestSupport.h"
#include "document/DravelinDoc.h"
#include "forms/FormsInstall.h"
#include "shapes/ShapeClasses.h"

namespace test {

inline void InstallCaseXmlSaving(std::map<unsigned, std::wstring> more = {}) {
  RegisterShapeClasses();
  CDravelinDoc::InstallModelHooks();
  InstallFormItems();
  more.emplace(6799, L"The %1 formset does not currently support the Save as XML output option.");
  more.emplace(8502, L"Dravelin XML document creation failed. Items in error:");
  InstallDocumentStrings(std::move(more));
}

}  // namespace test
