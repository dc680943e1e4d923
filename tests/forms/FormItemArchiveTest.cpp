// The form item record: hand-written records of every schema with their load fix-ups, the golden
// bytes of the current schema, refused schemas, truncated records and foreign class names.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "FormRecordBytes.h"
#include "forms/FormItem.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/Text.h"
#include "model/coll/ShapeColl.h"
#include "model/shape/Shape.h"

namespace forms_form_item_archive_test {
namespace {

using forms_test::Bytes;
using forms_test::ItemBytes;
using forms_test::ItemPart;
using forms_test::Props;

// Turns the id and UTF-16 text pairs into the map type that GetProperties returns, so a test can
// compare whole maps. If a list named an id twice, the later text would replace the earlier one.
kShape::PropertyMap MapOf(const Props& props) {
  kShape::PropertyMap map;
  for (const auto& [id, text] : props) map[id] = fw::Utf16ToWide(text);
  return map;
}

// Prefixes the item part with its class tag, which makes a complete archive object. The tests use
// it in both directions: as input for a load and as the exact bytes a save has to produce.
Bytes Record(const ItemPart& part) { return ItemBytes().NewClass("formItem").Item(part).bytes; }

// The message of the archive error that reading the record raises; empty when it reads.
std::wstring ReadError(const Bytes& bytes, fw::ArchiveException::Cause* cause = nullptr) {
  fw::SpanArchiveStream stream{std::span<const std::uint8_t>(bytes)};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  try {
    // The object itself is dropped, since callers care only whether reading raises. Asking for
    // kShape accepts a class derived from it, so a formItem record passes this check.
    static_cast<void>(archive.ReadObjectAs<kShape>());
  } catch (const fw::ArchiveException& error) {
    // Written only when an error is caught. A caller that starts with kNone still finds kNone
    // after a record that reads.
    if (cause != nullptr) *cause = error.GetCause();
    return error.ErrorMessage().empty() ? L"(no message)" : error.ErrorMessage();
  }
  return {};
}

// ---- Every schema ----

struct SchemaCase {
  // Becomes the suffix of the test's name, so it has to be unique in the suite and made of
  // letters, digits and underscores.
  const char* name;
  ItemPart stored;
  // What the item holds after loading: it is stored as exactly this.
  ItemPart loaded;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures; without
// it the struct would be dumped as raw bytes.
void PrintTo(const SchemaCase& c, std::ostream* os) { *os << c.name; }

// Builds a fresh list on each call. Both the parameterised suite and the truncation test call it,
// so a case added here is also cut at every length there.
std::vector<SchemaCase> SchemaCases() {
  std::vector<SchemaCase> cases;
  {
    // Schema 2: no flag word; the Name follows the wrapper part.
    ItemPart in;
    in.schema = 2;
    // The name is given as a field of its own here, not as property 17. After loading it has to
    // turn up as property 17, next to a rule 1114 of "0" because the item is not required.
    in.name = std::u16string(u"Speed");
    ItemPart out;
    out.props = {{17, u"Speed"}, {1114, u"0"}};
    cases.push_back({"Schema2NameAfterWrapper", in, out});
  }
  {
    // Schema 3: no flag word; a required rule sets the required flag.
    ItemPart in;
    in.schema = 3;
    in.wrapFlags = 5;
    // Unescaped, the path is two backslashes, Case, one backslash, Vehicle, with a blank on either
    // side. Loading trims the blanks, turns backslashes into slashes and reduces the leading pair
    // to one, giving /Case/Vehicle.
    in.props = {{17, u"Make"}, {1101, u" \\\\Case\\Vehicle "}, {1114, u"40"}};
    ItemPart out;
    out.wrapFlags = 5;
    // This schema stores no item flags, so the bit can only come from rule 40 in property 1114.
    out.itemFlags = formItem::kValueRequired;
    out.props = {{17, u"Make"}, {1101, u"/Case/Vehicle"}, {1114, u"40"}};
    cases.push_back({"Schema3NoFlagWord", in, out});
  }
  {
    // Schema 4: the old hidden bit becomes "hide in form editor" and "suppress print".
    ItemPart in;
    in.schema = 4;
    in.itemFlags = formItem::kOldHidden | formItem::kValueRequired;
    in.shapeFlags = 0x10;
    ItemPart out;
    out.itemFlags = formItem::kValueRequired;
    // The stored 0x10 has to survive: the two new bits are added to the shape flags, not written
    // over them. The old hidden bit leaves the item flags while the required bit stays.
    out.shapeFlags = 0x10 | formItem::kHideInFrmEditor | formItem::kSuppressPrint;
    out.props = {{1114, u"32"}};
    cases.push_back({"Schema4OldHiddenConverted", in, out});
  }
  {
    // Schema 5: kept as stored, the 0x4000 bit included.
    ItemPart in;
    in.itemFlags = formItem::kOldHidden | formItem::kCaseNote | formItem::kMouseResponsive;
    in.shapeFlags = 0x2000;
    in.props = {{17, u"Speed"}, {1101, u"/Case/Speed"}, {1114, u"0"}};
    in.text = forms_test::TextNode{u"42"};
    cases.push_back({"Schema5Current", in, in});
  }
  return cases;
}

class FormItemSchemaTest : public testing::TestWithParam<SchemaCase> {
 protected:
  // The archive looks a class up by the name in the record, so the classes must be registered
  // before the first read.
  void SetUp() override { forms_test::RegisterClasses(); }
};

TEST_P(FormItemSchemaTest, LoadsWithTheFixupsAndStoresTheCurrentSchema) {
  const SchemaCase& c = GetParam();
  const std::unique_ptr<kShape> shape = forms_test::ReadShape(Record(c.stored));
  const formItem* item = AsFormItem(shape.get());
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(shape->GetRuntimeClass(), &formItem::StaticClass());
  EXPECT_EQ(item->ItemFlags(), c.loaded.itemFlags);
  EXPECT_EQ(item->Qry_Flag(formItem::kItemFlagWord, 0xFFFFFFFFu), c.loaded.itemFlags);
  EXPECT_EQ(shape->GetFlags(), c.loaded.shapeFlags);
  // Comparing the complete map also catches a property that loading should have removed or should
  // not have added.
  EXPECT_EQ(shape->GetProperties(), MapOf(c.loaded.props));
  // The link cache is unresolved and no formula is compiled after every load.
  EXPECT_EQ(item->linkCacheId, -1);
  EXPECT_EQ(item->linkCacheRevision, -1);
  EXPECT_EQ(item->CompiledFormula(), nullptr);
  // The expected bytes come from the loaded part, whose schema is left at the ItemPart default of
  // 5. A record read as schema 2, 3 or 4 therefore has to be written back as schema 5.
  EXPECT_EQ(forms_test::WriteShape(*shape), Record(c.loaded));
}

INSTANTIATE_TEST_SUITE_P(Records, FormItemSchemaTest, testing::ValuesIn(SchemaCases()),
                         [](const testing::TestParamInfo<SchemaCase>& info) {
                           return std::string(info.param.name);
                         });

// ---- The fix-ups on a current record ----

struct FixupCase {
  const char* name;
  std::uint32_t itemFlags;
  Props props;
  std::uint32_t loadedFlags;
  // The complete property map after loading, not just the changed entries. That is why each row
  // lists 1114, which loading fills in when it is absent.
  Props loadedProps;
};

void PrintTo(const FixupCase& c, std::ostream* os) { *os << c.name; }

constexpr std::uint32_t kRequired = formItem::kValueRequired;
constexpr std::uint32_t kCaseNote = formItem::kCaseNote;

// Without a rule, 1114 becomes "32" for a required item and "0" otherwise; in the other direction,
// rule 40 sets the required flag. A formula loses its leading blanks and gains "=" unless it
// already starts with "=", "flag(" or "prop(" in either case shown; "prop(x" shows that no closing
// parenthesis is needed. Property 63 is cut after its first separator of either kind, so a/b\c
// leaves b\c. An XML path that is empty or blank is dropped altogether.
const FixupCase kFixupCases[] = {
    {"RuleAbsentRequired", kRequired, {}, kRequired, {{1114, u"32"}}},
    {"RuleAbsentOptional", 0, {}, 0, {{1114, u"0"}}},
    {"Rule40MarksRequired", 0, {{1114, u"40"}}, kRequired, {{1114, u"40"}}},
    {"Rule31StaysOptional", 0, {{1114, u"31"}}, 0, {{1114, u"31"}}},
    {"Briefing10SetsCaseNote", 0, {{1115, u"10"}}, kCaseNote, {{1114, u"0"}, {1115, u"10"}}},
    {"Briefing15SetsCaseNote", 0, {{1115, u"15"}}, kCaseNote, {{1114, u"0"}, {1115, u"15"}}},
    {"Briefing5LeavesCaseNote", 0, {{1115, u"5"}}, 0, {{1114, u"0"}, {1115, u"5"}}},
    {"XmlPathBackslashes",
     0,
     {{1101, u" \\\\Case\\Vehicle "}},
     0,
     {{1101, u"/Case/Vehicle"}, {1114, u"0"}}},
    {"XmlPathThreeSlashes", 0, {{1101, u"///x"}}, 0, {{1101, u"/x"}, {1114, u"0"}}},
    {"XmlPathEmptyStaysAbsent", 0, {{1101, u""}}, 0, {{1114, u"0"}}},
    {"XmlPathBlanksGo", 0, {{1101, u"   "}}, 0, {{1114, u"0"}}},
    {"FormulaGetsEquals", 0, {{1103, u"  Sum(a,b)"}}, 0, {{1103, u"=Sum(a,b)"}, {1114, u"0"}}},
    {"FormulaPropUpper", 0, {{1103, u"PROP(Name)"}}, 0, {{1103, u"PROP(Name)"}, {1114, u"0"}}},
    {"FormulaPropLower", 0, {{1103, u"prop(x"}}, 0, {{1103, u"prop(x"}, {1114, u"0"}}},
    {"FormulaFlag", 0, {{1103, u"flag(ReadOnly)"}}, 0, {{1103, u"flag(ReadOnly)"}, {1114, u"0"}}},
    {"FormulaEquals", 0, {{1103, u"=a+b"}}, 0, {{1103, u"=a+b"}, {1114, u"0"}}},
    {"EditTableFolder", 0, {{63, u"Tables\\Colors"}}, 0, {{63, u"Colors"}, {1114, u"0"}}},
    {"EditTablePlain", 0, {{63, u"Colors"}}, 0, {{63, u"Colors"}, {1114, u"0"}}},
    {"EditTableFirstSeparator", 0, {{63, u"a/b\\c"}}, 0, {{63, u"b\\c"}, {1114, u"0"}}},
    {"Old55And56Removed", 0, {{55, u"x"}, {56, u"y"}, {57, u"z"}}, 0, {{57, u"z"}, {1114, u"0"}}},
};

class FormItemFixupTest : public testing::TestWithParam<FixupCase> {
 protected:
  void SetUp() override { forms_test::RegisterClasses(); }
};

TEST_P(FormItemFixupTest, LoadBringsTheItemUpToDate) {
  const FixupCase& c = GetParam();
  ItemPart in;
  // Only the flags and properties vary between cases. The schema stays at the default 5, so these
  // fix-ups are shown to run on current records too, not just on old ones.
  in.itemFlags = c.itemFlags;
  in.props = c.props;
  const std::unique_ptr<kShape> shape = forms_test::ReadShape(Record(in));
  ASSERT_NE(AsFormItem(shape.get()), nullptr);
  EXPECT_EQ(AsFormItem(shape.get())->ItemFlags(), c.loadedFlags);
  EXPECT_EQ(shape->GetProperties(), MapOf(c.loadedProps));
}

INSTANTIATE_TEST_SUITE_P(Fixups, FormItemFixupTest, testing::ValuesIn(kFixupCases),
                         [](const testing::TestParamInfo<FixupCase>& info) {
                           return std::string(info.param.name);
                         });

// ---- Refused and damaged records ----

TEST(FormItemArchive, SchemasOutsideTwoToFiveAreRefused) {
  forms_test::RegisterClasses();
  // 1 and 6 lie directly outside the accepted range of 2 to 5; 0 and 255 are the ends of what the
  // schema byte can hold.
  for (const int schema : {0, 1, 6, 255}) {
    // A current record behind the refused schema byte.
    const Bytes rest = ItemBytes().Item(ItemPart{}).bytes;
    ItemBytes b;
    b.NewClass("formItem").U8(static_cast<std::uint32_t>(schema));
    // The first byte of the item part is its schema, so copying starts one byte later, behind the
    // replacement. The remainder is a valid body, which leaves the schema as the sole reason to
    // refuse the record.
    b.bytes.insert(b.bytes.end(), rest.begin() + 1, rest.end());
    fw::ArchiveException::Cause cause = fw::ArchiveException::kNone;
    const std::wstring message = ReadError(b.bytes, &cause);
    EXPECT_EQ(cause, fw::ArchiveException::kBadSchema) << schema;
    EXPECT_NE(message.find(L"formItem"), std::wstring::npos) << schema;
    EXPECT_NE(message.find(std::to_wstring(schema)), std::wstring::npos) << schema;
  }
}

TEST(FormItemArchive, EveryTruncatedRecordFailsWithAMessage) {
  forms_test::RegisterClasses();
  for (const SchemaCase& c : SchemaCases()) {
    // Cuts the stored form, so the layouts of the older schemas are covered as well as the current
    // one.
    const Bytes full = Record(c.stored);
    // Runs from the empty stream up to one byte short of the full record. The full length is left
    // out because that record reads.
    for (std::size_t size = 0; size < full.size(); ++size) {
      const Bytes part(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size));
      EXPECT_FALSE(ReadError(part).empty()) << c.name << " " << size;
    }
  }
}

TEST(FormItemArchive, PropertyCountBeyondTheRecordIsRefused) {
  forms_test::RegisterClasses();
  ItemBytes b;
  // Spells the record out field by field in order to claim 0x10000000 properties, about 268
  // million, while one follows. The expected cause is the end of the data.
  b.NewClass("formItem").U8(5).U8(0).U8(3).U32(0).U8(5).I32(1).U8(0).Count(0x10000000);
  b.U16(17).Text16(u"x");
  fw::ArchiveException::Cause cause = fw::ArchiveException::kNone;
  EXPECT_FALSE(ReadError(b.bytes, &cause).empty());
  EXPECT_EQ(cause, fw::ArchiveException::kEndOfFile);
}

// A members record of a shape collection (schema 1, the count, the members, the last id).
Bytes MembersRecord(const Bytes& member) {
  ItemBytes b;
  // One member is announced and one follows, so the collection's own framing is sound and an error
  // has to come from the member.
  b.U8(1).Count(1);
  b.bytes.insert(b.bytes.end(), member.begin(), member.end());
  return b.U32(1).bytes;
}

TEST(FormItemArchive, ForeignClassNamesFailWithTheirName) {
  forms_test::RegisterClasses();
  struct Foreign {
    const char* name;
    Bytes member;
    fw::ArchiveException::Cause cause;
    // Looked for inside the message, so the full message may say more.
    const wchar_t* text;
  };
  const Bytes item = ItemBytes().Item(ItemPart{}).bytes;
  // Puts a valid form item body behind a chosen class name and class schema. This schema belongs
  // to the class tag and is separate from the schema byte at the start of the body.
  const auto named = [&item](const char* cls, std::uint16_t schema) {
    ItemBytes b;
    b.NewClass(cls, schema);
    b.bytes.insert(b.bytes.end(), item.begin(), item.end());
    return b.bytes;
  };
  const Foreign cases[] = {
      {"unknown", named("fiNoSuchItem", 1), fw::ArchiveException::kBadClass,
       L"Unknown class in archive: fiNoSuchItem"},
      {"not a shape", named("ksText", 1), fw::ArchiveException::kBadClass,
       L"Archive holds a ksText where a kShape is expected"},
      {"other class schema", named("fiText", 2), fw::ArchiveException::kBadSchema,
       L"Class fiText has schema 2"},
  };
  for (const Foreign& c : cases) {
    kShapeColl coll;
    const GlobalBlock block = MembersRecord(c.member);
    try {
      coll.LoadFromMemory(&block);
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << c.name << " was read";
    } catch (const fw::ArchiveException& error) {
      EXPECT_EQ(error.GetCause(), c.cause) << c.name;
      EXPECT_NE(error.ErrorMessage().find(c.text), std::wstring::npos)
          << c.name << ": " << fw::WideToUtf8(error.ErrorMessage());
    }
    // A refused member must not leave a partly filled collection behind.
    EXPECT_EQ(coll.GetCount(), 0u) << c.name;
  }
}

TEST(FormItemArchive, AShapeWhereAFormItemIsExpectedIsRefused) {
  forms_test::RegisterClasses();
  ItemBytes b;
  // A plain wrapper record: the form item part without its schema byte.
  const Bytes item = ItemBytes().Item(ItemPart{}).bytes;
  b.NewClass("kCfWrap");
  b.bytes.insert(b.bytes.end(), item.begin() + 2, item.end());
  fw::SpanArchiveStream stream{std::span<const std::uint8_t>(b.bytes)};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  try {
    // Asks for formItem, not kShape as ReadError does. The class in the record is known, so the
    // refusal comes from the type that is expected here.
    static_cast<void>(archive.ReadObjectAs<formItem>());
    FAIL() << "a kCfWrap was read as a form item";
  } catch (const fw::ArchiveException& error) {
    EXPECT_EQ(error.GetCause(), fw::ArchiveException::kBadClass);
    EXPECT_NE(error.ErrorMessage().find(L"Archive holds a kCfWrap where a formItem is expected"),
              std::wstring::npos);
  }
}

}  // namespace
}  // namespace forms_form_item_archive_test
