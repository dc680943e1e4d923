// The text node: records of every schema and font format, the rules that drop the layout cache,
// the cache reuse rule, margins, scaling, copying, the default label font and point texts.
#include "model/style/StyleText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fw/core/ArchiveException.h"
#include "fw/core/Profile.h"
#include "model/style/Style.h"
#include "settings/KVSettings.h"
#include "model/style/StyleRecordBytes.h"
#include "support/TempTree.h"

namespace model_style_style_text_test {
namespace {

using styletest::Bytes;
using styletest::Load;
using styletest::LoadError;
using styletest::RecordBytes;
using styletest::Store;

// The values that vary between the records; AddFontNumbers writes the remaining font fields as
// constants.
struct FontSpec {
  std::int32_t height;
  std::int32_t weight;
  std::uint8_t italic;
  std::uint8_t charSet;
  std::string_view face;  // bytes of the face (ANSI for the old formats)
};

// Writes five 32-bit numbers and eight bytes, 28 bytes in all. With 32 characters of two bytes
// that makes the 92-byte font, with 32 single bytes the 60-byte one. The constants differ from one
// another, so a field read from its neighbour's place shows up.
void AddFontNumbers(RecordBytes& record, const FontSpec& font) {
  record.I32(font.height).I32(0).I32(0).I32(0).I32(font.weight);
  record.U8(font.italic).U8(0).U8(0).U8(font.charSet).U8(3).U8(2).U8(1).U8(0x22);
}

// The 92-byte font of format 2 (the face given as Latin-1 characters).
void AddFont(RecordBytes& record, const FontSpec& font) {
  AddFontNumbers(record, font);
  for (std::size_t i = 0; i < 32; ++i) {
    // The cast keeps a byte above 0x7F from being sign-extended where char is signed: 0xE9 must
    // become 0x00E9, not 0xFFE9. Unused places are filled with zeros; a face of 32 characters
    // leaves no terminator.
    record.U16(i < font.face.size() ? static_cast<std::uint8_t>(font.face[i]) : 0);
  }
}

// The 60-byte font of formats 0 and 1.
void AddOldFont(RecordBytes& record, const FontSpec& font) {
  AddFontNumbers(record, font);
  for (std::size_t i = 0; i < 32; ++i) {
    record.U8(i < font.face.size() ? static_cast<std::uint8_t>(font.face[i]) : 0);
  }
}

fw::LogFont MakeFont(std::int32_t height, std::wstring_view face) {
  fw::LogFont font;
  font.height = height;
  font.charSet = 1;
  // copy adds no terminator, so the name ends at the zeros that follow it in the array. The face
  // must be shorter than the array.
  face.copy(font.faceName, face.size());
  return font;
}

// Gives the node a made-up layout without drawing. The mode is taken from the node's current
// Constraints, so a test that wants a mismatch changes Constraints afterwards.
void GiveCache(ksText& text, std::int32_t width = 1000) {
  text.LayoutCache = std::make_unique<ksText::TextLayoutCache>();
  text.LayoutCache->width = width;
  text.LayoutCache->mode = text.Constraints;
  text.LayoutCache->referenceCx = 300;
  text.LayoutCache->referenceCy = 40;
  text.LayoutCache->lines = {L"one", L"two"};
}

// ---- records ----

Bytes CurrentRecord() {
  RecordBytes record;
  // Schema 4 with font format 2, the form that Store writes.
  record.U8(4).U8(2);
  AddFont(record, {-240, 700, 1, 1, "Arial"});
  // The text list is a 32-bit count followed by that many strings.
  record.Text16("Hello\rWorld").U32(2).Text16("first").Text16("second");
  record.Color(0x0000FF, 20, 1).Color(-1);
  // Horizontal alignment, vertical alignment, margin and constraints, in this order, before the
  // base record.
  record.U8(1).U8(2).I16(-15).U8(0);
  record.Base(ksText::kIncludeFont | ksText::kIncludeTextColor, 0);
  return record.bytes;
}

TEST(StyleTextRecord, CurrentSchemaReadsAndWritesBackByteForByte) {
  const Bytes record = CurrentRecord();
  ksText text;
  // A cache from before the load would describe the old text, so Load has to drop it; the check is
  // below.
  GiveCache(text);
  Load(text, record);
  EXPECT_EQ(text.Font.height, -240);
  EXPECT_EQ(text.Font.weight, 700);
  EXPECT_EQ(text.Font.italic, 1);
  EXPECT_EQ(text.Font.quality, 1);
  EXPECT_EQ(text.Font.pitchAndFamily, 0x22);
  EXPECT_EQ(std::wstring(text.Font.faceName), L"Arial");
  EXPECT_EQ(text.TheText, L"Hello\rWorld");
  EXPECT_EQ(text.TextList, (std::vector<std::wstring>{L"first", L"second"}));
  EXPECT_EQ(text.TextColor.Color, 0x0000FF);
  EXPECT_EQ(text.TextColor.Brightness, 20);
  EXPECT_EQ(text.TextColor.Flags, 1);
  EXPECT_EQ(text.BkColor.Color, -1);
  EXPECT_EQ(text.AlignHorz, 1);
  EXPECT_EQ(text.AlignVert, 2);
  EXPECT_EQ(text.MarginPts, -15);
  EXPECT_EQ(text.Constraints, 0);
  EXPECT_EQ(text.IncludeBits, ksText::kIncludeFont | ksText::kIncludeTextColor);
  EXPECT_EQ(text.LayoutCache, nullptr);
  // The byte comparison also covers the fields that are not checked one by one above, such as the
  // remaining font numbers.
  EXPECT_EQ(Store(text), record);
}

TEST(StyleTextRecord, OlderSchemasAreReadAndWrittenInTheCurrentForm) {
  // The same node in the current form: colours without brightness, no text list.
  const auto current = [](std::uint8_t constraints) {
    RecordBytes record;
    record.U8(4).U8(2);
    // The character set is 1 here although the records below hold 0: loading turns it into 1, for
    // the wide font format as well.
    AddFont(record, {200, 400, 0, 1, "Caf\xE9"});
    record.Text16("x").U32(0).Color(0x00FF00).Color(0xFFFFFF);
    record.U8(2).U8(1).I16(3).U8(constraints).Base(0, 0);
    return record.bytes;
  };
  struct Case {
    const char* name;
    std::uint8_t schema;
    std::uint8_t fontFormat;
    bool hasConstraints;
    bool colorRecords;
  };
  // The constraints byte exists from schema 2 on, colour records from schema 3 and the text list
  // in schema 4. The font format is a separate byte, so schema 3 may come with either kind of
  // font.
  const Case cases[] = {
      {"schema 1", 1, 0, false, false},
      {"schema 2", 2, 1, true, false},
      {"schema 3", 3, 2, true, true},
      {"schema 3 with an ANSI font", 3, 1, true, true},
  };
  for (const Case& c : cases) {
    RecordBytes record;
    record.U8(c.schema).U8(c.fontFormat);
    const FontSpec font{200, 400, 0, 0, "Caf\xE9"};  // ANSI character set
    if (c.fontFormat == 2) {
      AddFont(record, font);
    } else {
      AddOldFont(record, font);
    }
    record.Text16("x");
    if (c.colorRecords) {
      record.Color(0x00FF00).Color(0xFFFFFF);
    } else {
      record.I32(0x00FF00).I32(0xFFFFFF);
    }
    record.U8(2).U8(1).I16(3);
    if (c.hasConstraints) record.U8(5);
    record.Base(0, 0);

    ksText text;
    // The record has no text list, and up to schema 2 no brightness either. These leftovers show
    // that loading resets what a record lacks and does not keep the old value.
    text.TextList = {L"stale"};
    text.TextColor.Brightness = 50;
    Load(text, record.bytes);
    EXPECT_EQ(std::wstring(text.Font.faceName), L"Caf\u00E9") << c.name;
    EXPECT_EQ(text.Font.charSet, 1) << c.name;
    EXPECT_TRUE(text.TextList.empty()) << c.name;
    EXPECT_EQ(text.TextColor, viColor(0x00FF00, 0)) << c.name;
    EXPECT_EQ(text.BkColor, viColor(0xFFFFFF, 0)) << c.name;
    // Schema 1 has no constraints byte, so the default 2 applies; the later ones keep the 5 that
    // was stored.
    const std::uint8_t constraints = c.hasConstraints ? 5 : 2;
    EXPECT_EQ(text.Constraints, constraints) << c.name;
    EXPECT_EQ(Store(text), current(constraints)) << c.name;
  }
}

TEST(StyleTextRecord, ALongFaceNameIsCutToThirtyOneCharacters) {
  RecordBytes record;
  record.U8(4).U8(2);
  // The 32 characters fill the whole array. Loading gives up the last one, the f, to make room for
  // the terminator.
  AddFont(record, {-240, 400, 0, 1, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef"});  // 32, no terminator
  record.Text16("").U32(0).Color(0).Color(-1).U8(0).U8(0).I16(3).U8(2).Base(0, 0);
  ksText text;
  Load(text, record.bytes);
  EXPECT_EQ(std::wstring(text.Font.faceName), L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcde");
}

TEST(StyleTextRecord, BadRecordsAreArchiveErrors) {
  // Starts a record that is valid up to and including the font, so a case can spoil a single thing
  // after it or in the two header bytes.
  const auto withHeader = [](std::uint8_t schema, std::uint8_t format) {
    RecordBytes record;
    record.U8(schema).U8(format);
    AddFont(record, {-240, 400, 0, 1, "Arial"});
    return record;
  };
  struct Case {
    const char* name;
    Bytes bytes;
    fw::ArchiveException::Cause cause;
  };
  // The list that claims 0xFFFFFFFF strings but holds one has to end with an end-of-file error
  // when the data runs out. The last case stops after the first number of the font.
  const Case cases[] = {
      {"schema 5", withHeader(5, 2).Text16("").U32(0).bytes, fw::ArchiveException::kBadSchema},
      {"font format 3", withHeader(4, 3).bytes, fw::ArchiveException::kBadSchema},
      {"text list longer than the data",
       withHeader(4, 2).Text16("a").U32(0xFFFFFFFF).Text16("b").bytes,
       fw::ArchiveException::kEndOfFile},
      {"cut in the font", RecordBytes().U8(4).U8(2).I32(-240).bytes,
       fw::ArchiveException::kEndOfFile},
  };
  // LoadError gives kNone when a record loads, so a bad record that is accepted fails here as
  // well.
  for (const Case& c : cases) EXPECT_EQ(LoadError<ksText>(c.bytes), c.cause) << c.name;
}

// ---- cache ----

TEST(StyleText, SetTextKeepsTheCacheOnlyForTheSameText) {
  ksText text;
  text.SetText(L"Label");
  // The cache is given after the first SetText, which would have dropped it because the text
  // changed.
  GiveCache(text);
  text.SetText(L"Label");
  EXPECT_NE(text.LayoutCache, nullptr);
  // The comparison is case-sensitive, so a different first letter counts as a new text.
  text.SetText(L"label");
  EXPECT_EQ(text.LayoutCache, nullptr);
  EXPECT_EQ(text.TheText, L"label");
}

TEST(StyleText, ChangesOfLayoutInputsDropTheCache) {
  struct Case {
    const char* name;
    void (*change)(ksText&);
    bool drops;
  };
  // Scaling by 1.0 drops the cache even though no height changes. Colours do not influence where
  // lines break or how large they are, so they keep it.
  const Case cases[] = {
      {"font", [](ksText& t) { t.SetFont(MakeFont(-200, L"Arial")); }, true},
      {"horizontal alignment", [](ksText& t) { t.SetAlignHorz(2); }, true},
      {"vertical alignment", [](ksText& t) { t.SetAlignVert(1); }, true},
      {"scale", [](ksText& t) { t.Scale(1.0); }, true},
      {"shape changed", [](ksText& t) { t.Ntfy_changed(); }, true},
      {"free", [](ksText& t) { t.FreeLayout(); }, true},
      {"text colour", [](ksText& t) { t.SetTextColor(viColor(0xFF, 0)); }, false},
      {"background", [](ksText& t) { t.SetTextBkColor(viColor(0xFF, 0)); }, false},
  };
  for (const Case& c : cases) {
    ksText text;
    // Given to a new node in every pass, so a drop by one case cannot hide the result of the next.
    GiveCache(text);
    c.change(text);
    EXPECT_EQ(text.LayoutCache == nullptr, c.drops) << c.name;
  }
}

TEST(StyleText, CachedLayoutIsReusedOnlyForTheSameWidthModeAndFont) {
  struct Case {
    const char* name;
    std::int32_t width;
    std::int32_t referenceCx;
    std::int32_t referenceCy;
    std::uint8_t constraints;
    bool reused;
  };
  // The first row repeats the numbers of GiveCache together with the default constraints 2; the
  // others differ from it in one value.
  const Case cases[] = {
      {"same", 1000, 300, 40, 2, true},
      {"width one more", 1001, 300, 40, 2, false},
      {"other font extent", 1000, 301, 40, 2, false},
      {"other font height", 1000, 300, 41, 2, false},
      {"other mode", 1000, 300, 40, 1, false},
  };
  for (const Case& c : cases) {
    ksText text;
    GiveCache(text);
    // Set after GiveCache, which has recorded mode 2, so the row with 1 really differs from the
    // cached mode.
    text.Constraints = c.constraints;
    EXPECT_EQ(text.FindCachedLayout(c.width, c.referenceCx, c.referenceCy) != nullptr, c.reused)
        << c.name;
  }
  ksText noLines;
  GiveCache(noLines);
  // A cache without lines counts as no layout, even when its width, mode and reference extent
  // match.
  noLines.LayoutCache->lines.clear();
  EXPECT_EQ(noLines.FindCachedLayout(1000, 300, 40), nullptr);
  ksText none;
  // Without a cache the answer is null, also when the arguments are zeros.
  EXPECT_EQ(none.FindCachedLayout(0, 0, 0), nullptr);
}

// ---- margins and scaling ----

TEST(StyleText, MarginRule) {
  struct Case {
    std::int16_t marginPts;
    std::int32_t heightOfA;
    LRect expected;
  };
  // The size of a positive margin does not matter: 7 gives the same 20 and 10 percent as 3. For a
  // height of 55 that is 11 at the sides and 5.5, cut to 5, at top and bottom. A negative one is a
  // percentage itself: 33 percent of 10 is 3.3, cut to 3.
  const Case cases[] = {
      {3, 100, {20, 990, 1980, 10}}, {-15, 100, {15, 985, 1985, 15}},
      {0, 100, {0, 1000, 2000, 0}},  {7, 55, {11, 995, 1989, 5}},  // 11.0 and 5.5 truncate
      {-33, 10, {3, 997, 1997, 3}},
  };
  for (const Case& c : cases) {
    ksText text;
    text.MarginPts = c.marginPts;
    LRect rect{0, 1000, 2000, 0};
    text.ApplyMargins(rect, c.heightOfA);
    EXPECT_EQ(rect, c.expected) << c.marginPts << " " << c.heightOfA;
  }
}

TEST(StyleText, ScaleChangesOnlyLogicalFontHeights) {
  struct Case {
    std::int32_t height;
    double factor;
    std::int32_t expected;
  };
  // Positive heights are multiplied by the absolute factor and the fraction is cut: 15 * 1.5 =
  // 22.5 becomes 22, and 100 * -0.5 gives 50. Negative heights are left as they are.
  const Case cases[] = {
      {150, 2.0, 300}, {-240, 2.0, -240},  // paper heights stay
      {15, 1.5, 22},                       // halves toward zero
      {100, -0.5, 50},                     // the absolute value
      {0, 3.0, 0},
  };
  for (const Case& c : cases) {
    ksText text;
    text.Font.height = c.height;
    text.Scale(c.factor);
    EXPECT_EQ(text.Font.height, c.expected) << c.height << " x " << c.factor;
  }
}

// ---- construction and copying ----

TEST(StyleText, ConstructionDefaults) {
  ksText text;
  EXPECT_TRUE(text.TheText.empty());
  EXPECT_EQ(text.Font.height, -240);
  EXPECT_EQ(text.Font.charSet, 1);
  EXPECT_EQ(text.TextColor, viColor(0, 0));
  EXPECT_EQ(text.BkColor.Color, -1);
  EXPECT_EQ(text.AlignHorz, 0);
  EXPECT_EQ(text.AlignVert, 0);
  EXPECT_EQ(text.MarginPts, 3);
  EXPECT_EQ(text.Constraints, 2);
  EXPECT_EQ(text.IncludeBits, 0);
  EXPECT_EQ(text.LayoutCache, nullptr);
  // A text node asked for its text node answers with itself.
  EXPECT_EQ(text.Qry_Text(), &text);

  const ksText placed(MakeFont(90, L"Courier New"), 2, 1);
  EXPECT_EQ(placed.Font.height, 90);
  EXPECT_EQ(std::wstring(placed.Font.faceName), L"Courier New");
  EXPECT_EQ(placed.AlignHorz, 2);
  EXPECT_EQ(placed.AlignVert, 1);
  // Passing font and alignments to the constructor does not mark them as set; the setters do that.
  EXPECT_EQ(placed.IncludeBits, 0);
  EXPECT_EQ(placed.MarginPts, 3);
}

TEST(StyleText, CopyIntoCopiesSetAttributesAndAlwaysTextMarginAndMode) {
  ksText source;
  // SetText, SetFont and SetAlignVert go through setters, and the last two also set their include
  // bits. The direct assignments below set none, and CopyInto goes by those bits.
  source.SetText(L"Door");
  source.SetFont(MakeFont(-300, L"Times New Roman"));
  source.SetAlignVert(2);
  source.AlignHorz = 2;                 // not set: stays behind
  source.TextColor = viColor(0xFF, 0);  // not set
  source.MarginPts = -20;
  source.Constraints = 0;
  source.TextList = {L"kept here"};

  ksText target;
  target.SetTextBkColor(viColor(0x00FF00, 0));
  GiveCache(target);
  // The return value is the margin that was copied.
  EXPECT_EQ(source.CopyInto(target), -20);
  EXPECT_EQ(target.TheText, L"Door");
  EXPECT_EQ(target.Font.height, -300);
  EXPECT_EQ(target.AlignVert, 2);
  EXPECT_EQ(target.AlignHorz, 0);
  EXPECT_EQ(target.TextColor, viColor(0, 0));
  // The background was set on the target but not on the source, so the target's own colour and its
  // include bit survive.
  EXPECT_EQ(target.BkColor.Color, 0x00FF00);
  EXPECT_EQ(target.MarginPts, -20);
  EXPECT_EQ(target.Constraints, 0);
  // The target ends with the union of both nodes' bits: font and vertical alignment from the
  // source, background from itself.
  EXPECT_EQ(target.IncludeBits,
            ksText::kIncludeFont | ksText::kIncludeAlignVert | ksText::kIncludeBkColor);
  EXPECT_TRUE(target.TextList.empty());
  EXPECT_EQ(target.LayoutCache, nullptr);

  // The copy constructor follows the same rule: it takes over the bits that are set and leaves the
  // text list behind.
  const ksText copy(source);
  EXPECT_EQ(copy.TheText, L"Door");
  EXPECT_EQ(copy.IncludeBits, ksText::kIncludeFont | ksText::kIncludeAlignVert);
  EXPECT_TRUE(copy.TextList.empty());
}

TEST(StyleText, CopyToAddsATextNodeToTheTarget) {
  kStyle source;
  ksText* text = source.GetOrAddText(MakeFont(-200, L"Arial"), 1, 1);
  text->SetText(L"North");
  text->SetTextColor(viColor(0xFF, 10));
  kStyle target;
  source.CopyTo(target);
  ksText* copy = target.Qry_Text();
  ASSERT_NE(copy, nullptr);
  // The target must get a node of its own; sharing the source's node would let a change to one
  // style show in the other.
  ASSERT_NE(copy, text);
  EXPECT_EQ(copy->TheText, L"North");
  EXPECT_EQ(copy->TextColor, viColor(0xFF, 10));
  EXPECT_EQ(copy->Font.height, -200);
  EXPECT_EQ(copy->AlignHorz, 1);
}

// ---- default font and point texts ----

class DefaultLabelFontTest : public ::testing::Test {
 protected:
  // The path is set before the settings are constructed, so that they belong to the new content.
  // May be called repeatedly; the previous settings are then replaced.
  void UseProfile(const std::string& content) {
    fw::Profile::SetPath(tree_.WriteFile("app.ini", content));
    settings_ = std::make_unique<CKVSettings>();
  }

  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
};

TEST_F(DefaultLabelFontTest, FaceComesFromTheSettingInFull) {
  struct Case {
    const char* profile;
    std::wstring face;
  };
  // Without the key the face falls back to Arial. The last name has 36 characters, of which 26
  // letters and 5 digits remain.
  const Case cases[] = {
      {"[Other]\nKey=1\n", L"Arial"},
      {"[Fonts]\nTypeFaceShapes=Liberation Sans Narrow\n", L"Liberation Sans Narrow"},
      {"[Fonts]\nTypeFaceShapes=ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\n",
       L"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234"},  // 31 characters and the terminator
  };
  for (const Case& c : cases) {
    UseProfile(c.profile);
    fw::LogFont font;
    // A leftover weight shows that InitDefaultLogFont resets the whole font and not just face,
    // height and character set.
    font.weight = 700;
    InitDefaultLogFont(font);
    EXPECT_EQ(std::wstring(font.faceName), c.face) << c.profile;
    EXPECT_EQ(font.height, -240);
    EXPECT_EQ(font.charSet, 1);
    EXPECT_EQ(font.weight, 0);
  }
}

TEST(StyleText, FormatTwipsAsPoints) {
  struct Case {
    std::int32_t twips;
    const wchar_t* text;
  };
  // A point is 20 twips, the sign is dropped and a zero decimal is left out. 241 / 20 = 12.05 is
  // stored as a double slightly above that and gives 12.1, while 259 / 20 = 12.95 is stored
  // slightly below and gives 12.9. The last value is the smallest 32-bit integer, whose absolute
  // value does not fit 32 signed bits; it is written as a difference because its literal would not
  // fit either.
  const Case cases[] = {
      {240, L"12"},  {250, L"12.5"}, {-250, L"12.5"}, {0, L"0"},
      {-240, L"12"}, {241, L"12.1"}, {259, L"12.9"},  {-2147483647 - 1, L"107374182.4"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatTwipsAsPoints(c.twips), c.text) << c.twips;
}

}  // namespace
}  // namespace model_style_style_text_test
