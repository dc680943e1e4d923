// Tests of the style scope: the requests of the chain's nodes, what reaches the drawing context
// over an image, exact restoration by nested scopes, and the blend mesh of fills.
#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/Profile.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/geom/Rect.h"
#include "model/dc/SDCStyleScope.h"
#include "model/style/Style.h"
#include "model/style/StyleDraw.h"
#include "model/style/StyleDrwMod.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleLine.h"
#include "model/style/StyleText.h"
#include "settings/KVSettings.h"
#include "support/TempTree.h"

namespace model_dc_sdc_style_scope_test {
namespace {

// Each test builds a chain of style nodes, opens an SDCStyleScope on its head and looks at what
// changed while the scope lives and after it ends. The scope's constructor applies the requests of
// the nodes to the context and its device, and its destructor puts the earlier state back, so the
// braces in the tests mark the stretch being checked. Take and ExpectSame compare whole states
// before, inside and after a scope. HoldMesh and ExpectHeldMesh do the same for the blend mesh
// kept in the context. The style setters mark what they set, while a plain assignment to a node's
// field does not, and several tests rely on that difference.
constexpr fw::ColorRef kRed = 0x0000FF;
constexpr fw::ColorRef kGreen = 0x00FF00;
constexpr fw::ColorRef kBlue = 0xFF0000;
// The low byte is red and the third byte is blue, so 0x00FFFF is full red plus full green.
constexpr fw::ColorRef kYellow = 0x00FFFF;
constexpr fw::ColorRef kGrey = 0x808080;

// A node whose drawing requests come from the free functions the node classes call.
template <class Node, void (*Apply)(const Node&, SDCStyleScope&)>
class Drawn : public Node {
 public:
  // Adds the requests of Apply and then calls the version in kBaseStyle by name. That qualified
  // call skips any ApplyToDC of Node itself, so the node's requests are not added a second time by
  // its own class.
  void ApplyToDC(SDCStyleScope& scope) const override {
    Apply(*this, scope);
    kBaseStyle::ApplyToDC(scope);
  }
};
using DrawnLine = Drawn<ksLn, ApplyLineToDC>;
using DrawnFill = Drawn<ksFill, ApplyFillToDC>;
using DrawnText = Drawn<ksText, ApplyTextToDC>;

// Head, line, fill and text nodes; setters on the head reach them, a draw-mode node is appended
// by the draw-mode setters.
struct Chain {
  Chain() {
    // Each node goes in directly behind the head, so adding text, fill and line in this order
    // gives the chain line, fill, text. The casts hold because each returned node is the one just
    // created with that type.
    text = static_cast<DrawnText*>(head.InsertNext(std::make_unique<DrawnText>()));
    fill = static_cast<DrawnFill*>(head.InsertNext(std::make_unique<DrawnFill>()));
    line = static_cast<DrawnLine*>(head.InsertNext(std::make_unique<DrawnLine>()));
  }
  kStyle head;
  // These pointers do not own the nodes. The chain behind head does, so they are valid only as
  // long as head lives and keeps the nodes.
  DrawnLine* line = nullptr;
  DrawnFill* fill = nullptr;
  DrawnText* text = nullptr;
};

fw::LogFont Font(const wchar_t* face, std::int32_t height) {
  fw::LogFont font{};
  font.height = height;
  font.weight = 400;
  font.charSet = 1;
  // The font is zeroed first and at most kFaceNameSize - 1 characters are copied, so a longer face
  // name is cut and its last place stays a terminating zero.
  std::wcsncpy(font.faceName, face, fw::LogFont::kFaceNameSize - 1);
  return font;
}

// Drops the flag byte above the 24 colour bits, so 0x020000FF becomes 0x0000FF. kNoColor is
// returned unmasked, since masking could make it look like an ordinary colour.
fw::ColorRef Rgb(fw::ColorRef color) { return color == fw::kNoColor ? color : color & 0xFFFFFFu; }

// Everything a scope may change, read from the context and its device.
struct Snapshot {
  fw::LogFont font{};
  SDCExtLogPen pen;
  fw::LogBrush brush;
  fw::ColorRef bkColor = 0;
  fw::ColorRef textColor = 0;
  fw::ColorRef textBkColor = 0;
  // Filled from the context's deviceTextColor, which is where a scope leaves the colour of a
  // fill's pattern. It is separate from textColor, the colour for text.
  fw::ColorRef patternColor = 0;
  std::uint8_t alignHorz = 0;
  std::uint8_t alignVert = 0;
  int bkMode = 0;
  int rop2 = 0;
  // From here on the values come from the device. They are kept beside the context's own because a
  // restore that reset only one of the two would leave them out of step.
  fw::ColorRef deviceBkColor = 0;
  fw::ColorRef deviceTextColor = 0;
  fw::LogPen devicePen;
  fw::LogBrush deviceBrush;
};

// Reads the state without changing it and returns copies, so a snapshot stays valid after the
// scope it was taken in has ended. The context must have a device with a pen and a brush selected,
// as both are dereferenced.
Snapshot Take(SDC& sdc) {
  Snapshot s;
  sdc.Qry_CurrentFont(s.font);
  sdc.Qry_CurrentPen(s.pen);
  sdc.Qry_CurrentBrush(s.brush);
  s.bkColor = sdc.bkColor;
  s.textColor = sdc.textColor;
  s.textBkColor = sdc.textBkColor;
  s.patternColor = sdc.deviceTextColor;
  s.alignHorz = sdc.textAlignH;
  s.alignVert = sdc.textAlignV;
  fw::DeviceContext& dc = *sdc.Dc();
  s.bkMode = dc.GetBkMode();
  s.rop2 = dc.GetROP2();
  // The context hands the device its colours with the palette flag its dimming adds; only
  // the colour itself counts.
  s.deviceBkColor = Rgb(dc.GetBkColor());
  s.deviceTextColor = Rgb(dc.GetTextColor());
  s.devicePen = dc.CurrentPen()->Description();
  s.devicePen.color = Rgb(s.devicePen.color);
  s.deviceBrush = dc.CurrentBrush()->Description();
  s.deviceBrush.color = Rgb(s.deviceBrush.color);
  return s;
}

// Uses EXPECT throughout, so one run reports every attribute that differs and not just the first.
// The four dash fields are compared one by one because they lie outside the inner pen that the
// first pen check covers.
void ExpectSame(const Snapshot& a, const Snapshot& b) {
  EXPECT_TRUE(a.font == b.font) << "font";
  EXPECT_TRUE(a.pen.pen == b.pen.pen) << "pen";
  EXPECT_EQ(a.pen.lineStyle, b.pen.lineStyle);
  EXPECT_EQ(a.pen.dashUnit, b.pen.dashUnit);
  EXPECT_EQ(a.pen.customDash, b.pen.customDash);
  EXPECT_EQ(a.pen.customGap, b.pen.customGap);
  EXPECT_TRUE(a.brush == b.brush) << "brush";
  EXPECT_EQ(a.bkColor, b.bkColor);
  EXPECT_EQ(a.textColor, b.textColor);
  EXPECT_EQ(a.textBkColor, b.textBkColor);
  EXPECT_EQ(a.patternColor, b.patternColor);
  EXPECT_EQ(a.alignHorz, b.alignHorz);
  EXPECT_EQ(a.alignVert, b.alignVert);
  EXPECT_EQ(a.bkMode, b.bkMode);
  EXPECT_EQ(a.rop2, b.rop2);
  EXPECT_EQ(a.deviceBkColor, b.deviceBkColor);
  EXPECT_EQ(a.deviceTextColor, b.deviceTextColor);
  EXPECT_TRUE(a.devicePen == b.devicePen) << "device pen";
  EXPECT_TRUE(a.deviceBrush == b.deviceBrush) << "device brush";
}

// An SDC over a 200 x 200 image where one logical unit is one pixel and y grows upward:
// logical (x, -y) is pixel (x, y).
class SDCStyleScopeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // GrayInactiveLayers is switched on for the dimming test. The other tests never set a dim
    // level themselves, and where a device colour is compared they mask it or pass the expected
    // value through DimColor.
    fw::Profile::SetPath(tree_.WriteFile("app.ini", "[Visual]\nGrayInactiveLayers=1\n"));
    settings_ = std::make_unique<CKVSettings>();
    image_ = std::make_unique<fw::ImageBuffer>(200, 200);
    device_ = fw::DeviceContext::ForImage(*image_, 96);
    // Without smoothing a pixel is either drawn or not, so the image can be compared with exact
    // colours.
    device_->SetAntialias(false);
    sdc_ =
        std::make_unique<SDC>(*device_, kScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1), 1);
    sdc_->MapRectToViewport({0, 0, 200, 200}, SPoint(0, 0));
  }

  // Flushes before reading, so that drawing still pending in the device has reached the image.
  std::uint32_t At(int x, int y) {
    device_->Flush();
    return image_->Pixel(x, y);
  }

  // The outer chain of the nesting tests: every attribute a scope handles.
  static void DressOuter(Chain& chain) {
    // Setters called on the head find the matching node, while font, text colours and alignment
    // are set on the text node directly.
    chain.head.SetLineWeight(30);
    chain.head.SetLineColorRgb(static_cast<std::int32_t>(kRed), 0);
    chain.head.SetLinePattern(ksLn::kPatternDash);
    chain.head.SetFillRgb(static_cast<std::int32_t>(kBlue), ksFill::kSolid, 0);
    chain.text->SetFont(Font(L"Arial", -240));
    chain.text->SetTextColor(viColor(static_cast<std::int32_t>(kGreen), 0));
    chain.text->SetTextBkColor(viColor(static_cast<std::int32_t>(kYellow), 0));
    chain.text->SetAlignHorz(ksText::kAlignRight);
    chain.text->SetAlignVert(ksText::kAlignBottom);
    chain.head.SetRop2(fw::kR2XorPen);
    chain.head.SetBkMode(fw::kTransparent);
    // The fill above also asks for a background colour, its blue. The draw-mode node comes later
    // in the chain, so grey is what the nesting test expects to win.
    chain.head.SetBkColor(viColor(static_cast<std::int32_t>(kGrey), 0));
  }

  // The inner chain: different values of the same attributes, and a masked fill.
  static void DressInner(Chain& chain) {
    chain.head.SetLineColorRgb(0x123456, 0);
    // Explicit dash lengths switch the line to kPatternCustom, unlike the named pattern of the
    // outer chain.
    chain.head.SetLineDash(40, 20);
    chain.head.SetFillRgb(static_cast<std::int32_t>(kGreen), ksFill::kSolid, 0);
    // A pattern colour of kNone makes the fill masked: the pattern colour becomes white and the
    // fill asks for kR2MaskPen. The explicit SetRop2 below overrides that draw mode.
    chain.head.SetPatternColor(viColor::kNone, 0);  // masked
    chain.text->SetFont(Font(L"Courier New", 300));
    chain.text->SetTextColor(viColor(static_cast<std::int32_t>(kBlue), 0));
    chain.text->SetTextBkColor(viColor(viColor::kNone, 0));
    chain.text->SetAlignHorz(ksText::kAlignLeft);
    chain.text->SetAlignVert(ksText::kAlignMiddle);
    chain.head.SetRop2(fw::kR2NotXorPen);
    // No background colour is set here on purpose of the check: the fill's green must show through
    // as the background, not the outer chain's grey.
    chain.head.SetBkMode(fw::kOpaque);
  }

  // Declaration order matters, since members are destroyed in reverse: the context goes before the
  // device it was built on, and the device before its image.
  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  std::unique_ptr<fw::ImageBuffer> image_;
  std::unique_ptr<fw::DeviceContext> device_;
  std::unique_ptr<SDC> sdc_;
};

