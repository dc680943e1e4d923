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

#include "foundation/Result.h"

class CDravelinDoc;
class kDrawing;
class kEditTable;
class kWrkBk;
struct kParentResources;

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
  [[nodiscard]] virtual std::shared_ptr<CDravelinDoc> Qry_FormsetMaster(CDravelinDoc& doc,
                                                                        bool reload) = 0;
  // Whether the master came from the formset folder (not from a case's "FormsetMaster").
  [[nodiscard]] virtual bool IsInstalledFormset(const CDravelinDoc& master) = 0;
  // The master's document property; empty without a master.
  [[nodiscard]] virtual std::wstring Qry_FormsetString(CDravelinDoc& doc, std::uint16_t id) = 0;
  // One "setting" element directly under the root of the master's custom settings.
  [[nodiscard]] virtual std::wstring Qry_FormsetSetting(CDravelinDoc& doc,
                                                        const std::wstring& name) = 0;
  // A copy of the master's form of that name, the caller's alone; null without one.
  [[nodiscard]] virtual std::shared_ptr<kDrawing> Qry_FormsetForm(CDravelinDoc& doc,
                                                                  const std::wstring& name) = 0;
  // Copies of every form of the group, the caller's alone; null when none.
  [[nodiscard]] virtual std::shared_ptr<kWrkBk> Qry_FormGroupWorkbook(
      CDravelinDoc& doc, const std::wstring& group) = 0;
  // The import formset and its transform file; false when either is missing.
  virtual bool Qry_FormsetForDiagramWorkbookImport(std::wstring& name, std::wstring& path,
                                                   std::wstring& message) = 0;
  // The name of the case's formset master file (document property 1).
  [[nodiscard]] virtual std::wstring Qry_FsMasterFile(CDravelinDoc& doc) = 0;

  // ---- Edit tables and editing rules ----
  // (declared by the table services below)
};
