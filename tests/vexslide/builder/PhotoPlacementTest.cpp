// Photo placement: the unframed photo fitted into the placeholder's box, the framing job's
// crop and fit geometry and its settings (target size, frame text from the class and stamps,
// frame colour by class, cardinal classification and remembered entry, band sizes, the
// index-prefixed file in the private folder), the picture's outline, stacking, name, group and
// click link with its return-link entry, the failed insertion, photos without size and
// placeholders or crop targets without width or height.
#include "vexslide/builder/PhotoPlacement.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fw/core/Text.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "vexslide/ooxml/Application.h"
#include "vexslide/ooxml/ImageProbe.h"
#include "vexslide/ooxml/Package.h"
#include "vexslide/ooxml/Presentation.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/Tags.h"
#include "vexslide/ooxml/TextFrame.h"
#include "vexslide/ooxml/Deck.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/store/JobText.h"
#include "vexslide/store/SlideHelpers.h"
#include "vexslide/support/BoxSlide.h"
#include "vexslide/support/FailureOf.h"
#include "vexslide/support/RecordingLog.h"
#include "vexslide/support/TemplateBuilder.h"
#include "vexslide/support/TestImages.h"

namespace vexslide_builder_photo_placement_test {
namespace {

using Box = std::array<float, 4>;  // left, top, width, height

const std::wstring kD = L"\u00b6";

// Tokens of every setting the placement gives the job; not a job the framer can run, so the
// job text comes back in the log with the values in place.
const std::wstring kSettingsJob =
    L"T=Frame_Text|C=Frame_BkgndColor|S=TopFrame_SizePct|B=BottomFrame_SizePct|"
    L"W=Image_TargetWidth|H=Image_TargetHeight";

// A job of the framer's own form whose strategy does not crop.
const std::wstring kResizeJob =
    L"<?xml version=\"1.0\" encoding=\"utf-8\"?><Pictrane><ShowProgress>false</ShowProgress>"
    L"<OpenExplorer>false</OpenExplorer><ImageList><Image>"
    L"<ImageFilepathIn>Image_ImageFilepathIn</ImageFilepathIn>"
    L"<ImageFilepathOut>Image_ImageFilepathOut</ImageFilepathOut>"
    L"<FilepathUsesImageName>0</FilepathUsesImageName><WriteMode>Overwrite</WriteMode>"
    L"<TargetWidth>Image_TargetWidth</TargetWidth><TargetHeight>Image_TargetHeight</TargetHeight>"
    L"<ScaleStrategy>Resize</ScaleStrategy><ScaleDirection>Always</ScaleDirection>"
    L"<ScaleIncludesFrame>true</ScaleIncludesFrame><DPI>72</DPI>"
    L"<BkgndColor>0,0,0</BkgndColor></Image></ImageList></Pictrane>";

Box BoxOf(const vex::Shape& shape) {
  return {shape.Left(), shape.Top(), shape.Width(), shape.Height()};
}

// The image a picture shows, as stored in the package.
std::string PictureBytes(vex::Shape& picture) {
  // The blip carries a relationship id, not a file: the id is looked up in the slide's
  // relationships, and its target, relative to the slide part, is resolved to the part whose bytes
  // are returned. An id that is not found gives an empty string.
  vex::Slide& slide = picture.Owner();
  const pugi::xml_node blip = picture.Element().child("p:blipFill").child("a:blip");
  const vex::ooxml::Relationship* rel = slide.Rels().Find(blip.attribute("r:embed").value());
  if (rel == nullptr) return {};
  return slide.Deck().Parts().Bytes(
      vex::ooxml::Relationships::Resolve(slide.PartName(), rel->target));
}

// The stored image's own size tells whether the framed file or the original was inserted, as the
// shape's box cannot. Bytes the probe cannot read give "none", so a comparison fails with a
// readable text.
std::string PixelSizeOf(vex::Shape& picture) {
  const auto size = vex::ooxml::ProbePixelSize(PictureBytes(picture));
  if (!size) return "none";
  return std::to_string(size->width) + "x" + std::to_string(size->height);
}

// Fixture for AddPhotoToSlide. A test stores a photo with AddPhoto(), makes a slide with
// AddPlaceholder() and calls Place() with the photo's index; slide_ and placeholder_ refer to the
// latest slide made. Slides pile up in the one builder_, while log_ and store_ grow until a test
// clears or resets them.
class PhotoPlacementTest : public ::testing::Test {
 protected:
  PhotoPlacementTest() : log_(L"Cover.pptx") { ResetStore(); }

