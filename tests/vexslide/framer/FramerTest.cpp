// The in-process framer: output sizes, scaling, bands with their text and graphic, the codes
// of refused jobs, and a large photo.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "vexslide/framer/FrameGeometry.h"
#include "vexslide/framer/ProcessImages.h"
#include "vexslide/support/FileBytes.h"
#include "vexslide/support/TestImages.h"

namespace vexslide_framer_framer_test {
namespace {

namespace fs = std::filesystem;

// The values of a one-image job in the form the generator writes.
struct JobValues {
  // Numbers and flags are kept as text so that a case can put in values that are no number or out
  // of range. The defaults make a job that frames without error once both paths are set.
  std::string in;
  std::string out;
  std::string width = "800";
  std::string height = "600";
  std::string strategy = "Crop";
  std::string includesFrame = "true";
  std::string frameColour = "255,0,0";
  std::string topPct = "4";
  std::string otherPct = "1";
  std::string graphic;
  std::string text = "SECRET";
};

// The value goes in as it is, without escaping, so a text with "&" or "<" would change the XML
// instead of being shown.
std::string Element(const std::string& name, const std::string& value) {
  return "<" + name + ">" + value + "</" + name + ">";
}

// Builds one image with four bands in the order top, bottom, left, right. That order matters to
// Edited, which changes the first match: a change to "LineMax" or "EllipseChar" reaches the top
// band only.
std::string ImageElement(const JobValues& v) {
  std::string image =
      "<Image>" + Element("ImageFilepathIn", v.in) + Element("ImageFilepathOut", v.out) +
      "<FilepathUsesImageName>0</FilepathUsesImageName>"
      "<WriteMode>Overwrite</WriteMode>" +
      Element("TargetWidth", v.width) + Element("TargetHeight", v.height) +
      Element("ScaleStrategy", v.strategy) + " <ScaleDirection>Always</ScaleDirection>" +
      Element("ScaleIncludesFrame", v.includesFrame) +
      "<DPI>72</DPI><BkgndColor>0,0,0</BkgndColor><Watermark />";
  // The top band is the only one with a text and a graphic. An empty graphic path, the default,
  // means a band without one.
  image += "<Frame><Location>Top</Location>" + Element("GraphicFilepathIn", v.graphic) +
           "<GraphicPosition>Right</GraphicPosition>" + Element("BkgndColor", v.frameColour) +
           "<LineMax>1</LineMax>" + Element("SizePct", v.topPct) +
           "<SizePxlMin>0</SizePxlMin><SizePxlMax>0</SizePxlMax>"
           "<TruncType>EllipseChar</TruncType>" +
           Element("Text", v.text) +
           "<MarginPct>10</MarginPct><TextColor>255,255,255</TextColor>"
           "<HorizOrientation>Center</HorizOrientation><VertOrientation>Center</VertOrientation>"
           "</Frame>";
  image += "<Frame><Location>Bottom</Location><GraphicPosition>None</GraphicPosition>" +
           Element("BkgndColor", v.frameColour) + "<LineMax>1</LineMax>" +
           Element("SizePct", v.otherPct) +
           "<SizePxlMin>0</SizePxlMin><SizePxlMax>0</SizePxlMax>"
           "<TruncType>EllipseChar</TruncType><MarginPct>0</MarginPct>"
           "<TextColor>255,255,255</TextColor><HorizOrientation>Center</HorizOrientation>"
           "<VertOrientation>Center</VertOrientation></Frame>";
  // The side bands leave out margin, text colour and orientation, so each job also checks that the
  // framer has defaults for them.
  for (const char* side : {"Left", "Right"}) {
    image += "<Frame>" + Element("Location", side) + Element("BkgndColor", v.frameColour) +
             "<LineMax>1</LineMax>" + Element("SizePct", v.otherPct) +
             "<SizePxlMin>0</SizePxlMin><SizePxlMax>0</SizePxlMax>"
             "<TruncType>EllipseChar</TruncType></Frame>";
  }
  return image + "</Image>";
}

// The comment, the schema attributes and the two flags are there for the framer to pass over. The
// encoding in the declaration is a piece of text that one test replaces.
std::string Wrap(const std::string& images) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><!-- framing job -->"
         "<Pictrane xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xsi:noNamespaceSchemaLocation=\"C:\\dev\\dev-trunk\\xml\\Pictrane.xsd\">"
         "<ShowProgress>false</ShowProgress><OpenExplorer>false</OpenExplorer><ImageList>" +
         images + "</ImageList></Pictrane>";
}

std::string Job(const JobValues& v) { return Wrap(ImageElement(v)); }

// The first occurrence of from replaced by to.
std::string Edited(std::string text, const std::string& from, const std::string& to) {
  // A text that is not found comes back unchanged, without a failure. Whoever changes the job's
  // wording has to change the searched strings too, or a case meant to be refused would run the
  // plain job.
  const auto at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The brightest grey value (0 to 255) in a rectangle of an image file; -1 when it cannot be read.
int BrightestIn(const fs::path& path, int x, int y, int width, int height) {
  const std::string crop = std::to_string(width) + "x" + std::to_string(height) + "+" +
                           std::to_string(x) + "+" + std::to_string(y);
  // The crop is written as size and offset, such as 180x16+300+4. The maximum comes as a share
  // from 0 to 1, so it is multiplied by 255, with .5 added to round when cut to a whole number.
  const test::ToolResult result =
      test::RunTool({"convert", path.string(), "-crop", crop, "+repage", "-colorspace", "Gray",
                     "-format", "%[fx:int(255*maxima+.5)]", "info:"});
  return result.status == 0 ? std::atoi(result.out.c_str()) : -1;
}

double DensityOf(const fs::path& path) {
  // Asking for pixels per inch makes the answers comparable between file kinds that store another
  // unit. A tool failure gives 0, which no test expects.
  const test::ToolResult result =
      test::RunTool({"identify", "-units", "PixelsPerInch", "-format", "%x", path.string()});
  return result.status == 0 ? std::atof(result.out.c_str()) : 0;
}

constexpr test::Rgb kRed{255, 0, 0};
constexpr test::Rgb kBlack{0, 0, 0};
constexpr test::Rgb kBlue{0, 0, 255};
constexpr test::Rgb kGreen{0, 128, 0};  // "green" to gm

class FramerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PYR_REQUIRE_TOOL(gm, "gm");
    PYR_REQUIRE_TOOL(convert, "convert");
    PYR_REQUIRE_TOOL(identify, "identify");
    gm_ = gm;
    // The folder has to exist before a job runs, because a missing output folder is answered with
    // a code of its own. Pictures go beside it in the tree root, so output and input can't
    // overwrite each other.
    out_ = tree_.Root() / "out";
    fs::create_directories(out_);
  }

