// The photo pass: one slide per photo from the template its selector names, named by the
// Guid, its shapes filled from form items or meta items or removed, its return buttons linked
// back or removed; a missing template skips only its photo.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "support/TempTree.h"
#include "vexslide/builder/MediaStages.h"
#include "vexslide/ooxml/Application.h"
#include "vexslide/ooxml/Presentation.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/Slides.h"
#include "vexslide/ooxml/TextFrame.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/support/BoxSlide.h"
#include "vexslide/support/DotPicture.h"
#include "vexslide/support/FailureOf.h"
#include "vexslide/support/ItemRecords.h"
#include "vexslide/support/JobWriter.h"
#include "vexslide/support/RecordingCaption.h"
#include "vexslide/support/TableBuilder.h"
#include "vexslide/support/TemplateBuilder.h"

namespace vexslide_builder_photo_pass_test {
namespace {

using test::MetaDef;
using test::ShapeDef;

// The six return buttons under the names the pass looks for. A template made of these alone lets a
// test compare the shape names left on the slide with the buttons it expects to survive.
const std::vector<ShapeDef> kButtons = {{L"ReturnToDiagram", L"Back"}, {L"ReturnBtn2", L"Back"},
                                        {L"ReturnBtn3", L"Back"},      {L"ReturnBtn4", L"Back"},
                                        {L"ReturnBtn5", L"Back"},      {L"ReturnBtn6", L"Back"}};

// Fixture for AddPhotosToDKV: templates are saved to a temporary folder, photos and items go into
// store_, OpenCover() sets the deck and Pass() runs the pass over the stored photos. The photos
// stay in the store after a run, so a loop calls InitializeContainers() before it adds its own.
class PhotoPassTest : public ::testing::Test {
 protected:
  // Member initialisers run before this body, so templates_ already exists when the cover is saved
  // into it. No test writes none.ini, so texts come from the defaults until a test sets a language
  // file.
  PhotoPassTest() {
    store_.SetTemplatePath(templates_);
    store_.SetDelimiter(L"\u00B6");
    store_.SetLangIni(temp_.Path("none.ini"));
    Template(L"Cover.pptx", {{{L"Title", L"Cover"}}});
  }

