// The templates and the band graphic made at build time into the program folder's
// PptTemplates/: each template holds what the description says, follows the names and tags the
// generator steers by, passes the package checks and converts in LibreOffice; the graphic is the
// emblem on a transparent square.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ISImageEx.h"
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
#include "vexslide/support/TestImages.h"
#include "vexslide/templates/ReportTemplates.h"
#include "vexslide/templates/TemplateDescription.h"
#include "TestTreePaths.h"

namespace vexslide_templates_shipped_templates_test {
namespace {

namespace fs = std::filesystem;
using vex::ShapePlan;

// Opens the built template files through the deck layer and compares them with the description in
// the source tree and with names, tags and limits written out in the tests. A fixture gives each
// test its own application, and its slide helper turns a file name into the deck's first slide.
// Small free functions look up tags without regard to case, by whole name or by prefix and
// classification. The first test takes its expectations from the description, the next two mostly
// from fixed tables, so a change in the description alone can break them. The last two also call
// outside programs for a second opinion.
const std::wstring kFolder = fw::FromPosixPath(fs::path(PYR_PPT_TEMPLATES));

// Reads the description anew on each call and returns the plan by value, so no state passes
// between tests. It comes from the source tree while kFolder is the built output, so output older
// than the description shows up as a mismatch.
vex::ShippedPlan Described() {
  return vex::TemplateDescription::Read(
      fw::FromPosixPath(fs::path(PYR_SOURCE_TREE "/resources/PptTemplates/templates.txt")));
}

// Gives the first match. An absent tag and a tag with an empty value both come back empty, which
// is why callers that compare whole tag lists check the count first.
std::wstring TagOf(vex::Tags& tags, std::wstring_view name) {
  for (const auto& [tag, value] : tags.Pairs()) {
    if (fw::EqualsNoCase(tag, name)) return value;
  }
  return {};
}

class ShippedTemplatesTest : public ::testing::Test {
 protected:
  // EXPECT and not ASSERT, because ASSERT can only be used in functions that return nothing. A
  // wrong slide count is therefore reported and slide 1 is still asked for. Callers go on using
  // the returned reference, so the deck is not closed here.
  vex::Slide& OnlySlide(const std::wstring& file) {
    vex::Presentation& deck =
        app_->GetPresentations().Open(kFolder + L"/" + file, true, false, false);
    EXPECT_EQ(deck.GetSlides().Count(), 1) << fw::WideToUtf8(file);
    return deck.GetSlides().Item(1);
  }

