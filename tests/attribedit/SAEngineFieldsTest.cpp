// The property bar's dimension and text fields over a shape that records the attribute commands
// it gets and reports the dimension text and text it is given: the words and values each field
// sends, the refresh of the dimension fields and the split text fields.
#include <QApplication>

#include "PropBarFixture.h"
#include "attribedit/PropBarControls.h"
#include "attribedit/PropBarMessages.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/figure/CfRect.h"

namespace attribedit_engine_fields_test {
namespace {

namespace msg = fw::ui::msg;

// A rectangle of the figure class whose dimension text and text are set by the test and which
// records the commands instead of carrying them out.
class RecordingShape : public kCfWrap {
 public:
  RecordingShape() : kCfWrap(std::make_unique<cfRect>(LRect{0, 0, 100, 100})) {}
  [[nodiscard]] std::wstring Qry_DimensionText() const override { return dimensions; }
  [[nodiscard]] std::wstring Qry_Text() const override { return text; }
  // The command is not passed on to the base class, so the shape stays as the test set it. A field
  // therefore goes on comparing against the given text even after a command was sent.
  int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine&) override {
    got.push_back(
        {event.command, event.key, event.value, event.text2, event.number1, event.number2});
    return 0;
  }
  struct Got {
    std::wstring command, key, value, text2;
    std::int32_t number1, number2;
  };
  // A list of "key=value" pairs parted by semicolons, with the rotation in radians.
  std::wstring dimensions;
  std::wstring text;
  std::vector<Got> got;
};

// The label is the class name in lower case, which ties these items to the recording shape. The
// entry under "actions" supplies the readable name that a pitch command carries beside its key.
constexpr wchar_t kDescription[] =
    L"<bar><class><label>kcfwrap</label>"
    L"<item width=\"30\"><id>dim_rotation</id></item><item width=\"30\"><id>dim_nrows</id></item>"
    L"<item width=\"30\"><id>dim_pitch</id></item><item width=\"30\"><id>dim_dash</id></item>"
    L"<item width=\"30\"><id>dim_gap</id></item><item width=\"30\"><id>dim_width</id></item>"
    L"<item width=\"40\"><id>text_editLeft</id></item><item width=\"40\"><id>text_editRight</id>"
    L"</item><item width=\"40\"><id>text_contentCombo</id></item>"
    L"<item width=\"-20\"><id>stripe_ptrnSplit</id></item></class>"
    L"<actions><item><id>_pitch_</id><descrip>Pitch</descrip></item></actions></bar>";

class FieldsTest : public test::PropBarTest {
 protected:
  // Builds the bar over one new recording shape. The description must be in place before Build,
  // and the idle update then fills the dimension fields. The layer owns the shape, so the returned
  // reference lasts only as long as the layer keeps it.
  RecordingShape& AddRecording(const std::wstring& dimensions, const std::wstring& text = {}) {
    auto shape = std::make_unique<RecordingShape>();
    shape->dimensions = dimensions;
    shape->text = text;
    RecordingShape& raw = *shape;
    id_ = Layer().AddShape(std::move(shape), 0);
    globals_->propBarXml = kDescription;
    Build({id_});
    engine_->SendMessage(propbar_msg::kIdleUpdate, 0, 0);
    return raw;
  }
  // Hides the fixture's Commit: this one sends the commit message for the field directly, without
  // any change of focus.
  void Commit(unsigned field, const std::wstring& typed) {
    Field(field).SetEditText(typed);
    engine_->SendMessage(propbar_msg::kEditCommit, field, 0);
  }
  std::int32_t id_ = 0;
};

TEST_F(FieldsTest, TheDimensionFieldsShowTheDimensionText) {
  AddRecording(L"_rotation_=6.2832;_rows_=3;_pitch_=6;_dash_=0;_gap_=40;_width_=100");
  // 6.2832 radians is a full turn, which shows as 0 and not as 360.
  EXPECT_EQ(Field(4072).Text(), L"0#5722");
  EXPECT_EQ(Field(4075).Text(), L"3");
  // A pitch is shown as a rise over 12, so the stored 6 reads "6:12".
  EXPECT_EQ(Field(4079).Text(), L"6:12");
  EXPECT_FALSE(Field(4076).Text().empty());
  // Without a dash the dash field is off; the gap field is on.
  EXPECT_FALSE(Field(4060).IsEnabled());
  EXPECT_TRUE(Field(4062).IsEnabled());
  AddRecording(L"_rotation_=1.5708");
  // 1.5708 radians is a quarter turn.
  EXPECT_EQ(Field(4072).Text(), L"90#5722");
}

TEST_F(FieldsTest, WholeNumberFieldsSendTheirRules) {
  struct Case {
    unsigned field;
    const wchar_t* typed;
    std::int32_t sent;  // -1: nothing
  };
  // For a pitch only the number before the colon counts, held between 0 and 12: 15 becomes 12 and
  // -2 becomes 0. Rows are at least 1. A value equal to the shown one sends nothing. A rotation is
  // sent as typed, so 370 is not reduced by the field.
  const Case cases[] = {
      {4079, L"7", 7}, {4079, L"15:12", 12}, {4079, L"-2:12", 0}, {4079, L"6:12", -1},
      {4075, L"0", 1}, {4075, L"3", -1},     {4072, L"370", 370},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.typed));
    // A new shape for each row, so its list of commands starts empty.
    RecordingShape& shape = AddRecording(L"_rotation_=0.0;_rows_=3;_pitch_=6;_dash_=5;_gap_=5");
    Commit(c.field, c.typed);
    if (c.sent < 0) {
      EXPECT_TRUE(shape.got.empty());
      continue;
    }
    // Stops the test before the first entry is read from a list that may be empty.
    ASSERT_EQ(shape.got.size(), 1u);
    EXPECT_EQ(shape.got[0].command, L"SETDIMENSION");
    EXPECT_EQ(shape.got[0].number1, c.sent);
    if (c.field == 4079) {
      EXPECT_EQ(shape.got[0].value, L"_pitch_");
      EXPECT_EQ(shape.got[0].text2, L"Pitch");
    }
  }
}

