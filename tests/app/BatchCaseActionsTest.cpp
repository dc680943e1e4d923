// The batch actions on cases, run headless over a temporary program folder whose "Forms" holds
// the shipped "Basic Diagram.tvfs": "createpdf" saving a case under a new name (with its
// attachments' files and a new identity), its refusals, and "savetemplateasdravelin" over single
// files and folders.
#include "app/BatchCaseActions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/BatchReport.h"
#include "app/CommandLine.h"
#include "app/ProgramFormsets.h"
#include "document/DocLoaders.h"
#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "document/DravelinDocTemplate.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "settings/FormsetServices.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "settings/SettingKeysFiles.h"
#include "forms/FormsInstall.h"
#include "model/cmd/ParentResources.h"
#include "model/geom/Rect.h"
#include "support/FormText.h"
#include "support/HeadlessDocuments.h"
#include "support/OutsideTool.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace app_batch_case_actions_test {
namespace {

namespace fs = std::filesystem;

constexpr wchar_t kAttachmentGuid[] = L"0a1b2c3d-0001-4000-8000-00000000002a";
constexpr std::uint32_t kRead = fw::kStgmRead | fw::kStgmShareDenyWrite;

// An SVG template whose diagram carries the marker.
std::string SvgTemplate(const std::string& marker) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" diagramVersion=\"1\"><metadata><template "
         "name=\"T\"/></metadata><g><g data-dojo-attach-point=\"viewport\"><text>" +
         marker + "</text></g></g></svg>";
}

