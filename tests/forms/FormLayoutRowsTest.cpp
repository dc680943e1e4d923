// The form rows of a form layout: the cell the lines enclose beside each tag, measured to the
// right of tags left of the layout's centre and to the left of the others, stopped at the nearest
// line for row type 40, none without a line above or below; each row with the tag's properties,
// style and flags. On a form page the formset pre-save puts the layout's rows in place of the
// rows of "Form Entry", and the page keeps them through its record.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/FormsInstall.h"
#include "forms/items/fiFormRow.h"
#include "fw/core/StringTable.h"
#include "model/ModelHooks.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/style/Style.h"
#include "shapes/ShapeClasses.h"
#include "shapes/formlayout/FlInline.h"
#include "shapes/formlayout/FlLine.h"
#include "shapes/formlayout/FormLayout.h"
#include "support/ObjectRecord.h"

namespace forms_form_layout_rows_test {
namespace {

struct Segment {
  SPoint start, end;
};

class FormLayoutRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallModelHooks();
    InstallFormItems();
    RegisterShapeClasses();
    fw::StringTable::SetProvider(
        [](unsigned id) -> std::optional<std::wstring> { return L"#" + std::to_wstring(id); });
  }
  void TearDown() override { fw::StringTable::SetProvider(nullptr); }

  static std::unique_ptr<kFormLayout> Layout(const std::vector<Segment>& lines) {
    std::vector<std::unique_ptr<kShape>> shapes;
    for (const Segment& s : lines) shapes.push_back(std::make_unique<flLine>(s.start, s.end));
    auto layout = std::make_unique<kFormLayout>(shapes);
    layout->GetStyle().SetLineWeight(20);
    layout->Recalc();
    return layout;
  }
  // A tag centred at the height on the line, 200 long.
  static flInline& Tag(kFormLayout& layout, std::int32_t lineId, std::int32_t y) {
    kShape* shape = nullptr;
    layout.Members().Lookup(lineId, shape);
    const olLn& line = static_cast<flLine*>(shape)->Qry_Effective();
    auto tag = std::make_unique<flInline>();
    const double position = (y - line.Qry_StartPoint().y) / line.Qry_Length();
    tag->Place(lineId, line, position, 200);
    tag->SetProperty(flElement::kPropFormRowAffinity, L"0");
    flInline& raw = *tag;
    layout.Members().AddTail(std::move(tag));
    layout.RefreshGeometry();
    return raw;
  }
  static std::vector<LRect> Rects(const std::vector<std::unique_ptr<kShape>>& rows) {
    std::vector<LRect> rects;
    for (const auto& row : rows) rects.push_back(row->Qry_AsCfWrap()->Figure()->Qry_BoundRect());
    return rects;
  }
};

// Horizontals at 0, 2000 and 6000 and verticals at 0 and 8000 (ids 1 to 5).
const std::vector<Segment> kGrid = {
    {{0, 0}, {8000, 0}}, {{0, 2000}, {8000, 2000}}, {{0, 6000}, {8000, 6000}},
    {{0, 0}, {0, 6000}}, {{8000, 0}, {8000, 6000}},
};

