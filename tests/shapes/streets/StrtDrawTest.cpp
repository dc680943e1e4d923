// The street drawn: its surface filled between the edge stripes under the components, each
// surface kind, the profile kinds, a selected component and the name label rendered into images
// compared with reviewed goldens; the surface and the extent cache the drawing leaves; the active
// and selection outlines in every tracker state.
#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/LogFont.h"
#include "fw/core/Profile.h"
#include "fw/draw/DrawConstants.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCImageFixture.h"
#include "model/dc/SDCStyleScope.h"
#include "model/figure/CfRect.h"
#include "model/figure/Arc.h"
#include "model/figure/OffsetArc.h"
#include "model/figure/PolyArc.h"
#include "model/scale/Scale.h"
#include "model/style/Style.h"
#include "model/style/StyleText.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/streets/SCName.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/StComp.h"
#include "shapes/streets/Strt.h"
#include "support/GoldenImage.h"
#include "TestTreePaths.h"

namespace shapes_streets_strt_draw_test {
namespace {

namespace fs = std::filesystem;

// The canvas size fixes the ends that Straight computes and the picture size of the goldens, so
// changing either constant calls for new golden images.
constexpr int kWidth = 640;
constexpr int kHeight = 360;
// The ground the streets lie on, so that a white surface shows (ARGB).
constexpr std::uint32_t kGround = 0xFFC8DCC8;
constexpr std::int32_t kLane = 60;
// At the six units to the foot of StreetScale this is a 4 ft shoulder.
constexpr std::int32_t kShoulder = 24;

// Goldens are found from the source tree's path, so the test does not depend on the directory it
// is started from.
fs::path GoldenPath(const std::string& name) {
  return fs::path(PYR_SOURCE_TREE "/tests/shapes/streets") / "golden" / name;
}

// Six logical units to the foot: a 10 ft lane is 60 units, a 4 in stripe 2.
const kScale& StreetScale() {
  // Built once on the first call and kept until the program ends, so the returned reference stays
  // valid for each caller.
  static const kScale scale(kScale::kPaperInch, kScale::kRealFoot, 1.0, 6);
  return scale;
}

// The shoulder width is passed along even when shoulders is false; the flag alone tells the two
// kinds of street apart.
std::unique_ptr<kStrt> Street(const SPoint& start, const SPoint& end, int lanes, bool shoulders) {
  return std::make_unique<kStrt>(start, end, StreetScale(), lanes, kLane, shoulders, kShoulder);
}

// Across the canvas at mid height.
std::unique_ptr<kStrt> Straight(int lanes, bool shoulders) {
  return Street(SPoint(40, kHeight / 2), SPoint(kWidth - 40, kHeight / 2), lanes, shoulders);
}

// Takes over the figure. The layout has to follow, because the stripes and lanes take their places
// from the profile and would otherwise still lie along the old one.
void SetProfile(kStrt& street, std::unique_ptr<outlineFigure> figure) {
  street.Profile().SetFigure(std::move(figure));
  street.LayoutComponents();
}

// The caller owns the result and hands it to SetName, then lays the street out. On the
// left-to-right streets used here a negative side offset puts the name below the street, a
// positive one above.
std::unique_ptr<kSCName> Name(const std::wstring& text, double sideOffset) {
  auto name = std::make_unique<kSCName>();
  fw::LogFont font{};
  font.height = 22;
  std::wcscpy(font.faceName, L"Arial");
  ksText* node = name->GetStyle().GetOrAddText(font, ksText::kAlignCentre, ksText::kAlignMiddle);
  node->SetText(text);
  node->MarginPts = 0;
  // Halfway along the profile, so the name is centred on the street's length.
  name->SetAlongFraction(0.5);
  name->SetSideOffset(sideOffset);
  return name;
}

class StrtDrawTest : public test::SDCImageFixture {
 protected:
  void SetUp() override {
    test::SDCImageFixture::SetUp();
    // The path is set before the settings object is created, so whatever that object reads while
    // being built comes from this ini, whose one section has no keys.
    fw::Profile::SetPath(tree_.WriteFile("street.ini", "[StreetDefaults]\n"));
    settings_ = std::make_unique<CKVSettings>();
    RegisterShapeClasses();
    // The pattern brushes' bitmaps (dirt) come from the resource library.
    globals_.uiLocaleName = L"en-US";
    // A failure here skips the test body, but gtest still calls TearDown, so the unload below also
    // runs after a load that failed.
    ASSERT_TRUE(globals_.LoadResourceLibrary());
  }
  void TearDown() override { kGlobalLocale::UnloadResourceLibrary(); }