std::string FileBytes(const std::wstring& path) {
  std::ifstream in(fw::ToPosixPath(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every element of the compound file, by path; streams with their bytes.
void ListElements(fw::Storage& storage, const std::wstring& prefix,
                  std::vector<std::pair<std::wstring, std::string>>& out) {
  std::vector<fw::StorageStat> elements;
  ASSERT_EQ(storage.EnumElements(elements), fw::kStgOk);
  for (const fw::StorageStat& element : elements) {
    const std::wstring path = prefix + L"/" + element.name;
    if (element.type == fw::ElementType::kStorage) {
      std::unique_ptr<fw::Storage> child;
      ASSERT_EQ(storage.OpenStorage(element.name, kRead, child), fw::kStgOk);
      out.emplace_back(path, "storage");
      ListElements(*child, path, out);
      continue;
    }
    std::unique_ptr<fw::Stream> stream;
    ASSERT_EQ(storage.OpenStream(element.name, kRead, stream), fw::kStgOk);
    std::string bytes(element.size, '\0');
    std::size_t read = 0;
    if (!bytes.empty()) {
      ASSERT_EQ(stream->ReadBytes(bytes.data(), bytes.size(), &read), fw::kStgOk);
    }
    out.emplace_back(path, bytes);
  }
}

std::vector<std::pair<std::wstring, std::string>> Elements(const std::wstring& path) {
  std::vector<std::pair<std::wstring, std::string>> out;
  std::unique_ptr<fw::Storage> root;
  EXPECT_EQ(fw::Storage::Open(path, kRead, root), fw::kStgOk) << fw::WideToUtf8(path);
  if (root) ListElements(*root, L"", out);
  return out;
}

// The named element's bytes; empty when missing.
std::string ElementBytes(const std::vector<std::pair<std::wstring, std::string>>& elements,
                         const std::wstring& path) {
  for (const auto& [name, bytes] : elements) {
    if (name == path) return bytes;
  }
  return {};
}

std::vector<std::wstring> ElementNames(
    const std::vector<std::pair<std::wstring, std::string>>& elements) {
  std::vector<std::wstring> names;
  for (const auto& element : elements) names.push_back(element.first);
  return names;
}

class BatchCaseActionsTest : public ::testing::Test {
 protected:
  BatchCaseActionsTest() {
    InstallFormItems();
    std::wstring error;
    formsetWritten_ = app::WriteBasicDiagramFormset(tree_.MakeDir("program/Forms"), error);
    documents_.InstallFormsets();
    CDravelinDocTemplate::SetCurrent(&template_);
    CDravelinDoc::InstallModelHooks();
  }
  ~BatchCaseActionsTest() override { CDravelinDocTemplate::SetCurrent(nullptr); }

  void SetUp() override {
    ASSERT_TRUE(formsetWritten_);
    ASSERT_TRUE(documents_.ResourcesLoaded());
  }

  // A case from the shipped formset with one attachment; its diagram holds the SVG when one is
  // given, and a form page with a text follows it when form is set; with diagramOnly the
  // formset's own form pages are taken out. Answers its case GUID.
  std::wstring MakeCase(const std::wstring& path, const std::wstring& svg = L"", bool form = false,
                        bool diagramOnly = false) {
    CDravelinDoc doc;
    EXPECT_TRUE(doc.InitDravelinDocWithFormset(app::kBasicDiagramFormsetName));
    kWrkBk* workbook = doc.GetWorkbook();
    if (diagramOnly) {
      std::vector<std::int32_t> forms;
      for (const kDrawing* page : workbook->Qry_FormScenes()) forms.push_back(page->GetId());
      for (const std::int32_t id : forms) workbook->Scenes().Remove(id);
    }
    if (kDrawing* diagram = workbook->Qry_DiagramSceneAt(0); diagram != nullptr && !svg.empty()) {
      kParentResources resources;
      resources.document = &doc;
      resources.workbook = workbook;
      resources.drawing = diagram;
      diagram->SetSvgText(resources, svg);
    }
    if (form) {
      auto page = std::make_unique<kDrawing>(
          L"Witness", kScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 1000));
      page->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
      test::AddFormText(*page->AddLayer(L"Form Entry"), L"Statement",
                        kRect(SPoint(4250, -900), 6700, 400, 0.0), L"Statement of J. Smith");
      workbook->AppendScene(std::move(page));
    }
    std::wstring error;
    if (doc.PendingStorage() == nullptr) {
      EXPECT_TRUE(doc.PreparePendingFile(error));
    }
    // A diagram-only case has nothing else to print: a photo would get its photo page.
    if (!diagramOnly) {
      EXPECT_TRUE(test::AttachAsCommand(doc, L"Photo", kAttachmentGuid, attachment_.data(),
                                        attachment_.size(), L"photo.jpg"));
    }
    EXPECT_TRUE(doc.OnSaveDocument(path)) << fw::WideToUtf8(doc.m_strLastError);
    return doc.GetProperty(docprop::kDocDravelinId);
  }

  static std::wstring CaseGuid(const std::wstring& path) {
    std::unique_ptr<CDravelinDoc> doc = LoadDrawingDocFromFile(path, false);
    return doc ? doc->GetProperty(docprop::kDocDravelinId) : L"(not loaded)";
  }

  // The SVG text of the saved case's first diagram.
  static std::wstring DiagramSvg(const std::wstring& path) {
    std::unique_ptr<CDravelinDoc> doc = LoadDrawingDocFromFile(path, false);
    const kWrkBk* workbook = doc ? doc->Workbook() : nullptr;
    const kDrawing* scene = workbook ? workbook->Qry_DiagramSceneAt(0) : nullptr;
    return scene ? scene->Qry_SvgText() : L"";
  }

  bool CreatePdf(const std::wstring& in, const std::wstring& out) {
    cmdLine_.dravelinFilepathIn = in;
    cmdLine_.pdfFilepathOut = out;
    return actions_.ProcessCreatePdf(report_);
  }

  bool SaveTemplates(const std::wstring& in, const std::wstring& out) {
    cmdLine_.dravelinFilepathIn = in;
    cmdLine_.dravelinFilepathOut = out;
    return actions_.ProcessSaveTemplateAsDravelin(report_);
  }

  test::TempTree tree_;
  test::HeadlessDocuments documents_{tree_.Root() / "program", tree_.Root() / "data"};
  CDravelinDocTemplate template_;
  bool formsetWritten_ = false;
  const std::string attachment_ = std::string(5000, 'p') + "end of photo";
  CommandLine cmdLine_;
  std::vector<std::wstring> errors_;
  int code_ = 0;
  app::BatchReport report_{errors_, code_};
  app::BatchCaseActions actions_{cmdLine_};
};

// ---- createpdf ----

TEST_F(BatchCaseActionsTest, CaseSavedUnderANewNameKeepsEveryElementAndTakesANewIdentity) {
  const std::wstring in = tree_.Path("cases/in.qtv");
  tree_.MakeDir("cases");
  const std::wstring inGuid = MakeCase(in);
  ASSERT_FALSE(inGuid.empty());
  const std::string inBytes = FileBytes(in);
  const auto inElements = Elements(in);
  ASSERT_TRUE(ElementBytes(inElements, L"/Attachments/Photo/Contents") == attachment_);

  const std::wstring out = tree_.Path("cases/out.qtv");
  ASSERT_TRUE(CreatePdf(in, out)) << (errors_.empty() ? "" : fw::WideToUtf8(errors_.front()));
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(code_, 0);

  const auto outElements = Elements(out);
  EXPECT_EQ(ElementNames(outElements), ElementNames(inElements));
  EXPECT_TRUE(ElementBytes(outElements, L"/Attachments/Photo/Contents") == attachment_);
  const std::wstring outGuid = CaseGuid(out);
  EXPECT_FALSE(outGuid.empty());
  EXPECT_NE(outGuid, inGuid);
  // The input is read, never written.
  EXPECT_EQ(FileBytes(in), inBytes);
  EXPECT_EQ(CaseGuid(in), inGuid);

  // The written case goes through the action in its turn.
  const std::wstring again = tree_.Path("cases/again.qtv");
  ASSERT_TRUE(CreatePdf(out, again));
  EXPECT_TRUE(ElementBytes(Elements(again), L"/Attachments/Photo/Contents") == attachment_);
  EXPECT_NE(CaseGuid(again), outGuid);
  // No pending file is left behind in the cases' folder.
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(tree_.Root() / "cases"))
    left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"again.qtv", "in.qtv", "out.qtv"}));
}

