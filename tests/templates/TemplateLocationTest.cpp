// The location search: the square box around the point, nearest first, records without a
// location or of another locale, the coordinate refusals, boxes across the 180th meridian and
// at the poles, and the distances measured against GeographicLib's GeodSolve.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "support/OutsideTool.h"
#include "templates/TemplateCatalogue.h"
#include "templates/TemplateLocation.h"

namespace templates_template_location_test {
namespace {

using templates_test::Catalogue;
using templates_test::Located;
using templates_test::Names;
using templates_test::Record;
using templates_test::Thrown;
using List = std::vector<std::string>;

// Metres per degree of latitude on the sphere the box is measured on.
constexpr double kMetresPerDegree = 6378137.0 * 3.14159265358979323846 / 180;

// One degree is about 111319.5 m, so 1500 m north adds about 0.0135 degrees.
double North(double lat, double metres) { return lat + metres / kMetresPerDegree; }
// Circles of latitude shrink with the cosine: 1300 m are about 0.0117 degrees at the equator but
// 0.0268 at latitude 64.14. The sum may pass 180, so callers near that meridian wrap it
// themselves.
double East(double lat, double lon, double metres) {
  return lon + metres / (kMetresPerDegree * std::cos(lat * 3.14159265358979323846 / 180));
}

TEST(TemplateLocation, BoxReachesAboutFourteenHundredMetresEachWay) {
  struct Case {
    const char* name;
    double north, east;
    bool found;
  };
  // 1400 m is inside and 1430 m outside, which pins the half side between them. The 1200 north
  // east point is about 1697 m away and still found, so the area is a square and not a circle.
  const std::vector<Case> cases = {
      {"500 north", 500, 0, true},           {"1500 north", 1500, 0, false},
      {"1400 south", -1400, 0, true},        {"1430 south", -1430, 0, false},
      {"1200 north east", 1200, 1200, true}, {"1300 west", 0, -1300, true},
      {"1500 east", 0, 1500, false},         {"1400 south west", -1400, -1400, true},
  };
  // The centres cover the equator, both hemispheres and a high latitude, where a box that ignored
  // the cosine would miss "1300 west". Each gets its own catalogue, so no records carry over.
  for (const auto& [lat0, lon0] : {std::pair{48.137, 11.575}, std::pair{0.0, 0.0},
                                   std::pair{-33.87, 151.21}, std::pair{64.14, -21.94}}) {
    Catalogue catalogue;
    auto& db = catalogue.Open();
    List expected;
    for (const Case& c : cases) {
      catalogue.Insert({Located(c.name, North(lat0, c.north), East(lat0, lon0, c.east))});
      if (c.found) expected.push_back(c.name);
    }
    List names = Names(db.findTemplatesByLocation(lat0, lon0));
    // Both lists are sorted because only membership matters here; the order by distance has its
    // own test.
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected) << lat0 << " " << lon0;
  }
}

TEST(TemplateLocation, NearestComesFirst) {
  Catalogue catalogue;
  auto& db = catalogue.Open();
  const double lat0 = 52.52, lon0 = 13.405;
  // Inserted from farthest to nearest, at 1300, 700, about 141 and 20 m, so returning them in
  // insertion order would fail.
  catalogue.Insert({
      Located("far", North(lat0, 1300), lon0),
      Located("middle", lat0, East(lat0, lon0, -700)),
      Located("near", North(lat0, -100), East(lat0, lon0, 100)),
      Located("nearer", North(lat0, 20), lon0),
  });
  const auto found = db.findTemplatesByLocation(lat0, lon0);
  EXPECT_EQ(Names(found), (List{"nearer", "near", "middle", "far"}));
  // found[0] on an empty vector is undefined, so the test must stop here if nothing came back.
  ASSERT_FALSE(found.empty());
  EXPECT_TRUE(found[0].hasLocation);
  EXPECT_EQ(found[0].location_description, "near nearer");
}

TEST(TemplateLocation, WithoutLocationOrInAnotherLocaleNeverFound) {
  Catalogue catalogue;
  catalogue.Open("de-DE");
  // This record lies exactly on the point searched later, so only its locale can keep it out.
  catalogue.Insert({Located("elsewhere", 10, 20)});
  catalogue.Db().close();
  auto& db = catalogue.Open("en-US");
  auto unplaced = Record("unplaced", "C:\\T\\unplaced.svg");
  // Coordinates alone do not make a record findable: these match the search point exactly, and the
  // record must still stay out.
  unplaced.location_latitude = 10;
  unplaced.location_longitude = 20;
  catalogue.Insert({unplaced, Located("here", 10, 20.001)});
  EXPECT_EQ(Names(db.findTemplatesByLocation(10, 20)), List{"here"});
}

TEST(TemplateLocation, PointsOutsideTheRangesAreRefused) {
  Catalogue catalogue;
  auto& db = catalogue.Open();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::string latitude = "latitude must a number between - -90 and 90.";
  const std::string longitude = "longitude must a number between - -180 and 180.";
  struct Case {
    double lat, lon;
    const std::string& message;
  };
  // The ends of both ranges are themselves refused. NaN is refused too, although every ordered
  // comparison with it is false. For 95, 200 both values are wrong and the latitude message wins,
  // so latitude is checked first.
  const std::vector<Case> cases = {
      {90, 0, latitude},   {-90, 0, latitude},      {90.5, 0, latitude},  {nan, 0, latitude},
      {95, 200, latitude}, {0, 180, longitude},     {0, -180, longitude}, {0, 181, longitude},
      {0, nan, longitude}, {-89.5, 180, longitude},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Thrown([&] { (void)db.findTemplatesByLocation(c.lat, c.lon); }), c.message)
        << c.lat << " " << c.lon;
  }
  // A refused search leaves the database open.
  EXPECT_TRUE(db.isOpen());
}

