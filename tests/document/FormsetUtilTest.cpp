// Localised copies of a formset: the written formset (listed by olefile, loaded back with the
// translated texts), a target in a read-only folder, a formset that does not load, and the
// command's prompts (proposed names, cancelling).
#include "document/FormsetUtil.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DocTestSupport.h"
#include "document/DocLoaders.h"
#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "fw/core/MessageBox.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "support/OlefileListing.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"

namespace document_formset_util_test {
namespace {

// Exclusive read-write creation; the file can be opened by the loaders once the storage object has
// been released.
constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;
// The property number that the <Label> element of the localization file ends up in.
constexpr std::uint16_t kLabel = 18;

class FormsetUtilTest : public ::testing::Test {
 protected:
  // Writes a real formset file and its translation. The storage is a local variable, so it is
  // released when SetUp returns and before a test opens the file.
  void SetUp() override {
    CDravelinDoc::InstallModelHooks();
    formsetPath_ = tree_.Path("Forms/Basic Diagram.tvfs");
    auto doc = std::make_unique<CDravelinDoc>();
    doc->SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeFormset);
    doc->GetWorkbook()->AppendScene(test::MakeScene(L"Formset Master", 3));
    auto form = test::MakeScene(L"Incident", kDrawing::kKindForm);
    form->SetProperty(kLabel, L"Incident report");
    doc->GetWorkbook()->AppendScene(std::move(form));
    doc->SetProperty(docprop::kFsMasterFile, L"Basic Diagram.tvfs");
    doc->SetProperty(docprop::kFsDescription, L"Basic");
    std::unique_ptr<fw::Storage> root;
    ASSERT_EQ(fw::Storage::Create(formsetPath_, kCreate, root), fw::kStgOk);
    std::wstring error;
    ASSERT_TRUE(CDravelinDoc::StoreWorkbookToContents(*doc, *root, error));
    // Storing fills the storage, and the commit after it makes the content permanent.
    ASSERT_EQ(root->Commit(), fw::kStgOk);
    // The form is matched by its name attribute, "Incident", so that name must equal the scene's.
    // The ending is in capitals on purpose: the proposed target name has to cut it in any case.
    localization_ = tree_.WriteFile(
        "fr.XML",
        "<formset><propertyList><description><LocText>Simple</LocText></description>"
        "</propertyList><sceneList><form name=\"Incident\"><propertyList><Label>"
        "<LocText>Rapport</LocText></Label></propertyList></form></sceneList></formset>");
  }
  // The prompt is shared by the whole process, and the lambdas of the tests capture their locals
  // by reference. It must not survive the test that set it.
  void TearDown() override { FormsetUtil::SetFilePrompt(nullptr); }

  test::TempTree tree_;
  test::DocumentEnvironment environment_{tree_};
  std::wstring formsetPath_;
  std::wstring localization_;
};

// Checks the copy in two ways: through the program's own loader for the texts, and through olefile
// for the container format, so a fault shared by writer and loader would still show.
TEST_F(FormsetUtilTest, TheLocalisedFormsetIsACompoundFileWithTheTranslatedTexts) {
  const std::wstring target = tree_.Path("out/Simple.tvfs");
  std::filesystem::create_directories(tree_.Root() / "out");
  const kResult result = FormsetUtil::LocalizeFormset(formsetPath_, target, localization_);
  ASSERT_EQ(result.Code(), 1) << fw::WideToUtf8(result.GetMessageText());

  std::wstring error;
  std::unique_ptr<CDravelinDoc> copy = LoadFormsetFromFile(target, error, 0);
  ASSERT_NE(copy, nullptr) << fw::WideToUtf8(error);
  EXPECT_EQ(copy->GetProperty(docprop::kFsDescription), L"Simple");
  // The form keeps its name and is found by it; the translation changes the label alone.
  EXPECT_EQ(copy->GetWorkbook()->FindSceneByName(L"Incident")->Qry_Property(kLabel), L"Rapport");
  // The source formset is as it was.
  std::unique_ptr<CDravelinDoc> source = LoadFormsetFromFile(formsetPath_, error, 0);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->GetProperty(docprop::kFsDescription), L"Basic");

  // Stands after the checks that need no outside tool, so those have already run when python3 is
  // missing.
  PYR_REQUIRE(!test::FindTool("python3").empty(), test::NotInstalled("python3"));
  const std::vector<std::string> listing = test::OlefileListing(tree_, target);
  // The blank at the end of the prefix makes sure the stream is called exactly Contents and not
  // something longer.
  EXPECT_NE(
      std::find_if(listing.begin(), listing.end(),
                   [](const std::string& line) { return line.starts_with("stream Contents "); }),
      listing.end())
      << ::testing::PrintToString(listing);
}

