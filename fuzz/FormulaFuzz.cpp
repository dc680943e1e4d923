// Fuzz target of the formula engine: the bytes (one character each) are compiled as a formula
// against a small case of form pages (plain items, row items, a formula cycle, a row page of
// three rows) for an owner the first byte chooses, then evaluated, registered and checked. The
// same text also goes through the value format and the date reader. A failed compilation must
// come with a message and a compiled one must evaluate to the same text twice.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "forms/FormItem.h"
#include "forms/FormsInstall.h"
#include "forms/formula/FtFormula.h"
#include "forms/formula/LocaleDate.h"
#include "forms/formula/ValueFormat.h"
#include "foundation/Log.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/figure/CfRect.h"
#include "model/geom/Rect.h"
#include "model/shape/CfWrap.h"

namespace {

kRect ItemRect() { return kRect(SPoint{0, 0}, 100, 40, 0.0); }

class FuzzCase {
 public:
  FuzzCase() {
    day1_ = AddPage(L"Day1", L"Day");
    day2_ = AddPage(L"Day2", L"Day");
    rows_ = AddPage(L"Rows", L"");
    rows_->AddLayer(std::make_unique<kLayer>(L"Form Rows"))
        ->AddShape(std::make_unique<kCfWrap>(std::make_unique<cfRect>(ItemRect())), 0);
    rows_->SetProperty(1017, L"3");

    Add(*day1_, L"x", L"day one");
    Add(*day2_, L"a", L"12");
    Add(*day2_, L"b", L"-3.5");
    Add(*day2_, L"c", L"hello");
    Add(*day2_, L"when", L"2026-12-19 10:30");
    Add(*day2_, L"Row[0]:x", L"r0");
    Add(*day2_, L"Row[1]:x", L"r1");
    owners_.push_back(Add(*day2_, L"owner", L""));
    formItem* rowItem = Add(*day2_, L"Veh:Speed", L"50");
    rowItem->SetProperty(formItem::kPropRowKey, L"1");
    owners_.push_back(rowItem);
    Add(*day2_, L"Veh:Make", L"Ford");
    for (int row = 0; row < 3; ++row) {
      Add(*rows_, L"Row[" + std::to_wstring(row) + L"]:x", L"v" + std::to_wstring(row));
    }
    owners_.push_back(Add(*rows_, L"rowOwner", L""));

    // A formula cycle through two items, prepared and registered.
    formItem* p = Add(*day2_, L"p", L"");
    formItem* q = Add(*day2_, L"q", L"");
    p->SetProperty(formItem::kPropFormula, L"concat(\"p\",q)");
    q->SetProperty(formItem::kPropFormula, L"add(p,a)");
    kParentResources resources = Resources(*day2_);
    std::wstring error;
    p->PrepareFormula(&resources, error);
    q->PrepareFormula(&resources, error);
    p->NotifyFormula(&resources);
    q->NotifyFormula(&resources);
  }

  void Run(std::uint8_t choice, const std::wstring& text) {
    const std::size_t which = choice % owners_.size();
    formItem& owner = *owners_[which];
    kDrawing& page = which == owners_.size() - 1 ? *rows_ : *day2_;
    kParentResources resources = Resources(page);

    ftFormula formula;
    std::wstring error;
    if (formula.Parse(text, &resources, &owner, error) == 0) {
      if (error.empty()) __builtin_trap();
    } else {
      if (!error.empty()) __builtin_trap();
      std::wstring first;
      std::wstring second;
      const int firstResult = formula.Evaluate(&resources, first);
      const int secondResult = formula.Evaluate(&resources, second);
      if (firstResult != secondResult || first != second) __builtin_trap();
      formula.RegisterDependent(&resources, owner.Qry_Id());
      std::vector<std::wstring> issues;
      formula.CheckReferences(workbook_, issues);
    }
    (void)FormatValueText(text, L"3.25");
    (void)FormatValueText(L"%d", text);
    (void)FormatRowNumber(text, 2, 3);
    std::tm time{};
    (void)ParseLocaleDateTime(text, time);
  }

 private:
  kDrawing* AddPage(const wchar_t* name, const wchar_t* nameInFormset) {
    auto page = std::make_unique<kDrawing>(name, scale_);
    page->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
    page->SetProperty(kWrkBk::kPropNameInFormset, nameInFormset);
    page->AddLayer(std::make_unique<kLayer>(L"Form Entry"));
    kDrawing* raw = page.get();
    workbook_.AppendScene(std::move(page));
    return raw;
  }

  static formItem* Add(kDrawing& page, const std::wstring& name, const std::wstring& value) {
    auto item = std::make_unique<formItem>(ItemRect(), name);
    if (!value.empty()) item->SetItemText(value);
    formItem* raw = item.get();
    page.FindLayerByName(L"Form Entry")->AddShape(std::move(item), 0);
    return raw;
  }

  kParentResources Resources(kDrawing& page) {
    kParentResources resources;
    resources.workbook = &workbook_;
    resources.drawing = &page;
    resources.layer = page.FindLayerByName(L"Form Entry");
    return resources;
  }

  kScale scale_{kScale::kPaperInch, kScale::kRealFoot, 10.0, 100};
  kWrkBk workbook_;
  kDrawing* day1_ = nullptr;
  kDrawing* day2_ = nullptr;
  kDrawing* rows_ = nullptr;
  std::vector<formItem*> owners_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static FuzzCase* fuzzCase = [] {
    // Failed lookups log at severity 13; nothing of that is wanted here.
    Log::GetLogger().SetSeverityMask(0);
    InstallFormItems();
    return new FuzzCase();
  }();
  std::wstring text;
  text.reserve(size - 1);
  for (std::size_t i = 1; i < size; ++i) text += static_cast<wchar_t>(data[i]);
  fuzzCase->Run(data[0], text);
  return 0;
}
