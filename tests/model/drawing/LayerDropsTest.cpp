// Drags over and drops on a layer: the drop target within six device pixels (the upper of equals),
// hover feedback, new shapes placed at the point as one undoable action, tag icons sized to the
// drawing, street-aligned shapes without streets, property drops given to the member under the
// point, and fill profiles dropped on a "Symbol" layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "fw/core/Text.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/shape/TouchScreen.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"
#include "model/xml/StyleFillDocument.h"
#include "settings/Globals.h"
#include "settings/SettingKeysDisplay.h"
#include "settings/SettingKeysDrawing.h"
#include "support/LogFile.h"

#include "../cmd/EditorFixture.h"

namespace model_drawing_layer_drops_test {
namespace {

// A rectangle that answers drop tests by its distance, gives hover feedback and takes drops,
// remembering what it was asked. A taken drop sets its text from text 3 as an undoable change.
class kTargetShape : public kRectShape {
  FW_DECLARE_SERIAL(kTargetShape)

 public:
  // A fresh target accepts drops and gives feedback, so a test switches off just the answer it
  // wants to be without.
  kTargetShape() = default;
  kTargetShape(const LRect& rect, std::wstring name) : kRectShape(rect, std::move(name)) {}

  // The tolerance is noted before the answer is worked out, so a target that refuses or lies too
  // far away still shows that it was asked. The hover test relies on this to tell "asked and
  // declined" from "not asked". The limit is inclusive: a distance equal to the tolerance still
  // counts as a hit.
  [[nodiscard]] bool Qry_AttribTarget(const event_shapeAttrib& event,
                                      int tolerance) const override {
    tolerances.push_back(tolerance);
    return accepts && Qry_Distance(event.Qry_LogicalPoint()) <= tolerance;
  }
  // The distance is zero inside the rectangle or on its edge, and the straight line to the nearest
  // edge or corner outside it. The y axis points up, so top is the larger value. For a rectangle
  // from 600 to 700 and from 0 to 100, the point (703, 50) gives dx = max(-103, 0, 3) = 3 and dy =
  // 0, so the distance is 3.
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override {
    const double dx = std::max({rect.left - point.x, 0, point.x - rect.right});
    const double dy = std::max({rect.bottom - point.y, 0, point.y - rect.top});
    return std::hypot(dx, dy);
  }
  // The call is counted even when no feedback is given. In that case the event is left untouched,
  // so whatever feedback it carried before stays in place. Otherwise the assignment frees the
  // previous feedback shape and puts one with this target's outline and text in its stead.
  int Exec_AttribAt(event_shapeAttrib& event, kCmdMachine& /*machine*/) override {
    ++feedbackCalls;
    if (!givesFeedback) return 0;
    static_cast<event_OLEDrag*>(event.data)->feedback =
        std::make_unique<kRectShape>(rect, L"feedback of " + text);
    return 1;
  }
  // The record of this shape must be taken before the text changes, because it is the state that
  // undo brings back; taken afterwards, undo would restore the new text. The machine's path is
  // read while the drop is running, as it is what leads the command back to this member.
  int Exec_shapeEdit(event_OLEDrag& event, kCmdMachine& machine) override {
    drops.push_back(event.texts[0]);
    dropPaths.push_back(machine.Qry_Path());
    auto snapshot = SerializeToMemory(*this);
    text = event.texts[2];
    machine.AddCmd(std::make_unique<kCmdMorphShape>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                    std::move(snapshot), L"Take Drop."));
    return 1;
  }

  bool accepts = true;
  bool givesFeedback = true;
  // Mutable because the drop test is a const query that still has to leave a trace.
  mutable std::vector<int> tolerances;
  int feedbackCalls = 0;
  std::vector<std::wstring> drops;
  std::vector<ShapeIdPath> dropPaths;
};

FW_IMPLEMENT_SERIAL(kTargetShape, kRectShape, 1)

// Classes no library has registered yet, registered here under their names.
class kRefPt : public kRectShape {
  // This class and the station line add nothing to a rectangle but their class name, so any
  // difference in how a drop treats them comes from the class alone.
  FW_DECLARE_SERIAL(kRefPt)
};
FW_IMPLEMENT_SERIAL(kRefPt, kRectShape, 1)

class kStationLn : public kRectShape {
  FW_DECLARE_SERIAL(kStationLn)
};
FW_IMPLEMENT_SERIAL(kStationLn, kRectShape, 1)

class kStrtLayer : public kLayer {
  FW_DECLARE_SERIAL(kStrtLayer)

