// The property bar's fields, buttons and colours on real rectangles: each accepted value is one
// undoable action that undo takes back byte for byte, a value equal to the shown one sends
// nothing, unreadable text shows its help, and the refresh shows what the shapes hold.
#include <QApplication>
#include <QLineEdit>
#include <QWidget>
#include <QtTest/QTest>

#include "PropBarFixture.h"
#include "attribedit/PropBarControls.h"
#include "attribedit/PropBarMessages.h"
#include "formviews/ColorPicker.h"
#include "formviews/IntPatternComboBox.h"
#include "formviews/LinePatternComboBox.h"
#include "model/drawing/Drawing.h"
#include "model/style/Style.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"

namespace attribedit_engine_command_test {
namespace {

namespace msg = fw::ui::msg;
using test::PropBarTest;

// Each test follows one pattern: Build puts a property bar over the listed shapes, Actions() is
// read, an input is sent, and the count is read again. A difference of 1 means one undoable
// action, 0 means that nothing was sent. The helpers here read the result from the drawing, not
// from the bar, so a field that only looks right does not pass.
class CommandTest : public PropBarTest {
 protected:
  ShapeIdPath PathOf(std::int32_t id) { return {Layer().GetId(), id}; }
  // Reads the width in effect, whether the shape's own or inherited. The out value that tells the
  // two apart is dropped.
  std::uint16_t LineWidth(std::int32_t id) {
    int inherited = 0;
    return drawing_->Qry_EffectiveLineWidth(PathOf(id), inherited);
  }
  void Undo() { drawing_->History().Undo(editor_->Context()); }
  // The frame's relay after a run.
  void AttribChanged() { engine_->SendMessage(propbar_msg::kAttribChanged, 0, 0); }
};

TEST_F(CommandTest, ATypedLineWidthWithoutUnitIsInchesAndOneUndoableAction) {
  kSAEngine& engine = Build({first_});
  // Taken before the commit, so the undo at the end can be compared with the untouched shape.
  const std::vector<std::uint8_t> before = Bytes(first_);
  const std::uint32_t position = Actions();
  Commit(4228, L"2");
  EXPECT_EQ(Actions(), position + 1u);
  // 2 inches in a drawing of feet with 100 units a foot.
  const std::wstring shown = Field(4228).Text();
  // 2 / 12 * 100 = 16.67, stored as 17 whole units.
  EXPECT_EQ(LineWidth(first_), 17) << fw::WideToUtf8(shown);
  EXPECT_FALSE(shown.empty());
  EXPECT_NE(shown, L"2");
  // The value the field shows now sends nothing.
  Commit(4228, shown);
  EXPECT_EQ(Actions(), position + 1u);
  // One undo is enough only because the second commit added no action. Otherwise this would take
  // back that one and the bytes would still differ.
  Undo();
  EXPECT_EQ(Bytes(first_), before);
  static_cast<void>(engine);
}

TEST_F(CommandTest, EnterGivesTheFocusToTheDrawingWhichCommitsOnce) {
  Build({first_});
  // Qt gives the keyboard focus only to a widget in the active window, so the window is activated
  // first and the events run before the focus is checked.
  parent_->Widget()->activateWindow();
  Field(4228).SetFocus();
  QApplication::processEvents();
  // An assertion, since the key press below proves nothing when the field never had the focus.
  ASSERT_TRUE(Field(4228).HasFocus());
  const std::uint32_t position = Actions();
  Field(4228).SetEditText(L"3 in");
  QTest::keyClick(Field(4228).Widget(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_TRUE(editor_->HasFocus());
  // Return and the loss of focus it causes could each commit; a count of exactly one more shows
  // that the pair commits once.
  EXPECT_EQ(Actions(), position + 1u);
  // 3 / 12 * 100 = 25 units.
  EXPECT_EQ(LineWidth(first_), 25);
}

TEST_F(CommandTest, ALineWidthGoesToEveryShapeAsOneAction) {
  Build({first_, second_});
  const std::uint32_t position = Actions();
  Commit(4228, L"1 ft");
  EXPECT_EQ(Actions(), position + 1u);
  // One foot is 100 units in this drawing. Both shapes are checked because the count alone would
  // also be right if only the first had changed.
  EXPECT_EQ(LineWidth(first_), 100);
  EXPECT_EQ(LineWidth(second_), 100);
}

TEST_F(CommandTest, LettersShowTheWidthHelpAndSendNothing) {
  Build({first_});
  const std::uint32_t position = Actions();
  Commit(4228, L"abc");
  EXPECT_EQ(Actions(), position);
  ASSERT_EQ(messages.size(), 1u);
  // Message texts are compared in the form "#" and string id, so the test doesn't depend on their
  // wording.
  EXPECT_EQ(messages[0], L"#5498");
  EXPECT_EQ(messageFlags[0], 0x10u);
  int start = -1;
  int end = -1;
  // The selection 0 to 3 spans all of "abc", so the next key typed replaces the unreadable text.
  Field(4228).GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 3);
}

TEST_F(CommandTest, ASpinnerStepWithUnreadableTextSendsNothingAndShowsNoMessage) {
  Build({first_});
  const std::uint32_t position = Actions();
  Field(4228).SetEditText(L"abc");
  // The same letters that bring up the help on a commit must stay silent here: a spinner step
  // gives up on a text it can't read.
  engine_->SendMessage(msg::kCommand, 4231, 0);
  EXPECT_EQ(Actions(), position);
  EXPECT_TRUE(messages.empty());
  // A readable text steps.
  Field(4228).SetEditText(L"1 in");
  engine_->SendMessage(msg::kCommand, 4231, 0);
  EXPECT_EQ(Actions(), position + 1u);
  // 1 inch is 8.33 units, stored as 8, so a width above 8 shows that the step was added to the
  // typed value and not just the value sent.
  EXPECT_GT(LineWidth(first_), 8);
}

TEST_F(CommandTest, DimensionFieldsSendSetDimension) {
  struct Case {
    const char* name;
    unsigned field;
    std::wstring typed;
    bool sends;
  };
  // The order of the rows matters. Build makes a new bar over the same shape, so the rotation of
  // 370 stored by the third row is the 10 degrees that the fourth row types again.
  const Case cases[] = {
      {"a width in feet", 4076, L"6 ft", true},
      {"blank text does nothing", 4076, L"   ", false},
      {"a rotation of 370 degrees", 4072, L"370", true},
      {"the rotation it has now (370 was stored as 10)", 4072, L"10\u00B0", false},
      {"letters", 4064, L"high", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build({first_});
    // Fills the dimension fields from the shape before anything is typed. The row that retypes the
    // present rotation needs this shown value to be compared with.
    engine_->SendMessage(propbar_msg::kIdleUpdate, 0, 0);
    const std::uint32_t position = Actions();
    Field(c.field).SetEditText(c.typed);
    engine_->SendMessage(propbar_msg::kEditCommit, c.field, 0);
    EXPECT_EQ(Actions(), position + (c.sends ? 1u : 0u));
  }
  // The width went to the shape: the idle refresh shows it.
  Build({first_});
  engine_->SendMessage(propbar_msg::kIdleUpdate, 0, 0);
  // The messages add up over all rows, so a single one also shows that the blank text was passed
  // over without a help message.
  EXPECT_EQ(messages.size(), 1u);  // the letters
  EXPECT_EQ(messages.back(), L"#5492");
}

TEST_F(CommandTest, TheIdleRefreshWritesTheDimensionFields) {
  Build({first_});
  engine_->SendMessage(propbar_msg::kIdleUpdate, 0, 0);
  // The unit follows the number directly, without a blank. It is the string 5722, shown by its id.
  EXPECT_EQ(Field(4072).Text(), L"0#5722");
  EXPECT_FALSE(Field(4076).Text().empty());
  // Rotated by a quarter turn through the field, the next idle refresh shows 90.
  Field(4072).SetEditText(L"90");
  engine_->SendMessage(propbar_msg::kEditCommit, 4072, 0);
  engine_->SendMessage(propbar_msg::kIdleUpdate, 0, 0);
  EXPECT_EQ(Field(4072).Text(), L"90#5722");
}

TEST_F(CommandTest, TheTextFieldSendsEachChangeWithLineBreaks) {
  Build({first_});
  const std::uint32_t position = Actions();
  // No commit message is sent here: setting the text is itself the change that the field sends.
  Field(4682).SetEditText(L"one~two");
  EXPECT_EQ(Actions(), position + 1u);
  // The one-line field writes a line break as "~"; the shape stores it as CR LF, and the refresh
  // below turns it back.
  EXPECT_EQ(Shape(first_).Qry_Text(), L"one\r\ntwo");
  AttribChanged();
  EXPECT_EQ(Field(4682).Text(), L"one~two");
  // Several shapes: the text field sends nothing.
  Build({first_, second_});
  const std::uint32_t now = Actions();
  Field(4682).SetEditText(L"three");
  EXPECT_EQ(Actions(), now);
}

TEST_F(CommandTest, ATextHeightInPointsIsSentInTwipsWithinFourToSeventyTwo) {
  struct Case {
    const wchar_t* typed;
    std::int32_t height;  // of the font afterwards
  };
  // Heights are negative, at 20 twips a point. 100 is held at 72, giving 72 * 20 = 1440; 3 is
  // raised to 4, giving 80; 9 is within the range and gives 180.
  for (const Case& c : {Case{L"100 Pts", -1440}, Case{L"3 pts", -80}, Case{L"9 Pts", -180}}) {
    SCOPED_TRACE(fw::WideToUtf8(c.typed));
    Build({first_});
    Commit(4683, c.typed);
    int inherited = 0;
    EXPECT_EQ(drawing_->Qry_EffectiveFont(PathOf(first_), inherited).height, c.height);
  }
}

TEST_F(CommandTest, TextHeightTexts) {
  kSAEngine& engine = Build({first_});
  // 250 / 20 = 12.5 keeps its decimal, while 240 / 20 = 12 shows none.
  EXPECT_EQ(engine.TextHeightText(-250, true), L"12.5 #6110");
  EXPECT_EQ(engine.TextHeightText(-240, true), L"12 #6110");
  EXPECT_FALSE(engine.TextHeightText(-240, false).empty());
  EXPECT_FALSE(engine.TextHeightText(120, false).empty());
}

TEST_F(CommandTest, BoldFollowsTheFirstShape) {
  Build({first_});
  // Makes only the first shape bold, so that the next Build starts from a mixed selection.
  engine_->SendMessage(msg::kCommand, 4674, 0);
  int bold = 0;
  Build({first_, second_});
  ASSERT_TRUE(engine_->Qry_CommonBold(bold) || bold == 1);
  // The first is bold, the second not: the click makes both plain.
  engine_->SendMessage(msg::kCommand, 4674, 0);
  int inherited = 0;
  // 700 is the bold weight. The second shape was never bold, so a click that flipped each shape by
  // itself would fail on it.
  EXPECT_NE(drawing_->Qry_EffectiveFont(PathOf(first_), inherited).weight, 700);
  EXPECT_NE(drawing_->Qry_EffectiveFont(PathOf(second_), inherited).weight, 700);
}

TEST_F(CommandTest, NoFillColourSendsPatternZero) {
  Build({first_, second_});
  auto* fill = dynamic_cast<kColorPicker*>(engine_->Control(4094));
  // Control returns a general window, and the cast gives null for any other kind, so the test
  // stops here before using the pointer.
  ASSERT_NE(fill, nullptr);
  const std::uint32_t position = Actions();
  fill->SetCurrentColor(kColorPicker::kTransparent);
  // The first value names the picker: 0 is the fill here, and the line colour test sends 1.
  engine_->SendMessage(propbar_msg::kColorPicked, 0, 0);
  EXPECT_EQ(Actions(), position + 1u);
  int inherited = 0;
  // Read from the second shape, to show that the colour went past the first one.
  EXPECT_EQ(drawing_->Qry_EffectiveFillColor(PathOf(second_), inherited).Color, viColor::kNone);
  // A colour that is not set sends nothing, from the picker and from the pattern list.
  fill->SetCurrentColor(kColorPickerHost::kNoColor);
  engine_->SendMessage(propbar_msg::kColorPicked, 0, 0);
  engine_->SendMessage(msg::kCommand, msg::MakeWParam(4150, propbar_msg::kCbnSelChange), 0);
  EXPECT_EQ(Actions(), position + 1u);
}

TEST_F(CommandTest, TheRefreshFillsTheControlsFromTheShapes) {
  Build({first_});
  Commit(4228, L"1 ft");
  Build({first_, second_});
  // Different widths: empty; the same: shown.
  EXPECT_EQ(Field(4228).Text(), L"");
  // The first shape keeps its 1 ft, so giving the second the same width makes the two agree.
  Build({second_});
  Commit(4228, L"1 ft");
  Build({first_, second_});
  EXPECT_FALSE(Field(4228).Text().empty());
}

TEST_F(CommandTest, AShapeWithoutALineDisablesTheLineControls) {
  Build({first_});
  auto* line = dynamic_cast<kColorPicker*>(engine_->Control(4572));
  ASSERT_NE(line, nullptr);
  line->SetCurrentColor(kColorPicker::kTransparent);
  engine_->SendMessage(propbar_msg::kColorPicked, 1, 0);
  // The enabled state is set by the refresh, so the relay must run before the controls are
  // checked.
  AttribChanged();
  EXPECT_FALSE(engine_->Control(4228)->IsEnabled());
  EXPECT_FALSE(engine_->Control(4223)->IsEnabled());
  EXPECT_FALSE(engine_->Control(4225)->IsEnabled());
  Build({first_, second_});
  // The second shape still has a line, and one such shape is enough to keep the width field on.
  EXPECT_TRUE(engine_->Control(4228)->IsEnabled());
}

TEST_F(CommandTest, AChangedTypeTagAsksForOneRebuild) {
  int rebuilds = 0;
  parent_->SetMessageHandler(propbar_msg::kRebuild, [&rebuilds](std::uintptr_t, std::intptr_t) {
    ++rebuilds;
    return std::intptr_t{0};
  });
  Build({first_});
  engine_->SendMessage(propbar_msg::kIdleUpdate, 0, 0);
  // Runs the event queue before counting, so that a posted request would be counted too.
  QApplication::processEvents();
  EXPECT_EQ(rebuilds, 0);
  // The settings' measurement system switched.
  CKVSettings::Instance()->WriteInt(L"User", L"MeasurementSystem", kScale::UserIsMetric() ? 0 : 1);
  // Kept to show that the idle refresh leaves the old field alone when the units change: it asks
  // the parent for a rebuild instead of rewriting the text in the new unit.
  const std::wstring before = Field(4076).Text();
  engine_->SendMessage(propbar_msg::kIdleUpdate, 0, 0);
  QApplication::processEvents();
  EXPECT_EQ(rebuilds, 1);
  EXPECT_EQ(Field(4076).Text(), before);
}

}  // namespace
}  // namespace attribedit_engine_command_test
