// The coordinate checks and the metre arithmetic of the template location search.
#pragma once

#include <string>

namespace tdb {

// Half side of the search box in metres (its corners lie 2000 m from the point).
inline constexpr double kLocationHalfSide = 1414.2135623730949;
// Earth radius of the box arithmetic (WGS 84 equatorial radius), metres.
inline constexpr double kEarthRadius = 6378137.0;

// Valid strictly between -90 and 90 (NaN is not); otherwise sets the message.
[[nodiscard]] bool isValidLatitude(double value, std::string& message);
// Valid strictly between -180 and 180 (NaN is not); otherwise sets the message.
[[nodiscard]] bool isValidLongitude(double value, std::string& message);
// Valid from -100000 to 100000 metres; otherwise sets the message.
[[nodiscard]] bool isValidXYOffset(double value, std::string& message);

// A longitude brought into (-180, 180].
[[nodiscard]] double wrapLongitude(double longitude);
// The longitude dx metres east of the point (at the point's latitude), wrapped.
[[nodiscard]] double moveLongitude(double latitude, double longitude, double dx);
// The latitude dy metres north.
[[nodiscard]] double moveLatitude(double latitude, double dy);
// Distance in metres between two points on the WGS 84 ellipsoid (straight through, which for
// the few kilometres of the box equals the geodesic to well under a millimetre).
[[nodiscard]] double locationDistance(double lat0, double lon0, double lat, double lon);

}  // namespace tdb
