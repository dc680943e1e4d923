// The text box: its record (the own byte before the wrapper, older and newer schemas), the
// new-box style of each constructor, the text and turn of the label constructor and the copy.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>

#include "fw/core/Archive.h"
#include "model/ModelClasses.h"
#include "model/cmd/CmdAddShape.h"
#include "model/cmd/CmdEditStyle.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/Event.h"
#include "model/cmd/TextEntry.h"
#include "model/figure/CfRect.h"
#include "model/geom/Rect.h"
#include "model/shape/CfTxt.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "support/Bytes.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"

#include "ShapeEditorFixture.h"
#include "ShapeRecordBytes.h"

namespace model_shape_cf_txt_test {
namespace {

using test::Bytes;

// The derived class passes itself to its base, so the inherited field writers can return
// RecordBytes and WrapRect can follow them in one chain. The order of calls is the order of the
// bytes, so a chain reads like the record it builds.
struct RecordBytes : shape_test::ShapeRecordFields<RecordBytes> {
  // The wrapper part around a rectangle: wrapper schema 3, the flag word, the shape, the figure.
  RecordBytes& WrapRect(std::uint32_t flags, std::int16_t x, std::int16_t y, std::int32_t w,
                        std::int32_t h) {
    U8(3).U32(flags).Shape(12);
    // The figure goes in as an object of its own, with class name and schema ahead of its fields.
    // Its centre is written in 16-bit fields but its width and height in 32-bit ones, so test
    // centres must fit a signed 16-bit value.
    return NewClass("cfRect").U8(1).Point16(x, y).I32(w).I32(h).F64(0.0);
  }
};

// Callers run RegisterModelClasses first and then dynamic_cast the result, which shows which class
// the record produced.
std::unique_ptr<kShape> ReadShape(const Bytes& bytes) {
  return test::ReadObjectRecord<kShape>(bytes);
}

Bytes WriteShape(const kShape& shape) { return test::WriteObjectRecord(shape); }

// A new box shows only its text: hollow fill, no line colour, no line weight.
void ExpectNewBoxStyle(const kCfTxt& box) {
  EXPECT_TRUE(box.Qry_HollowFill());
  viColor line;
  // No line is a stored colour of kNone, not a missing one, so the query must succeed before the
  // value is compared. A failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_TRUE(box.GetStyle().Qry_LineColor(line));
  EXPECT_EQ(line.Color, viColor::kNone);
  EXPECT_EQ(box.Qry_EffectiveLineWeight(), 0);
  EXPECT_EQ(box.AutoSize(), 0);
  EXPECT_TRUE(box.LastText().empty());
}

TEST(CfTxtRecord, LoadsAndSavesBackByteForByte) {
  RegisterModelClasses();
  struct Case {
    const char* name;
    std::uint8_t autoSize;
    std::uint32_t flags;
  } cases[] = {
      {"fixed size", 0, 0},
      {"auto-size with fitted text", 1, kCfWrap::kFlagFitText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordBytes b;
    // The box writes its own schema 2 and the auto-size byte ahead of the whole wrapper part,
    // which starts with a schema byte of its own. Swapping the two parts would make each reader
    // take the other's version.
    b.NewClass("kCfTxt").U8(2).U8(c.autoSize).WrapRect(c.flags, 100, -50, 800, 300);
    const auto shape = ReadShape(b.bytes);
    const auto* box = dynamic_cast<const kCfTxt*>(shape.get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->AutoSize(), c.autoSize);
    EXPECT_EQ(box->WrapFlags(), c.flags);
    const auto* rect = dynamic_cast<const cfRect*>(box->Figure());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->Rect().centre, SPoint(100, -50));
    EXPECT_EQ(rect->Rect().width, 800);
    // Comparing the whole record also covers the fields that are not checked one by one above,
    // such as the height and the rest of the shape part.
    EXPECT_EQ(WriteShape(*shape), b.bytes);
  }
}

// An old record loads with auto-size 0, and saving it raises the schema to 2 and adds that 0 as
// the own byte. The rest of the record stays as it was.
TEST(CfTxtRecord, SchemaOneHasNoOwnByteAndSavesAsSchemaTwo) {
  RegisterModelClasses();
  RecordBytes old;
  old.NewClass("kCfTxt").U8(1).WrapRect(0, 10, 20, 400, 200);
  const auto shape = ReadShape(old.bytes);
  const auto* box = dynamic_cast<const kCfTxt*>(shape.get());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->AutoSize(), 0);
  // The figure shows that the reader stayed in step. Had it expected an own byte after schema 1,
  // it would have taken the wrapper's schema 3 as the auto-size value and read everything after it
  // one byte off.
  ASSERT_NE(box->Figure(), nullptr);
  RecordBytes now;
  now.NewClass("kCfTxt").U8(2).U8(0).WrapRect(0, 10, 20, 400, 200);
  EXPECT_EQ(WriteShape(*shape), now.bytes);
}

// Both records go into the same box, so the 1 from the first load is still there when the second
// begins. Schema 1 has no byte to overwrite it, so loading itself has to put it back to 0.
TEST(CfTxtRecord, LoadingResetsAutoSizeOfAnOlderRecord) {
  RegisterModelClasses();
  RecordBytes sized;
  // No class name here: LoadRecord fills an object that already exists, so the bytes start at the
  // box's own schema.
  sized.U8(2).U8(1).WrapRect(0, 0, 0, 10, 10);
  RecordBytes old;
  old.U8(1).WrapRect(0, 0, 0, 10, 10);
  kCfTxt box;
  test::LoadRecord(box, sized.bytes);
  EXPECT_EQ(box.AutoSize(), 1);
  test::LoadRecord(box, old.bytes);
  EXPECT_EQ(box.AutoSize(), 0);
}

TEST(CfTxtRecord, NewerSchemaIsRefused) {
  RegisterModelClasses();
  RecordBytes b;
  // Schema 3 is one above the 2 that saving writes. The rest is laid out as in schema 2, so the
  // version number alone has to cause the refusal.
  b.NewClass("kCfTxt").U8(3).U8(0).WrapRect(0, 0, 0, 10, 10);
  EXPECT_ANY_THROW(ReadShape(b.bytes));
}

TEST(CfTxtModel, EveryConstructorMakesTheNewBoxStyle) {
  // Centre, width, height and turn: the rectangle covers x from 0 to 1000 and y from 0 to 400.
  const kRect rect(SPoint(500, 200), 1000, 400, 0.0);
  ksText label;
  label.SetText(L"North");
  const kCfTxt factory;
  const kCfTxt plain(rect);
  const kCfTxt labelled(label, rect, 0.0);
  for (const kCfTxt* box : {&factory, &plain, &labelled}) ExpectNewBoxStyle(*box);
  // The default constructor, whose box is filled by loading, leaves the figure null. Code that
  // handles such a box before a load must allow for that.
  EXPECT_EQ(factory.Figure(), nullptr);
  const auto* figure = dynamic_cast<const cfRect*>(plain.Figure());
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->Rect().width, 1000);
  EXPECT_EQ(plain.Qry_Text(), L"");
  EXPECT_EQ(labelled.Qry_Text(), L"North");
  EXPECT_EQ(plain.Qry_NameId(), 5611u);
}

