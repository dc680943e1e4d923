// The shape base's named broadcasts, form-row notices, overflow copies and saved row keys.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/cmd/BroadcastResources.h"
#include "foundation/TextRoutines.h"
#include "fw/core/XmlDocument.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/scale/Scale.h"
#include "model/shape/RowKey.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapePathCollector.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "model/xml/XmlExchange.h"

namespace model_shape_shape_broadcasts_test {
namespace {

// A rectangle that moves with Offset and copies itself with its attributes.
class kBcRect : public kShape {
 public:
  // A default shape starts at (0, 100, 100, 0), so its bottom edge is at 0 and, after a move,
  // bottom reads directly as the vertical shift.
  kBcRect() = default;
  explicit kBcRect(const LRect& rect) : bound(rect) {}

  LRect Qry_BoundRect() const override { return bound; }
  // Adds dx to left and right and dy to top and bottom, so size never changes. The vertical axis
  // points up: a negative dy lowers the shape, as in the insertion notice, where a delta of 300
  // gives a bottom of -300.
  void Offset(std::int32_t dx, std::int32_t dy) override {
    bound = {bound.left + dx, bound.top + dy, bound.right + dx, bound.bottom + dy};
  }
  // Returning null makes the shape refuse to be copied, which callers have to cope with. Otherwise
  // the rectangle goes through the constructor and the rest through CopyAttributes, which is how
  // the row key gets onto an overflow copy. The uncopyable mark is not carried over, so a copy can
  // itself be copied.
  std::unique_ptr<kShape> Clone(CloneContext*) const override {
    if (uncopyable) return nullptr;
    auto copy = std::make_unique<kBcRect>(bound);
    copy->CopyAttributes(*this);
    return copy;
  }

