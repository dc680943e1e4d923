// Tests of the main frame's own commands and command states: the states over the document's
// situations, the protection toggle, the GUID tools' messages, the help documents' menu items,
// the form item properties editor, the web pages handed to the desktop, the preview button texts,
// the suspended input and the commands passed on to the application.
#include "frame/FrameCommands.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "FrameFixture.h"
#include "app/AppCommon.h"
#include "document/DravelinDocHost.h"
#include "foundation/Log.h"
#include "frame/RibbonBar.h"
#include "frame/RibbonControls.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/XmlDocument.h"
#include "fw/ui/AcceleratorTable.h"
#include "fw/ui/Menu.h"
#include "fw/ui/Ribbon.h"
#include "fw/ui/WindowMessages.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/LayerEditor.h"
#include "model/shape/CfWrap.h"
#include "resources/CommandIds.h"
#include "settings/SettingKeysFrame.h"
#include "support/LogFile.h"

namespace frame_frame_commands_test {
namespace {

using fw::ui::CommandState;
using Element = fw::ui::CommandState::Element;
using test::TestFrame;

// The iterator range ends at the last character, so the bytes carry no terminating zero that a
// parser would meet after the XML.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Desktop launches and message boxes are caught here and recorded: a test runs a command on the
// frame and then reads launched_ and boxes_ to see what the command did.
class FrameCommandsTest : public test::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // The answer is launchError_ as it stands at the time of the call, so a test can let a later
    // launch fail by setting the member, without installing another launcher.
    frame_commands::SetLauncher([this](const std::vector<std::string>& argv) {
      launched_.push_back(argv);
      return launchError_;
    });
    // Answers OK at once, so a command that shows a box runs on without a user. The box is kept
    // with its flags.
    fw::MessageBox::SetHandler([this](const std::wstring& text, unsigned flags) {
      boxes_.emplace_back(text, flags);
      return fw::kIdOk;
    });
    SetAnnotation(true);
  }
  // Both handlers capture this fixture and live outside it. They have to go before the fixture is
  // destroyed, or a launch or box in a later test would call into a dead object.
  void TearDown() override {
    frame_commands::SetLauncher(nullptr);
    fw::MessageBox::SetHandler(nullptr);
    globals_.formDesignerEnabled = nullptr;
    FrameTest::TearDown();
  }

  void SetAnnotation(bool on) {
    // The flag is captured by value: the frame keeps getting this answer until the next call
    // replaces the function.
    globals_.formDesignerEnabled = [on] { return on; };
  }
  // A case with a form and a diagram.
  CDravelinDoc& MakeFormCase(int docType = CDravelinDoc::kTypeCase) {
    // The number beside each name is the kind of scene: 1 makes a form, 3 a diagram. The order
    // matters to the tests below, which take SceneId(doc, 0) for the form and SceneId(doc, 1) for
    // the diagram.
    return MakeCase({{L"Form 1", 1}, {L"Scene", 3}}, docType);
  }
  // Command 40007 toggles, so it is sent just when the frame is on the other side. A failed ASSERT
  // in this helper returns from the helper alone; the calling test runs on with the failure
  // recorded.
  static void SetFormsFirst(CFrameCommon& frame, bool formsFirst) {
    if (frame.FormsFirst() != formsFirst) frame.ExecuteCommand(40007);
    ASSERT_EQ(frame.FormsFirst(), formsFirst);
  }

  // One entry for each launch: the program first, then its arguments.
  std::vector<std::vector<std::string>> launched_;
  // What the launcher returns; 0 is a successful start, another value the error the frame reports.
  int launchError_ = 0;
  std::vector<std::pair<std::wstring, unsigned>> boxes_;
};

// ---- States over the document's situations ----

// The ids in the order of the expected strings; the groups are separated by blanks there.
constexpr unsigned kStateIds[] = {
    40087, 32811, 40090, 817,   40007,  // annotation tools
    32802, 32808,                       // GUID tools
    40512, 57603, 40420, 57604,         // save, save as
    8068,  821,   8913,                 // export, print, share
    40020,                              // forms manager
    191,   40654,                       // zoom tools, drawing settings
    40634, 33016, 33017,                // attachment, custom list, explorer
    219,   196,   195,   33015, 33135,  // image and drawing properties
    57600, 40418,                       // new
    8914,                               // backstage help
};

// Read-only and preview documents are also marked modified by the test. A disabled save command in
// those rows therefore comes from the read-only or preview state, not from a lack of changes.
enum class Doc { kNone, kUnmodified, kModified, kReadOnly, kPreview };

struct StateCase {
  const char* name;
  Doc doc;
  int docType;
  bool annotation;
  bool formsFirst;
  // One character for each entry of kStateIds, '1' for enabled and '0' for disabled. Blanks just
  // group them and are dropped before the comparison.
  const char* enabled;
};

