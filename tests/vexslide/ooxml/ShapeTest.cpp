// Shapes: lookup by index and name, kinds, boxes in points (EMU rounded half to even) and the
// placeholder boxes inherited from layout and master, text paragraphs and breaks, font, fill
// and line, stacking order, added pictures, autoshapes and text boxes, and click actions.
#include <gtest/gtest.h>

#include "vexslide/ooxml/DeckFixture.h"
#include "fw/core/Text.h"
#include "vexslide/ooxml/Deck.h"
#include "vexslide/ooxml/DeckXml.h"
#include <sstream>

namespace vexslide_ooxml_shape_test {
namespace {

using test::FailureOf;

// Base for the tests below. A blank slide already holds two placeholders, a title and a body, so
// the first shape a test adds has index 3 and id 4.
class ShapeTest : public test::DeckTestBase {
 protected:
  // Also sets deck_, which is null before this call; tests that save, reopen or close the deck
  // must call it first.
  vex::Slide& BlankSlide() {
    deck_ = &OpenBlank(2);
    return deck_->GetSlides().Item(1);
  }
  vex::Presentation* deck_ = nullptr;
};

// Most significant byte first: 13 gives 00 00 00 0D. The braces build the string from single
// characters, so zero bytes are kept and the length is 4 for any value.
std::string Be32(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}
// Least significant byte first: 40 gives 28 00 00 00.
std::string Le32(std::uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
          static_cast<char>(v >> 24)};
}
std::string Le16(std::uint16_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }
std::string Be16(std::uint16_t v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }

// Returns void because ASSERT_TRUE needs that; a failure ends this helper but not the test that
// called it. pugixml does not resolve namespaces, so a fragment may use the p: and a: prefixes
// without declaring them.
void AppendXml(pugi::xml_node parent, std::string_view xml) {
  ASSERT_TRUE(parent.append_buffer(xml.data(), xml.size()));
}

// Raw format adds no indents or line breaks, so a test can search for neighbouring tags as one
// string.
std::string XmlOf(vex::Slide& slide) {
  std::ostringstream out;
  slide.Xml().save(out, "", pugi::format_raw);
  return out.str();
}

TEST_F(ShapeTest, ShapesByIndexAndNameWithTheirKinds) {
  vex::Slide& slide = BlankSlide();
  vex::Shapes& shapes = slide.Shapes();
  shapes.AddShape(1, 0, 0, 10, 10);
  shapes.AddTextbox(1, 0, 0, 10, 10);
  // Just enough of a GIF to be recognised and measured: the signature, then width 8 and height 4
  // with the low byte first.
  shapes.AddPicture(temp_.WriteFile("a.gif", "GIF89a" + Le16(8) + Le16(4) + std::string(8, '\0')),
                    false, true, 0, 0);
  struct Case {
    int index;
    const wchar_t* name;
    int type;
    int id;
  };
  // The number in the name of an added shape is its id, not its index: the rectangle is third but
  // has id 4. In the two placeholders the number is one less than the id.
  const Case cases[] = {
      {1, L"Title 1", vex::kShapePlaceholder, 2},
      {2, L"Content Placeholder 2", vex::kShapePlaceholder, 3},
      {3, L"Rectangle 4", vex::kShapeAutoShape, 4},
      {4, L"TextBox 5", vex::kShapeTextBox, 5},
      {5, L"Picture 6", vex::kShapePicture, 6},
  };
  EXPECT_EQ(shapes.Count(), 5);
  for (const Case& c : cases) {
    vex::Shape& shape = shapes.Item(c.index);
    EXPECT_EQ(shape.Name(), c.name);
    EXPECT_EQ(shape.Type(), c.type) << c.index;
    EXPECT_EQ(shape.Id(), c.id);
    // Addresses are compared: lookup by index, by name and through Find must lead to the same
    // object, not to equal copies.
    EXPECT_EQ(&shapes.Item(c.name), &shape);
    EXPECT_EQ(shapes.Find(c.name), &shape);
    EXPECT_EQ(shape.HasTextFrame(), c.type != vex::kShapePicture);
  }
  shapes.Item(4).SetName(L"Rectangle 4");
  EXPECT_EQ(&shapes.Item(L"Rectangle 4"), &shapes.Item(3));  // the first of that name
  EXPECT_EQ(shapes.Find(L"Rectangle 4"), &shapes.Item(3));
  // Names are matched with regard to case. For a name that is not there Find returns null, while
  // Item throws, as the checks below show.
  EXPECT_EQ(shapes.Find(L"rectangle 4"), nullptr);
  EXPECT_EQ(shapes.Find(L""), nullptr);
  EXPECT_EQ(FailureOf([&] { shapes.Item(6); }), vex::kErrNoSuchItem);
  EXPECT_EQ(FailureOf([&] { shapes.Item(L"rectangle 4"); }), vex::kErrNoSuchItem);
  EXPECT_EQ(FailureOf([&] { shapes.Item(5).TextFrame(); }), vex::kErrBadArgument);
  shapes.Item(3).Delete();
  EXPECT_EQ(shapes.Count(), 4);
  EXPECT_EQ(shapes.Item(3).Name(), L"Rectangle 4");
  // The deleted shape had id 4 and the highest id left is 6, so the new one is numbered 7. The gap
  // is not filled, unlike the numbers of relationship ids.
  EXPECT_EQ(shapes.AddShape(9, 0, 0, 1, 1).Name(), L"Oval 7");
}

TEST_F(ShapeTest, KindsOfElementsReadFromTheFile) {
  vex::Slide& slide = BlankSlide();
  pugi::xml_node tree = slide.CommonData().child("p:spTree");
  // Written straight into the tree, since these kinds have to be recognised from their elements
  // alone. The two graphic frames differ in the uri of their data, which is what tells a table
  // from other embedded content.
  AppendXml(
      tree,
      "<p:grpSp><p:nvGrpSpPr><p:cNvPr id='9' name='G'/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr>"
      "<p:grpSpPr/></p:grpSp>"
      "<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id='10' name='T'/><p:cNvGraphicFramePr/>"
      "<p:nvPr/></p:nvGraphicFramePr><p:xfrm><a:off x='12700' y='25400'/><a:ext cx='1' cy='2'/>"
      "</p:xfrm><a:graphic><a:graphicData uri='http://schemas.openxmlformats.org/drawingml/2006/"
      "table'/></a:graphic></p:graphicFrame>"
      "<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id='11' name='C'/><p:cNvGraphicFramePr/>"
      "<p:nvPr/></p:nvGraphicFramePr><a:graphic><a:graphicData uri='chart'/></a:graphic>"
      "</p:graphicFrame>"
      "<p:cxnSp><p:nvCxnSpPr><p:cNvPr id='12' name='L'/><p:cNvCxnSpPr/><p:nvPr/></p:nvCxnSpPr>"
      "<p:spPr/></p:cxnSp><p:extLst/>");
  vex::Shapes& shapes = slide.Shapes();
  // The two placeholders and the four elements added here; the extension list at the end is not a
  // shape and must not be counted.
  EXPECT_EQ(shapes.Count(), 6);
  EXPECT_EQ(shapes.Item(3).Type(), vex::kShapeGroup);
  EXPECT_EQ(shapes.Item(4).Type(), vex::kShapeTable);
  EXPECT_EQ(shapes.Item(5).Type(), vex::kShapeEmbedded);
  // A connector has no kind of its own here and is reported as an autoshape.
  EXPECT_EQ(shapes.Item(6).Type(), vex::kShapeAutoShape);
  // 25400 EMU / 12700 = 2 points. A graphic frame holds its box in p:xfrm directly beneath it, not
  // inside p:spPr.
  EXPECT_FLOAT_EQ(shapes.Item(4).Top(), 2.0F);
  EXPECT_EQ(FailureOf([&] { shapes.Item(4).Fill(); }), vex::kErrBadArgument);
  // One above the highest id in the tree, which is 12 and was read from the file, not handed out
  // by AddShape.
  EXPECT_EQ(shapes.AddTextbox(1, 0, 0, 1, 1).Id(), 13);
  // New shapes go before the tree's extension list.
  EXPECT_STREQ(tree.last_child().name(), "p:extLst");
}

TEST_F(ShapeTest, BoxesInPointsRoundHalfToEven) {
  vex::Slide& slide = BlankSlide();
  vex::Shape& shape = slide.Shapes().AddShape(1, 0, 0, 0, 0);
  struct Case {
    float points;
    const char* emu;
  };
  // A point is 12700 EMU. The odd eighths are exact in a float and land on a half: 0.125 gives
  // 1587.5 and goes up to the even 1588, while 0.375 gives 4762.5 and goes down to the even 4762.
  // Rounding halves away from zero would give 4763 there.
  const Case cases[] = {{72.0F, "914400"}, {0.125F, "1588"},   {0.375F, "4762"}, {0.625F, "7938"},
                        {0.875F, "11112"}, {-0.125F, "-1588"}, {10.5F, "133350"}};
  for (const Case& c : cases) {
    shape.SetLeft(c.points);
    shape.SetTop(c.points);
    // A position may be negative but a size may not, so the negative case uses a width of 1.
    shape.SetWidth(c.points < 0 ? 1.0F : c.points);
    pugi::xml_node xfrm = shape.Element().child("p:spPr").child("a:xfrm");
    EXPECT_STREQ(xfrm.child("a:off").attribute("x").value(), c.emu) << c.points;
    EXPECT_STREQ(xfrm.child("a:off").attribute("y").value(), c.emu) << c.points;
    // Reading returns what was stored, not what was passed in: 0.125 comes back as 1588 / 12700,
    // about 0.12504.
    EXPECT_FLOAT_EQ(shape.Left(), std::stof(c.emu) / 12700.0F);
  }
  EXPECT_EQ(FailureOf([&] { shape.SetHeight(-1); }), vex::kErrBadArgument);
}

TEST_F(ShapeTest, PlaceholdersInheritTheirBoxUntilSet) {
  vex::Slide& slide = BlankSlide();
  vex::Shape& title = slide.Shapes().Item(1);  // from the master (the layout has no box)
  vex::Shape& body = slide.Shapes().Item(2);   // from the layout
  struct Case {
    vex::Shape* shape;
    const long* box;
  };
  // The box arrays hold left, top, width and height in EMU, in that order.
  for (const Case& c : {Case{&title, test::kMasterTitleEmu}, Case{&body, test::kLayoutBodyEmu}}) {
    EXPECT_FLOAT_EQ(c.shape->Left(), c.box[0] / 12700.0F);
    EXPECT_FLOAT_EQ(c.shape->Top(), c.box[1] / 12700.0F);
    EXPECT_FLOAT_EQ(c.shape->Width(), c.box[2] / 12700.0F);
    EXPECT_FLOAT_EQ(c.shape->Height(), c.box[3] / 12700.0F);
  }
  // Setting one edge gives the placeholder a box of its own, which replaces the inherited one as a
  // whole. The other three values must therefore be copied into it, or the shape would lose its
  // place and size.
  body.SetTop(100);
  EXPECT_FLOAT_EQ(body.Top(), 100.0F);
  EXPECT_FLOAT_EQ(body.Left(), test::kLayoutBodyEmu[0] / 12700.0F);
  EXPECT_FLOAT_EQ(body.Height(), test::kLayoutBodyEmu[3] / 12700.0F);
  // The box must be the first child of p:spPr, because the schema fixes the order of the children
  // there.
  pugi::xml_node xfrm = body.Element().child("p:spPr").first_child();
  EXPECT_STREQ(xfrm.name(), "a:xfrm");
  // 648 points: the inherited width now stands in the slide itself, though the top alone was set.
  EXPECT_STREQ(xfrm.child("a:ext").attribute("cx").value(), "8229600");
}

TEST_F(ShapeTest, TextParagraphsAndBreaks) {
  vex::Slide& slide = BlankSlide();
  vex::TextRange text = slide.Shapes().AddTextbox(1, 0, 0, 100, 100).TextFrame().TextRange();
  struct Case {
    std::wstring set;
    std::wstring read;
    int paragraphs;
  };
  // CR LF, CR and LF each end a paragraph and are read back as CR. The pair counts once, so
  // a\r\nb\rc\nd has four paragraphs and not five. A vertical tab is a line break inside a
  // paragraph. Empty text still leaves one paragraph, and the character 1, which XML 1.0 cannot
  // hold, is dropped.
  const Case cases[] = {
      {L"one", L"one", 1},
      {L"a\r\nb\rc\nd", L"a\rb\rc\rd", 4},
      {L"line\vbreak", L"line\vbreak", 1},
      {L"", L"", 1},
      {L"\r\n", L"\r", 2},
      {L"bad\x01 char", L"bad char", 1},
      {L"  spaced  ", L"  spaced  ", 1},
      {L"<&>\u00fc\U0001F600", L"<&>\u00fc\U0001F600", 1},
  };
  for (const Case& c : cases) {
    text.SetText(c.set);
    EXPECT_EQ(text.Text(), c.read);
    int paragraphs = 0;
    // Paragraphs are counted in the XML as well, since Text() could return the right string from a
    // wrong structure.
    for ([[maybe_unused]] pugi::xml_node p :
         slide.Shapes().Item(3).Element().child("p:txBody").children("a:p")) {
      ++paragraphs;
    }
    EXPECT_EQ(paragraphs, c.paragraphs) << fw::WideToUtf8(c.set);
  }
  text.SetText(L"x\vy");
  // The break is an element between two runs. A vertical tab left inside a:t would make the file
  // unreadable as XML.
  EXPECT_NE(XmlOf(slide).find("<a:t>x</a:t></a:r><a:br"), std::string::npos);
  vex::Presentation& again = Reopen(*deck_);
  EXPECT_EQ(again.GetSlides().Item(1).Shapes().Item(3).TextFrame().TextRange().Text(), L"x\vy");
}

TEST_F(ShapeTest, SetTextKeepsTheFirstParagraphAndRunProperties) {
  vex::Slide& slide = BlankSlide();
  vex::Shape& shape = slide.Shapes().AddShape(1, 0, 0, 100, 100);
  pugi::xml_node body = shape.Element().child("p:txBody");
  // The body is rebuilt with two paragraphs of different alignment, the first with two runs of
  // different properties, so the checks can tell which of them the new text takes over.
  body.remove_children();
  AppendXml(
      body,
      "<a:bodyPr/><a:lstStyle/><a:p><a:pPr algn='r'/><a:r><a:rPr lang='de-DE' b='1' sz='2000'/>"
      "<a:t>old</a:t></a:r><a:r><a:rPr i='1'/><a:t>more</a:t></a:r></a:p>"
      "<a:p><a:pPr algn='l'/><a:r><a:t>second</a:t></a:r></a:p>");
  vex::TextRange text = shape.TextFrame().TextRange();
  // Runs are joined with nothing between them and paragraphs with a CR, so the first paragraph
  // reads as oldmore.
  EXPECT_EQ(text.Text(),
            L"old"
            L"more\rsecond");
  text.SetText(L"A\rB\vC");
  EXPECT_EQ(text.Text(), L"A\rB\vC");
  // Both new paragraphs take the alignment of the old first one; the l of the second is gone.
  for (pugi::xml_node p : body.children("a:p")) {
    EXPECT_STREQ(p.child("a:pPr").attribute("algn").value(), "r");
  }
  int runs = 0;
  for (pugi::xml_node p : body.children("a:p")) {
    for (pugi::xml_node r : p.children("a:r")) {
      EXPECT_STREQ(r.child("a:rPr").attribute("lang").value(), "de-DE");
      ++runs;
    }
  }
  // A is one run, and B and C are two more because the break splits them. Each carries the
  // language of the first old run.
  EXPECT_EQ(runs, 3);
  EXPECT_TRUE(text.Font().Bold());
  // Sizes are stored in hundredths of a point, so sz 2000 is 20.
  EXPECT_FLOAT_EQ(text.Font().Size(), 20.0F);
  EXPECT_STREQ(body.first_child().name(), "a:bodyPr");
}

TEST_F(ShapeTest, FontIsSetOnEveryRun) {
  vex::Slide& slide = BlankSlide();
  vex::Shape& shape = slide.Shapes().AddTextbox(1, 0, 0, 100, 100);
  vex::TextRange text = shape.TextFrame().TextRange();
  // The text box is still empty here; the font must be readable without any run, and gives these
  // defaults.
  EXPECT_FALSE(text.Font().Bold());
  EXPECT_FLOAT_EQ(text.Font().Size(), 18.0F);
  text.SetText(L"a\vb\rc");
  // The number has red in its lowest byte, while the file writes red first, so 0x0000FF is stored
  // as FF0000.
  text.Font().Color().SetRGB(0x0000FF);  // red
  text.Font().SetBold(true);
  text.Font().SetSize(12.5F);
  int props = 0;
  for (pugi::xml_node p : shape.Element().child("p:txBody").children("a:p")) {
    for (pugi::xml_node part : p.children()) {
      // Paragraph properties hold no font, so they are passed over; the other children must have
      // been changed.
      if (std::string_view(part.name()) == "a:pPr") continue;
      // The end properties are themselves the element that holds the font, whereas a run or a
      // break keeps it in an a:rPr child.
      pugi::xml_node rPr =
          std::string_view(part.name()) == "a:endParaRPr" ? part : part.child("a:rPr");
      EXPECT_STREQ(rPr.child("a:solidFill").child("a:srgbClr").attribute("val").value(), "FF0000");
      EXPECT_STREQ(rPr.attribute("b").value(), "1");
      EXPECT_STREQ(rPr.attribute("sz").value(), "1250");
      ++props;
    }
  }
  EXPECT_EQ(props, 6);  // runs a, b, c, the break and each paragraph's end properties
  EXPECT_EQ(text.Font().Color().RGB(), 0x0000FF);
  EXPECT_FLOAT_EQ(text.Font().Size(), 12.5F);
  // Text set later keeps the font.
  text.SetText(L"new");
  // The runs that held the colour were replaced by SetText, so the new run must have taken over
  // their properties.
  EXPECT_EQ(text.Font().Color().RGB(), 0x0000FF);
  // Zero is refused as a size, and 0x1000000 is the first number that no longer fits the three
  // colour bytes.
  EXPECT_EQ(FailureOf([&] { text.Font().SetSize(0); }), vex::kErrBadArgument);
  EXPECT_EQ(FailureOf([&] { text.Font().Color().SetRGB(0x1000000); }), vex::kErrBadArgument);
}

TEST_F(ShapeTest, FillAndLine) {
  vex::Slide& slide = BlankSlide();
  vex::Shape& rect = slide.Shapes().AddShape(1, 0, 0, 100, 100);
  vex::Shape& box = slide.Shapes().AddTextbox(1, 0, 0, 100, 100);
  EXPECT_TRUE(rect.Fill().Visible());  // from the style
  EXPECT_TRUE(rect.Line().Visible());
  // Unlike the rectangle, a new text box shows neither fill nor outline until one is set.
  EXPECT_FALSE(box.Fill().Visible());
  EXPECT_FALSE(box.Line().Visible());

  rect.Fill().ForeColor().SetRGB(0x3366CC);
  rect.Fill().SetTransparency(0.25F);
  rect.Line().ForeColor().SetRGB(0x00FF00);
  rect.Line().SetWeight(2.25F);
  rect.Line().SetTransparency(0.5F);
  pugi::xml_node spPr = rect.Element().child("p:spPr");
  // The bytes change places: 0x3366CC has blue 33, green 66 and red CC, and is written CC6633.
  EXPECT_STREQ(spPr.child("a:solidFill").child("a:srgbClr").attribute("val").value(), "CC6633");
  // The file stores opacity in thousandths of a percent, so a transparency of 0.25 becomes (1 -
  // 0.25) * 100000 = 75000.
  EXPECT_STREQ(
      spPr.child("a:solidFill").child("a:srgbClr").child("a:alpha").attribute("val").value(),
      "75000");
  // 2.25 points * 12700 = 28575 EMU.
  EXPECT_STREQ(spPr.child("a:ln").attribute("w").value(), "28575");
  EXPECT_STREQ(spPr.child("a:ln").child("a:solidFill").child("a:srgbClr").attribute("val").value(),
               "00FF00");
  // The fill comes after the geometry and before the outline.
  EXPECT_STREQ(spPr.child("a:solidFill").previous_sibling().name(), "a:prstGeom");
  EXPECT_STREQ(spPr.child("a:solidFill").next_sibling().name(), "a:ln");
  EXPECT_EQ(rect.Fill().ForeColor().RGB(), 0x3366CC);
  EXPECT_FLOAT_EQ(rect.Fill().Transparency(), 0.25F);
  EXPECT_FLOAT_EQ(rect.Line().Transparency(), 0.5F);
  EXPECT_FLOAT_EQ(rect.Line().Weight(), 2.25F);
  // A colour keeps the transparency.
  rect.Fill().ForeColor().SetRGB(0x000000);
  // The alpha value is a child of the colour element, so putting a fresh element in its place
  // would make the fill opaque.
  EXPECT_FLOAT_EQ(rect.Fill().Transparency(), 0.25F);

  rect.Fill().SetVisible(false);
  rect.Line().SetVisible(false);
  EXPECT_FALSE(rect.Fill().Visible());
  EXPECT_FALSE(rect.Line().Visible());
  // Hiding puts a:noFill in place of the solid fill. The two are alternatives in the schema and
  // must not stand side by side.
  EXPECT_TRUE(spPr.child("a:noFill"));
  EXPECT_FALSE(spPr.child("a:solidFill"));
  box.Fill().SetVisible(true);
  EXPECT_TRUE(box.Fill().Visible());
  // The weight can be read though none was set on this box; 0.75 is what it gives then.
  EXPECT_FLOAT_EQ(box.Line().Weight(), 0.75F);
  EXPECT_EQ(FailureOf([&] { rect.Fill().SetTransparency(1.5F); }), vex::kErrBadArgument);
  EXPECT_EQ(FailureOf([&] { rect.Line().SetWeight(-1); }), vex::kErrBadArgument);
}

TEST_F(ShapeTest, ZOrderMovesAmongTheShapes) {
  struct Case {
    int shape, command;
    const wchar_t* order;
  };
  // The order runs from back to front. Command 0 moves a shape to the front, 1 to the back, 2 one
  // step forward and 3 one step back: shape 2 with command 2 turns ABCD into ACBD. In the second
  // row the shape is already at that end, which changes nothing and is not an error.
  const Case cases[] = {
      {1, 0, L"BCDA"}, {4, 1, L"DABC"}, {2, 2, L"ACBD"}, {3, 3, L"ACBD"},
      {4, 0, L"ABCD"}, {1, 1, L"ABCD"}, {4, 2, L"ABCD"}, {1, 3, L"ABCD"},
  };
  for (const Case& c : cases) {
    vex::Slide& slide = BlankSlide();
    vex::Shapes& shapes = slide.Shapes();
    // The second placeholder goes first, because deleting the first would move it to index 1.
    shapes.Item(2).Delete();
    shapes.Item(1).Delete();
    for (const wchar_t* name : {L"A", L"B", L"C", L"D"}) {
      shapes.AddShape(1, 0, 0, 1, 1).SetName(name);
    }
    shapes.Item(c.shape).ZOrder(c.command);
    std::wstring order;
    for (int i = 1; i <= 4; ++i) order += shapes.Item(i).Name();
    EXPECT_EQ(order, c.order) << c.shape << " " << c.command;
    EXPECT_EQ(FailureOf([&] { shapes.Item(1).ZOrder(4); }), vex::kErrBadArgument);
    // The next round opens a deck of its own, with the letters in their first order again.
    deck_->Close();
  }
}

TEST_F(ShapeTest, AddPictureReadsTheKindAndSize) {
  // A negative height marks a bitmap whose rows run from the top, so -20 must be measured as 20.
  // The conversion to unsigned keeps its two's complement bytes.
  std::string bmpTopDown = "BM" + std::string(12, '\0') + Le32(40) + Le32(30) + Le32(-20) + "xx";
  struct Case {
    const char* file;
    std::string bytes;
    const char* part;
    float width, height;
  };
  // A pixel counts as 0.75 point: 40 by 20 pixels give 30 by 15. The JPEG has a short segment to
  // skip before the frame header, which names the height before the width. The two TIFFs differ in
  // byte order. Strings with a zero byte inside are given their length, or they would end there.
  // Part names take their extension from the kind found, so .jpg is stored as .jpeg.
  const Case cases[] = {
      {"a.png", "\x89PNG\r\n\x1a\n" + Be32(13) + "IHDR" + Be32(40) + Be32(20) + "xxxx",
       "ppt/media/image1.png", 30, 15},
      {"b.jpg",
       std::string("\xFF\xD8\xFF\xE0", 4) + Be16(4) + "JF" + std::string("\xFF\xC0", 2) + Be16(17) +
           "\x08" + Be16(96) + Be16(128) + std::string(12, '\0'),
       "ppt/media/image2.jpeg", 96, 72},
      {"c.gif", "GIF87a" + Le16(8) + Le16(16) + "xx", "ppt/media/image3.gif", 6, 12},
      {"d.bmp", bmpTopDown, "ppt/media/image4.bmp", 22.5F, 15},
      {"e.tif",
       std::string("II*\0", 4) + Le32(8) + Le16(2) + Le16(256) + Le16(3) + Le32(1) + Le32(64) +
           Le16(257) + Le16(4) + Le32(1) + Le32(32),
       "ppt/media/image5.tiff", 48, 24},
      {"f.tif",
       std::string("MM\0*", 4) + Be32(8) + Be16(1) + Be16(256) + Be16(3) + Be32(1) + Be16(4) +
           Be16(0),
       "", 0, 0},  // no height: its size cannot be read
  };
  vex::Slide& slide = BlankSlide();
  for (const Case& c : cases) {
    const std::wstring path = temp_.WriteFile(c.file, c.bytes);
    // An empty part name marks the file whose size cannot be read. It is refused when the size has
    // to come from the file and accepted when the caller gives one.
    if (*c.part == '\0') {
      EXPECT_EQ(FailureOf([&] { slide.Shapes().AddPicture(path, false, true, 0, 0); }),
                vex::kErrBadArgument);
      EXPECT_EQ(slide.Shapes().AddPicture(path, false, true, 0, 0, 10, 10).Width(), 10.0F);
      continue;
    }
    vex::Shape& picture = slide.Shapes().AddPicture(path, false, true, 5, 6);
    EXPECT_FLOAT_EQ(picture.Width(), c.width) << c.file;
    EXPECT_FLOAT_EQ(picture.Height(), c.height) << c.file;
    EXPECT_FLOAT_EQ(picture.Left(), 5.0F);
    EXPECT_TRUE(slide.Deck().Parts().Has(c.part)) << c.part;
    // The picture is stored byte for byte, not converted.
    EXPECT_EQ(slide.Deck().Parts().Bytes(c.part), c.bytes);
  }
  const std::wstring text = temp_.WriteFile("x.png", "not a picture");
  // The content decides and not the extension; giving a size does not help a file of no known
  // kind.
  EXPECT_EQ(FailureOf([&] { slide.Shapes().AddPicture(text, false, true, 0, 0, 1, 1); }),
            vex::kErrBadArgument);
  const std::wstring gif = temp_.Path("c.gif");
  // The same GIF was added above, so the refusal comes from the two flags, which are swapped here.
  EXPECT_EQ(FailureOf([&] { slide.Shapes().AddPicture(gif, true, false, 0, 0); }),
            vex::kErrBadArgument);
  EXPECT_EQ(FailureOf([&] { slide.Shapes().AddPicture(temp_.Path("no.png"), false, true, 0, 0); }),
            vex::kErrFileNotFound);
  const int before = slide.Shapes().Count();
  EXPECT_EQ(FailureOf([&] { slide.Shapes().AddShape(3, 0, 0, 1, 1); }), vex::kErrBadArgument);
  EXPECT_EQ(FailureOf([&] { slide.Shapes().AddTextbox(5, 0, 0, 1, 1); }), vex::kErrBadArgument);
  // The refused kinds must not leave a half-built shape in the tree.
  EXPECT_EQ(slide.Shapes().Count(), before);
  const vex::ooxml::Package saved = SaveAndRead(*deck_);
  const std::string& types = saved.Bytes("[Content_Types].xml");
  for (const char* type : {"image/png", "image/jpeg", "image/gif", "image/bmp", "image/tiff"}) {
    // A picture part needs its content type declared in the package, so saving must have entered
    // one for each format added.
    EXPECT_NE(types.find(type), std::string::npos) << type;
  }
}

TEST_F(ShapeTest, AutoshapesOfEachKind) {
  vex::Slide& slide = BlankSlide();
  struct Case {
    int type;
    const char* geometry;
    const wchar_t* name;
  };
  const Case cases[] = {{1, "rect", L"Rectangle 4"},
                        {5, "roundRect", L"Rounded Rectangle 5"},
                        {9, "ellipse", L"Oval 6"}};
  for (const Case& c : cases) {
    vex::Shape& shape = slide.Shapes().AddShape(c.type, 1, 2, 3, 4);
    EXPECT_EQ(shape.Name(), c.name);
    EXPECT_STREQ(shape.Element().child("p:spPr").child("a:prstGeom").attribute("prst").value(),
                 c.geometry);
    EXPECT_FLOAT_EQ(shape.Height(), 4.0F);
    // A new shape becomes the last one, which is in front of the others.
    EXPECT_EQ(&slide.Shapes().Item(slide.Shapes().Count()), &shape);
  }
}

TEST_F(ShapeTest, ClickActionsBindToSlidesOrStayPending) {
  vex::Slide& slide = BlankSlide();
  vex::Slides& slides = deck_->GetSlides();
  slides.Item(2).SetName(L"Photos");
  vex::Shape& bound = slide.Shapes().AddShape(1, 0, 0, 1, 1);
  vex::Shape& pending = slide.Shapes().AddShape(1, 0, 0, 1, 1);
  vex::Shape& gone = slide.Shapes().AddShape(1, 0, 0, 1, 1);
  // The copy serves as a target that is deleted later; it has its own id, so links to slide 2 are
  // not touched by that.
  vex::Slide& extra = slides.Item(2).Duplicate();

  struct Case {
    vex::Shape* shape;
    std::wstring text;
    bool binds;
  };
  // The text starts with the id of the slide, and the id alone is enough, as the last case shows.
  // Text that leads to no slide is kept without a link. The pending shape is used twice, so the
  // second text also has to replace the first.
  const Case cases[] = {
      {&bound, L"257,2,Photos", true},
      {&pending, L"Diagram 3", false},
      {&pending, L"999,1,x", false},  // no slide has that id
      {&gone, std::to_wstring(extra.SlideID()), true},
  };
  for (const Case& c : cases) {
    vex::ActionSetting action = c.shape->ActionSettings(1);
    action.SetAction(7);
    action.Hyperlink().SetSubAddress(c.text);
    // The text reads back as it was given, whether or not it was bound; the element checked next
    // is what tells the two apart.
    EXPECT_EQ(action.Hyperlink().SubAddress(), c.text);
    EXPECT_EQ(static_cast<bool>(c.shape->NonVisualProps().child("a:hlinkClick")), c.binds)
        << fw::WideToUtf8(c.text);
  }
  EXPECT_EQ(bound.ActionSettings(1).Action(), 7);
  EXPECT_EQ(FailureOf([&] { bound.ActionSettings(2); }), vex::kErrBadArgument);
  EXPECT_EQ(FailureOf([&] { bound.ActionSettings(1).SetAction(1); }), vex::kErrBadArgument);
  // Deleted after the link was made, so the shape gone now points to a slide that no longer
  // exists.
  extra.Delete();

  vex::Presentation& again = Reopen(*deck_);
  vex::Shapes& shapes = again.GetSlides().Item(1).Shapes();
  EXPECT_EQ(shapes.Item(3).ActionSettings(1).Hyperlink().SubAddress(), L"257,2,Photos");
  EXPECT_EQ(shapes.Item(3).ActionSettings(1).Action(), 7);
  // Text that was not bound has no element to live in, so after reopening nothing is left of it
  // and the action is 0.
  EXPECT_EQ(shapes.Item(4).ActionSettings(1).Action(), 0);
  EXPECT_EQ(shapes.Item(5).ActionSettings(1).Action(), 0);       // its slide was deleted
  EXPECT_EQ(again.GetSlides().Item(1).Rels().All().size(), 2U);  // layout and the one link
  // Action 0 takes away the link together with its relationship: the list goes from two entries to
  // the layout alone.
  shapes.Item(3).ActionSettings(1).SetAction(0);
  EXPECT_EQ(shapes.Item(3).ActionSettings(1).Hyperlink().SubAddress(), L"");
  EXPECT_EQ(again.GetSlides().Item(1).Rels().All().size(), 1U);
}

}  // namespace
}  // namespace vexslide_ooxml_shape_test
