// The writers of the figure-wrapping shapes. kCfWrapWriter serves kCfWrap and every class under
// it without a writer of its own (bitmaps, form items): the shape becomes the crosswalk group,
// a "cluster" group of its figure (role "core") and text, or the bare figure element, then gets
// its shape style. kCfTxtWriter writes a text box, always as a cluster.
//
// The line weight of a shape is its style head's line width, 0 when the head's line colour is
// none. Registered by RegisterClosedShapeWriters (called by RegisterSvgWriters).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plotvane/SvgWriters.h"

class kCfWrap;

namespace plotvane {

class kCfWrapWriter : public kShapeWriter {
 public:
  // Grows the extents by the bound rectangle, then writes the shape in one of its three forms.
  void RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                 LRect& extents) const override;
  // "closedshape".
  [[nodiscard]] std::wstring Qry_SvgType(const kShape& shape) const override;
  // The figure's box (a rectangle's own, else its oriented rectangle) deflated by half the line
  // weight when it is larger than the weight both ways, widened to the minimum width by the
  // style's horizontal alignment; false without a figure or an oriented rectangle.
  bool Qry_TextBox(const kShape& shape, const ksText& style, LRect& box,
                   double& rotation) const override;
  // The base keys, then "/*/" + type name + "/" + the figure's library type name.
  void Qry_MetricKeys(const kShape& shape, std::vector<std::wstring>& keys) const override;
  // Only a crosswalk is lifted above the streets.
  [[nodiscard]] bool Qry_RaiseOverStreets(const kShape& shape) const override;

  // The shape's line weight (0 when its line colour is none).
  [[nodiscard]] static std::uint16_t LineWeight(const kShape& shape);
};

// The text box: "textbox"; a cluster whatever the parent chain; lifted above the streets.
class kCfTxtWriter : public kCfWrapWriter {
 public:
  void RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                 LRect& extents) const override;
  [[nodiscard]] std::wstring Qry_SvgType(const kShape& shape) const override;
  [[nodiscard]] bool Qry_RaiseOverStreets(const kShape& shape) const override;
};

// Registers the writers above for kCfWrap and kCfTxt.
void RegisterClosedShapeWriters(kSvgWriterTable& table);

}  // namespace plotvane