 public:
  // The name equals that of the plain layer in the street test, so there the class is the one
  // thing that tells the two layers apart.
  kStrtLayer() : kLayer(L"Streets") {}
};
FW_IMPLEMENT_SERIAL(kStrtLayer, kLayer, 1)

// A drag event; a dragged shape that no layer took goes with the event.
struct Drag {
  // Text 1 is the word that names the operation, text 2 the property's name and text 3 its value.
  // They sit at indexes 0 to 2, so "text 3" in these tests is texts[2].
  Drag(kEventContext* context, int kind, const SPoint& at, std::wstring word,
       std::wstring name = {}, std::wstring value = {})
      : event(context, kind, at) {
    event.texts[0] = std::move(word);
    event.texts[1] = std::move(name);
    event.texts[2] = std::move(value);
  }
  Drag(const Drag&) = delete;
  Drag& operator=(const Drag&) = delete;

  event_OLEDrag event;
};

std::unique_ptr<kRectShape> RectShape(const LRect& rect, const wchar_t* name) {
  return std::make_unique<kRectShape>(rect, name);
}

// LRect takes left, top, right, bottom, and top lies above bottom. Box(1000, 0, 100, 100)
// therefore gives left 1000, top 100, right 1100 and bottom 0.
LRect Box(std::int32_t left, std::int32_t bottom, std::int32_t width, std::int32_t height) {
  return LRect{left, bottom + height, left + width, bottom};
}

class LayerDropsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    for (const fw::RuntimeClass* cls :
         {&kTargetShape::classkTargetShape, &kRefPt::classkRefPt, &kStationLn::classkStationLn,
          &kStrtLayer::classkStrtLayer}) {
      fw::RegisterRuntimeClass(*cls);
    }
    // These two texts are the action labels that tests compare with the history. Any other id is
    // answered with no text.
    fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
      switch (id) {
        case 5539:
          return L"Set Property.";
        case 5559:
          return L"Add Shape.";
        default:
          return std::nullopt;
      }
    });
    // Tests start with touch mode off, whatever screen the machine has, because touch mode
    // multiplies the drop tolerance by four.
    SetTouchMode(false);
  }

  void TearDown() override {
    ResetTouchScreenMode();
    EditorTest::TearDown();
  }

  // The mode has to be reset after the setting changes so that the new value takes effect. A
  // failed assertion leaves this helper but not the test that called it.
  static void SetTouchMode(bool on) {
    ASSERT_TRUE(setting::kOverrideTouchScreen.Set(on ? L"1" : L"0"));
    ResetTouchScreenMode();
  }

  // A new empty layer that becomes the active one.
  kLayer* ActiveLayer(const std::wstring& name) {
    kLayer* layer = drawing_.AddLayer(std::make_unique<kLayer>(name));
    drawing_.ActivateLayer(name, nullptr);
    return layer;
  }

  // The layer owns the shape; the returned pointer is for looking at it and holds good while the
  // shape stays in the layer. Targets added later lie above those added earlier.
  kTargetShape* AddTarget(kLayer& layer, const LRect& rect, const wchar_t* name) {
    auto shape = std::make_unique<kTargetShape>(rect, name);
    kTargetShape* raw = shape.get();
    layer.AddShape(std::move(shape), 0);
    return raw;
  }

  // Drops a shape with the given class property and flags at the point; answers the member the
  // layer added (null when none).
  kShape* DropNewShape(kLayer& layer, std::unique_ptr<kShape> shape, const SPoint& at) {
    // The drawing dispatches the drop, so the given layer must already be the active one. A new
    // member counts when the list grew by exactly one, and it is taken from the end of the list.
    // If the layer leaves the shape with the event, it is destroyed with the event on return.
    const std::size_t before = layer.Manager().Members().size();
    Drag drop(&context_, event_OLEDrag::kDrop, at, L"ADDSHAPE");
    drop.event.dragged = std::move(shape);
    drawing_.DispatchOleDrag(drop.event);
    const auto& members = layer.Manager().Members();
    return members.size() == before + 1 ? members.back().get() : nullptr;
  }

  // The drawing's layers, active layer and scale: its record less the history's change counter,
  // which every run and undo advances.
  std::vector<std::uint8_t> Stored() { return Settings(drawing_); }

  // Every member of the layer as an object record, in member order.
  static std::vector<GlobalBlock> MemberRecords(const kLayer& layer) {
    // The records cover the members without the layer's own data, so they can be compared across
    // an undo even though the layer's id counter has moved on.
    std::vector<GlobalBlock> records;
    for (const auto& member : layer.Manager().Members()) {
      records.push_back(*kShape::ObjectToMemory(*member));
    }
    return records;
  }

  // The number of undoable actions in the history. The cast is needed because History() is reached
  // through a non-const drawing; nothing is changed by the count.
  std::size_t Actions() const { return const_cast<kDrawing&>(drawing_).History().Qry_Count(); }
};