  // A picture made once per test under the tree.
  fs::path Picture(const std::string& name, int width, int height, const char* colour,
                   const char* pattern = "plain") {
    const fs::path path = tree_.Root() / name;
    // EXPECT and not ASSERT, since an ASSERT can't be used in a function that returns a value. A
    // picture that couldn't be made is reported here and the test goes on with the path.
    EXPECT_TRUE(test::MakeTestImage(path, width, height, colour, pattern));
    return path;
  }

  JobValues Values(const fs::path& in, const std::string& outName = "framed.jpg") const {
    JobValues v;
    v.in = in.string();
    v.out = (out_ / outName).string();
    return v;
  }

  // Runs the job into the output folder and checks it comes back unchanged.
  std::int32_t Run(const std::string& job, const fs::path& folder = {}) {
    // The framer gets a copy it could write to, which is compared with the job afterwards. An
    // empty folder stands for out_, the place where Values puts its output.
    std::string text = job;
    const std::int32_t code = vex::PictraneInt_ProcessImages(text, folder.empty() ? out_ : folder);
    EXPECT_EQ(text, job);
    return code;
  }

  test::TempTree tree_;
  fs::path out_;
  std::string gm_;
};

void ExpectPixel(const fs::path& path, int x, int y, const test::Rgb& colour, const char* what) {
  // The ASSERT leaves only this helper, before the empty result would be read; the calling test
  // goes on. Colours are compared with a tolerance, which JPEG output needs.
  const auto pixel = test::PixelAt(path, x, y);
  ASSERT_TRUE(pixel.has_value()) << what;
  EXPECT_TRUE(test::Near(*pixel, colour))
      << what << " at " << x << "," << y << ": " << pixel->r << "," << pixel->g << "," << pixel->b;
}

// 800 x 600 with 4 % (24 px) at the top and 1 % below (6 px) and at the sides (8 px): each band
// in its colour, the picture in the rest.
TEST_F(FramerTest, CropFillsTheTargetWithBandsInTheirColour) {
  JobValues v = Values(Picture("in.png", 1000, 500, "green"));
  // White letters could otherwise lie on the point at (400, 12), where the band's red is read.
  v.text = "";
  ASSERT_EQ(Run(Job(v)), vex::kFramerOk);
  const fs::path out = out_ / "framed.jpg";
  EXPECT_EQ(test::IdentifySize(out), "800x600");
  // The picture area is x 8 to 791 and y 24 to 593. The points at 12 and 597 lie inside the top
  // and bottom bands, 3 and 796 inside the side bands, and the two corner points a few pixels
  // inside the picture, so a band one step too wide or too narrow is noticed.
  ExpectPixel(out, 400, 12, kRed, "top band");
  ExpectPixel(out, 400, 597, kRed, "bottom band");
  ExpectPixel(out, 3, 300, kRed, "left band");
  ExpectPixel(out, 796, 300, kRed, "right band");
  ExpectPixel(out, 12, 30, kGreen, "picture corner");
  ExpectPixel(out, 787, 590, kGreen, "picture corner");
}

