// Tests of the backstage page framework: page set-up, activation with the frame's message,
// target selection, clearing of targets, layout of title, divider, subtitle and sub-dialogs,
// sub-dialog switching, the file prompt, the labels and the simple command sub-dialog; windows
// on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "frame/backstage/BackstagePage.h"
#include "fw/draw/DeviceContext.h"
#include "fw/ui/DocManager.h"
#include "fw/ui/UiTestApp.h"
#include "fw/ui/WindowMessages.h"
#include "support/LogFile.h"
#include "TestTreePaths.h"

namespace frame_backstage_page_test {
namespace {

namespace msg = fw::ui::msg;
using Item = CBackstageListBoxItem;

// The braces build FromXml's argument from the whole string. The optional result goes on
// unchanged, since the page and sub-dialog constructors take an optional themselves.
std::optional<fw::ui::DialogTemplate> Template(const std::string& xml) {
  return fw::ui::DialogTemplate::FromXml({xml.begin(), xml.end()});
}

// The list box's id 40586 is the one InitializePage's test looks up again: the page puts its own
// target list where this control lies. Without the control there would be no rectangle to compare
// with.
std::optional<fw::ui::DialogTemplate> PageTemplate() {
  return Template(
      R"(<dialog id="900" width="400" height="300" caption="Page">
  <control class="listbox" id="40586" x="10" y="40" width="100" height="200" style="tabstop"/>
</dialog>)");
}

// The template has the child style because a sub-dialog lives inside the page. Tests call this
// once per dialog, so each sub-dialog gets a template of its own.
std::optional<fw::ui::DialogTemplate> SubTemplate() {
  return Template(R"(<dialog id="901" width="100" height="50" style="child">
  <control class="static" id="10" x="0" y="0" width="100" height="10" text="Sub"/>
</dialog>)");
}

// A target that counts its deletions.
struct CountedTarget : Item::Target {
  // The counter belongs to the test's page and is held by reference, so the deletions of several
  // targets add up in one number. In the initialiser the outer name is the member and the inner
  // one the parameter.
  explicit CountedTarget(int& deleted) : deleted(deleted) {}
  ~CountedTarget() override { ++deleted; }
  int& deleted;
};

// Records what the page is told, in order, with the frame's messages.
std::vector<std::string> g_events;

// Writes the page's message into the same list that TestPage uses, so a test can compare the order
// of frame and page steps and not just whether they happened.
class Frame : public BackstageFrame {
 public:
  Frame() {
    window.SetMessageHandler(CBackstagePageBase::kStoreAllDiagrams,
                             [](std::uintptr_t, std::intptr_t) {
                               g_events.push_back("store diagrams");
                               return 0;
                             });
  }
  fw::ui::Window& FrameWindow() override { return window; }
  fw::ui::Window window;
};

// Stands in for the view and keeps the low word of each command it receives, which holds the
// command id. The handler captures this, so a Host has to stay at its address while its window can
// get messages.
class Host : public BackstageHost {
 public:
  Host() {
    window.SetMessageHandler(msg::kCommand, [this](std::uintptr_t wParam, std::intptr_t) {
      commands.push_back(msg::LowWord(wParam));
      return 1;
    });
  }
  fw::ui::Window& BackstageWindow() override { return window; }
  fw::ui::Window window;
  std::vector<unsigned> commands;
};

class TestPage : public CBackstagePageHasTargetsBase {
 public:
  TestPage() : CBackstagePageHasTargetsBase(PageTemplate()) {}