// ---- The drop target ----

TEST_F(LayerDropsTest, TheDropToleranceIsSixDevicePixelsAndFourTimesThatInTouchMode) {
  struct Case {
    const char* name;
    int unitsPerPixel;
    bool touch;
    // In logical units: six device pixels times the units per pixel, times four in touch mode. Two
    // units per pixel with touch gives 6 * 2 * 4 = 48.
    int tolerance;
  };
  const Case cases[] = {
      {"one unit per pixel", 1, false, 6},
      {"two units per pixel", 2, false, 12},
      {"touch mode", 1, true, 24},
      {"touch mode, two units per pixel", 2, true, 48},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapPixels(c.unitsPerPixel);
    SetTouchMode(c.touch);
    // A new active layer for each case keeps the targets and shapes of earlier cases, which lie at
    // the same place, from taking this drop.
    kLayer* layer = ActiveLayer(L"Case " + std::to_wstring(++round));
    kTargetShape* target = AddTarget(*layer, Box(1000, 0, 100, 100), L"T");

    // At the tolerance the member takes the shape; one unit further the layer adds it.
    Drag near(&context_, event_OLEDrag::kDrop, SPoint(1100 + c.tolerance, 50), L"ADDSHAPE");
    near.event.dragged = RectShape(Box(0, 0, 10, 10), L"dropped");
    drawing_.DispatchOleDrag(near.event);
    ASSERT_FALSE(target->tolerances.empty());
    EXPECT_EQ(target->tolerances.back(), c.tolerance);
    EXPECT_EQ(target->drops, std::vector<std::wstring>{L"ADDSHAPE"});
    EXPECT_EQ(layer->Manager().Members().size(), 1u);

    // The target's right edge is at 1100. With a tolerance of 6 the first drop at 1106 is 6 away
    // and is taken, while this one at 1107 is 7 away and falls to the layer.
    Drag far(&context_, event_OLEDrag::kDrop, SPoint(1101 + c.tolerance, 50), L"ADDSHAPE");
    far.event.dragged = RectShape(Box(0, 0, 10, 10), L"dropped");
    drawing_.DispatchOleDrag(far.event);
    EXPECT_EQ(target->drops.size(), 1u);
    ASSERT_EQ(layer->Manager().Members().size(), 2u);
    EXPECT_EQ(layer->Manager().Members().back()->Qry_Text(), L"dropped");
  }
}

// All distances here are within the tolerance of 6, so the choice rests on nearness and stacking.
// In the first case the lower ends at 97 and the upper starts at 103, both 3 from x = 100. In the
// third the lower ends at 98, which is 2 away, against 4 for the upper. In the last the lower
// touches the point at distance 0 but refuses, so the upper wins from 4 away.
TEST_F(LayerDropsTest, TheNearestTargetTakesTheDropAndTheUpperOfEqualsWins) {
  struct Case {
    const char* name;
    LRect lower;
    LRect upper;
    bool lowerAccepts;
    const wchar_t* expected;
  };
  // The drop point is (100, 50).
  const Case cases[] = {
      {"equal distances: the upper", Box(90, 0, 7, 100), Box(103, 0, 7, 100), true, L"upper"},
      {"overlapping: the upper", Box(50, 0, 100, 100), Box(50, 0, 100, 100), true, L"upper"},
      {"the lower is nearer", Box(90, 0, 8, 100), Box(104, 0, 7, 100), true, L"lower"},
      {"the nearer does not accept", Box(90, 0, 10, 100), Box(104, 0, 7, 100), false, L"upper"},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kLayer* layer = ActiveLayer(L"Case " + std::to_wstring(++round));
    // The order of these two calls makes the second one the upper shape.
    kTargetShape* lower = AddTarget(*layer, c.lower, L"lower");
    kTargetShape* upper = AddTarget(*layer, c.upper, L"upper");
    lower->accepts = c.lowerAccepts;

    Drag drop(&context_, event_OLEDrag::kDrop, SPoint(100, 50), L"SETPROPERTY", L"Name", L"x");
    drawing_.DispatchOleDrag(drop.event);
    const bool upperTook = std::wstring(c.expected) == L"upper";
    kTargetShape* taker = upperTook ? upper : lower;
    kTargetShape* other = upperTook ? lower : upper;
    // Exactly one of the two may take the drop; the other must not see it at all, not even as a
    // second choice.
    EXPECT_EQ(taker->drops.size(), 1u);
    EXPECT_TRUE(other->drops.empty());
    // The taker's id was on the machine's path while it took the drop.
    ASSERT_EQ(taker->dropPaths.size(), 1u);
    EXPECT_EQ(taker->dropPaths[0], (ShapeIdPath{layer->GetId(), taker->GetId()}));
  }
}