// The job of an unclassified picture: no colour and bands of no size, so the picture is cut to
// the whole target.
TEST_F(FramerTest, BandsOfNoSizeNeedNoColour) {
  JobValues v = Values(Picture("in.png", 1000, 500, "green"));
  // An empty colour is refused on a band that has a size; here each share is 0, so it is never
  // needed. The text is still set and must not cause a failure either.
  v.frameColour = "";
  v.topPct = "0";
  v.otherPct = "0";
  ASSERT_EQ(Run(Job(v)), vex::kFramerOk);
  const fs::path out = out_ / "framed.jpg";
  EXPECT_EQ(test::IdentifySize(out), "800x600");
  ExpectPixel(out, 400, 2, kGreen, "top edge");
  ExpectPixel(out, 2, 300, kGreen, "left edge");
  ExpectPixel(out, 797, 597, kGreen, "bottom right corner");
}

TEST_F(FramerTest, BandsAreAddedAroundTheTargetWhenTheFrameIsNotIncluded) {
  JobValues v = Values(Picture("in.png", 400, 300, "green"));
  // The bands are still computed from the 800 x 600 target, but added outside it: 800 + 8 + 8 is
  // 816 and 600 + 24 + 6 is 630. The 400 x 300 picture is enlarged to the full target, which then
  // starts at (8, 24).
  v.includesFrame = "false";
  ASSERT_EQ(Run(Job(v)), vex::kFramerOk);
  const fs::path out = out_ / "framed.jpg";
  EXPECT_EQ(test::IdentifySize(out), "816x630");
  ExpectPixel(out, 10, 26, kGreen, "picture corner");
  ExpectPixel(out, 805, 621, kGreen, "picture corner");
  ExpectPixel(out, 810, 300, kRed, "right band");
}

// A picture of a red left half and a blue right half, twice as wide as the target's square.
TEST_F(FramerTest, CropKeepsTheMiddleOfThePicture) {
  const fs::path in = tree_.Root() / "halves.png";
  // Two pieces of 200 x 100 side by side make 400 x 100. The middle 100 columns are 150 to 249 and
  // the colours meet at 200, which is column 50 of the output. A cut from either end would show
  // one colour only.
  ASSERT_EQ(test::RunTool(
                {gm_, "convert", "-size", "200x100", "xc:red", "xc:blue", "+append", in.string()})
                .status,
            0);
  JobValues v = Values(in, "square.png");
  v.width = v.height = "100";
  v.topPct = v.otherPct = "0";
  ASSERT_EQ(Run(Job(v)), vex::kFramerOk);
  const fs::path out = out_ / "square.png";
  EXPECT_EQ(test::IdentifySize(out), "100x100");
  ExpectPixel(out, 5, 50, kRed, "left of the middle");
  ExpectPixel(out, 94, 50, kBlue, "right of the middle");
}

struct PlacementCase {
  const char* name;
  const char* strategy;
  int width, height;       // of the green input
  int insideX, insideY;    // a point the picture covers
  int outsideX, outsideY;  // a point of the image background (black)
};

// Image area 784 x 570 at (8, 24).
TEST_F(FramerTest, ResizeAndNoneCentreThePictureOnTheBackground) {
  // Resize takes the smaller ratio: for 400 x 100 in the area these are 1.96 and 5.7, so 784 x 196
  // with 187 rows free above and below. None keeps 100 x 100 and only centres it. The black comes
  // from the image's own background colour, not from the bands' red.
  const PlacementCase cases[] = {
      // 784 x 196 from y 211 to 407
      {"resize_wide", "Resize", 400, 100, 400, 300, 400, 100},
      // 285 x 570 from x 257 to 542
      {"resize_tall", "Resize", 100, 200, 400, 300, 200, 300},
      // 100 x 100 from (350, 259)
      {"none_small", "None", 100, 100, 400, 309, 340, 309},
  };
  for (const PlacementCase& c : cases) {
    JobValues v = Values(Picture(std::string(c.name) + ".png", c.width, c.height, "green"));
    v.strategy = c.strategy;
    v.text = "";
    ASSERT_EQ(Run(Job(v)), vex::kFramerOk) << c.name;
    const fs::path out = out_ / "framed.jpg";
    EXPECT_EQ(test::IdentifySize(out), "800x600") << c.name;
    ExpectPixel(out, c.insideX, c.insideY, kGreen, c.name);
    ExpectPixel(out, c.outsideX, c.outsideY, kBlack, c.name);
  }
}

