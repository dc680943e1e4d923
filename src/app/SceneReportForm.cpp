// The incident form of the "Scene Report" formset, laid out in lines of a letter page.
#include "app/SceneReportForm.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "app/FormPageLayout.h"
#include "forms/FormItem.h"
#include "forms/items/fiBtn.h"
#include "forms/items/fiCBox.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiFormRow.h"
#include "forms/items/fiText.h"
#include "fw/core/LogFont.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/geom/Rect.h"
#include "model/scale/Scale.h"
#include "model/shape/CfTxt.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleText.h"

namespace app {
namespace {

using namespace form_page;

// ValidationRule: the value is required, an empty one is marked as an error; or the field is
// highlighted while empty (the case can be saved before the number is known).
constexpr std::int32_t kRequired = 32;
constexpr std::int32_t kWarnWhileEmpty = 16;
// BtnAction: the date button, the row buttons (insert at the bottom, delete).
constexpr int kActionDate = 1;
constexpr int kActionInsertAtBottom = 15;
constexpr int kActionDelete = 16;
constexpr int kRepeatingRow = 10;

// Columns of a line, as left edge and width.
struct Column {
  std::int32_t left;
  std::int32_t width;
};
constexpr Column kLabel{kMargin, 1900};
constexpr Column kField{2500, 2000};
constexpr Column kLabel2{4700, 900};
constexpr Column kField2{5700, 1600};
constexpr Column kButton{7400, 600};
constexpr Column kWide{2500, kPageWidth - kMargin - 2500};
constexpr Column kBox{5700, 250};
// The vehicle row: plate, body, towed and the row buttons.
constexpr Column kPlate{2500, 1600};
constexpr Column kBody{4300, 1600};
constexpr Column kTowed{6100, 250};
constexpr Column kAdd{6700, 600};
constexpr Column kDrop{7400, 600};

std::int32_t LineTop(int line) { return kFirstLineTop - line * kLineHeight; }

kRect Cell(int line, Column column, int lines = 1) {
  const std::int32_t height = lines * kLineHeight - 100;
  return kRect(SPoint(column.left + column.width / 2, LineTop(line) - 50 - height / 2),
               column.width, height, 0.0);
}

// The band of lines first to last over the width between the margins.
kRect Band(int first, int last) {
  const std::int32_t top = LineTop(first);
  const std::int32_t bottom = LineTop(last + 1);
  return kRect(SPoint(kPageWidth / 2, (top + bottom) / 2), kPageWidth - 2 * kMargin, top - bottom,
               0.0);
}

class FormPlan {
 public:
  FormPlan()
      : page_(std::make_unique<kDrawing>(
            L"Incident", kScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 1000))) {
    page_->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
    page_->SetProperty(kDrawing::kPropFormGroupName, L"Incident");
    page_->SetProperty(kWrkBk::kPropFormGroupLabel, L"Incident Report");
    page_->SetPropertyInt(kWrkBk::kPropFormOccursMin, 1);
    page_->SetPropertyInt(kWrkBk::kPropFormOccursMax, 1);
    page_->SetPropertyInt(kWrkBk::kPropFormOrderPrio, 1);
    page_->SetFlag(kDrawing::kFlagWordDrawing, kWrkBk::kFlagShowInManager, true);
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

void Validation(formItem& item, std::int32_t rule, const std::wstring& message) {
  item.SetPropertyInt(formItem::kPropValidationRule, rule);
  item.SetProperty(formItem::kPropToolTip, message);
}

void Require(formItem& item, const std::wstring& message) { Validation(item, kRequired, message); }

}  // namespace

std::unique_ptr<kDrawing> MakeSceneReportIncidentForm() {
  FormPlan plan;
  // The title goes with the first row: the form's output is made of its rows.
  const std::wstring details = L"1";
  plan.Row(L"Details", details, 0, 6);
  plan.Label(Cell(0, Column{kMargin, kPageWidth - 2 * kMargin}), L"Scene Report", details,
             kTitleHeight, true);
  plan.Label(Cell(1, kLabel), L"Incident Number", details);
  Validation(*plan.Text(Cell(1, kField), L"IncidentNumber", details), kWarnWhileEmpty,
             L"Enter the incident number when it is known.");
  plan.Label(Cell(1, kLabel2), L"Date", details);
  fiText* date = plan.Text(Cell(1, kField2), L"Date", details);
  date->SetProperty(formItem::kPropFormat, L"%m/%d/%Y");
  Require(*date, L"The date of the incident is required.");
  fiBtn* pick = plan.Button(Cell(1, kButton), L"DatePick", L"Date...", kActionDate, details);
  // The target is named as the row names its items.
  pick->SetProperty(fiBtn::kPropBtnDestDateFull, L"Details:Date");

  plan.Label(Cell(2, kLabel), L"Officer", details);
  Require(*plan.Text(Cell(2, kField), L"Officer", details), L"The reporting officer is required.");
  plan.Label(Cell(2, kLabel2), L"Badge", details);
  plan.Text(Cell(2, kField2), L"Badge", details);

  plan.Label(Cell(3, kLabel), L"Location", details);
  plan.Text(Cell(3, kWide), L"Location", details);

  plan.Label(Cell(4, kLabel), L"Weather", details);
  fiCombo* weather = plan.Combo(Cell(4, kField), L"Weather", L"Weather", details);
  weather->SetFlag(formItem::kItemFlagWord, formItem::kLimitToList, true);
  weather->SetProperty(formItem::kPropToolTip, L"Choose the weather from the list.");
  plan.Label(Cell(4, kLabel2), L"Injuries", details);
  plan.Box(Cell(4, kBox), L"Injuries", details);

  plan.Label(Cell(5, kLabel), L"Case Title", details);
  fiText* title = plan.Text(Cell(5, kWide), L"CaseTitle", details);
  title->SetProperty(formItem::kPropFormula,
                     L"=concat(\"Incident \",Details:IncidentNumber,\" at \",Details:Location)");
  title->SetFlag(formItem::kItemFlagWord, formItem::kReadOnly, true);

  plan.Label(Cell(6, kLabel), L"Vehicles", details, kTextHeight, true);
  plan.Label(Cell(6, kPlate), L"Plate", details);
  plan.Label(Cell(6, kBody), L"Body", details);
  plan.Label(Cell(6, Column{kTowed.left, 600}), L"Towed", details);

  // One vehicle to start with; the row buttons add and drop vehicles.
  plan.Row(L"Vehicles", L"2", 7, 7);
  const std::wstring vehicle = L"2.0";
  plan.Row(L"Vehicle", vehicle, 7, 7, kRepeatingRow);
  plan.Label(Cell(7, kLabel), L"Vehicle", vehicle);
  plan.Text(Cell(7, kPlate), L"Plate", vehicle);
  plan.Combo(Cell(7, kBody), L"Body", L"Bodies", vehicle);
  plan.Box(Cell(7, kTowed), L"Towed", vehicle);
  plan.Button(Cell(7, kAdd), L"AddVehicle", L"Add", kActionInsertAtBottom, vehicle);
  plan.Button(Cell(7, kDrop), L"DropVehicle", L"Drop", kActionDelete, vehicle);

  const std::wstring closing = L"3";
  plan.Row(L"Closing", closing, 8, 11);
  plan.Label(Cell(8, kLabel), L"Narrative", closing);
  plan.Text(Cell(8, kWide, 4), L"Narrative", closing, true);
  return plan.Take();
}

}  // namespace app
