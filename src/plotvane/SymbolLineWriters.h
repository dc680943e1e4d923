// The writers of symbol lines and their members: the figure and shape repeaters
// (kMultiFigWrap, kMultiShapeWrap) with the source definitions a symbol line hides in its SVG so
// that the editor can rebuild the repetition, the shadow line (kLnShadow), the symbol line
// (kLnSymb) with its label placement and member span, and the measuring tape (kLnTp), which
// writes nothing.
//
// Writing never changes the shapes: the label is placed on a copy of the symbol line and the
// member span on clones of the members' sources.
//
// Registered for kMultiFigWrap, kMultiShapeWrap, kLnShadow, kLnSymb and kLnTp by
// RegisterSymbolLineWriters (called by RegisterSvgWriters).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plotvane/SvgWriters.h"

class kLnShadow;
class kLnSymb;
class kMultiFigWrap;
class kMultiShapeWrap;

namespace plotvane {

// Flag word 1: a repeater or a shadow fills up to its boundary.
constexpr std::uint32_t kFlagFillBoundary = 0x2000000;

// The repeat rule of a source definition by the wrapper's repeat value: "repeatOffset" for a
// positive value, "repeatRule" "once" (0), "terminatorBoth" (-1) or "terminatorOne" (-2);
// nothing for any other value. On the current element's metadata.
void WriteRepeatRule(SvgWriteContext& context, std::int32_t repeat);

// ---- The figure repeater ----

class kMultiFigWrapWriter : public kShapeWriter {
 public:
  // Grows the extents by the bound rect; one "path" (role "repeat", "fill-rule" "nonzero", the
  // shape style; "fill" "none" over an outline source figure) of every placed figure's path
  // data, blanks collapsed and trimmed. Nothing, not even the style, when that data is blank.
  void RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                 LRect& extents) const override;
  // "multifigure".
  [[nodiscard]] std::wstring Qry_SvgType(const kShape& shape) const override;

  // The source definition: a "g" (role "multiFigWrapper") with "nversion" 1, "bfillBoundary",
  // the repeat rule, "ndistFromStart" and "nnormalOffset", holding the source figure's element
  // with the wrapper's style. A wrapper without a source figure (read from a record that holds
  // none) writes nothing.
  static void RenderSvgAsLineMember(const kMultiFigWrap& wrapper, SvgWriteContext& context,
                                    kParentResources& parents);
};

// ---- The shape repeater ----

class kMultiShapeWrapWriter : public kShapeWriter {
 public:
  // A "g" (role "msw") with the shape style, holding the placed shapes, also when there are
  // none; only the placed shapes grow the extents.
  void RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                 LRect& extents) const override;
  // "multishape".
  [[nodiscard]] std::wstring Qry_SvgType(const kShape& shape) const override;

  // The source definition: a "g" (role "multiShapeWrapper") with "nversion" 1, the repeat rule,
  // "ndistFromStart" and "nnormalOffset" (no fill flag), holding the source shape written on
  // top of the parent chain (growing the extents). A wrapper without a source shape writes
  // nothing.
  static void RenderSvgAsLineMember(const kMultiShapeWrap& wrapper, SvgWriteContext& context,
                                    kParentResources& parents, LRect& extents);
};

// ---- The shadow line ----

class kLnShadowWriter : public kShapeWriter {
 public:
  // Grows the extents by the bound rect; the outline's element (role "shadow") with the shape
  // style. No group.
  void RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                 LRect& extents) const override;
  // "linearshadow".
  [[nodiscard]] std::wstring Qry_SvgType(const kShape& shape) const override;

  // A shadow member of a symbol source: a "g" (role "shadowWrapper") with "nversion" 1,
  // "bfillBoundary", "ndistFromStart" and "nnormalOffset", holding the outline's element (role
  // "shadow") with the shadow's style.
  static void RenderShadowWrapperSvg(const kLnShadow& shadow, SvgWriteContext& context,
                                     kParentResources& parents);
};

// Registers the writers above.
void RegisterSymbolLineWriters(kSvgWriterTable& table);

}  // namespace plotvane
