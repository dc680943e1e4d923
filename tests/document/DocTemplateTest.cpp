// The document template: the limit of open documents, the files it refuses before anything is
// loaded (with at most the one message), the readability of compound and single files, zero-length
// files opened as new cases carrying their path, SVG diagrams opened without a header, the active
// frame's empty case reused for an opened formset, the empty-file road with a main frame, and the
// recent-file flag kept on every road.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DocTestSupport.h"
#include "document/DravelinDoc.h"
#include "document/DravelinDocTemplate.h"
#include "document/Formsets.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "settings/SettingKeysFiles.h"
#include "support/TempTree.h"

namespace document_doc_template_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Exclusive sharing means the file can't be opened again while the storage lives. The helpers
// below therefore keep `root` local, so it is released on return and the template can open the
// path afterwards.
constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;
// Exclusive read-write succeeds only when nobody else holds the file, so an open in this mode
// doubles as a check that no earlier reader is left.
constexpr std::uint32_t kOpenReadWrite = fw::kStgmShareExclusive | fw::kStgmReadWrite;
// MakeFormset stores its semicolon-separated list under this property, and the readability test of
// single files expects the same list back in `allowed`.
constexpr std::uint16_t kFsAllowedApps = 20;

// These are fragments, matched with find, because the full texts also carry paths and versions.
// This one is the start of text 8504 with %1 filled by the product name that DocumentEnvironment
// sets: "%1 is unable to open additional documents" becomes "Pyrelta is unable to open additional
// documents".
const wchar_t* const kTooMany = L"Pyrelta is unable to open additional documents";
const wchar_t* const kCorrupt = L"because it appears to be corrupt";
const wchar_t* const kLater = L"due to version incompatibilities";

// Frames that note what the template asks of them, in order.
struct RecordingFrames : CDravelinDocTemplate::Frames {
  // Kept apart from `events`, so a test can require that no frame was made and still compare the
  // exact order of the messages.
  void CreateFrame(CDravelinDoc& doc, bool) override { created.push_back(&doc); }
  bool HasMainWindow() override { return mainWindow; }
  bool MainWindowIsMainFrame() override { return mainFrame; }
  int MainFrameMode() override { return mode; }
  std::intptr_t SendToMainFrame(unsigned message) override {
    events.push_back("main " + std::to_string(message));
    // Stands in for the wizard: the startup prompt makes its case the active document, and the
    // template can then find it through ActiveDocument. It needs start mode (1) and a case to hand
    // over; otherwise `active` stays as the test set it.
    if (message == CDravelinDocTemplate::kMsgStartupPrompt && mode == 1 && wizardMakes)
      active = wizardMakes;
    return 0;
  }
  // Derived from `wizardMakes`, so a test can't set up a cancelled wizard that still leaves a
  // case. With the default null the wizard counts as cancelled.
  bool WizardCancelled() override { return wizardMakes == nullptr; }
  CDravelinDoc* ActiveDocument() override { return active; }
  bool HasActiveFrame() override { return activeFrame; }
  void SendToActiveFrameDescendants(unsigned message) override {
    events.push_back("views " + std::to_string(message));
  }
  std::intptr_t SendToActiveFrame(unsigned message) override {
    events.push_back("frame " + std::to_string(message));
    return 0;
  }
  void ActivateFrame(CDravelinDoc&, bool) override { events.push_back("activate"); }

  // The defaults describe a program with no main window and no active frame. With them a
  // zero-length file opens directly as a new case, and an opened file gets a document of its own.
  bool mainWindow = false;
  bool mainFrame = false;
  int mode = 0;
  bool activeFrame = false;
  // Not owned. The document belongs to the template under test or to the test itself.
  CDravelinDoc* active = nullptr;
  // The case the wizard leaves active; null: the wizard is cancelled.
  CDravelinDoc* wizardMakes = nullptr;
  std::vector<CDravelinDoc*> created;
  std::vector<std::string> events;
};

// A case with one form page that names its formset master. Unlike MakeFormset it sets no document
// type, and the readability check reports a single file of it as no formset.
std::unique_ptr<CDravelinDoc> MakeCase() {
  auto doc = std::make_unique<CDravelinDoc>();
  doc->GetWorkbook()->AppendScene(test::MakeScene(L"Incident", kDrawing::kKindForm));
  doc->SetProperty(docprop::kFsMasterFile, L"Arson.tvfs");
  return doc;
}

