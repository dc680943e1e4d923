// The placed symbol's text commands through the layer's input, as the editor sends them: "SETTEXT",
// "NEXTTEXTPOSITION", "SETDIMENSION" and "SETCUSTOMTEXT" through the editor's command path, and
// a text dragged over and dropped on the symbol through the drawing's drop dispatch. Each change
// is one action whose undo and redo give the drawing's bytes back.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "fw/core/LogFont.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/CfRect.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "shapes/ShapeClasses.h"
#include "shapes/symbols/RSymb.h"
#include "support/LayerMouseFixture.h"
#include "support/SPointPrint.h"

namespace shapes_symbols_rsymb_text_script_test {
namespace {

// Sends text commands and text drops to one placed symbol through the drawing and checks the
// symbol, the undo history and the stored bytes. AddSymbol puts the symbol on the layer and
// remembers its id, which Attrib uses as the command's target and Symbol uses to find the shape
// again. DragOver and Drop instead address a point and let the drawing find the target. Most tests
// take Bytes and Actions after their preparations and before the command, so that
// ExpectOneUndoableAction measures the command alone.
class RSymbTextScript : public test::LayerMouseFixture {
 protected:
  RSymbTextScript() : LayerMouseFixture(400) {}
  void SetUp() override {
    RegisterShapeClasses();
    LayerMouseFixture::SetUp();
  }

  // A 40 x 20 outlined rectangle of class "Car" placed at (200, 200), labelled when given a
  // text.
  void AddSymbol(const wchar_t* label = nullptr) {
    auto member = std::make_unique<kCfWrap>(SPoint(0, 0), 40, 20);
    member->GetStyle().SetLineColorRgb(0, 0);
    std::vector<std::unique_ptr<kShape>> shapes;
    shapes.push_back(std::move(member));
    auto symbol = std::make_unique<kRSymb>(shapes);
    symbol->SetProperty(kShape::kPropClass, L"Car");
    // The member is built round the origin and then moved, which gives the frame 180..220 by
    // 190..210 that the drop points rely on.
    symbol->Offset(200, 200);
    if (label != nullptr) symbol->SetLabelText(nullptr, {}, label);
    symbol->RecalcFrame();
    // Each call adds a further symbol and points the id at it. In tests that loop, the commands
    // therefore address the newest one, while nothing here removes the earlier ones from the same
    // spot.
    id_ = layer_->AddShape(std::move(symbol), 0);
  }
  // Call after AddSymbol, since the id must name a placed symbol. The shape is looked up anew each
  // time, so a test need not hold a pointer across a command, an undo or a redo.
  kRSymb& Symbol() {
    kShape* shape = nullptr;
    layer_->Manager().Lookup(id_, shape);
    return *dynamic_cast<kRSymb*>(shape);
  }
  int Attrib(const wchar_t* word, const wchar_t* value = L"", std::int32_t number = 0,
             const wchar_t* text2 = L"") {
    event_shapeAttrib event(&context_, word, L"", value, text2, number, 0, nullptr);
    // The path leads from the layer's id to the shape's id. The number serves as the size for
    // "SETDIMENSION" and as the index for "SETCUSTOMTEXT".
    return drawing_->ExecShapeCommand(event, ShapeIdPath{layer_->Qry_Id(), id_});
  }
  std::unique_ptr<kShape> DragOver(const wchar_t* cls, const SPoint& point) {
    event_OLEDrag event(&context_, event_OLEDrag::kDragOver, point);
    // The three texts are, in order, the command word, the class the text is meant for and the
    // text itself; Drop fills them the same way.
    event.texts[0] = L"SETTEXT";
    event.texts[1] = cls;
    event.texts[2] = L"Dropped";
    drawing_->DispatchOleDrag(event);
    // Ownership of the preview passes to the test; it is null when no target accepts the text.
    return std::move(event.feedback);
  }
  void Drop(const wchar_t* cls, const wchar_t* text, const SPoint& point) {
    event_OLEDrag event(&context_, event_OLEDrag::kDrop, point);
    event.texts[0] = L"SETTEXT";
    event.texts[1] = cls;
    event.texts[2] = text;
    drawing_->DispatchOleDrag(event);
  }

