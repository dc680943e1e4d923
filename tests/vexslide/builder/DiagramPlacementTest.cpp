// Diagram placement: the record's size check, the unframed picture fitted into the placeholder,
// the hotspots over the link fields (their boxes, click links and the fields skipped), the
// slide's registration for the return links, failed insertions, zero-sized boxes and crop
// targets; framed through the framing job: crop and frame geometry with the hotspots moved to
// match, strategy words in lower case, the frame text chosen, and the framed file's place.
#include "vexslide/builder/DiagramPlacement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "vexslide/builder/PictureFiles.h"
#include "vexslide/ooxml/Application.h"
#include "vexslide/ooxml/Deck.h"
#include "vexslide/ooxml/ImageProbe.h"
#include "vexslide/ooxml/Package.h"
#include "vexslide/ooxml/Relationships.h"
#include "vexslide/ooxml/Presentation.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/Tags.h"
#include "vexslide/ooxml/TextFrame.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/store/SlideHelpers.h"
#include "vexslide/support/DotPicture.h"
#include "vexslide/support/RecordingLog.h"
#include "vexslide/support/TemplateBuilder.h"
#include "vexslide/support/TestImages.h"

namespace vexslide_builder_diagram_placement_test {
namespace {

// Must be the delimiter given to the store, since the expected return links are put together with
// it.
constexpr wchar_t kDelimiter[] = L"\u00B6";
// The start of a log line for an error in the placement. The text of a failed job is logged
// without it.
constexpr std::wstring_view kPrefix = L"FormItemInfoCls::AddDiagram - ";

// Compared exactly although the members are floats: the expected placements are whole numbers,
// which a float of this size holds without error.
struct Rect {
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;
  bool operator==(const Rect&) const = default;
};

// Lets a failed comparison print the box as "left,top widthxheight".
std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << r.left << "," << r.top << " " << r.width << "x" << r.height;
}

Rect BoxOf(const vex::Shape& shape) {
  return {shape.Left(), shape.Top(), shape.Width(), shape.Height()};
}

class DiagramPlacementTest : public ::testing::Test {
 protected:
  // The store needs its delimiter and template folder before a record is saved or a diagram
  // placed. The small picture written here is the default image of the records.
  DiagramPlacementTest() {
    store_.SetDelimiter(kDelimiter);
    store_.SetTemplatePath(temp_.MakeDir("templates"));
    picture_ = test::WriteDotPicture(temp_, "case/plan.png");
  }

  // A fresh slide holding only the placeholder "Diagram".
  void Prepare(const Rect& box, const std::wstring& text = L"",
               const std::vector<std::pair<std::wstring, std::wstring>>& tags = {}) {
    // A new slide can bring shapes of its own. They are removed so that the tests can rely on
    // shape counts and on positions, which start at 1.
    slide_ = &builder_.Slide(builder_.AddSlide());
    while (slide_->Shapes().Count() > 0) slide_->Shapes().Item(1).Delete();
    placeholder_ = &slide_->Shapes().AddShape(1, box.left, box.top, box.width, box.height);
    placeholder_->SetName(L"Diagram");
    // The text decides the way of placement: empty for the plain picture, Crop or Resize for the
    // built-in framing job, and other text as a job of its own.
    placeholder_->TextFrame().TextRange().SetText(text);
    for (const auto& [name, value] : tags) placeholder_->Tags().Add(name, value);
  }

  // Saves a record and gives its position in the store's list, counted from 0, as Place expects
  // it. The size is what the record claims and need not be that of the image file.
  std::int16_t AddRecord(const std::wstring& width, const std::wstring& height,
                         const std::vector<std::wstring>& links, const std::wstring& path = L"",
                         const std::wstring& diagramClass = L"") {
    // The number of records saved so far makes the id unique within a test.
    store_.SetDiagramID(L"D" + std::to_wstring(store_.DiagramItems().size()));
    store_.SetDiagramWidth(width);
    store_.SetDiagramHeight(height);
    store_.SetDiagramPath(path.empty() ? picture_ : path);
    store_.SetDiagramWhr(L"1");
    store_.SetDiagramClass(diagramClass);
    store_.SetDiagramHostform(L"Form");
    store_.SetDiagramLinkCount(std::to_wstring(links.size()));
    for (std::size_t i = 0; i < links.size(); ++i) {
      // The store counts link fields from 1, the vector from 0.
      store_.SetDiagramLink(static_cast<std::int16_t>(i + 1), links[i]);
    }
    // An expectation and not an assertion, because an assertion cannot leave a function that
    // returns a value.
    EXPECT_TRUE(store_.SaveDiagramItem());
    return static_cast<std::int16_t>(store_.DiagramItems().size() - 1);
  }

