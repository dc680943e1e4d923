// Floating shapes of a document: lookup in drawing id order (runs with two drawings split),
// boxes in points, text boxes, alternative text, anchors, stacking, deleting, added pictures,
// rectangles and text boxes with their names, ids, position frames and fill and line
// transparency, the namespaces new markup needs, and the saved package read back by us,
// xmllint and LibreOffice.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fw/core/PosixPath.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "support/XmlLint.h"
#include "vexslide/ooxml/Application.h"
#include "vexslide/ooxml/ContentTypes.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/Package.h"
#include "vexslide/ooxml/Relationships.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/ooxml/WordBookmarks.h"
#include "vexslide/ooxml/WordDocument.h"
#include "vexslide/ooxml/WordParts.h"
#include "vexslide/ooxml/WordRange.h"
#include "vexslide/ooxml/WordShape.h"
#include "vexslide/ooxml/WordShapes.h"
#include "vexslide/support/DeckChecks.h"
#include "vexslide/support/DocxFixture.h"
#include "vexslide/support/DotPicture.h"
#include "vexslide/support/FailureOf.h"
#include "vexslide/support/FileBytes.h"
#include "vexslide/support/TestImages.h"

namespace vexslide_ooxml_word_shapes_test {
namespace {

using test::DocxFixture;
using test::FailureOf;
using test::Para;
using test::TextBoxPara;
using vex::word::Document;
using vex::word::Range;
using vex::word::Shape;
using vex::word::Shapes;

// EMU, the unit of DrawingML lengths, has 12700 to the point. Rounding to a whole number keeps
// fractions of a point usable in integer attributes: 0.5 pt gives 6350 and 1.25 pt gives 15875.
long long Emu(double points) { return std::llround(points * 12700.0); }

// A floating picture of the fixture's image rIdImg1, as a run.
struct Picture {
  // The id becomes the wp:docPr id, which sets the shape's place in the collection, so a test
  // picks it for the order it wants.
  Picture(std::string pictureName, int drawingId) : name(std::move(pictureName)), id(drawingId) {}
  // Box and Stacked return the picture itself, so a test can set it up and call Run in one
  // expression. All four lengths are points and are turned into EMU by Run.
  Picture& Box(double l, double t, double w, double h) {
    left = l, top = t, width = w, height = h;
    return *this;
  }
  // The height and the layer are separate attributes in the markup (relativeHeight and behindDoc),
  // which lets the stacking test change one and check that the other stays.
  Picture& Stacked(long long stackHeight, bool behindText) {
    relativeHeight = stackHeight, behind = behindText;
    return *this;
  }

  std::string name;
  int id = 0;
  double left = 0, top = 0, width = 10, height = 10;
  // Pictures that don't call Stacked share this height, so they tie and have no stacking order
  // among themselves.
  long long relativeHeight = 251659264;
  bool behind = false;
  // When set, Run writes a wp:align element where the wp:posOffset would be, and left is not
  // written at all.
  bool alignedH = false;
  std::string descr;

  // Gives a bare run, so the caller has to wrap it in a paragraph. The name goes in as it stands
  // and must hold no XML markup characters, while descr passes through test::XmlText and is left
  // out when empty.
  std::string Run() const {
    const std::string h = alignedH
                              ? "<wp:align>center</wp:align>"
                              : "<wp:posOffset>" + std::to_string(Emu(left)) + "</wp:posOffset>";
    // The same size goes into wp:extent and into the picture's own a:ext. Box(30, 40, 120, 90)
    // gives cx 1524000 and cy 1143000 in both.
    const std::string ext =
        "cx=\"" + std::to_string(Emu(width)) + "\" cy=\"" + std::to_string(Emu(height)) + "\"";
    // Both position frames are written as "page". The frame test finds and replaces exactly that
    // text, so a change to the attribute's form here has to be matched there.
    return "<w:r><w:drawing><wp:anchor distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\" "
           "simplePos=\"0\" relativeHeight=\"" +
           std::to_string(relativeHeight) + "\" behindDoc=\"" + (behind ? "1" : "0") +
           "\" locked=\"0\" layoutInCell=\"1\" allowOverlap=\"1\"><wp:simplePos x=\"0\" y=\"0\"/>"
           "<wp:positionH relativeFrom=\"page\">" +
           h + "</wp:positionH><wp:positionV relativeFrom=\"page\"><wp:posOffset>" +
           std::to_string(Emu(top)) + "</wp:posOffset></wp:positionV><wp:extent " + ext +
           "/><wp:wrapNone/><wp:docPr id=\"" + std::to_string(id) + "\" name=\"" + name + "\"" +
           (descr.empty() ? "" : " descr=\"" + test::XmlText(descr) + "\"") +
           "/><a:graphic><a:graphicData "
           "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic>"
           "<pic:nvPicPr><pic:cNvPr id=\"0\" name=\"p\"/><pic:cNvPicPr/></pic:nvPicPr>"
           "<pic:blipFill><a:blip r:embed=\"rIdImg1\"/><a:stretch><a:fillRect/></a:stretch>"
           "</pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext " +
           ext +
           "/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic>"
           "</a:graphicData></a:graphic></wp:anchor></w:drawing></w:r>";
  }
};

// Same picture content as Picture::Run but held by wp:inline instead of wp:anchor. It carries a
// docPr id of its own, so a lookup that went by ids alone would wrongly count it.
std::string InlinePictureRun(std::string_view name, int id) {
  return "<w:r><w:drawing><wp:inline><wp:extent cx=\"12700\" cy=\"12700\"/><wp:docPr id=\"" +
         std::to_string(id) + "\" name=\"" + std::string(name) +
         "\"/><a:graphic><a:graphicData "
         "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic>"
         "<pic:nvPicPr><pic:cNvPr id=\"0\" name=\"i\"/><pic:cNvPicPr/></pic:nvPicPr>"
         "<pic:blipFill><a:blip r:embed=\"rIdImg1\"/></pic:blipFill><pic:spPr/></pic:pic>"
         "</a:graphicData></a:graphic></wp:inline></w:drawing></w:r>";
}

// What a text box paragraph holds inside its one run (the drawing or its compatibility block).
std::string DrawingOf(const std::string& textBoxPara) {
  // Cuts a fixed 10 characters off the front and 12 off the end without checking them. The
  // paragraph must therefore have exactly one run and no w:pPr before it, or the cut lands inside
  // the markup.
  const std::string open = "<w:p><w:r>";
  const std::string close = "</w:r></w:p>";
  return textBoxPara.substr(open.size(), textBoxPara.size() - open.size() - close.size());
}

// Gives a range over a paragraph known only by its node. The delete test needs this because a
// deleted shape can no longer be asked for its anchor.
Range ParagraphRange(Document& document, pugi::xml_node paragraph) {
  return Range(document, Range::Spot{Range::Kind::kParagraph, paragraph, {}, 0, -1});
}

// Writes the dot picture to the temporary tree and reads it back, since the fixture takes an image
// as bytes while the helper makes a file.
std::string DotBytes(const test::TempTree& temp) {
  return test::ReadAll(fw::ToPosixPath(test::WriteDotPicture(temp, "fixture-dot.png")));
}

// The attribute of the first element of that name under node; empty when none.
std::string AttrUnder(pugi::xml_node node, const char* element, const char* attribute) {
  // find_node searches the descendants depth first and does not test the node itself. When nothing
  // matches, pugixml's null node yields a null attribute whose value is the empty string, so no
  // check is needed, but an empty attribute looks the same as a missing element.
  return node.find_node([&](pugi::xml_node n) { return std::string_view(n.name()) == element; })
      .attribute(attribute)
      .value();
}

class WordShapesTest : public ::testing::Test {
 protected:
  Document& Open(const DocxFixture& fixture) { return OpenBytes(fixture.Bytes()); }
  // Replaces the document held by the fixture, which destroys the previous one. References to its
  // shapes and nodes taken earlier must not be used afterwards, so tests fetch them again through
  // GetShapes.
  Document& OpenBytes(std::string_view bytes) {
    doc_ = test::OpenBytes(*app_, bytes);
    return *doc_;
  }
  // The saved bytes are a temporary that lives until OpenBytes has returned. Saving comes first,
  // while the old document still exists, and the new one then takes its place.
  Document& Reopen() { return OpenBytes(doc_->SaveToMemory()); }
  // Picture runs refer to the image as rIdImg1, so bodies that hold one start from this fixture.
  // It also occupies the name image1.png, which is why an added picture is expected as image2.png.
  DocxFixture WithImage() const {
    DocxFixture fixture;
    fixture.Image("image1.png", DotBytes(temp_));
    return fixture;
  }
  // Parses a saved copy while the document stays open, so a test can look at the parts in the
  // middle of its edits and then go on editing.
  vex::ooxml::Package Saved() {
    const std::string bytes = doc_->SaveToMemory();
    return test::PackageOf(bytes);
  }
  Shapes& GetShapes() { return doc_->GetShapes(); }

