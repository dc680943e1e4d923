// The field-measurement writers: the triangulation network (`kTriangNet::RenderSvg`) with the
// machine-readable description of its points in the metadata, a group of reference points (each
// `kRefPt::RenderSvg`) and a group of located markers; and the station line
// (`kStationLn::RenderSvg`) with its metadata, core line, zero circle, baseline paths, station
// marks, labels and head arrow. Sizes follow the extents rectangle the layer passes (m, the
// larger of its sides; u = m / 110). Registered by RegisterFmWriters (RegisterSvgWriters).
//
// The writers read the model; the station line's is the exception the conversion asks for: it
// sets the line's fill to none, and on a layer named "Symbol" moves it to the origin with a line
// weight of one inch.
#pragma once

#include <string>

#include "foundation/SPoint.h"
#include "plotvane/SvgWriters.h"

class kRefPt;
class kStationLn;

namespace plotvane {

class kTriangNetWriter : public kShapeWriter {
 public:
  void RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                 LRect& extents) const override;
  [[nodiscard]] std::wstring Qry_SvgType(const kShape& shape) const override;
  [[nodiscard]] int Qry_SvgVersion(const kShape& shape) const override { return 2; }
};

class kRefPtWriter : public kShapeWriter {
 public:
  void RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                 LRect& extents) const override;
};

class kStationLnWriter : public kShapeWriter {
 public:
  void RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                 LRect& extents) const override;
  [[nodiscard]] std::wstring Qry_SvgType(const kShape& shape) const override;
  // True when the line is the last station line of its layer.
  [[nodiscard]] static bool Qry_AlignToGrid(const kStationLn& line,
                                            const kParentResources& parents);
};

// "M" x "," y " L" x "," y " " of the horizontal then the vertical stroke of half length e.
[[nodiscard]] std::wstring CrosshairPath(const SPoint& centre, std::int32_t e);
// A length in metres as logical units of the drawing's scale, rounded (halves toward zero).
[[nodiscard]] std::int32_t MetresToLu(double metres, std::int32_t realUnit, std::int32_t divisor);

void RegisterFmWriters(kSvgWriterTable& table);

}  // namespace plotvane
