// The installed editors in an attached form entry window: one of the right class per item kind,
// buttons with their own controls, and a text typed into an opened field and ended by the
// window becoming one undoable step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>

#include "FormEntryFixture.h"
#include "FormEntryHost.h"
#include "formviews/FormControls.h"
#include "formviews/FormEditors.h"
#include "fw/ui/WindowMessages.h"
#include "model/cmd/CmdHistory.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "fw/core/Text.h"

namespace formviews_form_editors_window_test {
namespace {

using test::FormEntryFixture;
using test::FormEntryHost;

// The fixture members are built before SetUp, so no form is opened there: the factory must be
// installed first, and each test calls Open itself. The host is declared after the case and goes
// before it, while the document its window shows still exists.
class FormEditorsWindow : public ::testing::Test {
 protected:
  void SetUp() override { InstallFormEditors(); }
  // The installed factory is global, so it is removed to keep later tests from getting these
  // editors.
  void TearDown() override { kEntryEditorFactory::Install(nullptr); }

  // The index is looked up on each call, so the name has to be one that has an editor; an item
  // without one has index -1.
  feItem* EditorNamed(const std::wstring& name) {
    return host_.Form().EditorAt(host_.EditorIndex(name));
  }

  FormEntryFixture fixture_;
  FormEntryHost host_;
};

TEST_F(FormEditorsWindow, EachItemKindGetsItsEditor) {
  ASSERT_TRUE(host_.Created());
  ASSERT_EQ(host_.Open(fixture_), 1);
  struct Case {
    const wchar_t* name;
    // A class cannot be stored as data, so each row brings its own cast as a lambda without
    // captures, which converts to a plain function pointer.
    bool (*is)(feItem*);
  };
  const Case cases[] = {
      {L"Name", [](feItem* e) { return dynamic_cast<fvText*>(e) != nullptr; }},
      {L"Notes", [](feItem* e) { return dynamic_cast<fvText*>(e) != nullptr; }},
      {L"Agree", [](feItem* e) { return dynamic_cast<fvCheckbox*>(e) != nullptr; }},
      {L"Stamp", [](feItem* e) { return dynamic_cast<fvBtn*>(e) != nullptr; }},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.is(EditorNamed(c.name))) << c.name;
  // A linked text has no editor of its own.
  EXPECT_EQ(host_.EditorIndex(L"Linked"), -1);

  auto* stamp = dynamic_cast<fvBtn*>(EditorNamed(L"Stamp"));
  auto* insert = dynamic_cast<fvBtn*>(EditorNamed(L"Insert"));
  ASSERT_NE(stamp, nullptr);
  ASSERT_NE(insert, nullptr);
  ASSERT_NE(stamp->Button(), nullptr);
  ASSERT_NE(insert->Button(), nullptr);
  // Text fields share the window's one edit control, while each button has a widget of its own.
  EXPECT_NE(stamp->Button()->Widget(), insert->Button()->Widget());
  // Both buttons took an id, so at least two are gone. Not an exact count, as the form may hold
  // further controls.
  EXPECT_GE(host_.Form().NextControlId(), kWndFormEntry::kFirstControlId + 2);
}

TEST_F(FormEditorsWindow, TextTypedIntoAnOpenFieldIsOneStepWhenTheWindowEndsIt) {
  ASSERT_EQ(host_.Open(fixture_), 1);
  const int index = host_.EditorIndex(L"Name");
  auto* name = dynamic_cast<fvText*>(host_.Form().EditorAt(index));
  ASSERT_NE(name, nullptr);
  // Opening the form has already opened this field, so the test does not activate it.
  ASSERT_EQ(host_.Form().FocusedIndex(), index);
  EXPECT_NE(host_.Form().EditControl(), nullptr);
  const std::wstring before = fixture_.Item(L"Name")->Qry_Text();
  EXPECT_EQ(name->initial, before);

  // Sets the text and posts it by hand, as the edit control would after each key, so that the path
  // behind it is tested without the keyboard.
  for (const wchar_t* typed : {L"A", L"An", L"Ann"}) {
    name->SetText(typed);
    name->PostValue(false);
  }
  EXPECT_EQ(fixture_.Item(L"Name")->Qry_Text(), L"Ann");
  kDrawing* page = host_.Form().Qry_FormDrawing();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->History().Qry_Count(), 0u);

