// Builds form pages with rows for the row tests: the "Form Lines" and "Form Entry" layers, rows
// stacked from a top (y grows upward) with a rule each on "Form Lines", and items placed in the
// last row one after the other. Every shape keeps its Name and key as saved values; the saved row
// key can be set apart, as further occurrences of a filled case have it.
#pragma once

#include <cstdint>
#include <cwchar>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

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