// Read a row group by group against kStateIds. In ReadOnly the fourth group is 011: 8068 is off
// while 821 and 8913 stay on. Modified and ModifiedFormsFirst differ in the second group alone, 11
// against 00, which shows that the GUID tools need a modified document and the forms-first mode
// switched off. A new id needs a character at the same place in each row.
const StateCase kStateCases[] = {
    {"NoDocument", Doc::kNone, 7, true, false, "00000 00 0000 000 0 00 000 11111 11 1"},
    {"Unmodified", Doc::kUnmodified, 7, true, true, "11111 00 0011 111 1 11 111 11111 11 1"},
    {"Modified", Doc::kModified, 7, true, false, "11111 11 1111 111 1 11 111 11111 11 1"},
    {"ModifiedFormsFirst", Doc::kModified, 7, true, true, "11111 00 1111 111 1 11 111 11111 11 1"},
    {"ReadOnly", Doc::kReadOnly, 7, true, true, "11111 00 0000 011 0 11 111 00000 11 1"},
    {"ShellPreview", Doc::kPreview, 7, true, true, "11111 00 0000 111 1 11 001 11111 00 1"},
    {"Formset", Doc::kModified, 1, true, true, "11111 00 1111 111 1 11 100 11111 11 1"},
    {"SvgTemplate", Doc::kModified, 8, true, true, "11111 00 1111 111 1 11 000 11111 11 1"},
    {"UnknownType", Doc::kModified, 0, true, true, "11111 00 0000 000 0 11 000 11111 11 1"},
    {"AnnotationOff", Doc::kModified, 7, false, false, "00000 00 1111 111 1 11 111 11111 11 1"},
};

// FrameCommandsTest already derives from the gtest Test class, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class FrameCommandsStateTest : public FrameCommandsTest,
                               public ::testing::WithParamInterface<StateCase> {};

TEST_P(FrameCommandsStateTest, CommandsAreEnabledByTheDocumentsSituation) {
  const StateCase& c = GetParam();
  SetAnnotation(c.annotation);
  // Without a form and a type the document's type stays unknown.
  CDravelinDoc& doc = c.docType == CDravelinDoc::kTypeUnknown ? MakeCase({{L"Scene", 3}}, 0)
                                                              : MakeFormCase(c.docType);
  TestFrame& frame = MakeFrame(&doc);
  // Makes sure that the row's type really reached the document; otherwise the states below would
  // be checked for another situation than the one named.
  ASSERT_EQ(doc.GetDocType(), c.docType);
  switch (c.doc) {
    case Doc::kNone:
      // The document itself lives on; the frame merely has no active one any more.
      frame.SetActiveDocument(nullptr);
      break;
    case Doc::kUnmodified:
      break;
    case Doc::kModified:
      doc.SetModifiedFlag(true);
      break;
    case Doc::kReadOnly:
      doc.SetModifiedFlag(true);
      doc.SetReadOnly(true);
      break;
    case Doc::kPreview:
      doc.SetModifiedFlag(true);
      doc.SetShellPreview(true);
      break;
  }
  // The mode is set after the document's situation, directly before the query, so that nothing
  // done above can change it again.
  SetFormsFirst(frame, c.formsFirst);

  std::string expected;
  for (const char* p = c.enabled; *p != '\0'; ++p)
    if (*p != ' ') expected.push_back(*p);
  // Stops at a row whose length does not match the id table. Without it a forgotten character
  // would shift the rest and show up as wrong states.
  ASSERT_EQ(expected.size(), std::size(kStateIds));
  std::string actual;
  // The states are gathered into one string and compared once, so a failure shows the whole row
  // and the place of each deviating id.
  for (unsigned id : kStateIds) actual.push_back(frame.QueryCommandState(id).enabled ? '1' : '0');
  EXPECT_EQ(actual, expected);
}

