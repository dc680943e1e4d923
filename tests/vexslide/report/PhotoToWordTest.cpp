// The photo placement on a report page: the frame colour by class and by the cardinal
// classification (from the placeholder's alternative text or remembered for the photo), the
// top band sizes written with a decimal point, the framed image's geometry, the unframed photo
// fitted, photos without size, failed insertions, broken records, zero-size placeholders
// completed from the photo, crop cuts without size, and the framed file removed.
#include "vexslide/report/PhotoToWord.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <locale>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "vexslide/ooxml/Application.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/ooxml/WordDocument.h"
#include "vexslide/ooxml/WordShape.h"
#include "vexslide/ooxml/WordShapes.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/support/DocxFixture.h"
#include "vexslide/support/DrawingFixture.h"
#include "vexslide/support/FailureOf.h"
#include "vexslide/support/RecordingLog.h"
#include "vexslide/support/ReportRecords.h"
#include "vexslide/support/TestImages.h"

namespace vexslide_report_photo_to_word_test {
namespace {

using Box = test::DrawingBox;
using test::BoxOf;

const std::wstring kD = L"\u00b6";
// Left, top, width, height. Its ratio of 2 differs from the 1.5 of a 600 x 400 photo, so fitting,
// cropping and plain stretching would each give another box.
const Box kBox = {10, 20, 200, 100};

// Tokens of the settings the placement gives the job; not a job the framer runs, so the job
// text comes back as the first log line with the values in place.
constexpr std::string_view kSettingsJob =
    "T=Frame_Text|C=Frame_BkgndColor|S=TopFrame_SizePct|B=BottomFrame_SizePct|"
    "W=Image_TargetWidth|H=Image_TargetHeight";
// The same device for the three paths. The framer cannot run this either, so the log shows which
// paths were put in.
constexpr std::string_view kFilesJob =
    "I=Image_ImageFilepathIn|O=Image_ImageFilepathOut|G=Frame_GraphicFilepathIn";

// A job of the framer's own form with a top band, a bottom band and the given strategy.
std::string FramingJob(std::string_view strategy) {
  // The part both bands share. It is pasted after the text or the size of a Frame element, so it
  // must hold whole elements and leave Frame open.
  const std::string band =
      "<LineMax>1</LineMax><SizePxlMin>0</SizePxlMin><SizePxlMax>0</SizePxlMax>"
      "<TruncType>EllipseChar</TruncType><MarginPct>0</MarginPct>"
      "<TextColor>255,255,255</TextColor><HorizOrientation>Center</HorizOrientation>"
      "<VertOrientation>Center</VertOrientation>";
  // The names such as Image_TargetWidth are tokens that the placement replaces before the job
  // runs. Frame_BkgndColor stands in both bands, which therefore get one colour, while the two
  // size tokens differ. The job's own background is black, so a probed pixel in the frame colour
  // comes from a band and not from the background.
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><Pictrane><ShowProgress>false</ShowProgress>"
         "<OpenExplorer>false</OpenExplorer><ImageList><Image>"
         "<ImageFilepathIn>Image_ImageFilepathIn</ImageFilepathIn>"
         "<ImageFilepathOut>Image_ImageFilepathOut</ImageFilepathOut>"
         "<FilepathUsesImageName>0</FilepathUsesImageName><WriteMode>Overwrite</WriteMode>"
         "<TargetWidth>Image_TargetWidth</TargetWidth>"
         "<TargetHeight>Image_TargetHeight</TargetHeight><ScaleStrategy>" +
         std::string(strategy) +
         "</ScaleStrategy><ScaleDirection>Always</ScaleDirection>"
         "<ScaleIncludesFrame>true</ScaleIncludesFrame><DPI>72</DPI><BkgndColor>0,0,0</BkgndColor>"
         "<Frame><Location>Top</Location><GraphicFilepathIn>Frame_GraphicFilepathIn"
         "</GraphicFilepathIn><GraphicPosition>Right</GraphicPosition>"
         "<BkgndColor>Frame_BkgndColor</BkgndColor><SizePct>TopFrame_SizePct</SizePct>"
         "<Text>Frame_Text</Text>" +
         band +
         "</Frame><Frame><Location>Bottom</Location><GraphicPosition>None</GraphicPosition>"
         "<BkgndColor>Frame_BkgndColor</BkgndColor><SizePct>BottomFrame_SizePct</SizePct>" +
         band + "</Frame></Image></ImageList></Pictrane>";
}

// Numbers written through a stream come out with a decimal comma.
struct CommaPoint : std::numpunct<wchar_t> {
  wchar_t do_decimal_point() const override { return L','; }
};
// A locale holds one numpunct facet per character type, so without this twin narrow streams would
// go on writing a point.
struct CommaPointNarrow : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

// Fixture around one call of AddPhotoToWord. A test saves a record with AddPhoto, which returns
// the photo's number, opens a page with Page, passes the number to Place, and then reads the
// result through Picture and log_. Page has to come before Place and Picture, because both
// dereference doc_, which is null until then.
class PhotoToWordTest : public ::testing::Test {
 protected:
  // ResetStore uses temp_, store_ and log_, which are built by the time the constructor body runs.
  PhotoToWordTest() : app_(vex::Application::Create()) { ResetStore(); }

