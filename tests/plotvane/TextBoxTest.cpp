// A shape's text block: the group's attributes and metadata in order, anchors and turns, the
// background only in the normal layout, the extent merged into the bounds, text lengths dropped
// for symbol lines, and the style left as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

#include "fw/core/LogFont.h"
#include "fw/core/RuntimeClass.h"
#include "fw/core/XmlDocument.h"
#include "model/shape/Shape.h"
#include "model/style/StyleText.h"
#include "plotvane/SvgWriteContext.h"

namespace plotvane_text_box_test {
namespace {

// Stands for the symbol line, whose text keeps no text lengths.
class kLnSymb : public kShape {
  // The type is recognised at run time through this declaration, and the implement line below must
  // name the same base as the C++ class does.
  FW_DECLARE_DYNAMIC(kLnSymb)
};
FW_IMPLEMENT_DYNAMIC(kLnSymb, kShape)
class SymbolLineKind : public kLnSymb {
  FW_DECLARE_DYNAMIC(SymbolLineKind)
};
// Naming kLnSymb as the base, not kShape, keeps the runtime chain SymbolLineKind, kLnSymb, kShape.
// The "derived from a symbol line" case needs that middle link to tell a base class check from an
// exact match.
FW_IMPLEMENT_DYNAMIC(SymbolLineKind, kLnSymb)

const double kQuarterTurn = std::acos(0.0);

// A document standing on a "g" inside "svg", where the text group goes after it.
class TextBoxDocument {
 public:
  // Order matters here: the main position has to be on the "g" inside "svg" when a test writes,
  // because the text group is added after the current element.
  TextBoxDocument() : context(markup, options) {
    EXPECT_TRUE(markup.SetDoc(L"<svg><g id=\"shape\"/></svg>"));
    markup.FindElem(L"svg");
    markup.IntoElem();
    markup.FindElem(L"g");
  }

  // The text group becomes the current element after a successful write, so the readers below work
  // on it directly. The member bounds is passed in and updated in place; a test that needs known
  // bounds sets them before the call.
  bool Write(const kShape& shape, const ksText& style, const LRect& box, double rotation = 0,
             int fitMode = 0, bool fillBox = false, bool noWrap = false,
             std::wstring_view rule = {}) {
    return context.WriteTextBox(shape, style, L"label", box, rotation, fitMode, fillBox, false,
                                noWrap, bounds, rule);
  }
  // Attribute names of the current element, in order.
  std::vector<std::wstring> AttribNames() const {
    std::vector<std::wstring> names;
    // Counts up until a name comes back empty, which marks the end of the attributes.
    for (int i = 0;; ++i) {
      std::wstring name = markup.GetAttribName(i);
      if (name.empty()) return names;
      names.push_back(std::move(name));
    }
  }
  std::wstring Attrib(std::wstring_view name) const { return markup.GetAttrib(name); }
  // Child tag names of the current element.
  std::vector<std::wstring> Children() {
    std::vector<std::wstring> names;
    // The reset puts the search before the first child, so the unnamed FindElem steps through the
    // children from the start. OutOfElem then returns to the group, which lets a test go on
    // reading group attributes afterwards.
    markup.IntoElem();
    markup.ResetMainPos();
    while (markup.FindElem()) names.push_back(markup.GetTagName());
    markup.OutOfElem();
    return names;
  }
  // Runs the reader on the first child of that name; the document stays on the group.
  template <class Reader>
  void OnChild(std::wstring_view name, Reader reader) {
    markup.IntoElem();
    markup.ResetMainPos();
    if (markup.FindElem(name)) {
      reader();
    } else {
      // This failure is not fatal, so control still reaches OutOfElem and later checks read the
      // group, not its inside. An ASSERT in a reader likewise leaves only the reader.
      ADD_FAILURE() << "no child";
    }
    markup.OutOfElem();
  }