TEST_F(FieldsTest, SpinnerStepsAddOneToWholeNumbers) {
  RecordingShape& shape = AddRecording(L"_rotation_=0.0;_rows_=3;_pitch_=6");
  // The first value is the direction, 1 for up and 2 for down, and the second is the field: 6 + 1
  // = 7 for the pitch and 3 - 1 = 2 for the rows.
  engine_->SendMessage(propbar_msg::kSpinStep, 1, 4079);
  engine_->SendMessage(propbar_msg::kSpinStep, 2, 4075);
  ASSERT_EQ(shape.got.size(), 2u);
  EXPECT_EQ(shape.got[0].number1, 7);
  EXPECT_EQ(shape.got[1].number1, 2);
}

TEST_F(FieldsTest, TheTabSplitsTheTextOverTheLeftAndRightFields) {
  RecordingShape& shape = AddRecording(L"", L"a\tb\r\nc");
  engine_->SendMessage(propbar_msg::kAttribChanged, 0, 0);
  EXPECT_EQ(Field(4689).Text(), L"a");
  // Only the tab parts the two fields; the line break stays within the right one and is shown as
  // "~".
  EXPECT_EQ(Field(4690).Text(), L"b~c");
  // The refresh wrote them: nothing was sent.
  EXPECT_TRUE(shape.got.empty());
  Field(4690).SetEditText(L"d~e");
  ASSERT_EQ(shape.got.size(), 1u);
  EXPECT_EQ(shape.got[0].command, L"SETTEXT");
  // A change in one field sends the whole text. The untouched left part and the tab are put back
  // in front, or the shape would lose its "a".
  EXPECT_EQ(shape.got[0].value, L"a\td\r\ne");
}

TEST_F(FieldsTest, TheTextComboWithoutAListIsThePlainTextField) {
  AddRecording(L"", L"x");
  // The description asks for the combo, but with no list to offer the bar creates the plain field
  // under its own id instead.
  EXPECT_EQ(engine_->Control(4681), nullptr);
  EXPECT_NE(engine_->Control(4682), nullptr);
}

TEST_F(FieldsTest, TheSplitToggleSendsTheNumberOfPatterns) {
  RecordingShape& shape = AddRecording(L"");
  fw::ui::Window* split = engine_->Control(4620);
  ASSERT_NE(split, nullptr);
  for (const bool on : {true, false}) {
    // The button's state is set before the command is sent, because the handler takes the number
    // of patterns from it: 2 when checked, 1 when not.
    SetBarChecked(*split, on);
    engine_->SendMessage(msg::kCommand, 4620, 0);
  }
  ASSERT_EQ(shape.got.size(), 2u);
  EXPECT_EQ(shape.got[0].command, L"SETNPATTERNS");
  EXPECT_EQ(shape.got[0].number1, 2);
  EXPECT_EQ(shape.got[1].number1, 1);
}

}  // namespace
}  // namespace attribedit_engine_fields_test