TEST_F(BatchCaseActionsTest, InputThatDoesNotLoadFailsAndWritesNothing) {
  struct Case {
    const char* name;
    std::string content;  // nothing: no file
    bool exists;
  };
  const Case cases[] = {
      {"missing.qtv", "", false},
      {"text.qtv", "not a case at all", true},
      {"empty.qtv", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors_.clear();
    code_ = 0;
    const std::wstring in =
        c.exists ? tree_.WriteFile(std::string("bad/") + c.name, c.content) : tree_.Path(c.name);
    const std::wstring out = tree_.Path("bad-out/out.qtv");
    tree_.MakeDir("bad-out");
    test::LogCapture records;
    EXPECT_FALSE(CreatePdf(in, out));
    EXPECT_EQ(code_, 1704);
    EXPECT_EQ(errors_,
              std::vector<std::wstring>{L"Failed to load document for PDF creation: " + in});
    EXPECT_EQ(records.Count(Log::kFtl, "CDravelinApp::ProcessCreatePdf",
                            "Failed to load document for PDF creation"),
              1);
    EXPECT_FALSE(FileUtil::FileExists(out));
  }
}

// A case in a "ViewOnly" folder opens read-only: its save would answer true and write nothing.
TEST_F(BatchCaseActionsTest, ReadOnlyInputFailsAndWritesNothing) {
  tree_.MakeDir("ViewOnly");
  const std::wstring in = tree_.Path("ViewOnly/locked.qtv");
  MakeCase(in);
  ASSERT_TRUE(FileUtil::FileExists(in));
  const std::wstring out = tree_.Path("locked-copy.qtv");

  EXPECT_FALSE(CreatePdf(in, out));
  EXPECT_EQ(code_, 1704);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_TRUE(errors_[0].starts_with(L"Failure occurred saving document (" + out + L") error is: "))
      << fw::WideToUtf8(errors_[0]);
  EXPECT_NE(errors_[0].find(L"read-only"), std::wstring::npos);
  EXPECT_FALSE(FileUtil::FileExists(out));
}

// The per-user temporary folder cannot be made (a file stands in its place): the save fails and
// its message says why, not only the log.
TEST_F(BatchCaseActionsTest, ASaveWithoutThePerUserFolderCarriesTheReason) {
  tree_.MakeDir("cases");
  const std::wstring in = tree_.Path("cases/in.qtv");
  MakeCase(in);
  const fs::path temp = tree_.Root() / "data" / "Temp";
  fs::remove_all(temp);
  { std::ofstream blocker(temp); }
  const std::wstring out = tree_.Path("cases/out.qtv");
  EXPECT_FALSE(CreatePdf(in, out));
  EXPECT_EQ(code_, 1704);
  ASSERT_EQ(errors_.size(), 1u);
  const std::wstring start = L"Failure occurred saving document (" + out + L") error is: ";
  ASSERT_TRUE(errors_[0].starts_with(start)) << fw::WideToUtf8(errors_[0]);
  EXPECT_NE(errors_[0].find(L"Unable to create user AppData folder", start.size()),
            std::wstring::npos)
      << fw::WideToUtf8(errors_[0]);
  EXPECT_FALSE(FileUtil::FileExists(out));
}

// Another program holding the case, for editing or only for reading: the run says so instead of
// failing as if the file were no case; once it lets go, the same run succeeds.
TEST_F(BatchCaseActionsTest, ACaseOpenInAnotherProgramIsReportedAsSuch) {
  tree_.MakeDir("cases");
  const std::wstring in = tree_.Path("cases/held.qtv");
  MakeCase(in);
  const struct {
    const char* name;
    std::uint32_t mode;
  } holders[] = {
      {"for editing", fw::kStgmReadWrite | fw::kStgmShareExclusive},
      {"for reading", fw::kStgmRead | fw::kStgmShareDenyWrite},
  };
  for (const auto& holder : holders) {
    SCOPED_TRACE(holder.name);
    errors_.clear();
    code_ = 0;
    const std::wstring out = tree_.Path("cases/out.qtv");
    std::unique_ptr<fw::Storage> held;
    ASSERT_EQ(fw::Storage::Open(in, holder.mode, held), fw::kStgOk);
    EXPECT_FALSE(CreatePdf(in, out));
    EXPECT_EQ(code_, 1704);
    EXPECT_EQ(errors_, std::vector<std::wstring>{L"Unable to open " + in +
                                                 L": the case is open in another program."});
    EXPECT_FALSE(FileUtil::FileExists(out));
    held.reset();
    errors_.clear();
    EXPECT_TRUE(CreatePdf(in, out)) << (errors_.empty() ? "" : fw::WideToUtf8(errors_.front()));
    fs::remove(fw::ToPosixPath(out));
  }
}

TEST_F(BatchCaseActionsTest, PdfOutputIsWrittenWhateverTheLetterCase) {
  tree_.MakeDir("cases");
  const std::wstring in = tree_.Path("cases/in.qtv");
  MakeCase(in);
  for (const char* name : {"out.pdf", "out.PDF", "out.Pdf"}) {
    SCOPED_TRACE(name);
    errors_.clear();
    code_ = 0;
    const std::wstring out = tree_.Path(name);
    EXPECT_TRUE(CreatePdf(in, out));
    EXPECT_EQ(code_, 0);
    EXPECT_TRUE(errors_.empty());
    std::ifstream pdf(fw::ToPosixPath(out), std::ios::binary);
    std::string head(5, '\0');
    pdf.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
  }
  // A name that only contains "pdf" is a case file.
  EXPECT_TRUE(CreatePdf(in, tree_.Path("out.pdf.qtv")));
  EXPECT_TRUE(FileUtil::FileExists(tree_.Path("out.pdf.qtv")));
}

TEST_F(BatchCaseActionsTest, APdfThatCannotBeWrittenFailsWithTheWriteText) {
  tree_.MakeDir("cases");
  const std::wstring in = tree_.Path("cases/in.qtv");
  MakeCase(in);
  const std::wstring out = tree_.Path("missing/out.pdf");
  EXPECT_FALSE(CreatePdf(in, out));
  EXPECT_EQ(code_, 1704);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0], L"Failure occurred exporting dravelin to PDF file (" + out +
                            L") error is: An error occurred writing to file " + out);
  EXPECT_FALSE(FileUtil::FileExists(out));
}