// A case of MakeCase written as the program saves it, with its formset master.
void WriteCaseWithMaster(const std::wstring& path) {
  // Both callers first install the formset services and put an Arson.tvfs into formsFolder, the
  // name MakeCase gives as the master. The formset found there at this moment is the one the case
  // keeps, so the folder must be set before the call. A failed ASSERT ends only this helper; the
  // calling test runs on.
  auto doc = MakeCase();
  std::unique_ptr<fw::Storage> root;
  ASSERT_EQ(fw::Storage::Create(path, kCreate, root), fw::kStgOk);
  std::wstring error;
  ASSERT_TRUE(CDravelinDoc::StoreWorkbookToContents(*doc, *root, error));
  ASSERT_TRUE(CDravelinDoc::StoreFormsetMaster(*doc, *root, error));
  ASSERT_EQ(root->Commit(), fw::kStgOk);
}

// Differs from MakeCase in what marks it as a formset: the kTypeFormset document type and the list
// of allowed programs. That list includes Pyrelta, the product name of the test environment.
std::unique_ptr<CDravelinDoc> MakeFormset() {
  auto doc = std::make_unique<CDravelinDoc>();
  doc->GetWorkbook()->AppendScene(test::MakeScene(L"Formset Master", 3));
  doc->GetWorkbook()->AppendScene(test::MakeScene(L"Incident", kDrawing::kKindForm));
  doc->SetProperty(docprop::kFsMasterFile, L"Arson.tvfs");
  doc->SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeFormset);
  doc->SetProperty(kFsAllowedApps, L"Pyrelta;Visquel");
  return doc;
}

// A compound file with the "Contents" of the document; the bytes changed by the edit first.
void WriteCompound(const std::wstring& path, CDravelinDoc& doc,
                   const std::function<void(Bytes&)>& edit = {}) {
  std::unique_ptr<fw::Storage> root;
  ASSERT_EQ(fw::Storage::Create(path, kCreate, root), fw::kStgOk);
  std::wstring error;
  ASSERT_TRUE(CDravelinDoc::StoreWorkbookToContents(doc, *root, error));
  // The edit works on the "Contents" bytes just stored and puts them back before the commit. Only
  // the stream is damaged; the compound file around it stays valid, so a test reaches the checks
  // of the contents rather than a storage error.
  if (edit) {
    Bytes bytes = test::ReadStreamBytes(*root, kContentsStream);
    edit(bytes);
    test::WriteStreamBytes(*root, kContentsStream, bytes);
  }
  ASSERT_EQ(root->Commit(), fw::kStgOk);
}

// A header of a later version than this program writes.
void LaterVersion(Bytes& bytes) { bytes.at(0) = 164; }
// The header kept, everything after it damaged.
void Truncated(Bytes& bytes) {
  // The result is exactly 120 bytes: 0 to 99 as they were, 100 to 119 set to 0xFF. Because the
  // beginning survives, the single-file readability check still answers 1 for such a file and
  // reports the damage in its message only.
  bytes.resize(120);
  std::fill(bytes.begin() + 100, bytes.end(), 0xFF);
}

// The same text serves a failing and a succeeding open. What differs is whether the workbook
// formset, Basic Diagram.tvfs, is installed to take the drawing.
constexpr const char* kSvgDiagram =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" diagramVersion=\"3\" viewBox=\"0 0 100 50\">\n"
    "  <g><g data-dojo-attach-point=\"viewport\"><rect width=\"3\" height=\"4\"/></g></g>\n"
    "</svg>\n";

// Gives each test its own file tree, profile, globals, recording host and template. Compound
// writes a case as a compound file and SingleFile writes a document's plain archive bytes; both
// return the path to open and can damage the bytes first.
class DocTemplateTest : public ::testing::Test {
 protected:
  // Host and template are process-wide pointers to members of this fixture, so TearDown must clear
  // them before the members go. It also runs after an ASSERT has left a test early. A test that
  // makes its own template current puts `template_` back before its own goes out of scope.
  void SetUp() override {
    CDravelinDocHost::Set(&host_);
    CDravelinDocTemplate::SetCurrent(&template_);
  }
  void TearDown() override {
    CDravelinDocTemplate::SetCurrent(nullptr);
    CDravelinDocHost::Set(nullptr);
  }

  // The document is gone when this returns; only the file remains, so whatever a test opens was
  // really loaded from disk.
  std::wstring Compound(const char* name, const std::function<void(Bytes&)>& edit = {}) {
    const std::wstring path = tree_.Path(name);
    auto doc = MakeCase();
    WriteCompound(path, *doc, edit);
    return path;
  }
  // Takes the document from the caller, so it can be a case or a formset. The edit changes a copy
  // of the bytes, never the document, which is why one document can serve several damaged files.
  std::wstring SingleFile(const char* name, CDravelinDoc& doc,
                          const std::function<void(Bytes&)>& edit = {}) {
    Bytes bytes = test::ArchiveBytes(doc);
    if (edit) edit(bytes);
    const std::wstring path = tree_.Path(name);
    test::WriteFileBytes(path, bytes);
    return path;
  }

