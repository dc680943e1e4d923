// The slide helpers: tag lookup by prefix and qualifier, box fitting, colour texts, the logo
// placement and the store's record finders with their name index.
#include "vexslide/store/SlideHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempTree.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/Tags.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/support/DotPicture.h"
#include "vexslide/support/FailureOf.h"
#include "vexslide/support/RecordingLog.h"
#include "vexslide/support/TemplateBuilder.h"

namespace vexslide_store_slide_helpers_test {
namespace {

using test::FailureOf;
using vex::TagPair;

// One row of the tag table. The tags stand in collection order, which matters because the first
// match wins. An expected text of "" means that no tag matched.
struct TagCase {
  const char* name;
  std::vector<TagPair> tags;
  const wchar_t* prefix;
  const wchar_t* qualifier;
  const wchar_t* expected;
};

// A tag matches when its name starts with the prefix and whatever is left over is a leading part
// of the qualifier, both without regard to case. FrameColorConf less FrameColor leaves Conf, which
// opens Confidential but is longer than Con. An empty rest fits every qualifier, so a plain
// FillColor listed first wins over FillColorSecret.
TEST(SlideHelpers, MatchTagTakesPrefixAndALeadingPartOfTheQualifier) {
  const std::vector<TagCase> cases = {
      {"first match wins",
       {{L"FILLCOLOR", L"1"}, {L"FILLCOLORSECRET", L"2"}},
       L"FillColor",
       L"Secret",
       L"1"},
      {"other order",
       {{L"FILLCOLORSECRET", L"2"}, {L"FILLCOLOR", L"1"}},
       L"FillColor",
       L"Secret",
       L"2"},
      {"remainder within qualifier",
       {{L"FrameColorConf", L"9"}},
       L"FrameColor",
       L"Confidential",
       L"9"},
      {"remainder longer than qualifier", {{L"FrameColorConf", L"9"}}, L"FrameColor", L"Con", L""},
      {"any case", {{L"FillColorSec", L"7"}}, L"fillcolor", L"SECRET", L"7"},
      {"other qualifier", {{L"FillColorSec", L"7"}}, L"FillColor", L"Confidential", L""},
      {"empty qualifier wants the exact name",
       {{L"FillColorX", L"1"}, {L"fillcolor", L"2"}},
       L"FillColor",
       L"",
       L"2"},
      {"name shorter than prefix", {{L"Fill", L"1"}}, L"FillColor", L"", L""},
      {"no tags", {}, L"FillColor", L"", L""},
      {"yes picks its own tag",
       {{L"FillColorYes", L"0,128,0"}, {L"FillColor", L"255,0,0"}},
       L"FillColor",
       L"yes",
       L"0,128,0"},
      {"no falls to the plain tag",
       {{L"FillColorYes", L"0,128,0"}, {L"FillColor", L"255,0,0"}},
       L"FillColor",
       L"No",
       L"255,0,0"},
  };
  for (const TagCase& c : cases) {
    EXPECT_EQ(vex::MatchTag(c.tags, c.prefix, c.qualifier), c.expected) << c.name;
  }
}

// Both readers give an empty text for a missing tag, so a caller can't tell it from a tag with an
// empty value. The first two checks must run before the tags are added.
TEST(SlideHelpers, ShapeAndSlideTagsAreReadInCollectionOrder) {
  test::TemplateBuilder builder;
  vex::Slide& slide = builder.Slide(builder.AddSlide());
  vex::Shape& shape = slide.Shapes().AddShape(1, 0, 0, 10, 10);
  EXPECT_EQ(vex::GetShapeTag(shape, L"FillColor", L""), L"");
  EXPECT_EQ(vex::GetSlideTag(slide, L"SlideName", L""), L"");
  shape.Tags().Add(L"FillColor", L"1");
  shape.Tags().Add(L"FillColorSecret", L"2");
  slide.Tags().Add(L"SlideName", L"Scene");
  // FillColorSecret would match in full, but FillColor was added first and its empty rest matches
  // too, so the answer is "1".
  EXPECT_EQ(vex::GetShapeTag(shape, L"FillColor", L"Secret"), L"1");
  EXPECT_EQ(vex::GetSlideTag(slide, L"slidename", L""), L"Scene");
  EXPECT_EQ(vex::GetSlideTag(slide, L"Delete", L""), L"");
}

// Both arrays hold left, top, width and height in that order; ratio is width divided by height.
struct BoxCase {
  const char* name;
  int box[4];
  double ratio;
  int expected[4];
};

// The box only shrinks, along one side, and moves by half of what it lost. At ratio 2 a 100 x 100
// box keeps its width, gets the height 100 / 2 = 50 and moves down by (100 - 50) / 2 = 25. A box
// with no width or no height stays as it is. With a height of 5 and ratio 1.5 the width 7.5 comes
// out as 8 and the left edge as 1.
TEST(SlideHelpers, FitToAspectCentresTheFittedBox) {
  const std::vector<BoxCase> cases = {
      {"too tall", {0, 0, 100, 100}, 2, {0, 25, 100, 50}},
      {"too wide", {0, 0, 100, 100}, 0.5, {25, 0, 50, 100}},
      {"offset kept", {10, 10, 100, 100}, 2, {10, 35, 100, 50}},
      {"equal ratio", {5, 5, 40, 20}, 2, {5, 5, 40, 20}},
      {"height 0", {0, 0, 100, 0}, 2, {0, 0, 100, 0}},
      {"width 0", {0, 0, 0, 100}, 2, {0, 0, 0, 100}},
      {"halves to even", {0, 0, 3, 1}, 1, {1, 0, 1, 1}},
      {"shift halves to even", {0, 0, 10, 5}, 1.5, {1, 0, 8, 5}},
  };
  for (const BoxCase& c : cases) {
    // FitToAspect changes its arguments in place, so each case works on copies of its own.
    std::int32_t left = c.box[0], top = c.box[1], width = c.box[2], height = c.box[3];
    vex::FitToAspect(left, top, width, height, c.ratio);
    // The extra parentheses are needed: the preprocessor would take the commas inside the braces
    // as separators of macro arguments. Comparing whole vectors shows all four values when a case
    // fails.
    EXPECT_EQ((std::vector<int>{left, top, width, height}),
              (std::vector<int>{c.expected[0], c.expected[1], c.expected[2], c.expected[3]}))
        << c.name;
  }
}

// The result is a decimal text with red in the low byte, green in the next and blue above it:
// #ff8000 gives 255 + 128 * 256 = 33023. A short text is read in the same pairs, so #FFF is FF and
// F, 255 + 15 * 256 = 4095. A pair counts up to its first character that is no hex digit: G1 gives
// 0 and 1G gives 1.
TEST(SlideHelpers, HexColourTextsBecomeRedInTheLowByte) {
  const std::vector<std::pair<const wchar_t*, const wchar_t*>> cases = {
      {L"#FF0000", L"255"},      {L"#0000FF", L"16711680"}, {L"00FF00", L"65280"},
      {L"#FFF", L"4095"},        {L"#ff8000", L"33023"},    {L"##FF0000", L"255"},
      {L"#G10000", L"0"},        {L"#1G0000", L"1"},        {L"", L"0"},
      {L"#FFFFFF", L"16777215"},
  };
  for (const auto& [hex, expected] : cases) {
    EXPECT_EQ(vex::HEXCOL2RGB(hex), expected) << hex;
  }
}

// Components are decimal, may have spaces around them and are capped at 255, so 300 and 999 both
// count as 255. Green weighs 256: 128 * 256 = 32768.
TEST(SlideHelpers, ColourComponentsAreCappedAndChecked) {
  const std::vector<std::pair<const wchar_t*, std::int32_t>> values = {
      {L"255,0,0", 255},
      {L" 0 , 128 , 0 ", 32768},
      {L"0,0,255", 16711680},
      {L"300,0,999", 255 + 65536 * 255},
  };
  for (const auto& [text, expected] : values) {
    EXPECT_EQ(vex::ColorFromComponents(text), expected) << text;
  }
  // Two kinds of refusal are kept apart: a piece that is no number, the empty one included, is not
  // numeric, while too few pieces or a negative value is a bad argument.
  const std::vector<std::pair<const wchar_t*, std::int32_t>> refusals = {
      {L"1,2", vex::kErrBadArgument},    {L"", vex::kErrNotNumeric},
      {L"red,0,0", vex::kErrNotNumeric}, {L"1,,3", vex::kErrNotNumeric},
      {L"-1,0,0", vex::kErrBadArgument},
  };
  // Only the error number counts here, so the colour itself is discarded.
  for (const auto& [text, number] : refusals) {
    EXPECT_EQ(FailureOf([&] { (void)vex::ColorFromComponents(text); }), number) << text;
  }
}

// Gives each test a fresh slide with a 100 x 100 shape named Logo at 10, 10, and a store and log
// of its own. The tests set the logo fields first, then call PlaceLogo and look at the slide, the
// pointer and the log.
class PlaceLogoTest : public ::testing::Test {
 protected:
  PlaceLogoTest() : slide_(builder_.Slide(builder_.AddSlide())) {
    placeholder_ = &slide_.Shapes().AddShape(1, 10, 10, 100, 100);
    placeholder_->SetName(L"Logo");
  }
  // Width and height are texts, as the store takes them, so a test can also pass "" or "-1".
  void SetLogo(const std::wstring& width, const std::wstring& height, const std::wstring& path) {
    store_.SetLogoWidth(width);
    store_.SetLogoHeight(height);
    store_.SetLogoPath(path);
  }
  bool HasShapeNamed(const wchar_t* name) { return slide_.Shapes().Find(name) != nullptr; }