// A diagram the print cannot draw yet: alone it fails the action with its own code and no file;
// beside a form page the PDF holds the form and the run reports the scene left out.
TEST_F(BatchCaseActionsTest, DiagramsThePrintCannotDrawAreNamedAndGiveTheirCode) {
  PYR_REQUIRE_TOOL(pdftotext, "pdftotext");
  tree_.MakeDir("cases");
  const std::wstring svg =
      L"<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"9\" "
      L"height=\"9\"/></svg>";
  const std::wstring scene = L"The diagram scene 'Diagram' cannot be printed yet";
  struct Case {
    const char* what;
    bool form;
    bool diagramOnly;
    bool succeeds;
    std::wstring message;  // {out} is the PDF's path
  };
  const Case cases[] = {
      {"diagram only", false, true, false,
       L"Failure occurred exporting dravelin to PDF file ({out}) error is: Nothing to print: " +
           scene},
      {"forms and a diagram", true, false, true, L"Scenes left out of PDF file ({out}): " + scene},
  };
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    errors_.clear();
    code_ = 0;
    const std::wstring in = tree_.Path("cases/in" + std::to_string(++run) + ".qtv");
    MakeCase(in, svg, c.form, c.diagramOnly);
    const std::wstring out = tree_.Path("out" + std::to_string(run) + ".pdf");
    EXPECT_EQ(CreatePdf(in, out), c.succeeds);
    EXPECT_EQ(code_, 1711);
    std::wstring message = c.message;
    message.replace(message.find(L"{out}"), 5, out);
    EXPECT_EQ(errors_, std::vector<std::wstring>{message});
    EXPECT_EQ(FileUtil::FileExists(out), c.succeeds);
    if (!c.succeeds) continue;
    const test::ToolResult text = test::RunTool({pdftotext, fw::WideToUtf8(out), "-"});
    EXPECT_NE(text.out.find("Statement of J. Smith"), std::string::npos) << text.out;
  }
}

