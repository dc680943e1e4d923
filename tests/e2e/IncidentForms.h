// The forms of the form entry road and its screenshots: a letter-size group "Incident" of two
// forms that occur once, and the code lists their combos offer.
//   "Incident"  keyed rows: "Header" (1: text Officer, combo Weather over the texts of
//               "Weather", check box Injuries), "Vehicles" (2) holding the repeating row
//               "Vehicle" (2.0: text Plate, combo Body over the codes of "Bodies", check box
//               Towed, row buttons Add, Copy and Drop), and "Closing" (3: text Remarks)
//   "Crew"      band rows: the page header (text Title), one content band (text Member[0],
//               check box Lead[0], the row button Rows[0]), the row footer and the page footer
//               (text Sign)
// Each page's sheet is a frame on its own layer "Page", so the page rectangle is the sheet.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "forms/FormItem.h"
#include "forms/items/fiBtn.h"
#include "forms/items/fiCBox.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiFormRow.h"
#include "forms/items/fiText.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "settings/EditTable.h"
#include "settings/EditTableServices.h"

namespace incident_forms {

// The code lists as the formset's tables file holds them.
inline constexpr char kTables[] =
    "[Weather]\n"
    "CLR\tClear\n"
    "RAN\tRain\n"
    "SNW\tSnow\n"
    "[Bodies]\n"
    "SED\tSedan\n"
    "SUV\tSport utility\n"
    "TRK\tTruck\n"
    "VAN\tVan\n";
// Row button actions: insert at the bottom, clone, delete.
inline constexpr int kActionInsertAtBottom = 15;
inline constexpr int kActionClone = 17;
inline constexpr int kActionDelete = 16;
// A band's row button: it opens the row menu.
inline constexpr int kActionRowMenu = 6;
inline constexpr int kRepeatingRow = 10;

inline const kScale kPageScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100);

// A letter-size form page of the group, its sheet's frame on a layer of its own.
class PagePlan {
 public:
  explicit PagePlan(const std::wstring& name)
      : page_(std::make_unique<kDrawing>(name, kPageScale)) {
    page_->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
    page_->SetProperty(kDrawing::kPropFormGroupName, L"Incident");
    page_->SetPropertyInt(kWrkBk::kPropFormOccursMin, 1);
    width_ = kPageScale.LuToRealRounded(static_cast<std::int32_t>(8.5 * 1440));
    height_ = kPageScale.LuToRealRounded(static_cast<std::int32_t>(11 * 1440));
    page_->AddLayer(L"Page")->AddShape(
        std::make_unique<kCfWrap>(SPoint(width_ / 2, -height_ / 2), width_, height_), 0);
  }

  [[nodiscard]] kDrawing& Page() { return *page_; }
  std::unique_ptr<kDrawing> Take() { return std::move(page_); }
  [[nodiscard]] std::int32_t Width() const { return width_; }
  [[nodiscard]] std::int32_t BandHeight() const { return height_ / 16; }
  [[nodiscard]] std::int32_t BandTop(int band) const { return -width_ / 12 - band * BandHeight(); }
  // Column c of six in the band, three quarters of the band high.
  [[nodiscard]] kRect Cell(int band, int column) const {
    const std::int32_t margin = width_ / 12;
    const std::int32_t step = (width_ - 2 * margin) / 6;
    const std::int32_t h = BandHeight() * 3 / 4;
    return kRect(SPoint(margin + column * step + step / 2, BandTop(band) - BandHeight() / 2),
                 step * 9 / 10, h, 0.0);
  }
  // The whole band from the first to the last of the bands.
  [[nodiscard]] kRect Bands(int first, int last) const {
    const std::int32_t top = BandTop(first);
    const std::int32_t bottom = BandTop(last + 1);
    const std::int32_t margin = width_ / 12;
    return kRect(SPoint(width_ / 2, (top + bottom) / 2), width_ - margin, top - bottom, 0.0);
  }

 private:
  std::unique_ptr<kDrawing> page_;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
};

