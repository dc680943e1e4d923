// Formset services that answer nothing: one installed formset, no master, no forms, no
// workbooks. Tests derive from it and answer what they need.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "model/drawing/FormsetForms.h"
#include "settings/FormsetServices.h"

namespace test {

class FormsetServicesStub : public kFormsetServices, public kFormsetForms {
 public:
  void ClearFormsets() override {}
  void LoadFormsets() override {}
  int Qry_FormsetCount() override { return 1; }
  std::shared_ptr<kCaseDocument> Qry_FormsetMaster(kCaseDocument& /*doc*/,
                                                   bool /*reload*/) override {
    return nullptr;
  }
  bool IsInstalledFormset(const kCaseDocument& /*master*/) override { return true; }
  std::wstring Qry_FormsetString(kCaseDocument& /*doc*/, std::uint16_t /*id*/) override {
    return {};
  }
  std::wstring Qry_FormsetSetting(kCaseDocument& /*doc*/, const std::wstring& /*name*/) override {
    return {};
  }
  std::shared_ptr<kDrawing> Qry_FormsetForm(kCaseDocument& /*doc*/,
                                            const std::wstring& /*name*/) override {
    return nullptr;
  }
  std::shared_ptr<kWrkBk> Qry_FormGroupWorkbook(kCaseDocument& /*doc*/,
                                                const std::wstring& /*group*/) override {
    return nullptr;
  }
  bool Qry_FormsetForDiagramWorkbookImport(std::wstring& /*name*/, std::wstring& /*path*/,
                                           std::wstring& /*message*/) override {
    return false;
  }
  std::wstring Qry_FsMasterFile(kCaseDocument& /*doc*/) override { return {}; }
};

// Services whose formset master is the given document (the one whose workbook holds the
// template pages), for every document asked about.
class MasterFormsets : public FormsetServicesStub {
 public:
  explicit MasterFormsets(std::shared_ptr<CDravelinDoc> master) : master_(std::move(master)) {}
  std::shared_ptr<kCaseDocument> Qry_FormsetMaster(kCaseDocument& /*doc*/,
                                                   bool /*reload*/) override {
    return master_;
  }

 protected:
  std::shared_ptr<CDravelinDoc> master_;
};

// As MasterFormsets, the formset strings being the master's properties.
class MasterStringFormsets : public MasterFormsets {
 public:
  using MasterFormsets::MasterFormsets;
  std::wstring Qry_FormsetString(kCaseDocument& /*doc*/, std::uint16_t id) override {
    return master_->GetProperty(id);
  }
};

}  // namespace test
