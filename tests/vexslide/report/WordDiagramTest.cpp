// Diagrams in a drawing report page: the record's size check, the unframed diagram fitted with
// its hotspots (box, name, transparency, bookmark), links that make no rectangle, the
// return-link entry, failed insertions, the zero-sized box and crop target; through the
// framing job: the job's settings, the band size, crop and growth geometry with the hotspots
// moved to match, and the framed file's place.
#include "vexslide/report/WordDiagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "support/OutsideTool.h"
#include "vexslide/builder/PictureFiles.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/ImageProbe.h"
#include "vexslide/ooxml/Package.h"
#include "vexslide/ooxml/Relationships.h"
#include "vexslide/ooxml/WordBookmarks.h"
#include "vexslide/ooxml/WordShape.h"
#include "vexslide/ooxml/WordShapes.h"
#include "vexslide/support/DrawingFixture.h"
#include "vexslide/support/TestImages.h"

namespace vexslide_report_word_diagram_test {
namespace {

using test::DrawingBox;
using test::kDrawingDelimiter;

constexpr std::wstring_view kPrefix = L"FormItemInfoCls::AddWordDiagram - ";

// The w:bookmarkStart names inside a shape's markup.
std::vector<std::wstring> BookmarksIn(const vex::word::Shape& shape) {
  std::vector<std::wstring> names;
  for (const pugi::xpath_node& node :
       shape.Run().select_nodes(".//*[local-name()='bookmarkStart']")) {
    names.push_back(fw::Utf8ToWide(node.node().attribute("w:name").value()));
  }
  return names;
}

// In the text's layer, below every other shape of the document.
bool UnderTheOtherShapes(const vex::word::Shape& shape) {
  if (std::string_view(shape.AnchorElement().attribute("behindDoc").value()) == "1") return false;
  const auto height = [](const vex::word::Shape& s) {
    return vex::ooxml::AttrInt(s.AnchorElement(), "relativeHeight", -1);
  };
  vex::word::Shapes& shapes = shape.GetDocument().GetShapes();
  for (int i = 1; i <= shapes.Count(); ++i) {
    if (&shapes.Item(i) != &shape && height(shapes.Item(i)) <= height(shape)) return false;
  }
  return true;
}

class WordDiagramTest : public test::DrawingFixture {
 protected:
  void SetUp() override {
    PYR_REQUIRE_TOOL(gm, "gm");
    picture_ = Picture("plan.png", 40, 20);
    ASSERT_FALSE(picture_.empty());
  }

  // A fresh report document holding the placeholder "Diagram" and another text box.
  void Prepare(const DrawingBox& box, std::string_view text = {}) {
    test::DocxFixture package;
    package.Body(test::Para("Page") +
                 test::TextBoxPara("Diagram", 5, box.left, box.top, box.width, box.height, text) +
                 test::TextBoxPara("Note", 6, 300, 700, 100, 40, "note"));
    Open(package);
    placeholder_ = doc_->GetShapes().Find(L"Diagram");
    ASSERT_NE(placeholder_, nullptr);
    log_.lines.clear();
  }

  bool Place(std::int16_t index) {
    return vex::AddWordDiagram(store_, log_, *doc_, placeholder_, index);
  }

  // Shapes other than the picture and the note, in order.
  std::vector<vex::word::Shape*> Hotspots() {
    std::vector<vex::word::Shape*> spots;
    for (int i = 1; i <= doc_->GetShapes().Count(); ++i) {
      vex::word::Shape& shape = doc_->GetShapes().Item(i);
      if (shape.Type() == vex::word::Shape::kTypeAutoShape && shape.Name() != L"Note") {
        spots.push_back(&shape);
      }
    }
    return spots;
  }

  std::wstring Entry(const std::wstring& count, const std::wstring& names) {
    return count + kDrawingDelimiter + L"report.docx" + kDrawingDelimiter + names;
  }