  // The undo entry's text names the label.
  bool UndoNames(const std::wstring& label) {
    std::wstring text;
    drawing_->History().Qry_UndoText(text);
    // Looks for the label anywhere in the undo text, so the words around it do not matter.
    return text.find(label) != std::wstring::npos;
  }

  std::int32_t id_ = 0;
};

TEST_F(RSymbTextScript, SetTextIsOneUndoableActionWithOrWithoutALabel) {
  // The cast gives both list elements the same type, which the braced list needs to be deduced.
  for (const wchar_t* existing : {static_cast<const wchar_t*>(nullptr), L"Old"}) {
    SCOPED_TRACE(existing == nullptr ? "no label" : "a label");
    AddSymbol(existing);
    const auto before = Bytes();
    const std::size_t actions = Actions();
    EXPECT_EQ(Attrib(L"SETTEXT", L"Truck 1"), 1);
    EXPECT_EQ(Symbol().LabelText(), L"Truck 1");
    EXPECT_TRUE(UndoNames(L"#5532"));
    ExpectOneUndoableAction(before, actions);
  }
}

TEST_F(RSymbTextScript, ANewLabelPassesTheLayersTextBackgroundToTheMembers) {
  fw::LogFont font;
  InitDefaultLogFont(font);
  // The green background is set on the layer alone, so finding it on the member later shows that
  // it was handed down.
  layer_->GetStyle().GetOrAddText(font, 0, 0)->SetTextBkColor(viColor(0x00FF00, 0));
  AddSymbol();
  kShape& member = *Symbol().Members().Members()[0];
  member.GetStyle().GetOrAddText(font, 0, 0)->SetText(L"inner");
  // Taken after the font, the member text and the symbol are in place, so the undo is compared
  // with that prepared state.
  const auto before = Bytes();
  const std::size_t actions = Actions();
  EXPECT_EQ(Attrib(L"SETTEXT", L"Truck 1"), 1);
  // The symbol's own label is white, its member takes the layer's background.
  EXPECT_EQ(Symbol().GetStyle().Qry_Text()->BkColor.Color, 0xFFFFFF);
  // Fetched again through the symbol rather than through the earlier reference, so the check does
  // not depend on the command keeping the same member object.
  const ksText* inner = Symbol().Members().Members()[0]->GetStyle().Qry_Text();
  ASSERT_NE(inner, nullptr);
  EXPECT_NE(inner->IncludeBits & ksText::kIncludeBkColor, 0);
  EXPECT_EQ(inner->BkColor.Color, 0x00FF00);
  ExpectOneUndoableAction(before, actions);
}

TEST_F(RSymbTextScript, SetTextSpreadsOverTheMembersWhenTxtMultIsSet) {
  AddSymbol(L"AB");
  fw::LogFont font;
  InitDefaultLogFont(font);
  kShape& member = *Symbol().Members().Members()[0];
  member.GetStyle().GetOrAddText(font, 0, 0)->SetText(L"?");
  member.SetProperty(kRSymb::kPropTextBox, L"2");
  Symbol().SetProperty(kRSymb::kPropTextMult, L"4");
  // AddSymbol recalculated before the box and "TxtMult" were set, so the spread has to be run
  // again. Box 2 then takes the second character of "AB".
  Symbol().RecalcFrame();
  ASSERT_EQ(Symbol().Members().Members()[0]->GetStyle().Qry_Text()->TheText, L"B");
  const auto before = Bytes();
  const std::size_t actions = Actions();
  EXPECT_EQ(Attrib(L"SETTEXT", L"XYZ"), 1);
  // Box 2 takes the second character of the new label "XYZ".
  EXPECT_EQ(Symbol().Members().Members()[0]->GetStyle().Qry_Text()->TheText, L"Y");
  ExpectOneUndoableAction(before, actions);
}

TEST_F(RSymbTextScript, NextTextPositionCyclesThroughTheFivePlaces) {
  AddSymbol(L"Car 1");
  // A new symbol starts at place 0, so the first step gives 1; after 4 the cycle returns to 0 and
  // goes on.
  const std::uint8_t expected[] = {1, 2, 3, 4, 0, 1};
  for (const std::uint8_t next : expected) {
    SCOPED_TRACE(static_cast<int>(next));
    // Taken anew for each step, so every single advance has to be an action of its own.
    const auto before = Bytes();
    const std::size_t actions = Actions();
    EXPECT_EQ(Attrib(L"NEXTTEXTPOSITION"), 1);
    EXPECT_EQ(Symbol().TextPosition(), next);
    EXPECT_TRUE(UndoNames(L"#5402"));
    ExpectOneUndoableAction(before, actions);
  }
  // Beyond the five places the next is the top.
  Symbol().SetTextPosition(7);
  EXPECT_EQ(Attrib(L"NEXTTEXTPOSITION"), 1);
  EXPECT_EQ(Symbol().TextPosition(), kRSymb::kTextTop);
}

TEST_F(RSymbTextScript, SetDimensionIsOneUndoableActionAndTheSameSizeNone) {
  AddSymbol(L"Car 1");
  const auto before = Bytes();
  const std::size_t actions = Actions();
  // "_width_" picks the dimension, 80 is the new size and "Width" is the name that must show up in
  // the undo text.
  EXPECT_EQ(Attrib(L"SETDIMENSION", L"_width_", 80, L"Width"), 1);
  EXPECT_EQ(Symbol().Frame().Rect().width, 80);
  EXPECT_TRUE(UndoNames(L"Width"));
  ExpectOneUndoableAction(before, actions);
  // The current width again changes nothing and records nothing.
  const std::size_t now = Actions();
  (void)Attrib(L"SETDIMENSION", L"_width_", 80, L"Width");
  // The width already is 80 here, so repeating the command must leave the action count alone.
  EXPECT_EQ(Actions(), now);
}

TEST_F(RSymbTextScript, SetCustomTextOutsideTheFourIndexesRecordsNothing) {
  struct Case {
    std::int32_t index;
    bool recorded;
  } cases[] = {{-1, false}, {0, true}, {3, true}, {4, false}, {1000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // The label matters: an unlabelled symbol would get a "*" from this command, and the stored
    // bytes would change.
    AddSymbol(L"Car 1");
    const auto before = Bytes();
    const std::size_t actions = Actions();
    (void)Attrib(L"SETCUSTOMTEXT", L"Plate", c.index);
    EXPECT_EQ(Actions(), actions + (c.recorded ? 1 : 0));
    // A refused index reads back as an empty text, so -1, 4 and 1000 look the same as an index
    // never set.
    EXPECT_EQ(Symbol().Qry_IdentString(c.index), c.recorded ? L"Plate" : L"");
    // Custom texts are not stored.
    EXPECT_EQ(Bytes(), before);
    // The same text again records nothing.
    (void)Attrib(L"SETCUSTOMTEXT", L"Plate", c.index);
    EXPECT_EQ(Actions(), actions + (c.recorded ? 1 : 0));
  }
}

TEST_F(RSymbTextScript, SetCustomTextGivesAnUnlabelledSymbolAStarUndoneWithIt) {
  AddSymbol();
  const auto before = Bytes();
  const std::size_t actions = Actions();
  EXPECT_EQ(Attrib(L"SETCUSTOMTEXT", L"Plate", 2), 1);
  EXPECT_EQ(Symbol().LabelText(), L"*");
  EXPECT_EQ(Symbol().Qry_IdentString(2), L"Plate");
  // The bytes hold the star but not the custom text, so this comparison covers the label's part of
  // the undo.
  ExpectOneUndoableAction(before, actions);
}

TEST_F(RSymbTextScript, AMatchingTextDropIsOneUndoableActionBesideTheNearestEdge) {
  struct Case {
    const char* name;
    // Each point lies one unit outside the frame: (221, 201) is past x = 220 and (199, 189) is
    // below y = 190, as y grows upwards.
    SPoint point;
    std::uint8_t position;
  } cases[] = {
      // The frame spans 180..220 by 190..210.
      {"right edge", SPoint(221, 201), kRSymb::kTextRight},
      {"bottom edge", SPoint(199, 189), kRSymb::kTextBottom},
      {"left edge", SPoint(179, 199), kRSymb::kTextLeft},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddSymbol();
    const auto before = Bytes();
    const std::size_t actions = Actions();
    // The class is given as "car" while the symbol's is "Car": the match ignores case.
    Drop(L"car", L"Dropped", c.point);
    EXPECT_EQ(Symbol().LabelText(), L"Dropped");
    EXPECT_EQ(Symbol().TextPosition(), c.position);
    ExpectOneUndoableAction(before, actions);
  }
}

TEST_F(RSymbTextScript, AnotherClassGivesNoPreviewAndIsNotApplied) {
  AddSymbol(L"Car 1");
  // The same spot accepts a text of the right class in the drop test, so a refusal here comes from
  // the class.
  const SPoint near(221, 201);
  EXPECT_EQ(DragOver(L"Truck", near), nullptr);
  const auto before = Bytes();
  const std::size_t actions = Actions();
  Drop(L"Truck", L"Dropped", near);
  EXPECT_EQ(Actions(), actions);
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(Symbol().LabelText(), L"Car 1");
  // Far from the symbol nothing is a target.
  EXPECT_EQ(DragOver(L"Car", SPoint(20, 20)), nullptr);
}

TEST_F(RSymbTextScript, TheDragOverPreviewMarksTheLabelPlace) {
  AddSymbol();
  const std::unique_ptr<kShape> feedback = DragOver(L"CAR", SPoint(221, 201));
  auto* preview = dynamic_cast<kRSymb*>(feedback.get());
  ASSERT_NE(preview, nullptr);
  ASSERT_EQ(preview->Members().Members().size(), 2u);
  // The frame's clone, then a marker on the right edge's midpoint: (width + height) / 4 long,
  // turned a quarter, 2 x round(2 x 3 pixels) deep.
  const auto* frame = dynamic_cast<const kCfWrap*>(preview->Members().Members()[0].get());
  const auto* marker = dynamic_cast<const kCfWrap*>(preview->Members().Members()[1].get());
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(marker, nullptr);
  ASSERT_NE(frame->Figure(), nullptr);
  ASSERT_NE(marker->Figure(), nullptr);
  // Read from the symbol after the drag, so these comparisons use the frame that the preview was
  // meant to show.
  const kRect& own = Symbol().Frame().Rect();
  const kRect clone = frame->Figure()->Qry_OrientedRect()->Rect();
  EXPECT_EQ(clone.centre, own.centre);
  EXPECT_EQ(clone.width, own.width);
  EXPECT_EQ(clone.height, own.height);
  const kRect mark = marker->Figure()->Qry_OrientedRect()->Rect();
  // For the 40 by 20 frame this is 60 / 4 = 15.
  EXPECT_EQ(mark.width, (own.width + own.height) / 4);
  EXPECT_EQ(mark.height, 12);
  EXPECT_NEAR(mark.rotation, std::numbers::pi / 2, 1e-9);
  // Corners 2 and 3 bound the right edge, so the marker's centre is at (220, 200) for this frame.
  EXPECT_EQ(mark.centre, SPoint((own.corners[2].x + own.corners[3].x) / 2,
                                (own.corners[2].y + own.corners[3].y) / 2));
  // 3 pixels x 1.5, the half rounded toward zero.
  EXPECT_EQ(preview->GetStyle().LineWeightLu, 4);
  // Nothing changed on the symbol.
  EXPECT_EQ(Symbol().LabelText(), L"");
}

}  // namespace
}  // namespace shapes_symbols_rsymb_text_script_test