// ---- savetemplateasdravelin ----

TEST_F(BatchCaseActionsTest, SingleTemplateIsSavedToTheTargetAsGiven) {
  const std::wstring in = tree_.WriteFile("one/plan.svg", SvgTemplate("single"));
  const std::wstring out = tree_.Path("one/plan.case");

  EXPECT_TRUE(SaveTemplates(in, out));
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(code_, 0);
  EXPECT_TRUE(FileUtil::FileExists(out));
  EXPECT_FALSE(FileUtil::FileExists(tree_.Path("one/plan.case.qtv")));
  EXPECT_FALSE(FileUtil::FileExists(tree_.Path("one/plan.qtv")));
  EXPECT_FALSE(CaseGuid(out).empty());
  EXPECT_NE(DiagramSvg(out).find(L"single"), std::wstring::npos);
  // Each document is closed after its save.
  EXPECT_EQ(template_.GetDocumentCount(), 0);
}

TEST_F(BatchCaseActionsTest, FolderRunSkipsSubFoldersAndReportsADamagedTemplate) {
  tree_.WriteFile("tpl/good.svg", SvgTemplate("good"));
  const std::wstring damaged = tree_.WriteFile("tpl/damaged.tvt", "not a template");
  tree_.WriteFile("tpl/nested/inner.svg", SvgTemplate("inner"));
  // The output folder and its missing parents are made.
  const std::wstring out = tree_.Path("made/cases");

  EXPECT_TRUE(SaveTemplates(tree_.Path("tpl"), out));
  EXPECT_EQ(code_, 1709);
  EXPECT_EQ(errors_, std::vector<std::wstring>{L"Unable to save template as dravelin: " + damaged});
  std::vector<std::string> written;
  for (const auto& entry : fs::directory_iterator(tree_.Root() / "made/cases"))
    written.push_back(entry.path().filename().string());
  EXPECT_EQ(written, std::vector<std::string>{"good.qtv"});
  EXPECT_EQ(template_.GetDocumentCount(), 0);
}

