// Tests of the formula language: one table of formulas over a page of named items with their
// values or compile messages, and the cases a table row cannot show (the compiled tree, the
// copy set, rows that do not exist yet, deleted items, the locale, lookups, "[*]").
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "forms/formula/FtRef.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/figure/CfRect.h"
#include "model/shape/CfWrap.h"
#include "settings/EditTable.h"
#include "settings/EditTableServices.h"
#include "settings/Globals.h"
#include "support/CommaLocale.h"
#include "support/TempTree.h"
#include "FormulaFixture.h"

namespace forms_formula_formula_test {
namespace {

// The page's items by name and value.
constexpr std::pair<const wchar_t*, const wchar_t*> kItems[] = {
    {L"a", L"abc"}, {L"b", L"ABC"},     {L"ten", L"10"},      {L"nine", L"9"},
    {L"one", L"1"}, {L"onept", L"1.0"}, {L"neg", L"-5"},      {L"half", L"0.5"},
    {L"q", L"a=b"}, {L"x", L"xyz"},     {L"Row[0]:x", L"r0"}, {L"big", L"9223372036854775807"},
};

// A row is read in one of two ways. With an empty error the formula must compile and its
// evaluation must equal value. With a message the compile must give no formula, and value stays
// L"" because no evaluation takes place.
struct FormulaCase {
  const wchar_t* formula;
  const wchar_t* value;  // the evaluation, when it compiles
  const wchar_t* error;  // the compile message, else empty
};

// Points that are easy to miss when adding rows: integer division drops the fraction toward zero,
// so -5 / 2 is -2, and a zero divisor gives 0 and not a failure. Text that is no number counts as
// 0, so add(a,1) is 1. mid counts characters from 1, so position 2 of abcdef starts at b, while
// extract counts pieces from 0, so piece 1 of a;b;c is b. An empty operand between commas is
// accepted as empty text, but one holding a blank is an error.
const FormulaCase kFormulaCases[] = {
    // Arithmetic: integers unless an operand holds a point.
    {L"=add(1,2)", L"3", L""},
    {L"=add(1.5,2)", L"3.500000", L""},
    {L"=div(7,2)", L"3", L""},
    {L"=div(7,0)", L"0", L""},
    {L"=div(1.0,0)", L"0.000000", L""},
    {L"=sub(5)", L"", L"The sub operation requires 2 operands"},
    {L"=mul(2)", L"", L"The mul operation requires 2 or more operands"},
    {L"=mul(2,3,4)", L"24", L""},
    {L"=add()", L"", L"The add operation requires 1 or more operands"},
    {L"=add(ten,nine)", L"19", L""},
    {L"=add(a,1)", L"1", L""},
    // Signed operands and integers of 64 bits.
    {L"=add(neg,1)", L"-4", L""},
    {L"=sub(1,neg)", L"6", L""},
    {L"=mul(neg,2)", L"-10", L""},
    {L"=add(neg,half)", L"-4.500000", L""},
    {L"=div(neg,2)", L"-2", L""},
    {L"neg<1", L"1", L""},
    {L"=add(big,0)", L"9223372036854775807", L""},
    // Function words in any case; a blank before the parenthesis makes a reference.
    {L"ADD(1,2)", L"3", L""},
    {L"add (1,2)", L"", L"Formula reference item \"add (1,2)\" is not found in this dravelin"},
    // Number literals are kept as written; a sign makes a reference.
    {L"=1.2.3", L"1.2.3", L""},
    {L"=007", L"007", L""},
    {L"=-5", L"", L"Formula reference item \"-5\" is not found in this dravelin"},
    {L"\"quoted\"", L"quoted", L""},
    {L"\"", L"", L""},
    // Comparisons: texts exactly, orderings numerically.
    {L"a=b", L"0", L""},
    {L"a<>b", L"1", L""},
    {L"a=a", L"1", L""},
    {L"ten<nine", L"0", L""},
    {L"ten>=nine", L"1", L""},
    {L"nine<=9", L"1", L""},
    {L"(ten>nine)", L"1", L""},
    {L"onept<1.5", L"1", L""},
    {L"one<2<3", L"", L"The < operation requires 2 operands"},
    {L"if(one=1,\"yes\",\"no\")", L"yes", L""},
    {L"if(onept=1,\"yes\",\"no\")", L"no", L""},
    {L"IF(one=1,\"yes\",\"no\")", L"yes", L""},
    {L"if(one=1,\"yes\")", L"", L""},
    {L"add(1,2)=3", L"1", L""},
    {L"add(1,2)=len(x)", L"", L"Formula reference item \"2),len(x\" is not found in this dravelin"},
    // Operators inside quotes are text.
    {L"if(q=\"a=b\",\"y\",\"n\")", L"y", L""},
    {L"q=\"a=b\"", L"1", L""},
    {L"\"x<y\"", L"x<y", L""},
    {L"concat(\"a , b\",\"<>\")", L"a , b<>", L""},
    // Operands: quoted commas, empty operands, blank operands, unbalanced lists.
    {L"concat(\"a\",\",\",\"b\")", L"a,b", L""},
    {L"concat(\"a\",,\"b\")", L"ab", L""},
    {L"concat(\"a\", ,\"b\")", L"", L"formula is empty"},
    {L"concat(\"a\",\"b)", L"", L"invalid formula"},
    {L"concat(\"a\",(\"b\")", L"", L"invalid formula"},
    {L"concat(a,\" \",x)", L"abc xyz", L""},
    {L"=", L"", L"formula is empty"},
    {L"  = =  ", L"", L"formula is empty"},
    // The prefix of a target.
    {L"prop(Label)=x", L"xyz", L""},
    {L"prop(Label", L"", L"Formula reference item \"prop(Label\" is not found in this dravelin"},
    {L"flag(ReadOnly)", L"", L"formula is empty"},
    // Text operations.
    {L"mid(\"abcdef\",2,3)", L"bcd", L""},
    {L"mid(\"abcdef\",2)", L"bcdef", L""},
    {L"mid(\"abc\",4)", L"", L""},
    {L"mid(\"abc\",0,1)", L"", L""},
    {L"mid(\"abc\",2,0)", L"", L""},
    {L"mid(\"abc\")", L"", L"The mid operation requires 2 or 3 operands"},
    {L"left(\"abcdef\",2)", L"ab", L""},
    {L"right(\"abcdef\",2)", L"ef", L""},
    {L"right(\"ab\",5)", L"ab", L""},
    {L"left(\"ab\",0)", L"", L""},
    {L"left(\"ab\",neg)", L"", L""},
    {L"extract(\"a;b;c\",1,\";\")", L"b", L""},
    {L"extract(\"a;b;c\",0,\";\")", L"a", L""},
    {L"extract(\"a;b;c\",3,\";\")", L"", L""},
    {L"extract(\"a;b\",\"x\",\";\")", L"", L""},
    {L"extract(\"a;b\",1)", L"", L"The extract operation requires 3 operands"},
    {L"len(a)", L"3", L""},
    {L"len(a,b)", L"", L"The len operation requires 1 operand"},
    {L"toupper(a)", L"ABC", L""},
    {L"tolower(b)", L"abc", L""},
    {L"compress(\"a b  c\")", L"abc", L""},
    {L"compress(\"a-b_c\",\"-_\")", L"abc", L""},
    {L"trim(\"xxaxx\",\"x\")", L"a", L""},
    {L"trim(\"  a  \")", L"a", L""},
    {L"trimleft(\"xxaxx\",\"x\")", L"axx", L""},
    {L"trimright(\"xxaxx\",\"x\")", L"xxa", L""},
    {L"trim(\"xxxx\",\"x\")", L"", L""},
    {L"trim(\"a\",\"b\",\"c\")", L"", L"The trim operation requires 1 or 2 operands"},
    {L"copy(a)", L"abc", L""},
    {L"copy()", L"", L""},
    {L"lookup(\"t\",\"code\",\"c\")", L"", L"The lookup operation requires 4 operands"},
    // References and the rows that do not exist yet.
    {L"nosuch", L"", L"Formula reference item \"nosuch\" is not found in this dravelin"},
    {L"Row[5]:x", L"", L""},
    {L"concat(\"v\",Row[5]:x,\"w\")", L"vw", L""},
    {L"Row[0]:x", L"r0", L""},
    {L"Row[5]:nosuch", L"",
     L"Formula reference item \"Row[5]:nosuch\" is not found in this dravelin"},
    {L"Day1!x", L"day one", L""},
    {L"DAY1 !x", L"day one", L""},
    {L"Day1! x", L"", L"Formula reference item \"Day1! x\" is not found in this dravelin"},
    {L"Nowhere!x", L"", L"Formula reference item \"Nowhere!x\" is not found in this dravelin"},
    // The first message stops the compilation.
    {L"concat(nosuch,sub(1))", L"",
     L"Formula reference item \"nosuch\" is not found in this dravelin"},
};

// Two pages that both hold an item x with different texts, so a test can tell a reference to the
// formula's own page from one that names Day1. The formulas compile on Day2 on behalf of the item
// f. GoogleTest builds a new fixture for each test, so items added or removed in one test don't
// reach the next.
class FormulaTableTest : public test::FormulaTest {
 protected:
  void SetUp() override {
    // The base registers the form items, so it runs before the first page or item is built.
    test::FormulaTest::SetUp();
    day1_ = AddPage(L"Day1");
    day2_ = AddPage(L"Day2");
    // Day1!x must give this text, while a plain x compiled on Day2 gives xyz from the item table.
    AddItem(*day1_, L"x", L"day one");
    for (const auto& [name, value] : kItems) AddItem(*day2_, name, value);
    // The owner has no value of its own, so no result in these tests can come from it by accident.
    owner_ = AddItem(*day2_, L"f");
  }