TEST_F(SDCStyleScopeTest, ChainWithoutNodesLeavesTheContextUntouched) {
  const Snapshot before = Take(*sdc_);
  kStyle head;
  // Assigned directly and not through SetLineWeight, so the value is there but the scope must not
  // treat it as a request.
  head.LineWeightLu = 30;  // not marked as set
  {
    SDCStyleScope scope(*sdc_, head);
    for (int a = 0; a < SDCStyleScope::kAttributeCount; ++a) {
      EXPECT_FALSE(scope.IsRecorded(static_cast<SDCStyleScope::Attribute>(a))) << a;
    }
    // Compared inside the scope as well, because a wrong change that the destructor undoes would
    // not show in the check after it.
    ExpectSame(Take(*sdc_), before);
  }
  ExpectSame(Take(*sdc_), before);
}

TEST_F(SDCStyleScopeTest, NestedScopesRestoreTheContextExactly) {
  const Snapshot before = Take(*sdc_);
  Chain outerChain;
  DressOuter(outerChain);
  Chain innerChain;
  DressInner(innerChain);
  {
    SDCStyleScope outer(*sdc_, outerChain.head);
    // This is the reference for the end of the inner scope, which must return to the outer scope's
    // state and not to the initial one.
    const Snapshot applied = Take(*sdc_);
    EXPECT_EQ(applied.pen.pen.color, kRed);
    EXPECT_EQ(applied.brush.color, kBlue);
    EXPECT_EQ(applied.rop2, fw::kR2XorPen);
    EXPECT_EQ(applied.bkMode, fw::kTransparent);
    EXPECT_EQ(applied.bkColor, kGrey);
    EXPECT_EQ(applied.textColor, kGreen);
    EXPECT_EQ(applied.textBkColor, kYellow);
    EXPECT_EQ(applied.alignHorz, ksText::kAlignRight);
    EXPECT_EQ(applied.alignVert, ksText::kAlignBottom);
    EXPECT_TRUE(applied.font == outerChain.text->Font);
    {
      SDCStyleScope inner(*sdc_, innerChain.head);
      const Snapshot nested = Take(*sdc_);
      EXPECT_EQ(nested.pen.pen.color, 0x123456u);
      EXPECT_EQ(nested.pen.lineStyle, ksLn::kPatternCustom);
      // The masked fill asked for kR2MaskPen, but the draw-mode node behind it has the last word.
      EXPECT_EQ(nested.rop2, fw::kR2NotXorPen);
      EXPECT_EQ(nested.bkMode, fw::kOpaque);
      EXPECT_EQ(nested.bkColor, kGreen);  // the fill's colour
      EXPECT_EQ(nested.brush.color, kGreen);
      // White stands in for the pattern colour kNone, and the next check shows that it reaches the
      // device too.
      EXPECT_EQ(nested.patternColor, 0xFFFFFFu);
      EXPECT_EQ(nested.deviceTextColor, 0xFFFFFFu);
      // For text a background of kNone turns into kNoColor, not into white as for the pattern.
      EXPECT_EQ(nested.textBkColor, fw::kNoColor);
      EXPECT_EQ(nested.alignVert, ksText::kAlignMiddle);
      EXPECT_TRUE(nested.font == innerChain.text->Font);
    }
    ExpectSame(Take(*sdc_), applied);
  }
  ExpectSame(Take(*sdc_), before);
}

