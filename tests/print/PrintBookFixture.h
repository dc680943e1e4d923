// What the print book tests build on: the model, the form items and the document hooks
// installed, an empty settings profile, formset services answering from forms the test puts in
// (recording each form asked for and the document properties the asking document had), and a
// case document with builders of its scenes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "forms/FormsInstall.h"
#include "forms/items/fiDrView.h"
#include "forms/items/fiText.h"
#include "fw/core/Profile.h"
#include "model/ModelHooks.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/geom/Rect.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleText.h"
#include "print/PrintContext.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "support/FormsetServicesStub.h"
#include "support/FormText.h"
#include "support/PrivateCups.h"
#include "support/TempTree.h"
#include "print/WrkBkPrint.h"

namespace test {

// One page unit is a thousandth of an inch on paper and in the world.
inline const kScale kPrintPageScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 1000);

// A form request as the services saw it.
struct FormRequest {
  std::wstring name;
  std::wstring docType;     // property 22 of the asking document
  std::wstring masterFile;  // property 1 of the asking document
};

class PrintFormsets : public FormsetServicesStub {
 public:
  std::shared_ptr<kDrawing> Qry_FormsetForm(kCaseDocument& handle,
                                            const std::wstring& name) override {
    CDravelinDoc& doc = CDravelinDoc::From(handle);
    requests.push_back(
        {name, doc.GetProperty(docprop::kDocType), doc.GetProperty(docprop::kFsMasterFile)});
    const auto found = forms.find(name);
    if (found == forms.end()) return nullptr;
    std::unique_ptr<kShape> copy = found->second->Clone(nullptr);
    return std::shared_ptr<kDrawing>(static_cast<kDrawing*>(copy.release()));
  }

  // The formset master a test gives (its forms as well); none by default.
  std::shared_ptr<kCaseDocument> Qry_FormsetMaster(kCaseDocument& /*doc*/,
                                                   bool /*reload*/) override {
    return master;
  }

  std::map<std::wstring, std::unique_ptr<kDrawing>> forms;
  std::vector<FormRequest> requests;
  std::shared_ptr<CDravelinDoc> master;
};

// The builders are public so that tables of cases can use them.
class PrintBookTest : public ::testing::Test {
 public:
  void SetUp() override {
    fw::Profile::SetPath(tree_.WriteFile("app.ini", ""));
    settings_ = std::make_unique<CKVSettings>();
    InstallModelHooks();
    InstallFormItems();
    CDravelinDoc::InstallModelHooks();
    globals_.SetFormsetServices(formsets_);
    context_.document = &document_;
    context_.workbook = document_.GetWorkbook();
  }
  void TearDown() override { fw::Profile::SetPath(L""); }

  kWrkBk& Case() { return *document_.GetWorkbook(); }

  // A page of the kind with a box on a layer of the name, so that its extent is not empty.
  static std::unique_ptr<kDrawing> NewPage(const std::wstring& name, int kind) {
    auto page = std::make_unique<kDrawing>(name, kPrintPageScale);
    page->SetPropertyInt(kDrawing::kPropSceneKind, kind);
    return page;
  }
  static kShape* AddBox(kDrawing& page, const std::wstring& layer, const SPoint& centre,
                        std::int32_t width, std::int32_t height) {
    kLayer* target = page.FindLayerByName(layer);
    if (target == nullptr) target = page.AddLayer(layer);
    auto box = std::make_unique<kCfWrap>(centre, width, height);
    kShape* raw = box.get();
    target->AddShape(std::move(box), 0);
    return raw;
  }
  // A letter page's frame on "Form Lines", from the origin down.
  static void AddPageFrame(kDrawing& page) {
    AddBox(page, L"Form Lines", SPoint(4250, -5500), 8500, 11000);
  }
  kDrawing* AddDiagram(const std::wstring& name) {
    auto page = NewPage(name, 2);
    AddBox(*page, L"Drawing", SPoint(0, 0), 2000, 1000);
    kDrawing* raw = page.get();
    Case().AppendScene(std::move(page));
    return raw;
  }
  kDrawing* AddForm(std::unique_ptr<kDrawing> page) {
    kDrawing* raw = page.get();
    Case().AppendScene(std::move(page));
    return raw;
  }
  static std::unique_ptr<kDrawing> NewForm(const std::wstring& name) {
    auto page = NewPage(name, kDrawing::kKindForm);
    AddPageFrame(*page);
    page->AddLayer(L"Form Entry");
    return page;
  }
  static fiText* AddText(kDrawing& page, const std::wstring& name, const kRect& rect,
                         const std::wstring& text) {
    return test::AddFormText(*page.FindLayerByName(L"Form Entry"), name, rect, text);
  }
  static fiDrView* AddView(kDrawing& page, const std::wstring& name, const kRect& rect,
                           const std::wstring& scene) {
    auto view = std::make_unique<fiDrView>(rect, name);
    view->SetProperty(kWrkBk::kPropLinkScene, scene);
    fiDrView* raw = view.get();
    page.FindLayerByName(L"Form Entry")->AddShape(std::move(view), 0);
    return raw;
  }
  void AddFormsetForm(std::unique_ptr<kDrawing> form) {
    std::wstring name = form->GetName();
    formsets_->forms[name] = std::move(form);
  }

  // Composes the book; the result's code.
  int Compose() {
    kResult result = KRESULT(0, "PrintBookTest");
    print::Qry_PrintBook(Case(), result, context_, [this] { ++progressCalls_; });
    visibleMessages_ = 0;
    for (const auto& entry : result.Entries()) visibleMessages_ += entry.visible ? 1 : 0;
    return result.Code();
  }
  std::vector<std::wstring> BookPageNames() const {
    std::vector<std::wstring> names;
    if (context_.printBook) names = context_.printBook->Qry_SceneNames();
    return names;
  }

  TempTree tree_;
  // The book is measured on the reference printer: no printer of the machine takes part.
  NoPrinters noPrinters_{tree_.Root()};
  std::unique_ptr<CKVSettings> settings_;
  kGlobals globals_;
  std::shared_ptr<PrintFormsets> formsets_ = std::make_shared<PrintFormsets>();
  CDravelinDoc document_;
  kPrintContext context_;
  int progressCalls_ = 0;
  int visibleMessages_ = 0;
};

}  // namespace test
