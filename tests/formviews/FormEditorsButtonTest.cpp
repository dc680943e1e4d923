// The editor of button items: the icon table by action kind and button height, the icon's
// rectangle, the caption font by height, and the icon button made and placed on attach.
#include <QWidget>
#include <memory>
#include <optional>

#include "FormEditorsFixture.h"
#include "formviews/FormControls.h"
#include "settings/Globals.h"

namespace formviews_form_editors_button_test {
namespace {

using Kind = kEntryEditorFactory::Kind;
using test::FormEditorsTest;

// The lookup needs nothing but the two numbers, so no window is made. The expected size is checked
// along with the icon id because one icon id comes in several sizes.
TEST(FormEditorButton, IconByActionKindAndButtonHeight) {
  struct Case {
    int actionKind;
    int buttonHeight;
    int iconId;  // 0: none
    int width;
    int height;
  };
  // The limits are tried on both sides. At height 23 the icon 12 high fits, as 12 + 8 = 20, but
  // the one 16 high needs 24, so kind 1 gets 16 by 12; at 24 it gets 19 by 16.
  const Case cases[] = {
      // The smallest size whatever the height; a larger one from its height plus 8.
      {1, 4, 3048, 10, 8},    {1, 19, 3048, 10, 8},   {1, 20, 3048, 16, 12},  {1, 23, 3048, 16, 12},
      {1, 24, 3048, 19, 16},  {1, 200, 3048, 19, 16}, {2, 16, 3049, 8, 8},    {2, 20, 3049, 12, 12},
      {2, 24, 3049, 16, 16},  {10, 20, 3055, 16, 12}, {11, 24, 3048, 19, 16}, {15, 8, 3057, 10, 8},
      {16, 24, 3058, 19, 16}, {0, 30, 0, 0, 0},       {3, 30, 0, 0, 0},       {12, 30, 0, 0, 0},
      {21, 30, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const std::optional<FormButtonIcon> icon = FormButtonIconFor(c.actionKind, c.buttonHeight);
    // Kinds without an icon must give an empty result at a height that would suit any size.
    // Skipping the rest keeps the empty value from being read.
    if (c.iconId == 0) {
      EXPECT_FALSE(icon.has_value()) << c.actionKind;
      continue;
    }
    ASSERT_TRUE(icon.has_value()) << c.actionKind;
    EXPECT_EQ(icon->iconId, c.iconId) << c.actionKind << " at " << c.buttonHeight;
    EXPECT_EQ(icon->width, c.width) << c.actionKind << " at " << c.buttonHeight;
    EXPECT_EQ(icon->height, c.height) << c.actionKind << " at " << c.buttonHeight;
  }
}

// The icon's 16 by 12 grows by 8 each way to 24 by 20. In an item 100 by 40 at (10, 20) that puts
// the left edge at 10 + (100 - 24) / 2 = 48 and the top at 20 + (40 - 20) / 2 = 30.
TEST(FormEditorButton, TheIconRectangleIsCentredAndOnlyALabelKeepsTheWidth) {
  const FormButtonIcon icon{3048, 16, 12};
  const fw::Rect item{10, 20, 110, 60};
  const fw::Rect bare = FormButtonIconRect(item, icon, false);
  EXPECT_EQ(bare.Width(), 24);
  EXPECT_EQ(bare.Height(), 20);
  EXPECT_EQ(bare.left, 48);
  EXPECT_EQ(bare.top, 30);
  // With a label the item's left and right edges are kept, while the height is still the icon's 12
  // + 8, centred from 30 to 50.
  const fw::Rect labelled = FormButtonIconRect(item, icon, true);
  EXPECT_EQ(labelled.left, 10);
  EXPECT_EQ(labelled.right, 110);
  EXPECT_EQ(labelled.top, 30);
  EXPECT_EQ(labelled.bottom, 50);
}

TEST(FormEditorButton, TheCaptionFontIsTheLargestBelowTheHeightLessSix) {
  std::array<fw::LogFont, 5> fonts{};
  const int heights[] = {-11, -12, -8, -11, -15};  // 8, 9, 6, 8 and 11 points
  for (std::size_t i = 0; i < fonts.size(); ++i) fonts[i].height = heights[i];
  struct Case {
    int buttonHeight;
    int index;
  };
  // At 22 the limit is 16 and the font 15 high at index 4 is below it; at 21 the limit is 15 and
  // it no longer is, so index 3 follows. The font at index 1, 12 high, is not picked there
  // although it is below the limit. At 10 and 0 no font is small enough and the answer stays 2.
  const Case cases[] = {{30, 4}, {22, 4}, {21, 3}, {18, 3}, {17, 2}, {10, 2}, {0, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(FormButtonFontIndex(fonts, c.buttonHeight), c.index) << c.buttonHeight;
  }
}

TEST_F(FormEditorsTest, AttachMakesTheButtonWithTheNextIdAtItsIconRectangle) {
  fiBtn* item = Add<fiBtn>(L"Pick", kRect(SPoint{0, 0}, 100, 40, 0.0));
  auto& bare = EditorOf<fvBtn>(*item, Kind::kButton);
  fiBtn* labelled = Add<fiBtn>(L"Named", kRect(SPoint{0, 0}, 100, 40, 0.0));
  // Made by hand because EditorOf attaches at once, and this editor needs its label and action
  // before Attach places the button.
  std::unique_ptr<feItem> made = factory_.Make(Kind::kButton, labelled->Qry_BoundRect(), L"Named",
                                               static_cast<std::uint32_t>(layer_->Qry_Id()),
                                               static_cast<std::uint32_t>(labelled->Qry_Id()));
  auto* withLabel = dynamic_cast<fvBtn*>(made.get());
  ASSERT_NE(withLabel, nullptr);
  withLabel->texts[0] = L"Date";
  withLabel->action = 1;
  bare.action = 1;
  // The index is 1 because the bare editor already sits at 0 in editors_; this one is stored right
  // after, so index and position agree.
  withLabel->Attach(window_.get(), 1);
  editors_.push_back(std::move(made));

  ASSERT_NE(bare.Button(), nullptr);
  ASSERT_NE(withLabel->Button(), nullptr);
  // Two buttons were attached, each taking one id, so the count began at 1100.
  EXPECT_EQ(window_->NextControlId(), 1102);
  EXPECT_FALSE(bare.IsEditable());
  EXPECT_TRUE(bare.OwnsWindow());

  // The bare button was made before its action was set: a relocate picks the icon.
  bare.Relocate();
  // Normalized puts the edges in order, so the height used for the lookup is not negative. Both
  // items have the same rectangle, so one icon size serves for both buttons.
  const fw::Rect device = Device(*item).Normalized();
  const std::optional<FormButtonIcon> icon = FormButtonIconFor(1, device.Height());
  ASSERT_TRUE(icon.has_value());
  const QRect bareGeometry = bare.Button()->Widget()->geometry();
  EXPECT_EQ(bareGeometry.width(), icon->width + 8);
  EXPECT_EQ(bareGeometry.height(), icon->height + 8);
  const QRect labelGeometry = withLabel->Button()->Widget()->geometry();
  EXPECT_EQ(labelGeometry.width(), device.Width());
  EXPECT_EQ(labelGeometry.height(), icon->height + 8);

  bare.DestroyControl();
  EXPECT_EQ(bare.Button(), nullptr);
  // Starts at a value other than 0, so that the check shows Qry_State wrote the 0 itself when
  // there is no button. TearDown calls DestroyControl on this editor a second time.
  std::int32_t state = 5;
  EXPECT_EQ(bare.Qry_State(state), 0);
  EXPECT_EQ(state, 0);
}

}  // namespace
}  // namespace formviews_form_editors_button_test