  // Order is left, top, right, bottom, with top greater than bottom because y grows upwards.
  LRect bound{0, 100, 100, 0};
  bool uncopyable = false;
};

// Gives the shape a text node and returns a reference into its style, so the reference must not
// outlive the shape. The height is written once more after the call, so it holds whether the node
// was newly made from the font or was there before.
ksText& AddText(kShape& shape, std::int32_t height) {
  fw::LogFont font;
  font.height = height;
  ksText* node = shape.GetStyle().GetOrAddText(font, 0, 0);
  node->Font.height = height;
  return *node;
}

// Leaving the payload out passes null, which lets the tests check that each command copes without
// resources as well as with them.
int Broadcast(kShape& shape, const wchar_t* name, const wchar_t* text,
              kBroadcastResources* payload = nullptr) {
  return shape.Ntfy_broadcast(name, text, payload);
}

// Fractions are cut, not rounded: 1.5 on 3 is 4.5 and gives 4, 0.35 on 10 gives 3. A growing
// factor still moves the height by at least one, so 1.04 on 10 gives 11 although 10.4 cuts to 10.
// Positive heights stop at 1, even for a factor of -1, and negative ones stop at -80: 1.5 on -40
// would be -60 and 0.5 on -100 would be -50, yet both give -80. The number is read from the start
// of the text, so " 1.5x" counts as 1.5.
TEST(ShapeBroadcast, TxtSizeScalesTheFontHeight) {
  const struct {
    const wchar_t* factor;
    std::int32_t height;
    std::int32_t expected;
  } cases[] = {
      {L"1.5", -200, -300}, {L"1.5", -40, -80},  {L"1.5", 3, 4},       {L"1.5", 1, 2},
      {L"0.1", 5, 1},       {L"2", -100, -200},  {L"0.5", 300, 150},   {L"0.5", -300, -150},
      {L" 1.5x", 10, 15},   {L"0.25", 10, 2},    {L"0.35", 10, 3},     {L"1.05", 10, 11},
      {L"-1", 10, 1},       {L"0.5", -100, -80}, {L"0.5", -200, -100}, {L"0.5", 10, 5},
      {L"1.04", 10, 11},    {L"0.01", 10, 1},
  };
  for (const auto& c : cases) {
    kBcRect shape;
    ksText& node = AddText(shape, c.height);
    // The cache is planted so that finding it null afterwards proves the command dropped it. A
    // layout kept from the old height would no longer match the font.
    node.LayoutCache = std::make_unique<ksText::TextLayoutCache>();
    Broadcast(shape, L"TxtSize", c.factor);
    EXPECT_EQ(node.Font.height, c.expected) << c.factor << L" on " << c.height;
    EXPECT_EQ(node.LayoutCache, nullptr) << c.factor << L" on " << c.height;
  }
}

// The name has to match exactly, with its case and without a trailing blank. Text that holds no
// number counts like "0", meaning no factor, whereas "-1" in the test above is a factor and is
// applied. When nothing is scaled the layout cache must survive too, so both are checked.
TEST(ShapeBroadcast, TxtSizeWithoutAFactorOrUnderAnotherNameDoesNothing) {
  const struct {
    const wchar_t* name;
    const wchar_t* text;
  } cases[] = {{L"TxtSize", L"abc"}, {L"TxtSize", L"0"}, {L"TxtSize", L""},
               {L"txtsize", L"2"},   {L"TXTSIZE", L"2"}, {L"TxtSize ", L"2"}};
  for (const auto& c : cases) {
    kBcRect shape;
    ksText& node = AddText(shape, 120);
    node.LayoutCache = std::make_unique<ksText::TextLayoutCache>();
    Broadcast(shape, c.name, c.text);
    EXPECT_EQ(node.Font.height, 120) << c.name << L"/" << c.text;
    EXPECT_NE(node.LayoutCache, nullptr) << c.name << L"/" << c.text;
  }
  // Scaling must not create a text node on a shape that has none.
  kBcRect withoutText;
  Broadcast(withoutText, L"TxtSize", L"2");
  EXPECT_EQ(withoutText.GetStyle().Qry_Text(), nullptr);
}

// What marks the background as the node's own is the include bit, not the colour value. The next
// tests start with a colour but without the bit, and there the broadcast replaces it.
TEST(ShapeBroadcast, TextBackgroundOfItsOwnIsKept) {
  kBcRect shape;
  ksText& node = AddText(shape, 120);
  node.SetTextBkColor(viColor(0x00FF00, 0));
  node.IncludeBits |= ksText::kIncludeBkColor;
  kBroadcastResources payload(nullptr, nullptr);
  // This text is a readable document that would turn the background black if the bit were clear,
  // so an unchanged green shows that the bit stopped it and not a failed parse.
  Broadcast(shape, L"TEXTBKCOLOR_UNINHERIT", L"<Color Color=\"255\"/>", &payload);
  EXPECT_EQ(node.BkColor, viColor(0x00FF00, 0));
  EXPECT_NE(node.IncludeBits & ksText::kIncludeBkColor, 0);
  EXPECT_EQ(payload.changed, 0);

  kBcRect withoutText;
  // The payload is reused on purpose: its count is still 0 from the first broadcast and has to
  // stay there when there is no text node to colour.
  Broadcast(withoutText, L"TEXTBKCOLOR_UNINHERIT", L"<Color Color=\"255\"/>", &payload);
  EXPECT_EQ(withoutText.GetStyle().Qry_Text(), nullptr);
  EXPECT_EQ(payload.changed, 0);
}

// The broadcast's text: a colour written as the element "color" of a document of its own.
std::wstring ColorDocument(const viColor& color) {
  // The document is built with the same exchange function that writes colours elsewhere, so the
  // round trip also covers the brightness and the flags and does not depend on hand-written
  // markup.
  fw::XmlDocument document;
  XmlExchangeContext context(document);
  viColor copy = color;
  XmlExchangeColorElement(context, true, L"color", copy);
  return document.GetDoc();
}

TEST(ShapeBroadcast, TextBackgroundIsTakenFromTheColourDocument) {
  // A brightness of -10 and a flag of 1 show that more than the RGB value travels through the
  // document.
  viColor flagged(0x0000FF, -10);
  flagged.Flags = 1;
  const struct {
    std::wstring text;
    viColor expected;
  } cases[] = {
      {ColorDocument(viColor(0x00FF00, 0)), viColor(0x00FF00, 0)},
      {ColorDocument(flagged), flagged},
      {ColorDocument(viColor(viColor::kNone, 0)), viColor(viColor::kNone, 0)},
      // Any name of the first element; missing children read as 0, the colour as black.
      {L"<c><Brightness>5</Brightness></c>", viColor(0, 5)},
      {L"<Color Color=\"255\"/>", viColor(0, 0)},
      // A colour text that is none of the forms keeps the start: not set.
      {L"<color><Color>green</Color></color>", viColor(viColor::kUnset, 0)},
  };
  for (const auto& c : cases) {
    kBcRect shape;
    ksText& node = AddText(shape, 120);
    // The starting colour is none of the listed results, so a command that did nothing would fail
    // the comparison. The include bit is left clear, which is what allows the broadcast to replace
    // the colour.
    node.BkColor = viColor(0x123456, 0);
    kBroadcastResources payload(nullptr, nullptr);
    Broadcast(shape, L"TEXTBKCOLOR_UNINHERIT", c.text.c_str(), &payload);
    EXPECT_EQ(node.BkColor, c.expected) << c.text;
    // Taking the colour also sets the include bit, and that bit is what makes the second broadcast
    // below a no-op. This holds even when the colour taken is "none" or "not set".
    EXPECT_NE(node.IncludeBits & ksText::kIncludeBkColor, 0) << c.text;
    EXPECT_EQ(payload.changed, 1) << c.text;

    // A second broadcast finds the colour set and changes nothing.
    kBroadcastResources again(nullptr, nullptr);
    Broadcast(shape, L"TEXTBKCOLOR_UNINHERIT", ColorDocument(viColor(0x999999, 0)).c_str(), &again);
    EXPECT_EQ(node.BkColor, c.expected) << c.text;
    EXPECT_EQ(again.changed, 0) << c.text;
  }

  // Without a payload the colour is still taken.
  kBcRect quiet;
  ksText& node = AddText(quiet, 120);
  Broadcast(quiet, L"TEXTBKCOLOR_UNINHERIT", ColorDocument(viColor(0x00FF00, 0)).c_str());
  EXPECT_EQ(node.BkColor, viColor(0x00FF00, 0));
}

// The four texts are empty, a bare colour, an element left open and tags that do not match. The
// include bit must stay clear as well as the colour: with it set, the node would count as having a
// background of its own and would refuse a later, readable broadcast.
TEST(ShapeBroadcast, TextBackgroundFromTextThatIsNotXmlChangesNothing) {
  for (const wchar_t* text : {L"", L"#FF0000", L"<color>", L"<a></b>"}) {
    kBcRect shape;
    ksText& node = AddText(shape, 120);
    const viColor before = node.BkColor;
    kBroadcastResources payload(nullptr, nullptr);
    Broadcast(shape, L"TEXTBKCOLOR_UNINHERIT", text, &payload);
    EXPECT_EQ(node.BkColor, before) << text;
    EXPECT_EQ(node.IncludeBits & ksText::kIncludeBkColor, 0) << text;
    EXPECT_EQ(payload.changed, 0) << text;
  }
}

// The check is on the mark that the fill's first colour follows the symbol, together with one
// counted change; the RGB value itself is not compared.
TEST(ShapeBroadcast, SymbolColourReachesTheFillNode) {
  kBcRect filled;
  filled.GetStyle().SetFillRgb(0x0000FF, ksFill::kSolid, 0);
  kBroadcastResources payload(nullptr, nullptr);
  Broadcast(filled, L"SYMB_COLOR_INHERIT", L"#FF0000", &payload);
  EXPECT_EQ(payload.changed, 1);
  const ksFill* fill = filled.GetStyle().Qry_Fill();
  // These two assertions stop the test before it follows a null fill or reads the front of an
  // empty list.
  ASSERT_NE(fill, nullptr);
  ASSERT_FALSE(fill->ColorList.empty());
  EXPECT_EQ(fill->ColorList.front().second.Flags, viColor::kFlagFollowsSymbol);

  // Without a payload the fill still follows; without a fill nothing happens.
  kBcRect noPayload;
  noPayload.GetStyle().SetFillRgb(0x0000FF, ksFill::kSolid, 0);
  Broadcast(noPayload, L"SYMB_COLOR_INHERIT", L"#FF0000");
  EXPECT_EQ(noPayload.GetStyle().Qry_Fill()->ColorList.front().second.Flags,
            viColor::kFlagFollowsSymbol);
  kBcRect unfilled;
  // A fresh payload is needed, since the first one already counts 1 and could not show that
  // nothing was changed here.
  kBroadcastResources untouched(nullptr, nullptr);
  Broadcast(unfilled, L"SYMB_COLOR_INHERIT", L"#FF0000", &untouched);
  EXPECT_EQ(untouched.changed, 0);
  EXPECT_EQ(unfilled.GetStyle().Qry_Fill(), nullptr);
}

// Paper and real unit are both the inch with a ratio of 1, so this scale is full size. The height
// of -240 is converted by its size and comes out positive: the result equals the scale's real
// value for 240 logical units.
TEST(ShapeBroadcast, FixTextHeightUsesTheDrawingsScale) {
  const kScale oneToOne(kScale::kPaperInch, kScale::kRealInch, 1.0, 1440);
  kDrawing drawing(L"Page 1", oneToOne);
  kBcRect shape;
  ksText& node = AddText(shape, -240);
  node.IncludeBits |= ksText::kIncludeFont;

  // The scale comes from the payload's drawing, so without a drawing, or without any payload,
  // there is nothing to convert by. Both calls run before the real one on the same node; had
  // either changed the height, the check straight after them would show it.
  kBroadcastResources withoutDrawing(nullptr, nullptr);
  Broadcast(shape, L"FIX_TEXT_HEIGHT", L"", &withoutDrawing);
  Broadcast(shape, L"FIX_TEXT_HEIGHT", L"");
  EXPECT_EQ(node.Font.height, -240);

  kBroadcastResources payload(nullptr, nullptr);
  payload.drawing = &drawing;
  Broadcast(shape, L"FIX_TEXT_HEIGHT", L"", &payload);
  EXPECT_EQ(node.Font.height, std::abs(oneToOne.LuToRealRounded(240)));
  EXPECT_GT(node.Font.height, 0);
}

// A drawing is supplied here, so only the scale can be what stops the conversion. Either
// difference is enough: a ratio of 2 between equal units, or a ratio of 1 between an inch and a
// foot.
TEST(ShapeBroadcast, FixTextHeightLeavesScalesThatAreNotFullSize) {
  const struct {
    const char* name;
    kScale scale;
  } cases[] = {
      {"ratio 2", kScale(kScale::kPaperInch, kScale::kRealInch, 2.0, 1440)},
      {"inch paper, foot world", kScale(kScale::kPaperInch, kScale::kRealFoot, 1.0, 100)},
  };
  for (const auto& c : cases) {
    kDrawing drawing(L"Page 1", c.scale);
    kBcRect shape;
    ksText& node = AddText(shape, -240);
    node.IncludeBits |= ksText::kIncludeFont;
    kBroadcastResources payload(nullptr, nullptr);
    payload.drawing = &drawing;
    Broadcast(shape, L"FIX_TEXT_HEIGHT", L"", &payload);
    EXPECT_EQ(node.Font.height, -240) << c.name;
  }
}

// Records what reaches the sender's extension.
class RecordingExtension : public kBroadcastExtension {
 public:
  // The method is const in the base class, so the list it appends to has to be mutable. Name and
  // text are copied into the record and stay valid after the broadcast returns.
  void Ntfy_broadcast(kShape& shape, const std::wstring& name, const std::wstring& text,
                      kBroadcastResources& payload) const override {
    calls.push_back({&shape, name, text, &payload});
  }
  // Shape and payload are kept as pointers, so comparing two calls asks whether they concern the
  // very same objects, not equal ones. Neither is owned, and both must still exist when a test
  // compares.
  struct Call {
    kShape* shape;
    std::wstring name;
    std::wstring text;
    kBroadcastResources* payload;
    bool operator==(const Call&) const = default;
  };
  mutable std::vector<Call> calls;
};

// A command the shape knows is used up even when it can do nothing: this payload has neither
// drawing nor map, yet FIX_TEXT_HEIGHT and the two GUID commands still do not reach the extension.
// Any new command handled by the shape belongs in this list.
TEST(ShapeBroadcast, CommandsTheModelDoesNotKnowGoToTheExtension) {
  RecordingExtension extension;
  kBroadcastResources payload(nullptr, nullptr);
  payload.extension = &extension;
  kBcRect shape;
  AddText(shape, -240);
  for (const wchar_t* known :
       {L"TxtSize", L"SYMB_COLOR_INHERIT", L"TEXTBKCOLOR_UNINHERIT", L"FIX_TEXT_HEIGHT",
        L"FORMSET_PRESAV", L"GUIDS_PRE_REPLACE", L"GUIDS_NOW_REPLACE"}) {
    Broadcast(shape, known, L"2", &payload);
  }
  EXPECT_TRUE(extension.calls.empty());
  Broadcast(shape, L"GET_SHAPE_METRICS", L"arg", &payload);
  EXPECT_EQ(
      extension.calls,
      (std::vector<RecordingExtension::Call>{{&shape, L"GET_SHAPE_METRICS", L"arg", &payload}}));
  // Without an extension, or without a payload, the command is ignored.
  kBroadcastResources bare(nullptr, nullptr);
  Broadcast(shape, L"GET_SHAPE_METRICS", L"", &bare);
  Broadcast(shape, L"GET_SHAPE_METRICS", L"");
  EXPECT_EQ(extension.calls.size(), 1U);
}

// The layer reports first, as a shape in its own right, and then its members in the order they
// were added. All three calls carry the same payload address, so changes counted by any of them
// add up in one place.
TEST(ShapeBroadcast, LayerForwardsAnUnknownCommandWithItsPayload) {
  RecordingExtension extension;
  kBroadcastResources payload(nullptr, nullptr);
  payload.extension = &extension;
  kLayer layer(L"Layer");
  auto first = std::make_unique<kBcRect>();
  auto second = std::make_unique<kBcRect>();
  // The plain pointers are taken before the shapes are moved into the layer, because afterwards
  // first and second are empty.
  kShape* a = first.get();
  kShape* b = second.get();
  layer.AddShape(std::move(first), 0);
  layer.AddShape(std::move(second), 0);
  layer.Ntfy_broadcast(L"SVG_PRECONVERT_PREPARE", L"x", &payload);
  EXPECT_EQ(extension.calls, (std::vector<RecordingExtension::Call>{
                                 {&layer, L"SVG_PRECONVERT_PREPARE", L"x", &payload},
                                 {a, L"SVG_PRECONVERT_PREPARE", L"x", &payload},
                                 {b, L"SVG_PRECONVERT_PREPARE", L"x", &payload}}));
}

// Two rules are checked together. Properties 508 and 509 are cleared on every shape, while
// property 60 is cleared only if the name begins with DYNROW in any case. "DYNRO" is one letter
// short and "xDYNROW" does not begin with it, so both keep their GUID. Property 21 stands for the
// properties that must not be touched.
TEST(ShapeBroadcast, FormsetPreSaveDropsRowKeysAndDynamicRowGuids) {
  const struct {
    const wchar_t* name;
    bool guidKept;
  } cases[] = {{L"DYNROWcontent1", false}, {L"dynrowX", false}, {L"DynRow", false}, {L"Pump", true},
               {L"DYNRO", true},           {L"xDYNROW", true},  {L"", true}};
  for (const auto& c : cases) {
    kBcRect shape;
    shape.SetProperty(kShape::kPropName, c.name);
    shape.SetProperty(508, L"1.2");
    shape.SetProperty(509, L"1");
    shape.SetProperty(60, L"G-1");
    shape.SetProperty(21, L"Valve");
    Broadcast(shape, L"FORMSET_PRESAV", L"");
    EXPECT_EQ(shape.Qry_Property(508), L"") << c.name;
    EXPECT_EQ(shape.Qry_Property(509), L"") << c.name;
    // The key object must still be there after clearing, only empty, because it is read here
    // without a null check.
    EXPECT_TRUE(shape.GetRowKey()->IsEmpty()) << c.name;
    EXPECT_EQ(shape.Qry_Property(60), c.guidKept ? L"G-1" : L"") << c.name;
    EXPECT_EQ(shape.Qry_Property(21), L"Valve") << c.name;
  }
}

// The replacement takes two passes over the shapes with one map between them. The first enters
// each dynamic row's old GUID with a new one and leaves the shape alone; the second looks the old
// GUID up and writes the new one. Running the second pass first would find no entries and change
// nothing.
TEST(ShapeBroadcast, DynamicRowGuidsAreReplacedThroughTheMap) {
  kBroadcastResources::TextMap map;
  kBroadcastResources payload(nullptr, nullptr);
  payload.map1 = &map;

  kBcRect row;
  row.SetProperty(kShape::kPropName, L"DYNROWline2");
  row.SetProperty(60, L"OLD-ROW");
  kBcRect other;
  other.SetProperty(kShape::kPropName, L"Pump");
  other.SetProperty(60, L"OLD-PUMP");
  kBcRect rowWithoutGuid;
  rowWithoutGuid.SetProperty(kShape::kPropName, L"DYNROWline3");

  for (kShape* shape : std::vector<kShape*>{&row, &other, &rowWithoutGuid}) {
    Broadcast(*shape, L"GUIDS_PRE_REPLACE", L"", &payload);
  }
  // A single entry shows that neither the ordinary shape nor the row without a GUID was entered.
  // The count is asserted before the lookup because indexing a map by a missing key would quietly
  // add an empty entry.
  ASSERT_EQ(map.size(), 1u);
  ASSERT_EQ(map.count(L"OLD-ROW"), 1u);
  const std::wstring fresh = map[L"OLD-ROW"];
  EXPECT_TRUE(IsGuidString(fresh)) << fresh;
  // New GUIDs are written in upper case and without braces.
  EXPECT_EQ(fresh.find_first_of(L"abcdef{}"), std::wstring::npos) << fresh;
  EXPECT_EQ(row.Qry_Property(60), L"OLD-ROW");

  // An entry for the ordinary shape is added by hand. It keeps its GUID all the same, so the
  // second pass goes by the name's prefix and not just by what the map holds.
  map[L"OLD-PUMP"] = L"NEW-PUMP";
  for (kShape* shape : std::vector<kShape*>{&row, &other, &rowWithoutGuid}) {
    Broadcast(*shape, L"GUIDS_NOW_REPLACE", L"", &payload);
  }
  EXPECT_EQ(row.Qry_Property(60), fresh);
  EXPECT_EQ(other.Qry_Property(60), L"OLD-PUMP");
  EXPECT_EQ(rowWithoutGuid.Qry_Property(60), L"");

  // An empty replacement, a missing entry or a payload without a map keep the GUID.
  kBcRect emptyEntry;
  emptyEntry.SetProperty(kShape::kPropName, L"DYNROWa");
  emptyEntry.SetProperty(60, L"E");
  map[L"E"] = L"";
  Broadcast(emptyEntry, L"GUIDS_NOW_REPLACE", L"", &payload);
  EXPECT_EQ(emptyEntry.Qry_Property(60), L"E");
  kBroadcastResources withoutMap(nullptr, nullptr);
  Broadcast(row, L"GUIDS_PRE_REPLACE", L"", &withoutMap);
  Broadcast(row, L"GUIDS_NOW_REPLACE", L"", &withoutMap);
  Broadcast(row, L"GUIDS_NOW_REPLACE", L"");
  EXPECT_EQ(row.Qry_Property(60), fresh);
}

// ---- Form-row notices ----

// A row shape at its key, bottom edge at y = 0 and 100 high.
std::unique_ptr<kBcRect> RowShape(const wchar_t* key, const wchar_t* collapsedBy = L"") {
  // Setting property 508 also gives the shape its parsed row key, which the notices work on.
  // Property 509 names the row that hides the shape, and empty means visible.
  auto shape = std::make_unique<kBcRect>();
  shape->SetProperty(508, key);
  shape->SetProperty(509, collapsedBy);
  return shape;
}

// One shape before and after a notice: its own key and the key of the row hiding it, the vertical
// shift expected, and both keys as they should read afterwards.
struct RowCase {
  const wchar_t* key;
  const wchar_t* collapsedBy;
  std::int32_t dy;
  const wchar_t* keyAfter;
  const wchar_t* collapsedByAfter;
};

// Sends one notice about the changed row to a new shape for each case, so the cases cannot affect
// one another. A notice depends only on the shape's own two keys, which is why a lone shape
// without a layer is enough.
void RunRowCases(int kind, const wchar_t* changed, std::int32_t delta,
                 const std::vector<RowCase>& cases) {
  const CRowKey t(changed);
  for (const RowCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << kind << " at " << changed << ", key " << c.key
                                    << " collapsed by '" << c.collapsedBy << "'");
    auto shape = RowShape(c.key, c.collapsedBy);
    shape->Form_RowReposition(kind, t, 0, delta, nullptr, nullptr);
    EXPECT_EQ(shape->bound.bottom, c.dy);
    // Top and bottom must shift by the same amount: a notice moves a shape and never stretches it.
    EXPECT_EQ(shape->bound.top, 100 + c.dy);
    EXPECT_EQ(shape->bound.left, 0);
    EXPECT_EQ(shape->Qry_Property(508), c.keyAfter);
    ASSERT_NE(shape->GetRowKey(), nullptr);
    // The key is held as property text and as a parsed object. Both are compared, since a
    // renumbering that updated just one would leave them at odds.
    EXPECT_EQ(shape->GetRowKey()->ToString(), c.keyAfter);
    EXPECT_EQ(shape->Qry_Property(509), c.collapsedByAfter);
  }
}

// A row of height 300 goes in at 1.2. Shapes from there on drop by 300, and only the number at the
// new row's level rises by one: 1.2.4 becomes 1.3.4, while 2 moves but keeps its key. The parent 1
// and everything before 1.2 stay. The collapsed-by key is judged apart from the shape's own, so a
// shape at 1.1 hidden by 1.2 does not move but is then hidden by 1.3.
TEST(ShapeRowNotice, InsertionMovesAndRenumbersTheLaterRows) {
  RunRowCases(5, L"1.2", 300,
              {
                  {L"1.3", L"", -300, L"1.4", L""},
                  {L"1.2", L"", -300, L"1.3", L""},
                  {L"1.1", L"", 0, L"1.1", L""},
                  {L"2", L"", -300, L"2", L""},
                  {L"1.2.4", L"", -300, L"1.3.4", L""},
                  {L"1.5.1", L"", -300, L"1.6.1", L""},
                  {L"1", L"", 0, L"1", L""},
                  {L"0.4", L"", 0, L"0.4", L""},
                  {L"1.1.9", L"", 0, L"1.1.9", L""},
                  // The collapsed-by key is renumbered the same way.
                  {L"1.5", L"1.3", -300, L"1.6", L"1.4"},
                  {L"1.5", L"1.1", -300, L"1.6", L"1.1"},
                  {L"1.1", L"1.2", 0, L"1.1", L"1.3"},
              });
}

// The reverse of an insertion: shapes after 1.2 rise by 250 and close the gap in the numbers, so
// 1.3.1 becomes 1.2.1. Shapes of the row itself are neither moved nor renumbered, only collected,
// so until they are taken away their key 1.2 equals that of the row that moved up.
TEST(ShapeRowNotice, MovedOutRowShiftsTheLaterRowsBackAndCollectsItsShapes) {
  ShapePathCollector collector;
  collector.SetContainerId(7);
  const CRowKey t(L"1.2");
  std::vector<std::unique_ptr<kBcRect>> shapes;
  for (const wchar_t* key : {L"1.1", L"1.2", L"1.2.3", L"1.3", L"1.3.1", L"2", L"1"}) {
    // One side is wrapped in a string because comparing two character pointers would compare
    // addresses and not text. Only the shape at 1.3 starts out collapsed, by its own key.
    shapes.push_back(RowShape(key, key == std::wstring(L"1.3") ? L"1.3" : L""));
    // The size is read after the push, so ids run 10, 20, 30 and so on, in the order of the keys.
    shapes.back()->SetId(static_cast<std::int32_t>(shapes.size()) * 10);
  }
  for (auto& shape : shapes) shape->Form_RowReposition(3, t, 0, 250, nullptr, &collector);

  const struct {
    std::int32_t dy;
    const wchar_t* keyAfter;
  } expected[] = {{0, L"1.1"},     {0, L"1.2"}, {0, L"1.2.3"}, {250, L"1.2"},
                  {250, L"1.2.1"}, {250, L"2"}, {0, L"1"}};
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    EXPECT_EQ(shapes[i]->bound.bottom, expected[i].dy) << i;
    EXPECT_EQ(shapes[i]->Qry_Property(508), expected[i].keyAfter) << i;
  }
  EXPECT_EQ(shapes[3]->Qry_Property(509), L"1.2");
  // Each path is the collector's container id followed by the shape's id. The second and third
  // keys, 1.2 and 1.2.3, lie in the row, which gives 20 and 30.
  const std::vector<kMultShapePath::Path> paths = {{7, 20}, {7, 30}};
  EXPECT_EQ(collector.Paths(), paths);