TEST(CfTxtModel, LabelConstructorCopiesTheTextAndTurnsAboutTheCentre) {
  const kRect rect(SPoint(500, 200), 1000, 400, 0.0);
  ksText label;
  label.SetText(L"Exit");
  const double quarter = std::numbers::pi / 2;
  const kCfTxt turned(label, rect, quarter);
  const auto* figure = dynamic_cast<const cfRect*>(turned.Figure());
  ASSERT_NE(figure, nullptr);
  EXPECT_NEAR(figure->Qry_Rotation(), quarter, 1e-9);
  // An exact match of the centre shows that the turn uses the rectangle's centre as its pivot. A
  // turn about the origin would have moved (500, 200) elsewhere.
  EXPECT_EQ(figure->Qry_CenterPoint(), SPoint(500, 200));
  // Turned a quarter, the box stands 400 wide and 1000 high.
  const LRect bound = figure->Qry_BoundRect();
  EXPECT_EQ(bound.right - bound.left, 400);
  // The height is top minus bottom because y grows upwards in model units.
  EXPECT_EQ(bound.top - bound.bottom, 1000);

  // The box holds its own copy of the node.
  label.SetText(L"Changed");
  EXPECT_EQ(turned.Qry_Text(), L"Exit");
}

TEST(CfTxtModel, CloneIsATextBoxWithTheSameSizingAndStyle) {
  RegisterModelClasses();
  RecordBytes b;
  b.NewClass("kCfTxt").U8(2).U8(1).WrapRect(kCfWrap::kFlagFitText, 30, 40, 600, 200);
  const auto shape = ReadShape(b.bytes);
  ASSERT_NE(shape, nullptr);
  // Recolouring the line after the load gives the style a value the record did not have, so the
  // clone can only get it from the live object.
  shape->GetStyle().SetLineColorRgb(0x00FF00, 0);
  const std::unique_ptr<kShape> clone = shape->Clone(nullptr);
  const auto* box = dynamic_cast<const kCfTxt*>(clone.get());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->AutoSize(), 1);
  EXPECT_EQ(box->WrapFlags(), kCfWrap::kFlagFitText);
  EXPECT_TRUE(box->LastText().empty());
  viColor line;
  ASSERT_TRUE(box->GetStyle().Qry_LineColor(line));
  EXPECT_EQ(line.Color, 0x00FF00);
  ASSERT_NE(box->Figure(), nullptr);
  // The clone must own a separate figure. With a shared one, moving or deleting one box would
  // affect the other.
  EXPECT_NE(box->Figure(), dynamic_cast<const kCfWrap&>(*shape).Figure());
  // With the original's id the records agree: nothing else differs.
  clone->SetId(shape->Qry_Id());
  EXPECT_EQ(WriteShape(*clone), WriteShape(*shape));
}

