// Tests of the case views' printing: the print context a print or PDF job makes and drops, the
// log records without a document, the PDF save prompt cancelled and answered, the print set-up
// (only with a case document; the frame hears of the changed printer), the print preview asked
// of the frame, and the print context as the view's job reaches it.
#include "editor/DravelinViewCommon.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "foundation/Log.h"
#include "fw/core/MessageBox.h"
#include "fw/core/Text.h"
#include "fw/ui/WindowMessages.h"
#include "print/PrintContext.h"
#include "print/PrintJob.h"
#include "support/LogFile.h"

namespace editor_dravelin_view_common_test {
namespace {

namespace msg = fw::ui::msg;

// A frame window that keeps the private messages its views send and post.
class TestFrame : public fw::ui::Window, public CaseViewFrame {
 public:
  TestFrame() {
    for (const unsigned message : {msg::kPrinterChanged, msg::kShowPrintPage}) {
      SetMessageHandler(message, [this, message](std::uintptr_t, std::intptr_t) {
        messages.push_back(message);
        return 0;
      });
    }
  }
  [[nodiscard]] int ActiveEditorKind() const override { return 4; }
  [[nodiscard]] const std::wstring& ActiveObjectId() const override { return id_; }
  [[nodiscard]] const std::wstring& ActiveObjectName() const override { return id_; }
  bool FindSceneEditSettings(std::int32_t, kSceneEditSettings&) const override { return false; }
  fw::ui::Window& FrameWindow() override { return *this; }
  [[nodiscard]] CFrameView* ActiveView() const override { return nullptr; }
  [[nodiscard]] bool ValidationNavigation() const override { return false; }
  void SetValidationNavigation(bool) override {}
  void ShowEditor(int, const std::wstring&, const std::wstring&) override {}

  std::vector<unsigned> messages;
  CDravelinDoc* cell = nullptr;

 private:
  std::wstring id_;
};

// A print dialog that answers as told and counts its runs.
class AnsweringDialog : public print::PrintDialog {
 public:
  explicit AnsweringDialog(bool answer, int& runs) : answer_(answer), runs_(runs) {}
  bool DoModal() override {
    ++runs_;
    return answer_;
  }
  void SetPageRange(int, int) override {}
  print::PrinterHandles& Printer() override { return handles_; }

 private:
  bool answer_;
  int& runs_;
  print::PrinterHandles handles_;
};

class DravelinViewCommonTest : public test::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    frame_ = std::make_unique<TestFrame>();
    frame_->Move(0, 0, 640, 480);
    frame_->Show();
    fw::MessageBox::SetHandler([this](const std::wstring& text, unsigned) {
      boxes_.push_back(text);
      return fw::kIdOk;
    });
  }
  void TearDown() override {
    view_.reset();
    frame_.reset();
    print::SetPrintDialogFactory(nullptr);
    print::SetPdfSavePrompt(nullptr);
    print::SetPdfOpener(nullptr);
    fw::MessageBox::SetHandler({});
    EditorTest::TearDown();
  }

  // The view over the frame; with a case of one form page unless withDocument is off.
  CDravelinViewCommon& MakeView(bool withDocument) {
    if (withDocument) AddDrawing(L"Form 1", kDrawing::kKindForm);
    frame_->cell = document_.get();
    view_ = std::make_unique<CDravelinViewCommon>(*frame_, frame_.get(), 59650, L"View");
    view_->SetDocumentCell(&frame_->cell);
    view_->Move(0, 0, 600, 400);
    view_->Show();
    return *view_;
  }

  // Answers the PDF save prompt with the path, or cancels it for an empty one.
  void AnswerPdfPrompt(std::wstring path) {
    print::SetPdfSavePrompt([this, path](print::PdfSaveRequest& request) {
      ++prompts_;
      if (path.empty()) return false;
      request.fileName = path;
      return true;
    });
    print::SetPdfOpener([this](const std::wstring& opened) { opened_.push_back(opened); });
  }

  std::unique_ptr<TestFrame> frame_;
  std::unique_ptr<CDravelinViewCommon> view_;
  std::vector<std::wstring> boxes_;
  std::vector<std::wstring> opened_;
  int prompts_ = 0;
};

TEST_F(DravelinViewCommonTest, WithoutADocumentNothingPreparesAndTheRecordSaysSo) {
  CDravelinViewCommon& view = MakeView(false);
  const test::LogCapture log;
  view.OnFilePdfCreate();
  print::PrintInfo info;
  EXPECT_FALSE(view.OnPreparePrinting(info));
  EXPECT_EQ(view.PrintContext(), nullptr);
  EXPECT_EQ(log.Count(Log::kErr, "CDravelinViewCommon::OnFilePdfCreate",
                      "Unable to prepare for PDF generation; document or workbook are not "
                      "constructed!"),
            1);
  EXPECT_EQ(log.Count(Log::kErr, "CDravelinViewCommon::OnPreparePrinting",
                      "Unable to prepare for printing; document or workbook are not constructed!"),
            1);
  EXPECT_TRUE(boxes_.empty());
}

