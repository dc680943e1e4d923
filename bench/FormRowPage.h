// The form page both row benchmarks use: a row "Case" (1) holding "Header" (1.1, two texts), the
// repeating row "Vehicle" (1.2: three texts, a combo, a check box, one line) and "Closing" (1.3,
// one text), stacked with y growing upward; and the builders of its rows and items.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "forms/FormItem.h"
#include "forms/items/fiCBox.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiFormRow.h"
#include "forms/items/fiText.h"
#include "fw/core/XmlDocument.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/geom/Rect.h"
#include "model/shape/CfWrap.h"
#include "model/style/Style.h"
#include "model/style/StyleText.h"

namespace bench_rows {

// Serves both as the row type stored on the row and as the test for which row gets a line in
// OneOccurrencePage.
inline constexpr int kRepeatingRow = 10;
inline constexpr std::int32_t kRowHeight = 200;
inline constexpr std::int32_t kItemHeight = 60;

// Row tops, y growing upward: Header, Vehicle and Closing stacked inside Case.
inline constexpr std::int32_t kCaseTop = 1000;

// The top is the upper edge, so a row spans from top - height to top. The key is what links a row
// to its items and its line.
struct RowPlan {
  const wchar_t* name;
  const wchar_t* key;
  int type;
  std::int32_t top;
  std::int32_t height;
};

// Case spans 1000 down to 400, and its three children fill it without gaps: Header 1000 to 800,
// Vehicle 800 to 600, Closing 600 to 400. Changing a height means adjusting the tops below it.
// Table order is also the order in which rows enter the layer.
inline constexpr RowPlan kRows[] = {
    {L"Case", L"1", 0, kCaseTop, 3 * kRowHeight},
    {L"Header", L"1.1", 0, kCaseTop, kRowHeight},
    {L"Vehicle", L"1.2", kRepeatingRow, kCaseTop - kRowHeight, kRowHeight},
    {L"Closing", L"1.3", 0, kCaseTop - 2 * kRowHeight, kRowHeight},
};

enum class Kind { kText, kCombo, kCheck };

struct ItemPlan {
  const wchar_t* name;
  const wchar_t* key;
  Kind kind;
};

// Within one key, the order here sets the left-to-right placement. The names must agree with the
// element names SeedXml writes.
inline constexpr ItemPlan kItems[] = {
    {L"Reporter", L"1.1", Kind::kText}, {L"Reported", L"1.1", Kind::kText},
    {L"Make", L"1.2", Kind::kText},     {L"Model", L"1.2", Kind::kText},
    {L"Plate", L"1.2", Kind::kText},    {L"Body", L"1.2", Kind::kCombo},
    {L"Towed", L"1.2", Kind::kCheck},   {L"Remarks", L"1.3", Kind::kText},
};

// Compares text, not pointers, and falls back to the top of Case for a key no row has.
inline std::int32_t TopOf(const std::wstring& key) {
  for (const RowPlan& row : kRows) {
    if (key == row.key) return row.top;
  }
  return kCaseTop;
}

// The key is set before the original properties are saved, so that it is among them. The returned
// pointer does not own the shape; the layer does.
inline kShape* Add(kLayer& layer, std::unique_ptr<kShape> shape, const std::wstring& key) {
  shape->SetProperty(kShape::kPropRowKey, key);
  shape->Exec_SaveOriginalProps();
  kShape* added = shape.get();
  layer.AddShape(std::move(shape), 0);
  return added;
}

inline std::unique_ptr<formItem> NewItem(Kind kind, const kRect& rect, const std::wstring& name) {
  switch (kind) {
    case Kind::kCombo: {
      auto combo = std::make_unique<fiCombo>(rect, name);
      combo->GetStyle().GetOrAddText(fw::LogFont{}, ksText::kAlignLeft, ksText::kAlignTop);
      return combo;
    }
    case Kind::kCheck: {
      auto box = std::make_unique<fiCBox>(rect, name);
      // The same text SeedXml writes as the value of Towed for a checked occurrence.
      box->SetProperty(fiCBox::kPropCboxSelValue, L"Yes");
      return box;
    }
    // Texts leave the switch and are built below, which also gives the function a return on every
    // path.
    case Kind::kText:
      break;
  }
  auto text = std::make_unique<fiText>(rect, name);
  text->GetStyle().GetOrAddText(fw::LogFont{}, ksText::kAlignLeft, ksText::kAlignTop);
  return text;
}
// The one-occurrence page: rows and items on "Form Entry" in row-key order, the Vehicle row's
// line on "Form Lines", every key saved as the original.
inline std::unique_ptr<kDrawing> OneOccurrencePage(const std::wstring& name) {
  auto page =
      std::make_unique<kDrawing>(name, kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 100));
  kLayer* lines = page->AddLayer(L"Form Lines");
  kLayer* entry = page->AddLayer(L"Form Entry");
  for (const RowPlan& plan : kRows) {
    // For Vehicle the centre is y 800 - 100 = 700, and a width of 1200 about x 600 spans 0 to
    // 1200.
    const SPoint centre{600, plan.top - plan.height / 2};
    auto row = std::make_unique<fiFormRow>(kRect(centre, 1200, plan.height, 0.0), plan.name);
    // A plain row carries no type property at all, instead of one holding zero.
    if (plan.type != 0) row->SetPropertyInt(formItem::kPropFormRowType, plan.type);
    Add(*entry, std::move(row), plan.key);
    // Restarts for each row. The five Vehicle items are centred at 100, 320, 540, 760 and 980; at
    // 180 wide they stand 40 apart and end at 1070, inside the row.
    std::int32_t x = 100;
    for (const ItemPlan& item : kItems) {
      // One side is made a string so that the characters are compared; two bare pointers would
      // compare addresses.
      if (std::wstring(item.key) != plan.key) continue;
      const kRect rect(SPoint{x, TopOf(item.key) - kRowHeight / 2}, 180, kItemHeight, 0.0);
      Add(*entry, NewItem(item.kind, rect, item.name), item.key);
      x += 220;
    }
    if (plan.type == kRepeatingRow) {
      // The line sits on the row's lower edge, y 600 for Vehicle. It lives on another layer than
      // the row, and the shared row key is what ties them together.
      auto line = std::make_unique<kCfWrap>(SPoint{600, plan.top - plan.height}, 1200, 2);
      line->SetProperty(kShape::kPropName, L"VehicleRule");
      Add(*lines, std::move(line), plan.key);
    }
  }
  return page;
}

