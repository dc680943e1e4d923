// Further occurrences of form rows: the copies of a row's shapes under a new key (which members,
// their keys, the row's new Guid, the diagram views' scenes, the offset), their insertion into a
// layer in row-key order, and the template row copied to a new top on a form page.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/TextRoutines.h"
#include "fw/core/Text.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormItemServices.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/shape/RowKey.h"

#include "FormItemFixture.h"

namespace model_drawing_drawing_form_rows_test {
namespace {

using Shapes = std::vector<std::unique_ptr<kShape>>;
using Scenes = std::vector<std::unique_ptr<kDrawing>>;
using Texts = std::vector<std::wstring>;

constexpr std::uint16_t kPropRowKey = kShape::kPropRowKey;
constexpr std::uint16_t kPropSavedKey = kShape::kPropRowKeyShadow;
constexpr std::uint16_t kPropLinkScene = kWrkBk::kPropLinkScene;

// A member of the class with its name, its current and its saved row key.
template <typename T = formItem>
std::unique_ptr<kShape> Keyed(const std::wstring& name, const std::wstring& key,
                              const std::wstring& saved) {
  return Named<T>(name, {{kPropRowKey, key}, {kPropSavedKey, saved}});
}

// A line of the row with the key (current and saved), a figure wrapper with a figure.
std::unique_ptr<kShape> Rule(const std::wstring& name, const std::wstring& key) {
  std::unique_ptr<kShape> rule = Box(name);
  rule->SetProperty(kPropRowKey, key);
  rule->SetProperty(kPropSavedKey, key);
  return rule;
}

// "name=key" of each shape.
Texts KeysOf(const Shapes& shapes) {
  Texts keys;
  for (const auto& shape : shapes) {
    keys.push_back(shape->Qry_Property(kShape::kPropName) + L"=" +
                   shape->Qry_Property(kPropRowKey));
  }
  return keys;
}

Texts MemberNames(const kLayer& layer) {
  Texts names;
  for (const auto& member : layer.Manager().Members()) {
    names.push_back(member->Qry_Property(kShape::kPropName));
  }
  return names;
}

bool IsUpperGuid(const std::wstring& text) {
  return IsGuidString(text) && text == fw::ToUpper(text);
}

class DrawingFormRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterModelClasses();
    RegisterFormItemClasses();
  }