  // Sent, not posted, so the field has ended by the time the call returns and no pump is needed.
  // The message carries the editor's index and its pointer.
  host_.Form().SendMessage(fw::ui::msg::kFormDeactivateEditor, static_cast<std::uintptr_t>(index),
                           reinterpret_cast<std::intptr_t>(name));
  EXPECT_EQ(page->History().Qry_Count(), 1u);
  EXPECT_TRUE(fixture_.Document().IsModified());
  EXPECT_TRUE(fixture_.Document().formChanged);
  // One undo takes back all three live posts at once.
  page->History().Undo(host_.Form().Context());
  EXPECT_EQ(fixture_.Item(L"Name")->Qry_Text(), before);
}

// Nothing is typed in any of the fields, so ending them must notice that the text is the same and
// record no step.
TEST_F(FormEditorsWindow, PassingThroughAFieldRecordsNothingAndLeavesTheCaseUnchanged) {
  ASSERT_EQ(host_.Open(fixture_), 1);
  kDrawing* page = host_.Form().Qry_FormDrawing();
  ASSERT_NE(page, nullptr);
  for (const wchar_t* field : {L"Name", L"Digits", L"Title"}) {
    SCOPED_TRACE(fw::WideToUtf8(field));
    const int index = host_.EditorIndex(field);
    // Posted, so the field opens when the events are pumped. The check after the pump makes sure
    // that the field was really entered, without which an unchanged case would prove nothing.
    host_.Form().PostMessage(fw::ui::msg::kFormActivateEditor, static_cast<std::uintptr_t>(index),
                             0);
    FormEntryHost::Pump();
    ASSERT_EQ(host_.Form().FocusedIndex(), index);
    host_.Form().SendMessage(fw::ui::msg::kFormDeactivateEditor, static_cast<std::uintptr_t>(index),
                             reinterpret_cast<std::intptr_t>(host_.Form().EditorAt(index)));
  }
  // Nothing should be open any more, and closing once more must not add a step either.
  host_.Form().CloseActiveEditor();
  EXPECT_EQ(page->History().Qry_Count(), 0u);
  EXPECT_FALSE(fixture_.Document().IsModified());
  EXPECT_FALSE(fixture_.Document().formChanged);
}

// Typed through Qt's test functions into whatever has the focus.
void Type(const QString& text) {
  QWidget* target = QApplication::focusWidget();
  // A failed ASSERT leaves this helper but not the calling test, which then goes on to its own
  // checks.
  ASSERT_NE(target, nullptr);
  QTest::keyClicks(target, text);
  FormEntryHost::Pump();
}

TEST_F(FormEditorsWindow, TypingSendsLiveTextAndLeavingTheFieldRecordsOneStep) {
  ASSERT_EQ(host_.Open(fixture_), 1);
  auto* name = dynamic_cast<fvText*>(EditorNamed(L"Name"));
  ASSERT_NE(name, nullptr);
  ASSERT_TRUE(name->IsActive());
  const std::wstring before = fixture_.Item(L"Name")->Qry_Text();
  Type(QStringLiteral("Ann"));
  // The letters land after the text that was there, so the caret must be at the end when the field
  // opens.
  EXPECT_EQ(fixture_.Item(L"Name")->Qry_Text(), before + L"Ann");
  kDrawing* page = host_.Form().Qry_FormDrawing();
  EXPECT_EQ(page->History().Qry_Count(), 0u);

  // Tab moves the focus away, which must end the field with no further call from the test.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  FormEntryHost::Pump();
  EXPECT_FALSE(name->IsActive());
  ASSERT_EQ(page->History().Qry_Count(), 1u);
  EXPECT_EQ(fixture_.Item(L"Name")->Qry_Text(), before + L"Ann");
  page->History().Undo(host_.Form().Context());
  EXPECT_EQ(fixture_.Item(L"Name")->Qry_Text(), before);
}

TEST_F(FormEditorsWindow, RepositioningReopensTheOpenTextEditorWithItsText) {
  ASSERT_EQ(host_.Open(fixture_), 1);
  auto* name = dynamic_cast<fvText*>(EditorNamed(L"Name"));
  ASSERT_NE(name, nullptr);
  ASSERT_TRUE(name->IsActive());
  Type(QStringLiteral("Zed"));
  // Kept before the editors are moved, so that a reopening which went back to the original text
  // would be noticed. The typed text must then be the same in the editor, the edit control and the
  // item.
  const std::wstring typed = name->Qry_Text();
  host_.Form().RepositionEditors();
  FormEntryHost::Pump();
  EXPECT_TRUE(name->IsActive());
  EXPECT_EQ(name->Qry_Text(), typed);
  ASSERT_NE(host_.Form().EditControl(), nullptr);
  EXPECT_EQ(host_.Form().EditControl()->Text(), typed);
  EXPECT_EQ(fixture_.Item(L"Name")->Qry_Text(), typed);
}

TEST_F(FormEditorsWindow, ClipboardCommandsFollowTheSelectionAndTheClipboard) {
  ASSERT_EQ(host_.Open(fixture_), 1);
  auto* name = dynamic_cast<fvText*>(EditorNamed(L"Name"));
  ASSERT_NE(name, nullptr);
  kFormCtrlEdit* edit = host_.Form().EditControl();
  ASSERT_NE(edit, nullptr);
  Type(QStringLiteral("abc"));
  // An empty selection, which leaves the first two commands nothing to work on; the two letters
  // selected next enable both.
  edit->SetSel(1, 1);
  EXPECT_FALSE(name->CanEditCommand(57635));
  EXPECT_FALSE(name->CanEditCommand(57634));
  edit->SetSel(0, 2);
  EXPECT_TRUE(name->CanEditCommand(57635));
  EXPECT_TRUE(name->CanEditCommand(57634));
  QApplication::clipboard()->clear();
  // This command depends on the clipboard and not on the selection, which stays the same across
  // both checks.
  EXPECT_FALSE(name->CanEditCommand(57637));
  QApplication::clipboard()->setText(QStringLiteral("pasted"));
  EXPECT_TRUE(name->CanEditCommand(57637));
  EXPECT_FALSE(name->CanEditCommand(57643));
  // Another field's editor is not the one the edit works for.
  auto* digits = dynamic_cast<fvText*>(EditorNamed(L"Digits"));
  // The window has a single edit control, at work for the Name field now. An editor must check
  // that it is the one being served, or it would answer from another field's state.
  ASSERT_NE(digits, nullptr);
  EXPECT_FALSE(digits->CanEditCommand(57637));
}

// An edit control left open would stay behind when its field scrolls away, so the window ends the
// edit, and what was typed has to be kept as one step.
TEST_F(FormEditorsWindow, ScrollingTheOpenFieldOutOfTheWindowEndsIt) {
  ASSERT_EQ(host_.Open(fixture_), 1);
  auto* name = dynamic_cast<fvText*>(EditorNamed(L"Name"));
  ASSERT_NE(name, nullptr);
  ASSERT_TRUE(name->IsActive());
  Type(QStringLiteral("Kim"));
  kDrawing* page = host_.Form().Qry_FormDrawing();
  // A few pixels keep the field inside the window.
  host_.Form().ScrollBy(0, -5);
  FormEntryHost::Pump();
  EXPECT_TRUE(name->IsActive());
  EXPECT_EQ(page->History().Qry_Count(), 0u);
  // Scrolls by the window's full height, so the field leaves it whatever size the window has.
  host_.Form().ScrollBy(0, -host_.Form().ClientRect().bottom);
  FormEntryHost::Pump();
  EXPECT_FALSE(name->IsActive());
  EXPECT_EQ(page->History().Qry_Count(), 1u);
  EXPECT_EQ(fixture_.Item(L"Name")->Qry_Text(), name->Qry_Text());
}

TEST_F(FormEditorsWindow, RepositioningReopensAnOpenCheckBoxWithoutToggling) {
  ASSERT_EQ(host_.Open(fixture_), 1);
  const int index = host_.EditorIndex(L"Agree");
  auto* agree = dynamic_cast<fvCheckbox*>(host_.Form().EditorAt(index));
  ASSERT_NE(agree, nullptr);
  // Opened by message and not by a click, so the box is open without having been toggled.
  host_.Form().PostMessage(fw::ui::msg::kFormActivateEditor, static_cast<std::uintptr_t>(index), 0);
  FormEntryHost::Pump();
  ASSERT_TRUE(agree->IsActive());
  const std::wstring before = fixture_.Item(L"Agree")->Qry_Text();
  // Repositioning closes and reopens the editor. Were that treated as a click, the item's text
  // would change and a step would appear in the history.
  host_.Form().RepositionEditors();
  FormEntryHost::Pump();
  EXPECT_TRUE(agree->IsActive());
  EXPECT_EQ(fixture_.Item(L"Agree")->Qry_Text(), before);
  EXPECT_EQ(host_.Form().Qry_FormDrawing()->History().Qry_Count(), 0u);
}

// The members of a JSON text in order, as jq reads them: "key=value" joined by ";".
std::string JqMembers(const std::string& jq, const test::TempTree& tree, const std::string& json) {
  const std::wstring file = tree.WriteFile("open.json", json);
  // Entries come out in the order written, so the comparison also covers the order of the members:
  // {"a":"x","b":1} becomes "a=x;b=1".
  const test::ToolResult read =
      test::RunTool({jq, "-r", "to_entries | map(.key + \"=\" + (.value | tostring)) | join(\";\")",
                     fw::WideToUtf8(file)});
  // A failed run gives a text that matches no expected value, so the test fails with a readable
  // reason.
  std::string out = read.status == 0 ? read.out : std::string("jq failed");
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

TEST_F(FormEditorsWindow, ClickingAViewOrRichTextPostsItsOpeningWithTheJson) {
  PYR_REQUIRE_TOOL(jq, "jq");
  test::TempTree tree;
  ASSERT_EQ(host_.Open(fixture_), 1);
  kDrawing& page = fixture_.Form();
  kDrawing* scene =
      fixture_.Document().GetWorkbook()->FindSceneByName(FormEntryFixture::kSceneName);
  ASSERT_NE(scene, nullptr);
  struct Case {
    const wchar_t* item;
    unsigned wParam;
    std::string members;
  };
  // Names and ids are taken from the open case, since the ids are not known beforehand. These two
  // members lead the text for both items.
  const std::string parent =
      "parentName=" + fw::WideToUtf8(page.GetName()) + ";parentID=" + std::to_string(page.Qry_Id());
  // The view item reports the scene it shows, with that scene's id and a view key, while the rich
  // text reports itself. The first message number, 16 or 32, tells the two apart.
  const Case cases[] = {
      {L"SceneView", 16,
       parent + ";objectName=Scene 1;objectID=" + std::to_string(scene->Qry_Id()) + ";viewKey=0"},
      {L"Remarks", 32,
       parent +
           ";objectName=Remarks;objectID=" + std::to_string(fixture_.Item(L"Remarks")->Qry_Id())},
  };
  for (const Case& c : cases) {
    // Messages of the case before must go, or the count of one below would be wrong for the second
    // item.
    host_.heard.clear();
    const int index = host_.EditorIndex(c.item);
    // Both kinds share this editor class, so the difference in the message comes from the item.
    ASSERT_NE(dynamic_cast<fvViewport*>(host_.Form().EditorAt(index)), nullptr);
    const fw::Rect rect = host_.Form().ToDeviceRect(fixture_.ItemRect(c.item));
    // Brings the item's top to 50 pixels below the window's: an item at 400 is scrolled by -350. A
    // click can reach the item only once it is in view.
    host_.Form().ScrollBy(0, -(rect.top - 50));
    FormEntryHost::Pump();
    // Asked after the scroll has been pumped, because the editor's place in the window has
    // changed.
    const fw::Point at = host_.EditorCentre(index);
    QTest::mouseClick(host_.FormWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
    FormEntryHost::Pump();
    const std::vector<FormEntryHost::Heard> opened = host_.HeardOf(fw::ui::msg::kFrameOpenViewport);
    ASSERT_EQ(opened.size(), 1u) << fw::WideToUtf8(c.item);
    EXPECT_EQ(opened[0].wParam, c.wParam);
    EXPECT_EQ(JqMembers(jq, tree, opened[0].text), c.members);
  }
}

}  // namespace
}  // namespace formviews_form_editors_window_test