  // Declaration order is construction order: context is built from markup and options and has to
  // stay below both.
  fw::XmlDocument markup;
  plotvane::SvgOptions options;
  plotvane::SvgWriteContext context;
  // Starts equal to LRect{}, which the writer takes as "no bounds yet": the first extent replaces
  // it instead of being joined with the origin.
  LRect bounds;
};

fw::LogFont Arial(std::int32_t height) {
  fw::LogFont font;
  // A negative height asks for a character height, a positive one for a cell height; the sign
  // selects a different layout path, as the last test shows.
  font.height = height;
  font.charSet = 1;
  std::wcscpy(font.faceName, L"Arial");
  return font;
}

ksText Style(const std::wstring& text) {
  ksText style;
  style.TheText = text;
  // Without a margin the text can reach the edge of the box, so right-aligned text in kBox has x
  // at exactly 4000.
  style.MarginPts = 0;
  return style;
}

// The order is left, top, right, bottom with y up, so top is the larger number: this box is 4000
// wide and 1000 high.
const LRect kBox{0, 1000, 4000, 0};

TEST(TextBox, BlankTextWritesNothing) {
  for (const wchar_t* text : {L"", L"   ", L" \r\n\t "}) {
    TextBoxDocument doc;
    // Comparing the whole document also catches a group or metadata element begun before the text
    // was found to be blank.
    const std::wstring before = doc.markup.GetDoc();
    EXPECT_FALSE(doc.Write(kShape{}, Style(text), kBox));
    EXPECT_EQ(doc.markup.GetDoc(), before);
    EXPECT_EQ(doc.bounds, LRect{});
  }
}

TEST(TextBox, GroupAttributesMetadataAndChildrenInOrder) {
  // The two trailing spaces are there to be trimmed: the metadata is expected to hold "Hello".
  ksText style = Style(L"Hello  ");
  // The red byte is the lowest one, so 0x0000FF comes out as "#FF0000". Swapped bytes would show
  // up here as blue.
  style.SetTextColor(viColor{0x0000FF, 0});
  style.SetAlignHorz(ksText::kAlignRight);
  TextBoxDocument doc;
  ASSERT_TRUE(doc.Write(kShape{}, style, kBox, 0, 0, false, false, L"upright"));
  EXPECT_EQ(doc.markup.GetTagName(), L"g");
  const std::vector<std::wstring> attributes{L"trv-agent",      L"trv-role",  L"text-anchor",
                                             L"transform",      L"fill",      L"stroke-width",
                                             L"stroke-opacity", L"font-size", L"fill-opacity"};
  // Comparing the whole list checks the order and also that nothing else is written, so a new
  // group attribute has to be added to the list too.
  EXPECT_EQ(doc.AttribNames(), attributes);
  EXPECT_EQ(doc.Attrib(L"trv-agent"), L"text");
  EXPECT_EQ(doc.Attrib(L"trv-role"), L"label");
  EXPECT_EQ(doc.Attrib(L"text-anchor"), L"end");
  EXPECT_EQ(doc.Attrib(L"fill"), L"#FF0000");
  EXPECT_EQ(doc.Attrib(L"stroke-width"), L"0");
  EXPECT_EQ(doc.Attrib(L"stroke-opacity"), L"0");
  // The layout's own font size replaces the box height.
  EXPECT_EQ(doc.Attrib(L"font-size"), L"240");
  EXPECT_EQ(doc.Children(), (std::vector<std::wstring>{L"metadata", L"text"}));
  doc.OnChild(L"metadata", [&] {
    const std::vector<std::wstring> names{L"nversion", L"bautoWrap", L"stxtAutoSize",
                                          L"stxtRotRule", L"stext"};
    EXPECT_EQ(doc.AttribNames(), names);
    EXPECT_EQ(doc.Attrib(L"nversion"), L"2");
    EXPECT_EQ(doc.Attrib(L"bautoWrap"), L"true");
    EXPECT_EQ(doc.Attrib(L"stxtAutoSize"), L"no");
    EXPECT_EQ(doc.Attrib(L"stxtRotRule"), L"upright");
    EXPECT_EQ(doc.Attrib(L"stext"), L"Hello");
  });
  doc.OnChild(L"text", [&] {
    EXPECT_EQ(doc.Attrib(L"text-anchor"), L"end");
    EXPECT_EQ(doc.Attrib(L"x"), L"4000px");
  });
}

TEST(TextBox, OptionsInTheMetadata) {
  struct Case {
    const char* what;
    int fitMode;
    bool noWrap;
    const wchar_t* rule;
    const wchar_t* autoWrap;
    const wchar_t* autoSize;
  };
  const Case cases[] = {
      {"defaults", 0, false, L"", L"true", L"no"},
      {"no wrap", 0, true, L"", L"false", L"no"},
      {"shrink", 1, false, L"", L"true", L"shrink"},
      {"another fit mode shrinks but is not named so", 2, false, L"", L"true", L"no"},
      {"rotation rule", 0, false, L"follow", L"true", L"no"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextBoxDocument doc;
    ASSERT_TRUE(doc.Write(kShape{}, Style(L"abc"), kBox, 0, c.fitMode, false, c.noWrap, c.rule));
    doc.OnChild(L"metadata", [&] {
      EXPECT_EQ(doc.Attrib(L"bautoWrap"), c.autoWrap);
      EXPECT_EQ(doc.Attrib(L"stxtAutoSize"), c.autoSize);
      // Presence is tested, not the value: an empty rule must leave the attribute out altogether.
      // For L"" the first character is the terminator, so the expected result is false.
      EXPECT_EQ(doc.markup.FindAttrib(L"stxtRotRule").has_value(), *c.rule != L'\0');
    });
  }
}

TEST(TextBox, AnchorAndTurn) {
  struct Case {
    const char* what;
    bool alignSet;
    std::uint8_t align;
    double rotation;
    const wchar_t* anchor;
    const wchar_t* transform;
  };
  // Rotations are in radians and are written in degrees with the sign turned, to two decimals: 0.1
  // is 5.7296 degrees and gives "rotate(-5.73)". A whole turn back must be reduced to "0.00", not
  // written as 360. Only a rotation of zero leaves the rotate part out.
  const Case cases[] = {
      {"unset alignment", false, ksText::kAlignLeft, 0, L"middle", L"scale(1,-1)"},
      {"left", true, ksText::kAlignLeft, 0, L"start", L"scale(1,-1)"},
      {"centre", true, ksText::kAlignCentre, 0, L"middle", L"scale(1,-1)"},
      {"right", true, ksText::kAlignRight, 0, L"end", L"scale(1,-1)"},
      {"another code", true, 5, 0, L"middle", L"scale(1,-1)"},
      {"quarter turn", false, 0, kQuarterTurn, L"middle", L"scale(1,-1), rotate(-90.00)"},
      {"back", false, 0, -kQuarterTurn, L"middle", L"scale(1,-1), rotate(90.00)"},
      {"full turn back", false, 0, -4 * kQuarterTurn, L"middle", L"scale(1,-1), rotate(0.00)"},
      {"a tenth", false, 0, 0.1, L"middle", L"scale(1,-1), rotate(-5.73)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ksText style = Style(L"abc");
    // In rows with alignSet false the align value is never applied. That separates a style with no
    // alignment, which is centred, from one explicitly set to left, which gives "start".
    if (c.alignSet) style.SetAlignHorz(c.align);
    TextBoxDocument doc;
    ASSERT_TRUE(doc.Write(kShape{}, style, kBox, c.rotation));
    EXPECT_EQ(doc.Attrib(L"text-anchor"), c.anchor);
    EXPECT_EQ(doc.Attrib(L"transform"), c.transform);
    // No text colour is set in these styles, and the group then gets "transparent" instead of a
    // default colour.
    EXPECT_EQ(doc.Attrib(L"fill"), L"transparent");
  }
}

TEST(TextBox, BackgroundOnlyForAColourInTheNormalLayout) {
  struct Case {
    const char* what;
    bool set;
    std::int32_t colour;
    int fitMode;
    bool fillBox;
    bool rect;
  };
  const Case cases[] = {
      {"normal layout", true, 0x00FF00, 0, false, true},
      {"fixed lines", true, 0x00FF00, 0, true, true},
      {"shrink", true, 0x00FF00, 1, false, false},
      {"not set", false, 0x00FF00, 0, false, false},
      {"no colour", true, viColor::kNone, 0, false, false},
      {"unset colour", true, viColor::kUnset, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Two lines give two "text" children, so the child lists below show that the single rectangle
    // covers the block and stands before its lines.
    ksText style = Style(L"one\r\ntwo");
    style.BkColor = viColor{c.colour, 0};
    // Colour and include bit are set separately so that the "not set" row can hold a valid colour
    // without its bit. Both are needed for a rectangle.
    if (c.set) style.IncludeBits |= ksText::kIncludeBkColor;
    TextBoxDocument doc;
    ASSERT_TRUE(doc.Write(kShape{}, style, kBox, 0, c.fitMode, c.fillBox));
    const std::vector<std::wstring> children = doc.Children();
    if (!c.rect) {
      EXPECT_EQ(children, (std::vector<std::wstring>{L"metadata", L"text", L"text"}));
      continue;
    }
    EXPECT_EQ(children, (std::vector<std::wstring>{L"metadata", L"rect", L"text", L"text"}));
    // The bounds were all zero before the write and nothing is turned, so they now equal the
    // extent of the text itself.
    const LRect extent = doc.bounds;
    doc.OnChild(L"rect", [&] {
      EXPECT_EQ(doc.Attrib(L"x"), std::to_wstring(extent.left) + L"px");
      // The group's scale(1,-1) flips y, so the upper edge is written negated: a top of 700
      // becomes y = -700, and the height runs from there towards the bottom edge.
      EXPECT_EQ(doc.Attrib(L"y"), std::to_wstring(-extent.top) + L"px");
      EXPECT_EQ(doc.Attrib(L"width"), std::to_wstring(extent.right - extent.left) + L"px");
      EXPECT_EQ(doc.Attrib(L"height"), std::to_wstring(extent.top - extent.bottom) + L"px");
      EXPECT_EQ(doc.Attrib(L"fill"), L"#00FF00");
      EXPECT_EQ(doc.Attrib(L"stroke-width"), L"0");
      EXPECT_EQ(doc.Attrib(L"stroke-opacity"), L"0");
    });
  }
}

TEST(TextBox, ExtentMergedIntoTheBounds) {
  // No text extent (nothing laid out in an empty box): the bounds stay, no rectangle.
  {
    ksText style = Style(L"abc");
    style.SetTextBkColor(viColor{0x00FF00, 0});
    TextBoxDocument doc;
    doc.bounds = {-5, 5, 5, -5};
    // Top and bottom are both 0, so no line fits. The write still succeeds and leaves a group
    // holding only its metadata, unlike blank text.
    ASSERT_TRUE(doc.Write(kShape{}, style, LRect{0, 0, 1000, 0}, 0, 1));
    EXPECT_EQ(doc.bounds, (LRect{-5, 5, 5, -5}));
    EXPECT_EQ(doc.Children(), std::vector<std::wstring>{L"metadata"});
  }
  // All-zero bounds are replaced, even far from the origin; others are widened.
  const LRect far{100000, 200000, 104000, 199000};
  TextBoxDocument replaced;
  ASSERT_TRUE(replaced.Write(kShape{}, Style(L"abc"), far));
  // Joining with the zero rectangle would pull left and bottom down to 0, so these two checks tell
  // replacing from widening.
  EXPECT_GT(replaced.bounds.left, far.left);
  EXPECT_GT(replaced.bounds.bottom, far.bottom);
  EXPECT_LT(replaced.bounds.right, far.right);
  EXPECT_LT(replaced.bounds.top, far.top);
  TextBoxDocument widened;
  // One unit in size is enough to count as real bounds. The union keeps left and bottom at 0 and
  // takes top and right from the text.
  widened.bounds = {0, 1, 1, 0};
  ASSERT_TRUE(widened.Write(kShape{}, Style(L"abc"), far));
  EXPECT_EQ(widened.bounds, (LRect{0, replaced.bounds.top, replaced.bounds.right, 0}));
}

TEST(TextBox, TurnedExtentIsTurnedBackIntoTheBounds) {
  // A wide line in a box about (5000, 0), a quarter turn: the bounds stand upright there.
  const LRect box{3000, 500, 7000, -500};
  TextBoxDocument doc;
  ASSERT_TRUE(doc.Write(kShape{}, Style(L"a wide line of text"), box, kQuarterTurn));
  const LRect& b = doc.bounds;
  // Unturned, the line would be far wider than high. The factor of two makes the check fail if the
  // extent is merged without the turn.
  EXPECT_GT(b.top - b.bottom, 2 * (b.right - b.left));
  // Middle alignment places a single line a little off the box's middle.
  EXPECT_NEAR((b.left + b.right) / 2, 5000, 20);
  EXPECT_NEAR((b.top + b.bottom) / 2, 0, 20);
}

TEST(TextBox, TextLengthsDroppedForSymbolLinesOnly) {
  struct Case {
    const char* what;
    // Held by reference so the runtime class survives; a kShape copy would be cut down to the base
    // and every row would look like a plain shape. The shapes are declared before the table and
    // outlive it.
    const kShape& shape;
    bool kept;
  };
  const kShape plain;
  const kLnSymb symbolLine;
  const SymbolLineKind derived;
  const Case cases[] = {{"plain shape", plain, true},
                        {"symbol line", symbolLine, false},
                        {"derived from a symbol line", derived, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextBoxDocument doc;
    ASSERT_TRUE(doc.Write(c.shape, Style(L"abc"), kBox));
    doc.OnChild(L"text",
                [&] { EXPECT_EQ(doc.markup.FindAttrib(L"textLength").has_value(), c.kept); });
  }
}

TEST(TextBox, StyleLeftAsItWasAndWritingTwiceGivesTheSame) {
  ksText style = Style(L"A text with a character height");
  style.SetFont(Arial(-240));
  style.SetTextBkColor(viColor{0xFFFF00, 0});
  style.MarginPts = 3;
  // Taken by value before the first write, so the later comparison sees a font changed in place,
  // for instance to the height of 2000 used for the layout.
  const fw::LogFont font = style.Font;
  const std::uint8_t bits = style.IncludeBits;
  std::vector<std::wstring> documents;
  // Each pass has a new document but shares the style, so a change left behind by the first pass
  // can also surface as a difference in the second document.
  for (int pass = 0; pass < 2; ++pass) {
    TextBoxDocument doc;
    ASSERT_TRUE(doc.Write(kShape{}, style, kBox));
    // A character height is laid out at a cell height of 2000.
    EXPECT_EQ(doc.Attrib(L"font-size"), L"2000");
    documents.push_back(doc.markup.GetDoc());
  }
  EXPECT_EQ(documents[0], documents[1]);
  EXPECT_EQ(style.Font, font);
  EXPECT_EQ(style.IncludeBits, bits);
  EXPECT_EQ(style.TheText, L"A text with a character height");
  EXPECT_EQ(style.MarginPts, 3);
}

}  // namespace
}  // namespace plotvane_text_box_test
