// Embedded video in the deck layer: sizes, kinds and refusals, the media elements and
// relationships, the play effect in the slide's timing read back after saving, scaling, deleting
// and copying a video slide, and the outside checks of a deck with a video.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "support/OutsideTool.h"
#include "support/XmlLint.h"
#include "vexslide/ooxml/AnimationSettings.h"
#include "vexslide/ooxml/ContentTypes.h"
#include "vexslide/ooxml/DeckFixture.h"
#include "vexslide/ooxml/Effect.h"
#include "vexslide/ooxml/ImageProbe.h"
#include "vexslide/ooxml/MediaProbe.h"
#include "vexslide/ooxml/Relationships.h"
#include "vexslide/ooxml/TimeLine.h"
#include "vexslide/support/DeckChecks.h"
#include "vexslide/support/DotPicture.h"
#include "vexslide/support/FileBytes.h"
#include "vexslide/support/TestImages.h"
#include "TestTreePaths.h"

namespace vexslide_ooxml_media_test {
namespace {

using vex::ooxml::Package;

// The picture's a:videoFile element links to the video through this relationship type, while
// kRelMedia serves the p14:media extension. A written video carries both, aimed at the same part.
constexpr const char* kRelVideo =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/video";
constexpr const char* kRelMedia = "http://schemas.microsoft.com/office/2007/relationships/media";
constexpr const char* kRelImage =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
// At 96 dpi a pixel is 72 / 96 = 0.75 points, so 320 pixels become 240 points and 240 pixels
// become 180.
constexpr float kNatural[] = {240, 180};  // the clip's 320 x 240 pixels at 96 dpi

constexpr const char* kClipFile = PYR_SOURCE_TREE "/tests/fixtures/vexslide/media/clip.mp4";

// The deck calls take wide paths while the fixture path is narrow UTF-8, hence the conversion.
std::wstring ClipPath() { return fw::Utf8ToWide(kClipFile); }

std::string ClipBytes() { return test::ReadAll(kClipFile); }

// Writes a number as four bytes, highest first, as ISO boxes store it: 512 becomes 00 00 02 00.
// The braces build the string from four separate characters, so zero bytes stay part of it instead
// of ending it.
std::string Be32(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
          static_cast<char>(value >> 8), static_cast<char>(value)};
}

// ISO boxes by hand: a box of type around content, and a track header of a given size.
std::string Box(std::string_view type, std::string_view content) {
  // The size field counts itself and the type, 8 bytes in all, so a box around one byte says 9.
  // The type has to be exactly four characters, or the content starts at the wrong place.
  return Be32(static_cast<std::uint32_t>(content.size() + 8)).append(type).append(content);
}

// The matrix's a, b, c and d in 16.16 numbers; all 0 when not given.
struct Matrix {
  // The four numbers are not adjacent in the header: the matrix has three columns, so c and d
  // start 12 bytes after a, past the third number of the first row.
  std::int32_t a, b, c, d;
};
// 0x10000 is 1.0 in 16.16. With a and d at 0 and b and c at 1 and -1, x and y change places, so a
// stored 640 x 360 is shown as 360 x 640.
constexpr Matrix kQuarterTurn{0, 0x10000, -0x10000, 0};

// Builds a tkhd box whose unset fields are all zero. The width and height have to fit in 16 bits,
// as they are shifted into the whole part of a 16.16 number.
std::string TrackHeader(int version, std::uint32_t width, std::uint32_t height,
                        Matrix matrix = {}) {
  // These are the bytes before the width: version 1 stores two times and the duration in 64 bits
  // instead of 32, which makes it 12 bytes longer, 88 against 76.
  std::string content(version == 1 ? 88 : 76, '\0');
  content[0] = static_cast<char>(version);
  // The matrix takes the last 36 bytes before the width, so it begins at 88 - 36 = 52 in version 1
  // and at 76 - 36 = 40 in version 0.
  const std::size_t at = version == 1 ? 52 : 40;
  // Overwrites four of the zero bytes in place, so the content keeps its length and the width and
  // height still land where a reader looks for them.
  const auto put = [&](std::size_t offset, std::int32_t value) {
    content.replace(at + offset, 4, Be32(static_cast<std::uint32_t>(value)));
  };
  put(0, matrix.a);
  put(4, matrix.b);
  put(12, matrix.c);
  put(16, matrix.d);
  // Shifting by 16 gives the 16.16 form: 320 is written as 0x01400000. The two sizes are the last
  // fields of the header.
  return Box("tkhd", content + Be32(width << 16) + Be32(height << 16));
}

// A track: its header and the handler of its media ("vide", "soun", ...).
std::string Track(const std::string& header, std::string_view handler) {
  // In hdlr the type follows 8 bytes of version, flags and a reserved field, and 12 reserved bytes
  // come after it. The handler has to be four characters to keep that layout.
  return Box("trak", header + Box("mdia", Box("hdlr", std::string(8, '\0') + std::string(handler) +
                                                          std::string(12, '\0'))));
}

// A movie header of version 0 or 1 with its time scale and duration.
std::string MovieHeader(int version, std::uint32_t scale, std::uint64_t duration) {
  // Version, flags and the two times come before the time scale: 4 + 4 + 4 bytes in version 0, 4 +
  // 8 + 8 in version 1.
  std::string content(version == 1 ? 20 : 12, '\0');
  content[0] = static_cast<char>(version);
  content += Be32(scale);
  // Version 1 has a 64-bit duration, written high half first: a duration of 2^33 gives a high half
  // of 2 and a low half of 0. Version 0 writes the low half alone, so its durations have to fit in
  // 32 bits.
  if (version == 1) content += Be32(static_cast<std::uint32_t>(duration >> 32));
  content += Be32(static_cast<std::uint32_t>(duration));
  // The remaining fixed fields of mvhd take 80 bytes and stay zero.
  return Box("mvhd", content + std::string(80, '\0'));
}

// The fragments' header (version 0) telling the whole length.
std::string FragmentsHeader(std::uint32_t duration) {
  // The duration is counted in the time scale of the movie header beside it: 4200 at a scale of
  // 1000 is 4.2 seconds.
  return Box("mvex", Box("mehd", Be32(0) + Be32(duration)));
}

// An ftyp box with the major brand isom, minor version 512 and two compatible brands. The
// hand-made MP4 files start with it; those without it test how a file is told by its first boxes.
const std::string kFtyp = Box("ftyp", std::string("isom") + Be32(512) + "isomiso2");
// A movie whose only track is a video of untold size.
const std::string kVideoMovie = Box("moov", Track(TrackHeader(0, 0, 0), "vide"));

// The document is returned on the heap because pugixml nodes point into it, so it has to outlive
// each node taken from it. A parse failure is recorded without ending the test, and the caller
// then gets a document with nothing useful in it.
std::unique_ptr<pugi::xml_document> Parse(const std::string& xml) {
  auto doc = std::make_unique<pugi::xml_document>();
  EXPECT_TRUE(doc->load_string(xml.c_str()));
  return doc;
}

// Gives an empty node when the slide has no timing. Tests rely on that: the node converts to
// false, and further lookups on it find nothing.
pugi::xml_node Timing(const pugi::xml_document& doc) {
  return doc.child("p:sld").child("p:timing");
}

// The main sequence in short: per click group "[click|auto" then each sub-group "@delay(...)"
// with its effects as trigger letter (C, W, A) and shape id.
std::string SequenceText(const pugi::xml_document& doc) {
  // Three levels of p:par lie below the sequence: click groups, sub-groups with a delay, and
  // effects. Effect 2 on a click with 3 alongside, then 4 after one second, reads "[click @0(C2W3)
  // @1000(A4)]". A slide without timing reads as an empty string.
  std::string text;
  const pugi::xml_node root =
      Timing(doc).child("p:tnLst").child("p:par").child("p:cTn").child("p:childTnLst");
  for (pugi::xml_node seq : root.children("p:seq")) {
    for (pugi::xml_node group : seq.child("p:cTn").child("p:childTnLst").children("p:par")) {
      const pugi::xml_node cTn = group.child("p:cTn");
      // A group that waits for a click has no onBegin condition. One whose first effect needs no
      // click gets this condition, so that it starts together with the main sequence.
      const bool automatic =
          cTn.child("p:stCondLst").find_child_by_attribute("p:cond", "evt", "onBegin");
      text += automatic ? "[auto" : "[click";
      for (pugi::xml_node sub : cTn.child("p:childTnLst").children("p:par")) {
        const pugi::xml_node subTn = sub.child("p:cTn");
        text += std::string(" @") +
                subTn.child("p:stCondLst").child("p:cond").attribute("delay").value() + "(";
        for (pugi::xml_node effect : subTn.child("p:childTnLst").children("p:par")) {
          const std::string type = effect.child("p:cTn").attribute("nodeType").value();
          // Any node type other than clickEffect and afterEffect is shown as W, so an unexpected
          // type would also read as W.
          text += type == "clickEffect" ? 'C' : type == "afterEffect" ? 'A' : 'W';
          // The first shape target below the effect is taken, which for a play effect is the
          // target of its command.
          text += effect.select_node(".//p:spTgt").node().attribute("spid").value();
        }
        text += ")";
      }
      text += "]";
    }
  }
  return text;
}

// The time node ids in document order, and the media nodes' shape ids.
std::vector<int> TimeNodeIds(const pugi::xml_document& doc) {
  // Tests expect the ids to run 1, 2, 3 and on without gaps in the order found here. A node
  // without an id reads as 0 and so breaks the run.
  std::vector<int> ids;
  for (const pugi::xpath_node& node : Timing(doc).select_nodes(".//p:cTn")) {
    ids.push_back(node.node().attribute("id").as_int());
  }
  return ids;
}

// Media nodes are separate from the effects that start them, so they are listed apart, joined with
// commas as in "2,3". Comparing this with SequenceText shows whether each played video also has
// its node.
std::string MediaNodeTargets(const pugi::xml_document& doc) {
  std::string text;
  for (const pugi::xpath_node& node : Timing(doc).select_nodes(".//p:video/p:cMediaNode")) {
    text += std::string(text.empty() ? "" : ",") +
            node.node().select_node("p:tgtEl/p:spTgt").node().attribute("spid").value();
  }
  return text;
}

// Each test starts with its own deck of two slides without shapes. Expected shape ids and part
// numbers are written out in the tests, so they depend on the order in which shapes are added.
class MediaTest : public test::DeckTestBase {
 protected:
  // The second slide provides a place for media that belong to another slide. Tests that call
  // OpenEmpty themselves leave deck_ pointing at this first deck.
  void SetUp() override { deck_ = &OpenEmpty(2); }
  // A blank deck whose slides have no shapes: new shapes get the ids 2, 3, ...
  vex::Presentation& OpenEmpty(int slides, std::string_view name = "blank.pptx") {
    vex::Presentation& deck = OpenBlank(slides, name);
    for (int i = 1; i <= slides; ++i) {
      // The slide is emptied from the front: after each deletion the next shape becomes Item(1),
      // so one index is enough.
      vex::Shapes& shapes = deck.GetSlides().Item(i).Shapes();
      while (shapes.Count() > 0) shapes.Item(1).Delete();
    }
    return deck;
  }
  vex::Slide& SlideAt(int index) { return deck_->GetSlides().Item(index); }
  // The flags mean not linked and saved with the deck, the one combination the refusal test does
  // not reject. A width or height of -1 asks for the natural size of that side.
  vex::Shape& AddClip(int slide = 1, float width = -1, float height = -1) {
    return SlideAt(slide).Shapes().AddMediaObject2(ClipPath(), false, true, 10, 20, width, height);
  }
  // Gives a parsed copy of the slide as it stands in memory, without saving the deck. Later edits
  // do not reach the copy, so a test has to call this again after each change.
  std::unique_ptr<pugi::xml_document> LiveSlide(int index) {
    return Parse([&] {
      std::ostringstream out;
      SlideAt(index).Xml().save(out);
      return out.str();
    }());
  }

