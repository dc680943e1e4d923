// Builds form pages with rows for the row tests: the "Form Lines" and "Form Entry" layers, rows
// stacked from a top (y grows upward) with a rule each on "Form Lines", and items placed in the
// last row one after the other. Every shape keeps its Name and key as saved values; the saved row
// key can be set apart, as further occurrences of a filled case have it. Below it the shared
// pages: the two-level vehicle rows and the banded row-region page.
#pragma once

#include <cstdint>
#include <cwchar>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "forms/items/fiBtn.h"
#include "forms/items/fiFormRow.h"
#include "forms/items/fiRichText.h"
#include "forms/items/fiText.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/shape/CfWrap.h"

namespace test {

class RowPageBuilder {
 public:
  // numberGuids gives every row and item a numbered FormItemGUID, for stable identity goldens.
  explicit RowPageBuilder(kDrawing& page, bool numberGuids = false)
      : lines_(page.AddLayer(std::make_unique<kLayer>(L"Form Lines"))),
        entry_(page.AddLayer(std::make_unique<kLayer>(L"Form Entry"))),
        numberGuids_(numberGuids) {}

  fiFormRow* Row(const std::wstring& name, const std::wstring& key, const std::wstring& saved,
                 int type, std::int32_t top, std::int32_t height) {
    auto row =
        std::make_unique<fiFormRow>(kRect(SPoint{500, top - height / 2}, 1000, height, 0.0), name);
    fiFormRow* raw = row.get();
    if (type != 0) raw->SetPropertyInt(formItem::kPropFormRowType, type);
    Keep(*raw, key, saved);
    entry_->AddShape(std::move(row), 0);
    auto rule = std::make_unique<kCfWrap>(SPoint{500, top - height}, 1000, 2);
    rule->SetProperty(kShape::kPropName, L"rule " + name);
    rule->SetProperty(kShape::kPropRowKey, key);
    rule->SetProperty(kShape::kPropRowKeyShadow, saved);
    lines_->AddShape(std::move(rule), 0);
    top_ = top;
    height_ = height;
    x_ = 60;
    key_ = key;
    saved_ = saved;
    return raw;
  }

  // An item of the last row, placed after the one before; text boxes get a text node (they read
  // their value into it).
  template <typename Item>
  Item* Add(const std::wstring& name, const std::wstring& text = L"") {
    auto item = std::make_unique<Item>(kRect(SPoint{x_, top_ - height_ / 2}, 100, 40, 0.0), name);
    Item* raw = item.get();
    x_ += 110;
    if constexpr (std::is_base_of_v<fiText, Item> || std::is_same_v<fiRichText, Item>) {
      raw->SetItemText(text);
    }
    Keep(*raw, key_, saved_);
    entry_->AddShape(std::move(item), 0);
    return raw;
  }

  [[nodiscard]] kLayer* Entry() const { return entry_; }
  [[nodiscard]] kLayer* Lines() const { return lines_; }

 private:
  void Keep(formItem& item, const std::wstring& key, const std::wstring& saved) {
    item.SetProperty(kShape::kPropRowKey, key);
    item.Exec_SaveOriginalProps();
    item.SetProperty(kShape::kPropRowKeyShadow, saved);
    if (!numberGuids_) return;
    wchar_t guid[64];
    std::swprintf(guid, 64, L"{00000000-0000-0000-0000-%012d}", ++guids_);
    item.SetProperty(formItem::kPropFormItemGuid, guid);
  }

