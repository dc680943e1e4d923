// The case view's slide-deck command from end to end: the save prompt answered, the installed
// generator started on the job file, and the deck it writes read back through LibreOffice and
// pdftotext.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/CaseViewFrameStub.h"
#include "support/WaitingRasterizer.h"
#include "EditorFixture.h"
#include "TestTreePaths.h"
#include "editor/DravelinViewCommon.h"
#include "forms/FormsInstall.h"
#include "forms/RowPageBuilder.h"
#include "forms/items/fiDrView.h"
#include "forms/items/fiText.h"
#include "foundation/DiagramRasterizer.h"
#include "foundation/ISImageEx.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/ui/WindowMessages.h"
#include "model/cmd/ParentResources.h"
#include "model/cmd/SaveFilePrompt.h"
#include "settings/Globals.h"
#include "support/EnvVar.h"
#include "support/FormsetServicesStub.h"
#include "support/OutsideTool.h"

namespace editor_slide_deck_command_test {
namespace {

namespace fs = std::filesystem;

// Every diagram as a small grey PNG of 400 by 300 pixels.
class PngRasterizer : public test::WaitingRasterizer {
 public:
  // The diagram's content plays no part: whatever is asked for, the answer is the same picture, so
  // the test hangs on the deck and not on real rasterizing.
  RasterizerResult RasterizeImage(const std::wstring&, std::vector<std::uint8_t>& bytes,
                                  const std::wstring&, std::wstring& extra, std::wstring&,
                                  const Progress&, int) override {
    CISImageEx image;
    if (image.Allocate(400, 300, 24) != 0) return kRasterizerError;
    // The fill runs over the row stride times 300 rows, so padding at the ends of the rows is
    // covered too. The same byte in all three channels makes the grey.
    std::fill_n(image.GetBits(), image.GetRowStride() * 300, std::uint8_t{0xC0});
    if (image.EncodeToMemory(CISImageEx::kKindPng, bytes) != 0) return kRasterizerError;
    // The size told here has to match the one allocated above.
    extra = L"{\"actualImageSize\":{\"width\":400,\"height\":300},\"attachmentPositions\":[]}";
    return kRasterizerOk;
  }
};

class Templates : public test::FormsetServicesStub {
 public:
  // One setting is answered, the template folder; any other name gets an empty string.
  std::wstring Qry_FormsetSetting(kCaseDocument&, const std::wstring& name) override {
    return name == L"PptTemplateFolder" ? fw::FromPosixPath(fs::path(PYR_PPT_TEMPLATES))
                                        : std::wstring();
  }
};

// The frame of a case view in the legacy drawing editor (kind 4).
class Frame : public test::CaseViewFrameStub {
 public:
  [[nodiscard]] int ActiveEditorKind() const override { return 4; }

  // The view is given the address of this pointer and not the document itself, so the frame has to
  // outlive the view.
  CDravelinDoc* cell = nullptr;
};

class SlideDeckCommandTest : public test::EditorTest {
 protected:
  // The base goes first: it installs a string provider of its own, which the one set here must
  // replace.
  void SetUp() override {
    EditorTest::SetUp();
    fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
      // This one message needs its real wording with the %1 in it, so that a test can see the file
      // name put in. Other ids keep the "#number" form.
      if (id == 6787) return L"Unable to open %1";
      return L"#" + std::to_wstring(id);
    });
    InstallFormItems();
    globals_ = std::make_unique<kGlobals>();
    globals_->userDataFolder = tree_.Path("data");
    globals_->SetFormsetServices(std::make_shared<Templates>());
    // A plain pointer to a member is installed, so TearDown has to take it out before the fixture
    // is destroyed. The same goes for the two handlers below, which capture this.
    kDiagramRasterizer::Install(&rasterizer_);
    fw::MessageBox::SetHandler([this](const std::wstring& text, unsigned) {
      boxes_.push_back(text);
      return fw::kIdOk;
    });
    // An empty answer_ plays the user cancelling the prompt; any other text is taken as the file
    // name chosen.
    SetSaveFilePrompt([this](SaveFileRequest& request) {
      if (answer_.empty()) return false;
      request.fileName = answer_;
      return true;
    });
  }
  // Takes things down in the reverse of their dependence: the view refers to the frame and to its
  // document cell, so it goes before the frame. The base then frees the document, and the globals
  // go last so that they are there until then.
  void TearDown() override {
    view_.reset();
    frame_.reset();
    SetSaveFilePrompt(nullptr);
    fw::MessageBox::SetHandler({});
    kDiagramRasterizer::Install(nullptr);
    EditorTest::TearDown();
    globals_.reset();
  }

