// What the globals answer about formsets, their edit tables and editing rules. Formsets are case
// documents, which live above this library: the document library installs the one
// implementation at start-up (kGlobals::SetFormsetServices). Without it every query gives its
// empty answer (null, empty text, 0, a failed result) and logs once that it is not available.
//
// Documents and tables handed out are shared: they stay valid for their holder after the globals
// clear or replace their lists.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/Result.h"

class kCaseDocument;
class kEditTable;

class kFormsetServices {
 public:
  virtual ~kFormsetServices() = default;

  // ---- Formsets of the globals ----
  // Deletes both lists (installed formsets and masters read from cases).
  virtual void ClearFormsets() = 0;
  // Refills the installed list from the formset folder.
  virtual void LoadFormsets() = 0;
  // Installed formsets; loads them first when the list is empty.
  [[nodiscard]] virtual int Qry_FormsetCount() = 0;
  // The formset master of the document (itself for a formset), or null.
  [[nodiscard]] virtual std::shared_ptr<kCaseDocument> Qry_FormsetMaster(kCaseDocument& doc,
                                                                         bool reload) = 0;
  // Whether the master came from the formset folder (not from a case's "FormsetMaster").
  [[nodiscard]] virtual bool IsInstalledFormset(const kCaseDocument& master) = 0;
  // The master's document property; empty without a master.
  [[nodiscard]] virtual std::wstring Qry_FormsetString(kCaseDocument& doc, std::uint16_t id) = 0;
  // One "setting" element directly under the root of the master's custom settings.
  [[nodiscard]] virtual std::wstring Qry_FormsetSetting(kCaseDocument& doc,
                                                        const std::wstring& name) = 0;
  // The import formset and its transform file; false when either is missing.
  virtual bool Qry_FormsetForDiagramWorkbookImport(std::wstring& name, std::wstring& path,
                                                   std::wstring& message) = 0;
  // The name of the case's formset master file (document property 1).
  [[nodiscard]] virtual std::wstring Qry_FsMasterFile(kCaseDocument& doc) = 0;

  // The forms of the formsets are the model's (model/drawing/FormsetForms.h): the installed
  // services answer them too.

  // Logs once for all formset services that they are not available (scope names the query).
  static void NotAvailable(std::string_view scope);

  // ---- Edit tables and editing rules ----
  // (declared by the table services below)
};
