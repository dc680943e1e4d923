// Coordinate checks, moving a point by metres and the distance order of the location search.
#include "templates/TemplateLocation.h"

#include <cmath>

namespace tdb {
namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

// WGS 84: equatorial radius and first eccentricity squared.
constexpr double kWgs84A = 6378137.0;
constexpr double kWgs84E2 = 6.69437999014e-3;

std::string RangeMessage(const char* what, int bound) {
  const std::string b = std::to_string(bound);
  return std::string(what) + " must a number between - -" + b + " and " + b + ".";
}

// Earth-centred metres: x points to latitude 0, longitude 0, y to longitude 90 on the equator, z
// to the north pole.
struct Ecef {
  double x, y, z;
};

// Takes degrees, at height zero. The factor (1 - kWgs84E2) flattens z towards the poles; (0, 0)
// gives (6378137, 0, 0).
Ecef ToEcef(double lat, double lon) {
  const double phi = lat * kRadiansPerDegree;
  const double lambda = lon * kRadiansPerDegree;
  const double s = std::sin(phi);
  const double n = kWgs84A / std::sqrt(1 - kWgs84E2 * s * s);
  return {n * std::cos(phi) * std::cos(lambda), n * std::cos(phi) * std::sin(lambda),
          n * (1 - kWgs84E2) * s};
}

}  // namespace

// The message is cleared first, so a string reused across checks is empty after a pass.
bool isValidLatitude(double value, std::string& message) {
  message.clear();
  if (value > -90 && value < 90) return true;
  message = RangeMessage("latitude", 90);
  return false;
}

bool isValidLongitude(double value, std::string& message) {
  message.clear();
  if (value > -180 && value < 180) return true;
  message = RangeMessage("longitude", 180);
  return false;
}

bool isValidXYOffset(double value, std::string& message) {
  message.clear();
  if (value >= -100000 && value <= 100000) return true;
  message = "XYOffset must a number between: -100000 and 100000.";
  return false;
}

double wrapLongitude(double longitude) {
  // The inner fmod keeps the sign, hence the added 360: -190 becomes 170, while 190 stays 190
  // until the next line makes it -170.
  double lon = std::fmod(std::fmod(longitude, 360.0) + 360.0, 360.0);
  if (lon > 180) lon -= 360;
  return lon;
}

// The same distance spans more degrees away from the equator: 1000 m is about 0.009 degrees at
// latitude 0 and 0.018 at 60.
double moveLongitude(double latitude, double longitude, double dx) {
  return wrapLongitude(longitude + dx / (kEarthRadius * std::cos(latitude * kRadiansPerDegree)) /
                                       kRadiansPerDegree);
}

// The result is not cut at the poles: 89.99 moved by 1414 m passes 90, and findTemplatesByLocation
// relies on seeing that.
double moveLatitude(double latitude, double dy) {
  return latitude + dy / kEarthRadius / kRadiansPerDegree;
}

double locationDistance(double lat0, double lon0, double lat, double lon) {
  const Ecef a = ToEcef(lat0, lon0);
  const Ecef b = ToEcef(lat, lon);
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  const double dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace tdb