  // Borrowed pointers: the workbook owns the pages and the pages' layers own the items. They hold
  // only as long as nothing removes the object from its page.
  kDrawing* day1_ = nullptr;
  kDrawing* day2_ = nullptr;
  formItem* owner_ = nullptr;
};

TEST_F(FormulaTableTest, FormulasCompileToTheirValuesOrMessages) {
  for (const FormulaCase& test : kFormulaCases) {
    SCOPED_TRACE(testing::Message() << fw::WideToUtf8(test.formula));
    // The stale text proves that Compile clears the message on success. Rows that compile expect
    // an empty error, so a leftover would fail the next comparison.
    std::wstring error = L"stale";
    std::unique_ptr<ftFormula> formula = Compile(*day2_, *owner_, test.formula, error);
    EXPECT_EQ(error, test.error);
    if (*test.error == L'\0') {
      // A fatal check, since the next line dereferences the formula. When it fails the test
      // returns, and the table rows after this one are not run.
      ASSERT_NE(formula, nullptr);
      EXPECT_EQ(Evaluate(*day2_, *formula), test.value);
    } else {
      EXPECT_EQ(formula, nullptr);
    }
  }
}

TEST_F(FormulaTableTest, TheTreeKeepsTheOperationTheTermsAndThePrefix) {
  std::wstring error;
  auto formula = Compile(*day2_, *owner_, L"prop(Label)=x.code", error);
  ASSERT_NE(formula, nullptr) << fw::WideToUtf8(error);
  // The prefix is cut off and kept as written, and the tree below is built only from the text
  // after the equals sign.
  EXPECT_EQ(formula->modifier, L"prop(Label)");
  // A lone term still gets an operation node: it becomes a copy with a single operand, which
  // evaluates to that operand's text.
  EXPECT_EQ(formula->opCode, kOpCopy);
  ASSERT_EQ(formula->operands.size(), 1u);
  const auto* ref = dynamic_cast<const ftRef*>(formula->operands[0].get());
  ASSERT_NE(ref, nullptr);
  // The reference keeps its whole text, and the part after the dot is also stored separately as
  // the modifier. The item is found under x, not under x.code.
  EXPECT_EQ(ref->text, L"x.code");
  EXPECT_EQ(ref->modifier, L"code");
  // A reference without a page name is bound to the page it was compiled on, already at compile
  // time.
  EXPECT_EQ(ref->pageId, day2_->Qry_Id());
  EXPECT_NE(ref->itemId, 0);

  // A lone row that does not exist yet: no operation, no operand.
  formula = Compile(*day2_, *owner_, L"Row[7]:x", error);
  ASSERT_NE(formula, nullptr);
  // Row[0]:x exists, so row 7 of x is accepted as a row still to come and evaluates to empty text.
  // A name that no row holds, such as Row[5]:nosuch in the table, is an error instead.
  EXPECT_EQ(formula->opCode, kOpNone);
  EXPECT_TRUE(formula->operands.empty());

  // A comparison operand list: both sides are operation nodes of their own.
  formula = Compile(*day2_, *owner_, L"(add(1,2) = len(x))", error);
  // The outer parentheses matter. Without them the table's add(1,2)=len(x) is read as one add call
  // running to the last parenthesis, and it fails on the operand "2),len(x".
  ASSERT_NE(formula, nullptr) << fw::WideToUtf8(error);
  EXPECT_EQ(formula->opCode, kOpEqual);
  ASSERT_EQ(formula->operands.size(), 2u);
  // The cast is to a reference, so an operand of another type throws std::bad_cast and fails the
  // test rather than giving a null to check.
  EXPECT_EQ(dynamic_cast<ftFormula&>(*formula->operands[0]).opCode, kOpAdd);
  EXPECT_EQ(dynamic_cast<ftFormula&>(*formula->operands[1]).opCode, kOpLen);
  // add(1,2) is 3 and x holds xyz, whose length is 3, so the comparison gives 1.
  EXPECT_EQ(Evaluate(*day2_, *formula), L"1");
}

TEST_F(FormulaTableTest, CopyOfSeveralOperandsIsASetOfMembers) {
  std::wstring error;
  // The quoted operand consists of characters that XML reserves, so the set can only be parsed if
  // the members are escaped when it is written.
  auto formula = Compile(*day2_, *owner_, L"copy(a,b,\"<&>\")", error);
  ASSERT_NE(formula, nullptr);
  fw::XmlDocument xml;
  ASSERT_TRUE(xml.SetDoc(Evaluate(*day2_, *formula)));
  ASSERT_TRUE(xml.FindElem(L"set"));
  std::vector<std::wstring> members;
  while (xml.FindChildElem(L"member")) members.push_back(xml.GetChildData());
  // Members come in operand order, and the escaped one reads back as the original <&>.
  EXPECT_EQ(members, (std::vector<std::wstring>{L"abc", L"ABC", L"<&>"}));
}

TEST_F(FormulaTableTest, ADeletedItemFailsTheFormulaAndItsCheck) {
  formItem* gone = AddItem(*day2_, L"gone", L"soon");
  std::wstring error;
  auto formula = Compile(*day2_, *owner_, L"concat(a,gone)", error);
  ASSERT_NE(formula, nullptr);
  EXPECT_EQ(Evaluate(*day2_, *formula), L"abcsoon");
  std::vector<std::wstring> issues;
  // A result of 1 means that the references hold, and the list stays empty. This is the baseline
  // for the same call after the removal.
  EXPECT_EQ(formula->CheckReferences(workbook_, issues), 1);
  EXPECT_TRUE(issues.empty());

  // RemoveShape hands the item over to the caller. Holding it here keeps the object alive to the
  // end of the test, so the failures below come from its absence on the page and not from a
  // dangling pointer.
  const std::unique_ptr<kShape> removed = Entry(*day2_).RemoveShape(gone->Qry_Id());
  ASSERT_NE(removed, nullptr);
  // The tree is not compiled again. One missing operand fails the whole concat, although a could
  // still supply abc.
  EXPECT_EQ(Evaluate(*day2_, *formula), L"<failed>");
  // Evaluate is called directly because the fixture's helper replaces the value with "<failed>".
  // The stale text shows that a failed evaluation empties its output.
  std::wstring value = L"stale";
  kParentResources resources = Resources(*day2_);
  EXPECT_EQ(formula->Evaluate(&resources, value), 0);
  EXPECT_EQ(value, L"");
  EXPECT_EQ(formula->CheckReferences(workbook_, issues), 0);
  EXPECT_EQ(issues, (std::vector<std::wstring>{L"unable to locate ref item"}));
}

// An item whose validation reports an issue.
class IssueItem : public formItem {
 public:
  using formItem::formItem;
  // Returning 0 with a message is how an item reports an issue. The item's name goes into the text
  // so the test can see which reference it came from.
  int Qry_ValidationIssue(kLayer& /*layer*/, std::wstring& message) override {
    message = L"issue of " + Qry_Property(kPropName);
    return 0;
  }
};

TEST_F(FormulaTableTest, CheckReferencesListsEveryFailingReference) {
  // Built by hand because AddItem creates a plain formItem, whose validation would not report this
  // issue.
  auto bad = std::make_unique<IssueItem>(kRect(SPoint{0, 0}, 10, 10, 0.0), L"bad");
  Entry(*day2_).AddShape(std::move(bad), 0);
  std::wstring error;
  // The failing item stands on both sides of a good one. Two equal messages show that the check
  // neither stops at the first failure nor merges repeated references to one item.
  auto formula = Compile(*day2_, *owner_, L"concat(bad,a,bad)", error);
  ASSERT_NE(formula, nullptr);
  std::vector<std::wstring> issues;
  EXPECT_EQ(formula->CheckReferences(workbook_, issues), 0);
  EXPECT_EQ(issues, (std::vector<std::wstring>{L"issue of bad", L"issue of bad"}));
}

TEST_F(FormulaTableTest, NumbersAreWrittenInTheCLocale) {
  test::TempTree tree;
  // Skipped where the locale can't be set up, because without a decimal comma in force the values
  // below would prove nothing.
  if (!test::UseDecimalCommaLocale(tree, false)) GTEST_SKIP() << "no de_DE locale to compile";
  std::wstring error;
  // Both reading and writing are covered. Number parsing that followed the locale would stop at
  // the point, read 1.0 and 1.5 both as 1, and give 0 for onept<1.5. Writing that followed it
  // would give 3,500000. The sum of two halves keeps its decimals because its operands hold a
  // point.
  for (const auto& [text, value] : {std::pair{L"add(1.5,2)", L"3.500000"},
                                    {L"div(7.5,2)", L"3.750000"},
                                    {L"onept<1.5", L"1"},
                                    {L"add(half,half)", L"1.000000"}}) {
    auto formula = Compile(*day2_, *owner_, text, error);
    ASSERT_NE(formula, nullptr);
    EXPECT_EQ(Evaluate(*day2_, *formula), value) << fw::WideToUtf8(text);
  }
  // LC_NUMERIC belongs to the whole process, so it is set back for the tests that run later.
  std::setlocale(LC_NUMERIC, "C");
}

// Edit tables of a fixed set, by name.
class TableServices : public kEditTableServices {
 public:
  TableServices() {
    // The three lists are parallel and an index is a row: index 1 is G, Green and 65280. R and r
    // are separate rows, so a search that ignored case would be noticed.
    auto table = std::make_shared<kEditTable>(L"Colors");
    table->codes = {L"R", L"G", L"r"};
    table->items = {L"Red", L"Green", L"rose"};
    table->groups = {L"255", L"65280", L"1"};
    tables_[L"Colors"] = table;
  }
  kResult Qry_SystemTableByName(const std::wstring& /*name*/,
                                std::shared_ptr<kEditTable>& /*table*/) override {
    return KRESULT(0, "TableServices");
  }
  kResult Qry_SystemTableByProperty(std::uint16_t /*id*/,
                                    std::shared_ptr<kEditTable>& /*table*/) override {
    return KRESULT(0, "TableServices");
  }
  void ClearFormsetTables() override {}
  void LoadFormsetTables(kCaseDocument& /*doc*/) override {}
  // The one query here that can succeed. An unknown name returns 0 and leaves the caller's pointer
  // as it was; a known one shares the stored table instead of copying it.
  kResult Qry_EditTableByName(const kParentResources& /*resources*/, const std::wstring& name,
                              std::shared_ptr<kEditTable>& table) override {
    const auto found = tables_.find(name);
    if (found == tables_.end()) return KRESULT(0, "TableServices");
    table = found->second;
    return KRESULT(1, "TableServices");
  }
  kResult Qry_XrefTableName(const kParentResources& /*resources*/,
                            const std::wstring& /*reference*/, std::wstring& /*name*/) override {
    return KRESULT(0, "TableServices");
  }
  kResult Qry_DynamicTableByName(const kParentResources& /*resources*/,
                                 const std::wstring& /*name*/,
                                 std::shared_ptr<kEditTable>& /*table*/) override {
    return KRESULT(0, "TableServices");
  }
  kResult Qry_EditingRule(kCaseDocument& /*doc*/, const std::wstring& /*ruleSet*/,
                          fw::XmlDocument*& /*rules*/) override {
    return KRESULT(0, "TableServices");
  }
  void CopyFormsetTablesXsd() override {}

