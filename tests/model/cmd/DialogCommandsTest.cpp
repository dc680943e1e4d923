// The property sheet and text dialog commands: the sample drawing the sheet edits, the page list,
// OK and Cancel, and undo and redo to the stored bytes, with a stand-in for the dialogs.
#include <functional>

#include "EditorFixture.h"
#include "model/cmd/CmdEditShape.h"
#include "model/cmd/CmdEditStyle.h"
#include "model/cmd/CmdEditText.h"
#include "model/cmd/EditSample.h"
#include "model/figure/CfRect.h"
#include "model/figure/CfRndRect.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "settings/SettingKeysDisplay.h"

namespace {

// Answers the dialogs as a user would: edits what it is given, then OK or Cancel.
class FakeDialogs : public ShapeDialogRunner {
 public:
  // The edit runs before the answer is returned, so a cancelled sheet has changed its sample as
  // well. That is what lets the cancel test show that the drawing's own shape does not depend on
  // the sample.
  int RunPropertySheet(const PropertySheetRequest& request) override {
    sheets.push_back(request);
    // The path's own size is the end index, so the whole path is followed: none, one or two ids
    // for the drawing, a layer or a shape.
    kShape* edited = request.sample->Qry_ShapeByIdPath(request.samplePath, 0,
                                                       static_cast<int>(request.samplePath.size()));
    if (edited != nullptr && editSample) editSample(*request.sample, *edited);
    return answer;
  }
  // Unlike the property sheet, this dialog edits the target shape itself and not a sample. After
  // an answer of 0 the command therefore has to put the old state back.
  int RunTextDialog(const TextDialogRequest& request) override {
    texts.push_back(request);
    if (request.target != nullptr && editText) editText(*request.target);
    return answer;
  }

  // Returned by both dialogs: 1 is OK and 0 is Cancel. It does not stop the edit callbacks, which
  // run first in either case.
  int answer = 1;
  std::function<void(kDrawing&, kShape&)> editSample;
  std::function<void(kShape&)> editText;
  std::vector<PropertySheetRequest> sheets;
  std::vector<TextDialogRequest> texts;
};

// Works on a shape with or without a text, since GetOrAddText supplies the object. A second call
// on the same shape replaces the string, as the text dialog test does with "old" and "new text".
void SetText(kShape& shape, const std::wstring& text) {
  fw::LogFont font;
  font.height = -240;
  font.charSet = 1;
  shape.GetStyle().GetOrAddText(font, 1, 1)->SetText(text);
}

// Gives each test a new FakeDialogs through EditorServices. The pointer is shared, so a test can
// set answers and read the recorded requests while the commands reach the same object through the
// service.
class DialogCommandsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    dialogs_ = std::make_shared<FakeDialogs>();
    // The runner is installed globally, so the earlier one is kept here and put back in TearDown.
    // This also covers the test that installs a null runner halfway.
    previousDialogs_ = EditorServices::InstallShapeDialogs(dialogs_);
  }
  void TearDown() override {
    EditorServices::InstallShapeDialogs(previousDialogs_);
    EditorTest::TearDown();
  }

  // The layer owns the shape; the returned pointer only borrows it. The id needed for PathOf is
  // left in wrapId_, so a second call would overwrite the first shape's id.
  kCfWrap* AddWrap() {
    auto wrap = std::make_unique<kCfWrap>(SPoint(1000, 1000), 400, 200);
    kCfWrap* kept = wrap.get();
    wrapId_ = layer_->AddShape(std::move(wrap), 0);
    return kept;
  }

  // The page list leaves out 1025 on purpose, so that the recorded request shows whether the
  // command completes it.
  std::unique_ptr<kCmdEditStyle> StyleCommand(const ShapeIdPath& path) {
    return std::make_unique<kCmdEditStyle>(&drawing_, path, L"Shape Properties",
                                           std::vector<unsigned>{1021, 1020, 1022}, L"");
  }

  std::shared_ptr<FakeDialogs> dialogs_;
  std::shared_ptr<ShapeDialogRunner> previousDialogs_;
  std::int32_t wrapId_ = 0;
};