  // The order of the members matters: `environment_` writes its profile and Forms folder into
  // `tree_`, so the tree must be built before it and destroyed after it.
  test::TempTree tree_;
  test::DocumentEnvironment environment_{tree_};
  test::RecordingDocHost host_;
  // Last: its documents go before the globals.
  CDravelinDocTemplate template_;
};

TEST_F(DocTemplateTest, OpensNothingOnceTheOpenDocumentsReachTheLimit) {
  struct Case {
    int openMax;  // 0: the default of 4
    int limit;
  };
  // The default row must come first. The setting is not put back between rows, so a limit of 2 set
  // earlier would also hold for the row that expects 4.
  for (const Case& c : {Case{0, 4}, Case{2, 2}}) {
    if (c.openMax != 0) {
      ASSERT_TRUE(setting::kOpenDocumentsMax.Set(c.openMax));
    }
    // A new template for each row starts the count at zero, since Qry_OpenDocumentCount counts the
    // documents of the current template.
    CDravelinDocTemplate docTemplate;
    CDravelinDocTemplate::SetCurrent(&docTemplate);
    host_.messages.clear();
    for (int i = 0; i < c.limit; ++i) {
      ASSERT_NE(docTemplate.OpenDocumentFile(L""), nullptr) << i;
    }
    EXPECT_EQ(CDravelinDoc::Qry_OpenDocumentCount(), c.limit);
    EXPECT_TRUE(host_.messages.empty());

    const std::wstring empty = tree_.WriteFile("empty.qtv", "");
    // At the limit both ways to a new document are refused: the empty path, which asks for a new
    // case, and a zero-length file, which would become one. Each shows its own message, hence two
    // in all.
    for (const std::wstring& path : {std::wstring(), empty}) {
      EXPECT_EQ(docTemplate.OpenDocumentFile(path), nullptr) << c.limit;
    }
    EXPECT_EQ(docTemplate.GetDocumentCount(), c.limit);
    ASSERT_EQ(host_.messages.size(), 2u);
    EXPECT_EQ(host_.Shown(kTooMany), 2);
    EXPECT_EQ(host_.messages[0].flags, 16u);
    CDravelinDocTemplate::SetCurrent(&template_);
  }
}

TEST_F(DocTemplateTest, RefusedFilesOpenNothingAndShowOneMessageAtMost) {
  struct Case {
    const char* name;
    std::function<std::wstring()> make;
    const wchar_t* shown;  // null: nothing shown
  };
  // Made outside the table because its entries are lambdas that capture these by reference and run
  // only in the loop below.
  auto later = MakeCase();
  auto plainCase = MakeCase();
  const Case cases[] = {
      {"missing", [&] { return tree_.Path("none.qtv"); }, nullptr},
      {"folder", [&] { return tree_.MakeDir("folder.qtv"); }, nullptr},
      {"later compound", [&] { return Compound("later.qtv", LaterVersion); }, kLater},
      {"later single file", [&] { return SingleFile("later.kvd", *later, LaterVersion); }, kLater},
      {"not of the family", [&] { return tree_.WriteFile("notes.qtv", "plain words"); },
       L"This file is not compatible with Pyrelta"},
      {"truncated single file", [&] { return SingleFile("cut.kvd", *plainCase, Truncated); },
       L"The file is corrupted or truncated"},
      {"compound without contents",
       [&] {
         // A valid compound file with nothing in it. GetStructuredFileReadability answers 4 for it
         // with an empty message, so the text expected here comes from the open and not from that
         // check.
         const std::wstring path = tree_.Path("bare.qtv");
         std::unique_ptr<fw::Storage> root;
         EXPECT_EQ(fw::Storage::Create(path, kCreate, root), fw::kStgOk);
         EXPECT_EQ(root->Commit(), fw::kStgOk);
         return path;
       },
       kCorrupt},
  };
  for (const Case& c : cases) {
    host_.messages.clear();
    // The file is made after the messages are cleared and just before its open, so any message
    // found below belongs to this row alone.
    const std::wstring path = c.make();
    EXPECT_EQ(template_.OpenDocumentFile(path), nullptr) << c.name;
    EXPECT_EQ(template_.GetDocumentCount(), 0) << c.name;
    if (c.shown == nullptr) {
      EXPECT_TRUE(host_.messages.empty()) << c.name;
      continue;
    }
    // Must stop the test on failure, since the next line indexes the first message. A count of
    // exactly one also shows that, for the plain-words file, the storage's own "open failed" text
    // is not shown beside the one about compatibility.
    ASSERT_EQ(host_.messages.size(), 1u) << c.name;
    EXPECT_NE(host_.messages[0].text.find(c.shown), std::wstring::npos)
        << c.name << ": " << fw::WideToUtf8(host_.messages[0].text);
  }
}