 private:
  kEditTableMap tables_;
};

TEST_F(FormulaTableTest, LookupFindsTheFirstRowOfTheSearchValueInItsColumn) {
  kGlobals globals;
  globals.SetEditTableServices(std::make_shared<TableServices>());
  // The operands are the table, the column to search, the value to find and the column to return.
  // For "CODE", "G", "Modifier" the value G is found at index 1 of codes, and index 1 of groups
  // gives 65280. Column names ignore case, and the groups list is addressed as modifier, so
  // "group" finds nothing.
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"lookup(\"Colors\",\"code\",\"G\",\"text\")", L"Green"},
      {L"lookup(\"Colors\",\"CODE\",\"G\",\"Modifier\")", L"65280"},
      {L"lookup(\"Colors\",\"text\",\"Red\",\"code\")", L"R"},
      {L"lookup(\"Colors\",\"modifier\",\"1\",\"text\")", L"rose"},
      // Values compare with their case; unknown columns, values and tables give nothing.
      {L"lookup(\"Colors\",\"code\",\"g\",\"text\")", L""},
      {L"lookup(\"Colors\",\"group\",\"G\",\"text\")", L""},
      {L"lookup(\"Colors\",\"code\",\"G\",\"item\")", L""},
      {L"lookup(\"Shapes\",\"code\",\"G\",\"text\")", L""},
  };
  for (const auto& [text, value] : cases) {
    std::wstring error;
    auto formula = Compile(*day2_, *owner_, text, error);
    // Even the rows with an unknown table or column must compile. Their lookup evaluates to empty
    // text, not to "<failed>".
    ASSERT_NE(formula, nullptr) << fw::WideToUtf8(error);
    EXPECT_EQ(Evaluate(*day2_, *formula), value) << fw::WideToUtf8(text);
  }
}

