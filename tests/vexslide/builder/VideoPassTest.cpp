// The video pass and the video placement: the photo pass's steps over the videos, with their
// own captions, messages and placeholder; the video embedded, centred on the deck's page,
// played on entry, stacked, renamed and grouped.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/TempTree.h"
#include "vexslide/builder/MediaStages.h"
#include "vexslide/builder/VideoPlacement.h"
#include "vexslide/ooxml/Application.h"
#include "vexslide/ooxml/Deck.h"
#include "vexslide/ooxml/Presentation.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/Slides.h"
#include "vexslide/ooxml/Tags.h"
#include "vexslide/ooxml/TextFrame.h"
#include "vexslide/ooxml/TimeLine.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/support/BoxSlide.h"
#include "vexslide/support/FailureOf.h"
#include "vexslide/support/ItemRecords.h"
#include "vexslide/support/RecordingCaption.h"
#include "vexslide/support/TemplateBuilder.h"
#include "TestTreePaths.h"

namespace vexslide_builder_video_pass_test {
namespace {

using test::MetaDef;
using test::Pairs;
using test::ShapeDef;

const std::wstring kClip = L"" PYR_SOURCE_TREE "/tests/fixtures/vexslide/media/clip.mp4";

// Each test saves small template files, stores video items that name them, opens the cover as the
// target deck and runs the pass. The items must be stored before Pass, and OpenCover must come
// first too, since deck_ is null until then.
class VideoPassTest : public ::testing::Test {
 protected:
  VideoPassTest() {
    store_.SetTemplatePath(templates_);
    store_.SetDelimiter(L"\u00B6");
    // No test here writes this file, so the pass runs without a language file and the expected
    // texts are the built-in ones.
    store_.SetLangIni(temp_.Path("none.ini"));
    test::TemplateBuilder cover;
    cover.AddSlide();
    cover.Save(templates_ + L"/Cover.pptx");
  }

  // A one-slide template of boxes, the "Video" box (when listed) at 100, 100, 320 x 240 with
  // the tags given; returns the shape ids by name.
  std::map<std::wstring, std::int32_t> Template(const std::wstring& name,
                                                const std::vector<ShapeDef>& shapes) {
    // Saving under a name used before replaces that template, which the looping tests rely on. The
    // ids are collected because they still identify a box on the filled slide when its name can't
    // be relied on.
    test::TemplateBuilder builder;
    vex::Slide& slide = test::AddBoxSlide(builder, shapes);
    std::map<std::wstring, std::int32_t> ids;
    for (int i = 1; i <= slide.Shapes().Count(); ++i) {
      vex::Shape& shape = slide.Shapes().Item(i);
      ids[shape.Name()] = shape.Id();
      // Only the placeholder gets a fixed box; the others stay where the helper put them. The 320
      // x 240 size is what the centring results are computed from.
      if (shape.Name() != L"Video") continue;
      shape.SetLeft(100);
      shape.SetTop(100);
      shape.SetWidth(320);
      shape.SetHeight(240);
    }
    builder.Save(templates_ + L"/" + name);
    return ids;
  }
  // The page width is written straight into the presentation XML in EMU, 12700 to a point, so 720
  // points become 9144000. The height is left as the cover has it.
  void OpenCover(long widthPoints = 720) {
    deck_ = &app_->GetPresentations().Open(templates_ + L"/Cover.pptx", false, true, false);
    deck_->GetSlides()
        .Item(1)
        .Deck()
        .PresentationXml()
        .child("p:presentation")
        .child("p:sldSz")
        .attribute("cx")
        .set_value(widthPoints * 12700);
  }
  // The selector is put in front of the caller's items, so each video made here names its
  // template. The id comes from the size of the store's video container before this video is
  // saved.
  void Video(const std::wstring& guid, const std::wstring& file, std::vector<MetaDef> meta = {},
             const std::wstring& path = kClip) {
    meta.insert(meta.begin(), MetaDef{L"SlideSelector", file});
    test::SaveVideo(
        store_, {L"V" + std::to_wstring(store_.VideoItems().size()), path, guid, std::move(meta)});
  }
  bool Pass() { return vex::AddVideosToDKV(store_, log_, deck_, caption_, *app_); }
  // Slides count from 1, so the count is also the last index. After a pass that added slides this
  // is the newest one; before it, the cover.
  vex::Slide& Last() { return deck_->GetSlides().Item(deck_->GetSlides().Count()); }
  // The slide's media shapes.
  static std::vector<vex::Shape*> Media(vex::Slide& slide) {
    std::vector<vex::Shape*> media;
    for (int i = 1; i <= slide.Shapes().Count(); ++i) {
      if (slide.Shapes().Item(i).Type() == vex::kShapeMedia)
        media.push_back(&slide.Shapes().Item(i));
    }
    return media;
  }