// ---- Editing: the click-sized box, placing, sizing to the text, the menu ----

class ScriptedPopup : public TextEntryPopup {
 public:
  explicit ScriptedPopup(std::wstring answer, bool ok = true)
      : answer_(std::move(answer)), ok_(ok) {}
  bool Run(EditorWindow* /*window*/, const fw::Point& /*clientPoint*/, std::wstring& text,
           int /*limit*/) override {
    ++runs;
    // A cancelled entry leaves the caller's text alone, so the scripted answer never reaches the
    // box.
    if (ok_) text = answer_;
    return ok_;
  }
  int runs = 0;

 private:
  std::wstring answer_;
  bool ok_;
};

// One model unit per device pixel; the scale gives 1000 model units per paper inch.
class CfTxtEditTest : public test::ShapeEditorTest<kCfTxt> {
 protected:
  CfTxtEditTest() : ShapeEditorTest(1, 1) {}
  // The popup is installed through a static call and would outlive the test. It is taken out
  // first, before the base class dismantles the editor.
  void TearDown() override {
    TextEntryPopup::Install(nullptr);
    ShapeEditorTest::TearDown();
  }
  int Mouse(kCfTxt& box, int kind, const SPoint& point, const SPoint& previous) {
    // The fourth argument is 0 for a release and 1 for a press or a move, as the button is still
    // down for those.
    event_mouse event(&context_, kind, kind == event_mouse::kLeftUp ? 0 : 1, point, previous);
    return box.Ntfy_toolMouse(event);
  }
  // A box with a text node of the alignments and that text, auto-size on.
  static std::unique_ptr<kCfTxt> Labelled(const std::wstring& text, std::uint8_t alignH,
                                          std::uint8_t alignV, double rotation) {
    ksText label;
    label.SetText(text);
    label.SetAlignHorz(alignH);
    label.SetAlignVert(alignV);
    // Without a margin, the size that auto-sizing finds depends on the text alone.
    label.MarginPts = 0;
    // The box copies the label, so the local node may go when this function returns. At 40 by 20
    // the box is small enough for the longer test texts to force it to grow.
    auto box = std::make_unique<kCfTxt>(label, kRect(SPoint(0, 0), 40, 20, 0.0), rotation);
    // Constructors start with auto-size off, so it has to be switched on here.
    box->SetAutoSize(1);
    return box;
  }
};