// The target is added before the first record is taken, so undoing the drop must leave it in place
// with its old text. The point at 703 lies 3 units right of its edge at 700, within the tolerance.
TEST_F(LayerDropsTest, ADroppedShapeATargetTakesAddsNothingAndUndoesAsOneAction) {
  kTargetShape* target = AddTarget(*layer_, Box(600, 0, 100, 100), L"T");
  const auto before = Stored();
  Drag drop(&context_, event_OLEDrag::kDrop, SPoint(703, 50), L"ADDSHAPE", L"", L"door");
  auto door = RectShape(Box(0, 0, 10, 10), L"door");
  drop.event.dragged = std::move(door);
  drawing_.DispatchOleDrag(drop.event);

  // The target took the drop (its text became text 3); the layer added no member.
  EXPECT_EQ(Order(), (std::vector<std::wstring>{L"A", L"B", L"C", L"door"}));
  EXPECT_EQ(target->drops.size(), 1u);
  // The layer did not take the dragged shape: the event still owns it.
  EXPECT_NE(drop.event.dragged, nullptr);
  // The target's own command is the one action; the layer adds none for the shape it did not
  // place.
  ASSERT_EQ(Actions(), 1u);
  const auto after = Stored();
  Undo();
  EXPECT_EQ(Stored(), before);
  Redo();
  EXPECT_EQ(Stored(), after);
}

// ---- Hover ----

TEST_F(LayerDropsTest, APropertyDraggedOverATargetShowsItsFeedback) {
  struct Case {
    const char* name;
    const wchar_t* word;
    SPoint at;
    bool givesFeedback;
    // How often the target is asked for feedback, which differs from how often it is tested as a
    // target.
    int feedbackCalls;
    const wchar_t* feedback;
  };
  const Case cases[] = {
      {"the target's feedback replaces the previous", L"SETPROPERTY", SPoint(650, 50), true, 1,
       L"feedback of T"},
      {"a target without feedback keeps the previous", L"SETPROPERTY", SPoint(650, 50), false, 1,
       L"previous"},
      {"no target keeps the previous", L"SETPROPERTY", SPoint(650, 500), true, 0, L"previous"},
      {"a dragged shape asks for none", L"ADDSHAPE", SPoint(650, 50), true, 0, L"previous"},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case's target lies apart: every layer sees a drag over.
    const std::int32_t dx = 1000 * ++round;
    kLayer* layer = ActiveLayer(L"Case " + std::to_wstring(round));
    // In the first round the target spans 1600 to 1700 and the pointer is at 1650; each later
    // round moves both by another 1000.
    kTargetShape* target = AddTarget(*layer, Box(600 + dx, 0, 100, 100), L"T");
    target->givesFeedback = c.givesFeedback;
    const auto before = Record(drawing_);

    Drag over(&context_, event_OLEDrag::kDragOver, SPoint(c.at.x + dx, c.at.y), c.word);
    // A feedback shape from an earlier moment of the drag is already in the event, so the test can
    // see whether it is kept or replaced.
    over.event.feedback = RectShape(Box(0, 0, 1, 1), L"previous");
    drawing_.DispatchOleDrag(over.event);
    // The target is tested in every case, even far from the pointer or with a dragged shape. What
    // differs is whether it is then asked for feedback.
    EXPECT_FALSE(target->tolerances.empty());
    EXPECT_EQ(target->feedbackCalls, c.feedbackCalls);
    ASSERT_NE(over.event.feedback, nullptr);
    EXPECT_EQ(over.event.feedback->Qry_Text(), c.feedback);
    EXPECT_TRUE(target->drops.empty());
    // Hovering may change the event but neither the drawing nor its history.
    EXPECT_EQ(Record(drawing_), before);
    EXPECT_EQ(Actions(), 0u);
  }
}