TEST_F(SDCStyleScopeTest, LineFillAndDrawModeReachTheImage) {
  const struct {
    int rop;
    fw::ColorRef inside;  // on the grey background
  } cases[] = {
      {fw::kR2CopyPen, kBlue},
      {fw::kR2XorPen, kGrey ^ kBlue},
      {fw::kR2MaskPen, kGrey & kBlue},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rop);
    // Wipes the square of the previous case and lays the grey that the XOR and mask modes combine
    // with. The bottom is -200 because logical y grows upward.
    device_->FillSolidRect({0, 0, 200, -200}, kGrey);
    Chain chain;
    chain.head.SetLineColorRgb(static_cast<std::int32_t>(kRed), 0);
    chain.head.SetFillRgb(static_cast<std::int32_t>(kBlue), ksFill::kSolid, 0);
    chain.head.SetRop2(static_cast<std::uint8_t>(c.rop));
    {
      SDCStyleScope scope(*sdc_, chain.head);
      EXPECT_EQ(device_->GetROP2(), c.rop);
      EXPECT_EQ(Rgb(device_->CurrentPen()->Color()), kRed);
      EXPECT_EQ(device_->CurrentBrush()->Style(), fw::kBsSolid);
      EXPECT_EQ(Rgb(device_->CurrentBrush()->Color()), kBlue);
      sdc_->RiraRect(LRect{40, -40, 120, -120});
    }
    // Pixel (80, 80) is the middle of the square from 40 to 120, and (20, 20) lies outside it and
    // must still be grey.
    EXPECT_EQ(At(80, 80), fw::ColorToPixel(c.inside));
    EXPECT_EQ(At(20, 20), fw::ColorToPixel(kGrey));
    EXPECT_EQ(device_->GetROP2(), fw::kR2CopyPen);
  }
}