  std::unique_ptr<vex::Application> app_ = vex::Application::Create();
  test::TempTree temp_;
};

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a kind is added.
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

// A failed ASSERT in here leaves only this function; the calling loop goes on with the next shape.
void ExpectShapeAsDescribed(vex::Shape& shape, const ShapePlan& plan) {
  SCOPED_TRACE(fw::WideToUtf8(plan.name));
  EXPECT_EQ(shape.Name(), plan.name);
  EXPECT_EQ(shape.Type(), KindType(plan.kind));
  // OOXML stores lengths as whole EMUs, so a fractional length can come back slightly rounded. The
  // tolerance allows for that.
  EXPECT_NEAR(shape.Left(), plan.left, 0.01);
  EXPECT_NEAR(shape.Top(), plan.top, 0.01);
  EXPECT_NEAR(shape.Width(), plan.width, 0.01);
  // A table's overall height is not compared; its header row's height is checked further down
  // instead.
  if (plan.kind != ShapePlan::Kind::kTable) {
    EXPECT_NEAR(shape.Height(), plan.height, 0.01);
    vex::TextRange text = shape.TextFrame().TextRange();
    EXPECT_EQ(text.Text(), plan.text);
    // Size 0, bold false and alignment 0 mean that the description gives none, so the shape's own
    // value is then left unchecked.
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
    // The cell loop below relies on both counts: it reads rows 1 and 2 and takes one header text
    // per column.
    ASSERT_EQ(table.Rows().Count(), 2);
    ASSERT_EQ(table.Columns().Count(), static_cast<int>(plan.header.size()));
    // Cells count from 1 and the header vector from 0, so column 1 is compared with header[0].
    for (int c = 1; c <= table.Columns().Count(); ++c) {
      EXPECT_EQ(table.Cell(1, c).Shape().TextFrame().TextRange().Text(),
                plan.header[static_cast<std::size_t>(c - 1)]);
      EXPECT_EQ(table.Cell(2, c).Shape().TextFrame().TextRange().Text(), L"");
    }
    EXPECT_NEAR(table.Rows().Item(1).Height(), plan.rowHeight, 0.01);
  }
  // The loop below only looks for tags the plan names, so an extra tag on the shape would show up
  // in this count alone.
  ASSERT_EQ(shape.Tags().Count(), static_cast<int>(plan.tags.size()));
  for (const auto& [name, value] : plan.tags) {
    EXPECT_EQ(TagOf(shape.Tags(), name), value) << fw::WideToUtf8(name);
  }
}

TEST_F(ShippedTemplatesTest, EachHoldsWhatTheDescriptionSays) {
  const vex::ShippedPlan described = Described();
  for (const vex::TemplatePlan& plan : described.templates) {
    SCOPED_TRACE(fw::WideToUtf8(plan.fileName));
    vex::Slide& slide = OnlySlide(plan.fileName);
    ASSERT_EQ(slide.Tags().Count(), static_cast<int>(plan.slideTags.size()));
    for (const auto& [name, value] : plan.slideTags) {
      EXPECT_EQ(TagOf(slide.Tags(), name), value) << fw::WideToUtf8(name);
    }
    ASSERT_EQ(slide.Shapes().Count(), static_cast<int>(plan.shapes.size()));
    // Shapes are matched by position, not by name: item 1 belongs to plan.shapes[0]. The order of
    // the description is thus part of what is checked.
    for (int i = 1; i <= slide.Shapes().Count(); ++i) {
      ExpectShapeAsDescribed(slide.Shapes().Item(i), plan.shapes[static_cast<std::size_t>(i - 1)]);
    }
  }
  // Nothing made that the description does not name.
  std::vector<std::wstring> named;
  for (const vex::TemplatePlan& plan : described.templates) named.push_back(plan.fileName);
  for (const vex::GraphicPlan& graphic : described.graphics) named.push_back(graphic.fileName);
  // The report page templates are made from code, not from the description.
  named.emplace_back(vex::ReportTemplates::kPhotoFile);
  named.emplace_back(vex::ReportTemplates::kDrawingFile);
  std::vector<std::wstring> made;
  // Lists whatever lies directly in the folder, subfolders too, so a stray file of any type fails
  // the comparison.
  for (const fs::directory_entry& entry : fs::directory_iterator(PYR_PPT_TEMPLATES)) {
    made.push_back(fw::FromPosixPath(entry.path().filename()));
  }
  // A directory iterator promises no order, so both lists are sorted. Comparing them whole then
  // catches missing and extra files alike.
  std::sort(named.begin(), named.end());
  std::sort(made.begin(), made.end());
  EXPECT_EQ(made, named);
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
      // TagOf returns a wstring, so this compares characters although e.value is a plain pointer.
      EXPECT_EQ(TagOf(shape.Tags(), e.tag), e.value);
    }
  }
  EXPECT_EQ(OnlySlide(L"TableForm.pptx").Shapes().Item(L"ItemTable").Type(), vex::kShapeTable);

  // The text form's footer box is found through its tag on a slide tagged AddFooter.
  vex::Slide& form = OnlySlide(L"TextForm.pptx");
  // Only a non-empty value is asked for here; the wording of the value is left open.
  EXPECT_FALSE(TagOf(form.Tags(), L"AddFooter").empty());
  // Counted over all shapes, so a second box with the same tag fails just as a missing one does.
  int footers = 0;
  for (int i = 1; i <= form.Shapes().Count(); ++i) {
    if (fw::EqualsNoCase(TagOf(form.Shapes().Item(i).Tags(), L"Footer"), L"right")) ++footers;
  }
  EXPECT_EQ(footers, 1);

  // Every template a shape continues on is shipped too.
  for (const vex::TemplatePlan& plan : Described().templates) {
    for (const ShapePlan& shape : plan.shapes) {
      for (const auto& [name, value] : shape.tags) {
        // Only these two tags hold a template's file name; the values of other tags are not looked
        // up as files.
        if (!fw::EqualsNoCase(name, L"ContOverFlow") && !fw::EqualsNoCase(name, L"OverFlowTo"))
          continue;
        EXPECT_TRUE(fs::is_regular_file(fw::ToPosixPath(kFolder + L"/" + value)))
            << fw::WideToUtf8(value);
      }
    }
  }
}

