// The location search of the template catalogue: the templates in a square box around a point,
// nearest first.
#include <SQLiteCpp/Exception.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "templates/StatementUse.h"
#include "templates/TemplateDatabaseSqlite.h"
#include "templates/TemplateLocation.h"
#include "templates/TemplateText.h"

namespace tdb {
namespace {

constexpr std::int32_t kLocationRowLimit = 10000;
constexpr double kRadiansPerDegree = 0.017453292519943295;
static_assert(kLocationHalfSide <= 100000, "the box offsets must pass isValidXYOffset");

struct LongitudeRange {
  double min, max;
};

// The box's longitude ranges: one, two when it crosses the 180th meridian, or all longitudes
// when it reaches a pole (where the box's east-west extent no longer means anything).
std::vector<LongitudeRange> LongitudeRanges(double latitude, double longitude, bool reachesPole) {
  const double halfSpan = kLocationHalfSide /
                          (kEarthRadius * std::cos(latitude * kRadiansPerDegree)) /
                          kRadiansPerDegree;
  if (reachesPole || !(halfSpan < 180)) return {{-180, 180}};
  const double west = moveLongitude(latitude, longitude, -kLocationHalfSide);
  const double east = moveLongitude(latitude, longitude, kLocationHalfSide);
  if (west <= east) return {{west, east}};
  return {{west, 180}, {-180, east}};
}

// The distance order's view of a record: a location outside the ranges counts as (0, 0).
double Distance(const TemplateRecord& record, double latitude, double longitude) {
  std::string message;
  double lat = record.location_latitude;
  double lon = record.location_longitude;
  if (!isValidLatitude(lat, message) || !isValidLongitude(lon, message)) lat = lon = 0;
  return locationDistance(latitude, longitude, lat, lon);
}

}  // namespace

std::vector<TemplateRecord> CTemplateDatabaseSqlite::findTemplatesByLocation(double latitude,
                                                                             double longitude) {
  checkOpen();
  std::string message;
  if (!isValidLatitude(latitude, message) || !isValidLongitude(longitude, message)) {
    throw std::runtime_error(message);
  }
  // A box that reaches a pole is cut there.
  const double south = moveLatitude(latitude, -kLocationHalfSide);
  const double north = moveLatitude(latitude, kLocationHalfSide);
  const bool reachesPole = south <= -90 || north >= 90;
  const double minLatitude = std::max(south, -90.0);
  const double maxLatitude = std::min(north, 90.0);

  std::vector<TemplateRecord> records;
  try {
    SQLite::Statement& st = statement("getTemplatesByLocation");
    for (const LongitudeRange& range : LongitudeRanges(latitude, longitude, reachesPole)) {
      const std::int32_t left = kLocationRowLimit - static_cast<std::int32_t>(records.size());
      if (left <= 0) break;
      const StatementUse use(st);
      st.bind("$rowLimit", left);
      st.bind("$locale", m_locale);
      st.bind("$minLatitude", minLatitude);
      st.bind("$maxLatitude", maxLatitude);
      st.bind("$minLongitude", range.min);
      st.bind("$maxLongitude", range.max);
      std::vector<TemplateRecord> found = readTemplateRows(st);
      std::move(found.begin(), found.end(), std::back_inserter(records));
    }
  } catch (const SQLite::Exception& e) {
    throw std::runtime_error(
        formatSqliteError(e, "tdb::CTemplateDatabaseSqlite::findTemplatesByLocation"));
  }

  std::vector<std::pair<double, std::size_t>> order;
  order.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    order.emplace_back(Distance(records[i], latitude, longitude), i);
  }
  std::sort(order.begin(), order.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<TemplateRecord> sorted;
  sorted.reserve(records.size());
  for (const auto& entry : order) sorted.push_back(std::move(records[entry.second]));
  return sorted;
}

}  // namespace tdb
