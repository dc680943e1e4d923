// The layer's command events: GUIDs and the XML flag of the selection, rotation about the
// common centre, grouping, the clipboard commands with their undo, commands passed to the
// selection, and the set-up of a waiting tool shape after every command.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "foundation/TextRoutines.h"
#include "fw/core/MessageBox.h"
#include "fw/core/Text.h"
#include "fw/core/StringTable.h"
#include "model/cmd/CmdEditStyle.h"
#include "model/cmd/CmdEditText.h"
#include "model/ModelClasses.h"
#include "model/cmd/CmdRotate.h"
#include "model/cmd/CmdZoom.h"
#include "model/cmd/Event.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/figure/CfRect.h"
#include "model/shape/CfWrap.h"
#include "model/shape/TouchScreen.h"
#include "settings/Globals.h"
#include "settings/SettingKeysDisplay.h"
#include "settings/SettingKeysDrawing.h"
#include "support/LogFile.h"

#include "../cmd/EditorFixture.h"

namespace model_drawing_layer_commands_test {
namespace {

// Sends command events to a layer and checks what they change. Queue hands an event straight to
// the layer and returns the machine, so the queued commands can be looked at without being run;
// Send goes through the drawing, which runs them and records an action in the history. Some
// commands change shapes directly and queue nothing, which shows in the shapes and in the
// recorder's list of modifications. Undo and redo are checked by comparing the stored settings
// before and after. Texts and message boxes come from handlers set for each test.
constexpr double kQuarterTurn = 1.5707963267948966;
constexpr std::uint16_t kPropFormItemGuid = 1121;
constexpr std::uint32_t kFlagIgnoreItem = 0x40000000;

// A rectangle that notes the command events it is given.
class NotingRect : public kRectShape {
 public:
  NotingRect(const LRect& rect, std::wstring name, std::vector<std::wstring>* heard)
      : kRectShape(rect, std::move(name)), heard_(heard) {}
  int Ntfy_event(kEvent& /*event*/, kCmdMachine& /*machine*/) override {
    // Noting the shape's own name makes both the receivers and the order of delivery visible.
    heard_->push_back(text);
    return 1;
  }

 private:
  // Not owned. The list must still exist whenever a command is sent to this shape.
  std::vector<std::wstring>* heard_;
};

// A callout as far as the layer knows one: its class name.
class kCallout : public kShape {
  // Gives the class a runtime class named kCallout, which the layer can find although the type is
  // defined only here.
  FW_DECLARE_SERIAL(kCallout)
};
FW_IMPLEMENT_SERIAL(kCallout, kShape, 1)

// A tool shape whose name is "Symbol".
class SymbolTool : public kShape {
 public:
  // The class declares no runtime class of its own, so this name is what sets it apart from
  // another kShape.
  [[nodiscard]] std::wstring Qry_Name() const override { return L"Symbol"; }
};

// Adds to the editor fixture fixed texts, recorded message boxes and the clipboard format name.
// The tests work on its three shapes A, B and C, reached through the ids a_, b_ and c_.
class LayerCommandsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    RegisterModelClasses();
    // The general registration cannot know a class that is private to this test, so it is added by
    // hand.
    fw::RegisterRuntimeClass(kCallout::classkCallout);
    globals_.clipboardFormats[1] = L"QTV163_Shape";
    // Only the texts the tests compare are supplied. Any other id yields no text, and a test that
    // needs one reads its expected value through the same table.
    fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
      switch (id) {
        case 5691:
          return L"&Undo";
        case 5223:
          return L"No attachment icons here.";
        case 5466:
          return L"Rectangle";
        case 5558:
          return L"Rotate Shapes.";
        case 7100:
          return L"Delete Shape.";
        default:
          return std::nullopt;
      }
    });
    // Boxes are noted and answered with 1 at once, so no test waits for a user. The handler
    // captures the fixture and must be removed before the fixture goes.
    fw::MessageBox::SetHandler([this](const std::wstring& text, unsigned flags) {
      boxes_.emplace_back(text, flags);
      return 1;
    });
  }
  void TearDown() override {
    fw::MessageBox::SetHandler({});
    // One test switches the touch mode; the reset keeps it from reaching the next test.
    ResetTouchScreenMode();
    EditorTest::TearDown();
  }

  // Undo is compared on the drawing's stored settings (layers, active layer, scale): the whole
  // record also carries the history's change stamp, which only moves forward.

  // The commands the layer queues for the event, without running them.
  std::unique_ptr<kCmdMachine> Queue(event_cmd& event) {
    // The caller owns the machine and with it the queued commands. As they are not run, a change
    // in the drawing after Queue was made by the layer directly.
    auto machine = std::make_unique<kCmdMachine>(&drawing_);
    kShape::DispatchEvent(*layer_, event, *machine);
    return machine;
  }
  std::unique_ptr<kCmdMachine> Queue(int id, const wchar_t* text1 = L"",
                                     const wchar_t* text2 = L"") {
    event_cmd event(&context_, id, text1, text2);
    return Queue(event);
  }

  // The command as the editor sends it: one action into the history.
  void Send(int id, const wchar_t* text1 = L"", const wchar_t* text2 = L"",
            const wchar_t* text3 = L"") {
    event_cmd event(&context_, id, text1, text2, text3);
    drawing_.Exec_EditorCommand(event);
  }

  // Selecting adds to what is already selected, so a test that loops over cases has to deselect
  // first.
  void Select(std::initializer_list<std::int32_t> ids) {
    for (std::int32_t id : ids) layer_->Manager().Select(*Shape(id));
  }

  // Text and flags of each box, in the order shown.
  std::vector<std::pair<std::wstring, unsigned>> boxes_;
  // The program's shapes format on the clipboard.
  kGlobals globals_;
};