// A colour tag's value as the framer takes it: three decimal components from 0 to 255.
bool IsColour(const std::wstring& value) {
  int r = -1;
  int g = -1;
  int b = -1;
  // Catches whatever follows the third number. "1,2,3" converts three items and passes, "1,2,3x"
  // converts four and "1,2" only two, so both of those are refused. A trailing space counts as a
  // fourth item as well, since %c does not skip blanks.
  char end = 0;
  const std::string text = fw::WideToUtf8(value);
  return std::sscanf(text.c_str(), "%d,%d,%d%c", &r, &g, &b, &end) == 3 && r >= 0 && r <= 255 &&
         g >= 0 && g <= 255 && b >= 0 && b <= 255;
}

// The value of the first tag named prefix + a leading part of the class (empty when none).
std::wstring ColourFor(vex::Tags& tags, std::wstring_view prefix, std::wstring_view cls) {
  for (const auto& [tag, value] : tags.Pairs()) {
    // The size test also keeps the substr below from throwing, as its start may not lie past the
    // end of the tag. The prefix must stand at the very front, so FrameColor does not pick up a
    // CardinalFrameColor tag.
    if (tag.size() < prefix.size() || !fw::EqualsNoCase(tag.substr(0, prefix.size()), prefix))
      continue;
    const std::wstring rest = tag.substr(prefix.size());
    // For the class "SECRET//REL TO ALLIES" the tag FrameColorSECRET leaves "SECRET", which equals
    // the first 6 of the 21 characters and matches. For "TOP SECRET" the first 6 are "TOP SE", so
    // it does not. The first match wins, so the order of the tags counts where one ending begins
    // another.
    if (rest.size() <= cls.size() && fw::EqualsNoCase(cls.substr(0, rest.size()), rest)) {
      return value;
    }
  }
  return {};
}

// The placeholders the picture placements replace, the photo number and the return buttons.
TEST_F(ShippedTemplatesTest, PictureSlidesCarryPlaceholdersBandColoursAndButtons) {
  struct Placeholder {
    const wchar_t* file;
    const wchar_t* shape;
    const wchar_t* text;
  };
  const Placeholder placeholders[] = {
      {L"Diagram.pptx", L"SceneDiagram", L"Crop"},
      {L"Photo.pptx", L"PhotoImage", L"Resize"},
      {L"Photo.pptx", L"PhotoNumber", nullptr},
      {L"Video.pptx", L"Video", nullptr},
  };
  for (const Placeholder& p : placeholders) {
    SCOPED_TRACE(fw::WideToUtf8(std::wstring(p.file) + L" " + p.shape));
    vex::Shape& shape = OnlySlide(p.file).Shapes().Item(p.shape);
    // Without a text the lookup by name above is the whole check.
    if (p.text != nullptr) {
      EXPECT_EQ(shape.TextFrame().TextRange().Text(), p.text);
    }
  }

  // Every classification finds a band colour; the photo's cardinal colours match its own.
  struct Lookup {
    const wchar_t* file;
    const wchar_t* shape;
    const wchar_t* prefix;
  };
  const Lookup lookups[] = {
      {L"Diagram.pptx", L"SceneDiagram", L"FrameColor"},
      {L"Photo.pptx", L"PhotoImage", L"FrameColor"},
      {L"Photo.pptx", L"PhotoImage", L"CardinalFrameColor"},
  };
  for (const Lookup& l : lookups) {
    vex::Tags& tags = OnlySlide(l.file).Shapes().Item(l.shape).Tags();
    // The mixed case of "Restricted" and the suffix after "SECRET" check that case is ignored and
    // that a leading part is enough.
    for (const wchar_t* cls : {L"UNCLASSIFIED", L"Restricted", L"CONFIDENTIAL", L"SECRET",
                               L"TOP SECRET", L"SECRET//REL TO ALLIES"}) {
      SCOPED_TRACE(fw::WideToUtf8(std::wstring(l.file) + L" " + l.prefix + L" " + cls));
      const std::wstring colour = ColourFor(tags, l.prefix, cls);
      EXPECT_TRUE(IsColour(colour)) << fw::WideToUtf8(colour);
      // The string_view makes this a comparison of characters; two wchar_t pointers would compare
      // addresses.
      if (std::wstring_view(l.prefix) == L"CardinalFrameColor") {
        EXPECT_EQ(colour, ColourFor(tags, L"FrameColor", cls));
      }
    }
    // No tag named the bare prefix, which would take every classification.
    EXPECT_EQ(TagOf(tags, l.prefix), L"");
  }
  vex::Tags& photo = OnlySlide(L"Photo.pptx").Shapes().Item(L"PhotoImage").Tags();
  EXPECT_TRUE(IsColour(TagOf(photo, L"LineColor")));
  // Asks for the full tag name. ColourFor would also be content with a shorter ending such as
  // FrameColorS.
  EXPECT_TRUE(IsColour(TagOf(OnlySlide(L"Diagram.pptx").Shapes().Item(L"SceneDiagram").Tags(),
                             L"FrameColorSECRET")));

  for (const wchar_t* file : {L"Photo.pptx", L"Video.pptx"}) {
    vex::Shapes& shapes = OnlySlide(file).Shapes();
    for (const wchar_t* button : {L"ReturnToDiagram", L"ReturnBtn2", L"ReturnBtn3", L"ReturnBtn4",
                                  L"ReturnBtn5", L"ReturnBtn6"}) {
      SCOPED_TRACE(fw::WideToUtf8(std::wstring(file) + L" " + button));
      vex::Shape& shape = shapes.Item(button);
      // Room for "Return to slide  99" on one line.
      EXPECT_GE(shape.Width(), 90.0F);
      EXPECT_LE(shape.TextFrame().TextRange().Font().Size(), 12.0F);
    }
  }
}