// The row's name becomes part of the test's name, so it has to be unique and made of letters and
// digits; gtest refuses blanks and punctuation there.
INSTANTIATE_TEST_SUITE_P(FrameCommands, FrameCommandsStateTest, ::testing::ValuesIn(kStateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameCommandsTest, FormsManagerNeedsAFormAndADiagram) {
  struct Case {
    std::vector<SceneDef> scenes;
    bool enabled;
  };
  // The second case has two scenes like the first but stays disabled: what counts is one scene of
  // each kind, not the number of scenes.
  const Case cases[] = {
      {{{L"Form 1", 1}, {L"Scene", 3}}, true},
      {{{L"Form 1", 1}, {L"Form 2", 1}}, false},
      {{{L"Scene", 3}}, false},
  };
  for (const Case& c : cases) {
    CDravelinDoc& doc = MakeCase(c.scenes);
    TestFrame& frame = MakeFrame(&doc);
    EXPECT_EQ(frame.QueryCommandState(40020).enabled, c.enabled) << c.scenes.size();
  }
}

TEST_F(FrameCommandsTest, ActiveDrawingCommandFollowsTheActiveObject) {
  CDravelinDoc& doc = MakeFormCase();
  TestFrame& frame = MakeFrame(&doc);
  ASSERT_TRUE(frame.ActiveObjectId().empty());
  EXPECT_FALSE(frame.QueryCommandState(33400).enabled);
  // Opens the diagram, the scene at index 1, in the legacy editor. The command's state turns on
  // because the frame now has an active object; the document is unchanged.
  frame.SetActiveEditor(editor_kind::kLegacyDrawing, std::to_wstring(SceneId(doc, 1)), L"Scene", 0,
                        L"", L"", 0);
  ASSERT_EQ(frame.ActiveObjectId(), std::to_wstring(SceneId(doc, 1)));
  EXPECT_TRUE(frame.QueryCommandState(33400).enabled);
}

TEST_F(FrameCommandsTest, BasicDrawingToolsFollowTheLegacyViewsDrawing) {
  CDravelinDoc& doc = MakeFormCase();
  TestFrame& frame = MakeFrame(&doc);
  test::RecordingView& legacy = ViewOf(frame, editor_kind::kLegacyDrawing);
  // No drawing: the state is left as it is.
  legacy.activeDrawing = nullptr;
  // The state comes back enabled and unchecked, the values a state holds when no handler touches
  // it.
  CommandState state = frame.QueryCommandState(33004);
  EXPECT_TRUE(state.enabled);
  EXPECT_FALSE(state.checked);
  // A drawing without an active layer allows no line tool.
  legacy.activeDrawing = doc.GetWorkbook()->FindSceneById(SceneId(doc, 1));
  // Id 0 leaves the drawing with no active layer, although the drawing itself is present.
  legacy.activeDrawing->SetActiveLayerId(0);
  state = frame.QueryCommandState(33004);
  EXPECT_FALSE(state.enabled);
  EXPECT_FALSE(state.checked);
}

// A tool that edits in place: the command closes the editor and ends the tool's id.
TEST_F(FrameCommandsTest, BasicDrawingToolsCloseTheLayersInPlaceEditor) {
  // The layer owns the editor and destroys it, so the test cannot ask the editor afterwards. The
  // destructor reports through a reference to a flag that the test keeps.
  struct Editor : kLayerEditor {
    explicit Editor(bool& gone) : gone_(gone) {}
    ~Editor() override { gone_ = true; }
    void Refresh() override {}
    bool& gone_;
  };
  CDravelinDoc& doc = MakeFormCase();
  TestFrame& frame = MakeFrame(&doc);
  test::RecordingView& legacy = ViewOf(frame, editor_kind::kLegacyDrawing);
  kDrawing* drawing = doc.GetWorkbook()->FindSceneById(SceneId(doc, 1));
  legacy.activeDrawing = drawing;
  kLayer* layer = drawing->AddLayer(std::wstring(L"Tools"));
  drawing->SetActiveLayerId(layer->GetId());
  bool gone = false;
  // Gives the layer a tool with a shape and the id 33101 but no open editor. The first command
  // below must leave that id alone.
  layer->SetActiveTool(std::make_unique<kCfWrap>(SPoint(0, 0), 10, 10), 33101);
  frame.ExecuteCommand(33004);  // a tool without an editor stays
  EXPECT_EQ(layer->Qry_ToolId(), 33101);
  layer->OpenEditor(std::make_unique<Editor>(gone));
  frame.ExecuteCommand(33004);
  EXPECT_TRUE(gone);
  EXPECT_EQ(layer->Qry_Editor(), nullptr);
  // Closing the editor also ends the tool: its id goes from 33101 to 0, where the first command
  // left it in place.
  EXPECT_EQ(layer->Qry_ToolId(), 0);
}

// ---- The protection toggle ----

TEST_F(FrameCommandsTest, ToggleWithoutActiveObjectChangesCaptionAndCheck) {
  CDravelinDoc& doc = MakeFormCase();
  TestFrame& frame = MakeFrame(&doc);
  ASSERT_TRUE(frame.ActiveObjectId().empty());
  // Fixes the starting side, so the two steps below are known to go from forms first to the other
  // mode and back.
  SetFormsFirst(frame, true);
  // With no active object there is nothing to reopen, so the kind of editor has to stay the same
  // through both toggles.
  const int kind = frame.ActiveEditorKind();

  struct Step {
    bool formsFirst;
    const wchar_t* caption;
    bool checked;
  };
  // Each step lists what holds after its toggle. The first leaves the forms-first mode: the button
  // reads Protect and is checked. The second returns to it: the button reads Unprotect and is
  // unchecked.
  for (const Step& step : {Step{false, L"Protect", true}, Step{true, L"Unprotect", false}}) {
    frame.ExecuteCommand(40007);
    EXPECT_EQ(frame.FormsFirst(), step.formsFirst);
    EXPECT_EQ(frame.ActiveEditorKind(), kind);
    const CommandState button = frame.QueryCommandState(40007, Element::kButton);
    EXPECT_EQ(button.text, step.caption);
    EXPECT_EQ(button.checked, step.checked);
    EXPECT_TRUE(button.enabled);
    // Only a button takes the caption.
    EXPECT_TRUE(frame.QueryCommandState(40007, Element::kMenuItem).text.empty());
    // The ribbon's own button takes it when the bar updates its controls.
    kRibbonBar* bar = frame.RibbonBar();
    ASSERT_NE(bar, nullptr);
    fw::ui::RibbonControl* control = bar->FindControl(40007);
    ASSERT_NE(control, nullptr);
    // The control holds its own copy of the caption, so the bar has to update its controls before
    // the new text can be read from it.
    bar->UpdateControls();
    EXPECT_EQ(control->Caption(), step.caption);
  }
}

TEST_F(FrameCommandsTest, ToggleWithActiveFormReopensItInTheOtherEditor) {
  CDravelinDoc& doc = MakeFormCase();
  TestFrame& frame = MakeFrame(&doc);
  const std::wstring form = std::to_wstring(SceneId(doc, 0));
  frame.SetActiveEditor(editor_kind::kFormEntry, form, L"Form 1", 0, L"", L"", 1);
  SetFormsFirst(frame, true);
  // If the line above had to toggle, the frame reopened the form by itself. This checks that the
  // form is still the active object before the real test begins.
  ASSERT_EQ(frame.ActiveObjectId(), form);

  frame.ExecuteCommand(40007);
  EXPECT_FALSE(frame.FormsFirst());
  // The same form, now shown by the legacy drawing editor: the toggle changes the editor and keeps
  // the object's id. The second toggle brings it back to form entry.
  EXPECT_EQ(frame.ActiveEditorKind(), editor_kind::kLegacyDrawing);
  EXPECT_EQ(frame.ActiveObjectId(), form);
  EXPECT_EQ(frame.QueryCommandState(40007, Element::kButton).text, L"Protect");

  frame.ExecuteCommand(40007);
  EXPECT_TRUE(frame.FormsFirst());
  EXPECT_EQ(frame.ActiveEditorKind(), editor_kind::kFormEntry);
  EXPECT_EQ(frame.ActiveObjectId(), form);
}

TEST_F(FrameCommandsTest, FormItemPropertiesOpensTheEditorOverTheActiveForm) {
  CDravelinDoc& doc = MakeFormCase();
  TestFrame& frame = MakeFrame(&doc);
  const std::wstring form = std::to_wstring(SceneId(doc, 0));
  frame.SetActiveEditor(editor_kind::kFormEntry, form, L"Form 1", 0, L"", L"", 1);
  // Each dialog as it shows: the column check-list, then the editor; both cancelled.
  std::vector<std::string> shown;
  // ExecuteCommand does not return while a dialog is open, so the test cannot act after it. The
  // timer fires inside the dialog's own event loop and presses the buttons from there.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QDialog*>(widget);
      if (dialog == nullptr || !dialog->isVisible()) continue;
      shown.push_back(dialog->windowTitle().toStdString());
      for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        // Found by its English text, which holds because the fixture runs with the English
        // library.
        if (button->text() == QStringLiteral("Cancel")) button->click();
      }
      // One dialog for each tick. The click may have closed or destroyed widgets that are still in
      // the list, so the loop must not go on with it; the next dialog is met on a later tick.
      return;
    }
  });
  poll.start(5);
  frame.ExecuteCommand(40090);
  poll.stop();
  // The exact list also proves that each dialog closed on its Cancel, as one still visible at the
  // next tick would be recorded again. Cancelling the check-list does not keep the editor from
  // opening.
  EXPECT_EQ(shown, (std::vector<std::string>{"Make Selections", "Form Item Properties Editor"}));
  EXPECT_TRUE(boxes_.empty());
  EXPECT_FALSE(doc.IsModified());
}