// ---- GUIDs and the XML flag ----

TEST_F(LayerCommandsTest, CreateGuidGivesOnlyShapesWithoutOneAGuid) {
  // B already has a GUID and C is not selected, so A alone should receive a new one.
  Shape(b_)->SetProperty(kPropFormItemGuid, L"KEEP");
  Select({a_, b_});
  auto machine = Queue(layer_cmd::kCreateGuid);
  const std::wstring made = Shape(a_)->Qry_Property(kPropFormItemGuid);
  EXPECT_TRUE(IsGuidString(made)) << std::string(made.begin(), made.end());
  // Equal to its own upper-case form means that the GUID has no lower-case letters.
  EXPECT_EQ(made, fw::ToUpper(made));
  EXPECT_EQ(Shape(b_)->Qry_Property(kPropFormItemGuid), L"KEEP");
  EXPECT_EQ(Shape(c_)->Qry_Property(kPropFormItemGuid), L"");
  // Outside the history, but the document is modified.
  EXPECT_TRUE(machine->Commands().empty());
  // One notice is sent for the command, though two shapes are selected.
  EXPECT_EQ(recorder_->modified.size(), 1u);
}

TEST_F(LayerCommandsTest, GuidAndXmlFlagCommandsChangeTheSelectionDirectly) {
  // modified tells whether the document is reported as changed. It is false where the command
  // finds nothing to do: clearing an absent GUID, or ignoring a shape that is ignored already.
  struct Case {
    const char* name;
    int command;
    const wchar_t* guidBefore;
    bool ignoredBefore;
    const wchar_t* guidAfter;
    bool ignoredAfter;
    bool modified;
  } cases[] = {
      {"clear removes the GUID", layer_cmd::kClearGuid, L"G", false, L"", false, true},
      {"clear without a GUID", layer_cmd::kClearGuid, L"", false, L"", false, false},
      {"ignore sets the flag", layer_cmd::kIgnoreInXml, L"", false, L"", true, true},
      {"ignore when ignored", layer_cmd::kIgnoreInXml, L"", true, L"", true, false},
      {"don't ignore clears it", layer_cmd::kDontIgnoreInXml, L"G", true, L"G", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    layer_->Manager().DeselectAll(context_);
    // Notices add up over the cases, so the list is emptied for the count below to belong to this
    // case alone.
    recorder_->modified.clear();
    Shape(a_)->SetProperty(kPropFormItemGuid, c.guidBefore);
    Shape(a_)->SetFlag(1, kFlagIgnoreItem, c.ignoredBefore);
    // B stays unselected and serves as the control: its GUID and its flag must survive each
    // command.
    Shape(b_)->SetProperty(kPropFormItemGuid, L"B");
    Select({a_});
    auto machine = Queue(c.command);
    EXPECT_TRUE(machine->Commands().empty());
    EXPECT_EQ(Shape(a_)->Qry_Property(kPropFormItemGuid), c.guidAfter);
    EXPECT_EQ(Shape(a_)->Qry_Flag(1, kFlagIgnoreItem) != 0, c.ignoredAfter);
    EXPECT_EQ(Shape(b_)->Qry_Property(kPropFormItemGuid), L"B");
    EXPECT_EQ(Shape(b_)->Qry_Flag(1, kFlagIgnoreItem), 0u);
    EXPECT_EQ(recorder_->modified.size(), c.modified ? 1u : 0u);
  }
}

TEST_F(LayerCommandsTest, CommandsWithoutASelectionChangeNothing) {
  // Taken before the loop and compared once after it, so a change by any of the commands is
  // noticed.
  const auto before = Settings(drawing_);
  for (int command : {layer_cmd::kCreateGuid, layer_cmd::kIgnoreInXml, layer_cmd::kCut,
                      layer_cmd::kGroup, 33152}) {
    SCOPED_TRACE(command);
    auto machine = Queue(command);
    EXPECT_TRUE(machine->Commands().empty());
  }
  EXPECT_EQ(Settings(drawing_), before);
  EXPECT_TRUE(recorder_->modified.empty());
}

TEST_F(LayerCommandsTest, LayerPropertiesQueuesTheLayersStyleSheet) {
  auto machine = Queue(layer_cmd::kLayerProperties);
  ASSERT_EQ(machine->Commands().size(), 1u);
  const auto* sheet = dynamic_cast<const kCmdEditStyle*>(machine->Commands()[0].get());
  ASSERT_NE(sheet, nullptr);
  // The path holds the layer's id alone, so the sheet edits the layer itself and not a shape in
  // it.
  EXPECT_EQ(sheet->Qry_Path(), (ShapeIdPath{layer_->Qry_Id()}));
  EXPECT_EQ(sheet->Qry_PageIds(), (std::vector<unsigned>{1021, 1020, 1022}));
  // The provider above has no text for this id, so the expected title is loaded the same way as
  // the real one.
  EXPECT_EQ(sheet->Qry_Title(), fw::StringTable::Load(5812));
  EXPECT_TRUE(sheet->Qry_HasLabel(7110, L""));
}

TEST_F(LayerCommandsTest, CommandsWaitingForImportsAddNothing) {
  // With shapes selected and a file name given, an empty result cannot be put down to missing
  // input.
  Select({a_, b_});
  const auto before = Settings(drawing_);
  for (int command : {layer_cmd::kInsertImage, layer_cmd::kInsertDxf}) {
    SCOPED_TRACE(command);
    auto machine = Queue(command, L"scene.dxf");
    EXPECT_TRUE(machine->Commands().empty());
  }
  EXPECT_EQ(Settings(drawing_), before);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(window_.commands.empty());
}

TEST_F(LayerCommandsTest, LayerCommandPromptHandsOnlyConfirmedTextToTheConsole) {
  struct Case {
    const char* name;
    // An absent value means that the prompt was cancelled, which differs from confirming an empty
    // text.
    std::optional<std::wstring> typed;  // none: Cancel
    int handed;
  };
  const std::vector<Case> cases = {
      {"cancelled", std::nullopt, 0},
      {"confirmed", L"setflag 5 1", 1},
  };
  Select({a_, b_});
  const auto before = Settings(drawing_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, so that the count covers this case's messages only.
    const test::LogCapture log;
    recorder_->prompts.clear();
    recorder_->typedCommand = c.typed;
    auto machine = Queue(layer_cmd::kLayerCommand);
    EXPECT_TRUE(machine->Commands().empty());
    EXPECT_EQ(recorder_->prompts, std::vector<std::wstring>{L"Enter layer command"});
    // The log line is the evidence that the text arrived: it is written once for the confirmed
    // text and not at all after Cancel.
    EXPECT_EQ(log.Count(Log::kInf, "kLayer::ExecLayerCommand", "layer command: setflag 5 1"),
              c.handed);
  }
  EXPECT_EQ(Settings(drawing_), before);
}

// ---- Rotation ----

TEST_F(LayerCommandsTest, SeveralShapesTurnAboutTheCentreOfTheirCommonRect) {
  Select({c_, a_, b_});  // kept in member order
  auto machine = Queue(33152);
  ASSERT_EQ(machine->Commands().size(), 3u);
  // The selection was made as C, A, B, yet the commands must come as A, B, C.
  const std::int32_t order[] = {a_, b_, c_};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto* rotate = dynamic_cast<const kCmdRotate*>(machine->Commands()[i].get());
    ASSERT_NE(rotate, nullptr);
    EXPECT_EQ(rotate->Qry_Path(), PathOf(order[i]));
    EXPECT_NEAR(rotate->Qry_Angle(), kQuarterTurn, 1e-9);
    // A starts at x = 0 and C ends at x = 500, with heights from 0 to 100, so the centre of the
    // common rectangle is (250, 50). All three commands share this pivot, which keeps the shapes
    // in place relative to each other.
    EXPECT_EQ(rotate->Qry_Pivot(), SPoint(250, 50));
    EXPECT_EQ(rotate->Qry_Label(), L"Rotate Shapes.");
  }
  // The machine is taken back to where it was.
  EXPECT_TRUE(machine->Qry_Path().empty());
}

