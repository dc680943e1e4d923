// The member collection of a form layout: its lines and tags in one ordered list, with the
// selection and the focus of every shape manager. A tag names its line by the line's id here.
// The network operations are the line network's form-layout kind (structures/LineNetwork.h).
//
// Stored form: its own byte 1, then the shape manager's record (members with their classes, the
// last id).
#pragma once

#include <cstdint>
#include <vector>

#include "model/coll/ShapeManager.h"
#include "model/geom/LRect.h"

class SDC;
class flElement;
class flLine;
class kFormLayout;
class kStyle;
class olLn;

class feColl : public kShapeManager {
 public:
  static constexpr int kSchema = 1;

  feColl();
  ~feColl() override;

  void SerializeMembers(fw::Archive& archive) override;

  // The lines in list order.
  void CollectLines(std::vector<flLine*>& out) const;
  // Lines whose defined start and end y (x) are equal, by start y (x) ascending, stable.
  void CollectHorizontalLines(std::vector<flLine*>& out) const;
  void CollectVerticalLines(std::vector<flLine*>& out) const;
  // Every element in list order.
  void CollectElements(std::vector<flElement*>& out) const;
  // The elements holding the line id, by position ascending (stable).
  void ElementsOfLine(std::int32_t lineId, std::vector<flElement*>& out) const;
  // The line with the id, or null.
  [[nodiscard]] flLine* FindLine(std::int32_t id) const;

  // Effective segments reset, junction bits recomputed, every element re-attached.
  void MarkJunctions();
  // The lines that ended on the moved line's old defined segment follow it; their tags keep
  // their distance from the end that stayed.
  void FollowMovedLine(flLine& line, const olLn& oldSegment);
  void InheritStyleAll(const kStyle* style);
  // The union of the lines' outline rects; all zero without lines.
  [[nodiscard]] LRect NetworkExtent() const;
  // Each line drawn as its visible pieces in its style, then every element.
  void RiraNetwork(SDC& dc, const kFormLayout& layout);
};