TEST_F(FormsetUtilTest, AReadOnlyTargetFolderFailsWithTheFileErrorAndLeavesNothing) {
  // Permission bits do not stop root from writing, so the failure this test expects would not
  // occur.
  if (test::RunningAsRoot()) GTEST_SKIP() << "root writes into read-only folders";
  const std::filesystem::path folder = tree_.Root() / "locked";
  std::filesystem::create_directories(folder);
  const std::wstring target = tree_.Path("locked/Simple.tvfs");
  ::chmod(folder.c_str(), 0555);
  // The folder is made writable again right after the call and before any check, so a failing
  // check cannot leave a locked folder behind for the clean-up of the tree.
  const kResult result = FormsetUtil::LocalizeFormset(formsetPath_, target, localization_);
  ::chmod(folder.c_str(), 0755);
  EXPECT_EQ(result.Code(), 0);
  EXPECT_FALSE(result.GetMessageText().empty());
  // The folder must be completely empty, which rules out a partial or temporary file as well as
  // the target itself.
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// The source is read before anything is written, so a bad source gives the error text and no
// target file.
TEST_F(FormsetUtilTest, AFormsetThatDoesNotLoadGivesTheLoadersError) {
  const std::wstring broken = tree_.WriteFile("broken.tvfs", "not a formset");
  const kResult result =
      FormsetUtil::LocalizeFormset(broken, tree_.Path("out.tvfs"), localization_);
  EXPECT_EQ(result.Code(), 0);
  EXPECT_FALSE(result.GetMessageText().empty());
  EXPECT_FALSE(std::filesystem::exists(tree_.Root() / "out.tvfs"));
}

TEST_F(FormsetUtilTest, TheProposedTargetIsTheXmlPathWithoutItsEndingElseTheMasterName) {
  CDravelinDoc doc;
  doc.SetProperty(docprop::kFsMasterFile, L"Basic Diagram.tvfs");
  // The ending is compared without case and its four characters are cut, so "/l10n/fr.XML" gives
  // "/l10n/fr". A path with another ending, or the bare "xml" without a dot, falls back to the
  // master file name of the document.
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"/l10n/fr.XML", L"/l10n/fr"},
      {L"/l10n/fr.xml", L"/l10n/fr"},
      {L"/l10n/fr.txt", L"Basic Diagram.tvfs"},
      {L"xml", L"Basic Diagram.tvfs"},
  };
  for (const auto& [chosen, proposed] : cases) {
    EXPECT_EQ(FormsetUtil::ProposedTargetName(doc, chosen), proposed) << fw::WideToUtf8(chosen);
  }
}

TEST_F(FormsetUtilTest, TheCommandAsksForTheFileThenTheTargetAndWritesIt) {
  std::vector<FormsetUtil::FilePromptData> asked;
  const std::wstring target = tree_.Path("Simple.tvfs");
  // The prompt is copied before it is answered, so asked keeps the proposed names and not the
  // chosen ones. The open prompt gets the XML file and the other one the target.
  FormsetUtil::SetFilePrompt([&](FormsetUtil::FilePromptData& prompt) {
    asked.push_back(prompt);
    prompt.fileName = prompt.open ? localization_ : target;
    return true;
  });
  std::wstring error;
  std::unique_ptr<CDravelinDoc> open = LoadFormsetFromFile(formsetPath_, error, 0);
  ASSERT_NE(open, nullptr);
  open->SetPathName(formsetPath_, false);
  // The callback is consulted before the prompts; true lets the command go on.
  FormsetUtil::SaveLocalizedCopy(*open, [](CDravelinDoc&) { return true; });
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_TRUE(asked[0].open);
  EXPECT_EQ(asked[0].title, L"Select the formset localization XML file for the target locale");
  EXPECT_EQ(asked[0].filterName, L"Localization XML File");
  EXPECT_EQ(asked[0].filterPattern, L"*.xml");
  EXPECT_FALSE(asked[1].open);
  EXPECT_EQ(asked[1].title, L"Save Localized Formset As");
  EXPECT_EQ(asked[1].filterPattern, L"*.tvfs");
  // The proposal is the chosen XML path with its last four characters replaced: ".../fr.XML"
  // becomes ".../fr.tvfs".
  EXPECT_EQ(asked[1].fileName, localization_.substr(0, localization_.size() - 4) + L".tvfs");
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(fw::WideToUtf8(target))));
  // The translation goes into the copy, so the formset that is open keeps its own description.
  EXPECT_EQ(open->GetProperty(docprop::kFsDescription), L"Basic");
}

// Step 0 is the callback, steps 1 and 2 are the two prompts. With cancelAt 2 the first prompt
// returns true (1 is not 2) and the second returns false.
TEST_F(FormsetUtilTest, CancellingAnyStepWritesNothing) {
  for (int cancelAt = 0; cancelAt < 3; ++cancelAt) {
    SCOPED_TRACE(cancelAt);
    int prompts = 0;
    const std::wstring target = tree_.Path("Cancelled.tvfs");
    FormsetUtil::SetFilePrompt([&](FormsetUtil::FilePromptData& prompt) {
      ++prompts;
      // The name is filled in even when the prompt is cancelled, so a command that looked at the
      // name and ignored the result would write the file and fail the test.
      prompt.fileName = prompt.open ? localization_ : target;
      return prompts != cancelAt;
    });
    CDravelinDoc open;
    open.SetPathName(formsetPath_, false);
    FormsetUtil::SaveLocalizedCopy(open, [&](CDravelinDoc&) { return cancelAt != 0; });
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(fw::WideToUtf8(target))));
    // Shows that a cancelled step ends the command: no prompt follows it.
    EXPECT_EQ(prompts, cancelAt == 0 ? 0 : cancelAt);
  }
}

}  // namespace
}  // namespace document_formset_util_test
