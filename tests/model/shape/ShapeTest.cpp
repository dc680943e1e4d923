// The shape base in memory: properties and the row key, the flag words, the legacy attribute
// conversion, the copy of attributes, and the base answers built on the bound rect.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/shape/RowKey.h"
#include "model/shape/Shape.h"
#include "model/style/Style.h"
#include "model/style/StyleAnnot.h"

namespace model_shape_shape_test {
namespace {

// A family with an extra flag word of a given number and a settable bound rect.
class kWordShape : public kShape {
 public:
  explicit kWordShape(int number) : number_(number) {}
  // The answer points straight at the member, so flag writes and attribute copies made through the
  // base land in word.
  ExtFlagWord Qry_ExtFlags() override { return {number_, &word}; }
  LRect Qry_BoundRect() const override { return bound; }
  // The base's move methods work through this override, so bound has to shift here for them to
  // have any effect.
  void Offset(std::int32_t dx, std::int32_t dy) override {
    bound = {bound.left + dx, bound.top + dy, bound.right + dx, bound.bottom + dy};
  }
  double Qry_Distance(const SPoint&) const override { return distance; }

  std::uint32_t word = 0;
  LRect bound;
  double distance = 1e9;

 private:
  int number_;
};

// Setting an empty text removes the entry instead of storing it, and id 0 is ignored.
TEST(ShapeProperties, SetRemoveAndIgnore) {
  kShape shape;
  shape.SetProperty(17, L"Pump");
  EXPECT_EQ(shape.Qry_Property(17), L"Pump");
  shape.SetProperty(17, L"");
  EXPECT_EQ(shape.GetProperties().count(17), 0u);
  shape.SetProperty(0, L"x");
  EXPECT_TRUE(shape.GetProperties().empty());
}

TEST(ShapeProperties, IntegerForms) {
  kShape shape;
  shape.SetPropertyInt(1905, -3);
  EXPECT_EQ(shape.Qry_Property(1905), L"-3");
  EXPECT_EQ(shape.Qry_PropertyInt(1905), -3);
  EXPECT_EQ(shape.Qry_PropertyInt(17), 0);
  // Integers are kept as text and parsed on reading. Leading blanks and a sign are accepted,
  // parsing stops at the first character that is not a digit, a text without digits gives 0, and
  // values outside 32 bits are clamped to the nearest limit.
  const struct {
    const wchar_t* text;
    std::int32_t value;
  } cases[] = {{L"  42abc", 42},
               {L"abc", 0},
               {L"+7", 7},
               {L"99999999999", 2147483647},
               {L"-99999999999", -2147483647 - 1}};
  for (const auto& c : cases) {
    shape.SetProperty(19, c.text);
    EXPECT_EQ(shape.Qry_PropertyInt(19), c.value) << c.text;
  }
}

TEST(ShapeProperties, RowKeyIsSharedAndReparsedInPlace) {
  kShape shape;
  EXPECT_EQ(shape.GetRowKey(), nullptr);
  shape.SetProperty(508, L"1.2");
  // The key is held across the changes below to show that a new row key text is parsed into the
  // same object. Code that keeps the pointer therefore sees the new value.
  const std::shared_ptr<CRowKey> held = shape.GetRowKey();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->ToString(), L"1.2");

  shape.SetProperty(508, L"3.4.5");
  EXPECT_EQ(shape.GetRowKey(), held);
  EXPECT_EQ(held->ToString(), L"3.4.5");

  kShape other;
  other.SetProperty(508, L"7");
  shape.CopyProperties(other);
  EXPECT_EQ(shape.GetRowKey(), held);
  EXPECT_EQ(held->ToString(), L"7");
  // Copying the properties parses the text into the target's own key. The two shapes never share
  // one, or a later change to either would alter both.
  EXPECT_NE(other.GetRowKey(), held);

