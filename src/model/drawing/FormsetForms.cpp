// The forms half of the globals' formset services and its stand-in.
#include "model/drawing/FormsetForms.h"

#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "settings/FormsetServices.h"
#include "settings/Globals.h"

namespace {

// Until the document library installs the real services.
class NoFormsetForms : public kFormsetForms {
 public:
  std::shared_ptr<kDrawing> Qry_FormsetForm(kCaseDocument&, const std::wstring&) override {
    kFormsetServices::NotAvailable("kGlobals::Qry_FormsetForm");
    return nullptr;
  }
  std::shared_ptr<kWrkBk> Qry_FormGroupWorkbook(kCaseDocument&, const std::wstring&) override {
    kFormsetServices::NotAvailable("kGlobals::Qry_FormGroupWorkbook");
    return nullptr;
  }
};

}  // namespace

kFormsetForms& kFormsetForms::Of(kGlobals& globals) {
  if (auto* forms = dynamic_cast<kFormsetForms*>(&globals.Formsets())) return *forms;
  static NoFormsetForms none;
  return none;
}