// A case another program holds (for editing or for reading) is reported as open there, once,
// not as a file that is no case.
TEST_F(DocTemplateTest, ACaseOpenInAnotherProgramIsReportedAsSuch) {
  const std::wstring path = Compound("held.qtv");
  // The first mode locks the file completely; the second lets others read and denies only writing.
  // The template must refuse in both. `held` lives inside the loop body, so the first lock is
  // released before the second is taken.
  for (const std::uint32_t mode :
       {fw::kStgmReadWrite | fw::kStgmShareExclusive, fw::kStgmRead | fw::kStgmShareDenyWrite}) {
    SCOPED_TRACE(mode);
    host_.messages.clear();
    std::unique_ptr<fw::Storage> held;
    ASSERT_EQ(fw::Storage::Open(path, mode, held), fw::kStgOk);
    EXPECT_EQ(template_.OpenDocumentFile(path), nullptr);
    EXPECT_EQ(template_.GetDocumentCount(), 0);
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].text,
              L"Unable to open " + path + L": the case is open in another program.");
  }
}

TEST_F(DocTemplateTest, ADamagedCaseOpensNothingAndIsReportedOnce) {
  // Here the stream inside the compound file is damaged, not the compound file. The test fixes the
  // number of messages and that the path is named, and leaves the wording open.
  const std::wstring path = Compound("damaged.qtv", Truncated);
  EXPECT_EQ(template_.OpenDocumentFile(path), nullptr);
  EXPECT_EQ(template_.GetDocumentCount(), 0);
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_NE(host_.messages[0].text.find(path), std::wstring::npos);
}

TEST_F(DocTemplateTest, AFailedOpenLeavesTheActiveFramesEmptyCaseAsItWas) {
  // An SVG diagram passes the checks before the load, which fails without its formset.
  const std::wstring path = tree_.WriteFile("scene.svg", kSvgDiagram);
  CDravelinDocTemplate docTemplate;
  CDravelinDocTemplate::SetCurrent(&docTemplate);
  RecordingFrames frames;
  docTemplate.SetFrames(&frames);
  CDravelinDoc* blank = docTemplate.OpenDocumentFile(L"");
  ASSERT_NE(blank, nullptr);
  // Remembered so that the end of the test can show the failed load left the blank case its very
  // workbook, not an equal new one.
  const kWrkBk* workbook = blank->GetWorkbook();
  ASSERT_NE(workbook, nullptr);
  // Set only after the blank case exists, so that its own creation is not treated as an open into
  // the active frame. For the same reason the frames and messages noted so far are cleared.
  frames.activeFrame = true;
  frames.active = blank;
  frames.created.clear();
  host_.messages.clear();

  EXPECT_EQ(docTemplate.OpenDocumentFile(path), nullptr);
  // The load's reason shown once: the file is not tried again in a document of its own.
  const auto reasons = std::count_if(host_.messages.begin(), host_.messages.end(), [](auto& m) {
    return m.text.find(L"has no diagram to hold the SVG file") != std::wstring::npos;
  });
  // Counts this one reason instead of all messages. A second attempt in a new document would show
  // it twice and would also add an entry to `created`.
  EXPECT_EQ(reasons, 1);
  EXPECT_EQ(docTemplate.GetDocumentCount(), 1);
  EXPECT_TRUE(frames.created.empty());
  EXPECT_EQ(blank->GetWorkbook(), workbook);
  EXPECT_TRUE(blank->GetPathName().empty());
  CDravelinDocTemplate::SetCurrent(&template_);
}

