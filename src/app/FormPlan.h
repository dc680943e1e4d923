// Forms of the program's own formsets laid out in lines of the letter page: columns and cells
// of a line, bands of lines, and the plan that adds labels, items and rows to a form page with
// "Page", "Form Lines" and "Form Entry" layers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "app/FormPageLayout.h"
#include "forms/FormItem.h"
#include "forms/items/fiBtn.h"
#include "forms/items/fiCBox.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiEvidLink.h"
#include "forms/items/fiFormRow.h"
#include "forms/items/fiText.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/geom/Rect.h"
#include "model/scale/Scale.h"
#include "model/shape/CfTxt.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleText.h"

namespace app::form_page {

// Columns of a line, as left edge and width.
struct Column {
  std::int32_t left;
  std::int32_t width;
};

inline std::int32_t LineTop(int line) { return kFirstLineTop - line * kLineHeight; }

inline kRect Cell(int line, Column column, int lines = 1) {
  const std::int32_t height = lines * kLineHeight - 100;
  return kRect(SPoint(column.left + column.width / 2, LineTop(line) - 50 - height / 2),
               column.width, height, 0.0);
}

// The band of lines first to last over the width between the margins.
inline kRect Band(int first, int last) {
  const std::int32_t top = LineTop(first);
  const std::int32_t bottom = LineTop(last + 1);
  return kRect(SPoint(kPageWidth / 2, (top + bottom) / 2), kPageWidth - 2 * kMargin, top - bottom,
               0.0);
}

class FormPlan {
 public:
  // A form of a group (its head, with its label, occurring once) or, with an empty group, a
  // form of no group; a non-zero priority orders it among the forms.
  FormPlan(const std::wstring& name, const std::wstring& group, const std::wstring& groupLabel,
           int orderPriority)
      : page_(std::make_unique<kDrawing>(
            name, kScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 1000))) {
    page_->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
    if (!group.empty()) {
      page_->SetProperty(kDrawing::kPropFormGroupName, group);
      page_->SetProperty(kWrkBk::kPropFormGroupLabel, groupLabel);
      page_->SetPropertyInt(kWrkBk::kPropFormOccursMin, 1);
      page_->SetPropertyInt(kWrkBk::kPropFormOccursMax, 1);
      page_->SetFlag(kDrawing::kFlagWordDrawing, kWrkBk::kFlagShowInManager, true);
    }
    if (orderPriority != 0) page_->SetPropertyInt(kWrkBk::kPropFormOrderPrio, orderPriority);
    // The sheet on a layer of its own, so that the page rectangle is the sheet.
    page_->AddLayer(L"Page")->AddShape(
        std::make_unique<kCfWrap>(SPoint(kPageWidth / 2, -kPageHeight / 2), kPageWidth,
                                  kPageHeight),
        0);
    lines_ = page_->AddLayer(L"Form Lines");
    entry_ = page_->AddLayer(L"Form Entry");
  }

  // A fixed text on the form lines; in a row when the key is given.
  void Label(const kRect& rect, const std::wstring& text, const std::wstring& key,
             std::int32_t height = kTextHeight, bool bold = false) {
    ksText style(Font(height, bold), ksText::kAlignLeft, ksText::kAlignMiddle);
    // The setters mark the font and the alignments as the node's own.
    style.SetFont(Font(height, bold));
    style.SetAlignHorz(ksText::kAlignLeft);
    style.SetAlignVert(ksText::kAlignMiddle);
    style.SetText(text);
    auto label = std::make_unique<kCfTxt>(style, rect, 0.0);
    label->SetProperty(kShape::kPropName, L"Label " + text);
    Keyed(*label, key);
    lines_->AddShape(std::move(label), 0);
  }

  template <typename Item>
  Item* Add(std::unique_ptr<Item> item, const std::wstring& key) {
    Item* raw = item.get();
    Keyed(*raw, key);
    entry_->AddShape(std::move(item), 0);
    return raw;
  }

  // One line in the middle of its box, or lines from its top.
  fiText* Text(const kRect& rect, const std::wstring& name, const std::wstring& key,
               bool multiline = false) {
    auto item = std::make_unique<fiText>(rect, name);
    const std::uint8_t vertical = multiline ? ksText::kAlignTop : ksText::kAlignMiddle;
    ksText* node =
        item->GetStyle().GetOrAddText(Font(kTextHeight, false), ksText::kAlignLeft, vertical);
    node->SetFont(Font(kTextHeight, false));
    node->SetAlignHorz(ksText::kAlignLeft);
    node->SetAlignVert(vertical);
    if (multiline) item->SetFlag(formItem::kItemFlagWord, formItem::kTextMultiline, true);
    node->SetText(L"");
    return Add(std::move(item), key);
  }

  fiCombo* Combo(const kRect& rect, const std::wstring& name, const std::wstring& table,
                 const std::wstring& key) {
    auto combo = std::make_unique<fiCombo>(rect, name);
    combo->SetItemText(L"");
    combo->SetProperty(formItem::kPropEditTable, table);
    // The texts in the box and on the form, completed by their texts.
    combo->SetPropertyInt(fiCombo::kPropComboEditShow, 2);
    combo->SetPropertyInt(fiCombo::kPropComboComplete, 2);
    combo->SetPropertyInt(fiCombo::kPropComboOutVisual, 2);
    return Add(std::move(combo), key);
  }

  fiCBox* Box(const kRect& rect, const std::wstring& name, const std::wstring& key) {
    auto box = std::make_unique<fiCBox>(rect, name);
    box->SetProperty(fiCBox::kPropCboxSelValue, L"Yes");
    return Add(std::move(box), key);
  }

  fiEvidLink* EvidLink(const kRect& rect, const std::wstring& name, const std::wstring& key) {
    return Add(std::make_unique<fiEvidLink>(rect, name), key);
  }

  fiBtn* Button(const kRect& rect, const std::wstring& name, const std::wstring& label, int action,
                const std::wstring& key) {
    auto button = std::make_unique<fiBtn>(rect, name);
    button->SetPropertyInt(fiBtn::kPropBtnAction, action);
    button->SetProperty(formItem::kPropLabel, label);
    return Add(std::move(button), key);
  }

  void Row(const std::wstring& name, const std::wstring& key, int first, int last, int type = 0) {
    auto row = std::make_unique<fiFormRow>(Band(first, last), name);
    if (type != 0) row->SetPropertyInt(formItem::kPropFormRowType, type);
    Add(std::move(row), key);
  }

  std::unique_ptr<kDrawing> Take() {
    entry_->LayoutFormRows();
    return std::move(page_);
  }

 private:
  static void Keyed(kShape& shape, const std::wstring& key) {
    if (!key.empty()) shape.SetProperty(kShape::kPropRowKey, key);
    shape.Exec_SaveOriginalProps();
  }

  std::unique_ptr<kDrawing> page_;
  kLayer* lines_ = nullptr;
  kLayer* entry_ = nullptr;
};

}  // namespace app::form_page