// ---- "[*]" ----

class WildcardTest : public test::FormulaTest {
 protected:
  // A row page: a "Form Rows" layer holding a shape, and the row count.
  kDrawing* AddRowPage(std::wstring_view name, const wchar_t* rowCount) {
    kDrawing* page = AddPage(name);
    // This layer comes in addition to the "Form Entry" layer from AddPage. Items from AddItem
    // still go to the entry layer, so the rows layer holds just the shape.
    kLayer* rows = page->AddLayer(std::make_unique<kLayer>(L"Form Rows"));
    rows->AddShape(
        std::make_unique<kCfWrap>(std::make_unique<cfRect>(kRect(SPoint{0, 0}, 100, 40, 0.0))), 0);
    // The count is stored as text and is independent of the items on the page, which lets a test
    // make the two disagree.
    page->SetProperty(1017, rowCount);
    return page;
  }
};

TEST_F(WildcardTest, ARowPageRepeatsTheReferenceOncePerRow) {
  kDrawing* page = AddRowPage(L"Rows", L"3");
  // Rows are numbered from 0, so a count of 3 needs the items Row[0]:x to Row[2]:x.
  for (int row = 0; row < 3; ++row) {
    AddItem(*page, L"Row[" + std::to_wstring(row) + L"]:x", L"v" + std::to_wstring(row));
  }
  formItem* owner = AddItem(*page, L"f");
  std::wstring error;
  auto formula = Compile(*page, *owner, L"concat(\"<\",Row[*]:x,\">\")", error);
  ASSERT_NE(formula, nullptr) << fw::WideToUtf8(error);
  // Two quoted texts plus one reference for each of the three rows. The expansion happens at
  // compile time and in place, so the brackets stay at both ends.
  EXPECT_EQ(formula->operands.size(), 5u);
  EXPECT_EQ(Evaluate(*page, *formula), L"<v0v1v2>");

  // The selector at the "[*]" takes the row, not an earlier one.
  formula = Compile(*page, *owner, L"add(Row[2]:y[*])", error);
  EXPECT_EQ(formula, nullptr);
  // Row[2] is left alone and the "[*]" becomes the first row, 0. No item has that name, so the
  // compilation stops there.
  EXPECT_EQ(error, L"Formula reference item \"Row[2]:y[0]\" is not found in this dravelin");
}