  // Called for each case of most tables, so that photo numbers start at 1 again and remembered
  // frame colours do not leak into the next case. The three colours differ, so the settings line
  // shows which level was chosen. The open document, the application and files in temp_ are left
  // as they are.
  void ResetStore() {
    store_ = vex::FormItemInfoCls();
    store_.SetDelimiter(kD);
    store_.SetTemplatePath(temp_.MakeDir("templates"));
    store_.SetUnclassColor(L"1,1,1");
    store_.SetConfidentialColor(L"2,2,2");
    store_.SetSecretColor(L"3,3,3");
    // Many checks read the first line of the log or compare the whole of it, so lines of an
    // earlier case must not remain.
    log_.lines.clear();
  }

  // A gm picture under temp; empty when gm fails.
  std::wstring Image(const std::string& name, int width, int height,
                     std::string_view colour = "#336699") {
    return test::PictureFile(temp_, name, width, height, colour);
  }

  // The sizes go into the record as text and are independent of the file: the path may name a file
  // of another size or none. The default guid G-1 is the key under which the cardinal test expects
  // a colour to be remembered.
  std::int16_t AddPhoto(int width, int height, const std::wstring& path,
                        const std::wstring& cls = L"SECRET", const std::wstring& guid = L"G-1") {
    return test::SaveReportPhoto(
        store_, {std::to_wstring(width), std::to_wstring(height), path, cls, guid, {}});
  }

  // A page holding the placeholder "Photo" with that box, job text and alternative text.
  vex::word::Shape& Page(const Box& box, std::string_view text, const std::wstring& alt = {}) {
    // Assigning doc_ destroys the document of the previous case, so shapes obtained from it must
    // not be used after this line. The returned reference likewise lasts no longer than the new
    // document.
    doc_ = test::OpenFixture(
        *app_, test::DocxFixture().Body(test::Para("Page") + test::TextBoxPara("Photo", 1, box.left,
                                                                               box.top, box.width,
                                                                               box.height, text)));
    vex::word::Shape& placeholder = doc_->GetShapes().Item(L"Photo");
    if (!alt.empty()) placeholder.SetAlternativeText(alt);
    return placeholder;
  }

  // The placeholder is looked up by name at the call. A placement that gets as far as the
  // insertion deletes it, so a further Place needs a fresh Page first.
  bool Place(std::int16_t photo) {
    return vex::AddPhotoToWord(store_, log_, *doc_, doc_->GetShapes().Item(L"Photo"), photo);
  }

  // The first picture of the document, or null when there is none, which is how the tests show
  // that nothing was inserted.
  vex::word::Shape* Picture() {
    const std::vector<vex::word::Shape*> pictures = test::PicturesOf(*doc_);
    return pictures.empty() ? nullptr : pictures.front();
  }

  // The name the framed image is to be written under: the photo's number directly before the file
  // name, so photo 3 from img.jpg gives 3img.jpg. The number keeps photos with equal file names
  // apart.
  std::wstring OutputPath(std::int16_t photo, const std::string& name) const {
    return fw::FromPosixPath(app_->PrivateFolder()) + L"/" + std::to_wstring(photo) +
           fw::Utf8ToWide(name);
  }
  // The line logged when the output file is to be removed but was not written. It is compared as a
  // whole, so the trailing number counts as well.
  static std::wstring NotFoundLine(const std::wstring& path) {
    return L"FormItemInfoCls::AddPhotoToWord - 1001 (vexslide) File not found: " + path + L" 2";
  }
  // Shows that the framed file is gone after the placement. The call throws if the folder itself
  // does not exist, so a missing folder does not pass as an empty one.
  bool PrivateFolderEmpty() const { return std::filesystem::is_empty(app_->PrivateFolder()); }