  // The call can change placeholder_: afterwards it refers to the last hotspot, to the picture if
  // there is none, or to nothing if no shape was made.
  bool Place(std::int16_t index) {
    return vex::AddDiagram(store_, log_, builder_.Deck(), *slide_, placeholder_, index);
  }

  // The slide's shapes other than the first (the picture, sent to the back).
  std::vector<vex::Shape*> Hotspots() {
    // Starting at 2 is right only after a picture was inserted. When the insertion fails, the
    // first hotspot is shape 1 and this list would miss it.
    std::vector<vex::Shape*> spots;
    for (int i = 2; i <= slide_->Shapes().Count(); ++i) spots.push_back(&slide_->Shapes().Item(i));
    return spots;
  }

  // The name a slide gets on registration, built from its id and so different for each slide of
  // the deck.
  std::wstring LinkSlideName() { return L"LinkSlide" + std::to_wstring(slide_->SlideID()); }

  test::TempTree temp_;
  test::TemplateBuilder builder_;
  vex::FormItemInfoCls store_;
  test::RecordingLog log_;
  std::wstring picture_;
  // Both pointers refer to objects of the deck held by builder_; Prepare sets them anew for each
  // placement.
  vex::Slide* slide_ = nullptr;
  vex::Shape* placeholder_ = nullptr;
};

// The size check comes before everything else: placeholder, slide name and return links stay as
// they were, although the record has a valid link. A zero or negative size is passed over
// silently, while "wide" is no number and costs one log line.
TEST_F(DiagramPlacementTest, ARecordWithoutAPositiveSizeChangesNothing) {
  struct Case {
    const wchar_t* width;
    const wchar_t* height;
    std::size_t lines;
  };
  const std::vector<Case> cases = {
      {L"0", L"300", 0}, {L"400", L"0", 0}, {L"-4", L"300", 0}, {L"wide", L"300", 1}};
  for (const Case& c : cases) {
    log_.lines.clear();
    Prepare({10, 20, 200, 100}, L"Crop");
    vex::Shape* given = placeholder_;
    EXPECT_FALSE(Place(AddRecord(c.width, c.height, {L"S1,1,1,50,50"}))) << c.width;
    EXPECT_EQ(placeholder_, given) << c.width;
    EXPECT_EQ(slide_->Shapes().Count(), 1) << c.width;
    EXPECT_EQ(slide_->Shapes().Item(1).Name(), L"Diagram") << c.width;
    EXPECT_NE(slide_->Name(), LinkSlideName()) << c.width;
    ASSERT_EQ(log_.lines.size(), c.lines) << c.width << "\n" << log_.Text();
    if (c.lines > 0) {
      EXPECT_EQ(log_.lines[0].rfind(kPrefix, 0), 0U) << log_.Text();
    }
  }
  // The list has one entry from the start, so a size of 1 means that no slide was registered.
  EXPECT_EQ(store_.ReturnLinks().size(), 1U);
}

TEST_F(DiagramPlacementTest, AnEmptyTextPlacesTheImageFittedWithItsHotspots) {
  // 400 x 300 into 200 x 100 at (10, 20): 133 wide (half to even), centred at 44.
  Prepare({10, 20, 200, 100}, L"", {{L"Group", L"G1"}});
  // The height limits the fit: 300 pixels into 100 points give a third, and 400 / 3 is 133. The
  // left edge is 10 + (200 - 133) / 2 = 43.5, which rounds to 44.
  ASSERT_TRUE(Place(AddRecord(L"400", L"300", {L"S1,100,100,300,200", L"V2,0,0,40,400"})));

  ASSERT_EQ(slide_->Shapes().Count(), 3);
  vex::Shape& picture = slide_->Shapes().Item(1);
  EXPECT_EQ(picture.Type(), vex::kShapePicture);
  EXPECT_EQ(BoxOf(picture), (Rect{44, 20, 133, 100}));
  // The picture takes over the placeholder's name and its Group tag, and gets the Skip tag in
  // addition.
  EXPECT_EQ(picture.Name(), L"Diagram");
  EXPECT_EQ(vex::GetShapeTag(picture, L"Skip", L""), L"Skip");
  EXPECT_EQ(vex::GetShapeTag(picture, L"Group", L""), L"G1");

  // s = 133 / 400: 200 x 100 pixels at (100, 100) give 66.5 -> 66 by 33 at 44 + 33, 20 + 33.
  const std::vector<vex::Shape*> spots = Hotspots();
  // The second region reaches down to 400 in an image 300 high. It is not clipped here: 400 x
  // 0.3325 gives 133, more than the picture's height of 100.
  const std::vector<Rect> boxes = {{77, 53, 66, 33}, {44, 20, 13, 133}};
  const std::vector<std::wstring> targets = {L"S1", L"V2"};
  std::wstring names;
  for (std::size_t i = 0; i < spots.size(); ++i) {
    vex::Shape& spot = *spots[i];
    EXPECT_EQ(BoxOf(spot), boxes[i]) << i;
    // A hotspot is named by its shape id, and the return link lists the hotspots by these names.
    EXPECT_EQ(spot.Name(), std::to_wstring(spot.Id())) << i;
    EXPECT_EQ(vex::GetShapeTag(spot, L"Skip", L""), L"Skip") << i;
    // Fill and outline are fully transparent, so the hotspot cannot be seen but still carries the
    // click link.
    EXPECT_FLOAT_EQ(spot.Fill().Transparency(), 1.0F) << i;
    EXPECT_FLOAT_EQ(spot.Line().Transparency(), 1.0F) << i;
    EXPECT_EQ(spot.ActionSettings(1).Action(), vex::ActionSetting::kActionHyperlink) << i;
    EXPECT_EQ(spot.ActionSettings(1).Hyperlink().SubAddress(), targets[i]) << i;
    names += spot.Name() + kDelimiter;
  }
  EXPECT_EQ(placeholder_, spots.back());
  EXPECT_EQ(slide_->Name(), LinkSlideName());
  ASSERT_EQ(store_.ReturnLinks().size(), 2U);
  // An entry holds the number of link fields, the slide name and then the hotspot names in link
  // order, each followed by the delimiter.
  EXPECT_EQ(store_.ReturnLinks()[1],
            L"2" + std::wstring(kDelimiter) + LinkSlideName() + kDelimiter + names);
  EXPECT_EQ(log_.lines, std::vector<std::wstring>{});
}

// A field needs five parts: target, left, top, right and bottom. A wrong number of parts, a
// negative corner or a region without extent is skipped silently; a part that is no number is
// skipped with a log line.
TEST_F(DiagramPlacementTest, LinkFieldsWithoutARegionAddNoHotspot) {
  struct Case {
    const wchar_t* link;
    Rect spot;  // width 0: no hotspot
    std::size_t lines;
  };
  // 200 x 100 pixels in a 200 x 100 box at (0, 0): one point per pixel.
  const std::vector<Case> cases = {
      {L"S7,10,10,50", {}, 0},
      {L"S7,10,10,50,60,70", {}, 0},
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
  // Rounding is half to even, so a bottom of 20.5 from a top of 0 gives a height of 20 and a top
  // of 2.5 gives 2. A left of -0.4 is accepted as 0, while -10 is refused.
  for (const Case& c : cases) {
    log_.lines.clear();
    Prepare({0, 0, 200, 100});
    ASSERT_TRUE(Place(AddRecord(L"200", L"100", {c.link}))) << c.link;
    const std::vector<vex::Shape*> spots = Hotspots();
    if (c.spot.width == 0) {
      EXPECT_EQ(spots.size(), 0U) << c.link;
      // Without a hotspot the placeholder pointer ends on the picture.
      EXPECT_EQ(placeholder_, &slide_->Shapes().Item(1)) << c.link;
    } else {
      ASSERT_EQ(spots.size(), 1U) << c.link;
      EXPECT_EQ(BoxOf(*spots[0]), c.spot) << c.link;
    }
    EXPECT_EQ(log_.lines.size(), c.lines) << c.link << "\n" << log_.Text();
    // The slide is registered whether or not a hotspot was made.
    EXPECT_EQ(slide_->Name(), LinkSlideName()) << c.link;
    // The leading 1 counts the link field, even an empty or refused one, and not the hotspots made
    // from it.
    std::wstring expected = L"1" + std::wstring(kDelimiter) + LinkSlideName() + kDelimiter;
    if (!spots.empty()) expected += spots[0]->Name() + kDelimiter;
    EXPECT_EQ(store_.ReturnLinks().back(), expected) << c.link;
  }
}

// A record without links leaves the slide's name and the return links alone. Links that all turn
// out unusable still register the slide, with the count 2 and no names after it.
TEST_F(DiagramPlacementTest, OnlyASlideWithLinkFieldsIsRegistered) {
  Prepare({0, 0, 200, 100});
  const std::wstring before = slide_->Name();
  ASSERT_TRUE(Place(AddRecord(L"200", L"100", {})));
  EXPECT_EQ(slide_->Name(), before);
  EXPECT_EQ(store_.ReturnLinks().size(), 1U);
  EXPECT_EQ(placeholder_, &slide_->Shapes().Item(1));

  Prepare({0, 0, 200, 100});
  // The first link has too few parts. The second uses semicolons, which do not separate parts, so
  // it counts as a single one. Neither is logged.
  ASSERT_TRUE(Place(AddRecord(L"200", L"100", {L"S1,1,2", L"S2;1;1;9;9"})));
  EXPECT_EQ(slide_->Shapes().Count(), 1);
  ASSERT_EQ(store_.ReturnLinks().size(), 2U);
  EXPECT_EQ(store_.ReturnLinks()[1],
            L"2" + std::wstring(kDelimiter) + LinkSlideName() + kDelimiter);
  EXPECT_EQ(log_.lines, std::vector<std::wstring>{});
}

// The placeholder is gone even though no picture replaced it, and the placement still answers
// true. A hotspot depends on the record's size and the box, not on the image file.
TEST_F(DiagramPlacementTest, AFailedInsertionIsLoggedAndTheHotspotsStillCome) {
  struct Case {
    std::vector<std::wstring> links;
    int shapes;
  };
  const std::vector<Case> cases = {{{L"S1,10,10,60,60"}, 1}, {{}, 0}};
  for (const Case& c : cases) {
    log_.lines.clear();
    Prepare({0, 0, 200, 100});
    const std::wstring missing = temp_.Path("case/gone.png");
    ASSERT_TRUE(Place(AddRecord(L"200", L"100", c.links, missing)));
    ASSERT_EQ(slide_->Shapes().Count(), c.shapes);
    EXPECT_EQ(slide_->Shapes().Find(L"Diagram"), nullptr);
    if (c.shapes > 0) {
      EXPECT_EQ(placeholder_, &slide_->Shapes().Item(1));
      // The record's 200 x 100 pixels equal the box, so the scale is 1 and the region from 10 to
      // 60 becomes 50 points wide and high.
      EXPECT_EQ(BoxOf(*placeholder_), (Rect{10, 10, 50, 50}));
    } else {
      EXPECT_EQ(placeholder_, nullptr);
    }
    ASSERT_EQ(log_.lines.size(), 1U) << log_.Text();
    // Only the start of the line is fixed; the description after the error number is left open.
    EXPECT_EQ(log_.lines[0].rfind(std::wstring(kPrefix) + L"1001 (vexslide) ", 0), 0U)
        << log_.Text();
  }
}

// A frame cannot be computed for an empty area, so the picture is placed without one and the
// reason is logged. An empty placeholder text asks for no frame, so the same box gives no line.
TEST_F(DiagramPlacementTest, AZeroSizedBoxOrCropTargetTakesTheUnframedImage) {
  struct Case {
    const wchar_t* text;
    Rect box;
    const wchar_t* width;
    const wchar_t* height;
    Rect placed;
    const wchar_t* reason;  // empty: no line
  };
  // The cases point into these two strings, which therefore have to outlive them.
  const std::wstring noBox = L"The placeholder Diagram has no width or height";
  const std::wstring noTarget = L"The crop target has no width or height";
  const std::vector<Case> cases = {
      // A box without width or height takes the picture as it is.
      {L"Crop", {30, 40, 0, 100}, L"400", L"300", {30, 40, 0, 100}, noBox.c_str()},
      {L"Resize", {30, 40, 200, 0}, L"400", L"300", {30, 40, 200, 0}, noBox.c_str()},
      {L"<Pictrane>Frame_Text</Pictrane>",
       {30, 40, 0, 0},
       L"4",
       L"3",
       {30, 40, 0, 0},
       noBox.c_str()},
      {L"", {30, 40, 0, 100}, L"400", L"300", {30, 40, 0, 100}, L""},
      // Cut to 1:400, 100 pixels high give 0.25 -> 0 wide; 400:1 from 100 wide, 0 high.
      {L"Crop", {0, 0, 1, 400}, L"400", L"100", {0, 200, 1, 0}, noTarget.c_str()},
      {L"Resize", {0, 0, 400, 1}, L"100", L"400", {200, 0, 0, 1}, noTarget.c_str()},
  };
  for (const Case& c : cases) {
    log_.lines.clear();
    Prepare(c.box, c.text);
    ASSERT_TRUE(Place(AddRecord(c.width, c.height, {}))) << c.text;
    ASSERT_EQ(slide_->Shapes().Count(), 1) << c.text;
    vex::Shape& picture = slide_->Shapes().Item(1);
    EXPECT_EQ(picture.Type(), vex::kShapePicture) << c.text;
    // For the box 1 x 400 and an image of 400 x 100 the fitted height is 0.25, rounded to 0, and
    // the picture sits at half the box's height, 200.
    EXPECT_EQ(BoxOf(picture), c.placed) << c.text;
    std::vector<std::wstring> lines;
    if (*c.reason != 0) {
      lines.push_back(std::wstring(kPrefix) + L"1006 (vexslide) " + c.reason + L"; the diagram " +
                      picture_ + L" is placed without its frame. 0");
    }
    EXPECT_EQ(log_.lines, lines) << c.text;
  }
}

// Only the last part of the path is used, with the prefix in front. Both kinds of slash end a
// folder, so a path with a drive letter works as well.
TEST_F(DiagramPlacementTest, TheFramedFileIsNamedInThePrivateFolder) {
  const std::wstring folder =
      fw::Utf8ToWide(builder_.Deck().GetApplication().PrivateFolder().string());
  const std::vector<std::pair<std::wstring, std::wstring>> cases = {
      {L"plan.png", L"NEW_PIC_plan.png"},
      {L"C:\\cases\\17\\plan.png", L"NEW_PIC_plan.png"},
      {L"/cases/17/site plan.jpg", L"NEW_PIC_site plan.jpg"},
  };
  for (const auto& [path, name] : cases) {
    EXPECT_EQ(vex::FramedFilePath(builder_.Deck(), path, L"NEW_PIC_"), folder + L"/" + name);
  }
}

// Framed placements through the framing job, with pictures made by GraphicsMagick.
class FramedDiagramTest : public DiagramPlacementTest {
 protected:
  // The framing needs the gm tool, and the test images are made with it too. The image
  // vexslide.png goes into the folder that the base fixture gave the store as template path.
  void SetUp() override {
    PYR_REQUIRE_TOOL(gm, "gm");
    ASSERT_TRUE(test::MakeTestImage(temp_.Path("templates/vexslide.png"), 40, 20, "white"));
  }

  // A width x height picture in the case folder; its path.
  std::wstring Image(int width, int height) {
    // The same path is used on each call, so a later image replaces the earlier one and the number
    // of files in the case folder does not grow.
    const std::wstring path = temp_.Path("case/diagram.png");
    EXPECT_TRUE(test::MakeTestImage(fw::ToPosixPath(path), width, height, "gray50"));
    return path;
  }

  // The pixel size of the image the picture embeds.
  static std::pair<int, int> PixelSize(vex::Shape& picture) {
    // Follows the picture to its bytes: the blip element names a relationship of the slide, its
    // target is resolved against the slide's part, and the image header there gives the size. A
    // broken link in this chain gives 0 x 0, which no expectation matches.
    const pugi::xml_node blip = picture.Element().find_node(
        [](pugi::xml_node node) { return std::string_view(node.name()) == "a:blip"; });
    vex::Slide& slide = picture.Owner();
    const vex::ooxml::Relationship* rel = slide.Rels().Find(blip.attribute("r:embed").value());
    if (rel == nullptr) return {};
    const std::string part = vex::ooxml::Relationships::Resolve(slide.PartName(), rel->target);
    const auto size = vex::ooxml::ProbePixelSize(slide.Deck().Parts().Bytes(part));
    if (!size) return {};
    return {size->width, size->height};
  }

  // Every file below the case folder and the private folder.
  std::vector<std::filesystem::path> Files() {
    // The order of a directory walk is not defined, so the paths are sorted before they are
    // compared. Folders found on the way are listed as well.
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::path& folder :
         {temp_.Root() / "case", builder_.Deck().GetApplication().PrivateFolder()}) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        files.push_back(entry.path());
      }
    }
    std::sort(files.begin(), files.end());
    return files;
  }

  // Stored as an ordinary form item; the placement finds it by this item name.
  void AddReleaseability(const std::wstring& value) {
    store_.SetFormItemSlideID(L"1");
    store_.SetFormItemName(L"incidentsecurityclassreleaseability");
    store_.SetFormItemValue(value);
    store_.SetFormItemType(L"fiText");
    store_.SetFormItemLinkReferenceCount(L"0");
    ASSERT_TRUE(store_.SaveFormItem());
  }
};