  // Removing the text empties the key but keeps the object, so holders see an empty key and not a
  // stale one.
  shape.SetProperty(508, L"");
  EXPECT_TRUE(held->IsEmpty());
}

TEST(ShapeProperties, EveryRebuildWithoutARowKeyTextGivesAnEmptyKey) {
  kShape withoutKey;
  withoutKey.SetProperty(17, L"Name");
  const struct {
    const char* name;
    void (*rebuild)(kShape& shape, const kShape& withoutKey);
  } cases[] = {
      {"set to empty",
       [](kShape& shape, const kShape&) { shape.SetProperty(kShape::kPropRowKey, L""); }},
      {"map replaced by one without 508",
       [](kShape& shape, const kShape& other) { shape.CopyProperties(other); }},
      {"attributes copied from a shape without 508",
       [](kShape& shape, const kShape& other) { shape.CopyAttributes(other); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new shape has no key object, so a key that is not null below must have been created by the
    // rebuild itself.
    kShape shape;
    c.rebuild(shape, withoutKey);
    ASSERT_NE(shape.GetRowKey(), nullptr);
    EXPECT_TRUE(shape.GetRowKey()->IsEmpty());
    EXPECT_EQ(shape.GetRowKey()->ToString(), L"");
  }
  // Other properties leave a new shape without a key.
  EXPECT_EQ(withoutKey.GetRowKey(), nullptr);
  // A text of dots only is a key: every empty piece reads as 0.
  kShape dots;
  dots.SetProperty(kShape::kPropRowKey, L".");
  ASSERT_NE(dots.GetRowKey(), nullptr);
  EXPECT_EQ(dots.GetRowKey()->ToString(), L"0.0");
}

TEST(ShapeProperties, CopyPropertiesReplacesTheMap) {
  kShape source;
  source.SetProperty(17, L"A");
  source.SetProperty(21, L"B");
  kShape target;
  // Id 60 is missing from the source, so it would survive a merge and make the final comparison
  // fail.
  target.SetProperty(60, L"G");
  target.CopyProperties(source);
  EXPECT_EQ(target.GetProperties(), source.GetProperties());
}

TEST(ShapeProperties, SaveOriginalPropsShadowsTheRowKey) {
  kShape shape;
  shape.SetProperty(508, L"2.3");
  shape.Exec_SaveOriginalProps();
  // 34972 is the shadow id that ShapePropertyNames gives for 508.
  EXPECT_EQ(shape.Qry_Property(34972), L"2.3");
}

// Word 1 is the shape's own flags, and one more word is reachable under the number Qry_ExtFlags
// reports. Writes to any other number are dropped and reads of it give 0.
TEST(ShapeFlags, WordsByNumber) {
  kWordShape shape(5);
  shape.SetFlag(1, 0x4000, true);
  shape.SetFlag(5, 0x6, true);
  shape.SetFlag(4, 0x1, true);  // no such word
  EXPECT_EQ(shape.GetFlags(), 0x4000u);
  EXPECT_EQ(shape.word, 0x6u);
  EXPECT_EQ(shape.Qry_Flag(1, 0xFFFF), 0x4000u);
  EXPECT_EQ(shape.Qry_Flag(5, 0x2), 0x2u);
  EXPECT_EQ(shape.Qry_Flag(4, 0xFFFFFFFF), 0u);
  // Clearing touches only the masked bits: 0x6 without 0x2 leaves 0x4.
  shape.SetFlag(5, 0x2, false);
  EXPECT_EQ(shape.word, 0x4u);

  kShape base;
  base.SetFlag(5, 0x1, true);
  EXPECT_EQ(base.Qry_Flag(5, 0xFFFFFFFF), 0u);
  // The number -1 means there is no extra word, which is why the write to word 5 above had no
  // effect.
  EXPECT_EQ(base.Qry_ExtFlags().number, -1);
}

// Runs the conversion over an annotation node holding the text.
void Convert(kShape& shape, const std::wstring& text) {
  auto annot = std::make_unique<ksAnnot>();
  annot->AnnotText = text;
  shape.GetStyle().InsertNext(std::move(annot));
  shape.ConvertLegacyAttributes();
  // Conversion removes the annotation node whatever its text was, so the same text cannot be
  // converted twice.
  EXPECT_EQ(shape.GetStyle().Qry_Annot(), nullptr);
}

TEST(ShapeLegacyAttributes, PairsBecomePropertiesAndFlags) {
  struct Case {
    const wchar_t* text;
    std::vector<std::pair<std::uint16_t, std::wstring>> properties;
    std::uint32_t flags;
    std::uint32_t word5;
  };
  // Pairs are separated by semicolons or line breaks, and empty pieces are skipped. The first
  // equals sign splits key from value, so a=b survives as a value. Blanks around both are trimmed
  // and keys ignore case. A pair with an empty key or value is dropped, and so is an unknown key.
  // A flag is set only when the value fits the table: Rotate=false sets 0x10, Rotate=true does
  // not.
  const Case cases[] = {
      {L"Name=Pump 1;Rotate=false;;IPFC", {{17, L"Pump 1"}}, 0x10, 0},
      {L"align ToStreet=true", {}, 0, 0},
      {L"Label=A\r\nClass=B", {{18, L"A"}, {21, L"B"}}, 0, 0},
      {L"Label=A;Class=B", {{18, L"A"}, {21, L"B"}}, 0, 0},
      {L"=x;Name=;  guid = {1} ;Paint=TOP", {{60, L"{1}"}}, 0x800, 0},
      {L"Rotate=true;MergePaint=0;TxtNoGrow=True;FITTEXTTORECT", {}, 0x400, 0x5},
      {L"Label=a=b", {{18, L"a=b"}}, 0, 0},
      {L"Unknown=1;JctStart=1", {}, 0, 0},
  };
  for (const Case& c : cases) {
    // The shape owns word 5, so flags the table places there have somewhere to go.
    kWordShape shape(5);
    Convert(shape, c.text);
    kShape::PropertyMap expected(c.properties.begin(), c.properties.end());
    // The whole map is compared, so a flag key that also left a property behind would fail.
    EXPECT_EQ(shape.GetProperties(), expected) << c.text;
    EXPECT_EQ(shape.GetFlags(), c.flags) << c.text;
    EXPECT_EQ(shape.word, c.word5) << c.text;
  }
}

TEST(ShapeLegacyAttributes, EmptyTextOnlyRemovesTheNode) {
  kShape shape;
  Convert(shape, L"");
  EXPECT_TRUE(shape.GetProperties().empty());
  EXPECT_EQ(shape.GetFlags(), 0u);

  kShape bare;  // no annotation node at all
  bare.ConvertLegacyAttributes();
  // Without an annotation node the conversion must add nothing to the chain.
  EXPECT_EQ(bare.GetStyle().Next, nullptr);
}

TEST(ShapeCopyAttributes, CopiesStyleFlagsAndPropertiesNotIdentity) {
  kWordShape source(5);
  source.SetId(3);
  source.SetFlags(0x01000000);
  source.SetStateFlags(kShape::kStateScriptHandlerRunning);
  source.SetProperty(17, L"Pump");
  source.SetProperty(508, L"1.1");
  source.GetScriptHandlers()[1] = L"OnClick";
  source.SetHomeLayerId(9);
  source.word = 0x7;
  source.GetStyle().SetLineWeight(25);
  source.GetStyle().SetLineColorRgb(0x0000FF, 0);

  // The target's word number differs from the source's on purpose. Bits of word 5 mean nothing in
  // word 4, so the copy has to leave the word alone; the shape with number 5 at the end does
  // receive them.
  kWordShape target(4);
  target.word = 0x1;
  // The fill exists only in the target, so its absence afterwards proves that the style chain is
  // replaced and not merged.
  target.GetStyle().SetFillRgb(0x00FF00, 1, 0);
  target.CopyAttributes(source);

  // The id, the script handlers and the home layer stay with the shape they belong to. Flags,
  // state flags, properties and style are copied.
  EXPECT_EQ(target.Qry_Id(), 0);
  EXPECT_EQ(target.GetFlags(), 0x01000000u);
  EXPECT_EQ(target.GetStateFlags(), kShape::kStateScriptHandlerRunning);
  EXPECT_EQ(target.GetProperties(), source.GetProperties());
  EXPECT_EQ(target.GetRowKey()->ToString(), L"1.1");
  EXPECT_NE(target.GetRowKey(), source.GetRowKey());
  EXPECT_TRUE(target.GetScriptHandlers().empty());
  EXPECT_EQ(target.GetHomeLayerId(), 0);
  EXPECT_EQ(target.word, 0x1u);  // word numbers differ
  EXPECT_EQ(source.word, 0x7u);
  EXPECT_EQ(target.GetStyle().Qry_LineWeight(), 25);
  EXPECT_NE(target.GetStyle().Qry_Line(), nullptr);
  EXPECT_EQ(target.GetStyle().Qry_Fill(), nullptr);  // the old chain is gone

  kWordShape same(5);
  same.CopyAttributes(source);
  EXPECT_EQ(same.word, 0x7u);
}

TEST(ShapeBaseAnswers, RectQueriesFollowTheBoundRect) {
  kWordShape shape(5);
  shape.bound = LRect{10, 40, 31, 20};
  // The centre is computed in whole numbers: (10 + 31) / 2 gives 20, and (40 + 20) / 2 gives 30.
  EXPECT_EQ(shape.Qry_Center(), SPoint(20, 30));
  EXPECT_EQ(shape.Qry_CenterX(), 20);
  EXPECT_EQ(shape.Qry_CenterY(), 30);
  EXPECT_EQ(shape.Qry_ExtentRect(nullptr, 0), shape.bound);

  // Equal edges count as inside, and one unit less on the left is enough to fail.
  EXPECT_TRUE(shape.Qry_InsideRect(LRect{10, 40, 31, 20}));
  EXPECT_FALSE(shape.Qry_InsideRect(LRect{11, 40, 31, 20}));
  EXPECT_TRUE(shape.Qry_IntersectsRect(LRect{31, 60, 50, 40}));  // corners touch
  EXPECT_FALSE(shape.Qry_IntersectsRect(LRect{32, 60, 50, 40}));

  // Each move shifts the whole rect by the distance to the target and keeps its size. From centre
  // (20, 30) the rect becomes {-10, 10, 11, -10}, whose centre is again (0, 0) after the half is
  // dropped.
  shape.MoveCenterTo(SPoint(0, 0));
  EXPECT_EQ(shape.Qry_Center(), SPoint(0, 0));
  shape.MoveTopTo(100);
  EXPECT_EQ(shape.bound.top, 100);
  shape.MoveLeftTo(-5);
  EXPECT_EQ(shape.bound.left, -5);
  shape.MoveRightTo(50);
  EXPECT_EQ(shape.bound.right, 50);
  shape.MoveBottomTo(0);
  EXPECT_EQ(shape.bound.bottom, 0);

  kShape base;
  EXPECT_EQ(base.Qry_BoundRect(), LRect{});
  EXPECT_EQ(base.Qry_Center(), SPoint(0, 0));
}

TEST(ShapeBaseAnswers, UnionExtentAndVisibility) {
  kWordShape shape(5);
  shape.bound = LRect{10, 40, 30, 20};
  LRect rect{};
  shape.Qry_UnionExtent(nullptr, 0, rect);
  // An all-zero rect counts as empty and takes the extent as it is. A plain union would have
  // stretched it to include the origin.
  EXPECT_EQ(rect, shape.bound);
  rect = LRect{0, 50, 15, 30};
  shape.Qry_UnionExtent(nullptr, 0, rect);
  // Left and bottom take the smaller value, top and right the larger: 0 and 20, 50 and 30.
  EXPECT_EQ(rect, (LRect{0, 50, 30, 20}));
  shape.SetFlags(kShape::kFlagNoRowKeyQueries);
  rect = LRect{};
  shape.Qry_UnionExtent(nullptr, 0, rect);
  // With this flag the shape adds nothing, so the caller's rect stays as it was.
  EXPECT_EQ(rect, LRect{});
  EXPECT_FALSE(shape.Qry_HasRowKey(nullptr));
  shape.SetFlags(0);
  // This is true although property 508 was never set. What turns the answer to false is the flag
  // above or a value in property 509.
  EXPECT_TRUE(shape.Qry_HasRowKey(nullptr));
  shape.SetProperty(509, L"1");
  EXPECT_FALSE(shape.Qry_HasRowKey(nullptr));

  // The rects share only the point (30, 40), and touching is enough. One unit further in both
  // directions, in the next check, misses.
  EXPECT_TRUE(shape.Qry_VisibleInRect(nullptr, LRect{30, 60, 40, 40}, 0));
  EXPECT_FALSE(shape.Qry_VisibleInRect(nullptr, LRect{31, 60, 40, 41}, 0));
  kShape empty;  // all-zero extent: visible everywhere, but never in the active test
  EXPECT_TRUE(empty.Qry_VisibleInRect(nullptr, LRect{100, 200, 300, 150}, 0));
  EXPECT_FALSE(empty.Qry_ActiveVisibleInRect(nullptr, LRect{100, 200, 300, 150}, 0));
}

TEST(ShapeBaseAnswers, HitOutlineUsesTheLineWeight) {
  kWordShape shape(5);
  // The base has no outline to measure, so even a huge tolerance does not hit it.
  EXPECT_FALSE(kShape().Qry_HitOutline(SPoint(0, 0), 1e6));
  shape.distance = 10.0;
  EXPECT_FALSE(shape.Qry_HitOutline(SPoint(0, 0), 10.0));  // strictly greater
  EXPECT_TRUE(shape.Qry_HitOutline(SPoint(0, 0), 10.5));
  // The tolerance passed in is 0.0 here, so the one derived from the line weight decides alone. At
  // weight 19 it equals the distance of 10 and misses; at 20 it is 11 and hits.
  shape.GetStyle().SetLineWeight(19);  // 19 / 2 + 1 = 10
  EXPECT_FALSE(shape.Qry_HitOutline(SPoint(0, 0), 0.0));
  shape.GetStyle().SetLineWeight(20);  // 11
  EXPECT_TRUE(shape.Qry_HitOutline(SPoint(0, 0), 0.0));
  shape.GetStyle().SetLineColorRgb(-1, 0);  // no line: weight 0
  EXPECT_FALSE(shape.Qry_HitOutline(SPoint(0, 0), 0.0));
}

TEST(ShapeBaseAnswers, IdentityQueriesAndIdPaths) {
  kShape shape;
  EXPECT_EQ(shape.SetId(12), 12);
  EXPECT_EQ(shape.Qry_Id(), 12);
  std::vector<std::uint32_t> ids{5};
  // The shape appends its own id and keeps what the list already held, so one list can collect
  // from many shapes.
  EXPECT_TRUE(shape.Qry_CollectIds(ids));
  EXPECT_EQ(ids, (std::vector<std::uint32_t>{5, 12}));
  const ShapeIdPath path{1, 2};
  // The two numbers are the position in the path and its length. At the end of the path the shape
  // itself is the answer; with a step left the base has no child to offer.
  EXPECT_EQ(shape.Qry_ShapeByIdPath(path, 2, 2), &shape);
  EXPECT_EQ(shape.Qry_ChildByIdPath(path, 1, 2), nullptr);
  EXPECT_EQ(shape.Qry_AsShape(), &shape);
  EXPECT_EQ(shape.Qry_ShapeCursor(), 4117u);
  EXPECT_EQ(shape.Qry_KindColor(0), 0x1000000);
  // The base cannot copy itself and returns null, so callers must check before using the result.
  EXPECT_EQ(shape.Clone(nullptr), nullptr);
}

TEST(ShapeBaseAnswers, TrackingFollowsTheStyleChain) {
  kShape shape;
  // The two queries are opposites, and a shape with no tracker in its style chain is not tracking.
  EXPECT_FALSE(shape.Qry_IsTracking());
  EXPECT_TRUE(shape.Qry_NotTracking());
  EXPECT_EQ(shape.Ntfy_stateChange(1, nullptr), 0);
  shape.GetStyle().EnsureRiraTracker();
  EXPECT_TRUE(shape.Qry_StyleHit(SPoint(0, 0), 0, 0));
}

}  // namespace
}  // namespace model_shape_shape_test