  // A case whose form selects the cover and the diagram slide and fills them.
  void BuildCase() {
    // Sets document_ directly, so AddDrawing's recording layers are not part of this case. The
    // base's TearDown still frees it.
    document_ = std::make_unique<CDravelinDoc>(std::make_unique<kWrkBk>());
    document_->SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeCase);
    auto diagram = std::make_unique<kDrawing>(L"Site", kScale{});
    diagram->SetPropertyInt(kDrawing::kPropSceneKind, 3);
    kParentResources none;
    diagram->SetSvgText(none,
                        L"<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 800 600\"/>");
    document_->GetWorkbook()->AppendScene(std::move(diagram));
    auto page = std::make_unique<kDrawing>(L"Report", kScale{});
    page->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
    test::RowPageBuilder form(*page);
    // Adds one text field whose name is also its label, marked for the briefing output. The fields
    // are added in the order of the calls.
    const auto item = [&form](const std::wstring& name, const std::wstring& text) {
      fiText* added = form.Add<fiText>(name, text);
      added->SetProperty(formItem::kPropBriefingOutput, L"5");
      added->SetProperty(formItem::kPropLabel, name);
    };
    // The order matters to a reader and to the deck: a selector names a template, and the fields
    // after it are the ones meant for that slide. CaseTitle follows the cover; SceneTitle and the
    // diagram view follow the diagram slide.
    item(L"SlideSelector", L"Cover.pptx");
    item(L"CaseTitle", L"Crash on Main Street");
    item(L"SlideSelector", L"Diagram.pptx");
    item(L"SceneTitle", L"Site of the crash");
    fiDrView* view = form.Add<fiDrView>(L"SceneDiagram");
    // The link goes by the scene's name, so it must match the "Site" given to the diagram above.
    view->SetProperty(formItem::kPropLinkScene, L"Site");
    view->SetProperty(formItem::kPropBriefingOutput, L"5");
    // The builder and the items point into the page, so it is handed to the workbook only when the
    // form is complete.
    document_->GetWorkbook()->AppendScene(std::move(page));
  }

  // Needs BuildCase to have run: the document is put into the frame's cell here, before the view
  // gets the cell's address and is shown.
  CDravelinViewCommon& MakeView() {
    frame_ = std::make_unique<Frame>();
    frame_->Move(0, 0, 640, 480);
    frame_->Show();
    frame_->cell = document_.get();
    view_ = std::make_unique<CDravelinViewCommon>(*frame_, frame_.get(), 59650, L"View");
    view_->SetDocumentCell(&frame_->cell);
    view_->Show();
    return *view_;
  }

  std::unique_ptr<kGlobals> globals_;
  PngRasterizer rasterizer_;
  std::unique_ptr<Frame> frame_;
  std::unique_ptr<CDravelinViewCommon> view_;
  std::vector<std::wstring> boxes_;
  std::wstring answer_;
};

