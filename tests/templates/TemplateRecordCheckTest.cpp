// The checks a template record passes before it is written, in their order, with their texts;
// a refused record writes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "templates/TemplateCatalogue.h"
#include "templates/TemplateLocation.h"

namespace templates_template_record_check_test {
namespace {

using templates_test::Catalogue;
using templates_test::Record;
using templates_test::Thrown;

// One row for both the insert and the update test: each starts from a record that would be
// accepted, applies the change and compares the text of the exception, which is empty if none was
// thrown.
struct Case {
  const char* what;
  std::function<void(tdb::TemplateRecord&)> change;
  const char* message;  // empty: accepted
};

// Compared as a whole with the thrown text, so the wording here has to follow the wording in the
// checks.
const char* const kLatitude = "latitude must a number between - -90 and 90.";
const char* const kLongitude = "longitude must a number between - -180 and 180.";
// Comparisons of NaN with < or > are false, so a check that only asks whether a value lies outside
// the limits would let it pass. The NaN rows hold the checks to refusing it.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Sets the flag along with the values, since coordinates are checked only when hasLocation is set;
// the last row of the table relies on that.
void Locate(tdb::TemplateRecord& r, double latitude, double longitude) {
  r.hasLocation = true;
  r.location_latitude = latitude;
  r.location_longitude = longitude;
}

const std::vector<Case>& Cases() {
  // Built on the first call and shared by both tests. The changes capture nothing and work on the
  // record they are given, so the rows do not influence each other. The location limits themselves
  // are refused: 90 fails, 89.9999 passes.
  static const std::vector<Case> cases = {
      {"as made", [](auto&) {}, ""},
      {"blank name", [](auto& r) { r.name = " \t \t"; }, "Template with name property not found."},
      {"empty name", [](auto& r) { r.name.clear(); }, "Template with name property not found."},
      {"name after blanks", [](auto& r) { r.name = "\t x "; }, ""},
      {"blank source", [](auto& r) { r.source = "  "; },
       "Template with source property not found."},
      {"blank svg", [](auto& r) { r.templateSvg = " \t"; },
       "Template with templateSvg property not found."},
      {"blank svg before negative time",
       [](auto& r) {
         // Two faults in one record: the message that comes back shows which check runs first. The
         // other rows named "before" work the same way.
         r.templateSvg = "  ";
         r.timeCreated = -1;
       },
       "Template with templateSvg property not found."},
      {"name before source",
       [](auto& r) {
         r.name = "";
         r.source = "";
       },
       "Template with name property not found."},
      {"negative created", [](auto& r) { r.timeCreated = -1; },
       "Template with timeCreated property must not be less than zero."},
      {"negative modified", [](auto& r) { r.timeModified = -1; },
       "Template with timeModified property must not be less than zero."},
      {"created before modified",
       [](auto& r) {
         r.timeCreated = -1;
         r.timeModified = -1;
       },
       "Template with timeCreated property must not be less than zero."},
      {"time zero",
       [](auto& r) {
         // Zero is the lowest time accepted; the rows with -1 show the other side of the limit.
         r.timeCreated = 0;
         r.timeModified = 0;
       },
       ""},
      {"latitude 90", [](auto& r) { Locate(r, 90, 0); }, kLatitude},
      {"latitude -90", [](auto& r) { Locate(r, -90, 0); }, kLatitude},
      {"latitude 89.9999", [](auto& r) { Locate(r, 89.9999, 0); }, ""},
      {"longitude 180", [](auto& r) { Locate(r, 0, 180); }, kLongitude},
      {"longitude -180", [](auto& r) { Locate(r, 0, -180); }, kLongitude},
      {"longitude -179.9999", [](auto& r) { Locate(r, 0, -179.9999); }, ""},
      {"latitude before longitude", [](auto& r) { Locate(r, 91, 181); }, kLatitude},
      {"latitude NaN", [](auto& r) { Locate(r, kNaN, 0); }, kLatitude},
      {"longitude NaN", [](auto& r) { Locate(r, 0, kNaN); }, kLongitude},
      {"bounds ignored without location",
       [](auto& r) {
         r.location_latitude = 95;
         r.location_longitude = 190;
       },
       ""},
  };
  return cases;
}

TEST(TemplateRecordCheck, InsertChecksInOrderAndWritesNothingRefused) {
  Catalogue catalogue;
  auto& db = catalogue.Open();
  int n = 0;
  for (const Case& c : Cases()) {
    // The running number gives each record its own source. Accepted records stay in the database,
    // and with a shared source the count of paths could not grow by one for each.
    auto record = Record("cone", "C:\\T\\cone" + std::to_string(n++) + ".svg");
    c.change(record);
    const std::size_t before = db.getTemplateSourcePaths().size();
    EXPECT_EQ(Thrown([&] { (void)db.insertTemplate(record); }), c.message) << c.what;
    // *c.message is the first character of the text: zero for an accepted row, which must add one
    // path, and nonzero for a refused one, which must add none.
    EXPECT_EQ(db.getTemplateSourcePaths().size(), before + (*c.message ? 0 : 1)) << c.what;
  }
}

TEST(TemplateRecordCheck, UpdateChecksTheIdFirstThenTheSame) {
  Catalogue catalogue;
  auto& db = catalogue.Open();
  const auto ids = catalogue.Insert({Record("cone", "C:\\T\\cone.svg")});
  // Name and source are empty as well, so getting the message about the Id proves that the Id is
  // checked before them. An id never set and a negative one are refused alike.
  auto noId = Record("", "");
  EXPECT_EQ(Thrown([&] { db.updateTemplate(noId); }), "Template with Id property not found.");
  noId.id = -3;
  EXPECT_EQ(Thrown([&] { db.updateTemplate(noId); }), "Template with Id property not found.");
  for (const Case& c : Cases()) {
    auto record = Record("cone", "C:\\T\\cone.svg");
    // The rows all update the one inserted template. Each builds its record afresh, so a change
    // accepted earlier does not carry over.
    record.id = ids[0];
    c.change(record);
    EXPECT_EQ(Thrown([&] { db.updateTemplate(record); }), c.message) << c.what;
  }
}

TEST(TemplateRecordCheck, OffsetRange) {
  std::string message;
  // Here the limits belong to the range, unlike those of latitude and longitude: 100000 passes,
  // while -100000.5 and 100001 fail.
  for (const double ok : {-100000.0, 0.0, 1414.2, 100000.0}) {
    EXPECT_TRUE(tdb::isValidXYOffset(ok, message)) << ok;
    EXPECT_EQ(message, "");
  }
  for (const double bad : {-100000.5, 100001.0, kNaN}) {
    EXPECT_FALSE(tdb::isValidXYOffset(bad, message)) << bad;
    EXPECT_EQ(message, "XYOffset must a number between: -100000 and 100000.");
  }
  // A passing check clears an earlier message.
  EXPECT_TRUE(tdb::isValidLatitude(1, message));
  EXPECT_EQ(message, "");
}

}  // namespace
}  // namespace templates_template_record_check_test