TEST_F(BatchCaseActionsTest, EmptyFolderFailsWithoutAMessage) {
  tree_.MakeDir("empty/sub");
  EXPECT_FALSE(SaveTemplates(tree_.Path("empty"), tree_.Path("empty-out")));
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(code_, 0);
}

TEST_F(BatchCaseActionsTest, EveryCaseTakesAFreshGuid) {
  tree_.WriteFile("two/first.svg", SvgTemplate("first"));
  tree_.WriteFile("two/second.svg", SvgTemplate("second"));
  ASSERT_TRUE(SaveTemplates(tree_.Path("two"), tree_.Path("two-out")));
  const std::wstring first = CaseGuid(tree_.Path("two-out/first.qtv"));
  const std::wstring second = CaseGuid(tree_.Path("two-out/second.qtv"));
  EXPECT_EQ(first.size(), 36u) << fw::WideToUtf8(first);
  EXPECT_EQ(first, fw::ToUpper(first));
  EXPECT_EQ(second.size(), 36u);
  EXPECT_NE(first, second);
  // A second run gives the same template a new identity.
  ASSERT_TRUE(SaveTemplates(tree_.Path("two"), tree_.Path("two-again")));
  EXPECT_NE(CaseGuid(tree_.Path("two-again/first.qtv")), first);
}

// "a.SVG" and "a.svg" both name "a.qtv": the first case stays, the second template is reported.
TEST_F(BatchCaseActionsTest, TargetWrittenEarlierInTheRunIsKept) {
  tree_.WriteFile("dup/a.SVG", SvgTemplate("upper"));
  const std::wstring lower = tree_.WriteFile("dup/a.svg", SvgTemplate("lower"));
  const std::wstring target = tree_.Path("dup-out") + L"/a.qtv";

  EXPECT_TRUE(SaveTemplates(tree_.Path("dup"), tree_.Path("dup-out")));
  EXPECT_EQ(code_, 1709);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_TRUE(errors_[0].starts_with(L"Unable to save template as dravelin: " + lower +
                                     L"\nError: " + target))
      << fw::WideToUtf8(errors_[0]);
  // Names sort "a.SVG" first: its case is the one written.
  EXPECT_NE(DiagramSvg(target).find(L"upper"), std::wstring::npos);
}

