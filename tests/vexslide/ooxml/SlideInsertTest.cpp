// Inserting slides from another file: positions and ranges, the refusals that leave the deck as
// it was, masters reused or copied with ids kept unique, media and tags copied under fresh
// names, jump links between copied slides re-pointed, and the timing of renumbered shapes followed.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "vexslide/ooxml/DeckFixture.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/Package.h"
#include "vexslide/support/BlankPackage.h"
#include "vexslide/support/TemplateBuilder.h"

namespace vexslide_ooxml_slide_insert_test {
namespace {

using test::CountParts;
using test::FailureOf;
using vex::ooxml::Package;

// Builds decks and templates whose slides carry known names, so one string shows both the order
// and the number of slides after an insert.
class SlideInsertTest : public test::DeckTestBase {
 protected:
  // A deck whose slides are named by the list.
  vex::Presentation& NamedDeck(std::initializer_list<const wchar_t*> names, std::string_view file) {
    // One blank slide is opened per name, so the loop's 1-based index stays inside the deck.
    vex::Presentation& deck = OpenBlank(static_cast<int>(names.size()), file);
    int i = 1;
    for (const wchar_t* name : names) deck.GetSlides().Item(i++).SetName(name);
    return deck;
  }
  std::wstring NamedTemplate(std::initializer_list<const wchar_t*> names, std::string_view file) {
    const std::wstring path = temp_.Path(file);
    // InsertFromFile takes a path, so the template is saved to disk in the temp folder instead of
    // being handed over in memory.
    test::TemplateBuilder builder;
    for (const wchar_t* name : names) builder.Slide(builder.AddSlide()).SetName(name);
    builder.Save(path);
    return path;
  }
  static std::wstring Names(vex::Presentation& deck) {
    // Joins the names in slide order with single spaces. The names used here contain no spaces, so
    // an extra, lost or misplaced slide changes the string.
    std::wstring names;
    for (int i = 1; i <= deck.GetSlides().Count(); ++i) {
      names += (i > 1 ? L" " : L"") + deck.GetSlides().Item(i).Name();
    }
    return names;
  }
};

TEST_F(SlideInsertTest, InsertsTheRangeAfterTheIndex) {
  const std::wstring source = NamedTemplate({L"T1", L"T2"}, "t.pptx");
  struct Case {
    int index, start, end;
    const wchar_t* names;
  };
  // Index is the slide after which the range lands, 0 meaning the front, and an end of -1 runs to
  // the last slide of the source. With {1, 2, -1}, T2 alone goes between D1 and D2; with {2, 2,
  // 2}, the same slide is named by an explicit end and goes last.
  const Case cases[] = {
      {0, 1, -1, L"T1 T2 D1 D2"}, {1, 1, -1, L"D1 T1 T2 D2"}, {2, 1, -1, L"D1 D2 T1 T2"},
      {1, 2, -1, L"D1 T2 D2"},    {0, 1, 1, L"T1 D1 D2"},     {2, 2, 2, L"D1 D2 T2"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // An insert changes the deck, so each case starts from a new one under its own file name.
    vex::Presentation& deck = NamedDeck({L"D1", L"D2"}, "d" + std::to_string(n++) + ".pptx");
    deck.GetSlides().InsertFromFile(source, c.index, c.start, c.end);
    EXPECT_EQ(Names(deck), c.names) << c.index << " " << c.start << " " << c.end;
    // The set drops repeats, so its size equals the slide count only if no two slides share an id.
    std::set<std::int32_t> ids;
    for (int i = 1; i <= deck.GetSlides().Count(); ++i) {
      ids.insert(deck.GetSlides().Item(i).SlideID());
      EXPECT_EQ(deck.GetSlides().Item(i).SlideIndex(), i);
    }
    EXPECT_EQ(static_cast<int>(ids.size()), deck.GetSlides().Count());
    // The two deck slides hold ids 256 and 257, and inserted ones continue from there. Two
    // inserted slides end at 259 = 255 + 4, a single one at 258 = 255 + 3. A skipped number would
    // raise the greatest id above this.
    EXPECT_EQ(*ids.rbegin(), 255 + deck.GetSlides().Count());
    deck.Close();
  }
}

TEST_F(SlideInsertTest, RefusalsLeaveTheDeckAsItWas) {
  const std::wstring source = NamedTemplate({L"T1", L"T2"}, "t.pptx");
  // This file exists but is not a package, so its refusal comes from reading the content, unlike
  // the missing file, which has its own error number.
  const std::wstring binary = temp_.WriteFile("old.ppt", std::string("\xD0\xCF\x11\xE0", 4));
  vex::Presentation& deck = NamedDeck({L"D1", L"D2"}, "d.pptx");
  struct Case {
    std::wstring file;
    int index, start, end, number;
  };
  // Source and deck have two slides each. The cases are a start below and above 1..2, an end past
  // the last slide, an end before the start, and an index on either side of 0..2. The last two
  // rows use valid numbers, so only the file can be the cause.
  const Case cases[] = {
      {source, 0, 0, -1, vex::kErrNoSuchItem},
      {source, 0, 3, -1, vex::kErrNoSuchItem},
      {source, 0, 1, 3, vex::kErrNoSuchItem},
      {source, 0, 2, 1, vex::kErrNoSuchItem},
      {source, -1, 1, -1, vex::kErrNoSuchItem},
      {source, 3, 1, -1, vex::kErrNoSuchItem},
      {temp_.Path("none.pptx"), 0, 1, -1, vex::kErrFileNotFound},
      {binary, 0, 1, -1, vex::kErrDamagedFile},
  };
  // The whole saved package is kept as bytes, so a leftover part, relationship or content type
  // would show even when the slide names look right. The comparison relies on an unchanged deck
  // saving to the same bytes each time.
  const std::string before = SaveAndRead(deck, "before.pptx").SaveToMemory();
  // Every refusal runs against the same deck, so a trace left by any one of them reaches the
  // comparison at the end.
  for (const Case& c : cases) {
    EXPECT_EQ(FailureOf([&] { deck.GetSlides().InsertFromFile(c.file, c.index, c.start, c.end); }),
              c.number)
        << c.index << " " << c.start << " " << c.end;
  }
  EXPECT_EQ(Names(deck), L"D1 D2");
  EXPECT_EQ(SaveAndRead(deck, "after.pptx").SaveToMemory(), before);
}

// A template whose master differs from the blank one in one text and repeats a shape id.
std::wstring OtherMasterTemplate(const test::TempTree& temp) {
  const std::string bytes = test::BlankPackageBytes(1);
  Package package = Package::FromMemory(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  std::string master = package.Bytes("ppt/slideMasters/slideMaster1.xml");
  // Both texts are 12 characters long. If the blank master lost this text, find would return npos
  // and replace would throw, so the template cannot silently end up identical to the blank one.
  master.replace(master.find("Master title"), 12, "Other title!");
  // Gives the shape numbered 3 the id 2, which another shape of the master already has. The reuse
  // test looks for the id it gets back in the copied master.
  master.replace(master.find("id=\"3\""), 6, "id=\"2\"");
  package.Put("ppt/slideMasters/slideMaster1.xml", master);
  const std::wstring path = temp.Path("other.pptx");
  package.Save(path);
  return path;
}

std::vector<std::int64_t> MasterAndLayoutIds(const Package& package) {
  // Gathers the ids of the master list and of every master's layout list in one vector, because
  // uniqueness has to hold across both kinds and not just within one list.
  std::vector<std::int64_t> ids;
  auto presentation = vex::ooxml::ParsePart(package.Bytes("ppt/presentation.xml"), "p");
  for (pugi::xml_node id :
       presentation->child("p:presentation").child("p:sldMasterIdLst").children()) {
    // A missing id is recorded as 0, which falls below the lower bound the caller checks.
    ids.push_back(vex::ooxml::AttrInt(id, "id", 0));
  }
  for (const std::string& name : package.Names()) {
    // The prefix runs into the file name, so the relationship parts under ppt/slideMasters/_rels
    // are not parsed as masters.
    if (!name.starts_with("ppt/slideMasters/slideMaster")) continue;
    auto master = vex::ooxml::ParsePart(package.Bytes(name), name);
    for (pugi::xml_node id : master->child("p:sldMaster").child("p:sldLayoutIdLst").children()) {
      ids.push_back(vex::ooxml::AttrInt(id, "id", 0));
    }
  }
  return ids;
}

TEST_F(SlideInsertTest, ReusesIdenticalMastersAndCopiesOthersWithFreshIds) {
  vex::Presentation& deck = OpenBlank(1);
  const std::wstring same = temp_.Path("same.pptx");
  test::WriteBlankPackage(same, 2);
  deck.GetSlides().InsertFromFile(same, 1);
  // Slide 2 of the same file goes to the front, so the matching master has to be found again on a
  // second insert with a different range.
  deck.GetSlides().InsertFromFile(same, 0, 2, 2);
  const std::wstring other = OtherMasterTemplate(temp_);
  // The deck now has 1 + 2 + 1 = 4 slides, so index 4 appends. The second insert of this file must
  // find the master copied by the first one, otherwise the save would hold three masters.
  deck.GetSlides().InsertFromFile(other, 4);
  deck.GetSlides().InsertFromFile(other, 5);

  const Package saved = SaveAndRead(deck);
  EXPECT_EQ(CountParts(saved, "ppt/slides/slide"), 6);
  EXPECT_EQ(CountParts(saved, "ppt/slideMasters/"), 2);
  EXPECT_EQ(CountParts(saved, "ppt/slideLayouts/"), 2);
  EXPECT_EQ(CountParts(saved, "ppt/theme/"), 2);
  // Two masters with one layout each make four ids, and all four must differ from one another.
  const std::vector<std::int64_t> ids = MasterAndLayoutIds(saved);
  ASSERT_EQ(ids.size(), 4U);
  EXPECT_EQ(std::set<std::int64_t>(ids.begin(), ids.end()).size(), 4U);
  // The bound is 2 to the power of 31, the lowest id the format allows for masters and layouts. It
  // does not fit a signed 32-bit integer, hence the 64-bit type.
  for (std::int64_t id : ids) EXPECT_GE(id, 2147483648LL);
  // The template gave this placeholder the repeated id 2, so finding 3 here shows that the copy
  // was renumbered.
  const std::string& copied = saved.Bytes("ppt/slideMasters/slideMaster2.xml");
  EXPECT_NE(copied.find("<p:cNvPr id=\"3\" name=\"Text Placeholder 2\""), std::string::npos);

  vex::Presentation& again = Open(temp_.Path("saved.pptx"));
  // The placeholders of the slides from the other template inherit from their own master.
  EXPECT_FLOAT_EQ(again.GetSlides().Item(6).Shapes().Item(1).Top(),
                  test::kMasterTitleEmu[1] / 12700.0F);
  // Slides 1 to 4 are the deck's own slide and the three from same.pptx, all on the first layout.
  // Slides 5 and 6 came from the other template and share the one copied layout.
  for (int i = 1; i <= 6; ++i) {
    const std::string layout =
        again.GetSlides().Item(i).Rels().FindType(vex::ooxml::kRelSlideLayout)->target;
    EXPECT_EQ(layout,
              i <= 4 ? "../slideLayouts/slideLayout1.xml" : "../slideLayouts/slideLayout2.xml")
        << i;
  }
}

TEST_F(SlideInsertTest, CopiesMediaAndTagsUnderFreshNames) {
  // The length 13 is given because the header contains zero bytes, at the first of which a plain C
  // string would end.
  const std::wstring picture = temp_.WriteFile(
      "p.gif", std::string("GIF89a\x04\x00\x02\x00\x00\x00\x00", 13) + std::string(20, '\0'));
  const std::wstring source = temp_.Path("pictured.pptx");
  {
    test::TemplateBuilder builder;
    vex::Slide& slide = builder.Slide(builder.AddSlide());
    // One tag on the slide and one on the picture give the source two separate tags parts.
    slide.Tags().Add(L"SlideNum", L"1");
    slide.Shapes().AddPicture(picture, false, true, 10, 10).Tags().Add(L"FrameColor", L"red");
    builder.Save(source);
  }
  vex::Presentation& deck = OpenBlank(1);
  deck.GetSlides().InsertFromFile(source, 1);
  deck.GetSlides().InsertFromFile(source, 2);
  vex::Slide& first = deck.GetSlides().Item(2);
  vex::Slide& second = deck.GetSlides().Item(3);
  // Changes the tag on the second copy only. If both copies pointed at one tags part, the first
  // would read 2 in the next check.
  second.Tags().Add(L"SlideNum", L"2");
  EXPECT_EQ(first.Tags().Value(1), L"1");
  // The slide starts with two placeholders, so the picture is its third shape.
  EXPECT_EQ(second.Shapes().Item(3).Tags().Value(1), L"red");
  // The GIF header gives a width of 4 pixels, which at 96 pixels per inch is 4 * 72 / 96 = 3
  // points.
  EXPECT_EQ(second.Shapes().Item(3).Width(), 3.0F);

  const Package saved = SaveAndRead(deck);
  EXPECT_TRUE(saved.Has("ppt/media/image1.gif"));
  EXPECT_TRUE(saved.Has("ppt/media/image2.gif"));
  // Two inserts times two tags parts, one for the slide and one for the picture.
  EXPECT_EQ(CountParts(saved, "ppt/tags/tag"), 4);
  EXPECT_EQ(CountParts(saved, "ppt/slideMasters/"), 1);
  // The blank deck has no GIF, so the insert has to register the extension along with the copied
  // media.
  EXPECT_NE(saved.Bytes("[Content_Types].xml").find("Extension=\"gif\""), std::string::npos);
}

TEST_F(SlideInsertTest, LinksBetweenCopiedSlidesArePointedAnewAndOthersDropped) {
  const std::wstring source = temp_.Path("linked.pptx");
  {
    test::TemplateBuilder builder;
    for (int i = 0; i < 3; ++i) builder.AddSlide();
    builder.Slide(2).SetName(L"Target");
    vex::Shapes& shapes = builder.Slide(1).Shapes();
    // The source slides have ids 256 to 258. The first link names slide 2, which is inside the
    // inserted range, and the second names slide 3, which is left behind.
    shapes.AddShape(1, 0, 0, 10, 10).ActionSettings(1).Hyperlink().SetSubAddress(L"257");
    shapes.AddShape(1, 0, 0, 10, 10).ActionSettings(1).Hyperlink().SetSubAddress(L"258,3,x");
    builder.Save(source);
  }
  vex::Presentation& deck = OpenBlank(2);
  deck.GetSlides().InsertFromFile(source, 1, 1, 2);
  vex::Shapes& shapes = deck.GetSlides().Item(2).Shapes();
  EXPECT_EQ(shapes.Item(3).ActionSettings(1).Action(), 7);
  // The deck holds 256 and 257, so the copies get 258 and 259 at positions 2 and 3, and the link's
  // 257 becomes 259. Left alone, it would have pointed at the deck's own second slide, which has
  // id 257 too.
  EXPECT_EQ(shapes.Item(3).ActionSettings(1).Hyperlink().SubAddress(), L"259,3,Target");
  // The old target 258 is now the id of the copied first slide, so a link kept as it was would
  // lead to the wrong slide. It is removed, and the shape reads as having no action.
  EXPECT_EQ(shapes.Item(4).ActionSettings(1).Action(), 0);
  EXPECT_EQ(shapes.Item(4).ActionSettings(1).Hyperlink().SubAddress(), L"");
}

TEST_F(SlideInsertTest, EffectsOfARepeatedIdStayWithTheShapeThatKeepsIt) {
  // The second placeholder repeats the title's id 2; the timing aims at 2 and at the picture 4.
  // The id names the first shape that has it, the title, which keeps it; the copy gets 5.
  Package source = Package::FromMemory([] {
    const std::string bytes = test::BlankPackageBytes(1);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
  }());
  std::string xml = source.Bytes("ppt/slides/slide1.xml");
  // Replaces the first match only. The assertion leaves just this lambda when the text is missing;
  // the test is marked failed but runs on.
  const auto replace = [&](std::string_view from, std::string_view to) {
    const std::size_t at = xml.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    xml.replace(at, from.size(), to);
  };
  // Each effect uses two timing ids, the given one and the next. The calls with 2 and 4 therefore
  // take 2 to 5, and 1 is left for the root.
  const auto effect = [](int id, int spid) {
    return "<p:par><p:cTn id=\"" + std::to_string(id) +
           "\" nodeType=\"clickEffect\"><p:childTnLst><p:set><p:cBhvr><p:cTn id=\"" +
           std::to_string(id + 1) + "\"/><p:tgtEl><p:spTgt spid=\"" + std::to_string(spid) +
           "\"/></p:tgtEl></p:cBhvr></p:set></p:childTnLst></p:cTn></p:par>";
  };
  replace("id=\"3\"", "id=\"2\"");
  replace("</p:spTree>",
          "<p:sp><p:nvSpPr><p:cNvPr id=\"4\" name=\"Picture\"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr>"
          "<p:spPr/></p:sp></p:spTree>");
  replace("</p:sld>", "<p:timing><p:tnLst><p:par><p:cTn id=\"1\"><p:childTnLst>" + effect(2, 2) +
                          effect(4, 4) +
                          "</p:childTnLst></p:cTn></p:par></p:tnLst><p:bldLst>"
                          "<p:bldP spid=\"2\" grpId=\"0\"/><p:bldP spid=\"4\" grpId=\"0\"/>"
                          "</p:bldLst></p:timing></p:sld>");
  source.Put("ppt/slides/slide1.xml", xml);
  const std::wstring path = temp_.Path("repeated.pptx");
  source.Save(path);

  vex::Presentation& deck = OpenBlank(1);
  deck.GetSlides().InsertFromFile(path, 1);
  const pugi::xml_node sld = deck.GetSlides().Item(2).Xml().child("p:sld");
  // Keyed by shape name, since the ids are what is being tested. A name that is missing yields an
  // empty string and fails its check.
  std::map<std::string, std::string> ids;
  for (const pugi::xpath_node& node : sld.select_nodes(".//p:cNvPr")) {
    ids[node.node().attribute("name").value()] = node.node().attribute("id").value();
  }
  EXPECT_EQ(ids["Title 1"], "2");
  EXPECT_EQ(ids["Content Placeholder 2"], "5");
  EXPECT_EQ(ids["Picture"], "4");
  // Both the effect targets and the build list refer to shapes by id, so each must agree with the
  // renumbered shapes. A 5 in either would mean it had moved to the content placeholder.
  for (const char* kind : {".//p:spTgt", ".//p:bldP"}) {
    std::string targets;
    for (const pugi::xpath_node& node : sld.child("p:timing").select_nodes(kind)) {
      targets += std::string(targets.empty() ? "" : ",") + node.node().attribute("spid").value();
    }
    EXPECT_EQ(targets, "2,4") << kind;
  }
}

}  // namespace
}  // namespace vexslide_ooxml_slide_insert_test