TEST_F(LayerCommandsTest, OneShapeTurnsAboutItsOwnCentre) {
  Select({b_});
  auto machine = Queue(33149);
  ASSERT_EQ(machine->Commands().size(), 1u);
  const auto* rotate = dynamic_cast<const kCmdRotate*>(machine->Commands()[0].get());
  ASSERT_NE(rotate, nullptr);
  EXPECT_EQ(rotate->Qry_Pivot(), SPoint(250, 50));
  // A quarter turn divided by 90 is one degree in radians, so this is a turn of minus 5 degrees,
  // about -0.0873.
  EXPECT_NEAR(rotate->Qry_Angle(), -5.0 * kQuarterTurn / 90.0, 1e-9);
}

TEST_F(LayerCommandsTest, ApplyToAllTurnsEveryMemberThatAcceptsTheCommand) {
  // A locked position makes B refuse the turn, so two commands are expected for the three members.
  Shape(b_)->SetFlags(Shape(b_)->GetFlags() | kShape::kFlagPositionLocked);
  // Only A is selected. That C turns as well shows that the word replaces the selection, in any
  // letter case.
  Select({a_});
  for (const wchar_t* word : {L"APPLYTOALL", L"applyToAll"}) {
    SCOPED_TRACE(std::string(word, word + std::wcslen(word)));
    auto machine = Queue(33156, word);
    ASSERT_EQ(machine->Commands().size(), 2u);
    EXPECT_EQ(machine->Commands()[0]->Qry_Path(), PathOf(a_));
    EXPECT_EQ(machine->Commands()[1]->Qry_Path(), PathOf(c_));
    const auto* rotate = dynamic_cast<const kCmdRotate*>(machine->Commands()[1].get());
    ASSERT_NE(rotate, nullptr);
    // The pivot of the two that turn.
    EXPECT_EQ(rotate->Qry_Pivot(), SPoint(250, 50));
  }
}

