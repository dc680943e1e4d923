// One entry of the template catalogue as the database stores it. Texts are UTF-8. A record with
// an empty source stands for no row; its other fields then mean nothing.
#pragma once

#include <cstdint>
#include <string>

namespace tdb {

struct TemplateRecord {
  std::int64_t id = 0;  // the row id; 0 before the record is stored
  std::string locale;   // for the callers: rows always take the database's locale
  std::string groupName;
  std::string name;
  std::string description;        // stored as NULL when empty
  std::string keywords;           // stored as NULL when empty
  std::string source;             // the template file's path, the key to the file
  bool hasLocation = false;       // the three location fields are set
  double location_latitude = 0;   // degrees
  double location_longitude = 0;  // degrees
  std::string location_description;
  std::string templateSvg;  // kept in its own table; searches and listings leave it empty
  std::int64_t timeModified = 0;
  std::int64_t timeCreated = 0;
};

}  // namespace tdb