TEST_F(CfTxtEditTest, AClickMakesADefaultBoxAroundThePointAndADragKeepsItsSize) {
  struct Case {
    const char* name;
    SPoint up;
    std::int32_t width;
    std::int32_t height;
    SPoint centre;
  } cases[] = {
      // m = 100 units per real unit x 10 real units per inch.
      {"click", SPoint(50, 60), 1500, 500, SPoint(50, 60)},
      // The bounding rectangle reaches a pixel beyond each side of the figure.
      {"6 pixels both ways", SPoint(56, 66), 1500, 500, SPoint(56, 66)},
      {"dragged", SPoint(150, 160), 100, 100, SPoint(100, 110)},
  };
  // Pressed and released without a move.
  kCfTxt clicked(kRect(SPoint(0, 0), 0, 0, 0.0));
  EXPECT_EQ(Mouse(clicked, event_mouse::kLeftDown, SPoint(70, 80), SPoint(70, 80)), 0);
  // The tool answers 0 while it needs more events and 2 once the box is complete. No move came
  // before this release, so the release alone must supply the default size and the centre.
  EXPECT_EQ(Mouse(clicked, event_mouse::kLeftUp, SPoint(70, 80), SPoint(70, 80)), 2);
  const auto* box = dynamic_cast<const cfRect*>(clicked.Figure());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Rect().width, 1500);
  EXPECT_EQ(box->Rect().height, 500);
  EXPECT_EQ(box->Rect().centre, SPoint(70, 80));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kCfTxt box(kRect(SPoint(0, 0), 0, 0, 0.0));
    const SPoint down(50, 60);
    EXPECT_EQ(Mouse(box, event_mouse::kLeftDown, down, down), 0);
    EXPECT_EQ(Mouse(box, event_mouse::kMove, c.up, down), 0);
    EXPECT_EQ(Mouse(box, event_mouse::kLeftUp, c.up, down), 2);
    const auto* rect = dynamic_cast<const cfRect*>(box.Figure());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->Rect().width, c.width);
    EXPECT_EQ(rect->Rect().height, c.height);
    // A default box is centred on the release point, not on the press: (56, 66) for the short
    // drag. A real drag takes the midpoint, so (50, 60) to (150, 160) gives a 100 by 100 box
    // around (100, 110).
    EXPECT_EQ(rect->Rect().centre, c.centre);
    EXPECT_EQ(rect->Qry_Rotation(), 0.0);
  }
}

