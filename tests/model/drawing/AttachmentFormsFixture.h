// What the attachments' form pages need of the globals, for tests: formset services that answer
// the master's properties and copies of its forms, and table services whose system tables are
// the ones the program ships (resources/System/tvptables.txt, read as the program reads them).
// Forms are drawings with a "Form Entry" layer of named plain members, which take a text as a
// form's text items do.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TestTreePaths.h"
#include "foundation/CaseDocument.h"
#include "foundation/Result.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormsetForms.h"
#include "model/drawing/Layer.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleText.h"
#include "settings/EditTableServices.h"
#include "settings/FormsetServices.h"
#include "support/EnvVar.h"

namespace test {

// A case document no library looks into.
class StandInDocument : public kCaseDocumentOf<StandInDocument> {};

// A formset master with its document properties and its forms.
class MasterForms : public kFormsetServices, public kFormsetForms {
 public:
  std::map<std::uint16_t, std::wstring> properties;
  std::map<std::wstring, std::shared_ptr<kDrawing>> forms;

  void ClearFormsets() override {}
  void LoadFormsets() override {}
  int Qry_FormsetCount() override { return 1; }
  std::shared_ptr<kCaseDocument> Qry_FormsetMaster(kCaseDocument& /*doc*/, bool) override {
    return nullptr;
  }
  bool IsInstalledFormset(const kCaseDocument& /*master*/) override { return true; }
  std::wstring Qry_FormsetString(kCaseDocument& /*doc*/, std::uint16_t id) override {
    const auto found = properties.find(id);
    return found != properties.end() ? found->second : std::wstring();
  }
  std::wstring Qry_FormsetSetting(kCaseDocument& /*doc*/, const std::wstring&) override {
    return {};
  }
  bool Qry_FormsetForDiagramWorkbookImport(std::wstring&, std::wstring&, std::wstring&) override {
    return false;
  }
  std::wstring Qry_FsMasterFile(kCaseDocument& /*doc*/) override { return {}; }
  std::shared_ptr<kDrawing> Qry_FormsetForm(kCaseDocument& /*doc*/,
                                            const std::wstring& name) override {
    const auto found = forms.find(name);
    if (found == forms.end()) return nullptr;
    auto copy = std::make_shared<kDrawing>();
    copy->Assign(*found->second);
    return copy;
  }
  std::shared_ptr<kWrkBk> Qry_FormGroupWorkbook(kCaseDocument&, const std::wstring&) override {
    return nullptr;
  }
};

// The system tables of the source tree's program folder; every other table query fails.
class ShippedSystemTables : public kEditTableServices {
 public:
  kResult Qry_SystemTableByName(const std::wstring& name,
                                std::shared_ptr<kEditTable>& table) override {
    return tables_.Qry_TableByName(name, table);
  }
  kResult Qry_SystemTableByProperty(std::uint16_t id, std::shared_ptr<kEditTable>& table) override {
    return tables_.Qry_TableByProperty(id, table);
  }
  void ClearFormsetTables() override {}
  void LoadFormsetTables(kCaseDocument&) override {}
  kResult Qry_EditTableByName(const kParentResources&, const std::wstring&,
                              std::shared_ptr<kEditTable>&) override {
    return KRESULT(0, "ShippedSystemTables");
  }
  kResult Qry_XrefTableName(const kParentResources&, const std::wstring&, std::wstring&) override {
    return KRESULT(0, "ShippedSystemTables");
  }
  kResult Qry_DynamicTableByName(const kParentResources&, const std::wstring&,
                                 std::shared_ptr<kEditTable>&) override {
    return KRESULT(0, "ShippedSystemTables");
  }
  kResult Qry_EditingRule(kCaseDocument&, const std::wstring&, fw::XmlDocument*& rules) override {
    rules = nullptr;
    return KRESULT(0, "ShippedSystemTables");
  }
  void CopyFormsetTablesXsd() override {}

 private:
  // The shipped program folder's "System" is resources/System of the source tree.
  EnvVar programDir_{"PYRELTA_PROGRAM_DIR", PYR_SOURCE_TREE "/resources"};
  kSystemEditTables tables_;
};

// A form page of that name whose "Form Entry" layer holds a plain member per item name, without
// a text style.
inline std::shared_ptr<kDrawing> MetadataForm(const std::wstring& name,
                                              const std::vector<std::wstring>& items) {
  auto page =
      std::make_shared<kDrawing>(name, kScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 1000));
  page->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
  kLayer* entry = page->AddLayer(L"Form Entry");
  std::int32_t y = 0;
  for (const std::wstring& item : items) {
    auto member = std::make_unique<kCfWrap>(SPoint{1000, y -= 500}, 2000, 400);
    member->SetProperty(kShape::kPropName, item);
    entry->AddShape(std::move(member), 0);
  }
  return page;
}

// The text of the page's "Form Entry" member of that name; nullopt while it has no text style
// (no text was ever set) or there is no such member.
inline std::optional<std::wstring> ItemText(kDrawing& page, const std::wstring& item) {
  kLayer* entry = page.FindLayerByName(L"Form Entry");
  if (entry == nullptr) return std::nullopt;
  for (const auto& member : entry->Manager().Members()) {
    if (member->Qry_Property(kShape::kPropName) != item) continue;
    const ksText* node = member->GetStyle().Qry_Text();
    if (node == nullptr) return std::nullopt;
    return node->TheText;
  }
  return std::nullopt;
}

}  // namespace test
