// The main frame's private messages: the editor request, attachments, form stepping, the SVG
// editors' page calls, the layer tab, pane notifications, the exit caption, the session's end
// and the modal state over several case frames. Heap payloads must be freed on every path.
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FrameFixture.h"
#include "document/DravelinDocTemplate.h"
#include "foundation/Log.h"
#include "frame/FrameMessages.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "fw/ui/BorrowedPayload.h"
#include "fw/ui/DockingPanes.h"
#include "fw/ui/WindowMessages.h"
#include "model/drawing/WrkBkColl.h"
#include "settings/SettingKeysFiles.h"
#include "support/LogFile.h"

// Reaches the frame's state that no message or public call sets.
class FrameMessageHandlers {
 public:
  // Lets the reset test start with the flag set; otherwise clearing it by kClearWizardCancelled
  // would show no change.
  static void SetWizardCancelled(CFrameCommon& frame) { frame.m_bStartupWizardCancelled = 1; }
};

namespace frame_frame_messages_test {
namespace {

namespace msg = fw::ui::msg;

// Heap bytes in use: the main arena's and the separately mapped blocks'.
std::size_t HeapInUse() {
  // glibc counts blocks it maps separately in hblkhd and the others in uordblks. It can move its
  // threshold between the two while the program runs, so only the sum follows a large payload
  // reliably.
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// A payload big enough that its leak shows in the heap's total.
constexpr std::size_t kPayloadChars = std::size_t{1} << 20;
// With the four-byte wchar_t of Linux this is 1,048,576 * 4 = 4,194,304 bytes, and the leak checks
// allow growth up to half of it, 2,097,152 bytes.
constexpr std::size_t kPayloadBytes = kPayloadChars * sizeof(wchar_t);

// The text is handed over as a raw pointer in lParam; from then on the frame's handler has to
// delete it.
std::intptr_t NewText(const std::wstring& text) {
  auto* payload = new std::wstring(text);
  // Reserving changes the capacity, not the text. Without it a short or empty Guid would leak only
  // a few bytes, too little to stand out from other allocations.
  payload->reserve(kPayloadChars);
  return reinterpret_cast<std::intptr_t>(payload);
}

// Sends the message with a `new std::wstring` of the text; true when the frame freed it.
bool SentAndFreed(CFrameCommon& frame, unsigned message, std::uintptr_t wParam,
                  const std::wstring& text) {
  // Measured before NewText allocates, so a payload that is freed brings the total back near this
  // value, while a leaked one leaves it about 4 MiB higher.
  const std::size_t before = HeapInUse();
  frame.SendMessage(message, wParam, NewText(text));
  return HeapInUse() < before + kPayloadBytes / 2;
}

class FrameMessagesTest : public test::FrameTest {
 protected:
  // template_ is a member of this fixture, while the current template is a static pointer. It is
  // reset here, before the member is destroyed, so that no later test finds a dangling pointer.
  // Tests that never opened a template case reset it too, without effect.
  void TearDown() override {
    CDravelinDocTemplate::SetCurrent(nullptr);
    test::FrameTest::TearDown();
  }

  // A case of four forms (the second left out of stepping) around one diagram.
  CDravelinDoc& FormsCase() {
    // The order matters to the tests: the diagram stands at index 3, between Form 3 and Form 4, so
    // a step forward from Form 3 has to pass over it.
    CDravelinDoc& doc =
        MakeCase({{L"Form 1", 1}, {L"Form 2", 1}, {L"Form 3", 1}, {L"Scene", 3}, {L"Form 4", 1}});
    // The flag affects stepping only: the insertion test still finds Form 2 among the form names.
    Scene(doc, L"Form 2").SetFlag(1, kWrkBk::kFlagNoNavigation, true);
    return doc;
  }
  // The name must be that of a scene in the case. A missing one is reported by name, but ASSERT
  // cannot be used in a function that returns a reference.
  static kDrawing& Scene(CDravelinDoc& doc, const std::wstring& name) {
    kDrawing* scene = doc.GetWorkbook()->FindSceneByName(name);
    EXPECT_NE(scene, nullptr) << fw::WideToUtf8(name);
    return *scene;
  }
  static std::wstring IdText(const kDrawing& scene) { return std::to_wstring(scene.Qry_Id()); }

  // Open cases of the program's template, each a new empty case.
  CDravelinDoc& OpenTemplateCase() {
    // Only the first call in a test changes the setting and makes the template current; later
    // calls just open one more case of the same template.
    if (CDravelinDocTemplate::Current() != &template_) {
      EXPECT_TRUE(setting::kSaveCompound.Set(0));
      CDravelinDocTemplate::SetCurrent(&template_);
    }
    CDravelinDoc* doc = template_.OpenNewDocument(false);
    EXPECT_NE(doc, nullptr);
    return *doc;
  }

  CDravelinDocTemplate template_;
};

TEST_F(FrameMessagesTest, EditorRequestSwitchesOnlyWithAllFourNamesAndFreesItsText) {
  CDravelinDoc& doc = FormsCase();
  test::TestFrame& frame = MakeFrame(&doc);
  frame.OpenDrawing(Scene(doc, L"Form 1"));
  const std::wstring form3 = IdText(Scene(doc, L"Form 3"));
  // The part shared by most rows. If Form 3 had the id 7, it would read
  // "objectID":"7","objectName":"Form 3".
  const std::wstring names = L"\"objectID\":\"" + form3 + L"\",\"objectName\":\"Form 3\"";
  struct Case {
    const char* name;
    std::wstring json;
    bool switches;
  };
  // The accepted request has to stay last: the refused rows expect Form 1 to be still active, and
  // the checks after the loop read what the last row set.
  const Case cases[] = {
      {"no parentID", L"{" + names + L",\"parentName\":\"Scene\"}", false},
      {"empty parentID", L"{" + names + L",\"parentID\":\"\",\"parentName\":\"Scene\"}", false},
      {"parentID not a string", L"{" + names + L",\"parentID\":4,\"parentName\":\"Scene\"}", false},
      {"no objectID", L"{\"objectName\":\"Form 3\",\"parentID\":\"4\",\"parentName\":\"Scene\"}",
       false},
      {"parse error", L"{" + names + L",\"parentID\":", false},
      {"not an object", L"[\"" + form3 + L"\"]", false},
      {"all four", L"{" + names + L",\"parentID\":\"4\",\"parentName\":\"Scene\",\"viewKey\":2}",
       true},
  };
  const std::wstring form1 = IdText(Scene(doc, L"Form 1"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The text has to be freed in the refused rows as well, including the one that does not parse.
    EXPECT_TRUE(SentAndFreed(frame, frame_msg::kEditorFromJson, editor_kind::kFormEntry, c.json));
    EXPECT_EQ(frame.ActiveObjectId(), c.switches ? form3 : form1);
  }
  EXPECT_EQ(frame.ActiveParentId(), L"4");
  EXPECT_EQ(frame.ActiveParentName(), L"Scene");
  // The view key is taken from a JSON number, whereas a parentID given as a number makes the frame
  // refuse the request.
  EXPECT_EQ(frame.ActiveViewKey(), 2);
}

TEST_F(FrameMessagesTest, AttachmentGuidActsOnlyOnTheCasesAttachmentsAndFreesItsText) {
  const std::wstring withPicture = L"{11111111-2222-3333-4444-555555555555}";
  const std::wstring empty = L"{99999999-2222-3333-4444-555555555555}";
  CDravelinDoc& doc = MakeCase({{L"Form 1", 1}});
  for (const std::wstring& guid : {withPicture, empty}) {
    auto attachment = std::make_unique<kWrkBk>();
    attachment->SetProperty(kWrkBk::kPropGuid, guid);
    // Only the first attachment gets a drawing; the second stays empty for the row in which the
    // shown attachment has no picture to name.
    if (guid == withPicture) {
      attachment->AppendScene(std::make_unique<kDrawing>(
          L"Photo 1", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100)));
    }
    // The index lies beyond the end of the list both times, and the insertion still has to
    // succeed.
    ASSERT_TRUE(doc.Attachments().InsertAt(std::move(attachment), 99));
  }
  struct Case {
    const char* name;
    std::wstring guid;
    std::uintptr_t wParam;
    std::wstring shown;  // what the attachment view shows
    int kind;            // the active kind after
    std::wstring pictureName;
  };
  // With wParam 0 the Guid in the text is activated. With 1 the picture name comes from the
  // attachment the view shows: in "view shows the picture" the text names the attachment without a
  // drawing, yet the name is "Photo 1". An empty Guid stops the request even though a picture is
  // shown.
  const Case cases[] = {
      {"unknown Guid", L"{00000000-0000-0000-0000-000000000000}", 0, L"", editor_kind::kNone, L""},
      {"empty Guid, picture name", L"", 1, withPicture, editor_kind::kNone, L""},
      {"view shows nothing", withPicture, 1, L"", editor_kind::kNone, L""},
      {"view shows an attachment without drawing", withPicture, 1, empty, editor_kind::kNone, L""},
      {"view shows an unknown attachment", withPicture, 1, L"{gone}", editor_kind::kNone, L""},
      {"view shows the picture", empty, 1, withPicture, editor_kind::kNone, L"Photo 1"},
      {"activate", empty, 0, L"", editor_kind::kAttachment, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new frame for each row, so the active kind starts at kNone and the picture name empty.
    test::TestFrame& frame = MakeFrame(&doc);
    test::RecordingView& view = ViewOf(frame, editor_kind::kAttachment);
    view.shownAttachment = c.shown;
    EXPECT_TRUE(SentAndFreed(frame, frame_msg::kAttachmentGuid, c.wParam, c.guid));
    EXPECT_EQ(frame.ActiveEditorKind(), c.kind);
    EXPECT_EQ(view.pictureName, c.pictureName);
    if (c.kind == editor_kind::kAttachment) {
      EXPECT_EQ(frame.ActiveObjectId(), c.guid);
    }
  }
}

TEST_F(FrameMessagesTest, NextFormStepsOverLeftOutFormsAndStopsAtBothEnds) {
  struct Case {
    const char* from;
    // Sent as wParam: 1 steps towards the end of the workbook, 0 towards its start.
    std::uintptr_t forward;
    const char* to;
  };
  const Case cases[] = {
      {"Form 1", 1, "Form 3"},                           // Form 2 is left out
      {"Form 3", 0, "Form 1"}, {"Form 3", 1, "Form 4"},  // the diagram is no form
      {"Form 1", 0, "Form 1"},                           // first form, backward
      {"Form 4", 1, "Form 4"},                           // last form, forward
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + (c.forward != 0 ? " forward" : " backward"));
    // Each row gets its own case and frame, so no step starts from where the row before ended.
    CDravelinDoc& doc = FormsCase();
    test::TestFrame& frame = MakeFrame(&doc);
    frame.OpenDrawing(Scene(doc, fw::Utf8ToWide(c.from)));
    // Stepping works only from the form entry view, so without this check the rows that expect no
    // move could pass for the wrong reason.
    ASSERT_EQ(frame.ActiveEditorKind(), editor_kind::kFormEntry);
    frame.SendMessage(frame_msg::kNextForm, c.forward, 0);
    EXPECT_EQ(frame.ActiveObjectName(), fw::Utf8ToWide(c.to));
    EXPECT_EQ(frame.ActiveObjectId(), IdText(Scene(doc, fw::Utf8ToWide(c.to))));
  }
}

TEST_F(FrameMessagesTest, NextFormPassesTheTestFillOnOnlyWhenMovingForward) {
  struct Case {
    const char* name;
    const char* from;
    std::uintptr_t forward;
    std::intptr_t lParam;
    std::vector<std::intptr_t> received;  // lParams of 1835 at the form window
  };
  // The low word of lParam has to be kFocusNextForm and the high word is the value passed on, so
  // (kFocusNextForm, 77) arrives as 77. The last row shows that a forward step that finds no
  // further form passes nothing on.
  const Case cases[] = {
      {"forward with 1835", "Form 1", 1, msg::MakeLParam(frame_msg::kFocusNextForm, 77), {77}},
      {"backward with 1835", "Form 3", 0, msg::MakeLParam(frame_msg::kFocusNextForm, 77), {}},
      {"forward, other low word", "Form 1", 1, msg::MakeLParam(1836, 77), {}},
      {"forward from the last form",
       "Form 4",
       1,
       msg::MakeLParam(frame_msg::kFocusNextForm, 77),
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CDravelinDoc& doc = FormsCase();
    test::TestFrame& frame = MakeFrame(&doc);
    frame.OpenDrawing(Scene(doc, fw::Utf8ToWide(c.from)));
    std::vector<std::intptr_t> received;
    // Set on the form entry view's editor before the step. The view stays the same when the next
    // form opens in it, so the handler is still in place for the message.
    ViewOf(frame, editor_kind::kFormEntry)
        .editor.SetMessageHandler(frame_msg::kFocusNextForm,
                                  [&received](std::uintptr_t wParam, std::intptr_t lParam) {
                                    EXPECT_EQ(wParam, 0u);
                                    received.push_back(lParam);
                                    return 0;
                                  });
    frame.SendMessage(frame_msg::kNextForm, c.forward, c.lParam);
    // A message that was posted rather than sent arrives only here. The pump also gives an
    // unwanted one the chance to show up in the rows that expect none.
    app_->PumpMessages();
    EXPECT_EQ(received, c.received);
  }
}

TEST_F(FrameMessagesTest, NextFormDoesNothingOutsideTheFormEntryView) {
  CDravelinDoc& doc = FormsCase();
  test::TestFrame& frame = MakeFrame(&doc);
  // The diagram has Form 4 after it, so a step forward would have somewhere to go if the editor
  // kind were not checked.
  frame.SetActiveEditor(editor_kind::kLegacyDrawing, IdText(Scene(doc, L"Scene")), L"Scene", 0, L"",
                        L"", 0);
  ASSERT_EQ(frame.ActiveEditorKind(), editor_kind::kLegacyDrawing);
  frame.SendMessage(frame_msg::kNextForm, 1, 0);
  EXPECT_EQ(frame.ActiveObjectName(), L"Scene");
}

TEST_F(FrameMessagesTest, ReplacedDrawingOpensOnlyWhenItReplacesTheActiveOne) {
  CDravelinDoc& doc = FormsCase();
  test::TestFrame& frame = MakeFrame(&doc);
  const std::int32_t form1 = Scene(doc, L"Form 1").Qry_Id();
  const std::int32_t form3 = Scene(doc, L"Form 3").Qry_Id();
  const std::int32_t form4 = Scene(doc, L"Form 4").Qry_Id();
  frame.OpenDrawing(Scene(doc, L"Form 1"));
  struct Case {
    const char* name;
    std::int32_t open;
    std::int32_t replaced;
    const wchar_t* active;
  };
  // wParam names the drawing to open and lParam the one it replaces. In the first row Form 4 is
  // replaced while Form 1 is active, so nothing opens; in the second the active form is replaced
  // but no drawing has the id 9999. The row that switches comes last because the others need Form
  // 1 active.
  const Case cases[] = {
      {"another drawing replaced", form3, form4, L"Form 1"},
      {"no drawing of the id", 9999, form1, L"Form 1"},
      {"the active drawing replaced", form3, form1, L"Form 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frame.SendMessage(frame_msg::kReplaceDrawing, static_cast<std::uintptr_t>(c.open), c.replaced);
    EXPECT_EQ(frame.ActiveObjectName(), c.active);
  }
}

TEST_F(FrameMessagesTest, InsertedDrawingGoesAfterItsNeighbourAndOpens) {
  CDravelinDoc& doc = FormsCase();
  test::TestFrame& frame = MakeFrame(&doc);
  const auto newForm = [] {
    auto form = std::make_unique<kDrawing>(
        L"New form", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
    // Scene type 1 makes the drawing a form: it is then listed by Qry_FormSceneNames and opens in
    // the form entry editor.
    form->SetPropertyInt(kWrkBk::kPropSceneType, 1);
    // A large property value, so that a leaked drawing shows in the heap's total just as a leaked
    // text does.
    form->SetProperty(1500, std::wstring(kPayloadChars, L'x'));
    // Ownership leaves the unique_ptr here and goes to the frame with the message, as a raw
    // pointer in lParam.
    return form.release();
  };
  // Refused: the drawing is freed.
  for (const std::uintptr_t after : {std::uintptr_t{0}}) {
    const std::size_t before = HeapInUse();
    // The neighbour id 0 belongs to no drawing, so there is no place to insert after.
    frame.SendMessage(frame_msg::kInsertDrawing, after, reinterpret_cast<std::intptr_t>(newForm()));
    EXPECT_LT(HeapInUse(), before + kPayloadBytes / 2);
  }
  // A frame without a document has no workbook to insert into, and still has to free the drawing
  // it was handed.
  test::TestFrame& noDocument = MakeFrame(nullptr);
  {
    const std::size_t before = HeapInUse();
    noDocument.SendMessage(frame_msg::kInsertDrawing, 1,
                           reinterpret_cast<std::intptr_t>(newForm()));
    EXPECT_LT(HeapInUse(), before + kPayloadBytes / 2);
  }
  // Neither refused drawing may have reached the workbook; the accepted insertion below also
  // relies on the name being new.
  EXPECT_EQ(doc.GetWorkbook()->FindSceneByName(L"New form"), nullptr);

  const std::int32_t form1 = Scene(doc, L"Form 1").Qry_Id();
  frame.SendMessage(frame_msg::kInsertDrawing, static_cast<std::uintptr_t>(form1),
                    reinterpret_cast<std::intptr_t>(newForm()));
  // The new form stands directly behind Form 1 and not at the end, so the id in wParam decided its
  // place.
  EXPECT_EQ(doc.GetWorkbook()->Qry_FormSceneNames(),
            (std::vector<std::wstring>{L"Form 1", L"New form", L"Form 2", L"Form 3", L"Form 4"}));
  EXPECT_EQ(frame.ActiveObjectName(), L"New form");
  EXPECT_EQ(frame.ActiveEditorKind(), editor_kind::kFormEntry);
  // The number of rebuilds is left open; what counts is that the navigator was rebuilt to show the
  // new form.
  EXPECT_GE(NavigatorOf(frame).rebuilds, 1);
}

TEST_F(FrameMessagesTest, NewCaseFromAMissingWorkbookIsLoggedAndFreesThePath) {
  test::TestFrame& frame = MakeFrame(&MakeCase({{L"Form 1", 1}}));
  test::LogCapture log;
  // Only a path inside the fixture's folder is formed; the file is never created.
  const std::wstring path = tree_.Path("missing.wbk");
  EXPECT_TRUE(SentAndFreed(frame, frame_msg::kNewFromWorkbook, 0, path));
  EXPECT_EQ(
      log.Count(Log::kErr, "CFrameCommon::OnNewFromWorkbook",
                "Failed to import workbook " + fw::WideToUtf8(path) + "; file does not exist"),
      1);
}

TEST_F(FrameMessagesTest, PageCallsGoOnlyToReadyEditorsAndSkipTheSameView) {
  CDravelinDoc& doc = MakeCase({{L"Form 1", 1}, {L"Scene", 3}, {L"Other", 3}});
  test::TestFrame& frame = MakeFrame(&doc);
  test::RecordingSvgEditors& svg = SvgOf(frame);
  // Gives both diagrams their editors; the lookups by scene id below depend on it.
  svg.Refresh(&doc);
  const std::int32_t scene = SceneId(doc, 1);
  const std::int32_t other = SceneId(doc, 2);
  using Calls = std::vector<std::pair<std::wstring, std::wstring>>;
  struct Case {
    const char* name;
    unsigned message;
    std::int32_t editor;
    std::intptr_t lParam;
    bool ready;
    Calls calls;
  };
  // The recorded argument shows where each value comes from. Rename sends the editor's current
  // view, 5, and not the 0 in lParam, while delete sends the 3 from lParam. A primary view equal
  // to the present one, 0, causes no call, but -1 does. 4711 is the id of no editor.
  const Case cases[] = {
      {"primary view already", frame_msg::kSetPrimaryView, scene, 0, true, {}},
      {"primary view -1",
       frame_msg::kSetPrimaryView,
       scene,
       -1,
       true,
       {{L"setPrimaryView", L"-1"}}},
      {"primary view, not ready", frame_msg::kSetPrimaryView, scene, -1, false, {}},
      {"primary view, no editor", frame_msg::kSetPrimaryView, 4711, -1, true, {}},
      {"rename", frame_msg::kRenameView, scene, 0, true, {{L"renameView", L"5"}}},
      {"rename, not ready", frame_msg::kRenameView, scene, 0, false, {}},
      {"delete", frame_msg::kDeleteView, scene, 3, true, {{L"deleteView", L"3"}}},
      {"delete, not ready", frame_msg::kDeleteView, scene, 3, false, {}},
      {"test exception, current",
       frame_msg::kThrowTestException,
       scene,
       0,
       true,
       {{L"throwTestException", L""}}},
      {"test exception, not ready", frame_msg::kThrowTestException, scene, 0, false, {}},
      {"template manager",
       frame_msg::kRefreshTemplateManager,
       scene,
       0,
       true,
       {{L"executeCommand", L"'refreshTemplateManager',true"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All values are set again for each row, because an earlier call may have changed the primary
    // or current view and has added to the call list.
    for (auto& [id, editor] : svg.editors) {
      editor->calls.clear();
      editor->primary = 0;
      editor->current = 5;
      editor->state = c.ready ? CFrameSvgEditor::kBridgeReady : CFrameSvgEditor::kBridgeNotStarted;
    }
    // The other diagram's editor is never ready and never called.
    svg.Editor(other)->state = CFrameSvgEditor::kBridgeNotStarted;
    svg.current = scene;
    frame.SendMessage(c.message, static_cast<std::uintptr_t>(c.editor), c.lParam);
    EXPECT_EQ(svg.Editor(scene)->calls, c.calls);
    EXPECT_TRUE(svg.Editor(other)->calls.empty());
  }
}

TEST_F(FrameMessagesTest, ChangedEditorSettingsReachReadyEditorsAndStampTheirDrawings) {
  CDravelinDoc& doc = MakeCase({{L"Scene", 3}, {L"Other", 3}});
  test::TestFrame& frame = MakeFrame(&doc);
  test::RecordingSvgEditors& svg = SvgOf(frame);
  svg.Refresh(&doc);
  const std::int32_t ready = SceneId(doc, 0);
  const std::int32_t waiting = SceneId(doc, 1);
  // Only this editor is made ready; the other stays as Refresh left it and must get neither the
  // call nor a stamp.
  svg.Editor(ready)->state = CFrameSvgEditor::kBridgeReady;
  kDrawing& readyScene = *doc.GetWorkbook()->FindSceneById(ready);
  kDrawing& waitingScene = *doc.GetWorkbook()->FindSceneById(waiting);

  // The first message comes while the settings are still as they were, which shows that the
  // message alone does not cause a call or a stamp.
  frame.SendMessage(frame_msg::kEditorSettingsChanged);  // nothing changed
  EXPECT_TRUE(svg.Editor(ready)->calls.empty());
  EXPECT_TRUE(readyScene.Qry_Property(118).empty());

  svg.settings = L"{\"grid\":1}";
  frame.SendMessage(frame_msg::kEditorSettingsChanged);
  using Calls = std::vector<std::pair<std::wstring, std::wstring>>;
  EXPECT_EQ(svg.Editor(ready)->calls, (Calls{{L"setProperties", L"{\"grid\":1}"}}));
  EXPECT_TRUE(svg.Editor(waiting)->calls.empty());
  // The value differs from run to run, so the test checks its length and keeps a copy to compare
  // after the next change.
  const std::wstring stamp = readyScene.Qry_Property(118);
  EXPECT_EQ(stamp.size(), 36u);
  EXPECT_TRUE(waitingScene.Qry_Property(118).empty());

  svg.settings = L"{\"grid\":2}";
  frame.SendMessage(frame_msg::kEditorSettingsChanged);
  // Each change of the settings has to give a new stamp, not just the first one.
  EXPECT_NE(readyScene.Qry_Property(118), stamp);
}

TEST_F(FrameMessagesTest, LayerTabChangeIsForwardedWhileTheFlagSaysSo) {
  CDravelinDoc& doc = MakeCase({{L"Scene", 3}});
  test::TestFrame& frame = MakeFrame(&doc);
  test::RecordingView& legacy = ViewOf(frame, editor_kind::kLegacyDrawing);
  struct Case {
    const char* name;
    int selection;
    std::intptr_t forwardFlag;  // 1876's lParam before
    std::intptr_t answer;
    std::vector<int> forwarded;
  };
  // Answer 1 means that no tab is selected, and that is logged even though the flag is set. A
  // cleared flag still answers 0 but forwards nothing. The value 7 shows that the flag is tested
  // for non-zero and not for 1.
  const Case cases[] = {
      {"no selection", -1, 1, 1, {}},
      {"forwarded", 2, 1, 0, {2}},
      {"flag cleared", 3, 0, 0, {}},
      {"flag set by any non-zero value", 4, 7, 0, {4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    legacy.layerTabs.clear();
    SymbolBarOf(frame).layerTab = c.selection;
    frame.SendMessage(frame_msg::kForwardLayerTab, 0, c.forwardFlag);
    EXPECT_EQ(frame.ForwardLayerTab(), c.forwardFlag != 0);
    // Created after the flag message, so the count covers only what the tab change logs.
    test::LogCapture log;
    EXPECT_EQ(frame.SendMessage(frame_msg::kLayerTabChange), c.answer);
    EXPECT_EQ(legacy.layerTabs, c.forwarded);
    EXPECT_EQ(
        log.Count(Log::kErr, "CFrameCommon::OnLayerTabSelChange", "Layer tab returned an error"),
        c.selection == -1 ? 1 : 0);
  }
}

TEST_F(FrameMessagesTest, LayerTabChangeShowsAHiddenLegacyViewAndThePropertiesBar) {
  CDravelinDoc& doc = MakeCase({{L"Scene", 3}});
  test::TestFrame& frame = MakeFrame(&doc);
  // A child window is visible only when its parents are, so the frame has to be shown before
  // IsVisible can tell anything.
  frame.Show();
  test::RecordingView& legacy = ViewOf(frame, editor_kind::kLegacyDrawing);
  ASSERT_FALSE(legacy.IsVisible());
  // The refused change comes first, because the view stays visible once a valid selection has
  // shown it.
  SymbolBarOf(frame).layerTab = -1;
  frame.SendMessage(frame_msg::kLayerTabChange);
  EXPECT_FALSE(legacy.IsVisible());
  SymbolBarOf(frame).layerTab = 1;
  frame.SendMessage(frame_msg::kLayerTabChange);
  EXPECT_TRUE(legacy.IsVisible());
  EXPECT_TRUE(PropertiesOf(frame).IsVisible());
}

TEST_F(FrameMessagesTest, PaneActionsStorePinnedStatesAndAreAllAnsweredOne) {
  test::TestFrame& frame = MakeFrame(&MakeCase({{L"Scene", 3}}));
  constexpr unsigned kPane = 59405;
  struct Case {
    const char* name;
    std::uintptr_t wParam;
    int action;  // 0: no record
    int state;   // remembered after; 7 is the state set before
  };
  // Only a pane action that carries a record of pinning or unpinning may alter the stored state.
  // The last row has a valid record but another notification code, so the code is checked as well.
  const Case cases[] = {
      {"pinned", msg::kPaneAction, fw::ui::DockingPaneAction::kPinned, 1},
      {"unpinned", msg::kPaneAction, fw::ui::DockingPaneAction::kUnpinned, 0},
      {"another action", msg::kPaneAction, 3, 7},
      {"without a record", msg::kPaneAction, 0, 7},
      {"another notification", 2, fw::ui::DockingPaneAction::kPinned, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 7 is neither of the two values the frame stores for pinning, 1 and 0, so each write can be
    // seen.
    frame.SetPaneState(kPane, 7);
    fw::ui::DockingPaneAction action;
    action.action = c.action;
    action.paneId = kPane;
    // The record is a local of this loop pass; SendMessage returns only after it was handled, so
    // the pointer stays valid long enough. Action 0 stands for a null record.
    const std::intptr_t record = c.action != 0 ? reinterpret_cast<std::intptr_t>(&action) : 0;
    EXPECT_EQ(frame.SendMessage(msg::kDockingPaneNotify, c.wParam, record), 1);
    EXPECT_EQ(frame.GetPaneState(kPane), c.state);
  }
}

TEST_F(FrameMessagesTest, ExitCaptionReadsCloseOnlyWithMoreThanOneCase) {
  CDravelinDoc& first = OpenTemplateCase();
  test::TestFrame& frame = MakeFrame(&first);
  ASSERT_NE(frame.BackstageExitCommand(), nullptr);
  frame.SendMessage(frame_msg::kExitCaption);
  EXPECT_EQ(frame.BackstageExitCommand()->caption, L"E&xit");
  // One more open case is enough: the test makes no second frame for it.
  OpenTemplateCase();
  // The caption is worked out when the message arrives, so it has to be sent again after the
  // number of cases changed.
  frame.SendMessage(frame_msg::kExitCaption);
  EXPECT_EQ(frame.BackstageExitCommand()->caption, L"&Close");
}

TEST_F(FrameMessagesTest, EndOfSessionIsRefusedWhileACaseIsModified) {
  CDravelinDoc& first = OpenTemplateCase();
  CDravelinDoc& second = OpenTemplateCase();
  // The frame shows only the first case, yet the second counts as well: with just the second
  // modified the answer is 0.
  test::TestFrame& frame = MakeFrame(&first);
  struct Case {
    bool firstModified;
    bool secondModified;
    std::intptr_t answer;
  };
  for (const Case& c : {Case{false, false, 1}, Case{false, true, 0}, Case{true, false, 0}}) {
    SCOPED_TRACE(std::to_string(c.firstModified) + std::to_string(c.secondModified));
    first.SetModifiedFlag(c.firstModified);
    second.SetModifiedFlag(c.secondModified);
    // A new capture in each pass, so exactly one record is expected each time.
    test::LogCapture log;
    EXPECT_EQ(frame.OnQueryEndSession(), c.answer);
    EXPECT_EQ(log.Count(Log::kInf, "CFrameCommon::OnQueryEndSession",
                        "OnQueryEndSession, returning " + std::to_string(c.answer)),
              1);
    // Nothing is saved.
    EXPECT_EQ(first.IsModified(), c.firstModified);
    EXPECT_EQ(second.IsModified(), c.secondModified);
  }
}

TEST_F(FrameMessagesTest, ResetAndWizardMessagesClearTheFrameState) {
  CDravelinDoc& doc = FormsCase();
  test::TestFrame& frame = MakeFrame(&doc);
  // The first activation also opens an editor, so the reset below has both an active kind and the
  // activation mark to take back.
  frame.ActivateFrame(1);
  ASSERT_TRUE(frame.FirstActivationDone());
  ASSERT_NE(frame.ActiveEditorKind(), editor_kind::kNone);
  test::RecordingSvgEditors& svg = SvgOf(frame);
  // Index 3 is the diagram. A current editor other than 0 is needed to see the reset clear it.
  svg.current = SceneId(doc, 3);
  // Editors may have been closed before this point, so only the increase by one is checked.
  const int closeAlls = svg.closeAlls;
  frame.SendMessage(frame_msg::kResetFrame);
  EXPECT_EQ(frame.ActiveEditorKind(), editor_kind::kNone);
  EXPECT_FALSE(frame.FirstActivationDone());
  EXPECT_EQ(svg.closeAlls, closeAlls + 1);
  EXPECT_EQ(svg.current, 0);
  EXPECT_EQ(svg.cacheClears, 1);

  FrameMessageHandlers::SetWizardCancelled(frame);
  ASSERT_TRUE(frame.StartupWizardCancelled());
  frame.SendMessage(frame_msg::kClearWizardCancelled);
  EXPECT_FALSE(frame.StartupWizardCancelled());
}

TEST_F(FrameMessagesTest, GuidReplacementRenamesTheActiveRecordAndRebuildsTheNavigator) {
  CDravelinDoc& doc = FormsCase();
  test::TestFrame& frame = MakeFrame(&doc);
  // Parent id and parent name get the same text on purpose: afterwards only the name may differ,
  // which shows that ids are not looked up in the map.
  frame.SetActiveEditor(editor_kind::kFormEntry, IdText(Scene(doc, L"Form 1")), L"Form 1", 0,
                        L"{old-parent}", L"{old-parent}", 0);
  ASSERT_EQ(frame.ActiveObjectName(), L"Form 1");
  const std::wstring id = frame.ActiveObjectId();
  test::RecordingNavigator& navigator = NavigatorOf(frame);
  const int rebuilds = navigator.rebuilds;
  navigator.syncs.clear();

  frame.SendMessage(frame_msg::kGuidsReplaced, 0, 0);  // no map: names stay
  EXPECT_EQ(frame.ActiveObjectName(), L"Form 1");
  // The map pairs old text with new text, and here one key is a plain name and not a Guid. The
  // object named "Form 1" is therefore renamed by it.
  const CDravelinDoc::GuidMap map{{L"Form 1", L"Form 1 renamed"},
                                  {L"{old-parent}", L"{new-parent}"}};
  // The map is a const local that is only lent for the call; unlike the text payloads it must not
  // be deleted by the frame.
  frame.SendMessage(frame_msg::kGuidsReplaced, 0, reinterpret_cast<std::intptr_t>(&map));
  EXPECT_EQ(frame.ActiveObjectName(), L"Form 1 renamed");
  EXPECT_EQ(frame.ActiveParentName(), L"{new-parent}");
  EXPECT_EQ(frame.ActiveParentId(), L"{old-parent}");  // ids stay
  EXPECT_EQ(frame.ActiveObjectId(), id);
  // One rebuild for each message, so the one without a map rebuilds the navigator too, although it
  // renames nothing.
  EXPECT_EQ(navigator.rebuilds, rebuilds + 2);
  EXPECT_EQ(navigator.syncs, (std::vector<bool>{false, false}));
}

TEST_F(FrameMessagesTest, SelectionRefreshReachesThePanelAndTheEditorWindow) {
  CDravelinDoc& doc = MakeCase({{L"Scene", 3}});
  test::TestFrame& frame = MakeFrame(&doc);
  frame.SetActiveEditor(editor_kind::kLegacyDrawing, std::to_wstring(SceneId(doc, 0)), L"Scene", 0,
                        L"", L"", 0);
  // The editor window that gets the refresh belongs to the active view, so the legacy view has to
  // be the active one.
  ASSERT_EQ(frame.GetActiveView(), &ViewOf(frame, editor_kind::kLegacyDrawing));
  fw::ui::Window panel;
  std::vector<std::pair<std::uintptr_t, std::intptr_t>> atPanel;
  std::vector<std::pair<std::uintptr_t, std::intptr_t>> atEditor;
  panel.SetMessageHandler(frame_msg::kRefreshSelection, [&](std::uintptr_t w, std::intptr_t l) {
    atPanel.emplace_back(w, l);
    return 0;
  });
  ViewOf(frame, editor_kind::kLegacyDrawing)
      .editor.SetMessageHandler(frame_msg::kRefreshSelection,
                                [&](std::uintptr_t w, std::intptr_t l) {
                                  atEditor.emplace_back(w, l);
                                  return 0;
                                });
  test::RecordingPropertiesBar& properties = PropertiesOf(frame);
  properties.panel = &panel;
  // Hidden for the first message: bar and panel must then be left alone, while the editor still
  // gets its message.
  properties.Hide();
  const int refreshes = properties.refreshes;
  frame.SendMessage(frame_msg::kRefreshSelection, 3, 4);
  EXPECT_EQ(properties.refreshes, refreshes);
  EXPECT_TRUE(atPanel.empty());
  // The frame is shown before the bar, since the bar cannot be visible inside a hidden frame.
  frame.Show();
  properties.Show();
  frame.SendMessage(frame_msg::kRefreshSelection, 5, 6);
  EXPECT_EQ(properties.refreshes, refreshes + 1);
  using Sent = std::vector<std::pair<std::uintptr_t, std::intptr_t>>;
  // The panel is sent zeros and not the 5 and 6 of the message.
  EXPECT_EQ(atPanel, (Sent{{0, 0}}));
  // The editor gets both messages with their parameters unchanged, also the one sent while the bar
  // was hidden.
  EXPECT_EQ(atEditor, (Sent{{3, 4}, {5, 6}}));
}

TEST_F(FrameMessagesTest, LegacyActiveDrawingIsTheViewsOrNull) {
  CDravelinDoc& doc = MakeCase({{L"Scene", 3}});
  test::TestFrame& frame = MakeFrame(&doc);
  EXPECT_EQ(frame.SendMessage(frame_msg::kLegacyActiveDrawing), 0);
  kDrawing* scene = doc.GetWorkbook()->Qry_SceneAt(0);
  ViewOf(frame, editor_kind::kLegacyDrawing).activeDrawing = scene;
  // The answer is the address of the drawing itself, which still belongs to the workbook; a caller
  // must not delete it.
  EXPECT_EQ(frame.SendMessage(frame_msg::kLegacyActiveDrawing),
            reinterpret_cast<std::intptr_t>(scene));
}

TEST_F(FrameMessagesTest, ModalStateHoldsEveryOtherCaseFrameUntilItEnds) {
  test::TestFrame& first = MakeFrame(&MakeCase({{L"Scene", 3}}));
  test::TestFrame& second = MakeFrame(&MakeCase({{L"Scene", 3}}));
  test::TestFrame& third = MakeFrame(&MakeCase({{L"Scene", 3}}));
  // All three frames report the modal state, but only the two others are disabled; the one that
  // began it has to stay usable for its dialog.
  second.BeginModalState();
  for (test::TestFrame* frame : {&first, &second, &third}) EXPECT_TRUE(frame->InModalState());
  EXPECT_TRUE(second.IsEnabled());
  EXPECT_FALSE(first.IsEnabled());
  EXPECT_FALSE(third.IsEnabled());

  // While the record stands another frame's begin records nothing: it stays held.
  third.BeginModalState();
  EXPECT_FALSE(third.IsEnabled());
  EXPECT_TRUE(second.IsEnabled());

  // Ended by the frame that began it, which enables the others again, including the one whose own
  // begin was ignored.
  second.EndModalState();
  for (test::TestFrame* frame : {&first, &second, &third}) {
    EXPECT_FALSE(frame->InModalState());
    EXPECT_TRUE(frame->IsEnabled());
  }
  // The record was cleared: the next modal state may start from any frame.
  third.BeginModalState();
  EXPECT_FALSE(second.IsEnabled());
  EXPECT_TRUE(third.IsEnabled());
  third.EndModalState();
  EXPECT_TRUE(second.IsEnabled());
}

TEST_F(FrameMessagesTest, ActivatingAHeldFrameBringsTheModalDialogForward) {
  test::TestFrame& holder = MakeFrame(&MakeCase({{L"Scene", 3}}));
  test::TestFrame& held = MakeFrame(&MakeCase({{L"Scene", 3}}));
  holder.Show();
  held.Show();
  QApplication::processEvents();
  QWidget dialog(holder.Widget(), Qt::Dialog);
  // Qt applies a change of modality only when the window is shown, so it is set before show.
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.show();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activeModalWidget(), &dialog);

  // Without the modal state nothing is brought forward.
  const auto away = [&] {
    held.Widget()->activateWindow();
    QApplication::processEvents();
  };
  away();
  // Whether the dialog is active now depends on the platform, so the test compares with this value
  // instead of expecting a fixed one.
  const bool activeBefore = dialog.isActiveWindow();
  held.SendMessage(frame_msg::kRaiseModalDialog);
  QApplication::processEvents();
  EXPECT_EQ(dialog.isActiveWindow(), activeBefore);

  holder.BeginModalState();
  struct Case {
    const char* name;
    test::TestFrame* sender;
    bool dialogEnabled;
    bool raised;
  };
  // The row that raises the dialog comes last. The first two expect it to stay behind: the holder
  // does not raise its own dialog, and a disabled dialog is not brought forward for another frame.
  const Case cases[] = {
      {"the modal frame itself", &holder, true, false},
      {"a disabled dialog", &held, false, false},
      {"another frame", &held, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialog.setEnabled(c.dialogEnabled);
    // Takes the activation away from the dialog in each row, so that an active dialog afterwards
    // is the work of the message.
    away();
    if (dialog.isActiveWindow()) GTEST_SKIP() << "the platform keeps the modal dialog active";
    c.sender->SendMessage(frame_msg::kRaiseModalDialog);
    QApplication::processEvents();
    EXPECT_EQ(dialog.isActiveWindow(), c.raised);
  }
  holder.EndModalState();
}

TEST_F(FrameMessagesTest, AFileHandedToTheFrameBecomesAnAttachmentAndItsGuidGoesBack) {
  // The process id in the name keeps test runs at the same time out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("pyr-frame-attach-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // frame reads the file.
  std::ofstream(folder / "notes.txt") << "Witness notes\n";
  std::ofstream(folder / "empty.txt");
  std::vector<std::wstring> shown;
  // Collects the text instead of opening a box, which would wait for a user. The handler refers to
  // a local, so it is removed before the test ends.
  fw::MessageBox::SetHandler([&shown](const std::wstring& text, unsigned) {
    shown.push_back(text);
    return 1;
  });
  const std::wstring notes = fw::FromPosixPath(folder / "notes.txt");
  struct Case {
    const char* name;
    std::wstring path;
    bool withGuidText;
    bool attached;
    bool boxShown;
    bool modified;  // the document marks itself modified once it tried to attach
  };
  // The paths fail at two stages. An empty path or one without a folder is turned down before the
  // document is involved, so there is no box and no modified mark. A missing or empty file fails
  // during the attempt, which shows one box and leaves the case marked.
  const Case cases[] = {
      {"a text file", notes, true, true, false, true},
      {"a text file, no text for the GUID", notes, false, true, false, true},
      {"an empty path", L"", true, false, false, false},
      {"a name without a folder", L"notes.txt", true, false, false, false},
      {"a missing file", fw::FromPosixPath(folder / "gone.txt"), true, false, true, true},
      {"an empty file", fw::FromPosixPath(folder / "empty.txt"), true, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CDravelinDoc& doc = MakeCase({{L"Form 1", 1}});
    // Cleared so that a mark found afterwards comes from the message and not from building the
    // case.
    doc.SetModifiedFlag(false);
    test::TestFrame& frame = MakeFrame(&doc);
    auto* navigator = dynamic_cast<test::RecordingNavigator*>(frame.Navigator());
    ASSERT_NE(navigator, nullptr);
    shown.clear();
    std::wstring guid = L"untouched";
    // Both texts are lent for the length of the call and stay with the test, unlike the heap texts
    // of the other messages. wParam may be 0 when the sender does not want the new Guid.
    frame.SendMessage(frame_msg::kAddAttachmentFile,
                      c.withGuidText ? fw::ui::PassBorrowedWParam(&guid) : 0,
                      fw::ui::PassBorrowed(&c.path));
    EXPECT_EQ(doc.Attachments().Count(), c.attached ? 1 : 0);
    EXPECT_EQ(doc.IsModified(), c.modified);
    EXPECT_EQ(navigator->attachmentRefreshes, c.attached ? 1 : 0);
    EXPECT_EQ(shown.size(), c.boxShown ? 1U : 0U);
    if (c.attached) {
      // 32 hexadecimal digits and 4 hyphens make 36 characters: the generated Guid has no braces,
      // unlike the ones written out in the attachment Guid test.
      EXPECT_EQ(doc.Attachments().At(0)->Qry_Property(kWrkBk::kPropGuid).size(), 36U);
      if (c.withGuidText) {
        EXPECT_EQ(guid, doc.Attachments().At(0)->Qry_Property(kWrkBk::kPropGuid));
      }
    } else {
      // A refused file must leave the sender's text as it was, not empty it.
      EXPECT_EQ(guid, L"untouched");
    }
  }
  fw::MessageBox::SetHandler(nullptr);
  std::error_code ec;
  // With the error code argument a failed removal does not throw, so cleaning up cannot fail the
  // test.
  std::filesystem::remove_all(folder, ec);
}

}  // namespace
}  // namespace frame_frame_messages_test