TEST_F(FramerTest, NoneCutsALargerPictureToTheArea) {
  const fs::path in = tree_.Root() / "halves.png";
  // The joined picture is 200 x 50 and the area 100 x 50. Nothing is scaled, so columns 50 to 149
  // remain, with red and blue meeting in the middle. A scaled picture would not fill the height
  // and would leave background at the ends.
  ASSERT_EQ(test::RunTool(
                {gm_, "convert", "-size", "100x50", "xc:red", "xc:blue", "+append", in.string()})
                .status,
            0);
  JobValues v = Values(in, "cut.png");
  v.width = "100";
  v.height = "50";
  v.strategy = "None";
  v.topPct = v.otherPct = "0";
  ASSERT_EQ(Run(Job(v)), vex::kFramerOk);
  const fs::path out = out_ / "cut.png";
  EXPECT_EQ(test::IdentifySize(out), "100x50");
  ExpectPixel(out, 2, 25, kRed, "left end");
  ExpectPixel(out, 97, 25, kBlue, "right end");
}

// Top band 24 px, margins 2 px: the graphic is 20 x 20 from x 778; the text is centred in the
// room left of it.
TEST_F(FramerTest, TopBandCarriesWhiteTextAndTheGraphicAtItsRightEnd) {
  const fs::path in = Picture("in.png", 800, 600, "green");
  const fs::path graphic = Picture("graphic.png", 50, 50, "blue");
  // The 300 letters are far too wide for the band, so the second case shows that the cut text
  // stops before the graphic and doesn't paint over it.
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"short", "SECRET"},
      {"cut", std::string(300, 'W')},
  };
  for (const auto& c : cases) {
    JobValues v = Values(in);
    v.graphic = graphic.string();
    v.text = c.text;
    ASSERT_EQ(Run(Job(v)), vex::kFramerOk) << c.name;
    const fs::path out = out_ / "framed.jpg";
    // The rectangle covers x 300 to 479 and y 4 to 19, the middle of the band, where centred text
    // must leave nearly white pixels. The point (788, 12) is the centre of the graphic.
    EXPECT_GE(BrightestIn(out, 300, 4, 180, 16), 230) << c.name;
    ExpectPixel(out, 788, 12, kBlue, c.name);
    ExpectPixel(out, 400, 597, kRed, c.name);
  }
  JobValues plain = Values(in);
  plain.text = "";
  ASSERT_EQ(Run(Job(plain)), vex::kFramerOk);
  // Red alone turns into a dark grey, so a value under 150 means no letter was drawn. This shows
  // that the bright value above comes from the text.
  EXPECT_LT(BrightestIn(out_ / "framed.jpg", 300, 4, 180, 16), 150) << "no text, no white";
}

// A 60 px top band with 6 px margins: the text needs two lines of 24 px.
TEST_F(FramerTest, UncutTextWrapsOntoTheBandsLines) {
  JobValues v = Values(Picture("in.png", 800, 600, "green"));
  v.topPct = "10";
  v.text = "Photographs of the scene taken on the second day of the survey, north side of the road";
  // Only the top band loses its cut, being the first match. With one line the text is refused
  // rather than shortened; the same job with two lines is accepted, so the line limit alone makes
  // the difference.
  const std::string uncut = Edited(Job(v), ">EllipseChar<", ">None<");
  EXPECT_EQ(Run(uncut), vex::kFramerTextTooLong);
  ASSERT_EQ(Run(Edited(uncut, "<LineMax>1</LineMax>", "<LineMax>2</LineMax>")), vex::kFramerOk);
  const fs::path out = out_ / "framed.jpg";
  // Inside the margins the lines take y 6 to 29 and 30 to 53. The strips at 8 to 13 and 44 to 49
  // each touch one line only, so text on a single centred line would fail.
  EXPECT_GE(BrightestIn(out, 200, 8, 400, 6), 230) << "first line";
  EXPECT_GE(BrightestIn(out, 200, 44, 400, 6), 230) << "second line";
}

TEST_F(FramerTest, AnyBandMayCarryText) {
  JobValues v = Values(Picture("in.png", 800, 600, "green"));
  v.otherPct = "10";  // 80 px side bands
  v.text = "";
  // The generated side bands have no text element, so one is put in behind the left band's
  // location. The right band stays without and serves as the comparison.
  std::string job = Edited(Job(v), "<Location>Left</Location>",
                           "<Location>Left</Location><Text>LEFT SIDE</Text>");
  ASSERT_EQ(Run(job), vex::kFramerOk);
  const fs::path out = out_ / "framed.jpg";
  EXPECT_GE(BrightestIn(out, 10, 200, 60, 200), 230) << "left band";
  EXPECT_LT(BrightestIn(out, 730, 200, 60, 200), 150) << "right band";
}

TEST_F(FramerTest, WritesEachKindWithItsResolution) {
  const fs::path in = Picture("in.png", 300, 200, "green");
  // The file kind follows the extension, in capitals as well. The 150 x 100 target is small enough
  // that (75, 50) is well inside the picture for each kind.
  for (const char* name : {"a.jpg", "b.JPEG", "c.png", "d.bmp", "e.tif", "f.tiff"}) {
    JobValues v = Values(in, name);
    v.width = "150";
    v.height = "100";
    ASSERT_EQ(Run(Edited(Job(v), "<DPI>72</DPI>", "<DPI>150</DPI>")), vex::kFramerOk) << name;
    EXPECT_EQ(test::IdentifySize(out_ / name), "150x100") << name;
    ExpectPixel(out_ / name, 75, 50, kGreen, name);
    // Some kinds can't store 150 exactly. PNG keeps whole pixels per metre, so 5905.5 becomes 5906
    // and reads back as about 150.01.
    EXPECT_NEAR(DensityOf(out_ / name), 150, 0.5) << name;
  }
}

