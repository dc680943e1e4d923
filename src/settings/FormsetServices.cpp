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
  std::shared_ptr<CDravelinDoc> Qry_FormsetMaster(CDravelinDoc&, bool) override {
    NotAvailable("kGlobals::Qry_FormsetMaster");
    return nullptr;
  }
  bool IsInstalledFormset(const CDravelinDoc&) override { return false; }
  std::wstring Qry_FormsetString(CDravelinDoc&, std::uint16_t) override {
    NotAvailable("kGlobals::Qry_FormsetString");
    return {};
  }
  std::wstring Qry_FormsetSetting(CDravelinDoc&, const std::wstring&) override {
    NotAvailable("kGlobals::Qry_FormsetSetting");
    return {};
  }
  std::shared_ptr<kDrawing> Qry_FormsetForm(CDravelinDoc&, const std::wstring&) override {
    NotAvailable("kGlobals::Qry_FormsetForm");
    return nullptr;
  }
  std::shared_ptr<kWrkBk> Qry_FormGroupWorkbook(CDravelinDoc&, const std::wstring&) override {
    NotAvailable("kGlobals::Qry_FormGroupWorkbook");
    return nullptr;
  }
  bool Qry_FormsetForDiagramWorkbookImport(std::wstring& name, std::wstring& path,
                                           std::wstring&) override {
    name.clear();
    path.clear();
    NotAvailable("kGlobals::Qry_FormsetForDiagramWorkbookImport");
    return false;
  }
  std::wstring Qry_FsMasterFile(CDravelinDoc&) override {
    NotAvailable("kGlobals::Qry_FsMasterFile");
    return {};
  }

 private:
  static void NotAvailable(std::string_view scope) {
    static std::atomic<bool> logged{false};
    Log::NotAvailableOnce(logged, scope, "formset services");
  }
};

}  // namespace

kFormsetServices& kGlobals::Formsets() {
  if (formsets_) return *formsets_;
  static NoFormsetServices none;
  return none;
}

void kGlobals::SetFormsetServices(std::shared_ptr<kFormsetServices> services) {
  formsets_ = std::move(services);
}