// The side is 25 feet times the units per real unit, the last scale argument: 25 x 762 = 19050,
// 7.62 m x 2500 = 19050, and 300 inches x 10 = 3000. The paper ratio (20, 2 or 1) does not enter
// into it.
TEST(EditSampleTest, TheSampleSquareIs25FeetAtTheDrawingsScale) {
  struct Case {
    const char* name;
    kScale scale;
    std::int32_t side;
  } cases[] = {
      {"feet, 100 a foot", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100), 2500},
      {"feet, 762 a foot", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762), 19050},
      // 25 feet are 7.62 metres.
      {"metres, 100 a metre", kScale(kScale::kPaperCentimetre, kScale::kRealMetre, 2.0, 100), 762},
      {"metres, 2500 a metre", kScale(kScale::kPaperCentimetre, kScale::kRealMetre, 2.0, 2500),
       19050},
      {"inches, 10 an inch", kScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 10), 3000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kDrawing drawing(L"D", c.scale);
    EXPECT_EQ(SampleSquareSide(drawing), c.side);
  }
}

// Page 1025 is put in front only when it is absent. A list that has it keeps its order, so {1020,
// 1025} is neither sorted nor given a second 1025, and an empty list still yields one page.
TEST(EditSampleTest, TheGridPageComesFirstWhenTheListLacksIt) {
  struct Case {
    std::vector<unsigned> pages;
    std::vector<unsigned> sheet;
  } cases[] = {
      {{1021, 1020, 1022}, {1025, 1021, 1020, 1022}},
      {{}, {1025}},
      {{1025}, {1025}},
      {{1020, 1025}, {1020, 1025}},
  };
  for (const Case& c : cases) EXPECT_EQ(SheetPageIds(c.pages), c.sheet);
}

// In every case the sample has one layer with one member. Editing the drawing or a layer shows a
// square of 25 feet x 100 = 2500 units; editing a shape shows its clone. The layer is named
// "Layer1" for the drawing and takes the edited layer's name otherwise.
TEST_F(DialogCommandsTest, TheSampleHoldsACopyOfWhatIsEdited) {
  AddWrap();
  layer_->GetStyle().SetFillRgb(0x00FFFF, 1, 0);
  struct Case {
    const char* name;
    ShapeIdPath path;
    std::size_t samplePathLength;
    const wchar_t* layerName;
    std::int32_t squareSide;  // 0: a clone of the shape
  } cases[] = {
      {"drawing", {}, 0, L"Layer1", 2500},
      {"layer", {layer_->GetId()}, 1, L"Symbols", 2500},
      {"shape", {layer_->GetId(), wrapId_}, 2, L"Symbols", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kShape* target = drawing_.Qry_ShapeByIdPath(c.path, 0, static_cast<int>(c.path.size()));
    ASSERT_NE(target, nullptr);
    EditSample sample = BuildEditSample(drawing_, c.path, *target);
    ASSERT_TRUE(sample.drawing);
    EXPECT_EQ(sample.drawing->GetName(), L"Drawing1");
    EXPECT_EQ(sample.drawing->Qry_Scale(), drawing_.Qry_Scale());
    ASSERT_EQ(sample.path.size(), c.samplePathLength);
    ASSERT_EQ(sample.drawing->Layers().GetCount(), 1);
    kLayer* layer = sample.drawing->FindLayerByName(c.layerName);
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->Manager().Members().size(), 1u);
    kShape* member = layer->Manager().Members().front().get();
    if (c.squareSide != 0) {
      ASSERT_NE(member->Qry_AsCfWrap(), nullptr);
      const LRect box = member->Qry_AsCfWrap()->Figure()->Qry_BoundRect();
      EXPECT_EQ(box.right - box.left, c.squareSide);
      // Logical y grows upwards, so the height is top minus bottom.
      EXPECT_EQ(box.top - box.bottom, c.squareSide);
    } else {
      // The path must end in the id the clone has inside the sample, because the dialog looks the
      // shape up there and not in the edited drawing.
      EXPECT_EQ(sample.path.back(), member->Qry_Id());
      EXPECT_EQ(member->Qry_BoundRect(), target->Qry_BoundRect());
    }
    if (c.path.size() >= 1) {
      // The layer's own fill travels with it.
      viColor fill;
      ASSERT_TRUE(layer->GetStyle().Qry_FillColor(fill));
      EXPECT_EQ(fill.Color, 0x00FFFF);
    }
  }
}