TEST_F(FramerTest, ImagesRunInOrderUntilOneFails) {
  const fs::path in = Picture("in.png", 300, 200, "green");
  JobValues first = Values(in, "first.png");
  JobValues missing = Values(tree_.Root() / "missing.png", "second.png");
  JobValues third = Values(in, "third.png");
  // The job's answer is the code of the image that failed. What was written before it stays on
  // disk, and the images after it are not tried, although the third would frame without error.
  EXPECT_EQ(Run(Wrap(ImageElement(first) + ImageElement(missing) + ImageElement(third))),
            vex::kFramerInvalidImage);
  EXPECT_TRUE(fs::exists(out_ / "first.png"));
  EXPECT_FALSE(fs::exists(out_ / "second.png"));
  EXPECT_FALSE(fs::exists(out_ / "third.png"));
}

// The two changes work at different stages: values is applied to the fields before the XML is
// built, text to the finished job. Either may be empty, and a case may use both.
struct CodeCase {
  const char* name;
  std::int32_t code;
  // Changes the values or the job text of a job that frames fine.
  std::function<void(JobValues&)> values;
  std::function<std::string(std::string)> text{};
};

TEST_F(FramerTest, RefusedJobsAnswerTheirCode) {
  const fs::path root = tree_.Root();
  const fs::path good = Picture("in.png", 40, 30, "green");
  const fs::path notPicture = fs::path(tree_.WriteFile("notes.png", "no picture here"));
  // Things that exist under a picture's name but are no regular file, and a link that leads back
  // to the output folder. Opening a FIFO with no writer normally blocks, so a framer that simply
  // opened it would hang here instead of giving a code.
  fs::create_directories(root / "folder.png");
  fs::create_directories(root / "elsewhere");
  fs::create_directory_symlink(out_, root / "link");
  ASSERT_EQ(::mkfifo((root / "fifo.png").c_str(), 0600), 0);
  const auto replace = [](std::string from, std::string to) {
    return [from, to](std::string job) { return Edited(job, from, to); };
  };
  // The target is 40 x 30, so shares are small: 4 % of 30 is 1.2, a top band of 1 pixel, enough to
  // need a colour. 99 % is 29.7, rounded to all 30 rows, which leaves no picture. The output paths
  // through ".." and through the link lead to the right folder in the end and are refused all the
  // same. Names are compared exactly, with case and blanks.
  const CodeCase cases[] = {
      {"no_xml", vex::kFramerBadJob, {}, [](std::string) { return std::string("not a job"); }},
      {"other_root", vex::kFramerBadJob, {}, [](std::string) { return std::string("<Job/>"); }},
      {"no_images", vex::kFramerBadJob, {}, [](std::string) { return Wrap(""); }},
      {"no_input_path", vex::kFramerBadJob, [](JobValues& v) { v.in = ""; }},
      {"no_output_path", vex::kFramerBadJob, [](JobValues& v) { v.out = ""; }},
      {"width_zero", vex::kFramerBadValue, [](JobValues& v) { v.width = "0"; }},
      {"width_too_large", vex::kFramerBadValue, [](JobValues& v) { v.width = "20001"; }},
      {"height_no_number", vex::kFramerBadValue, [](JobValues& v) { v.height = "tall"; }},
      {"strategy", vex::kFramerBadValue, [](JobValues& v) { v.strategy = "Stretch"; }},
      {"strategy_case", vex::kFramerBadValue, [](JobValues& v) { v.strategy = "crop"; }},
      {"strategy_padded", vex::kFramerBadValue, [](JobValues& v) { v.strategy = "\n Crop \n"; }},
      {"location_padded", vex::kFramerBadValue, {}, replace("<Location>Left<", "<Location> Left<")},
      {"band_share", vex::kFramerBadValue, [](JobValues& v) { v.topPct = "150"; }},
      {"bands_fill_all", vex::kFramerBadValue, [](JobValues& v) { v.topPct = "99"; }},
      {"location", vex::kFramerBadValue, {}, replace("<Location>Left<", "<Location>Middle<")},
      {"write_mode", vex::kFramerBadValue, {}, replace(">Overwrite<", ">Append<")},
      {"no_target_height",
       vex::kFramerBadValue,
       {},
       replace("<TargetHeight>30</TargetHeight>", "")},
      {"watermark",
       vex::kFramerBadValue,
       {},
       replace("<Watermark />", "<Watermark>logo</Watermark>")},
      {"input_missing", vex::kFramerInvalidImage,
       [&](JobValues& v) { v.in = (root / "gone.png").string(); }},
      {"input_no_picture", vex::kFramerInvalidImage,
       [&](JobValues& v) { v.in = notPicture.string(); }},
      {"input_folder", vex::kFramerStreamError,
       [&](JobValues& v) { v.in = (root / "folder.png").string(); }},
      {"input_fifo", vex::kFramerStreamError,
       [&](JobValues& v) { v.in = (root / "fifo.png").string(); }},
      {"graphic_missing", vex::kFramerInvalidGraphic,
       [&](JobValues& v) { v.graphic = (root / "gone.png").string(); }},
      {"graphic_no_picture", vex::kFramerInvalidGraphic,
       [&](JobValues& v) { v.graphic = notPicture.string(); }},
      {"graphic_folder", vex::kFramerInvalidGraphic,
       [&](JobValues& v) { v.graphic = (root / "folder.png").string(); }},
      {"graphic_fifo", vex::kFramerInvalidGraphic,
       [&](JobValues& v) { v.graphic = (root / "fifo.png").string(); }},
      {"colour_two_parts", vex::kFramerInvalidRgb, [](JobValues& v) { v.frameColour = "255,0"; }},
      {"colour_past_255", vex::kFramerInvalidRgb, [](JobValues& v) { v.frameColour = "256,0,0"; }},
      {"colour_name", vex::kFramerInvalidRgb, [](JobValues& v) { v.frameColour = "red"; }},
      {"colour_empty_on_a_band", vex::kFramerInvalidRgb, [](JobValues& v) { v.frameColour = ""; }},
      {"text_may_not_be_cut", vex::kFramerTextTooLong,
       [](JobValues& v) { v.text = std::string(200, 'W'); }, replace(">EllipseChar<", ">None<")},
      {"output_folder_missing", vex::kFramerStreamCreate,
       [&](JobValues& v) { v.out = (out_ / "gone" / "a.jpg").string(); }},
      {"output_kind", vex::kFramerWriteError,
       [&](JobValues& v) { v.out = (out_ / "a.gif").string(); }},
      {"output_elsewhere", vex::kFramerWriteError,
       [&](JobValues& v) { v.out = (root / "elsewhere" / "a.jpg").string(); }},
      {"output_up_and_back", vex::kFramerWriteError,
       [&](JobValues& v) { v.out = (out_ / ".." / "out" / "a.jpg").string(); }},
      {"output_through_link", vex::kFramerWriteError,
       [&](JobValues& v) { v.out = (root / "link" / "a.jpg").string(); }},
      {"output_subfolder", vex::kFramerWriteError,
       [&](JobValues& v) { v.out = (out_ / "sub" / "a.jpg").string(); }},
  };
  for (const CodeCase& c : cases) {
    JobValues v = Values(good, "refused.jpg");
    // Set before the case's own change, so that a case can override them. The case without a
    // target height searches for the value 30 and depends on it.
    v.width = "40";
    v.height = "30";
    if (c.values) c.values(v);
    const std::string job = c.text ? c.text(Job(v)) : Job(v);
    // The folder given for a missing output folder is that folder itself.
    const bool missingFolder = std::string(c.name) == "output_folder_missing";
    // With that folder given, the output path does lie directly in it, so the answer is about the
    // file that can't be created and not about a path outside the folder.
    EXPECT_EQ(Run(job, missingFolder ? out_ / "gone" : fs::path()), c.code) << c.name;
    EXPECT_FALSE(fs::exists(out_ / "refused.jpg")) << c.name;
    fs::remove(out_ / "refused.jpg");  // so that one wrong answer fails only its own case
  }
}

