// The form item store: record layouts of every kind, the index contract of the lists, the
// consumption of scratch fields and entries by the saves, the reset, and saves that fail
// without changing anything.
#include "vexslide/store/FormItemInfoCls.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vexslide/ooxml/VexError.h"
#include "vexslide/support/FailureOf.h"

namespace vexslide_store_form_item_info_cls_test {
namespace {

using Store = vex::FormItemInfoCls;
using Record = Store::Record;
using RecordList = Store::RecordList;

constexpr wchar_t kD = L'\u00B6';

std::wstring Joined(const Record& record) { return Store::JoinRecord(record, kD); }

using test::FailureOf;

using ListOf = std::function<const RecordList&(const Store&)>;

const std::vector<std::pair<const char*, ListOf>>& AllRecordLists() {
  static const std::vector<std::pair<const char*, ListOf>> lists = {
      {"FormItems", &Store::FormItems},
      {"PhotoItems", &Store::PhotoItems},
      {"VideoItems", &Store::VideoItems},
      {"DiagramItems", &Store::DiagramItems},
      {"TableItems", &Store::TableItems},
      {"HighlightTableItems", &Store::HighlightTableItems},
      {"CustomImageItems", &Store::CustomImageItems},
  };
  return lists;
}

TEST(FormItemInfoCls, ListsStartWithAnEmptyElementZero) {
  Store store;
  store.InitializeContainers();
  for (const auto& [name, list] : AllRecordLists()) {
    ASSERT_EQ(list(store).size(), 1u) << name;
    EXPECT_TRUE(list(store)[0].empty()) << name;
  }
  EXPECT_EQ(store.TableNames(), Store::TextList{L""});
  store.SetTableValue(L"x");
  ASSERT_TRUE(store.SaveTableItem());
  ASSERT_EQ(store.TableItems().size(), 2u);
  EXPECT_EQ(Joined(store.TableItems()[1]), L"¶¶¶¶x¶");
}

struct LayoutCase {
  const char* name;
  std::function<void(Store&)> fill;
  std::function<bool(Store&)> save;
  ListOf list;
  std::wstring record;
  std::size_t fields;  // the kind's scratch fields
};

TEST(FormItemInfoCls, RecordLayouts) {
  const LayoutCase cases[] = {
      {"table cell",
       [](Store& s) {
         s.SetTableValue(L"x");
         s.SetTableCol(L"3");
         s.SetTableRow(L"2");
         s.SetTableName(L"T1");
         s.SetTableSlideID(L"0");
       },
       &Store::SaveTableItem, &Store::TableItems, L"0¶T1¶2¶3¶x¶", 5},
      {"highlight cell",
       [](Store& s) {
         s.SetHighlightValue(L"v");
         s.SetHighlightRow(L"4");
         s.SetHighlightTableSlideID(L"1");
         s.SetHighlightTableName(L"T2");
       },
       &Store::SaveHighlightTableItem, &Store::HighlightTableItems, L"1¶T2¶4¶v¶", 4},
      {"form item with two links",
       [](Store& s) {
         s.SetFormItemSlideID(L"1");
         s.SetFormItemName(L"N");
         s.SetFormItemValue(L"V");
         s.SetFormItemType(L"fiText");
         s.SetFormItemLinkReferenceCount(L"2");
         s.SetFormItemLinkReference(1, L"a");
         s.SetFormItemLinkReference(2, L"b");
       },
       &Store::SaveFormItem, &Store::FormItems, L"1¶N¶V¶fiText¶2¶a¶b¶", 5},
      {"form item with an empty count keeps no link",
       [](Store& s) {
         s.SetFormItemName(L"N");
         s.SetFormItemLinkReference(1, L"a");
       },
       &Store::SaveFormItem, &Store::FormItems, L"¶N¶¶¶¶", 5},
      {"form item with a negative count keeps no link",
       [](Store& s) {
         s.SetFormItemLinkReferenceCount(L"-2");
         s.SetFormItemLinkReference(1, L"a");
       },
       &Store::SaveFormItem, &Store::FormItems, L"¶¶¶¶-2¶", 5},
      {"photo with one meta item",
       [](Store& s) {
         s.SetPhotoItemID(L"Photo1");
         s.SetPhotoItemWidth(L"640");
         s.SetPhotoItemHeight(L"480");
         s.SetPhotoItemPath(L"C:\\p.png");
         s.SetPhotoItemName(L"Front");
         s.SetPhotoItemGuid(L"{g}");
         s.SetPhotoItemClass(L"S");
         s.SetPhotoItemDescrip(L"desc");
         s.SetPhotoClassMetaItem(L"MetaItem1");
         s.SetPhotoItemCount(1);
         s.SetPhotoItemType(1, L"Y");
         s.SetPhotoItemLabel(1, L"L");
         s.SetPhotoItemText(1, L"T");
         s.SetPhotoMetaItems(1, L"M");
       },
       &Store::SavePhotoItem, &Store::PhotoItems,
       L"Photo1¶640¶480¶C:\\p.png¶Front¶desc¶{g}¶S¶MetaItem1¶1¶M¶L¶T¶Y¶", 10},
      {"video with two meta items",
       [](Store& s) {
         s.SetVideoItemID(L"Video1");
         s.SetVideoItemWidth(L"w");
         s.SetVideoItemHeight(L"h");
         s.SetVideoItemPath(L"p");
         s.SetVideoItemName(L"video");
         s.SetVideoItemGuid(L"g");
         s.SetVideoItemClass(L"c");
         s.SetVideoItemDescrip(L"d");
         s.SetVideoClassMetaItem(L"m");
         s.SetVideoItemCount(2);
         for (std::int16_t k = 1; k <= 2; ++k) {
           const std::wstring n = std::to_wstring(k);
           s.SetVideoMetaItems(k, L"M" + n);
           s.SetVideoItemLabel(k, L"L" + n);
           s.SetVideoItemText(k, L"T" + n);
           s.SetVideoItemType(k, L"Y" + n);
         }
       },
       &Store::SaveVideoItem, &Store::VideoItems,
       L"Video1¶w¶h¶p¶video¶d¶g¶c¶m¶2¶M1¶L1¶T1¶Y1¶M2¶L2¶T2¶Y2¶", 10},
      {"diagram with one link",
       [](Store& s) {
         s.SetDiagramID(L"Diagram1");
         s.SetDiagramWidth(L"100");
         s.SetDiagramHeight(L"50");
         s.SetDiagramPath(L"d.png");
         s.SetDiagramWhr(L"2.000000");
         s.SetDiagramLinkCount(L"1");
         s.SetDiagramLink(1, L"{a},1,2,3,4");
         s.SetDiagramClass(L"C");
         s.SetDiagramHostform(L"H");
       },
       &Store::SaveDiagramItem, &Store::DiagramItems,
       L"Diagram1¶100¶50¶d.png¶2.000000¶C¶H¶1¶{a},1,2,3,4¶", 8},
      {"custom image",
       [](Store& s) {
         s.SetCustomImageID(L"CustomImage1");
         s.SetCustomImageWidth(L"10");
         s.SetCustomImageHeight(L"20");
         s.SetCustomImagePath(L"c.png");
         s.SetCustomImageName(L"Map");
         s.SetCustomImageGuid(L"{c}");
       },
       &Store::SaveCustomImageItem, &Store::CustomImageItems, L"CustomImage1¶10¶20¶c.png¶Map¶{c}¶",
       6},
  };
  for (const LayoutCase& c : cases) {
    Store store;
    store.InitializeContainers();
    c.fill(store);
    ASSERT_TRUE(c.save(store)) << c.name;
    ASSERT_EQ(c.list(store).size(), 2u) << c.name;
    EXPECT_EQ(Joined(c.list(store)[1]), c.record) << c.name;
    // The scratch fields and the entries used are emptied: a second save holds only delimiters.
    ASSERT_TRUE(c.save(store)) << c.name;
    ASSERT_EQ(c.list(store).size(), 3u) << c.name;
    EXPECT_EQ(Joined(c.list(store)[2]), std::wstring(c.fields, kD)) << c.name;
  }
}

TEST(FormItemInfoCls, SavingTwiceAppendsARecordOfDelimitersOnly) {
  Store store;
  store.InitializeContainers();
  store.SetFormItemLinkReferenceCount(L"1");
  store.SetFormItemLinkReference(1, L"a");
  ASSERT_TRUE(store.SaveFormItem());
  ASSERT_TRUE(store.SaveFormItem());
  ASSERT_TRUE(store.SaveTableItem());
  ASSERT_TRUE(store.SaveTableItem());
  EXPECT_EQ(Joined(store.FormItems()[2]), L"¶¶¶¶¶");
  EXPECT_EQ(Joined(store.TableItems()[2]), L"¶¶¶¶¶");
  // The used entry is emptied; the list keeps its length.
  EXPECT_EQ(store.FormItemLinkReferences(), (Store::TextList{L"", L""}));
}

TEST(FormItemInfoCls, EntrySetterCutsTheListToItsIndex) {
  Store store;
  store.InitializeContainers();
  store.SetDiagramLink(3, L"c");
  EXPECT_EQ(store.DiagramLinks(), (Store::TextList{L"", L"", L"", L"c"}));
  store.SetDiagramLink(1, L"a");
  EXPECT_EQ(store.DiagramLinks(), (Store::TextList{L"", L"a"}));
  // Entries beyond the count are neither saved nor emptied.
  store.SetDiagramLink(2, L"b");
  store.SetDiagramLinkCount(L"1");
  ASSERT_TRUE(store.SaveDiagramItem());
  EXPECT_EQ(Joined(store.DiagramItems()[1]), L"¶¶¶¶¶¶¶1¶a¶");
  EXPECT_EQ(store.DiagramLinks(), (Store::TextList{L"", L"", L"b"}));
}

TEST(FormItemInfoCls, ValueHoldingTheDelimiterStaysOneField) {
  Store store;
  store.InitializeContainers();
  store.SetFormItemValue(L"a¶b");
  store.SetFormItemLinkReferenceCount(L"1");
  store.SetFormItemLinkReference(1, L"x¶y");
  ASSERT_TRUE(store.SaveFormItem());
  const Record& record = store.FormItems()[1];
  EXPECT_EQ(record, (Record{L"", L"", L"a¶b", L"", L"1", L"x¶y"}));
  EXPECT_EQ(Joined(record), L"¶¶a¶b¶¶1¶x¶y¶");
}

TEST(FormItemInfoCls, SecondInitializeKeepsSettingsScratchAndElementZero) {
  Store store;
  store.InitializeContainers();
  store.SetTemplatePath(L"C:\\templates");
  store.SetLangIni(L"lang.ini");
  store.SetDelimiter(L"¶");
  store.SetVersion(L"16.0");
  store.SetSecretColor(L"255,0,0");
  ASSERT_TRUE(store.SaveCustomImageItem());
  store.AddTable(L"a~T1");
  store.SetPhotoMetaItems(2, L"M");
  store.ReturnLinks()[0] = L"kept";
  store.ReturnLinks().push_back(L"dropped");
  store.CurrentFormItem().push_back(L"field");
  store.DiagramCounters().push_back(L"Slide1¶2");
  store.FrameColors().push_back(L"red");
  store.SetCurrentFormItemIndex(-1);
  store.SetNumOfDuplicates(4);
  EXPECT_EQ(store.GetNumOfDuplicates(), 4);
  store.SetTableName(L"pending");

  store.InitializeContainers();

  for (const auto& [name, list] : AllRecordLists()) EXPECT_EQ(list(store).size(), 1u) << name;
  EXPECT_EQ(store.TableNames().size(), 1u);
  EXPECT_EQ(store.PhotoMetaItems().size(), 1u);
  EXPECT_EQ(store.ReturnLinks(), Store::TextList{L"kept"});
  EXPECT_EQ(store.CurrentFormItem().size(), 1u);
  EXPECT_EQ(store.DiagramCounters().size(), 1u);
  EXPECT_EQ(store.FrameColors().size(), 1u);
  EXPECT_EQ(store.GetNumOfDuplicates(), 0);
  EXPECT_EQ(store.CurrentFormItemIndex(), -1);
  EXPECT_EQ(store.TemplatePath(), L"C:\\templates");
  EXPECT_EQ(store.LangIni(), L"lang.ini");
  EXPECT_EQ(store.Delimiter(), L"¶");
  EXPECT_EQ(store.Version(), L"16.0");
  EXPECT_EQ(store.SecretColor(), L"255,0,0");
  EXPECT_EQ(store.TableScratch()[1], L"pending");
}

struct FailureCase {
  const char* name;
  std::function<void(Store&)> fill;
  std::function<bool(Store&)> save;
  std::int32_t number;
};

TEST(FormItemInfoCls, FailedSaveChangesNothing) {
  const FailureCase cases[] = {
      {"count no number", [](Store& s) { s.SetFormItemLinkReferenceCount(L"two"); },
       &Store::SaveFormItem, vex::kErrNotNumeric},
      {"count past 16 bits", [](Store& s) { s.SetDiagramLinkCount(L"32768"); },
       &Store::SaveDiagramItem, vex::kErrOverflow},
      {"count above the entries set",
       [](Store& s) {
         s.SetFormItemLinkReferenceCount(L"3");
         s.SetFormItemLinkReference(1, L"a");
         s.SetFormItemLinkReference(2, L"b");
       },
       &Store::SaveFormItem, vex::kErrNoSuchItem},
      {"one of the photo's entry lists too short",
       [](Store& s) {
         s.SetPhotoItemCount(1);
         s.SetPhotoMetaItems(1, L"M");
         s.SetPhotoItemLabel(1, L"L");
         s.SetPhotoItemText(1, L"T");
       },
       &Store::SavePhotoItem, vex::kErrNoSuchItem},
      {"video count without entries", [](Store& s) { s.SetVideoItemCount(2); },
       &Store::SaveVideoItem, vex::kErrNoSuchItem},
  };
  for (const FailureCase& c : cases) {
    Store store;
    store.InitializeContainers();
    store.SetFormItemName(L"N");
    store.SetPhotoItemID(L"Photo1");
    store.SetVideoItemID(L"Video1");
    store.SetDiagramID(L"Diagram1");
    c.fill(store);
    const Store before = store;
    EXPECT_EQ(FailureOf([&] { (void)c.save(store); }), c.number) << c.name;
    for (const auto& [name, list] : AllRecordLists()) {
      EXPECT_EQ(list(store), list(before)) << c.name << " " << name;
    }
    EXPECT_EQ(store.FormItemScratch(), before.FormItemScratch()) << c.name;
    EXPECT_EQ(store.FormItemLinkReferences(), before.FormItemLinkReferences()) << c.name;
    EXPECT_EQ(store.PhotoScratch(), before.PhotoScratch()) << c.name;
    EXPECT_EQ(store.PhotoMetaItems(), before.PhotoMetaItems()) << c.name;
    EXPECT_EQ(store.PhotoTexts(), before.PhotoTexts()) << c.name;
    EXPECT_EQ(store.VideoScratch(), before.VideoScratch()) << c.name;
    EXPECT_EQ(store.DiagramScratch(), before.DiagramScratch()) << c.name;
  }
}

TEST(FormItemInfoCls, NegativeEntryIndexIsRefused) {
  const std::function<void(Store&)> setters[] = {
      [](Store& s) { s.SetFormItemLinkReference(-1, L"x"); },
      [](Store& s) { s.SetPhotoItemType(-1, L"x"); },
      [](Store& s) { s.SetVideoMetaItems(-32768, L"x"); },
      [](Store& s) { s.SetDiagramLink(-1, L"x"); },
  };
  for (const auto& set : setters) {
    Store store;
    store.InitializeContainers();
    store.SetFormItemLinkReference(1, L"a");
    store.SetPhotoItemType(1, L"a");
    store.SetVideoMetaItems(1, L"a");
    store.SetDiagramLink(1, L"a");
    EXPECT_EQ(FailureOf([&] { set(store); }), vex::kErrBadArgument);
    const Store::TextList kept{L"", L"a"};
    EXPECT_EQ(store.FormItemLinkReferences(), kept);
    EXPECT_EQ(store.PhotoTypes(), kept);
    EXPECT_EQ(store.VideoMetaItems(), kept);
    EXPECT_EQ(store.DiagramLinks(), kept);
  }
}

TEST(FormItemInfoCls, ListHoldsAtMost32767Records) {
  Store store;
  store.InitializeContainers();
  for (int i = 1; i <= 32767; ++i) ASSERT_TRUE(store.SaveHighlightTableItem()) << i;
  ASSERT_EQ(store.HighlightTableItems().size(), 32768u);
  store.SetHighlightValue(L"one more");
  EXPECT_EQ(FailureOf([&] { (void)store.SaveHighlightTableItem(); }), vex::kErrOverflow);
  EXPECT_EQ(store.HighlightTableItems().size(), 32768u);
  EXPECT_EQ(store.HighlightScratch()[3], L"one more");
  // The other lists are not affected.
  EXPECT_TRUE(store.SaveTableItem());
}

}  // namespace
}  // namespace vexslide_store_form_item_info_cls_test