// A template job of the built-in job's layout with the token words in place of the values.
const std::wstring kTemplateJob =
    L"<?xml version=\"1.0\" encoding=\"utf-8\"?><Pictrane><ImageList><Image>"
    L"<ImageFilepathIn>Image_ImageFilepathIn</ImageFilepathIn>"
    L"<ImageFilepathOut>Image_ImageFilepathOut</ImageFilepathOut>"
    L"<TargetWidth>Image_TargetWidth</TargetWidth><TargetHeight>Image_TargetHeight</TargetHeight>"
    L"<ScaleStrategy>Resize</ScaleStrategy><ScaleIncludesFrame>true</ScaleIncludesFrame>"
    L"<Frame><Location>Top</Location><BkgndColor>Frame_BkgndColor</BkgndColor>"
    L"<SizePct>TopFrame_SizePct</SizePct><Text>Frame_Text</Text>"
    L"<TextColor>255,255,255</TextColor></Frame></Image></ImageList></Pictrane>";

// The first region is 100 to 300 across and 100 to 200 down. Less the 50 rows cut off above,
// doubled and scaled by 0.25, it starts at 50, 25 and measures 100 x 50. The box adds 10 and 20;
// the expected corner 61, 47 lies one point further right and two further down.
TEST_F(FramedDiagramTest, CropCutsTheImageToTheBoxAndMovesTheHotspots) {
  struct Case {
    std::wstring text;
    int width;
    int height;
    std::vector<std::wstring> links;
    std::vector<Rect> spots;
    bool coloured;  // the placeholder has a FrameColor tag for the class
  };
  // The angle brackets make the search hit the element's text, and 8 is the length of the searched
  // string. The job then differs from the template in its strategy only.
  std::wstring cropJob = kTemplateJob;
  cropJob.replace(cropJob.find(L">Resize<"), 8, L">Crop<");
  // 400 x 300 cut to 2:1 is 400 x 200 from 50 down, enlarged twice: 800 x 400, s = 0.25.
  // 400 x 100 cut to 200 x 100 from 100 across, enlarged four times: 400 cut off at the left;
  // regions reaching over either side are clipped to the picture.
  const std::vector<Case> cases = {
      {L"Crop", 400, 300, {L"S1,100,100,300,200"}, {{61, 47, 100, 50}}, true},
      {cropJob, 400, 300, {L"S1,100,100,300,200"}, {{61, 47, 100, 50}}, true},
      // A class without a colour: cut the same, without bands.
      {L"Crop", 400, 300, {L"S1,100,100,300,200"}, {{61, 47, 100, 50}}, false},
      {L"Resize",
       400,
       100,
       {L"S1,0,0,300,100", L"S2,200,0,400,100", L"S3,0,0,50,100"},
       {{11, 22, 200, 100}, {111, 22, 100, 100}},
       true},
  };
  // In the Resize case 100 columns are cut off at the left. S1 then runs from -100 to 200 and is
  // clipped to 0 to 200, and S2 from 100 to 300 is clipped to 100 to 200. S3 lies wholly in the
  // removed strip and gets no hotspot.
  for (const Case& c : cases) {
    log_.lines.clear();
    if (c.coloured) {
      Prepare({10, 20, 200, 100}, c.text, {{L"FrameColor", L"0,0,255"}});
    } else {
      Prepare({10, 20, 200, 100}, c.text);
    }
    const std::wstring path = Image(c.width, c.height);
    ASSERT_TRUE(Place(
        AddRecord(std::to_wstring(c.width), std::to_wstring(c.height), c.links, path, L"SECRET")))
        << c.text << c.coloured;
    EXPECT_EQ(log_.lines, std::vector<std::wstring>{}) << c.text << c.coloured;
    vex::Shape& picture = slide_->Shapes().Item(1);
    EXPECT_EQ(BoxOf(picture), (Rect{10, 20, 200, 100})) << c.text << c.coloured;
    // The size of the embedded image shows that the picture was really cut and enlarged; the box
    // on the slide would look the same for a stretched original.
    EXPECT_EQ(PixelSize(picture), (std::pair<int, int>{800, 400})) << c.text << c.coloured;
    std::vector<Rect> spots;
    for (const vex::Shape* spot : Hotspots()) spots.push_back(BoxOf(*spot));
    EXPECT_EQ(spots, c.spots) << c.text << c.coloured;
    // The framed file is gone again; nothing was written beside the case's image.
    const std::vector<std::filesystem::path> files = {fw::ToPosixPath(path),
                                                      fw::ToPosixPath(picture_)};
    // The expected list has diagram.png before plan.png, as the sorting in Files gives it. The
    // private folder must be empty again.
    EXPECT_EQ(Files(), files) << c.text << c.coloured;
  }
}