// The job is UTF-8 whatever its declaration names: the path of "café.png" stays that path.
TEST_F(FramerTest, JobIsReadAsUtf8WhateverItsDeclarationSays) {
  // The job carries the accented letter as two bytes, C3 A9. Read as Latin-1 they would become two
  // characters, the path would name no file and the answer would be an invalid image.
  const fs::path in = Picture("caf\xC3\xA9.png", 40, 30, "green");
  for (const char* encoding : {"utf-8", "ISO-8859-1", "windows-1252", "latin1"}) {
    JobValues v = Values(in, "accent.png");
    v.width = "40";
    v.height = "30";
    const std::string job =
        Edited(Job(v), "encoding=\"utf-8\"", std::string("encoding=\"") + encoding + "\"");
    EXPECT_EQ(Run(job), vex::kFramerOk) << encoding;
    EXPECT_TRUE(fs::exists(out_ / "accent.png")) << encoding;
    // Removed so that the next encoding has to write the file itself.
    fs::remove(out_ / "accent.png");
  }
}

// Whether a file's header shows what a graphic fixture is meant to be.
bool PngColourType(const std::string& bytes, int type) {
  // The colour type is the byte at offset 25: 8 bytes of signature, 8 of chunk length and name, 4
  // each of width and height, and one of bit depth come before it. The size check keeps a shorter
  // file from being read past its end.
  return bytes.size() > 25 && static_cast<unsigned char>(bytes[25]) == type;
}