TEST_F(LayerCommandsTest, ZoomToFitFollowsTheTurns) {
  Select({a_});
  // The word is in the second text here, while APPLYTOALL goes into the first.
  auto machine = Queue(33151, L"", L"ZoomToFit");
  ASSERT_EQ(machine->Commands().size(), 2u);
  EXPECT_NE(dynamic_cast<const kCmdRotate*>(machine->Commands()[0].get()), nullptr);
  // The zoom is queued after the turn, so that it fits the shapes as they lie once turned.
  EXPECT_NE(dynamic_cast<const kCmdZoom*>(machine->Commands()[1].get()), nullptr);
}

TEST_F(LayerCommandsTest, ATurnUndoesAndRedoesToTheStoredBytes) {
  Select({a_, c_});
  const auto before = Settings(drawing_);
  Send(33152);
  const auto after = Settings(drawing_);
  // If the turn had changed nothing, the undo and redo comparisons below would hold without
  // proving anything.
  ASSERT_NE(after, before);
  // The centre of A, (50, 50), is 200 to the left of the pivot (250, 50). A quarter turn puts it
  // 200 below, at (250, -150), and the 100 by 100 box around that is this rectangle.
  EXPECT_EQ(Shape(a_)->rect, (LRect{200, -100, 300, -200}));
  Undo();
  EXPECT_EQ(Settings(drawing_), before);
  Redo();
  EXPECT_EQ(Settings(drawing_), after);
}

// ---- Grouping and the clipboard ----

TEST_F(LayerCommandsTest, GroupLeavesTheShapesWhileGroupsCannotBeBuilt) {
  Select({a_, b_});
  const auto before = Settings(drawing_);
  auto machine = Queue(layer_cmd::kGroup);
  EXPECT_TRUE(machine->Commands().empty());
  EXPECT_EQ(Settings(drawing_), before);
  // The selection has to survive too, in member order, so that the user's choice is not lost.
  EXPECT_EQ(layer_->Manager().Selection(), (std::vector<std::int32_t>{a_, b_}));
}

TEST_F(LayerCommandsTest, CutRemovesTheSelectionAndUndoPutsItBack) {
  Select({a_, c_});
  const auto before = Settings(drawing_);
  Send(layer_cmd::kCut);
  EXPECT_EQ(Order(), (std::vector<std::wstring>{L"B"}));
  // The cursor is switched on and off again exactly once, so it is not left waiting after the
  // command.
  EXPECT_EQ(recorder_->waitCursors, (std::vector<bool>{true, false}));
  EXPECT_FALSE(recorder_->clipboard.empty());
  std::wstring text;
  drawing_.History().Qry_UndoText(text);
  // Built from two texts of the table: the word for undo, a space, and the label of the delete
  // command.
  EXPECT_EQ(text, L"&Undo Delete Shape.");
  const auto after = Settings(drawing_);
  Undo();
  EXPECT_EQ(Settings(drawing_), before);
  Redo();
  EXPECT_EQ(Settings(drawing_), after);
}