  // Not owned: it refers to the deck that OpenEmpty returned in SetUp.
  vex::Presentation* deck_ = nullptr;
};

// Each side falls back to its natural size by itself: width -1 with height 90 gives 240 x 90,
// without keeping the ratio. A video whose header tells no size is placed at 480 x 360 points.
TEST_F(MediaTest, TakesTheNaturalOrTheGivenSize) {
  struct Case {
    const char* name;
    std::string bytes;
    float width, height;
    float expected[2];
  };
  // The first track says 0 x 0 and the second 640 x 360, which at 0.75 points a pixel gives 480 x
  // 270.
  const std::string moov =
      Box("moov", Box("trak", TrackHeader(0, 0, 0)) + Box("trak", TrackHeader(1, 640, 360)));
  // The AVI literal is given its length of 16, because a string built from the bare literal would
  // end at the first zero byte.
  const Case cases[] = {
      {"clip.mp4", ClipBytes(), -1, -1, {kNatural[0], kNatural[1]}},
      {"given.mp4", ClipBytes(), 100, 50, {100, 50}},
      {"width.mp4", ClipBytes(), -1, 90, {kNatural[0], 90}},
      // The first track without a size (sound) is passed over; the header of version 1 read.
      {"second.mp4", kFtyp + moov, -1, -1, {480, 270}},
      // An upright phone video: stored landscape, turned a quarter by the track's matrix.
      {"upright.mp4",
       kFtyp + Box("moov", Box("trak", TrackHeader(0, 640, 360, kQuarterTurn))),
       -1,
       -1,
       {270, 480}},
      {"untold.mp4", kFtyp + kVideoMovie + Box("mdat", "x"), -1, -1, {480, 360}},
      {"untold.avi", std::string("RIFF\x04\0\0\0AVI LIST", 16), -1, -1, {480, 360}},
  };
  // All shapes pile up on the same slide, which does no harm here as each case looks at the shape
  // it has just added.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring path = temp_.WriteFile(c.name, c.bytes);
    vex::Shape& shape = SlideAt(1).Shapes().AddMediaObject(path, 10, 20, c.width, c.height);
    EXPECT_EQ(shape.Type(), vex::kShapeMedia);
    EXPECT_FLOAT_EQ(shape.Width(), c.expected[0]);
    EXPECT_FLOAT_EQ(shape.Height(), c.expected[1]);
    EXPECT_FLOAT_EQ(shape.Left(), 10);
    EXPECT_FLOAT_EQ(shape.Top(), 20);
  }
}