TEST_F(WildcardTest, ARowPageWithoutRowsCannotResolveTheReference) {
  kDrawing* page = AddRowPage(L"Rows", L"0");
  // The item for row 0 exists on purpose: the page's row count of 0 decides, not the names found
  // on it.
  AddItem(*page, L"Row[0]:x", L"v0");
  formItem* owner = AddItem(*page, L"f");
  std::wstring error;
  EXPECT_EQ(Compile(*page, *owner, L"concat(Row[*]:x)", error), nullptr);
  EXPECT_EQ(error, L"Formula term \"Row[*]:x\" cannot be resolved in this context");
}

TEST_F(WildcardTest, OtherPagesExpandOverTheMatchingItemNames) {
  kDrawing* day1 = AddPage(L"Day1");
  AddItem(*day1, L"Veh[1]:Speed", L"30");
  AddItem(*day1, L"Veh[2]:Speed", L"50");
  // Has no bracketed index, so Veh[*]:Speed must not match it. Counting it would turn the expected
  // 80 into 150.
  AddItem(*day1, L"Veh3:Speed", L"70");
  kDrawing* day2 = AddPage(L"Day2");
  AddItem(*day2, L"Veh[4]:Speed", L"5");
  formItem* owner = AddItem(*day2, L"f");
  formItem* rowOwner = AddItem(*day2, L"Veh[4]:Total");
  rowOwner->SetProperty(formItem::kPropRowKey, L"1");

  // Day1 contributes 30 + 50 = 80 and Day2 only its own 5, so the mixed formula gives 85. A
  // wildcard without a page name stays on the formula's page. Where no name matches or the page is
  // unknown, the message quotes the term as written, with its "[*]".
  const FormulaCase cases[] = {
      {L"add(Veh[*]:Speed)", L"5", L""},
      {L"add( Day1!Veh[*]:Speed)", L"80", L""},
      {L"add(Day1!Veh[*]:Speed,Veh[*]:Speed)", L"85", L""},
      {L"add(Day1!Veh[*]:Weight)", L"",
       L"Formula term \"Day1!Veh[*]:Weight\" cannot be resolved in this context"},
      {L"add(Nowhere!Veh[*]:Speed)", L"",
       L"Formula term \"Nowhere!Veh[*]:Speed\" cannot be resolved in this context"},
  };
  for (const FormulaCase& test : cases) {
    SCOPED_TRACE(fw::WideToUtf8(test.formula));
    std::wstring error;
    auto formula = Compile(*day2, *owner, test.formula, error);
    EXPECT_EQ(error, test.error);
    // Rows that expect a message have no formula to evaluate.
    if (formula) {
      EXPECT_EQ(Evaluate(*day2, *formula), test.value);
    }
  }
  // A relative reference is made absolute within the item's scope first.
  std::wstring error;
  auto formula = Compile(*day2, *rowOwner, L"add(-:Veh[*]:Speed)", error);
  ASSERT_NE(formula, nullptr) << fw::WideToUtf8(error);
  // The owner is Veh[4]:Total on Day2, and the result is the 5 of Veh[4]:Speed there; the speeds
  // on Day1 are not added.
  EXPECT_EQ(Evaluate(*day2, *formula), L"5");
}

}  // namespace
}  // namespace forms_formula_formula_test