TEST_F(LayerCommandsTest, CopyAndSelectAllRunUnderAWaitCursorOutsideTheHistory) {
  Select({b_});
  const auto before = Settings(drawing_);
  Send(layer_cmd::kCopy);
  EXPECT_FALSE(recorder_->clipboard.empty());
  EXPECT_EQ(recorder_->waitCursors, (std::vector<bool>{true, false}));
  Send(layer_cmd::kSelectAll);
  EXPECT_EQ(layer_->Manager().Selection(), (std::vector<std::int32_t>{a_, b_, c_}));
  // The recorder keeps adding, so the second command appends its own on and off to the pair from
  // the copy.
  EXPECT_EQ(recorder_->waitCursors, (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(Settings(drawing_), before);
  // Neither command is an action, so there is nothing for Undo to take back.
  EXPECT_EQ(drawing_.History().Qry_Count(), 0u);
}

TEST_F(LayerCommandsTest, PasteAddsTheCopiesCentredOnThePointAsOneAction) {
  Select({a_, b_});
  Send(layer_cmd::kCopy);
  // Taken after the copy, because this is the state that undoing the paste has to restore.
  const auto before = Settings(drawing_);
  // Built by hand because Send has no way to pass a point.
  event_cmd paste(&context_, layer_cmd::kPaste);
  // A and B together span 0 to 300 by 0 to 100, with centre (150, 50). Moving that to (1150, 1050)
  // shifts both by 1000 each way, so A's left edge goes from 0 to 1000 and B's from 200 to 1200.
  paste.point = SPoint(1150, 1050);
  drawing_.Exec_EditorCommand(paste);
  ASSERT_EQ(Order(), (std::vector<std::wstring>{L"A", L"B", L"C", L"A", L"B"}));
  const auto& members = layer_->Manager().Members();
  EXPECT_EQ(members[3]->Qry_BoundRect(), (LRect{1000, 1100, 1100, 1000}));
  EXPECT_EQ(members[4]->Qry_BoundRect(), (LRect{1200, 1100, 1300, 1000}));
  // The pasted shapes replace the selection.
  EXPECT_EQ(layer_->Manager().Selection(),
            (std::vector<std::int32_t>{members[3]->GetId(), members[4]->GetId()}));
  // Two shapes were added but only one action, so a single Undo removes both.
  EXPECT_EQ(drawing_.History().Qry_Count(), 1u);
  const auto after = Settings(drawing_);
  Undo();
  EXPECT_EQ(Settings(drawing_), before);
  Redo();
  EXPECT_EQ(Settings(drawing_), after);
}

TEST_F(LayerCommandsTest, PasteAtTheOriginMeansNoPoint) {
  // Inside the visible part of the window ({0, 0, 800, -600}): the copy keeps its place.
  const std::int32_t inside = Add(LRect{100, -100, 200, -200}, L"D");
  Select({inside});
  Send(layer_cmd::kCopy);
  // For the second case the centre of D, (150, -150), moves to (10, 10). That is -140 in x and
  // +160 in y, which turns {100, -100, 200, -200} into {-40, 60, 60, -40}.
  struct Case {
    const char* name;
    SPoint point;
    LRect copy;
  } cases[] = {
      {"no point", SPoint(0, 0), LRect{100, -100, 200, -200}},
      {"a point", SPoint(10, 10), LRect{-40, 60, 60, -40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    event_cmd paste(&context_, layer_cmd::kPaste);
    paste.point = c.point;
    drawing_.Exec_EditorCommand(paste);
    // Copies from earlier cases stay on the layer, so the one just pasted is the last member.
    EXPECT_EQ(layer_->Manager().Members().back()->Qry_BoundRect(), c.copy);
  }
}

TEST_F(LayerCommandsTest, AnEmptyClipboardPastesNothing) {
  const auto before = Settings(drawing_);
  Select({a_});
  auto machine = Queue(layer_cmd::kPaste);
  EXPECT_TRUE(machine->Commands().empty());
  // A paste that adds shapes replaces the selection; with nothing to paste, A has to stay
  // selected.
  EXPECT_EQ(layer_->Manager().Selection(), (std::vector<std::int32_t>{a_}));
  EXPECT_EQ(Settings(drawing_), before);
}

// A damaged shapes block on the clipboard: the paste shows the archive message and the drawing,
// its selection and its history stay as they were.
TEST_F(LayerCommandsTest, ADamagedClipboardBlockShowsTheMessageAndChangesNothing) {
  Select({a_, b_});
  Send(layer_cmd::kCopy);
  ASSERT_FALSE(recorder_->clipboard.empty());
  ASSERT_EQ(recorder_->clipboard.front().format, L"QTV163_Shape");
  // Copied out, because the loop below overwrites the clipboard with damaged versions of it.
  const GlobalBlock good = recorder_->clipboard.front().data;
  // The array's class name ("kRectShape") spelled as a class the program does not know.
  GlobalBlock foreign = good;
  const std::string rect = "kRectShape";
  const auto at = std::search(foreign.begin(), foreign.end(), rect.begin(), rect.end());
  ASSERT_NE(at, foreign.end());
  // Exactly as long as the name it replaces, 10 characters, so every length and offset in the
  // block still fits and only the class is wrong.
  const std::string unknown = "kNotAShape";
  std::copy(unknown.begin(), unknown.end(), at);
  struct Case {
    const char* name;
    GlobalBlock data;
  };
  const Case cases[] = {
      {"truncated", GlobalBlock(good.begin(), good.begin() + good.size() / 2)},
      {"scale record only", GlobalBlock(good.begin(), good.begin() + 24)},
      {"foreign class", foreign},
  };
  const auto before = Settings(drawing_);
  const std::size_t actions = drawing_.History().Qry_Count();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied so that the count of one below belongs to this paste.
    boxes_.clear();
    recorder_->clipboard = {ClipboardItem{L"QTV163_Shape", c.data}};
    Send(layer_cmd::kPaste);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_.front().second, static_cast<unsigned>(fw::kMbIconError));
    EXPECT_EQ(Settings(drawing_), before);
    // The failure must be noticed before the old selection is given up, as a successful paste
    // replaces it.
    EXPECT_EQ(layer_->Manager().Selection(), (std::vector<std::int32_t>{a_, b_}));
    EXPECT_EQ(drawing_.History().Qry_Count(), actions);
  }
}

TEST_F(LayerCommandsTest, OtherCommandsReachTheSelectionFromTheLastToTheFirst) {
  std::vector<std::wstring> heard;
  const auto add = [&](const wchar_t* name, std::int32_t x) {
    return layer_->AddShape(std::make_unique<NotingRect>(LRect{x, 10, x + 10, 0}, name, &heard), 0);
  };
  const std::int32_t p = add(L"P", 1000);
  add(L"Q", 1100);
  const std::int32_t r = add(L"R", 1200);
  // Q lies between the two and is left out, so it must not appear in the list.
  Select({p, r});
  Queue(33280);
  EXPECT_EQ(heard, (std::vector<std::wstring>{L"R", L"P"}));
}

TEST_F(LayerCommandsTest, AttachmentIconsNeedATextAndTheCursorAndAreRefusedOnFieldMeasurements) {
  // A box appears only when there is an attachment text, a known cursor and a layer named exactly
  // "Field Measurements". Each of the other rows changes one of the three and expects no box.
  struct Case {
    const char* name;
    const wchar_t* layerName;
    const wchar_t* text3;
    bool cursorKnown;
    std::size_t boxes;
  } cases[] = {
      {"no attachment", L"Field Measurements", L"", true, 0},
      {"cursor unknown", L"Field Measurements", L"att-1", false, 0},
      {"field measurements", L"Field Measurements", L"att-1", true, 1},
      {"other letter case is another layer", L"field measurements", L"att-1", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes_.clear();
    layer_->SetName(c.layerName);
    window_.cursorKnown = c.cursorKnown;
    const auto before = Settings(drawing_);
    // Created directly, since Queue with an id fills only the first two texts and this command
    // reads later ones.
    event_cmd event(&context_, layer_cmd::kAttachmentIcon, L"", L"", c.text3, L"", L"CAMERA");
    auto machine = Queue(event);
    EXPECT_TRUE(machine->Commands().empty());
    EXPECT_EQ(Settings(drawing_), before);
    // Stops the case if no box was shown, because the next checks read the first entry.
    ASSERT_EQ(boxes_.size(), c.boxes);
    if (c.boxes != 0) {
      EXPECT_EQ(boxes_[0].first, L"No attachment icons here.");
      EXPECT_EQ(boxes_[0].second, static_cast<unsigned>(fw::kMbIconError));
    }
  }
}

// ---- The waiting tool shape ----

TEST_F(LayerCommandsTest, SelectionPointerEndsATool) {
  const auto before = Settings(drawing_);
  // Without a tool the command has nothing to end and must do no harm.
  Send(layer_cmd::kSelectionPointer);
  EXPECT_EQ(layer_->Qry_ToolShape(), nullptr);
  EXPECT_EQ(Settings(drawing_), before);
  Send(layer_cmd::kToolRectangle);
  ASSERT_NE(layer_->Qry_ToolShape(), nullptr);
  Send(layer_cmd::kSelectionPointer);
  EXPECT_EQ(layer_->Qry_ToolShape(), nullptr);
  EXPECT_EQ(layer_->Qry_ToolId(), 0);
}

TEST_F(LayerCommandsTest, ToolShapesOnAnImageLayerAreHiddenFromThePropertyBar) {
  struct Case {
    const wchar_t* layerName;
    const wchar_t* expected;
  } cases[] = {{L"Image", L"8404992"}, {L"iMAGE", L"8404992"}, {L"Images", L""}};
  // The layer name must match as a whole but in any letter case: "iMAGE" counts, "Images" does
  // not.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.layerName, c.layerName + std::wcslen(c.layerName)));
    layer_->SetName(c.layerName);
    Send(layer_cmd::kToolCrop);
    ASSERT_NE(layer_->Qry_ToolShape(), nullptr);
    EXPECT_EQ(layer_->Qry_ToolShape()->Qry_Property(4), c.expected);
    // Any later command sets it again.
    layer_->Qry_ToolShape()->SetProperty(4, L"");
    Send(layer_cmd::kSelectAll);
    EXPECT_EQ(layer_->Qry_ToolShape()->Qry_Property(4), c.expected);
  }
}

TEST_F(LayerCommandsTest, AttachmentToolsTakeTheirLineWidthFromTheSettings) {
  struct Case {
    const char* name;
    bool touch;
    int settingTwips;  // 0: not written (the cases without come first)
    int twips;
  } cases[] = {
      {"closed figure default", false, 0, 15},
      {"closed figure default in touch mode", true, 0, 15},
      {"setting", false, 60, 60},
      {"setting in touch mode", true, 60, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetTouchScreenMode();
    ASSERT_TRUE(setting::kOverrideTouchScreen.Set(c.touch ? L"1" : L"0"));
    // Repeated after the setting is written, so that a mode settled by the old value does not
    // carry over into this case.
    ResetTouchScreenMode();
    if (c.settingTwips != 0) {
      ASSERT_TRUE(setting::kAttachmentToolStyle.Set(L"Rectangle_LinewidthTwips", c.settingTwips));
    }
    // Ends the tool of the previous case, so that the one checked below was made under this case's
    // settings.
    layer_->EndTool();
    // The third text "1" marks the tool as one for attachments; with "0" its style is left alone.
    Send(layer_cmd::kToolRectangle, L"", L"", L"1");
    const kShape* tool = layer_->Qry_ToolShape();
    ASSERT_NE(tool, nullptr);
    // Settings are in twips and styles in the drawing's logical units, so the expected width goes
    // through the drawing's scale with its rounding.
    EXPECT_EQ(tool->GetStyle().LineWeightLu, drawing_.Qry_Scale().LuToRealRounded(c.twips));
    viColor line;
    ASSERT_TRUE(tool->GetStyle().Qry_LineColor(line));
    // The same colour is expected in all four cases: neither the width setting nor the touch mode
    // affects it.
    EXPECT_EQ(line.Color, 0xFFFF);
  }
}

TEST_F(LayerCommandsTest, CalloutAndSymbolToolsTakeTheirColoursFromTheSettings) {
  // Only the symbol's fill is written. The symbol's line colour and width and everything about the
  // callout are therefore the defaults for those tools.
  ASSERT_TRUE(setting::kAttachmentToolStyle.Set(L"Symbol_ColorFill", 0x00FF00));
  struct Case {
    const char* name;
    // Each case makes its own shape through a function, because the layer takes over the tool it
    // is given.
    std::unique_ptr<kShape> (*make)();
    std::int32_t lineColor;
    std::int32_t fillColor;
    int twips;
  } cases[] = {
      {"callout", [] { return std::unique_ptr<kShape>(new kCallout); }, 255, 0xFFFFFF, 30},
      {"symbol", [] { return std::unique_ptr<kShape>(new SymbolTool); }, 0, 0x00FF00, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    layer_->SetActiveTool(c.make(), 40015);
    // Select All has nothing to do with the tool. It shows that a waiting tool is styled after any
    // command that carries the attachment mark.
    Send(layer_cmd::kSelectAll, L"", L"", L"1");
    const kShape* tool = layer_->Qry_ToolShape();
    ASSERT_NE(tool, nullptr);
    viColor line;
    ASSERT_TRUE(tool->GetStyle().Qry_LineColor(line));
    EXPECT_EQ(line.Color, c.lineColor);
    viColor fill;
    ASSERT_TRUE(tool->GetStyle().Qry_FillColor(fill));
    EXPECT_EQ(fill.Color, c.fillColor);
    EXPECT_EQ(tool->GetStyle().LineWeightLu, drawing_.Qry_Scale().LuToRealRounded(c.twips));
  }
}

TEST_F(LayerCommandsTest, WithoutTheAttachmentMarkTheToolKeepsItsStyle) {
  Send(layer_cmd::kToolRectangle, L"", L"", L"0");
  const kShape* tool = layer_->Qry_ToolShape();
  ASSERT_NE(tool, nullptr);
  // A freshly made wrapper gives the untouched default width to compare with, so no number has to
  // be fixed here.
  kCfWrap plain(std::make_unique<cfRect>(kRect(SPoint(0, 0), 0, 0, 0.0)));
  EXPECT_EQ(tool->GetStyle().LineWeightLu, plain.GetStyle().LineWeightLu);
}

// ---- The drawing tools' state ----

TEST_F(LayerCommandsTest, DrawingToolsAreEnabledByTheLayersNameAndRubberBand) {
  struct Case {
    const wchar_t* layer;
    bool rubberBand;
    int tool;
    bool enabled;
  };
  // On "Symbols" a rubber band in progress turns the measuring tape off. "Field Measurements" and
  // "Circuit" turn it off by name, while the text box stays available on "Circuit". These names
  // are matched by letter case, so "circuit" allows the tape.
  const Case cases[] = {
      {L"Symbols", false, layer_cmd::kToolMeasuringTape, true},
      {L"Symbols", false, layer_cmd::kToolStraightStreet, true},
      {L"Symbols", false, layer_cmd::kToolClosedStreet, true},
      {L"Symbols", false, layer_cmd::kToolLine, true},
      {L"Symbols", false, layer_cmd::kToolHighlighter, true},
      {L"Symbols", true, layer_cmd::kToolMeasuringTape, false},
      {L"Field Measurements", false, layer_cmd::kToolMeasuringTape, false},
      {L"Circuit", false, layer_cmd::kToolMeasuringTape, false},
      {L"Circuit", false, layer_cmd::kToolTextBox, true},
      {L"circuit", false, layer_cmd::kToolMeasuringTape, true},
      // Not one of the drawing tools: the base answer (nothing selected).
      {L"Symbols", false, layer_cmd::kToolStructure, false},
  };
  for (const Case& c : cases) {
    layer_->SetName(c.layer);
    // The layer owns the band, and passing null removes the one left by the case before.
    layer_->SetRubberBand(c.rubberBand ? std::make_unique<kRectShape>(LRect{0, 10, 10, 0}, L"band")
                                       : nullptr);
    EXPECT_EQ(layer_->Qry_CmdEnabled(static_cast<std::uint32_t>(c.tool), nullptr), c.enabled)
        << fw::WideToUtf8(c.layer) << " band " << c.rubberBand << " tool " << c.tool;
  }
  layer_->SetRubberBand(nullptr);
}

// A custom-list marker as far as the layer knows one: its class name.
class kCustomListMarker : public kShape {
  FW_DECLARE_SERIAL(kCustomListMarker)
};
FW_IMPLEMENT_SERIAL(kCustomListMarker, kShape, 1)

// A shape Ungroup can break up.
class Breakable : public kRectShape {
 public:
  Breakable() : kRectShape(LRect{0, 10, 10, 0}, L"group") {}
  // A non-zero answer marks the shape as one that can be broken up, which enables Ungroup when it
  // is selected alone.
  [[nodiscard]] int Qry_CanUngroup() const override { return 1; }
};

TEST_F(LayerCommandsTest, GroupAlignUngroupAndSelectAllFollowTheSelection) {
  fw::RegisterRuntimeClass(kCustomListMarker::classkCustomListMarker);
  // The fixture already has shapes named A and B; the cases select by id, so the equal names do
  // not matter.
  const std::int32_t plain = Add(LRect{0, 10, 10, 0}, L"A");
  const std::int32_t other = Add(LRect{20, 10, 30, 0}, L"B");
  const std::int32_t group = layer_->AddShape(std::make_unique<Breakable>(), 0);
  const std::int32_t marker = layer_->AddShape(std::make_unique<kCustomListMarker>(), 0);
  struct Case {
    // Grouping needs at least one selected shape and no list marker among them, so a single shape
    // is enough. Ungrouping needs the breakable shape as the only selection: together with the
    // plain one it is disabled.
    std::vector<std::int32_t> selected;
    bool group;
    bool ungroup;
  };
  const Case cases[] = {
      {{}, false, false},       {{plain}, true, false},        {{plain, other}, true, false},
      {{group}, true, true},    {{group, plain}, true, false}, {{plain, marker}, false, false},
      {{marker}, false, false},
  };
  for (const Case& c : cases) {
    layer_->Manager().DeselectAll(context_);
    for (std::int32_t id : c.selected) layer_->Manager().Select(*Shape(id));
    SCOPED_TRACE(c.selected.size());
    EXPECT_EQ(layer_->Qry_CmdEnabled(ids::commands::kGroup, nullptr), c.group);
    // Align is expected to follow the same answer as Group in every case.
    EXPECT_EQ(layer_->Qry_CmdEnabled(ids::commands::kAlignMenu, nullptr), c.group);
    EXPECT_EQ(layer_->Qry_CmdEnabled(ids::commands::kUngroup, nullptr), c.ungroup);
    // Depends on the layer having members and not on the selection, so it holds even for the case
    // with nothing selected; the empty layer below gives the opposite answer.
    EXPECT_TRUE(layer_->Qry_CmdEnabled(ids::commands::kSelectAll, nullptr));
  }
  kLayer empty(L"Empty");
  EXPECT_FALSE(empty.Qry_CmdEnabled(ids::commands::kSelectAll, nullptr));
}

}  // namespace
}  // namespace model_drawing_layer_commands_test