TEST_F(DocTemplateTest, ReadabilityOfCompoundFiles) {
  struct Case {
    const char* name;
    std::function<std::wstring()> make;
    int code;
    const wchar_t* product;
    const wchar_t* message;  // empty: no message
  };
  const Case cases[] = {
      {"case", [&] { return Compound("case.qtv"); }, 1, L"Pyrelta", L""},
      {"later version", [&] { return Compound("later.qtv", LaterVersion); }, 3, L"", kLater},
      {"without contents",
       [&] {
         const std::wstring path = tree_.Path("bare.qtv");
         std::unique_ptr<fw::Storage> root;
         EXPECT_EQ(fw::Storage::Create(path, kCreate, root), fw::kStgOk);
         EXPECT_EQ(root->Commit(), fw::kStgOk);
         return path;
       },
       4, L"", L""},
      {"no compound file", [&] { return tree_.WriteFile("plain.qtv", "plain words"); }, 4, L"",
       L"Storage file open failed: "},
  };
  // The expected codes are 1 for a case this program reads, 3 for a later version and 4 for a file
  // without usable contents. The product name comes back only with 1. When there is a message, it
  // must name the path.
  for (const Case& c : cases) {
    const std::wstring path = c.make();
    std::wstring product;
    std::wstring message;
    EXPECT_EQ(CDravelinDocTemplate::GetStructuredFileReadability(path, product, message), c.code)
        << c.name;
    EXPECT_EQ(product, c.product) << c.name;
    if (*c.message == L'\0') {
      EXPECT_EQ(message, L"") << c.name;
    } else {
      EXPECT_NE(message.find(c.message), std::wstring::npos) << c.name;
      EXPECT_NE(message.find(path), std::wstring::npos) << c.name;
    }
  }
  // The check lets go of the file: it opens for writing at once.
  std::unique_ptr<fw::Storage> root;
  // case.qtv was checked in the first row. An exclusive open would fail if the check still kept
  // its storage.
  EXPECT_EQ(fw::Storage::Open(tree_.Path("case.qtv"), kOpenReadWrite, root), fw::kStgOk);
}

TEST_F(DocTemplateTest, ReadabilityOfSingleFiles) {
  auto formset = MakeFormset();
  auto plainCase = MakeCase();
  struct Case {
    const char* name;
    std::function<std::wstring()> make;
    int code;
    bool formset;
    const wchar_t* allowed;
    const wchar_t* message;  // empty: no message
  };
  // Code 1 does not promise a sound file: the truncated row gets 1 and the product name, yet also
  // a message. A caller has to look at both. Code 0 is the answer for a file that can't be opened.
  const Case cases[] = {
      {"formset", [&] { return SingleFile("Arson.kvd", *formset); }, 1, true, L"Pyrelta;Visquel",
       L""},
      {"case", [&] { return SingleFile("case.kvd", *plainCase); }, 1, false, L"", L""},
      {"truncated", [&] { return SingleFile("cut.kvd", *plainCase, Truncated); }, 1, false, L"",
       L"The file is corrupted or truncated"},
      {"later version", [&] { return SingleFile("later.kvd", *plainCase, LaterVersion); }, 3, false,
       L"", kLater},
      {"missing", [&] { return tree_.Path("none.kvd"); }, 0, false, L"", L"File open error: "},
  };
  for (const Case& c : cases) {
    const std::wstring path = c.make();
    std::wstring product;
    bool isFormset = false;
    std::wstring allowed;
    std::wstring message;
    EXPECT_EQ(
        CDravelinDocTemplate::GetLegacyFileReadability(path, product, isFormset, allowed, message),
        c.code)
        << c.name;
    EXPECT_EQ(product, c.code == 1 ? L"Pyrelta" : L"") << c.name;
    EXPECT_EQ(isFormset, c.formset) << c.name;
    EXPECT_EQ(allowed, c.allowed) << c.name;
    if (*c.message == L'\0') {
      EXPECT_EQ(message, L"") << c.name << ": " << fw::WideToUtf8(message);
    } else {
      EXPECT_NE(message.find(c.message), std::wstring::npos)
          << c.name << ": " << fw::WideToUtf8(message);
      EXPECT_NE(message.find(path), std::wstring::npos) << c.name;
    }
  }
}

TEST_F(DocTemplateTest, AZeroLengthFileOpensAsANewCaseCarryingItsPath) {
  for (const bool userInterface : {false, true}) {
    CDravelinDocTemplate docTemplate;
    CDravelinDocTemplate::SetCurrent(&docTemplate);
    // The same file is opened without and with a user interface. Everything but the recent-file
    // list must come out alike.
    host_.userInterface = userInterface;
    host_.recent.clear();
    const std::wstring path = tree_.WriteFile("placeholder.qtv", "");
    CDravelinDoc* doc = docTemplate.OpenDocumentFile(path);
    ASSERT_NE(doc, nullptr) << userInterface;
    EXPECT_EQ(doc->GetPathName(), path);
    // Giving the new case its path must not count as a change, or closing an untouched placeholder
    // would look like unsaved work.
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetDocTemplate(), &docTemplate);
    EXPECT_EQ(docTemplate.GetDocumentCount(), 1);
    EXPECT_TRUE(host_.messages.empty());
    // Only a program with a user interface keeps a recent-file list.
    EXPECT_EQ(host_.recent,
              userInterface ? std::vector<std::wstring>{path} : std::vector<std::wstring>{});
    CDravelinDocTemplate::SetCurrent(&template_);
  }
}