// The title passes through unchanged, while the page list gains 1025 in front. The line caption
// depends on the kind of shape: 5385 for the fixture's rectangle, 5019 for a kCfWrap.
TEST_F(DialogCommandsTest, TheStyleSheetGetsTitlePagesAndCaption) {
  AddWrap();
  EXPECT_EQ(Act(StyleCommand(PathOf(a_))), 1);
  EXPECT_EQ(Act(StyleCommand(PathOf(wrapId_))), 1);
  ASSERT_EQ(dialogs_->sheets.size(), 2u);
  EXPECT_EQ(dialogs_->sheets[0].title, L"Shape Properties");
  EXPECT_EQ(dialogs_->sheets[0].pageIds, (std::vector<unsigned>{1025, 1021, 1020, 1022}));
  EXPECT_FALSE(dialogs_->sheets[0].themed);
  EXPECT_EQ(dialogs_->sheets[0].lineCaptionId, 5385u);
  EXPECT_EQ(dialogs_->sheets[1].lineCaptionId, 5019u);
  // Neither command is run; a label can be asked of one with an empty path.
  EXPECT_TRUE(kCmdEditStyle(&drawing_, {}, L"", {}, L"").Qry_HasLabel(7110, L""));
  EXPECT_TRUE(kCmdEditText(&drawing_, {}, L"").Qry_HasLabel(7114, L""));
}

TEST_F(DialogCommandsTest, CancelAndHeadlessRunsLeaveShapeAndHistoryUnchanged) {
  dialogs_->answer = 0;
  dialogs_->editSample = [](kDrawing&, kShape& edited) {
    edited.GetStyle().SetFillRgb(0x0000FF, 1, 0);
  };
  const auto before = Record(*Shape(a_));
  EXPECT_EQ(Act(StyleCommand(PathOf(a_))), 0);
  EXPECT_EQ(Record(*Shape(a_)), before);
  // A command that returns 0 leaves no entry in the history, so there is nothing to undo after
  // Cancel.
  EXPECT_EQ(drawing_.History().Qry_Count(), 0u);

  // Without a dialog runner the sheet counts as cancelled.
  EditorServices::InstallShapeDialogs(nullptr);
  EXPECT_EQ(Act(StyleCommand(PathOf(a_))), 0);
  EXPECT_EQ(Act(std::make_unique<kCmdEditText>(&drawing_, PathOf(a_), L"")), 0);
  EXPECT_EQ(Record(*Shape(a_)), before);
  EXPECT_EQ(drawing_.History().Qry_Count(), 0u);
}