TEST_F(SDCStyleScopeTest, PenFollowsTheLineWeightAtTheZoom) {
  // A weight under a pixel gives a one-pixel pen with the device's dashes; a wider one is a
  // solid pen whose dashes the context draws.
  const struct {
    double luPerPixel;
    std::int32_t width;
    std::uint32_t platformStyle;
  } cases[] = {
      {50.0, 0, fw::kPsDash},
      {30.0, 0, fw::kPsDash},
      {5.0, 30, fw::kPsSolid},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.luPerPixel);
    // Must be set before the scope is opened, because the scope chooses the pen width while it is
    // being built.
    sdc_->luPerPixel = c.luPerPixel;
    Chain chain;
    chain.head.SetLineWeight(30);
    chain.head.SetLinePattern(ksLn::kPatternDash);
    SDCStyleScope scope(*sdc_, chain.head);
    SDCExtLogPen pen;
    sdc_->Qry_CurrentPen(pen);
    EXPECT_EQ(pen.pen.width.x, c.width);
    EXPECT_EQ(pen.pen.style, c.platformStyle);
    EXPECT_EQ(pen.lineStyle, ksLn::kPatternDash);
    // The dash unit keeps the line weight of 30 even where the pen width has dropped to 0.
    EXPECT_EQ(pen.dashUnit, 30);
    EXPECT_EQ(device_->CurrentPen()->Width(), c.width);
  }
}

