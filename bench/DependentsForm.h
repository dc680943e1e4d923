// The form page of the form entry benchmark: the text box "Source" at the top of a letter-size
// sheet (8.5 x 11 inches converted by the page's scale; origin at the sheet's top-left corner, y
// growing upward) and below it 300 text boxes in 12 columns of 25, each with the formula
// =concat(Source,"-<n>"), so that every change of Source's value changes all 300 of them. The
// sheet is a white rectangle on its own layer "Page", so the page rectangle is the sheet.
#pragma once

#include <cstdint>
#include <cwchar>
#include <memory>
#include <string>

#include "forms/FormItem.h"
#include "forms/items/fiText.h"
#include "fw/core/LogFont.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/scale/Scale.h"
#include "model/geom/Rect.h"
#include "model/shape/CfWrap.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"

namespace bench_entry {

inline constexpr int kDependents = 300;
inline constexpr int kColumns = 12;
inline constexpr int kRows = kDependents / kColumns;
// Sheet, margin and cell sizes in twips (1440 to the inch) and the text height.
inline constexpr std::int32_t kSheetWidth = 12240;
inline constexpr std::int32_t kSheetHeight = 15840;
inline constexpr std::int32_t kMargin = 360;
inline constexpr std::int32_t kSourceHeight = 480;
inline constexpr std::int32_t kCellHeight = 540;
inline constexpr std::int32_t kCellGap = 60;
inline constexpr std::int32_t kFontHeight = -160;
inline constexpr wchar_t kSourceName[] = L"Source";

inline fw::LogFont ArialFont() {
  fw::LogFont font{};
  font.height = kFontHeight;
  std::wcscpy(font.faceName, L"Arial");
  return font;
}

// A text box with an outline, no fill and a left-aligned Arial text node.
inline std::unique_ptr<fiText> TextBox(const kRect& rect, const std::wstring& name) {
  auto item = std::make_unique<fiText>(rect, name);
  kStyle& style = item->GetStyle();
  style.SetNoFill();
  style.SetLineColorRgb(0x000000, 0);
  ksText* text = style.GetOrAddText(ArialFont(), ksText::kAlignLeft, ksText::kAlignTop);
  text->SetFont(ArialFont());
  return item;
}

// The name of the n-th dependent (0-based).
inline std::wstring DependentName(int n) { return L"D" + std::to_wstring(n); }

// What the n-th dependent shows for the source value.
inline std::wstring DependentValue(int n, const std::wstring& source) {
  return source + L"-" + std::to_wstring(n);
}

// Adds the page's layers and items to an empty form page. The formulas are compiled and the
// dependents registered by the workbook's form refresh (kWrkBk::RefreshFormRows).
inline void FillDependentsForm(kDrawing& page) {
  const kScale& scale = page.Qry_Scale();
  const auto real = [&scale](std::int32_t twips) { return scale.LuToRealRounded(twips); };
  const std::int32_t width = real(kSheetWidth);
  const std::int32_t height = real(kSheetHeight);
  auto sheet = std::make_unique<kCfWrap>(SPoint{width / 2, -height / 2}, width, height);
  sheet->GetStyle().SetFillRgb(0xFFFFFF, ksFill::kSolid, 0);
  page.AddLayer(L"Page")->AddShape(std::move(sheet), 0);

  kLayer* entry = page.AddLayer(L"Form Entry");
  const std::int32_t margin = real(kMargin);
  std::int32_t top = -margin;
  entry->AddShape(TextBox(kRect(SPoint{width / 2, top - real(kSourceHeight) / 2},
                                width - 2 * margin, real(kSourceHeight), 0.0),
                          kSourceName),
                  0);
  top -= real(kSourceHeight) + margin;
  const std::int32_t cellWidth = (width - 2 * margin) / kColumns;
  const std::int32_t cellHeight = real(kCellHeight);
  const std::int32_t gap = real(kCellGap);
  for (int n = 0; n < kDependents; ++n) {
    const int column = n % kColumns;
    const int row = n / kColumns;
    const SPoint centre{margin + column * cellWidth + cellWidth / 2,
                        top - row * cellHeight - cellHeight / 2};
    auto item = TextBox(kRect(centre, cellWidth - gap, cellHeight - gap, 0.0), DependentName(n));
    item->SetProperty(formItem::kPropFormula, L"=concat(" + std::wstring(kSourceName) + L",\"-" +
                                                  std::to_wstring(n) + L"\")");
    entry->AddShape(std::move(item), 0);
  }
}

}  // namespace bench_entry
