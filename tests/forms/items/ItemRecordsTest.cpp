// The records of the ten item classes: hand-written records of every schema each class reads,
// what loading makes of their old parts, the golden bytes of the current schema, refused newer
// schemas and truncated records.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "../FormRecordBytes.h"
#include "forms/FormItem.h"
#include "forms/items/fiBtn.h"
#include "forms/items/fiCBox.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiDrView.h"
#include "forms/items/fiEvidLink.h"
#include "forms/items/fiFormRow.h"
#include "forms/items/fiHighlightRgn.h"
#include "forms/items/fiLtSeq.h"
#include "forms/items/fiRichText.h"
#include "forms/items/fiText.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "document/DocTestSupport.h"
#include "fw/core/Text.h"
#include "settings/Globals.h"
#include "support/TempTree.h"

namespace forms_items_item_records_test {
namespace {

using forms_test::Bytes;
using forms_test::ItemBytes;
using forms_test::ItemPart;
using forms_test::TextNode;

// The form item part every fixture shares unless it says otherwise: current, no flags, a Name
// and a ValidationRule, so the fix-ups leave it as it is.
ItemPart Base() {
  ItemPart part;
  // Properties are listed by ascending id, and the cases below slot theirs in the same way, such
  // as 68 and 69 between 17 and 1114. The expected records are compared byte by byte, so the order
  // counts.
  part.props = {{17, u"Field"}, {1114, u"0"}};
  return part;
}

// One record and its fate: record is loaded, check looks at the loaded shape, and stored is what
// writing that shape must give. For an old schema the two byte strings differ. An empty check is
// skipped.
struct ClassCase {
  const char* name;
  Bytes record;
  Bytes stored;
  std::function<void(kShape&)> check;
};

// GoogleTest finds this overload by argument type and prints the case's name in messages instead
// of dumping its bytes.
void PrintTo(const ClassCase& c, std::ostream* os) { *os << c.name; }

// Begins a record with the class header and the class's own schema byte. What follows depends on
// the class: fiFormRow puts its flag word before the form item part, while fiCombo, fiCBox,
// fiLtSeq and fiDrView have their own fields after it.
ItemBytes Start(const char* cls, std::uint32_t schema) {
  ItemBytes b;
  b.NewClass(cls).U8(schema);
  return b;
}

// Throws where the other helpers would assert, because a GoogleTest ASSERT can only be used in a
// function returning void and this one returns a reference. The exception fails the running test.
template <typename Item>
Item& As(kShape& shape) {
  Item* item = dynamic_cast<Item*>(&shape);
  if (item == nullptr) throw std::runtime_error("the record loaded another class");
  return *item;
}

std::vector<ClassCase> ClassCases() {
  std::vector<ClassCase> cases;
  // For records that must come back byte for byte: the same bytes serve as input and as expected
  // output.
  const auto same = [&cases](const char* name, const Bytes& record,
                             std::function<void(kShape&)> check = {}) {
    cases.push_back({name, record, record, std::move(check)});
  };

  // ---- fiText ----
  {
    // Schema 1: fitted into its rectangle with the old font, no alignment, margin or fill.
    ItemPart in = Base();
    // One wrap flag and one item flag are there to be converted, the other of each pair to
    // survive. Loading swaps kFlagFontFollows for the two fit flags and clears kTextMultiline,
    // while kFlagShowRadius and kRowTextAuto stay.
    in.wrapFlags = kCfWrap::kFlagFontFollows | kCfWrap::kFlagShowRadius;
    in.itemFlags = formItem::kTextMultiline | formItem::kRowTextAuto;
    in.text = TextNode{u"Hello"};
    ItemPart out = in;
    out.wrapFlags = kCfWrap::kFlagFitText | kCfWrap::kFlagFitOption | kCfWrap::kFlagShowRadius;
    out.itemFlags = formItem::kRowTextAuto;
    // The face is the first five characters of the "Liberation Sans" that SetUp puts in the
    // globals. Changing that name there changes the bytes expected here.
    out.text = TextNode{u"Hello", -200, 400, u"Liber", 0, 0, 0, 0x10};
    out.noFill = true;
    cases.push_back({"TextSchema1", Start("fiText", 1).Item(in).bytes,
                     Start("fiText", 2).Item(out).bytes, [](kShape& shape) {
                       // The missing fill has to show in both places, the style's flag bit and the
                       // pattern of the fill object itself.
                       EXPECT_EQ(shape.GetStyle().FlagBits & kStyle::kFlagNoFill,
                                 kStyle::kFlagNoFill);
                       ASSERT_NE(shape.GetStyle().Qry_Fill(), nullptr);
                       EXPECT_EQ(shape.GetStyle().Qry_Fill()->Pattern, ksFill::kNoFill);
                     }});
  }
  {
    // Schema 1 without a text node: the flags and the fill alone.
    ItemPart in = Base();
    ItemPart out = in;
    out.wrapFlags = kCfWrap::kFlagFitText | kCfWrap::kFlagFitOption;
    out.noFill = true;
    // The conversion must not create a text node just to hold the old font.
    cases.push_back({"TextSchema1NoTextNode", Start("fiText", 1).Item(in).bytes,
                     Start("fiText", 2).Item(out).bytes,
                     [](kShape& shape) { EXPECT_EQ(shape.GetStyle().Qry_Text(), nullptr); }});
  }
  {
    ItemPart part = Base();
    // These are the flags that schema 1 converts. In a schema 2 record they are the user's current
    // settings and must stay.
    part.wrapFlags = kCfWrap::kFlagFontFollows;
    part.itemFlags = formItem::kTextMultiline;
    part.text = TextNode{u"Kept"};
    same("TextSchema2", Start("fiText", 2).Item(part).bytes, [](kShape& shape) {
      // The stored text is reachable through Qry_Text, but loading does not fill lines from it.
      EXPECT_TRUE(As<fiText>(shape).lines.empty());
      EXPECT_EQ(shape.Qry_Text(), L"Kept");
    });
  }
  // ---- fiRichText, fiEvidLink, fiBtn, fiHighlightRgn ----
  {
    ItemPart part = Base();
    // The markup is kept as plain characters; loading must not interpret or rewrite it.
    part.text = TextNode{u"{\\rtf1 x}"};
    same("RichTextSchema1", Start("fiRichText", 1).Item(part).bytes);
  }
  {
    ItemPart part = Base();
    part.itemFlags = formItem::kMouseResponsive | formItem::kShowSrcName;
    part.props = {{17, u"Photo"}, {61, u"0A1B2C3D-0000-4000-8000-000000000001"}, {1114, u"0"}};
    same("EvidLinkSchema1", Start("fiEvidLink", 1).Item(part).bytes);
  }
  {
    ItemPart part = Base();
    part.props = {{17, u"Now"}, {1114, u"0"}, {1301, u"1"}};
    same("BtnSchema1", Start("fiBtn", 1).Item(part).bytes);
  }
  same("HighlightRgnSchema1", Start("fiHighlightRgn", 1).Item(Base()).bytes);
  // ---- fiCombo ----
  {
    // Schema 2: the code and the text follow the form item part.
    ItemPart out = Base();
    // The two trailing strings turn into properties, the code into 68 and the text into 69.
    out.props = {{17, u"Field"}, {68, u"A1"}, {69, u"Red"}, {1114, u"0"}};
    cases.push_back({"ComboSchema2",
                     Start("fiCombo", 2).Item(Base()).Text16(u"A1").Text16(u"Red").bytes,
                     Start("fiCombo", 3).Item(out).bytes,
                     {}});
  }
  {
    // Empty legacy strings leave no value.
    cases.push_back({"ComboSchema2Empty",
                     Start("fiCombo", 2).Item(Base()).Text16(u"").Text16(u"").bytes,
                     Start("fiCombo", 3).Item(Base()).bytes,
                     {}});
  }
  {
    // The same values as properties from the start. With no strings after the form item part,
    // nothing is left to convert.
    ItemPart part = Base();
    part.itemFlags = formItem::kLimitToList;
    part.props = {{17, u"Field"}, {63, u"Colors"}, {68, u"B"}, {69, u"Blue"}, {1114, u"0"}};
    same("ComboSchema3", Start("fiCombo", 3).Item(part).bytes);
  }
  // ---- fiCBox ----
  {
    // Schema 1: the ticked state byte and a dropped string.
    ItemPart out = Base();
    // The state byte 1 becomes kCBoxChecked in the item flags, and "Yes" leaves no trace in the
    // stored record.
    out.itemFlags = formItem::kCBoxChecked;
    cases.push_back({"CBoxSchema1Ticked",
                     Start("fiCBox", 1).Item(Base()).U8(1).Text16(u"Yes").bytes,
                     Start("fiCBox", 2).Item(out).bytes,
                     {}});
  }
  {
    ItemPart in = Base();
    // The state byte wins over the flag word: the box arrives with kCBoxChecked set, but the byte
    // is 0, so the bit is cleared. kReadOnly beside it is untouched.
    in.itemFlags = formItem::kCBoxChecked | formItem::kReadOnly;
    ItemPart out = Base();
    out.itemFlags = formItem::kReadOnly;
    cases.push_back({"CBoxSchema1Cleared",
                     Start("fiCBox", 1).Item(in).U8(0).Text16(u"").bytes,
                     Start("fiCBox", 2).Item(out).bytes,
                     {}});
  }
  {
    ItemPart part = Base();
    part.itemFlags = formItem::kCBoxChecked;
    same("CBoxSchema2", Start("fiCBox", 2).Item(part).bytes);
  }
  // ---- fiLtSeq ----
  {
    // Schema 1: a count in its 32-bit escape, no alignment byte (centred).
    ItemBytes in = Start("fiLtSeq", 1).Item(Base());
    // 0xFFFF says that a 32-bit count follows, here 3. Then come the three lamps and the layout
    // byte 1, kLayoutRow, and the record ends there.
    in.U16(0xFFFF).U32(3).U16(0x0001).U16(0x0302).U16(0x0503).U8(1);
    ItemBytes out = Start("fiLtSeq", 2).Item(Base());
    // The same lamps and layout, with the alignment byte 2, kAlignCentre, added at the end as
    // schema 2 requires.
    out.Count(3).U16(0x0001).U16(0x0302).U16(0x0503).U8(1).U8(2);
    cases.push_back({"LtSeqSchema1", in.bytes, out.bytes, [](kShape& shape) {
                       const fiLtSeq& seq = As<fiLtSeq>(shape);
                       EXPECT_EQ(seq.lamps, (std::vector<std::uint16_t>{0x0001, 0x0302, 0x0503}));
                       EXPECT_EQ(seq.layout, fiLtSeq::kLayoutRow);
                       EXPECT_EQ(seq.alignment, fiLtSeq::kAlignCentre);
                     }});
  }
  {
    // The 64-bit escape of the count.
    ItemBytes in = Start("fiLtSeq", 2).Item(Base());
    // Two escapes in a row: 0xFFFF leads to the 32-bit field, and 0xFFFFFFFF in that leads to a
    // 64-bit count of 1. A reader that stopped at the second step would take 4294967295 as the
    // count.
    in.U16(0xFFFF).U32(0xFFFFFFFFu).U64(1).U16(0x0203).U8(2).U8(3);
    ItemBytes out = Start("fiLtSeq", 2).Item(Base());
    // The wide form is accepted but not kept: a count of 1 is written back in the usual way.
    out.Count(1).U16(0x0203).U8(2).U8(3);
    cases.push_back({"LtSeqSchema2WideCount", in.bytes, out.bytes, {}});
  }
  {
    ItemBytes part = Start("fiLtSeq", 2).Item(Base());
    // The last two bytes are the layout, 2 for kLayoutCluster, and the alignment, 3 for kAlignEnd.
    // Swapping them would still load, so the check names both fields.
    part.Count(2).U16(0x0003).U16(0x0100).U8(2).U8(3);
    same("LtSeqSchema2", part.bytes, [](kShape& shape) {
      const fiLtSeq& seq = As<fiLtSeq>(shape);
      EXPECT_EQ(seq.lamps, (std::vector<std::uint16_t>{0x0003, 0x0100}));
      EXPECT_EQ(seq.layout, fiLtSeq::kLayoutCluster);
      EXPECT_EQ(seq.alignment, fiLtSeq::kAlignEnd);
    });
  }
  // ---- fiDrView ----
  {
    // Schema 1: a number and a string are dropped; the text names the scene.
    ItemPart in = Base();
    in.text = TextNode{u"Scene 2"};
    ItemPart out = Base();
    // The text moves to property 54 and its node disappears, so the item does not also show the
    // scene's name as its own text.
    out.props = {{17, u"Field"}, {54, u"Scene 2"}, {1114, u"0"}};
    cases.push_back({"DrViewSchema1", Start("fiDrView", 1).Item(in).I32(-5).Text16(u"old").bytes,
                     Start("fiDrView", 3).Item(out).bytes,
                     [](kShape& shape) { EXPECT_EQ(shape.GetStyle().Qry_Text(), nullptr); }});
  }
  {
    // Schema 1 without a text: LinkScene stays as stored.
    ItemPart part = Base();
    // With no text to move, the stored property must not be overwritten by an empty one.
    part.props = {{17, u"Field"}, {54, u"Kept"}, {1114, u"0"}};
    cases.push_back({"DrViewSchema1NoText",
                     Start("fiDrView", 1).Item(part).I32(0).Text16(u"").bytes,
                     Start("fiDrView", 3).Item(part).bytes,
                     {}});
  }
  {
    // From schema 2 on the text is the item's own.
    ItemPart part = Base();
    // Input and output share this part, so between schemas 2 and 3 just the schema byte changes.
    // Treating schema 2 like schema 1 would move "Caption" into property 54.
    part.text = TextNode{u"Caption"};
    cases.push_back({"DrViewSchema2",
                     Start("fiDrView", 2).Item(part).bytes,
                     Start("fiDrView", 3).Item(part).bytes,
                     {}});
    same("DrViewSchema3", Start("fiDrView", 3).Item(part).bytes);
  }
  // ---- fiFormRow ----
  {
    // Schema 1: no row flag word.
    ItemBytes out = Start("fiFormRow", 3).U8(0).Item(Base());
    cases.push_back({"FormRowSchema1", Start("fiFormRow", 1).Item(Base()).bytes, out.bytes, {}});
  }
  {
    // Schema 2 with the old automatic-add bit: FormRowAutoAdd 20, and a word of 0 is the single
    // byte 0.
    ItemPart out = Base();
    // Bit 0x2 leaves the flag word and becomes property 1912 with the value 20. No other bit was
    // set, so the word drops to 0.
    out.props = {{17, u"Field"}, {1114, u"0"}, {1912, u"20"}};
    cases.push_back({"FormRowSchema2AutoAdd",
                     Start("fiFormRow", 2).U8(1).U32(0x2).Item(Base()).bytes,
                     Start("fiFormRow", 3).U8(0).Item(out).bytes,
                     [](kShape& shape) { EXPECT_EQ(As<fiFormRow>(shape).RowFlags(), 0u); }});
  }
  {
    // 0x3 is 0x2 and 0x1 together. The first turns into the property as before, the second stays,
    // and the word is written as 0x1.
    ItemPart out = Base();
    out.props = {{17, u"Field"}, {1114, u"0"}, {1912, u"20"}};
    cases.push_back({"FormRowSchema2AutoAddAndGuid",
                     Start("fiFormRow", 2).U8(1).U32(0x3).Item(Base()).bytes,
                     Start("fiFormRow", 3).U8(1).U32(0x1).Item(out).bytes,
                     {}});
  }
  {
    // Schema 3 keeps every bit.
    same("FormRowSchema3", Start("fiFormRow", 3).U8(1).U32(0xA).Item(Base()).bytes,
         [](kShape& shape) {
           // 0xA is 0x8 and 0x2. In schema 3 the bit 0x2 is an ordinary flag again: it stays in
           // the word and does not create the automatic-add property.
           EXPECT_EQ(shape.Qry_Flag(fiFormRow::kRowFlagWord, 0xFFFFFFFFu), 0xAu);
           EXPECT_EQ(shape.Qry_Property(fiFormRow::kPropFormRowAutoAdd), L"");
         });
  }
  return cases;
}

// The old text box takes the start of the shapes' face name from the globals.
class ItemRecordTest : public testing::TestWithParam<ClassCase> {
 protected:
  // Both steps must come before a record is read: loading looks the class up by name, and the
  // schema 1 text box needs the typeface. The cases themselves are built earlier than this, so
  // their expected face is written out as a literal.
  void SetUp() override {
    forms_test::RegisterClasses();
    environment_.Globals().shapesTypeface = L"Liberation Sans";
  }

