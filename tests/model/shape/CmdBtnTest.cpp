// The command button: its record, a new button's face, the clone, the raised frame and the
// active drawing with its bold text.
#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <memory>
#include <span>
#include <string>

#include "fw/core/Archive.h"
#include "fw/core/LogFont.h"
#include "model/ModelClasses.h"
#include "model/dc/SDC.h"
#include "model/figure/CfRect.h"
#include "model/geom/Rect.h"
#include "model/shape/CmdBtn.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "settings/SettingKeysFonts.h"
#include "support/Bytes.h"
#include "support/ObjectRecord.h"

#include "../dc/SDCImageFixture.h"
#include "ShapeRecordBytes.h"

namespace model_shape_cmd_btn_test {
namespace {

using test::Bytes;

// Nothing is added to the shared fields; the type exists because the base needs the derived type
// as its argument for chaining.
struct RecordBytes : shape_test::ShapeRecordFields<RecordBytes> {};

// Two schema bytes follow the class name: the button's own, set by the argument, and then the
// wrapper's, fixed at 3, whose flag word comes next. Changing the argument thus tests the button's
// version check and leaves the wrapper part valid.
Bytes ButtonRecord(int schema, std::uint32_t flags, std::int16_t x, std::int16_t y, std::int32_t w,
                   std::int32_t h) {
  RecordBytes b;
  b.NewClass("kCmdBtn").U8(static_cast<std::uint32_t>(schema)).U8(3).U32(flags).Shape(9);
  b.NewClass("cfRect").U8(1).Point16(x, y).I32(w).I32(h).F64(0.0);
  return b.bytes;
}

std::unique_ptr<kShape> ReadShape(const Bytes& bytes) {
  return test::ReadObjectRecord<kShape>(bytes);
}

Bytes WriteShape(const kShape& shape) { return test::WriteObjectRecord(shape); }

// The fill colour and pattern of the shape's own style.
std::pair<std::int32_t, std::uint16_t> Fill(const kShape& shape) {
  // The checks here are EXPECT because gtest's ASSERT cannot be used in a function that returns a
  // value. If a query fails, the pair is still returned and the caller's comparison runs as well.
  viColor colour;
  std::uint16_t pattern = 0;
  EXPECT_TRUE(shape.GetStyle().Qry_FillColor(colour));
  EXPECT_TRUE(shape.GetStyle().Qry_FillPattern(pattern));
  return {colour.Color, pattern};
}

TEST(CmdBtnRecord, LoadsAndSavesBackByteForByte) {
  RegisterModelClasses();
  struct Case {
    const char* name;
    std::uint32_t flags;
    std::int16_t x, y;
    std::int32_t w, h;
  } cases[] = {
      {"plain", 0, 100, 200, 400, 150},
      {"fitted text", kCfWrap::kFlagFitText, -50, 30, 80, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes record = ButtonRecord(1, c.flags, c.x, c.y, c.w, c.h);
    const auto shape = ReadShape(record);
    auto* button = dynamic_cast<kCmdBtn*>(shape.get());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->WrapFlags(), c.flags);
    const auto* rect = dynamic_cast<const cfRect*>(button->Figure());
    ASSERT_NE(rect, nullptr);
    // The sizes come back as stored, also with the fit-text flag set: loading does not fit the 80
    // by 20 rectangle to a text.
    EXPECT_EQ(rect->Rect().width, c.w);
    EXPECT_EQ(rect->Rect().height, c.h);
    EXPECT_EQ(WriteShape(*shape), record);
  }
}

TEST(CmdBtnRecord, NewerSchemaThrows) {
  RegisterModelClasses();
  // Schema 2 is one above the version that loads in the test before this one.
  EXPECT_ANY_THROW(ReadShape(ButtonRecord(2, 0, 0, 0, 10, 10)));
}

TEST(CmdBtnModel, NewButtonIsGreyWithoutLine) {
  // A button made without a rectangle has no figure, so Figure() has to be checked for null before
  // use on such an object.
  const kCmdBtn factory;
  EXPECT_EQ(factory.Figure(), nullptr);
  EXPECT_EQ(factory.WrapFlags(), 0u);

  const kCmdBtn button(kRect(SPoint(0, 0), 200, 80, 0.0));
  ASSERT_NE(dynamic_cast<const cfRect*>(button.Figure()), nullptr);
  // The line is switched off by a flag, while the no-fill flag stays clear so that the grey face
  // is visible.
  EXPECT_NE(button.GetStyle().FlagBits & kStyle::kFlagNoLine, 0);
  EXPECT_EQ(button.GetStyle().FlagBits & kStyle::kFlagNoFill, 0);
  EXPECT_EQ(Fill(button), std::make_pair(std::int32_t{0xC0C0C0}, std::uint16_t{1}));
  EXPECT_EQ(button.Qry_CanRotate(), 0);
}

TEST(CmdBtnModel, CloneKeepsOnlyTheRectangle) {
  kCmdBtn button(kRect(SPoint(100, 100), 200, 80, 0.0));
  // Fill, text and flag are all moved away from a new button's state, so that anything the clone
  // carried over would show.
  button.GetStyle().SetFillRgb(0x0000FF, 1, 0);
  fw::LogFont font{};
  button.GetStyle().GetOrAddText(font, 1, 1)->SetText(L"Go");
  button.SetFlag(kCfWrap::kFlagWord, kCfWrap::kFlagFitText, true);
  const auto clone = button.Clone(nullptr);
  auto* copy = dynamic_cast<kCmdBtn*>(clone.get());
  ASSERT_NE(copy, nullptr);
  // The clone has the grey of a new button and not the source's fill: it is built afresh from a
  // rectangle.
  EXPECT_EQ(Fill(*copy), std::make_pair(std::int32_t{0xC0C0C0}, std::uint16_t{1}));
  EXPECT_EQ(copy->GetStyle().Qry_Text(), nullptr);
  EXPECT_EQ(copy->WrapFlags(), 0u);
  // Its rectangle is the button's bounding box (the figure grown by the wrapper's margin).
  EXPECT_EQ(copy->Figure()->Qry_BoundRect(), button.Qry_BoundRect());
}

TEST(CmdBtnModel, RotationDoesNothing) {
  kCmdBtn button(kRect(SPoint(100, 100), 200, 80, 0.0));
  const LRect box = button.Figure()->Qry_BoundRect();
  button.Rotate(0.5);
  // Turning about the origin would also move the centre at (100,100), so this catches a partial
  // override that stops the turn but not the shift.
  button.RotateAbout(1.0, SPoint(0, 0));
  EXPECT_EQ(button.Figure()->Qry_BoundRect(), box);
}

// ---- Drawing ----

class CmdBtnDrawTest : public test::SDCImageFixture {};

TEST_F(CmdBtnDrawTest, PlainDrawingHasTheRaisedFrameAndTheGreyFace) {
  SDC& dc = MakeSdc(100, 100);
  kCmdBtn button(kRect(SPoint(50, 50), 40, 40, 0.0));
  button.Rira(dc);
  const LRect box = button.Qry_BoundRect();
  // The frame stands up to three pixels out, black on its lower right edges; the grey face
  // inside.
  LRect black;
  // The mask drops the alpha byte, so black is recognised by its colour alone. The result is the
  // smallest box around all matching pixels.
  ASSERT_TRUE(BoxOf([](std::uint32_t argb) { return (argb & 0xFFFFFF) == 0; }, black));
  EXPECT_GE(black.right, box.right + 1);
  EXPECT_LE(black.right, box.right + 3);
  // With y pointing up, further out at the bottom means a smaller number, hence the subtraction
  // here against the addition on the right.
  EXPECT_LE(black.bottom, box.bottom - 1);
  EXPECT_GE(black.bottom, box.bottom - 3);
  LRect frame;
  // Everything that is not white counts, which takes in the lighter frame edges as well and gives
  // the frame's full extent.
  ASSERT_TRUE(BoxOf([](std::uint32_t argb) { return (argb & 0xFFFFFF) != 0xFFFFFF; }, frame));
  EXPECT_GE(frame.left, box.left - 3);
  EXPECT_LE(frame.left, box.left - 1);
  EXPECT_EQ(ColourAt(50, 50), 0xC0C0C0u);
}

TEST_F(CmdBtnDrawTest, ActiveDrawingIsGreyAndLeavesAWhiteFaceAndNormalWeight) {
  const std::wstring face = L"Liberation Sans Narrow";
  // The face name is stored as the setting for shape texts; the case without its own font must
  // pick it up from there.
  ASSERT_TRUE(setting::kTypeFaceShapes.Set(face));
  struct Case {
    const char* name;
    bool text;
    bool ownFont;
  } cases[] = {
      {"no text", false, false},
      {"text in the default font", true, false},
      {"text with its own font", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDC& dc = MakeSdc(100, 100);
    kCmdBtn button(kRect(SPoint(50, 50), 60, 40, 0.0));
    // Green differs from the grey seen while drawing and from the white left afterwards, so both
    // changes are proved.
    button.GetStyle().SetFillRgb(0x00FF00, 1, 0);
    fw::LogFont own{};
    own.height = 80;
    // The weight starts at 100, so finding 400 afterwards shows that the drawing sets the normal
    // weight and does not put the former one back.
    own.weight = 100;
    std::wcscpy(own.faceName, L"Liberation Serif");
    if (c.text) {
      ksText* text = button.GetStyle().GetOrAddText(fw::LogFont{}, 1, 1);
      text->SetText(L"-");
      if (c.ownFont) {
        text->SetFont(own);
      } else {
        // Clearing the bit marks the text as having no font of its own, which sends the drawing to
        // the default font.
        text->IncludeBits &= static_cast<std::uint8_t>(~ksText::kIncludeFont);
      }
    }
    button.RiraActive(dc);
    // The point lies inside the button, which spans x 20 to 80 and y 30 to 70, but away from its
    // middle, so the short text does not cover it.
    EXPECT_EQ(ColourAt(30, 60), 0xC0C0C0u);
    // Drawing changes the shape: the style is left with a white fill although grey was painted.
    EXPECT_EQ(Fill(button), std::make_pair(std::int32_t{0xFFFFFF}, std::uint16_t{1}));
    const ksText* text = button.GetStyle().Qry_Text();
    // Drawing must not add a text where there was none. The ASSERT also guards the accesses below
    // against a null text.
    ASSERT_EQ(text != nullptr, c.text);
    if (!c.text) continue;
    // The bit is set in both text cases, so a text that relied on the default font has a font of
    // its own after one active drawing.
    EXPECT_NE(text->IncludeBits & ksText::kIncludeFont, 0);
    EXPECT_EQ(text->Font.weight, 400);
    // The layout used for the bold text is not kept. The weight is 400 again by now, so a kept
    // layout would not match the font.
    EXPECT_EQ(text->LayoutCache, nullptr);
    if (c.ownFont) {
      EXPECT_EQ(text->Font.height, 80);
      EXPECT_EQ(std::wstring(text->Font.faceName), L"Liberation Serif");
    } else {
      // The default font's values are written into the text itself, in contrast to the other case,
      // where height 80 and the face survive.
      EXPECT_EQ(text->Font.height, -240);
      EXPECT_EQ(text->Font.charSet, 1);
      EXPECT_EQ(std::wstring(text->Font.faceName), face);
    }
  }
}

}  // namespace
}  // namespace model_shape_cmd_btn_test
