// Case names from name formats: date-and-time patterns, the formset master's format, the random
// code, and what a name loses before it names a file.
#include <gtest/gtest.h>

#include <cwctype>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "DocTestSupport.h"
#include "document/DravelinDoc.h"
#include "document/Formsets.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"

namespace document_name_formula_test {
namespace {

// Runs EvaluateNameFormula over plain formats, random markers, an empty format and a formula, and
// checks the resulting name, the return value and, in some tests, the error texts. The name is
// both input and output, so tests start it with a known text to tell a replaced name from one left
// alone. For the empty format, InstallFormset stores a real master file under Forms and CaseOf
// makes a case that refers to it by name. The fixture registers the formset services before each
// test and removes them afterwards.
constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;
constexpr std::uint16_t kPropCaseNameFormat = 8;

// regex_match must consume the entire text, so the patterns need no anchors and leftover
// characters count as a failure.
bool Matches(const std::wstring& text, const wchar_t* pattern) {
  return std::regex_match(fw::WideToUtf8(text), std::regex(fw::WideToUtf8(pattern)));
}

class NameFormulaTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallFormsetServices(environment_.Globals()); }
  void TearDown() override { environment_.Globals().SetFormsetServices(nullptr); }

  // An installed formset whose master carries the case name format.
  void InstallFormset(const std::wstring& fileName, const std::wstring& nameFormat) {
    // Builds the master as a document of its own, with one form page and the name format as a
    // property, then writes its workbook into a new storage file.
    CDravelinDoc formset;
    formset.GetWorkbook()->AppendScene(test::MakeScene(L"Page", kDrawing::kKindForm));
    formset.SetProperty(docprop::kFsMasterFile, fileName);
    formset.SetProperty(kPropCaseNameFormat, nameFormat);
    std::unique_ptr<fw::Storage> root;
    ASSERT_EQ(fw::Storage::Create(tree_.Path("Forms/") + fileName, kCreate, root), fw::kStgOk);
    std::wstring error;
    ASSERT_TRUE(CDravelinDoc::StoreWorkbookToContents(formset, *root, error));
    // The commit follows the complete store. The storage is created for exclusive use and closes
    // when root goes out of scope, which leaves the file free for the lookup.
    ASSERT_EQ(root->Commit(), fw::kStgOk);
  }

  // A case of the formset.
  static std::unique_ptr<CDravelinDoc> CaseOf(const std::wstring& master) {
    auto doc = std::make_unique<CDravelinDoc>();
    doc->GetWorkbook()->AppendScene(test::MakeScene(L"Incident", kDrawing::kKindForm));
    doc->SetProperty(docprop::kFsMasterFile, master);
    doc->SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeCase);
    return doc;
  }

  // Must be declared before environment_, which is built from it.
  test::TempTree tree_;
  test::DocumentEnvironment environment_{tree_};
};

// Date-and-time patterns expand by the local time; blanks become "-" and what cannot be in a
// file name goes.
TEST_F(NameFormulaTest, PatternsGiveNamesFitForFiles) {
  struct Case {
    std::wstring format;
    const wchar_t* expected;  // a pattern over the name
  };
  // Traced examples: a time of 07:08 loses its colon and becomes 0708, and slashes drop out of a
  // date to leave eight digits. A run of blanks shrinks to one "-", so three blanks alone still
  // give "-". Tabs and line breaks vanish instead of turning into "-". The last literal is split
  // after \x7F because the "be" of "bell" would otherwise be read as more hex digits.
  const std::vector<Case> cases = {
      {L"Case %Y-%m-%d %H:%M", LR"(Case-\d{4}-\d{2}-\d{2}-\d{4})"},
      {L"Case   of    %Y", LR"(Case-of-\d{4})"},
      {L"   ", L"-"},
      {L"Plain", L"Plain"},
      {L"%m/%d/%Y", LR"(\d{8})"},
      {L"a\\b<c>d\"e|f?g*h:i", L"abcdefghi"},
      {L"tab\there\nand\x7F"
       L"bell\a",
       L"tabhereandbell"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.format));
    CDravelinDoc doc;
    std::wstring name = L"before";
    std::wstring referenceErrors;
    std::wstring formulaError;
    EXPECT_TRUE(doc.EvaluateNameFormula(c.format, name, referenceErrors, formulaError));
    EXPECT_TRUE(Matches(name, c.expected)) << fw::WideToUtf8(name);
    EXPECT_TRUE(referenceErrors.empty());
    EXPECT_TRUE(formulaError.empty());
  }
}