  // A new store forgets photos, form items, remembered frame colours and return links at once, but
  // also the delimiter and template folder, which are set again here.
  void ResetStore() {
    store_ = vex::FormItemInfoCls();
    store_.SetDelimiter(kD);
    store_.SetTemplatePath(temp_.MakeDir("templates"));
  }

  // A gm picture under temp; empty when gm fails.
  std::wstring Image(const std::string& name, int width, int height,
                     std::string_view colour = "gray50") {
    if (!test::MakeTestImage(temp_.Root() / name, width, height, colour)) return {};
    return temp_.Path(name);
  }

  std::int16_t AddPhoto(const std::wstring& width, const std::wstring& height,
                        const std::wstring& path, const std::wstring& cls = L"",
                        const std::wstring& guid = L"G-1") {
    store_.SetPhotoItemID(L"P" + std::to_wstring(store_.PhotoItems().size()));
    store_.SetPhotoItemWidth(width);
    store_.SetPhotoItemHeight(height);
    store_.SetPhotoItemPath(path);
    store_.SetPhotoItemGuid(guid);
    store_.SetPhotoItemClass(cls);
    store_.SetPhotoItemCount(0);
    EXPECT_TRUE(store_.SavePhotoItem());
    // The saved photo is the last in the container. A new store already holds one entry at index
    // 0, so the first photo gets index 1 and the third 3.
    return static_cast<std::int16_t>(store_.PhotoItems().size() - 1);
  }

  void AddFormItem(const std::wstring& name, const std::wstring& value) {
    store_.SetFormItemSlideID(L"1");
    store_.SetFormItemName(name);
    store_.SetFormItemValue(value);
    store_.SetFormItemType(L"fiText");
    store_.SetFormItemLinkReferenceCount(L"0");
    EXPECT_TRUE(store_.SaveFormItem());
  }

  // A slide holding one placeholder (and the caption box before it).
  vex::Shape& AddPlaceholder(const Box& box, const std::wstring& text, const test::Pairs& tags) {
    // Each call adds another slide, so a test can place repeatedly. With the caption box beside
    // the placeholder, back and front are different positions, which the stacking check relies on.
    slide_ =
        &test::AddBoxSlide(builder_, {{L"Caption", L"caption", {}}, {L"PhotoImage", text, tags}});
    placeholder_ = slide_->Shapes().Find(L"PhotoImage");
    placeholder_->SetLeft(box[0]);
    placeholder_->SetTop(box[1]);
    placeholder_->SetWidth(box[2]);
    placeholder_->SetHeight(box[3]);
    return *placeholder_;
  }

  // placeholder_ goes in as the placeholder and comes back changed: it points to the inserted
  // picture, or is null when no photo was placed. A second placement needs a new AddPlaceholder()
  // first.
  bool Place(std::int16_t photo, bool link = false) {
    return vex::AddPhotoToSlide(store_, log_, builder_.Deck(), *slide_, placeholder_, photo, link);
  }

  std::wstring FramedPath(std::int16_t photo, const std::string& name) {
    // The index stands directly before the file name, so photo 3 gives "3photo.png"; photos that
    // share a file name get separate files.
    return fw::Utf8ToWide(PrivateFolder().string()) + L"/" + std::to_wstring(photo) +
           fw::Utf8ToWide(name);
  }
  static std::wstring NotFoundLine(const std::wstring& path) {
    return L"FormItemInfoCls::AddPhotoToSlide - 1001 (vexslide) File not found: " + path + L" 2";
  }
  const std::filesystem::path& PrivateFolder() {
    return builder_.Deck().GetApplication().PrivateFolder();
  }
  // The folder itself must exist, as is_empty() throws on a missing path.
  bool PrivateFolderEmpty() { return std::filesystem::is_empty(PrivateFolder()); }

