// The incident form of the "Scene Report" formset, laid out in lines of a letter page.
#include "app/SceneReportForm.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "app/FormPageLayout.h"
#include "app/FormPlan.h"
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

void Validation(formItem& item, std::int32_t rule, const std::wstring& message) {
  item.SetPropertyInt(formItem::kPropValidationRule, rule);
  item.SetProperty(formItem::kPropToolTip, message);
}

void Require(formItem& item, const std::wstring& message) { Validation(item, kRequired, message); }

}  // namespace

std::unique_ptr<kDrawing> MakeSceneReportIncidentForm() {
  FormPlan plan(L"Incident", L"Incident", L"Incident Report", 1);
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