TEST_F(SDCStyleScopeTest, LineRequests) {
  const struct {
    const char* name;
    std::function<void(ksLn&)> set;
    bool penRecorded;
    fw::ColorRef color;
    std::int16_t lineStyle;
    std::uint32_t platformStyle;
    std::int16_t dash;
    std::int16_t gap;
  } cases[] = {
      {"nothing set", [](ksLn&) {}, false, 0, 0, 0, 0, 0},
      {"colour", [](ksLn& l) { l.SetLineColorRgb(static_cast<std::int32_t>(kRed), 0); }, true, kRed,
       0, 0, 0, 0},
      {"bright colour", [](ksLn& l) { l.SetLineColorRgb(static_cast<std::int32_t>(kRed), 50); },
       true,
       static_cast<fw::ColorRef>(viColor(static_cast<std::int32_t>(kRed), 50).GetEffectiveRGB()), 0,
       0, 0, 0},
      {"dot", [](ksLn& l) { l.SetLinePattern(ksLn::kPatternDot); }, true, 0, 2, fw::kPsDot, 0, 0},
      {"custom dash", [](ksLn& l) { l.SetLineDash(100, 50); }, true, 0, 5, fw::kPsSolid, 100, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kStyle head;
    auto* line = static_cast<DrawnLine*>(head.InsertNext(std::make_unique<DrawnLine>()));
    c.set(*line);
    SDCStyleScope scope(*sdc_, head);
    // An assertion, so that a row with the wrong recording state stops here and does not go on to
    // compare a pen nobody requested.
    ASSERT_EQ(scope.IsRecorded(SDCStyleScope::kPen), c.penRecorded);
    if (!c.penRecorded) continue;
    const SDCExtLogPen& pen = scope.Requested().pen;
    EXPECT_EQ(pen.pen.color, c.color);
    EXPECT_EQ(pen.lineStyle, c.lineStyle);
    EXPECT_EQ(pen.pen.style, c.platformStyle);
    EXPECT_EQ(pen.customDash, c.dash);
    EXPECT_EQ(pen.customGap, c.gap);
  }
}

TEST_F(SDCStyleScopeTest, FillRequests) {
  const auto red = static_cast<std::int32_t>(kRed);
  // Each row states for four attributes whether they are recorded, followed by the value where
  // there is one. A value beside a false flag is only a filler and is not compared.
  const struct {
    const char* name;
    std::function<void(ksFill&)> set;
    bool brushRecorded;
    fw::LogBrush brush;
    bool bkRecorded;
    fw::ColorRef bkColor;
    bool patternRecorded;
    fw::ColorRef patternColor;
    bool ropRecorded;
  } cases[] = {
      {"no fill",
       [](ksFill& f) { f.SetNoFill(); },
       true,
       {fw::kBsNull, 0xFFFFFF, 0},
       false,
       0,
       false,
       0,
       false},
      {"none colour",
       [](ksFill& f) { f.ColorAt(ksFill::kKeyFill) = viColor(viColor::kNone, 0); },
       true,
       {fw::kBsNull, 0xFFFFFF, 0},
       false,
       0,
       false,
       0,
       false},
      {"solid",
       [red](ksFill& f) { f.SetFillRgb(red, ksFill::kSolid, 0); },
       true,
       {fw::kBsSolid, kRed, 0},
       true,
       kRed,
       false,
       0,
       false},
      {"bright solid",
       [red](ksFill& f) { f.SetFillRgb(red, ksFill::kSolid, -40); },
       true,
       {fw::kBsSolid, static_cast<fw::ColorRef>(viColor(red, -40).GetEffectiveRGB()), 0},
       true,
       static_cast<fw::ColorRef>(viColor(red, -40).GetEffectiveRGB()),
       false,
       0,
       false},
      {"masked",
       [](ksFill& f) {
         f.SetFillRgb(static_cast<std::int32_t>(kGreen), ksFill::kSolid, 0);
         // Setting the pattern colour to kNone is what turns the solid fill into a masked one, the
         // only row that records a draw mode.
         f.SetPatternColor(viColor::kNone, 0);
       },
       true,
       {fw::kBsSolid, kGreen, 0},
       true,
       kGreen,
       true,
       0xFFFFFF,
       true},
      {"bitmap pattern",
       [red](ksFill& f) {
         // The pattern code 105 ends up in the brush's hatch field, with the fill colour as brush
         // and background colour and the pattern colour kept apart.
         f.SetFillRgb(red, 105, 0);
         f.SetPatternColor(static_cast<std::int32_t>(kBlue), 0);
       },
       true,
       {fw::kBsPattern, kRed, 105},
       true,
       kRed,
       true,
       kBlue,
       false},
      {"code without a brush",
       [red](ksFill& f) {
         // Written to the field directly. This code yields no brush, so the earlier one stays
         // selected, yet the fill colour is still requested as background.
         f.Pattern = 3;
         f.ColorAt(ksFill::kKeyFill) = viColor(red, 0);
       },
       false,
       {},
       true,
       kRed,
       false,
       0,
       false},
      {"blend with an empty frame",
       [red](ksFill& f) {
         // GradientFrame is left as created, so there is no area to blend over and the fill falls
         // back to a solid brush in the first colour, red.
         f.SetColors(viColor(red, 0), viColor(static_cast<std::int32_t>(kYellow), 0), 0.0,
                     ksFill::kBlendLinear);
       },
       true,
       {fw::kBsSolid, kRed, 0},
       true,
       kRed,
       false,
       0,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kStyle head;
    auto* fill = static_cast<DrawnFill*>(head.InsertNext(std::make_unique<DrawnFill>()));
    // Removes the colours a new fill starts with, and the next line fixes the pattern, so each row
    // sees only what its own function sets.
    fill->ColorList.clear();
    fill->Pattern = ksFill::kSolid;
    c.set(*fill);
    SDCStyleScope scope(*sdc_, head);
    ASSERT_EQ(scope.IsRecorded(SDCStyleScope::kBrush), c.brushRecorded);
    if (c.brushRecorded) {
      EXPECT_EQ(scope.Requested().brush.style, c.brush.style);
      EXPECT_EQ(scope.Requested().brush.color, c.brush.color);
      EXPECT_EQ(scope.Requested().brush.hatch, c.brush.hatch);
    }
    ASSERT_EQ(scope.IsRecorded(SDCStyleScope::kBkColor), c.bkRecorded);
    if (c.bkRecorded) {
      EXPECT_EQ(sdc_->bkColor, c.bkColor);
    }
    ASSERT_EQ(scope.IsRecorded(SDCStyleScope::kPatternColor), c.patternRecorded);
    if (c.patternRecorded) {
      EXPECT_EQ(sdc_->deviceTextColor, c.patternColor);
      // The context keeps the colour as requested, while the device receives it after dimming.
      EXPECT_EQ(device_->GetTextColor(), sdc_->DimColor(c.patternColor));
    }
    ASSERT_EQ(scope.IsRecorded(SDCStyleScope::kRop2), c.ropRecorded);
    if (c.ropRecorded) {
      EXPECT_EQ(device_->GetROP2(), fw::kR2MaskPen);
    }
    EXPECT_FALSE(scope.BuiltMesh());
  }
}

TEST_F(SDCStyleScopeTest, TextRequestsFontAndAlignmentAlwaysAndColoursWhenSet) {
  const Snapshot before = Take(*sdc_);
  kStyle head;
  auto* text = static_cast<DrawnText*>(head.InsertNext(std::make_unique<DrawnText>()));
  // Font and alignment are requested even when assigned directly, whereas the unmarked background
  // colour below must be left out.
  text->Font = Font(L"Times New Roman", -300);  // not marked as set
  text->AlignHorz = ksText::kAlignRight;
  text->AlignVert = ksText::kAlignBottom;
  text->SetTextColor(viColor(static_cast<std::int32_t>(kBlue), 30));
  text->BkColor = viColor(static_cast<std::int32_t>(kYellow), 0);  // not marked as set
  {
    SDCStyleScope scope(*sdc_, head);
    fw::LogFont font;
    sdc_->Qry_CurrentFont(font);
    EXPECT_TRUE(font == text->Font);
    EXPECT_EQ(sdc_->textAlignH, ksText::kAlignRight);
    EXPECT_EQ(sdc_->textAlignV, ksText::kAlignBottom);
    EXPECT_EQ(
        sdc_->textColor,
        static_cast<fw::ColorRef>(viColor(static_cast<std::int32_t>(kBlue), 30).GetEffectiveRGB()));
    // The yellow assigned above must leave no trace, neither as a record nor in the context.
    EXPECT_FALSE(scope.IsRecorded(SDCStyleScope::kTextBkColor));
    EXPECT_EQ(sdc_->textBkColor, before.textBkColor);
  }
  ExpectSame(Take(*sdc_), before);
}

TEST_F(SDCStyleScopeTest, DrawModeRequestsOnlyWhatIsSet) {
  const struct {
    std::uint8_t bits;
    SDCStyleScope::Attribute attribute;
  } cases[] = {
      {ksDrwMod::kIncludeRop2, SDCStyleScope::kRop2},
      {ksDrwMod::kIncludeBkMode, SDCStyleScope::kBkMode},
      {ksDrwMod::kIncludeBkColor, SDCStyleScope::kBkColor},
  };
  const viColor light(static_cast<std::int32_t>(kBlue), 60);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bits);
    kStyle head;
    auto* mode = static_cast<ksDrwMod*>(head.InsertNext(std::make_unique<ksDrwMod>()));
    mode->Rop2 = fw::kR2Not;
    mode->BkMode = fw::kTransparent;
    mode->BkColor = light;
    // All three values are filled in for every row and only this bit differs, so a scope that
    // ignored the bits would record too much.
    mode->IncludeBits = c.bits;
    SDCStyleScope scope(*sdc_, head);
    for (int a = 0; a < SDCStyleScope::kAttributeCount; ++a) {
      EXPECT_EQ(scope.IsRecorded(static_cast<SDCStyleScope::Attribute>(a)), a == c.attribute) << a;
    }
    // For the rows that do not set it, the draw mode must still be kR2CopyPen, and the background
    // mode below must still be kOpaque.
    EXPECT_EQ(device_->GetROP2(),
              c.attribute == SDCStyleScope::kRop2 ? fw::kR2Not : fw::kR2CopyPen);
    EXPECT_EQ(device_->GetBkMode(),
              c.attribute == SDCStyleScope::kBkMode ? fw::kTransparent : fw::kOpaque);
    if (c.attribute == SDCStyleScope::kBkColor) {
      EXPECT_EQ(sdc_->bkColor, static_cast<fw::ColorRef>(light.GetEffectiveRGB()));
      EXPECT_EQ(device_->GetBkColor(), sdc_->DimColor(sdc_->bkColor));
    }
  }
}

