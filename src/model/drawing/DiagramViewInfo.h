// One saved view of a diagram as the diagram's views JSON (property 1026) records it: its key
// (0 for the default view of the whole diagram), its name and whether it is the primary view.
#pragma once

#include <cstdint>
#include <string>

#include <rapidjson/fwd.h>

struct DiagramViewInfo {
  std::int32_t key = -1;
  std::wstring name;
  bool isPrimary = false;

  // The members "key", "name" and "isPrimary" of a JSON object; the defaults for what it lacks
  // or holds in another type.
  [[nodiscard]] static DiagramViewInfo FromJson(const rapidjson::Value& object);
  // The view of the whole diagram: key 0, primary, the name given.
  [[nodiscard]] static DiagramViewInfo MakeDefault(std::wstring name);
};
