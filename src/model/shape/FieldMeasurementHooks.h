// What the model asks of the field-measurement shapes, which live in the shape library above
// it: a shape's measurement point nearest to a position, and the drops of a reference point and
// a station line onto a layer. The shape library installs the answers (RegisterShapeClasses);
// without them (a model used on its own) no point is found and the drops change nothing.
#pragma once

#include <memory>

class SPoint;
class kScale;
class kShape;

struct FieldMeasurementHooks {
  // The shape's measurement point nearest to the position: a station line's station, a
  // triangulation network's located marker, a placed symbol's measured point. False for other
  // shapes and when none is found; found is left alone then.
  bool (*nearestPoint)(const kShape& shape, const SPoint& position, SPoint& found) = nullptr;
  // Whether the shape is a triangulation network.
  bool (*isNetwork)(const kShape& shape) = nullptr;
  // The network takes the reference point (named by its place); false when either is not what
  // it should be (the point is then dropped).
  bool (*addToNetwork)(kShape& network, std::unique_ptr<kShape> point) = nullptr;
  // A new network around the reference point at the scale, its line colour 0xFF0000; null when
  // the shape is no reference point.
  std::unique_ptr<kShape> (*networkAround)(std::unique_ptr<kShape> point,
                                           const kScale& scale) = nullptr;
  // A dropped station line takes the print bits and the increment of the settings; false for
  // other shapes.
  bool (*prepareStationLine)(kShape& shape) = nullptr;

  static FieldMeasurementHooks& Get();

  // The installed answers; false without them.
  [[nodiscard]] static bool NearestPoint(const kShape& shape, const SPoint& position,
                                         SPoint& found);
  [[nodiscard]] static bool IsNetwork(const kShape& shape);
};
