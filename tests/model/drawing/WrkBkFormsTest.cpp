// The workbook's refresh of its form pages: only for cases, the rows of each page, then the form
// items' formulas compiled, notified, their rule dependents registered and their enable rules
// applied, pass after pass over all pages, and the neutral answers without form item services.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "model/DocumentHooks.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormHelper.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "settings/EditTableServices.h"
#include "settings/Globals.h"
#include "fw/core/XmlDocument.h"
#include "support/LogFile.h"

#include "FormItemFixture.h"

namespace model_drawing_wrk_bk_forms_test {
namespace {

constexpr std::uint16_t kPropRowHelpers = 1017;

// The type the document hook answers.
int g_docType = 0;

class WrkBkFormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterModelClasses();
    RegisterFormItemClasses();
    DocumentHooks::Get().docType = [](kCaseDocument*) { return g_docType; };
    g_docType = 7;

    // A: rows that the row helpers number, two items.
    a_ = AddPage(L"A", 1);
    Add(*a_->AddLayer(L"Form Rows"), Box(L"row box"));
    kLayer* entry = a_->AddLayer(L"Form Entry");
    Add(*entry, Named(L"a1"));
    Add(*entry, Named<kCfWrap>(L"plain"));
    Add(*entry, Named<fiDrView>(L"a2"));
    a_->GetFormHelper().RowHelpers().resize(2);
    // A diagram with form items is no form page.
    Add(*AddPage(L"D", 3)->AddLayer(L"Form Entry"), Named(L"d1"));
    // B: a form layout among its rows, so its "Form Entry" rows are laid out.
    b_ = AddPage(L"B", 1);
    kLayer* rows = b_->AddLayer(L"Form Rows");
    Add(*rows, Box(L"row box"));
    Add(*rows, Named<kFormLayout>(L"layout"));
    entry = b_->AddLayer(L"Form Entry");
    Add(*entry, Row(L"1", 10));
    entry->Manager().Members().back()->SetProperty(kShape::kPropName, L"r1");
    Add(*entry, Named(L"b1"));
    // C: an empty "Form Rows" layer and no "Form Entry" layer.
    c_ = AddPage(L"C", 1);
    c_->AddLayer(L"Form Rows");
  }
  void TearDown() override { DocumentHooks::Get().docType = nullptr; }

