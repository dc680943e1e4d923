// The form rows of a layout: each tag gives the cell its lines enclose beside it, as a new form
// row with the tag's properties, style and flags.
#include <cstdint>
#include <memory>
#include <vector>

#include "model/drawing/FormItemServices.h"
#include "model/figure/CfRect.h"
#include "model/shape/CfWrap.h"
#include "model/style/Style.h"
#include "shapes/formlayout/FlElement.h"
#include "shapes/formlayout/FlLine.h"
#include "shapes/formlayout/FormLayout.h"

namespace {

// Builds rows from tags in three steps. Form_BuildRows compares the tags' average x with the
// layout's centre to choose the side on which cells are sought. The left or right builder then
// finds the vertical and horizontal lines around each tag, and Form_MakeRow turns the resulting
// rectangle and the tag into a row. Edges are read from the defined segments, and the searches
// rely on the collected lines being in ascending order of position.
constexpr std::uint16_t kPropName = 17;
constexpr std::uint16_t kPropDescription = 19;
constexpr std::uint16_t kPropRowDropped = 1910;
// Row type 40 stops at the nearest vertical line.
constexpr int kNearestLineRowType = 40;
constexpr int kRowFlagWord = 13;
constexpr int kItemFlagWord = 6;

// Pairs one flag bit of the tag with the bit it sets on the row; word and mask may differ between
// the two.
struct FlagCopy {
  int rowWord;
  std::uint32_t rowMask;
  int tagWord;
  std::uint32_t tagMask;
};

// The second entry, for example, turns the tag's 0x4 into 0x10000 in the row's word 6, while the
// main flag word's bits keep their place.
constexpr FlagCopy kFlagCopies[] = {
    {kRowFlagWord, 0x1, flElement::kFlagWord, 0x1},
    {kItemFlagWord, 0x10000, flElement::kFlagWord, 0x4},
    {kShape::kFlagWordMain, 0x4000000, kShape::kFlagWordMain, 0x4000000},
    {kShape::kFlagWordMain, 0x2000, kShape::kFlagWordMain, 0x2000},
    {kRowFlagWord, 0x8, flElement::kFlagWord, 0x8},
    {kShape::kFlagWordMain, 0x20000000, kShape::kFlagWordMain, 0x20000000},
    {kShape::kFlagWordMain, 0x40000000, kShape::kFlagWordMain, 0x40000000},
};

// One end is enough, as this is asked of vertical lines, and StartY of horizontal ones.
std::int32_t StartX(const flLine& line) { return line.Qry_Defined().Qry_StartPoint().x; }
std::int32_t StartY(const flLine& line) { return line.Qry_Defined().Qry_StartPoint().y; }

// Accepts a line drawn in either direction and counts both ends as part of it.
bool SpansY(const flLine& line, std::int32_t y) {
  const std::int32_t a = line.Qry_Defined().Qry_StartPoint().y;
  const std::int32_t b = line.Qry_Defined().Qry_EndPoint().y;
  return (a <= y && y <= b) || (b <= y && y <= a);
}

bool SpansX(const flLine& line, std::int32_t x) {
  const std::int32_t a = line.Qry_Defined().Qry_StartPoint().x;
  const std::int32_t b = line.Qry_Defined().Qry_EndPoint().x;
  return (a <= x && x <= b) || (b <= x && x <= a);
}

// The nearest horizontal lines above and below the height, among those spanning x.
void AboveAndBelow(const std::vector<flLine*>& horizontal, std::int32_t x, std::int32_t y,
                   const flLine*& above, const flLine*& below) {
  // Needs the lines from lowest to highest. With heights 100, 300, 500 and 700 and y 400, below
  // becomes 100 and then 300, and 500 is taken as above and ends the search. A line exactly at y
  // is neither; a side without a line stays null.
  above = nullptr;
  below = nullptr;
  for (const flLine* line : horizontal) {
    if (!SpansX(*line, x)) continue;
    if (StartY(*line) > y) {
      above = line;
      return;
    }
    if (StartY(*line) < y) below = line;
  }
}

}  // namespace

void kFormLayout::Form_BuildRows(std::vector<std::unique_ptr<kShape>>& rows) const {
  std::vector<flElement*> elements;
  coll_.CollectElements(elements);
  double sum = 0.0;
  for (const flElement* element : elements) sum += element->Qry_Segment().Qry_MidPoint().x;
  const double average = elements.empty() ? 0.0 : sum / static_cast<double>(elements.size());
  // A centre at 500 with tags averaging 110 means the tags stand on the left, so their cells are
  // sought to the right. Equal values take the other builder. The centre is that of the last
  // RefreshGeometry.
  if (elements.empty() || rect_.Qry_CenterPoint().x > average) {
    Form_BuildRowsLeft(elements, rows);
  } else {
    Form_BuildRowsRight(elements, rows);
  }
}

