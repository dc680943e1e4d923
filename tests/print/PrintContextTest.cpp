// The print context: its paper from the case's set-up, its page list, the outline entries of a
// page and writing the PDF file (the save prompt, an empty list, a target it may not replace).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "PrintBookFixture.h"
#include "forms/items/fiEvidLink.h"
#include "fw/core/MessageBox.h"
#include "print/PrintContext.h"
#include "print/ReferencePrinter.h"
#include "settings/Setting.h"
#include "settings/SettingKeysFiles.h"
#include "support/OutsideTool.h"

namespace print_print_context_test {
namespace {

namespace fs = std::filesystem;

// Drives kPrintContext through its whole job: paper from the set-up text, the list of pages, PDF
// outline entries, writing the file, the print dialog and per-page printer preparation. The tests
// share the fixture's context_, document_ and tree_; pages go either into the document, from which
// PreparePrintBook builds the book, or straight into context_.printBook through Book(). Dialogs,
// prompts, message boxes and the PDF opener are replaced by recording callbacks put in slots
// outside the fixture. Those callbacks hold references to the fixture or to a test's locals, so a
// TearDown has to empty the slots again.
struct SetupCase {
  const wchar_t* setup;  // document property 27
  // Sizes are in inches, hence the division of millimetres by 25.4: 210 / 25.4 is about 8.27.
  double width;
  double height;
};

class ContextPaper : public ::testing::TestWithParam<SetupCase> {};

// A set-up text that does not read (fewer than eight fields) leaves Letter.
const SetupCase kSetups[] = {
    {L"", 8.5, 11},
    {L"Office|1|1|7||||", 8.5, 11},
    {L"Office|1|9|7||||", 210 / 25.4, 297 / 25.4},
    {L"Office|2|9|7||||", 297 / 25.4, 210 / 25.4},
    {L"Office|2|5|7||||", 14, 8.5},
    {L"Office|1|999|7||||", 8.5, 11},
    {L"Office|2|9|7", 8.5, 11},
};

// The second field turns the paper and the third picks it: "Office|2|9|7||||" gives A4 as 11.69 x
// 8.27, while "Office|1|9|7||||" gives 8.27 x 11.69. Paper 999 has all eight fields and still ends
// as Letter. "Office|2|9|7" has only four, so neither its paper nor its turn counts.
TEST_P(ContextPaper, ComesFromTheCasesSetup) {
  CDravelinDoc document;
  document.SetProperty(27, GetParam().setup);
  // Nothing is called on the context after this, so the values checked below come from
  // construction alone.
  const kPrintContext context(nullptr, &document, document.GetWorkbook(), 0, 0);
  EXPECT_NEAR(context.paperWidth, GetParam().width, 1e-9);
  EXPECT_NEAR(context.paperHeight, GetParam().height, 1e-9);
  EXPECT_EQ(context.printMode, kPrintContext::kModeDialog);
  // A new context has no book and no pages; PreparePrintBook fills both.
  EXPECT_TRUE(context.pageIds.empty());
  EXPECT_TRUE(context.selectedPageIds.empty());
  EXPECT_EQ(context.printBook, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Setups, ContextPaper, ::testing::ValuesIn(kSetups));

// The outline calls a page made: level and caption ("-" for none).
class RecordedOutline : public print::PdfOutline {
 public:
  // The caption is copied at the call, so the record doesn't depend on how long the caller keeps
  // its string. A null caption is recorded as "-", which sets a bare change of level apart from an
  // entry with an empty caption.
  void Outline(int level, const std::wstring* caption) override {
    calls.emplace_back(level, caption != nullptr ? *caption : L"-");
  }
  std::vector<std::pair<int, std::wstring>> calls;
};

using Calls = std::vector<std::pair<int, std::wstring>>;

class PrintContextTest : public test::PrintBookTest {
 public:
  // The base set-up runs first. The opener only notes the path, so a test that asks for the file
  // to be opened starts no viewer.
  void SetUp() override {
    PrintBookTest::SetUp();
    print::SetPdfOpener([this](const std::wstring& path) { opened_.push_back(path); });
  }
  // The opener captures this fixture, and prompts set in the tests capture locals that are already
  // gone by now. Both slots are emptied before the base class takes its own state down.
  void TearDown() override {
    print::SetPdfOpener(nullptr);
    print::SetPdfSavePrompt(nullptr);
    PrintBookTest::TearDown();
  }

  // A book of its own: pages appended as given.
  kWrkBk& Book() {
    // The book is made on first use and kept, so pages added one after another land in the same
    // book. Calling Book() alone gives an empty book, which PrintToPdfFile treats differently from
    // none.
    if (!context_.printBook) context_.printBook = std::make_unique<kWrkBk>();
    return *context_.printBook;
  }
  kDrawing* AddBookPage(std::unique_ptr<kDrawing> page) {
    // The pointer is taken before the move empties the unique_ptr. The book owns the page from
    // then on, so the pointer is good only while context_ keeps that book.
    kDrawing* raw = page.get();
    Book().AppendScene(std::move(page));
    return raw;
  }
  static fiEvidLink* AddLink(kDrawing& page, const std::wstring& guid) {
    auto link = std::make_unique<fiEvidLink>(kRect(SPoint(600, -600), 1000, 1000, 0.0), L"Photo");
    link->SetProperty(formItem::kPropLinkEvidGuid, guid);
    fiEvidLink* raw = link.get();
    // The layer is used without a check, so the page must have one named "Form Entry", as the
    // pages from NewForm used here do. The layer takes the link over; the pointer returned doesn't
    // own it.
    page.FindLayerByName(L"Form Entry")->AddShape(std::move(link), 0);
    return raw;
  }
  void AddEvidence(const std::wstring& guid, const std::wstring& file) {
    auto evidence = std::make_unique<kWrkBk>();
    evidence->SetProperty(kWrkBk::kPropGuid, guid);
    evidence->SetProperty(kWrkBk::kPropFile, file);
    // A fatal assertion leaves only the function it stands in. A failed insert is reported, but
    // the calling test runs on. The position lies far above the number of attachments added here.
    ASSERT_TRUE(document_.Attachments().InsertAt(std::move(evidence), 1 << 20));
  }

  Calls OutlineOf(kDrawing& page) {
    RecordedOutline outline;
    context_.AddPdfOutline(page, outline);
    return outline.calls;
  }

  std::vector<std::wstring> opened_;
};

TEST_F(PrintContextTest, ListsFormPagesOfAFormsetAndPrintablePagesOfOtherDocuments) {
  const std::int32_t first = Book().AppendScene(NewForm(L"One"));
  const std::int32_t excluded = Book().AppendScene(NewForm(L"Two"));
  // This flag bit takes a page off the list for document type 7 but not for type 1. The page of
  // kind 2 appended next is on neither list.
  Book().FindSceneById(excluded)->SetFlag(kShape::kFlagWordMain, 0x2000, true);
  Book().AppendScene(NewPage(L"Diagram", 2));
  const std::int32_t last = Book().AppendScene(NewForm(L"Three"));

  document_.SetPropertyInt(docprop::kDocType, 1);
  EXPECT_EQ(context_.PrintPageList(), (std::vector<std::int32_t>{first, excluded, last}));
  document_.SetPropertyInt(docprop::kDocType, 7);
  EXPECT_EQ(context_.PrintPageList(), (std::vector<std::int32_t>{first, last}));
  // A selection is printed as it stands.
  context_.selectedPageIds = {last, excluded};
  // The order of the selection is kept, last before excluded, and the flagged page stays although
  // the document type is still 7.
  EXPECT_EQ(context_.PrintPageList(), (std::vector<std::int32_t>{last, excluded}));
}

TEST_F(PrintContextTest, PreparingKeepsABookWithoutSelectionAndRebuildsOneWithIt) {
  AddForm(NewForm(L"Only"));
  ASSERT_EQ(context_.PreparePrintBook().Code(), 1);
  ASSERT_NE(context_.printBook, nullptr);
  EXPECT_EQ(context_.pageIds.size(), 1u);
  // Kept for comparison: a second preparation without a selection must leave this very object in
  // place.
  const kWrkBk* built = context_.printBook.get();
  EXPECT_EQ(context_.PreparePrintBook().Code(), 1);
  EXPECT_EQ(context_.printBook.get(), built);
  AddForm(NewForm(L"Later"));
  // Any selection makes the next preparation build the book anew, which is how "Later" gets in.
  // The selection holds one id, yet pageIds then has two, because it lists the whole book and not
  // the selected part. The count is the evidence here, since a new book could have the old one's
  // address.
  context_.selectedPageIds = context_.pageIds;
  ASSERT_EQ(context_.PreparePrintBook().Code(), 1);
  EXPECT_EQ(context_.pageIds.size(), 2u);
}

// A scene with saved views (property 1026): the view showing the primary entry is the page's
// own outline entry; a view of another key goes a level down and back.
TEST_F(PrintContextTest, OutlineOfPagesWithDiagramViewsOfASceneWithSavedViews) {
  kDrawing* diagram = AddBookPage(NewPage(L"Diagram 1", 2));
  // Key 5 is marked primary and key 2 is not. The calls follow the views on the page: West (key 2)
  // gives {1, "Site Sketch"} and {-1, "-"}, then East (key 5) gives {0, "Site Sketch"}. The
  // captions come from the page's property 1015, not from the names of the views.
  diagram->SetProperty(kDrawing::kPropDiagramViews,
                       LR"([{"key":2,"name":"West"},{"key":5,"name":"East","isPrimary":true}])");
  kDrawing* page = AddBookPage(NewForm(L"Views"));
  page->SetProperty(1015, L"Site Sketch");
  fiDrView* west =
      AddView(*page, L"West", kRect(SPoint(2500, -2500), 4000, 4000, 0.0), L"Diagram 1");
  west->SetPropertyInt(formItem::kPropViewKey, 2);
  fiDrView* east =
      AddView(*page, L"East", kRect(SPoint(2500, -7000), 4000, 4000, 0.0), L"Diagram 1");
  east->SetPropertyInt(formItem::kPropViewKey, 5);
  EXPECT_EQ(OutlineOf(*page), (Calls{{1, L"Site Sketch"}, {-1, L"-"}, {0, L"Site Sketch"}}));
}

// The scene shown has no saved views (property 1026), so its one entry is the default of key 0,
// which is primary: a view of key 0 is the page's own entry.
TEST_F(PrintContextTest, OutlineOfPagesWithDiagramViewsOfASceneWithoutSavedViews) {
  AddBookPage(NewPage(L"Diagram 1", 2));
  kDrawing* page = AddBookPage(NewForm(L"Views"));
  page->SetProperty(1015, L"Site Sketch");
  AddView(*page, L"Main", kRect(SPoint(2500, -2500), 4000, 4000, 0.0), L"Diagram 1");
  fiDrView* other =
      AddView(*page, L"Detail", kRect(SPoint(2500, -7000), 4000, 4000, 0.0), L"Diagram 1");
  // The view named "Main" gets no key here and counts as key 0. Key 3 matches no saved view, as
  // the scene has none, so this view takes the path of a non-primary one.
  other->SetPropertyInt(formItem::kPropViewKey, 3);
  // The first view (key 0) shows the default entry; the other one goes a level down and back.
  EXPECT_EQ(OutlineOf(*page), (Calls{{0, L"Site Sketch"}, {1, L"Site Sketch"}, {-1, L"-"}}));
}

struct CaptionCase {
  const wchar_t* navLabel;  // property 1015
  const wchar_t* label;     // property 18
  Calls calls;
};

class PageCaption : public PrintContextTest, public ::testing::WithParamInterface<CaptionCase> {};

// Without views: property 1015, else the page's caption, each without " #" and "#".
const CaptionCase kCaptions[] = {
    {L"Narrative", L"", {{0, L"Narrative"}}},
    {L"Page # of #", L"", {{0, L"Page of"}}},
    {L"", L"Witness #", {{0, L"Witness"}}},
    {L"#Item##", L"", {{0, L"Item"}}},
    {L" #", L"Ignored", {}},
    {L"", L"", {{0, L"Plain"}}},
};

// "Page # of #" loses " #" twice and becomes "Page of"; "#Item##" has no " #" and loses only the
// bare signs. A property 1015 of " #" is not empty, so the label "Ignored" isn't consulted, and as
// nothing remains after stripping no entry is made. With both properties empty the form's name
// "Plain" is used.
TEST_P(PageCaption, NamesTheOutlineEntry) {
  kDrawing* page = AddBookPage(NewForm(L"Plain"));
  page->SetProperty(1015, GetParam().navLabel);
  page->SetProperty(kDrawing::kPropLabel, GetParam().label);
  EXPECT_EQ(OutlineOf(*page), GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(Captions, PageCaption, ::testing::ValuesIn(kCaptions));

TEST_F(PrintContextTest, PhotoPagesLinkTheirEvidenceFiles) {
  AddEvidence(L"{A}", L"C:\\Cases\\Scene photo.jpg");
  AddEvidence(L"{B}", L"photo-without-folder.jpg");
  AddEvidence(L"{C}", L"/srv/cases/");
  AddEvidence(L"{D}", L"/srv/cases/second.png");
  for (const bool photoPage : {true, false}) {
    SCOPED_TRACE(photoPage ? "photo page" : "other page");
    kDrawing* page = AddBookPage(NewForm(L"Photos"));
    // The same six links are added in both rounds, so this flag alone decides whether they reach
    // the outline.
    page->SetFlag(kDrawing::kFlagWordDrawing, 0x2000, photoPage);
    for (const wchar_t* guid : {L"{A}", L"", L"{missing}", L"{B}", L"{C}", L"{D}"}) {
      AddLink(*page, guid);
    }
    // Only {A} and {D} give entries, captioned with the part after the last separator, be it a
    // backslash or a slash. The others drop out: an empty guid, a guid without evidence, a file
    // without a folder ({B}) and a path that ends in its folder ({C}). Each entry goes a level
    // down and comes back, so the links stay siblings below the page.
    const Calls links{{1, L"Scene photo.jpg"}, {-1, L"-"}, {1, L"second.png"}, {-1, L"-"}};
    Calls want{{0, L"Photos"}};
    if (photoPage) want.insert(want.end(), links.begin(), links.end());
    EXPECT_EQ(OutlineOf(*page), want);
  }
}

TEST_F(PrintContextTest, WithoutABookNothingIsWritten) {
  std::wstring error;
  const fs::path pdf = tree_.Root() / "none.pdf";
  // The two flags are showProgress and openAfter, in that order. A false result may come with an
  // empty error text, so callers have to go by the result.
  EXPECT_FALSE(context_.PrintToPdfFile(pdf.wstring(), false, true, error));
  EXPECT_TRUE(error.empty());
  EXPECT_FALSE(fs::exists(pdf));
}

TEST_F(PrintContextTest, AnEmptyPageListStillWritesAPdfAndOpensIt) {
  Book();
  const fs::path pdf = tree_.Root() / "empty.pdf";
  std::wstring error;
  ASSERT_TRUE(context_.PrintToPdfFile(pdf.wstring(), false, true, error)) << error;
  std::ifstream in(pdf, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Finding the text at position 0 with a search that starts there is a prefix test: the file has
  // to begin with the PDF signature.
  EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u);
  EXPECT_EQ(opened_, std::vector<std::wstring>{pdf.wstring()});
  // Nothing but the file is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(tree_.Root()), fs::directory_iterator()), 2);
}

TEST_F(PrintContextTest, PagesTakeTheirOwnPaperAndTheOutlineLinksThem) {
  PYR_REQUIRE_TOOL(qpdf, "qpdf");
  PYR_REQUIRE_TOOL(pdfinfo, "pdfinfo");
  for (const auto& [name, width, height] :
       {std::tuple{L"Letter", L"", L""}, std::tuple{L"Legal", L"8.5", L"14"},
        std::tuple{L"Wide", L"11", L"8.5"}}) {
    kDrawing* page = AddBookPage(NewForm(name));
    // The sizes are texts in inches. The page "Letter" has both empty and so takes the context's
    // paper.
    page->SetProperty(kDrawing::kPropPaperWidth, width);
    page->SetProperty(kDrawing::kPropPaperHeight, height);
  }
  const fs::path pdf = tree_.Root() / "sizes.pdf";
  std::wstring error;
  ASSERT_TRUE(context_.PrintToPdfFile(pdf.wstring(), false, false, error)) << error;
  // qpdf exits with 3 when it only has warnings, so a status of 0 rules those out as well as
  // errors.
  EXPECT_EQ(test::RunTool({qpdf, "--check", pdf.string()}).status, 0);
  const test::ToolResult info = test::RunTool({pdfinfo, "-f", "1", "-l", "3", pdf.string()});
  // pdfinfo reports points, 72 to the inch: 8.5 x 11 becomes 612 x 792, 8.5 x 14 becomes 612 x
  // 1008, and 11 x 8.5 becomes 792 x 612.
  EXPECT_NE(info.out.find("Page    1 size:  612 x 792 pts"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("Page    2 size:  612 x 1008 pts"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("Page    3 size:  792 x 612 pts"), std::string::npos) << info.out;
  const test::ToolResult json =
      test::RunTool({qpdf, "--json", "--json-key=outlines", pdf.string()});
  for (const char* title :
       {"\"title\": \"Letter\"", "\"title\": \"Legal\"", "\"title\": \"Wide\""}) {
    EXPECT_NE(json.out.find(title), std::string::npos) << json.out;
  }
}

TEST_F(PrintContextTest, AnUnwritableFolderKeepsTheOldFileAndSaysWhy) {
  // Root may write regardless of the permission bits, so the refusal expected below would not
  // come.
  if (test::RunningAsRoot()) GTEST_SKIP() << "root ignores folder permissions";
  AddBookPage(NewForm(L"Only"));
  const fs::path folder = tree_.MakeDir("locked");
  const fs::path pdf = folder / "old.pdf";
  std::ofstream(pdf) << "old bytes";
  // Files in the folder can still be reached, but none can be created, renamed or removed. The
  // file old.pdf itself stays writable, so overwriting it in place would work; the refusal
  // expected here comes from the folder.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  std::wstring error;
  const bool written = context_.PrintToPdfFile(pdf.wstring(), false, false, error);
  // The rights come back right after the call, before any check, since the folder's contents could
  // not be deleted without them.
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_FALSE(written);
  EXPECT_EQ(error, L"Unable to open file " + pdf.wstring() + L" due to permission settings.");
  std::ifstream in(pdf);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
            "old bytes");
}

TEST_F(PrintContextTest, AReadOnlyTargetIsNotReplaced) {
  if (test::RunningAsRoot()) GTEST_SKIP() << "root ignores file permissions";
  AddBookPage(NewForm(L"Only"));
  const fs::path pdf = tree_.Root() / "kept.pdf";
  std::ofstream(pdf) << "old bytes";
  // The reverse of the locked folder: here the folder is writable and the file is not. A rename
  // over the target needs rights on the folder only and would succeed, so the target's own
  // permission has to count.
  fs::permissions(pdf, fs::perms::owner_read);
  std::wstring error;
  EXPECT_FALSE(context_.PrintToPdfFile(pdf.wstring(), false, false, error));
  EXPECT_EQ(error, L"Unable to open file " + pdf.wstring() + L" due to permission settings.");
  // "old bytes" is nine characters long.
  EXPECT_EQ(fs::file_size(pdf), 9u);
}

TEST_F(PrintContextTest, ATargetInAMissingFolderFailsWithTheGeneralText) {
  AddBookPage(NewForm(L"Only"));
  const fs::path pdf = tree_.Root() / "missing" / "out.pdf";
  std::wstring error;
  EXPECT_FALSE(context_.PrintToPdfFile(pdf.wstring(), false, false, error));
  // A missing folder gets another text than a permission refusal, one without a closing full stop,
  // and the folder is not created on the way.
  EXPECT_EQ(error, L"An error occurred writing to file " + pdf.wstring());
  EXPECT_FALSE(fs::exists(pdf.parent_path()));
}

TEST_F(PrintContextTest, TheSavePromptProposesTheCaseNameAndItsCancelWritesNothing) {
  AddBookPage(NewForm(L"Only"));
  document_.SetTitle(L"Main Street.qtv");
  document_.SetPathName(tree_.Root().wstring() + L"/Main Street.qtv", false);
  const setting::TextSetting pdfFolder{L"Folders", L"PDF", L""};
  // This folder is set although the case has one of its own, so the check of initialFolder shows
  // which of the two wins.
  ASSERT_TRUE(pdfFolder.Set(L"/cases/pdf"));
  std::vector<print::PdfSaveRequest> asked;
  print::SetPdfSavePrompt([&asked](print::PdfSaveRequest& request) {
    // The request arrives by reference and belongs to the caller, so a copy is kept for the checks
    // made after the call.
    asked.push_back(request);
    return false;
  });
  std::wstring error;
  // An empty path is what brings up the prompt. The proposed name is the title with its extension
  // exchanged: "Main Street.qtv" becomes "Main Street.pdf".
  EXPECT_FALSE(context_.PrintToPdfFile(L"", true, true, error));
  EXPECT_EQ(error, L"Save window cancelled");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].title, L"Export To PDF");
  EXPECT_EQ(asked[0].filterName, L"PDF Documents");
  EXPECT_EQ(asked[0].filterPattern, L"*.pdf");
  EXPECT_EQ(asked[0].defaultExtension, L"pdf");
  // The case's folder comes before the PDF folder.
  EXPECT_EQ(asked[0].initialFolder, tree_.Root().wstring());
  EXPECT_EQ(asked[0].fileName, L"Main Street.pdf");
  EXPECT_TRUE(opened_.empty());
  // One entry is in the folder without any output. The test of the empty page list counts two
  // after its write: this one and the PDF.
  EXPECT_EQ(std::distance(fs::directory_iterator(tree_.Root()), fs::directory_iterator()), 1);

  // Confirmed: the chosen path is written and opened.
  const fs::path chosen = tree_.Root() / "chosen.pdf";
  print::SetPdfSavePrompt([&chosen](print::PdfSaveRequest& request) {
    // The request works both ways: the callback's fileName is the path written once it returns
    // true.
    request.fileName = chosen.wstring();
    return true;
  });
  EXPECT_TRUE(context_.PrintToPdfFile(L"", false, true, error)) << error;
  EXPECT_TRUE(fs::exists(chosen));
  EXPECT_EQ(opened_, std::vector<std::wstring>{chosen.wstring()});
}

TEST_F(PrintContextTest, TheSavePromptOfANewCaseStartsInThePdfFolderElseTheDefaultFolder) {
  AddBookPage(NewForm(L"Only"));
  const std::wstring pdf = tree_.MakeDir("pdf");
  const std::wstring cases = tree_.MakeDir("cases");
  const setting::TextSetting pdfFolder{L"Folders", L"PDF", L""};
  ASSERT_TRUE(setting::kSaveDefaultFolder.Set(cases));
  std::vector<std::wstring> folders;
  print::SetPdfSavePrompt([&folders](print::PdfSaveRequest& request) {
    folders.push_back(request.initialFolder);
    return false;
  });
  // The first round has a PDF folder that exists, and the prompt starts there. The second names
  // one that was never made, so the default folder takes its place. The document is given no path
  // here, so there is no case folder to come first.
  for (const std::wstring& kept : {pdf, tree_.Path("gone")}) {
    ASSERT_TRUE(pdfFolder.Set(kept));
    std::wstring error;
    EXPECT_FALSE(context_.PrintToPdfFile(L"", false, false, error));
  }
  EXPECT_EQ(folders, (std::vector<std::wstring>{pdf, cases}));
}

TEST_F(PrintContextTest, WithoutAPromptTheSaveIsCancelled) {
  AddBookPage(NewForm(L"Only"));
  std::wstring error;
  // No prompt is installed in this test, and an empty slot ends with the same text as a prompt the
  // user cancels.
  EXPECT_FALSE(context_.PrintToPdfFile(L"", false, false, error));
  EXPECT_EQ(error, L"Save window cancelled");
}

}  // namespace

namespace {

class FakeView : public print::PrintContextView {
 public:
  // The answer comes from a public field, so a test can take the window away before it prepares
  // the job.
  [[nodiscard]] bool HasWindow() const override { return window; }
  void PostCommand(unsigned command) override { posted.push_back(command); }
  bool window = true;
  std::vector<unsigned> posted;
};

// The dialog of the job: what the user does is the mode it leaves and its answer.
class FakeDialog : public print::PrintDialog {
 public:
  FakeDialog(kPrintContext* context, int mode, bool ok) : context_(context), mode_(mode), ok_(ok) {}
  bool DoModal() override {
    ++shown;
    // The mode is written into the context before the answer is returned, so whoever called
    // DoModal finds both together. Each pairing of mode and answer is one way for a user to leave
    // the dialog.
    context_->printMode = mode_;
    return ok_;
  }
  void SetPageRange(int minPage, int maxPage) override { range = {minPage, maxPage}; }
  print::PrinterHandles& Printer() override { return printer_; }

  // These are static because the context gets the dialog from the factory as a unique_ptr, and the
  // test holds no pointer to it. They outlive a single case, so the test sets shown back to 0
  // before it prepares.
  static inline int shown = 0;
  static inline std::pair<int, int> range;

 private:
  kPrintContext* context_;
  int mode_;
  bool ok_;
  print::PrinterHandles printer_;
};

struct DialogCase {
  const char* what;
  int modeLeft;  // the mode the dialog leaves
  bool ok;
  bool selected;  // two of the three pages selected first
  bool result;
  int discard;
  std::vector<unsigned> posted;
  int stores;  // the application's store of the set-up
  int maxPage;
};

class PrintDialogRun : public PrintContextTest, public ::testing::WithParamInterface<DialogCase> {
 public:
  // The factory and the store capture locals of the test by reference, so they are cleared before
  // the base class goes on.
  void TearDown() override {
    print::SetPrintDialogFactory(nullptr);
    print::SetPrintSetupStore(nullptr);
    PrintContextTest::TearDown();
  }
};

const DialogCase kDialogRuns[] = {
    {"cancelled", kPrintContext::kModeDialog, false, false, false, 1, {}, 0, 3},
    {"create pdf", kPrintContext::kModeCreatePdf, false, true, false, 0, {40011}, 0, 3},
    {"print", kPrintContext::kModePrint, true, false, true, 0, {}, 1, 3},
    {"print selected", kPrintContext::kModePrint, true, true, true, 0, {}, 1, 2},
};

// A false answer from the dialog means two things, told apart by the mode. With kModeDialog the
// job is cancelled and discard becomes 1. With kModeCreatePdf printing also stops, but discard
// stays 0 and command 40011 is posted to the view. Only a confirmed print stores the set-up, once.
TEST_P(PrintDialogRun, EndsAsTheDialogWasLeft) {
  const DialogCase& c = GetParam();
  for (const wchar_t* name : {L"One", L"Two", L"Three"}) AddForm(NewForm(name));
  FakeView view;
  context_.view = &view;
  print::SetPrintDialogFactory([&c](kPrintContext* context, bool setupOnly) {
    EXPECT_FALSE(setupOnly);
    return std::make_unique<FakeDialog>(context, c.modeLeft, c.ok);
  });
  std::vector<CDravelinDoc*> stored;
  print::SetPrintSetupStore([&stored](CDravelinDoc& document) { stored.push_back(&document); });
  if (c.selected) {
    // The book is prepared first because pageIds is empty until then and the selection is taken
    // from it.
    ASSERT_EQ(context_.PreparePrintBook().Code(), 1);
    context_.selectedPageIds = {context_.pageIds[0], context_.pageIds[2]};
  }
  FakeDialog::shown = 0;
  print::PrintInfo info;
  EXPECT_EQ(context_.PreparePrinting(info), c.result);
  EXPECT_EQ(FakeDialog::shown, 1);
  // The dialog is offered all three pages even when two are selected. The selection shows only in
  // info.maxPage, which is then 2.
  EXPECT_EQ(FakeDialog::range, std::make_pair(1, 3));
  EXPECT_EQ(context_.pageIds.size(), 3u);
  EXPECT_EQ(context_.discard, c.discard);
  EXPECT_EQ(view.posted, c.posted);
  EXPECT_EQ(stored.size(), static_cast<std::size_t>(c.stores));
  // maxPage is compared only for a job that goes on; the value in the rows that end in false isn't
  // used.
  if (c.result) {
    EXPECT_EQ(info.maxPage, c.maxPage);
  }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, PrintDialogRun, ::testing::ValuesIn(kDialogRuns),
                         [](const auto& info) {
                           std::string name = info.param.what;
                           // Names of parameterised cases may hold only letters, digits and
                           // underscores, so "print selected" becomes "print_selected".
                           for (char& ch : name) {
                             if (ch == ' ') ch = '_';
                           }
                           return name;
                         });

TEST_F(PrintContextTest, PreparingWithoutAWindowDoesNothing) {
  AddForm(NewForm(L"One"));
  FakeView view;
  view.window = false;
  context_.view = &view;
  print::PrintInfo info;
  EXPECT_FALSE(context_.PreparePrinting(info));
  // Without a window the call ends before a book is built, and it doesn't count as a cancelled
  // job: discard stays 0.
  EXPECT_EQ(context_.printBook, nullptr);
  EXPECT_EQ(context_.discard, 0);
}

TEST_F(PrintContextTest, APreviewKeepsItsBookAndPrintsDirectly) {
  AddForm(NewForm(L"One"));
  AddForm(NewForm(L"Two"));
  ASSERT_EQ(context_.PreparePrintBook().Code(), 1);
  context_.selectedPageIds = {context_.pageIds[1]};
  const kWrkBk* book = context_.printBook.get();
  FakeView view;
  context_.view = &view;
  print::PrintInfo info;
  // The selection would make PreparePrintBook build a new book; a preview has to keep the one it
  // already shows. The last page number is still the size of the selection, 1 of 2 pages. The
  // call's result is ignored, as the checks concern only the state it leaves.
  info.preview = true;
  (void)context_.PreparePrinting(info);
  EXPECT_EQ(context_.printBook.get(), book);
  EXPECT_EQ(context_.printMode, kPrintContext::kModeDirect);
  EXPECT_EQ(info.maxPage, 1);
}

}  // namespace

namespace {

struct PageDcCase {
  const wchar_t* width;  // page properties 1010 and 1011 ("" for none)
  const wchar_t* height;
  int orientation;  // the device mode's after PrepareDC
  double deviceWidth;
  double deviceHeight;
};

class PagePrepareDc : public PrintContextTest, public ::testing::WithParamInterface<PageDcCase> {};

// Without both sizes the context's paper (A4 turned here) counts.
const PageDcCase kPageDcs[] = {
    {L"", L"", 2, 297 / 25.4, 210 / 25.4},
    {L"8.5", L"", 2, 297 / 25.4, 210 / 25.4},
    {L"8.5", L"14", 1, 8.5, 14},
    {L"11", L"8.5", 2, 11, 8.5},
    {L"10", L"10", 2, 10, 10},
};

// The orientation follows from the final size: 8.5 x 14 gives 1, while 11 x 8.5 gives 2. Equal
// sides count as turned, so 10 x 10 also gives 2. A width without a height is dropped altogether:
// "8.5" with "" yields the context's 11.69 x 8.27, not a mixture of the two.
TEST_P(PagePrepareDc, TurnsThePrinterAndSizesItsPage) {
  kDrawing* page = AddBookPage(NewForm(L"Page"));
  page->SetProperty(kDrawing::kPropPaperWidth, GetParam().width);
  page->SetProperty(kDrawing::kPropPaperHeight, GetParam().height);
  context_.paperWidth = 297 / 25.4;
  context_.paperHeight = 210 / 25.4;
  std::vector<std::pair<double, double>> sizes;
  print::PrintInfo info;
  info.printer.devMode = print::DevMode{};
  // Starting from 1 means that a 2 found afterwards was put there by PrepareDC.
  info.printer.devMode->orientation = 1;
  info.setPageSize = [&sizes](double width, double height) { sizes.emplace_back(width, height); };
  const std::unique_ptr<fw::Recording> printer = print::CreateReferencePrinter({8.5, 11});
  ASSERT_NE(printer, nullptr);
  // Page numbers count from 1, so this is the book's only page and 2 lies beyond the list.
  info.currentPage = 1;
  context_.PrepareDC(printer->Context(), info);
  EXPECT_EQ(info.printer.devMode->orientation, GetParam().orientation);
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_NEAR(sizes[0].first, GetParam().deviceWidth, 1e-9);
  EXPECT_NEAR(sizes[0].second, GetParam().deviceHeight, 1e-9);
  // A page beyond the list is left alone.
  info.currentPage = 2;
  context_.PrepareDC(printer->Context(), info);
  EXPECT_EQ(sizes.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Pages, PagePrepareDc, ::testing::ValuesIn(kPageDcs));

TEST_F(PrintContextTest, EmptyAndMissingPagesAreSkipped) {
  AddBookPage(NewPage(L"Empty", kDrawing::kKindForm));
  // The list has two entries, a form page with nothing on it and an id that is not in the book.
  context_.selectedPageIds = {Book().Qry_SceneIds()[0], 999};
  print::PrintInfo info;
  int sized = 0;
  info.setPageSize = [&sized](double, double) { ++sized; };
  const std::unique_ptr<fw::Recording> printer = print::CreateReferencePrinter({8.5, 11});
  ASSERT_NE(printer, nullptr);
  // The numbers run past both ends of the list: 0 is before it, 1 is the empty page, 2 the missing
  // id and 3 is beyond it. Each must pass through both calls without a size being set.
  for (info.currentPage = 0; info.currentPage <= 3; ++info.currentPage) {
    context_.PrepareDC(printer->Context(), info);
    context_.PrintPage(printer->Context(), info);
  }
  EXPECT_EQ(sized, 0);
}

}  // namespace

namespace {

struct ShownCase {
  bool showProgress;
  bool openAfter;
  int boxes;  // error boxes shown
};

class WriteFailureBox : public PrintContextTest, public ::testing::WithParamInterface<ShownCase> {
 public:
  // The handler refers to the test's local list of boxes, which no longer exists once the test
  // body has ended.
  void TearDown() override {
    fw::MessageBox::SetHandler(nullptr);
    PrintContextTest::TearDown();
  }
};

// The batch export (neither flag) shows nothing; the view's command and a caller that opens
// the file see the reason.
const ShownCase kShown[] = {{false, false, 0}, {true, false, 1}, {false, true, 1}, {true, true, 1}};

TEST_P(WriteFailureBox, IsShownToThoseWhoAskedForWindows) {
  AddBookPage(NewForm(L"Only"));
  std::vector<std::pair<std::wstring, unsigned>> boxes;
  fw::MessageBox::SetHandler([&boxes](const std::wstring& text, unsigned flags) {
    boxes.emplace_back(text, flags);
    return fw::kIdOk;
  });
  // A missing folder makes the write fail for root too, so this test needs no skip, unlike those
  // that rely on permissions.
  const std::wstring pdf = (tree_.Root() / "missing" / "out.pdf").wstring();
  std::wstring error;
  EXPECT_FALSE(context_.PrintToPdfFile(pdf, GetParam().showProgress, GetParam().openAfter, error));
  ASSERT_EQ(boxes.size(), static_cast<std::size_t>(GetParam().boxes));
  if (!boxes.empty()) {
    // The box carries the very text handed back through error, so the user and the caller read the
    // same reason.
    EXPECT_EQ(boxes[0], std::make_pair(error, 16u));
  }
  // A failed write opens nothing, even in the cases that set openAfter.
  EXPECT_TRUE(opened_.empty());
}

INSTANTIATE_TEST_SUITE_P(Flags, WriteFailureBox, ::testing::ValuesIn(kShown));

}  // namespace
}  // namespace print_print_context_test
