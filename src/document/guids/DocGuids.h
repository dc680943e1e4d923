// The GUIDs of a case document: the form items', the formset's and the form scenes' GUIDs a
// formset takes before it is stored, the GUID list written beside a saved formset, and a case's
// new identity (a new case GUID with the model's GUIDs replaced, stored and committed at once).
#pragma once

#include <string>

#include "document/DravelinDoc.h"

namespace document {

class DocGuids {
 public:
  DocGuids(CDravelinDoc& doc, DocState& state) : doc_(doc), state_(state) {}

  // ---- GUIDs of a formset (nothing for a case) ----
  // Form items without a GUID take a new one ("ASSIGN_GUIDS" down the workbook).
  void AssignGuids();
  // The formset GUID (property "FsGuid") made when the document has none.
  void EnsureFsGuid();
  // Every form scene without a "Form GUID" takes a new one.
  void EnsureSceneGuids();
  // The GUID list of a saved formset: the file "<formset>_GUID_Report.txt" beside it, written
  // from the saved file (not from the document in memory) through a replacing file, one line per
  // form in reverse form order without the "Formset Tables" form: type, name, label, GUID and
  // whether case data ignore the form. Nothing for other documents or a file that does not load;
  // a failed write is logged and leaves the old list.
  void WriteFormsetGUIDText();

  // ---- A new identity ----
  // A new case GUID, the model's GUIDs replaced by the map ("GUIDS_PRE_REPLACE" and
  // "GUIDS_NOW_REPLACE"), stored into the case file's "Contents" and committed at once. False
  // with the error text when the document holds no case file or the store or commit fails; the
  // case file's changes are reverted and the old case GUID and model GUIDs put back.
  bool GuidsReplace(CDravelinDoc::GuidMap& map, std::wstring& error);

 private:
  CDravelinDoc& doc_;
  DocState& state_;
};

}  // namespace document