// The run opens templates as cases without writing the template setting to the profile, and
// leaves the setting as it was.
TEST_F(BatchCaseActionsTest, SettingHeldInMemoryOnly) {
  const std::wstring ini = tree_.Path("program/app.ini");
  struct Case {
    const char* name;
    std::string profile;  // empty: no app.ini
    int before;
  };
  const Case cases[] = {
      {"no profile", "", 0},
      {"setting 0", "[PrivTemplates]\nOpenTemplatesAsDravelin=0\n", 0},
      {"other keys only", "[PrivTemplates]\nOther=5\n", 0},
      {"setting 1", "[PrivTemplates]\nOpenTemplatesAsDravelin=1\n", 1},
  };
  const std::wstring in = tree_.WriteFile("ini/t.svg", SvgTemplate("ini"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(fw::ToPosixPath(ini));
    if (!c.profile.empty()) tree_.WriteFile("program/app.ini", c.profile);
    const std::string before = FileBytes(ini);
    // A store of its own, which has read nothing of the profile yet.
    CKVSettings store;
    const std::wstring out = tree_.Path(std::string("ini-out/") + c.name + ".qtv");
    tree_.MakeDir("ini-out");

    EXPECT_TRUE(SaveTemplates(in, out));
    EXPECT_TRUE(FileUtil::FileExists(out));
    // The new case's formset records that its custom settings were applied; nothing else of
    // the profile changes.
    const std::string applied = "[FormsetCustomSettings]\nVersionApplied_basic diagram.tvfs=1\n";
    EXPECT_EQ(FileBytes(ini), before.empty() ? applied : before + "\n" + applied);
    EXPECT_EQ(setting::kOpenTemplatesAsDravelin.Get(), c.before);
    // Afterwards a template opens as the setting says again.
    CDravelinDoc* doc = template_.OpenDocumentFile(in, false);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetDocType(),
              c.before != 0 ? CDravelinDoc::kTypeCase : CDravelinDoc::kTypeSvgTemplate);
    doc->OnCloseDocument();
  }
}

// ---- exportdravelintoxml ----

TEST(BatchXmlPaths, AllTypesCutsThePathAtItsLastDot) {
  const struct {
    const wchar_t* out;
    const wchar_t* saveAs;
    const wchar_t* implicit;
  } cases[] = {
      {L"C:\\out\\case.xml", L"C:\\out\\case_SaveAs.xml", L"C:\\out\\case_implicit.xml"},
      {L"C:\\out.d\\case", L"C:\\out_SaveAs.xml", L"C:\\out_implicit.xml"},
      {L"/exports/case.v2.xml", L"/exports/case.v2_SaveAs.xml", L"/exports/case.v2_implicit.xml"},
      {L"case", L"case", L"case"},
  };
  for (const auto& c : cases) {
    std::wstring saveAs;
    std::wstring implicit;
    app::DeriveXmlPaths(c.out, saveAs, implicit);
    EXPECT_EQ(saveAs, c.saveAs) << fw::WideToUtf8(c.out);
    EXPECT_EQ(implicit, c.implicit) << fw::WideToUtf8(c.out);
  }
}

