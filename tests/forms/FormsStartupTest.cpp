// The forms start-up: the model and the case document reach the item classes through the
// installed services (formula refresh of a case, the case-name formula).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/DocTestSupport.h"
#include "document/DravelinDoc.h"
#include "forms/FormItem.h"
#include "forms/FormsInstall.h"
#include "forms/formula/FtFormula.h"
#include "forms/items/fiText.h"
#include "model/cmd/ParentResources.h"
#include "foundation/XmlReader.h"
#include "fw/core/RuntimeClass.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormItemServices.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"

namespace forms_forms_startup_test {
namespace {

// Case() has to run before Text(), because Text() adds to layer_, which stays null until Case()
// has built the page. SetUp() runs before each test, so both install calls must bear being
// repeated in one process.
class FormsStartup : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFormItems();
    CDravelinDoc::InstallModelHooks();
  }

  // A case whose form page "Incident" holds the items.
  std::unique_ptr<CDravelinDoc> Case() {
    auto doc = std::make_unique<CDravelinDoc>();
    auto page = test::MakeScene(L"Incident", kDrawing::kKindForm);
    // page_ and layer_ are taken before the move empties page. They own nothing and hold good only
    // as long as the document returned here lives.
    layer_ = page->AddLayer(std::make_unique<kLayer>(L"Form Entry"));
    page_ = page.get();
    doc->GetWorkbook()->AppendScene(std::move(page));
    doc->SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeCase);
    return doc;
  }

  fiText* Text(const std::wstring& name, const std::wstring& text, const std::wstring& formula) {
    auto item = std::make_unique<fiText>(kRect(SPoint(0, 0), 100, 40, 0.0), name);
    item->SetItemText(text);
    item->SetProperty(formItem::kPropFormula, formula);
    // The raw pointer is read before AddShape() takes the item over; tests use it but must not
    // delete it.
    fiText* raw = item.get();
    layer_->AddShape(std::move(item), 0);
    return raw;
  }

  // environment_ is built from tree_, so tree_ is declared first and destroyed last.
  test::TempTree tree_;
  test::DocumentEnvironment environment_{tree_};
  kDrawing* page_ = nullptr;
  kLayer* layer_ = nullptr;
};

TEST_F(FormsStartup, RegistersEveryItemClassAndTheServices) {
  EXPECT_NE(kFormItemServices::Get(), nullptr);
  for (const char* name : {"formItem", "fiText", "fiRichText", "fiCombo", "fiCBox", "fiEvidLink",
                           "fiLtSeq", "fiBtn", "fiDrView", "fiFormRow", "fiHighlightRgn"}) {
    SCOPED_TRACE(name);
    const fw::RuntimeClass* cls = fw::FindRuntimeClass(name);
    // Stops the test at the first missing class, since the next check reads through cls.
    ASSERT_NE(cls, nullptr);
    EXPECT_NE(cls->create, nullptr);
  }
}

TEST_F(FormsStartup, TheLayerReadsItsFormValuesThroughTheInstalledServices) {
  std::unique_ptr<CDravelinDoc> doc = Case();
  fiText* driver = Text(L"Driver", L"", L"");
  driver->Exec_SaveOriginalProps();
  CXmlReader reader;
  ASSERT_TRUE(reader.OpenString(
      L"<AllForm><Driver datatype=\"fiText\"><value>Ann</value></Driver></AllForm>"));
  // The layer reads from the element the reader stands on; below it, the element name Driver picks
  // the item of that name.
  ASSERT_TRUE(reader.Doc().FindElem(L"AllForm"));
  kParentResources resources;
  resources.document = doc.get();
  resources.workbook = doc->GetWorkbook();
  resources.drawing = page_;
  resources.layer = layer_;
  layer_->LoadFormValuesFromXml(reader, doc->GetWorkbook(), page_, &resources);
  EXPECT_EQ(driver->Qry_Text(), L"Ann");
}

TEST_F(FormsStartup, RefreshFormRowsCompilesAndRegistersTheFormulas) {
  std::unique_ptr<CDravelinDoc> doc = Case();
  // Worked through: x is 2, y becomes 2 + 3 = 5 and z 5 * 2 = 10, so z comes out right only if y's
  // formula is evaluated for it.
  fiText* x = Text(L"x", L"2", L"");
  fiText* y = Text(L"y", L"", L"=add(x,3)");
  fiText* z = Text(L"z", L"", L"=mul(y,2)");
  doc->GetWorkbook()->RefreshFormRows(doc.get());
  ASSERT_NE(y->CompiledFormula(), nullptr);
  ASSERT_NE(z->CompiledFormula(), nullptr);
  kParentResources resources;
  resources.document = doc.get();
  resources.workbook = doc->GetWorkbook();
  resources.drawing = page_;
  EXPECT_EQ(z->Qry_ValueText(&resources, L""), L"10");
  // x's dependents are y directly and z through y.
  ASSERT_EQ(x->Dependents().size(), 2u);
  EXPECT_EQ(x->Dependents()[0].itemId, y->Qry_Id());
  EXPECT_EQ(x->Dependents()[1].itemId, z->Qry_Id());
}

TEST_F(FormsStartup, TheCaseNameFormulaIsComputedOnATemporaryPage) {
  std::unique_ptr<CDravelinDoc> doc = Case();
  Text(L"Unit", L"Engine  7", L"");
  // Counted up front to show that neither the successful nor the failing evaluation leaves its
  // temporary page in the workbook.
  const std::size_t scenes = doc->GetWorkbook()->Scenes().GetCount();
  std::wstring name = L"kept";
  std::wstring referenceErrors;
  std::wstring formulaError;
  EXPECT_TRUE(doc->EvaluateNameFormula(L"=concat(\"Case \",Incident!Unit)", name, referenceErrors,
                                       formulaError));
  // The joined text is "Case Engine  7"; the single and the double blank each come out as one
  // hyphen.
  EXPECT_EQ(name, L"Case-Engine-7");
  EXPECT_EQ(formulaError, L"");
  EXPECT_EQ(doc->GetWorkbook()->Scenes().GetCount(), scenes);

  name = L"kept";
  // sub gets one operand instead of two, so the call returns false and the reason arrives in
  // formulaError.
  EXPECT_FALSE(doc->EvaluateNameFormula(L"=sub(1)", name, referenceErrors, formulaError));
  EXPECT_EQ(formulaError, L"The sub operation requires 2 operands");
  EXPECT_EQ(doc->GetWorkbook()->Scenes().GetCount(), scenes);
}

}  // namespace
}  // namespace forms_forms_startup_test