  // A template of box slides; returns the shape ids of its last slide by shape name.
  std::map<std::wstring, std::int32_t> Template(
      const std::wstring& name, const std::vector<std::vector<ShapeDef>>& slides,
      const std::function<void(vex::Slide&)>& adjust = {}) {
    test::TemplateBuilder builder;
    std::map<std::wstring, std::int32_t> ids;
    for (const std::vector<ShapeDef>& shapes : slides) {
      vex::Slide& slide = test::AddBoxSlide(builder, shapes);
      // The adjustment runs before the ids are read, so a shape it adds, such as the table in the
      // table test, is in the returned map.
      if (adjust) adjust(slide);
      // Clearing per slide leaves the ids of the last one, which is the slide the pass fills.
      ids.clear();
      for (int i = 1; i <= slide.Shapes().Count(); ++i) {
        // The pass renames shapes it fills, while the ids carry over from the template; tests
        // therefore find shapes by id afterwards.
        ids[slide.Shapes().Item(i).Name()] = slide.Shapes().Item(i).Id();
      }
    }
    builder.Save(templates_ + L"/" + name);
    return ids;
  }
  void OpenCover() {
    deck_ = &app_->GetPresentations().Open(templates_ + L"/Cover.pptx", false, true, false);
  }
  // A photo whose selector names file; more meta items follow it.
  void Photo(const std::wstring& guid, const std::wstring& file, std::vector<MetaDef> meta = {}) {
    // The selector goes first and counts as a meta item, so a photo saved with an empty list still
    // has one.
    meta.insert(meta.begin(), MetaDef{L"SlideSelector", file});
    // The id comes from the container's size before saving. A freshly initialised store already
    // reports size 1, so the first photo is "P1", the id the log lines quote.
    test::SavePhoto(store_, {L"P" + std::to_wstring(store_.PhotoItems().size()), picture_, guid,
                             std::move(meta)});
  }
  void FormItem(const std::wstring& name, const std::wstring& value) {
    // The items are saved for slide 1, yet the tests expect them on the photo slide at index 2: a
    // photo's shapes take form items by name.
    store_.SetFormItemSlideID(L"1");
    store_.SetFormItemName(name);
    store_.SetFormItemValue(value);
    store_.SetFormItemType(L"fiText");
    store_.SetFormItemLinkReferenceCount(L"0");
    ASSERT_TRUE(store_.SaveFormItem());
  }
  // deck_ is updated by the call: when it is null, the pass sets it to the presentation it opens.
  bool Pass() { return vex::AddPhotosToDKV(store_, log_, deck_, caption_, *app_); }
  std::vector<std::wstring> SlideNames() {
    std::vector<std::wstring> names;
    for (int i = 1; i <= deck_->GetSlides().Count(); ++i) {
      names.push_back(deck_->GetSlides().Item(i).Name());
    }
    return names;
  }
  // The names of the slides behind the cover.
  std::vector<std::wstring> AddedNames() {
    // Needs a deck with at least one slide, since erasing begin() of an empty vector is undefined.
    std::vector<std::wstring> names = SlideNames();
    names.erase(names.begin());
    return names;
  }
  vex::Slide& Last() { return deck_->GetSlides().Item(deck_->GetSlides().Count()); }
  static std::vector<std::wstring> ShapeNames(vex::Slide& slide) {
    std::vector<std::wstring> names;
    for (int i = 1; i <= slide.Shapes().Count(); ++i)
      names.push_back(slide.Shapes().Item(i).Name());
    return names;
  }
  bool Logged(const std::wstring& line) const {
    return std::find(log_.lines.begin(), log_.lines.end(), line) != log_.lines.end();
  }
  // Declared first because templates_ and picture_ use it in their initialisers, and members are
  // initialised in this order. It is also destroyed last, after app_ and its open presentations.
  test::TempTree temp_;
  std::wstring templates_ = temp_.MakeDir("templates");
  std::wstring picture_ = test::WriteDotPicture(temp_);
  std::unique_ptr<vex::Application> app_ = vex::Application::Create();
  // Not owned: it points to a presentation opened through app_ and must not be used once app_ is
  // gone.
  vex::Presentation* deck_ = nullptr;
  vex::FormItemInfoCls store_;
  test::TemplatedLog log_;
  test::RecordingCaption caption_;
};

TEST_F(PhotoPassTest, CaptionsCountThePhotos) {
  Template(L"Photo.pptx", {{{L"PhotoImage", L""}}});
  for (const wchar_t* guid : {L"G1", L"G2", L"G3"}) Photo(guid, L"Photo.pptx");
  OpenCover();
  EXPECT_TRUE(Pass());
  EXPECT_EQ(caption_.captions,
            (std::vector<std::wstring>{L"Loading Photos 1 - 3", L"Loading Photos 2 - 3",
                                       L"Loading Photos 3 - 3"}));
  EXPECT_EQ(AddedNames(), (std::vector<std::wstring>{L"G1", L"G2", L"G3"}));

  test::JobWriter(temp_.Path("lang.ini")).Set(L"TvpPptString", L"206", L"Fotos");
  store_.SetLangIni(temp_.Path("lang.ini"));
  // The same three photos run again; without this clear, front() would still be the English
  // caption of the first run.
  caption_.captions.clear();
  OpenCover();
  EXPECT_TRUE(Pass());
  EXPECT_EQ(caption_.captions.front(), L"Fotos 1 - 3");
}

// The selector's file in the template folder; only a trailing ".ppt" is also tried as ".pptx".
TEST_F(PhotoPassTest, TemplateIsLookedForUnderItsNameAndAsPptx) {
  struct Case {
    std::wstring selector;
    bool added;
    std::wstring tried;  // the name the missing line gives, or the current template's file
  };
  Template(L"Photo.pptx", {{{L"PhotoImage", L""}}});
  // This file exists so that a replacement of ".ppt" in the middle of a name would show:
  // "Photo.ppt.old" would turn into "Photo.pptx.old" and be found, but it must be reported missing
  // under its own name.
  Template(L"Photo.pptx.old", {{{L"PhotoImage", L""}}});
  // The file lies beside the template folder and exists, so the missing line expected for
  // "../Outside.pptx" comes from the selector leaving the folder and not from an absent file.
  temp_.WriteFile("Outside.pptx", "");
  const Case cases[] = {
      {L"Photo.pptx", true, L"Photo.pptx"},
      {L"Photo.ppt", true, L"Photo.pptx"},
      {L"Missing.pptx", false, L"Missing.pptx"},
      {L"Missing.ppt", false, L"Missing.pptx"},
      {L"Photo.ppt.old", false, L"Photo.ppt.old"},
      {L"../Outside.pptx", false, L"../Outside.pptx"},
      {L"", false, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selector);
    store_.InitializeContainers();
    log_.lines.clear();
    Photo(L"G1", c.selector);
    OpenCover();
    EXPECT_EQ(Pass(), c.added);
    EXPECT_EQ(deck_->GetSlides().Count(), c.added ? 2 : 1);
    if (c.added) {
      EXPECT_EQ(log_.CurrentTemplate(), c.tried + L" Photo #1");
      EXPECT_EQ(Last().Name(), L"G1");
    } else {
      // Comparing the whole log also proves that there is no second line. An empty selector gives
      // a path that ends right after the backslash.
      EXPECT_EQ(
          log_.lines,
          (std::vector<std::wstring>{L"[P1] 0 (vexslide) Could not find template (" + templates_ +
                                     L"\\" + c.tried + L") to add to presentation."}));
    }
  }
}

TEST_F(PhotoPassTest, MissingTemplateSkipsOnlyItsPhoto) {
  Template(L"Photo.pptx", {{{L"PhotoImage", L""}}});
  Photo(L"G1", L"Photo.pptx");
  Photo(L"G2", L"Gone.pptx");
  Photo(L"G3", L"Photo.pptx");
  OpenCover();
  // One missing template makes the result false even though the other two photos get their slides.
  EXPECT_FALSE(Pass());
  EXPECT_EQ(AddedNames(), (std::vector<std::wstring>{L"G1", L"G3"}));
  EXPECT_TRUE(Logged(L"[P2] 0 (vexslide) Could not find template (" + templates_ +
                     L"\\Gone.pptx) to add to presentation."))
      << log_.Text();
  // The number is the photo's place among the photos, 3, although its slide is the second one
  // added.
  EXPECT_EQ(log_.CurrentTemplate(), L"Photo.pptx Photo #3");
}

// Without a deck the first photo that gets a slide opens its template as the deck; with one,
// the slides are appended to it.
TEST_F(PhotoPassTest, FirstPhotoTemplateOpensTheDeckWhenThereIsNone) {
  struct Case {
    bool cover;
    bool firstWithoutSelector;
    std::vector<std::wstring> slides;
  };
  Template(L"Photo.pptx", {{{L"PhotoImage", L""}}});
  const Case cases[] = {
      {false, false, {L"G1", L"G2"}},
      {false, true, {L"G2"}},
      {true, false, {L"Cover.pptx", L"G1", L"G2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cover << c.firstWithoutSelector);
    store_.InitializeContainers();
    deck_ = nullptr;
    if (c.cover) OpenCover();
    vex::Presentation* before = deck_;
    if (c.firstWithoutSelector) {
      // Saved directly, because Photo() would put a selector in front.
      test::SavePhoto(store_, {L"P1", picture_, L"G1", {{L"Caption", L"x"}}});
    } else {
      Photo(L"G1", L"Photo.pptx");
    }
    Photo(L"G2", L"Photo.pptx");
    // A photo without a selector does not turn the result false, unlike one whose template is
    // missing.
    EXPECT_TRUE(Pass());
    ASSERT_NE(deck_, nullptr);
    if (c.cover) {
      EXPECT_EQ(deck_, before);
      // The cover gets a known name just for the comparison below; its slide is still the first.
      deck_->GetSlides().Item(1).SetName(L"Cover.pptx");
    }
    EXPECT_EQ(SlideNames(), c.slides);
  }
}

TEST_F(PhotoPassTest, OnlyTheLastSlideOfTheTemplateIsThePhotos) {
  // Both template slides are appended, giving 3 with the cover. "Notes" has no matching item, so
  // it is removed from the photo's slide and survives on the first one, which the pass leaves
  // unfilled.
  Template(L"Two.pptx", {{{L"Notes", L"first"}}, {{L"Notes", L"second"}, {L"PhotoImage", L""}}});
  Photo(L"G1", L"Two.pptx");
  OpenCover();
  EXPECT_TRUE(Pass());
  ASSERT_EQ(deck_->GetSlides().Count(), 3);
  vex::Slide& first = deck_->GetSlides().Item(2);
  EXPECT_NE(first.Name(), L"G1");
  EXPECT_EQ(ShapeNames(first), (std::vector<std::wstring>{L"Notes"}));
  EXPECT_EQ(deck_->GetSlides().Item(3).Name(), L"G1");
  EXPECT_EQ(deck_->GetSlides().Item(3).Shapes().Find(L"Notes"), nullptr);
}

// What becomes of each shape of the photo's slide: its text (null: deleted) and whether it
// took its id as its name.
TEST_F(PhotoPassTest, ShapesAreFilledFromFormItemsThenMetaItemsElseRemoved) {
  struct Expect {
    const wchar_t* text;
    bool renamed;
  };
  // Three names resemble the special ones but differ in case: "skipme" and "returnBTN4" are still
  // left alone as such, whereas "photoIMAGE" does not serve as the placeholder and yet is kept out
  // of the filling.
  const std::vector<ShapeDef> shapes = {
      {L"PhotoImage", L"(placeholder)"},
      {L"skipme", L"(skip)"},
      {L"photoIMAGE", L"(left out)"},
      {L"returnBTN4", L"(button)"},
      {L"PhotoNumber", L"(number)"},
      {L"Caption", L"(caption)"},
      {L"Notes", L"(notes)"},
      {L"Title", L"(title)"},
      {L"Empty", L"(empty)"},
      {L"Rich", L"(rich)"},
      {L"Combo", L"(combo)"},
      {L"CheckA", L"(check a)"},
      {L"CheckB", L"(check b)"},
      {L"Odd", L"(odd)"},
      {L"Later", L"(later)"},
  };
  // "Title" takes the form item although a meta item also fits; "Empty" and "CheckA" have empty
  // values and go; "CheckB" has a value and keeps its own text; "Odd" has an unknown type, so its
  // text stays but its name changes; "Later" takes the first of its two items.
  const std::map<std::wstring, Expect> expected = {
      {L"skipme", {L"(skip)", false}},
      {L"photoIMAGE", {L"(left out)", false}},
      {L"returnBTN4", {L"(button)", false}},
      {L"PhotoNumber", {L"Photo", true}},
      {L"Caption", {L"Kitchen", true}},
      {L"Notes", {nullptr, false}},
      {L"Title", {L"From the form", true}},
      {L"Empty", {nullptr, false}},
      {L"Rich", {L"Line 1\rLine 2", true}},
      {L"Combo", {L"Blue", true}},
      {L"CheckA", {nullptr, false}},
      {L"CheckB", {L"(check b)", true}},
      {L"Odd", {L"(odd)", true}},
      {L"Later", {L"second", true}},
  };
  const auto ids = Template(L"Photo.pptx", {shapes});
  FormItem(L"title", L"From the form");
  Photo(L"G1", L"Photo.pptx",
        {{L"caption", L"Kitchen"},
         {L"Title", L"From the meta item"},
         {L"Empty", L""},
         {L"RICH", L"Line 1<br />Line 2", L"fiRichText"},
         {L"Combo", L"Blue", L"fiCombo"},
         {L"CheckA", L"", L"fiCBox"},
         {L"CheckB", L"yes", L"fiCBox"},
         {L"Odd", L"ignored", L"fiOther"},
         {L"Later", L"second"},
         {L"Later", L"third"}});
  OpenCover();
  EXPECT_TRUE(Pass());
  vex::Slide& slide = Last();
  for (const auto& [name, expect] : expected) {
    SCOPED_TRACE(name);
    vex::Shape* shape = test::ById(slide, ids.at(name));
    if (expect.text == nullptr) {
      EXPECT_EQ(shape, nullptr);
      continue;
    }
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->TextFrame().TextRange().Text(), expect.text);
    EXPECT_EQ(shape->Name(), expect.renamed ? std::to_wstring(shape->Id()) : name);
  }
  EXPECT_EQ(test::ById(slide, ids.at(L"CheckB"))->TextFrame().VerticalAnchor(), vex::kAnchorMiddle);
  EXPECT_EQ(store_.CurrentFormItemIndex(), -1);  // the last lookup, "Later", found none
  // The lower-case placeholder is no placeholder.
  EXPECT_FALSE(
      Logged(L"[Photo.pptx Photo #1] Template, Photo.pptx, does not have the "
             L"\"PhotoImage\" shape."))
      << log_.Text();
}

// The photo takes the placeholder's place; one that cannot be placed is logged and the slide
// is still filled.
TEST_F(PhotoPassTest, PhotoTakesThePlaceholder) {
  const auto ids = Template(L"Photo.pptx", {{{L"PhotoImage", L""}, {L"Caption", L"x"}}});
  Photo(L"G1", L"Photo.pptx", {{L"Caption", L"Kitchen"}});
  // This photo's template exists and its picture file is absent: the slide is made and filled, the
  // pass still returns true, and the failure shows as one log line.
  test::SavePhoto(store_, {L"P2",
                           temp_.Path("missing.png"),
                           L"G2",
                           {{L"SlideSelector", L"Photo.pptx"}, {L"Caption", L"Hall"}}});
  OpenCover();
  EXPECT_TRUE(Pass());
  const auto pictures = [](vex::Slide& slide) {
    int count = 0;
    for (int i = 1; i <= slide.Shapes().Count(); ++i) {
      count += slide.Shapes().Item(i).Type() == vex::kShapePicture ? 1 : 0;
    }
    return count;
  };
  vex::Slide& first = deck_->GetSlides().Item(2);
  EXPECT_EQ(first.Shapes().Find(L"PhotoImage"), nullptr);
  EXPECT_EQ(pictures(first), 1);
  EXPECT_EQ(test::ById(first, ids.at(L"Caption"))->TextFrame().TextRange().Text(), L"Kitchen");
  vex::Slide& second = Last();
  EXPECT_EQ(pictures(second), 0);
  EXPECT_EQ(test::ById(second, ids.at(L"Caption"))->TextFrame().TextRange().Text(), L"Hall");
  const std::vector<std::wstring> lines = log_.lines;
  ASSERT_EQ(lines.size(), 1u) << log_.Text();
  EXPECT_TRUE(lines[0].starts_with(L"[Photo.pptx Photo #2] ")) << lines[0];
}

TEST_F(PhotoPassTest, SlideWithoutPlaceholderIsLoggedAndStillFilled) {
  // The lookup of the placeholder respects case, so "photoimage" does not serve; it must neither
  // be replaced nor deleted for want of an item.
  const auto ids = Template(L"Plain.pptx", {{{L"photoimage", L"x"}, {L"Caption", L"x"}}});
  Photo(L"G1", L"Plain.pptx", {{L"Caption", L"Kitchen"}});
  OpenCover();
  EXPECT_TRUE(Pass());
  EXPECT_EQ(log_.lines, (std::vector<std::wstring>{L"[Plain.pptx Photo #1] Template, Plain.pptx, "
                                                   L"does not have the \"PhotoImage\" shape."}));
  EXPECT_EQ(test::ById(Last(), ids.at(L"Caption"))->TextFrame().TextRange().Text(), L"Kitchen");
  EXPECT_NE(test::ById(Last(), ids.at(L"photoimage")), nullptr);
}

// A table named by an "fiText" meta item takes the cells recorded for the photo slide's index.
TEST_F(PhotoPassTest, TableTakesTheCellsOfThePhotoSlide) {
  const auto ids = Template(L"Rooms.pptx", {{{L"PhotoImage", L""}}}, [](vex::Slide& slide) {
    test::TablePlan plan;
    plan.name = L"Rooms";
    (void)test::AddTable(slide, plan);
  });
  // The cover is slide 1, so the photo's slide is 2 and takes the first record. The second record
  // belongs to slide 1 and must not appear: cell (2, 2) stays empty.
  for (const auto& [slide, column, value] :
       std::vector<std::tuple<std::wstring, std::wstring, std::wstring>>{
           {L"2", L"1", L"Kitchen"}, {L"1", L"2", L"Other slide"}}) {
    store_.SetTableSlideID(slide);
    store_.SetTableName(L"Rooms");
    store_.SetTableRow(L"1");
    store_.SetTableCol(column);
    store_.SetTableValue(value);
    ASSERT_TRUE(store_.SaveTableItem());
  }
  // The item's name finds the table without regard to case; its text "ignored" does not reach the
  // checked cells, which are filled from the table records.
  Photo(L"G1", L"Rooms.pptx", {{L"rooms", L"ignored"}});
  OpenCover();
  EXPECT_TRUE(Pass());
  vex::Shape* table = test::ById(Last(), ids.at(L"Rooms"));
  ASSERT_NE(table, nullptr);
  // Row 1 of the records is the row below the header.
  EXPECT_EQ(table->Table().Cell(2, 1).Shape().TextFrame().TextRange().Text(), L"Kitchen");
  EXPECT_EQ(table->Table().Cell(2, 2).Shape().TextFrame().TextRange().Text(), L"");
  EXPECT_EQ(table->Name(), std::to_wstring(table->Id()));
}

// Count 1: nothing but form items and the logo fill; the left-out names stay.
TEST_F(PhotoPassTest, PhotoWithOnlyTheSelectorKeepsFormItemsAndTheLogo) {
  const auto ids = Template(L"Photo.pptx", {{{L"PhotoImage", L""},
                                             {L"SkipMe", L"s"},
                                             {L"Caption", L"c"},
                                             {L"Title", L"t"},
                                             {L"LOGO", L"l"}}});
  FormItem(L"Title", L"Case 7");
  store_.SetLogoWidth(L"1");
  store_.SetLogoHeight(L"1");
  store_.SetLogoPath(picture_);
  // With no meta items beyond the selector, "Caption" finds nothing and is deleted, "Title" takes
  // its form item, and "SkipMe" stays.
  Photo(L"G1", L"Photo.pptx");
  OpenCover();
  EXPECT_TRUE(Pass());
  vex::Slide& slide = Last();
  EXPECT_NE(test::ById(slide, ids.at(L"SkipMe")), nullptr);
  EXPECT_EQ(test::ById(slide, ids.at(L"Caption")), nullptr);
  EXPECT_EQ(test::ById(slide, ids.at(L"Title"))->TextFrame().TextRange().Text(), L"Case 7");
  // The logo picture goes to the back.
  EXPECT_EQ(slide.Shapes().Find(L"LOGO"), nullptr);
  EXPECT_EQ(slide.Shapes().Item(1).Type(), vex::kShapePicture);
  EXPECT_EQ(log_.lines, std::vector<std::wstring>{}) << log_.Text();
}

// The first "FillColor"/"TextColor" tag whose qualifier fits the meta text gives the colour.
TEST_F(PhotoPassTest, ColourTagsFollowTheMetaText) {
  struct Case {
    std::wstring text;
    std::int32_t fill;
    std::int32_t textColour;
  };
  // Colours are packed as red + 256 * green + 65536 * blue. "Red" fits the first tag, so the fill
  // is 255 and the later bare "FillColor" is not reached; no text colour tag fits, leaving 0.
  // "Blue" misses "FillColorRed" and falls to the bare tag for 255 * 65536, while "TextColorBlue"
  // gives 255 * 256.
  const Case cases[] = {
      {L"Red", 255, 0},
      {L"Blue", 255 * 65536, 255 * 256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    store_.InitializeContainers();
    const auto ids = Template(L"Colour.pptx", {{{L"Status",
                                                 L"",
                                                 {{L"FillColorRed", L"255,0,0"},
                                                  {L"FillColor", L"0,0,255"},
                                                  {L"TextColorBlue", L"0,255,0"}}}}});
    Photo(L"G1", L"Colour.pptx", {{L"Status", c.text, L"fiCombo"}});
    OpenCover();
    EXPECT_TRUE(Pass());
    vex::Shape* shape = test::ById(Last(), ids.at(L"Status"));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->Fill().ForeColor().RGB(), c.fill);
    EXPECT_EQ(shape->TextFrame().TextRange().Font().Color().RGB(), c.textColour);
    EXPECT_EQ(shape->TextFrame().TextRange().Text(), c.text);
  }
}

// Return buttons: none linked removes all six; linked ones keep "ReturnToDiagram" and the
// numbered buttons that got a link.
TEST_F(PhotoPassTest, ReturnButtonsAreLinkedOrRemoved) {
  struct Case {
    int hotspots;
    std::vector<std::wstring> kept;
  };
  const Case cases[] = {
      {0, {}},
      {1, {L"ReturnToDiagram"}},
      {3, {L"ReturnToDiagram", L"ReturnBtn2", L"ReturnBtn3"}},
  };
  Template(L"Photo.pptx", {kButtons});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hotspots);
    store_.InitializeContainers();
    OpenCover();
    vex::Slide& diagram = deck_->GetSlides().Item(1);
    diagram.SetName(L"LinkSlide256");
    // An entry reads count, slide name, then the hotspot names, with the delimiter after each
    // part: three hotspots a, b and c give "3¶LinkSlide256¶a¶b¶c¶". The slide name in it is the
    // one just given to the diagram.
    std::wstring entry = std::to_wstring(c.hotspots) + L"\u00B6LinkSlide256\u00B6";
    for (int j = 0; j < c.hotspots; ++j) {
      vex::Shape& hotspot = diagram.Shapes().AddShape(1, 10.0f * j, 10, 5, 5);
      // The hotspot's target is the photo's Guid, which ties it to the slide the pass will name
      // "G1".
      hotspot.ActionSettings(1).Hyperlink().SetSubAddress(L"G1");
      entry += hotspot.Name() + L"\u00B6";
    }
    store_.ReturnLinks().push_back(entry);
    Photo(L"G1", L"Photo.pptx");
    EXPECT_TRUE(Pass());
    std::vector<std::wstring> kept = ShapeNames(Last());
    // The first hotspot goes to "ReturnToDiagram" and the next ones to "ReturnBtn2" and
    // "ReturnBtn3"; the unused buttons are deleted.
    EXPECT_EQ(kept, c.kept);
  }
}

// A photo without a slide leaves the previous photo's buttons alone.
TEST_F(PhotoPassTest, PhotoWithoutSelectorGetsNoSlideAndTouchesNoOther) {
  Template(L"Photo.pptx", {kButtons});
  OpenCover();
  vex::Slide& diagram = deck_->GetSlides().Item(1);
  diagram.SetName(L"LinkSlide256");
  vex::Shape& hotspot = diagram.Shapes().AddShape(1, 10, 10, 5, 5);
  hotspot.ActionSettings(1).Hyperlink().SetSubAddress(L"G1");
  store_.ReturnLinks().push_back(L"1\u00B6LinkSlide256\u00B6" + hotspot.Name() + L"\u00B6");
  Photo(L"G1", L"Photo.pptx");
  // "Selector" is not the name the pass looks for, so G2 gets no slide. If the button step ran for
  // it all the same, it would work on G1's slide, the last one, and could remove the button linked
  // there.
  test::SavePhoto(store_, {L"P2", picture_, L"G2", {{L"Selector", L"Photo.pptx"}}});
  EXPECT_TRUE(Pass());
  EXPECT_EQ(deck_->GetSlides().Count(), 2);
  EXPECT_EQ(ShapeNames(Last()), std::vector<std::wstring>{L"ReturnToDiagram"});
  EXPECT_EQ(log_.lines, (std::vector<std::wstring>{
                            L"[Photo.pptx Photo #1] Template, Photo.pptx, does not have the "
                            L"\"PhotoImage\" shape.",
                            L"[P2] MetaItem \"SlideSelector\" is missing in photo item."}));
}

// Until the first photo slide exists a failure passes to the caller; afterwards it is logged
// under the pass's name and the pass goes on.
TEST_F(PhotoPassTest, FailuresPassOnUntilTheFirstSlideThenAreLogged) {
  Template(L"Photo.pptx", {{{L"PhotoImage", L""}}});
  temp_.WriteFile("templates/Bad.pptx", "not a package");
  Photo(L"G1", L"Bad.pptx");
  Photo(L"G2", L"Photo.pptx");
  // The cover is open in both runs, so an existing deck is not what decides: here no photo slide
  // exists yet when G1 fails, and the error leaves the pass.
  OpenCover();
  EXPECT_EQ(test::FailureOf([&] { (void)Pass(); }), vex::kErrDamagedFile);

  // Now the damaged template comes second. G1 already has its slide, so the failure becomes one
  // log line, G3 is still added and the result is true, unlike the false for a missing template.
  store_.InitializeContainers();
  log_.lines.clear();
  Photo(L"G1", L"Photo.pptx");
  Photo(L"G2", L"Bad.pptx");
  Photo(L"G3", L"Photo.pptx");
  OpenCover();
  EXPECT_TRUE(Pass());
  EXPECT_EQ(AddedNames(), (std::vector<std::wstring>{L"G1", L"G3"}));
  const std::vector<std::wstring> lines = log_.lines;
  ASSERT_EQ(lines.size(), 1u) << log_.Text();
  EXPECT_TRUE(lines[0].starts_with(L"[P2] FormItemInfoCls::AddPhotoToDKV - 1002 (")) << lines[0];
}

}  // namespace
}  // namespace vexslide_builder_photo_pass_test