  // Without a collector the row's shapes are left as they are.
  auto inRow = RowShape(L"1.2.3");
  inRow->Form_RowReposition(3, t, 0, 250, nullptr, nullptr);
  EXPECT_EQ(inRow->bound.bottom, 0);
  EXPECT_EQ(inRow->Qry_Property(508), L"1.2.3");
}

// Shapes after the row rise by 500. Those in the row, its own shapes included, stay where they are
// and take its key as their collapsed-by key, which is what hides them.
TEST(ShapeRowNotice, CollapseHidesTheRowAndLiftsTheShapesAfterIt) {
  RunRowCases(7, L"1", 500,
              {
                  {L"2", L"", 500, L"2", L""},
                  {L"2.1", L"", 500, L"2.1", L""},
                  {L"1", L"", 0, L"1", L"1"},
                  {L"1.1", L"", 0, L"1.1", L"1"},
                  {L"1.2.3", L"", 0, L"1.2.3", L"1"},
                  // Already hidden by a nested row: not a form row, so it stays so.
                  {L"1.2", L"1.2", 0, L"1.2", L"1.2"},
                  {L"0", L"", 0, L"0", L""},
              });
}

// Two conditions must hold before the collapsed-by key is cleared: the shape lies in the row, and
// that row is the one hiding it. A shape at 0 marked as hidden by 1 meets only the second and
// keeps its mark.
TEST(ShapeRowNotice, ExpandShowsTheRowAgainAndLowersTheShapesAfterIt) {
  RunRowCases(6, L"1", 500,
              {
                  {L"2", L"", -500, L"2", L""},
                  {L"1", L"1", 0, L"1", L""},
                  {L"1.1", L"1", 0, L"1.1", L""},
                  {L"1.2.3", L"1", 0, L"1.2.3", L""},
                  // Hidden by another row: stays hidden.
                  {L"1.2", L"1.2", 0, L"1.2", L"1.2"},
                  {L"1.3", L"", 0, L"1.3", L""},
                  {L"0", L"1", 0, L"0", L"1"},
              });
}