  // Members are built in this order, and templates_ calls temp_, so the tree has to stay declared
  // above it.
  test::TempTree temp_;
  std::wstring templates_ = temp_.MakeDir("templates");
  std::unique_ptr<vex::Application> app_ = vex::Application::Create();
  vex::Presentation* deck_ = nullptr;
  vex::FormItemInfoCls store_;
  test::TemplatedLog log_;
  test::RecordingCaption caption_;
};

// Three videos, one slide: the second has "Selector" where "SlideSelector" is needed, and the
// third names a template that doesn't exist. Both still count in the captions. The first asks for
// "Video.ppt" and is served by the "Video.pptx" that was saved. The deck ends with two slides, the
// cover and G1.
TEST_F(VideoPassTest, VideosGetTheirSlidesWithTheVideoPassTexts) {
  Template(L"Video.pptx", {{L"Video", L""}});
  Video(L"G1", L"Video.ppt");
  test::SaveVideo(store_, {L"V2", kClip, L"G2", {{L"Selector", L"Video.pptx"}}});
  Video(L"G3", L"Gone.pptx");
  OpenCover();
  EXPECT_FALSE(Pass());
  EXPECT_EQ(caption_.captions,
            (std::vector<std::wstring>{L"Loading Videos 1 - 3", L"Loading Videos 2 - 3",
                                       L"Loading Videos 3 - 3"}));
  ASSERT_EQ(deck_->GetSlides().Count(), 2);
  EXPECT_EQ(Last().Name(), L"G1");
  EXPECT_EQ(log_.lines,
            (std::vector<std::wstring>{L"[V2] MetaItem \"SlideSelector\" is missing in Video item.",
                                       L"[V3] 0 (vexslide) Could not find template (" + templates_ +
                                           L"\\Gone.pptx) to add to presentation."}));
}

// The video replaces its placeholder, centred on the deck's page at the size it was given.
TEST_F(VideoPassTest, VideoIsCentredOnThePage) {
  struct Case {
    long pageWidth;
    float left;
  };
  // Left is half of what the page leaves beside 320 points: 720 gives 200. 721 gives 200.5 and 723
  // gives 201.5, which become 200 and 202, so a half goes to the even number. Plain rounding up
  // would turn the middle case into 201.
  const Case cases[] = {{720, 200}, {721, 200}, {723, 202}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pageWidth);
    // Drops the video of the previous case, which would otherwise get a slide again. The log is
    // not cleared here, so the check after the loop covers all three cases.
    store_.InitializeContainers();
    Template(L"Video.pptx", {{L"Title", L"t"}, {L"Video", L""}});
    Video(L"G1", L"Video.pptx");
    OpenCover(c.pageWidth);
    EXPECT_TRUE(Pass());
    vex::Slide& slide = Last();
    EXPECT_EQ(slide.Shapes().Find(L"Video"), nullptr);
    const std::vector<vex::Shape*> media = Media(slide);
    ASSERT_EQ(media.size(), 1u) << log_.Text();
    EXPECT_EQ(media[0]->Left(), c.left);
    // Half of the height left over: 150 above and below 240 points, a page of 540. The width cases
    // don't touch it.
    EXPECT_EQ(media[0]->Top(), 150);
    EXPECT_EQ(media[0]->Width(), 320);
    EXPECT_EQ(media[0]->Height(), 240);
    EXPECT_EQ(media[0]->Name(), std::to_wstring(media[0]->Id()));
    vex::Sequence sequence = slide.TimeLine().MainSequence();
    // Playing on entry adds exactly one effect; a second would mean the video was animated twice.
    EXPECT_EQ(sequence.Count(), 1);
    EXPECT_TRUE(media[0]->AnimationSettings().PlaySettings().PlayOnEntry());
  }
  EXPECT_TRUE(log_.lines.empty()) << log_.Text();
}

// The placeholder's tags: "ZOrder" (empty: to the back), "Group" copied; no outline from
// "LineColor" and "LineWidth"; a "ZOrder" that is no number is logged and the rest still done.
TEST_F(VideoPassTest, PlaceholderTagsStackAndGroupTheVideo) {
  struct Case {
    const char* what;
    Pairs tags;
    int place;  // the media's position among the slide's shapes: 1 back, 2 front
    std::wstring group;
    const wchar_t* logged;
  };
  // The slide holds two shapes after filling, so place 1 is behind the other box and 2 in front of
  // it. Without a "ZOrder" tag the video goes to the back, while "0" leaves it in front. The value
  // "front" can't be read as a number: the step is logged, the video stays in front where it was
  // inserted, and the group is still copied.
  const Case cases[] = {
      {"no tags", {}, 1, L"", nullptr},
      {"to the front", {{L"ZOrder", L"0"}}, 2, L"", nullptr},
      {"grouped", {{L"Group", L"North"}}, 1, L"North", nullptr},
      {"outline tags", {{L"LineColor", L"255,0,0"}, {L"LineWidth", L"6"}}, 1, L"", nullptr},
      {"order no number",
       {{L"ZOrder", L"front"}, {L"Group", L"G"}},
       2,
       L"G",
       L"FormItemInfoCls::AddVideoToSlide - 1008 ("},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store_.InitializeContainers();
    // Unlike the containers, the log belongs to the test, so it is emptied here to let each case
    // count its own lines.
    log_.lines.clear();
    Template(L"Video.pptx", {{L"SkipMe", L"s"}, {L"Video", L"", c.tags}});
    Video(L"G1", L"Video.pptx");
    OpenCover();
    EXPECT_TRUE(Pass());
    vex::Slide& slide = Last();
    ASSERT_EQ(slide.Shapes().Count(), 2);
    vex::Shape& media = slide.Shapes().Item(c.place);
    ASSERT_EQ(media.Type(), vex::kShapeMedia);
    EXPECT_EQ(media.Name(), std::to_wstring(media.Id()));
    std::wstring group;
    for (const auto& [name, value] : media.Tags().Pairs()) {
      // The tag was set as "Group" but is listed under its name in capitals, so the comparison has
      // to use capitals.
      if (name == L"GROUP") group = value;
    }
    EXPECT_EQ(group, c.group);
    EXPECT_NE(media.Line().Weight(), 6.0f);
    // Colours are packed with red in the lowest byte, so "255,0,0" would appear as 255 had the tag
    // been applied.
    EXPECT_NE(media.Line().ForeColor().RGB(), 255);
    if (c.logged == nullptr) {
      EXPECT_TRUE(log_.lines.empty()) << log_.Text();
    } else {
      ASSERT_EQ(log_.lines.size(), 1u) << log_.Text();
      EXPECT_NE(log_.lines[0].find(c.logged), std::wstring::npos) << log_.lines[0];
    }
  }
}

// A refused video: its description alone is logged, the placeholder is gone, nothing else on
// the slide moves or is renamed, and the filling goes on.
TEST_F(VideoPassTest, RefusedVideoLeavesTheSlideFilled) {
  const auto ids =
      Template(L"Video.pptx", {{L"SkipMe", L"k"}, {L"Video", L""}, {L"Caption", L"c"}});
  temp_.WriteFile("notes.txt", "no video");
  // Two ways to be refused: a file that exists but holds no video, and a path with no file. Each
  // has its own caption text, so the checks can tell whether the rest of that slide was filled.
  Video(L"G1", L"Video.pptx", {{L"Caption", L"Yard"}}, temp_.Path("notes.txt"));
  Video(L"G2", L"Video.pptx", {{L"Caption", L"Gate"}}, temp_.Path("none.mp4"));
  OpenCover();
  EXPECT_TRUE(Pass());
  ASSERT_EQ(log_.lines.size(), 2u) << log_.Text();
  for (int n = 0; n < 2; ++n) {
    // The cover is slide 1, so video n, counted from 0, is on slide n + 2, while its log line
    // numbers it n + 1.
    vex::Slide& slide = deck_->GetSlides().Item(n + 2);
    SCOPED_TRACE(slide.Name());
    EXPECT_TRUE(log_.lines[n].starts_with(L"[Video.pptx Video #" + std::to_wstring(n + 1) + L"] "))
        << log_.lines[n];
    EXPECT_EQ(log_.lines[n].find(L"FormItemInfoCls::"), std::wstring::npos) << log_.lines[n];
    EXPECT_EQ(Media(slide).size(), 0u);
    // Three boxes were in the template. Only the placeholder is missing, and no empty media shape
    // took its place.
    EXPECT_EQ(slide.Shapes().Count(), 2);
    EXPECT_EQ(slide.Shapes().Find(L"Video"), nullptr);
    vex::Shape* keep = test::ById(slide, ids.at(L"SkipMe"));
    ASSERT_NE(keep, nullptr);
    EXPECT_EQ(keep->Top(), 20);
    EXPECT_EQ(test::ById(slide, ids.at(L"Caption"))->TextFrame().TextRange().Text(),
              n == 0 ? L"Yard" : L"Gate");
  }
}

// Without a "Video" shape one line names the template and the slide is filled; "PhotoNumber"
// has no role here.
TEST_F(VideoPassTest, TemplateWithoutVideoShapeIsLoggedAndFilled) {
  // The lower-case "video" box shows that the placeholder's name is matched with its case: it
  // keeps its text and the template still counts as having no "Video" shape. "PhotoImage" is
  // filled like any text box from the item of that name, and "PhotoNumber", which has no item, is
  // gone.
  const auto ids = Template(
      L"Plain.pptx",
      {{L"video", L"v"}, {L"PhotoNumber", L"n"}, {L"PhotoImage", L"p"}, {L"Caption", L"c"}});
  Video(L"G1", L"Plain.pptx", {{L"Caption", L"Yard"}, {L"PhotoImage", L"Filled"}});
  OpenCover();
  EXPECT_TRUE(Pass());
  EXPECT_EQ(log_.lines, (std::vector<std::wstring>{L"[Plain.pptx Video #1] Template, Plain.pptx, "
                                                   L"does not have the \"Video\" shape."}));
  vex::Slide& slide = Last();
  EXPECT_EQ(test::ById(slide, ids.at(L"video"))->TextFrame().TextRange().Text(), L"v");
  EXPECT_EQ(test::ById(slide, ids.at(L"PhotoNumber")), nullptr);
  EXPECT_EQ(test::ById(slide, ids.at(L"PhotoImage"))->TextFrame().TextRange().Text(), L"Filled");
  EXPECT_EQ(test::ById(slide, ids.at(L"Caption"))->TextFrame().TextRange().Text(), L"Yard");
}

TEST_F(VideoPassTest, FailuresAfterTheFirstSlideCarryThePassName) {
  Template(L"Video.pptx", {{L"Video", L""}});
  // The file exists, so the search for the template succeeds and the failure comes later, when it
  // is opened. That gives the logged line with the method name and code instead of the "Could not
  // find template" text. The pass still answers true.
  temp_.WriteFile("templates/Bad.pptx", "not a package");
  Video(L"G1", L"Video.pptx");
  Video(L"G2", L"Bad.pptx");
  OpenCover();
  EXPECT_TRUE(Pass());
  ASSERT_EQ(log_.lines.size(), 1u) << log_.Text();
  EXPECT_TRUE(log_.lines[0].starts_with(L"[V2] FormItemInfoCls::AddVideoToDKV - 1002 ("))
      << log_.lines[0];
}

// The placement on its own: before the insertion a failure passes on; the slide size is the
// deck's, not the application's first presentation's.
TEST_F(VideoPassTest, PlacementUsesTheDeckItIsGiven) {
  Template(L"Video.pptx", {{L"Video", L""}});
  test::SaveVideo(store_, {L"V1", kClip, L"G1", {}});
  OpenCover(720);
  // Keeps the first deck at hand while OpenCover points deck_ at a second one, so two
  // presentations of different widths are open in the same application.
  vex::Presentation& first = *deck_;
  OpenCover(1000);
  deck_->GetSlides().InsertFromFile(templates_ + L"/Video.pptx", 1);
  vex::Slide& slide = Last();
  vex::Shape* placeholder = slide.Shapes().Find(L"Video");
  ASSERT_NE(placeholder, nullptr);
  // Only one video is stored, so item 2 doesn't exist. The call gets a copy of the pointer,
  // because a successful placement changes the one it is given; the original is needed for the
  // next call.
  EXPECT_EQ(test::FailureOf([&] {
              vex::Shape* shape = placeholder;
              (void)vex::AddVideoToSlide(store_, log_, *deck_, slide, shape, 2);
            }),
            vex::kErrNoSuchItem);
  EXPECT_EQ(slide.Shapes().Find(L"Video"), placeholder);
  ASSERT_TRUE(vex::AddVideoToSlide(store_, log_, *deck_, slide, placeholder, 1));
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(placeholder->Type(), vex::kShapeMedia);
  // (1000 - 320) / 2 is 340. Taking the width of the first presentation, 720, would give 200.
  EXPECT_EQ(placeholder->Left(), 340);
  EXPECT_NE(&first, deck_);
}

}  // namespace
}  // namespace vexslide_builder_video_pass_test