// ---- New shapes ----

TEST_F(LayerDropsTest, ADroppedShapeBecomesASelectedMemberCentredOnThePointInOneAction) {
  const auto before = Stored();
  const auto membersBefore = MemberRecords(*layer_);
  const auto lastIdBefore = layer_->Manager().Qry_LastId();
  // A is selected first so that the check below proves the drop replaces the selection instead of
  // adding to it.
  layer_->Manager().Select(*Shape(a_));
  auto shape = RectShape(Box(0, 0, 40, 20), L"dropped");
  // Kept to prove that the layer holds this very object and not a copy of it.
  kRectShape* raw = shape.get();
  Drag drop(&context_, event_OLEDrag::kDrop, SPoint(1000, 500), L"ADDSHAPE");
  drop.event.dragged = std::move(shape);
  EXPECT_EQ(drawing_.DispatchOleDrag(drop.event), 1);

  // The layer took the shape itself from the event.
  EXPECT_EQ(drop.event.dragged, nullptr);
  ASSERT_EQ(Order(), (std::vector<std::wstring>{L"A", L"B", L"C", L"dropped"}));
  EXPECT_EQ(layer_->Manager().Members().back().get(), raw);
  // Half of 40 by 20 taken off (1000, 500) gives the lower left corner (980, 490); the size stays
  // as it was.
  EXPECT_EQ(raw->rect, Box(980, 490, 40, 20));
  EXPECT_EQ(layer_->Manager().Selection(), std::vector<std::int32_t>{raw->GetId()});

  ASSERT_EQ(Actions(), 1u);
  EXPECT_EQ(drawing_.History().Qry_Machine(0)->Qry_Label(), L"Add Shape.");
  const auto after = Stored();
  Undo();
  EXPECT_EQ(MemberRecords(*layer_), membersBefore);
  // The layer's id counter alone keeps the new id (for the redo).
  const auto lastId = layer_->Manager().Qry_LastId();
  // The counter is set back just for this comparison and must be put forward again before the
  // redo, whose result is compared with a record that contains the new id.
  layer_->Manager().SetLastId(lastIdBefore);
  EXPECT_EQ(Stored(), before);
  layer_->Manager().SetLastId(lastId);
  Redo();
  EXPECT_EQ(Stored(), after);
}

TEST_F(LayerDropsTest, ADropWithoutAShapeAddsNothing) {
  const auto before = Record(drawing_);
  Drag drop(&context_, event_OLEDrag::kDrop, SPoint(1000, 500), L"ADDSHAPE");
  EXPECT_EQ(drawing_.DispatchOleDrag(drop.event), 0);
  // The word is compared with regard to case: "addshape" is a property and nothing takes it.
  Drag lower(&context_, event_OLEDrag::kDrop, SPoint(1000, 500), L"addshape");
  lower.event.dragged = RectShape(Box(0, 0, 10, 10), L"dropped");
  EXPECT_EQ(drawing_.DispatchOleDrag(lower.event), 0);
  EXPECT_NE(lower.event.dragged, nullptr);
  EXPECT_EQ(Record(drawing_), before);
  EXPECT_EQ(Actions(), 0u);
}

