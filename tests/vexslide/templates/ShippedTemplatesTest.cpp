// The templates made at build time into the program folder's PptTemplates/: each holds what
// the description says, follows the names and tags the generator steers by, passes the
// package checks and converts in LibreOffice.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "vexslide/ooxml/Application.h"
#include "vexslide/ooxml/Font.h"
#include "vexslide/ooxml/ParagraphFormat.h"
#include "vexslide/ooxml/Presentation.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/Slides.h"
#include "vexslide/ooxml/Table.h"
#include "vexslide/ooxml/Tags.h"
#include "vexslide/ooxml/TextFrame.h"
#include "vexslide/ooxml/TextRange.h"
#include "vexslide/support/DeckChecks.h"
#include "vexslide/templates/TemplateDescription.h"

namespace {

namespace fs = std::filesystem;
using vex::ShapePlan;

const std::wstring kFolder = fw::FromPosixPath(fs::path(PYR_PPT_TEMPLATES));

std::vector<vex::TemplatePlan> Described() {
  return vex::TemplateDescription::Read(
      fw::FromPosixPath(fs::path(PYR_SOURCE_TREE "/resources/PptTemplates/templates.txt")));
}

std::wstring TagOf(vex::Tags& tags, std::wstring_view name) {
  for (const auto& [tag, value] : tags.Pairs()) {
    if (fw::EqualsNoCase(tag, name)) return value;
  }
  return {};
}

class ShippedTemplatesTest : public ::testing::Test {
 protected:
  vex::Slide& OnlySlide(const std::wstring& file) {
    vex::Presentation& deck =
        app_->GetPresentations().Open(kFolder + L"/" + file, true, false, false);
    EXPECT_EQ(deck.GetSlides().Count(), 1) << fw::WideToUtf8(file);
    return deck.GetSlides().Item(1);
  }

  std::unique_ptr<vex::Application> app_ = vex::Application::Create();
  test::TempTree temp_;
};

int KindType(ShapePlan::Kind kind) {
  switch (kind) {
    case ShapePlan::Kind::kText:
      return vex::kShapeTextBox;
    case ShapePlan::Kind::kRectangle:
      return vex::kShapeAutoShape;
    case ShapePlan::Kind::kTable:
      return vex::kShapeTable;
  }
  return -1;
}

void ExpectShapeAsDescribed(vex::Shape& shape, const ShapePlan& plan) {
  SCOPED_TRACE(fw::WideToUtf8(plan.name));
  EXPECT_EQ(shape.Name(), plan.name);
  EXPECT_EQ(shape.Type(), KindType(plan.kind));
  EXPECT_NEAR(shape.Left(), plan.left, 0.01);
  EXPECT_NEAR(shape.Top(), plan.top, 0.01);
  EXPECT_NEAR(shape.Width(), plan.width, 0.01);
  if (plan.kind != ShapePlan::Kind::kTable) {
    EXPECT_NEAR(shape.Height(), plan.height, 0.01);
    vex::TextRange text = shape.TextFrame().TextRange();
    EXPECT_EQ(text.Text(), plan.text);
    if (plan.fontSize > 0) {
      EXPECT_FLOAT_EQ(text.Font().Size(), plan.fontSize);
    }
    if (plan.bold) {
      EXPECT_TRUE(text.Font().Bold());
    }
    if (plan.alignment != 0) {
      EXPECT_EQ(text.ParagraphFormat().Alignment(), plan.alignment);
    }
    if (plan.fixedSize) {
      EXPECT_EQ(shape.TextFrame().AutoSize(), vex::kAutoSizeNone);
    }
  } else {
    vex::Table table = shape.Table();
    ASSERT_EQ(table.Rows().Count(), 2);
    ASSERT_EQ(table.Columns().Count(), static_cast<int>(plan.header.size()));
    for (int c = 1; c <= table.Columns().Count(); ++c) {
      EXPECT_EQ(table.Cell(1, c).Shape().TextFrame().TextRange().Text(),
                plan.header[static_cast<std::size_t>(c - 1)]);
      EXPECT_EQ(table.Cell(2, c).Shape().TextFrame().TextRange().Text(), L"");
    }
    EXPECT_NEAR(table.Rows().Item(1).Height(), plan.rowHeight, 0.01);
  }
  ASSERT_EQ(shape.Tags().Count(), static_cast<int>(plan.tags.size()));
  for (const auto& [name, value] : plan.tags) {
    EXPECT_EQ(TagOf(shape.Tags(), name), value) << fw::WideToUtf8(name);
  }
}

TEST_F(ShippedTemplatesTest, EachHoldsWhatTheDescriptionSays) {
  const auto templates = Described();
  for (const vex::TemplatePlan& plan : templates) {
    SCOPED_TRACE(fw::WideToUtf8(plan.fileName));
    vex::Slide& slide = OnlySlide(plan.fileName);
    ASSERT_EQ(slide.Tags().Count(), static_cast<int>(plan.slideTags.size()));
    for (const auto& [name, value] : plan.slideTags) {
      EXPECT_EQ(TagOf(slide.Tags(), name), value) << fw::WideToUtf8(name);
    }
    ASSERT_EQ(slide.Shapes().Count(), static_cast<int>(plan.shapes.size()));
    for (int i = 1; i <= slide.Shapes().Count(); ++i) {
      ExpectShapeAsDescribed(slide.Shapes().Item(i), plan.shapes[static_cast<std::size_t>(i - 1)]);
    }
  }
  // Nothing made that the description does not name.
  std::size_t files = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(PYR_PPT_TEMPLATES)) {
    EXPECT_EQ(entry.path().extension(), ".pptx") << entry.path();
    ++files;
  }
  EXPECT_EQ(files, templates.size());
}