TEST(ShapeRowNotice, CollapseThenExpandRestoresPositionsAndVisibility) {
  const CRowKey t(L"1");
  std::vector<std::unique_ptr<kBcRect>> shapes;
  for (const wchar_t* key : {L"0", L"1", L"1.1", L"1.2", L"2", L"3.1"}) {
    shapes.push_back(RowShape(key));
  }
  // The shape at 1.2 is hidden before the outer row is collapsed. It must still be hidden after
  // the outer row opens, which works because collapsing does not overwrite an existing mark.
  shapes[3]->SetProperty(509, L"1.2");
  for (auto& shape : shapes) shape->Form_RowReposition(7, t, 0, 500, nullptr, nullptr);
  for (auto& shape : shapes) shape->Form_RowReposition(6, t, 0, 500, nullptr, nullptr);
  const wchar_t* collapsedBy[] = {L"", L"", L"", L"1.2", L"", L""};
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    // Shapes after the row went up by 500 and came down by 500, so every rectangle must be back at
    // its start.
    EXPECT_EQ(shapes[i]->bound, (LRect{0, 100, 100, 0})) << i;
    EXPECT_EQ(shapes[i]->Qry_Property(509), collapsedBy[i]) << i;
  }
}

// Later shapes move against the sign of the delta: -40 lifts them by 40. The row's own shapes and
// nested ones stay, and no key changes. Kind 4 with the same row leaves even the later shape in
// place.
TEST(ShapeRowNotice, GrowthMovesOnlyTheShapesAfterTheRow) {
  RunRowCases(8, L"1.2", -40,
              {
                  {L"1.3", L"", 40, L"1.3", L""},
                  {L"1.2", L"", 0, L"1.2", L""},
                  {L"1.2.1", L"1", 0, L"1.2.1", L"1"},
                  {L"1.1", L"", 0, L"1.1", L""},
              });
  RunRowCases(4, L"1.2", 300,
              {
                  {L"1.3", L"", 0, L"1.3", L""},
                  {L"1.2", L"", 0, L"1.2", L""},
              });
}