// The emblem the framer puts into the top band, as large as described, on a transparent square.
TEST_F(ShippedTemplatesTest, BandGraphicIsTheEmblemOnTransparency) {
  const auto graphics = Described().graphics;
  // Stops here on any other count, since graphics[0] is read next.
  ASSERT_EQ(graphics.size(), 1u);
  EXPECT_EQ(graphics[0].fileName, L"vexslide.png");
  const std::wstring path = kFolder + L"/" + graphics[0].fileName;
  CISImageEx image;
  ASSERT_EQ(image.LoadFromFile(path, CISImageEx::kKindPng32), CISImageEx::kOk);
  const int size = graphics[0].size;
  ASSERT_EQ(image.GetWidth(), static_cast<std::uint32_t>(size));
  ASSERT_EQ(image.GetHeight(), static_cast<std::uint32_t>(size));
  ASSERT_EQ(image.GetBitsPerPixel(), 32u);
  // Relies on the 32 bits per pixel asserted above: 4 bytes a pixel with alpha as the last. With a
  // row stride of 256, the pixel at (32, 32) has its alpha at 32 * 256 + 4 * 32 + 3 = 8323.
  auto alpha = [&](int x, int y) {
    return image.GetBits()[static_cast<std::size_t>(y) * image.GetRowStride() + 4 * x + 3];
  };
  // Two opposite corners must be fully clear and the centre fully opaque, which an image without
  // transparency or an empty one cannot meet.
  EXPECT_EQ(alpha(0, 0), 0);
  EXPECT_EQ(alpha(size - 1, size - 1), 0);
  EXPECT_EQ(alpha(size / 2, size / 2), 255);
  PYR_REQUIRE_TOOL(identify, "identify");
  // Measures the file with a separate program, so the size does not rest on CISImageEx alone. A
  // size of 64 must read "64x64".
  EXPECT_EQ(test::IdentifySize(fw::ToPosixPath(path)),
            std::to_string(size) + "x" + std::to_string(size));
}

TEST_F(ShippedTemplatesTest, PassThePackageChecksAndConvertInLibreOffice) {
  const std::string missing = test::MissingDeckTool();
  PYR_REQUIRE(missing.empty(), missing);
  // The plan returned by Described() lives until the loop ends, because the range binds to a
  // member of that temporary.
  for (const vex::TemplatePlan& plan : Described().templates) {
    SCOPED_TRACE(fw::WideToUtf8(plan.fileName));
    const std::wstring path = kFolder + L"/" + plan.fileName;
    EXPECT_EQ(test::DeckProblems(path, temp_), "");
    const fs::path pdf = test::ConvertWithLibreOffice(path, "pdf", "pdf", temp_);
    // Stops the test if no PDF came out, since the text is read from that file next.
    ASSERT_TRUE(fs::exists(pdf));
    const std::string text = test::PdfText(pdf);
    for (const ShapePlan& shape : plan.shapes) {
      std::vector<std::wstring> shown = shape.header;
      // An empty text is left out because find would report it at position 0 in any string and so
      // check nothing.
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
}  // namespace vexslide_templates_shipped_templates_test
