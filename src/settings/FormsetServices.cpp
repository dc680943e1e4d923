// The globals' formset services and their stand-in.
#include "settings/FormsetServices.h"

#include <atomic>

#include "foundation/Log.h"
#include "settings/Globals.h"

namespace {

// Until the document library installs the real services.
class NoFormsetServices : public kFormsetServices {
 public:
  void ClearFormsets() override {}
  void LoadFormsets() override { NotAvailable("kGlobals::LoadFormsets"); }
  int Qry_FormsetCount() override {
    NotAvailable("kGlobals::Qry_FormsetCount");
    return 0;
  }
  std::shared_ptr<kCaseDocument> Qry_FormsetMaster(kCaseDocument&, bool) override {
    NotAvailable("kGlobals::Qry_FormsetMaster");
    return nullptr;
  }
  bool IsInstalledFormset(const kCaseDocument&) override { return false; }
  std::wstring Qry_FormsetString(kCaseDocument&, std::uint16_t) override {
    NotAvailable("kGlobals::Qry_FormsetString");
    return {};
  }
  std::wstring Qry_FormsetSetting(kCaseDocument&, const std::wstring&) override {
    NotAvailable("kGlobals::Qry_FormsetSetting");
    return {};
  }
  bool Qry_FormsetForDiagramWorkbookImport(std::wstring& name, std::wstring& path,
                                           std::wstring&) override {
    name.clear();
    path.clear();
    NotAvailable("kGlobals::Qry_FormsetForDiagramWorkbookImport");
    return false;
  }
  std::wstring Qry_FsMasterFile(kCaseDocument&) override {
    NotAvailable("kGlobals::Qry_FsMasterFile");
    return {};
  }
};

}  // namespace

void kFormsetServices::NotAvailable(std::string_view scope) {
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, scope, "formset services");
}

kFormsetServices& kGlobals::Formsets() {
  if (formsets_) return *formsets_;
  static NoFormsetServices none;
  return none;
}

void kGlobals::SetFormsetServices(std::shared_ptr<kFormsetServices> services) {
  formsets_ = std::move(services);
}
