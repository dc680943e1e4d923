// Tests of the ribbon's image manager: icons found in the resource library under the low 16 bits
// of their id, refusal of missing and broken icons, rendering at the asked width, the greyed
// disabled copy and the nearest registered width.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw/ui/Resources.h"
#include "fw/ui/Ribbon.h"
#include "fw/ui/UiTestApp.h"

namespace fw_ui_ribbon_images_test {
namespace {

using fw::ui::RibbonImageManager;
// Short names for the two states the tests pass; any other value, such as the 7 used further down,
// has to be refused.
constexpr int kNormal = RibbonImageManager::kStateNormal;
constexpr int kDisabled = RibbonImageManager::kStateDisabled;

// The rectangle covers the whole viewBox, so at any rendered size every pixel, corners included,
// has the fill colour and a test may sample where it likes. In the raw strings the quote before
// the closing parenthesis pair belongs to the SVG: it opens and closes the fill attribute around
// the given colour.
std::string Square(const char* fill) {
  std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16">)";
  svg += R"(<rect width="16" height="16" fill=")";
  svg += fill;
  svg += R"("/></svg>)";
  return svg;
}

// Copies the characters without a terminating zero, so an empty text gives an empty vector.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Icon resources by their low 16 bits: 102000 is 36464.
constexpr std::uint32_t kRedIcon = 102000;
// 102000 - 65536 = 36464. The ids from here on fit in 16 bits, so they are looked up unchanged.
constexpr unsigned kRedResource = 36464;
constexpr unsigned kGreenResource = 36465;
constexpr unsigned kBlueResource = 36466;
constexpr unsigned kWideResource = 36467;
// This resource and the two after it do exist in the provider but hold no usable icon, so they
// reach the parsing step that an unknown id never gets to.
constexpr unsigned kNotSvgResource = 36468;
constexpr unsigned kMenuXmlResource = 36469;
constexpr unsigned kEmptyResource = 36470;
constexpr std::uint32_t kCommand = 40001;

// The pixel's colour without premultiplication.
QColor At(const QImage& image, int x, int y) {
  // For a premultiplied image pixel() returns the stored value, with the colour channels already
  // scaled by alpha. Grey 76 at alpha 128 is stored as about 38, so without this step translucent
  // pixels would look too dark.
  return QColor::fromRgba(qUnpremultiply(image.pixel(x, y)));
}

class RibbonImagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The provider is set through a static call and thus shared by the whole process, which is why
    // TearDown has to take it away again.
    fw::ui::Resources::SetProvider(
        [](std::wstring_view kind, std::wstring_view name) -> std::optional<std::vector<uint8_t>> {
          // Built on the first lookup and reused by later ones. The keys are the low 16 bits
          // written as decimal text, so the icon for 102000 is found as "36464".
          static const std::map<std::wstring, std::string> icons = {
              {std::to_wstring(kRedResource), Square("#FF0000")},
              {std::to_wstring(kGreenResource), Square("#00FF00")},
              {std::to_wstring(kBlueResource), Square("#0000FF")},
              {std::to_wstring(kWideResource),
               R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 16">)"
               R"(<rect width="32" height="16" fill="#FF0000"/></svg>)"},
              {std::to_wstring(kNotSvgResource), "this is no picture"},
              {std::to_wstring(kMenuXmlResource), "<menu><popup text=\"x\"/></menu>"},
              {std::to_wstring(kEmptyResource), ""},
          };
          // Answers for one kind of resource only, so a lookup under another kind fails even when
          // the number matches.
          if (kind != L"icons") return std::nullopt;
          const auto it = icons.find(std::wstring(name));
          if (it == icons.end()) return std::nullopt;
          // The empty resource comes back as a present value with no bytes, unlike nullopt for an
          // unknown name, so the two refusals are tested separately.
          return Bytes(it->second);
        });
  }
  void TearDown() override { fw::ui::Resources::SetProvider({}); }

  // Declared before the manager, so the application is created first and destroyed last.
  std::unique_ptr<fw::ui::Application> app_ = test::MakeTestApp(true);
  RibbonImageManager images;
};