bool HasTransparency(const std::string& bytes) {
  if (bytes.starts_with("GIF")) {
    // The byte after these three holds flags, and its lowest bit says that one palette entry is
    // transparent. A PNG with a palette does it with a tRNS chunk instead.
    const auto control = bytes.find("\x21\xF9\x04");  // graphic control extension
    return control != std::string::npos && control + 3 < bytes.size() &&
           (bytes[control + 3] & 1) != 0;
  }
  return PngColourType(bytes, 3) && bytes.find("tRNS") != std::string::npos;
}

// Graphics of each kind with a transparent left half and a black right half: the band's red
// shows through the left half. The 20 x 20 graphic lies from (778, 2). (convert, as gm writes
// no palette PNG with a transparent entry.)
TEST_F(FramerTest, BandGraphicsKeepTheirTransparencyWhateverTheirKind) {
  const fs::path in = Picture("in.png", 800, 600, "green");
  // A 40 x 40 graphic is shrunk to 20 x 20, so the transparent half covers x 778 to 787 and the
  // black one 788 to 797. The points at 781 and 794 keep clear of the blurred edge between them.
  const struct {
    const char* name;
    const char* prefix;  // the output format convert is told
    const char* file;
    std::vector<std::string> options;  // before the output name
    std::function<bool(const std::string&)> isKind;
  } cases[] = {
      {"rgba_png",
       "PNG32:",
       "rgba.png",
       {},
       [](const std::string& b) { return PngColourType(b, 6); }},
      {"palette_png_with_trns", "PNG8:", "palette.png", {}, HasTransparency},
      {"grey_alpha_png",
       "",
       "grey.png",
       {"-define", "png:color-type=4", "-depth", "8"},
       [](const std::string& b) { return PngColourType(b, 4); }},
      {"transparent_gif", "", "clear.gif", {}, HasTransparency},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"convert",  "-size",   "20x40", "xc:none",
                                     "xc:black", "+append", "-strip"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const fs::path graphic = tree_.Root() / c.file;
    args.push_back(c.prefix + graphic.string());
    ASSERT_EQ(test::RunTool(args).status, 0) << c.name;
    // Checks the tool's output before it is used. If convert wrote another colour type, the case
    // would pass without having tried the kind it is named after.
    ASSERT_TRUE(c.isKind(test::ReadAll(graphic))) << c.name << ": not the kind meant";
    JobValues v = Values(in, "framed.png");
    v.graphic = graphic.string();
    v.text = "";
    ASSERT_EQ(Run(Job(v)), vex::kFramerOk) << c.name;
    ExpectPixel(out_ / "framed.png", 781, 12, kRed, c.name);
    ExpectPixel(out_ / "framed.png", 794, 12, kBlack, c.name);
  }
}

TEST_F(FramerTest, UnreadableInputIsAStreamError) {
  // The mode set below doesn't stop root from reading, so the framer would succeed and the test
  // would fail for no fault of its own.
  if (test::RunningAsRoot()) GTEST_SKIP() << "root reads every file";
  const fs::path in = Picture("locked.png", 40, 30, "green");
  ASSERT_EQ(::chmod(in.c_str(), 0), 0);
  // A file that is there but can't be opened has another code than one that is missing, which
  // counts as an invalid image.
  EXPECT_EQ(Run(Job(Values(in))), vex::kFramerStreamError);
}

TEST_F(FramerTest, FramesALargePhotoQuickly) {
  const fs::path in = tree_.Root() / "photo.jpg";
  // 24 million pixels, made before the clock starts, so the time covers the framing only: reading,
  // scaling and writing.
  ASSERT_EQ(test::RunTool({gm_, "convert", "-size", "6000x4000", "gradient:navy-white", "-quality",
                           "90", in.string()})
                .status,
            0);
  JobValues v = Values(in);
  v.height = "533";
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(Run(Job(v)), vex::kFramerOk);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(test::IdentifySize(out_ / "framed.jpg"), "800x533");
  // A limit on elapsed time, so a heavily loaded machine can exceed it without any change in the
  // framer.
  EXPECT_LT(seconds, 2.0);
}

struct GeometryCase {
  const char* name;
  int width, height;
  bool included;
  double topPct;
  int topMin, topMax;
  double leftPct;
  int outWidth, outHeight;
  vex::PixelRect area;
};