  // Clears before it fills, so a second activation replaces the targets instead of adding to them.
  // The clearing also comes before the check of populates, so a page that refuses to populate ends
  // with an empty list. The three items carry the values 10, 11 and 12, which appear later in the
  // "changed" events.
  bool PopulateTargets() override {
    g_events.push_back("populate");
    ClearTargets();
    if (!populates) return false;
    for (int i = 0; i < 3; ++i) {
      // The item is a local that ends with each pass, while its target lives on the heap and must
      // survive until the row is cleared. The deletion counts in ClearingDeletesEachTargetOnce
      // depend on that: no count may come from the local going out of scope.
      CBackstageListBoxItemSmall item(0, L"Target", 10 + i, new CountedTarget(deleted), L"");
      TargetList().AddItem(item, -1);
    }
    return true;
  }
  // Reads the item without a null check. That works because the page does not report a row that
  // has no item, which AUserSelectionTellsThePageAndARowWithoutItemDoesNot checks.
  void OnTargetChanged(CBackstageListBoxItem* item) override {
    g_events.push_back("changed " + std::to_string(item->value));
  }

  bool populates = true;
  int deleted = 0;
};

class BackstagePageTest : public ::testing::Test {
 protected:
  // The event list is global and outlives a single test, so entries left by an earlier test would
  // break the exact comparisons.
  void SetUp() override { g_events.clear(); }
  // The installed manager is global as well. Installing null keeps one test's manager from
  // answering the prompts of the next.
  void TearDown() override { fw::ui::DocManager::Install(nullptr); }
  // As a member of the fixture the application exists before a test body creates its first window
  // and is destroyed after the body's local windows are gone.
  std::unique_ptr<fw::ui::Application> app_ = test::MakeTestApp(true);
};

TEST_F(BackstagePageTest, InitializePageCreatesTheWindowsAndAnnouncesTheFirstTarget) {
  TestPage page;
  ASSERT_TRUE(page.Create(nullptr));
  ASSERT_TRUE(page.TargetList().HasWindow());
  CBackstageListBoxItemSmall first(0, L"First", 1, nullptr, L"");
  CBackstageListBoxItemSmall second(0, L"Second", 2, nullptr, L"");
  // The nulls are skipped and do not become empty rows: four entries give two rows, and row 0 is
  // the item with value 1.
  const Item* items[] = {nullptr, &first, nullptr, &second};
  ASSERT_TRUE(page.InitializePage(L"Title", L"Subtitle", items));

  // The single event shows that InitializePage selects and announces a target but does not call
  // PopulateTargets.
  EXPECT_EQ(g_events, (std::vector<std::string>{"changed 1"}));
  EXPECT_EQ(page.TargetList().GetCount(), 2);
  EXPECT_EQ(page.TargetList().GetCurSel(), 0);
  EXPECT_NE(page.TargetList().GetItem(0), &first);  // a copy
  EXPECT_TRUE(page.TitleLabel().HasWindow());
  EXPECT_EQ(page.TitleLabel().GetText(), L"Title");
  EXPECT_EQ(page.SubTitleLabel().GetText(), L"Subtitle");
  EXPECT_EQ(page.Divider().Widget()->width(), 1);
  EXPECT_EQ(page.ControlTheme(), 12);
  // The list takes the place of the template's control.
  EXPECT_EQ(page.TargetList().Widget()->parentWidget(), page.Widget());
  // The template's control stays in the dialog as a hidden placeholder, and the list takes over
  // its rectangle.
  EXPECT_EQ(page.TargetList().Widget()->geometry(), page.Item(40586)->geometry());
  EXPECT_TRUE(page.Item(40586)->isHidden());
  // White behind the controls.
  const QImage shot = page.Widget()->grab().toImage();
  // The point lies two pixels in from the lower right corner, away from the list and the labels,
  // so it shows the page's background.
  EXPECT_EQ(shot.pixelColor(shot.width() - 2, shot.height() - 2), QColor(Qt::white));
}

TEST_F(BackstagePageTest, ActivationStoresTheDiagramsFirstAndStartsOnTheFirstTarget) {
  struct Case {
    const char* name;
    bool withFrame;
    bool populates;
    std::vector<std::string> events;
    int selection;
  };
  // The frame's message has to come before the targets are rebuilt. A page without a frame leaves
  // that step out and still populates. When PopulateTargets returns false, nothing is announced
  // and the selection stays at -1.
  const Case cases[] = {
      {"with frame", true, true, {"store diagrams", "populate", "changed 10"}, 0},
      {"without frame", false, true, {"populate", "changed 10"}, 0},
      {"nothing to populate", true, false, {"store diagrams", "populate"}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_events.clear();
    // Declared before the page and so destroyed after it, which keeps the page's frame pointer
    // valid for the page's whole life.
    Frame frame;
    TestPage page;
    page.populates = c.populates;
    if (c.withFrame) page.SetFrame(&frame);
    ASSERT_TRUE(page.Create(nullptr));
    EXPECT_TRUE(page.OnSetActive());
    EXPECT_EQ(g_events, c.events);
    EXPECT_EQ(page.TargetList().GetCurSel(), c.selection);
  }
}

TEST_F(BackstagePageTest, AUserSelectionTellsThePageAndARowWithoutItemDoesNot) {
  TestPage page;
  ASSERT_TRUE(page.Create(nullptr));
  page.Widget()->show();
  ASSERT_TRUE(page.OnSetActive());
  // Drops the events of the activation, so that what follows comes from the click alone.
  g_events.clear();

  CBackstageListBox& list = page.TargetList();
  const fw::Rect third = list.GetItemRect(2);
  // The point is 5 pixels from the left and 2 below the top of row 2, so it falls inside the third
  // row, whose value is 10 + 2 = 12.
  list.SendMessage(msg::kLButtonDown, msg::kMkLButton, msg::MakeLParam(5, third.top + 2));
  EXPECT_EQ(g_events, (std::vector<std::string>{"changed 12"}));

  g_events.clear();
  // The row gets a null item. It is selected in the list and the page's handler is then called
  // directly; the handler must stop before OnTargetChanged, which would dereference the null.
  ASSERT_EQ(list.InsertRow(0, nullptr), 0);
  list.SetCurSel(0);
  page.OnTargetSelChange();
  EXPECT_TRUE(g_events.empty());
}

TEST_F(BackstagePageTest, ClearingDeletesEachTargetOnce) {
  TestPage page;
  ASSERT_TRUE(page.Create(nullptr));
  // The result tells whether there was anything to clear: false for an empty list, true further
  // down with three rows.
  EXPECT_FALSE(page.ClearTargets());
  EXPECT_EQ(page.deleted, 0);

  ASSERT_TRUE(page.OnSetActive());
  ASSERT_EQ(page.TargetList().GetCount(), 3);
  EXPECT_TRUE(page.ClearTargets());
  EXPECT_EQ(page.deleted, 3);
  EXPECT_EQ(page.TargetList().GetCount(), 0);

  // Activation rebuilds the targets; destroying the window deletes them.
  ASSERT_TRUE(page.OnSetActive());
  // The activation before this one filled an emptied list and deleted nothing. This one clears
  // those three targets first, so the count goes from 3 to 6 while three new targets are alive.
  // Destroying the window deletes these and brings it to 9.
  ASSERT_TRUE(page.OnSetActive());
  EXPECT_EQ(page.deleted, 6);
  page.DestroyWindow();
  EXPECT_EQ(page.deleted, 9);
  EXPECT_EQ(page.TargetList().GetCount(), 0);
}

TEST_F(BackstagePageTest, LayoutFollowsTheTargetList) {
  TestPage page;
  CBackstagePageSubDialog first(SubTemplate());
  CBackstagePageSubDialog second(SubTemplate());
  ASSERT_TRUE(page.Create(nullptr));
  page.InitializeSubDialog(first);
  page.InitializeSubDialog(second);
  // An array cannot have length zero, so one null entry, which InitializePage skips, stands for an
  // empty set of targets.
  const Item* none[] = {nullptr};
  ASSERT_TRUE(page.InitializePage(L"Open", L"Recent", none));
  page.Widget()->setFixedSize(800, 600);
  // The list is placed by hand after the set-up, and RecalcLayout must measure from where it is
  // now: left 22, top 90, right edge 22 + 200 = 222.
  page.TargetList().Widget()->setGeometry(22, 90, 200, 400);
  page.RecalcLayout();

  const QRect title = page.TitleLabel().Widget()->geometry();
  const QRect divider = page.Divider().Widget()->geometry();
  const QRect subtitle = page.SubTitleLabel().Widget()->geometry();
  EXPECT_EQ(title.topLeft(), QPoint(22, 11));
  // The divider starts at the list's right edge and copies its top and height. The subtitle starts
  // 36 pixels right of that edge, at 222 + 36 = 258, level with the list's top.
  EXPECT_EQ(divider, QRect(222, 90, 1, 400));
  EXPECT_EQ(subtitle.topLeft(), QPoint(258, 90));
  // Adds y and height instead of using QRect::bottom(), which is one pixel less. The sub-dialogs
  // begin 18 pixels below the subtitle.
  const int subTop = subtitle.y() + subtitle.height() + 18;
  for (CBackstagePageSubDialog* dialog : {&first, &second}) {
    // Both dialogs get the same rectangle, since they are shown in turn. It reaches to the page's
    // right and bottom edges, here 800 - 258 = 542 pixels wide.
    EXPECT_EQ(dialog->Widget()->geometry(), QRect(258, subTop, 800 - 258, 600 - subTop));
    EXPECT_EQ(dialog->Widget()->parentWidget(), page.Widget());
  }
}

TEST_F(BackstagePageTest, ExactlyOneSubDialogIsShown) {
  TestPage page;
  CBackstagePageSubDialog a(SubTemplate());
  CBackstagePageSubDialog b(SubTemplate());
  CBackstagePageSubDialog outside(SubTemplate());
  // Without a template no window can be created, so this dialog takes the failure path of
  // InitializeSubDialog.
  CBackstagePageSubDialog broken(std::nullopt);
  ASSERT_TRUE(page.Create(nullptr));
  page.Widget()->show();
  test::LogCapture log;
  page.InitializeSubDialog(a);
  page.InitializeSubDialog(b);
  page.InitializeSubDialog(a);  // has a window already
  page.InitializeSubDialog(broken);
  // The list keeps the order of initialisation. The second call for a adds no duplicate, and the
  // dialog that failed is not entered.
  EXPECT_EQ(page.SubDialogs(), (std::vector<CBackstagePageSubDialog*>{&a, &b}));
  EXPECT_EQ(log.Count(Log::kErr, "CBackstagePageHasTargetsBase::InitializeSubDialog",
                      "Failed to create dialog! Error: "),
            1);
  // Created on the page but not passed to InitializeSubDialog, so the page has a child dialog that
  // is missing from its list.
  ASSERT_TRUE(outside.CreateSubDialog(page));
  outside.Hide();

  struct Step {
    CBackstagePageSubDialog* shown;
    bool a;
    bool b;
  };
  // The last step asks for the unlisted dialog: a and b are both hidden, and the dialog itself
  // stays hidden too, because ShowSubDialog switches just the listed ones.
  const Step steps[] = {{&a, true, false}, {&b, false, true}, {&outside, false, false}};
  for (const Step& step : steps) {
    page.ShowSubDialog(step.shown);
    EXPECT_EQ(a.IsVisible(), step.a);
    EXPECT_EQ(b.IsVisible(), step.b);
    EXPECT_FALSE(outside.IsVisible());
  }
}

// A file prompt that records its arguments.
class RecordingDocManager : public fw::ui::DocManager {
 public:
  bool DoPromptFileName(std::wstring& name, unsigned titleId, unsigned flags, bool open,
                        fw::ui::DocTemplate* docTemplate) override {
    // The arguments are stored before name is overwritten; in the other order the record would
    // hold the answer instead of the proposed name.
    calls.push_back({name, titleId, flags, open, docTemplate == nullptr});
    name = L"/cases/chosen.dvk";
    return answer;
  }
  struct Call {
    std::wstring name;
    unsigned titleId;
    unsigned flags;
    bool open;
    bool noTemplate;
  };
  std::vector<Call> calls;
  bool answer = true;
};

TEST_F(BackstagePageTest, PromptFileNameAsksTheDocumentManager) {
  TestPage page;
  std::wstring text = L"proposed";
  EXPECT_FALSE(page.PromptFileName(text, true));  // no manager: no prompt
  EXPECT_EQ(text, L"proposed");

  auto owned = std::make_unique<RecordingDocManager>();
  // Install takes over ownership, so the test keeps a plain pointer to read the calls. It stays
  // valid until TearDown installs null.
  RecordingDocManager* manager = owned.get();
  fw::ui::DocManager::Install(std::move(owned));
  struct Case {
    bool open;
    unsigned titleId;
  };
  // The open argument chooses the title, 61440 when true and 61441 when false, while the flags
  // stay 0x1000 in both cases.
  for (const Case c : {Case{true, 61440}, Case{false, 61441}}) {
    SCOPED_TRACE(c.open);
    text = L"proposed";
    manager->calls.clear();
    EXPECT_TRUE(page.PromptFileName(text, c.open));
    EXPECT_EQ(text, L"/cases/chosen.dvk");
    ASSERT_EQ(manager->calls.size(), 1u);
    EXPECT_EQ(manager->calls[0].name, L"proposed");
    EXPECT_EQ(manager->calls[0].titleId, c.titleId);
    EXPECT_EQ(manager->calls[0].flags, 0x1000u);
    EXPECT_EQ(manager->calls[0].open, c.open);
    EXPECT_TRUE(manager->calls[0].noTemplate);
  }
  // A prompt that is turned down must come back as false from the page, whatever the manager wrote
  // into the name.
  manager->answer = false;
  EXPECT_FALSE(page.PromptFileName(text, false));
}

TEST_F(BackstagePageTest, CloseBackstageSendsCancelToTheView) {
  TestPage page;
  page.CloseBackstage();  // no view: nothing
  Host host;
  page.SetBackstageView(&host);
  page.CloseBackstage();
  // The message handler has seen exactly one command, with id 2; the call made before the view was
  // set left no trace.
  EXPECT_EQ(host.commands, (std::vector<unsigned>{2}));
}

TEST_F(BackstagePageTest, LabelsSizeThemselvesToTheirText) {
  fw::ui::Window parent;
  CBackstageTitleLabel title;
  CBackstageSubTitleLabel subtitle;
  struct Case {
    CBackstageLabelBase* label;
    const wchar_t* face;
    int height;
    fw::ColorRef color;
  };
  // Each kind of label brings its own face, height and colour; the rest of the loop holds for
  // both.
  const Case cases[] = {{&title, L"Segoe UI Light", 51, fw::MakeColor(78, 78, 78)},
                        {&subtitle, L"Segoe UI", 30, fw::MakeColor(43, 87, 154)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    ASSERT_TRUE(c.label->CreateLabel(&parent, L"Share", 30, 40, -1));
    const fw::LogFont& font = c.label->LabelFont()->Description();
    EXPECT_EQ(std::wstring(font.faceName), c.face);
    EXPECT_EQ(font.height, c.height);
    EXPECT_EQ(font.quality, CBackstageLabelBase::kClearTypeQuality);
    // The description keeps the face that was asked for, while Family gives the font that is
    // really used, here the same one for both labels.
    EXPECT_EQ(c.label->LabelFont()->Family(), "Liberation Sans");

    // One pixel wider and 16 taller than the text.
    fw::ImageBuffer pixel(1, 1);
    // A context on a one-pixel image is enough, as it is used for measuring text with the label's
    // font and nothing is drawn on it.
    const auto dc = fw::DeviceContext::ForImage(pixel);
    dc->SelectFont(c.label->LabelFont());
    fw::Size extent;
    ASSERT_TRUE(dc->GetTextExtent(L"Share", extent));
    EXPECT_EQ(c.label->Widget()->geometry(), QRect(30, 40, extent.cx + 1, extent.cy + 16));

    // A longer text widens it in place.
    c.label->SetText(L"Share with others");
    ASSERT_TRUE(dc->GetTextExtent(L"Share with others", extent));
    EXPECT_EQ(c.label->Widget()->geometry(), QRect(30, 40, extent.cx + 1, extent.cy + 16));
    EXPECT_EQ(c.label->GetText(), L"Share with others");

    // Painted on white in the kind's colour.
    const QSize size = c.label->Widget()->size();
    // The image starts in a colour other than white, so a white corner later proves that the label
    // painted its own background.
    fw::ImageBuffer image(size.width(), size.height(), 0xFF000000u);
    const auto paint = fw::DeviceContext::ForImage(image);
    c.label->RiraItem(*paint, size.width(), size.height());
    // Flushed before the pixels are read, so that the drawing has reached the image.
    paint->Flush();
    // Glyph edges are blended with the background, so the scan looks for at least one pixel of the
    // exact colour and does not expect a particular place.
    bool hasColor = false;
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x)
        hasColor = hasColor || fw::PixelToColor(image.Pixel(x, y)) == c.color;
    EXPECT_TRUE(hasColor);
    EXPECT_EQ(fw::PixelToColor(image.Pixel(0, 0)), fw::MakeColor(255, 255, 255));
  }
}

TEST_F(BackstagePageTest, TheSimpleCommandButtonSendsItsCommandToTheMainWindow) {
  // The template as the program ships it.
  const std::filesystem::path path = std::filesystem::path(PYR_SOURCE_TREE "/tests/frame") /
                                     "../../resources/en-US/dialogs/177.xml";
  std::ifstream in(path, std::ios::binary);
  const std::string xml{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A file that cannot be opened reads as an empty string, so the test ends here with a clear
  // message rather than later with a dialog that has no template.
  ASSERT_FALSE(xml.empty());

  fw::ui::Window main;
  std::vector<std::uintptr_t> commands;
  // Records the whole wParam, not just its low word, so that the check at the end covers the high
  // word too.
  main.SetMessageHandler(msg::kCommand, [&](std::uintptr_t wParam, std::intptr_t) {
    commands.push_back(wParam);
    return 1;
  });
  // The dialog sends its command to the main widget, which is static state of Window. It has to be
  // set before the click and is reset at the end of the test, while main still exists.
  fw::ui::Window::SetMainWidget(main.Widget());

  TestPage page;
  CBackstagePageSimpleCommandSubDialog dialog(Template(xml));
  ASSERT_TRUE(page.Create(nullptr));
  page.InitializeSubDialog(dialog);
  ASSERT_EQ(page.SubDialogs().size(), 1u);
  EXPECT_EQ(dialog.Template()->id, CBackstagePageSimpleCommandSubDialog::kTemplateId);
  // The expected rectangles are in dialog units and go through the dialog's own mapping, so they
  // hold for whatever font sets the scale. The button starts at 40, four units below the
  // description's end at 36.
  EXPECT_EQ(dialog.ItemRect(40590), dialog.MapDialogRect(0, 0, 223, 36));
  EXPECT_EQ(dialog.ItemRect(40589), dialog.MapDialogRect(0, 40, 223, 38));

  // The cast gives null when the control is not a label, so the check after it also tests the kind
  // of control.
  auto* description = qobject_cast<QLabel*>(dialog.Item(40590));
  ASSERT_NE(description, nullptr);
  EXPECT_EQ(description->palette().color(QPalette::WindowText), QColor(127, 127, 127));
  EXPECT_EQ(description->palette().color(QPalette::Window), QColor(Qt::white));
  dialog.SetDescription(L"Send the case by mail");
  EXPECT_EQ(dialog.GetItemText(40590), L"Send the case by mail");

  auto* button = qobject_cast<QPushButton*>(dialog.Item(40589));
  ASSERT_NE(button, nullptr);
  // The command is set after the window was created, so the button must look it up when it is
  // clicked.
  dialog.SetCommand(8921);
  button->click();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0], msg::MakeWParam(8921, 0));
  fw::ui::Window::SetMainWidget(nullptr);
}

}  // namespace
}  // namespace frame_backstage_page_test