// The kind is told by the content and decides both extension and type: h.m4v has an MP4 header and
// so is stored as media8.mp4.
TEST_F(MediaTest, EmbedsEachKindUnderItsContentType) {
  struct Case {
    const char* file;
    std::string bytes;
    const char* part;
    const char* type;
  };
  // The part numbers follow the order of the cases, so a case added in the middle shifts the
  // expected names of all those after it. Videos count on without gaps although each also brings a
  // poster into the package.
  const Case cases[] = {
      {"a.mp4", ClipBytes(), "ppt/media/media1.mp4", "video/mp4"},
      {"b.mov", Box("ftyp", std::string("qt  ") + Be32(0) + "qt  ") + kVideoMovie,
       "ppt/media/media2.mov", "video/quicktime"},
      {"c.avi", std::string("RIFF\x04\0\0\0AVI LIST", 16), "ppt/media/media3.avi",
       "video/x-msvideo"},
      {"d.wmv", std::string("\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C", 16),
       "ppt/media/media4.wmv", "video/x-ms-wmv"},
      {"e.mpg", std::string("\x00\x00\x01\xBA\x44\x00", 6), "ppt/media/media5.mpg", "video/mpeg"},
      // QuickTime without ftyp: the movie box after padding, free space or the media data.
      {"f.mov", kVideoMovie + Box("mdat", "x"), "ppt/media/media6.mov", "video/quicktime"},
      {"g.mov",
       Box("wide", "") + Box("free", "1234") + Box("skip", "") + Box("mdat", "x") + kVideoMovie,
       "ppt/media/media7.mov", "video/quicktime"},
      {"h.m4v",
       kFtyp +
           Box("moov", Track(TrackHeader(1, 0, 0), "soun") + Track(TrackHeader(0, 0, 0), "vide")),
       "ppt/media/media8.mp4", "video/mp4"},
  };
  for (const Case& c : cases) {
    SlideAt(1).Shapes().AddMediaObject(temp_.WriteFile(c.file, c.bytes), 0, 0);
  }
  // One save after all additions, so the content types are checked with every kind present in the
  // same package.
  const Package saved = SaveAndRead(*deck_);
  const auto types = vex::ooxml::ContentTypes::Parse(saved.Bytes("[Content_Types].xml"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(saved.Has(c.part));
    // The video is stored byte for byte, not converted.
    EXPECT_EQ(saved.Bytes(c.part), c.bytes);
    EXPECT_EQ(types.TypeOf(c.part), c.type);
  }
}

// Each refusal has to come before anything is added: a shape, a relationship or a part left behind
// would show in the checks after the call.
TEST_F(MediaTest, RefusalsLeaveTheSlideAsItWas) {
  const std::wstring text = temp_.WriteFile("notes.mp4", "just some text, no video");
  // A still picture shares the box format and starts with ftyp too, but it has a meta box with the
  // handler pict and no movie box.
  const std::wstring picture = temp_.WriteFile(
      "photo.mp4", Box("ftyp", std::string("heic") + Be32(0) + "mif1heic") +
                       Box("meta", Be32(0) + Box("hdlr", std::string(8, '\0') + "pict" +
                                                             std::string(12, '\0'))));
  // A movie box alone does not make a video. The hand-made movies that are accepted have a track
  // with a size or with the handler vide, and this one has neither.
  const std::wstring sound = temp_.WriteFile(
      "song.mp4",
      Box("ftyp", std::string("M4A ") + Be32(0) + "M4A isom") +
          Box("moov", MovieHeader(0, 1000, 5000) + Track(TrackHeader(0, 0, 0), "soun")));
  const std::wstring noMovie = temp_.WriteFile("data.mp4", kFtyp + Box("mdat", "x"));
  // The track has a size and would pass by itself. Without ftyp, the boxes before the movie have
  // to be known ones, and junk is not.
  const std::wstring unknownFirst = temp_.WriteFile(
      "odd.mov", Box("junk", "") + Box("moov", Box("trak", TrackHeader(0, 320, 240))));
  const std::wstring big = temp_.WriteFile("big.mp4", kFtyp);
  // Grows the file on disk to one byte above 1 GiB, so the test need not build that much content
  // in memory.
  std::filesystem::resize_file(temp_.Root() / "big.mp4", (std::uintmax_t{1} << 30) + 1);
  struct Case {
    const char* name;
    // Takes the shapes as an argument, so each call works on the slide as it is at that moment.
    // The lambdas capture the paths above by reference, so those have to stay in scope until the
    // loop ends.
    std::function<void(vex::Shapes&)> add;
    std::int32_t failure;
  };
  const Case cases[] = {
      {"missing file", [&](vex::Shapes& s) { s.AddMediaObject(temp_.Path("none.mp4"), 0, 0); },
       vex::kErrFileNotFound},
      {"no video", [&](vex::Shapes& s) { s.AddMediaObject(text, 0, 0); }, vex::kErrBadArgument},
      {"picture in ISO boxes", [&](vex::Shapes& s) { s.AddMediaObject(picture, 0, 0); },
       vex::kErrBadArgument},
      {"sound only", [&](vex::Shapes& s) { s.AddMediaObject(sound, 0, 0); }, vex::kErrBadArgument},
      {"no movie box", [&](vex::Shapes& s) { s.AddMediaObject(noMovie, 0, 0); },
       vex::kErrBadArgument},
      {"movie after an unknown box", [&](vex::Shapes& s) { s.AddMediaObject(unknownFirst, 0, 0); },
       vex::kErrBadArgument},
      {"above the limit", [&](vex::Shapes& s) { s.AddMediaObject(big, 0, 0); },
       vex::kErrBadArgument},
      {"linked", [&](vex::Shapes& s) { s.AddMediaObject2(ClipPath(), true, true, 0, 0); },
       vex::kErrBadArgument},
      {"not saved with the deck",
       [&](vex::Shapes& s) { s.AddMediaObject2(ClipPath(), false, false, 0, 0); },
       vex::kErrBadArgument},
      {"negative width", [&](vex::Shapes& s) { s.AddMediaObject(ClipPath(), 0, 0, -5, 10); },
       vex::kErrBadArgument},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // FailureOf turns the thrown error into its code, so one comparison covers both that the call
    // failed and why.
    EXPECT_EQ(test::FailureOf([&] { c.add(SlideAt(1).Shapes()); }), c.failure);
    EXPECT_EQ(SlideAt(1).Shapes().Count(), 0);
    // The media relationship is looked for by type, because the slide still has the one to its
    // layout.
    EXPECT_TRUE(SlideAt(1).Rels().FindType(kRelMedia) == nullptr);
  }
  // The code kErrBadArgument is shared by many refusals, so the wording is read as well, for a
  // file the loop has already seen refused.
  try {
    SlideAt(1).Shapes().AddMediaObject(text, 0, 0);
  } catch (const vex::VexError& error) {
    EXPECT_NE(error.Description().find(L"not a video the deck embeds"), std::wstring::npos);
  }
  // Neither a refused video nor a poster made for it may reach the saved package.
  EXPECT_EQ(test::CountParts(SaveAndRead(*deck_), "ppt/media/"), 0);
}

TEST_F(MediaTest, VideoPosterAndPlayEffectAreWrittenAsAReaderExpects) {
  vex::Shape& shape = AddClip();
  // The arguments after the effect are level 0, the trigger, and -1, which appends to the
  // sequence.
  const vex::Effect effect = SlideAt(1).TimeLine().MainSequence().AddEffect(
      shape, vex::kEffectMediaPlay, 0, vex::kTriggerWithPrevious, -1);
  // Effects are counted from 1, so the first one has index 1.
  EXPECT_EQ(effect.Index(), 1);
  // The addresses are compared: the effect has to hand back the slide's own shape object, not an
  // equal copy.
  EXPECT_EQ(&effect.GetShape(), &shape);
  const std::string id = std::to_string(shape.Id());
  const Package saved = SaveAndRead(*deck_);
  const std::string& xml = saved.Bytes("ppt/slides/slide1.xml");

  const auto doc = Parse(xml);
  const pugi::xml_node pic = doc->select_node("//p:pic").node();
  const auto rels =
      vex::ooxml::Relationships::Parse(saved.Bytes("ppt/slides/_rels/slide1.xml.rels"));
  // Follows an element of the picture to its relationship: the attribute holds an id, which is
  // looked up in the slide's relationships. A missing element or attribute gives an empty id, for
  // which the test expects no match.
  auto relOf = [&](const char* path, const char* attr) {
    return rels.Find(pic.select_node(path).node().attribute(attr).value());
  };
  const vex::ooxml::Relationship* video = relOf("p:nvPicPr/p:nvPr/a:videoFile", "r:link");
  const vex::ooxml::Relationship* media = relOf(".//p14:media", "r:embed");
  const vex::ooxml::Relationship* poster = relOf("p:blipFill/a:blip", "r:embed");
  // A fatal check, because the lines below read through these three pointers.
  ASSERT_TRUE(video && media && poster);
  EXPECT_EQ(video->type, kRelVideo);
  EXPECT_EQ(media->type, kRelMedia);
  EXPECT_EQ(poster->type, kRelImage);
  EXPECT_EQ(video->target, "../media/media1.mp4");
  // Both relationships lead to one part, so the video is stored once although two elements refer
  // to it.
  EXPECT_EQ(media->target, video->target);
  EXPECT_EQ(saved.Bytes("ppt/media/media1.mp4"), ClipBytes());
  EXPECT_EQ(vex::ooxml::ContentTypes::Parse(saved.Bytes("[Content_Types].xml"))
                .TypeOf("ppt/media/media1.mp4"),
            "video/mp4");
  // Readers recognise an extension by its uri, so p14:media is found when it sits under exactly
  // this one.
  EXPECT_STREQ(pic.select_node(".//p:ext").node().attribute("uri").value(),
               "{DAA4B4D9-6ED7-4367-BE25-65F1D0DF4F3C}");
  // The shape is named after the file without its extension: clip.mp4 gives "clip".
  EXPECT_STREQ(pic.child("p:nvPicPr").child("p:cNvPr").attribute("name").value(), "clip");

  // The poster: a PNG at the video's ratio, dark with a light triangle in the middle.
  const std::string posterPart =
      "ppt/media/" + poster->target.substr(poster->target.rfind('/') + 1);
  const auto posterSize = vex::ooxml::ProbePixelSize(saved.Bytes(posterPart));
  ASSERT_TRUE(posterSize);
  // Compares the 4:3 ratio in whole numbers, without rounding: 320 x 240 gives 960 on both sides.
  EXPECT_EQ(posterSize->width * 3, posterSize->height * 4);

  // The effect: a media call playing from the start, on the shape, with its media node.
  const pugi::xml_node play = doc->select_node("//p:cTn[@presetClass='mediacall']").node();
  EXPECT_STREQ(play.attribute("nodeType").value(), "withEffect");
  const pugi::xml_node cmd = play.select_node(".//p:cmd").node();
  EXPECT_STREQ(cmd.attribute("type").value(), "call");
  EXPECT_STREQ(cmd.attribute("cmd").value(), "playFrom(0.0)");
  // The command lasts as long as the clip, one second, given in milliseconds.
  EXPECT_STREQ(cmd.select_node("p:cBhvr/p:cTn").node().attribute("dur").value(), "1000");
  EXPECT_EQ(cmd.select_node(".//p:spTgt").node().attribute("spid").value(), id);
  // The effect starts the playback, while the media node stands for the video itself in the
  // timing. Both have to name the same shape.
  EXPECT_EQ(MediaNodeTargets(*doc), id);
  EXPECT_STREQ(Timing(*doc).select_node("p:tnLst/p:par/p:cTn").node().attribute("nodeType").value(),
               "tmRoot");
  // These two conditions let the viewer step back and forward through the sequence, which is how
  // clicks reach it.
  const pugi::xml_node mainSeq = doc->select_node("//p:seq[p:cTn/@nodeType='mainSeq']").node();
  EXPECT_STREQ(mainSeq.select_node("p:prevCondLst/p:cond").node().attribute("evt").value(),
               "onPrev");
  EXPECT_STREQ(mainSeq.select_node("p:nextCondLst/p:cond").node().attribute("evt").value(),
               "onNext");
  EXPECT_EQ(SequenceText(*doc), "[auto @0(W" + id + ")]");
  // The onBegin condition names the main sequence by its time node id. Whenever the ids are
  // renumbered this value has to change with them, or the group would wait for the wrong node.
  const pugi::xml_node begin = doc->select_node("//p:cond[@evt='onBegin']/p:tn").node();
  EXPECT_EQ(begin.attribute("val").as_int(), mainSeq.child("p:cTn").attribute("id").as_int());

  // Checks that need outside tools come last, so that everything above has already run when a tool
  // turns out to be missing.
  const std::string file = fw::WideToUtf8(temp_.WriteFile("slide1.xml", xml));
  PYR_REQUIRE_TOOL(xmllint, "xmllint");
  EXPECT_TRUE(test::XmlLintAccepts(file));
  PYR_REQUIRE_TOOL(convert, "convert");
  const std::filesystem::path png =
      fw::ToPosixPath(temp_.WriteFile("poster.png", saved.Bytes(posterPart)));
  const auto corner = test::PixelAt(png, 2, 2);
  const auto middle = test::PixelAt(png, posterSize->width / 2, posterSize->height / 2);
  ASSERT_TRUE(corner && middle);
  // The sum of the three channels stands for brightness: the corner averages below 64 of 255 and
  // the middle above 192.
  EXPECT_LT(corner->r + corner->g + corner->b, 3 * 64);
  EXPECT_GT(middle->r + middle->g + middle->b, 3 * 192);
}

// The length is read from the movie when the effect is added and written as the duration of the
// play command, "indefinite" when the movie does not tell it.
TEST_F(MediaTest, PlayEffectLastsAsLongAsTheMovieTells) {
  struct Case {
    const char* file;
    std::string bytes;
    const char* dur;
  };
  const std::string video = Track(TrackHeader(0, 320, 240), "vide");
  // In a fragmented movie the header says 0, which means untold rather than empty. The fragments'
  // header then supplies the length if present: 4200 at a scale of 1000 gives 4200 milliseconds.
  const Case cases[] = {
      {"clip.mp4", ClipBytes(), "1000"},
      {"fragmented.mp4", kFtyp + Box("moov", MovieHeader(0, 1000, 0) + video), "indefinite"},
      {"told.mp4", kFtyp + Box("moov", MovieHeader(0, 1000, 0) + FragmentsHeader(4200) + video),
       "4200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    vex::Shape& shape = SlideAt(1).Shapes().AddMediaObject(temp_.WriteFile(c.file, c.bytes), 0, 0);
    SlideAt(1).TimeLine().MainSequence().AddEffect(shape, vex::kEffectMediaPlay, 0,
                                                   vex::kTriggerOnPageClick);
    const auto doc = LiveSlide(1);
    // The slide collects the effects of all cases so far, so the query picks the play effect by
    // the id of the shape just added.
    const std::string play = "//p:cTn[@presetClass='mediacall'][.//p:spTgt/@spid='" +
                             std::to_string(shape.Id()) + "']//p:cmd/p:cBhvr/p:cTn";
    EXPECT_STREQ(doc->select_node(play.c_str()).node().attribute("dur").value(), c.dur);
  }
}

TEST_F(MediaTest, TriggersGroupTheEffectsAsTheSequencePlaysThem) {
  struct Case {
    const char* name;
    // The index is the place among all effects, counted from 1, and -1 appends.
    std::vector<std::pair<int, int>> effects;  // trigger, index
    const char* expected;                      // shape ids: 2, 3, 4 in order of adding
  };
  constexpr int kClick = vex::kTriggerOnPageClick;
  constexpr int kWith = vex::kTriggerWithPrevious;
  constexpr int kAfter = vex::kTriggerAfterPrevious;
  // An effect after the previous one opens a sub-group that starts when the one before ends, so
  // behind the one-second clip it stands at @1000, and a with effect joins it there. In the last
  // case the third effect is inserted at place 2, behind the first click, and so plays within that
  // click's group instead of the second's.
  const Case cases[] = {
      {"on click waits", {{kClick, -1}}, "[click @0(C2)]"},
      {"after previous at entry", {{kAfter, -1}}, "[auto @0(A2)]"},
      {"with a click", {{kClick, -1}, {kWith, -1}}, "[click @0(C2W3)]"},
      {"after the clip's second",
       {{kClick, -1}, {kAfter, -1}, {kWith, -1}},
       "[click @0(C2) @1000(A3W4)]"},
      {"a click starts a group", {{kWith, -1}, {kClick, -1}}, "[auto @0(W2)][click @0(C3)]"},
      {"inserted first", {{kClick, -1}, {kClick, 1}}, "[click @0(C3)][click @0(C2)]"},
      {"inserted between",
       {{kClick, -1}, {kClick, -1}, {kWith, 2}},
       "[click @0(C2W4)][click @0(C3)]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A deck for each case makes the shape ids start at 2 again, and the case name keeps the file
    // names apart.
    vex::Presentation& deck = OpenEmpty(1, std::string(c.name) + ".pptx");
    vex::Slide& slide = deck.GetSlides().Item(1);
    // Taken before any effect exists and used for all of them, so it has to follow the slide's
    // timing as it grows.
    vex::Sequence sequence = slide.TimeLine().MainSequence();
    for (const auto& [trigger, index] : c.effects) {
      vex::Shape& shape = slide.Shapes().AddMediaObject(ClipPath(), 0, 0);
      sequence.AddEffect(shape, vex::kEffectMediaPlay, 0, trigger, index);
    }
    EXPECT_EQ(sequence.Count(), static_cast<int>(c.effects.size()));
    std::ostringstream out;
    slide.Xml().save(out);
    const auto doc = Parse(out.str());
    EXPECT_EQ(SequenceText(*doc), c.expected);
    // Media nodes stand in the order the effects were added, not the order of play: after
    // "inserted first" the sequence plays 3 before 2, yet the nodes read "2,3".
    const std::vector<std::string> targets{"2", "2,3", "2,3,4"};
    EXPECT_EQ(MediaNodeTargets(*doc), targets[c.effects.size() - 1]);
    const std::vector<int> ids = TimeNodeIds(*doc);
    // An inserted effect brings new time nodes into the middle, so all nodes have to be renumbered
    // from 1 in document order.
    for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], static_cast<int>(i) + 1);
    deck.Close();
  }
}

TEST_F(MediaTest, AddEffectRefusalsChangeNothing) {
  vex::Shape& clip = AddClip();
  // An ordinary shape without media, which can neither be played nor advanced.
  vex::Shape& box = SlideAt(1).Shapes().AddShape(1, 0, 0, 50, 50);
  vex::Shape& elsewhere = AddClip(2);
  vex::Sequence sequence = SlideAt(1).TimeLine().MainSequence();
  struct Case {
    const char* name;
    vex::Shape* shape;
    int effect, level, trigger, index;
  };
  // Each case differs from a valid call in one argument. The sequence is empty throughout, so
  // index 2 lies past its end, and 0 is refused because places are counted from 1.
  const Case cases[] = {
      {"another effect", &clip, 1, 0, vex::kTriggerWithPrevious, -1},
      {"a level", &clip, vex::kEffectMediaPlay, 1, vex::kTriggerWithPrevious, -1},
      {"a trigger", &clip, vex::kEffectMediaPlay, 0, 4, -1},
      {"index 0", &clip, vex::kEffectMediaPlay, 0, vex::kTriggerWithPrevious, 0},
      {"index past the end", &clip, vex::kEffectMediaPlay, 0, vex::kTriggerWithPrevious, 2},
      {"no media", &box, vex::kEffectMediaPlay, 0, vex::kTriggerWithPrevious, -1},
      {"another slide's media", &elsewhere, vex::kEffectMediaPlay, 0, vex::kTriggerWithPrevious,
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(test::FailureOf([&] {
                (void)sequence.AddEffect(*c.shape, c.effect, c.level, c.trigger, c.index);
              }),
              vex::kErrBadArgument);
    EXPECT_EQ(sequence.Count(), 0);
    // Not even an empty p:timing may remain, so the arguments have to be checked before the timing
    // is created.
    EXPECT_FALSE(Timing(SlideAt(1).Xml()));
  }
  EXPECT_EQ(test::FailureOf([&] { box.AnimationSettings().SetAdvanceMode(vex::kAdvanceOnTime); }),
            vex::kErrBadArgument);
  // NaN has a case of its own because comparing it with 0 is false either way, so a test for
  // negative times alone would let it through.
  for (const float bad : {-1.0F, NAN}) {
    EXPECT_EQ(test::FailureOf([&] { clip.AnimationSettings().SetAdvanceTime(bad); }),
              vex::kErrBadArgument);
  }
  EXPECT_EQ(test::FailureOf([&] { clip.AnimationSettings().SetAdvanceMode(3); }),
            vex::kErrBadArgument);
  EXPECT_FALSE(Timing(SlideAt(1).Xml()));
}

// A template's own entrance effect on shape 2, clicked in, with its build entry.
constexpr const char* kTemplateTiming =
    R"(<p:timing><p:tnLst><p:par><p:cTn id="10" dur="indefinite" restart="never" nodeType="tmRoot">)"
    R"(<p:childTnLst><p:seq concurrent="1" nextAc="seek"><p:cTn id="20" dur="indefinite" nodeType="mainSeq">)"
    R"(<p:childTnLst><p:par><p:cTn id="30" fill="hold"><p:stCondLst><p:cond delay="indefinite"/></p:stCondLst>)"
    R"(<p:childTnLst><p:par><p:cTn id="40" fill="hold"><p:stCondLst><p:cond delay="0"/></p:stCondLst>)"
    R"(<p:childTnLst><p:par><p:cTn id="50" presetID="1" presetClass="entr" presetSubtype="0" fill="hold" grpId="0" nodeType="clickEffect">)"
    R"(<p:stCondLst><p:cond delay="0"/></p:stCondLst><p:childTnLst><p:set><p:cBhvr><p:cTn id="60" dur="1" fill="hold">)"
    R"(<p:stCondLst><p:cond delay="0"/></p:stCondLst></p:cTn><p:tgtEl><p:spTgt spid="2"/></p:tgtEl>)"
    R"(<p:attrNameLst><p:attrName>style.visibility</p:attrName></p:attrNameLst></p:cBhvr><p:to><p:strVal val="visible"/></p:to>)"
    R"(</p:set></p:childTnLst></p:cTn></p:par></p:childTnLst></p:cTn></p:par></p:childTnLst></p:cTn></p:par>)"
    R"(</p:childTnLst></p:cTn><p:prevCondLst><p:cond evt="onPrev" delay="0"><p:tgtEl><p:sldTgt/></p:tgtEl></p:cond></p:prevCondLst>)"
    R"(<p:nextCondLst><p:cond evt="onNext" delay="0"><p:tgtEl><p:sldTgt/></p:tgtEl></p:cond></p:nextCondLst></p:seq>)"
    R"(</p:childTnLst></p:cTn></p:par></p:tnLst><p:bldLst><p:bldP spid="2" grpId="0"/></p:bldLst></p:timing>)";

// Timing that the deck layer did not write has to survive when an effect is added to it, and the
// parts that belong to a deleted shape have to go.
TEST_F(MediaTest, KeepsATemplatesOwnEffects) {
  vex::Slide& slide = SlideAt(1);
  vex::Shape& title = slide.Shapes().AddShape(1, 0, 0, 50, 50);
  // The timing text names shape 2 literally, so the test stops here if the title got another id.
  ASSERT_EQ(title.Id(), 2);
  pugi::xml_node sld = slide.Xml().child("p:sld");
  // Parses the text straight into the live slide, as if the template had been loaded with it. Its
  // time node ids run 10, 20 to 60, which later shows whether they are renumbered.
  ASSERT_TRUE(sld.append_buffer(kTemplateTiming, std::strlen(kTemplateTiming)));
  vex::Shape& clip = AddClip();
  vex::Sequence sequence = slide.TimeLine().MainSequence();
  EXPECT_EQ(sequence.Count(), 1);
  // The mode is read from the effect's node type, clickEffect, though the effect is an entrance
  // and the shape has no media.
  EXPECT_EQ(title.AnimationSettings().AdvanceMode(), vex::kAdvanceOnClick);
  sequence.AddEffect(clip, vex::kEffectMediaPlay, 0, vex::kTriggerWithPrevious);
  auto doc = LiveSlide(1);
  // The video joins the click group of the template's effect, so one click starts both.
  EXPECT_EQ(SequenceText(*doc), "[click @0(C2W3)]");
  EXPECT_TRUE(doc->select_node("//p:cTn[@presetClass='entr']/p:childTnLst/p:set"));
  EXPECT_TRUE(doc->select_node("//p:bldLst/p:bldP[@spid='2']"));
  std::vector<int> ids = TimeNodeIds(*doc);
  // The template's ids from 10 to 60 and those of the new nodes now form a single run from 1.
  for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], static_cast<int>(i) + 1);

  // The title's effect and build go with it; the video then starts the sequence by itself.
  title.Delete();
  // The earlier copy still shows the title's effect, so the slide is read again.
  doc = LiveSlide(1);
  EXPECT_EQ(SequenceText(*doc), "[auto @0(W3)]");
  // The title's entry was the only one, and the list is removed with it rather than left empty.
  EXPECT_FALSE(doc->select_node("//p:bldLst"));
  // The root is node 1 and the main sequence node 2, so the condition added for the video has to
  // name 2.
  EXPECT_EQ(doc->select_node("//p:cond[@evt='onBegin']/p:tn").node().attribute("val").as_int(), 2);

  // A main sequence holding more than groups of effects is not rearranged.
  pugi::xml_node groups =
      slide.Xml().select_node("//p:cTn[@nodeType='mainSeq']/p:childTnLst").node();
  // Puts an element other than p:par among the click groups, which the deck layer cannot sort into
  // its scheme of groups.
  groups.append_child("p:seq");
  std::ostringstream before;
  slide.Xml().save(before);
  // Added after the first snapshot, so the two texts differ by this picture. For that reason the
  // checks below compare the timing and not the whole slide.
  vex::Shape& another = AddClip();
  EXPECT_EQ(test::FailureOf([&] {
              (void)sequence.AddEffect(another, vex::kEffectMediaPlay, 0, vex::kTriggerOnPageClick);
            }),
            vex::kErrBadArgument);
  // Changing the mode of an effect moves it between groups as well, so it is refused for the same
  // reason as adding one.
  EXPECT_EQ(test::FailureOf([&] { clip.AnimationSettings().SetAdvanceMode(vex::kAdvanceOnClick); }),
            vex::kErrBadArgument);
  std::ostringstream after;
  slide.Xml().save(after);
  const std::string added = after.str();
  // This is how pugixml writes an empty element, so finding it shows that the foreign sequence was
  // left in place.
  EXPECT_NE(added.find("<p:seq />"), std::string::npos);
  EXPECT_EQ(TimeNodeIds(*Parse(added)), TimeNodeIds(*Parse(before.str())));
  EXPECT_EQ(SequenceText(*Parse(added)), "[auto @0(W3)]");
}