TEST_F(SlideDeckCommandTest, TheCommandMakesADeckThatShowsTheCoverAndTheDiagramSlide) {
  PYR_REQUIRE_TOOL(soffice, "soffice");
  PYR_REQUIRE_TOOL(pdftotext, "pdftotext");
  ASSERT_TRUE(fs::exists(fs::path(PYR_BUILD_TREE) / "bin/vexslide"));
  // Points the program folder at the build tree, where the check above found bin/vexslide. It has
  // to be set before the command is sent, as does the save prompt's answer.
  const test::EnvVar program("PYRELTA_PROGRAM_DIR", PYR_BUILD_TREE);
  const test::EnvVar noDisplay("DISPLAY", nullptr);
  BuildCase();
  CDravelinViewCommon& view = MakeView();
  const fs::path deck = tree_.Root() / "decks" / "Crash.pptx";
  fs::create_directories(deck.parent_path());
  answer_ = fw::FromPosixPath(deck);
  view.SendMessage(fw::ui::msg::kCommand, CDravelinViewCommon::kCmdCreatePresentation, 0);
  // The message after << is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(boxes_.empty()) << fw::WideToUtf8(boxes_.front());
  // The generator runs on its own: wait for the deck (at most two minutes).
  for (int i = 0; i < 1200 && !fs::exists(deck); ++i) {
    // 1200 turns of 100 milliseconds make 120 seconds at most; the loop ends as soon as the deck
    // is there.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // Stops here if the wait ran out, as the conversion would have nothing to read.
  ASSERT_TRUE(fs::exists(deck));
  // Let the generator finish writing (it renames the finished file into place).
  std::this_thread::sleep_for(std::chrono::seconds(1));
  // LibreOffice gets a home and a profile inside the test's own folder, so it neither touches the
  // user's settings nor joins an instance already running on them.
  const fs::path home = tree_.Root() / "soffice-home";
  fs::create_directories(home);
  const test::EnvVar ownHome("HOME", home.string());
  // The timeout command ends a hanging conversion after 180 seconds and kills it 10 seconds later
  // if it is still there. Its status is then not 0, so the check below fails and the test does not
  // hang.
  const test::ToolResult converted = test::RunTool(
      {"timeout", "--kill-after=10", "180", soffice,
       "-env:UserInstallation=file://" + (home / "profile").string(), "--headless", "--convert-to",
       "pdf", "--outdir", (tree_.Root() / "pdf").string(), deck.string()});
  ASSERT_EQ(converted.status, 0);
  // LibreOffice names the PDF after the deck, Crash.pptx giving Crash.pdf. The "-" makes pdftotext
  // write to standard output, which RunTool hands back in out.
  const std::string text =
      test::RunTool({pdftotext, (tree_.Root() / "pdf/Crash.pdf").string(), "-"}).out;
  // One text from each slide: the case title stands for the cover, the scene title for the diagram
  // slide. The whole text is printed on failure.
  EXPECT_NE(text.find("Crash on Main Street"), std::string::npos) << text;
  EXPECT_NE(text.find("Site of the crash"), std::string::npos) << text;
}

TEST_F(SlideDeckCommandTest, WithoutTheGeneratorTheCommandSaysItCannotOpenIt) {
  // The program folder is a new, empty one, so there is no bin/vexslide in it to start.
  const test::EnvVar program("PYRELTA_PROGRAM_DIR", fw::WideToUtf8(tree_.MakeDir("empty")));
  BuildCase();
  CDravelinViewCommon& view = MakeView();
  answer_ = tree_.Path("Crash.pptx");
  view.SendMessage(fw::ui::msg::kCommand, CDravelinViewCommon::kCmdCreatePresentation, 0);
  // ASSERT, because the next line reads the first box.
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_.front(), L"Unable to open " + tree_.Path("empty/bin/vexslide"));
  // Cancelled: nothing more.
  answer_.clear();
  view.SendMessage(fw::ui::msg::kCommand, CDravelinViewCommon::kCmdCreatePresentation, 0);
  // Still the one box of the first run: cancelling the prompt ends the command before it gets to
  // the generator, so no second message appears.
  EXPECT_EQ(boxes_.size(), 1u);
}

}  // namespace
}  // namespace editor_slide_deck_command_test