// The expected width is the larger side divided by the whole number 100 / percent. For 3 percent
// that is 100 / 3 = 33 and 3300 / 33 = 100, not the exact 99. Values from 1 to 100 are used; 0,
// 101 and -5 leave the icon at its 50 units.
TEST_F(LayerDropsTest, ATagIconTakesItsShareOfTheDrawingsLargerSide) {
  struct Case {
    const char* name;
    int percent;
    const wchar_t* kind;
    LRect drawingShape;  // with A, B and C the drawing's extent
    std::int32_t width;  // of the dropped 50 x 20 icon
  };
  const Case cases[] = {
      {"3 percent of 3300: 3300 / 33", 3, L"TAG", Box(0, 0, 3300, 100), 100},
      {"the class without case", 3, L"tag", Box(0, 0, 3300, 100), 100},
      {"the larger side is the height", 3, L"Tag", Box(0, 0, 100, 3300), 100},
      {"50 percent", 50, L"TAG", Box(0, 0, 3300, 100), 1650},
      {"100 percent", 100, L"TAG", Box(0, 0, 3300, 100), 3300},
      {"0 percent: no sizing", 0, L"TAG", Box(0, 0, 3300, 100), 50},
      {"101 percent: no sizing", 101, L"TAG", Box(0, 0, 3300, 100), 50},
      {"negative: no sizing", -5, L"TAG", Box(0, 0, 3300, 100), 50},
      {"not a tag", 3, L"TAGS", Box(0, 0, 3300, 100), 50},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(setting::kTagIconSizingPct.Set(c.percent));
    kLayer* layer = ActiveLayer(L"Case " + std::to_wstring(++round));
    const std::int32_t extent = layer->AddShape(RectShape(c.drawingShape, L"extent"), 0);
    // The icon starts far from the drop point, so the centre check also shows that it was moved
    // there after sizing.
    auto icon = RectShape(Box(-500, -500, 50, 20), L"icon");
    icon->SetProperty(kShape::kPropClass, c.kind);
    const SPoint at(2000, 1000);
    auto* added = static_cast<kRectShape*>(DropNewShape(*layer, std::move(icon), at));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->rect.right - added->rect.left, c.width);
    EXPECT_EQ(added->Qry_Center(), at);
    // Nothing of this case counts toward the next case's extent.
    layer->RemoveShape(added->GetId());
    layer->RemoveShape(extent);
  }
  ASSERT_TRUE(setting::kTagIconSizingPct.Set(3));
}

// A turn of 90 degrees about the centre swaps the sides: the 100 x 40 shape covers 950 to 1050 by
// 980 to 1020 unturned, and 980 to 1020 by 950 to 1050 turned.
TEST_F(LayerDropsTest, AStreetAlignedShapeWithoutAStreetTurnsOnlyByItsOwnDegrees) {
  struct Case {
    const char* name;
    const wchar_t* streetsLayer;  // null: none
    const wchar_t* degrees;       // property 26
    LRect expected;               // of the 100 x 40 shape dropped at (1000, 1000)
  };
  const Case cases[] = {
      {"no street layer", nullptr, L"", Box(950, 980, 100, 40)},
      {"a plain layer named Streets", L"plain", L"", Box(950, 980, 100, 40)},
      {"no street layer, 90 degrees of its own", nullptr, L"90", Box(980, 950, 40, 100)},
      {"a street layer without a street at the point", L"street", L"90", Box(980, 950, 40, 100)},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Layers of earlier cases stay in the drawing. Renaming the old one lets each case start
    // without a layer called "Streets", so the third case really has none.
    if (kLayer* old = drawing_.FindLayerByName(L"Streets")) old->SetName(L"Old streets");
    if (c.streetsLayer != nullptr) {
      if (std::wstring(c.streetsLayer) == L"street") {
        drawing_.AddLayer(std::make_unique<kStrtLayer>());
      } else {
        drawing_.AddLayer(std::make_unique<kLayer>(L"Streets"));
      }
    }
    kLayer* layer = ActiveLayer(L"Case " + std::to_wstring(++round));
    auto shape = RectShape(Box(0, 0, 100, 40), L"aligned");
    shape->SetFlag(kShape::kFlagWordMain, 0x4, true);
    shape->SetProperty(26, c.degrees);
    auto* added = static_cast<kRectShape*>(DropNewShape(*layer, std::move(shape), {1000, 1000}));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->rect, c.expected);
  }
}