  kDrawing* AddPage(const wchar_t* name, int type) {
    auto page =
        std::make_unique<kDrawing>(name, kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
    page->SetPropertyInt(kWrkBk::kPropSceneType, type);
    kDrawing* added = page.get();
    workbook_.AppendScene(std::move(page));
    return added;
  }
  // The model never looks into the document; any address stands for one.
  kCaseDocument* Document() { return reinterpret_cast<kCaseDocument*>(&documentStandIn_); }

  int documentStandIn_ = 0;
  kWrkBk workbook_;
  kDrawing* a_ = nullptr;
  kDrawing* b_ = nullptr;
  kDrawing* c_ = nullptr;
};

TEST_F(WrkBkFormsTest, EveryPassGoesOverAllFormPagesBeforeTheNext) {
  RecordingFormItemServices services;
  const test::LogCapture log;
  workbook_.RefreshFormRows(Document());

  // B's rows are laid out (qualified under a root) before its items are prepared.
  EXPECT_EQ(services.calls,
            (std::vector<std::wstring>{
                L"prepare A:a1", L"prepare A:a2", L"qualify  1/1 -1", L"prepare B:r1",
                L"prepare B:b1", L"notify A:a1", L"notify A:a2", L"notify B:r1", L"notify B:b1",
                L"enable A:a1", L"enable A:a2", L"enable B:r1", L"enable B:b1"}));
  ASSERT_EQ(services.handed.size(), 12u);
  for (std::size_t i = 0; i < services.handed.size(); ++i) {
    const kParentResources& handed = services.handed[i];
    kDrawing* page = (i % 4) < 2 ? a_ : b_;
    EXPECT_EQ(handed.document, Document()) << i;
    EXPECT_EQ(handed.workbook, &workbook_) << i;
    EXPECT_EQ(handed.drawing, page) << i;
    EXPECT_EQ(handed.layer, page->FindLayerByName(L"Form Entry")) << i;
  }

  // A counts its row helpers; B lays out its rows; C's empty rows layer counts nothing.
  EXPECT_EQ(a_->Qry_Property(kPropRowHelpers), L"2");
  EXPECT_EQ(b_->Qry_Property(kPropRowHelpers), L"");
  EXPECT_EQ(c_->Qry_Property(kPropRowHelpers), L"");
  EXPECT_EQ(log.Count(Log::kWrn, "kWrkBk::RefreshFormRows", "not available"), 0);
}

TEST_F(WrkBkFormsTest, RowHelpersAreCountedWhenThePageHasNone) {
  a_->GetFormHelper().RowHelpers().clear();
  workbook_.RefreshFormRows(Document());
  EXPECT_EQ(a_->Qry_Property(kPropRowHelpers), L"0");
}

TEST_F(WrkBkFormsTest, OnlyCasesAreRefreshed) {
  RecordingFormItemServices services;
  for (const int type : {0, 1, 2, 6, 8}) {
    g_docType = type;
    workbook_.RefreshFormRows(Document());
  }
  g_docType = 7;
  workbook_.RefreshFormRows(nullptr);
  DocumentHooks::Get().docType = nullptr;
  workbook_.RefreshFormRows(Document());
  EXPECT_TRUE(services.calls.empty());
  EXPECT_EQ(a_->Qry_Property(kPropRowHelpers), L"");
}

TEST_F(WrkBkFormsTest, WithoutServicesThePassesDoNothingAndSayItOnce) {
  const test::LogCapture log;
  workbook_.RefreshFormRows(Document());
  workbook_.RefreshFormRows(Document());
  EXPECT_EQ(a_->Qry_Property(kPropRowHelpers), L"2");
  for (const char* scope :
       {"formItem::PrepareFormula", "formItem::NotifyFormula", "formItem::ApplyEnableRule"}) {
    EXPECT_EQ(log.Count(Log::kWrn, scope, "form items not available"), 1) << scope;
  }
}

// The formset's rules: "Two" has two child rulesets, "One" is a ruleset itself.
class RuleTables : public kEditTableServices {
 public:
  RuleTables() {
    static_cast<void>(rules_.SetDoc(
        LR"(<Rules><Ruleset Name="Two"><Ruleset Action="protect"><Rule Dep="b1"/></Ruleset>)"
        LR"(<Ruleset Action="setprop"/></Ruleset>)"
        LR"(<Ruleset Name="One" Action="unprotect"><Rule Dep="a1"/></Ruleset></Rules>)"));
  }
  kResult Qry_SystemTableByName(const std::wstring&, std::shared_ptr<kEditTable>&) override {
    return KRESULT(0, "RuleTables");
  }
  kResult Qry_SystemTableByProperty(std::uint16_t, std::shared_ptr<kEditTable>&) override {
    return KRESULT(0, "RuleTables");
  }
  void ClearFormsetTables() override {}
  void LoadFormsetTables(kCaseDocument&) override {}
  kResult Qry_EditTableByName(const kParentResources&, const std::wstring&,
                              std::shared_ptr<kEditTable>&) override {
    return KRESULT(0, "RuleTables");
  }
  kResult Qry_XrefTableName(const kParentResources&, const std::wstring&, std::wstring&) override {
    return KRESULT(0, "RuleTables");
  }
  kResult Qry_DynamicTableByName(const kParentResources&, const std::wstring&,
                                 std::shared_ptr<kEditTable>&) override {
    return KRESULT(0, "RuleTables");
  }
  kResult Qry_EditingRule(kCaseDocument&, const std::wstring& ruleSet,
                          fw::XmlDocument*& rules) override {
    rules = EnterRuleSet(rules_, ruleSet) ? &rules_ : nullptr;
    return KRESULT(rules != nullptr ? 1 : 0, "RuleTables");
  }
  void CopyFormsetTablesXsd() override {}

 private:
  fw::XmlDocument rules_;
};

TEST_F(WrkBkFormsTest, RuleDependentsAreRegisteredForEveryPageBeforeTheRulesApply) {
  kGlobals globals;
  globals.SetEditTableServices(std::make_shared<RuleTables>());
  kLayer& entryA = *a_->FindLayerByName(L"Form Entry");
  entryA.Manager().Members().front()->SetProperty(1107, L"Two");
  entryA.Manager().Members().back()->SetProperty(1107, L"Missing");
  b_->FindLayerByName(L"Form Entry")->Manager().Members().back()->SetProperty(1107, L"One");
  RecordingFormItemServices services;
  workbook_.RefreshFormRows(Document());

  const std::vector<std::wstring> tail(services.calls.begin() + 9, services.calls.end());
  EXPECT_EQ(tail, (std::vector<std::wstring>{L"register protect A:a1", L"register setprop A:a1",
                                             L"register unprotect B:b1", L"enable A:a1",
                                             L"enable A:a2", L"enable B:r1", L"enable B:b1"}));
}

}  // namespace
}  // namespace model_drawing_wrk_bk_forms_test