// The names and tags the generator steers by, independent of how the description spells them.
TEST_F(ShippedTemplatesTest, FollowTheGeneratorsConventions) {
  struct ShapeTag {
    const wchar_t* file;
    const wchar_t* shape;
    const wchar_t* tag;  // nullptr: the shape only has to exist
    const wchar_t* value;
  };
  const ShapeTag expected[] = {
      {L"Cover.pptx", L"logo", nullptr, nullptr},
      {L"TextForm.pptx", L"Narrative", L"MasterShape", L"True"},
      {L"TextForm.pptx", L"Narrative", L"ContOverFlow", L"Continue.pptx"},
      {L"TextForm.pptx", L"ContTo", nullptr, nullptr},
      {L"TableForm.pptx", L"ItemTable", L"MasterShape", L"True"},
      {L"TableForm.pptx", L"ItemTable", L"HasHeader", L"True"},
      {L"TableForm.pptx", L"FooterRight", nullptr, nullptr},
      {L"Continue.pptx", L"Return", nullptr, nullptr},
      {L"Continue.pptx", L"OverflowTitle", nullptr, nullptr},
      {L"Continue.pptx", L"Overflow", nullptr, nullptr},
      {L"Continue.pptx", L"ContTo", nullptr, nullptr},
  };
  for (const ShapeTag& e : expected) {
    SCOPED_TRACE(fw::WideToUtf8(std::wstring(e.file) + L" " + e.shape));
    vex::Shape& shape = OnlySlide(e.file).Shapes().Item(e.shape);
    if (e.tag != nullptr) {
      EXPECT_EQ(TagOf(shape.Tags(), e.tag), e.value);
    }
  }
  EXPECT_EQ(OnlySlide(L"TableForm.pptx").Shapes().Item(L"ItemTable").Type(), vex::kShapeTable);

  // The text form's footer box is found through its tag on a slide tagged AddFooter.
  vex::Slide& form = OnlySlide(L"TextForm.pptx");
  EXPECT_FALSE(TagOf(form.Tags(), L"AddFooter").empty());
  int footers = 0;
  for (int i = 1; i <= form.Shapes().Count(); ++i) {
    if (fw::EqualsNoCase(TagOf(form.Shapes().Item(i).Tags(), L"Footer"), L"right")) ++footers;
  }
  EXPECT_EQ(footers, 1);

  // Every template a shape continues on is shipped too.
  for (const vex::TemplatePlan& plan : Described()) {
    for (const ShapePlan& shape : plan.shapes) {
      for (const auto& [name, value] : shape.tags) {
        if (!fw::EqualsNoCase(name, L"ContOverFlow") && !fw::EqualsNoCase(name, L"OverFlowTo"))
          continue;
        EXPECT_TRUE(fs::is_regular_file(fw::ToPosixPath(kFolder + L"/" + value)))
            << fw::WideToUtf8(value);
      }
    }
  }
}

TEST_F(ShippedTemplatesTest, PassThePackageChecksAndConvertInLibreOffice) {
  const std::string missing = test::MissingDeckTool();
  PYR_REQUIRE(missing.empty(), missing);
  for (const vex::TemplatePlan& plan : Described()) {
    SCOPED_TRACE(fw::WideToUtf8(plan.fileName));
    const std::wstring path = kFolder + L"/" + plan.fileName;
    EXPECT_EQ(test::DeckProblems(path, temp_), "");
    const fs::path pdf = test::ConvertWithLibreOffice(path, "pdf", "pdf", temp_);
    ASSERT_TRUE(fs::exists(pdf));
    const std::string text = test::PdfText(pdf);
    for (const ShapePlan& shape : plan.shapes) {
      std::vector<std::wstring> shown = shape.header;
      if (!shape.text.empty()) shown.push_back(shape.text);
      for (const std::wstring& words : shown) {
        EXPECT_NE(text.find(fw::WideToUtf8(words)), std::string::npos)
            << fw::WideToUtf8(words) << " in:\n"
            << text;
      }
    }
  }
}

}  // namespace