// The boxes are as wide as the framed images, so one pixel is one point. The first picture starts
// at (1020 - 416) / 2 = 302; 13 rows of band and 100 rows of image put the hotspot at 415. Across,
// half of the 20 added columns gives 110.
TEST_F(FramedDiagramTest, AFrameJobGrowsTheTargetByTheBands) {
  struct Case {
    int width;
    int height;
    Rect box;
    std::pair<int, int> pixels;
    Rect placed;
    Rect spot;
  };
  // 1000 x 400 -> 1020 x 416, 416 / 1020 <= 0.5 so 5 of 6 of the added 16 rows lie above.
  // 400 x 300 -> 408 x 312: 3 of 4 of 12 rows above.
  const std::vector<Case> cases = {
      {1000, 400, {0, 0, 1020, 1020}, {1020, 416}, {0, 302, 1020, 416}, {110, 415, 100, 100}},
      {400, 300, {0, 0, 408, 408}, {408, 312}, {0, 48, 408, 312}, {104, 157, 100, 100}},
  };
  for (const Case& c : cases) {
    log_.lines.clear();
    Prepare(c.box, kTemplateJob, {{L"FrameColor", L"0,0,255"}});
    const std::wstring path = Image(c.width, c.height);
    // The record gives the size of the bare image, and the link is in its pixels; the added bands
    // are found by the placement itself.
    ASSERT_TRUE(Place(AddRecord(std::to_wstring(c.width), std::to_wstring(c.height),
                                {L"S1,100,100,200,200"}, path)))
        << c.width;
    EXPECT_EQ(log_.lines, std::vector<std::wstring>{}) << c.width;
    ASSERT_EQ(slide_->Shapes().Count(), 2) << c.width;
    vex::Shape& picture = slide_->Shapes().Item(1);
    EXPECT_EQ(BoxOf(picture), c.placed) << c.width;
    EXPECT_EQ(BoxOf(slide_->Shapes().Item(2)), c.spot) << c.width;
    // The embedded image has the grown size, so the bands were added around the image and did not
    // cover part of it.
    EXPECT_EQ(PixelSize(picture), c.pixels) << c.width;
  }
}