  // Declared before the environment that is built on it. Members are destroyed in reverse order,
  // so the tree outlives the environment.
  test::TempTree tree_;
  test::DocumentEnvironment environment_{tree_};
};

TEST_P(ItemRecordTest, LoadsAndStoresTheCurrentSchema) {
  const ClassCase& c = GetParam();
  const std::unique_ptr<kShape> shape = forms_test::ReadShape(c.record);
  ASSERT_NE(shape, nullptr);
  // The class is the one the record names (after its tag, schema and name length).
  const std::string named(c.record.begin() + 6, c.record.begin() + 6 + c.record[4]);
  // For fiText the byte at offset 4 is 6 and the name fills offsets 6 to 11. Reading just one
  // length byte is enough for names shorter than 256 characters.
  EXPECT_EQ(shape->GetRuntimeClass()->name, named);
  // Runs before the shape is written, so a wrong field is reported by name and not only as a
  // difference in bytes.
  if (c.check) c.check(*shape);
  EXPECT_EQ(forms_test::WriteShape(*shape), c.stored);
}

TEST_P(ItemRecordTest, EveryTruncatedRecordFailsWithAMessage) {
  const Bytes& full = GetParam().record;
  // Cuts the record at each length from 0 to one byte short of full. This also proves that dropped
  // parts are really read: if loading skipped the old "Yes" of a check box, the record cut inside
  // that string would load without an error.
  for (std::size_t size = 0; size < full.size(); ++size) {
    // The span does not own the bytes, so this copy has to live until the read is over.
    const Bytes part(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size));
    fw::SpanArchiveStream stream{std::span<const std::uint8_t>(part)};
    fw::Archive archive(stream, fw::Archive::Mode::kLoad);
    try {
      static_cast<void>(archive.ReadObjectAs<kShape>());
      // A non-fatal failure, so the loop goes on and reports each length that was wrongly
      // accepted. An exception of another type is not caught below and fails the test.
      ADD_FAILURE() << size << " of " << full.size() << " bytes were read";
    } catch (const fw::ArchiveException& error) {
      EXPECT_FALSE(error.ErrorMessage().empty()) << size;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Records, ItemRecordTest, testing::ValuesIn(ClassCases()),
                         [](const testing::TestParamInfo<ClassCase>& info) {
                           // GoogleTest builds the test name from this, so case names must be
                           // unique and hold only letters, digits and underscores.
                           return std::string(info.param.name);
                         });

TEST(ItemRecord, NewerSchemasAreRefusedWithTheClassName) {
  forms_test::RegisterClasses();
  // The numbers come from the classes' own constants, so raising a schema moves this test along
  // with it.
  const std::pair<const char*, int> newest[] = {
      {"fiText", fiText::kSchema},         {"fiRichText", fiRichText::kSchema},
      {"fiCombo", fiCombo::kSchema},       {"fiCBox", fiCBox::kSchema},
      {"fiEvidLink", fiEvidLink::kSchema}, {"fiLtSeq", fiLtSeq::kSchema},
      {"fiBtn", fiBtn::kSchema},           {"fiDrView", fiDrView::kSchema},
      {"fiFormRow", fiFormRow::kSchema},   {"fiHighlightRgn", fiHighlightRgn::kSchema},
  };
  for (const auto& [cls, schema] : newest) {
    // One above the newest, so 3 for a class whose schema is 2. The rest of the record is a plain
    // form item part even for fiFormRow, which expects a flag word first; the refusal has to come
    // from the schema byte, before the layout matters.
    const Bytes record = Start(cls, static_cast<std::uint32_t>(schema + 1)).Item(Base()).bytes;
    fw::SpanArchiveStream stream{std::span<const std::uint8_t>(record)};
    fw::Archive archive(stream, fw::Archive::Mode::kLoad);
    try {
      static_cast<void>(archive.ReadObjectAs<kShape>());
      ADD_FAILURE() << cls << " read schema " << schema + 1;
    } catch (const fw::ArchiveException& error) {
      // The cause is checked as well, since a record that merely failed to parse would also end in
      // an ArchiveException.
      EXPECT_EQ(error.GetCause(), fw::ArchiveException::kBadSchema) << cls;
      EXPECT_NE(error.ErrorMessage().find(fw::Utf8ToWide(cls)), std::wstring::npos) << cls;
    }
  }
}

TEST(ItemRecord, LampCountBeyondTheRecordIsRefused) {
  forms_test::RegisterClasses();
  ItemBytes b = Start("fiLtSeq", 2).Item(Base());
  // Announces 0x40000000 lamps, which at two bytes each would be 2 GiB, with four bytes left in
  // the record. The count must end in the ordinary end-of-data error and not in a failed
  // allocation, which would arrive as a different exception.
  b.U16(0xFFFF).U32(0x40000000).U16(1).U8(0).U8(2);
  fw::SpanArchiveStream stream{std::span<const std::uint8_t>(b.bytes)};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  try {
    static_cast<void>(archive.ReadObjectAs<kShape>());
    FAIL() << "a count past the data was read";
  } catch (const fw::ArchiveException& error) {
    EXPECT_EQ(error.GetCause(), fw::ArchiveException::kEndOfFile);
  }
}

TEST(ItemRecord, LoadingATextBoxEmptiesItsLines) {
  forms_test::RegisterClasses();
  fiText text;
  // Filled beforehand, because a new text box might have no lines anyway and the check would then
  // prove nothing.
  text.lines = {L"one", L"two"};
  ItemBytes b;
  // No class header here, unlike the records made by Start: the object already exists, so the
  // record begins with its schema byte.
  b.U8(2).Item(Base());
  test::LoadRecord(text, b.bytes);
  EXPECT_TRUE(text.lines.empty());
  // Shows that the record was really loaded and the lines were not just cleared.
  EXPECT_EQ(text.Qry_Property(formItem::kPropName), L"Field");
}

}  // namespace
}  // namespace forms_items_item_records_test