TEST_F(LayerDropsTest, ClassesThatWaitForTheirLibrariesAreHandledWithoutHalfAChange) {
  // A reference point stays with the event: its network is not available.
  {
    const auto before = Record(drawing_);
    Drag drop(&context_, event_OLEDrag::kDrop, SPoint(1000, 500), L"ADDSHAPE");
    drop.event.dragged = std::make_unique<kRefPt>();
    EXPECT_EQ(drawing_.DispatchOleDrag(drop.event), 0);
    EXPECT_NE(drop.event.dragged, nullptr);
    EXPECT_EQ(Record(drawing_), before);
    EXPECT_EQ(Actions(), 0u);
  }
  // A station line is added as it came, centred on the point.
  auto line = std::make_unique<kStationLn>();
  line->rect = Box(0, 0, 20, 10);
  auto* added = static_cast<kRectShape*>(DropNewShape(*layer_, std::move(line), {1000, 500}));
  ASSERT_NE(added, nullptr);
  EXPECT_TRUE(added->IsKindOf("kStationLn"));
  EXPECT_EQ(added->rect, Box(990, 495, 20, 10));
  // The station line accounts for the single action, which again shows that the reference point
  // left none behind.
  EXPECT_EQ(Actions(), 1u);
}

// ---- Property drops over empty space ----

TEST_F(LayerDropsTest, APropertyDropOverEmptySpaceGoesToTheOneMemberAClickSelects) {
  // The target refuses the drop test although the point lies inside it. No drop target is found,
  // and the drop has to reach it by the other way, through the selection a click would make. A and
  // B are selected beforehand to show that the click leaves neither of them selected.
  kTargetShape* under = AddTarget(*layer_, Box(600, 0, 100, 100), L"under");
  under->accepts = false;
  layer_->Manager().Select(*Shape(a_));
  layer_->Manager().Select(*Shape(b_));

  Drag drop(&context_, event_OLEDrag::kDrop, SPoint(650, 50), L"SETPROPERTY", L"Name", L"x");
  drawing_.DispatchOleDrag(drop.event);
  EXPECT_EQ(layer_->Manager().Selection(), std::vector<std::int32_t>{under->GetId()});
  ASSERT_EQ(under->drops.size(), 1u);
  EXPECT_EQ(under->dropPaths[0], PathOf(under->GetId()));
  EXPECT_EQ(under->text, L"x");
}

// The selection goes from A to empty while the record stays equal, so the selection is no part of
// what is stored and clearing it needs no undo action.
TEST_F(LayerDropsTest, APropertyDropOverNothingDeselectsAndChangesNothing) {
  layer_->Manager().Select(*Shape(a_));
  const auto before = Record(drawing_);
  Drag drop(&context_, event_OLEDrag::kDrop, SPoint(2000, 2000), L"SETPROPERTY", L"Name", L"x");
  drawing_.DispatchOleDrag(drop.event);
  EXPECT_TRUE(layer_->Manager().Selection().empty());
  EXPECT_EQ(Record(drawing_), before);
  EXPECT_EQ(Actions(), 0u);
}

// The setup matches the test where the click finds the member; the flag alone makes the
// difference. Without the click A stays selected, and the member under the point gets no drop.
TEST_F(LayerDropsTest, TheDrawingContextsFlagStopsTheClickOfAPropertyDrop) {
  kTargetShape* under = AddTarget(*layer_, Box(600, 0, 100, 100), L"under");
  under->accepts = false;
  layer_->Manager().Select(*Shape(a_));
  dc_->noDropSelect = 1;
  Drag drop(&context_, event_OLEDrag::kDrop, SPoint(650, 50), L"SETPROPERTY", L"Name", L"x");
  drawing_.DispatchOleDrag(drop.event);
  EXPECT_EQ(layer_->Manager().Selection(), std::vector<std::int32_t>{a_});
  EXPECT_TRUE(under->drops.empty());
  EXPECT_EQ(Actions(), 0u);
}

// ---- Fill profiles on a "Symbol" layer ----

class SymbolFillProfileTest : public LayerDropsTest {
 protected:
  // The fixture's temporary tree and drawing must exist before the folders and the layer are set
  // up. The same profile text is written to every valid file, so a wrong file being read would
  // show up as a changed fill.
  void SetUp() override {
    LayerDropsTest::SetUp();
    globals_ = std::make_unique<kGlobals>();
    globals_->localesFolder = tree_.Path("locales");
    globals_->dataFolder = tree_.Path("data");
    kStyle style;
    style.SetFillRgb(0x123456, 1, 0);
    profileText_ = WriteStyleFillText(*style.Qry_Fill());
    tree_.WriteFile("locales/SymbDev/Blue.xml", fw::WideToUtf8(profileText_));
    // Files that names leaving the profile folder would reach, and the figure shapes' folder.
    tree_.WriteFile("locales/x.xml", fw::WideToUtf8(profileText_));
    tree_.WriteFile("locales/SymbDev/a/b.xml", fw::WideToUtf8(profileText_));
    tree_.WriteFile("data/System/SymbDev/Green.xml", fw::WideToUtf8(profileText_));
    // A readable document without a fill in it, for the case where the file is found but yields
    // nothing to apply.
    tree_.WriteFile("locales/SymbDev/NoFill.xml", "<StyleLine><Version>1</Version></StyleLine>");
    symbol_ = ActiveLayer(L"SYMBOL");
    // As a layer read from a file: repaired by its name.
    symbol_->SerializeFromMemory(kShape::SerializeToMemory(*symbol_).get());
  }
  void TearDown() override {
    // Torn down in the reverse order of the setup: the globals go before the fixture whose folders
    // they name.
    globals_.reset();
    LayerDropsTest::TearDown();
  }