TEST_F(RibbonImagesTest, IconIsFoundUnderTheLow16BitsAndKeepsItsFullResourceId) {
  // The provider has no entry named 102000, so success here proves that the upper bits were
  // dropped for the lookup, while ResourceOf below must still give the full number.
  ASSERT_TRUE(images.SetVectorIcon(kRedIcon, kCommand, 16, kNormal));
  EXPECT_TRUE(images.HasImage(kCommand, 16, kNormal));
  EXPECT_FALSE(images.HasImage(kCommand, 32, kNormal));
  // HasImage tells what was registered for exactly this width and state. It stays false here
  // although GetImage could derive a grey copy.
  EXPECT_FALSE(images.HasImage(kCommand, 16, kDisabled));
  EXPECT_EQ(images.ResourceOf(kCommand, 16, kNormal), kRedIcon);
  EXPECT_EQ(images.ResourceOf(kCommand, 32, kNormal), std::nullopt);
  EXPECT_EQ(images.Commands(), std::vector<std::uint32_t>{kCommand});

  // Icons given as data have no resource.
  ASSERT_TRUE(images.SetVectorIconData(Bytes(Square("#00FF00")), kCommand, 32, kNormal));
  EXPECT_TRUE(images.HasImage(kCommand, 32, kNormal));
  EXPECT_EQ(images.ResourceOf(kCommand, 32, kNormal), std::nullopt);
}

TEST_F(RibbonImagesTest, MissingOrBrokenIconsAndBadArgumentsRegisterNothing) {
  struct Case {
    const char* what;
    std::uint32_t resource;
    int width;
    int state;
  };
  // Each row spoils one thing and leaves the rest valid. 102999 has the low bits 37463, which the
  // provider does not know.
  const Case cases[] = {
      {"missing resource", 102999, 16, kNormal},
      {"bytes that are no SVG", kNotSvgResource, 16, kNormal},
      {"XML of another kind", kMenuXmlResource, 16, kNormal},
      {"empty resource", kEmptyResource, 16, kNormal},
      {"zero width", kRedResource, 0, kNormal},
      {"negative width", kRedResource, -16, kNormal},
      {"unknown state", kRedResource, 16, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh manager for each row, so that nothing registered by one row could hide or cause the
    // result of another.
    RibbonImageManager manager;
    EXPECT_FALSE(manager.SetVectorIcon(c.resource, kCommand, c.width, c.state));
    EXPECT_TRUE(manager.Commands().empty());
    EXPECT_TRUE(manager.GetImage(kCommand, 16, kNormal).isNull());
    // The disabled image is asked for as well because it can be derived from a normal icon; a
    // half-registered one would show up here.
    EXPECT_TRUE(manager.GetImage(kCommand, 16, kDisabled).isNull());
  }
  // The same refusals when the bytes are handed over directly: XML that breaks off, then no bytes
  // at all.
  EXPECT_FALSE(images.SetVectorIconData(Bytes("<svg"), kCommand, 16, kNormal));
  EXPECT_FALSE(images.SetVectorIconData({}, kCommand, 16, kNormal));
  EXPECT_TRUE(images.Commands().empty());
}

TEST_F(RibbonImagesTest, ImageIsRenderedSquareAtTheAskedWidth) {
  ASSERT_TRUE(images.SetVectorIcon(kRedResource, kCommand, 16, kNormal));
  ASSERT_TRUE(images.SetVectorIcon(kRedResource, kCommand, 32, kNormal));
  ASSERT_TRUE(images.SetVectorIcon(kRedResource, kCommand, 24, kNormal));
  // The widths are registered out of order, and each must give its own size. The corner samples at
  // 0 and width - 1 would catch a drawing that stops short of the edge.
  for (const int width : {16, 32, 24}) {
    SCOPED_TRACE(width);
    const QImage image = images.GetImage(kCommand, width, kNormal);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(width, width));
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    for (const QPoint p :
         {QPoint(0, 0), QPoint(width / 2, width / 2), QPoint(width - 1, width - 1)})
      EXPECT_EQ(At(image, p.x(), p.y()), QColor(255, 0, 0)) << p.x() << "," << p.y();
  }
  // Width 0 gives a null image even though the command has icons; there is no fallback to the
  // nearest width for it.
  EXPECT_TRUE(images.GetImage(kCommand, 0, kNormal).isNull());
  EXPECT_TRUE(images.GetImage(kCommand + 1, 16, kNormal).isNull());
}