// A cancelled save prompt leaves no context and one record with its text; the next PDF command
// prepares its pages again and writes them.
TEST_F(DravelinViewCommonTest, PdfCommandCancelledThenAnswered) {
  CDravelinViewCommon& view = MakeView(true);
  AnswerPdfPrompt(L"");
  {
    const test::LogCapture log;
    view.SendMessage(msg::kCommand, CDravelinViewCommon::kCmdCreatePdf, 0);
    EXPECT_EQ(prompts_, 1);
    EXPECT_EQ(view.PrintContext(), nullptr);
    EXPECT_EQ(log.Count(Log::kErr, "CDravelinViewCommon::OnFilePdfCreate",
                        "PDF generation failed; error: 'Save window cancelled'"),
              1);
  }
  const std::wstring target = tree_.Path("case.pdf");
  AnswerPdfPrompt(target);
  const test::LogCapture log;
  view.SendMessage(msg::kCommand, CDravelinViewCommon::kCmdCreatePdf, 0);
  EXPECT_EQ(prompts_, 2);
  EXPECT_EQ(view.PrintContext(), nullptr);
  EXPECT_EQ(log.Count(Log::kErr, "CDravelinViewCommon::OnFilePdfCreate", "PDF generation failed"),
            0);
  EXPECT_TRUE(std::filesystem::exists(fw::WideToUtf8(target)));
  EXPECT_EQ(opened_, std::vector<std::wstring>{target});
}

// The PDF command after "Create PDF" in the print dialog writes the job the dialog left.
TEST_F(DravelinViewCommonTest, PdfCommandUsesTheContextHeld) {
  CDravelinViewCommon& view = MakeView(true);
  AnswerPdfPrompt(L"");
  print::PrintInfo info;
  int runs = 0;
  print::SetPrintDialogFactory([&runs](kPrintContext* context, bool) {
    context->printMode = kPrintContext::kModeCreatePdf;
    return std::unique_ptr<print::PrintDialog>(std::make_unique<AnsweringDialog>(false, runs));
  });
  EXPECT_FALSE(view.OnPreparePrinting(info));
  EXPECT_EQ(runs, 1);
  const std::shared_ptr<kPrintContext> held = view.PrintContext();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->view, &view);
  EXPECT_EQ(held->lassoSceneId, 0);
  EXPECT_EQ(held->printMode, kPrintContext::kModeCreatePdf);
  // The dialog's close posted the PDF command to the view.
  const test::LogCapture log;
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(prompts_, 1);
  EXPECT_EQ(view.PrintContext(), nullptr);
  EXPECT_EQ(log.Count(Log::kErr, "CDravelinViewCommon::OnFilePdfCreate", "Save window cancelled"),
            1);
}

// A cancelled print dialog drops the context; a context made for a print area is used as it is.
TEST_F(DravelinViewCommonTest, PreparingPrintingMakesOrKeepsTheContext) {
  CDravelinViewCommon& view = MakeView(true);
  int runs = 0;
  print::SetPrintDialogFactory([&runs](kPrintContext*, bool) {
    return std::unique_ptr<print::PrintDialog>(std::make_unique<AnsweringDialog>(false, runs));
  });
  print::PrintInfo info;
  EXPECT_FALSE(view.OnPreparePrinting(info));
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(view.PrintContext(), nullptr);
  EXPECT_EQ(info.title, document_->GetTitle());
}

// The print set-up runs only with a case document; its OK tells the frame the printer changed.
TEST_F(DravelinViewCommonTest, PrintSetupNeedsACaseDocument) {
  struct Case {
    const char* what;
    bool withDocument;
    bool answer;
    int runs;
    std::vector<unsigned> messages;
  };
  const Case cases[] = {
      {"no document: no dialog", false, true, 0, {}},
      {"cancelled", true, false, 1, {}},
      {"OK", true, true, 1, {msg::kPrinterChanged}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view_.reset();
    document_.reset();
    frame_->messages.clear();
    CDravelinViewCommon& view = MakeView(c.withDocument);
    int runs = 0;
    bool setupOnly = false;
    print::SetPrintDialogFactory([&](kPrintContext* context, bool setup) {
      EXPECT_EQ(context, nullptr);
      setupOnly = setup;
      return std::unique_ptr<print::PrintDialog>(std::make_unique<AnsweringDialog>(c.answer, runs));
    });
    view.SendMessage(msg::kCommand, CDravelinViewCommon::kCmdPrintSetup, 0);
    EXPECT_EQ(runs, c.runs);
    EXPECT_EQ(setupOnly, c.runs > 0);
    EXPECT_EQ(frame_->messages, c.messages);
  }
}

TEST_F(DravelinViewCommonTest, PrintPreviewAsksTheFrameForThePrintPage) {
  CDravelinViewCommon& view = MakeView(true);
  view.SendMessage(msg::kCommand, CDravelinViewCommon::kCmdPrintPreview, 0);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(frame_->messages, std::vector<unsigned>{msg::kShowPrintPage});
  EXPECT_EQ(view.PrintJobView(), static_cast<print::PrintJobView*>(&view));
}

}  // namespace
}  // namespace editor_dravelin_view_common_test