TEST_F(FormLayoutRowsTest, EachTagGivesTheCellBesideIt) {
  struct Case {
    const char* name;
    std::vector<Segment> extra;
    std::int32_t line;
    std::int32_t y;
    const wchar_t* type;
    std::vector<LRect> rects;
  };
  const Case cases[] = {
      {"left tag, right to the farthest line", {}, 4, 1000, L"0", {{0, 2000, 8000, 0}}},
      {"a nearer line does not stop it",
       {{{4000, 0}, {4000, 2000}}},
       4,
       1000,
       L"0",
       {{0, 2000, 8000, 0}}},
      {"type 40 stops at the nearest line",
       {{{4000, 0}, {4000, 2000}}},
       4,
       1000,
       L"40",
       {{0, 2000, 4000, 0}}},
      {"a tag at a line's height skips it", {}, 4, 2000, L"0", {{0, 6000, 8000, 0}}},
      {"right tag, measured leftwards", {}, 5, 4000, L"0", {{0, 6000, 8000, 2000}}},
      {"nothing above", {{{0, 6000}, {0, 9000}}}, 6, 7000, L"0", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Segment> lines = kGrid;
    lines.insert(lines.end(), c.extra.begin(), c.extra.end());
    std::unique_ptr<kFormLayout> layout = Layout(lines);
    Tag(*layout, c.line, c.y).SetProperty(flElement::kPropFormRowType, c.type);
    std::vector<std::unique_ptr<kShape>> rows;
    layout->Form_BuildRows(rows);
    const std::vector<LRect> rects = Rects(rows);
    ASSERT_EQ(rects.size(), c.rects.size());
    for (std::size_t i = 0; i < rects.size(); ++i) EXPECT_EQ(rects[i], c.rects[i]);
  }
}

TEST_F(FormLayoutRowsTest, TheRowTakesTheTagsPropertiesStyleAndFlags) {
  std::unique_ptr<kFormLayout> layout = Layout(kGrid);
  flInline& tag = Tag(*layout, 4, 1000);
  tag.SetProperty(flElement::kPropName, L"PERSON");
  tag.SetProperty(flElement::kPropFormItemGuid, L"ABC");
  tag.SetProperty(1910, L"gone");
  tag.GetStyle().SetLineColorRgb(0x0000FF, 0);
  tag.SetElementFlags(0x1 | 0x4 | 0x8);
  tag.SetFlag(kShape::kFlagWordMain, flInline::kFlagIgnoreInXml | 0x2000, true);
  std::vector<std::unique_ptr<kShape>> rows;
  rows.push_back(nullptr);
  layout->Form_BuildRows(rows);
  // Appended after what the list held.
  ASSERT_EQ(rows.size(), 2u);
  auto* row = dynamic_cast<fiFormRow*>(rows[1].get());
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Qry_Property(flElement::kPropName), L"PERSON");
  EXPECT_EQ(row->Qry_Property(flElement::kPropFormItemGuid), L"ABC");
  EXPECT_TRUE(row->Qry_Property(1910).empty());
  viColor color{viColor::kUnset, 0};
  ASSERT_TRUE(row->GetStyle().Qry_LineColor(color));
  EXPECT_EQ(color.Color, 0x0000FF);
  struct Flag {
    int word;
    std::uint32_t mask;
    bool set;
  };
  const Flag flags[] = {{13, 0x1, true},       {6, 0x10000, true},    {13, 0x8, true},
                        {1, 0x2000, true},     {1, 0x40000000, true}, {1, 0x4000000, false},
                        {1, 0x20000000, false}};
  for (const Flag& f : flags) {
    SCOPED_TRACE(f.mask);
    EXPECT_EQ(row->Qry_Flag(f.word, f.mask) != 0, f.set);
  }
  // A tag without a name gives a row without one.
  tag.SetProperty(flElement::kPropName, L"");
  rows.clear();
  layout->Form_BuildRows(rows);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_TRUE(rows[0]->Qry_Property(flElement::kPropName).empty());
}

TEST_F(FormLayoutRowsTest, ThePreSaveReplacesTheEntryRowsAndThePageKeepsThem) {
  kDrawing page(L"Page", kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 100));
  page.SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
  page.AddLayer(std::make_unique<kLayer>(L"Form Lines"));
  kLayer* entry = page.AddLayer(std::make_unique<kLayer>(L"Form Entry"));
  kLayer* rowsLayer = page.AddLayer(std::make_unique<kLayer>(L"Form Rows"));
  entry->AddShape(std::make_unique<fiFormRow>(kRect(SPoint{4000, 5000}, 8000, 500, 0.0), L"old"),
                  0);
  std::unique_ptr<kFormLayout> layout = Layout(kGrid);
  Tag(*layout, 4, 1000).SetProperty(flElement::kPropName, L"PERSON");
  Tag(*layout, 4, 4000).SetProperty(flElement::kPropName, L"VEHICLE");
  rowsLayer->AddShape(std::move(layout), 0);

  page.Form_ApplyRowLayouts(nullptr);
  std::vector<kShape*> rows;
  entry->Qry_FormRows(rows);
  std::vector<std::wstring> names;
  for (kShape* row : rows) names.push_back(row->Qry_Property(flElement::kPropName));
  // In page order, the upper row first.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"VEHICLE", L"PERSON"}));

  const auto bytes = test::WriteObjectRecord(page);
  const std::unique_ptr<kDrawing> reopened = test::ReadObjectRecord<kDrawing>(bytes);
  ASSERT_NE(reopened, nullptr);
  rows.clear();
  reopened->FindLayerByName(L"Form Entry")->Qry_FormRows(rows);
  names.clear();
  for (kShape* row : rows) names.push_back(row->Qry_Property(flElement::kPropName));
  EXPECT_EQ(names, (std::vector<std::wstring>{L"VEHICLE", L"PERSON"}));
  // The layout stays as it was.
  kShape* before = rowsLayer->Manager().Members().front().get();
  kShape* after = reopened->FindLayerByName(L"Form Rows")->Manager().Members().front().get();
  EXPECT_EQ(test::StoreRecord(*after), test::StoreRecord(*before));
}

}  // namespace
}  // namespace forms_form_layout_rows_test