// The collapsed-by key of 1 is there as bait: expanding row 1 would clear it on a shape lying in
// that row, but without a row key the shape belongs to no row. An empty changed key is among the
// cases because it must not count as equal to the shape's empty key.
TEST(ShapeRowNotice, ShapesWithoutARowKeyIgnoreEveryNotice) {
  ShapePathCollector collector;
  for (const int kind : {3, 5, 6, 7, 8}) {
    for (const wchar_t* changed : {L"1", L"1.2", L""}) {
      kBcRect shape;
      shape.SetProperty(509, L"1");
      shape.Form_RowReposition(kind, CRowKey(changed), 0, 300, nullptr, &collector);
      EXPECT_EQ(shape.bound, (LRect{0, 100, 100, 0})) << kind << changed;
      EXPECT_EQ(shape.Qry_Property(508), L"") << kind << changed;
      EXPECT_EQ(shape.Qry_Property(509), L"1") << kind << changed;
    }
  }
  // An empty changed key leaves a keyed shape alone too.
  auto keyed = RowShape(L"1.2");
  keyed->Form_RowReposition(5, CRowKey(), 0, 300, nullptr, &collector);
  EXPECT_EQ(keyed->bound.bottom, 0);
  EXPECT_EQ(keyed->Qry_Property(508), L"1.2");
  EXPECT_TRUE(collector.Paths().empty());
}

