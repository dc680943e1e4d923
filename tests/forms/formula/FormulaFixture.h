// A workbook of form pages, each with a "Form Entry" layer, and named form items whose value is
// their text, for the tests of formulas and references.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "forms/FormItem.h"
#include "forms/FormsInstall.h"
#include "forms/formula/FtFormula.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/geom/Rect.h"

namespace test {

class FormulaTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallFormItems(); }

  // A form page at the end of the workbook.
  kDrawing* AddPage(std::wstring_view name, std::wstring_view nameInFormset = {}) {
    auto page = std::make_unique<kDrawing>(std::wstring(name), scale_);
    page->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
    page->SetProperty(kWrkBk::kPropNameInFormset, nameInFormset);
    page->AddLayer(std::make_unique<kLayer>(L"Form Entry"));
    kDrawing* raw = page.get();
    workbook_.AppendScene(std::move(page));
    return raw;
  }

  static kLayer& Entry(kDrawing& page) { return *page.FindLayerByName(L"Form Entry"); }

  // A form item of the name whose value is the text.
  static formItem* AddItem(kDrawing& page, std::wstring_view name, std::wstring_view value = {}) {
    auto item = std::make_unique<formItem>(kRect(SPoint{0, 0}, 100, 40, 0.0), name);
    if (!value.empty()) SetValue(*item, value);
    formItem* raw = item.get();
    Entry(page).AddShape(std::move(item), 0);
    return raw;
  }

  static void SetValue(formItem& item, std::wstring_view value) {
    item.SetItemText(std::wstring(value));
  }

  kParentResources Resources(kDrawing& page) {
    kParentResources resources;
    resources.workbook = &workbook_;
    resources.drawing = &page;
    resources.layer = &Entry(page);
    return resources;
  }

  // The formula compiled for the item on its page; the error receives the message.
  std::unique_ptr<ftFormula> Compile(kDrawing& page, formItem& item, const std::wstring& text,
                                     std::wstring& error) {
    auto formula = std::make_unique<ftFormula>();
    kParentResources resources = Resources(page);
    if (formula->Parse(text, &resources, &item, error) == 0) return nullptr;
    return formula;
  }

  // The value of the compiled formula on the page; "<failed>" when the evaluation fails.
  std::wstring Evaluate(kDrawing& page, ftFormula& formula) {
    kParentResources resources = Resources(page);
    std::wstring value;
    if (formula.Evaluate(&resources, value) == 0) return L"<failed>";
    return value;
  }

  // The item's Formula prepared on its page; false with the message.
  bool Prepare(kDrawing& page, formItem& item, const std::wstring& text, std::wstring& error) {
    item.SetProperty(formItem::kPropFormula, text);
    kParentResources resources = Resources(page);
    return item.PrepareFormula(&resources, error);
  }

  std::wstring ValueText(kDrawing& page, formItem& item, const std::wstring& modifier = {}) {
    kParentResources resources = Resources(page);
    return item.Qry_ValueText(&resources, modifier);
  }

  kScale scale_{kScale::kPaperInch, kScale::kRealFoot, 10.0, 100};
  kWrkBk workbook_;
};

}  // namespace test
