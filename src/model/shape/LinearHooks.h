// What the model asks of the linear shape, which lives in the shape library above it. The shape
// library installs the answers (RegisterShapeClasses); until then the callers below answer null
// and log "not available" once each.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/SPoint.h"
#include "model/geom/LRect.h"

class kDrawing;
class kLayer;
class kScale;
class kShape;
class outlineFigure;
class SDC;
namespace fw {
class Object;
}  // namespace fw

struct LinearHooks {
  // A new linear shape that takes over the outline figure.
  std::unique_ptr<kShape> (*fromOutline)(std::unique_ptr<outlineFigure> outline) = nullptr;
  // A new straight linear shape from start to end with a new shape's style.
  std::unique_ptr<kShape> (*line)(const SPoint& start, const SPoint& end) = nullptr;
  // The drawing's default line: from (0, 0) to (base size, 0), its style inheriting the drawing's
  // and the layer's and its text node set up from the text style in effect at the layer.
  std::unique_ptr<kShape> (*defaultLine)(kDrawing& drawing, std::int32_t layerId) = nullptr;
  // The drawing's dimension line for the layer: from (0, 0) to (size unit, 0) with arrow heads
  // at both ends and its length as its label.
  std::unique_ptr<kShape> (*dimensionLine)(kDrawing& drawing, std::int32_t layerId) = nullptr;
  // The callout tool's seed: a callout over the leader from start to end, without text (it
  // shows "(new note)").
  std::unique_ptr<kShape> (*callout)(const SPoint& start, const SPoint& end) = nullptr;
  // A new free stripe that takes over the outline figure as its base.
  std::unique_ptr<kShape> (*stripe)(std::unique_ptr<outlineFigure> outline) = nullptr;
  // The parking tool's seed: a row of parking stalls from start to end with the scale's default
  // stalls and stripe width.
  std::unique_ptr<kShape> (*parkingStalls)(const kScale& scale, const SPoint& start,
                                           const SPoint& end) = nullptr;
  // The measuring tape tool's seed: a tape from start to end, not printed, yellow (white with
  // "SymbolFillWhite").
  std::unique_ptr<kShape> (*measuringTape)(const SPoint& start, const SPoint& end) = nullptr;
  // A measuring tape takes the white line colour; false, changing nothing, for other shapes.
  bool (*whitenTape)(kShape& shape) = nullptr;
  // A structure dimension line drawn from its cached bitmap with XOR (a second draw removes
  // it); other objects are not drawn.
  void (*riraDimLineCached)(fw::Object& line, SDC& dc) = nullptr;
  // The ends of a structure dimension line; false for another object.
  bool (*dimLineEnds)(const fw::Object& line, SPoint& start, SPoint& end) = nullptr;
  // The source dimension line's geometry and label copied into the target (its cache dropped).
  void (*copyDimLine)(fw::Object& target, const fw::Object& source) = nullptr;
  // The symbol line a "Symbol" staging layer stands for: its first linear member marked as the
  // path carries the other members along it. Null when the layer has no such member.
  std::unique_ptr<kShape> (*symbolLine)(const kLayer& layer, const kScale& scale) = nullptr;
  // A custom-list marker labels the rectangle from now on; false, changing nothing, for other
  // shapes.
  bool (*setMarkedRect)(kShape& shape, const LRect& rect) = nullptr;
  // Symbol library: a linear shape's outline becomes the figure; false, changing nothing, for
  // other shapes.
  bool (*setOutline)(kShape& shape, std::unique_ptr<outlineFigure> outline) = nullptr;

  // Counter tops: the outline of a linear shape; null for other shapes.
  const outlineFigure* (*lineOutline)(const kShape& shape) = nullptr;

  static LinearHooks& Get();
  // The outline of a linear shape; null for other shapes, and without the linear shapes.
  [[nodiscard]] static const outlineFigure* LineOutline(const kShape& shape);

  // The installed answers; null (and "not available" in the log, once for each) without them.
  // The outline is dropped then; a null outline gives null.
  [[nodiscard]] static std::unique_ptr<kShape> NewFromOutline(
      std::unique_ptr<outlineFigure> outline);
  [[nodiscard]] static std::unique_ptr<kShape> NewLine(const SPoint& start, const SPoint& end);
  [[nodiscard]] static std::unique_ptr<kShape> NewDefaultLine(kDrawing& drawing,
                                                              std::int32_t layerId);
  [[nodiscard]] static std::unique_ptr<kShape> NewDimensionLine(kDrawing& drawing,
                                                                std::int32_t layerId);
  [[nodiscard]] static std::unique_ptr<kShape> NewCallout(const SPoint& start, const SPoint& end);
  [[nodiscard]] static std::unique_ptr<kShape> NewStripe(std::unique_ptr<outlineFigure> outline);
  [[nodiscard]] static std::unique_ptr<kShape> NewParkingStalls(const kScale& scale,
                                                                const SPoint& start,
                                                                const SPoint& end);
  [[nodiscard]] static std::unique_ptr<kShape> NewMeasuringTape(const SPoint& start,
                                                                const SPoint& end);
  // Without the hook no shape is a tape (nothing logged: every placed symbol asks).
  static bool WhitenTape(kShape& shape);
  // Without the hooks no shape is linear.
  static bool SetOutline(kShape& shape, std::unique_ptr<outlineFigure> outline);
  [[nodiscard]] static std::unique_ptr<kShape> NewSymbolLine(const kLayer& layer,
                                                             const kScale& scale);
  // Without the hooks nothing is drawn or copied, and no line has ends.
  static void RiraDimLineCached(fw::Object& line, SDC& dc);
  [[nodiscard]] static bool DimLineEnds(const fw::Object& line, SPoint& start, SPoint& end);
  static void CopyDimLine(fw::Object& target, const fw::Object& source);
};