// The fill gets a blend and an extra colour stop, so the byte comparison covers nested style data
// and not just one colour.
TEST_F(DialogCommandsTest, OkIsOneActionWhoseUndoAndRedoRestoreTheBytes) {
  dialogs_->editSample = [](kDrawing&, kShape& edited) {
    edited.GetStyle().SetFillRgb(0x0000FF, ksFill::kBlendLinear, 0);
    // The stop is added to the fill object that SetFillRgb leaves on the style, so the colour has
    // to be set first.
    edited.GetStyle().Qry_Fill()->AddColorStop(viColor(0x00FF00, 0), 1.0);
  };
  const auto before = Record(*Shape(b_));
  EXPECT_EQ(Act(StyleCommand(PathOf(b_))), 1);
  const auto after = Record(*Shape(b_));
  // Without this difference the comparisons after Undo and Redo would pass even if the edit did
  // nothing.
  EXPECT_NE(after, before);
  EXPECT_EQ(drawing_.History().Qry_Count(), 1u);
  viColor fill;
  ASSERT_TRUE(Shape(b_)->GetStyle().Qry_FillColor(fill));
  EXPECT_EQ(fill.Color, 0x0000FF);

  Undo();
  EXPECT_EQ(Record(*Shape(b_)), before);
  Redo();
  EXPECT_EQ(Record(*Shape(b_)), after);
  EXPECT_EQ(dialogs_->sheets.size(), 1u);  // redo opens no dialog
  // A second undo shows that the redone action can be taken back like the first time.
  Undo();
  EXPECT_EQ(Record(*Shape(b_)), before);
}

// Three spaces count as blank. On a shape the text object is removed altogether, so Qry_Text is
// null; on a layer it stays, spaces included.
TEST_F(DialogCommandsTest, ABlankTextIsDroppedFromAShapeButNotFromALayer) {
  dialogs_->editSample = [](kDrawing&, kShape& edited) { SetText(edited, L"   "); };
  EXPECT_EQ(Act(StyleCommand(PathOf(a_))), 1);
  EXPECT_EQ(Shape(a_)->GetStyle().Qry_Text(), nullptr);
  EXPECT_EQ(Act(StyleCommand({layer_->GetId()})), 1);
  ASSERT_NE(layer_->GetStyle().Qry_Text(), nullptr);
  EXPECT_EQ(layer_->GetStyle().Qry_Text()->TheText, L"   ");
}

// The new figure has the same point and size as the old one, so its type tells them apart: the
// cast to cfRndRect succeeds after Do and Redo and fails after Undo. The pointer from AddWrap is
// used throughout, so the state must return to the same object.
TEST_F(DialogCommandsTest, TheShapeSheetTakesTheSamplesFigureIntoUndoAndRedo) {
  kCfWrap* wrap = AddWrap();
  dialogs_->editSample = [](kDrawing&, kShape& edited) {
    kCfWrap* sample = edited.Qry_AsCfWrap();
    // A failed ASSERT leaves only this lambda; the test is marked as failed but carries on.
    ASSERT_NE(sample, nullptr);
    sample->SetFigureCopy(cfRndRect(SPoint(1000, 1000), 400, 200, 50, 0.0));
    sample->GetStyle().SetLineColorRgb(0x0000FF, 0);
  };
  const auto before = Record(*wrap);
  auto command = std::make_unique<kCmdEditShape>(&drawing_, PathOf(wrapId_), L"Shape Properties",
                                                 std::vector<unsigned>{1021, 1020, 1022}, L"");
  EXPECT_EQ(Act(std::move(command)), 1);
  ASSERT_EQ(dialogs_->sheets.size(), 1u);
  EXPECT_TRUE(dialogs_->sheets[0].themed);
  EXPECT_NE(dynamic_cast<const cfRndRect*>(wrap->Figure()), nullptr);
  const auto after = Record(*wrap);
  Undo();
  EXPECT_EQ(Record(*wrap), before);
  EXPECT_EQ(dynamic_cast<const cfRndRect*>(wrap->Figure()), nullptr);
  Redo();
  EXPECT_EQ(Record(*wrap), after);
  EXPECT_NE(dynamic_cast<const cfRndRect*>(wrap->Figure()), nullptr);
}

