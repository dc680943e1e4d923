// A new case document: the framework's new document, an empty case, a case from an installed
// formset, a case assembled from a request of workbook and formset entries (the case wizard's and
// the batch actions'), the formset's printer settings, and the case name worked out from a
// formset's case name format.
#pragma once

#include <memory>
#include <string>

#include "document/DravelinDoc.h"

namespace document {

class DocNewCase {
 public:
  DocNewCase(CDravelinDoc& doc, DocState& state) : doc_(doc), state_(state) {}

  // The framework's new document: an empty case for the case wizard, else the default formset.
  bool OnNewDocument();
  // One default diagram, no attachments, a pending file when compound saving is on.
  bool NewEmptyCase();
  // A case from the installed formset whose file name (property 1) is the name.
  bool InitDravelinDocWithFormset(const std::wstring& name);
  // The request's workbook in the place of the document's, with its formset's settings; false
  // when no scene resulted or the pending file could not be made.
  bool InitFromRequest(const CNewCaseRequest& request);
  // The workbook assembled from the request's entries (the caller owns it), or none; the first
  // entry gives the formset file name and its printer settings text. The case wizard calls it.
  std::unique_ptr<kWrkBk> BuildWorkbookFromRequest(const CNewCaseRequest& request,
                                                   std::wstring& formsetFileName,
                                                   std::wstring& formsetPrintSettings);
  // Property 27 from the defaults, the user's settings for the formset and the formset's own.
  void ApplyFormsetPrintSettings(const std::wstring& formsetFileName,
                                 const std::wstring& formsetPrintSettings);

  // ---- The case name (DocNewCaseName.cpp) ----
  // The case name of the format (the formset master's "FsCaseNameFormat" when empty), made fit
  // for a file name: path separators, reserved and control characters go and the name is cut to
  // 200 characters. True when the name is not empty; a formula that does not evaluate leaves its
  // text in formulaError, names it could not resolve in referenceErrors.
  bool EvaluateNameFormula(const std::wstring& format, std::wstring& name,
                           std::wstring& referenceErrors, std::wstring& formulaError);

 private:
  CDravelinDoc& doc_;
  DocState& state_;
};

}  // namespace document
