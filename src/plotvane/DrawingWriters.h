// The drawing side of a conversion: the prepare pass that brings a legacy drawing into the
// layer arrangement the writers expect, the write pass (root writer, one group per layer,
// then the unit post-pass), the drawing's render extent and text-height fix, and the layer
// writers. Lengths are the model's logical units, y upward, until the post-pass converts them.
//
// Calling order of a conversion: the drawing is loaded and added to its workbook; a payload
// with the document and the workbook goes to PrepareSvgRender; a kParentResources with
// document, workbook and drawing and an empty XML document with the options form the writer
// context of RenderSvgDocument; the document's text is the SVG. The passes store nothing back
// into the legacy file and report nothing: a missing layer skips the steps that name it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "plotvane/SvgWriteContext.h"
#include "plotvane/SvgWriters.h"

class kBroadcastResources;
class kDrawing;
class kLayer;
struct kParentResources;

namespace plotvane {

// ---- Prepare pass ----

// The standard scale, the "Streets" (and for scene kind 3 "Map") layer, map members under the
// streets, field measurements gathered, "Labels" merged into "Symbols", "Person" or "Vehicle"
// taking the name "Symbols", then "SVG_PRECONVERT_PREPARE" through the drawing. May set the
// option "ensureMinStrokeWidth" to "false" (scene kind 2).
void PrepareSvgRender(kDrawing& drawing, kBroadcastResources& payload, SvgOptions& options);

// ---- Write pass ----

// RenderSvgRoot, then the unit post-pass over the context's document (factor 1/63.5).
void RenderSvgDocument(kDrawing& drawing, SvgWriteContext& context, kParentResources& parents);
// The "svg" root with its view box and margin, the metadata (converter version, template
// description), the outer group and the viewport group with the drawing's presentation
// attributes, and one group per layer. The context's document is empty on entry; its position
// is on "svg" on return.
void RenderSvgRoot(kDrawing& drawing, SvgWriteContext& context, kParentResources& parents);
// "Thumbnail" alone when the drawing also has "Symbol" and the thumbnail has members; else the
// union of the layers' extents ("Field Measurements" only while the union is empty). All four
// 0 when nothing counts. parents.layer is set to each layer while it answers and cleared after.
[[nodiscard]] LRect Qry_RenderExtent(kDrawing& drawing, kParentResources& parents);
// "DGM_FIX_TEXT_HEIGHT" through the drawing with the logical units per twip of the extent
// fitted into the 6.5 by 6.5 inch page box ("%.4f").
void FixTextHeights(kDrawing& drawing, kParentResources& parents, const LRect& extent);

struct IntSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
};
// The size scaled into the box keeping its proportions (halves toward zero); the box itself
// when the size or a result is not positive.
[[nodiscard]] IntSize FitSizeToBox(IntSize size, IntSize box);

// ---- The drawing's layer operations ----

// A new layer of that name at the front (a street layer for "Streets" once that class exists);
// it inherits the drawing's style and takes the next free id.
kLayer* AddLayerAtFront(kDrawing& drawing, const std::wstring& name);
// Removes and deletes the first layer of that name; 1 when there was one, else 0.
int DeleteLayerByName(kDrawing& drawing, std::wstring_view name);

// ---- Layers ----

// The layer's group: written name and agent by the layer's name ("Drag Image" and an empty
// written name write nothing), "display" "none" for the measurements and for a "Symbol" layer
// whose drawing has a "Thumbnail" with members, the "slayer" metadata, the layer's style, then
// its members inside. The group is added as the next sibling at the current position and stays
// current.
void RenderSvgGroup(kLayer& layer, SvgWriteContext& context, kParentResources& parents,
                    LRect& extents);
// The layer writer's RenderChildrenSvg.
void RenderChildrenSvg(kLayer& layer, SvgWriteContext& context, kParentResources& parents,
                       LRect& extents, bool withStreets);
// The other layer's station lines, then its triangulation networks, appended to the layer
// (each inherits the layer's style and takes a new id).
void MoveMeasurementShapesFrom(kLayer& layer, kLayer& other);

// kLayer (and every layer class without a writer of its own): writes nothing through
// RenderSvg; "layer"; version 2; its extent is the union of its members'.
class kLayerWriter : public kShapeWriter {
 public:
  void RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                 LRect& extents) const override;
  [[nodiscard]] std::wstring Qry_SvgType(const kShape& shape) const override;
  [[nodiscard]] int Qry_SvgVersion(const kShape& shape) const override;
  [[nodiscard]] LRect Qry_ExtentRect(const kShape& shape, kParentResources& parents) const override;
  // Pushes a chain entry, writes every member in order (streets skipped unless withStreets)
  // with the member as the chain's top, pops the entry.
  virtual void RenderChildrenSvg(kLayer& layer, SvgWriteContext& context, kParentResources& parents,
                                 LRect& extents, bool withStreets) const;
};

// kDrawing: "drawing"; its extent is Qry_RenderExtent.
class kDrawingWriter : public kShapeWriter {
 public:
  [[nodiscard]] std::wstring Qry_SvgType(const kShape& shape) const override;
  [[nodiscard]] LRect Qry_ExtentRect(const kShape& shape, kParentResources& parents) const override;
};

// Registers kLayerWriter for kLayer and kDrawingWriter for kDrawing.
void RegisterDrawingWriters(kSvgWriterTable& table);

}  // namespace plotvane