// The dialog changes the shape directly, so the command must know the earlier state for both Undo
// and Cancel. The count of recorded requests shows when a dialog was opened.
TEST_F(DialogCommandsTest, TheTextDialogsOkCancelAndRedo) {
  SetText(*Shape(a_), L"old");
  dialogs_->editText = [](kShape& target) { SetText(target, L"new text"); };
  const auto before = Record(*Shape(a_));
  EXPECT_EQ(Act(std::make_unique<kCmdEditText>(&drawing_, PathOf(a_), L"")), 1);
  ASSERT_EQ(dialogs_->texts.size(), 1u);
  EXPECT_TRUE(dialogs_->texts[0].simple);
  EXPECT_EQ(Shape(a_)->GetStyle().Qry_Text()->TheText, L"new text");
  const auto after = Record(*Shape(a_));
  Undo();
  EXPECT_EQ(Record(*Shape(a_)), before);
  Redo();
  EXPECT_EQ(Record(*Shape(a_)), after);
  EXPECT_EQ(dialogs_->texts.size(), 1u);

  // Cancel puts back what the dialog changed.
  dialogs_->answer = 0;
  EXPECT_EQ(Act(std::make_unique<kCmdEditText>(&drawing_, PathOf(a_), L"")), 0);
  EXPECT_EQ(Record(*Shape(a_)), after);
  EXPECT_EQ(drawing_.History().Qry_Count(), 1u);
  // Neither a layer nor the drawing has a text dialog.
  EXPECT_EQ(Act(std::make_unique<kCmdEditText>(&drawing_, ShapeIdPath{layer_->GetId()}, L"")), 0);
  EXPECT_EQ(Act(std::make_unique<kCmdEditText>(&drawing_, ShapeIdPath{}, L"")), 0);
  // Two requests in all, the accepted one and the cancelled one: the layer and the drawing
  // returned 0 before any dialog was asked for.
  EXPECT_EQ(dialogs_->texts.size(), 2u);
}

// A shape without fill and with no line or a white one would vanish with its text. The command
// then restores the label, returns 0 without a history entry and sends the window a Delete key, so
// the deletion can follow as an action of its own. The recording window only notes the key, so the
// shape is still there for the next case.
TEST_F(DialogCommandsTest, ClearingTheTextOfAnInvisibleShapeDeletesItAsTheNextAction) {
  struct Case {
    const char* name;
    std::int32_t line;  // the shape's own line colour
    bool deleted;
  } cases[] = {
      {"no line, no fill", viColor::kNone, true},
      {"white line, no fill", viColor::kWhite, true},
      {"black line", viColor::kBlack, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kRectShape* shape = Shape(c_);
    shape->GetStyle().SetLineColorRgb(c.line, 0);
    SetText(*shape, L"label");
    window_.keys.clear();
    dialogs_->editText = [](kShape& target) { SetText(target, L""); };
    const auto before = Record(*shape);
    // The black line case adds an action, so the count is compared with its value at the start of
    // the case and not with zero.
    const std::size_t actions = drawing_.History().Qry_Count();
    const int result = Act(std::make_unique<kCmdEditText>(&drawing_, PathOf(c_), L""));
    if (c.deleted) {
      EXPECT_EQ(result, 0);
      // The bytes include the label, so a deletion that follows starts from the shape with its
      // text.
      EXPECT_EQ(Record(*shape), before);
      EXPECT_EQ(drawing_.History().Qry_Count(), actions);
      // 0x2E is the virtual key code of Delete.
      EXPECT_EQ(window_.keys, (std::vector<int>{0x2E}));
    } else {
      EXPECT_EQ(result, 1);
      EXPECT_TRUE(window_.keys.empty());
    }
  }
}

TEST_F(DialogCommandsTest, SimpleTextEditZeroAsksForTheFormattedEditor) {
  setting::kSimpleTextEdit.Set(0);
  dialogs_->answer = 0;
  EXPECT_EQ(Act(std::make_unique<kCmdEditText>(&drawing_, PathOf(a_), L"")), 0);
  ASSERT_EQ(dialogs_->texts.size(), 1u);
  EXPECT_FALSE(dialogs_->texts[0].simple);
}

}  // namespace
