// The image export options dialog over its template and the English strings: the ranges checked
// on OK in their order, the hidden quality of the first file type, the quality's steps, the
// resolution choices; and the export save dialog's options from the settings and back.
#include "frame/ImageExportDlg.h"

#include <gtest/gtest.h>

#include <QToolButton>
#include <QWidget>

#include <string>
#include <vector>

#include "frame/FileDlgExportDgm.h"
#include "fw/core/MessageBox.h"
#include "fw/ui/WindowMessages.h"
#include "settings/SettingKeysExport.h"
#include "support/EnglishLibrary.h"

namespace frame_image_export_dlg_test {
namespace {

// Makes OnOK callable from the tests, so they can confirm the dialog directly without running it
// modally.
class Probe final : public CImageExportDlg {
 public:
  using CImageExportDlg::OnOK;
};

// Collects the text of each message box in boxes_, so a test can tell which check refused the
// input, or that none did.
class ImageExportDlgTest : public test::EnglishLibraryTest {
 protected:
  void SetUp() override {
    test::EnglishLibraryTest::SetUp();
    // Answering OK at once keeps a refused value from blocking the test on a real box. The handler
    // captures this fixture, so TearDown has to remove it before the fixture goes.
    fw::MessageBox::SetHandler([this](const std::wstring& text, unsigned) {
      boxes_.push_back(text);
      return fw::kIdOk;
    });
  }
  void TearDown() override {
    fw::MessageBox::SetHandler(nullptr);
    // The runner is shared by all save dialogs, so one left installed would carry over into the
    // next test.
    FileDlgExportDgm::SetOptionsRunner(nullptr);
    test::EnglishLibraryTest::TearDown();
  }
  // A dialog on its template, as the export's save dialog fills it.
  void Open(Probe& dialog, int fileType = 1) {
    // The members are filled before Create, which carries them into the controls. A member changed
    // later needs UpdateData(false) to show.
    dialog.fileTypeIndex = fileType;
    dialog.width = 1200;
    dialog.height = 900;
    dialog.margin = 10;
    dialog.resolutionChoice = CImageExportDlg::kMedium;
    dialog.qualityText = L".75";
    dialog.includeMarkers = 1;
    // A failed assertion here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(dialog.Create(nullptr));
  }
  void Pump() {
    // Several rounds also deliver messages that were posted while earlier ones were handled.
    for (int i = 0; i < 3; ++i) app_->PumpMessages();
  }
  std::vector<std::wstring> boxes_;
};

TEST_F(ImageExportDlgTest, SizesAndQualityAreCheckedInOrderAndTheFirstFailureIsReported) {
  struct Case {
    const char* name;
    std::wstring width, height, margin, quality;
    std::wstring box;  // empty: accepted
    unsigned focus;
  };
  const std::wstring widthBox =
      L"Please correct the Width setting using a value between 100 and 10000";
  // The rows sit on the edges of the ranges: 99 and 10001 are refused as widths, 100 and 10000
  // pass. Some rows hold two bad values to prove the order: height 50 with margin -1 reports only
  // the height. An empty quality is refused, but a word such as "good" is accepted.
  const std::vector<Case> cases{
      {"width 99", L"99", L"900", L"10", L".5", widthBox, CImageExportDlg::kEditWidth},
      {"width 10001", L"10001", L"900", L"10", L".5", widthBox, CImageExportDlg::kEditWidth},
      {"width no number", L"wide", L"50", L"10", L".5", widthBox, CImageExportDlg::kEditWidth},
      {"height after width", L"100", L"50", L"-1", L".5",
       L"Please correct the Height setting using a value between 100 and 10000",
       CImageExportDlg::kEditHeight},
      {"margin 5001", L"10000", L"100", L"5001", L".5",
       L"Please correct the Margin setting using a value between 0 and 5000",
       CImageExportDlg::kEditMargin},
      {"quality 1.5", L"100", L"100", L"0", L"1.5",
       L"Please correct the JPEG Quality setting using a value between 0 and 1",
       CImageExportDlg::kEditQuality},
      {"quality empty", L"100", L"100", L"0", L"",
       L"Please correct the JPEG Quality setting using a value between 0 and 1",
       CImageExportDlg::kEditQuality},
      {"margin 0 and quality no number", L"100", L"10000", L"0", L"good", L"", 0},
  };
  for (const Case& c : cases) {
    boxes_.clear();
    // A new dialog for each row, because OK changes the members that the next row expects at their
    // starting values.
    Probe dialog;
    Open(dialog);
    dialog.SetItemText(CImageExportDlg::kEditWidth, c.width);
    dialog.SetItemText(CImageExportDlg::kEditHeight, c.height);
    dialog.SetItemText(CImageExportDlg::kEditMargin, c.margin);
    dialog.SetItemText(CImageExportDlg::kEditQuality, c.quality);
    dialog.OnOK();
    // Pending messages are handled before the focus is read.
    Pump();
    if (c.box.empty()) {
      EXPECT_TRUE(boxes_.empty()) << c.name;
      EXPECT_EQ(dialog.width, 100) << c.name;
      EXPECT_EQ(dialog.height, 10000) << c.name;
      EXPECT_EQ(dialog.margin, 0) << c.name;
      // Open chose the medium resolution, which OK turns into 150.
      EXPECT_EQ(dialog.resolution, 150) << c.name;
    } else {
      // Exactly one box, even where a later field is wrong too. The quality is checked after the
      // sizes were taken, so those rows are left out of the check that the width is still 1200.
      EXPECT_EQ(boxes_, std::vector<std::wstring>{c.box}) << c.name;
      EXPECT_EQ(dialog.FocusedField(), c.focus) << c.name;
      // Sizes are taken only when all three pass.
      if (c.focus != CImageExportDlg::kEditQuality) EXPECT_EQ(dialog.width, 1200) << c.name;
    }
    // The quality text is taken at the start of OK.
    EXPECT_EQ(dialog.qualityText, c.quality) << c.name;
  }
}

TEST_F(ImageExportDlgTest, TheFirstFileTypeHidesTheQualityAndLeavesItUnchecked) {
  Probe dialog;
  Open(dialog, 0);
  EXPECT_FALSE(dialog.IsItemVisible(CImageExportDlg::kEditQuality));
  EXPECT_FALSE(dialog.IsItemVisible(CImageExportDlg::kQualityGroup));
  // A quality of 7 is outside 0 to 1 and would be refused for file type 1; here OK must raise no
  // box.
  dialog.SetItemText(CImageExportDlg::kEditQuality, L"7");
  dialog.OnOK();
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(dialog.width, 1200);
  Probe jpeg;
  Open(jpeg, 1);
  EXPECT_TRUE(jpeg.IsItemVisible(CImageExportDlg::kEditQuality));
}

TEST_F(ImageExportDlgTest, ArrowsStepTheSizesAndTheQuality) {
  Probe dialog;
  Open(dialog);
  EXPECT_EQ(dialog.GetItemText(CImageExportDlg::kEditQuality), L".75");
  // The quality position starts at 7: one step up is 0.8, written with two decimals.
  EXPECT_TRUE(dialog.StepSpin(CImageExportDlg::kSpinQuality, 1));
  EXPECT_EQ(dialog.GetItemText(CImageExportDlg::kEditQuality), L"0.80");
  // From 0.80 the two steps lead to 0.90 and 1.00. That is the top, so the next step answers false
  // and leaves the text alone.
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(dialog.StepSpin(CImageExportDlg::kSpinQuality, 1));
  EXPECT_FALSE(dialog.StepSpin(CImageExportDlg::kSpinQuality, 1));
  EXPECT_EQ(dialog.GetItemText(CImageExportDlg::kEditQuality), L"1.00");
  // Width steps by 100 and stops at its limits; the margin by 10.
  EXPECT_EQ(dialog.GetItemText(CImageExportDlg::kEditWidth), L"1200");
  EXPECT_TRUE(dialog.StepSpin(CImageExportDlg::kSpinWidth, 1));
  EXPECT_EQ(dialog.GetItemText(CImageExportDlg::kEditWidth), L"1300");
  // A full step down from 150 would give 50, so the value stops at the minimum of 100. It still
  // moved, hence true; the following step cannot move it and answers false.
  dialog.SetItemText(CImageExportDlg::kEditWidth, L"150");
  EXPECT_TRUE(dialog.StepSpin(CImageExportDlg::kSpinWidth, -1));
  EXPECT_EQ(dialog.GetItemText(CImageExportDlg::kEditWidth), L"100");
  EXPECT_FALSE(dialog.StepSpin(CImageExportDlg::kSpinWidth, -1));
  EXPECT_TRUE(dialog.StepSpin(CImageExportDlg::kSpinMargin, 1));
  EXPECT_EQ(dialog.GetItemText(CImageExportDlg::kEditMargin), L"20");
  // The arrows reach the dialog as its message.
  dialog.SendMessage(fw::ui::msg::kUpDownDelta, CImageExportDlg::kSpinHeight, 1);
  EXPECT_EQ(dialog.GetItemText(CImageExportDlg::kEditHeight), L"1000");
  // The template's up-down control: its arrow buttons send that message.
  QWidget* arrows = dialog.Item(CImageExportDlg::kSpinHeight);
  ASSERT_NE(arrows, nullptr);
  auto* down = arrows->findChild<QToolButton*>(QStringLiteral("down"));
  ASSERT_NE(down, nullptr);
  // The click is handled before it returns, so the height is back from 1000 to 900 without pumping
  // messages.
  down->click();
  EXPECT_EQ(dialog.GetItemText(CImageExportDlg::kEditHeight), L"900");
}

TEST_F(ImageExportDlgTest, ResolutionChoicesGiveTheirPixelsPerInch) {
  const std::vector<std::pair<int, int>> choices{
      {CImageExportDlg::kHigh, 300}, {CImageExportDlg::kMedium, 150}, {CImageExportDlg::kLow, 75}};
  for (const auto& [choice, ppi] : choices) {
    Probe dialog;
    Open(dialog);
    dialog.resolutionChoice = choice;
    // The choice was changed after Create, so it must be written to the controls; OK would
    // otherwise read the medium choice back from them.
    ASSERT_TRUE(dialog.UpdateData(false));
    dialog.OnOK();
    EXPECT_EQ(dialog.resolution, ppi) << choice;
  }
  // The way back from a stored value is not exact: 100 shares the low choice with 75, and 200,
  // which matches no choice, falls to high.
  const std::vector<std::pair<int, int>> settings{{300, 0}, {150, 1}, {100, 2}, {75, 2}, {200, 0}};
  for (const auto& [ppi, choice] : settings) EXPECT_EQ(ExportResolutionChoice(ppi), choice) << ppi;
}

TEST_F(ImageExportDlgTest, TheSaveDialogTakesBackOnlyConfirmedOptions) {
  // 100 is stored on purpose as a value no choice gives: it opens as Low, and confirming Low must
  // turn it into 75.
  ASSERT_TRUE(setting::kExportResolution.Set(100));
  ASSERT_TRUE(setting::kExportJpegQuality.Set(L".5"));
  FileDlgExportDgm dialog(L"", true);
  ASSERT_TRUE(dialog.HasDialogObject());
  EXPECT_DOUBLE_EQ(dialog.jpegQuality, 0.5);
  // The starting width is remembered instead of written as a number, since the test does not set
  // it.
  const int width = dialog.width;
  int seenChoice = -1;
  std::wstring seenQuality;
  // Cancelled: nothing changes.
  FileDlgExportDgm::SetOptionsRunner([&](CImageExportDlg& options) {
    seenChoice = options.resolutionChoice;
    seenQuality = options.qualityText;
    // Changes the options before cancelling, so the test proves that the edit is dropped.
    options.width = 4000;
    return CImageExportDlg::kIdCancel;
  });
  dialog.RunOptions();
  EXPECT_EQ(seenChoice, CImageExportDlg::kLow);
  EXPECT_EQ(seenQuality, L".5");
  EXPECT_EQ(dialog.width, width);
  // Confirmed without a change: Low gives 75.
  FileDlgExportDgm::SetOptionsRunner([](CImageExportDlg& options) {
    // The answer -1 is neither OK nor Cancel and marks a dialog that could not be created.
    if (!options.Create(nullptr)) return -1;
    // Sends the OK button's command so that the dialog's own OK handling runs and works out the
    // resolution; returning kIdOk alone would skip it.
    options.SendMessage(
        fw::ui::msg::kCommand,
        fw::ui::msg::MakeWParam(CImageExportDlg::kIdOk, fw::ui::msg::kButtonClicked));
    return CImageExportDlg::kIdOk;
  });
  dialog.RunOptions();
  EXPECT_EQ(dialog.resolution, 75);
  EXPECT_DOUBLE_EQ(dialog.jpegQuality, 0.5);
}

}  // namespace
}  // namespace frame_image_export_dlg_test