TEST_F(DocTemplateTest, AnSvgDiagramOpensWithoutAHeaderCheck) {
  // The workbook formset whose diagram scene takes the drawing.
  InstallFormsetServices(environment_.Globals());
  auto formset = std::make_unique<CDravelinDoc>();
  formset->GetWorkbook()->AppendScene(test::MakeScene(L"Diagram 1", 2));
  formset->SetProperty(docprop::kFsMasterFile, L"Basic Diagram.tvfs");
  // Forms is the folder DocumentEnvironment sets as formsFolder, and the file name equals the
  // formset's kFsMasterFile property. The open of the drawing finds its formset there.
  WriteCompound(tree_.Path("Forms/Basic Diagram.tvfs"), *formset);

  const std::wstring path = tree_.WriteFile("scene.svg", kSvgDiagram);
  CDravelinDoc* doc = template_.OpenDocumentFile(path);
  // Taken back before the ASSERT, so that a failed open can't leave the services installed when
  // the test returns early.
  environment_.Globals().SetFormsetServices(nullptr);
  ASSERT_NE(doc, nullptr) << (host_.messages.empty() ? "" : fw::WideToUtf8(host_.messages[0].text));
  EXPECT_EQ(doc->GetDocType(), CDravelinDoc::kTypeCase);
  EXPECT_EQ(template_.GetDocumentCount(), 1);
  EXPECT_TRUE(host_.messages.empty());
}

TEST_F(DocTemplateTest, TheActiveFramesEmptyCaseReceivesAnOpenedFormset) {
  struct Case {
    const char* name;
    bool activeFrame;
    bool modified;
    bool hasPath;
    bool reused;
  };
  // The first row meets all the conditions for reuse; each later row breaks just one of them. So a
  // failing row points to the condition that was missed.
  const Case cases[] = {
      {"empty case in the active frame", true, false, false, true},
      {"no active frame", false, false, false, false},
      {"modified", true, true, false, false},
      {"has a path", true, false, true, false},
  };
  auto formset = MakeFormset();
  const std::wstring path = SingleFile("Arson.kvd", *formset);
  for (const Case& c : cases) {
    CDravelinDocTemplate docTemplate;
    CDravelinDocTemplate::SetCurrent(&docTemplate);
    RecordingFrames frames;
    docTemplate.SetFrames(&frames);
    CDravelinDoc* blank = docTemplate.OpenDocumentFile(L"");
    ASSERT_NE(blank, nullptr) << c.name;
    if (c.modified) blank->SetModifiedFlag(true);
    // False keeps this path out of the recent files; the row only needs the blank case to have a
    // path.
    if (c.hasPath) blank->SetPathName(tree_.Path("other.qtv"), false);
    frames.activeFrame = c.activeFrame;
    frames.active = blank;
    frames.created.clear();

    CDravelinDoc* doc = docTemplate.OpenDocumentFile(path);
    ASSERT_NE(doc, nullptr) << c.name;
    EXPECT_EQ(doc->GetDocType(), CDravelinDoc::kTypeFormset) << c.name;
    EXPECT_EQ(doc->GetPathName(), path) << c.name;
    EXPECT_TRUE(host_.messages.empty()) << c.name;
    if (c.reused) {
      EXPECT_EQ(doc, blank);
      EXPECT_EQ(docTemplate.GetDocumentCount(), 1);
      EXPECT_TRUE(frames.created.empty());
      // The whole sequence is compared, so order counts: the views are told first, then the frame,
      // then it is activated, and one more message to the frame ends it. An open into a new
      // document sends none of these.
      EXPECT_EQ(frames.events, (std::vector<std::string>{"views 1747", "views 1746", "frame 1884",
                                                         "activate", "frame 1725"}));
    } else {
      EXPECT_NE(doc, blank) << c.name;
      EXPECT_EQ(docTemplate.GetDocumentCount(), 2) << c.name;
      EXPECT_EQ(frames.created, std::vector<CDravelinDoc*>{doc}) << c.name;
      EXPECT_TRUE(frames.events.empty()) << c.name;
    }
    CDravelinDocTemplate::SetCurrent(&template_);
  }
}