TEST_F(RibbonImagesTest, WideIconKeepsItsAspectCentredOnTransparentPixels) {
  // A 32 by 16 drawing fits a 32 pixel square at scale 1, which leaves (32 - 16) / 2 = 8 clear
  // rows above and below.
  ASSERT_TRUE(images.SetVectorIcon(kWideResource, kCommand, 32, kNormal));
  const QImage image = images.GetImage(kCommand, 32, kNormal);
  ASSERT_EQ(image.size(), QSize(32, 32));
  // Twice as wide as high: rows 8 to 23 filled, the rest clear.
  EXPECT_EQ(At(image, 16, 2).alpha(), 0);
  EXPECT_EQ(At(image, 16, 29).alpha(), 0);
  // Both ends of the middle row are filled, so the drawing was neither cropped nor narrowed.
  EXPECT_EQ(At(image, 0, 16), QColor(255, 0, 0));
  EXPECT_EQ(At(image, 31, 16), QColor(255, 0, 0));
}

TEST_F(RibbonImagesTest, MissingDisabledImageIsAGreyCopyAtHalfTheAlpha) {
  ASSERT_TRUE(images.SetVectorIcon(kRedResource, kCommand, 16, kNormal));
  ASSERT_TRUE(images.SetVectorIcon(kGreenResource, kCommand + 1, 16, kNormal));
  // No disabled icon is registered yet, so both images are derived from the normal ones. With the
  // usual luminance weights red gives a grey of about 76 and green about 150, while a plain
  // average would give 85 for both; the margin of 20 below tells these apart.
  const QImage red = images.GetImage(kCommand, 16, kDisabled);
  const QImage green = images.GetImage(kCommand + 1, 16, kDisabled);
  ASSERT_FALSE(red.isNull());
  ASSERT_FALSE(green.isNull());
  EXPECT_EQ(red.size(), QSize(16, 16));
  EXPECT_EQ(red.format(), QImage::Format_ARGB32_Premultiplied);
  for (const QImage* image : {&red, &green}) {
    const QColor c = At(*image, 8, 8);
    EXPECT_EQ(c.red(), c.green());
    EXPECT_EQ(c.green(), c.blue());
    // Half of 255 is 127.5, so the tolerance of 1 accepts rounding either way.
    EXPECT_NEAR(c.alpha(), 128, 1);
  }
  // Grey by luminance: pure green is far brighter than pure red.
  EXPECT_GT(At(green, 8, 8).red(), At(red, 8, 8).red() + 20);
  // The normal image is untouched by the greying.
  EXPECT_EQ(At(images.GetImage(kCommand, 16, kNormal), 8, 8), QColor(255, 0, 0));

  // A registered disabled icon is shown as drawn, at any width.
  ASSERT_TRUE(images.SetVectorIcon(kBlueResource, kCommand, 16, kDisabled));
  // The grey copy was already fetched at this width, so the registration has to take precedence
  // over it.
  EXPECT_EQ(At(images.GetImage(kCommand, 16, kDisabled), 8, 8), QColor(0, 0, 255));
  // Only width 16 has a disabled icon. The nearest disabled icon is preferred to a grey copy of
  // the normal one, which would not be blue.
  EXPECT_EQ(At(images.GetImage(kCommand, 32, kDisabled), 20, 20), QColor(0, 0, 255));
}

