// Street components as the street writes them: the stripe between the travel directions (beside
// the first divider, at the profile's start, beside the nearest region; own axis lines and
// ties), the components' tags, the entries of regions, lanes, shoulders and dividers, their
// metric keys against the street's lane width, and the pattern before the divider.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/ParentResources.h"
#include "model/ConversionContext.h"
#include "model/figure/Line.h"
#include "plotvane/AppGlobals.h"
#include "plotvane/ExportScope.h"
#include "plotvane/StreetWriters.h"
#include "plotvane/SvgWriters.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/StComp.h"
#include "shapes/streets/StCompColl.h"
#include "shapes/streets/Strt.h"
#include "SvgWriterFixture.h"

namespace plotvane_street_component_writer_test {
namespace {

// Each profile and each part runs from x = 0 to this x. The expected paths spell it out as "1000",
// so a change here means changing those strings too.
constexpr std::int32_t kLength = 1000;

// One band across the street, listed from the top down. A stripe keeps width 0 and so takes no
// room: it sits on the edge between its neighbours. Lay reads dividerKind for 'D' parts and for no
// other kind.
struct Part {
  // 'S' stripe, 's' stripe with its own axis line, 'L' travel lane, 'B' bike lane, 'H' shoulder,
  // 'D' divider, 'R' plain region.
  char kind;
  std::int32_t width = 0;
  std::uint8_t dividerKind = 0;
};

Part S() { return {'S'}; }
Part OwnAxis() { return {'s'}; }
// The default width sets the positions the tests expect: S, L, S, L, S is 240 wide, so its stripes
// lie at y = 120, 0 and -120.
Part L(std::int32_t width = 120) { return {'L', width}; }
Part B(std::int32_t width = 50) { return {'B', width}; }
Part H(std::int32_t width = 40) { return {'H', width}; }
// The kind comes before the width here, the other way round from the fields of Part: D(7, 60) is a
// divider of kind 7 that is 60 wide.
Part D(std::uint8_t kind = 3, std::int32_t width = 60) { return {'D', width, kind}; }
Part R(std::int32_t width = 80) { return {'R', width}; }

std::unique_ptr<olLn> Along(std::int32_t y) {
  return std::make_unique<olLn>(SPoint(0, y), SPoint(kLength, y));
}

template <typename Region>
std::unique_ptr<Region> AlongAxis(std::unique_ptr<Region> region, std::int32_t y) {
  // The outline's figure is what a region uses as its centre line. Returning the same concrete
  // type lets Lay make, place and hand over a region in one expression.
  region->Qry_Outline().SetFigure(Along(y));
  return region;
}

// The parts as members over x = 0 ... 1000, the first at half the total width above y = 0, each
// region's centre line in the middle of its band (no layout runs).
void Lay(kStCompColl& coll, const std::vector<Part>& parts) {
  // The total is needed before the first part is placed, because the bands are centred on y = 0.
  // S, L, S, D, S, L, S is 120 + 60 + 120 = 300 wide, so the first edge is at 150 and the stripes
  // fall at 150, 30, -30 and -150, with the divider centred on 0.
  std::int32_t total = 0;
  for (const Part& part : parts) total += part.width;
  std::int32_t edge = total / 2;
  for (const Part& part : parts) {
    // Both halvings are integer divisions. The widths used in these tests are even, so centres and
    // edges are exact; an odd width would move a centre line by half a unit against the band.
    const std::int32_t centre = edge - part.width / 2;
    switch (part.kind) {
      case 'S':
      case 's': {
        auto stripe = std::make_unique<kSCStrp>(SPoint(0, edge), SPoint(kLength, edge));
        // The shift flag is the one difference between 's' and 'S': both stripes get the same line
        // on the current edge, so a test can change the choice between two stripes without moving
        // either.
        stripe->SetHasShift(part.kind == 's');
        coll.AddTail(std::move(stripe));
        break;
      }
      case 'L':
      case 'B':
        coll.AddTail(AlongAxis(std::make_unique<kSCLane>(part.width, part.kind == 'B'), centre));
        break;
      case 'H':
        coll.AddTail(AlongAxis(std::make_unique<kSCShldr>(part.width), centre));
        break;
      case 'D':
        coll.AddTail(AlongAxis(std::make_unique<kSCDiv>(part.width, part.dividerKind), centre));
        break;
      case 'R':
        coll.AddTail(AlongAxis(std::make_unique<kSCRgn>(part.width), centre));
        break;
      default:
        break;
    }
    // Goes down to the lower edge of the band just placed, where the next part begins. After a
    // stripe this subtracts 0, so a region that follows starts right at the stripe.
    edge -= part.width;
  }
}

// Puts a test under the library's conversion context. Tests declare it before the shapes they
// build, so that it is destroyed after them and the context still holds while they are torn down.
struct Library {
  Library() { plotvane::PrepareLibraryOnce(); }
  kConversionContext::Scope scope{plotvane::CAppGlobals::Get().conversion};
};

// A street along (0, 0) -> (1000, 0) of lane width 100 made of the parts and laid out.
std::unique_ptr<kStrt> Street(const std::vector<Part>& parts) {
  auto street = std::make_unique<kStrt>();
  street->Profile().SetFigure(Along(0));
  Lay(street->Components(), parts);
  // Layout comes last because it needs both the profile and the members. Bands keep the places Lay
  // gave them: the entries test expects the centre line of its first shoulder at 205 - 20 = 185
  // after layout.
  street->LayoutComponents();
  return street;
}

// The member at the index as a T (the case fails through the exception otherwise).
template <typename T>
T& MemberAt(const kStCompColl& coll, std::size_t index) {
  // The index counts stripes as well as regions, so in S, L, S, D the divider is member 3. The
  // collection is taken as const, yet the member comes back changeable, which lets tests set
  // properties and widths in place.
  const auto members = coll.Members();
  if (index >= members.size()) throw std::out_of_range("no member at the index");
  // The cast also accepts a base class: a lane can be fetched as kSCRgn or kStComp. That is how
  // one table can walk components of several classes.
  auto* member = dynamic_cast<T*>(members[index].get());
  if (member == nullptr) throw std::logic_error("the member is of another class");
  return *member;
}

// The entry of the component on an element named by its tag: the tag, then each attribute as
// name=value, in order.
std::vector<std::wstring> Entry(const kStComp& component) {
  fw::XmlDocument doc;
  // The element has to exist first, since the component writer puts its attributes on the current
  // element and does not add one itself.
  doc.AddElem(plotvane::Qry_ComponentTag(component));
  plotvane::WriteComponentXml(component, doc);
  std::vector<std::wstring> written{doc.GetTagName()};
  for (int i = 0;; ++i) {
    const std::wstring name = doc.GetAttribName(i);
    // An empty name marks the end of the attributes. The order is kept as written, so comparing
    // the whole list also checks the attribute order.
    if (name.empty()) break;
    written.push_back(name + L"=" + doc.GetAttrib(name));
  }
  return written;
}

// Takes the id from the shape itself, so the expected entries do not depend on how many shapes
// were made before.
std::wstring Key(const kShape& shape) { return L"nkey=" + std::to_wstring(shape.Qry_Id()); }

std::vector<std::wstring> Keys(const kStComp& component, const kStrt& owner) {
  std::vector<std::wstring> keys;
  // Goes straight to the writer chosen for the component's class and passes the type name "street"
  // itself. AddComponentMetricKeys, tested further down, gets that name from the street instead.
  plotvane::FindComponentWriter(component).AddMetricKeys(component, owner, L"street", keys);
  return keys;
}

// ---- The stripe between the travel directions ----

TEST(TravelDirStripe, BesideTheFirstDividerOrAtTheStartOrBesideTheNearestRegion) {
  // For the first case the stripes beside the divider are at 30 and -30. A start at y = 0 is 30
  // from both and the later one wins; a start at 25 is 5 from one and 55 from the other. Without a
  // divider, S, L, S, L, S asked at y = 100 has no stripe starting there, so the lane from 120 to
  // 0 decides, and its stripe at 120 is nearer than the one at 0.
  const struct {
    const char* name;
    std::vector<Part> parts;
    SPoint start;  // of the figure asked with
    const wchar_t* path;
  } cases[] = {
      {"both beside the divider start as near: the one after it",
       {S(), L(), S(), D(), S(), L(), S()},
       {0, 0},
       L"M0,-30 L1000,-30 "},
      {"beside the divider, the nearer one",
       {S(), L(), S(), D(), S(), L(), S()},
       {0, 25},
       L"M0,30 L1000,30 "},
      {"the first divider has no stripe after it: empty, though a later one has both",
       {S(), D(), L(), S(), D(), S()},
       {0, 0},
       L""},
      {"the first divider has no stripe before it: empty", {L(), D(), S(), L(), S()}, {0, 0}, L""},
      {"of two with their own axis lines, the nearer one",
       {OwnAxis(), D(), OwnAxis()},
       {0, 25},
       L"M0,30 L1000,30 "},
      {"of one with its own axis line, the other, though farther",
       {OwnAxis(), D(), S()},
       {0, 25},
       L"M0,-30 L1000,-30 "},
      {"the other way round", {S(), D(), OwnAxis()}, {0, -25}, L"M0,30 L1000,30 "},
      {"no divider, the nearest stripe starts at the figure's start: that one",
       {S(), L(), S(), L(), S()},
       {0, 0},
       L"M0,0 L1000,0 "},
      {"that one without looking at the regions (the lane would give the other)",
       {OwnAxis(), L(), S()},
       {0, 60},
       L"M0,60 L1000,60 "},
      {"no divider, the nearest stripe starts elsewhere: beside the nearest region",
       {S(), L(), S(), L(), S()},
       {0, 100},
       L"M0,120 L1000,120 "},
      {"beside the nearest region, the nearer of its two stripes",
       {S(), L(), S(), L(), S()},
       {0, 10},
       L"M0,0 L1000,0 "},
      {"beside a shoulder", {S(), H(), S(), L(), S()}, {0, 70}, L"M0,80 L1000,80 "},
      {"the nearest region has no stripe after it", {S(), L(), L(), S()}, {0, 10}, L""},
      {"stripes without regions, none at the start", {S(), S()}, {0, 10}, L""},
      {"no stripes", {L(), D()}, {0, 0}, L""},
      {"nothing", {}, {0, 0}, L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Library library;
    kStCompColl coll;
    // The collection is filled without a layout, so the stripes stay exactly where the cases
    // expect them, and the flag for an own axis line is the one set by Lay.
    Lay(coll, c.parts);
    const olLn figure(c.start, SPoint(kLength, c.start.y));
    EXPECT_EQ(plotvane::Qry_TravelDirStripePath(coll, figure), c.path);
  }
}

TEST(TravelDirStripe, TheAxisLineIsMeasuredAndWritten) {
  const Library library;
  kStCompColl coll;
  Lay(coll, {S(), D(), S()});
  // The stripe after the divider has its axis line 5 nearer to the profile than its main line.
  MemberAt<kSCStrp>(coll, 2).BaseLine().SetFigure(Along(-25));
  const olLn figure(SPoint(0, 0), SPoint(kLength, 0));
  // The stripe's main line is at -30, so a path at -25 can come only from its axis line. That line
  // is 25 from the start point, against 30 for the stripe before the divider.
  EXPECT_EQ(plotvane::Qry_TravelDirStripePath(coll, figure), L"M0,-25 L1000,-25 ");
}

TEST(TravelDirStripe, OnALaidOutStreetBesideTheDivider) {
  const Library library;
  const auto street = Street({S(), L(), S(), D(), S(), L(), S()});
  const std::wstring path =
      plotvane::Qry_TravelDirStripePath(street->Components(), street->Profile().Qry_Figure());
  // The expected path is built from member 4, the stripe right after the divider, and not typed
  // in, because the layout decides where its axis line runs.
  std::wstring expected;
  plotvane::AppendSvgPathData(MemberAt<kSCStrp>(street->Components(), 4).BaseLine().Qry_Figure(),
                              expected);
  // Checked on its own because two empty paths would also be equal and the comparison below would
  // then prove nothing.
  EXPECT_FALSE(path.empty());
  EXPECT_EQ(path, expected);
}

TEST(NearestRegion, SmallestDistanceFirstOfEquals) {
  const Library library;
  kStCompColl coll;
  // Starts at 0 so that the largest double expected after the call on an empty collection must
  // have been written by the call.
  double distance = 0.0;
  EXPECT_EQ(plotvane::Qry_NearestRegion(coll, SPoint(0, 0), distance), nullptr);
  EXPECT_EQ(distance, std::numeric_limits<double>::max());
  // Lanes centred at 60 and -60, both 120 wide: (0, 0) lies on both bands.
  Lay(coll, {S(), L(), S(), L(), S()});
  EXPECT_EQ(plotvane::Qry_NearestRegion(coll, SPoint(0, 0), distance), &MemberAt<kSCRgn>(coll, 1));
  EXPECT_EQ(distance, 0.0);
  // The distance is measured to the band, not to the centre line: y = -130 is 70 from the second
  // lane's centre at -60, but 10 below its edge at -120.
  EXPECT_EQ(plotvane::Qry_NearestRegion(coll, SPoint(0, -130), distance),
            &MemberAt<kSCRgn>(coll, 3));
  EXPECT_EQ(distance, 10.0);
}

// ---- Tags and entries ----

TEST(StreetComponentTags, EachClassNamesItsElement) {
  const Library library;
  const kSCStrp stripe;
  const kSCLane lane(120, false);
  const kSCLane bike(50, true);
  const kSCShldr shoulder(40);
  const kSCDiv divider(60, kSCDiv::kPainted);
  const kSCRgn region(80);
  // The base class has no element of its own and gives an empty tag. Both kinds of lane share
  // "lane" and are told apart by the laneType attribute of their entry.
  const kStComp component;
  const struct {
    const kStComp* component;
    const wchar_t* tag;
  } cases[] = {
      {&stripe, L"stripe"},     {&lane, L"lane"},       {&bike, L"lane"},
      {&shoulder, L"shoulder"}, {&divider, L"divider"}, {&region, L"streetregion"},
      {&component, L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tag);
    EXPECT_EQ(plotvane::Qry_ComponentTag(*c.component), c.tag);
  }
}

TEST(RegionEntry, KeyWidthProfileTravelDirectionThenTheKind) {
  const Library library;
  // Edges at 205 ... -205: shoulder, lane, divider of kind 7, bike lane, plain region, painted
  // divider.
  const auto street =
      Street({S(), H(40), S(), L(120), S(), D(7, 60), S(), B(50), S(), R(80), S(), D(3, 60), S()});
  const kStCompColl& coll = street->Components();
  // Property 5201 is what appears as stravelDir. It is set on two members, so the other rows show
  // that an unset property leaves the attribute out.
  MemberAt<kSCLane>(coll, 3).SetProperty(5201, L"east");
  // The trailing blank is deliberate input: the entry is expected to repeat the text unchanged,
  // without trimming.
  MemberAt<kSCDiv>(coll, 11).SetProperty(5201, L"both ");
  // The profile is the centre line, so its y follows from the edges 205, 165, 45, -15, -65, -145
  // and -205: the bike lane between -15 and -65 gives -40. Unlike the stripe paths above, these
  // strings end without a blank.
  const struct {
    std::size_t index;
    std::vector<std::wstring> entry;  // after the tag and the key
  } cases[] = {
      {1, {L"nwidth=40", L"sprofile=M0,185 L1000,185"}},
      {3, {L"nwidth=120", L"sprofile=M0,105 L1000,105", L"stravelDir=east", L"nlaneType=0"}},
      {5, {L"nwidth=60", L"sprofile=M0,15 L1000,15", L"ndivider=7"}},
      {7, {L"nwidth=50", L"sprofile=M0,-40 L1000,-40", L"nlaneType=1"}},
      {9, {L"nwidth=80", L"sprofile=M0,-105 L1000,-105"}},
      {11, {L"nwidth=60", L"sprofile=M0,-175 L1000,-175", L"stravelDir=both ", L"ndivider=3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    const auto& component = MemberAt<kStComp>(coll, c.index);
    std::vector<std::wstring> expected{plotvane::Qry_ComponentTag(component), Key(component)};
    expected.insert(expected.end(), c.entry.begin(), c.entry.end());
    EXPECT_EQ(Entry(component), expected);
  }
}

TEST(RegionAxis, WrittenWithItsRole) {
  const Library library;
  const auto street = Street({S(), L(100), S()});
  test::SvgWriter writer;
  kParentResources parents;
  // The lane is passed as a plain region: writing the axis is shared by the classes derived from
  // kSCRgn.
  plotvane::kSCRgnWriter::RenderAxisSvg(MemberAt<kSCRgn>(street->Components(), 1), writer.context,
                                        parents);
  // The centre line is a segment, written as the segment's element.
  EXPECT_EQ(writer.markup.GetTagName(), L"line");
  EXPECT_EQ(writer.markup.GetAttrib(L"trv-role"), L"regionAxis");
}

// ---- Metric keys ----

TEST(RegionMetricKeys, LanesAgainstTheStreetsLaneWidthBikeLanesAndShoulders) {
  const Library library;
  const auto street = Street({S(), H(40), S(), L(120), S(), L(100), S(), B(50), S(), R(80), S()});
  const kStCompColl& coll = street->Components();
  // The rows for the lanes of 120 and 100 rest on this width, so the test stops here if the street
  // starts with another one.
  ASSERT_EQ(street->Qry_LaneWidth(), 100);
  const std::wstring width = L"/*/street/lane/custom/width";
  const std::wstring bike = L"/*/street/lane/custom/type/bike";
  const std::wstring shoulder = L"/*/street/lane/custom/type/shoulder";
  // Asks again at each call, so later expectations see the widths as they are after SetLaneWidth
  // and SetWidth.
  const auto keysAt = [&](std::size_t index) {
    return Keys(MemberAt<kStComp>(coll, index), *street);
  };
  using KeyList = std::vector<std::wstring>;
  EXPECT_EQ(keysAt(1), KeyList{shoulder});
  EXPECT_EQ(keysAt(3), KeyList{width}) << "120 wide in a street of lane width 100";
  EXPECT_EQ(keysAt(5), KeyList{}) << "as wide as the street's lanes";
  // A bike lane gives the key of its type and no width key, although its 50 differs from the
  // street's 100. Shoulders behave the same way.
  EXPECT_EQ(keysAt(7), KeyList{bike});
  EXPECT_EQ(keysAt(9), KeyList{}) << "a plain region";
  EXPECT_EQ(keysAt(0),
            (KeyList{L"/*/street/stripe/basepatterns/n1", L"/*/street/pattern/singlesolid"}));

  // The street passes its new width on to its ordinary lanes. The lane of 120 now matches without
  // having changed, and the lane of 100 is widened to 120, so neither gives a width key.
  street->SetLaneWidth(120);
  EXPECT_EQ(keysAt(3), KeyList{});
  EXPECT_EQ(keysAt(5), KeyList{}) << "the lane of 100 takes the new width";
  EXPECT_EQ(MemberAt<kSCLane>(coll, 5).Qry_Width(), 120);
  EXPECT_EQ(keysAt(7), KeyList{bike});
  EXPECT_EQ(MemberAt<kSCLane>(coll, 7).Qry_Width(), 50) << "a bike lane keeps its width";
  EXPECT_EQ(keysAt(1), KeyList{shoulder});

  // A lane made wider by hand differs again.
  MemberAt<kSCLane>(coll, 5).SetWidth(130);
  EXPECT_EQ(keysAt(5), KeyList{width});
}

TEST(DividerMetricKeys, KindsZeroToThreeByNameOthersNone) {
  const Library library;
  const struct {
    std::uint8_t kind;
    const wchar_t* key;  // null: no key
  } cases[] = {
      {0, L"/*/street/divider/none"},
      {1, L"/*/street/divider/raiseddepressed"},
      {2, L"/*/street/divider/twowayleftturnlane"},
      {3, L"/*/street/divider/painted"},
      {4, nullptr},
      {7, nullptr},
      {255, nullptr},
  };
  for (const auto& c : cases) {
    // Cast to int because a std::uint8_t would be printed as a character in the trace.
    SCOPED_TRACE(static_cast<int>(c.kind));
    const auto street = Street({S(), L(), S(), D(c.kind), S(), L(), S()});
    const auto& divider = MemberAt<kSCDiv>(street->Components(), 3);
    const std::vector<std::wstring> keys = Keys(divider, *street);
    EXPECT_EQ(keys,
              c.key != nullptr ? std::vector<std::wstring>{c.key} : std::vector<std::wstring>{});
    // The divider's entry gives its kind as stored, whatever it is.
    const std::vector<std::wstring> entry = Entry(divider);
    // The kind is the last attribute of a divider's entry. It is written even for kinds such as 4
    // or 255 that have no metric key.
    EXPECT_EQ(entry.back(), L"ndivider=" + std::to_wstring(c.kind));
  }
}

TEST(ComponentMetricKeys, TheStreetsTypeNameLeadsEveryKey) {
  const Library library;
  const auto street =
      Street({S(), H(), S(), L(130), S(), D(kSCDiv::kTwoWayLeftTurn), S(), B(), S()});
  const std::wstring type = L"/*/" + plotvane::Qry_SvgType(*street);
  std::vector<std::wstring> keys;
  // One list collects the keys of all members. The call must append and must not drop repeats: the
  // five stripes put their pair of keys into the list five times.
  for (const auto& member : street->Components().Members()) {
    plotvane::AddComponentMetricKeys(dynamic_cast<const kStComp&>(*member), *street, keys);
  }
  std::vector<std::wstring> expected;
  const auto stripe = [&] {
    expected.push_back(type + L"/stripe/basepatterns/n1");
    expected.push_back(type + L"/pattern/singlesolid");
  };
  stripe();
  expected.push_back(type + L"/lane/custom/type/shoulder");
  stripe();
  expected.push_back(type + L"/lane/custom/width");
  stripe();
  expected.push_back(type + L"/divider/twowayleftturnlane");
  stripe();
  expected.push_back(type + L"/lane/custom/type/bike");
  stripe();
  EXPECT_EQ(keys, expected);
}

// ---- The pattern before the divider ----

TEST(PatternPreDivider, PropertyCodeByName) {
  const Library library;
  // Three fallbacks stay apart: an empty property gives an empty name, numbers such as 42, -1 and
  // 65537 give a single solid line, and text that is no number gives "invisible".
  const struct {
    const wchar_t* property;
    const wchar_t* name;
  } cases[] = {
      {L"", L""},
      {L"3", L"doublesolid"},
      {L"2", L"singledash"},
      {L"8", L"doubledash"},
      {L"42", L"singlesolid"},
      {L"-1", L"singlesolid"},
      {L"65537", L"singlesolid"},
      {L"no number", L"invisible"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "property \"" << fw::WideToUtf8(c.property) << "\"");
    kStrt street;
    street.SetProperty(5902, c.property);
    EXPECT_EQ(plotvane::PatternPreDividerName(street), c.name);
  }
}

}  // namespace
}  // namespace plotvane_street_component_writer_test
