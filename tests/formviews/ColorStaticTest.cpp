// The coloured label over a dialog's static control: the parent's background through it without
// a background colour, its colour with one, and its own text in its colour, one line centred
// vertically, a quarter of its height in from the left.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FormEntryHost.h"
#include "formviews/ColorStatic.h"
#include "fw/draw/DeviceContext.h"
#include "fw/ui/Dialog.h"
#include "fw/ui/DialogTemplate.h"

namespace formviews_color_static_test {
namespace {

// Must equal the control id written in the template's XML below, or binding the label fails.
constexpr unsigned kLabelId = 4248;
constexpr fw::ColorRef kParentColour = fw::MakeColor(20, 200, 40);
constexpr fw::ColorRef kTextColour = fw::MakeColor(255, 0, 0);

std::optional<fw::ui::DialogTemplate> LabelTemplate() {
  const std::string xml =
      R"(<dialog id="1" width="200" height="60" font="MS Shell Dlg" pointsize="8" style="popup">)"
      R"(<control class="static" id="4248" x="10" y="10" width="150" height="30" style="left"/>)"
      R"(</dialog>)";
  return fw::ui::DialogTemplate::FromXml(std::vector<std::uint8_t>(xml.begin(), xml.end()));
}

// Accepts edge pixels blended with the background as long as the text colour dominates. Three
// quarters text over kParentColour gives about (196, 50, 10) and counts; an even mix, about (137,
// 100, 20), does not.
bool IsTextPixel(QRgb pixel) { return qRed(pixel) > 160 && qGreen(pixel) < 120; }

class ColorStaticTest : public ::testing::Test, private test::FormEntryApp {
 protected:
  // A failed assertion here keeps the test body from running. The place is read after binding,
  // since that is what moves the label onto the control.
  void SetUp() override {
    ASSERT_TRUE(dialog_.Template() != nullptr);
    dialog_.SetPaintHandler([](fw::DeviceContext& dc, const fw::ui::PaintBuffer& buffer) {
      dc.FillSolidRect({0, 0, buffer.width, buffer.height}, kParentColour);
    });
    ASSERT_TRUE(dialog_.Create(nullptr));
    ASSERT_TRUE(label_.BindToDialogItem(dialog_, kLabelId));
    label_.SetTextColor(kTextColour);
    label_.SetLabelText(L"WW");
    place_ = label_.Widget()->geometry();
  }
  // Pending events are handled first, so changes made just before the call are in the picture. The
  // tests index it directly with points from place_.
  [[nodiscard]] QImage Picture() {
    test::FormEntryHost::Pump();
    return dialog_.Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }

  // The label is declared after the dialog and so is destroyed before it.
  fw::ui::Dialog dialog_{LabelTemplate()};
  CColorStatic label_;
  QRect place_;
};

TEST_F(ColorStaticTest, TakesThePlaceOfTheControlWithTheDefaults) {
  EXPECT_EQ(place_, dialog_.Item(kLabelId)->geometry());
  EXPECT_TRUE(dialog_.Item(kLabelId)->isHidden());
  EXPECT_TRUE(label_.Widget()->isVisible());
  CColorStatic fresh;
  EXPECT_EQ(fresh.TextColor(), 0u);
  EXPECT_EQ(fresh.BkColor(), 0xFFFFFFFFu);
  EXPECT_EQ(fresh.Format(), 0x824u);
  // An id the dialog does not have is refused by the return value.
  EXPECT_FALSE(fresh.BindToDialogItem(dialog_, 999));
}

TEST_F(ColorStaticTest, TheBackgroundIsTheParentsWithoutAColourAndTheColourWithOne) {
  // The rows run in order on one label: the last one shows that a colour, once set, can be taken
  // away again.
  struct Case {
    const char* what;
    fw::ColorRef background;
    fw::ColorRef expected;
  } const cases[] = {
      {"none", CColorStatic::kNoBackground, kParentColour},
      {"blue", fw::MakeColor(0, 0, 255), fw::MakeColor(0, 0, 255)},
      {"none again", CColorStatic::kNoBackground, kParentColour},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    label_.SetBkColor(c.background);
    const QImage image = Picture();
    // Corners of the label and a point right of the short text.
    for (const QPoint at : {place_.topLeft(), place_.bottomRight(),
                            QPoint(place_.right() - 4, place_.center().y())}) {
      const QRgb pixel = image.pixel(at);
      EXPECT_EQ(fw::MakeColor(qRed(pixel), qGreen(pixel), qBlue(pixel)), c.expected)
          << at.x() << "," << at.y();
    }
  }
}

TEST_F(ColorStaticTest, TheTextIsDrawnInItsColourAQuarterHeightInAndCentredVertically) {
  const QImage image = Picture();
  // The bounds start out inverted, so the first text pixel replaces them all; bottom stays -1 if
  // none is found.
  int left = image.width();
  int top = image.height();
  int bottom = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (IsTextPixel(image.pixel(x, y))) {
        left = std::min(left, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  ASSERT_GE(bottom, 0) << "no text drawn";
  const int indent = place_.height() / 4;
  // With an indent of at least 4, the 3 pixels of slack below cannot let unindented text pass: for
  // 4 the accepted offsets are 4 to 7.
  ASSERT_GE(indent, 4);
  EXPECT_GE(left, place_.left() + indent);
  EXPECT_LE(left, place_.left() + indent + 3);
  // The middle of the inked rows is compared, not of the font's line box, hence the tolerance.
  EXPECT_NEAR((top + bottom) / 2, place_.center().y(), 3);
  // Everything drawn lies inside the label.
  EXPECT_TRUE(place_.contains(QPoint(left, top)));
  EXPECT_TRUE(place_.contains(QPoint(left, bottom)));
}

}  // namespace
}  // namespace formviews_color_static_test