  std::wstring picture_;
  vex::word::Shape* placeholder_ = nullptr;
};

TEST_F(WordDiagramTest, ARecordWithoutAPositiveSizeChangesNothing) {
  struct Case {
    const wchar_t* width;
    const wchar_t* height;
    std::size_t lines;
  };
  const std::vector<Case> cases = {
      {L"0", L"300", 0}, {L"400", L"0", 0}, {L"-4", L"300", 0}, {L"wide", L"300", 1}};
  for (const Case& c : cases) {
    Prepare({10, 20, 200, 100}, "Crop");
    vex::word::Shape* given = placeholder_;
    EXPECT_FALSE(Place(AddDiagram(c.width, c.height, {L"S1,1,1,50,50"}, picture_))) << c.width;
    EXPECT_EQ(placeholder_, given) << c.width;
    EXPECT_EQ(doc_->GetShapes().Count(), 2) << c.width;
    EXPECT_NE(doc_->GetShapes().Find(L"Diagram"), nullptr) << c.width;
    EXPECT_FALSE(doc_->GetBookmarks().Exists(L"S1")) << c.width;
    ASSERT_EQ(log_.lines.size(), c.lines) << c.width << "\n" << log_.Text();
    if (c.lines > 0) {
      EXPECT_EQ(log_.lines[0].rfind(kPrefix, 0), 0U) << log_.Text();
    }
  }
  EXPECT_EQ(store_.ReturnLinks().size(), 1U);
}

TEST_F(WordDiagramTest, AnEmptyTextPlacesTheDiagramFittedWithItsHotspots) {
  // Same ratio as the box: s = 0.5.
  Prepare({10, 20, 500, 250});
  ASSERT_TRUE(
      Place(AddDiagram(L"1000", L"500", {L"S1,100,50,300,150", L"S-2-b,0,0,100,100"}, picture_)));

  EXPECT_EQ(doc_->GetShapes().Find(L"Diagram"), nullptr);
  const std::vector<vex::word::Shape*> pictures = Pictures();
  ASSERT_EQ(pictures.size(), 1U);
  EXPECT_EQ(BoxOf(*pictures[0]), (DrawingBox{10, 20, 500, 250}));
  EXPECT_TRUE(UnderTheOtherShapes(*pictures[0]));

  const std::vector<vex::word::Shape*> spots = Hotspots();
  ASSERT_EQ(spots.size(), 2U);
  const std::vector<DrawingBox> boxes = {{60, 45, 100, 50}, {10, 20, 50, 50}};
  const std::vector<std::wstring> bookmarks = {L"S1", L"S2b"};
  std::wstring names;
  for (std::size_t i = 0; i < spots.size(); ++i) {
    vex::word::Shape& spot = *spots[i];
    EXPECT_EQ(BoxOf(spot), boxes[i]) << i;
    EXPECT_EQ(spot.Name(), std::to_wstring(spot.ID())) << i;
    EXPECT_FLOAT_EQ(spot.Fill().Transparency(), 1.0F) << i;
    EXPECT_FLOAT_EQ(spot.Line().Transparency(), 1.0F) << i;
    EXPECT_EQ(BookmarksIn(spot), std::vector<std::wstring>{bookmarks[i]}) << i;
    EXPECT_TRUE(doc_->GetBookmarks().Exists(bookmarks[i])) << i;
    names += spot.Name() + kDrawingDelimiter;
  }
  EXPECT_EQ(placeholder_, spots.back());
  ASSERT_EQ(store_.ReturnLinks().size(), 2U);
  EXPECT_EQ(store_.ReturnLinks()[1], Entry(L"2", names));
  EXPECT_EQ(log_.lines, std::vector<std::wstring>{}) << log_.Text();
}

TEST_F(WordDiagramTest, LinksWithoutARegionMakeNoRectangle) {
  struct Case {
    const wchar_t* link;
    DrawingBox spot;  // width 0: no rectangle
    std::size_t lines;
  };
  // 200 x 100 pixels in a 200 x 100 box at (0, 0): one point per pixel.
  const std::vector<Case> cases = {
      {L"S7,10,10,50", {}, 0},
      {L"S7,10,10,50,60,70", {}, 0},
      {L"S7,10,10,50,60,", {}, 0},
      {L"", {}, 0},
      {L"S7,-10,0,20,20", {}, 0},
      {L"S7,0,-1,10,10", {}, 0},
      {L"S7,10,10,10,50", {}, 0},
      {L"S7,10,10,50,10", {}, 0},
      {L"S7,50,10,10,40", {}, 0},
      {L"S7,ten,10,50,40", {}, 1},
      // No hex, no number out of range; any C blank after the number.
      {L"S7,0x10,0,40,20", {}, 1},
      {L"S7,1e999,0,40,20", {}, 1},
      {L"S7,0,0,10\t,20", {0, 0, 10, 20}, 0},
      {L"S7, 0 ,0,10.4,20.5", {0, 0, 10, 20}, 0},
      {L"S7,-0.4,2.5,3.5,4", {0, 2, 4, 2}, 0},
  };
  for (const Case& c : cases) {
    Prepare({0, 0, 200, 100});
    ASSERT_TRUE(Place(AddDiagram(L"200", L"100", {c.link}, picture_))) << c.link;
    const std::vector<vex::word::Shape*> spots = Hotspots();
    std::wstring names;
    if (c.spot.width == 0) {
      EXPECT_EQ(spots.size(), 0U) << c.link;
      EXPECT_EQ(placeholder_, nullptr) << c.link;
    } else {
      ASSERT_EQ(spots.size(), 1U) << c.link;
      EXPECT_EQ(BoxOf(*spots[0]), c.spot) << c.link;
      EXPECT_EQ(placeholder_, spots[0]) << c.link;
      names = spots[0]->Name() + kDrawingDelimiter;
    }
    EXPECT_EQ(log_.lines.size(), c.lines) << c.link << "\n" << log_.Text();
    // The entry comes whether or not a rectangle was made.
    EXPECT_EQ(store_.ReturnLinks().back(), Entry(L"1", names)) << c.link;
  }
}

TEST_F(WordDiagramTest, TheEntryNeedsALinkCountNotAUsableLink) {
  struct Case {
    std::vector<std::wstring> links;
    std::size_t entries;
  };
  const std::vector<Case> cases = {{{}, 1}, {{L"S1,1,2,3", L"S2;1;1;9;9"}, 2}};
  for (const Case& c : cases) {
    store_.ReturnLinks().resize(1);
    Prepare({0, 0, 200, 100});
    ASSERT_TRUE(Place(AddDiagram(L"200", L"100", c.links, picture_)));
    EXPECT_EQ(Hotspots().size(), 0U);
    EXPECT_EQ(placeholder_, nullptr);
    ASSERT_EQ(store_.ReturnLinks().size(), c.entries);
    if (c.entries > 1) {
      EXPECT_EQ(store_.ReturnLinks()[1], Entry(L"2", L""));
    }
    EXPECT_EQ(log_.lines, std::vector<std::wstring>{}) << log_.Text();
  }
}

TEST_F(WordDiagramTest, AFailedInsertionIsLoggedAndTheHotspotsStillCome) {
  struct Case {
    std::vector<std::wstring> links;
    std::size_t spots;
  };
  const std::vector<Case> cases = {{{L"S1,10,10,60,60"}, 1}, {{}, 0}};
  for (const Case& c : cases) {
    Prepare({0, 0, 200, 100});
    ASSERT_TRUE(Place(AddDiagram(L"200", L"100", c.links, temp_.Path("case/gone.png"))));
    EXPECT_EQ(Pictures().size(), 0U);
    EXPECT_EQ(doc_->GetShapes().Find(L"Diagram"), nullptr);
    const std::vector<vex::word::Shape*> spots = Hotspots();
    ASSERT_EQ(spots.size(), c.spots);
    if (c.spots > 0) {
      EXPECT_EQ(placeholder_, spots[0]);
      EXPECT_EQ(BoxOf(*spots[0]), (DrawingBox{10, 10, 50, 50}));
    } else {
      EXPECT_EQ(placeholder_, nullptr);
    }
    ASSERT_EQ(log_.lines.size(), 1U) << log_.Text();
    EXPECT_EQ(log_.lines[0].rfind(std::wstring(kPrefix) + L"1001 (vexslide) ", 0), 0U)
        << log_.Text();
  }
}

// A job text asking for the crop strategy (no framing runs in these cases).
constexpr std::string_view kCropJob = "<Pictrane><ScaleStrategy>Crop</ScaleStrategy></Pictrane>";
// A job text that grows the target by the bands.
constexpr std::string_view kGrowJob = "<Pictrane><ScaleStrategy>Resize</ScaleStrategy></Pictrane>";

TEST_F(WordDiagramTest, AZeroCropTargetPlacesTheDiagramUnframed) {
  struct Case {
    DrawingBox box;
    DrawingBox placed;
  };
  // 1 x 1 pixels cut to 1:1000 (or 1000:1) leave a target 0 pixels wide (or high).
  const std::vector<Case> cases = {
      {{0, 0, 1, 1000}, {0, 500, 1, 1}},
      {{0, 0, 1000, 1}, {500, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    Prepare(c.box, kCropJob);
    ASSERT_TRUE(Place(AddDiagram(L"1", L"1", {}, picture_))) << c.box;
    const std::vector<vex::word::Shape*> pictures = Pictures();
    ASSERT_EQ(pictures.size(), 1U) << c.box;
    EXPECT_EQ(BoxOf(*pictures[0]), c.placed) << c.box;
    EXPECT_EQ(log_.lines,
              std::vector<std::wstring>{std::wstring(kPrefix) +
                                        L"1006 (vexslide) The crop target has no width or "
                                        L"height; the diagram " +
                                        picture_ + L" is placed without its frame. 0"})
        << c.box;
  }
}

TEST_F(WordDiagramTest, AZeroSizedPlaceholderPlacesTheUnframedDiagramInAUsableBox) {
  struct Case {
    DrawingBox box;
    std::string_view job;
    DrawingBox placed;
    DrawingBox spot;
  };
  // 400 x 200 pixels; the link S1,100,40,300,160.
  const std::vector<Case> cases = {
      // The missing side from the other at the diagram's ratio: s = 0.5.
      {{30, 40, 0, 100}, kCropJob, {30, 40, 200, 100}, {80, 60, 100, 60}},
      {{30, 40, 200, 0}, kCropJob, {30, 40, 200, 100}, {80, 60, 100, 60}},
      {{30, 40, 0, 100}, kGrowJob, {30, 40, 200, 100}, {80, 60, 100, 60}},
      {{30, 40, 200, 0}, kGrowJob, {30, 40, 200, 100}, {80, 60, 100, 60}},
      // Neither: the pixel size in points (300 x 150), s = 0.75.
      {{30, 40, 0, 0}, kCropJob, {30, 40, 300, 150}, {105, 70, 150, 90}},
      {{30, 40, 0, 0}, kGrowJob, {30, 40, 300, 150}, {105, 70, 150, 90}},
      {{30, 40, 0, 0}, "", {30, 40, 300, 150}, {105, 70, 150, 90}},
  };
  for (const Case& c : cases) {
    Prepare(c.box, c.job);
    ASSERT_TRUE(Place(AddDiagram(L"400", L"200", {L"S1,100,40,300,160"}, picture_))) << c.box;
    const std::vector<vex::word::Shape*> pictures = Pictures();
    ASSERT_EQ(pictures.size(), 1U) << c.box << c.job;
    EXPECT_EQ(BoxOf(*pictures[0]), c.placed) << c.box << c.job;
    EXPECT_TRUE(UnderTheOtherShapes(*pictures[0]));
    EXPECT_EQ(doc_->GetShapes().Find(L"Diagram"), nullptr);
    const std::vector<vex::word::Shape*> spots = Hotspots();
    ASSERT_EQ(spots.size(), 1U) << c.box << c.job;
    EXPECT_EQ(BoxOf(*spots[0]), c.spot) << c.box << c.job;
    EXPECT_EQ(log_.lines,
              std::vector<std::wstring>{std::wstring(kPrefix) +
                                        L"1006 (vexslide) The placeholder Diagram has no width "
                                        L"or height; the diagram " +
                                        picture_ + L" is placed without its frame. 0"})
        << c.box << c.job;
  }
}

TEST_F(WordDiagramTest, AMissingPlaceholderFailsOnlyTheStepsThatUseIt) {
  Prepare({10, 20, 500, 250});
  placeholder_ = nullptr;
  ASSERT_TRUE(Place(AddDiagram(L"1000", L"500", {L"S1,100,50,300,150"}, picture_)));
  // The box, the text, the anchor, the insertion and the deletion; without a box the link
  // makes no rectangle.
  ASSERT_EQ(log_.lines.size(), 5U) << log_.Text();
  for (const std::wstring& line : log_.lines) {
    EXPECT_EQ(line.rfind(std::wstring(kPrefix) + L"1004 (vexslide) Object variable not set", 0), 0U)
        << log_.Text();
  }
  EXPECT_EQ(Pictures().size(), 0U);
  EXPECT_NE(doc_->GetShapes().Find(L"Diagram"), nullptr);
}

// A job text whose every value is a token, to read the settings back from the failed job's
// log line.
constexpr std::string_view kTokenJob =
    "<Pictrane><In>Image_ImageFilepathIn</In><Out>Image_ImageFilepathOut</Out>"
    "<W>Image_TargetWidth</W><H>Image_TargetHeight</H><Pct>TopFrame_SizePct</Pct>"
    "<G>Frame_GraphicFilepathIn</G><C>Frame_BkgndColor</C><T>Frame_Text</T></Pictrane>";

TEST_F(WordDiagramTest, TheJobTakesTheGrownTargetAndItsBandSize) {
  struct Case {
    const wchar_t* width;
    const wchar_t* height;
    const wchar_t* diagramClass;
    const wchar_t* releaseability;  // none when null
    const wchar_t* target;
    const wchar_t* band;
    const wchar_t* text;
  };
  const std::vector<Case> cases = {
      // 1000 x 500 grows to 1020 x 520 (about 0.51): band 3; 1000 x 400 to 1020 x 416: 5.
      {L"1000", L"500", L"SECRET", nullptr, L"<W>1020</W><H>520</H>", L"<Pct>3</Pct>",
       L"<T>SECRET</T>"},
      {L"1000", L"400", L"SECRET", nullptr, L"<W>1020</W><H>416</H>", L"<Pct>5</Pct>",
       L"<T>SECRET</T>"},
      // The releaseability is set first, so its value takes the token.
      {L"1000", L"500", L"SECRET", L"REL TO A", L"<W>1020</W>", L"<Pct>3</Pct>",
       L"<T>REL TO A</T>"},
      {L"1000", L"500", L"", L"REL TO A", L"<W>1020</W>", L"<Pct>3</Pct>", L"<T>REL TO A</T>"},
  };
  const std::wstring missing = temp_.Path("case/gone.png");
  for (const Case& c : cases) {
    if (c.releaseability != nullptr) {
      AddItem({L"1", L"IncidentSecurityClassReleaseability", c.releaseability});
    }
    Prepare({0, 0, 600, 600}, kTokenJob);
    ASSERT_TRUE(Place(AddDiagram(c.width, c.height, {}, missing, c.diagramClass))) << c.width;
    const auto job = std::find_if(log_.lines.begin(), log_.lines.end(), [](const std::wstring& l) {
      return l.rfind(L"<Pictrane>", 0) == 0;
    });
    ASSERT_NE(job, log_.lines.end()) << log_.Text();
    for (const std::wstring& part :
         {std::wstring(c.target), std::wstring(c.band), std::wstring(c.text),
          L"<In>" + missing + L"</In>",
          L"<Out>" + vex::FramedFilePath(*app_, missing, L"NEW_PIC_") + L"</Out>",
          L"<G>" + vex::BandGraphicPath(store_) + L"</G>", std::wstring(L"<C>0,255,0</C>")}) {
      EXPECT_NE(job->find(part), std::wstring::npos) << part << "\n" << log_.Text();
    }
    // Both insertions fail: the framed file was never written, the diagram file is missing.
    EXPECT_EQ(Pictures().size(), 0U);
    EXPECT_EQ(doc_->GetShapes().Find(L"Diagram"), nullptr);
  }
}

TEST_F(WordDiagramTest, AFailedJobPlacesTheDiagramItself) {
  Prepare({10, 20, 200, 200}, "not a job");
  ASSERT_TRUE(Place(AddDiagram(L"400", L"200", {L"S1,0,0,200,100"}, picture_)));
  const std::vector<vex::word::Shape*> pictures = Pictures();
  ASSERT_EQ(pictures.size(), 1U);
  // Fitted to the grown 408 x 208 first (200 x 102 at 69), then to 2:1 within that: s = 0.5.
  EXPECT_EQ(BoxOf(*pictures[0]), (DrawingBox{10, 70, 200, 100}));
  EXPECT_TRUE(UnderTheOtherShapes(*pictures[0]));
  const std::vector<vex::word::Shape*> spots = Hotspots();
  ASSERT_EQ(spots.size(), 1U);
  EXPECT_EQ(BoxOf(*spots[0]), (DrawingBox{10, 70, 100, 50}));
  // The job's text, then the framed file's insertion.
  ASSERT_GE(log_.lines.size(), 2U) << log_.Text();
  EXPECT_EQ(log_.lines.front(), L"not a job");
  EXPECT_EQ(log_.lines.back().rfind(std::wstring(kPrefix) + L"1001 (vexslide) ", 0), 0U)
      << log_.Text();
}

// Framed placements through the framer, with pictures made by GraphicsMagick.
class FramedWordDiagramTest : public WordDiagramTest {
 protected:
  void SetUp() override {
    WordDiagramTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(test::MakeTestImage(temp_.Path("templates/vexslide.png"), 40, 20, "white"));
  }

  // The pixel size of the image a picture embeds, read from the saved package.
  std::pair<int, int> PixelSize(const vex::word::Shape& picture) {
    const pugi::xml_node blip = picture.Run().select_node(".//*[local-name()='blip']").node();
    const std::string id = blip.attribute("r:embed").value();
    const vex::ooxml::Package package = test::PackageOf(doc_->SaveToMemory());
    const vex::ooxml::Relationships rels =
        vex::ooxml::Relationships::Parse(package.Bytes("word/_rels/document.xml.rels"));
    const vex::ooxml::Relationship* rel = rels.Find(id);
    if (rel == nullptr) return {};
    const std::string part = vex::ooxml::Relationships::Resolve("word/document.xml", rel->target);
    const auto size = vex::ooxml::ProbePixelSize(package.Bytes(part));
    if (!size) return {};
    return {size->width, size->height};
  }

  // Every file below the case folder and the private folder.
  std::vector<std::filesystem::path> Files() {
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::path& folder : {temp_.Root() / "case", app_->PrivateFolder()}) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().filename() != "report.docx") files.push_back(entry.path());
      }
    }
    std::sort(files.begin(), files.end());
    return files;
  }
};

