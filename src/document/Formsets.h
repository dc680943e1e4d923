// The globals' formsets: the installed formsets of the formset folder and the masters read from
// cases, and the answers about a case's formset. Installed into the globals at start-up
// (InstallFormsetServices). Masters are shared: a holder keeps its document after the lists
// are cleared. A formset asked for its own master answers itself, which stays its caller's.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "settings/FormsetServices.h"

class kGlobals;

class kFormsets : public kFormsetServices {
 public:
  explicit kFormsets(kGlobals& globals) : globals_(globals) {}

  void ClearFormsets() override;
  void LoadFormsets() override;
  [[nodiscard]] int Qry_FormsetCount() override;
  [[nodiscard]] std::shared_ptr<CDravelinDoc> Qry_FormsetMaster(CDravelinDoc& doc,
                                                                bool reload) override;
  [[nodiscard]] bool IsInstalledFormset(const CDravelinDoc& master) override;
  [[nodiscard]] std::wstring Qry_FormsetString(CDravelinDoc& doc, std::uint16_t id) override;
  [[nodiscard]] std::wstring Qry_FormsetSetting(CDravelinDoc& doc,
                                                const std::wstring& name) override;
  [[nodiscard]] std::shared_ptr<kDrawing> Qry_FormsetForm(CDravelinDoc& doc,
                                                          const std::wstring& name) override;
  [[nodiscard]] std::shared_ptr<kWrkBk> Qry_FormGroupWorkbook(CDravelinDoc& doc,
                                                              const std::wstring& group) override;
  bool Qry_FormsetForDiagramWorkbookImport(std::wstring& name, std::wstring& path,
                                           std::wstring& message) override;
  [[nodiscard]] std::wstring Qry_FsMasterFile(CDravelinDoc& doc) override;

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
