// The form entry fixture's case with a form page of combo boxes over the code list "Units":
//
//   A1 Alpha team    B2 Bravo team    C3 Charlie unit    D4 Delta squad    E5 Echo base
//   T9 Alpha tango
//
// Each combo is described by a Combo record (name, modes, short list, suggestion, value, flags)
// and stands in its own band down the page, in the order given, with a text box "After" below
// the last one (the next field). With banded rows the combos stand in DYNROWCONTENT bands of a
// "Form Rows" layer and the page's row count is their number; without, the page has no rows and
// the combos of one "Name[n]" pattern are a row set of form rows. The code list comes from the
// edit-table stub installed in the fixture's globals.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "FormEntryFixture.h"
#include "forms/EditTableStub.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiText.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/shape/CfWrap.h"

namespace test {

struct Combo {
  std::wstring name;
  int editShow = 1;   // ComboEditShow
  int complete = 1;   // ComboComplete
  int outVisual = 0;  // ComboOutVisual
  bool restricted = false;
  std::wstring shortList;
  std::wstring suggestion;
  std::wstring code;
  std::wstring text;
  bool unique = false;
};

class ComboFixture {
 public:
  static constexpr const wchar_t* kList = L"Units";
  static inline const std::vector<std::vector<std::wstring>> kRows = {
      {L"A1", L"Alpha team"},  {L"B2", L"Bravo team"}, {L"C3", L"Charlie unit"},
      {L"D4", L"Delta squad"}, {L"E5", L"Echo base"},  {L"T9", L"Alpha tango"}};

  explicit ComboFixture(const std::vector<Combo>& combos, bool bandedRows = false) {
    tables_->AddTable(kList, kRows);
    base_.Globals().SetEditTableServices(tables_);
    auto page = std::make_unique<kDrawing>(L"Combo Form", scale_);
    page->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
    const std::int32_t w = scale_.LuToRealRounded(static_cast<std::int32_t>(8.27 * 1440));
    const std::int32_t h = scale_.LuToRealRounded(static_cast<std::int32_t>(11.69 * 1440));
    page->AddLayer(L"Page")->AddShape(std::make_unique<kCfWrap>(SPoint(w / 2, -h / 2), w, h), 0);
    kLayer* rows = bandedRows ? page->AddLayer(L"Form Rows") : nullptr;
    kLayer* entry = page->AddLayer(L"Form Entry");
    const std::int32_t rowHeight = h / 20;
    const std::int32_t top0 = -w / 10;
    int n = 0;
    for (const Combo& c : combos) {
      const std::int32_t top = top0 - n * rowHeight;
      if (rows != nullptr) {
        auto anchor =
            std::make_unique<kCfWrap>(kRect(SPoint(w / 2, top - rowHeight / 2), w, rowHeight, 0.0));
        anchor->SetProperty(kShape::kPropName, L"DYNROWCONTENT");
        rows->AddShape(std::move(anchor), 0);
      }
      auto item = std::make_unique<fiCombo>(Band(w, top, rowHeight), c.name);
      item->SetProperty(formItem::kPropEditTable, kList);
      item->SetPropertyInt(fiCombo::kPropComboEditShow, c.editShow);
      item->SetPropertyInt(fiCombo::kPropComboComplete, c.complete);
      item->SetPropertyInt(fiCombo::kPropComboOutVisual, c.outVisual);
      item->SetPropertyInt(fiCombo::kPropComboOutData, 1);
      item->SetProperty(fiCombo::kPropComboShortList, c.shortList);
      item->SetProperty(fiCombo::kPropComboSuggestion, c.suggestion);
      item->SetProperty(formItem::kPropComboValueCode, c.code);
      item->SetProperty(formItem::kPropComboValueText, c.text);
      item->SetFlag(formItem::kItemFlagWord, formItem::kLimitToList, c.restricted);
      item->SetFlag(formItem::kItemFlagWord, formItem::kDynamicUnique, c.unique);
      entry->AddShape(std::move(item), 0);
      ++n;
    }
    auto after = std::make_unique<fiText>(Band(w, top0 - n * rowHeight, rowHeight), L"After");
    after->SetItemText(L"");
    entry->AddShape(std::move(after), 0);
    if (bandedRows)
      page->SetPropertyInt(kPropPageRowCount, static_cast<std::int32_t>(combos.size()));
    page_ = page.get();
    formId_ = base_.Document().GetWorkbook()->AppendScene(std::move(page));
  }

  [[nodiscard]] FormEntryFixture& Base() { return base_; }
  [[nodiscard]] CDravelinDoc& Document() { return base_.Document(); }
  [[nodiscard]] std::int32_t FormId() const { return formId_; }
  [[nodiscard]] kDrawing& Page() { return *page_; }
  [[nodiscard]] EditTableStub& Tables() { return *tables_; }
  // The combo of the name on the page, or null.
  [[nodiscard]] fiCombo* Item(const std::wstring& name) const {
    kLayer* entry = page_->FindLayerByName(L"Form Entry");
    for (const auto& shape : entry->Manager().Members()) {
      auto* combo = dynamic_cast<fiCombo*>(shape.get());
      if (combo != nullptr && combo->Qry_Property(formItem::kPropName) == name) return combo;
    }
    return nullptr;
  }

 private:
  static constexpr std::uint16_t kPropPageRowCount = 1017;

  // An item across the band from top down, three quarters of the band's height.
  static kRect Band(std::int32_t w, std::int32_t top, std::int32_t rowHeight) {
    const std::int32_t margin = w / 10;
    const std::int32_t itemHeight = rowHeight * 3 / 4;
    return kRect(SPoint(w / 2, top - itemHeight / 2), w - 2 * margin, itemHeight, 0.0);
  }

  FormEntryFixture base_;
  std::shared_ptr<EditTableStub> tables_ = std::make_shared<EditTableStub>();
  kScale scale_{kScale::kPaperInch, kScale::kRealFoot, 20.0, 100};
  kDrawing* page_ = nullptr;
  std::int32_t formId_ = 0;
};

}  // namespace test
