// Shape filling of text items: the type branches, the colour tags in tag order, the
// "DiagramTitle" slide tag, items without content under the master delete rule (marking the
// shape's own slide), the resize of shapes that fit their text, and the logged text steps.
#include "vexslide/builder/ShapeFill.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempTree.h"
#include "vexslide/ooxml/Presentation.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/Tags.h"
#include "vexslide/ooxml/TextFrame.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/store/SlideHelpers.h"
#include "vexslide/support/DotPicture.h"
#include "vexslide/support/FailureOf.h"
#include "vexslide/support/RecordingLog.h"
#include "vexslide/support/TemplateBuilder.h"

namespace vexslide_builder_shape_fill_test {
namespace {

using test::FailureOf;

constexpr std::int32_t kRed = 255;
constexpr std::int32_t kGreen = 128 * 256;
constexpr std::int32_t kBlue = 255 * 65536;

class ShapeFillTest : public ::testing::Test {
 protected:
  ShapeFillTest() {
    builder_.AddSlide();
    builder_.AddSlide();
    slide_ = &builder_.Slide(1);
    shape_ = &slide_->Shapes().AddShape(1, 36, 36, 200, 40);
    shape_->SetName(L"Title");
    shape_->TextFrame().TextRange().SetText(L"template");
  }

  void SetItem(const std::wstring& value, const std::wstring& type) {
    store_.CurrentFormItem() = {L"1", L"Title", value, type, L"0"};
  }
  bool Update() { return vex::UpdateShape(store_, log_, builder_.Deck(), slide_, shape_); }
  bool HasTitleShape() { return builder_.Slide(1).Shapes().Find(L"Title") != nullptr; }
  std::wstring SlideTag(int index, const wchar_t* name) {
    return vex::GetSlideTag(builder_.Slide(index), name, L"");
  }