  kLayer* lines_;
  kLayer* entry_;
  bool numberGuids_;
  std::int32_t top_ = 0;
  std::int32_t height_ = 0;
  std::int32_t x_ = 60;
  std::wstring key_;
  std::wstring saved_;
  int guids_ = 0;
};

// One vehicle of the two-level rows: its occupants' names (empty: no value) and its plate.
struct VehicleRows {
  std::vector<const wchar_t*> occupants;
  const wchar_t* plate;
};

// The vehicle rows from the top down, keyed 2, 3, ...: a dynamic "Vehicle" row (saved path
// "Vehicle"; with guids a GUID written into the XML, {V1}, {V2}, ...), a dynamic "Occupant" row
// with a "Name" text per occupant and a "Plate" row with its "Number". Answers the top below them.
inline std::int32_t AddVehicleRows(RowPageBuilder& b, const std::vector<VehicleRows>& vehicles,
                                   std::int32_t top, bool guids) {
  int guid = 0;
  for (std::size_t v = 0; v < vehicles.size(); ++v) {
    const std::wstring key = std::to_wstring(v + 2);
    fiFormRow* vehicle = b.Row(L"Vehicle", key, L"2", fiFormRow::kTypeDynamic, top, 400);
    vehicle->SetProperty(formItem::kPropSavedXmlPath, L"Vehicle");
    if (guids) {
      vehicle->SetFlag(fiFormRow::kRowFlagWord, fiFormRow::kRowGuidInXml, true);
      vehicle->SetProperty(kShape::kPropGuid, L"{V" + std::to_wstring(++guid) + L"}");
    }
    std::size_t o = 0;
    for (; o < vehicles[v].occupants.size(); ++o, top -= 100) {
      fiFormRow* occupant = b.Row(L"Occupant", key + L"." + std::to_wstring(o + 1), L"2.1",
                                  fiFormRow::kTypeDynamic, top, 100);
      occupant->SetProperty(formItem::kPropSavedXmlPath, L"Occupant");
      b.Add<fiText>(L"Name", vehicles[v].occupants[o])
          ->SetProperty(formItem::kPropSavedXmlPath, L"Name");
    }
    b.Row(L"Plate", key + L"." + std::to_wstring(o + 1), L"2.3", 0, top, 100);
    b.Add<fiText>(L"Number", vehicles[v].plate)->SetProperty(formItem::kPropSavedXmlPath, L"Plate");
    top -= 100;
  }
  return top;
}

// Two levels of dynamic rows, some occurrences empty: a header (Title, Officer), three vehicles
// with GUIDs and their occupants, a notes row. The form of the row-output-paths golden.
inline void BuildTwoLevelRows(kDrawing& page) {
  RowPageBuilder b(page);
  b.Row(L"Header", L"1", L"1", 0, 5000, 100);
  b.Add<fiText>(L"Title", L"Crash")->SetProperty(formItem::kPropSavedXmlPath, L"Title");
  b.Add<fiText>(L"Officer", L"A. Officer")
      ->SetProperty(formItem::kPropSavedXmlPath, L"/Case/Officer");
  const std::int32_t top = AddVehicleRows(
      b, {{{L"Ann", L"Bob"}, L"AB-1"}, {{L""}, L""}, {{L"Cy", L""}, L"CD-2"}}, 4900, true);
  b.Row(L"Notes", L"5", L"5", 0, top, 100)
      ->SetProperty(formItem::kPropSavedXmlPath, L"/Case/Notes");
  b.Add<fiText>(L"Text", L"none")->SetProperty(formItem::kPropSavedXmlPath, L"Text");
}

// A row-region page on new "Form Rows", "Form Lines" and "Form Entry" layers: a page header with
// its Title, content rows of one value each at /CASE/Crew/Member[+n]/<field> (with rowGuids a
// GUID-n each; a row button when the form can add rows), a row footer with its Sign.
inline void BuildBandedPage(kDrawing& page, const std::vector<std::wstring>& values, bool addable,
                            const std::wstring& field, bool rowGuids) {
  kLayer* rows = page.AddLayer(L"Form Rows");
  kLayer* lines = page.AddLayer(L"Form Lines");
  kLayer* entry = page.AddLayer(L"Form Entry");
  const auto anchor = [](const std::wstring& name, std::int32_t top, std::int32_t height) {
    auto shape = std::make_unique<kCfWrap>(kRect(SPoint{500, top - height / 2}, 1000, height, 0.0));
    shape->SetProperty(kShape::kPropName, name);
    return shape;
  };
  const auto text = [&](const std::wstring& name, std::int32_t y, const std::wstring& path,
                        const std::wstring& value) {
    auto item = std::make_unique<fiText>(kRect(SPoint{200, y}, 100, 40, 0.0), name);
    item->SetProperty(formItem::kPropXmlPath, path);
    item->SetItemText(value);
    entry->AddShape(std::move(item), 0);
  };
  rows->AddShape(anchor(L"DYNPAGEHEADER", 0, 100), 0);
  text(L"Title", -50, L"/CASE/Crew/Title", L"Engine 4");
  std::int32_t top = -100;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::wstring n = std::to_wstring(i);
    auto row = anchor(L"DYNROWCONTENT", top, 200);
    row->SetProperty(11005, L"10");
    if (rowGuids) row->SetProperty(60, L"GUID-" + n);
    rows->AddShape(std::move(row), 0);
    lines->AddShape(anchor(L"line" + n, top, 200), 0);
    text(L"Val[" + n + L"]", top - 100, L"/CASE/Crew/Member[+" + n + L"]/" + field, values[i]);
    if (addable) {
      auto button =
          std::make_unique<fiBtn>(kRect(SPoint{700, top - 100}, 100, 40, 0.0), L"Add[" + n + L"]");
      button->SetPropertyInt(1301, 6);
      entry->AddShape(std::move(button), 0);
    }
    top -= 200;
  }
  rows->AddShape(anchor(L"DYNROWFOOTER", top, 50), 0);
  text(L"Sign", top - 25, L"/CASE/Crew/Sign", L"Chief");
}

// The form items of the page's "Form Entry" layer whose saved Name is the name (current names are
// qualified under their rows), in layer order.
inline std::vector<formItem*> ItemsNamed(kDrawing& page, const std::wstring& name) {
  std::vector<formItem*> found;
  for (const auto& member : page.FindLayerByName(L"Form Entry")->Manager().Members()) {
    if (member->Qry_Property(formItem::kPropSavedName) == name) {
      found.push_back(AsFormItem(member.get()));
    }
  }
  return found;
}

}  // namespace test