TEST_F(CfTxtEditTest, PlacingKeepsTheBoxOnlyWithVisibleText) {
  struct Case {
    const char* name;
    const wchar_t* typed;  // null: no popup (nobody can type)
    bool ok;
    bool kept;
  } cases[] = {
      {"text", L"North", true, true},
      {"spaces only", L"   ", true, false},
      {"cancelled", L"Lost", false, false},
      {"nobody to type", nullptr, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The pointer stays null in the case where nobody can type, and installing null leaves no
    // popup at all.
    std::shared_ptr<ScriptedPopup> popup;
    if (c.typed != nullptr) popup = std::make_shared<ScriptedPopup>(c.typed, c.ok);
    TextEntryPopup::Install(popup);
    auto owned = std::make_unique<kCfTxt>(kRect(SPoint(0, 0), 400, 200, 0.0));
    // Whether the box is kept is known only after the call, so the test keeps a plain pointer for
    // checks that work in both outcomes.
    kCfTxt* box = owned.get();
    auto machine = Machine();
    kEvent event(&context_);
    const int answer = box->Exec_placeDrag(event, *machine, 1);
    EXPECT_EQ(answer != 0, c.kept);
    viColor line;
    ASSERT_TRUE(box->GetStyle().Qry_LineColor(line));
    EXPECT_EQ(line.Color, viColor::kNone);
    if (c.kept) {
      // A nonzero answer means that the queued command now owns the box, so the local owner lets
      // go to avoid deleting it twice. After a zero answer the unique_ptr still owns the box and
      // deletes it at the end of the pass.
      static_cast<void>(owned.release());
      ASSERT_EQ(machine->Commands().size(), 1u);
      EXPECT_NE(dynamic_cast<kCmdAddShape*>(machine->Commands()[0].get()), nullptr);
      EXPECT_EQ(box->Qry_Text(), c.typed);
      ASSERT_EQ(machine->Run(context_), 1);
      // The layer lives through the whole loop, and the count of 1 holds because only one case is
      // kept. A second kept case would need a higher count.
      EXPECT_EQ(layer_->Manager().Members().size(), 1u);
    } else {
      EXPECT_TRUE(machine->Commands().empty());
      EXPECT_TRUE(machine->Deferred().empty());
    }
    EXPECT_EQ(drawing_->History().Qry_Count(), 0u);
  }
}

TEST_F(CfTxtEditTest, AutoSizeAnchorsTheBoxByItsAlignment) {
  struct Case {
    const char* name;
    std::uint8_t alignH;
    std::uint8_t alignV;
  } cases[] = {
      {"left top", ksText::kAlignLeft, ksText::kAlignTop},
      {"right bottom", ksText::kAlignRight, ksText::kAlignBottom},
      {"centred", ksText::kAlignCentre, ksText::kAlignMiddle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto box = Labelled(L"A much longer text than the box", c.alignH, c.alignV, 0.0);
    const LRect before = box->Qry_BoundRect();
    const SPoint centreBefore = box->Qry_Center();
    box->AutoSizeToText(*sdc_);
    const LRect after = box->Qry_BoundRect();
    // The box must really have grown, otherwise the anchor checks below would pass on a box that
    // never changed.
    EXPECT_GT(after.right - after.left, before.right - before.left);
    EXPECT_EQ(box->LastText(), L"A much longer text than the box");
    // The horizontal alignment is enough to choose the checks because each case pairs it with the
    // matching vertical one.
    switch (c.alignH) {
      case ksText::kAlignLeft:
        EXPECT_EQ(after.left, before.left);
        EXPECT_EQ(after.top, before.top);
        break;
      case ksText::kAlignRight:
        EXPECT_EQ(after.right, before.right);
        EXPECT_EQ(after.bottom, before.bottom);
        break;
      default:
        EXPECT_NEAR(box->Qry_Center().x, centreBefore.x, 1);
        EXPECT_NEAR(box->Qry_Center().y, centreBefore.y, 1);
    }
  }
}

TEST_F(CfTxtEditTest, AutoSizeLeavesEmptyTextsAndFixedBoxesAndKeepsTheRotation) {
  auto empty = Labelled(L"", ksText::kAlignLeft, ksText::kAlignTop, 0.0);
  const LRect before = empty->Qry_BoundRect();
  empty->AutoSizeToText(*sdc_);
  EXPECT_EQ(empty->Qry_BoundRect(), before);
  EXPECT_TRUE(empty->LastText().empty());

  auto fixed =
      Labelled(L"A much longer text than the box", ksText::kAlignLeft, ksText::kAlignTop, 0.0);
  fixed->SetAutoSize(0);
  fixed->AutoSizeToText(*sdc_);
  // The rectangle taken from the empty box serves here too: both boxes come from Labelled with the
  // same 40 by 20 rectangle and no turn.
  EXPECT_EQ(fixed->Qry_BoundRect(), before);

  const double turn = 0.5;
  auto turned = Labelled(L"A much longer text", ksText::kAlignCentre, ksText::kAlignMiddle, turn);
  turned->AutoSizeToText(*sdc_);
  const auto* rect = dynamic_cast<const cfRect*>(turned->Figure());
  ASSERT_NE(rect, nullptr);
  EXPECT_NEAR(rect->Qry_Rotation(), turn, 1e-9);
  // The figure's own width is checked, not the bounding rectangle. Turned by 0.5 radians, an
  // unchanged 40 by 20 box already spans about 40 x 0.878 + 20 x 0.479 = 44.7, which would pass as
  // growth.
  EXPECT_GT(rect->Rect().width, 40);
}

TEST_F(CfTxtEditTest, RightClickOpensItsMenuAndPropertiesQueueTheTextSheet) {
  auto owned = std::make_unique<kCfTxt>(kRect(SPoint(100, 50), 200, 100, 0.0));
  kCfTxt* box = owned.get();
  // The layer takes ownership, and the plain pointer stays usable as long as the layer holds the
  // shape.
  layer_->AddShape(std::move(owned), 0);
  auto machine = Machine();
  // The point lies inside the box, which covers x from 0 to 200 and y from 0 to 100.
  event_mouse click(&context_, event_mouse::kRightUp, 0, SPoint(30, 40), SPoint(30, 40));
  EXPECT_EQ(box->Ntfy_mouseClick(click, *machine), 1);
  EXPECT_EQ(context_.popupMenu, 2518u);
  EXPECT_EQ(context_.popupPoint, SPoint(30, 40));
  EXPECT_TRUE(context_.popupItems.empty());

  event_cmd properties(&context_, 33350);
  EXPECT_EQ(box->Ntfy_event(properties, *machine), 1);
  // The properties command only queues the sheet. Nothing runs the machine here, so the test
  // inspects the waiting command.
  ASSERT_EQ(machine->Commands().size(), 1u);
  const auto* sheet = dynamic_cast<const kCmdEditStyle*>(machine->Commands()[0].get());
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->Qry_Title(), L"#5817");
  // Comparing the vectors fixes the order of the pages as well as their ids.
  EXPECT_EQ(sheet->Qry_PageIds(), (std::vector<unsigned>{1022, 1021, 1020}));
  EXPECT_EQ(box->Qry_ToolMessage(), 5091u);
  EXPECT_EQ(box->Qry_ShapeCursor(), 4296u);
}

}  // namespace
}  // namespace model_shape_cf_txt_test