  // A white canvas with a black pen of the weight.
  SDC& Canvas(int width = kWidth, int height = kHeight, std::int16_t weight = 1) {
    // The fixture keeps the context, and a reference to it is returned. The outline tests ignore
    // the result, call this for its effect and draw through sdc_.
    SDC& dc = MakeSdc(width, height, 1);
    SDCExtLogPen pen;
    pen.pen = fw::LogPen{fw::kPsSolid, fw::Point{weight, 0}, 0x000000};
    pen.dashUnit = weight;
    dc.SelectPen(pen);
    return dc;
  }

  // Logical y runs from 1 (the bottom row) to the height.
  int CountIn(std::int32_t left, std::int32_t right, std::int32_t bottom, std::int32_t top,
              const std::function<bool(fw::ColorRef)>& wanted) {
    int count = 0;
    // Both ends of each range count: x 110 to 490 is 381 columns and y 95 to 145 is 51 rows, the
    // numbers the surface tests multiply. A range whose end lies before its start counts nothing.
    for (std::int32_t y = bottom; y <= top; ++y) {
      for (std::int32_t x = left; x <= right; ++x) count += wanted(ColourAt(x, y)) ? 1 : 0;
    }
    return count;
  }
  // Any colour but pure white is ink, so this is meaningful on the white canvas alone; over the
  // kGround fill of the golden test every untouched pixel would count as well.
  int InkedIn(std::int32_t left, std::int32_t right, std::int32_t bottom, std::int32_t top) {
    return CountIn(left, right, bottom, top, [](fw::ColorRef c) { return c != 0xFFFFFF; });
  }
  // Only an exact match counts. A pixel blended with its neighbour is missed, which lets the
  // surface tests demand an exact total.
  int ColouredIn(std::int32_t left, std::int32_t right, std::int32_t bottom, std::int32_t top,
                 fw::ColorRef colour) {
    return CountIn(left, right, bottom, top, [colour](fw::ColorRef c) { return c == colour; });
  }

