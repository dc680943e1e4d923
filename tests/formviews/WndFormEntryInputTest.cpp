// What the form entry window hands to the drawing and what it paints itself: mouse events of
// the form kinds (a click on an editable item opens its editor instead), editor commands, the
// test-data fill through the form and on to the next one, the focus frame, the shared controls,
// and a form in an attachment's workbook.
#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <string>
#include <vector>

#include "FormEntryFixture.h"
#include "FormEntryHost.h"
#include "model/cmd/Event.h"

namespace formviews_wnd_form_entry_input_test {
namespace {

namespace msg = fw::ui::msg;
using test::FormEntryFixture;
using test::FormEntryHost;

// A layer that keeps the kinds of the mouse events and the command ids that reach it.
class HearingLayer : public kLayer {
 public:
  using kLayer::kLayer;
  int Ntfy_mouseClick(event_mouse& event, kCmdMachine&) override {
    kinds.push_back(event.kind);
    return 0;
  }
  int Ntfy_event(kEvent& event, kCmdMachine& machine) override {
    if (auto* command = dynamic_cast<event_cmd*>(&event)) commands.push_back(command->commandId);
    return kLayer::Ntfy_event(event, machine);
  }
  std::vector<int> kinds;
  std::vector<int> commands;
};

class WndFormEntryInput : public ::testing::Test {
 protected:
  void SetUp() override {
    layer_ = static_cast<HearingLayer*>(
        fixture_.Form().AddLayer(std::make_unique<HearingLayer>(L"Hearing")));
    fixture_.Form().ActivateLayer(L"Hearing", nullptr);
    ASSERT_EQ(host_.Open(fixture_), 1);
  }
  // A point of the page outside every item: the left margin beside the first item.
  [[nodiscard]] QPoint Margin() {
    const fw::Rect name = host_.Form().ToDeviceRect(fixture_.ItemRect(L"Name"));
    return QPoint(name.left / 2, (name.top + name.bottom) / 2);
  }

  test::RecordingEditors editors_;
  FormEntryFixture fixture_;
  FormEntryHost host_;
  HearingLayer* layer_ = nullptr;
};

TEST_F(WndFormEntryInput, MouseInputReachesTheDrawingAsFormEvents) {
  QWidget* widget = host_.FormWidget();
  QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, Margin());
  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, Margin());
  // A second release without a press between them is dropped.
  host_.Form().SendMessage(msg::kLButtonUp, 0, msg::MakeLParam(Margin().x(), Margin().y()));
  QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, Margin());
  QTest::mouseClick(widget, Qt::RightButton, Qt::NoModifier, Margin());
  FormEntryHost::Pump();
  // Down, up, the double click and the right button's up; the extra release is not passed on.
  EXPECT_EQ(layer_->kinds, (std::vector<int>{17, 18, 19, 21}));
}

TEST_F(WndFormEntryInput, AClickOnAnEditableItemOpensItsEditorAndSendsNoEvent) {
  const fw::Point at = host_.EditorCentre(host_.EditorIndex(L"Digits"));
  QTest::mousePress(host_.FormWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
  FormEntryHost::Pump();
  EXPECT_TRUE(layer_->kinds.empty());
  EXPECT_EQ(editors_.calls.BeginNames().back(), L"Digits");
  EXPECT_TRUE(host_.Form().HasFocus());
}

TEST_F(WndFormEntryInput, EditorCommandsGoToTheDrawing) {
  for (const unsigned id : {33009u, 36001u, 36249u}) host_.Form().ExecuteCommand(id);
  EXPECT_EQ(layer_->commands, (std::vector<int>{33009, 36001, 36249}));
  // Row commands come later: they are taken and reach nothing.
  host_.Form().ExecuteCommand(40110);
  EXPECT_EQ(layer_->commands.size(), 3u);
}

TEST_F(WndFormEntryInput, TestDataFillsEveryEditableItemAndGoesOnToTheNextForm) {
  fixture_.Globals().formDesignerEnabled = [] { return true; };
  host_.Form().PostMessage(msg::kFormTestData, 0, 7);
  FormEntryHost::Pump();
  for (int i = 0; i < 40 && host_.HeardOf(msg::kFrameLeaveForm).empty(); ++i) FormEntryHost::Pump();
  const auto left = host_.HeardOf(msg::kFrameLeaveForm);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].wParam, 1u);
  EXPECT_EQ(left[0].lParam, (7 << 16) + 1835);
  // Each editable editor was opened in turn; the texts got a sample value.
  std::vector<std::wstring> expected;
  for (const auto& editor : host_.Form().Editors())
    if (editor->IsEditable()) expected.push_back(editor->Name());
  EXPECT_EQ(editors_.calls.BeginNames(), expected);
  EXPECT_FALSE(fixture_.Item(L"Name")->Qry_Text().empty());
  EXPECT_TRUE(fixture_.Item(L"Locked")->Qry_Text().empty());
}