  // The order of these members matters at the end of a test: they are destroyed from the last to
  // the first, so the document goes before the application that opened it and the temp tree goes
  // last.
  test::TempTree temp_;
  std::unique_ptr<vex::Application> app_;
  vex::FormItemInfoCls store_;
  test::RecordingLog log_;
  std::unique_ptr<vex::word::Document> doc_;
};

// The settings job cannot be run, so one call shows two things: the chosen colour in the first log
// line, and the fallback to the unframed photo. The fallback needs a real picture file, hence the
// tools.
TEST_F(PhotoToWordTest, TheFrameColourFollowsTheFirstLevelFoundInTheClass) {
  PYR_REQUIRE_TOOL(gm, "gm");
  PYR_REQUIRE_TOOL(identify, "identify");
  const std::wstring path = Image("photo.png", 600, 400);
  ASSERT_FALSE(path.empty());
  struct Case {
    const wchar_t* cls;
    const wchar_t* colour;
  };
  // Upper and lower case both match. A class that holds none of the three levels gets a fixed red,
  // written with blanks after the commas, unlike the stored colours, which come back as they were
  // set.
  const Case cases[] = {
      {L"Unclassified//FOUO", L"1,1,1"},
      {L"TOP SECRET", L"3,3,3"},
      {L"Secret and Confidential", L"2,2,2"},  // the confidential pattern is tried first
      {L"RESTRICTED", L"255, 0, 0"},
  };
  for (const Case& c : cases) {
    ResetStore();
    const std::int16_t photo = AddPhoto(600, 400, path, c.cls);
    Page(kBox, kSettingsJob);
    ASSERT_TRUE(Place(photo)) << log_.Text();
    ASSERT_FALSE(log_.lines.empty());
    // The target is 800 wide because narrower photos are enlarged to that: 400 * 800 / 600 =
    // 533.3, written as 533. The text setting is the class as recorded.
    EXPECT_EQ(log_.lines.front(),
              L"T=" + std::wstring(c.cls) + L"|C=" + c.colour + L"|S=4.5|B=1|W=800|H=533");
    // The job failed: the photo itself, fitted; the output file it never wrote is missed.
    ASSERT_NE(Picture(), nullptr);
    // Fitted by height: 100 * 600 / 400 = 150 wide. The 50 points left over are split, so the left
    // edge moves from 10 to 35 and the top stays.
    EXPECT_EQ(BoxOf(*Picture()), (Box{35, 20, 150, 100}));
    EXPECT_EQ(log_.lines.back(), NotFoundLine(OutputPath(photo, "photo.png")));
    // The saved media has the photo's own pixels and not the 800 x 533 of the target, so it was
    // the photo that was embedded.
    EXPECT_EQ(test::SavedMediaSizes(*doc_, temp_), std::vector<std::string>{"600x400"});
  }
}

// The size depends on target height divided by width. By these cases a ratio under 0.2 gives 15,
// from 0.2 up to and including 0.45 gives 8, and above that 4.5. The pairs 199/200 and 450/451 at
// width 1000 pin both borders.
TEST_F(PhotoToWordTest, TheTopBandSizeFollowsTheTargetsShapeWithADecimalPoint) {
  struct Case {
    int width;
    int height;
    const wchar_t* settings;
  };
  // Only the first row is enlarged: 200 * 800 / 600 = 266.7, written as 267. Widths of 800 and
  // more stay as they are.
  const Case cases[] = {
      {600, 200, L"T=SECRET|C=3,3,3|S=8|B=1|W=800|H=267"},
      {1000, 150, L"T=SECRET|C=3,3,3|S=15|B=1|W=1000|H=150"},
      {800, 600, L"T=SECRET|C=3,3,3|S=4.5|B=1|W=800|H=600"},
      {1000, 450, L"T=SECRET|C=3,3,3|S=8|B=1|W=1000|H=450"},
      {1000, 200, L"T=SECRET|C=3,3,3|S=8|B=1|W=1000|H=200"},
      {1000, 199, L"T=SECRET|C=3,3,3|S=15|B=1|W=1000|H=199"},
      {1000, 451, L"T=SECRET|C=3,3,3|S=4.5|B=1|W=1000|H=451"},
  };
  // Streams built from here on take over the global locale, so a size sent through one would read
  // 4,5 and miss the expected line. The facets are created with a reference count of zero, so the
  // locale holding them deletes them.
  const std::locale previous = std::locale::global(
      std::locale(std::locale(std::locale::classic(), new CommaPoint), new CommaPointNarrow));
  for (const Case& c : cases) {
    ResetStore();
    // No file is needed: the settings line is logged before the missing photo matters, and the
    // result of the placement is ignored here.
    const std::int16_t photo = AddPhoto(c.width, c.height, temp_.Path("absent.png"));
    Page(kBox, kSettingsJob);
    (void)Place(photo);
    ASSERT_FALSE(log_.lines.empty()) << c.width << "x" << c.height;
    EXPECT_EQ(log_.lines.front(), c.settings) << c.width << "x" << c.height;
  }
  std::locale::global(previous);
}

// Emptying the secret colour leaves the class SECRET without one, and then the cardinal form item
// decides. The placement looks for an entry of this photo's guid in FrameColors first, and for a
// CardinalFrameColor line in the alternative text after that. A colour found in the text is added
// to the list for later placements.
TEST_F(PhotoToWordTest, TheCardinalClassificationColoursAPhotoWithoutClassColour) {
  struct Case {
    const char* name;
    const wchar_t* alt;                    // the placeholder's alternative text
    const wchar_t* cardinal;               // the cardinal form item's value; null: no such item
    std::vector<std::wstring> remembered;  // FrameColors entries before
    // The first log line expected, with the text, colour and sizes put into the job.
    const wchar_t* settings;
    std::vector<std::wstring> after;  // FrameColors entries after
  };
  // An entry of another photo, G-0. It must neither be used for G-1 nor be lost when an entry is
  // added.
  const wchar_t* kept = L"G-0\u00b6X\u00b61,1,1";
  // The band text follows the source of the colour: empty when it is read from the alternative
  // text, the remembered classification (LATER) when it comes from the list, and the photo's class
  // when there is no cardinal item. In that last case the alternative text is not used, though it
  // names CONF. Names match without regard to letter case, and CO is enough for CONF.
  const std::vector<Case> cases = {
      {"colour from the alternative text",
       L"Note=x\r\nCardinalFrameColorCONF = 0,0,255\r\n",
       L"CONF",
       {kept},
       L"T=|C=0,0,255|S=4.5|B=1|W=800|H=533",
       {kept, L"G-1\u00b6CONF\u00b60,0,255"}},
      {"the name ends in a leading part of the class",
       L"cardinalframecolorCO=9,9,9",
       L"CONF",
       {},
       L"T=|C=9,9,9|S=4.5|B=1|W=800|H=533",
       {L"G-1\u00b6CONF\u00b69,9,9"}},
      {"remembered for the photo, the last entry winning",
       L"CardinalFrameColorSECRET=0,0,255",
       L"CONF",
       {kept, L"G-1\u00b6CONF\u00b60,0,255", L"G-1\u00b6LATER\u00b62,2,2"},
       L"T=LATER|C=2,2,2|S=4.5|B=1|W=800|H=533",
       {kept, L"G-1\u00b6CONF\u00b60,0,255", L"G-1\u00b6LATER\u00b62,2,2"}},
      {"nothing remembered for the photo",
       L"",
       L"CONF",
       {kept},
       L"T=|C=|S=4.5|B=1|W=800|H=533",
       {kept}},
      {"no cardinal item",
       L"CardinalFrameColorCONF=0,0,255",
       nullptr,
       {},
       L"T=SECRET|C=|S=4.5|B=1|W=800|H=533",
       {}},
  };
  for (const Case& c : cases) {
    ResetStore();
    // ResetStore has just set this colour, so it has to be emptied again in each round.
    store_.SetSecretColor(L"");
    if (c.cardinal != nullptr) {
      test::AddReportFormItem(store_, L"CardinalDirectionsSecurityClassification", c.cardinal);
    }
    for (const std::wstring& entry : c.remembered) store_.FrameColors().push_back(entry);
    const std::int16_t photo = AddPhoto(600, 400, temp_.Path("absent.png"));
    Page(kBox, kSettingsJob, c.alt);
    EXPECT_FALSE(Place(photo)) << c.name;  // the photo file is not there
    ASSERT_FALSE(log_.lines.empty()) << c.name;
    EXPECT_EQ(log_.lines.front(), c.settings) << c.name;
    // The list of a new store already holds one empty entry, so the expected list starts with it
    // too.
    std::vector<std::wstring> after{L""};
    after.insert(after.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(store_.FrameColors(), after) << c.name;
  }
}

TEST_F(PhotoToWordTest, TheJobReadsThePhotoAndWritesIntoThePrivateFolder) {
  // Two records go in first so that the photo under test is number 3 and the number in the output
  // name can be told from a constant.
  AddPhoto(600, 400, temp_.Path("absent.png"));
  AddPhoto(600, 400, temp_.Path("absent.png"));
  // A stored path in Windows form. The job receives it unchanged as input, and the output name is
  // made from what follows the last backslash.
  const std::wstring stored = L"C:\\case\\img.jpg";
  const std::int16_t photo = AddPhoto(600, 400, stored);
  Page(kBox, kFilesJob);
  EXPECT_FALSE(Place(photo));
  ASSERT_FALSE(log_.lines.empty());
  EXPECT_EQ(log_.lines.front(), L"I=" + stored + L"|O=" + OutputPath(3, "img.jpg") + L"|G=" +
                                    store_.TemplatePath() + L"\\vexslide.png");
}

// The one test of this fixture in which framing succeeds, so it checks the pixels of the embedded
// image as well as the box on the page.
TEST_F(PhotoToWordTest, TheFramedImageTakesTheGeometryOfItsJob) {
  PYR_REQUIRE_TOOL(gm, "gm");
  PYR_REQUIRE_TOOL(identify, "identify");
  PYR_REQUIRE_TOOL(convert, "convert");
  // The top band of the job names a graphic, which the placement sets to vexslide.png in the
  // template folder, so the file has to exist there before the job runs.
  ASSERT_TRUE(test::MakeTestImage(temp_.Root() / "templates" / "vexslide.png", 16, 16, "white"));
  // Red differs from the photo's blue, the white graphic and the job's black background, so the
  // probed pixel identifies the band.
  store_.SetSecretColor(L"255,0,0");
  struct Case {
    const char* name;
    int width;
    int height;
    std::string job;
    Box box;
    Box placed;
    const char* pixels;
  };
  const std::vector<Case> cases = {
      // 800 x 533, the box fitted to it.
      {"resize", 600, 400, FramingJob("Resize"), kBox, {35, 20, 150, 100}, "800x533"},
      // Cut to the box's ratio 2: 800 x 400, the box kept.
      {"crop", 600, 400, FramingJob("Crop"), kBox, kBox, "800x400"},
      // Cut to ratio 1: 250 x 250, enlarged to 800 x 800.
      {"crop of a wide photo",
       1000,
       250,
       FramingJob("Crop"),
       {0, 0, 300, 300},
       {0, 0, 300, 300},
       "800x800"},
  };
  // The store is not reset here, since that would bring back the dark secret colour. Only the log
  // is cleared, and the photo numbers run on from 1 to 3.
  for (const Case& c : cases) {
    const std::wstring path = Image("photo.png", c.width, c.height);
    ASSERT_FALSE(path.empty());
    log_.lines.clear();
    const std::int16_t photo = AddPhoto(c.width, c.height, path);
    Page(c.box, c.job);
    ASSERT_TRUE(Place(photo)) << c.name << "\n" << log_.Text();
    ASSERT_NE(Picture(), nullptr) << c.name;
    EXPECT_EQ(BoxOf(*Picture()), c.placed) << c.name;
    EXPECT_EQ(doc_->GetShapes().Find(L"Photo"), nullptr) << c.name;
    const std::vector<std::filesystem::path> media = test::WriteSavedMedia(*doc_, temp_);
    ASSERT_EQ(media.size(), 1u) << c.name;
    EXPECT_EQ(test::IdentifySize(media[0]), c.pixels) << c.name;
    // Row 2 lies within the top band, and column 20 keeps clear of the centred text and of the
    // graphic at the right.
    const auto band = test::PixelAt(media[0], 20, 2);
    ASSERT_TRUE(band.has_value()) << c.name;
    EXPECT_TRUE(test::Near(*band, {255, 0, 0})) << c.name;
    // An empty log means that the output file was written, found and removed, since a missing one
    // would leave a line.
    EXPECT_EQ(log_.lines, std::vector<std::wstring>{}) << c.name;
    EXPECT_TRUE(PrivateFolderEmpty()) << c.name;
  }
}

// The class matches the secret level, whose colour is empty, and no cardinal item exists, so the
// job has an empty band colour. The placement still counts as a success, with the photo in place
// of the framed image.
TEST_F(PhotoToWordTest, WithoutFrameColourTheJobRunsButThePhotoItselfIsPlaced) {
  PYR_REQUIRE_TOOL(gm, "gm");
  PYR_REQUIRE_TOOL(identify, "identify");
  ASSERT_TRUE(test::MakeTestImage(temp_.Root() / "templates" / "vexslide.png", 16, 16, "white"));
  store_.SetSecretColor(L"");
  const std::wstring path = Image("photo.png", 600, 400);
  ASSERT_FALSE(path.empty());
  const std::int16_t photo = AddPhoto(600, 400, path, L"TOP SECRET");
  Page(kBox, FramingJob("Resize"));
  ASSERT_TRUE(Place(photo)) << log_.Text();
  ASSERT_NE(Picture(), nullptr);
  EXPECT_EQ(BoxOf(*Picture()), (Box{35, 20, 150, 100}));
  EXPECT_EQ(test::SavedMediaSizes(*doc_, temp_), std::vector<std::string>{"600x400"});
  EXPECT_TRUE(PrivateFolderEmpty());
  ASSERT_FALSE(log_.lines.empty());
  // The job was set up: its text, logged on failure, holds the settings.
  EXPECT_NE(log_.lines.front().find(L"<TargetHeight>533</TargetHeight>"), std::wstring::npos)
      << log_.Text();
}

// Without job text nothing is framed, and the photo is fitted straight into the placeholder's box.
TEST_F(PhotoToWordTest, AnEmptyPlaceholderTextPlacesThePhotoFittedUnderTheOtherShapes) {
  PYR_REQUIRE_TOOL(gm, "gm");
  PYR_REQUIRE_TOOL(identify, "identify");
  struct Case {
    int width;
    int height;
    Box box;
    Box placed;
  };
  const Case cases[] = {
      // 800 x 533 after the enlargement: narrowed and centred.
      {600, 400, kBox, {35, 20, 150, 100}},
      // Wider than 800, kept: shortened, the top rounded half to even (112.5).
      {1000, 250, {0, 0, 300, 300}, {0, 112, 300, 75}},
  };
  for (const Case& c : cases) {
    ResetStore();
    const std::wstring path = Image("photo.png", c.width, c.height);
    ASSERT_FALSE(path.empty());
    const std::int16_t photo = AddPhoto(c.width, c.height, path);
    Page(c.box, "");
    ASSERT_TRUE(Place(photo)) << log_.Text();
    vex::word::Shape* picture = Picture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(BoxOf(*picture), c.placed) << c.width;
    // Sent to the back of the shapes, still in the text's layer.
    EXPECT_EQ(std::string(picture->AnchorElement().attribute("behindDoc").value()), "0");
    EXPECT_EQ(doc_->GetShapes().Find(L"Photo"), nullptr);
    EXPECT_EQ(test::SavedMediaSizes(*doc_, temp_),
              std::vector<std::string>{std::to_string(c.width) + "x" + std::to_string(c.height)});
    // The output file is looked for even when there was no job, so this one line belongs to a
    // successful placement.
    EXPECT_EQ(log_.lines, std::vector<std::wstring>{NotFoundLine(OutputPath(photo, "photo.png"))});
  }
}

// The size is checked before the page is touched: the call returns false, logs nothing and keeps
// the placeholder, unlike a failed insertion, which deletes it.
TEST_F(PhotoToWordTest, APhotoWithoutSizeIsNotPlacedAndThePlaceholderStays) {
  struct Case {
    int width;
    int height;
  };
  // One case has a zero width and the other a negative height, so both sides and both kinds of
  // unusable size are covered.
  for (const Case& c : {Case{0, 100}, Case{100, -5}}) {
    ResetStore();
    const std::int16_t photo = AddPhoto(c.width, c.height, temp_.Path("absent.png"));
    Page(kBox, kSettingsJob);
    EXPECT_FALSE(Place(photo)) << c.width;
    EXPECT_NE(doc_->GetShapes().Find(L"Photo"), nullptr) << c.width;
    EXPECT_EQ(Picture(), nullptr) << c.width;
    EXPECT_EQ(log_.lines, std::vector<std::wstring>{}) << c.width;
  }
}

// A failure while inserting is logged and not thrown. The steps after it still run, which is why
// four lines come in a fixed order: insertion, stacking, the description of the first failure, and
// the missing output file.
TEST_F(PhotoToWordTest, AFailedInsertionFailsTheStackingTooAndTheCallGoesOn) {
  // The name says png but the content is text, so the file is found and then rejected as a
  // picture, a different failure from an absent file.
  const std::wstring text = temp_.WriteFile("notes.png", "plain text");
  struct Case {
    std::wstring path;
    std::int32_t failure;
  };
  const Case cases[] = {
      {temp_.Path("absent.png"), vex::kErrFileNotFound},
      {text, vex::kErrBadArgument},
  };
  const std::wstring context = L"FormItemInfoCls::AddPhotoToWord - ";
  for (const Case& c : cases) {
    ResetStore();
    const std::int16_t photo = AddPhoto(600, 400, c.path);
    Page(kBox, "");
    EXPECT_FALSE(Place(photo));
    EXPECT_EQ(Picture(), nullptr);
    // The placeholder is deleted all the same.
    EXPECT_EQ(doc_->GetShapes().Find(L"Photo"), nullptr);
    ASSERT_EQ(log_.lines.size(), 4u) << log_.Text();
    const std::wstring standard = context + std::to_wstring(c.failure) + L" (vexslide) ";
    // A search that may match at position 0 alone, which makes it a test of how the line begins.
    // The rest of the wording is left open.
    EXPECT_EQ(log_.lines[0].rfind(standard, 0), 0u) << log_.Text();
    // Stacking needs the picture the insertion should have returned. As there is none, it fails
    // with its own number whatever the first failure was.
    EXPECT_EQ(log_.lines[1].rfind(context + std::to_wstring(vex::kErrNoSuchItem) +
                                      L" (vexslide) Object variable not set: the picture",
                                  0),
              0u)
        << log_.Text();
    // The first failure's description alone.
    EXPECT_NE(log_.lines[0].find(log_.lines[2]), std::wstring::npos) << log_.Text();
    EXPECT_EQ(log_.lines[2].find(L"FormItemInfoCls"), std::wstring::npos) << log_.Text();
    // The file name is taken from behind the last slash. For a path without one, npos + 1 wraps to
    // 0 and the whole path is used.
    EXPECT_EQ(log_.lines[3], NotFoundLine(OutputPath(
                                 photo, fw::WideToUtf8(c.path.substr(c.path.rfind(L'/') + 1)))));
  }
}

// Faults in reading the record are thrown to the caller and not logged, and they come before any
// change to the page, so the placeholder is still there.
TEST_F(PhotoToWordTest, ABrokenRecordPassesToTheCaller) {
  struct Case {
    const char* name;
    const wchar_t* width;
    std::int16_t index;
    std::int32_t failure;
  };
  // Only one record is saved per case, so index 1 reaches the width that is no number and index 7
  // finds no record.
  const Case cases[] = {
      {"width no number", L"wide", 1, vex::kErrNotNumeric},
      {"no such record", L"600", 7, vex::kErrNoSuchItem},
  };
  for (const Case& c : cases) {
    ResetStore();
    (void)test::SaveReportPhoto(store_, {c.width, L"400", temp_.Path("absent.png"), L"", L"G", {}});
    Page(kBox, "");
    EXPECT_EQ(test::FailureOf([&] { (void)Place(c.index); }), c.failure) << c.name;
    EXPECT_NE(doc_->GetShapes().Find(L"Photo"), nullptr) << c.name;
    EXPECT_EQ(log_.lines, std::vector<std::wstring>{}) << c.name;
  }
}

// A missing side is worked out from the photo's ratio, and the job is skipped whichever one the
// placeholder holds.
TEST_F(PhotoToWordTest, AZeroSizePlaceholderGetsThePhotoInABoxOfItsRatio) {
  PYR_REQUIRE_TOOL(gm, "gm");
  PYR_REQUIRE_TOOL(identify, "identify");
  const std::wstring line =
      L"FormItemInfoCls::AddPhotoToWord - 1006 (vexslide) The placeholder has no width or "
      L"height; the photo is placed unframed. 0";
  const std::wstring path = Image("photo.png", 600, 400);
  ASSERT_FALSE(path.empty());
  struct Case {
    const char* name;
    Box box;
    Box placed;
  };
  // With the height given, the width is 100 * 600 / 400 = 150. With neither, 600 x 400 pixels
  // become 450 x 300 points, three quarters of a point to a pixel.
  const Case cases[] = {
      // The height from the photo's ratio: round(200 * 400 / 600).
      {"no height", {10, 20, 200, 0}, {10, 20, 200, 133}},
      {"no width", {10, 20, 0, 100}, {10, 20, 150, 100}},
      // The photo's pixels as points.
      {"neither", {10, 20, 0, 0}, {10, 20, 450, 300}},
  };
  const std::string jobs[] = {"", FramingJob("Resize"), FramingJob("Crop")};
  for (const Case& c : cases) {
    for (const std::string& job : jobs) {
      ResetStore();
      const std::int16_t photo = AddPhoto(600, 400, path);
      Page(c.box, job);
      const std::string name = std::string(c.name) + (job.empty() ? ", no job" : ", a job");
      EXPECT_TRUE(Place(photo)) << name << "\n" << log_.Text();
      // The warning is the whole log. No line about a missing output file follows, unlike the
      // placement with an empty text and a proper box.
      EXPECT_EQ(log_.lines, std::vector<std::wstring>{line}) << name;
      ASSERT_NE(Picture(), nullptr) << name;
      EXPECT_EQ(BoxOf(*Picture()), c.placed) << name;
      EXPECT_EQ(doc_->GetShapes().Find(L"Photo"), nullptr) << name;
      EXPECT_EQ(test::SavedMediaSizes(*doc_, temp_), std::vector<std::string>{"600x400"}) << name;
      EXPECT_TRUE(PrivateFolderEmpty()) << name;
    }
  }
}

// Very flat or narrow boxes make the cut round to zero pixels on one side. The job is then skipped
// with a warning, and the uncut photo is fitted instead.
TEST_F(PhotoToWordTest, ACropCutWithoutWidthOrHeightPlacesThePhotoFitted) {
  PYR_REQUIRE_TOOL(gm, "gm");
  const std::wstring unframed =
      L"FormItemInfoCls::AddPhotoToWord - 1006 (vexslide) The photo cut to the placeholder's "
      L"ratio has no width or height; the photo is placed unframed. 0";
  struct Case {
    const char* name;
    int width;
    int height;
    Box box;
    bool placed;
    Box box_after;  // the picture's box when placed
  };
  // In the first case the fitted photo is one point high and 800 / 533 = 1.5 wide, rounded to 2,
  // and centred at (2000 - 2) / 2 = 999. In the last, 2 * 1 / 800 rounds to a height of 0, which
  // the insertion refuses.
  const std::vector<Case> cases = {
      // 800 x 533 cut to ratio 2000: 800 x round(0.4); the photo fitted instead.
      {"cut without height", 600, 400, {0, 0, 2000, 1}, true, {999, 0, 2, 1}},
      // 1000 x 2 cut to ratio 0.24: round(0.48) x 2; fitted: 600 x round(1.2), the top
      // rounded half to even (1249.5).
      {"cut without width", 1000, 2, {0, 0, 600, 2500}, true, {0, 1250, 600, 1}},
      // 800 x 1 cut to ratio 0.4: round(0.4) x 1; fitted to 2 points wide it has no height,
      // so the insertion fails and the stacking with it.
      {"fitted without height", 800, 1, {0, 0, 2, 5}, false, {}},
  };
  for (const Case& c : cases) {
    ResetStore();
    const std::wstring path = Image("photo.png", c.width, c.height);
    ASSERT_FALSE(path.empty());
    const std::int16_t photo = AddPhoto(c.width, c.height, path);
    Page(c.box, FramingJob("Crop"));
    EXPECT_EQ(Place(photo), c.placed) << c.name << "\n" << log_.Text();
    ASSERT_FALSE(log_.lines.empty()) << c.name;
    EXPECT_EQ(log_.lines.front(), unframed) << c.name;
    EXPECT_EQ(doc_->GetShapes().Find(L"Photo"), nullptr) << c.name;
    if (c.placed) {
      ASSERT_NE(Picture(), nullptr) << c.name;
      EXPECT_EQ(BoxOf(*Picture()), c.box_after) << c.name;
      // Just the warning: with the job skipped there is no output file to miss.
      EXPECT_EQ(log_.lines.size(), 1u) << c.name << "\n" << log_.Text();
    } else {
      EXPECT_EQ(Picture(), nullptr) << c.name;
      // The insertion's and the stacking's standard lines and the description.
      EXPECT_EQ(log_.lines.size(), 4u) << c.name << "\n" << log_.Text();
    }
    EXPECT_TRUE(PrivateFolderEmpty()) << c.name;
  }
}

// The placeholder shares its paragraph with a page-positioned logo that comes first: the photo's
// box is measured in the placeholder's margin frames, not the logo's.
TEST_F(PhotoToWordTest, ThePhotoTakesThePlaceholdersFrames) {
  PYR_REQUIRE_TOOL(gm, "gm");
  // Relies on the paragraph being exactly a plain opening tag of 5 characters, the content, and a
  // closing tag of 6. A tag with attributes would be cut in the wrong place.
  auto inner = [](std::string paragraph) {
    return paragraph.substr(5, paragraph.size() - 5 - 6);  // without <w:p> and </w:p>
  };
  std::string photoBox = inner(test::TextBoxPara("Photo", 2, 10, 20, 200, 100, ""));
  // The text searched for is 19 characters long, and its replacement does not contain it, so each
  // round removes one match and the loop ends. Both the horizontal and the vertical position are
  // changed this way.
  for (std::size_t at = photoBox.find("relativeFrom=\"page\""); at != std::string::npos;
       at = photoBox.find("relativeFrom=\"page\"")) {
    photoBox.replace(at, 19, "relativeFrom=\"margin\"");
  }
  // The logo keeps its page frames and comes first, so taking the frames of the paragraph's first
  // drawing would show as page in the checks below.
  const std::string logo = inner(test::TextBoxPara("Logo", 1, 400, 30, 60, 20, "logo"));
  const std::wstring path = Image("photo.png", 800, 400);
  ASSERT_FALSE(path.empty());
  // A photo of ratio 2 fills the 200 x 100 box exactly, so fitting moves nothing and a wrong frame
  // cannot hide behind a shifted box.
  const std::int16_t photo = AddPhoto(800, 400, path);
  doc_ = test::OpenFixture(*app_, test::DocxFixture().Body("<w:p>" + logo + photoBox + "</w:p>"));
  ASSERT_TRUE(Place(photo)) << log_.Text();
  vex::word::Shape* picture = Picture();
  ASSERT_NE(picture, nullptr);
  const pugi::xml_node anchor = picture->AnchorElement();
  // The elements are matched by local name, so the query does not depend on the namespace prefix.
  EXPECT_STREQ(
      anchor.select_node("*[local-name()='positionH']").node().attribute("relativeFrom").value(),
      "margin");
  EXPECT_STREQ(
      anchor.select_node("*[local-name()='positionV']").node().attribute("relativeFrom").value(),
      "margin");
  EXPECT_EQ(BoxOf(*picture), (Box{10, 20, 200, 100}));
}

}  // namespace
}  // namespace vexslide_report_photo_to_word_test
