// The plain SVG writer of the legacy model: the XML document whose current position the shapes
// and figures write at, the parent resources they pass down unchanged, and the write flag (every
// writer does nothing while it is false). Adding an element puts it after the current one at the
// current level and makes it current; attributes go on the current element.
//
// Coordinates are the model's logical units as "%d"; rotations are degrees with six decimals;
// colours are "#RRGGBB" of the effective RGB value, "none" for none and nothing when unset.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/SPoint.h"
#include "model/ModelForward.h"

namespace fw {
class XmlDocument;
}

class viColor;

class SvgWriter {
 public:
  SvgWriter(fw::XmlDocument& document, kParentResources* resources, bool write)
      : document_(document), resources_(resources), write_(write) {}

  [[nodiscard]] fw::XmlDocument& Document() const { return document_; }
  [[nodiscard]] kParentResources* Resources() const { return resources_; }
  [[nodiscard]] bool Writes() const { return write_; }

  // Adds the element after the current one; false while not writing.
  bool Add(std::wstring_view name);
  void Attrib(std::wstring_view name, std::wstring_view value);
  void Attrib(std::wstring_view name, std::int32_t value);
  bool Into();
  bool OutOf();

 private:
  fw::XmlDocument& document_;
  kParentResources* resources_;
  bool write_;
};

// "%f" of the radians in degrees; exactly 360 is written as 0.
[[nodiscard]] std::wstring SvgDegrees(double radians);
// "#RRGGBB" of the effective RGB value, "none" for none, empty for an unset colour.
[[nodiscard]] std::wstring SvgColorText(const viColor& color);
// "%d,%d" of the point.
[[nodiscard]] std::wstring SvgPointText(const SPoint& point);

// The stroke and fill attributes of the current element from the shape's style chain.
void SvgWriteStyle(SvgWriter& writer, const kShape& shape);
// A "text" element for the first line of the shape's label, after the current element.
void SvgWriteText(SvgWriter& writer, const kShape& shape);