// ---- GUID tools ----

TEST_F(FrameCommandsTest, GuidToolsShowTheirMessageWhateverTheType) {
  struct Case {
    unsigned id;
    int docType;
    const wchar_t* message;
  };
  const Case cases[] = {
      {32802, CDravelinDoc::kTypeCase, L"GUIDs were assigned successfully."},
      {32802, CDravelinDoc::kTypeFormset, L"GUIDs were assigned successfully."},
      {32808, CDravelinDoc::kTypeCase,
       L"Items have been flagged to be ignored by Dravelin Explorer."},
      {32808, CDravelinDoc::kTypeFormset,
       L"Items have been flagged to be ignored by Dravelin Explorer."},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so the count of one below is the box of this command alone.
    boxes_.clear();
    CDravelinDoc& doc = MakeFormCase(c.docType);
    TestFrame& frame = MakeFrame(&doc);
    EXPECT_TRUE(frame.ExecuteCommand(c.id));
    ASSERT_EQ(boxes_.size(), 1u) << c.id << " type " << c.docType;
    EXPECT_EQ(boxes_[0].first, c.message);
    EXPECT_EQ(boxes_[0].second, 16u);
  }
}

TEST_F(FrameCommandsTest, CommandsThatNeedADocumentDoNothingWithoutOne) {
  CDravelinDoc& doc = MakeFormCase();
  TestFrame& frame = MakeFrame(&doc);
  frame.SetActiveDocument(nullptr);
  for (unsigned id : {32802u, 32808u, 40512u, 40087u, 32811u}) {
    // The commands still count as taken: the answer is true, but no box appears and nothing is
    // launched.
    EXPECT_TRUE(frame.ExecuteCommand(id)) << id;
  }
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(launched_.empty());
}

