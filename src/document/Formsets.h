// The globals' formsets: the installed formsets of the formset folder and the masters read from
// cases, and the answers about a case's formset. Installed into the globals at start-up
// (InstallFormsetServices). Masters are shared: a holder keeps its document after the lists
// are cleared. A formset asked for its own master answers itself, which stays its caller's.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/drawing/FormsetForms.h"
#include "settings/FormsetServices.h"

class CDravelinDoc;
class kGlobals;

class kFormsets : public kFormsetServices, public kFormsetForms {
 public:
  explicit kFormsets(kGlobals& globals) : globals_(globals) {}

  void ClearFormsets() override;
  void LoadFormsets() override;
  [[nodiscard]] int Qry_FormsetCount() override;
  [[nodiscard]] std::shared_ptr<kCaseDocument> Qry_FormsetMaster(kCaseDocument& doc,
                                                                 bool reload) override;
  // The same for a document of this library, as itself.
  [[nodiscard]] std::shared_ptr<CDravelinDoc> Qry_FormsetMaster(CDravelinDoc& doc, bool reload);
  [[nodiscard]] bool IsInstalledFormset(const kCaseDocument& master) override;
  [[nodiscard]] std::wstring Qry_FormsetString(kCaseDocument& doc, std::uint16_t id) override;
  [[nodiscard]] std::wstring Qry_FormsetSetting(kCaseDocument& doc,
                                                const std::wstring& name) override;
  [[nodiscard]] std::shared_ptr<kDrawing> Qry_FormsetForm(kCaseDocument& doc,
                                                          const std::wstring& name) override;
  [[nodiscard]] std::shared_ptr<kWrkBk> Qry_FormGroupWorkbook(kCaseDocument& doc,
                                                              const std::wstring& group) override;
  bool Qry_FormsetForDiagramWorkbookImport(std::wstring& name, std::wstring& path,
                                           std::wstring& message) override;
  [[nodiscard]] std::wstring Qry_FsMasterFile(kCaseDocument& doc) override;

  // Refills the installed list alone: the lazy loads keep the masters read from cases, which a
  // full LoadFormsets would drop.
  void LoadInstalled();

  [[nodiscard]] const std::vector<std::shared_ptr<CDravelinDoc>>& Installed() const {
    return installed_;
  }
  [[nodiscard]] const std::vector<std::shared_ptr<CDravelinDoc>>& Embedded() const {
    return embedded_;
  }

 private:
  kGlobals& globals_;
  std::vector<std::shared_ptr<CDravelinDoc>> installed_;
  std::vector<std::shared_ptr<CDravelinDoc>> embedded_;
};

// The name a formset is listed under for new cases: its description, else its file name
// (FsMasterFile) without the extension.
[[nodiscard]] std::wstring FormsetListName(const CDravelinDoc& formset);

// Puts the document library's services into the globals: the formsets, and their edit tables
// and editing rules.
void InstallFormsetServices(kGlobals& globals);