TEST_F(SDCStyleScopeTest, PatternColourIsDimmedOnTheDevice) {
  // Set before the scope opens, as the colour is dimmed on its way to the device.
  sdc_->SetDimLevel(SDC::kDimInactive);
  kStyle head;
  auto* fill = static_cast<DrawnFill*>(head.InsertNext(std::make_unique<DrawnFill>()));
  fill->SetFillRgb(0xFFFFFF, 105, 0);
  fill->SetPatternColor(static_cast<std::int32_t>(kBlue), 0);
  const fw::ColorRef before = device_->GetTextColor();
  {
    SDCStyleScope scope(*sdc_, head);
    EXPECT_EQ(sdc_->deviceTextColor, kBlue);
    EXPECT_EQ(device_->GetTextColor(), sdc_->DimColor(kBlue));
    // Guards against a dimming that does nothing, in which case the check above would pass without
    // proving anything.
    EXPECT_NE(Rgb(device_->GetTextColor()), kBlue);
  }
  EXPECT_EQ(device_->GetTextColor(), before);
}

// A mesh of one triangle, as a fill would have left it in the context.
void HoldMesh(SDC& sdc) {
  // The vertices carry 16-bit colour channels, so 0xFF00 is a full byte moved up by eight bits.
  // They are pure red, green and blue, and the triangle refers to them by index.
  sdc.gradientVertices = {
      {0, 0, 0xFF00, 0, 0, 0}, {100, 0, 0, 0xFF00, 0, 0}, {0, -100, 0, 0, 0xFF00, 0}};
  sdc.gradientTriangles = {{0, 1, 2}};
  // The rotation of 0.25 makes the corners differ from those of an upright rectangle, so losing it
  // in a restore would be noticed.
  sdc.gradientRect = std::make_unique<kRect>(SPoint(50, -50), 100, 100, 0.25);
}

