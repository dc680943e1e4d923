// Attaching forms to the form entry window: a missing id leaves it empty and unscrollable, a
// valid one binds the page with one editor per editable-kind item in layer order, a read-only
// case shows its values without editors, and direct and buffered painting give the same
// pixels.
#include <gtest/gtest.h>

#include <QImage>

#include "FormEntryFixture.h"
#include "FormEntryHost.h"

namespace formviews_wnd_form_entry_attach_test {
namespace {

using test::FormEntryFixture;
using test::FormEntryHost;

// Repaints the form and returns the widget's picture. The fixed pixel format makes two grabs
// comparable with == and gives the pixel counter plain RGB values.
QImage Grab(FormEntryHost& host) {
  host.Form().Invalidate();
  host.Form().UpdateWindow();
  FormEntryHost::Pump();
  return host.FormWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Counts painted pixels on the white ground. The mask drops the alpha byte, so an opaque white of
// 0xFFFFFFFF counts as white.
int NonWhitePixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ++count;
  return count;
}

// The range includes both ends: 0 to 99 with a page of 100 has 100 positions and nothing to
// scroll, while a page of 60 leaves some. The second test covers a range of one position with a
// page of 0, which the first would call scrollable.
bool NothingToScroll(const fw::ui::ScrollBar& bar) {
  const fw::ui::ScrollInfo info = bar.GetScrollInfo();
  return info.max - info.min + 1 <= static_cast<int>(info.page) || info.max == info.min;
}

TEST(WndFormEntryAttach, AMissingIdLeavesAnEmptyWindowAndAValidOneThenBinds) {
  test::RecordingEditors editors;
  FormEntryFixture fixture;
  FormEntryHost host;
  ASSERT_TRUE(host.Created());

  // An id well past the form's own finds no drawing. Open then returns 0, and everything the
  // window reports must be empty.
  EXPECT_EQ(host.Open(fixture.Document(), fixture.FormId() + 1000), 0);
  EXPECT_EQ(host.Form().Qry_FormDrawing(), nullptr);
  EXPECT_TRUE(host.Form().Editors().empty());
  EXPECT_EQ(host.Form().FocusedIndex(), -1);
  EXPECT_EQ(host.Form().Context().drawing, nullptr);
  EXPECT_TRUE(NothingToScroll(host.HBar()));
  EXPECT_TRUE(NothingToScroll(host.VBar()));
  EXPECT_EQ(NonWhitePixels(Grab(host)), 0);
  EXPECT_TRUE(editors.calls.begins.empty());
  EXPECT_EQ(host.Form().RegisteredDropTarget(), nullptr);
  int formId = -1;
  // Filled beforehand to show that a failing query resets both results instead of leaving the
  // caller's old values.
  std::vector<std::uint32_t> path{1, 2};
  EXPECT_FALSE(host.Form().Qry_FocusedItemPath(formId, path));
  EXPECT_EQ(formId, 0);
  EXPECT_TRUE(path.empty());

  // Uses the same host, so the failed attempt must not have left anything that hinders a good one.
  EXPECT_EQ(host.Open(fixture), 1);
  EXPECT_EQ(host.Form().Qry_FormDrawing(), &fixture.Form());
  EXPECT_EQ(host.Form().PageRect(), fixture.Sheet());
  EXPECT_FALSE(NothingToScroll(host.VBar()));
  // The linked text makes no editor; the rest do, in layer order.
  std::vector<std::wstring> names;
  for (const auto& editor : host.Form().Editors()) names.push_back(editor->Name());
  std::vector<std::wstring> expected;
  for (const std::wstring& name : FormEntryFixture::kItemNames)
    if (name != L"Linked") expected.push_back(name);
  EXPECT_EQ(names, expected);
  for (std::size_t i = 0; i < host.Form().Editors().size(); ++i)
    EXPECT_EQ(host.Form().Editors()[i]->Index(), static_cast<int>(i));
  // The view's 1751 with index 0 opened the first editor.
  EXPECT_EQ(editors.calls.BeginNames(), std::vector<std::wstring>{L"Name"});
  EXPECT_EQ(host.Form().FocusedIndex(), 0);
  EXPECT_TRUE(host.Form().Qry_FocusedItemPath(formId, path));
  EXPECT_EQ(formId, fixture.FormId());
  EXPECT_EQ(path, host.Form().Editors()[0]->ItemPath());
  EXPECT_NE(host.Form().Qry_Workbook(), nullptr);
  // The drop target is registered and refuses drags until the symbol drop exists.
  ASSERT_EQ(host.Form().RegisteredDropTarget(), &host.Form().DropTarget());
  fw::ui::DataObject data;
  EXPECT_EQ(host.Form().RegisteredDropTarget()->OnDragEnter(data, 0, fw::Point{10, 10}),
            fw::ui::DropEffect::kNone);
  EXPECT_FALSE(host.Form().RegisteredDropTarget()->OnDrop(data, fw::ui::DropEffect::kCopy,
                                                          fw::Point{10, 10}));

  host.Form().DetachForm();
  EXPECT_EQ(host.Form().Qry_FormDrawing(), nullptr);
  EXPECT_EQ(host.Form().Document(), nullptr);
  EXPECT_TRUE(host.Form().Editors().empty());
  EXPECT_EQ(host.Form().Qry_Workbook(), nullptr);
  // Control ids start over after detaching, so the next form does not continue the numbers of the
  // last.
  EXPECT_EQ(host.Form().NextControlId(), 1100);
}

TEST(WndFormEntryAttach, AnEmptyPageShowsAtZoomOneWithNothingToScroll) {
  test::RecordingEditors editors;
  FormEntryFixture fixture;
  const std::int32_t empty = fixture.AddEmptyForm();
  FormEntryHost host;
  // A form that scrolls comes first, so the empty page has an old scroll range to get rid of.
  ASSERT_EQ(host.Open(fixture), 1);
  ASSERT_FALSE(NothingToScroll(host.VBar()));
  EXPECT_EQ(host.Open(fixture.Document(), empty), 1);
  EXPECT_NEAR(host.Form().Dc().zoom, 1.0, 1e-3);
  EXPECT_TRUE(NothingToScroll(host.HBar()));
  EXPECT_TRUE(NothingToScroll(host.VBar()));
  EXPECT_TRUE(host.Form().Editors().empty());
}

TEST(WndFormEntryAttach, AnAttachmentGuidThatMatchesNothingFindsNoForm) {
  test::RecordingEditors editors;
  FormEntryFixture fixture;
  FormEntryHost host;
  // The form id is valid, so only the guid can make the lookup fail; the form is not taken from
  // the case itself instead.
  EXPECT_EQ(host.Open(fixture.Document(), fixture.FormId(), true, L"{no-such-attachment}"), 0);
  EXPECT_EQ(host.Form().Qry_FormDrawing(), nullptr);
}

TEST(WndFormEntryAttach, AReadOnlyCaseShowsValuesButOpensNoEditor) {
  test::RecordingEditors editors;
  FormEntryFixture fixture(true);
  // Set on the item directly, since the read-only form offers no editor to type into.
  fixture.Item(L"Name")->SetItemText(L"Smith");
  FormEntryHost host;
  EXPECT_EQ(host.Open(fixture), 1);
  EXPECT_TRUE(host.Form().Editors().empty());
  EXPECT_GT(NonWhitePixels(Grab(host)), 0);

  // The item's rectangle is in page units and the click needs window pixels, so it is converted
  // and its middle is hit. The click and the Tab key are both tried, and neither may begin an
  // editor.
  const fw::Rect name = host.Form().ToDeviceRect(fixture.ItemRect(L"Name"));
  QTest::mouseClick(host.FormWidget(), Qt::LeftButton, Qt::NoModifier,
                    QPoint((name.left + name.right) / 2, (name.top + name.bottom) / 2));
  host.Form().SetFocus();
  QTest::keyClick(host.FormWidget(), Qt::Key_Tab);
  FormEntryHost::Pump();
  EXPECT_TRUE(editors.calls.begins.empty());
  EXPECT_EQ(host.Form().FocusedIndex(), -1);
}

TEST(WndFormEntryAttach, DirectAndBufferedPaintingGiveTheSamePixels) {
  test::RecordingEditors editors;
  FormEntryFixture fixture;
  fixture.Item(L"Name")->SetItemText(L"Smith");
  fixture.Item(L"Notes")->SetItemText(L"Line one\nLine two");
  FormEntryHost host;
  ASSERT_EQ(host.Open(fixture), 1);
  // Opening the form also opened its first editor. It is closed so that both pictures show only
  // what the page paints.
  host.Form().CloseActiveEditor();

  fixture.Globals().offscreenDrawing = 0;
  const QImage direct = Grab(host);
  fixture.Globals().offscreenDrawing = 1;
  const QImage buffered = Grab(host);
  // Two blank pictures would be equal as well, so the direct one must contain something first.
  ASSERT_GT(NonWhitePixels(direct), 0);
  EXPECT_EQ(direct, buffered);
  // A second buffered paint reuses the buffer and paints the same again.
  EXPECT_EQ(Grab(host), buffered);
}

}  // namespace
}  // namespace formviews_wnd_form_entry_attach_test