TEST_F(NameFormulaTest, AnExpansionThatDoesNotFitGivesNoName) {
  struct Case {
    std::size_t length;
    bool fits;
  };
  // The limit lies between 127 and 128 characters, which is what a buffer of 128 with a terminator
  // would hold.
  for (const Case c : {Case{127, true}, Case{128, false}, Case{400, false}}) {
    SCOPED_TRACE(c.length);
    CDravelinDoc doc;
    std::wstring name = L"before";
    std::wstring referenceErrors;
    std::wstring formulaError;
    EXPECT_EQ(
        doc.EvaluateNameFormula(std::wstring(c.length, L'x'), name, referenceErrors, formulaError),
        c.fits);
    // Failure empties the name instead of leaving "before" in it, unlike the cases below where no
    // format is found.
    EXPECT_EQ(name, c.fits ? std::wstring(c.length, L'x') : std::wstring());
  }
}

TEST_F(NameFormulaTest, EveryRandomMarkerTakesTheSameSixDigits) {
  CDravelinDoc doc;
  std::wstring name;
  std::wstring referenceErrors;
  std::wstring formulaError;
  ASSERT_TRUE(doc.EvaluateNameFormula(L"Case &RAND of &RAND", name, referenceErrors, formulaError));
  ASSERT_TRUE(Matches(name, LR"(Case-\d{6}-of-\d{6})")) << fw::WideToUtf8(name);
  // "Case-" takes positions 0 to 4, the first code 5 to 10 and "-of-" 11 to 14, so the second code
  // starts at 15.
  EXPECT_EQ(name.substr(5, 6), name.substr(15, 6));
}

TEST_F(NameFormulaTest, AnEmptyFormatTakesTheFormsetMastersFormat) {
  InstallFormset(L"Crash.tvfs", L"Crash %Y");
  // This master exists but has no format of its own, which must count the same as a case without a
  // master.
  InstallFormset(L"Plain.tvfs", L"");
  struct Case {
    std::wstring master;
    bool named;
    const wchar_t* expected;
  };
  // The double blank in "untouched  name" matters: cleaning would turn it into a "-", so a match
  // shows that the name was neither replaced nor cleaned.
  const std::vector<Case> cases = {
      {L"Crash.tvfs", true, LR"(Crash-\d{4})"},
      {L"Plain.tvfs", false, L"untouched  name"},
      {L"", false, L"untouched  name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.master));
    auto doc = CaseOf(c.master);
    std::wstring name = L"untouched  name";
    std::wstring referenceErrors;
    std::wstring formulaError;
    EXPECT_EQ(doc->EvaluateNameFormula(L"", name, referenceErrors, formulaError), c.named);
    EXPECT_TRUE(Matches(name, c.expected)) << fw::WideToUtf8(name);
  }
}

// Until formulas can be computed the caller's name stays, made fit for a file and bounded.
TEST_F(NameFormulaTest, AFormulaKeepsTheCallersNameCleanedAndBounded) {
  struct Case {
    std::wstring name;
    std::wstring expected;
    bool named;
  };
  // In the first case each run of blanks becomes "-", the colon and slashes go and the dots stay.
  // The last case expands to 198 + 6 = 204 characters and is cut to 200, leaving two of the six
  // digits. Its text cannot be known beforehand, so an empty expectation with named set marks it
  // for the check by pattern.
  const std::vector<Case> cases = {
      {L"Crash  at:  ../etc/passwd", L"Crash-at-..etcpasswd", true},
      {L"", L"", false},
      {std::wstring(250, L'n'), std::wstring(200, L'n'), true},
      {std::wstring(198, L'n') + L"&RAND", L"", true},
  };
  for (const Case& c : cases) {
    CDravelinDoc doc;
    std::wstring name = c.name;
    std::wstring referenceErrors;
    std::wstring formulaError;
    EXPECT_EQ(doc.EvaluateNameFormula(L"=[Incident.Number]", name, referenceErrors, formulaError),
              c.named);
    if (c.expected.empty() && c.named) {
      // The random code is cut with the rest.
      EXPECT_EQ(name.size(), 200u);
      EXPECT_TRUE(Matches(name.substr(198), LR"(\d\d)")) << fw::WideToUtf8(name);
    } else {
      EXPECT_EQ(name, c.expected);
    }
    EXPECT_TRUE(referenceErrors.empty());
  }
}

}  // namespace
}  // namespace document_name_formula_test