TEST_F(BatchCaseActionsTest, SaveAsXmlWritesTheCaseUnderItsFormsetsRoot) {
  const std::wstring in = tree_.Path("xml/case.qtv");
  tree_.MakeDir("xml");
  const std::wstring guid = MakeCase(in, L"", true);
  const std::wstring out = tree_.Path("xml/out.xml");
  cmdLine_.dravelinFilepathIn = in;
  cmdLine_.xmlFilepathOut = out;
  cmdLine_.xmlOutputType = L"SAVEASXML";
  ASSERT_TRUE(actions_.ProcessExportDravelinToXml(report_)) << fw::WideToUtf8(errors_.front());
  EXPECT_TRUE(errors_.empty());
  fw::XmlDocument xml;
  ASSERT_TRUE(xml.Load(out));
  ASSERT_TRUE(xml.FindElem(L"/CASE/Metadata/DravelinGuid"));
  EXPECT_EQ(xml.GetData(), guid);
  xml.ResetPos();
  ASSERT_TRUE(xml.FindElem(L"/CASE/Metadata/FormsetName"));
  EXPECT_EQ(xml.GetData(), app::kBasicDiagramFormsetName);
  PYR_REQUIRE_TOOL(xmllint, "xmllint");
  EXPECT_EQ(test::RunTool({xmllint, "--noout", fw::ToPosixPath(out).string()}).status, 0);

  // "allTypes" writes the save-as file and the implicit XML beside it.
  errors_.clear();
  cmdLine_.xmlOutputType = L"allTypes";
  EXPECT_TRUE(actions_.ProcessExportDravelinToXml(report_));
  EXPECT_TRUE(FileUtil::FileExists(tree_.Path("xml/out_SaveAs.xml")));
  ASSERT_TRUE(xml.Load(tree_.Path("xml/out_implicit.xml")));
  ASSERT_TRUE(xml.FindElem(L"/CASE/Metadata/DravelinGuid"));
  EXPECT_EQ(xml.GetData(), guid);
  EXPECT_TRUE(errors_.empty());

  // The implicit XML read back into a new case with the formset named by its file name.
  cmdLine_.xmlFilepathIn = tree_.Path("xml/out_implicit.xml");
  cmdLine_.dravelinFilepathOut = tree_.Path("xml/new.qtv");
  cmdLine_.formsetFilepathIn = app::kBasicDiagramFormsetName;
  ASSERT_TRUE(actions_.ProcessCreateDravelinFromXml(report_))
      << (errors_.empty() ? "" : fw::WideToUtf8(errors_.back()));
  EXPECT_EQ(CaseGuid(tree_.Path("xml/new.qtv")), guid);
  // Without a formset it waits for the checker; a missing one fails with 1708.
  cmdLine_.formsetFilepathIn.clear();
  EXPECT_FALSE(actions_.ProcessCreateDravelinFromXml(report_));
  ASSERT_FALSE(errors_.empty());
  EXPECT_NE(errors_.back().find(L"not available"), std::wstring::npos);
  cmdLine_.formsetFilepathIn = L"Missing.tvfs";
  EXPECT_FALSE(actions_.ProcessCreateDravelinFromXml(report_));
  EXPECT_EQ(errors_.back(),
            L"Failed to create dravelin from XML file: " + fw::ShownPath(cmdLine_.xmlFilepathIn));
  EXPECT_EQ(code_, 1708);
}

TEST_F(BatchCaseActionsTest, ACaseWhoseFormsetHasNoXmlRootFailsWithTheExportsMessages) {
  const std::wstring in = tree_.Path("noroot/case.qtv");
  tree_.MakeDir("noroot");
  {
    // The Scene Report formset names no XML root.
    std::wstring error;
    ASSERT_TRUE(app::WriteSceneReportFormset(tree_.Path("program/Forms"), error));
    kGlobals::Current()->Formsets().LoadFormsets();
    CDravelinDoc doc;
    ASSERT_TRUE(doc.InitDravelinDocWithFormset(app::kSceneReportFormsetName));
    if (doc.PendingStorage() == nullptr) {
      ASSERT_TRUE(doc.PreparePendingFile(error));
    }
    ASSERT_TRUE(doc.OnSaveDocument(in)) << fw::WideToUtf8(doc.m_strLastError);
  }
  const std::wstring out = tree_.Path("noroot/out.xml");
  cmdLine_.dravelinFilepathIn = in;
  cmdLine_.xmlFilepathOut = out;
  cmdLine_.xmlOutputType = L"saveAsXml";
  EXPECT_FALSE(actions_.ProcessExportDravelinToXml(report_));
  EXPECT_EQ(code_, 1705);
  ASSERT_EQ(errors_.size(), 2u);
  EXPECT_NE(errors_[0].find(L"Dravelin XML document creation failed. Items in error:"),
            std::wstring::npos);
  EXPECT_NE(errors_[0].find(L"does not currently support the Save as XML output option."),
            std::wstring::npos);
  EXPECT_EQ(errors_[1], L"Failed to create xml file: " + out);
  EXPECT_FALSE(FileUtil::FileExists(out));
}

}  // namespace
}  // namespace app_batch_case_actions_test