  // A form page of the workbook with its "Form Entry" layer.
  kDrawing* AddScene(const std::wstring& name) {
    auto scene =
        std::make_unique<kDrawing>(name, kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
    kDrawing* added = scene.get();
    workbook_.AppendScene(std::move(scene));
    return added;
  }

  kWrkBk workbook_;
};

// ---- Which members are copied, under which key ----

struct CopyCase {
  const char* label;
  std::wstring source;
  std::wstring newKey;
  // Saved keys of the members a, b, c, ... in layer order.
  Texts saved;
  // "name=key" of the copies.
  Texts copies;
};

TEST_F(DrawingFormRowsTest, TheOccurrenceAndTheRowsUnderItAreCopiedUnderTheNewKey) {
  const std::vector<CopyCase> cases = {
      {"sibling occurrence",
       L"1.2",
       L"1.3",
       {L"1.2", L"1.2.5", L"1.20", L"1", L"1.2.5.7", L"", L"2.2"},
       {L"a=1.3", L"b=1.3.5", L"e=1.3.5.7"}},
      // Saved keys compare as keys, not as texts.
      {"saved key read as a key", L"1.2", L"1.3", {L"1.02", L"01.2.3"}, {L"a=1.3", L"b=1.3.3"}},
      // The indexes after the new key's length follow it.
      {"longer new key",
       L"1.2",
       L"1.2.4",
       {L"1.2", L"1.2.5", L"1.2.5.7"},
       {L"a=1.2.4", L"b=1.2.4", L"c=1.2.4.7"}},
      {"shorter new key", L"1.2", L"3", {L"1.2", L"1.2.5"}, {L"a=3", L"b=3.2.5"}},
      {"nothing under the key", L"4", L"5", {L"1", L"1.4", L"41"}, {}},
  };
  for (const CopyCase& test : cases) {
    SCOPED_TRACE(test.label);
    kLayer layer(L"Form Entry");
    std::wstring name = L"a";
    for (const std::wstring& saved : test.saved) {
      // The current key does not decide: it differs from the saved key everywhere.
      Add(layer, Keyed(name, L"9." + saved, saved));
      ++name[0];
    }
    Shapes copies;
    layer.CloneRowShapes(CRowKey(test.source), CRowKey(test.newKey), SPoint(0, 0), nullptr, nullptr,
                         copies, nullptr);
    EXPECT_EQ(KeysOf(copies), test.copies);
    EXPECT_EQ(layer.Manager().GetCount(), test.saved.size());
  }
}

TEST_F(DrawingFormRowsTest, CopiesKeepTheirClassAreMovedAndAreInNoLayer) {
  kLayer layer(L"Form Entry");
  kShape* row = Add(layer, Row(L"1.2", 10, 0, L"1.2"));
  row->SetProperty(kShape::kPropGuid, L"11111111-2222-3333-4444-555555555555");
  kShape* item = Add(layer, Keyed(L"item", L"1.2", L"1.2"));
  item->SetProperty(kShape::kPropGuid, L"item guid");
  Add(layer, Keyed<kCfWrap>(L"box", L"1.2", L"1.2"));
  const LRect before = item->Qry_BoundRect();

  Shapes copies;
  layer.CloneRowShapes(CRowKey(L"1.2"), CRowKey(L"1.3"), SPoint(30, -70), nullptr, nullptr, copies,
                       nullptr);

  ASSERT_EQ(copies.size(), 3U);
  EXPECT_TRUE(copies[0]->IsKindOf("fiFormRow"));
  EXPECT_TRUE(copies[1]->IsKindOf("formItem"));
  EXPECT_FALSE(copies[2]->IsKindOf("formItem"));
  // The copied row gets a new Guid; other members keep theirs.
  const std::wstring guid = copies[0]->Qry_Property(kShape::kPropGuid);
  EXPECT_TRUE(IsGuidString(guid)) << guid;
  EXPECT_NE(guid, row->Qry_Property(kShape::kPropGuid));
  EXPECT_EQ(copies[1]->Qry_Property(kShape::kPropGuid), L"item guid");
  // The saved key stays the template's; the originals keep theirs.
  EXPECT_EQ(copies[1]->Qry_Property(kPropSavedKey), L"1.2");
  EXPECT_EQ(item->Qry_Property(kPropRowKey), L"1.2");
  const LRect moved = copies[1]->Qry_BoundRect();
  EXPECT_EQ(moved.left, before.left + 30);
  EXPECT_EQ(moved.top, before.top - 70);
  EXPECT_EQ(item->Qry_BoundRect(), before);
  EXPECT_EQ(MemberNames(layer), (Texts{L"", L"item", L"box"}));
}

// ---- Diagram views and their scenes ----

struct ViewCase {
  const char* label;
  // LinkScene and LinkIntermed of the copied view "Map".
  std::wstring linkScene;
  std::wstring intermed;
  bool scenesGiven;
  // A view "MAP" of another row before it, with its LinkScene (none when empty).
  std::wstring earlierView;
  // The scene a copy is made of; empty when no copy.
  std::wstring copied;
};

TEST_F(DrawingFormRowsTest, ACopiedViewLinksToACopyOfItsScene) {
  const std::vector<ViewCase> cases = {
      {"own scene", L"Site", L"", true, L"", L"Site"},
      {"no scene list", L"Site", L"", false, L"", L""},
      {"intermediate link", L"Site", L"Inter", true, L"", L""},
      {"unknown scene", L"Gone", L"", true, L"", L""},
      // The page's first view of the name with a scene the workbook holds gives it.
      {"earlier view of the name", L"Site", L"", true, L"Other", L"Other"},
      {"earlier view without a scene", L"Site", L"", true, L"Gone", L"Site"},
  };
  for (const ViewCase& test : cases) {
    SCOPED_TRACE(test.label);
    kWrkBk workbook;
    for (const wchar_t* name : {L"Site", L"Other"}) {
      auto scene = std::make_unique<kDrawing>(name, kScale());
      scene->AddLayer(std::wstring(L"Streets of ") + name);
      workbook.AppendScene(std::move(scene));
    }
    auto page = std::make_unique<kDrawing>(L"Form", kScale());
    kLayer* entry = page->AddLayer(L"Form Entry");
    if (!test.earlierView.empty()) {
      Add(*entry,
          Named<fiDrView>(L"MAP", {{kPropSavedKey, L"7"}, {kPropLinkScene, test.earlierView}}));
    }
    Add(*entry, Named<fiDrView>(L"Map", {{kPropRowKey, L"1"},
                                         {kPropSavedKey, L"1"},
                                         {kPropLinkScene, test.linkScene},
                                         {form_items::kPropLinkIntermed, test.intermed}}));
    kDrawing* pageAt = page.get();
    workbook.AppendScene(std::move(page));

    Shapes copies;
    Scenes scenes;
    entry->CloneRowShapes(CRowKey(L"1"), CRowKey(L"2"), SPoint(0, 0), &workbook, pageAt, copies,
                          test.scenesGiven ? &scenes : nullptr);

    ASSERT_EQ(copies.size(), 1U);
    const std::wstring link = copies[0]->Qry_Property(kPropLinkScene);
    if (test.copied.empty()) {
      EXPECT_EQ(link, L"");
      EXPECT_TRUE(scenes.empty());
      continue;
    }
    ASSERT_EQ(scenes.size(), 1U);
    EXPECT_TRUE(IsUpperGuid(link)) << link;
    EXPECT_EQ(scenes[0]->GetName(), link);
    EXPECT_TRUE(scenes[0]->GetDrawingFlags() & kDrawing::kFlagGuidName);
    EXPECT_EQ(scenes[0]->Qry_LayerNames(), (Texts{L"Streets of " + test.copied}));
    // The copy is the caller's: the workbook and the original view stay as they were.
    EXPECT_EQ(workbook.FindSceneByName(link), nullptr);
    EXPECT_EQ(entry->Manager().Members().back()->Qry_Property(kPropLinkScene), test.linkScene);
  }
}

// ---- Insertion in row-key order ----

struct InsertCase {
  const char* label;
  std::wstring key;
  Texts order;
};

TEST_F(DrawingFormRowsTest, InsertedShapesGoBeforeTheFirstGreaterKeyInTheirOrder) {
  const std::vector<InsertCase> cases = {
      {"before the next sibling",
       L"1.2",
       {L"title", L"1.1", L"1.2", L"1.2.1", L"n1", L"n2", L"1.3"}},
      {"no greater key appends",
       L"1.4",
       {L"title", L"1.1", L"1.2", L"1.2.1", L"1.3", L"n1", L"n2"}},
      // Keys equal over their common length are never greater.
      {"a shorter key", L"1", {L"title", L"1.1", L"1.2", L"1.2.1", L"1.3", L"n1", L"n2"}},
      {"a deeper key", L"1.2.0", {L"title", L"1.1", L"1.2", L"n1", L"n2", L"1.2.1", L"1.3"}},
      // The member without a key is passed over.
      {"before every key", L"0.9", {L"title", L"n1", L"n2", L"1.1", L"1.2", L"1.2.1", L"1.3"}},
  };
  for (const InsertCase& test : cases) {
    SCOPED_TRACE(test.label);
    kLayer layer(L"Form Entry");
    Add(layer, Named(L"title"));
    for (const wchar_t* key : {L"1.1", L"1.2", L"1.2.1", L"1.3"}) {
      Add(layer, Keyed(key, key, key));
    }
    Shapes shapes;
    shapes.push_back(Keyed(L"n1", test.key, L""));
    shapes.push_back(Keyed(L"n2", test.key, L""));
    // Ids that the layer has already: the inserted shapes get new ones.
    shapes[0]->SetId(2);
    shapes[1]->SetId(3);
    layer.InsertRowShapes(std::move(shapes), CRowKey(test.key));

    EXPECT_EQ(MemberNames(layer), test.order);
    std::vector<std::int32_t> ids;
    for (const auto& member : layer.Manager().Members()) ids.push_back(member->Qry_Id());
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    EXPECT_EQ(layer.FindShapeByTag(L"n2")->Qry_Id(), 7);
  }
}

// ---- The template row at a new top ----

class OffsetRowTest : public DrawingFormRowsTest {
 protected:
  void SetUp() override {
    DrawingFormRowsTest::SetUp();
    page_ = AddScene(L"Form");
    lines_ = page_->AddLayer(L"Form Lines");
    entry_ = page_->AddLayer(L"Form Entry");
    Add(*lines_, Rule(L"rule", L"1.2"));
    Add(*lines_, Rule(L"other rule", L"1.3"));
    row_ = Add(*entry_, Row(L"1.2", 10, 0, L"1.2"));
    row_->SetProperty(kShape::kPropName, L"row");
    // The row's figure spans 80 to 120.
    row_->Offset(0, 100);
    item_ = Add(*entry_, Keyed(L"item", L"1.2", L"1.2"));
    item_->Offset(10, 90);
    Add(*entry_, Keyed(L"next", L"1.3", L"1.3"));
  }