// A template job of the built-in job's layout with the token words in place of the values.
const std::string kTemplateJob =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><Pictrane><ImageList><Image>"
    "<ImageFilepathIn>Image_ImageFilepathIn</ImageFilepathIn>"
    "<ImageFilepathOut>Image_ImageFilepathOut</ImageFilepathOut>"
    "<TargetWidth>Image_TargetWidth</TargetWidth><TargetHeight>Image_TargetHeight</TargetHeight>"
    "<ScaleStrategy>Resize</ScaleStrategy><ScaleIncludesFrame>true</ScaleIncludesFrame>"
    "<Frame><Location>Top</Location><BkgndColor>Frame_BkgndColor</BkgndColor>"
    "<SizePct>TopFrame_SizePct</SizePct><Text>Frame_Text</Text>"
    "<TextColor>255,255,255</TextColor></Frame></Image></ImageList></Pictrane>";

std::string CropJob() {
  std::string job = kTemplateJob;
  job.replace(job.find(">Resize<"), 8, ">Crop<");
  return job;
}

TEST_F(FramedWordDiagramTest, FramedDiagramsMoveTheirHotspotsWithTheFrame) {
  struct Case {
    std::string job;
    int width;
    int height;
    DrawingBox box;
    std::vector<std::wstring> links;
    std::pair<int, int> pixels;
    DrawingBox placed;
    std::vector<DrawingBox> spots;
  };
  const std::vector<Case> cases = {
      // Crop: 400 x 300 cut to 2:1 is 400 x 200 from 50 down, enlarged twice to 800 x 400,
      // s = 0.25; the box stays.
      {CropJob(),
       400,
       300,
       {10, 20, 200, 100},
       {L"S1,100,100,300,200"},
       {800, 400},
       {10, 20, 200, 100},
       {{61, 47, 100, 50}}},
      // Crop: 400 x 100 cut to 200 x 100 from 100 across, enlarged four times; regions
      // reaching over either side are clipped to the picture.
      {CropJob(),
       400,
       100,
       {10, 20, 200, 100},
       {L"S1,0,0,300,100", L"S2,200,0,400,100", L"S3,0,0,50,100"},
       {800, 400},
       {10, 20, 200, 100},
       {{11, 22, 200, 100}, {111, 22, 100, 100}}},
      // Growth: 1000 x 400 to 1020 x 416, band 5, so 5 of 6 of the 16 added rows lie above.
      {kTemplateJob,
       1000,
       400,
       {0, 0, 1020, 1020},
       {L"S1,100,100,200,200"},
       {1020, 416},
       {0, 302, 1020, 416},
       {{110, 415, 100, 100}}},
      // 400 x 300 to 408 x 312: 3 of 4 of the 12 added rows above.
      {kTemplateJob,
       400,
       300,
       {0, 0, 408, 408},
       {L"S1,100,100,200,200"},
       {408, 312},
       {0, 48, 408, 312},
       {{104, 157, 100, 100}}},
  };
  for (const Case& c : cases) {
    Prepare(c.box, c.job);
    const std::wstring path = Picture("diagram.png", c.width, c.height);
    ASSERT_FALSE(path.empty());
    ASSERT_TRUE(Place(
        AddDiagram(std::to_wstring(c.width), std::to_wstring(c.height), c.links, path, L"SECRET")))
        << c.width;
    EXPECT_EQ(log_.lines, std::vector<std::wstring>{}) << c.width << "\n" << log_.Text();
    const std::vector<vex::word::Shape*> pictures = Pictures();
    ASSERT_EQ(pictures.size(), 1U) << c.width;
    EXPECT_EQ(BoxOf(*pictures[0]), c.placed) << c.width;
    EXPECT_TRUE(UnderTheOtherShapes(*pictures[0])) << c.width;
    EXPECT_EQ(PixelSize(*pictures[0]), c.pixels) << c.width;
    std::vector<DrawingBox> spots;
    for (const vex::word::Shape* spot : Hotspots()) spots.push_back(BoxOf(*spot));
    EXPECT_EQ(spots, c.spots) << c.width;
    // The framed file is gone again; nothing was written beside the case's images.
    const std::vector<std::filesystem::path> files = {fw::ToPosixPath(path),
                                                      fw::ToPosixPath(picture_)};
    EXPECT_EQ(Files(), files) << c.width;
  }
}