// Only the exact words Crop and Resize choose the built-in job. In lower case they are taken as
// the text of a job, which the framing refuses, and the bare image is placed instead.
TEST_F(FramedDiagramTest, LowerCaseStrategyWordsAreJobTexts) {
  for (const std::wstring text : {L"crop", L"resize"}) {
    log_.lines.clear();
    Prepare({0, 0, 200, 100}, text);
    const std::wstring path = Image(400, 300);
    ASSERT_TRUE(Place(AddRecord(L"400", L"300", {}, path)));
    // Fitted to 408 / 312 (131 x 100 at 34), then to 400 / 300 within that.
    ASSERT_EQ(slide_->Shapes().Count(), 1) << text;
    // The fit is done twice: 100 x 408 / 312 gives 131 wide, placed at 34.5, rounded to 34. Then
    // 131 x 300 / 400 gives 98 high, centred 1 point down.
    EXPECT_EQ(BoxOf(slide_->Shapes().Item(1)), (Rect{34, 1, 131, 98})) << text;
    // The refused job wrote nothing, so only its text is logged.
    EXPECT_EQ(log_.lines, std::vector<std::wstring>{text}) << text;
  }
}

// The two tags give different colours, so the job text shows which value chose the colour. In the
// first case the text is the releaseability while the colour is already that of the class; with an
// empty class both come from the releaseability.
TEST_F(FramedDiagramTest, TheFrameTextIsTheReleaseabilityOrTheClass) {
  struct Case {
    std::wstring text;
    const wchar_t* diagramClass;
    const wchar_t* frame;  // in the job text
    const wchar_t* colour;
  };
  const std::vector<Case> cases = {
      // A template job's token takes the first value: the releaseability set first.
      {L"<Pictrane><Text>Frame_Text</Text><C>Frame_BkgndColor</C></Pictrane>", L"SECRET",
       L"<Text>REL TO A</Text>", L"<C>0,0,255</C>"},
      // The built-in job takes the value kept last: the class.
      {L"Crop", L"SECRET", L"<Text>SECRET</Text>", L"<BkgndColor>0,0,255</BkgndColor>"},
      {L"Resize", L"", L"<Text>REL TO A</Text>", L"<BkgndColor>0,128,0</BkgndColor>"},
  };
  // Added once before the loop: the store keeps the item, so it is there for all cases.
  AddReleaseability(L"REL TO A");
  for (const Case& c : cases) {
    log_.lines.clear();
    Prepare({0, 0, 200, 100}, c.text,
            {{L"FrameColorSEC", L"0,0,255"}, {L"FrameColorREL", L"0,128,0"}});
    // A missing image makes the job fail: its text is logged.
    ASSERT_TRUE(Place(AddRecord(L"400", L"300", {}, temp_.Path("case/gone.png"), c.diagramClass)));
    // An assertion, because the next lines read the first log entry.
    ASSERT_FALSE(log_.lines.empty()) << c.text;
    EXPECT_NE(log_.lines[0].find(c.frame), std::wstring::npos) << log_.Text();
    EXPECT_NE(log_.lines[0].find(c.colour), std::wstring::npos) << log_.Text();
  }
}

}  // namespace
}  // namespace vexslide_builder_diagram_placement_test