TEST_F(DocTemplateTest, EveryOpenRoadKeepsTheRecentFileFlag) {
  struct Case {
    const char* name;
    char file;  // 'c' a case file, 'f' a formset, 'e' a zero-length file
    bool activeFrame;
  };
  const Case cases[] = {
      {"a case in a frame of its own", 'c', false},
      {"a case into the active frame's empty case", 'c', true},
      {"a formset into the active frame's empty case", 'f', true},
      {"a zero-length file", 'e', false},
  };
  // Without a user interface no recent files are kept at all, as the zero-length test shows, and
  // the rows with `add` set could not be told from the others.
  host_.userInterface = true;
  // A case file with its formset master, the formset installed.
  InstallFormsetServices(environment_.Globals());
  auto master = std::make_unique<CDravelinDoc>();
  master->GetWorkbook()->AppendScene(test::MakeScene(L"Formset Master", 3));
  master->SetProperty(docprop::kFsMasterFile, L"Arson.tvfs");
  // The formset has to be in place before WriteCaseWithMaster below, which stores the formset
  // master into the case.
  environment_.Globals().formsFolder = tree_.MakeDir("Forms");
  WriteCompound(tree_.Path("Forms/Arson.tvfs"), *master);
  const std::wstring casePath = tree_.Path("case.qtv");
  WriteCaseWithMaster(casePath);
  auto formset = MakeFormset();
  const std::wstring formsetPath = SingleFile("Arson.kvd", *formset);
  const std::wstring emptyPath = tree_.WriteFile("placeholder.qtv", "");
  for (const Case& c : cases) {
    // Four roads, each with the flag off and on, make eight opens, each with a new template and a
    // new blank case.
    for (const bool add : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (add ? ", added" : ", not added"));
      CDravelinDocTemplate docTemplate;
      CDravelinDocTemplate::SetCurrent(&docTemplate);
      RecordingFrames frames;
      docTemplate.SetFrames(&frames);
      CDravelinDoc* blank = docTemplate.OpenDocumentFile(L"");
      ASSERT_NE(blank, nullptr);
      frames.activeFrame = c.activeFrame;
      frames.active = blank;
      host_.recent.clear();
      const std::wstring& path =
          c.file == 'c' ? casePath : (c.file == 'f' ? formsetPath : emptyPath);
      CDravelinDoc* doc = docTemplate.OpenDocumentFile(path, add);
      ASSERT_NE(doc, nullptr);
      // Checks that the open really took the road the row is named for: the blank case is reused
      // exactly when a frame is active.
      EXPECT_EQ(doc == blank, c.activeFrame);
      EXPECT_EQ(doc->GetPathName(), path);
      EXPECT_EQ(host_.recent, add ? std::vector<std::wstring>{path} : std::vector<std::wstring>{});
      CDravelinDocTemplate::SetCurrent(&template_);
    }
  }
  environment_.Globals().SetFormsetServices(nullptr);
}

TEST_F(DocTemplateTest, AnEmptyFileWithAMainWindowGoesThroughTheMainFrame) {
  const std::wstring path = tree_.WriteFile("placeholder.qtv", "");
  // Belongs to the test, not to a template. It starts out modified so that the check for an
  // unmodified case below proves the template cleared the flag.
  CDravelinDoc wizardCase;
  wizardCase.SetModifiedFlag(true);
  struct Case {
    const char* name;
    bool mainFrame;
    int mode;
    CDravelinDoc* wizardMakes;
    // 'n' none, 'w' the wizard's case, 'd' a new document
    char result;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"main window is no main frame", false, 0, nullptr, 'n', {}},
      {"start mode, wizard cancelled", true, 1, nullptr, 'n', {"main 1874", "main 1725"}},
      {"start mode, wizard made a case", true, 1, &wizardCase, 'w', {"main 1874", "main 1725"}},
      {"main frame past its start", true, 0, nullptr, 'd', {"main 1725"}},
  };
  for (const Case& c : cases) {
    CDravelinDocTemplate docTemplate;
    CDravelinDocTemplate::SetCurrent(&docTemplate);
    RecordingFrames frames;
    frames.mainWindow = true;
    frames.mainFrame = c.mainFrame;
    frames.mode = c.mode;
    frames.wizardMakes = c.wizardMakes;
    docTemplate.SetFrames(&frames);
    // Called directly rather than through OpenDocumentFile, so the test covers just this road. A
    // main window that is no main frame yields null and no message. In start mode the result is
    // what the wizard left active, or null if it was cancelled. Past the start a new document
    // carries the path.
    CDravelinDoc* doc = docTemplate.OpenEmptyFile(path, true, true);
    EXPECT_EQ(frames.events, c.events) << c.name;
    switch (c.result) {
      case 'n':
        EXPECT_EQ(doc, nullptr) << c.name;
        EXPECT_EQ(docTemplate.GetDocumentCount(), 0) << c.name;
        break;
      case 'w':
        EXPECT_EQ(doc, &wizardCase) << c.name;
        EXPECT_FALSE(wizardCase.IsModified());
        EXPECT_EQ(wizardCase.GetPathName(), path);
        break;
      default:
        ASSERT_NE(doc, nullptr) << c.name;
        EXPECT_EQ(docTemplate.GetDocumentCount(), 1) << c.name;
        EXPECT_EQ(doc->GetPathName(), path) << c.name;
        break;
    }
    CDravelinDocTemplate::SetCurrent(&template_);
  }
}