// The case document's command table: 40107 writes the case's implicit XML where the user picks,
// after the views stored their pending edits.
TEST_F(FrameCommandsTest, TheCaseDocumentsCommandWritesItsImplicitXml) {
  struct PickingHost : CDravelinDocHost {
    void SendDocumentState() override {}
    void DisplayMessage(const std::wstring&, unsigned) override {}
    void AddToRecentFiles(const std::wstring&) override {}
    void Busy() override {}
    // Keeps the message numbers in the order sent, so the test can see that the views were told
    // exactly once.
    void SendToViews(CDravelinDoc&, unsigned message) override { messages.push_back(message); }
    // Plays the user in the save prompt: it keeps what was asked and answers with path. An empty
    // path would answer false, as a cancelled prompt does.
    bool PromptSaveFile(CDravelinDoc&, const SaveFilePrompt& prompt, std::wstring& out) override {
      asked = prompt;
      out = path;
      return !path.empty();
    }
    std::wstring path;
    SaveFilePrompt asked;
    std::vector<unsigned> messages;
  } host;
  // The process id in the name keeps test runs that go on at the same time out of each other's
  // folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("implicit-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  host.path = fw::FromPosixPath(folder / "case.xml");
  CDravelinDocHost* before = CDravelinDocHost::Get();
  CDravelinDocHost::Set(&host);
  CDravelinDoc& doc = MakeFormCase();
  doc.SetTitle(L"Fire 12.qtv");
  TestFrame& frame = MakeFrame(&doc);
  EXPECT_TRUE(frame.ExecuteCommand(CDravelinDoc::kCmdImplicitXmlSave));
  // The host is global and this one lives on the stack. The former host is put back right after
  // the command, before the checks, so the global does not outlast the local object.
  CDravelinDocHost::Set(before);
  // The suggested name comes from the document's title with its extension exchanged: Fire 12.qtv
  // gives Fire 12.xml.
  EXPECT_EQ(host.asked.fileName, L"Fire 12.xml");
  EXPECT_EQ(host.asked.defaultExtension, L"xml");
  EXPECT_EQ(host.messages, std::vector<unsigned>{1836});
  fw::XmlDocument xml;
  // Loading the file again proves that it was written at the picked path and is readable XML; the
  // next check looks for a part of the case in it.
  EXPECT_TRUE(xml.Load(host.path));
  EXPECT_TRUE(xml.FindElem(L"/CASE/FormGroupList"));
  std::filesystem::remove_all(folder);
}

// ---- Help documents ----

TEST_F(FrameCommandsTest, MissingHelpDocumentsLeaveMenusButNotButtons) {
  const std::wstring present = tree_.WriteFile("QuickStart.pdf", "%PDF");
  const std::wstring missing = present + L".gone";
  struct Case {
    unsigned id;
    bool exists;
    Element element;
    bool removed;
  };
  // For 33145 a missing file removes the menu item but leaves the button. 9616 differs: its menu
  // item goes even when the documents exist, while its button stays.
  const Case cases[] = {
      {33145, false, Element::kMenuItem, true}, {33145, true, Element::kMenuItem, false},
      {33145, false, Element::kButton, false},  {40157, false, Element::kMenuItem, true},
      {40158, false, Element::kMenuItem, true}, {33130, false, Element::kMenuItem, true},
      {33131, false, Element::kMenuItem, true}, {57667, false, Element::kMenuItem, true},
      {57667, true, Element::kMenuItem, false}, {9616, true, Element::kMenuItem, true},
      {9616, true, Element::kButton, false},
  };
  CDravelinDoc& doc = MakeFormCase();
  TestFrame& frame = MakeFrame(&doc);
  for (const Case& c : cases) {
    const std::wstring path = c.exists ? present : missing;
    // The five documents get the same path, so a case does not depend on which document its id
    // looks at or whether it checks the launcher or the document.
    for (kGlobalFolders::HelpDocument* help :
         {&globals_.userGuide, &globals_.quickStart, &globals_.tipSheet, &globals_.releaseNotes,
          &globals_.attributions}) {
      help->launcher = path;
      help->document = path;
    }
    const CommandState state = frame.QueryCommandState(c.id, c.element);
    EXPECT_EQ(state.remove, c.removed) << c.id << " exists " << c.exists;
    // Removal and enabling are separate answers: an item marked for removal still reports enabled.
    EXPECT_TRUE(state.enabled) << c.id;
  }
}