TEST_F(WndFormEntryInput, TestDataDoesNothingOutsideAnnotationMode) {
  host_.Form().SendMessage(msg::kFormTestData, 0, 7);
  FormEntryHost::Pump();
  EXPECT_TRUE(host_.HeardOf(msg::kFrameLeaveForm).empty());
  EXPECT_TRUE(fixture_.Item(L"Name")->Qry_Text().empty());
}

int BluePixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == 0x0000FF) ++count;
  return count;
}

TEST_F(WndFormEntryInput, AFocusedCheckBoxGetsABlueDottedFrameWhileTheWindowHasTheFocus) {
  const auto paint = [this] {
    host_.Form().Invalidate();
    host_.Form().UpdateWindow();
    FormEntryHost::Pump();
    return host_.FormWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  };
  host_.Form().SetFocus();
  EXPECT_EQ(BluePixels(paint()), 0);  // the text editor has no frame
  host_.Form().PostMessage(msg::kFormActivateEditor, host_.EditorIndex(L"Agree"), 0);
  FormEntryHost::Pump();
  host_.Form().SetFocus();
  const QImage framed = paint();
  const fw::Rect box = host_.Form().ToDeviceRect(fixture_.ItemRect(L"Agree"));
  const int blue = BluePixels(framed);
  // Dotted: about half of the outline's pixels.
  EXPECT_GT(blue, (box.Width() + box.Height()) / 2);
  EXPECT_LT(blue, 2 * (box.Width() + box.Height()) + 8);
  EXPECT_EQ(framed.pixel((box.left + box.right) / 2, box.top) & 0xFFFFFF, 0x0000FFu);
}

TEST_F(WndFormEntryInput, TheSharedControlsComeWithTheFirstEditorsAndStay) {
  kFormCtrlCheckbox* checkbox = host_.Form().CheckBox();
  EXPECT_NE(checkbox, nullptr);
  EXPECT_NE(host_.Form().MonthCal(), nullptr);
  EXPECT_NE(host_.Form().TranspBtn(), nullptr);
  ASSERT_EQ(host_.Open(fixture_), 1);
  EXPECT_EQ(host_.Form().CheckBox(), checkbox);
}

TEST(WndFormEntryAttachment, AFormInAnAttachmentsWorkbookIsFoundByItsGuid) {
  test::RecordingEditors editors;
  FormEntryFixture fixture;
  const std::int32_t formId = fixture.AddAttachmentForm(L"{A1B2}");
  FormEntryHost host;
  EXPECT_EQ(host.Open(fixture.Document(), formId, true, L"{A1B2}"), 1);
  ASSERT_NE(host.Form().Qry_FormDrawing(), nullptr);
  EXPECT_EQ(host.Form().Qry_FormDrawing()->GetName(), L"Attachment Metadata");
  EXPECT_EQ(host.Form().AttachmentGuid(), L"{A1B2}");
  EXPECT_EQ(host.Form().Context().workbook, host.Form().Qry_Workbook());
  EXPECT_NE(host.Form().Context().workbook, fixture.Document().GetWorkbook());
}

TEST(WndFormEntryReadOnly, TheWorkbookOfAReadOnlyCaseIsAskedWithoutGreyLayers) {
  test::RecordingEditors editors;
  FormEntryFixture fixture(true);
  FormEntryHost host;
  ASSERT_EQ(host.Open(fixture), 1);
  host.Form().Dc().grayInactiveLayers = 1;
  EXPECT_EQ(host.Form().Qry_Workbook(), fixture.Document().GetWorkbook());
  EXPECT_EQ(host.Form().Dc().grayInactiveLayers, 0);
}

}  // namespace
}  // namespace formviews_wnd_form_entry_input_test
