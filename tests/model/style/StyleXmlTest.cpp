// XML exchange of values, colours, fonts, style nodes and whole style chains.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "fw/core/LogFont.h"
#include "fw/core/XmlDocument.h"
#include "model/style/Style.h"
#include "model/style/StyleAnnot.h"
#include "model/style/StyleDrwMod.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleLine.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "model/xml/StyleFillDocument.h"
#include "model/xml/XmlExchange.h"
#include "support/CommaLocale.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "support/XmlLint.h"

namespace model_style_style_xml_test {
namespace {

using Exchange = std::function<void(XmlExchangeContext&)>;

// The document without its line breaks.
std::wstring Compact(const fw::XmlDocument& document) {
  // GetDoc may put line breaks between elements, so they are dropped to let expected markup be one
  // literal. Breaks inside text content go too, so a multi-line text such as the one in
  // BuildFullChain must be compared through WriteShapeStyle, which keeps them.
  std::wstring text = document.GetDoc();
  std::erase(text, L'\r');
  std::erase(text, L'\n');
  return text;
}

// What the exchange writes inside a root element "T", without the root's tags.
std::wstring Written(const Exchange& exchange) {
  fw::XmlDocument document;
  document.AddElem(L"T");
  // Moves the position inside the root, so elements the exchange adds become children of "T" and
  // not siblings of it.
  document.IntoElem();
  XmlExchangeContext context(document);
  exchange(context);
  const std::wstring text = Compact(document);
  // An exchange that writes nothing leaves the root self-closed. That form is only 4 characters
  // long, so the cut below would underflow its length; it has to be handled first.
  if (text == L"<T/>") return {};
  // Drops the 3 characters of "<T>" in front and the 4 of "</T>" behind. For "<T><R>1</R></T>", 15
  // characters, it takes 8 characters from offset 3 and returns "<R>1</R>".
  return text.substr(3, text.size() - 7);
}

// Runs a reading exchange inside a root element "T" holding the markup.
void ReadFrom(const std::wstring& inner, const Exchange& exchange) {
  fw::XmlDocument document;
  // An ASSERT here leaves only ReadFrom, not the calling test. The exchange then never runs and
  // the caller's variables keep their starting values, so its own checks are likely to fail as
  // well; the message shows the markup that did not parse.
  ASSERT_TRUE(document.SetDoc(L"<T>" + inner + L"</T>")) << inner;
  ASSERT_TRUE(document.FindElem());
  // The exchange looks for elements on the current level, so the position has to be inside "T"
  // before the context is used. The markup may then hold several top-level elements, which a
  // document of its own could not.
  ASSERT_TRUE(document.IntoElem());
  XmlExchangeContext context(document);
  exchange(context);
}

// Builds the children of a colour element in the order the writer emits them, so the result serves
// both as expected output and as input. The colour goes in as its text form, for example
// "#FF0000", not as a number.
std::wstring ColorChildren(const wchar_t* color, int brightness = 0, int flags = 0) {
  return L"<Version>1</Version><Color>" + std::wstring(color) + L"</Color><Brightness>" +
         std::to_wstring(brightness) + L"</Brightness><Flags>" + std::to_wstring(flags) +
         L"</Flags>";
}

// Gives nearly every field a value other than 0, with negative height and orientation, so a field
// that is lost, zeroed or stripped of its sign shows up in a comparison. Tests also use it as the
// starting state that a read has to overwrite or keep.
fw::LogFont SampleFont() {
  fw::LogFont font;
  font.height = -240;
  font.width = 7;
  font.escapement = 900;
  font.orientation = -900;
  font.weight = 700;
  font.italic = 1;
  font.underline = 1;
  font.strikeOut = 0;
  font.charSet = 204;
  font.outPrecision = 3;
  font.clipPrecision = 2;
  font.quality = 5;
  font.pitchAndFamily = 34;
  // The copy stops one short of the array, leaving the last element to hold the terminator even if
  // a longer name is put here.
  std::wcsncpy(font.faceName, L"Segoe UI", fw::LogFont::kFaceNameSize - 1);
  return font;
}

// A chain with every node the exchange knows, every attribute set.
void BuildFullChain(kStyle& head) {
  head.SetLineWeight(30);
  // The profile holds characters that XML must escape, so a round trip of the chain also covers
  // escaping and unescaping.
  head.Profile = L"Heavy & <bold>";
  auto line = std::make_unique<ksLn>();
  // The nodes are built through their setters where these exist, because the include bits decide
  // what gets written. After the setters below, the text node has all its bits set and the draw
  // mode node has the value 7.
  line->SetLineColor(viColor(0x102030, -20));
  line->SetLineDash(40, 15);
  line->FlagBits = 0x40;
  auto fill = std::make_unique<ksFill>();
  fill->Pattern = ksFill::kBlendRadial;
  fill->ColorAt(ksFill::kKeyBorder) = viColor(0x0000FF, 25);
  fill->ColorAt(ksFill::kKeyFocus) = viColor(0xFFFFFF, 0);
  fill->ColorAt(ksFill::kKeyFirstTransition) = viColor(0x00FF00, -5);
  // Flags are set on the map entry itself, after the colour has been assigned; assigning the
  // colour later would replace the flags along with it.
  fill->ColorAt(ksFill::kKeyFirstTransition).Flags = viColor::kFlagFollowsSymbol;
  fill->PlacementAt(ksFill::kPlaceFocusX) = 50;
  fill->PlacementAt(ksFill::kPlaceFocusY) = -25;
  fill->PlacementAt(ksFill::kPlaceAngle) = 5400;
  fill->Profile = L"gradient";
  auto text = std::make_unique<ksText>();
  text->SetFont(SampleFont());
  text->SetTextColor(viColor(0x0000FF, 0));
  // A background of "none" is a set attribute with a special colour value, which differs from an
  // attribute that is not set: it is written as TRANSPARENT and has to come back as kNone.
  text->SetTextBkColor(viColor(viColor::kNone, 0));
  text->SetAlignHorz(ksText::kAlignCentre);
  text->SetAlignVert(ksText::kAlignBottom);
  text->MarginPts = -20;
  text->Constraints = 4;
  // Mixes a line break, markup characters and a non-ASCII letter, the contents most easily damaged
  // on the way through XML.
  text->TheText = L"Line one\nzwei <&> \u00e9";
  auto mode = std::make_unique<ksDrwMod>();
  mode->SetRop2(7);
  mode->SetBkMode(ksDrwMod::kBkTransparent);
  mode->SetBkColor(viColor(0x00FFFF, 10));
  // Each step moves ownership into the chain and the next one goes through the pointer just
  // filled, so the four lines can't be reordered freely. Fill stands before line here, while the
  // document has line before fill; the tests rely on that difference.
  head.Next = std::move(fill);
  head.Next->Next = std::move(line);
  head.Next->Next->Next = std::move(text);
  head.Next->Next->Next->Next = std::move(mode);
}

// The head is taken by non-const reference because one method serves both directions and the flag
// picks writing. The text is returned with its line breaks, so two results can be compared
// exactly.
std::wstring WriteShapeStyle(kStyle& head) {
  fw::XmlDocument document;
  XmlExchangeContext context(document);
  // EXPECT is used since ASSERT expands to a plain return, which does not compile in a function
  // that returns a value.
  EXPECT_TRUE(head.XmlExchangeShapeStyle(context, true));
  return document.GetDoc();
}

// Hands the result of the exchange back instead of checking it, because a false return is the
// expected outcome for a document with the wrong root. Only markup that does not parse counts as a
// failure here.
bool ReadShapeStyle(kStyle& head, const std::wstring& text) {
  fw::XmlDocument document;
  EXPECT_TRUE(document.SetDoc(text)) << text;
  // No element is looked up beforehand: the exchange starts from the freshly parsed document and
  // finds its root element itself.
  XmlExchangeContext context(document);
  return head.XmlExchangeShapeStyle(context, false);
}

// The classes of the chain behind the head, in order.
std::vector<std::string> ChainClasses(const kBaseStyle& head) {
  std::vector<std::string> names;
  // Starts at the node after the head, so an empty result means a head without nodes. The pointers
  // are only borrowed; the chain keeps ownership.
  for (const kBaseStyle* node = head.Next.get(); node != nullptr; node = node->Next.get()) {
    if (dynamic_cast<const ksFill*>(node))
      names.emplace_back("fill");
    else if (dynamic_cast<const ksLn*>(node))
      names.emplace_back("line");
    else if (dynamic_cast<const ksText*>(node))
      names.emplace_back("text");
    else if (dynamic_cast<const ksDrwMod*>(node))
      names.emplace_back("mode");
    else
      names.emplace_back("other");
  }
  return names;
}

// ---- numbers and texts ----

TEST(XmlExchangeValue, WritesEachFormat) {
  const struct {
    // Names the case in the failure message, since the markup alone would not tell which of
    // several similar entries failed.
    const char* what;
    Exchange exchange;
    const wchar_t* expected;
  } cases[] = {
      {"quarter pi",
       [](XmlExchangeContext& c) {
         // The exchange takes the value by reference in both directions, so even a constant to be
         // written needs a variable of its own.
         double v = std::numbers::pi / 4;
         XmlExchangeValue(c, true, L"R", XmlNumberFormat::kDecimal, v);
       },
       L"<R>0.785398</R>"},
      {"negative decimal",
       [](XmlExchangeContext& c) {
         double v = -2.5;
         XmlExchangeValue(c, true, L"R", XmlNumberFormat::kDecimal, v);
       },
       L"<R>-2.500000</R>"},
      {"byte",
       [](XmlExchangeContext& c) {
         std::uint8_t v = 255;
         XmlExchangeValue(c, true, L"B", XmlNumberFormat::kUnsigned, v);
       },
       L"<B>255</B>"},
      {"word",
       [](XmlExchangeContext& c) {
         std::uint16_t v = 65535;
         XmlExchangeValue(c, true, L"W", XmlNumberFormat::kUnsigned, v);
       },
       L"<W>65535</W>"},
      {"signed word as unsigned",
       [](XmlExchangeContext& c) {
         // The value is widened with its sign to 32 bits before it is printed as unsigned:
         // 4294967296 - 20 = 4294967276, and not the 65516 a 16-bit view would give. The reader
         // has to accept this form again.
         std::int16_t v = -20;
         XmlExchangeValue(c, true, L"M", XmlNumberFormat::kUnsigned, v);
       },
       L"<M>4294967276</M>"},
      {"signed word",
       [](XmlExchangeContext& c) {
         std::int16_t v = -20;
         XmlExchangeValue(c, true, L"M", XmlNumberFormat::kSigned, v);
       },
       L"<M>-20</M>"},
      {"32-bit signed",
       [](XmlExchangeContext& c) {
         // Spelled as a subtraction because 2147483648 does not fit a 32-bit int, so the lowest
         // value can't be formed by negating an int literal.
         std::int32_t v = -2147483647 - 1;
         XmlExchangeValue(c, true, L"H", XmlNumberFormat::kSigned, v);
       },
       L"<H>-2147483648</H>"},
      {"a decimal as a whole number",
       [](XmlExchangeContext& c) {
         // The fraction is cut off toward zero, giving -7; rounding, or flooring, would give -8.
         double v = -7.9;
         XmlExchangeValue(c, true, L"D", XmlNumberFormat::kSigned, v);
       },
       L"<D>-7</D>"},
      // A huge or undefined decimal read from elsewhere saturates instead of overflowing.
      {"infinity as a whole number",
       [](XmlExchangeContext& c) {
         // Converting a double outside the range of the target integer is undefined behaviour in
         // C++, so the expected result is the largest 32-bit value, 2147483647, and not whatever
         // the conversion yields.
         double v = std::numeric_limits<double>::infinity();
         XmlExchangeValue(c, true, L"D", XmlNumberFormat::kSigned, v);
       },
       L"<D>2147483647</D>"},
      {"NaN as a whole number",
       [](XmlExchangeContext& c) {
         // NaN compares false with every bound, so clamping by comparisons alone does not catch
         // it; it is expected to become 0.
         double v = std::numeric_limits<double>::quiet_NaN();
         XmlExchangeValue(c, true, L"D", XmlNumberFormat::kSigned, v);
       },
       L"<D>0</D>"},
      {"appends after the current element",
       [](XmlExchangeContext& c) {
         std::uint8_t a = 1;
         std::uint8_t b = 2;
         // Two writes in a row must leave the position such that the second element follows the
         // first on the same level, neither nested in it nor placed before it.
         XmlExchangeValue(c, true, L"A", XmlNumberFormat::kUnsigned, a);
         XmlExchangeValue(c, true, L"B", XmlNumberFormat::kUnsigned, b);
       },
       L"<A>1</A><B>2</B>"},
      {"text is escaped",
       [](XmlExchangeContext& c) {
         std::wstring v = L"a<b>&c";
         XmlExchangeText(c, true, L"S", v);
       },
       L"<S>a&lt;b&gt;&amp;c</S>"},
  };
  for (const auto& c : cases) EXPECT_EQ(Written(c.exchange), c.expected) << c.what;
}

// Covers lookup and parsing together. Numbers are read as far as they make sense and then cut to
// the width of the target: 300 into a byte gives 300 - 256 = 44, and 4294967276 into a signed word
// keeps the low 16 bits, 0xFFEC, which is -20. That second case undoes the unsigned form the
// writer produces.
TEST(XmlExchangeValue, ReadsFirstElementOfTheKeyAnywhereOnTheLevel) {
  const struct {
    const wchar_t* markup;
    double decimal;
    std::uint8_t byte;
    std::int16_t word;
  } cases[] = {
      {L"<D>0.785398</D><B>7</B><W>12</W>", 0.785398, 7, 12},
      // Order, unknown elements and later duplicates do not matter.
      {L"<X>9</X><W>12</W><B>7</B><D>1.5</D><D>3</D><B>8</B>", 1.5, 7, 12},
      // Missing elements read as 0.
      {L"<Other>5</Other>", 0.0, 0, 0},
      // Malformed and partial numbers.
      {L"<D>abc</D><B>x1</B><W> 12abc</W>", 0.0, 0, 12},
      {L"<D>1e2</D><B>300</B><W>4294967276</W>", 100.0, 44, -20},
      // A nested element of the name is not on the level.
      {L"<N><D>4</D><B>4</B><W>4</W></N>", 0.0, 0, 0},
  };
  for (const auto& c : cases) {
    // The starting values of 99 appear in no expected result, so a 0 proves that the read assigned
    // it and did not just leave the variable alone.
    double decimal = 99.0;
    std::uint8_t byte = 99;
    std::int16_t word = 99;
    ReadFrom(c.markup, [&](XmlExchangeContext& x) {
      // The three reads go in a fixed order although the markup has the elements in other orders,
      // so each lookup has to search the whole level and not only onward from the last match.
      XmlExchangeValue(x, false, L"D", XmlNumberFormat::kDecimal, decimal);
      XmlExchangeValue(x, false, L"B", XmlNumberFormat::kUnsigned, byte);
      XmlExchangeValue(x, false, L"W", XmlNumberFormat::kUnsigned, word);
    });
    EXPECT_DOUBLE_EQ(decimal, c.decimal) << c.markup;
    EXPECT_EQ(byte, c.byte) << c.markup;
    EXPECT_EQ(word, c.word) << c.markup;
  }
}

TEST(XmlExchangeValue, QuarterPiRoundTripsToSixDecimals) {
  double value = std::numbers::pi / 4;
  const std::wstring markup = Written([&](XmlExchangeContext& c) {
    XmlExchangeValue(c, true, L"Rotation", XmlNumberFormat::kDecimal, value);
  });
  double back = 0.0;
  ReadFrom(markup, [&](XmlExchangeContext& c) {
    XmlExchangeValue(c, false, L"Rotation", XmlNumberFormat::kDecimal, back);
  });
  // Exact equality is intended: the text "0.785398" and the literal parse to the same double. The
  // value is not equal to pi / 4 any more, because writing keeps six decimals.
  EXPECT_EQ(back, 0.785398);
}

// A missing element clears the string instead of keeping its old content, in line with numbers,
// which read as 0 when their element is absent.
TEST(XmlExchangeValue, TextReadsEmptyWhenMissing) {
  std::wstring text = L"old";
  ReadFrom(L"<Other>x</Other>",
           [&](XmlExchangeContext& c) { XmlExchangeText(c, false, L"Profile", text); });
  EXPECT_EQ(text, L"");
  ReadFrom(L"<Profile>a &amp; b</Profile>",
           [&](XmlExchangeContext& c) { XmlExchangeText(c, false, L"Profile", text); });
  EXPECT_EQ(text, L"a & b");
}

TEST(XmlExchangeValue, CommaDecimalLocaleChangesNothing) {
  const test::TempTree tree;
  PYR_REQUIRE(test::UseDecimalCommaLocale(tree, false),
              "no decimal-comma locale can be made here (localedef)");
  // All results are gathered while the comma locale is active and checked only after the reset, so
  // the checks and whatever runs next work under the "C" numeric locale.
  double value = 0.785398;
  const std::wstring markup = Written([&](XmlExchangeContext& c) {
    XmlExchangeValue(c, true, L"R", XmlNumberFormat::kDecimal, value);
  });
  double back = 0.0;
  // If the number were parsed by the rules of the locale, reading would stop at the point and give
  // 2 instead of 2.75.
  ReadFrom(L"<R>2.75</R>", [&](XmlExchangeContext& c) {
    XmlExchangeValue(c, false, L"R", XmlNumberFormat::kDecimal, back);
  });
  kStyle head;
  BuildFullChain(head);
  const std::wstring chain = WriteShapeStyle(head);
  kStyle read;
  const bool readOk = ReadShapeStyle(read, chain);
  const std::wstring rewritten = WriteShapeStyle(read);
  // The locale belongs to the whole process, so it has to be put back. No ASSERT stands between
  // the switch and this line, as its early return would skip the reset.
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(markup, L"<R>0.785398</R>");
  EXPECT_EQ(back, 2.75);
  EXPECT_TRUE(readOk);
  EXPECT_EQ(rewritten, chain);
  // This second write runs after the reset, so it compares a chain written under the comma locale
  // with one written under the "C" locale.
  EXPECT_EQ(chain, WriteShapeStyle(head));
}

// ---- colours ----

TEST(XmlExchangeColor, TextForms) {
  // The number holds red in its low byte while the text puts red first, so the bytes swap ends:
  // 0x00123456 has red 56, green 34 and blue 12 and becomes "#563412". The special value kNone is
  // a word, not a number.
  const struct {
    std::int32_t color;
    const wchar_t* text;
  } cases[] = {
      {viColor::kNone, L"TRANSPARENT"},
      {0x000000FF, L"#FF0000"},  // red in the low byte
      {0x0000FF00, L"#00FF00"},
      {0x00FF0000, L"#0000FF"},
      {0x00123456, L"#563412"},
      {0x00ABCDEF, L"#EFCDAB"},
      {viColor::kUnset, L"#000000"},  // not set is written as
                                      // black
      {viColor::kWhite, L"#FFFFFF"},
  };
  for (const auto& c : cases) {
    std::int32_t color = c.color;
    EXPECT_EQ(Written([&](XmlExchangeContext& x) { XmlExchangeColorText(x, true, L"C", color); }),
              L"<C>" + std::wstring(c.text) + L"</C>")
        << std::hex << c.color;
  }
}

TEST(XmlExchangeColor, ReadingText) {
  // A colour that differs from black and from every parsed result, so "kept" and "set to black"
  // can be told apart. An element that is present but empty keeps the colour, whereas a missing
  // element gives black.
  constexpr std::int32_t kBefore = 0x00445566;
  const struct {
    const wchar_t* markup;
    std::int32_t expected;
  } cases[] = {
      {L"<C>TRANSPARENT</C>", viColor::kNone},
      {L"<C>transparent</C>", viColor::kNone},
      {L"<C>Transparent</C>", viColor::kNone},
      {L"<C>#00FF00</C>", 0x0000FF00},
      {L"<C>#FF0000</C>", 0x000000FF},
      {L"<C>#563412</C>", 0x00123456},
      {L"<C>#ff8000</C>", 0x000080FF},
      // Only the low 24 bits of the number count.
      {L"<C>#7F00FF00</C>", 0x0000FF00},
      // Invalid hex after "#" gives black.
      {L"<C>#zz</C>", 0},
      {L"<C>#</C>", 0},
      // Anything else keeps the colour.
      {L"<C>red</C>", kBefore},
      {L"<C></C>", kBefore},
      {L"<C> #FF0000</C>", kBefore},
      // Missing: black.
      {L"<D>#FF0000</D>", 0},
  };
  for (const auto& c : cases) {
    // Reset for each case, since a case that keeps the colour would otherwise see the result of
    // the one before.
    std::int32_t color = kBefore;
    ReadFrom(c.markup, [&](XmlExchangeContext& x) { XmlExchangeColorText(x, false, L"C", color); });
    EXPECT_EQ(color, c.expected) << c.markup;
  }
}

TEST(XmlExchangeColor, RoundTripOfEachKind) {
  const viColor colors[] = {viColor(viColor::kNone, 0), viColor(0x000000FF, 0),
                            viColor(0x00123456, -50), viColor(0x00FFFFFF, 100), viColor(0, 0)};
  // Taken by value because the array is const, while the flags are set here and the exchange needs
  // a reference it may write to.
  for (viColor color : colors) {
    color.Flags = 3;
    const std::wstring markup = Written(
        [&](XmlExchangeContext& x) { XmlExchangeColorElement(x, true, L"LineColor", color); });
    // A default colour is not set, so equality after the read can only come from the markup.
    viColor back;
    ReadFrom(markup,
             [&](XmlExchangeContext& x) { XmlExchangeColorElement(x, false, L"LineColor", back); });
    EXPECT_EQ(back, color) << markup;
  }
  // Not set comes back as black.
  viColor unset;
  const std::wstring markup =
      Written([&](XmlExchangeContext& x) { XmlExchangeColorElement(x, true, L"C", unset); });
  // Starts from a colour and brightness that are not 0, so the black result must come from the
  // document. The not-set state is therefore lost in a round trip, which a caller has to track by
  // other means.
  viColor back(0x123456, 7);
  ReadFrom(markup, [&](XmlExchangeContext& x) { XmlExchangeColorElement(x, false, L"C", back); });
  EXPECT_EQ(back, viColor(0, 0));
}

TEST(XmlExchangeColor, ElementLayoutAndMissingParts) {
  viColor color(0x000000FF, -15);
  color.Flags = 1;
  // Fixes the order of the children and the red-first text form. Other expected strings of this
  // kind are put together by ColorChildren in the same order.
  EXPECT_EQ(
      Written([&](XmlExchangeContext& x) { XmlExchangeColorElement(x, true, L"BkColor", color); }),
      L"<BkColor><Version>1</Version><Color>#FF0000</Color><Brightness>-15</Brightness>"
      L"<Flags>1</Flags></BkColor>");

  const struct {
    const wchar_t* markup;
    viColor expected;
    std::uint8_t flags;
  } cases[] = {
      // Missing element: everything 0.
      {L"<Other/>", viColor(0, 0), 0},
      // Missing children read as 0; the colour text as black.
      {L"<C><Brightness>12</Brightness></C>", viColor(0, 12), 0},
      {L"<C><Flags>1</Flags><Color>TRANSPARENT</Color></C>", viColor(viColor::kNone, 0), 1},
      // A colour text that is not one keeps the colour the element started from.
      {L"<C><Color>blue</Color></C>", viColor(0x00ABCDEF, 0), 0},
  };
  for (const auto& c : cases) {
    // Colour, brightness and flags all start away from 0. This shows that brightness and flags
    // drop to 0 when their elements are missing, even in the case where an unreadable colour text
    // leaves the colour itself at 0x00ABCDEF.
    viColor read(0x00ABCDEF, 40);
    read.Flags = 2;
    ReadFrom(c.markup,
             [&](XmlExchangeContext& x) { XmlExchangeColorElement(x, false, L"C", read); });
    viColor expected = c.expected;
    expected.Flags = c.flags;
    EXPECT_EQ(read, expected) << c.markup;
  }
}

TEST(ViColor, BrightnessOnGreysAndTheFixedColours) {
  // Brightness is a percentage toward black or white. At -50 a grey of 128 becomes 64, or 0x40; at
  // 50 a grey of 153 becomes 153 + (255 - 153) / 2 = 204, or 0xCC. Black, white and none are
  // exempt: black at 50 stays black, although the same sum would give a mid grey.
  const struct {
    std::int32_t color;
    std::int16_t brightness;
    std::int32_t expected;
  } cases[] = {
      {0x808080, -50, 0x404040},  // mid grey: lightness halved
      {0x666666, -50, 0x333333},
      {0x999999, 50, 0xCCCCCC},  // halfway to white
      {0x000000, 50, 0x000000},
      {0x000000, -50, 0x000000},
      {0xFFFFFF, 50, 0xFFFFFF},
      {0xFFFFFF, -50, 0xFFFFFF},
      {viColor::kNone, -50, viColor::kNone},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(viColor(c.color, c.brightness).GetEffectiveRGB(), c.expected)
        << std::hex << c.color << std::dec << " " << c.brightness;
  }
}

// ---- fonts ----

TEST(XmlExchangeLogFont, RoundTripAndLayout) {
  // The literal below pins both the names and the order of the font's children. Face name comes
  // last and numbers keep their sign, as in the height of -240.
  fw::LogFont font = SampleFont();
  const std::wstring markup =
      Written([&](XmlExchangeContext& x) { XmlExchangeLogFont(x, true, font); });
  EXPECT_EQ(markup,
            L"<Font><Version>2</Version><Height>-240</Height><Width>7</Width>"
            L"<Escapement>900</Escapement><Orientation>-900</Orientation><Weight>700</Weight>"
            L"<Italic>1</Italic><Underline>1</Underline><StrikeOut>0</StrikeOut>"
            L"<CharSet>204</CharSet><OutPrecision>3</OutPrecision>"
            L"<ClipPrecision>2</ClipPrecision><Quality>5</Quality>"
            L"<PitchAndFamily>34</PitchAndFamily><FaceName>Segoe UI</FaceName></Font>");
  fw::LogFont back;
  // The function's result is carried out of the lambda in a variable, because the exchange type
  // returns nothing.
  bool found = false;
  ReadFrom(markup, [&](XmlExchangeContext& x) { found = XmlExchangeLogFont(x, false, back); });
  EXPECT_TRUE(found);
  EXPECT_EQ(back, font);
}

TEST(XmlExchangeLogFont, FaceNamesAndMissingFields) {
  // Forty characters, more than the face name array can hold. Only the first 31 are expected to
  // survive, followed by the terminator; a name of exactly 31 must pass unchanged.
  const std::wstring forty = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
  const struct {
    std::wstring markup;
    std::wstring face;
    std::int32_t height;
  } cases[] = {
      {L"<Font><FaceName>" + forty + L"</FaceName></Font>", forty.substr(0, 31), 0},
      {L"<Font><FaceName>" + forty.substr(0, 31) + L"</FaceName></Font>", forty.substr(0, 31), 0},
      {L"<Font><Height>-100</Height></Font>", L"", -100},
      {L"<Font><FaceName>Arial</FaceName><Height>12</Height></Font>", L"Arial", 12},
  };
  for (const auto& c : cases) {
    // Starts from a fully filled font, so the weight of 0 checked below shows that a font element
    // resets the fields it does not mention. A name longer than the array must also still end in a
    // terminator.
    fw::LogFont font = SampleFont();
    ReadFrom(c.markup,
             [&](XmlExchangeContext& x) { EXPECT_TRUE(XmlExchangeLogFont(x, false, font)); });
    EXPECT_EQ(std::wstring(font.faceName), c.face) << c.markup;
    EXPECT_EQ(font.height, c.height) << c.markup;
    EXPECT_EQ(font.weight, 0) << c.markup;
    EXPECT_EQ(font.faceName[fw::LogFont::kFaceNameSize - 1], L'\0');
  }
  // With no font element at all the call reports false and the font stays as it was, unlike an
  // element with missing children, which zeroes those fields.
  fw::LogFont kept = SampleFont();
  ReadFrom(L"<NoFont/>",
           [&](XmlExchangeContext& x) { EXPECT_FALSE(XmlExchangeLogFont(x, false, kept)); });
  EXPECT_EQ(kept, SampleFont());
}

// ---- nodes ----

TEST(StyleXml, BaseElementAndTheNodesThatHaveOnlyIt) {
  ksAnnot annot;
  // 0x81 is written in decimal as 129, with bits that no attribute of this node is tied to in the
  // markup: they pass through unchanged.
  annot.IncludeBits = 0x81;
  annot.FlagBits = 6;
  annot.Profile = L"p";
  // The annotation text has no element in the expected markup. The read below must not clear it
  // either, so the target keeps its own text.
  annot.AnnotText = L"not exchanged";
  const std::wstring markup = Written([&](XmlExchangeContext& x) { annot.XmlExchange(x, true); });
  EXPECT_EQ(markup,
            L"<BaseStyle><Version>2</Version><IncludeBits>129</IncludeBits><FlagBits>6</FlagBits>"
            L"<Profile>p</Profile></BaseStyle>");
  ksAnnot back;
  back.AnnotText = L"kept";
  ReadFrom(markup, [&](XmlExchangeContext& x) { EXPECT_TRUE(back.XmlExchange(x, false)); });
  EXPECT_EQ(back.IncludeBits, 0x81);
  EXPECT_EQ(back.FlagBits, 6);
  EXPECT_EQ(back.Profile, L"p");
  EXPECT_EQ(back.AnnotText, L"kept");
}

// The bits decide what is written, not the field values. Dash and gap share one bit and appear or
// vanish together, and a node without any bit set still writes its base element.
TEST(StyleXml, LineWritesOnlyItsSetAttributes) {
  const struct {
    std::uint8_t bits;
    const wchar_t* expected;  // after BaseStyle
  } cases[] = {
      {0, L""},
      {ksLn::kIncludeDash, L"<Dash>40</Dash><Gap>15</Gap>"},
      {ksLn::kIncludePattern, L"<Pattern>5</Pattern>"},
      {ksLn::kIncludeColor,
       L"<LineColor><Version>1</Version><Color>#302010</Color><Brightness>-20</Brightness>"
       L"<Flags>0</Flags></LineColor>"},
  };
  for (const auto& c : cases) {
    ksLn line;
    // Every field is filled whatever the case, so an element can only be absent because its bit is
    // clear. The bits are assigned directly and last, so that exactly the case's combination is in
    // force.
    line.LineColor = viColor(0x102030, -20);
    line.Pattern = ksLn::kPatternCustom;
    line.Dash = 40;
    line.Gap = 15;
    line.IncludeBits = c.bits;
    const std::wstring markup = Written([&](XmlExchangeContext& x) { line.XmlExchange(x, true); });
    EXPECT_EQ(markup,
              L"<StyleLine><Version>2</Version><BaseStyle><Version>2</Version>"
              L"<IncludeBits>" +
                  std::to_wstring(c.bits) +
                  L"</IncludeBits><FlagBits>0</FlagBits><Profile/></BaseStyle>" + c.expected +
                  L"</StyleLine>");
  }
}

// On reading, the elements present decide the bits, and the stored IncludeBits only counts for the
// rest. 135 is 0x87: the low three bits belong to the line's attributes and are cleared because
// their elements are absent, which leaves 0x80.
TEST(StyleXml, LineReadSetsBitsByPresenceAndKeepsMissingFields) {
  const struct {
    const wchar_t* children;
    // The second case with only a gap shows how the pair is read: finding either element loads
    // both, so the absent dash becomes 0 and not the earlier 77. If neither is present, both keep
    // their values.
    std::uint8_t bits;
    viColor color;
    std::uint16_t pattern;
    std::uint16_t dash;
    std::uint16_t gap;
  } cases[] = {
      // Bits claimed by IncludeBits but absent are cleared; the fields stay.
      {L"<BaseStyle><IncludeBits>7</IncludeBits></BaseStyle><Dash>9</Dash><Gap>3</Gap>",
       ksLn::kIncludeDash, viColor(0x111111, 1), 2, 9, 3},
      {L"<Pattern>4</Pattern>", ksLn::kIncludePattern, viColor(0x111111, 1), 4, 77, 88},
      {L"<Gap>3</Gap>", ksLn::kIncludeDash, viColor(0x111111, 1), 2, 0, 3},
      {L"<LineColor><Color>TRANSPARENT</Color></LineColor><Unknown>1</Unknown>",
       ksLn::kIncludeColor, viColor(viColor::kNone, 0), 2, 77, 88},
      // Bits outside the node's attributes come from IncludeBits.
      {L"<BaseStyle><IncludeBits>0x80</IncludeBits></BaseStyle>", 0, viColor(0x111111, 1), 2, 77,
       88},
      {L"<BaseStyle><IncludeBits>135</IncludeBits></BaseStyle>", 0x80, viColor(0x111111, 1), 2, 77,
       88},
  };
  for (const auto& c : cases) {
    ksLn line;
    line.LineColor = viColor(0x111111, 1);
    line.Pattern = 2;
    line.Dash = 77;
    line.Gap = 88;
    // All three attribute bits start set, so a cleared bit in the result shows that reading
    // recomputes them and does not just add to them.
    line.IncludeBits = 7;
    ReadFrom(L"<StyleLine>" + std::wstring(c.children) + L"</StyleLine>",
             [&](XmlExchangeContext& x) { EXPECT_TRUE(line.XmlExchange(x, false)); });
    EXPECT_EQ(line.IncludeBits, c.bits) << c.children;
    EXPECT_EQ(line.LineColor, c.color) << c.children;
    EXPECT_EQ(line.Pattern, c.pattern) << c.children;
    EXPECT_EQ(line.Dash, c.dash) << c.children;
    EXPECT_EQ(line.Gap, c.gap) << c.children;
  }
}

// The element names do occur in the markup, but one level down inside another element. Each node
// must report false without descending, and without first clearing its lists, text or cached
// layout.
TEST(StyleXml, NodeWithoutItsElementIsLeftAlone) {
  ksLn line;
  line.IncludeBits = ksLn::kIncludePattern;
  line.Pattern = 3;
  ksFill fill;
  fill.ColorAt(7) = viColor(0xFF, 0);
  // A copy taken before the read, because the map in the node is what might change.
  const ksFill::ColorMap colors = fill.ColorList;
  ksText text;
  text.TheText = L"kept";
  text.LayoutCache = std::make_unique<ksText::TextLayoutCache>();
  ksDrwMod mode;
  mode.SetRop2(4);
  ReadFrom(L"<Other><StyleLine/><StyleFill/><StyleText/><StyleRiraMode/></Other>",
           [&](XmlExchangeContext& x) {
             EXPECT_FALSE(line.XmlExchange(x, false));
             EXPECT_FALSE(fill.XmlExchange(x, false));
             EXPECT_FALSE(text.XmlExchange(x, false));
             EXPECT_FALSE(mode.XmlExchange(x, false));
           });
  EXPECT_EQ(line.Pattern, 3);
  EXPECT_EQ(line.IncludeBits, ksLn::kIncludePattern);
  EXPECT_EQ(fill.ColorList, colors);
  EXPECT_EQ(text.TheText, L"kept");
  EXPECT_NE(text.LayoutCache, nullptr);
  EXPECT_EQ(mode.Rop2, 4);
}

TEST(StyleXml, FillListsAndTheirReading) {
  ksFill fill;
  // Empties both lists first, so the markup checked below holds only the entries added here.
  fill.ClearLists();
  fill.Pattern = ksFill::kBlendLinear;
  fill.ColorAt(3) = viColor(0x0000FF, 0);
  // Key -2 is added after key 3 and also written after it: the list keeps the order of insertion
  // and does not sort by key. Negative keys are allowed.
  fill.ColorAt(-2) = viColor(viColor::kNone, -7);
  fill.PlacementAt(6) = -5400;
  const std::wstring markup = Written([&](XmlExchangeContext& x) { fill.XmlExchange(x, true); });
  EXPECT_EQ(markup,
            L"<StyleFill><Version>3</Version><BaseStyle><Version>2</Version><IncludeBits>0"
            L"</IncludeBits><FlagBits>0</FlagBits><Profile/></BaseStyle><Pattern>5</Pattern>"
            L"<ColorList><Color Key=\"3\">" +
                ColorChildren(L"#FF0000") + L"</Color><Color Key=\"-2\">" +
                ColorChildren(L"TRANSPARENT", -7) +
                L"</Color></ColorList><PlacementList><Placement Key=\"6\">-5400</Placement>"
                L"</PlacementList></StyleFill>");

  // In the second case key 5 is read as 10, then key 4 as -3, then key 5 again as 11. The result
  // has 11 under key 5, still in its first place, and the unknown element between the entries is
  // skipped.
  const struct {
    std::wstring children;
    std::uint16_t pattern;
    ksFill::ColorMap colors;
    ksFill::PlacementMap placements;
  } cases[] = {
      // A profile without lists empties both maps.
      {L"<Pattern>1</Pattern>", 1, {}, {}},
      // Entries in document order; a key read again replaces its entry; a colour text that is
      // not one leaves the entry not set.
      {L"<PlacementList><Placement Key=\"5\">10</Placement><Other/><Placement Key=\"4\">-3"
       L"</Placement><Placement Key=\"5\">11</Placement></PlacementList>"
       L"<ColorList><Color Key=\"1\">" +
           ColorChildren(L"#00FF00", 5, 1) +
           L"</Color><Color Key=\"0\"><Color>blue</Color></Color>" + L"</ColorList>",
       0,
       {{1,
         [] {
           // Colour and brightness go through the constructor but flags are a separate field, so
           // the expected entry is built in a small function called on the spot.
           viColor c(0x00FF00, 5);
           c.Flags = 1;
           return c;
         }()},
        {0, viColor(viColor::kUnset, 0)}},
       {{5, 11}, {4, -3}}},
      // Missing keys read as key 0.
      {L"<ColorList><Color>" + ColorChildren(L"#000080") + L"</Color></ColorList>",
       0,
       {{0, viColor(0x800000, 0)}},
       {}},
  };
  for (const auto& c : cases) {
    ksFill read;
    // Key 9 appears in no case, so finding it afterwards would mean that reading merged into the
    // old lists instead of replacing them.
    read.ColorAt(9) = viColor(1, 1);
    read.PlacementAt(9) = 9;
    ReadFrom(L"<StyleFill>" + c.children + L"</StyleFill>",
             [&](XmlExchangeContext& x) { EXPECT_TRUE(read.XmlExchange(x, false)); });
    EXPECT_EQ(read.Pattern, c.pattern) << c.children;
    EXPECT_EQ(read.ColorList, c.colors) << c.children;
    EXPECT_EQ(read.PlacementList, c.placements) << c.children;
  }
}

TEST(StyleXml, TextAttributesAndLayoutCache) {
  ksText text;
  // Only the vertical alignment bit is set, so font, colours and horizontal alignment must be
  // missing from the markup. Margin, constraints and the text have no bit and are written
  // regardless.
  text.IncludeBits = ksText::kIncludeAlignVert;
  text.AlignVert = ksText::kAlignMiddle;
  // The margin goes out in its unsigned 32-bit form, 4294967276, and has to come back as -20
  // through the cut to 16 bits.
  text.MarginPts = -20;
  text.Constraints = 1;
  text.TheText = L"T";
  const std::wstring markup = Written([&](XmlExchangeContext& x) { text.XmlExchange(x, true); });
  EXPECT_EQ(markup,
            L"<StyleText><Version>4</Version><BaseStyle><Version>2</Version><IncludeBits>8"
            L"</IncludeBits><FlagBits>0</FlagBits><Profile/></BaseStyle><AlignVert>1</AlignVert>"
            L"<MarginPts>4294967276</MarginPts><Constraints>1</Constraints><TheText>T</TheText>"
            L"</StyleText>");

  ksText read;
  // The target gets attributes the markup does not contain. After the read their include bits are
  // gone, while the values stay in the fields; a user must therefore check the bits before
  // trusting a field.
  read.SetFont(SampleFont());
  read.SetTextColor(viColor(0x00FF00, 0));
  read.SetTextBkColor(viColor(0x0000FF, 0));
  read.LayoutCache = std::make_unique<ksText::TextLayoutCache>();
  ReadFrom(markup, [&](XmlExchangeContext& x) { EXPECT_TRUE(read.XmlExchange(x, false)); });
  // A successful read drops the cached layout, since it was made for the previous text and
  // attributes. A failed read keeps it, as the test for a node without its element shows.
  EXPECT_EQ(read.LayoutCache, nullptr);
  EXPECT_EQ(read.IncludeBits, ksText::kIncludeAlignVert);
  EXPECT_EQ(read.AlignVert, ksText::kAlignMiddle);
  EXPECT_EQ(read.MarginPts, -20);
  EXPECT_EQ(read.Constraints, 1);
  EXPECT_EQ(read.TheText, L"T");
  // Unset attributes keep their values.
  EXPECT_EQ(read.Font, SampleFont());
  EXPECT_EQ(read.TextColor, viColor(0x00FF00, 0));
  EXPECT_EQ(read.BkColor, viColor(0x0000FF, 0));

  // Without any of the always-written children: 0 and empty text.
  ReadFrom(L"<StyleText/>",
           [&](XmlExchangeContext& x) { EXPECT_TRUE(read.XmlExchange(x, false)); });
  // The same node is read again, so the bits left by the first read, the margin of -20 and the
  // text "T" all have to be replaced although the element is empty.
  EXPECT_EQ(read.IncludeBits, 0);
  EXPECT_EQ(read.MarginPts, 0);
  EXPECT_EQ(read.Constraints, 0);
  EXPECT_EQ(read.TheText, L"");
}

TEST(StyleXml, DrawModeRoundTripsEachBit) {
  // No bit, each bit alone and all three together, which is enough to catch an element tied to the
  // wrong bit.
  for (const int bits : {0, 1, 2, 4, 7}) {
    ksDrwMod mode;
    mode.Rop2 = 6;
    mode.BkMode = ksDrwMod::kBkTransparent;
    mode.BkColor = viColor(0x00FFFF, -30);
    mode.IncludeBits = static_cast<std::uint8_t>(bits);
    const std::wstring markup = Written([&](XmlExchangeContext& x) { mode.XmlExchange(x, true); });
    EXPECT_EQ(markup.find(L"<Rop2>") != std::wstring::npos, (bits & 1) != 0) << markup;
    EXPECT_EQ(markup.find(L"<BkMode>") != std::wstring::npos, (bits & 2) != 0) << markup;
    EXPECT_EQ(markup.find(L"<BkColor>") != std::wstring::npos, (bits & 4) != 0) << markup;
    ksDrwMod back;
    ReadFrom(markup, [&](XmlExchangeContext& x) { EXPECT_TRUE(back.XmlExchange(x, false)); });
    EXPECT_EQ(back.IncludeBits, bits);
    // An attribute whose bit was clear is not in the markup, so the fresh node must still hold its
    // default; a second fresh node supplies that value without fixing it here.
    const ksDrwMod defaults;
    EXPECT_EQ(back.Rop2, (bits & 1) != 0 ? 6 : defaults.Rop2);
    EXPECT_EQ(back.BkMode, (bits & 2) != 0 ? ksDrwMod::kBkTransparent : defaults.BkMode);
    EXPECT_EQ(back.BkColor, (bits & 4) != 0 ? viColor(0x00FFFF, -30) : defaults.BkColor);
  }
}

// ---- whole chains ----

TEST(StyleXml, FullChainRoundTrips) {
  kStyle head;
  BuildFullChain(head);
  const std::wstring text = WriteShapeStyle(head);
  // Written: core, then line, fill, text and draw mode.
  const std::size_t core = text.find(L"<StyleCore>");
  const std::size_t line = text.find(L"<StyleLine>");
  const std::size_t fill = text.find(L"<StyleFill>");
  const std::size_t body = text.find(L"<StyleText>");
  const std::size_t mode = text.find(L"<StyleRiraMode>");
  // Only the last position needs a check against npos. npos is the largest value of its type, so
  // if an earlier element were missing, one of the strict comparisons below would fail.
  ASSERT_NE(mode, std::wstring::npos);
  EXPECT_LT(core, line);
  EXPECT_LT(line, fill);
  EXPECT_LT(fill, body);
  EXPECT_LT(body, mode);
  EXPECT_NE(text.find(L"<LineWeightLu>30</LineWeightLu>"), std::wstring::npos);

  kStyle read;
  // The target already has a weight, a line pattern and a draw mode tracker of its own. The chain
  // check after the read then shows that reading replaces earlier nodes: there are exactly four,
  // none twice.
  read.SetLineWeight(5);
  read.SetLinePattern(3);
  read.EnsureRiraTracker();
  ASSERT_TRUE(ReadShapeStyle(read, text));
  // The order follows the chain and not the document, where line comes before fill. Reading has to
  // put the nodes back in this order whatever order it meets them in.
  EXPECT_EQ(ChainClasses(read), (std::vector<std::string>{"fill", "line", "text", "mode"}));
  EXPECT_EQ(read.LineWeightLu, 30);
  EXPECT_EQ(read.IncludeBits, head.IncludeBits);
  EXPECT_EQ(read.FlagBits, head.FlagBits);
  EXPECT_EQ(read.Profile, L"Heavy & <bold>");

  const ksLn* readLine = read.Qry_Line();
  const ksLn* wroteLine = head.Qry_Line();
  // ASSERT and not EXPECT, because the checks below go through the pointer. The pointer belongs to
  // the chain and is valid only as long as the head keeps that node.
  ASSERT_NE(readLine, nullptr);
  EXPECT_EQ(readLine->IncludeBits, wroteLine->IncludeBits);
  EXPECT_EQ(readLine->FlagBits, 0x40);
  EXPECT_EQ(readLine->LineColor, viColor(0x102030, -20));
  EXPECT_EQ(readLine->Pattern, wroteLine->Pattern);
  EXPECT_EQ(readLine->Dash, 40);
  EXPECT_EQ(readLine->Gap, 15);

  const ksFill* readFill = read.Qry_Fill();
  ASSERT_NE(readFill, nullptr);
  EXPECT_EQ(readFill->Pattern, ksFill::kBlendRadial);
  EXPECT_EQ(readFill->ColorList, head.Qry_Fill()->ColorList);
  EXPECT_EQ(readFill->PlacementList, head.Qry_Fill()->PlacementList);
  EXPECT_EQ(readFill->Profile, L"gradient");

  const ksText* readText = read.Qry_Text();
  const ksText* wroteText = head.Qry_Text();
  ASSERT_NE(readText, nullptr);
  EXPECT_EQ(readText->IncludeBits, ksText::kIncludeAll);
  EXPECT_EQ(readText->Font, SampleFont());
  EXPECT_EQ(readText->TextColor, wroteText->TextColor);
  EXPECT_EQ(readText->BkColor, viColor(viColor::kNone, 0));
  EXPECT_EQ(readText->AlignHorz, ksText::kAlignCentre);
  EXPECT_EQ(readText->AlignVert, ksText::kAlignBottom);
  EXPECT_EQ(readText->MarginPts, -20);
  EXPECT_EQ(readText->Constraints, 4);
  EXPECT_EQ(readText->TheText, wroteText->TheText);

  const ksDrwMod* readMode = read.Qry_RiraMode();
  ASSERT_NE(readMode, nullptr);
  EXPECT_EQ(readMode->IncludeBits, 7);
  EXPECT_EQ(readMode->Rop2, 7);
  EXPECT_EQ(readMode->BkMode, ksDrwMod::kBkTransparent);
  EXPECT_EQ(readMode->BkColor, viColor(0x00FFFF, 10));

  // Written again it gives the same document.
  EXPECT_EQ(WriteShapeStyle(read), text);
}

TEST(StyleXml, WrittenChainIsWellFormedForAnOutsideReader) {
  PYR_REQUIRE_TOOL(xmllint, "xmllint");
  kStyle head;
  BuildFullChain(head);
  // The document is kept here instead of calling WriteShapeStyle, which returns only text, because
  // saving to a file goes through the document.
  fw::XmlDocument document;
  XmlExchangeContext context(document);
  ASSERT_TRUE(head.XmlExchangeShapeStyle(context, true));
  const test::TempTree tree;
  // The saving call takes a wide path and the lint helper a narrow one, so the same file is named
  // twice; the two names have to be changed together.
  const std::wstring path = tree.Path("style.xml");
  ASSERT_TRUE(document.Save(path));
  EXPECT_TRUE(test::XmlLintAccepts(tree.Root().string() + "/style.xml"));
}

TEST(StyleXml, ReadingRebuildsTheChainInItsOwnOrder) {
  // Nodes in any order, unknown elements between them, the core last.
  const std::wstring text =
      L"<ShapeStyle><Extra>1</Extra>"
      L"<StyleRiraMode><BaseStyle><IncludeBits>1</IncludeBits></BaseStyle><Rop2>9</Rop2>"
      L"</StyleRiraMode>"
      L"<StyleText><TheText>hi</TheText></StyleText>"
      L"<StyleLine><Pattern>2</Pattern></StyleLine>"
      L"<StyleFill><Pattern>1</Pattern><ColorList><Color Key=\"0\"><Color>#0000FF</Color>"
      L"</Color></ColorList></StyleFill>"
      L"<StyleCore><LineWeightLu>12</LineWeightLu><Version>2</Version>"
      L"<BaseStyle><FlagBits>4</FlagBits><Profile>x</Profile><IncludeBits>1</IncludeBits>"
      L"</BaseStyle></StyleCore></ShapeStyle>";
  kStyle read;
  ASSERT_TRUE(ReadShapeStyle(read, text));
  // The document has draw mode, text, line, fill, so nearly the reverse of the expected chain; the
  // result can't come from appending nodes as they are found.
  EXPECT_EQ(ChainClasses(read), (std::vector<std::string>{"fill", "line", "text", "mode"}));
  EXPECT_EQ(read.LineWeightLu, 12);
  EXPECT_EQ(read.IncludeBits, kStyle::kIncludeLineWeight);
  EXPECT_EQ(read.FlagBits, kStyle::kFlagFillFollowsParent);
  EXPECT_EQ(read.Profile, L"x");
  viColor color;
  // The query reports whether a colour was found and delivers it through its argument, so the
  // value may only be checked after a true result. "#0000FF" is blue, which lies in the high byte:
  // 0xFF0000.
  ASSERT_TRUE(read.Qry_FillColor(color));
  EXPECT_EQ(color, viColor(0xFF0000, 0));
  std::uint16_t pattern = 0;
  ASSERT_TRUE(read.Qry_LinePattern(pattern));
  EXPECT_EQ(pattern, 2);
  EXPECT_EQ(read.Qry_Text()->TheText, L"hi");
  EXPECT_EQ(read.Qry_RiraMode()->Rop2, 9);
}

// After the nodes are read, a line or fill colour of none is turned into flags on the head. A line
// without colour sets only its flag, while a missing fill also sets the include bit for the fill;
// visible colours set neither.
TEST(StyleXml, ReadingAppliesTheNoneColoursToTheHead) {
  const struct {
    const wchar_t* nodes;
    std::uint8_t flags;
    std::uint8_t include;
  } cases[] = {
      {L"", 0, 0},
      {L"<StyleLine><LineColor><Color>TRANSPARENT</Color></LineColor></StyleLine>",
       kStyle::kFlagNoLine, 0},
      {L"<StyleLine><LineColor><Color>#FF0000</Color></LineColor></StyleLine>", 0, 0},
      // Pattern 0 without colours reads as no fill.
      {L"<StyleFill><Pattern>0</Pattern></StyleFill>", kStyle::kFlagNoFill, kStyle::kIncludeFill},
      {L"<StyleFill><Pattern>1</Pattern><ColorList><Color Key=\"0\"><Color>TRANSPARENT</Color>"
       L"</Color></ColorList></StyleFill>",
       kStyle::kFlagNoFill, kStyle::kIncludeFill},
      {L"<StyleFill><Pattern>1</Pattern><ColorList><Color Key=\"0\"><Color>#00FF00</Color>"
       L"</Color></ColorList></StyleFill>",
       0, 0},
  };
  for (const auto& c : cases) {
    kStyle read;
    // All bits start set. The empty core clears them, so whatever is left afterwards was derived
    // from the nodes and neither inherited nor read.
    read.FlagBits = 0xFF;
    read.IncludeBits = 0xFF;
    ASSERT_TRUE(ReadShapeStyle(
        read, L"<ShapeStyle><StyleCore/>" + std::wstring(c.nodes) + L"</ShapeStyle>"));
    EXPECT_EQ(read.FlagBits, c.flags) << c.nodes;
    EXPECT_EQ(read.IncludeBits, c.include) << c.nodes;
  }
  // The line colour stays none and set after its reapplication.
  kStyle read;
  ASSERT_TRUE(ReadShapeStyle(read,
                             L"<ShapeStyle><StyleLine><LineColor><Color>TRANSPARENT"
                             L"</Color></LineColor></StyleLine></ShapeStyle>"));
  viColor line;
  // Marking the head as having no line must not remove the colour from the line node: the query
  // still finds it, and finds it as none.
  ASSERT_TRUE(read.Qry_LineColor(line));
  EXPECT_EQ(line.Color, viColor::kNone);
  EXPECT_EQ(read.Qry_LineWeight(), 0);
}

TEST(StyleXml, MissingStructuralElements) {
  // A document with another root is refused before anything changes. Comparing the written text
  // before and after covers the head and every node at once.
  kStyle untouched;
  BuildFullChain(untouched);
  const std::wstring before = WriteShapeStyle(untouched);
  EXPECT_FALSE(ReadShapeStyle(untouched, L"<Other><StyleCore/></Other>"));
  EXPECT_EQ(WriteShapeStyle(untouched), before);

  // Without a core: the head is cleared, its weight kept; the nodes are still read.
  kStyle noCore;
  // Starts from a complete chain, so that the cleared bits and profile, the single remaining node
  // and the weight of 30 can each be traced to the read. The weight stays in its field although
  // its include bit is now 0.
  BuildFullChain(noCore);
  ASSERT_TRUE(ReadShapeStyle(noCore,
                             L"<ShapeStyle><StyleLine><Pattern>1</Pattern></StyleLine>"
                             L"</ShapeStyle>"));
  EXPECT_EQ(noCore.IncludeBits, 0);
  EXPECT_EQ(noCore.FlagBits, 0);
  EXPECT_EQ(noCore.Profile, L"");
  EXPECT_EQ(noCore.LineWeightLu, 30);
  // The fill, text and draw mode nodes are gone because the document did not mention them: the
  // chain is rebuilt even when the core is missing.
  EXPECT_EQ(ChainClasses(noCore), (std::vector<std::string>{"line"}));

  // A node without its BaseStyle reads zero bits and an empty profile.
  ksFill fill;
  // Both values must be overwritten. Flags and profile live in the base element, and its absence
  // resets them while the node itself still counts as found.
  fill.FlagBits = 3;
  fill.Profile = L"old";
  ReadFrom(L"<StyleFill><Pattern>1</Pattern></StyleFill>",
           [&](XmlExchangeContext& x) { EXPECT_TRUE(fill.XmlExchange(x, false)); });
  EXPECT_EQ(fill.FlagBits, 0);
  EXPECT_EQ(fill.Profile, L"");
}

TEST(StyleXml, EmptyChainWritesOnlyTheCore) {
  kStyle head;
  fw::XmlDocument document;
  XmlExchangeContext context(document);
  ASSERT_TRUE(head.XmlExchangeShapeStyle(context, true));
  // The core carries no line weight element, because the weight is written only when its include
  // bit is set. An empty profile is still written, as a self-closed element.
  EXPECT_EQ(Compact(document),
            L"<ShapeStyle><StyleCore><Version>2</Version><BaseStyle><Version>2</Version>"
            L"<IncludeBits>0</IncludeBits><FlagBits>0</FlagBits><Profile/></BaseStyle>"
            L"</StyleCore></ShapeStyle>");
}

// ---- fill documents ----

TEST(StyleFillDocument, TextRoundTripsAndBadTextsChangeNothing) {
  kStyle head;
  BuildFullChain(head);
  // The reference points into the chain, so the head must stay alive and keep its fill node for
  // the rest of the test.
  ksFill& fill = *head.Qry_Fill();
  const std::wstring text = WriteStyleFillText(fill);
  // Searching backwards from position 0 can match only at the start, so this checks that the text
  // begins with the fill element, with no XML declaration in front.
  EXPECT_EQ(text.rfind(L"<StyleFill>", 0), 0U) << text;

  ksFill back;
  // An extra key that the text does not contain; the equal colour lists below prove that it was
  // removed.
  back.ColorAt(77) = viColor(1, 1);
  ASSERT_TRUE(ReadStyleFillText(back, text));
  EXPECT_EQ(back.Pattern, fill.Pattern);
  EXPECT_EQ(back.ColorList, fill.ColorList);
  EXPECT_EQ(back.PlacementList, fill.PlacementList);
  EXPECT_EQ(WriteStyleFillText(back), text);

  // Empty text, text without markup, an element that is never closed, and well-formed XML with the
  // wrong root. The last one has a fill element inside, which must not be picked up from the
  // deeper level.
  const wchar_t* refused[] = {L"", L"not xml", L"<StyleFill>", L"<Other><StyleFill/></Other>"};
  for (const wchar_t* bad : refused) {
    ksFill kept;
    kept.ColorAt(5) = viColor(0x42, 0);
    // Kept as a copy so that a read which empties the map before noticing the bad text is caught.
    const ksFill::ColorMap before = kept.ColorList;
    EXPECT_FALSE(ReadStyleFillText(kept, bad)) << bad;
    EXPECT_EQ(kept.ColorList, before) << bad;
  }
}

TEST(StyleFillDocument, ProfileWithoutColoursEmptiesTheMap) {
  fw::XmlDocument profile;
  ASSERT_TRUE(
      profile.SetDoc(L"<?xml version=\"1.0\"?>\r\n<StyleFill><Version>3</Version>"
                     L"<Pattern>1</Pattern></StyleFill>"));
  ksFill fill;
  // Gives the map an entry, so that being empty afterwards is a result of the read. A profile
  // without a colour list means no colours, not "keep the present ones".
  fill.ColorAt(ksFill::kKeyFill) = viColor(0xFFFFFF, 0);
  profile.FindElem();  // a position the reader does not rely on
  ASSERT_TRUE(ReadStyleFillDocument(fill, profile));
  EXPECT_TRUE(fill.ColorList.empty());
  // The pattern was read from the same document, which shows that the empty map is not the sign of
  // a read that stopped early.
  EXPECT_EQ(fill.Pattern, ksFill::kSolid);
}

}  // namespace
}  // namespace model_style_style_xml_test
