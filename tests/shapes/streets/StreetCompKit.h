// Streets of components for the collection tests: a cross-section written as parts (stripes,
// lanes, shoulders, dividers) laid along y = offset over x = 0 .. 1000, from the left edge (the
// largest y) to the right, and a compact description of a collection to compare against.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "model/figure/Line.h"
#include "shapes/streets/SCInt.h"
#include "shapes/streets/SCName.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/StComp.h"
#include "shapes/streets/StCompColl.h"

namespace street_comp_test {

constexpr std::int32_t kStreetLength = 1000;

struct Part {
  // 'S' stripe, 'L' travel lane, 'B' bike lane, 'H' shoulder, 'D' divider.
  char kind;
  std::int32_t width = 0;
  // The divider's kind.
  int dividerKind = 0;
};

inline Part Stripe() { return {'S'}; }
inline Part Lane(std::int32_t width = 120) { return {'L', width}; }
inline Part Bike(std::int32_t width = 50) { return {'B', width}; }
inline Part Shoulder(std::int32_t width = 40) { return {'H', width}; }
inline Part Divider(int kind, std::int32_t width = 60) { return {'D', width, kind}; }

template <typename Region>
std::unique_ptr<Region> Along(std::unique_ptr<Region> region, std::int32_t y) {
  region->Qry_Outline().SetFigure(std::make_unique<olLn>(SPoint(0, y), SPoint(kStreetLength, y)));
  return region;
}

// Appends the parts, the first at half the total width above y = 0.
inline void Lay(kStCompColl& coll, std::initializer_list<Part> parts) {
  std::int32_t total = 0;
  for (const Part& part : parts) total += part.width;
  std::int32_t edge = total / 2;
  for (const Part& part : parts) {
    const std::int32_t centre = edge - part.width / 2;
    switch (part.kind) {
      case 'S':
        coll.Append(std::make_unique<kSCStrp>(SPoint(0, edge), SPoint(kStreetLength, edge)));
        break;
      case 'L':
      case 'B':
        coll.Append(Along(std::make_unique<kSCLane>(part.width, part.kind == 'B'), centre));
        break;
      case 'H':
        coll.Append(Along(std::make_unique<kSCShldr>(part.width), centre));
        break;
      case 'D':
        coll.Append(
            Along(std::make_unique<kSCDiv>(part.width, static_cast<std::uint8_t>(part.dividerKind)),
                  centre));
        break;
      default:
        break;
    }
    edge -= part.width;
  }
}

// Lays the members out again from their widths, as the street would after an edit.
inline void Relayout(kStCompColl& coll) {
  const std::int32_t total = coll.Qry_TotalWidth();
  std::int32_t edge = total / 2;
  for (const auto& member : coll.Members()) {
    if (auto* stripe = dynamic_cast<kSCStrp*>(member.get())) {
      stripe->MainLine().SetFigure(
          std::make_unique<olLn>(SPoint(0, edge), SPoint(kStreetLength, edge)));
    } else if (auto* region = dynamic_cast<kSCRgn*>(member.get())) {
      const std::int32_t y = edge - region->Qry_Width() / 2;
      region->Qry_Outline().SetFigure(
          std::make_unique<olLn>(SPoint(0, y), SPoint(kStreetLength, y)));
      edge -= region->Qry_Width();
    }
  }
}

// "S1 L S2 D3 B H N I": stripes with their main line's first pattern kind, lanes, bike lanes,
// shoulders, dividers with their kind, name labels and crossing areas.
inline std::string Describe(const kStCompColl& coll) {
  std::string out;
  for (const auto& member : coll.Members()) {
    if (!out.empty()) out += ' ';
    if (const auto* stripe = dynamic_cast<const kSCStrp*>(member.get())) {
      const kSPArray& patterns = stripe->MainLine().Qry_Patterns();
      out += "S" + (patterns.Empty() ? std::string("-") : std::to_string(patterns.At(0).pattern));
    } else if (const auto* lane = dynamic_cast<const kSCLane*>(member.get())) {
      out += lane->Qry_IsBikeLane() ? "B" : "L";
    } else if (dynamic_cast<const kSCShldr*>(member.get()) != nullptr) {
      out += "H";
    } else if (const auto* divider = dynamic_cast<const kSCDiv*>(member.get())) {
      out += "D" + std::to_string(divider->Qry_DividerKind());
    } else if (dynamic_cast<const kSCName*>(member.get()) != nullptr) {
      out += "N";
    } else if (dynamic_cast<const kSCInt*>(member.get()) != nullptr) {
      out += "I";
    } else {
      out += "?";
    }
  }
  return out;
}

// The member at the index.
template <typename T = kShape>
T* MemberAt(const kStCompColl& coll, std::size_t index) {
  return dynamic_cast<T*>(coll.Members()[index].get());
}

}  // namespace street_comp_test
