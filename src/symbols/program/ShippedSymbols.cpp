// The shipped symbols and their figures.
#include "symbols/program/ShippedSymbols.h"

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <utility>

#include "foundation/SPoint.h"
#include "model/figure/CfCirc.h"
#include "model/figure/CfEllip.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/CfRect.h"
#include "model/figure/CfRndRect.h"
#include "model/geom/Rect.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleFill.h"

namespace shipped {
namespace {

// Colours as 0x00BBGGRR.
constexpr std::int32_t kBlack = 0x000000;
// The low byte is red: here red is 0xFF, green 0x80 and blue 0. Swapping the bytes into the usual
// RGB order would turn this orange into a blue.
constexpr std::int32_t kOrange = 0x0080FF;
constexpr std::int32_t kRed = 0x0000D0;
constexpr std::int32_t kYellow = 0x00D8FF;
constexpr std::int32_t kGreen = 0x208020;
constexpr std::int32_t kBlue = 0xB05020;
constexpr std::int32_t kGrey = 0x909090;
constexpr std::int32_t kWhite = 0xFFFFFF;
constexpr std::int32_t kBrown = 0x204080;

// The corners become the outline in the order given, so a table entry must list them around the
// shape without crossing.
std::unique_ptr<closedFigure> Polygon(std::initializer_list<std::pair<int, int>> corners) {
  SPointArray points;
  for (const auto& [x, y] : corners) points.Add(SPoint(x, y));
  return cfPolyg::FromPoints(points);
}

// A star or a crown: n points alternating between the two radii.
std::unique_ptr<closedFigure> Star(int points, int outer, int inner) {
  // Holds two corners for each point of the star, one outer and one inner.
  SPointArray corners;
  for (int i = 0; i < 2 * points; ++i) {
    // The first corner lies on the positive y axis and the rest follow at equal steps. Star(8,
    // 250, 110) has 16 corners 22.5 degrees apart: the first is (0, 250), the second, on the inner
    // radius, (-42, 102).
    const double angle = std::numbers::pi / 2 + i * std::numbers::pi / points;
    const int radius = i % 2 == 0 ? outer : inner;
    // Rounded to the nearest unit, since a plain cast would cut every fraction off and pull
    // corners towards the centre.
    corners.Add(SPoint(static_cast<std::int32_t>(std::lround(radius * std::cos(angle))),
                       static_cast<std::int32_t>(std::lround(radius * std::sin(angle)))));
  }
  return cfPolyg::FromPoints(corners);
}

// Centred on the origin: Rectangle(600, 100) reaches from -300 to 300 in x and from -50 to 50 in
// y.
std::unique_ptr<closedFigure> Rectangle(int width, int height) {
  return std::make_unique<cfRect>(SPoint(0, 0), width, height, 0.0);
}

// A vehicle seen from above: a body with a pointed front (to the right).
std::unique_ptr<closedFigure> Vehicle(int length, int width, int nose) {
  // Vehicle(1500, 600, 200) gives x = 750 and y = 300: the sides run straight from -750 to 550,
  // then slant in to a front edge from (750, -150) to (750, 150). The nose has to be shorter than
  // the length, or the sides would fold back on themselves.
  const int x = length / 2;
  const int y = width / 2;
  // Integer division truncates towards zero, so -y / 2 and y / 2 stay mirror images even for an
  // odd y: the pickup's 325 gives -162 and 162.
  return Polygon({{-x, -y}, {x - nose, -y}, {x, -y / 2}, {x, y / 2}, {x - nose, y}, {-x, y}});
}

// An arrow along x: shaft and head.
std::unique_ptr<closedFigure> Arrow(int length, int shaft, int head, int headLength) {
  // Arrow(600, 80, 240, 200) has a shaft 80 wide from x = -300 to 100, where the head starts at
  // 240 wide and closes at the tip (300, 0). The outline needs a head wider than the shaft and
  // shorter than the whole length.
  const int x = length / 2;
  return Polygon({{-x, -shaft / 2},
                  {x - headLength, -shaft / 2},
                  {x - headLength, -head / 2},
                  {x, 0},
                  {x - headLength, head / 2},
                  {x - headLength, shaft / 2},
                  {-x, shaft / 2}});
}

// How one symbol looks. The figure is a function, not an object, because the shape that wraps a
// figure takes ownership of it; the shared table can thus supply a new one at every call.
struct Look {
  std::function<std::unique_ptr<closedFigure>()> figure;
  std::int32_t fill;
};

// Built at the first call and shared from then on. The keys are the stems of Symbols(), and the
// two tables must be kept in step.
const std::map<std::wstring, Look>& Looks() {
  static const std::map<std::wstring, Look> looks{
      {L"cone",
       {[] {
          // In hundredths of a foot: a base 1.2 feet wide, a top 0.3 feet wide and a height of 1.5
          // feet.
          return Polygon({{-60, -75}, {60, -75}, {15, 75}, {-15, 75}});
        },
        kOrange}},
      {L"barrel", {[] { return std::make_unique<cfCirc>(SPoint(0, 0), 100); }, kOrange}},
      {L"barricade", {[] { return Rectangle(600, 100); }, kWhite}},
      {L"arrow", {[] { return Arrow(600, 80, 240, 200); }, kBlack}},
      {L"arrow-curve",
       {[] {
          // A bar 160 wide, centred on y = 40 like the tip of its head at (300, 40), with a leg 80
          // wide rising from its left end to y = 300.
          return Polygon({{-300, -40},
                          {100, -40},
                          {100, -120},
                          {300, 40},
                          {100, 200},
                          {100, 120},
                          {-220, 120},
                          {-220, 300},
                          {-300, 300}});
        },
        kBlack}},
      {L"north-arrow",
       {[] {
          // The third corner, at (0, -100), lies inside the line between the two tail corners and
          // cuts the notch, so this outline is concave.
          return Polygon({{0, 300}, {120, -200}, {0, -100}, {-120, -200}});
        },
        kBlack}},
      {L"car", {[] { return Vehicle(1500, 600, 200); }, kBlue}},
      {L"pickup", {[] { return Vehicle(1750, 650, 180); }, kGreen}},
      {L"truck", {[] { return Vehicle(2800, 800, 250); }, kGrey}},
      {L"motorcycle", {[] { return Vehicle(700, 200, 120); }, kRed}},
      {L"bicycle", {[] { return Vehicle(600, 120, 100); }, kYellow}},
      {L"hydrant",
       {[] {
          // A column 80 wide and 180 high, with an arm 40 long on each side between y = 20 and y =
          // 60.
          return Polygon({{-40, -90},
                          {40, -90},
                          {40, 20},
                          {80, 20},
                          {80, 60},
                          {40, 60},
                          {40, 90},
                          {-40, 90},
                          {-40, 60},
                          {-80, 60},
                          {-80, 20},
                          {-40, 20}});
        },
        kRed}},
      {L"fire-origin", {[] { return Star(8, 250, 110); }, kRed}},
      {L"fire-truck", {[] { return Vehicle(3000, 820, 260); }, kRed}},
      {L"extinguisher",
       {[] { return std::make_unique<cfRndRect>(SPoint(0, 0), 90, 240, 30, 0.0); }, kRed}},
      {L"evidence-marker",
       {[] {
          // A triangle with a base of 120 and a height of 140.
          return Polygon({{-60, -60}, {60, -60}, {0, 80}});
        },
        kYellow}},
      {L"tree", {[] { return Star(7, 400, 280); }, kGreen}},
      {L"building", {[] { return Rectangle(3000, 2000); }, kGrey}},
      {L"person",
       {[] {
          // The shoulders are the widest part, 180 across at y = -30; the outline steps in to a
          // head 60 wide that ends at y = 60.
          return Polygon({{-90, -30},
                          {90, -30},
                          {60, 30},
                          {30, 40},
                          {30, 60},
                          {-30, 60},
                          {-30, 40},
                          {-60, 30}});
        },
        kBrown}},
      {L"skid-mark", {[] { return Rectangle(1200, 40); }, kBlack}},
  };
  return looks;
}

}  // namespace

// The stem "car" gives "car.qtv". Looks() is keyed by the bare stem, so this name cannot be used
// to find a figure.
std::wstring FileName(const Symbol& symbol) { return symbol.stem + L".qtv"; }

// The names must match the group texts in Symbols() exactly. The weights go up in tens, so a group
// can be put between two others without renumbering.
const std::vector<Group>& Groups() {
  static const std::vector<Group> groups{{L"Vehicles", 10}, {L"Traffic Control", 20},
                                         {L"Arrows", 30},   {L"Fire", 40},
                                         {L"Evidence", 50}, {L"Site", 60}};
  return groups;
}

// The order is kept by hand, nothing sorts it: the groups follow Groups(), and the sort weight
// starts again at 1 in each group. A new symbol also needs an entry in Looks() under the same
// stem.
const std::vector<Symbol>& Symbols() {
  // These lists are copied into the static table when the first call builds it, so the returned
  // entries do not depend on the locals.
  const std::vector<std::wstring> crash{kCrashCollection};
  const std::vector<std::wstring> fire{kFireCollection};
  const std::vector<std::wstring> both{kCrashCollection, kFireCollection};
  static const std::vector<Symbol> symbols{
      {L"car",
       L"Car",
       L"Car",
       L"A passenger car seen from above",
       L"Vehicles",
       {L"VEHICLE", L"AUTO"},
       crash,
       1},
      {L"pickup",
       L"Pickup Truck",
       L"Pickup",
       L"A pickup truck seen from above",
       L"Vehicles",
       {L"VEHICLE"},
       crash,
       2},
      {L"truck",
       L"Truck",
       L"Truck",
       L"A box truck seen from above",
       L"Vehicles",
       {L"VEHICLE", L"LORRY"},
       crash,
       3},
      {L"motorcycle",
       L"Motorcycle",
       L"Motorcycle",
       L"A motorcycle seen from above",
       L"Vehicles",
       {L"VEHICLE", L"BIKE"},
       crash,
       4},
      {L"bicycle",
       L"Bicycle",
       L"Bicycle",
       L"A bicycle seen from above",
       L"Vehicles",
       {L"BIKE"},
       crash,
       5},
      {L"cone",
       L"Traffic Cone",
       L"Cone",
       L"An orange traffic cone",
       L"Traffic Control",
       {L"CONE"},
       both,
       1},
      {L"barrel",
       L"Traffic Barrel",
       L"Barrel",
       L"An orange traffic barrel",
       L"Traffic Control",
       {L"DRUM"},
       crash,
       2},
      {L"barricade",
       L"Barricade",
       L"Barricade",
       L"A road barricade",
       L"Traffic Control",
       {L"BARRIER"},
       both,
       3},
      {L"arrow",
       L"Direction Arrow",
       L"Arrow",
       L"A straight direction of travel",
       L"Arrows",
       {L"DIRECTION"},
       both,
       1},
      {L"arrow-curve",
       L"Turning Arrow",
       L"Turn",
       L"A turning direction of travel",
       L"Arrows",
       {L"DIRECTION", L"TURN"},
       crash,
       2},
      {L"north-arrow",
       L"North Arrow",
       L"N",
       L"The north point of the sketch",
       L"Arrows",
       {L"NORTH", L"COMPASS"},
       both,
       3},
      {L"fire-origin",
       L"Fire Origin",
       L"Origin",
       L"The area where the fire started",
       L"Fire",
       {L"ORIGIN", L"FLAME"},
       fire,
       1},
      {L"fire-truck",
       L"Fire Engine",
       L"Engine",
       L"A fire engine seen from above",
       L"Fire",
       {L"VEHICLE", L"ENGINE"},
       fire,
       2},
      {L"hydrant", L"Fire Hydrant", L"Hydrant", L"A fire hydrant", L"Fire", {L"WATER"}, fire, 3},
      {L"extinguisher",
       L"Extinguisher",
       L"Extinguisher",
       L"A portable fire extinguisher",
       L"Fire",
       {L"EXTINGUISHER"},
       fire,
       4},
      {L"evidence-marker",
       L"Evidence Marker",
       L"Marker",
       L"A numbered evidence marker",
       L"Evidence",
       {L"MARKER", L"TENT"},
       both,
       1},
      {L"skid-mark",
       L"Skid Mark",
       L"Skid",
       L"A tyre mark on the road",
       L"Evidence",
       {L"TIRE", L"TYRE"},
       crash,
       2},
      {L"person",
       L"Person",
       L"Person",
       L"A person seen from above",
       L"Site",
       {L"PEDESTRIAN", L"WITNESS"},
       both,
       1},
      {L"tree", L"Tree", L"Tree", L"A tree seen from above", L"Site", {L"PLANT"}, both, 2},
      {L"building",
       L"Building",
       L"Building",
       L"A building outline",
       L"Site",
       {L"HOUSE", L"STRUCTURE"},
       both,
       3},
  };
  return symbols;
}

// Combines the symbol's entry in Looks() with the common outline. Each call makes a separate shape
// that belongs to the caller.
std::unique_ptr<kShape> MakeShape(const Symbol& symbol) {
  // A stem without an entry makes at() throw std::out_of_range, so only symbols known to the table
  // can be drawn.
  const Look& look = Looks().at(symbol.stem);
  auto shape = std::make_unique<kCfWrap>(look.figure());
  // The outline is black for every symbol, which keeps the white barricade visible on a white
  // page; on the black arrows and the skid mark it merges with the fill.
  shape->GetStyle().SetLineColorRgb(kBlack, 0);
  shape->GetStyle().SetLineWeight(1);
  shape->GetStyle().SetFillRgb(look.fill, ksFill::kSolid, 0);
  return shape;
}

}  // namespace shipped