// Renumbering alters the key object in place, so whoever holds the shared pointer sees 1.4 as
// well. Putting a new object in its place would leave such holders with the old number.
TEST(ShapeRowNotice, RenumberedKeyStaysTheSharedObject) {
  auto shape = RowShape(L"1.3");
  const std::shared_ptr<CRowKey> held = shape->GetRowKey();
  shape->Form_RowReposition(5, CRowKey(L"1.2"), 0, 10, nullptr, nullptr);
  EXPECT_EQ(shape->GetRowKey(), held);
  EXPECT_EQ(held->ToString(), L"1.4");
}

// Once the row key is empty, the saved copy is removed from the property map and not stored as
// empty text; the count tells the two apart, which reading the property would not.
TEST(ShapeSaveOriginal, RowKeyShadowFollowsTheRowKey) {
  kBcRect shape;
  shape.SetProperty(508, L"2.5");
  shape.Exec_SaveOriginalProps();
  EXPECT_EQ(shape.Qry_Property(kShape::kPropRowKeyShadow), L"2.5");
  shape.SetProperty(508, L"");
  shape.Exec_SaveOriginalProps();
  EXPECT_EQ(shape.GetProperties().count(kShape::kPropRowKeyShadow), 0u);
}

TEST(ShapeOverflowCopy, CopyIsMovedOntoTheTargetLayer) {
  kLayer target(L"Form Lines");
  kBcRect shape({10, 60, 50, 20});
  shape.SetProperty(508, L"1.4");
  // The copy is shifted by (5, -300) and then belongs to the target layer: left 10 becomes 15, top
  // 60 becomes -240, right 50 becomes 55 and bottom 20 becomes -280. The source keeps its place.
  shape.Form_OverflowCopy(nullptr, 5, -300, 0, &target);
  ASSERT_EQ(target.Manager().GetCount(), 1u);
  const kShape& copy = *target.Manager().Members().front();
  EXPECT_EQ(copy.Qry_BoundRect(), (LRect{15, -240, 55, -280}));
  EXPECT_EQ(copy.Qry_Property(508), L"1.4");
  EXPECT_EQ(shape.Qry_BoundRect(), (LRect{10, 60, 50, 20}));

  kBcRect uncopyable;
  uncopyable.uncopyable = true;
  // When no copy can be made nothing is added, so the layer still holds just the first copy.
  uncopyable.Form_OverflowCopy(nullptr, 5, 5, 0, &target);
  EXPECT_EQ(target.Manager().GetCount(), 1u);
}

}  // namespace
}  // namespace model_shape_shape_broadcasts_test