// Settings made on the effect and settings made on the shape describe the same timing. Each case
// sets one side and then reads the shape's settings and the stored sequence from a reopened file.
TEST_F(MediaTest, PlaySettingsAndAdvanceReadBackAfterReopening) {
  struct Case {
    const char* name;
    std::function<void(vex::Slide&, vex::Shape&)> set;
    bool playOnEntry;
    int advanceMode;
    float advanceTime;
    const char* sequence;
  };
  // Leaves out the index, so the effect goes to the end of the sequence.
  auto add = [](vex::Slide& slide, vex::Shape& shape, int trigger) {
    return slide.TimeLine().MainSequence().AddEffect(shape, vex::kEffectMediaPlay, 0, trigger);
  };
  // A click effect told to play on entry becomes a with effect (W), while advancing on time makes
  // it an after effect (A). The delay is kept apart from the sub-group's delay: with 1.25 seconds
  // set, the sequence still reads @0.
  const Case cases[] = {
      {"video slide",
       [&](vex::Slide& slide, vex::Shape& shape) {
         add(slide, shape, vex::kTriggerWithPrevious)
             .EffectInformation()
             .PlaySettings()
             .SetPlayOnEntry(true);
       },
       true, vex::kAdvanceOnTime, 0, "[auto @0(W2)]"},
      {"video placed in a box",
       [](vex::Slide&, vex::Shape& shape) {
         vex::AnimationSettings settings = shape.AnimationSettings();
         settings.PlaySettings().SetPlayOnEntry(true);
         settings.SetAdvanceMode(vex::kAdvanceOnTime);
         settings.SetAdvanceTime(0);
       },
       true, vex::kAdvanceOnTime, 0, "[auto @0(A2)]"},
      {"on click", [&](vex::Slide& slide, vex::Shape& shape) { add(slide, shape, 1); }, false,
       vex::kAdvanceOnClick, 0, "[click @0(C2)]"},
      {"turned to a click",
       [&](vex::Slide& slide, vex::Shape& shape) {
         add(slide, shape, vex::kTriggerAfterPrevious);
         shape.AnimationSettings().PlaySettings().SetPlayOnEntry(false);
       },
       false, vex::kAdvanceOnClick, 0, "[click @0(C2)]"},
      {"click turned to play on entry",
       [&](vex::Slide& slide, vex::Shape& shape) {
         add(slide, shape, vex::kTriggerOnPageClick);
         shape.AnimationSettings().PlaySettings().SetPlayOnEntry(true);
       },
       true, vex::kAdvanceOnTime, 0, "[auto @0(W2)]"},
      {"on time after a delay",
       [](vex::Slide&, vex::Shape& shape) {
         // Two separate settings objects are used, so the mode has to be stored in the slide for
         // the time to be added to it.
         shape.AnimationSettings().SetAdvanceMode(vex::kAdvanceOnTime);
         shape.AnimationSettings().SetAdvanceTime(1.25F);
       },
       true, vex::kAdvanceOnTime, 1.25F, "[auto @0(A2)]"},
      {"a delay alone keeps the click",
       [](vex::Slide&, vex::Shape& shape) { shape.AnimationSettings().SetAdvanceTime(2.5F); },
       false, vex::kAdvanceOnClick, 2.5F, "[click @0(C2)]"},
      {"nothing set", [](vex::Slide&, vex::Shape&) {}, false, vex::kAdvanceOnClick, 0, ""},
      {"play off without an effect adds none",
       [](vex::Slide&, vex::Shape& shape) {
         // Both calls ask for what already holds for a shape without an effect, so nothing needs
         // to be written.
         shape.AnimationSettings().PlaySettings().SetPlayOnEntry(false);
         shape.AnimationSettings().SetAdvanceMode(vex::kAdvanceOnClick);
       },
       false, vex::kAdvanceOnClick, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vex::Presentation& deck = OpenEmpty(1, std::string(c.name) + ".pptx");
    vex::Slide& slide = deck.GetSlides().Item(1);
    c.set(slide, slide.Shapes().AddMediaObject(ClipPath(), 0, 0));
    // Everything below is read from the reopened deck, so a value that lived just in memory would
    // be lost here.
    vex::Presentation& reopened = Reopen(deck, std::string(c.name) + " saved.pptx");
    vex::Slide& again = reopened.GetSlides().Item(1);
    vex::Shape& shape = again.Shapes().Item(1);
    EXPECT_EQ(shape.Type(), vex::kShapeMedia);
    vex::AnimationSettings settings = shape.AnimationSettings();
    EXPECT_EQ(settings.PlaySettings().PlayOnEntry(), c.playOnEntry);
    EXPECT_EQ(settings.AdvanceMode(), c.advanceMode);
    EXPECT_FLOAT_EQ(settings.AdvanceTime(), c.advanceTime);
    std::ostringstream out;
    again.Xml().save(out);
    EXPECT_EQ(SequenceText(*Parse(out.str())), c.sequence);
    reopened.Close();
  }
}

TEST_F(MediaTest, ScalesToTheOriginalOrTheCurrentSize) {
  // With relative true the factor applies to the original size, otherwise to the current one.
  // Corner tells which point stays in place: 0 the top left, 1 the middle, 2 the bottom right.
  struct Case {
    const char* name;
    bool height;
    float factor;
    bool relative;
    int corner;
    float box[4];  // left, top, width, height after
  };
  // The clip is placed at 10, 20 as 100 x 50; its natural size is 240 x 180.
  const Case cases[] = {
      {"width to the original", false, 0.5F, true, 0, {10, 20, 120, 50}},
      {"width of the current", false, 0.5F, false, 0, {10, 20, 50, 50}},
      {"height to the original", true, 0.6F, true, 0, {10, 20, 100, 108}},
      {"width from the middle", false, 0.5F, true, 1, {0, 20, 120, 50}},
      {"height from the bottom right", true, 1, true, 2, {10, -110, 100, 180}},
      {"height of the current from the middle", true, 2, false, 1, {10, -5, 100, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new clip for each case, deleted at its end, so no case starts from the size another has
    // left.
    vex::Shape& shape = AddClip(1, 100, 50);
    if (c.height) {
      shape.ScaleHeight(c.factor, c.relative, c.corner);
    } else {
      shape.ScaleWidth(c.factor, c.relative, c.corner);
    }
    // A small tolerance, as a factor such as 0.6 has no exact binary form.
    EXPECT_NEAR(shape.Left(), c.box[0], 0.01);
    EXPECT_NEAR(shape.Top(), c.box[1], 0.01);
    EXPECT_NEAR(shape.Width(), c.box[2], 0.01);
    EXPECT_NEAR(shape.Height(), c.box[3], 0.01);
    shape.Delete();
  }
  // A picture's original is its image at 96 dpi: one pixel is 0.75 points.
  vex::Shape& picture =
      SlideAt(1).Shapes().AddPicture(test::WriteDotPicture(temp_), false, true, 0, 0, 30, 30);
  // The picture was placed 30 points wide, but its original is one pixel: 4 * 0.75 = 3 points.
  picture.ScaleWidth(4, true);
  EXPECT_FLOAT_EQ(picture.Width(), 3);
  vex::Shape& box = SlideAt(1).Shapes().AddShape(1, 0, 0, 40, 40);
  // A plain shape can be scaled from its current size, 40 * 0.5 = 20. It has no original size, so
  // the relative form is refused for it below.
  box.ScaleHeight(0.5F, false);
  EXPECT_FLOAT_EQ(box.Height(), 20);

  vex::Shape& clip = AddClip(1, 100, 50);
  const std::pair<const char*, std::function<void()>> refusals[] = {
      {"factor 0", [&] { clip.ScaleWidth(0, true); }},
      {"negative factor", [&] { clip.ScaleHeight(-1, false); }},
      {"not a number", [&] { clip.ScaleHeight(NAN, false); }},
      {"corner 3", [&] { clip.ScaleWidth(1, true, 3); }},
      {"no original size", [&] { box.ScaleWidth(1, true); }},
  };
  // The clip's size is checked after each refusal, so a call that changes the shape before
  // checking its arguments would be noticed.
  for (const auto& [name, scale] : refusals) {
    SCOPED_TRACE(name);
    EXPECT_EQ(test::FailureOf(scale), vex::kErrBadArgument);
    EXPECT_FLOAT_EQ(clip.Width(), 100);
    EXPECT_FLOAT_EQ(clip.Height(), 50);
  }
}

TEST_F(MediaTest, DeletingAVideoDropsItsTimingAndParts) {
  vex::Slide& slide = SlideAt(1);
  // Obtained before the videos and kept through the deletions. Its count has to follow the slide
  // each time it is asked.
  vex::Sequence sequence = slide.TimeLine().MainSequence();
  vex::Shape& first = AddClip();
  vex::Shape& second = AddClip();
  // The first video waits for a click and the second plays with it, so deleting the first takes
  // away the click that the group waits for.
  sequence.AddEffect(first, vex::kEffectMediaPlay, 0, vex::kTriggerOnPageClick);
  sequence.AddEffect(second, vex::kEffectMediaPlay, 0, vex::kTriggerWithPrevious);
  first.Delete();
  // The other video's effect now starts the sequence by itself.
  EXPECT_EQ(sequence.Count(), 1);
  const auto kept = LiveSlide(1);
  EXPECT_EQ(SequenceText(*kept), "[auto @0(W3)]");
  EXPECT_EQ(MediaNodeTargets(*kept), "3");
  const std::vector<int> ids = TimeNodeIds(*kept);
  for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], static_cast<int>(i) + 1);

  // Item(1) is now the second video, as the first is gone.
  slide.Shapes().Item(1).Delete();
  EXPECT_EQ(sequence.Count(), 0);
  // With the last effect the whole timing element goes, so the slide is as if it had never had
  // one.
  EXPECT_FALSE(Timing(slide.Xml()));
  EXPECT_TRUE(slide.Rels().All().size() == 1);  // the layout
  const Package saved = SaveAndRead(*deck_);
  EXPECT_EQ(test::CountParts(saved, "ppt/media/"), 0);
  // A new video takes a fresh part name.
  AddClip();
  // The deleted videos had the numbers 1 and 2, and the new one counts on with 3 instead of
  // reusing them.
  EXPECT_TRUE(SaveAndRead(*deck_, "again.pptx").Has("ppt/media/media3.mp4"));
}

// The timing refers to its shape by id and the shape to its media by relationship, so a copied
// slide plays its video when both still match in the copy.
TEST_F(MediaTest, CopiedSlidesKeepTheirVideoPlaying) {
  vex::Shape& clip = AddClip();
  SlideAt(1).TimeLine().MainSequence().AddEffect(clip, vex::kEffectMediaPlay, 0,
                                                 vex::kTriggerWithPrevious);
  const std::string id = std::to_string(clip.Id());
  vex::Slide& copy = SlideAt(1).Duplicate();
  EXPECT_EQ(copy.TimeLine().MainSequence().Count(), 1);
  // Deleting the original's video leaves the copy's media in the package.
  SlideAt(1).Shapes().Item(1).Delete();
  // The two slides may lead to the same media part, so a deletion on one may drop a part when no
  // other slide needs it.
  EXPECT_EQ(copy.TimeLine().MainSequence().Count(), 1);
  const std::wstring path = temp_.Path("copied.pptx");
  deck_->SaveAs(path);

  vex::Presentation& target = OpenEmpty(1, "target.pptx");
  // All slides of the file go in behind slide 1: the original without its video becomes slide 2
  // and the copy slide 3.
  target.GetSlides().InsertFromFile(path, 1);
  const std::wstring inserted = temp_.Path("inserted.pptx");
  target.SaveAs(inserted);
  // The copy is slide 2 of the first file, slide 3 after the insertion behind one slide.
  const std::pair<std::wstring, int> files[] = {{path, 2}, {inserted, 3}};
  for (const auto& [file, index] : files) {
    SCOPED_TRACE(fw::WideToUtf8(file));
    vex::Presentation& reopened = Open(file);
    vex::Slide& withVideo = reopened.GetSlides().Item(index);
    vex::Shape& shape = withVideo.Shapes().Item(1);
    EXPECT_EQ(shape.Type(), vex::kShapeMedia);
    // The id has to stay the same through duplication and insertion, because the effect and the
    // media node name the shape by it.
    EXPECT_EQ(std::to_string(shape.Id()), id);
    EXPECT_TRUE(shape.AnimationSettings().PlaySettings().PlayOnEntry());
    EXPECT_FLOAT_EQ(shape.Width(), kNatural[0]);
    shape.ScaleWidth(0.5F, true);  // the natural size is read from the copied media part
    EXPECT_FLOAT_EQ(shape.Width(), kNatural[0] / 2);
    std::ostringstream out;
    withVideo.Xml().save(out);
    const auto doc = Parse(out.str());
    EXPECT_EQ(SequenceText(*doc), "[auto @0(W" + id + ")]");
    EXPECT_EQ(MediaNodeTargets(*doc), id);
    reopened.Close();
  }
  // Asked for after the checks made in the test itself, so those run without the outside tools
  // too.
  const std::string missing = test::MissingDeckTool();
  PYR_REQUIRE(missing.empty(), missing);
  EXPECT_EQ(test::DeckProblems(path, temp_), "");
  EXPECT_EQ(test::DeckProblems(inserted, temp_), "");
}

TEST_F(MediaTest, PackageCheckerAndLibreOfficeAcceptADeckWithAVideo) {
  const std::string missing = test::MissingDeckTool();
  PYR_REQUIRE(missing.empty(), missing);
  vex::Shape& clip = AddClip();
  SlideAt(1).TimeLine().MainSequence().AddEffect(clip, vex::kEffectMediaPlay, 0,
                                                 vex::kTriggerWithPrevious);
  // A tag gives the video's shape further data of its own, so the checkers see both together.
  clip.Tags().Add(L"Group", L"videos");
  const std::wstring path = temp_.Path("video.pptx");
  deck_->SaveAs(path);
  EXPECT_EQ(test::DeckProblems(path, temp_), "");
  // LibreOffice reads it as an embedded video that plays with the previous effect.
  const std::filesystem::path odp = test::ConvertWithLibreOffice(path, "odp", "odp", temp_);
  ASSERT_TRUE(std::filesystem::exists(odp)) << "LibreOffice made no " << odp;
  // An ODP file is a zip archive, so a short Python script prints the content.xml inside it for
  // the searches below.
  const std::string content =
      test::RunTool({PYR_PYTHON3, "-c",
                     "import sys, zipfile; sys.stdout.write(zipfile.ZipFile("
                     "sys.argv[1]).read('content.xml').decode())",
                     odp.string()})
          .out;
  EXPECT_NE(content.find("<draw:plugin xlink:href=\"ppt/media/media1.mp4\""), std::string::npos);
  EXPECT_NE(content.find("presentation:node-type=\"with-previous\""), std::string::npos);
  EXPECT_NE(content.find("anim:command=\"play\""), std::string::npos);

  // The checker sees a play effect aimed at a shape the slide does not have.
  Package package = Package::Open(path);
  // The text is copied out, since it is edited here and then put back as the part's new content.
  std::string xml = package.Bytes("ppt/slides/slide1.xml");
  // The closing quote belongs to the pattern, so id 2 does not also match the start of 21.
  const std::string aim = "spid=\"" + std::to_string(clip.Id()) + "\"";
  // The search goes on from the same place after each replacement. It still ends, because the new
  // text with 99 does not contain the pattern.
  for (std::size_t at = xml.find(aim); at != std::string::npos; at = xml.find(aim, at)) {
    xml.replace(at, aim.size(), "spid=\"99\"");
  }
  package.Put("ppt/slides/slide1.xml", xml);
  const std::wstring broken = temp_.Path("broken.pptx");
  package.Save(broken);
  // Shows that the checker does report a wrong target, which gives the empty results above their
  // meaning.
  EXPECT_NE(test::DeckProblems(broken, temp_).find("spid 99, no shape"), std::string::npos);
}

// The probe gets damaged and unusual boxes here. Sizes told by a box must not lead it past the
// bytes that exist, and a movie it cannot read gives no size.
TEST(MediaProbeTest, WalksOnlyTheBytesThere) {
  struct Case {
    const char* name;
    std::string bytes;
    int width, height;  // 0: none
  };
  // A complete header of 92 bytes: 8 for the box, 76 before the width, 8 for the two sizes. Cut to
  // 60 bytes it still claims 92, more than the box around it holds.
  const std::string tkhd = TrackHeader(0, 320, 240);
  // A box size of 0 means up to the end of the file, and 1 means that a 64-bit size follows the
  // type, making the header 16 bytes: 16 + 8 + 92 = 116. In "data to the end" the mdat box
  // therefore swallows the movie after it. A quarter turn either way swaps the sides; a half turn
  // keeps them, and so does a turn with one side doubled, which is not a plain rotation.
  const Case cases[] = {
      {"header", kFtyp + Box("moov", Box("trak", tkhd)), 320, 240},
      {"cut track header", kFtyp + Box("moov", Box("trak", tkhd.substr(0, 60))), 0, 0},
      {"box longer than the file", kFtyp + Be32(4000) + "moov" + Box("trak", tkhd), 0, 0},
      {"box shorter than its header", kFtyp + Be32(3) + "moov", 0, 0},
      {"size to the end", kFtyp + Be32(0) + "moov" + Box("trak", tkhd), 320, 240},
      {"64-bit size",
       kFtyp + Be32(1) + "moov" + Be32(0) + Be32(16 + 8 + tkhd.size()) + Box("trak", tkhd), 320,
       240},
      {"no ftyp, movie first", Box("moov", Box("trak", tkhd)), 320, 240},
      {"no ftyp, movie after the data", Box("mdat", "xy") + Box("moov", Box("trak", tkhd)), 320,
       240},
      {"no ftyp, movie after an unknown box", Box("abcd", "") + Box("moov", Box("trak", tkhd)), 0,
       0},
      {"no ftyp, data to the end", Be32(0) + "mdat" + Box("moov", Box("trak", tkhd)), 0, 0},
      {"turned a quarter",
       kFtyp + Box("moov", Box("trak", TrackHeader(0, 1920, 1080, kQuarterTurn))), 1080, 1920},
      {"turned a quarter back, version 1",
       kFtyp + Box("moov", Box("trak", TrackHeader(1, 1920, 1080, {0, -0x10000, 0x10000, 0}))),
       1080, 1920},
      {"identity",
       kFtyp + Box("moov", Box("trak", TrackHeader(0, 1920, 1080, {0x10000, 0, 0, 0x10000}))), 1920,
       1080},
      {"turned half",
       kFtyp + Box("moov", Box("trak", TrackHeader(0, 1920, 1080, {-0x10000, 0, 0, -0x10000}))),
       1920, 1080},
      {"turned a quarter and stretched",
       kFtyp + Box("moov", Box("trak", TrackHeader(0, 1920, 1080, {0, 0x20000, -0x10000, 0}))),
       1920, 1080},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto size = vex::ooxml::ProbeVideoSize(c.bytes);
    // No size is shown as 0 x 0, so a case that expects none needs no check of its own.
    EXPECT_EQ(size ? size->width : 0, c.width);
    EXPECT_EQ(size ? size->height : 0, c.height);
  }
  EXPECT_FALSE(vex::ooxml::ProbeVideoKind("RIFF\x04\0\0\0WAVE"));
}

// The length is the duration divided by the time scale, in milliseconds. Whatever keeps either
// number from being read gives no value rather than 0.
TEST(MediaProbeTest, LengthIsUnknownWhenTheMovieDoesNotTellIt) {
  struct Case {
    const char* name;
    std::string bytes;
    std::int64_t ms;  // -1: none
  };
  const std::string video = Track(TrackHeader(0, 320, 240), "vide");
  // Puts the given boxes in front of one video track, so the cases differ in their headers alone.
  const auto movie = [&](const std::string& boxes) { return kFtyp + Box("moov", boxes + video); };
  // 1500 units at 600 a second make 2500 milliseconds. The version 1 duration of 2^33 does not fit
  // in 32 bits, so its high half has to be read. A duration with all bits set means unknown, a
  // scale of 0 cannot be divided by, and the cut header ends after two of the duration's four
  // bytes.
  const Case cases[] = {
      {"clip", ClipBytes(), 1000},
      {"version 0", movie(MovieHeader(0, 600, 1500)), 2500},
      {"version 1", movie(MovieHeader(1, 1000, std::uint64_t{1} << 33)), (std::int64_t{1} << 33)},
      {"fragmented", movie(MovieHeader(0, 1000, 0)), -1},
      {"fragmented with the whole length", movie(MovieHeader(0, 1000, 0) + FragmentsHeader(4200)),
       4200},
      {"all ones", movie(MovieHeader(0, 1000, 0xFFFFFFFFU)), -1},
      {"no time scale", movie(MovieHeader(0, 0, 1000)), -1},
      {"cut movie header", movie(Box("mvhd", std::string(12, '\0') + Be32(1000) + "xy")), -1},
      {"no movie header", movie(""), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No real length is negative, so -1 can stand for a missing value in the comparison.
    EXPECT_EQ(vex::ooxml::ProbeVideoMilliseconds(c.bytes).value_or(-1), c.ms);
  }
}

}  // namespace
}  // namespace vexslide_ooxml_media_test