// A case XML with the occurrences' values, item elements as the items write them.
inline std::wstring SeedXml(int occurrences) {
  fw::XmlDocument doc;
  doc.AddElem(L"AllForm");
  doc.IntoElem();
  doc.AddElem(L"Case");
  doc.IntoElem();
  // Goes into the new element for its value and comes out again, so the caller's position stays at
  // the same level and the next element becomes a sibling.
  const auto text = [&](const wchar_t* name, const std::wstring& value) {
    doc.AddElem(name);
    doc.SetAttrib(L"datatype", L"fiText");
    doc.IntoElem();
    doc.AddElem(L"value", value);
    doc.OutOfElem();
  };
  doc.AddElem(L"Header");
  doc.IntoElem();
  text(L"Reporter", L"Officer Example");
  text(L"Reported", L"2026-12-19");
  doc.OutOfElem();
  // Occurrence 2 gets Make 2, Model 2, P-2, a Sedan and an empty Towed value. A count of zero
  // writes no Vehicle element.
  for (int at = 0; at < occurrences; ++at) {
    const std::wstring n = std::to_wstring(at);
    doc.AddElem(L"Vehicle");
    doc.IntoElem();
    text(L"Make", L"Make " + n);
    text(L"Model", L"Model " + n);
    text(L"Plate", L"P-" + n);
    // Body holds its data in attributes and is never entered, so Towed follows it as a sibling.
    doc.AddElem(L"Body");
    doc.SetAttrib(L"datatype", L"fiCombo");
    doc.SetAttrib(L"code", at % 2 == 0 ? L"SED" : L"VAN");
    doc.SetAttrib(L"text", at % 2 == 0 ? L"Sedan" : L"Van");
    doc.AddElem(L"Towed");
    doc.SetAttrib(L"datatype", L"fiCBox");
    doc.IntoElem();
    // Occurrences 0, 3, 6 and so on are checked; the others still write the value element, but
    // empty.
    doc.AddElem(L"value", at % 3 == 0 ? L"Yes" : L"");
    // The first step out leaves Towed and the second leaves Vehicle; missing one would nest the
    // next occurrence inside this one.
    doc.OutOfElem();
    doc.OutOfElem();
  }
  doc.AddElem(L"Closing");
  doc.IntoElem();
  text(L"Remarks", L"None");
  // The three steps out leave Closing, Case and AllForm in turn, matching the steps into them.
  doc.OutOfElem();
  doc.OutOfElem();
  doc.OutOfElem();
  return doc.GetDoc();
}

}  // namespace bench_rows