TEST_F(RibbonImagesTest, UnregisteredWidthTakesTheNearestRegisteredIconAtTheAskedSize) {
  ASSERT_TRUE(images.SetVectorIcon(kRedResource, kCommand, 16, kNormal));
  ASSERT_TRUE(images.SetVectorIcon(kGreenResource, kCommand, 32, kNormal));
  struct Case {
    int width;
    QColor expected;
  };
  // With icons at 16 and 32, width 20 is 4 away from the first and 12 from the second, so red
  // wins; 28 is the reverse. 24 is 8 from both. 8 and 48 lie outside the registered widths and
  // take the closer end.
  const Case cases[] = {
      {8, QColor(255, 0, 0)},  {20, QColor(255, 0, 0)},
      {28, QColor(0, 255, 0)}, {24, QColor(0, 255, 0)},  // equally near: the larger
      {48, QColor(0, 255, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    const QImage image = images.GetImage(kCommand, c.width, kNormal);
    ASSERT_EQ(image.size(), QSize(c.width, c.width));
    EXPECT_EQ(At(image, c.width / 2, c.width / 2), c.expected);
    // Fetching an image at a new width does not register that width.
    EXPECT_FALSE(images.HasImage(kCommand, c.width, kNormal));
  }
}

TEST_F(RibbonImagesTest, RegisteringAgainReplacesTheImageAlreadyRendered) {
  ASSERT_TRUE(images.SetVectorIcon(kRedResource, kCommand, 16, kNormal));
  EXPECT_EQ(At(images.GetImage(kCommand, 16, kNormal), 8, 8), QColor(255, 0, 0));
  EXPECT_EQ(At(images.GetImage(kCommand, 20, kNormal), 10, 10), QColor(255, 0, 0));
  // Together with the two fetches above, this asks for an exact, a nearest-width and a greyed
  // image before the icon changes, so stale copies of any of them would be noticed below.
  const QColor greyRed = At(images.GetImage(kCommand, 16, kDisabled), 8, 8);

  ASSERT_TRUE(images.SetVectorIcon(kGreenResource, kCommand, 16, kNormal));
  EXPECT_EQ(At(images.GetImage(kCommand, 16, kNormal), 8, 8), QColor(0, 255, 0));
  EXPECT_EQ(At(images.GetImage(kCommand, 20, kNormal), 10, 10), QColor(0, 255, 0));
  // Green greys to a brighter value than red, so an unchanged pixel would mean the old grey copy
  // was kept.
  EXPECT_NE(At(images.GetImage(kCommand, 16, kDisabled), 8, 8), greyRed);
  EXPECT_EQ(images.ResourceOf(kCommand, 16, kNormal), kGreenResource);

  // A failed registration leaves the icon there.
  EXPECT_FALSE(images.SetVectorIcon(kNotSvgResource, kCommand, 16, kNormal));
  EXPECT_EQ(At(images.GetImage(kCommand, 16, kNormal), 8, 8), QColor(0, 255, 0));
}

TEST_F(RibbonImagesTest, CommandsListsEachCommandWithAnIconOnce) {
  ASSERT_TRUE(images.SetVectorIcon(kRedResource, 300, 16, kNormal));
  ASSERT_TRUE(images.SetVectorIcon(kRedResource, 300, 16, kDisabled));
  ASSERT_TRUE(images.SetVectorIcon(kRedResource, 100, 32, kNormal));
  ASSERT_TRUE(images.SetVectorIcon(kRedResource, 200, 16, kDisabled));
  // Registered in the order 300, 300, 100, 200: the result is ascending, and the two states of 300
  // count once.
  EXPECT_EQ(images.Commands(), (std::vector<std::uint32_t>{100, 200, 300}));
  // Only a disabled icon: the normal state has none.
  EXPECT_TRUE(images.GetImage(200, 16, kNormal).isNull());
  // Derivation goes one way: a disabled image can come from a normal icon, but not the reverse.
  EXPECT_FALSE(images.GetImage(200, 16, kDisabled).isNull());
}

}  // namespace
}  // namespace fw_ui_ribbon_images_test