  test::TempTree temp_;
  test::TemplateBuilder builder_;
  vex::Slide* slide_ = nullptr;
  vex::Shape* shape_ = nullptr;
  vex::FormItemInfoCls store_;
  test::RecordingLog log_;
};

TEST_F(ShapeFillTest, TextItemsPutTheirValueAsLines) {
  struct Case {
    const wchar_t* type;
    const wchar_t* value;
    const wchar_t* text;
  };
  const std::vector<Case> cases = {
      {L"fiText", L"one<br />two", L"one\rtwo"},
      {L"fiCombo", L"Yes", L"Yes"},
      {L"fiRichText", L" padded ", L" padded "},
      {L"fiText", L"<br /><br />", L"\r\r"},
  };
  for (const Case& c : cases) {
    SetItem(c.value, c.type);
    EXPECT_TRUE(Update()) << c.type << L" " << c.value;
    ASSERT_NE(shape_, nullptr);
    EXPECT_EQ(shape_->TextFrame().TextRange().Text(), c.text) << c.type << L" " << c.value;
  }
  EXPECT_EQ(log_.lines, std::vector<std::wstring>{});
}

TEST_F(ShapeFillTest, OtherTypesChangeNothing) {
  // Type names are compared exactly, letter case included.
  shape_->Tags().Add(L"MasterDelete", L"TRUE");
  for (const wchar_t* type : {L"fiCBox", L"fitext", L"fiEvidlink", L"FiVideo", L"fidrview"}) {
    SetItem(L"", type);
    vex::Shape* given = shape_;
    EXPECT_FALSE(Update()) << type;
    EXPECT_EQ(shape_, given) << type;
    EXPECT_EQ(shape_->TextFrame().TextRange().Text(), L"template") << type;
    EXPECT_EQ(SlideTag(1, L"Delete"), L"") << type;
  }
  EXPECT_EQ(log_.lines, std::vector<std::wstring>{});
}

TEST_F(ShapeFillTest, AnItemWithoutContentTakesItsShapeAndMayMarkItsOwnSlide) {
  struct Case {
    const wchar_t* type;
    const wchar_t* value;
    const wchar_t* masterDelete;  // null: no tag
    const wchar_t* mark;
  };
  shape_->Delete();
  const std::vector<Case> cases = {
      {L"fiCombo", L"", L"TRUE", L"True"},       {L"fiText", L"<br />", L"true", L"True"},
      {L"fiRichText", L"   ", L"True", L"True"}, {L"fiText", L"", L"yes", L""},
      {L"fiCombo", L"", nullptr, L""},
  };
  for (const Case& c : cases) {
    // Slide 1 of two: the mark must not land on the deck's last slide.
    slide_->Tags().Delete(L"Delete");
    shape_ = &slide_->Shapes().AddShape(1, 36, 36, 200, 40);
    shape_->SetName(L"Title");
    if (c.masterDelete != nullptr) shape_->Tags().Add(L"MasterDelete", c.masterDelete);
    SetItem(c.value, c.type);
    EXPECT_TRUE(Update()) << c.type;
    EXPECT_EQ(shape_, nullptr) << c.type;
    EXPECT_FALSE(HasTitleShape()) << c.type;
    EXPECT_EQ(SlideTag(1, L"Delete"), c.mark) << c.type;
    EXPECT_EQ(SlideTag(2, L"Delete"), L"") << c.type;
  }
  EXPECT_EQ(log_.lines, std::vector<std::wstring>{});
}

TEST_F(ShapeFillTest, ColourTagsFollowTagOrderAndTheItemValue) {
  struct Case {
    const wchar_t* type;
    const wchar_t* value;
    std::int32_t fill;
  };
  const std::vector<Case> cases = {
      {L"fiCombo", L"yes", kGreen},
      {L"fiCombo", L"No", kRed},
      {L"fiText", L"YES", kGreen},
      {L"fiRichText", L"yes", kBlue},
  };
  shape_->Tags().Add(L"FillColorYes", L"0,128,0");
  shape_->Tags().Add(L"FillColor", L"255,0,0");
  for (const Case& c : cases) {
    shape_->Fill().ForeColor().SetRGB(kBlue);
    SetItem(c.value, c.type);
    EXPECT_TRUE(Update()) << c.type << L" " << c.value;
    EXPECT_EQ(shape_->Fill().ForeColor().RGB(), c.fill) << c.type << L" " << c.value;
  }
}

TEST_F(ShapeFillTest, TextAndBorderColoursComeFromTheirTags) {
  shape_->Tags().Add(L"TextColorHigh", L"255, 0 ,0");
  shape_->Tags().Add(L"BorderColor", L"0,0,300");
  shape_->Line().ForeColor().SetRGB(0);
  SetItem(L"High", L"fiText");
  EXPECT_TRUE(Update());
  EXPECT_EQ(shape_->TextFrame().TextRange().Text(), L"High");
  EXPECT_EQ(shape_->TextFrame().TextRange().Font().Color().RGB(), kRed);
  EXPECT_EQ(shape_->Line().ForeColor().RGB(), kBlue);
}

TEST_F(ShapeFillTest, ABrokenColourTagPassesToTheCaller) {
  shape_->Tags().Add(L"FillColor", L"255,0");
  SetItem(L"value", L"fiCombo");
  EXPECT_EQ(FailureOf([&] { (void)Update(); }), vex::kErrBadArgument);
  EXPECT_EQ(shape_->TextFrame().TextRange().Text(), L"template");
  EXPECT_EQ(log_.lines, std::vector<std::wstring>{});
}

TEST_F(ShapeFillTest, DiagramTitleTagsTheSlideForTextItems) {
  shape_->Tags().Add(L"DiagramTitle", L"1");
  for (const wchar_t* type : {L"fiCombo", L"fiRichText"}) {
    SetItem(L"Scene", type);
    EXPECT_TRUE(Update()) << type;
    EXPECT_EQ(SlideTag(1, L"DiagramTitle"), L"") << type;
  }
  SetItem(L"Scene", L"fiText");
  EXPECT_TRUE(Update());
  EXPECT_EQ(SlideTag(1, L"DiagramTitle"), L"Scene");
}

TEST_F(ShapeFillTest, AShapeThatFitsItsTextTakesTheTextsHeight) {
  vex::TextFrame frame = shape_->TextFrame();
  frame.SetAutoSize(vex::kAutoSizeShapeToFitText);
  frame.SetMarginTop(5);
  frame.SetMarginBottom(7);
  shape_->SetHeight(10);
  SetItem(L"one<br />two<br />three", L"fiRichText");
  EXPECT_TRUE(Update());
  const float bound = shape_->TextFrame().TextRange().BoundHeight();
  EXPECT_GT(bound, 30);
  EXPECT_FLOAT_EQ(shape_->Height(), bound + 12);
  EXPECT_EQ(shape_->TextFrame().AutoSize(), vex::kAutoSizeShapeToFitText);

  frame.SetAutoSize(vex::kAutoSizeNone);
  shape_->SetHeight(10);
  SetItem(L"one<br />two", L"fiRichText");
  EXPECT_TRUE(Update());
  EXPECT_FLOAT_EQ(shape_->Height(), 10);
  EXPECT_EQ(log_.lines, std::vector<std::wstring>{});
}

TEST_F(ShapeFillTest, FillTextLogsEachFailingStepAndGoesOn) {
  vex::Shape* picture =
      &slide_->Shapes().AddPicture(test::WriteDotPicture(temp_), false, true, 0, 0, 10, 10);
  EXPECT_TRUE(vex::FillText(log_, picture, L"text"));
  EXPECT_NE(picture, nullptr);
  ASSERT_EQ(log_.lines.size(), 2u);  // the text, the auto-size mode
  for (const std::wstring& line : log_.lines) {
    EXPECT_EQ(line.rfind(L"FormItemInfoCls::FillText - 1006 (vexslide) ", 0), 0u) << line;
  }
}

}  // namespace
}  // namespace vexslide_builder_shape_fill_test
