// Small articulated figures for the tests: line and rectangle parts, joint markers, and an arm
// of three limbs on a primary torso.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/figure/Line.h"
#include "model/shape/CfWrap.h"
#include "shapes/artic/Artic.h"
#include "shapes/linear/LnWrap.h"

namespace artic_test {

inline std::unique_ptr<kShape> Line(SPoint a, SPoint b, const wchar_t* name = L"") {
  auto line = std::make_unique<kLnWrap>(olLn(a, b));
  line->SetProperty(kShape::kPropName, name);
  return line;
}

inline std::unique_ptr<kShape> Rect(SPoint centre, std::int32_t w, std::int32_t h,
                                    const wchar_t* name = L"") {
  auto rect = std::make_unique<kCfWrap>(centre, w, h);
  rect->SetProperty(kShape::kPropName, name);
  return rect;
}

// A joint marker centred on the point.
inline std::unique_ptr<kShape> Marker(SPoint at, const wchar_t* parent, const wchar_t* child) {
  auto marker = std::make_unique<kCfWrap>(at, 20, 20);
  marker->SetProperty(kArtic::kPropArticConn1, parent);
  marker->SetProperty(kArtic::kPropArticConn2, child);
  return marker;
}

// Torso (0, 0)-(0, 1000), the primary part (id 1); upper arm (0, 1000)-(500, 1000) (id 2);
// forearm to (1000, 1000) (id 3); hand to (1100, 1000) (id 4). Joints: shoulder, elbow, wrist
// and the hand's free end, in that order.
inline std::vector<std::unique_ptr<kShape>> ArmShapes() {
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(Line(SPoint(0, 0), SPoint(0, 1000), L"ArticPrimary"));
  shapes.push_back(Marker(SPoint(0, 1000), L"ArticPrimary", L"Upper"));
  shapes.push_back(Line(SPoint(0, 1000), SPoint(500, 1000), L"Upper"));
  shapes.push_back(Marker(SPoint(500, 1000), L"Upper", L"Fore"));
  shapes.push_back(Line(SPoint(500, 1000), SPoint(1000, 1000), L"Fore"));
  shapes.push_back(Marker(SPoint(1000, 1000), L"Fore", L"Hand"));
  shapes.push_back(Line(SPoint(1000, 1000), SPoint(1100, 1000), L"Hand"));
  shapes.push_back(Marker(SPoint(1100, 1000), L"Hand", L""));
  return shapes;
}

inline std::unique_ptr<kArtic> Arm() {
  auto shapes = ArmShapes();
  return std::make_unique<kArtic>(shapes);
}

inline const kLnWrap* DisplayLine(const kArtic& symbol, std::int32_t id) {
  return dynamic_cast<const kLnWrap*>(symbol.DisplayPart(id));
}

inline SPoint StartOf(const kArtic& symbol, std::int32_t id) {
  return DisplayLine(symbol, id)->Outline().Qry_StartPoint();
}

inline SPoint EndOf(const kArtic& symbol, std::int32_t id) {
  return DisplayLine(symbol, id)->Outline().Qry_EndPoint();
}

}  // namespace artic_test