  test::TempTree temp_;
  test::TemplateBuilder builder_;
  // Has to be declared after builder_: members are initialised in declaration order, and this
  // reference is bound to a slide that builder_ makes.
  vex::Slide& slide_;
  // PlaceLogo changes this pointer itself: afterwards it names the inserted picture, or is null
  // when none was placed.
  vex::Shape* placeholder_ = nullptr;
  vex::FormItemInfoCls store_;
  test::RecordingLog log_;
};

// The stored size 200 x 100 serves only as the ratio 2. Fitted into the box 10, 10, 100, 100 it
// gives 10, 35, 100, 50.
TEST_F(PlaceLogoTest, FitsTheLogoIntoThePlaceholderBoxAtTheBack) {
  SetLogo(L"200", L"100", test::WriteDotPicture(temp_));
  // The count is compared with its earlier value because the slide may hold shapes besides the
  // placeholder.
  const int before = slide_.Shapes().Count();
  vex::PlaceLogo(store_, log_, slide_, placeholder_);
  ASSERT_NE(placeholder_, nullptr);
  EXPECT_EQ(placeholder_->Type(), vex::kShapePicture);
  // Item 1 is the rearmost shape of the slide, so this proves that the picture lies behind the
  // others.
  EXPECT_EQ(&slide_.Shapes().Item(1), placeholder_);
  // One shape went and one came: the picture takes the place of the placeholder instead of joining
  // it.
  EXPECT_EQ(slide_.Shapes().Count(), before);
  EXPECT_FALSE(HasShapeNamed(L"Logo"));
  EXPECT_EQ((std::vector<float>{placeholder_->Left(), placeholder_->Top(), placeholder_->Width(),
                                placeholder_->Height()}),
            (std::vector<float>{10, 35, 100, 50}));
  EXPECT_TRUE(log_.lines.empty());
}

// A zero width and a negative height both mean no logo. The placeholder is still removed, and
// nothing is logged because this is no error.
TEST_F(PlaceLogoTest, PlacesNothingWithoutASize) {
  const std::wstring dot = test::WriteDotPicture(temp_);
  for (const auto& [width, height] :
       std::vector<std::pair<const wchar_t*, const wchar_t*>>{{L"0", L"100"}, {L"200", L"-1"}}) {
    SetLogo(width, height, dot);
    // The first round deleted the placeholder and left the pointer null, so the second round needs
    // a new one.
    if (placeholder_ == nullptr) {
      placeholder_ = &slide_.Shapes().AddShape(1, 10, 10, 100, 100);
      placeholder_->SetName(L"Logo");
    }
    const int before = slide_.Shapes().Count();
    vex::PlaceLogo(store_, log_, slide_, placeholder_);
    EXPECT_EQ(placeholder_, nullptr) << width;
    EXPECT_EQ(slide_.Shapes().Count(), before - 1) << width;
    EXPECT_FALSE(HasShapeNamed(L"Logo")) << width;
  }
  EXPECT_TRUE(log_.lines.empty());
}

// The file doesn't exist, so the insertion fails after a valid size was read. The error stays
// inside PlaceLogo: the caller sees a null pointer, the placeholder is gone and the log has one
// line.
TEST_F(PlaceLogoTest, AFailedInsertionIsLoggedByItsDescription) {
  SetLogo(L"200", L"100", temp_.Path("missing.png"));
  vex::PlaceLogo(store_, log_, slide_, placeholder_);
  EXPECT_EQ(placeholder_, nullptr);
  EXPECT_FALSE(HasShapeNamed(L"Logo"));
  ASSERT_EQ(log_.lines.size(), 1u);
  EXPECT_NE(log_.lines[0].find(L"missing.png"), std::wstring::npos) << log_.lines[0];
  // A reverse search from position 0 can match only at the very start, so this checks that the
  // line doesn't begin with the class name.
  EXPECT_NE(log_.lines[0].rfind(L"FormItemInfoCls", 0), 0u);
  EXPECT_EQ(log_.lines[0].find(L"(vexslide)"), std::wstring::npos) << log_.lines[0];
}

// Unlike a failed insertion, a width that can't be read as a number reaches the caller as an error
// and leaves no log line. The shape named Logo is gone by then all the same.
TEST_F(PlaceLogoTest, ASizeThatIsNoNumberPassesToTheCaller) {
  SetLogo(L"", L"100", test::WriteDotPicture(temp_));
  EXPECT_EQ(FailureOf([&] { vex::PlaceLogo(store_, log_, slide_, placeholder_); }),
            vex::kErrNotNumeric);
  EXPECT_FALSE(HasShapeNamed(L"Logo"));
  EXPECT_TRUE(log_.lines.empty());
}

// ---- record finders

void SavePhoto(vex::FormItemInfoCls& store, const wchar_t* id) {
  store.SetPhotoItemID(id);
  // ASSERT_TRUE needs a function that returns void, and a failure leaves only this helper; the
  // calling test goes on.
  ASSERT_TRUE(store.SavePhotoItem());
}

// Sets all four fields before saving, so a record never depends on what the one before it left in
// the store. The slide is passed as text, which lets a test store one that is no number.
void SaveFormItem(vex::FormItemInfoCls& store, const wchar_t* slide, const wchar_t* name,
                  const wchar_t* value) {
  store.SetFormItemSlideID(slide);
  store.SetFormItemName(name);
  store.SetFormItemValue(value);
  store.SetFormItemType(L"fiText");
  ASSERT_TRUE(store.SaveFormItem());
}

// Finders return the 1-based place in saving order, or -1. With P0, p1 and P1 saved, P1 is found
// at 2, since p1 comes first and case doesn't count.
TEST(RecordFinders, FirstRecordOfTheKeyWinsWithoutRegardToCase) {
  vex::FormItemInfoCls store;
  EXPECT_EQ(store.FindPhoto(L"P1"), -1);
  SavePhoto(store, L"P0");
  SavePhoto(store, L"p1");
  SavePhoto(store, L"P1");
  EXPECT_EQ(store.FindPhoto(L"P1"), 2);
  EXPECT_EQ(store.FindPhoto(L"p0"), 1);
  // Keys are compared whole: the beginning of a key finds nothing, and neither does an empty key.
  EXPECT_EQ(store.FindPhoto(L"P"), -1);
  EXPECT_EQ(store.FindPhoto(L""), -1);

  store.SetDiagramID(L"D1");
  ASSERT_TRUE(store.SaveDiagramItem());
  store.SetCustomImageID(L"C1");
  ASSERT_TRUE(store.SaveCustomImageItem());
  EXPECT_EQ(store.FindDiagram(L"d1"), 1);
  // Each kind of record is searched on its own: P1 exists as a photo but not as a diagram.
  EXPECT_EQ(store.FindDiagram(L"P1"), -1);
  EXPECT_EQ(store.FindCustomImage(L"c1"), 1);
  EXPECT_EQ(store.FindCustomImage(L"D1"), -1);
}

TEST(RecordFinders, RecordsSavedAfterALookupAreFoundAndAResetForgetsAll) {
  vex::FormItemInfoCls store;
  SaveFormItem(store, L"1", L"Title", L"a");
  // This miss comes before the save on purpose: an index built by this lookup must still take in
  // the record saved next.
  EXPECT_EQ(store.FindFormItem(L"Notes"), -1);
  SaveFormItem(store, L"1", L"Notes", L"b");
  EXPECT_EQ(store.FindFormItem(L"notes"), 2);
  store.InitializeContainers();
  EXPECT_EQ(store.FindFormItem(L"Title"), -1);
  SaveFormItem(store, L"1", L"Other", L"c");
  SaveFormItem(store, L"1", L"Title", L"d");
  // Title was record 1 before the reset and is record 2 now, so an index entry that outlived the
  // reset would show up here.
  EXPECT_EQ(store.FindFormItem(L"Title"), 2);
  EXPECT_EQ(store.GetFormItemText(L"Title"), L"d");
}

// Title is stored for slide 2 as record 1 and for slide 1 as records 2 and 3. Asking for slide 1
// thus gives 2, the first that fits both name and slide, while a search by name alone gives 1.
TEST(RecordFinders, FormItemsAreFoundByNameAndSlide) {
  vex::FormItemInfoCls store;
  SaveFormItem(store, L"2", L"Title", L"two");
  SaveFormItem(store, L"1", L"Title", L"a<br />b<br />");
  SaveFormItem(store, L"1", L"TITLE", L"again");
  // Saving accepts a slide that is no number; the error comes only when a lookup reads it.
  SaveFormItem(store, L"x", L"Other", L"");
  const std::vector<std::tuple<const wchar_t*, std::int16_t, std::int16_t>> cases = {
      {L"Title", 1, 2}, {L"title", 2, 1}, {L"Title", 3, -1}, {L"Missing", 1, -1}};
  for (const auto& [name, slide, expected] : cases) {
    EXPECT_EQ(store.FindFormItemOnSlide(name, slide), expected) << name << L" " << slide;
  }
  EXPECT_EQ(store.FindFormItem(L"title"), 1);
  // A missing item reads as the text "-1", which keeps it apart from an item that exists with an
  // empty value.
  EXPECT_EQ(store.GetFormItemText(L"Missing"), L"-1");
  EXPECT_EQ(store.GetFormItemText(L"Other"), L"");
  SaveFormItem(store, L"2", L"Lines", L"a<br />b<br />");
  // Each break tag in the stored value comes back as a carriage return and line feed, the last one
  // included.
  EXPECT_EQ(store.GetFormItemText(L"lines"), L"a\r\nb\r\n");
  // Only records of the asked name have their slide read.
  EXPECT_EQ(FailureOf([&] { (void)store.FindFormItemOnSlide(L"Other", 1); }), vex::kErrNotNumeric);
}

}  // namespace
}  // namespace vexslide_store_slide_helpers_test