template <typename Item>
inline Item* AddItem(kLayer& layer, std::unique_ptr<Item> item, const std::wstring& key) {
  Item* raw = item.get();
  if constexpr (std::is_base_of_v<fiText, Item>) raw->SetItemText(L"");
  if (!key.empty()) raw->SetProperty(kShape::kPropRowKey, key);
  raw->Exec_SaveOriginalProps();
  layer.AddShape(std::move(item), 0);
  return raw;
}

// Codes (show 1) or texts (show 2) in the box and on the form, completed by codes (complete 1) or
// texts (2).
inline std::unique_ptr<fiCombo> Combo(const kRect& rect, const std::wstring& name,
                                      const std::wstring& table, int show, int complete) {
  auto combo = std::make_unique<fiCombo>(rect, name);
  // Drawn with the shown text of its value.
  combo->SetItemText(L"");
  combo->SetProperty(formItem::kPropEditTable, table);
  combo->SetPropertyInt(fiCombo::kPropComboEditShow, show);
  combo->SetPropertyInt(fiCombo::kPropComboComplete, complete);
  combo->SetPropertyInt(fiCombo::kPropComboOutVisual, show);
  return combo;
}

inline std::unique_ptr<fiCBox> Box(const kRect& rect, const std::wstring& name) {
  auto box = std::make_unique<fiCBox>(rect, name);
  box->SetProperty(fiCBox::kPropCboxSelValue, L"Yes");
  return box;
}

inline std::unique_ptr<fiBtn> RowButton(const kRect& rect, const std::wstring& name, int action) {
  auto button = std::make_unique<fiBtn>(rect, name);
  button->SetPropertyInt(fiBtn::kPropBtnAction, action);
  button->SetProperty(formItem::kPropLabel, name);
  return button;
}

// The form as the formset holds it (one vehicle), or as a filled case holds it with more
// occurrences of the vehicle row.
inline std::unique_ptr<kDrawing> IncidentForm(int vehicles = 1) {
  PagePlan plan(L"Incident");
  kLayer* lines = plan.Page().AddLayer(L"Form Lines");
  kLayer* entry = plan.Page().AddLayer(L"Form Entry");
  // Further occurrences keep the first one's key as their saved key.
  std::wstring saved;
  const auto keep = [&saved](kShape& shape) {
    if (!saved.empty()) shape.SetProperty(kShape::kPropRowKeyShadow, saved);
  };
  const auto row = [&](const std::wstring& name, const std::wstring& key, int type, int first,
                       int last) {
    auto made = std::make_unique<fiFormRow>(plan.Bands(first, last), name);
    if (type != 0) made->SetPropertyInt(formItem::kPropFormRowType, type);
    keep(*AddItem(*entry, std::move(made), key));
    auto rule = std::make_unique<kCfWrap>(SPoint(plan.Width() / 2, plan.BandTop(last + 1)),
                                          plan.Width() * 5 / 6, 2);
    rule->SetProperty(kShape::kPropName, L"rule " + name);
    rule->SetProperty(kShape::kPropRowKey, key);
    rule->Exec_SaveOriginalProps();
    keep(*rule);
    lines->AddShape(std::move(rule), 0);
  };
  const auto item = [&](auto made, const std::wstring& key) {
    keep(*AddItem(*entry, std::move(made), key));
  };
  row(L"Header", L"1", 0, 0, 0);
  item(std::make_unique<fiText>(plan.Cell(0, 0), L"Officer"), L"1");
  item(Combo(plan.Cell(0, 1), L"Weather", L"Weather", 2, 2), L"1");
  item(Box(plan.Cell(0, 2), L"Injuries"), L"1");
  row(L"Vehicles", L"2", 0, 1, vehicles);
  for (int n = 0; n < vehicles; ++n) {
    const int band = 1 + n;
    const std::wstring key = L"2." + std::to_wstring(n);
    row(L"Vehicle", key, kRepeatingRow, band, band);
    item(std::make_unique<fiText>(plan.Cell(band, 0), L"Plate"), key);
    item(Combo(plan.Cell(band, 1), L"Body", L"Bodies", 1, 1), key);
    item(Box(plan.Cell(band, 2), L"Towed"), key);
    item(RowButton(plan.Cell(band, 3), L"Add", kActionInsertAtBottom), key);
    item(RowButton(plan.Cell(band, 4), L"Copy", kActionClone), key);
    item(RowButton(plan.Cell(band, 5), L"Drop", kActionDelete), key);
    saved = L"2.0";
  }
  saved.clear();
  row(L"Closing", L"3", 0, vehicles + 1, vehicles + 1);
  item(std::make_unique<fiText>(plan.Cell(vehicles + 1, 0), L"Remarks"), L"3");
  entry->LayoutFormRows();
  return plan.Take();
}