void ExpectHeldMesh(const SDC& sdc) {
  // The size is asserted before any element is read. A failed assertion leaves only this helper,
  // and the calling test runs on.
  ASSERT_EQ(sdc.gradientVertices.size(), 3u);
  EXPECT_EQ(sdc.gradientVertices[1].x, 100);
  EXPECT_EQ(sdc.gradientVertices[2].blue, 0xFF00);
  ASSERT_EQ(sdc.gradientTriangles.size(), 1u);
  EXPECT_EQ(sdc.gradientTriangles[0].vertex3, 2u);
  ASSERT_TRUE(sdc.gradientRect);
  const kRect expected(SPoint(50, -50), 100, 100, 0.25);
  EXPECT_EQ(sdc.gradientRect->centre, expected.centre);
  EXPECT_EQ(sdc.gradientRect->width, 100);
  EXPECT_EQ(sdc.gradientRect->height, 100);
  EXPECT_DOUBLE_EQ(sdc.gradientRect->rotation, 0.25);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(sdc.gradientRect->corners[i], expected.corners[i]) << i;
}

TEST_F(SDCStyleScopeTest, SolidFillHidesTheHeldMeshForItsDraw) {
  HoldMesh(*sdc_);
  kStyle head;
  head.InsertNext(std::make_unique<DrawnFill>());
  {
    SDCStyleScope scope(*sdc_, head);
    EXPECT_TRUE(scope.SavedMesh());
    EXPECT_FALSE(scope.BuiltMesh());
    // While the solid fill is active the context must hold no mesh, or its shapes could be painted
    // with the blend of an earlier fill.
    EXPECT_TRUE(sdc_->gradientVertices.empty());
    EXPECT_TRUE(sdc_->gradientTriangles.empty());
  }
  ExpectHeldMesh(*sdc_);
}

TEST_F(SDCStyleScopeTest, ChainWithoutFillKeepsTheHeldMesh) {
  HoldMesh(*sdc_);
  kStyle head;
  head.SetLineColorRgb(static_cast<std::int32_t>(kRed), 0);  // a plain line node
  {
    SDCStyleScope scope(*sdc_, head);
    // Only a fill takes the held mesh aside. A line leaves it in place, so a shape with no fill of
    // its own keeps the blend that was there.
    EXPECT_FALSE(scope.SavedMesh());
    ExpectHeldMesh(*sdc_);
  }
  ExpectHeldMesh(*sdc_);
}

