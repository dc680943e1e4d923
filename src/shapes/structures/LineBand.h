// The pieces a thick straight line of the line network shares, whatever its container: walls
// (a structure's) and the network lines of form layouts and circuits. A band is a segment drawn
// as wide as its style's line weight; the line keeps two segments, the one edits change and the
// one the join pass derived from it.
//
// Stored forms written here: the flag word's presence byte (1 and the 32-bit word when the word
// is not 0, else 0); the segment pair's equality byte (1 when both segments are equal), the first
// segment, the second only when the equality byte is 0.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/SPoint.h"
#include "model/geom/LRect.h"

namespace fw {
class Archive;
}
class kMatrix;
class kShape;
class kStyle;
class olLn;
class SDC;

namespace line_band {

// The style's line weight, 0 while the style draws no line.
[[nodiscard]] int WidthOf(const kStyle& style);

// The flag word with its presence byte. A load with `present` false reads nothing (a record
// older than the byte) and leaves the word 0.
void SerializeFlagWord(fw::Archive& archive, std::uint32_t& flags, bool present = true);

// The segment pair: the equality byte, the first segment, the second unless equal. A load of an
// equal pair copies the first into the second.
void SerializeSegments(fw::Archive& archive, olLn& first, olLn& second);

// Both segments changed alike.
void Transform(olLn& first, olLn& second, const kMatrix& matrix);
void Scale(olLn& first, olLn& second, double factor);
void Offset(olLn& first, olLn& second, std::int32_t dx, std::int32_t dy);
void RotateAbout(olLn& first, olLn& second, double radians, const SPoint& pivot);

// The smallest rectangle holding the four corners.
[[nodiscard]] LRect BoundsOf(const std::array<SPoint, 4>& corners);

// The point lies on the segment within the tolerance, or within the half width and one unit.
[[nodiscard]] bool HitsBand(const olLn& segment, const SPoint& point, double tolerance, int half);
// The distance from the point to the segment less the half width, at least 0.
[[nodiscard]] double DistanceToBand(const olLn& segment, const SPoint& point, int half);

// A property of the shape read as a length.
using PropertyLength = double (*)(const kShape& shape, std::uint16_t id);
// The side's ends moved away from each other by the lengths of the two properties (an empty
// property leaves its end).
void LengthenSide(SPoint& start, SPoint& end, const kShape& shape, std::uint16_t startId,
                  std::uint16_t endId, PropertyLength length);

// The press on one of the segment's end handles (the shape's handle cache, built for the context
// when missing): the shape's drag tracker for the start or end kind, with the handle's index and
// angle; 1 when one was grabbed, else 0.
int GrabEndHandle(kShape& shape, const olLn& segment, const SPoint& point, SDC* dc, int startKind,
                  int endKind);

// An element's stretch along its line under a transform: the length becomes the distance between
// the transformed ends of a span of that length (rounded) from the origin on the x axis; the
// segment copy is transformed.
void TransformStretch(const kMatrix& matrix, double& length, olLn& segment);
// The length and the segment copy scaled.
void ScaleStretch(double factor, double& length, olLn& segment);

}  // namespace line_band