  // Members are destroyed in reverse order of declaration: first the document, then the
  // application it was opened with, then the temporary files. Keep this order when adding members.
  test::TempTree temp_;
  std::unique_ptr<vex::Application> app_ = vex::Application::Create();
  std::unique_ptr<Document> doc_;
};

// The same documents with text boxes saved plainly and inside compatibility blocks.
class WordShapesLayoutTest : public WordShapesTest, public ::testing::WithParamInterface<bool> {
 protected:
  // Photo 4, Alpha 6, Gamma 9 and the two drawings of one run, Twin A 11 and Twin B 12, in a
  // different document order; an inline picture that is no shape.
  Document& OpenMixed() {
    const bool fallback = GetParam();
    const Picture photo = Picture("Photo", 4).Box(30, 40, 120, 90);
    // The body order is Gamma 9, Photo 4, Alpha 6, Twin A 11, Twin B 12, while the id order is 4,
    // 6, 9, 11, 12. A collection that followed the document would put Gamma first and fail. The
    // inline picture's id 2 is lower than all of them, so counting it would shift each index.
    return Open(WithImage().Body(
        Para("intro") + TextBoxPara("Gamma", 9, 10, 20, 100, 50, "gamma text", fallback) + "<w:p>" +
        photo.Run() + InlinePictureRun("Inline", 2) + test::Run("Anchor words") + "</w:p>" +
        TextBoxPara("Alpha", 6, 0.5, 1.25, 72, 36, "a\nb", fallback) + "<w:p><w:r>" +
        DrawingOf(TextBoxPara("Twin A", 11, 1, 2, 3, 4, "twin a", fallback)) +
        DrawingOf(TextBoxPara("Twin B", 12, 5, 6, 7, 8, "twin b", fallback)) + "</w:r></w:p>"));
  }
};

TEST_P(WordShapesLayoutTest, ShapesComeInDrawingIdOrderWithNamesKindsAndBoxes) {
  OpenMixed();
  struct Case {
    const wchar_t* name;
    std::int32_t id;
    int type;
    float left, top, width, height;
  };
  // Listed by rising drawing id, so the entry at i - 1 is what Item(i) has to return.
  const Case cases[] = {
      {L"Photo", 4, Shape::kTypePicture, 30, 40, 120, 90},
      {L"Alpha", 6, Shape::kTypeTextBox, 0.5F, 1.25F, 72, 36},
      {L"Gamma", 9, Shape::kTypeTextBox, 10, 20, 100, 50},
      {L"Twin A", 11, Shape::kTypeTextBox, 1, 2, 3, 4},
      {L"Twin B", 12, Shape::kTypeTextBox, 5, 6, 7, 8},
  };
  Shapes& shapes = GetShapes();
  ASSERT_EQ(shapes.Count(), 5);
  // The collection counts from 1, the array from 0.
  for (int i = 1; i <= 5; ++i) {
    const Case& c = cases[i - 1];
    Shape& shape = shapes.Item(i);
    EXPECT_EQ(shape.Name(), c.name) << i;
    EXPECT_EQ(shape.ID(), c.id) << c.name;
    EXPECT_EQ(shape.Type(), c.type) << c.name;
    EXPECT_FLOAT_EQ(shape.Left(), c.left) << c.name;
    EXPECT_FLOAT_EQ(shape.Top(), c.top) << c.name;
    EXPECT_FLOAT_EQ(shape.Width(), c.width) << c.name;
    EXPECT_FLOAT_EQ(shape.Height(), c.height) << c.name;
    // Addresses are compared, not values: lookup by index, by name and through Find must lead to
    // one and the same Shape object.
    EXPECT_EQ(&shapes.Item(c.name), &shape) << c.name;
    EXPECT_EQ(shapes.Find(c.name), &shape) << c.name;
  }
  // The twins were split into a run each, both in their paragraph, each with its own text.
  EXPECT_NE(shapes.Item(4).Run(), shapes.Item(5).Run());
  // The parent is compared because splitting a run must not split the paragraph around it.
  EXPECT_EQ(shapes.Item(4).Run().parent(), shapes.Item(5).Run().parent());
  EXPECT_EQ(shapes.Item(4).TextFrame().TextRange().Text(), L"twin a");
  EXPECT_EQ(shapes.Item(5).TextFrame().TextRange().Text(), L"twin b");
  // Counted again after the lookups and text reads, to show that none of them adds or splits
  // shapes a second time.
  EXPECT_EQ(shapes.Count(), 5);

  // Find answers an unknown name with null, whereas Item fails with kErrNoSuchItem, as the checks
  // below show.
  EXPECT_EQ(shapes.Find(L"alpha"), nullptr);   // names are exact
  EXPECT_EQ(shapes.Find(L"Inline"), nullptr);  // an inline picture is no shape
  // 0 and 6 lie just outside the valid range 1 to 5, so an error of one at either end would show.
  for (int index : {0, 6, -1}) {
    EXPECT_EQ(FailureOf([&] { (void)shapes.Item(index); }), vex::kErrNoSuchItem) << index;
  }
  EXPECT_EQ(FailureOf([&] { (void)shapes.Item(L"Nope"); }), vex::kErrNoSuchItem);
}

TEST_P(WordShapesLayoutTest, TextBoxTextIsReadAndWrittenAndKeptOnSave) {
  OpenMixed();
  Shapes& shapes = GetShapes();
  EXPECT_TRUE(shapes.Item(L"Alpha").TextFrame().HasTextFrame());
  // The line break given to the fixture as "\n" is read back as "\r", the separator that TextRange
  // uses between lines.
  EXPECT_EQ(shapes.Item(L"Alpha").TextFrame().TextRange().Text(), L"a\rb");
  // The range of a text box is of the content kind, unlike the paragraph kind that Shape::Anchor
  // returns.
  EXPECT_EQ(shapes.Item(L"Alpha").TextFrame().TextRange().Where().kind, Range::Kind::kContent);
  // "\r\n" has to count as one break. If each character made its own, the text would read back
  // with an empty line between the two words.
  shapes.Item(L"Gamma").TextFrame().TextRange().SetText(L"new\r\nlines");
  EXPECT_EQ(shapes.Item(L"Gamma").TextFrame().TextRange().Text(), L"new\rlines");

  Shape& photo = shapes.Item(L"Photo");
  EXPECT_FALSE(photo.TextFrame().HasTextFrame());
  // Written out instead of using FailureOf because the description is checked along with the
  // number. ADD_FAILURE catches the case where nothing is thrown.
  try {
    (void)photo.TextFrame().TextRange();
    ADD_FAILURE() << "a picture has no text frame";
  } catch (const vex::VexError& error) {
    EXPECT_EQ(error.Number(), vex::kErrNoSuchItem);
    EXPECT_EQ(error.Description(), L"The shape has no text frame.");
  }

  // The shapes and photo references belong to the document that is replaced here, so the checks
  // below ask for the collection again.
  Reopen();
  EXPECT_EQ(GetShapes().Count(), 5);
  EXPECT_EQ(GetShapes().Item(L"Gamma").TextFrame().TextRange().Text(), L"new\rlines");
  EXPECT_EQ(GetShapes().Item(L"Twin B").TextFrame().TextRange().Text(), L"twin b");
}

// The generator names the two runs Plain and Fallback, so a failure report tells which layout
// broke.
INSTANTIATE_TEST_SUITE_P(Layouts, WordShapesLayoutTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Fallback" : "Plain"; });

TEST_F(WordShapesTest, AlignedPositionCountsAsZero) {
  // Top is given a value other than zero so that the test can tell an ignored alignment on one
  // axis from a position that is lost on both.
  Picture aligned = Picture("Centred", 1).Box(0, 15, 10, 10);
  aligned.alignedH = true;
  Open(WithImage().Body("<w:p>" + aligned.Run() + "</w:p>"));
  EXPECT_EQ(GetShapes().Item(1).Left(), 0.0F);
  EXPECT_FLOAT_EQ(GetShapes().Item(1).Top(), 15.0F);
}

TEST_F(WordShapesTest, NameAlternativeTextAndAnchor) {
  Picture photo("Photo", 3);
  photo.descr = "CardinalFrameColorSecret=#FF0000";
  // The picture stands between the two text runs. The anchor's text must join them to "Anchor
  // words", with no character standing for the drawing.
  Open(WithImage().Body(Para("before") + "<w:p>" + test::Run("Anchor ") + photo.Run() +
                        test::Run("words") + "</w:p>" + Para("after")));
  Shape& shape = GetShapes().Item(L"Photo");
  EXPECT_EQ(shape.AlternativeText(), L"CardinalFrameColorSecret=#FF0000");
  const Range anchor = shape.Anchor();
  EXPECT_EQ(anchor.Where().kind, Range::Kind::kParagraph);
  EXPECT_EQ(anchor.Where().node, shape.Run().parent());
  EXPECT_EQ(anchor.Text(), L"Anchor words");

  // A letter outside ASCII checks that names survive the conversion between wide strings and the
  // encoding of the saved part.
  shape.SetName(L"Renamed \u00e9");
  // An XML parser turns a raw line break in an attribute value into a space. The break comes back
  // after reopening only if it was saved as a character reference.
  shape.SetAlternativeText(L"FrameColor=#00FF00\nZOrder=0");
  Reopen();
  ASSERT_NE(GetShapes().Find(L"Renamed \u00e9"), nullptr);
  // The old name must be gone as well, which shows that the shape was renamed and not copied.
  EXPECT_EQ(GetShapes().Find(L"Photo"), nullptr);
  EXPECT_EQ(GetShapes().Item(1).AlternativeText(), L"FrameColor=#00FF00\nZOrder=0");
}

TEST_F(WordShapesTest, ZOrderSendsBackAndBringsFront) {
  struct Case {
    const char* what;
    std::vector<long long> heights;  // of shapes 1, 2, 3
    int shape;
    // Command 0 brings the shape to the front and 1 sends it to the back.
    int command;
  };
  // The last two cases leave no free height. With {0, 0, 7}, shape 3 cannot go below 0, so the
  // others have to rise, for example to 1. With two shapes at 4294967295, the largest unsigned
  // 32-bit value, shape 1 cannot go above them, so they have to come down.
  const Case cases[] = {
      {"middle to the back", {100, 200, 300}, 2, 1},
      {"middle to the front", {100, 200, 300}, 2, 0},
      {"front-most to the back", {100, 200, 300}, 3, 1},
      {"others at the lowest height", {0, 0, 7}, 3, 1},
      {"others at the highest height", {5, 4294967295LL, 4294967295LL}, 1, 0},
  };
  for (const Case& c : cases) {
    std::string body = "<w:p>";
    for (int i = 0; i < 3; ++i) {
      body += Picture("P" + std::to_string(i + 1), i + 1)
                  .Stacked(c.heights[static_cast<std::size_t>(i)], c.command == 0)
                  .Run();
    }
    Open(WithImage().Body(body + "</w:p>"));
    Shapes& shapes = GetShapes();
    // A missing attribute reads as -1, which then fails the check that heights are at least 0.
    auto height = [&](int i) {
      return vex::ooxml::AttrInt(shapes.Item(i).AnchorElement(), "relativeHeight", -1);
    };
    std::vector<long long> before;
    for (int i = 1; i <= 3; ++i) before.push_back(height(i));
    // The heights were recorded above this call because it may change those of the other shapes
    // too.
    shapes.Item(c.shape).ZOrder(c.command);
    // Only the order among shapes changes, not the layer: the shapes start behind the text
    // when brought to the front and in front of it when sent to the back.
    EXPECT_STREQ(shapes.Item(c.shape).AnchorElement().attribute("behindDoc").value(),
                 c.command == 0 ? "1" : "0")
        << c.what;
    // Holds the two indexes that were not moved, in rising order. The comparison of their order
    // below relies on there being exactly two.
    std::vector<int> others;
    for (int i = 1; i <= 3; ++i) {
      if (i != c.shape) others.push_back(i);
    }
    for (int other : others) {
      // Both comparisons are strict: a tie would leave the order open, so equal heights do not
      // count as front or back.
      if (c.command == 1) {
        EXPECT_LT(height(c.shape), height(other)) << c.what;
      } else {
        EXPECT_GT(height(c.shape), height(other)) << c.what;
      }
      EXPECT_GE(height(other), 0) << c.what;
      EXPECT_LE(height(other), 4294967295LL) << c.what;
    }
    // The others keep their order among themselves.
    if (before[static_cast<std::size_t>(others[0] - 1)] <
        before[static_cast<std::size_t>(others[1] - 1)]) {
      // Checked only when the two differed at the start. Shapes that were tied, as in the last two
      // cases, have no order to keep.
      EXPECT_LT(height(others[0]), height(others[1])) << c.what;
    }
  }
}

// The values next to 0 and 1 on both sides are tried. The unchanged attributes afterwards show
// that a refused command writes nothing.
TEST_F(WordShapesTest, ZOrderRefusesOtherCommands) {
  Open(WithImage().Body("<w:p>" + Picture("P", 1).Stacked(9, false).Run() + "</w:p>"));
  Shape& shape = GetShapes().Item(1);
  for (int command : {2, 3, -1, 4}) {
    EXPECT_EQ(FailureOf([&] { shape.ZOrder(command); }), vex::kErrBadArgument) << command;
  }
  EXPECT_STREQ(shape.AnchorElement().attribute("behindDoc").value(), "0");
  EXPECT_STREQ(shape.AnchorElement().attribute("relativeHeight").value(), "9");
}

TEST_F(WordShapesTest, DeleteRemovesTheDrawingAndKeepsTheText) {
  const std::string twins =
      "<w:p><w:r>" + DrawingOf(TextBoxPara("Twin A", 11, 1, 2, 3, 4, "twin a")) +
      DrawingOf(TextBoxPara("Twin B", 12, 5, 6, 7, 8, "twin b")) + "</w:r></w:p>";
  // Here the run also holds text, so deleting the shape may remove just the drawing. Removing the
  // whole run would lose "kept".
  const std::string sharedRun = "<w:p><w:r><w:t>kept</w:t>" +
                                DrawingOf(TextBoxPara("Shared", 13, 0, 0, 9, 9, "s")) +
                                "</w:r></w:p>";
  Open(WithImage().Body("<w:p>" + Picture("Photo", 4).Run() + test::Run("Anchor words") + "</w:p>" +
                        twins + sharedRun));
  Shapes& shapes = GetShapes();
  ASSERT_EQ(shapes.Count(), 4);

  // The paragraph is taken before the deletion because the shape's run is the way to reach it. The
  // paragraph itself stays in the document, so the node remains valid.
  const pugi::xml_node photoParagraph = shapes.Item(L"Photo").Run().parent();
  shapes.Item(L"Photo").Delete();
  EXPECT_EQ(shapes.Find(L"Photo"), nullptr);
  EXPECT_EQ(ParagraphRange(*doc_, photoParagraph).Text(), L"Anchor words");
  // An empty result means that no drawing properties are left under the paragraph, so the drawing
  // is gone from the markup and not just from the collection.
  EXPECT_EQ(AttrUnder(photoParagraph, "wp:docPr", "name"), "");

  shapes.Item(L"Twin A").Delete();
  // Twin B and Shared remain. Indexes close up after a deletion, so Twin B is now item 1, and its
  // text shows that its former neighbour in the run took nothing with it.
  ASSERT_EQ(shapes.Count(), 2);
  EXPECT_EQ(shapes.Item(1).Name(), L"Twin B");
  EXPECT_EQ(shapes.Item(1).TextFrame().TextRange().Text(), L"twin b");

  const pugi::xml_node sharedParagraph = shapes.Item(L"Shared").Run().parent();
  shapes.Item(L"Shared").Delete();
  EXPECT_EQ(ParagraphRange(*doc_, sharedParagraph).Text(), L"kept");

  // The save must not bring back a deleted drawing or lose the one that is left.
  Reopen();
  ASSERT_EQ(GetShapes().Count(), 1);
  EXPECT_EQ(GetShapes().Item(1).Name(), L"Twin B");
}

class WordShapesAddTest : public WordShapesTest {
 protected:
  // "first"; a bookmark "Here"; a paragraph with properties holding a text box in column and
  // paragraph frames (drawing id 5).
  Document& OpenAnchors() {
    std::string framed = TextBoxPara("Framed", 5, 1, 1, 10, 10, "");
    // The text searched for is 19 characters long. The first call rewrites the horizontal frame,
    // so the same search then finds the vertical one. The two lines depend on each other and on
    // the horizontal position coming first.
    framed.replace(framed.find("relativeFrom=\"page\""), 19, "relativeFrom=\"column\"");
    framed.replace(framed.find("relativeFrom=\"page\""), 19, "relativeFrom=\"paragraph\"");
    // Paragraph properties must be the first child of w:p, so they go in directly behind the
    // opening tag. They let a test check that a new run is placed after them.
    framed.insert(std::string("<w:p>").size(), "<w:pPr><w:jc w:val=\"center\"/></w:pPr>");
    return Open(WithImage().Body(Para("first") + test::BookmarkPara("Here", 1, "marked") + framed +
                                 Para("last")));
  }
  // The index counts from 0 and covers direct w:p children of the body, so paragraphs inside text
  // boxes are not counted. An index past the end gives a null node. In OpenAnchors, 1 is the
  // bookmark's paragraph and 2 the framed one.
  pugi::xml_node BodyParagraph(int index) {
    pugi::xml_node p = doc_->Internals().Body().child("w:p");
    for (int i = 0; i < index; ++i) p = p.next_sibling("w:p");
    return p;
  }
};

TEST_F(WordShapesAddTest, PicturesAreEmbeddedAnchoredAndPlacedInFront) {
  enum class Anchor { kWholeText, kBookmark, kParagraph };
  struct Case {
    Anchor anchor;
    int paragraph;  // the body paragraph the picture lands in
    const char* hFrame;
    const char* vFrame;
  };
  // The whole text stands for its first paragraph. Frames default to the page, but the third
  // paragraph already holds a shape in column and paragraph frames, and the new picture takes
  // those over.
  const Case cases[] = {
      {Anchor::kWholeText, 0, "page", "page"},
      {Anchor::kBookmark, 1, "page", "page"},
      {Anchor::kParagraph, 2, "column", "paragraph"},
  };
  for (const Case& c : cases) {
    // Each case starts from a new document. The counts, the id 6 and the part name image2.png
    // below hold only for the first picture added.
    OpenAnchors();
    const std::wstring png = test::WriteDotPicture(temp_, "added.png");
    const Range anchor = c.anchor == Anchor::kWholeText ? doc_->Content()
                         : c.anchor == Anchor::kBookmark
                             ? doc_->GetBookmarks().Item(L"Here").Range()
                             : ParagraphRange(*doc_, BodyParagraph(2));
    const int what = c.paragraph;
    Shape& shape = GetShapes().AddPicture(png, false, true, 10, 35, 100, 50, anchor);

    EXPECT_EQ(GetShapes().Count(), 2) << what;
    EXPECT_EQ(&GetShapes().Item(2), &shape) << what;  // the last shape
    EXPECT_EQ(shape.Type(), Shape::kTypePicture) << what;
    // One above the highest drawing id in the document, which is Framed's 5. The default name is
    // built from the same number.
    EXPECT_EQ(shape.ID(), 6) << what;
    EXPECT_EQ(shape.Name(), L"Picture 6") << what;
    EXPECT_FLOAT_EQ(shape.Left(), 10) << what;
    EXPECT_FLOAT_EQ(shape.Top(), 35) << what;
    EXPECT_FLOAT_EQ(shape.Width(), 100) << what;
    EXPECT_FLOAT_EQ(shape.Height(), 50) << what;
    EXPECT_FALSE(shape.TextFrame().HasTextFrame()) << what;

    const pugi::xml_node paragraph = BodyParagraph(c.paragraph);
    EXPECT_EQ(shape.Run().parent(), paragraph) << what;
    EXPECT_EQ(shape.Anchor().Where().node, paragraph) << what;
    // The new run goes to the very start of the paragraph, where there is no earlier sibling, or
    // right behind the paragraph properties, as in the third case.
    const pugi::xml_node before = shape.Run().previous_sibling();
    EXPECT_TRUE(!before || std::string_view(before.name()) == "w:pPr") << what;
    const pugi::xml_node anchorXml = shape.AnchorElement();
    EXPECT_STREQ(anchorXml.child("wp:positionH").attribute("relativeFrom").value(), c.hFrame);
    EXPECT_STREQ(anchorXml.child("wp:positionV").attribute("relativeFrom").value(), c.vFrame);
    EXPECT_STREQ(anchorXml.attribute("behindDoc").value(), "0") << what;
    EXPECT_TRUE(anchorXml.child("wp:wrapNone")) << what;
    EXPECT_GT(vex::ooxml::AttrInt(anchorXml, "relativeHeight", 0),
              vex::ooxml::AttrInt(GetShapes().Item(L"Framed").AnchorElement(), "relativeHeight", 0))
        << what;

    // The media part (image1.png is taken), its content type and the image relationship.
    const std::string relId = AttrUnder(anchorXml, "a:blip", "r:embed");
    const vex::ooxml::Package saved = Saved();
    const vex::ooxml::Relationships rels =
        vex::ooxml::Relationships::Parse(saved.Bytes("word/_rels/document.xml.rels"));
    const vex::ooxml::Relationship* rel = rels.Find(relId);
    // An assertion that ends the test, because the pointer is used in the next lines.
    ASSERT_NE(rel, nullptr) << what;
    EXPECT_EQ(rel->type, vex::ooxml::kRelImage);
    // Relationship targets are relative to the folder of the part that owns them, so this names
    // word/media/image2.png.
    EXPECT_EQ(rel->target, "media/image2.png");
    ASSERT_TRUE(saved.Has("word/media/image2.png"));
    // The file is embedded byte for byte, without being encoded again.
    EXPECT_EQ(saved.Bytes("word/media/image2.png"), test::ReadAll(fw::ToPosixPath(png)));
    EXPECT_EQ(vex::ooxml::ContentTypes::Parse(saved.Bytes("[Content_Types].xml"))
                  .TypeOf("word/media/image2.png"),
              "image/png");
  }
}

TEST_F(WordShapesAddTest, AddedShapesTakeTheFramesOfTheShapeTheCallerNames) {
  // A page-relative logo first, then a margin-relative photo placeholder, in one paragraph.
  std::string photo = Picture("Photo", 3).Box(20, 30, 40, 50).Run();
  // The axis name is part of the searched text, so each round changes its own element. The logo
  // keeps "page", which makes the two shapes in one paragraph differ in their frames.
  for (const char* axis : {"positionH", "positionV"}) {
    const std::string page = std::string("<wp:") + axis + " relativeFrom=\"page\"";
    photo.replace(photo.find(page), page.size(),
                  std::string("<wp:") + axis + " relativeFrom=\"margin\"");
  }
  struct Case {
    const wchar_t* donor;  // whose frames the new picture takes; empty for the default rule
    const char* frame;
  };
  // Without a donor the result is "page", although the position and the anchor come from the
  // margin-relative photo. A caller that replaces a placeholder therefore has to name it to get
  // its frames.
  const Case cases[] = {{L"", "page"}, {L"Logo", "page"}, {L"Photo", "margin"}};
  for (const Case& c : cases) {
    Open(WithImage().Body("<w:p>" + Picture("Logo", 2).Run() + photo + "</w:p>"));
    Shape& placeholder = GetShapes().Item(L"Photo");
    Shape& added = GetShapes().AddPicture(
        test::WriteDotPicture(temp_, "frames.png"), false, true, placeholder.Left(),
        placeholder.Top(), placeholder.Width(), placeholder.Height(), placeholder.Anchor());
    // Must change the frames and nothing else: the offsets stay at 20 and 30, so the same numbers
    // are now measured from the donor's frame.
    if (*c.donor != L'\0') added.TakePositionFrames(GetShapes().Item(c.donor));
    const pugi::xml_node anchorXml = added.AnchorElement();
    EXPECT_STREQ(anchorXml.child("wp:positionH").attribute("relativeFrom").value(), c.frame)
        << c.donor;
    EXPECT_STREQ(anchorXml.child("wp:positionV").attribute("relativeFrom").value(), c.frame)
        << c.donor;
    EXPECT_FLOAT_EQ(added.Left(), 20) << c.donor;
    EXPECT_FLOAT_EQ(added.Top(), 30) << c.donor;
    // The photo serves as donor in one case and must keep its own frame in all three.
    EXPECT_STREQ(GetShapes()
                     .Item(L"Photo")
                     .AnchorElement()
                     .child("wp:positionH")
                     .attribute("relativeFrom")
                     .value(),
                 "margin");
  }
}

TEST_F(WordShapesAddTest, PictureRefusalsLeaveTheDocumentAsItWas) {
  OpenAnchors();
  const std::wstring png = test::WriteDotPicture(temp_, "ok.png");
  // The name ends in .png but the content is text, so this is refused only if the bytes are looked
  // at and not just the extension.
  const std::wstring text = temp_.WriteFile("notes.png", "no picture in here");
  struct Case {
    const char* what;
    std::wstring file;
    bool link;
    float left, width, height;
    std::int32_t failure;
  };
  // The linked case uses a good file, so the link flag alone causes the refusal. NaN needs its own
  // case because comparisons with it are false, which lets it slip past a plain range check. A
  // left of 1e9 points would be 1.27e13 EMU, far beyond a signed 32-bit integer.
  const Case cases[] = {
      {"linked", png, true, 0, 10, 10, vex::kErrBadArgument},
      {"missing file", temp_.Path("gone.png"), false, 0, 10, 10, vex::kErrFileNotFound},
      {"no image", text, false, 0, 10, 10, vex::kErrBadArgument},
      {"zero width", png, false, 0, 0, 10, vex::kErrBadArgument},
      {"negative height", png, false, 0, 10, -5, vex::kErrBadArgument},
      {"not a number", png, false, std::numeric_limits<float>::quiet_NaN(), 10, 10,
       vex::kErrBadArgument},
      {"too far", png, false, 1e9F, 10, 10, vex::kErrBadArgument},
  };
  // Taken before any attempt. A media part added ahead of a later refusal would raise the count,
  // and since all cases share one document, such leftovers would add up.
  const std::size_t parts = Saved().Count();
  for (const Case& c : cases) {
    EXPECT_EQ(FailureOf([&] {
                (void)GetShapes().AddPicture(c.file, c.link, true, c.left, 0, c.width, c.height,
                                             doc_->Content());
              }),
              c.failure)
        << c.what;
    EXPECT_EQ(GetShapes().Count(), 1) << c.what;
    EXPECT_EQ(Saved().Count(), parts) << c.what;
  }
}

TEST_F(WordShapesAddTest, ShapesAreAnchoredOnlyInTheMainText) {
  DocxFixture fixture = WithImage();
  fixture.Body(TextBoxPara("Box", 1, 0, 0, 50, 50, "inside")).Header(Para("head"));
  Open(fixture);
  // A range inside a text box. Along with the header it covers two places that have paragraphs of
  // their own but do not belong to the main text.
  const Range boxText = GetShapes().Item(1).TextFrame().TextRange();
  EXPECT_EQ(FailureOf([&] { (void)GetShapes().AddShape(1, 0, 0, 5, 5, doc_->PrimaryHeader()); }),
            vex::kErrBadArgument);
  EXPECT_EQ(FailureOf([&] { (void)GetShapes().AddShape(1, 0, 0, 5, 5, boxText); }),
            vex::kErrBadArgument);
  EXPECT_EQ(GetShapes().Count(), 1);
}

TEST_F(WordShapesAddTest, RectanglesAndTextBoxesWithOneEmptyParagraph) {
  struct Case {
    const char* what;
    bool textBox;
    int type;
    const wchar_t* stem;
    const char* fill;  // the fill element of the new shape
  };
  // A new rectangle has a solid fill, while a new text box has none. The black outline checked
  // below is the same for both.
  const Case cases[] = {
      {"rectangle", false, Shape::kTypeAutoShape, L"Rectangle ", "a:solidFill"},
      {"text box", true, Shape::kTypeTextBox, L"Text Box ", "a:noFill"},
  };
  for (const Case& c : cases) {
    OpenAnchors();
    const Range anchor = doc_->GetBookmarks().Item(L"Here").Range();
    Shape& shape = c.textBox ? GetShapes().AddTextbox(1, 60, 45, 100, 50, anchor)
                             : GetShapes().AddShape(1, 60, 45, 100, 50, anchor);
    EXPECT_EQ(shape.Type(), c.type) << c.what;
    EXPECT_EQ(shape.Name(), c.stem + std::to_wstring(shape.ID())) << c.what;
    EXPECT_FLOAT_EQ(shape.Left(), 60);
    EXPECT_FLOAT_EQ(shape.Top(), 45);
    EXPECT_FLOAT_EQ(shape.Width(), 100);
    EXPECT_FLOAT_EQ(shape.Height(), 50);
    EXPECT_EQ(shape.Run().parent(), BodyParagraph(1)) << c.what;
    ASSERT_TRUE(shape.TextFrame().HasTextFrame()) << c.what;
    const Range text = shape.TextFrame().TextRange();
    EXPECT_EQ(text.Text(), L"") << c.what;
    // The range's node is the container of the box's text, so its children are the paragraphs.
    // WordprocessingML needs at least one block in it, which is why an empty box still has one
    // paragraph.
    const pugi::xml_node content = text.Where().node;
    EXPECT_TRUE(content.child("w:p")) << c.what;
    EXPECT_FALSE(content.child("w:p").next_sibling()) << c.what;
    const pugi::xml_node spPr = shape.AnchorElement()
                                    .child("a:graphic")
                                    .child("a:graphicData")
                                    .child("wps:wsp")
                                    .child("wps:spPr");
    EXPECT_TRUE(spPr.child(c.fill)) << c.what;
    EXPECT_STREQ(
        spPr.child("a:ln").child("a:solidFill").child("a:srgbClr").attribute("val").value(),
        "000000")
        << c.what;

    // A hotspot: named by its id, a bookmark on its text, fill and line fully transparent.
    shape.SetName(std::to_wstring(shape.ID()));
    doc_->GetBookmarks().Add(L"S1", text);
    // For the text box this starts from a:noFill, so setting the transparency has to create a fill
    // colour to carry the value.
    shape.Fill().SetTransparency(1.0F);
    shape.Line().SetTransparency(1.0F);
    EXPECT_FLOAT_EQ(shape.Fill().Transparency(), 1.0F);
    EXPECT_FLOAT_EQ(shape.Line().Transparency(), 1.0F);
    Reopen();
    // The old references ended with the reopened document. The added shape is found as the last
    // item because it has the highest drawing id.
    Shape& again = GetShapes().Item(GetShapes().Count());
    EXPECT_EQ(again.Name(), std::to_wstring(again.ID())) << c.what;
    EXPECT_FLOAT_EQ(again.Fill().Transparency(), 1.0F) << c.what;
    EXPECT_FLOAT_EQ(again.Line().Transparency(), 1.0F) << c.what;
    EXPECT_TRUE(doc_->GetBookmarks().Exists(L"S1")) << c.what;
  }
}

TEST_F(WordShapesAddTest, ShapeKindsAndOrientationsOtherThanOneAreRefused) {
  OpenAnchors();
  // Both calls accept 1 for this first argument. The size given is valid, so the refusal can come
  // only from the kind or the orientation.
  for (int value : {0, 2, 5}) {
    EXPECT_EQ(FailureOf([&] { (void)GetShapes().AddShape(value, 0, 0, 5, 5, doc_->Content()); }),
              vex::kErrBadArgument)
        << value;
    EXPECT_EQ(FailureOf([&] { (void)GetShapes().AddTextbox(value, 0, 0, 5, 5, doc_->Content()); }),
              vex::kErrBadArgument)
        << value;
  }
  EXPECT_EQ(FailureOf([&] { (void)GetShapes().AddShape(1, 0, 0, -1, 5, doc_->Content()); }),
            vex::kErrBadArgument);
  EXPECT_EQ(GetShapes().Count(), 1);
}

TEST_F(WordShapesTest, TransparencyGoesOnTheSolidColourMadeWhenMissing) {
  std::string schemed = TextBoxPara("Schemed", 3, 0, 0, 10, 10, "");
  // The 11 is the length of the replaced a:noFill element. An alpha of 20000 means 20 percent
  // opaque, so this fill must read as a transparency of 0.8.
  schemed.replace(schemed.find("<a:noFill/>"), 11,
                  "<a:solidFill><a:schemeClr val=\"accent1\"><a:alpha val=\"20000\"/>"
                  "</a:schemeClr></a:solidFill>");
  std::string lineless = TextBoxPara("Lineless", 4, 0, 0, 10, 10, "");
  const std::size_t ln = lineless.find("<a:ln");
  // The 7 is the length of the closing tag, so the whole line element goes, from its opening to
  // its end. Setting a line transparency then has to build a new one.
  lineless.erase(ln, lineless.find("</a:ln>") + 7 - ln);
  Open(WithImage().Body(TextBoxPara("Plain", 1, 0, 0, 10, 10, "") + "<w:p>" +
                        Picture("Photo", 2).Run() + "</w:p>" + schemed + lineless));
  struct Case {
    const wchar_t* shape;
    float fillBefore, lineBefore;
    const char* fillColour;  // name and value of the fill's colour afterwards
    const char* fillValue;
    const char* lineValue;  // the line's srgbClr value afterwards
  };
  // A shape without a fill reads as transparency 0, not 1. Where no colour exists, setting a value
  // creates white for the fill and black for the line; an existing colour such as accent1 is kept.
  const Case cases[] = {
      {L"Plain", 0, 0, "a:srgbClr", "FFFFFF", "000000"},
      {L"Photo", 0, 0, "a:srgbClr", "FFFFFF", "000000"},
      {L"Schemed", 0.8F, 0, "a:schemeClr", "accent1", "000000"},
      {L"Lineless", 0, 0, "a:srgbClr", "FFFFFF", "000000"},
  };
  for (const Case& c : cases) {
    Shape& shape = GetShapes().Item(c.shape);
    EXPECT_NEAR(shape.Fill().Transparency(), c.fillBefore, 1e-6) << c.shape;
    EXPECT_NEAR(shape.Line().Transparency(), c.lineBefore, 1e-6) << c.shape;
    // Alpha stores opacity in thousandths of a percent, the reverse of transparency: 0.25 becomes
    // 75000 and 0.5 becomes 50000.
    shape.Fill().SetTransparency(0.25F);
    shape.Line().SetTransparency(0.5F);
    EXPECT_NEAR(shape.Fill().Transparency(), 0.25, 1e-6) << c.shape;
    EXPECT_NEAR(shape.Line().Transparency(), 0.5, 1e-6) << c.shape;

    const pugi::xml_node graphic = shape.AnchorElement().child("a:graphic").child("a:graphicData");
    // Matched by its ending because the prefix differs: pic:spPr in a picture and wps:spPr in a
    // text box.
    const pugi::xml_node spPr = graphic.first_child().find_child(
        [](pugi::xml_node n) { return std::string_view(n.name()).ends_with(":spPr"); });
    EXPECT_FALSE(spPr.child("a:noFill")) << c.shape;
    const pugi::xml_node fill = spPr.child("a:solidFill").child(c.fillColour);
    EXPECT_STREQ(fill.attribute("val").value(), c.fillValue) << c.shape;
    EXPECT_STREQ(fill.child("a:alpha").attribute("val").value(), "75000") << c.shape;
    // Schemed had an alpha to begin with. It must be replaced, since a second one beside it would
    // leave two opacities on one colour.
    EXPECT_FALSE(fill.child("a:alpha").next_sibling("a:alpha")) << c.shape;
    // The schema wants the fill before the line in the shape properties, so a newly made fill has
    // to go directly ahead of a:ln and not at the end.
    EXPECT_EQ(spPr.child("a:solidFill").next_sibling(), spPr.child("a:ln")) << c.shape;
    const pugi::xml_node line = spPr.child("a:ln").child("a:solidFill").child("a:srgbClr");
    EXPECT_STREQ(line.attribute("val").value(), c.lineValue) << c.shape;
    EXPECT_STREQ(line.child("a:alpha").attribute("val").value(), "50000") << c.shape;

    shape.Fill().SetTransparency(0.0F);
    EXPECT_EQ(shape.Fill().Transparency(), 0.0F) << c.shape;
  }
  Shape& plain = GetShapes().Item(L"Plain");
  // Set again here so that the last check has a known value that does not depend on the loop
  // above.
  plain.Line().SetTransparency(0.5F);
  // One value just below the range 0 to 1, one just above it, and NaN, which compares false with
  // both limits.
  for (float bad : {-0.1F, 1.01F, std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_EQ(FailureOf([&] { plain.Line().SetTransparency(bad); }), vex::kErrBadArgument) << bad;
    EXPECT_EQ(FailureOf([&] { plain.Fill().SetTransparency(bad); }), vex::kErrBadArgument) << bad;
  }
  EXPECT_NEAR(plain.Line().Transparency(), 0.5, 1e-6);
}

TEST_F(WordShapesAddTest, DrawingIdsStayUniqueAndTheLastAddedIsTheLastShape) {
  Open(WithImage().Body(TextBoxPara("Box", 3, 0, 0, 50, 50, "") + "<w:p>" +
                        Picture("Photo", 7).Run() + "</w:p>" +
                        test::BookmarkPara("Mark", 40, "x")));
  const std::wstring png = test::WriteDotPicture(temp_, "dot.png");
  // Starts with the two drawing ids of the body. The bookmark's 40 is left out, as it is not a
  // drawing id.
  std::set<std::int32_t> ids{3, 7};
  for (int round = 0; round < 2; ++round) {
    // The pointers are read after all three calls, and the initializers run from left to right.
    // Adding a shape must therefore not move the Shape objects that already exist.
    Shape* added[] = {&GetShapes().AddPicture(png, false, true, 1, 1, 5, 5, doc_->Content()),
                      &GetShapes().AddShape(1, 1, 1, 5, 5, doc_->Content()),
                      &GetShapes().AddTextbox(1, 1, 1, 5, 5, doc_->Content())};
    for (Shape* shape : added) {
      // The set is sorted, so rbegin is the highest id so far. Since every new id is inserted,
      // each shape has to exceed the one added before it as well.
      EXPECT_GT(shape->ID(), *ids.rbegin());
      EXPECT_TRUE(ids.insert(shape->ID()).second) << shape->ID();
      EXPECT_EQ(shape->Name().ends_with(L" " + std::to_wstring(shape->ID())), true);
    }
    EXPECT_EQ(&GetShapes().Item(GetShapes().Count()), added[2]);
  }
  Reopen();
  // Read back into a separate set of the two original ids and the six added ones. Equality shows
  // that saving neither drops, repeats nor renumbers a shape.
  std::set<std::int32_t> reread;
  for (int i = 1; i <= GetShapes().Count(); ++i) reread.insert(GetShapes().Item(i).ID());
  EXPECT_EQ(reread, ids);
}

TEST_F(WordShapesTest, NamespacesOfNewDrawingsAreDeclared) {
  PYR_REQUIRE_TOOL(xmllint, "xmllint");
  // Main part roots declaring w and r, and what mc:Ignorable holds after drawings are added.
  const std::string w =
      "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
  const std::string mc =
      " xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\"";
  const std::string wps =
      " xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"";
  // The three roots declare ever more of what a new drawing needs, from nothing beyond w and r to
  // both mc and wps. The first needs everything added; the last must not get a second declaration,
  // which would make the XML malformed.
  const std::string roots[] = {
      "<w:document " + w + ">",
      "<w:document " + w + mc + " mc:Ignorable=\"w14\">",
      "<w:document " + w + mc + wps + " mc:Ignorable=\"wps w14\">",
  };
  // Matches roots by index. wps is appended behind what is already listed, and a list that names
  // it stays as it is, order included.
  const char* ignorables[] = {"wps", "w14 wps", "wps w14"};
  const std::wstring png = test::WriteDotPicture(temp_, "dot.png");
  const std::string fixture = WithImage().Body(Para("text")).Bytes();
  for (std::size_t i = 0; i < std::size(roots); ++i) {
    // The package is built anew in each round and just its main part is swapped, so the
    // relationships and content types around it remain complete.
    vex::ooxml::Package package = test::PackageOf(fixture);
    package.Put("word/document.xml",
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + roots[i] +
                    "<w:body><w:p><w:r><w:t>text</w:t></w:r></w:p><w:sectPr/></w:body>"
                    "</w:document>");
    OpenBytes(package.SaveToMemory());
    (void)GetShapes().AddPicture(png, false, true, 0, 0, 5, 5, doc_->Content());
    (void)GetShapes().AddShape(1, 0, 0, 5, 5, doc_->Content());
    const std::wstring path = temp_.Path("ns" + std::to_string(i) + ".docx");
    doc_->SaveAs(path);
    const vex::ooxml::Package saved = vex::ooxml::Package::Open(path);
    pugi::xml_document xml;
    // Ends the test on failure, since a document that did not parse has no root to check.
    ASSERT_TRUE(xml.load_string(saved.Bytes("word/document.xml").c_str()));
    const pugi::xml_node root = xml.document_element();
    EXPECT_STREQ(root.attribute("xmlns:wp").value(),
                 "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing");
    EXPECT_STREQ(root.attribute("xmlns:a").value(),
                 "http://schemas.openxmlformats.org/drawingml/2006/main");
    EXPECT_STREQ(root.attribute("xmlns:pic").value(),
                 "http://schemas.openxmlformats.org/drawingml/2006/picture");
    EXPECT_STREQ(root.attribute("xmlns:wps").value(),
                 "http://schemas.microsoft.com/office/word/2010/wordprocessingShape");
    EXPECT_STREQ(root.attribute("xmlns:mc").value(),
                 "http://schemas.openxmlformats.org/markup-compatibility/2006");
    EXPECT_STREQ(root.attribute("mc:Ignorable").value(), ignorables[i]) << roots[i];
    // The part is written out as a file of its own because the package is a zip archive, which
    // xmllint cannot look into.
    const std::wstring part = temp_.WriteFile("ns" + std::to_string(i) + "/document.xml",
                                              saved.Bytes("word/document.xml"));
    EXPECT_TRUE(test::XmlLintAccepts(fw::ToPosixPath(part).string())) << roots[i];
  }
}

TEST_F(WordShapesAddTest, SavedDocumentReopensAndEveryPartPassesXmllint) {
  PYR_REQUIRE_TOOL(xmllint, "xmllint");
  OpenAnchors();
  const std::wstring png = test::WriteDotPicture(temp_, "dot.png");
  (void)GetShapes().AddPicture(png, false, true, 10, 35, 100, 50, doc_->Content());
  Shape& box = GetShapes().AddTextbox(1, 5, 5, 80, 40, doc_->Content());
  // Markup characters in the text, and a quote and a line break in the attribute below, are there
  // to break the XML or come back changed if they are not escaped on saving.
  box.TextFrame().TextRange().SetText(L"Box <&> text");
  box.SetAlternativeText(L"A=1\nB=\"2\"");
  Shape& rectangle = GetShapes().AddShape(1, 60, 45, 100, 50, doc_->Content());
  rectangle.Fill().SetTransparency(1.0F);
  rectangle.Line().SetTransparency(1.0F);
  // Framed is the oldest shape and is sent to the back after all additions, so the heights
  // compared at the end come from both AddPicture and ZOrder.
  GetShapes().Item(L"Framed").ZOrder(1);
  const std::wstring path = temp_.Path("shapes.docx");
  doc_->SaveAs(path);

  const vex::ooxml::Package saved = vex::ooxml::Package::Open(path);
  for (const std::string& name : saved.Names()) {
    // Only XML parts and relationship parts are handed to xmllint; the images in the package are
    // not XML.
    if (!name.ends_with(".xml") && !name.ends_with(".rels")) continue;
    const std::wstring file = temp_.WriteFile("parts/" + name, saved.Bytes(name));
    EXPECT_TRUE(test::XmlLintAccepts(fw::ToPosixPath(file).string())) << name;
  }
  // Opened from the path and not through Reopen, so the file that SaveAs wrote is what gets read.
  // The box and rectangle references end here.
  doc_ = Document::Open(*app_, path);
  Shapes& shapes = GetShapes();
  ASSERT_EQ(shapes.Count(), 4);
  // The order follows the drawing ids: Framed with 5, then the picture, the text box and the
  // rectangle in the order they were added.
  const int types[] = {Shape::kTypeTextBox, Shape::kTypePicture, Shape::kTypeTextBox,
                       Shape::kTypeAutoShape};
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(shapes.Item(i).Type(), types[i - 1]) << i;
  EXPECT_EQ(shapes.Item(3).TextFrame().TextRange().Text(), L"Box <&> text");
  EXPECT_EQ(shapes.Item(3).AlternativeText(), L"A=1\nB=\"2\"");
  // Sending it to the back changed its height among the shapes but left it in front of the text.
  EXPECT_STREQ(shapes.Item(L"Framed").AnchorElement().attribute("behindDoc").value(), "0");
  EXPECT_LT(vex::ooxml::AttrInt(shapes.Item(L"Framed").AnchorElement(), "relativeHeight", -1),
            vex::ooxml::AttrInt(shapes.Item(2).AnchorElement(), "relativeHeight", -1));
}

TEST_F(WordShapesTest, LibreOfficeConvertsAPictureAndATextBox) {
  PYR_REQUIRE_TOOL(soffice, "soffice");
  PYR_REQUIRE_TOOL(pdftotext, "pdftotext");
  PYR_REQUIRE_TOOL(gm, "gm");
  const std::filesystem::path picture = temp_.Root() / "photo.png";
  ASSERT_TRUE(test::MakeTestImage(picture, 64, 48, "#336699"));
  // The picture spans 200 to 272 points from the top and the box starts at 320, so the two do not
  // overlap.
  Open(WithImage().Body(Para("Body words") + Para("")));
  (void)GetShapes().AddPicture(fw::FromPosixPath(picture), false, true, 72, 200, 96, 72,
                               doc_->Content());
  Shape& box = GetShapes().AddTextbox(1, 72, 320, 300, 60, doc_->Content());
  box.TextFrame().TextRange().SetText(L"Floating box words");
  const std::wstring path = temp_.Path("report.docx");
  doc_->SaveAs(path);
  const std::filesystem::path pdf = test::ConvertWithLibreOffice(path, "pdf", "pdf", temp_);
  // Ends the test when the conversion gave no file, since there would be no text to extract.
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string text = test::PdfText(pdf);
  // Body text and box text are looked for separately, because a converter may keep the paragraph
  // and drop the floating box. The picture is not looked for in the PDF; it just must not stop the
  // conversion.
  EXPECT_NE(text.find("Body words"), std::string::npos) << text;
  EXPECT_NE(text.find("Floating box words"), std::string::npos) << text;
}

}  // namespace
}  // namespace vexslide_ooxml_word_shapes_test
