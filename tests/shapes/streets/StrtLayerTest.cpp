// The street layer: its line weight, the surface order of insertion, the rebuild of curb returns
// per surface group (ids kept, orphans dropped, groups never joined), the white fill of paved
// streets once an unpaved one is added (one undo restores it), the street at a point, the
// travel-lane width, its copy; and what the drawing asks of it: "Streets" is a street layer, a
// copied, turned or set-up drawing rebuilds or re-widens its streets, a drag over or a drop of a
// street-aligned shape finds the street, the layer's rotate command rejoins the streets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "fw/core/Text.h"
#include "model/cmd/CmdAddShape.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/Event.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/figure/CfCrossWalk.h"
#include "model/figure/Line.h"
#include "model/shape/CfWrap.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"

#include "StrtLayerKit.h"

namespace shapes_streets_strt_layer_test {
namespace {

using test::kLayerFoot;

// Street A along y = 300 and street B along x = 300, 200 wide: borders at 200 and 400.
const SPoint kAStart(0, 300);
const SPoint kAEnd(600, 300);
const SPoint kBStart(300, 0);
const SPoint kBEnd(300, 600);
// Each pair is the x and y of a point where a border of A meets a border of B, 300 - 100 or 300 +
// 100 on either axis. As a set it leaves open in which order the layer makes its curb returns.
const std::set<std::pair<int, int>> kCorners = {{200, 200}, {200, 400}, {400, 200}, {400, 400}};

// Two curb returns on one apex fall together in the set, so equality with kCorners proves where
// they stand but not how many there are; the crossing test asserts the count separately.
std::set<std::pair<int, int>> Apexes(const std::vector<kCrbRet*>& curbReturns) {
  std::set<std::pair<int, int>> apexes;
  for (const kCrbRet* curbReturn : curbReturns) {
    apexes.insert({curbReturn->Qry_Apex().x, curbReturn->Qry_Apex().y});
  }
  return apexes;
}

class StrtLayer : public test::StreetLayerFixture {
 protected:
  // Converts through the fixture's scale, so the expected value is in the units the layer itself
  // computes in. A text that does not parse marks the test failed but lets it run on.
  std::int32_t Length(const wchar_t* text) const {
    std::int32_t value = 0;
    EXPECT_TRUE(scale_.ParseLengthSettingText(text, value)) << fw::WideToUtf8(text);
    return value;
  }
  // Null both for an id the layer does not hold and for a shape that is no street. Tests that
  // dereference the result at once rely on the street still being in the layer.
  kStrt* StreetById(std::int32_t id) const {
    kShape* shape = nullptr;
    return streets_->Manager().Lookup(id, shape) ? dynamic_cast<kStrt*>(shape) : nullptr;
  }
  // A drop of the shape at the point through the drawing, as one action.
  void Drop(std::unique_ptr<kShape> shape, const SPoint& point) {
    // The event takes over the shape, so the caller has no pointer to it afterwards; tests find
    // the dropped shape again through the layer's members.
    event_OLEDrag drop(&context_, event_OLEDrag::kDrop, point);
    drop.texts[0] = L"ADDSHAPE";
    drop.dragged = std::move(shape);
    drawing_->DispatchOleDrag(drop);
  }
  // A fill counts only if the style gives a colour and that colour is not kNone. Used after an
  // undo, where a leftover of any colour would be wrong; Fills below asks for white alone.
  static bool HasFill(const kShape& shape) {
    viColor color;
    return shape.GetStyle().Qry_FillColor(color) && color.Color != viColor::kNone;
  }
  static bool Fills(const kShape& shape) {
    viColor color;
    return shape.GetStyle().Qry_FillColor(color) && color.Color == viColor::kWhite;
  }
};

// With an empty setting the expected width is .1 in, otherwise the one named. The layer is made
// after UseStreetDefaults because its constructor is what reads the setting.
TEST_F(StrtLayer, TheLineWeightIsTheLayerLineWidthSettingThroughTheScale) {
  struct Case {
    const char* settings;
    const wchar_t* width;
  } cases[] = {
      {"", L".1 in"},
      {"LayerLineWidth=2 in\n", L"2 in"},
  };
  // Fine enough for a tenth of an inch.
  const kScale fine(kScale::kPaperInch, kScale::kRealFoot, 1.0, 1200);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    UseStreetDefaults(c.settings);
    const kStrtLayer layer(L"Streets", fine);
    std::int32_t width = 0;
    ASSERT_TRUE(fine.ParseLengthSettingText(c.width, width));
    // A width rounded down to 0 would let the comparison below pass without showing anything.
    EXPECT_GT(width, 0);
    EXPECT_EQ(layer.GetStyle().LineWeightLu, width);
    EXPECT_EQ(layer.GetName(), L"Streets");
  }
  UseStreetDefaults("LayerLineWidth=2 in\n");
  // A street layer made without a scale has the line weight of a plain layer, although the setting
  // asks for 2 in.
  EXPECT_EQ(kStrtLayer().GetStyle().LineWeightLu, kLayer().GetStyle().LineWeightLu);
}

// The lists hold the members' surface kinds in layer order: 30 dirt, 20 gravel, 10 paved, 0 a
// shape that is no street. Kinds run downwards because later members lie on top, so paved covers
// gravel and gravel covers dirt. In the first row a 20 joins {30, 10, 10}: it passes the 30, stops
// before the first 10 and gives {30, 20, 10, 10}.
TEST_F(StrtLayer, StreetsGoInByTheirSurfaceDirtThenGravelThenPaved) {
  struct Case {
    const char* name;
    std::vector<int> before;
    int added;
    std::vector<int> after;
  } cases[] = {
      {"gravel after dirt, before paved", {30, 10, 10}, 20, {30, 20, 10, 10}},
      {"dirt before everything", {20, 10}, 30, {30, 20, 10}},
      {"paved after the last street", {30, 20}, 10, {30, 20, 10}},
      {"a kind among its equals goes last of them", {30, 20, 10}, 20, {30, 20, 20, 10}},
      {"the first street of a layer goes first", {0, 0}, 20, {20, 0, 0}},
      {"after the last street, before the other shapes", {10, 0}, 10, {10, 10, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    streets_->Manager().DeleteAll();
    // AddShape keeps the given order and so builds the starting list as written; InsertStreet
    // below is the call that picks a place by surface.
    for (int kind : c.before) {
      if (kind == 0) {
        streets_->AddShape(std::make_unique<kCfWrap>(SPoint(50, 50), 20, 20), 0);
      } else {
        streets_->AddShape(MakeStreet(kAStart, kAEnd, kind), 0);
      }
    }
    const std::int32_t id = streets_->InsertStreet(MakeStreet(kBStart, kBEnd, c.added), 1);
    EXPECT_EQ(Kinds(), c.after);
    EXPECT_NE(StreetById(id), nullptr);
    // The inserted street is also left as a selected shape, which the user's next command can act
    // on.
    EXPECT_TRUE(streets_->Manager().Qry_IsSelected(id));
  }
}

// The same ordering reached through an undoable command instead of a direct InsertStreet. The
// gravel street comes last, so plain appending would give {30, 10, 20}.
TEST_F(StrtLayer, TheAddShapeCommandPutsAStreetInByItsSurface) {
  AddStreet(kAStart, kAEnd, kStrt::kDirt);
  AddStreet(kAStart, kAEnd, kStrt::kPaved);
  auto machine = std::make_unique<kCmdMachine>(drawing_.get());
  machine->PushPath(streets_->Qry_Id());
  machine->PushPath(0);
  machine->AddCmd(std::make_unique<kCmdAddShape>(drawing_.get(), machine->Qry_Path(),
                                                 MakeStreet(kBStart, kBEnd, kStrt::kGravel), 1, 1,
                                                 std::wstring_view{}, 0));
  // RunAction takes the machine over, and a result of 0 means the action did not run.
  ASSERT_NE(drawing_->RunAction(std::move(machine), context_), 0);
  EXPECT_EQ(Kinds(), (std::vector<int>{30, 20, 10}));
}

// Only streets of equal kind join. Dirt and gravel share the setback of 2.5 ft and still count as
// two groups, so a crossing of the two gets no curb returns.
TEST_F(StrtLayer, CrossingStreetsOfOneGroupGetFourCurbReturnsWithTheGroupSetback) {
  struct Case {
    const char* name;
    int a;
    int b;
    std::size_t count;
    const wchar_t* setback;
  } cases[] = {
      {"paved", kStrt::kPaved, kStrt::kPaved, 4, L"5 ft"},
      {"gravel", kStrt::kGravel, kStrt::kGravel, 4, L"2.5 ft"},
      {"dirt", kStrt::kDirt, kStrt::kDirt, 4, L"2.5 ft"},
      {"gravel over paved", kStrt::kGravel, kStrt::kPaved, 0, L"0 ft"},
      {"dirt over gravel", kStrt::kDirt, kStrt::kGravel, 0, L"0 ft"},
      {"paved over dirt", kStrt::kPaved, kStrt::kDirt, 0, L"0 ft"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    streets_->Manager().DeleteAll();
    AddStreet(kAStart, kAEnd, c.a);
    AddStreet(kBStart, kBEnd, c.b);
    Rebuild();
    const std::vector<kCrbRet*> curbReturns = CurbReturns();
    ASSERT_EQ(curbReturns.size(), c.count);
    // Without curb returns there are no corners or setbacks to compare, and the rows with count 0
    // carry a setback that is never read.
    if (c.count == 0) continue;
    EXPECT_EQ(Apexes(curbReturns), kCorners);
    for (const kCrbRet* curbReturn : curbReturns) {
      EXPECT_NEAR(curbReturn->Qry_End(kCrbRet::kSideA).setback, Length(c.setback), 1e-6);
      EXPECT_NEAR(curbReturn->Qry_End(kCrbRet::kSideB).setback, Length(c.setback), 1e-6);
      // Refreshed from the streets: the surface of street A.
      EXPECT_EQ(curbReturn->Qry_PropertyInt(kCrbRet::kPropSurfaceKind), c.a);
    }
    // They stand right after the streets.
    EXPECT_EQ(Kinds(), (std::vector<int>{c.a, c.b, 0, 0, 0, 0}));
  }
}

// The paved pair crosses at (300, 300) and the gravel pair at (100, 100), four corners each. The
// streets also cross at (100, 300) and (300, 100), paved with gravel; a curb return made there
// with either setback would push a count above 4.
TEST_F(StrtLayer, TheSetbacksReadFromTheSettings) {
  UseStreetDefaults("CurbReturnSetback=8 ft\nUnpavedReturnSetback=3 ft\n");
  AddStreet(kAStart, kAEnd);
  AddStreet(kBStart, kBEnd);
  AddStreet(SPoint(0, 100), SPoint(600, 100), kStrt::kGravel);
  AddStreet(SPoint(100, 0), SPoint(100, 600), kStrt::kGravel);
  Rebuild();
  // A multiset, since a set would fold equal setbacks into one. The lookup compares doubles
  // exactly, so the setbacks must come through the rebuild without rounding error.
  std::multiset<double> setbacks;
  for (const kCrbRet* curbReturn : CurbReturns()) {
    setbacks.insert(curbReturn->Qry_End(kCrbRet::kSideA).setback);
  }
  EXPECT_EQ(setbacks.count(Length(L"8 ft")), 4u);
  EXPECT_EQ(setbacks.count(Length(L"3 ft")), 4u);
}

TEST_F(StrtLayer, ARebuildWithoutChangeKeepsEveryCurbReturnAndItsId) {
  AddStreet(kAStart, kAEnd);
  AddStreet(kBStart, kBEnd);
  Rebuild();
  const std::vector<std::int32_t> ids = CurbReturnIds();
  ASSERT_EQ(ids.size(), 4u);
  // Equal ids alone would not show a curb return that moved or another stored value that changed;
  // the whole stored record has to come out the same.
  const auto bytes = test::StoreRecord(*streets_);
  Rebuild();
  EXPECT_EQ(CurbReturnIds(), ids);
  EXPECT_EQ(test::StoreRecord(*streets_), bytes);
}

// Removing a street through the manager does not start a rebuild, so its curb returns stay behind
// and are stored and loaded with the layer. They go when BuildCurbReturns next runs, in the loaded
// copy as in the layer itself.
TEST_F(StrtLayer, ACurbReturnWhoseStreetIsGoneStaysUntilTheNextRebuild) {
  AddStreet(kAStart, kAEnd);
  const std::int32_t b = AddStreet(kBStart, kBEnd);
  Rebuild();
  ASSERT_EQ(CurbReturns().size(), 4u);
  streets_->Manager().Remove(b);
  kStrtLayer loaded;
  test::LoadRecord(loaded, test::StoreRecord(*streets_));
  EXPECT_EQ(loaded.Qry_CurbReturns().size(), 4u);
  // The loaded layer stands outside the drawing, so the scale is handed to it directly rather than
  // through the fixture's Rebuild.
  loaded.BuildCurbReturns(scale_, {});
  EXPECT_TRUE(loaded.Qry_CurbReturns().empty());
  Rebuild();
  EXPECT_TRUE(CurbReturns().empty());
}

// The fill goes to the paved street, whichever of the two came first: gravel dropped on paved
// fills the existing one, paved dropped on gravel fills the one being added. With two paved
// streets nothing is filled.
TEST_F(StrtLayer, AnAddedUnpavedStreetFillsThePavedStreetsWhiteAndOneUndoRestoresThem) {
  struct Case {
    const char* name;
    int existing;
    int added;
    bool existingFilled;
    bool addedFilled;
  } cases[] = {
      {"paved to paved", kStrt::kPaved, kStrt::kPaved, false, false},
      {"gravel to paved", kStrt::kPaved, kStrt::kGravel, true, false},
      {"dirt to paved", kStrt::kPaved, kStrt::kDirt, true, false},
      {"paved to gravel", kStrt::kGravel, kStrt::kPaved, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    streets_->Manager().DeleteAll();
    // An empty history lets the check for one action below count the drop alone, not what an
    // earlier row left.
    drawing_->History().Clear();
    const std::int32_t existing = AddStreet(kAStart, kAEnd, c.existing);
    // Both streets start without a fill, so white found later can only come from the drop.
    StreetById(existing)->GetStyle().SetNoFill();
    auto street = MakeStreet(kBStart, kBEnd, c.added);
    street->GetStyle().SetNoFill();
    Drop(std::move(street), SPoint(300, 500));
    ASSERT_EQ(Actions(), 1u);
    ASSERT_EQ(streets_->Qry_Streets().size(), 2u);
    const kStrt* added = nullptr;
    // The drop does not tell the id of the new street; it is the one of the two whose id is not
    // the existing one.
    for (const kStrt* s : streets_->Qry_Streets()) {
      if (s->Qry_Id() != existing) added = s;
    }
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(Fills(*StreetById(existing)), c.existingFilled);
    EXPECT_EQ(Fills(*added), c.addedFilled);
    // The deferred rejoining ran: streets of one group have their corners.
    EXPECT_EQ(CurbReturns().size(), c.existing == c.added ? 4u : 0u);
    // A single undo must take back the new street, the white fill and the curb returns together; a
    // fill recorded as an action of its own would survive it.
    Undo();
    EXPECT_EQ(streets_->Qry_Streets().size(), 1u);
    EXPECT_FALSE(HasFill(*StreetById(existing)));
    EXPECT_TRUE(CurbReturns().empty());
  }
}

// The two queries differ beyond the border. A reaches up to y = 400, so (50, 410) lies 10 outside:
// no street is at that point, but a search of 17 finds A. At (50, 550) the distance is 150 and
// both fail. A path is the layer's id followed by the street's, and stays empty when nothing is
// found.
TEST_F(StrtLayer, TheStreetAtAPointIsTheTopmostHoldingItElseOneWithinTheSearchSize) {
  const std::int32_t a = AddStreet(kAStart, kAEnd);
  const std::int32_t b = AddStreet(kBStart, kBEnd);
  const auto layer = static_cast<std::uint32_t>(streets_->Qry_Id());
  struct Case {
    const char* name;
    SPoint point;
    std::vector<std::uint32_t> at;
    std::vector<std::uint32_t> found;
  } cases[] = {
      {"inside A", SPoint(50, 300), {layer, std::uint32_t(a)}, {layer, std::uint32_t(a)}},
      {"inside both: the upper",
       SPoint(300, 300),
       {layer, std::uint32_t(b)},
       {layer, std::uint32_t(b)}},
      {"just outside A", SPoint(50, 410), {}, {layer, std::uint32_t(a)}},
      {"far from both", SPoint(50, 550), {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint32_t> at;
    EXPECT_EQ(streets_->Qry_StreetPathAt(c.point, at), !c.at.empty());
    EXPECT_EQ(at, c.at);
    std::vector<std::uint32_t> found;
    EXPECT_EQ(streets_->FindStreetPath(c.point, 17, found), !c.found.empty());
    EXPECT_EQ(found, c.found);
  }
}

// ApplyTravelLaneWidth does nothing without the pending flag: the lanes keep their 10 ft although
// the setting says 12. With the flag they take the 12 ft, and the flag is cleared so that later
// calls leave widths set by hand alone.
TEST_F(StrtLayer, ThePendingFlagGivesTheStreetsTheTravelLaneWidthOnce) {
  UseStreetDefaults("TravelLaneWidth=12 ft\n");
  const std::int32_t a = AddStreet(kAStart, kAEnd);
  streets_->ApplyTravelLaneWidth(scale_);
  EXPECT_EQ(StreetById(a)->Qry_LaneWidth(), 10 * kLayerFoot);
  streets_->SetLayerFlags(kStrtLayer::kFlagPendingLaneWidth);
  streets_->ApplyTravelLaneWidth(scale_);
  EXPECT_EQ(StreetById(a)->Qry_LaneWidth(), 12 * kLayerFoot);
  EXPECT_EQ(streets_->GetLayerFlags(), 0u);
  UseStreetDefaults("TravelLaneWidth=none\n");
  StreetById(a)->SetLaneWidth(50);
  // The flag is used up by now and true is passed instead. The setting "none" gives no width, so
  // the street keeps its 50 rather than getting a lane of zero width.
  streets_->ApplyTravelLaneWidth(scale_, true);
  EXPECT_EQ(StreetById(a)->Qry_LaneWidth(), 50);
}

TEST_F(StrtLayer, ACopyIsAStreetLayerWithTheSameMembersAndResolvedCurbReturns) {
  AddStreet(kAStart, kAEnd);
  AddStreet(kBStart, kBEnd);
  Rebuild();
  const std::unique_ptr<kShape> copy = streets_->Clone(nullptr);
  auto* layer = dynamic_cast<kStrtLayer*>(copy.get());
  ASSERT_NE(layer, nullptr);
  // The copy keeps the layer's id as well as its members, so it stands for the same layer in a
  // copied drawing.
  EXPECT_EQ(layer->Qry_Id(), streets_->Qry_Id());
  EXPECT_EQ(layer->Qry_Streets().size(), 2u);
  EXPECT_EQ(layer->Qry_CurbReturns().size(), 4u);
  // A copy of the copy stores the same (a loaded street names its class, a made one not yet).
  const std::unique_ptr<kShape> again = layer->Clone(nullptr);
  EXPECT_EQ(test::StoreRecord(*again), test::StoreRecord(*layer));
  for (const kCrbRet* curbReturn : layer->Qry_CurbReturns()) {
    // A centre apart from the apex shows that the copied curb return was placed against the copied
    // streets.
    EXPECT_NE(curbReturn->Qry_Centre(), curbReturn->Qry_Apex());
  }
}

// ---- What the drawing asks of its street layer ----

TEST_F(StrtLayer, OnlyTheLayerNamedStreetsIsAStreetLayer) {
  // The name match is exact: a suffix or a small first letter gives no street layer.
  EXPECT_EQ(streets_->GetStyle().LineWeightLu, Length(L".1 in"));
  EXPECT_EQ(dynamic_cast<kStrtLayer*>(drawing_->AddLayer(std::wstring(L"Streets 2"))), nullptr);
  EXPECT_EQ(dynamic_cast<kStrtLayer*>(drawing_->AddLayer(std::wstring(L"streets"))), nullptr);
}

TEST_F(StrtLayer, ACopiedOrTurnedDrawingRebuildsItsCurbReturns) {
  AddStreet(kAStart, kAEnd);
  AddStreet(kBStart, kBEnd);
  // Rebuild is not called on the source, so corners found in the copy come from Assign. The source
  // must still have none afterwards, which also makes the later turn start from an empty list.
  kDrawing copy(L"Copy", scale_);
  copy.Assign(*drawing_);
  const auto* copied = dynamic_cast<const kStrtLayer*>(copy.FindLayerByName(L"Streets"));
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(Apexes(copied->Qry_CurbReturns()), kCorners);

  ASSERT_TRUE(CurbReturns().empty());
  // A quarter turn counterclockwise about the origin takes (x, y) to (-y, x), so the corner (200,
  // 400) lands on (-400, 200).
  drawing_->RotateAbout(std::numbers::pi / 2, SPoint(0, 0));
  EXPECT_EQ(Apexes(CurbReturns()),
            (std::set<std::pair<int, int>>{{-200, 200}, {-200, 400}, {-400, 200}, {-400, 400}}));
}

TEST_F(StrtLayer, TheDrawingsStreetDefaultsGiveTheStreetsTheTravelLaneWidth) {
  UseStreetDefaults("TravelLaneWidth=12 ft\n");
  const std::int32_t a = AddStreet(kAStart, kAEnd);
  // ConformStreetLayer respects the pending flag and so changes nothing here; ApplyStreetDefaults
  // further down gives the 14 ft without the flag being set again.
  drawing_->ConformStreetLayer();
  EXPECT_EQ(StreetById(a)->Qry_LaneWidth(), 10 * kLayerFoot);
  streets_->SetLayerFlags(kStrtLayer::kFlagPendingLaneWidth);
  drawing_->ConformStreetLayer();
  EXPECT_EQ(StreetById(a)->Qry_LaneWidth(), 12 * kLayerFoot);
  UseStreetDefaults("TravelLaneWidth=14 ft\n");
  drawing_->ApplyStreetDefaults();
  EXPECT_EQ(StreetById(a)->Qry_LaneWidth(), 14 * kLayerFoot);
}

// A shape that turns with the street it is dropped on (flag word 1, bit 0x4), 40 by 10.
std::unique_ptr<kShape> AlignedBar() {
  // The unequal sides make a quarter turn visible in the bounding box: 40 by 10 becomes 10 by 40.
  auto bar = std::make_unique<kCfWrap>(SPoint(0, 0), 40, 10);
  bar->SetFlag(kShape::kFlagWordMain, 0x4, true);
  return bar;
}

TEST_F(StrtLayer, AStreetAlignedShapeOverAStreetFindsItsPathAndTurnsWithIt) {
  // With Main active the dropped shapes go there, and the street has to be found in a layer that
  // is not the active one.
  drawing_->ActivateLayer(L"Main", nullptr);
  const std::int32_t b = AddStreet(kBStart, kBEnd);
  event_OLEDrag over(&context_, event_OLEDrag::kDragOver, SPoint(300, 500));
  over.texts[0] = L"ADDSHAPE";
  over.dragged = AlignedBar();
  drawing_->DispatchOleDrag(over);
  // The drag-over writes its find into the event: the layer's id, then the street's.
  EXPECT_EQ(over.ids, (std::vector<std::uint32_t>{static_cast<std::uint32_t>(streets_->Qry_Id()),
                                                  static_cast<std::uint32_t>(b)}));

  // B covers x from 200 to 400, so the first drop lands on it, while the second is 100 to the left
  // of its border and finds no street.
  Drop(AlignedBar(), SPoint(300, 500));
  Drop(AlignedBar(), SPoint(100, 100));
  const auto& members = drawing_->FindLayerByName(L"Main")->Manager().Members();
  ASSERT_EQ(members.size(), 2u);
  // Turned along the vertical street, and left as it was away from it.
  const LRect turned = members[0]->Qry_BoundRect();
  EXPECT_NEAR(turned.right - turned.left, 10, 2);
  EXPECT_NEAR(turned.top - turned.bottom, 40, 2);
  const LRect kept = members[1]->Qry_BoundRect();
  EXPECT_NEAR(kept.right - kept.left, 40, 2);
}

TEST_F(StrtLayer, ADroppedCrosswalkIsLaidAcrossTheStreetUnderIt) {
  drawing_->ActivateLayer(L"Main", nullptr);
  const std::int32_t b = AddStreet(kBStart, kBEnd);
  auto crosswalk = std::make_unique<kCfWrap>(
      std::make_unique<cfCrossWalk>(olLn(SPoint(0, 0), SPoint(40, 0)), 30));
  crosswalk->SetFlag(kShape::kFlagWordMain, 0x4, true);
  // The drop point is 30 to the right of B's axis at x = 300. The crosswalk must still end up
  // centred on the axis and grow from 40 to the street's width of 200, so its place comes from the
  // street and not from the pointer.
  Drop(std::move(crosswalk), SPoint(330, 500));
  const auto& members = drawing_->FindLayerByName(L"Main")->Manager().Members();
  ASSERT_EQ(members.size(), 1u);
  const auto* wrap = dynamic_cast<const kCfWrap*>(members[0].get());
  ASSERT_NE(wrap, nullptr);
  const auto* laid = dynamic_cast<const cfCrossWalk*>(wrap->CoreFigure());
  ASSERT_NE(laid, nullptr);
  // The crosswalk keeps the id of the street it was laid on.
  EXPECT_EQ(laid->StreetId(), b);
  // Across the vertical street: centred on its axis, spanning its width.
  const LRect bound = members[0]->Qry_BoundRect();
  EXPECT_NEAR((bound.left + bound.right) / 2, 300, 2);
  EXPECT_NEAR(bound.right - bound.left, 200, 4);
}

// AddStreet leaves the streets unjoined, so the four curb returns after the turn come from the
// command. There are four after the undo as well, not the none of before: undo joins the streets
// anew from their restored places. B turned by 5 degrees still crosses both borders of A.
TEST_F(StrtLayer, TurningAStreetByTheLayersRotateCommandRejoinsTheStreets) {
  AddStreet(kAStart, kAEnd);
  const std::int32_t b = AddStreet(kBStart, kBEnd);
  streets_->Manager().Select(*StreetById(b));
  Command(layer_cmd::kRotateRight5);
  EXPECT_EQ(CurbReturns().size(), 4u);
  Undo();
  EXPECT_EQ(CurbReturns().size(), 4u);
}

}  // namespace
}  // namespace shapes_streets_strt_layer_test