  test::TempTree temp_;
  test::TemplateBuilder builder_;
  test::RecordingLog log_;
  vex::FormItemInfoCls store_;
  vex::Slide* slide_ = nullptr;
  vex::Shape* placeholder_ = nullptr;
};

TEST_F(PhotoPlacementTest, WithoutFramingThePhotoIsFittedIntoTheBox) {
  PYR_REQUIRE_TOOL(gm, "gm");
  struct Case {
    int width;
    int height;
    Box box;
    Box placed;
  };
  // The photo is first enlarged to width 800: 600 x 400 becomes 800 x 533. In a box of 200 x 100
  // the height limits, so the width is 100 * 800 / 533 = 150 and the left edge 10 + (200 - 150) /
  // 2 = 35. With 1000 x 250 in 300 x 300 the width limits: the height is 75 and the top (300 - 75)
  // / 2 = 112.5.
  const std::vector<Case> cases = {
      // 800 x 533 after the enlargement: narrowed and centred.
      {600, 400, {10, 20, 200, 100}, {35, 20, 150, 100}},
      // Wider than 800, kept: shortened, the top rounded half to even (112.5).
      {1000, 250, {0, 0, 300, 300}, {0, 112, 300, 75}},
      {400, 400, {0, 0, 50, 50}, {0, 0, 50, 50}},
  };
  for (const Case& c : cases) {
    const std::wstring path = Image("photo.png", c.width, c.height);
    ASSERT_FALSE(path.empty());
    ResetStore();
    log_.lines.clear();
    const std::int16_t photo = AddPhoto(std::to_wstring(c.width), std::to_wstring(c.height), path);
    AddPlaceholder(c.box, L"", {});
    EXPECT_TRUE(Place(photo)) << c.width;
    ASSERT_NE(placeholder_, nullptr);
    EXPECT_EQ(slide_->Shapes().Find(L"PhotoImage"), nullptr);
    EXPECT_EQ(placeholder_->Type(), vex::kShapePicture);
    EXPECT_EQ(BoxOf(*placeholder_), c.placed) << c.width;
    // The stored image keeps its original pixels; the enlargement to 800 is arithmetic for the fit
    // and not a change to the file.
    EXPECT_EQ(PixelSizeOf(*placeholder_), std::to_string(c.width) + "x" + std::to_string(c.height));
    // No job ran, so there is no framed file to delete and nothing to report.
    EXPECT_EQ(log_.lines, std::vector<std::wstring>{});
  }
}

TEST_F(PhotoPlacementTest, APhotoWithoutSizeIsNotPlaced) {
  struct Case {
    const wchar_t* width;
    const wchar_t* height;
  };
  for (const Case& c : {Case{L"0", L"100"}, Case{L"100", L"-5"}}) {
    ResetStore();
    AddFormItem(L"CardinalDirectionsSecurityClassification", L"CONF");
    // The file does not exist either, but the log must stay empty: the size check ends the
    // placement before the file is opened.
    const std::int16_t photo = AddPhoto(c.width, c.height, temp_.Path("absent.png"));
    AddPlaceholder({10, 10, 100, 100}, L"Crop", {{L"CardinalFrameColor", L"0,0,255"}});
    const int shapes = slide_->Shapes().Count();
    EXPECT_FALSE(Place(photo)) << c.width;
    EXPECT_EQ(placeholder_, nullptr);
    // The placeholder is deleted even though nothing takes its place, hence one shape less.
    EXPECT_EQ(slide_->Shapes().Count(), shapes - 1) << c.width;
    // The colour is remembered before the size is looked at.
    EXPECT_EQ(store_.FrameColors().size(), 2u) << c.width;
  }
  EXPECT_EQ(log_.lines, std::vector<std::wstring>{});
}

TEST_F(PhotoPlacementTest, ABrokenRecordPassesToTheCaller) {
  const std::int16_t photo = AddPhoto(L"wide", L"100", temp_.Path("absent.png"));
  AddPlaceholder({10, 10, 100, 100}, L"", {});
  EXPECT_EQ(test::FailureOf([&] { (void)Place(photo); }), vex::kErrNotNumeric);
  // The second call gets a slide and placeholder of its own, so the outcome does not depend on
  // what the failed first call left behind. One photo is stored, so index 7 does not exist.
  AddPlaceholder({10, 10, 100, 100}, L"", {});
  EXPECT_EQ(test::FailureOf([&] { (void)Place(7); }), vex::kErrNoSuchItem);
  EXPECT_EQ(log_.lines, std::vector<std::wstring>{});
}

TEST_F(PhotoPlacementTest, AFailedInsertionLogsItsDescriptionAlone) {
  const std::wstring text = temp_.WriteFile("notes.png", "plain text");
  for (const std::wstring& path : {temp_.Path("absent.png"), text}) {
    log_.lines.clear();
    ResetStore();
    const std::int16_t photo = AddPhoto(L"600", L"400", path);
    AddPlaceholder({10, 20, 200, 100}, L"", {{L"LineColor", L"255,0,0"}});
    EXPECT_FALSE(Place(photo));
    EXPECT_EQ(placeholder_, nullptr);
    ASSERT_EQ(log_.lines.size(), 1u) << log_.Text();
    // Other failures of the placement carry a "FormItemInfoCls::AddPhotoToSlide" prefix; this one
    // is the bare description, which names the file.
    EXPECT_EQ(log_.lines[0].find(L"FormItemInfoCls"), std::wstring::npos) << log_.Text();
    EXPECT_NE(log_.lines[0].find(path), std::wstring::npos) << log_.Text();
  }
}

TEST_F(PhotoPlacementTest, ThePictureIsOutlinedStackedRenamedAndGrouped) {
  PYR_REQUIRE_TOOL(gm, "gm");
  const std::wstring path = Image("photo.png", 40, 30);
  ASSERT_FALSE(path.empty());
  struct Case {
    const char* name;
    test::Pairs tags;
    bool visible;
    std::int32_t colour;
    float weight;
    bool inFront;
  };
  // Colours are packed as red + 256 * green + 65536 * blue, so 0,128,0 is 128 * 256. The width is
  // read from the leading number: "2.5pt" gives 2.5 and "thick" gives 0. The colour tag switches
  // the outline on; a width alone leaves it invisible. A -1 marks a value that is not checked.
  const std::vector<Case> cases = {
      {"red, default weight", {{L"LineColor", L"255,0,0"}}, true, 255, 0.75F, false},
      {"green, leading number",
       {{L"LineWidth", L"2.5pt"}, {L"LineColor", L"0,128,0"}},
       true,
       128 * 256,
       2.5F,
       false},
      {"weight without number",
       {{L"LineColor", L"0,0,255"}, {L"LineWidth", L"thick"}},
       true,
       255 * 65536,
       0,
       false},
      {"weight alone", {{L"LineWidth", L"3"}}, false, -1, -1, false},
      {"to the front", {{L"ZOrder", L"0"}}, false, -1, -1, true},
      {"grouped", {{L"Group", L"Left pair"}}, false, -1, -1, false},
  };
  for (const Case& c : cases) {
    const std::int16_t photo = AddPhoto(L"40", L"30", path);
    AddPlaceholder({10, 10, 40, 30}, L"", c.tags);
    ASSERT_TRUE(Place(photo)) << c.name;
    vex::Shape& picture = *placeholder_;
    EXPECT_EQ(picture.Line().Visible(), c.visible) << c.name;
    if (c.colour >= 0) {
      EXPECT_EQ(picture.Line().ForeColor().RGB(), c.colour) << c.name;
    }
    if (c.weight >= 0) {
      EXPECT_FLOAT_EQ(picture.Line().Weight(), c.weight) << c.name;
    }
    vex::Shapes& shapes = slide_->Shapes();
    // Position 1 is the back. A picture goes there unless "ZOrder" is "0", which moves it to the
    // front, position Count(). Addresses are compared, so it must be the same shape object.
    EXPECT_EQ(&shapes.Item(c.inFront ? shapes.Count() : 1), &picture) << c.name;
    EXPECT_EQ(picture.Name(), std::to_wstring(picture.Id())) << c.name;
    EXPECT_EQ(vex::GetShapeTag(picture, L"Group", L""),
              c.name == std::string("grouped") ? L"Left pair" : L"")
        << c.name;
    EXPECT_EQ(slide_->Name(), L"Slide" + std::to_wstring(slide_->SlideID())) << c.name;
  }
  // The loop does not reset the store, so this covers the six placements together: just the
  // initial empty entry is there.
  EXPECT_EQ(store_.ReturnLinks().size(), 1u);
}

TEST_F(PhotoPlacementTest, ALinkedPictureNamesItsSlideAndRegistersIt) {
  PYR_REQUIRE_TOOL(gm, "gm");
  const std::wstring path = Image("photo.png", 40, 30);
  ASSERT_FALSE(path.empty());
  // With four slides before it, the tested slide has id 260 but position 5, so the expected
  // "LinkSlide260" shows that the name is built from the id.
  for (int i = 0; i < 4; ++i) builder_.AddSlide();  // slide ids 256 ... 259
  const std::int16_t photo = AddPhoto(L"40", L"30", path, L"", L"{6F1C-guid}");
  AddPlaceholder({10, 10, 40, 30}, L"", {});
  ASSERT_EQ(slide_->SlideID(), 260);
  ASSERT_TRUE(Place(photo, true));
  vex::Shape& picture = *placeholder_;
  EXPECT_EQ(picture.ActionSettings(1).Action(), vex::ActionSetting::kActionHyperlink);
  EXPECT_EQ(picture.ActionSettings(1).Hyperlink().SubAddress(), L"{6F1C-guid}");
  // The slide had no "SlideName" tag; it gets the log's template name up to the dot, "Cover.pptx"
  // giving "Cover".
  EXPECT_EQ(vex::GetSlideTag(*slide_, L"SlideName", L""), L"Cover");
  EXPECT_EQ(slide_->Name(), L"LinkSlide260");
  // One hotspot, the slide's name, then the picture's name, which by now is its id. This is the
  // form of entry the photo pass reads to link its return buttons.
  const std::wstring entry = L"1" + kD + L"LinkSlide260" + kD + std::to_wstring(picture.Id()) + kD;
  EXPECT_EQ(store_.ReturnLinks(), (std::vector<std::wstring>{L"", entry}));

  // A slide with its own name keeps it.
  AddPlaceholder({10, 10, 40, 30}, L"", {});
  slide_->Tags().Add(L"SlideName", L"Scene");
  ASSERT_TRUE(Place(photo, true));
  EXPECT_EQ(vex::GetSlideTag(*slide_, L"SlideName", L""), L"Scene");
  EXPECT_EQ(store_.ReturnLinks().size(), 3u);
  EXPECT_EQ(store_.ReturnLinks()[2].rfind(L"1" + kD + slide_->Name() + kD, 0), 0u);
}

TEST_F(PhotoPlacementTest, ATemplateNameWithoutDotLeavesAnEmptySlideName) {
  PYR_REQUIRE_TOOL(gm, "gm");
  const std::wstring path = Image("photo.png", 40, 30);
  ASSERT_FALSE(path.empty());
  test::RecordingLog log(L"Cover");
  const std::int16_t photo = AddPhoto(L"40", L"30", path);
  AddPlaceholder({10, 10, 40, 30}, L"", {});
  ASSERT_TRUE(
      vex::AddPhotoToSlide(store_, log, builder_.Deck(), *slide_, placeholder_, photo, true));
  ASSERT_EQ(log.lines.size(), 1u) << log.Text();
  EXPECT_EQ(log.lines[0].rfind(L"FormItemInfoCls::AddPhotoToSlide - 1006 (vexslide) ", 0), 0u)
      << log.Text();
  EXPECT_EQ(slide_->Tags().Count(), 1);
  // The fallback "x" would come back if the tag were absent; the empty result shows that the tag
  // exists with an empty value. The failure thus ends neither the linking nor the placement.
  EXPECT_EQ(vex::GetSlideTag(*slide_, L"SlideName", L"x"), L"");
  EXPECT_EQ(slide_->Name(), L"LinkSlide" + std::to_wstring(slide_->SlideID()));
  EXPECT_EQ(store_.ReturnLinks().size(), 2u);
}

TEST_F(PhotoPlacementTest, ZeroSizePlaceholdersAndCropTargetsPlaceThePhotoUnframed) {
  PYR_REQUIRE_TOOL(gm, "gm");
  struct Case {
    const char* name;
    int width;
    int height;
    const wchar_t* text;
    Box box;
    Box placed;
    const wchar_t* reason;
  };
  // In the last two cases the cut size rounds to 0, so the whole photo is fitted instead. In the
  // box 2000 x 1, 800 x 533 gets height 1 and width 1.5, rounded to 2, at left (2000 - 2) / 2 =
  // 999. The 800 x 1 photo in 2 x 5 gets width 2 and height 0.0025, rounded to 0, and its top 2.5
  // goes to the even 2.
  const std::vector<Case> cases = {
      {"no height",
       600,
       400,
       L"Crop",
       {10, 20, 200, 0},
       {10, 20, 200, 0},
       L"The placeholder has no width or height"},
      {"no width",
       600,
       400,
       L"<Pictrane/>",
       {10, 20, 0, 100},
       {10, 20, 0, 100},
       L"The placeholder has no width or height"},
      // 800 x 533 cut to ratio 2000: 800 x round(0.4).
      {"cut without height",
       600,
       400,
       L"Crop",
       {0, 0, 2000, 1},
       {999, 0, 2, 1},
       L"The photo cut to the placeholder's ratio has no width or height"},
      // 800 x 1 cut to ratio 0.4: round(0.4) x 1.
      {"cut without width",
       800,
       1,
       L"Resize",
       {0, 0, 2, 5},
       {0, 2, 2, 0},
       L"The photo cut to the placeholder's ratio has no width or height"},
  };
  for (const Case& c : cases) {
    const std::wstring path = Image("photo.png", c.width, c.height);
    ASSERT_FALSE(path.empty());
    log_.lines.clear();
    const std::int16_t photo = AddPhoto(std::to_wstring(c.width), std::to_wstring(c.height), path);
    AddPlaceholder(c.box, c.text, {});
    ASSERT_TRUE(Place(photo)) << c.name;
    EXPECT_EQ(BoxOf(*placeholder_), c.placed) << c.name;
    EXPECT_EQ(PixelSizeOf(*placeholder_), std::to_string(c.width) + "x" + std::to_string(c.height))
        << c.name;
    const std::vector<std::wstring> lines = {
        L"FormItemInfoCls::AddPhotoToSlide - 1006 (vexslide) " + std::wstring(c.reason) +
        L"; the photo is placed unframed. 0"};
    EXPECT_EQ(log_.lines, lines) << c.name;
  }
}

TEST_F(PhotoPlacementTest, TheJobGetsTheFrameTextColourSizesAndTarget) {
  PYR_REQUIRE_TOOL(gm, "gm");
  const std::wstring path = Image("photo.png", 600, 400);
  ASSERT_FALSE(path.empty());
  struct Case {
    const char* name;
    const wchar_t* cls;
    test::Pairs tags;
    test::Pairs formItems;
    const wchar_t* settings;    // the job text after the placement's settings
    const wchar_t* remembered;  // the FrameColors entry appended, or null
  };
  const wchar_t* cardinal = L"CardinalDirectionsSecurityClassification";
  // The first four cases show the frame text: both stamps and a class are needed for the stamped
  // form, joined with two spaces; a stamp that names a form item is replaced by its value; without
  // a class the text is empty.
  const std::vector<Case> cases = {
      {"stamps around the class",
       L"RESTRICTED",
       {{L"StampTxtLeft", L"N"}, {L"StampTxtRight", L"S"}},
       {},
       L"T=N  RESTRICTED  S|C=|S=0|B=0|W=800|H=533",
       nullptr},
      {"one stamp",
       L"RESTRICTED",
       {{L"StampTxtLeft", L"N"}},
       {},
       L"T=RESTRICTED|C=|S=0|B=0|W=800|H=533",
       nullptr},
      {"stamp naming an item",
       L"RESTRICTED",
       {{L"StampTxtLeft", L"north"}, {L"StampTxtRight", L"S"}},
       {{L"North", L"Case 7"}},
       L"T=Case 7  RESTRICTED  S|C=|S=0|B=0|W=800|H=533",
       nullptr},
      {"stamps without a class",
       L"",
       {{L"StampTxtLeft", L"N"}, {L"StampTxtRight", L"S"}},
       {},
       L"T=|C=|S=0|B=0|W=800|H=533",
       nullptr},
      {"class colour",
       L"RESTRICTED",
       {{L"FrameColorSECRET", L"255,0,0"}, {L"FrameColorREST", L"0,128,0"}},
       {{cardinal, L"CONF"}},
       L"T=RESTRICTED|C=0,128,0|S=4|B=1|W=800|H=533",
       nullptr},
      {"cardinal colour",
       L"RESTRICTED",
       {{L"CardinalFrameColorCONF", L"0,0,255"}},
       {{cardinal, L"CONF"}},
       L"T=|C=0,0,255|S=4|B=1|W=800|H=533",
       L"G-1\u00b6CONF\u00b60,0,255"},
      {"cardinal without colour",
       L"RESTRICTED",
       {{L"CardinalFrameColorSECRET", L"0,0,255"}},
       {{cardinal, L"CONF"}},
       L"T=|C=|S=0|B=0|W=800|H=533",
       nullptr},
  };
  // In the colour cases "REST" is part of RESTRICTED and so fits, while "SECRET" does not. A
  // colour brings the band sizes 4 and 1, no colour 0 and 0. The target is 800 x 533 throughout,
  // from 400 * 800 / 600 = 533.3.
  for (const Case& c : cases) {
    // Remembered colours live in the store. Without the reset, the entry from "cardinal colour"
    // would still be there for the next case, which has the same Guid and classification and must
    // get no colour.
    ResetStore();
    log_.lines.clear();
    for (const auto& [name, value] : c.formItems) AddFormItem(name, value);
    const std::int16_t photo = AddPhoto(L"600", L"400", path, c.cls);
    AddPlaceholder({10, 20, 200, 100}, kSettingsJob, c.tags);
    ASSERT_TRUE(Place(photo)) << c.name;
    ASSERT_FALSE(log_.lines.empty()) << c.name;
    EXPECT_EQ(log_.lines[0], c.settings) << c.name;
    const std::vector<std::wstring> remembered = c.remembered == nullptr
                                                     ? std::vector<std::wstring>{L""}
                                                     : std::vector<std::wstring>{L"", c.remembered};
    EXPECT_EQ(store_.FrameColors(), remembered) << c.name;
    // The failed job places the photo itself, fitted.
    EXPECT_EQ(BoxOf(*placeholder_), (Box{35, 20, 150, 100})) << c.name;
    EXPECT_EQ(PixelSizeOf(*placeholder_), "600x400") << c.name;
    // The job wrote nothing, so nothing is deleted.
    EXPECT_EQ(std::count(log_.lines.begin(), log_.lines.end(),
                         NotFoundLine(FramedPath(photo, "photo.png"))),
              0)
        << c.name;
  }
}

TEST_F(PhotoPlacementTest, ARememberedCardinalColourServesTheSamePhotoLater) {
  PYR_REQUIRE_TOOL(gm, "gm");
  const std::wstring path = Image("photo.png", 600, 400);
  ASSERT_FALSE(path.empty());
  AddFormItem(L"CardinalDirectionsSecurityClassification", L"CONF");
  const std::int16_t photo = AddPhoto(L"600", L"400", path, L"RESTRICTED", L"G-1");
  const std::int16_t other = AddPhoto(L"600", L"400", path, L"RESTRICTED", L"G-2");
  // This placement stores the entry "G-1¶CONF¶0,0,255"; the later placeholders have no colour tag,
  // so a colour there has to come from that entry.
  AddPlaceholder({10, 20, 200, 100}, kSettingsJob, {{L"CardinalFrameColorCONF", L"0,0,255"}});
  ASSERT_TRUE(Place(photo));
  struct Case {
    std::int16_t photo;
    const wchar_t* settings;
  };
  // The entry is found by the photo's Guid: G-1 gets the colour, the bands and CONF as frame text,
  // whereas G-2 has the same file and class and gets nothing.
  for (const Case& c : {Case{photo, L"T=CONF|C=0,0,255|S=4|B=1|W=800|H=533"},
                        Case{other, L"T=|C=|S=0|B=0|W=800|H=533"}}) {
    log_.lines.clear();
    AddPlaceholder({10, 20, 200, 100}, kSettingsJob, {});
    ASSERT_TRUE(Place(c.photo));
    ASSERT_FALSE(log_.lines.empty());
    EXPECT_EQ(log_.lines[0], c.settings);
  }
  EXPECT_EQ(store_.FrameColors().size(), 2u);
}

TEST_F(PhotoPlacementTest, TheJobReadsAndWritesTheRunsFiles) {
  PYR_REQUIRE_TOOL(gm, "gm");
  const std::wstring path = Image("photo.png", 600, 400);
  ASSERT_FALSE(path.empty());
  // Two other photos come first, so the tested one has index 3 and the prefix in the output name
  // can be told from a constant 1.
  AddPhoto(L"600", L"400", path);
  AddPhoto(L"600", L"400", path);
  const std::int16_t photo = AddPhoto(L"600", L"400", path);
  AddPlaceholder({10, 20, 200, 100},
                 L"I=Image_ImageFilepathIn|O=Image_ImageFilepathOut|G=Frame_GraphicFilepathIn", {});
  ASSERT_TRUE(Place(photo));
  ASSERT_FALSE(log_.lines.empty());
  // The photo is read from its own path and written to the private folder; the band graphic comes
  // from the template folder, joined with a backslash.
  EXPECT_EQ(log_.lines[0], L"I=" + path + L"|O=" + FramedPath(3, "photo.png") + L"|G=" +
                               store_.TemplatePath() + L"\\vexslide.png");
}

TEST_F(PhotoPlacementTest, TheFramedPictureTakesTheGeometryOfItsJob) {
  PYR_REQUIRE_TOOL(gm, "gm");
  PYR_REQUIRE_TOOL(convert, "convert");
  const std::filesystem::path graphic = temp_.Root() / "templates" / "vexslide.png";
  struct Case {
    const char* name;
    int width;
    int height;
    std::wstring text;
    test::Pairs tags;
    Box box;
    Box placed;
    const char* pixels;
    std::wstring logged;  // the first log line's start; empty when framed without a line
    bool graphic = true;  // the band graphic is there
  };
  // In the framed crop cases 800 x 533 is cut to the box's ratio 2, so the file is 800 x 400 and
  // fills the box; a band does not enlarge it. The template without crop keeps 1000 x 250 and is
  // fitted as 300 x 75. Failing jobs show 600 x 400, the original, in its own ratio.
  const std::vector<Case> cases = {
      {"crop", 600, 400, L"Crop", {}, {10, 20, 200, 100}, {10, 20, 200, 100}, "800x400", L""},
      {"resize", 600, 400, L"Resize", {}, {10, 20, 200, 100}, {10, 20, 200, 100}, "800x400", L""},
      {"crop with a band",
       600,
       400,
       L"Crop",
       {{L"FrameColor", L"255,0,0"}},
       {10, 20, 200, 100},
       {10, 20, 200, 100},
       "800x400",
       L""},
      {"template without crop",
       1000,
       250,
       kResizeJob,
       {},
       {0, 0, 300, 300},
       {0, 112, 300, 75},
       "1000x250",
       L""},
      // Not a strategy word: a job text the framer refuses; the photo itself is fitted.
      {"lower-case crop",
       600,
       400,
       L"crop",
       {},
       {10, 20, 200, 100},
       {35, 20, 150, 100},
       "600x400",
       L"crop"},
      {"lower-case resize",
       600,
       400,
       L"resize",
       {},
       {10, 20, 200, 100},
       {35, 20, 150, 100},
       "600x400",
       L"resize"},
      // A failing crop job: the photo itself keeps its own ratio, not the box's.
      {"crop job failing",
       600,
       400,
       L"Crop",
       {{L"FrameColor", L"255,0,0"}},
       {10, 20, 200, 100},
       {35, 20, 150, 100},
       "600x400",
       L"<?xml",
       false},
  };
  for (const Case& c : cases) {
    // The graphic of the previous case must go, or the last case would still find it and its job
    // would not fail.
    std::filesystem::remove(graphic);
    if (c.graphic) {
      ASSERT_TRUE(test::MakeTestImage(graphic, 16, 16, "white"));
    }
    const std::wstring path = Image("photo.png", c.width, c.height, "#336699");
    ASSERT_FALSE(path.empty());
    log_.lines.clear();
    const std::int16_t photo =
        AddPhoto(std::to_wstring(c.width), std::to_wstring(c.height), path, L"SECRET");
    AddPlaceholder(c.box, c.text, c.tags);
    ASSERT_TRUE(Place(photo)) << c.name;
    EXPECT_EQ(BoxOf(*placeholder_), c.placed) << c.name;
    EXPECT_EQ(PixelSizeOf(*placeholder_), c.pixels) << c.name;
    if (c.logged.empty()) {
      EXPECT_EQ(log_.lines, std::vector<std::wstring>{}) << c.name;
    } else {
      ASSERT_FALSE(log_.lines.empty()) << c.name;
      EXPECT_TRUE(log_.lines[0].starts_with(c.logged)) << c.name << "\n" << log_.Text();
      EXPECT_EQ(std::count(log_.lines.begin(), log_.lines.end(),
                           NotFoundLine(FramedPath(photo, "photo.png"))),
                0)
          << c.name;
    }
    // Holds for both outcomes: a framed file is gone once the picture is in the package, and a
    // failed job leaves none behind.
    EXPECT_TRUE(PrivateFolderEmpty()) << c.name;
    // Just the banded case passes: it has tags and was framed. The failing crop job has tags too,
    // but its picture is the unframed original.
    if (!c.tags.empty() && c.logged.empty()) {
      const std::filesystem::path placed = temp_.Root() / "placed.png";
      const std::string bytes = PictureBytes(*placeholder_);
      // The stream is a temporary, so it is flushed and closed at the end of this statement,
      // before PixelAt() reads the file.
      std::ofstream(placed, std::ios::binary)
          .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      // Row 2 lies in the top band, which must show the frame colour; (400, 200) is the centre of
      // the 800 x 400 file and must show the photo's #336699. Near() leaves room for small shifts
      // from scaling.
      const auto band = test::PixelAt(placed, 20, 2);
      const auto photoPixel = test::PixelAt(placed, 400, 200);
      ASSERT_TRUE(band && photoPixel) << c.name;
      EXPECT_TRUE(test::Near(*band, {255, 0, 0})) << c.name;
      EXPECT_TRUE(test::Near(*photoPixel, {0x33, 0x66, 0x99})) << c.name;
    }
  }
}

}  // namespace
}  // namespace vexslide_builder_photo_placement_test