TEST_F(DocTemplateTest, ACaseTheAnalysisMarksReadOnlyOpensReadOnly) {
  InstallFormsetServices(environment_.Globals());
  // Builds the same formset master with a chosen version, so the kept and the installed one differ
  // in nothing but that.
  const auto formset = [](const wchar_t* version) {
    auto doc = std::make_unique<CDravelinDoc>();
    doc->GetWorkbook()->AppendScene(test::MakeScene(L"Formset Master", 3));
    doc->SetProperty(docprop::kFsMasterFile, L"Arson.tvfs");
    doc->SetProperty(docprop::kFsVersion, version);
    return doc;
  };
  for (const bool outdated : {false, true}) {
    CDravelinDocTemplate docTemplate;
    CDravelinDocTemplate::SetCurrent(&docTemplate);
    // The case keeps formset 4.1; 4.1 or 4.2 is installed.
    const std::string folder = outdated ? "outdated" : "current";
    // While this folder is set, WriteCaseWithMaster puts version 4.1 into the case. Only then does
    // formsFolder change to the installed formset; switching earlier would make the two versions
    // equal in both rounds.
    environment_.Globals().formsFolder = tree_.MakeDir(folder + "/kept");
    WriteCompound(tree_.Path(folder + "/kept/Arson.tvfs"), *formset(L"4.1"));
    const std::wstring path = tree_.Path(folder + "/case.qtv");
    WriteCaseWithMaster(path);
    environment_.Globals().formsFolder = tree_.MakeDir(folder + "/Forms");
    WriteCompound(tree_.Path(folder + "/Forms/Arson.tvfs"), *formset(outdated ? L"4.2" : L"4.1"));
    // Both folders hold a formset of the same name. Clearing the loaded ones makes the open look
    // at the newly installed file and not at one loaded from the kept folder.
    environment_.Globals().Formsets().ClearFormsets();

    CDravelinDoc* doc = docTemplate.OpenDocumentFile(path);
    ASSERT_NE(doc, nullptr) << outdated;
    // Kept 4.1 against installed 4.1 opens for editing; kept 4.1 against installed 4.2 opens
    // read-only.
    EXPECT_EQ(doc->IsReadOnly(), outdated);
    EXPECT_EQ(doc->IsViewOnly(), false) << "the flag holds only during the open";
    EXPECT_FALSE(docTemplate.OpensReadOnly());
    CDravelinDocTemplate::SetCurrent(&template_);
  }
  environment_.Globals().SetFormsetServices(nullptr);
}

TEST_F(DocTemplateTest, DocumentsCountOnlyInTheProgramsTemplate) {
  // Constructed directly, so it never joins a template and must not be counted.
  CDravelinDoc outside;
  EXPECT_EQ(CDravelinDoc::Qry_OpenDocumentCount(), 0);
  ASSERT_NE(template_.OpenDocumentFile(L""), nullptr);
  EXPECT_EQ(CDravelinDoc::Qry_OpenDocumentCount(), 1);
  // The document is still open in `template_`, but with no current template the count is 0. The
  // pointer is put back so that the last count is about the close and not about a missing
  // template.
  CDravelinDocTemplate::SetCurrent(nullptr);
  EXPECT_EQ(CDravelinDoc::Qry_OpenDocumentCount(), 0);
  CDravelinDocTemplate::SetCurrent(&template_);
  // A close takes the document out of its template.
  template_.Documents().front()->OnCloseDocument();
  EXPECT_EQ(CDravelinDoc::Qry_OpenDocumentCount(), 0);
}

TEST_F(DocTemplateTest, NewDocumentsAreTitledWithTheDocumentNameAndACount) {
  // The case name format of a first save proposes a name only for such titles.
  CDravelinDoc* first = template_.OpenDocumentFile(L"");
  CDravelinDoc* second = template_.OpenDocumentFile(L"");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // "Case" is the second line of text 145. The number follows the new documents of this template,
  // which is fresh for the test and so starts at 1.
  EXPECT_EQ(first->GetTitle(), L"Case1");
  EXPECT_EQ(second->GetTitle(), L"Case2");
}

TEST_F(DocTemplateTest, DocStringsAreTheLinesOfTheTemplatesString) {
  EXPECT_EQ(template_.GetDocString(CDravelinDocTemplate::kWindowTitle), L"");
  EXPECT_EQ(template_.GetDocString(CDravelinDocTemplate::kFilterName), L"Pyrelta Case (*.qtv)");
  EXPECT_EQ(template_.GetDocString(CDravelinDocTemplate::kFilterExt), L".qtv");
  EXPECT_EQ(template_.GetDocString(CDravelinDocTemplate::kRegFileTypeName), L"Pyrelta Case");
}

}  // namespace
}  // namespace document_doc_template_test