TEST(FrameGeometryTest, BandSizesRoundAndKeepTheirLimits) {
  // Each row's top share is taken of the height: 4 % of 600 is 24. A minimum of 20 lifts 6 to 20,
  // a maximum of 30 lowers 300 to 30, and 0 means no limit. In the last row the bands are added
  // outside: 10 rows above and 5 columns at each side turn 100 x 100 into 110 x 110. There is no
  // bottom band, so the area reaches the lower edge.
  const GeometryCase cases[] = {
      {"shares", 800, 600, true, 4, 0, 0, 1, 800, 600, {8, 24, 784, 576}},
      {"half_to_even", 800, 50, true, 5, 0, 0, 0, 800, 50, {0, 2, 800, 48}},  // 2.5 -> 2
      {"minimum", 800, 600, true, 1, 20, 0, 0, 800, 600, {0, 20, 800, 580}},
      {"maximum", 800, 600, true, 50, 0, 30, 0, 800, 600, {0, 30, 800, 570}},
      {"added", 100, 100, false, 10, 0, 0, 5, 110, 110, {5, 10, 100, 100}},
  };
  for (const GeometryCase& c : cases) {
    vex::ImageSettings settings;
    settings.targetWidth = c.width;
    settings.targetHeight = c.height;
    settings.scaleIncludesFrame = c.included;
    // The side is not set here; the test counts on a new band being a top band.
    vex::BandSettings top;
    top.sizePct = c.topPct;
    top.sizePxlMin = c.topMin;
    top.sizePxlMax = c.topMax;
    vex::BandSettings left;
    left.side = vex::BandSide::kLeft;
    left.sizePct = c.leftPct;
    vex::BandSettings right = left;
    right.side = vex::BandSide::kRight;
    // The order fixes the indexes used below: 0 is the top band, 1 the left and 2 the right.
    settings.bands = {top, left, right};
    vex::FrameGeometry g;
    ASSERT_TRUE(vex::LayOutFrame(settings, g)) << c.name;
    EXPECT_EQ(g.width, c.outWidth) << c.name;
    EXPECT_EQ(g.height, c.outHeight) << c.name;
    EXPECT_EQ(g.imageArea.x, c.area.x) << c.name;
    EXPECT_EQ(g.imageArea.y, c.area.y) << c.name;
    EXPECT_EQ(g.imageArea.width, c.area.width) << c.name;
    EXPECT_EQ(g.imageArea.height, c.area.height) << c.name;
    // The side bands span the height below the top band.
    EXPECT_EQ(g.bands[1].y, c.area.y) << c.name;
    EXPECT_EQ(g.bands[2].x, c.area.x + c.area.width) << c.name;
  }
}

// The cut is a rectangle within the scaled picture, and atX and atY say where that cut piece goes
// within the area.
struct PlaceCase {
  const char* name;
  vex::ScaleStrategy strategy;
  int pictureWidth, pictureHeight, areaWidth, areaHeight;
  int scaledWidth, scaledHeight;
  vex::PixelRect cut;
  int atX, atY;
};

TEST(FrameGeometryTest, PicturesCoverFitOrKeepTheirSize) {
  using vex::ScaleStrategy;
  // Crop takes the larger ratio: 784 / 6000 gives 784 x 522.7, so 523 rows, of which 16 are too
  // many and 8 go at the top. Resize takes the smaller: 507 / 4000 gives 760.5, rounded to the
  // even 760, and the 24 free columns are split into 12 and 12. The last row needs both: 300
  // columns are cut to the middle 100, and 100 rows are centred in 200.
  const PlaceCase cases[] = {
      {"crop_wide", ScaleStrategy::kCrop, 6000, 4000, 784, 507, 784, 523, {0, 8, 784, 507}, 0, 0},
      {"crop_tall", ScaleStrategy::kCrop, 100, 400, 100, 100, 100, 400, {0, 150, 100, 100}, 0, 0},
      {"resize_wide",
       ScaleStrategy::kResize,
       6000,
       4000,
       784,
       507,
       760,
       507,
       {0, 0, 760, 507},
       12,
       0},
      {"resize_up", ScaleStrategy::kResize, 10, 10, 300, 200, 200, 200, {0, 0, 200, 200}, 50, 0},
      {"none_larger",
       ScaleStrategy::kNone,
       300,
       100,
       100,
       200,
       300,
       100,
       {100, 0, 100, 100},
       0,
       50},
  };
  for (const PlaceCase& c : cases) {
    const vex::PicturePlacement p =
        vex::PlacePicture(c.strategy, c.pictureWidth, c.pictureHeight, c.areaWidth, c.areaHeight);
    EXPECT_EQ(p.scaledWidth, c.scaledWidth) << c.name;
    EXPECT_EQ(p.scaledHeight, c.scaledHeight) << c.name;
    EXPECT_EQ(p.cut.x, c.cut.x) << c.name;
    EXPECT_EQ(p.cut.y, c.cut.y) << c.name;
    EXPECT_EQ(p.cut.width, c.cut.width) << c.name;
    EXPECT_EQ(p.cut.height, c.cut.height) << c.name;
    EXPECT_EQ(p.atX, c.atX) << c.name;
    EXPECT_EQ(p.atY, c.atY) << c.name;
  }
}

}  // namespace
}  // namespace vexslide_framer_framer_test