// The placeholder shares its paragraph with a page-positioned logo that comes first: the picture
// and its hotspots are measured in the placeholder's margin frames, not the logo's.
TEST_F(WordDiagramTest, PictureAndHotspotsTakeThePlaceholdersFrames) {
  auto inner = [](std::string paragraph) {
    return paragraph.substr(5, paragraph.size() - 5 - 6);  // without <w:p> and </w:p>
  };
  std::string diagram = inner(test::TextBoxPara("Diagram", 5, 10, 20, 500, 250, ""));
  for (std::size_t at = diagram.find("relativeFrom=\"page\""); at != std::string::npos;
       at = diagram.find("relativeFrom=\"page\"")) {
    diagram.replace(at, 19, "relativeFrom=\"margin\"");
  }
  const std::string logo = inner(test::TextBoxPara("Logo", 4, 400, 30, 60, 20, "logo"));
  Open(test::DocxFixture().Body("<w:p>" + logo + diagram + "</w:p>"));
  placeholder_ = doc_->GetShapes().Find(L"Diagram");
  ASSERT_NE(placeholder_, nullptr);
  log_.lines.clear();

  ASSERT_TRUE(Place(AddDiagram(L"1000", L"500", {L"S1,100,50,300,150"}, picture_)));
  EXPECT_EQ(log_.lines, std::vector<std::wstring>{}) << log_.Text();
  auto frames = [](const vex::word::Shape& shape) {
    const pugi::xml_node anchor = shape.AnchorElement();
    return std::string(anchor.select_node("*[local-name()='positionH']")
                           .node()
                           .attribute("relativeFrom")
                           .value()) +
           "/" +
           anchor.select_node("*[local-name()='positionV']")
               .node()
               .attribute("relativeFrom")
               .value();
  };
  const std::vector<vex::word::Shape*> pictures = Pictures();
  ASSERT_EQ(pictures.size(), 1U);
  EXPECT_EQ(frames(*pictures[0]), "margin/margin");
  EXPECT_EQ(BoxOf(*pictures[0]), (DrawingBox{10, 20, 500, 250}));
  std::vector<vex::word::Shape*> spots;
  for (vex::word::Shape* shape : Hotspots()) {
    if (shape->Name() != L"Logo") spots.push_back(shape);
  }
  ASSERT_EQ(spots.size(), 1U);
  EXPECT_EQ(frames(*spots[0]), "margin/margin");
  EXPECT_EQ(BoxOf(*spots[0]), (DrawingBox{60, 45, 100, 50}));
  EXPECT_EQ(frames(doc_->GetShapes().Item(L"Logo")), "page/page");
}

}  // namespace
}  // namespace vexslide_report_word_diagram_test
