// The item classes as the rest of the program finds them: registered by name, their kind names,
// context menus and constant answers, the row container's flag word 13 and the copies Clone
// makes with each class's own fields.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../FormRecordBytes.h"
#include "forms/FormClasses.h"
#include "forms/FormItem.h"
#include "forms/items/fiFormRow.h"
#include "forms/items/fiLtSeq.h"
#include "forms/items/fiText.h"
#include "fw/core/RuntimeClass.h"
#include "fw/core/Serializable.h"
#include "foundation/SPoint.h"
#include "model/figure/CfRect.h"
#include "model/geom/Rect.h"

namespace forms_items_item_classes_test {
namespace {

// One expected row per class. The name serves twice, as the key for the registry lookup and as the
// name the created object must report.
struct ClassRow {
  const char* name;
  std::uint32_t nameId;
  std::uint32_t menuId;
  bool xmlOutput;
};

// The registration test and the clone test both walk this table, so a row added here is checked by
// both. Menu ids need not be unique: fiFormRow and fiHighlightRgn share 2641.
const ClassRow kClasses[] = {
    {"fiText", 5100, 2569, true},     {"fiRichText", 5101, 2591, true},
    {"fiCombo", 5102, 2572, true},    {"fiCBox", 5103, 2570, true},
    {"fiEvidLink", 5104, 2574, true}, {"fiLtSeq", 5105, 2577, false},
    {"fiBtn", 5106, 2592, false},     {"fiDrView", 5107, 2573, true},
    {"fiFormRow", 5108, 2641, true},  {"fiHighlightRgn", 5110, 2641, false},
};

// Builds an item through the registry, as a caller that knows just the name would, so the classes
// must be registered first. The AsFormItem check comes before the static_cast and before
// release(): an object that is no form item gives null and is still destroyed by its unique_ptr.
std::unique_ptr<formItem> Create(const char* name) {
  const fw::RuntimeClass* cls = fw::FindRuntimeClass(name);
  if (cls == nullptr || cls->create == nullptr) return nullptr;
  std::unique_ptr<fw::Serializable> object(cls->create());
  if (AsFormItem(dynamic_cast<kShape*>(object.get())) == nullptr) return nullptr;
  return std::unique_ptr<formItem>(static_cast<formItem*>(object.release()));
}

TEST(ItemClasses, RegisteredOnceWithTheirKindNamesAndMenus) {
  // Registering a second time must do no harm: the lookups below run after both calls.
  RegisterFormClasses();
  RegisterFormClasses();
  ASSERT_NE(fw::FindRuntimeClass("formItem"), nullptr);
  for (const ClassRow& row : kClasses) {
    const std::unique_ptr<formItem> item = Create(row.name);
    ASSERT_NE(item, nullptr) << row.name;
    EXPECT_EQ(item->GetRuntimeClass()->name, std::string(row.name));
    EXPECT_EQ(item->GetRuntimeClass()->schema, 1) << row.name;
    // Compares addresses, so the registered base must be formItem's own class object and not
    // merely one with the same name.
    EXPECT_EQ(item->GetRuntimeClass()->base, &formItem::StaticClass()) << row.name;
    EXPECT_EQ(item->Qry_NameId(), row.nameId) << row.name;
    EXPECT_EQ(item->Qry_ContextMenuId(), row.menuId) << row.name;
    EXPECT_EQ(item->Qry_HasXmlOutput(), row.xmlOutput) << row.name;
    // Only the row container never gets an entry control.
    EXPECT_EQ(item->Qry_IsShown(), std::string(row.name) != "fiFormRow") << row.name;
  }
}

TEST(ItemClasses, RowContainerQualifiesWithItsWholeName) {
  fiFormRow row(kRect(SPoint(0, 0), 1000, 200, 0.0), L"Section:Person[0]");
  // Neither the part before the colon nor the index in brackets may be cut off.
  EXPECT_EQ(row.Qry_NameQualifier(), L"Section:Person[0]");
}

TEST(ItemClasses, RowFlagWordIsWordThirteen) {
  fiFormRow row;
  // Sets two bits and then clears one of them. The one left over shows that SetFlag changes just
  // the bits in its mask.
  row.SetFlag(fiFormRow::kRowFlagWord, fiFormRow::kRowSupPrint | fiFormRow::kRowGuidInXml, true);
  row.SetFlag(fiFormRow::kRowFlagWord, fiFormRow::kRowGuidInXml, false);
  row.SetFlag(formItem::kItemFlagWord, formItem::kReadOnly, true);
  // A mask of all ones reads the whole word, so a stray bit would show up here too.
  EXPECT_EQ(row.Qry_Flag(fiFormRow::kRowFlagWord, 0xFFFFFFFFu), fiFormRow::kRowSupPrint);
  EXPECT_EQ(row.RowFlags(), fiFormRow::kRowSupPrint);
  EXPECT_EQ(row.ItemFlags(), formItem::kReadOnly);
  // The row word and the item word were both written above. The main word staying 0 shows that
  // neither write spilled into it.
  EXPECT_EQ(row.Qry_Flag(kShape::kFlagWordMain, 0xFFFFFFFFu), 0u);

  // Another item has no word 13.
  fiText text;
  // Setting a bit in a word the class does not have is ignored: it reads back as 0 and does not
  // land in the item flag word.
  text.SetFlag(fiFormRow::kRowFlagWord, 0x8, true);
  EXPECT_EQ(text.Qry_Flag(fiFormRow::kRowFlagWord, 0xFFFFFFFFu), 0u);
  EXPECT_EQ(text.ItemFlags(), 0u);

  // Attributes: another row brings its row flag word, any item its item flag word.
  fiFormRow copy;
  copy.CopyAttributes(row);
  EXPECT_EQ(copy.RowFlags(), fiFormRow::kRowSupPrint);
  EXPECT_EQ(copy.ItemFlags(), formItem::kReadOnly);
  text.SetFlag(formItem::kItemFlagWord, formItem::kCaseNote, true);
  // The text box has no row word to give, so the row keeps kRowSupPrint from the first copy. The
  // item word is replaced and not merged: kReadOnly goes and kCaseNote alone remains.
  copy.CopyAttributes(text);
  EXPECT_EQ(copy.RowFlags(), fiFormRow::kRowSupPrint);
  EXPECT_EQ(copy.ItemFlags(), formItem::kCaseNote);
}

TEST(ItemClasses, CloneIsTheSameClassWithItsOwnFields) {
  forms_test::RegisterClasses();
  for (const ClassRow& row : kClasses) {
    const std::unique_ptr<formItem> item = Create(row.name);
    ASSERT_NE(item, nullptr) << row.name;
    // The figure, name and flags differ from a new item's, so a Clone that dropped one of them
    // could not pass by matching defaults.
    item->ReplaceFigure(std::make_unique<cfRect>(kRect(SPoint(50, 60), 300, 100, 0.0)));
    item->SetProperty(formItem::kPropName, L"Field");
    item->SetFlag(formItem::kItemFlagWord, formItem::kReadOnly | formItem::kCaseNote, true);
    // A value other than -1, so that the check on the clone tells a reset link cache from a copied
    // one.
    item->linkCacheId = 12;
    // Each cast succeeds just for its own class. The other classes go through the loop with the
    // shared fields alone.
    if (auto* text = dynamic_cast<fiText*>(item.get())) text->lines = {L"one", L"two"};
    if (auto* seq = dynamic_cast<fiLtSeq*>(item.get())) {
      seq->layout = fiLtSeq::kLayoutCluster;
      seq->alignment = fiLtSeq::kAlignEnd;
      seq->lamps = {0x0001, 0x0302};
    }
    if (auto* formRow = dynamic_cast<fiFormRow*>(item.get())) {
      formRow->SetFlag(fiFormRow::kRowFlagWord, fiFormRow::kRowGuidInXml, true);
    }

    const std::unique_ptr<kShape> clone = item->Clone(nullptr);
    ASSERT_NE(clone, nullptr) << row.name;
    EXPECT_EQ(clone->GetRuntimeClass(), item->GetRuntimeClass()) << row.name;
    const formItem* copy = AsFormItem(clone.get());
    ASSERT_NE(copy, nullptr) << row.name;
    EXPECT_EQ(copy->ItemFlags(), item->ItemFlags()) << row.name;
    // Equal words would also be found if both had lost the bits, so the two bits set above are
    // checked by value as well.
    EXPECT_EQ(copy->ItemFlags() & (formItem::kReadOnly | formItem::kCaseNote),
              formItem::kReadOnly | formItem::kCaseNote)
        << row.name;
    EXPECT_EQ(copy->linkCacheId, -1) << row.name;
    EXPECT_EQ(copy->linkCacheRevision, -1) << row.name;
    // Equal bytes cover what the record stores. The class fields are still compared one by one
    // below, because a field left out of the record would not show here: a text box, for one, has
    // no lines after loading.
    EXPECT_EQ(forms_test::WriteShape(*clone), forms_test::WriteShape(*item)) << row.name;
    if (const auto* text = dynamic_cast<const fiText*>(copy)) {
      EXPECT_EQ(text->lines, (std::vector<std::wstring>{L"one", L"two"}));
    }
    if (const auto* seq = dynamic_cast<const fiLtSeq*>(copy)) {
      EXPECT_EQ(seq->layout, fiLtSeq::kLayoutCluster);
      EXPECT_EQ(seq->alignment, fiLtSeq::kAlignEnd);
      EXPECT_EQ(seq->lamps, (std::vector<std::uint16_t>{0x0001, 0x0302}));
    }
    if (const auto* formRow = dynamic_cast<const fiFormRow*>(copy)) {
      EXPECT_EQ(formRow->RowFlags(), fiFormRow::kRowGuidInXml);
    }
  }
}

TEST(ItemClasses, NewLightSequenceIsCentred) {
  const fiLtSeq seq;
  EXPECT_EQ(seq.alignment, fiLtSeq::kAlignCentre);
  // A new sequence starts with three lamps, whose high bytes count 0, 1, 2 and whose low bytes are
  // 0.
  EXPECT_EQ(seq.lamps, (std::vector<std::uint16_t>{0x0000, 0x0100, 0x0200}));
}

}  // namespace
}  // namespace forms_items_item_classes_test