  kDrawing* page_ = nullptr;
  kLayer* lines_ = nullptr;
  kLayer* entry_ = nullptr;
  kShape* row_ = nullptr;
  kShape* item_ = nullptr;
};

TEST_F(OffsetRowTest, TheCopiedRowTopsAtTheGivenHeight) {
  Shapes lines;
  Shapes entries;
  const std::int32_t height = page_->Form_OffsetRowItems(CRowKey(L"1.2"), CRowKey(L"1.3"), 50,
                                                         &workbook_, lines, entries, nullptr);

  EXPECT_EQ(height, 40);
  EXPECT_EQ(KeysOf(lines), (Texts{L"rule=1.3"}));
  EXPECT_EQ(KeysOf(entries), (Texts{L"row=1.3", L"item=1.3"}));
  ASSERT_EQ(entries.size(), 2U);
  const auto* rowCopy = entries[0]->Qry_AsCfWrap();
  ASSERT_NE(rowCopy, nullptr);
  EXPECT_EQ(rowCopy->Figure()->Qry_BoundRect().top, 50);
  EXPECT_EQ(rowCopy->Figure()->Qry_BoundRect().bottom, 10);
  // Every copy moves by the same vertical step.
  const LRect item = item_->Qry_BoundRect();
  const LRect itemCopy = entries[1]->Qry_BoundRect();
  EXPECT_EQ(itemCopy.left, item.left);
  EXPECT_EQ(itemCopy.top, item.top - 70);
  EXPECT_EQ(lines[0]->Qry_BoundRect().top,
            lines_->Manager().Members()[0]->Qry_BoundRect().top - 70);
  EXPECT_NE(entries[0]->Qry_Property(kShape::kPropGuid), row_->Qry_Property(kShape::kPropGuid));
  EXPECT_EQ(lines_->Manager().GetCount(), 2U);
  EXPECT_EQ(entry_->Manager().GetCount(), 3U);
}

TEST_F(OffsetRowTest, TheViewsOfTheRowGetTheirScenesCopied) {
  kDrawing* site = AddScene(L"Site");
  site->AddLayer(L"Streets");
  Add(*entry_,
      Named<fiDrView>(L"view",
                      {{kPropRowKey, L"1.2"}, {kPropSavedKey, L"1.2"}, {kPropLinkScene, L"Site"}}));
  Shapes lines;
  Shapes entries;
  Scenes scenes;
  page_->Form_OffsetRowItems(CRowKey(L"1.2"), CRowKey(L"1.3"), 50, &workbook_, lines, entries,
                             &scenes);
  ASSERT_EQ(scenes.size(), 1U);
  ASSERT_EQ(entries.size(), 3U);
  EXPECT_EQ(entries[2]->Qry_Property(kPropLinkScene), scenes[0]->GetName());
}

struct NoRowCase {
  const char* label;
  std::wstring templateKey;
  std::wstring newKey;
};

TEST_F(OffsetRowTest, WithoutBothKeysOrATemplateRowNothingIsCopied) {
  // A row whose saved key is the template's but whose current key is not.
  Add(*entry_, Row(L"1.5", 10, 0, L"1.4"));
  Add(*lines_, Rule(L"rule 4", L"1.4"));
  const std::vector<NoRowCase> cases = {
      {"empty template key", L"", L"1.3"},
      {"empty new key", L"1.2", L""},
      {"no row of the key", L"1.7", L"1.8"},
      {"only the saved key matches", L"1.4", L"1.8"},
  };
  for (const NoRowCase& test : cases) {
    SCOPED_TRACE(test.label);
    Shapes lines;
    Shapes entries;
    EXPECT_EQ(page_->Form_OffsetRowItems(CRowKey(test.templateKey), CRowKey(test.newKey), 50,
                                         &workbook_, lines, entries, nullptr),
              0);
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(entries.empty());
  }
}

TEST(OffsetRowPage, APageWithoutLinesCopiesItsEntries) {
  RegisterModelClasses();
  RegisterFormItemClasses();
  kDrawing page(L"Form", kScale());
  kLayer* entry = page.AddLayer(L"Form Entry");
  Add(*entry, Row(L"1", 10, 0, L"1"));
  Shapes lines;
  Shapes entries;
  EXPECT_EQ(
      page.Form_OffsetRowItems(CRowKey(L"1"), CRowKey(L"2"), 0, nullptr, lines, entries, nullptr),
      40);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(entries.size(), 1U);
}

}  // namespace
}  // namespace model_drawing_drawing_form_rows_test