inline std::unique_ptr<kCfWrap> Anchor(const PagePlan& plan, const std::wstring& name, int band) {
  auto anchor = std::make_unique<kCfWrap>(plan.Bands(band, band));
  anchor->SetProperty(kShape::kPropName, name);
  return anchor;
}

inline std::unique_ptr<kDrawing> CrewForm() {
  PagePlan plan(L"Crew");
  plan.Page().AddLayer(L"Form Lines");
  kLayer* entry = plan.Page().AddLayer(L"Form Entry");
  kLayer* rows = plan.Page().AddLayer(L"Form Rows");
  rows->AddShape(Anchor(plan, L"DYNPAGEHEADER", 0), 0);
  AddItem(*entry, std::make_unique<fiText>(plan.Cell(0, 0), L"Title"), L"");
  rows->AddShape(Anchor(plan, L"DYNROWCONTENT", 1), 0);
  AddItem(*entry, std::make_unique<fiText>(plan.Cell(1, 0), L"Member[0]"), L"");
  AddItem(*entry, Box(plan.Cell(1, 1), L"Lead[0]"), L"");
  AddItem(*entry, RowButton(plan.Cell(1, 5), L"Rows[0]", kActionRowMenu), L"");
  rows->AddShape(Anchor(plan, L"DYNROWFOOTER", 2), 0);
  rows->AddShape(Anchor(plan, L"DYNPAGEFOOTER", 3), 0);
  AddItem(*entry, std::make_unique<fiText>(plan.Cell(3, 0), L"Sign"), L"");
  return plan.Take();
}

// Edit-table services answering the code lists of kTables by name, for programs without the
// formset services; every other query fails.
class TableServices : public kEditTableServices {
 public:
  TableServices() {
    std::vector<std::wstring> lines;
    std::wstring line;
    for (const char* c = kTables; *c != '\0'; ++c) {
      if (*c == '\n') {
        lines.push_back(line);
        line.clear();
      } else {
        line += static_cast<wchar_t>(*c);
      }
    }
    ReadEditTableText(lines, true, tables_);
  }
  kResult Qry_SystemTableByName(const std::wstring&, std::shared_ptr<kEditTable>&) override {
    return KRESULT(0, "TableServices");
  }
  kResult Qry_SystemTableByProperty(std::uint16_t, std::shared_ptr<kEditTable>&) override {
    return KRESULT(0, "TableServices");
  }
  void ClearFormsetTables() override {}
  void LoadFormsetTables(kCaseDocument&) override {}
  kResult Qry_EditTableByName(const kParentResources&, const std::wstring& name,
                              std::shared_ptr<kEditTable>& table) override {
    const auto found = tables_.find(name);
    if (found == tables_.end()) return KRESULT(0, "TableServices");
    table = found->second;
    return KRESULT(1, "TableServices");
  }
  kResult Qry_XrefTableName(const kParentResources&, const std::wstring&, std::wstring&) override {
    return KRESULT(0, "TableServices");
  }
  kResult Qry_DynamicTableByName(const kParentResources&, const std::wstring&,
                                 std::shared_ptr<kEditTable>&) override {
    return KRESULT(0, "TableServices");
  }
  kResult Qry_EditingRule(kCaseDocument&, const std::wstring&, fw::XmlDocument*&) override {
    return KRESULT(0, "TableServices");
  }
  void CopyFormsetTablesXsd() override {}

 private:
  kEditTableMap tables_;
};

}  // namespace incident_forms