  // The defaults are the combination that works, so a test can vary one part at a time. The symbol
  // layer starts empty, so no member can take the drop first. The answer is 1 when the profile was
  // set and 0 when nothing was.
  int DropProfile(const wchar_t* name, const wchar_t* word = L"SETPROPERTY",
                  const wchar_t* property = L"symbolfillprofile") {
    Drag drop(&context_, event_OLEDrag::kDrop, SPoint(2000, 2000), word, property, name);
    return drawing_.DispatchOleDrag(drop.event);
  }

  std::unique_ptr<kGlobals> globals_;
  std::wstring profileText_;
  kLayer* symbol_ = nullptr;
};

TEST_F(SymbolFillProfileTest, AProfileBecomesTheLayersFillAndUndoRestoresTheLayer) {
  const auto before = Stored();
  EXPECT_EQ(DropProfile(L"Blue"), 1);
  ksFill* fill = symbol_->GetStyle().Qry_Fill();
  ASSERT_NE(fill, nullptr);
  // Writing the fill out again and comparing the text checks the whole fill at once, not just its
  // colour.
  EXPECT_EQ(WriteStyleFillText(*fill), profileText_);
  ASSERT_EQ(Actions(), 1u);
  EXPECT_EQ(drawing_.History().Qry_Machine(0)->Qry_Label(), L"Set Property.");

  const auto after = Stored();
  Undo();
  EXPECT_EQ(Stored(), before);
  Redo();
  EXPECT_EQ(Stored(), after);
}

// The files behind "../x" and "a/b" exist and hold a valid profile, so a name that got through
// would change the fill and be noticed. "Green" is an acceptable name that exists under the data
// folder alone, which shows that this folder is not searched for profiles.
TEST_F(SymbolFillProfileTest, NamesThatLeaveTheFolderAndProfilesThatDoNotLoadChangeNothing) {
  struct Case {
    const wchar_t* name;
    bool refused;  // logged as refused before any file is read
  };
  const Case cases[] = {
      {L"..\\x", true},    {L"../x", true},    {L"a/b", true},    {L"a\\b", true},
      {L"/abs", true},     {L"C:x", true},     {L"..", true},     {L"", true},
      {L"Missing", false}, {L"NoFill", false}, {L"Green", false},
  };
  const auto before = Record(drawing_);
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.name));
    // A new capture for each case starts the count at zero, so a refusal must be logged exactly
    // once and a failed load not as a refusal.
    test::LogCapture log;
    EXPECT_EQ(DropProfile(c.name), 0);
    EXPECT_EQ(Record(drawing_), before);
    EXPECT_EQ(Actions(), 0u);
    EXPECT_EQ(log.Count(Log::kWrn, "kLayer::Exec_shapeEdit", "refused"), c.refused ? 1 : 0);
  }
}

TEST_F(SymbolFillProfileTest, OnlyTheExactWordOnASymbolLayerSetsTheProfile) {
  const auto before = Record(drawing_);
  EXPECT_EQ(DropProfile(L"Blue", L"setproperty"), 0);
  EXPECT_EQ(DropProfile(L"Blue", L"SETPROPERTY", L"FillProfile"), 0);
  symbol_->SetName(L"Symbols");
  EXPECT_EQ(DropProfile(L"Blue"), 0);
  // The name is put back before the comparison because it is part of the layer's record.
  symbol_->SetName(L"SYMBOL");
  EXPECT_EQ(Record(drawing_), before);
  EXPECT_EQ(Actions(), 0u);
}

}  // namespace
}  // namespace model_drawing_layer_drops_test