void kFormLayout::Form_BuildRowsLeft(const std::vector<flElement*>& elements,
                                     std::vector<std::unique_ptr<kShape>>& rows) const {
  std::vector<flLine*> horizontal;
  std::vector<flLine*> vertical;
  coll_.CollectHorizontalLines(horizontal);
  coll_.CollectVerticalLines(vertical);
  for (const flElement* element : elements) {
    const flLine* own = coll_.FindLine(element->Qry_LineId());
    // A tag whose line is not in the collection gives no row.
    if (own == nullptr) continue;
    const SPoint mid = element->Qry_Segment().Qry_MidPoint();
    const flLine* nearest = nullptr;
    const flLine* far = nullptr;
    for (const flLine* line : vertical) {
      // Lines at or left of the tag's middle are passed over, which also leaves out the vertical
      // line it sits on. In ascending x the first match is the nearest line and the last one the
      // farthest.
      if (!SpansY(*line, mid.y) || StartX(*line) <= mid.x) continue;
      if (nearest == nullptr) nearest = line;
      far = line;
    }
    if (nearest == nullptr) continue;
    // The horizontal lines are looked up halfway to the nearest vertical line, so they must cross
    // the cell beside the tag: 100 and 300 give 200.
    const auto a = static_cast<std::int32_t>(mid.x + (std::int64_t{StartX(*nearest)} - mid.x) / 2);
    const flLine* above = nullptr;
    const flLine* below = nullptr;
    AboveAndBelow(horizontal, a, mid.y, above, below);
    // A cell open at the top or bottom gives no row.
    if (far == nullptr || above == nullptr || below == nullptr) continue;
    LRect rect{StartX(*own), StartY(*above), StartX(*far), StartY(*below)};
    // With the tag's line at 100 and others at 300 and 500, the row runs from 100 to 500, but for
    // this type from 100 to 300.
    if (element->Qry_StoredPropertyInt(flElement::kPropFormRowType) == kNearestLineRowType)
      rect.right = StartX(*nearest);
    if (std::unique_ptr<kShape> row = Form_MakeRow(rect, *element)) rows.push_back(std::move(row));
  }
}

void kFormLayout::Form_BuildRowsRight(const std::vector<flElement*>& elements,
                                      std::vector<std::unique_ptr<kShape>>& rows) const {
  std::vector<flLine*> horizontal;
  std::vector<flLine*> vertical;
  coll_.CollectHorizontalLines(horizontal);
  coll_.CollectVerticalLines(vertical);
  for (const flElement* element : elements) {
    const flLine* own = coll_.FindLine(element->Qry_LineId());
    if (own == nullptr) continue;
    const SPoint mid = element->Qry_Segment().Qry_MidPoint();
    const flLine* nearest = nullptr;
    const flLine* far = nullptr;
    // Mirrors the left builder: walking from the right makes the first line left of the tag the
    // nearest and the last one the farthest.
    for (auto it = vertical.rbegin(); it != vertical.rend(); ++it) {
      const flLine* line = *it;
      if (!SpansY(*line, mid.y) || StartX(*line) >= mid.x) continue;
      if (nearest == nullptr) nearest = line;
      far = line;
    }
    if (nearest == nullptr) continue;
    const auto a = static_cast<std::int32_t>((std::int64_t{StartX(*nearest)} + mid.x) / 2);
    const flLine* above = nullptr;
    const flLine* below = nullptr;
    AboveAndBelow(horizontal, a, mid.y, above, below);
    if (far == nullptr || above == nullptr || below == nullptr) continue;
    // The tag's own line is now the right edge, and the farthest line the left one.
    LRect rect{StartX(*far), StartY(*above), StartX(*own), StartY(*below)};
    if (element->Qry_StoredPropertyInt(flElement::kPropFormRowType) == kNearestLineRowType)
      rect.left = StartX(*nearest);
    if (std::unique_ptr<kShape> row = Form_MakeRow(rect, *element)) rows.push_back(std::move(row));
  }
}

std::unique_ptr<kShape> kFormLayout::Form_MakeRow(const LRect& rect, const kShape& tag) {
  std::unique_ptr<kShape> row = form_items::NewFormRow(L"row");
  if (row == nullptr) return nullptr;
  if (kCfWrap* wrap = row->Qry_AsCfWrap()) wrap->SetFigureCopy(cfRect(rect));
  // Set before the tag's properties are copied; the description and kPropRowDropped are set after
  // the copy, so they hold whatever the tag carried.
  row->SetProperty(kPropName, L"row");
  row->CopyProperties(tag);
  kStyle& style = row->GetStyle();
  // Clears the new row's chained styles and bits before the tag's style is copied in.
  style.DeleteNext();
  style.IncludeBits = 0;
  style.FlagBits = 0;
  tag.GetStyle().CopyTo(style);
  row->SetProperty(kPropDescription, tag.Qry_Text());
  auto& source = const_cast<kShape&>(tag);
  // A bit that is clear on the tag is cleared on the row too, so the row's initial flags do not
  // survive in these places.
  for (const FlagCopy& copy : kFlagCopies)
    row->SetFlag(copy.rowWord, copy.rowMask, source.Qry_Flag(copy.tagWord, copy.tagMask) != 0);
  row->SetProperty(kPropRowDropped, L"");
  return row;
}
