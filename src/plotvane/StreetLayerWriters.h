// The street layer as the library prepares and writes it.
//
// Preparation (called by the prepare pass, with the library's conversion context current):
//  - ApplyTravelLaneWidth: with the layer's flag word 3 bit 0x1 set, the bit is cleared and every
//    street takes "10 ft" as its lane width (nothing when that reads as 0).
//  - BuildCurbReturns: the streets are sorted by property 5901 into paved (any code but 20 and
//    30), gravel (20) and dirt (30); each group, in that order, gets its curb returns (paved
//    with "5 ft", gravel and dirt with "2.5 ft", 50 when a text does not read) and then every
//    street of the group its break lines; curb returns whose streets or borders are gone are
//    removed; with a gravel or dirt street present, every paved street without a fill colour
//    gets solid white; a street layer then refreshes its curb returns from their streets. No
//    setting is read.
//
// Writing (kStrtLayerWriter): the members as a plain layer, then, with streets, the surfaces of
// the crossings: the break lines of the streets (paved group first, then gravel, then dirt, each
// street's in axis order; only those with both ids, and none that runs from a corner across to
// the other edge, whose id there is the edge stripe's) are chained into closed
// outlines of at least three lines, curb return to break line to curb return; each outline is
// one "path" ("trv-role" "isectFill") appended after the last path of the layer's surface group
// of its first curb return's kind (saved position "streetsurface" + kind + layer name), not
// written when the layer has no such group. Every curb return whose id no written outline used
// then writes its own surface piece. The layer and its streets are not changed.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "plotvane/DrawingWriters.h"
#include "shapes/streets/BrkLn.h"

class kLayer;
struct kParentResources;
class kScale;

namespace plotvane {

class SvgWriteContext;

// The street layer's fixed lengths and their fallbacks in logical units.
inline constexpr std::wstring_view kStreetLayerLineWidth = L".1 in";
inline constexpr std::int32_t kStreetLayerLineWidthFallback = 5;
inline constexpr std::wstring_view kTravelLaneWidth = L"10 ft";
inline constexpr std::wstring_view kPavedReturnSetback = L"5 ft";
inline constexpr std::wstring_view kUnpavedReturnSetback = L"2.5 ft";
inline constexpr std::int32_t kReturnSetbackFallback = 50;

// The text read through the scale with the library's units; the fallback when it does not read.
[[nodiscard]] std::int32_t FixedLength(const kScale& scale, std::wstring_view text,
                                       std::int32_t fallback);

// A street layer of the name: no members, the ".1 in" line weight (5 when it does not read).
[[nodiscard]] std::unique_ptr<kLayer> NewStreetLayer(const std::wstring& name, const kScale& scale);
void ApplyTravelLaneWidth(kLayer& layer, const kScale& scale);
void BuildCurbReturns(kLayer& layer, const kScale& scale,
                      const std::map<std::wstring, std::wstring>& options);

// The layer's break lines in the order above (all of them, with or without ids).
[[nodiscard]] std::vector<kBrkLn> Qry_LayerBreakLines(const kLayer& layer);

class kStrtLayerWriter : public kLayerWriter {
 public:
  // As a plain layer; then, with streets, RenderStreetSurfaces.
  void RenderChildrenSvg(kLayer& layer, SvgWriteContext& context, kParentResources& parents,
                         LRect& extents, bool withStreets) const override;

  // The crossing surfaces and the unused curb returns' pieces (above).
  static void RenderStreetSurfaces(kLayer& layer, SvgWriteContext& context,
                                   kParentResources& parents);
  // One outline from the first line of the list: its lines (indices into the list) and path
  // data ending in " Z"; false (both emptied) when it does not close with at least three lines.
  static bool ChainIntersectionOutline(const kLayer& layer, const std::vector<kBrkLn>& lines,
                                       kParentResources& parents, std::vector<std::size_t>& used,
                                       std::wstring& path);
  // The surface path after the saved surface position of the kind in the layer's group, with
  // "fill" #6699FF under "intersectionDebug"; false (nothing written) without that position or
  // with an empty name or path.
  static bool RenderIntersectionSurfaces(const std::wstring& surface, const std::wstring& path,
                                         SvgWriteContext& context, kParentResources& parents);
};

// kStrtLayerWriter for kStrtLayer.
void RegisterStreetLayerWriter(kSvgWriterTable& table);

}  // namespace plotvane
