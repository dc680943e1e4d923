// "createpdf" saving a case under a new name, run headless over a temporary program folder whose
// "Forms" holds the shipped "Basic Diagram.tvfs" and its localisation file: the case is opened
// with the file applied, and the copy, read back by the program's loader, carries the applied
// file's name and the localised description. A case whose formset names "../x" reads and
// writes no localisation file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/BatchCaseActions.h"
#include "app/BatchReport.h"
#include "app/CommandLine.h"
#include "app/ProgramFormsets.h"
#include "document/DocLoaders.h"
#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "document/DravelinDocTemplate.h"
#include "forms/FormsInstall.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "support/HeadlessDocuments.h"
#include "support/TempTree.h"

namespace app_localized_case_actions_test {
namespace {

namespace fs = std::filesystem;
constexpr std::uint16_t kAppliedFile = 31;
constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;

class LocalizedCaseActionsTest : public ::testing::Test {
 protected:
  LocalizedCaseActionsTest() {
    InstallFormItems();
    std::wstring error;
    formsetWritten_ = app::WriteBasicDiagramFormset(tree_.MakeDir("program/Forms"), error);
    documents_.InstallFormsets();
    documents_.Globals().dataFolder = tree_.MakeDir("data");
    documents_.Globals().uiLocaleName = L"en-US";
    CDravelinDocTemplate::SetCurrent(&template_);
    CDravelinDoc::InstallModelHooks();
  }
  ~LocalizedCaseActionsTest() override { CDravelinDocTemplate::SetCurrent(nullptr); }

  void SetUp() override {
    ASSERT_TRUE(formsetWritten_);
    ASSERT_TRUE(documents_.ResourcesLoaded());
  }

  // A new case of the shipped formset saved at the path, its formset master named as given;
  // answers the localisation file name the case asks for.
  std::wstring MakeCase(const std::wstring& path, const std::wstring& master = L"") {
    CDravelinDoc doc;
    EXPECT_TRUE(doc.InitDravelinDocWithFormset(app::kBasicDiagramFormsetName));
    std::wstring error;
    if (!master.empty()) {
      // The case keeps its formset's copy; only its name is the hostile one.
      std::unique_ptr<fw::Storage> root;
      EXPECT_EQ(fw::Storage::Create(path, kCreate, root), fw::kStgOk);
      if (!root) return L"(no file)";
      EXPECT_TRUE(CDravelinDoc::StoreFormsetMaster(doc, *root, error)) << fw::WideToUtf8(error);
      // What the name would give: "../x" and the version and locale part of the real name.
      const std::wstring real = doc.Qry_LocalizationFileName();
      hostileTarget_ = L"x" + real.substr(std::wstring_view(L"Basic Diagram").size());
      doc.SetProperty(docprop::kFsMasterFile, master);
      EXPECT_TRUE(CDravelinDoc::StoreWorkbookToContents(doc, *root, error));
      EXPECT_EQ(root->Commit(), fw::kStgOk);
      return doc.Qry_LocalizationFileName();
    }
    if (doc.PendingStorage() == nullptr) {
      EXPECT_TRUE(doc.PreparePendingFile(error));
    }
    const std::wstring name = doc.Qry_LocalizationFileName();
    EXPECT_TRUE(doc.OnSaveDocument(path)) << fw::WideToUtf8(doc.m_strLastError);
    return name;
  }

  bool CreatePdf(const std::wstring& in, const std::wstring& out) {
    cmdLine_.dravelinFilepathIn = in;
    cmdLine_.pdfFilepathOut = out;
    return actions_.ProcessCreatePdf(report_);
  }

  static std::string Localisation(const std::string& description) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<formset><propertyList><description>"
           "<LocText>" +
           description + "</LocText></description></propertyList><sceneList/></formset>";
  }

  test::TempTree tree_;
  test::HeadlessDocuments documents_{tree_.Root() / "program", tree_.Root() / "data"};
  CDravelinDocTemplate template_;
  bool formsetWritten_ = false;
  std::wstring hostileTarget_;
  CommandLine cmdLine_;
  std::vector<std::wstring> errors_;
  int code_ = 0;
  app::BatchReport report_{errors_, code_};
  app::BatchCaseActions actions_{cmdLine_};
};

TEST_F(LocalizedCaseActionsTest, TheCaseIsOpenedWithTheLocalisationFileApplied) {
  tree_.MakeDir("cases");
  const std::wstring in = tree_.Path("cases/case.qtv");
  const std::wstring name = MakeCase(in);
  ASSERT_FALSE(name.empty());
  EXPECT_TRUE(name.starts_with(L"Basic Diagram_v")) << fw::WideToUtf8(name);
  tree_.WriteFile("program/Forms/" + fw::WideToUtf8(name), Localisation("Diagramme simple"));

  const std::wstring out = tree_.Path("cases/copy.qtv");
  ASSERT_TRUE(CreatePdf(in, out)) << (errors_.empty() ? "" : fw::WideToUtf8(errors_.front()));
  std::unique_ptr<CDravelinDoc> copy = LoadDrawingDocFromFile(out, false);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetProperty(kAppliedFile), name);
  EXPECT_EQ(copy->GetProperty(docprop::kFsDescription), L"Diagramme simple");
}

TEST_F(LocalizedCaseActionsTest, AHostileFormsetNameReadsAndWritesNoFile) {
  tree_.MakeDir("cases");
  const std::wstring in = tree_.Path("cases/case.qtv");
  EXPECT_EQ(MakeCase(in, L"../x.tvfs"), L"");
  // The file "../x" names beside the program's Forms folder.
  ASSERT_TRUE(hostileTarget_.starts_with(L"x_v")) << fw::WideToUtf8(hostileTarget_);
  tree_.WriteFile("program/" + fw::WideToUtf8(hostileTarget_), Localisation("hostile"));
  const std::wstring out = tree_.Path("cases/copy.qtv");
  ASSERT_TRUE(CreatePdf(in, out)) << (errors_.empty() ? "" : fw::WideToUtf8(errors_.front()));
  std::unique_ptr<CDravelinDoc> copy = LoadDrawingDocFromFile(out, false);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetProperty(kAppliedFile), L"");
  EXPECT_NE(copy->GetProperty(docprop::kFsDescription), L"hostile");
  for (const auto& entry : fs::recursive_directory_iterator(tree_.Root())) {
    EXPECT_FALSE(entry.path().filename().string().starts_with("nav_")) << entry.path();
  }
}

}  // namespace
}  // namespace app_localized_case_actions_test