TEST_F(SDCStyleScopeTest, BlendsBuildAMeshOverAFrameWithArea) {
  const auto red = static_cast<std::int32_t>(kRed);
  const auto yellow = static_cast<std::int32_t>(kYellow);
  const struct {
    const char* name;
    std::function<void(ksFill&)> set;
    std::int32_t width;
    bool built;
  } cases[] = {
      {"linear", [&](ksFill& f) { f.SetColors(viColor(red, 0), viColor(yellow, 0), 0.0, 5); }, 120,
       true},
      {"focus line", [&](ksFill& f) { f.SetColors(viColor(red, 0), viColor(yellow, 0), 0.4, 6); },
       120, true},
      {"linear, no width",
       [&](ksFill& f) { f.SetColors(viColor(red, 0), viColor(yellow, 0), 0.0, 5); }, 0, false},
      {"radial",
       [&](ksFill& f) { f.SetGradient(viColor(red, 0), viColor(yellow, 0), 0.5, 0.0, 0.5); }, 120,
       true},
      {"radial without focus colour",
       [&](ksFill& f) {
         f.SetGradient(viColor(red, 0), viColor(yellow, 0), 0.5, 0.0, 0.5);
         // Without the focus colour the radial blend has lost one of its two colours, so no mesh
         // can be built although the frame is 120 by 80.
         f.RemoveColor(ksFill::kKeyFocus);
       },
       120, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Renewed for each row, so that a mesh damaged by one case does not carry over to the next.
    HoldMesh(*sdc_);
    kStyle head;
    auto* fill = static_cast<DrawnFill*>(head.InsertNext(std::make_unique<DrawnFill>()));
    c.set(*fill);
    fill->GradientFrame = kRect(SPoint(60, -60), c.width, 80, 0.0);
    {
      SDCStyleScope scope(*sdc_, head);
      // The held mesh is put aside even when the blend then builds none, as the two rows marked
      // false show.
      EXPECT_TRUE(scope.SavedMesh());
      EXPECT_EQ(scope.BuiltMesh(), c.built);
      EXPECT_EQ(!sdc_->gradientVertices.empty(), c.built);
    }
    // The held mesh must come back in both cases, replacing a built mesh or filling the place left
    // empty.
    ExpectHeldMesh(*sdc_);
  }
}

TEST_F(SDCStyleScopeTest, BuiltMeshIsClearedWhenNothingWasHeld) {
  kStyle head;
  auto* fill = static_cast<DrawnFill*>(head.InsertNext(std::make_unique<DrawnFill>()));
  fill->SetColors(viColor(static_cast<std::int32_t>(kRed), 0),
                  viColor(static_cast<std::int32_t>(kBlue), 0), 0.0, 5);
  fill->GradientFrame = kRect(SPoint(60, -60), 100, 80, 0.0);
  {
    SDCStyleScope scope(*sdc_, head);
    EXPECT_TRUE(scope.BuiltMesh());
    // Nothing was held, so there is nothing to bring back, and the end of the scope has to empty
    // the context of the mesh it built.
    EXPECT_FALSE(scope.SavedMesh());
  }
  EXPECT_TRUE(sdc_->gradientVertices.empty());
  EXPECT_TRUE(sdc_->gradientTriangles.empty());
}

// The line, fill and text nodes themselves add their requests.
TEST_F(SDCStyleScopeTest, LineFillAndTextNodesAddTheirRequests) {
  kStyle head;
  // These setters add the ordinary node classes and not Drawn, so the requests checked below come
  // from the nodes' own ApplyToDC.
  head.SetLineColorRgb(static_cast<std::int32_t>(kRed), 0);
  head.SetFillRgb(static_cast<std::int32_t>(kBlue), ksFill::kSolid, 0);
  head.GetOrAddText(Font(L"Arial", -200), ksText::kAlignRight, ksText::kAlignBottom);
  // Declared after head, so the scope ends first and restores the context while the chain still
  // exists.
  SDCStyleScope scope(*sdc_, head);
  EXPECT_TRUE(scope.IsRecorded(SDCStyleScope::kPen));
  EXPECT_TRUE(scope.IsRecorded(SDCStyleScope::kBrush));
  EXPECT_TRUE(scope.IsRecorded(SDCStyleScope::kFont));
  EXPECT_EQ(scope.Requested().pen.pen.color, kRed);
  EXPECT_EQ(scope.Requested().brush.color, kBlue);
  EXPECT_EQ(sdc_->textAlignH, ksText::kAlignRight);
}

}  // namespace
}  // namespace model_dc_sdc_style_scope_test