TEST_F(FrameCommandsTest, HelpMenuLosesTheItemOfAMissingDocument) {
  const std::wstring present = tree_.WriteFile("Notes.pdf", "%PDF");
  // Just the quick start guide is missing, so one update has to drop 33145 and keep 40157 in the
  // same popup.
  globals_.quickStart.document = present + L".gone";
  globals_.releaseNotes.document = present;
  CDravelinDoc& doc = MakeFormCase();
  TestFrame& frame = MakeFrame(&doc);
  frame.SetMenu(fw::ui::Menu::FromXml(Bytes(R"(<menu><popup text="Help">
      <item id="33145" text="Quick Start Guide"/>
      <item id="40157" text="Release Notes"/>
    </popup></menu>)")));
  fw::ui::Menu* menu = frame.GetMenu();
  ASSERT_NE(menu, nullptr);
  menu->UpdateItems();
  // No state comes back for an id that is no longer in the menu.
  EXPECT_FALSE(menu->ItemState(33145));
  EXPECT_TRUE(menu->ItemState(40157));
}

TEST_F(FrameCommandsTest, HelpDocumentsAreHandedToTheDesktop) {
  // The path mixes both kinds of separator. The frame has to turn the backslashes into slashes
  // before the launch, as the expected argument shows.
  const std::wstring pdf = L"/opt/pyrelta/Help/en-US\\QuickStart\\QuickStart.pdf";
  globals_.quickStart.document = pdf;
  globals_.releaseNotes.document = L"/opt/pyrelta/ReleaseNotes.pdf";
  globals_.attributions.document = L"/opt/pyrelta/Attributions.pdf";
  globals_.userGuide.document = L"/opt/pyrelta/UserGuide.pdf";
  CDravelinDoc& doc = MakeFormCase();
  TestFrame& frame = MakeFrame(&doc);
  // 57667, Help Topics (F1): the user's guide its launcher would open.
  for (unsigned id : {33145u, 40157u, 40158u, 57667u}) frame.ExecuteCommand(id);
  const std::vector<std::vector<std::string>> expected = {
      {"xdg-open", "/opt/pyrelta/Help/en-US/QuickStart/QuickStart.pdf"},
      {"xdg-open", "/opt/pyrelta/ReleaseNotes.pdf"},
      {"xdg-open", "/opt/pyrelta/Attributions.pdf"},
      {"xdg-open", "/opt/pyrelta/UserGuide.pdf"},
  };
  EXPECT_EQ(launched_, expected);
}

// ---- Web pages ----

TEST_F(FrameCommandsTest, ProductVideoOpensOnlyWebAddresses) {
  const std::string videos = "https://www.pyrelta.example/videos";
  struct Case {
    const wchar_t* configured;
    std::string opened;
    bool warned;
  };
  const Case cases[] = {
      {L"", videos, false},
      {L"http://videos.example.org/pyrelta", "http://videos.example.org/pyrelta", false},
      {L"https://videos.example.org/p?id=3", "https://videos.example.org/p?id=3", false},
      {L"HTTPS://Videos.example.org/", "HTTPS://Videos.example.org/", false},
      {L"file:///etc/passwd", videos, true},
      {L"javascript:alert(1)", videos, true},
      {L"/usr/bin/xterm", videos, true},
      {L"https://", videos, true},
      {L"https:///etc/passwd", videos, true},
      {L"http://example.org/a b", videos, true},
      {L"--help", videos, true},
  };
  CDravelinDoc& doc = MakeFormCase();
  TestFrame& frame = MakeFrame(&doc);
  for (const Case& c : cases) {
    launched_.clear();
    ASSERT_TRUE(setting::kProductVideoUrl.WriteProfile(c.configured));
    // A new capture for each case, so a warning from an earlier address is not counted for this
    // one.
    test::LogCapture log;
    frame.ExecuteCommand(40199);
    ASSERT_EQ(launched_.size(), 1u);
    EXPECT_EQ(launched_[0], (std::vector<std::string>{"xdg-open", c.opened})) << c.opened;
    // Compares whether there was a warning, not how many lines it took.
    EXPECT_EQ(log.Count(Log::kWrn, "CFrameCommon::OnHelpProductVideo", "ProductVideoUrl") != 0,
              c.warned);
  }
}

TEST_F(FrameCommandsTest, BuiltInPagesAndTheirFailure) {
  struct Case {
    unsigned id;
    std::string address;
    const char* scope;
  };
  const Case cases[] = {
      {40647, "https://www.pyrelta.example/product", "CFrameCommon::OnHelpProductPage"},
      {40704, "https://www.pyrelta.example/training", "CFrameCommon::OnHelpTrainingVideos"},
      {40648, "https://www.pyrelta.example/contact", "CFrameCommon::OnHelpContactUsPage"},
      {40199, "https://www.pyrelta.example/videos", "CFrameCommon::OnHelpProductVideo"},
  };
  CDravelinDoc& doc = MakeFormCase();
  TestFrame& frame = MakeFrame(&doc);
  for (const Case& c : cases) {
    // Each page is opened twice, with a successful launch and with error 2. The launched command
    // is the same; the error adds one log line and no second attempt.
    for (int error : {0, 2}) {
      launched_.clear();
      launchError_ = error;
      test::LogCapture log;
      frame.ExecuteCommand(c.id);
      EXPECT_EQ(launched_, (std::vector<std::vector<std::string>>{{"xdg-open", c.address}}));
      // Ends in the error the launcher returned. The same text is looked for after the successful
      // launch, where the count has to be 0.
      const std::string failure =
          "Failed to open " + c.address + " in default web browser! Error: 2";
      EXPECT_EQ(log.Count(Log::kErr, c.scope, failure), error != 0 ? 1 : 0) << c.id;
    }
  }
}

TEST_F(FrameCommandsTest, AConfiguredPageThatIsNoWebAddressFallsBackToItsDefault) {
  ASSERT_TRUE(setting::kContactPage.Set(L"file:///home/user/contact.html"));
  CDravelinDoc& doc = MakeFormCase();
  TestFrame& frame = MakeFrame(&doc);
  frame.ExecuteCommand(40648);
  EXPECT_EQ(
      launched_,
      (std::vector<std::vector<std::string>>{{"xdg-open", "https://www.pyrelta.example/contact"}}));
  // The same frame takes the new address at the next command, so the setting is read at each use.
  // launched_ is not cleared in between, which puts this launch at index 1.
  ASSERT_TRUE(setting::kContactPage.Set(L"https://help.example.net/contact"));
  frame.ExecuteCommand(40648);
  ASSERT_EQ(launched_.size(), 2u);
  EXPECT_EQ(launched_[1][1], "https://help.example.net/contact");
}

// ---- Other frame operations ----

TEST_F(FrameCommandsTest, PreviewButtonTextShowsTheCaptionWithoutItsMnemonic) {
  struct Case {
    unsigned id;
    const wchar_t* caption;
    bool answered;
    const wchar_t* text;
  };
  // 0xE304 answers for a caption with a mnemonic and declines the plain Print. The doubled
  // ampersand stands for a real one, so &Print && Go gives Print & Go. 0xE301 declines although
  // its caption has a mnemonic.
  const Case cases[] = {
      {0xE300, L"&Close Preview", true, L"Close Preview"},
      {0xE304, L"&Print && Go", true, L"Print & Go"},
      {0xE304, L"Print", false, L"unchanged"},
      {0xE301, L"&Next", false, L"unchanged"},
  };
  CDravelinDoc& doc = MakeFormCase();
  TestFrame& frame = MakeFrame(&doc);
  for (const Case& c : cases) {
    fw::ui::RibbonControl control(fw::ui::RibbonControlType::kButton, c.id);
    control.SetCaption(c.caption);
    // A marker text: when the frame declines, it has to leave the caller's string as it was.
    std::wstring text = L"unchanged";
    EXPECT_EQ(frame.GetPreviewButtonText(control, text), c.answered) << c.id;
    EXPECT_EQ(text, c.text);
  }
}

TEST_F(FrameCommandsTest, SuspendedInputKeepsTheFramesKeysForTheResume) {
  CDravelinDoc& doc = MakeFormCase();
  TestFrame& frame = MakeFrame(&doc);
  // The table is text, one key and its command id in a line, separated by a tab: here F9 for
  // 33004.
  std::shared_ptr<const fw::ui::AcceleratorTable> keys =
      std::make_shared<fw::ui::AcceleratorTable>(*fw::ui::AcceleratorTable::Parse("F9\t33004\n"));
  frame.SetAccelerators(keys);
  kRibbonBar* bar = frame.RibbonBar();
  ASSERT_NE(bar, nullptr);

  frame.SuspendFrameInput();
  EXPECT_FALSE(bar->IsEnabled());
  EXPECT_FALSE(frame.Navigator()->IsEnabled());
  // The frame has no key table while suspended, so its shortcuts cannot start commands.
  EXPECT_EQ(frame.Accelerators(), nullptr);

  frame.ResumeFrameInput();
  EXPECT_TRUE(bar->IsEnabled());
  EXPECT_TRUE(frame.Navigator()->IsEnabled());
  // Compares the pointers: the resume brings back the very table that was set, not a copy.
  EXPECT_EQ(frame.Accelerators(), keys);
}

// An application whose opens are recorded.
class RecordingApp : public CAppCommon {
 public:
  bool OpenDocumentFile(const std::wstring& path, bool addToRecentFiles) override {
    opened.emplace_back(path, addToRecentFiles);
    return true;
  }
  std::vector<std::pair<std::wstring, bool>> opened;
};

class FrameApplicationCommandsTest : public FrameCommandsTest {
 protected:
  // The test does not hand this object to the frame: it is enough that it exists, as a fixture
  // member, before the frame is made and while commands run.
  RecordingApp app_;
};

TEST_F(FrameApplicationCommandsTest, CommandsTheFrameDoesNotTakeReachTheApplication) {
  namespace cmd = ids::commands;
  TestFrame& frame = MakeFrame(&MakeFormCase());
  // The recent-file item is a greyed placeholder while the list is empty.
  for (const Element element : {Element::kMenuItem, Element::kOther})
    EXPECT_FALSE(frame.QueryCommandState(cmd::kRecentFileFirst, element).enabled);
  // The file added last comes first in the list: newer.qtv is at kRecentFileFirst and older.qtv at
  // the id after it.
  app_.AddToRecentFileList(L"/cases/older.qtv");
  app_.AddToRecentFileList(L"/cases/newer.qtv");
  EXPECT_TRUE(frame.QueryCommandState(cmd::kRecentFileFirst, Element::kMenuItem).enabled);

  // Sends the id as a command message, the way a menu does, so it passes through the frame's whole
  // routing. A result other than 0 means that somebody took it.
  const auto send = [&frame](unsigned id) {
    return frame.SendMessage(fw::ui::msg::kCommand, fw::ui::msg::MakeWParam(id, 0));
  };
  EXPECT_NE(send(cmd::kRecentFileFirst + 1), 0);
  EXPECT_NE(send(cmd::kRecentFileFirst), 0);
  EXPECT_EQ(app_.opened, (std::vector<std::pair<std::wstring, bool>>{{L"/cases/older.qtv", true},
                                                                     {L"/cases/newer.qtv", true}}));
  // Past the list: taken, nothing opened; ids nobody takes stay untaken.
  app_.opened.clear();
  EXPECT_NE(send(cmd::kRecentFileLast), 0);
  // The id after the list is the frame's Delete: it opens nothing.
  static_cast<void>(send(cmd::kRecentFileLast + 1));
  EXPECT_TRUE(app_.opened.empty());
  EXPECT_EQ(send(cmd::kRecentFileLast + 2), 0);
  // The Open tab shares its id with the application's Open; the frame answers its state.
  EXPECT_TRUE(frame.QueryCommandState(CBackstageView::kPageOpen).enabled);
}

TEST_F(FrameCommandsTest, WebAddressCheck) {
  struct Case {
    const wchar_t* text;
    bool web;
  };
  const Case cases[] = {
      {L"http://a", true},         {L"https://a.b/c?d#e", true},
      {L"HtTp://A", true},         {L"", false},
      {L"http:/a", false},         {L"ftp://a", false},
      {L"https://", false},        {L"https://@a", false},
      {L"http://a\tb", false},     {L"http://a\nb", false},
      {L" http://a", false},       {L"file://localhost/x", false},
      {L"http://a\u00a0b", false}, {L"httpsx://a", false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(frame_commands::IsWebAddress(cases[i].text), cases[i].web) << "case " << i;
}

// The rich-text view reads the ribbon's font boxes through the frame: none in the ribbon as
// defined; boxes the ribbon makes by class name (as when it copies controls) answer their choice.
TEST_F(FrameCommandsTest, RibbonFontBoxesAnswerTheirChoice) {
  CDravelinDoc& doc = MakeFormCase();
  TestFrame& frame = MakeFrame(&doc);
  kRibbonBar* bar = frame.RibbonBar();
  ASSERT_NE(bar, nullptr);
  // Without a font box in the ribbon the frame answers an empty name and 0 points, so a caller can
  // tell that there is no choice.
  EXPECT_EQ(frame.RibbonFontFace(), L"");
  EXPECT_EQ(frame.RibbonFontPoints(), 0);

  // Has to come before the two calls below, which find the classes by name in what is registered
  // here.
  Ribbon::RegisterControlClasses();
  auto face = fw::ui::RibbonControl::CreateByClassName("CFontComboBox");
  auto size = fw::ui::RibbonControl::CreateByClassName("CFontSizeComboBox");
  // Proves the real class of each control. The static casts further down rely on it and would not
  // notice a wrong one.
  ASSERT_NE(dynamic_cast<Ribbon::CFontComboBox*>(face.get()), nullptr);
  ASSERT_NE(dynamic_cast<Ribbon::CFontSizeComboBox*>(size.get()), nullptr);
  // The frame finds its font boxes by these ids, so a box without its id would go unnoticed in the
  // ribbon.
  face->SetId(CFrameCommon::kFontFaceBox);
  size->SetId(CFrameCommon::kFontSizeBox);
  ASSERT_GT(bar->TabCount(), 0);
  fw::ui::RibbonGroup* group = bar->Tab(0)->Group(0);
  ASSERT_NE(group, nullptr);
  // The group takes over the control and hands back a plain pointer to it. face and size are empty
  // after the move, so the test goes on with these pointers.
  auto* faceBox = static_cast<Ribbon::CFontComboBox*>(group->Add(std::move(face)));
  auto* sizeBox = static_cast<Ribbon::CFontSizeComboBox*>(group->Add(std::move(size)));
  faceBox->AddString(L"DejaVu Sans");
  faceBox->AddString(L"DejaVu Serif");
  for (const int points : {9, 12, 18}) sizeBox->AddSize(points);
  // Nothing chosen yet.
  EXPECT_EQ(frame.RibbonFontFace(), L"");
  EXPECT_EQ(frame.RibbonFontPoints(), 0);
  // Index 1 is the second name, DejaVu Serif; index 2 on the next line is the third size, 18.
  faceBox->SetCurSel(1);
  sizeBox->SetCurSel(2);
  EXPECT_EQ(frame.RibbonFontFace(), L"DejaVu Serif");
  EXPECT_EQ(frame.RibbonFontPoints(), 18);
  EXPECT_EQ(sizeBox->GetItemText(2), L"18");
  // Three sizes fill the indexes 0 to 2. Index 3 is past the end and answers 0.
  EXPECT_EQ(sizeBox->ItemData(3), 0);
}

}  // namespace
}  // namespace frame_frame_commands_test