  kGlobals globals_;
};

// ---- Goldens ----

struct GoldenCase {
  // Names both the stored golden and a path in the test's own tree, so it must be unique among the
  // cases.
  const char* file;
  // Called in the loop rather than while the table is filled, so each street is built just before
  // it is drawn. The lambdas hold references to the local helpers and must not outlive the test.
  std::function<std::unique_ptr<kStrt>()> make;
  // Drawn after the street, on the same context.
  std::function<void(kStrt&, SDC&)> after;
};

TEST_F(StrtDrawTest, EachLookMatchesItsGolden) {
  const auto surfaced = [](std::unique_ptr<kStrt> street, int kind) {
    street->SetSurfaceKind(kind, StreetScale());
    return street;
  };
  const auto divided = [surfaced](int lanes, int dividerKind) {
    auto street = Straight(lanes, false);
    street->Components().SetDivider(dividerKind, StreetScale());
    // The divider changes the components, so they are laid out again before the street is drawn.
    street->LayoutComponents();
    return surfaced(std::move(street), kStrt::kPaved);
  };
  const std::vector<GoldenCase> cases = {
      {"street-paved-shoulders.png", [&] { return surfaced(Straight(2, true), kStrt::kPaved); },
       nullptr},
      {"street-painted-divider.png", [&] { return divided(4, kSCDiv::kPainted); }, nullptr},
      {"street-two-way-left-turn.png", [&] { return divided(2, kSCDiv::kTwoWayLeftTurn); },
       nullptr},
      {"street-gravel.png", [&] { return surfaced(Straight(2, false), kStrt::kGravel); }, nullptr},
      {"street-dirt.png", [&] { return surfaced(Straight(2, false), kStrt::kDirt); }, nullptr},
      {"street-arc.png",
       [&] {
         auto street = surfaced(Straight(2, false), kStrt::kPaved);
         // The third point lies on the arc: the profile climbs from y 90 at both ends to y 250 in
         // the middle.
         SetProfile(*street,
                    std::make_unique<olArc>(SPoint(60, 90), SPoint(580, 90), SPoint(320, 250)));
         return street;
       },
       nullptr},
      {"street-offset-arc.png",
       [&] {
         auto street = surfaced(Straight(2, false), kStrt::kPaved);
         // The base is straight, so the shape in the picture comes from the offset of 40 alone.
         const olArc base(SPoint(40, 180), SPoint(600, 180), olArc::kStraight, SPoint());
         SetProfile(*street, std::make_unique<olOffsetArc>(base, 40.0, olOffsetArc::kDefaultRatio,
                                                           olOffsetArc::kDefaultPosition));
         return street;
       },
       nullptr},
      {"street-chain.png",
       [&] {
         auto street = surfaced(Straight(2, true), kStrt::kPaved);
         // The three points are not in line: the slope grows from 40/260 to 110/280, so the edges
         // have to turn at the middle point.
         SPointArray points;
         points.Add(SPoint(40, 100));
         points.Add(SPoint(300, 140));
         points.Add(SPoint(580, 250));
         SetProfile(*street, std::make_unique<olPolyArc>(points));
         return street;
       },
       nullptr},
      {"street-selected-lane.png",
       [&] {
         auto street = surfaced(Straight(2, true), kStrt::kPaved);
         // Selects the first lane in member order and stops there. The outline itself is drawn by
         // the case's second function, after the street.
         for (const auto& member : street->Components().Members()) {
           if (dynamic_cast<kSCLane*>(member.get()) == nullptr) continue;
           kEventContext context;
           street->Components().SelectById(member->GetId(), context);
           break;
         }
         return street;
       },
       [](kStrt& street, SDC& dc) { street.RiraActive(dc); }},
      {"street-name.png",
       [&] {
         auto street = surfaced(Straight(2, false), kStrt::kPaved);
         street->Components().SetName(Name(L"Main Street", -110.0));
         street->LayoutComponents();
         return street;
       },
       nullptr},
  };
  for (const GoldenCase& c : cases) {
    SCOPED_TRACE(c.file);
    SDC& dc = Canvas();
    // Replaces the white of Canvas after the context is made and before anything is drawn; the pen
    // selected there stays in use.
    image_->Fill(kGround);
    std::unique_ptr<kStrt> street = c.make();
    street->Rira(dc);
    // An empty function, given as nullptr in the table, means nothing more is drawn.
    if (c.after) c.after(*street, dc);
    EXPECT_TRUE(test::ImageMatchesGolden(*image_, GoldenPath(c.file), tree_.Root() / c.file, 60));
  }
}

// ---- Surface and extent ----

// A street of two 60-unit lanes along y 150 from x 100 to 500: edge stripes at y 210 and 90.
std::unique_ptr<kStrt> TwoLanes() { return Street(SPoint(100, 150), SPoint(500, 150), 2, false); }

// Every stripe but the first removed.
void KeepFirstStripeOnly(kStrt& street) {
  // The ids are gathered first and removed in a second loop, since removing a member while walking
  // Members() could invalidate the iteration. For TwoLanes the stripe that stays is the upper edge
  // at y 210.
  std::vector<std::int32_t> later;
  bool first = true;
  for (const auto& member : street.Components().Members()) {
    if (dynamic_cast<kSCStrp*>(member.get()) == nullptr) continue;
    if (!first) later.push_back(member->GetId());
    first = false;
  }
  for (const std::int32_t id : later) street.Components().Remove(id);
}

TEST_F(StrtDrawTest, TheSurfaceLiesBetweenTheEdgeStripesOnlyWithAFill) {
  constexpr fw::ColorRef kSurface = 0x3080F0;
  const struct Case {
    const char* name;
    bool fill;
    // Stripes left: all, or only the first.
    bool oneStripe;
    // What is expected: the surface needs both a fill and two edge stripes to lie between, so
    // either one missing leaves it out.
    bool filled;
  } cases[] = {
      {"a fill", true, false, true},
      {"no fill", false, false, false},
      {"a fill and one stripe", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDC& dc = Canvas();
    auto street = TwoLanes();
    if (c.fill) {
      street->GetStyle().SetFillRgb(static_cast<std::int32_t>(kSurface), 1, 0);
    } else {
      street->GetStyle().SetNoFill();
    }
    if (c.oneStripe) KeepFirstStripeOnly(*street);
    street->Rira(dc);
    // Inside the lanes, clear of the stripes.
    const int inside =
        ColouredIn(110, 490, 95, 145, kSurface) + ColouredIn(110, 490, 155, 205, kSurface);
    // Two bands of 381 by 51 pixels, 38862 in all, each pixel in the surface colour. The bands
    // stop 5 units short of the edges at 90 and 210 and of the middle stripe at 150, so no line
    // lowers the count.
    EXPECT_EQ(inside, c.filled ? 2 * 381 * 51 : 0);
    // Nothing beyond the edges and the ends.
    EXPECT_EQ(ColouredIn(0, kWidth - 1, 215, kHeight, kSurface), 0);
    EXPECT_EQ(ColouredIn(0, kWidth - 1, 1, 85, kSurface), 0);
    EXPECT_EQ(ColouredIn(0, 95, 1, kHeight, kSurface), 0);
    EXPECT_EQ(ColouredIn(505, kWidth - 1, 1, kHeight, kSurface), 0);
    // The stripes are drawn over the surface.
    EXPECT_EQ(ColourAt(300, 210), 0x000000u);
    // With one stripe kept the lower edge is gone, so there is no line at y 90 to look for.
    if (!c.oneStripe) {
      EXPECT_EQ(ColourAt(300, 90), 0x000000u);
    }
  }
}

TEST_F(StrtDrawTest, ACurvedSurfaceFollowsItsEdges) {
  // An arc bulging up: the surface's middle lies above the chord, and its inner edge stays
  // clear of the ground under the arc.
  constexpr fw::ColorRef kSurface = 0x3080F0;
  SDC& dc = Canvas();
  auto street = TwoLanes();
  street->GetStyle().SetFillRgb(static_cast<std::int32_t>(kSurface), 1, 0);
  SetProfile(*street,
             std::make_unique<olArc>(SPoint(100, 100), SPoint(540, 100), SPoint(320, 280)));
  street->Rira(dc);
  // The arc peaks at y 280 and the edges lie 60 to either side, so at x 320 the surface spans y
  // 220 to 340. The probes at 250 and 310 fall inside it, away from the middle stripe at 280; 200
  // and 345 fall outside.
  EXPECT_EQ(ColourAt(320, 250), kSurface);
  EXPECT_EQ(ColourAt(320, 310), kSurface);
  EXPECT_EQ(ColourAt(320, 200), 0xFFFFFFu);
  EXPECT_EQ(ColourAt(320, 345), 0xFFFFFFu);
}

TEST_F(StrtDrawTest, DirtShowsItsPatternInBothColours) {
  SDC& dc = Canvas();
  auto street = TwoLanes();
  street->SetSurfaceKind(kStrt::kDirt, StreetScale());
  street->Rira(dc);
  // Pattern 114: white ground (the pattern colour) with dots of the fill colour.
  const int dots = ColouredIn(110, 490, 95, 145, 0x66CCFF);
  const int white = ColouredIn(110, 490, 95, 145, 0xFFFFFF);
  // At least a sixteenth of the 19431 pixels, 1214, must be dots, so a few stray pixels do not
  // pass for a pattern.
  EXPECT_GT(dots, 381 * 51 / 16);
  EXPECT_GT(white, dots);
  // The two colours account for every pixel of the band, so the pattern is drawn without blended
  // shades.
  EXPECT_EQ(dots + white, 381 * 51);
}

TEST_F(StrtDrawTest, DrawingKeepsTheExtentOfWhatItDrew) {
  SDC& dc = Canvas();
  auto street = TwoLanes();
  street->SetSurfaceKind(kStrt::kPaved, StreetScale());
  street->Components().SetName(Name(L"Elm", -100.0));
  street->LayoutComponents();
  // Empty after the layout, which shows that the value read below comes from the drawing.
  ASSERT_EQ(street->Qry_ExtentCache(), LRect());
  street->Rira(dc);
  const LRect cache = street->Qry_ExtentCache();
  // Every drawn pixel (stripes, surface, the label) lies inside the cache.
  LRect drawn;
  ASSERT_TRUE(BoxOf([](std::uint32_t argb) { return (argb & 0xFFFFFF) != 0xFFFFFF; }, drawn));
  // Logical y runs upwards, so top is the larger value: to contain the drawn box the cache needs a
  // top at least as high and a bottom at least as low.
  EXPECT_LE(cache.left, drawn.left);
  EXPECT_GE(cache.top, drawn.top);
  EXPECT_GE(cache.right, drawn.right);
  EXPECT_LE(cache.bottom, drawn.bottom);
  // The label's box, below the street, is part of it.
  EXPECT_LE(cache.bottom, street->Components().Qry_Name()->Qry_BoundRect().bottom);
  // The lower edge stripe is at y 90; reaching below it proves that the name was counted in.
  EXPECT_LT(cache.bottom, 90);
  EXPECT_EQ(street->Qry_ExtentRect(&dc, 0), cache);
  // Moved with the street, cleared by the next layout.
  street->Offset(10, -5);
  EXPECT_EQ(street->Qry_ExtentCache(),
            (LRect{cache.left + 10, cache.top - 5, cache.right + 10, cache.bottom - 5}));
  street->LayoutComponents();
  EXPECT_EQ(street->Qry_ExtentCache(), LRect());
}

TEST_F(StrtDrawTest, AStreetWithoutComponentsDrawsNothingAndKeepsItsProfilesExtent) {
  SDC& dc = Canvas(200, 200);
  kStrt street;
  street.GetStyle().SetFillRgb(0x3080F0, 1, 0);
  street.Rira(dc);
  // The whole canvas, as x runs from 0 and y from 1. The fill set above leaves no trace, because
  // there are no stripes for it to lie between.
  EXPECT_EQ(InkedIn(0, 199, 1, 200), 0);
  EXPECT_EQ(street.Qry_ExtentCache(), street.Profile().Qry_BoundRect());
  // Rules out that the line above passes merely because both rectangles are empty.
  EXPECT_NE(street.Qry_ExtentCache(), LRect());
}

// ---- Active and selection outlines ----

// What an outline drawing inked: the edge stripes (y 210 and 90), the profile (y 150), the
// caps (x 100 and 500) and the name's box.
struct Inked {
  bool edges;
  bool profile;
  bool caps;
  bool name;
};

// Which tracker is attached before the outline is drawn: none, the street's drawing tracker, the
// street's drag tracker, or the drag tracker of its name.
enum class Tracker { kNone, kDraw, kDrag, kComponentDrag };

class StrtDrawOutlineTest : public StrtDrawTest {
 protected:
  // The two-lane street with a name whose box lies below it at x 250 .. 350, y 40 .. 60.
  std::unique_ptr<kStrt> Named(bool selectName, Tracker tracker) {
    auto street = TwoLanes();
    street->Components().SetName(Name(L"Elm", -90.0));
    street->LayoutComponents();
    kSCName* name = street->Components().Qry_Name();
    // Set after the layout, which places the name itself. A fixed box keeps its lower edge at y
    // 40, where Read looks, whatever the font measures.
    name->Box().CopyGeometry(cfRect(SPoint(300, 50), 100, 20, 0.0));
    if (selectName) {
      kEventContext context;
      street->Components().SelectById(name->GetId(), context);
    }
    switch (tracker) {
      case Tracker::kDraw:
        street->GetStyle().EnsureRiraTracker();
        break;
      case Tracker::kDrag:
        street->GetStyle().EnsureDragTracker(*street, street->Qry_BoundRect(), 1, SPoint());
        break;
      case Tracker::kComponentDrag:
        name->GetStyle().EnsureDragTracker(*name, name->Qry_BoundRect(), 1, SPoint());
        break;
      case Tracker::kNone:
        break;
    }
    return street;
  }

  Inked Read() {
    // A full line inks about 301 pixels along x 150 to 450 and 101 along a cap or the name's box;
    // the limits of 250 and 90 allow small gaps. False therefore means not drawn in full, and
    // edges is false when either stripe is missing. The cap at x 100 stands for both, and the few
    // pixels where the profile meets its strip stay far below 90.
    return {InkedIn(150, 450, 208, 212) > 250 && InkedIn(150, 450, 88, 92) > 250,
            InkedIn(150, 450, 147, 153) > 250, InkedIn(98, 102, 100, 200) > 90,
            InkedIn(250, 350, 39, 41) > 90};
  }
};

// The drawing tracker wins over a selected name and shows the edges alone; a dragged street adds
// its profile. Once the name is selected, only a drag of the name itself brings up an outline, and
// without a tracker nothing is drawn.
TEST_F(StrtDrawOutlineTest, SelectionOutlineInEveryTrackerState) {
  const struct Case {
    const char* name;
    bool selectName;
    Tracker tracker;
    Inked inked;
  } cases[] = {
      {"drawn: the rubber band", false, Tracker::kDraw, {true, false, false, false}},
      {"drawn with a selected name: still the band",
       true,
       Tracker::kDraw,
       {true, false, false, false}},
      {"the name dragged", true, Tracker::kComponentDrag, {false, false, false, true}},
      {"the name selected, not dragged", true, Tracker::kNone, {false, false, false, false}},
      {"the name selected, the street dragged", true, Tracker::kDrag, {false, false, false, false}},
      {"the street dragged", false, Tracker::kDrag, {true, true, false, false}},
      {"no tracker", false, Tracker::kNone, {false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas();
    auto street = Named(c.selectName, c.tracker);
    street->RiraSelected(*sdc_, 0);
    const Inked inked = Read();
    // Compared field by field, so a failure tells which part of the outline is wrong.
    EXPECT_EQ(inked.edges, c.inked.edges);
    EXPECT_EQ(inked.profile, c.inked.profile);
    EXPECT_EQ(inked.caps, c.inked.caps);
    EXPECT_EQ(inked.name, c.inked.name);
  }
}

// Unlike the selection outline, this one needs no tracker, and for the street itself it includes
// the caps.
TEST_F(StrtDrawOutlineTest, ActiveOutlineOfTheStreetOrItsSelectedComponent) {
  const struct Case {
    const char* name;
    bool selectName;
    Inked inked;
  } cases[] = {
      {"nothing selected: edges, profile and caps", false, {true, true, true, false}},
      {"the name selected: its box alone", true, {false, false, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas();
    auto street = Named(c.selectName, Tracker::kNone);
    street->RiraActive(*sdc_);
    const Inked inked = Read();
    EXPECT_EQ(inked.edges, c.inked.edges);
    EXPECT_EQ(inked.profile, c.inked.profile);
    EXPECT_EQ(inked.caps, c.inked.caps);
    EXPECT_EQ(inked.name, c.inked.name);
  }
}

TEST_F(StrtDrawOutlineTest, OneStripeDrawsItsOutlineOnce) {
  // Drawn twice with an exclusive-or pen the line would vanish.
  Canvas();
  auto street = TwoLanes();
  KeepFirstStripeOnly(*street);
  // With this tracker RiraSelected draws the edge outlines alone, so the strip read below holds
  // nothing but the stripe's line.
  street->GetStyle().EnsureRiraTracker();
  kStyle xorPen;
  xorPen.SetLineColorRgb(0x000000, 0);
  // The result is the inverse of pen xor ground: black on white gives black, and the same black
  // drawn again over it gives white.
  xorPen.SetRop2(fw::kR2NotXorPen);
  // Named so that it lasts to the end of the test; a temporary would be gone before the drawing
  // call.
  const SDCStyleScope scope(*sdc_, xorPen);
  street->RiraSelected(*sdc_, 0);
  EXPECT_GT(InkedIn(150, 450, 208, 212), 250);
  // The lower stripe was removed, so no line may appear where it used to be.
  EXPECT_EQ(InkedIn(150, 450, 88, 92), 0);
}

}  // namespace
}  // namespace shapes_streets_strt_draw_test
