// Text frame properties of a shape and of a table cell: insets with their defaults, anchor,
// wrapping, auto-size mode and whether there is text; where the values are written.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <functional>
#include <string>
#include <string_view>

#include "vexslide/ooxml/TextFrame.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/support/FailureOf.h"

namespace vexslide_ooxml_text_frame_test {
namespace {

using test::FailureOf;

// The string opens with a blank so that it can follow a tag name directly. pugixml does not
// resolve namespaces: prefixes are plain parts of node names, so lookups match "a:bodyPr"
// literally, and the declarations just keep the fragments well-formed.
constexpr const char* kNamespaces =
    " xmlns:a='http://schemas.openxmlformats.org/drawingml/2006/main'"
    " xmlns:p='http://schemas.openxmlformats.org/presentationml/2006/main'";

// Holds the parsed document that the frames point into. pugixml nodes are handles into it, so an
// Owner has to outlive the frames taken from it.
struct Owner {
  explicit Owner(const std::string& xml) { EXPECT_TRUE(doc.load_string(xml.c_str())) << xml; }
  // The host gets no slide and no width function, so the properties tested here have to come from
  // the element alone. Frames from repeated calls share that element: a value set through one can
  // be read through another or straight from doc.
  vex::TextFrame Frame() { return vex::TextFrame({doc.document_element(), nullptr, {}}); }
  pugi::xml_document doc;
};

// The inner XML lands after p:spPr, where a shape's text body belongs. An empty string gives a
// shape without p:txBody, which the default and creation cases need.
std::string Shape(std::string_view inner) {
  return "<p:sp" + std::string(kNamespaces) + "><p:nvSpPr/><p:spPr/>" + std::string(inner) +
         "</p:sp>";
}
std::string Cell(std::string_view inner) {
  return "<a:tc" + std::string(kNamespaces) + ">" + std::string(inner) + "</a:tc>";
}

TEST(TextFrameTest, InsetsAnchorAndWrapWithTheirDefaults) {
  struct Case {
    const char* what;
    std::string xml;
    // The order is left, right, top, bottom. The "set bodyPr" row gives the sides the different
    // values 0, 1, 2 and 10, so a getter reading another side's attribute fails.
    float left, right, top, bottom;
    int anchor;
    bool wrap;
  };
  // Files keep insets in EMU, 12700 to the point, while the frame answers in points: rIns 12700
  // reads as 1 and bIns 127000 as 10. The defaults 7.2 and 3.6 stand for 91440 and 45720 EMU, and
  // a side without its attribute keeps its default even when its neighbours are set.
  const Case cases[] = {
      {"shape without text", Shape(""), 7.2F, 7.2F, 3.6F, 3.6F, vex::kAnchorTop, true},
      {"shape, bare bodyPr", Shape("<p:txBody><a:bodyPr/><a:p/></p:txBody>"), 7.2F, 7.2F, 3.6F,
       3.6F, vex::kAnchorTop, true},
      {"shape, set bodyPr",
       Shape("<p:txBody><a:bodyPr lIns='0' rIns='12700' tIns='25400' bIns='127000' anchor='ctr' "
             "wrap='none'/><a:p/></p:txBody>"),
       0, 1, 2, 10, vex::kAnchorMiddle, false},
      {"shape, bottom, square", Shape("<p:txBody><a:bodyPr anchor='b' wrap='square'/></p:txBody>"),
       7.2F, 7.2F, 3.6F, 3.6F, vex::kAnchorBottom, true},
      {"cell without properties", Cell("<a:txBody><a:bodyPr/><a:p/></a:txBody>"), 7.2F, 7.2F, 3.6F,
       3.6F, vex::kAnchorTop, true},
      // A cell's insets and anchor are its a:tcPr's, not the body's.
      {"cell with tcPr",
       Cell("<a:txBody><a:bodyPr lIns='0' anchor='b'/><a:p/></a:txBody>"
            "<a:tcPr marL='25400' marB='0' anchor='ctr'/>"),
       2, 7.2F, 3.6F, 0, vex::kAnchorMiddle, true},
  };
  for (const Case& c : cases) {
    Owner owner(c.xml);
    const vex::TextFrame frame = owner.Frame();
    EXPECT_FLOAT_EQ(frame.MarginLeft(), c.left) << c.what;
    EXPECT_FLOAT_EQ(frame.MarginRight(), c.right) << c.what;
    EXPECT_FLOAT_EQ(frame.MarginTop(), c.top) << c.what;
    EXPECT_FLOAT_EQ(frame.MarginBottom(), c.bottom) << c.what;
    EXPECT_EQ(frame.VerticalAnchor(), c.anchor) << c.what;
    EXPECT_EQ(frame.WordWrap(), c.wrap) << c.what;
  }
}

TEST(TextFrameTest, SettingWritesWhereEachOwnerKeepsIt) {
  struct Case {
    const char* what;
    std::string xml;
    std::function<void(vex::TextFrame&)> set;
    // Slash-separated and relative to the root element. If the setter made no such element,
    // pugixml gives a null node whose attribute value is "", so the comparison fails without a
    // crash.
    const char* path;  // element the value lands on, from the owner
    const char* attribute;
    const char* value;
  };
  // There is no p:txBody here, so a setter has to create the body and its a:bodyPr before it can
  // write the attribute.
  const std::string bare = Shape("");
  const std::string cell = Cell("<a:txBody><a:bodyPr/><a:p/></a:txBody><a:extLst/>");
  // Points are written as whole EMU: 1.5 * 12700 = 19050. 3.6F lies slightly below 3.6, so in
  // double precision its product falls just short of 45720 and cutting the fraction off would
  // write 45719. For a cell, margins and anchor go to a:tcPr but wrapping stays on the body's
  // a:bodyPr.
  const Case cases[] = {
      {"left", bare, [](vex::TextFrame& f) { f.SetMarginLeft(1.5F); }, "p:txBody/a:bodyPr", "lIns",
       "19050"},
      {"right", bare, [](vex::TextFrame& f) { f.SetMarginRight(0); }, "p:txBody/a:bodyPr", "rIns",
       "0"},
      {"top", bare, [](vex::TextFrame& f) { f.SetMarginTop(10); }, "p:txBody/a:bodyPr", "tIns",
       "127000"},
      {"bottom", bare, [](vex::TextFrame& f) { f.SetMarginBottom(3.6F); }, "p:txBody/a:bodyPr",
       "bIns", "45720"},
      {"anchor", bare, [](vex::TextFrame& f) { f.SetVerticalAnchor(vex::kAnchorBottom); },
       "p:txBody/a:bodyPr", "anchor", "b"},
      {"no wrap", bare, [](vex::TextFrame& f) { f.SetWordWrap(false); }, "p:txBody/a:bodyPr",
       "wrap", "none"},
      {"wrap", bare, [](vex::TextFrame& f) { f.SetWordWrap(true); }, "p:txBody/a:bodyPr", "wrap",
       "square"},
      {"cell left", cell, [](vex::TextFrame& f) { f.SetMarginLeft(1); }, "a:tcPr", "marL", "12700"},
      {"cell bottom", cell, [](vex::TextFrame& f) { f.SetMarginBottom(2); }, "a:tcPr", "marB",
       "25400"},
      {"cell anchor", cell, [](vex::TextFrame& f) { f.SetVerticalAnchor(vex::kAnchorMiddle); },
       "a:tcPr", "anchor", "ctr"},
      {"cell wrap", cell, [](vex::TextFrame& f) { f.SetWordWrap(false); }, "a:txBody/a:bodyPr",
       "wrap", "none"},
  };
  for (const Case& c : cases) {
    Owner owner(c.xml);
    vex::TextFrame frame = owner.Frame();
    c.set(frame);
    pugi::xml_node node = owner.doc.document_element().first_element_by_path(c.path);
    EXPECT_STREQ(node.attribute(c.attribute).value(), c.value) << c.what;
  }
  // The body made for a shape goes before p:extLst; a cell's tcPr between body and extLst.
  Owner shape(Shape("<p:extLst/>"));
  shape.Frame().SetMarginLeft(1);
  EXPECT_STREQ(shape.doc.document_element().last_child().previous_sibling().name(), "p:txBody");
  Owner withCell(cell);
  withCell.Frame().SetMarginTop(1);
  std::string order;
  // Joining the child names checks presence, order and number in one comparison: a second a:tcPr,
  // or one after a:extLst, would change the string.
  for (pugi::xml_node child : withCell.doc.document_element().children()) {
    order += std::string(child.name()) + " ";
  }
  EXPECT_EQ(order, "a:txBody a:tcPr a:extLst ");
  // Setting leaves the shape's box alone.
  EXPECT_FALSE(shape.doc.document_element().child("p:spPr").first_child());
}

// The auto-size mode is a child element of a:bodyPr, and the schema allows one of the three at a
// fixed place. Setting a mode therefore has to remove the old element and put the new one after
// a:prstTxWarp but before a:scene3d and a:extLst.
TEST(TextFrameTest, AutoSizeReplacesTheOtherModes) {
  struct Case {
    const char* bodyPr;
    int read;
    int set;
    const char* children;  // of a:bodyPr after setting
  };
  const Case cases[] = {
      {"<a:bodyPr/>", vex::kAutoSizeNone, vex::kAutoSizeShapeToFitText, "a:spAutoFit "},
      {"<a:bodyPr><a:spAutoFit/></a:bodyPr>", vex::kAutoSizeShapeToFitText, vex::kAutoSizeNone,
       "a:noAutofit "},
      // Shrinking text on overflow is no shape auto-size.
      {"<a:bodyPr><a:normAutofit fontScale='90000'/></a:bodyPr>", vex::kAutoSizeNone,
       vex::kAutoSizeNone, "a:noAutofit "},
      {"<a:bodyPr><a:prstTxWarp prst='textNoShape'/><a:noAutofit/><a:scene3d/></a:bodyPr>",
       vex::kAutoSizeNone, vex::kAutoSizeShapeToFitText, "a:prstTxWarp a:spAutoFit a:scene3d "},
      {"<a:bodyPr><a:extLst/></a:bodyPr>", vex::kAutoSizeNone, vex::kAutoSizeShapeToFitText,
       "a:spAutoFit a:extLst "},
  };
  for (const Case& c : cases) {
    Owner owner(Shape("<p:txBody>" + std::string(c.bodyPr) + "<a:p/></p:txBody>"));
    vex::TextFrame frame = owner.Frame();
    // Read before setting, since a:normAutofit and a missing element both count as no auto-size
    // although the XML differs. Setting kAutoSizeNone still writes an explicit a:noAutofit.
    EXPECT_EQ(frame.AutoSize(), c.read) << c.bodyPr;
    frame.SetAutoSize(c.set);
    EXPECT_EQ(frame.AutoSize(), c.set) << c.bodyPr;
    std::string children;
    for (pugi::xml_node child :
         owner.doc.document_element().child("p:txBody").child("a:bodyPr").children()) {
      children += std::string(child.name()) + " ";
    }
    EXPECT_EQ(children, c.children) << c.bodyPr;
  }
}

TEST(TextFrameTest, RefusedValuesLeaveTheFrameAlone) {
  Owner owner(
      Shape("<p:txBody><a:bodyPr lIns='100' anchor='b'><a:spAutoFit/></a:bodyPr><a:p/>"
            "</p:txBody>"));
  vex::TextFrame frame = owner.Frame();
  // The actions share one frame and run in order, so a partial write by one of them shows in the
  // checks after the loop. 1e12F points would be 1.27e16 EMU, far beyond a 32-bit coordinate, so a
  // margin has an upper bound as well as a lower one.
  const std::function<void()> refused[] = {
      [&] { frame.SetMarginLeft(-1); },     [&] { frame.SetMarginTop(-0.01F); },
      [&] { frame.SetVerticalAnchor(2); },  [&] { frame.SetVerticalAnchor(0); },
      [&] { frame.SetAutoSize(2); },        [&] { frame.SetAutoSize(-1); },
      [&] { frame.SetMarginRight(1e12F); },
  };
  for (const auto& action : refused) EXPECT_EQ(FailureOf(action), vex::kErrBadArgument);
  EXPECT_STREQ(
      owner.doc.document_element().child("p:txBody").child("a:bodyPr").attribute("lIns").value(),
      "100");
  EXPECT_EQ(frame.VerticalAnchor(), vex::kAnchorBottom);
  EXPECT_EQ(frame.AutoSize(), vex::kAutoSizeShapeToFitText);
  // A refused value must not leave a new attribute behind either: rIns was absent before the call
  // and has to stay absent.
  EXPECT_FALSE(owner.doc.document_element().child("p:txBody").child("a:bodyPr").attribute("rIns"));
}

}  // namespace
}  // namespace vexslide_ooxml_text_frame_test