// A box that crosses the 180th meridian is searched on both sides of it.
TEST(TemplateLocation, BoxAcrossTheAntimeridianFindsBothSides) {
  for (const double sign : {1.0, -1.0}) {
    Catalogue catalogue;
    auto& db = catalogue.Open();
    // 0.001 degrees is about 111 m, so 300 m across ends near 180.0017, which wraps to -179.9983.
    const double lon0 = sign * 179.999;
    catalogue.Insert({
        Located("100 m inward", 0, East(0, lon0, -sign * 100)),
        Located("300 m across", 0, tdb::wrapLongitude(East(0, lon0, sign * 300))),
        Located("1300 m across", 0, tdb::wrapLongitude(East(0, lon0, sign * 1300))),
        Located("2000 m across", 0, tdb::wrapLongitude(East(0, lon0, sign * 2000))),
        Located("meridian 0", 0, 0),
    });
    EXPECT_EQ(Names(db.findTemplatesByLocation(0, lon0)),
              (List{"100 m inward", "300 m across", "1300 m across"}))
        << lon0;
  }
}

// A box that reaches a pole is cut there and takes every longitude near it.
TEST(TemplateLocation, BoxAtAPoleIsCutThere) {
  for (const double sign : {1.0, -1.0}) {
    Catalogue catalogue;
    auto& db = catalogue.Open();
    // The centre is about 1113 m from the pole, less than the half side of the box. "across the
    // pole" lies on the opposite meridian, about 1670 m away, and is found because its latitude is
    // within the cut box and longitude no longer counts. "far" is some 10 km off.
    catalogue.Insert({
        Located("poleward", sign * 89.995, 11),
        Located("equatorward", sign * 89.983, 11),
        Located("across the pole", sign * 89.995, -169),
        Located("far", sign * 89.9, 11),
    });
    EXPECT_EQ(Names(db.findTemplatesByLocation(sign * 89.99, 11)),
              (List{"poleward", "equatorward", "across the pole"}))
        << sign;
  }
}

// The distance order agrees with the geodesic on the WGS 84 ellipsoid (GeodSolve -i) to well
// within 0.5 % for every distance of the box, at every latitude.
TEST(TemplateLocation, DistancesAgreeWithGeodSolve) {
  PYR_REQUIRE_TOOL(geodsolve, "GeodSolve");
  struct Pair {
    double lat0, lon0, lat, lon;
  };
  std::vector<Pair> pairs;
  // The start longitude is only about 56 m from the 180th meridian at the equator, so offsets of
  // 999 m east cross it and the distance must cope with the jump in sign.
  for (const double lat0 : {0.0, 0.5, 23.0, 45.0, -45.0, 66.0, 80.0, -89.99}) {
    for (const double north : {-1400.0, -10.0, 0.0, 1.0, 700.0, 1390.0}) {
      for (const double east : {-1390.0, 0.0, 3.0, 999.0}) {
        // Identical points would leave a tolerance of zero. From -89.99, 1400 m south would give
        // about -90.0026, which is no latitude.
        if ((north == 0 && east == 0) || std::abs(North(lat0, north)) >= 90) continue;
        pairs.push_back(
            {lat0, 179.9995, North(lat0, north), tdb::wrapLongitude(East(lat0, 179.9995, east))});
      }
    }
  }
  std::ostringstream input;
  // The default six significant digits would shift 179.9995 by some 50 m, swamping the offsets of
  // 1 and 3 m.
  input.setf(std::ios::fixed);
  input.precision(12);
  for (const Pair& p : pairs)
    input << p.lat0 << ' ' << p.lon0 << ' ' << p.lat << ' ' << p.lon << ';';
  // GeodSolve takes ';' as the line separator in its input string, so one run answers all pairs,
  // one line each in the same order.
  const test::ToolResult result =
      test::RunTool({geodsolve, "-i", "-p", "6", "--input-string", input.str()});
  ASSERT_EQ(result.status, 0);
  std::istringstream lines(result.out);
  std::size_t compared = 0;
  for (const Pair& p : pairs) {
    double azi1 = 0, azi2 = 0, s12 = 0;
    // The line is read before any pair is skipped, which keeps lines and pairs in step. The
    // azimuths are read only to get to the distance.
    ASSERT_TRUE(lines >> azi1 >> azi2 >> s12);
    if (s12 >= 2000) continue;  // near the pole the offsets reach further
    ++compared;
    const double ours = tdb::locationDistance(p.lat0, p.lon0, p.lat, p.lon);
    // The tolerance is relative: 5 mm at 1 m, 5 m at 1000 m.
    EXPECT_NEAR(ours, s12, 0.005 * s12) << p.lat0 << " " << p.lon0 << " " << p.lat << " " << p.lon;
  }
  // Guards against the skip above quietly leaving too few pairs compared.
  EXPECT_GT(compared, pairs.size() * 9 / 10);
}

}  // namespace
}  // namespace templates_template_location_test
