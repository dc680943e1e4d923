// The forms of the formsets, which are drawings and workbooks of the model: the second half of
// the globals' formset services (settings/FormsetServices.h). The services the document library
// installs (kGlobals::SetFormsetServices) answer these too; without them each query gives null
// and logs once, with the other formset queries, that it is not available.
//
// Forms handed out are copies, the caller's alone.
#pragma once

#include <memory>
#include <string>

class kCaseDocument;
class kDrawing;
class kGlobals;
class kWrkBk;

class kFormsetForms {
 public:
  virtual ~kFormsetForms() = default;

  // A copy of the master's form of that name; null without one.
  [[nodiscard]] virtual std::shared_ptr<kDrawing> Qry_FormsetForm(kCaseDocument& doc,
                                                                  const std::wstring& name) = 0;
  // Copies of every form of the group; null when none.
  [[nodiscard]] virtual std::shared_ptr<kWrkBk> Qry_FormGroupWorkbook(
      kCaseDocument& doc, const std::wstring& group) = 0;

  // The globals' installed formset services as forms, else the stand-in.
  [[nodiscard]] static kFormsetForms& Of(kGlobals& globals);
};
