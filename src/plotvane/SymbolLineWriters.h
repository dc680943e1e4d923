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

// ---- The symbol line ----

// Flag word 1: the symbol line follows a street. Flag word 4: its axis is drawn.
constexpr std::uint32_t kFlagFollowsStreet = 0x4;
constexpr std::uint32_t kFlagDrawAxis = 0x2;
// The property naming the wall the symbol line is aligned to.
constexpr std::uint16_t kPropAlignToWall = 13;

class kLnSymbWriter : public kShapeWriter {
 public:
  // The "symbolLinear" group: the hidden symbol source, the outline ("core", its stroke
  // transparent unless the axis is drawn, shown again when no member grows the extents), the
  // interior or the selection paths, the members' own elements and the label (centred
  // whatever its position code); metadata of source, style, alignment, axis, label position,
  // width and both extents.
  void RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                 LRect& extents) const override;
  // "linearsymbol".
  [[nodiscard]] std::wstring Qry_SvgType(const kShape& shape) const override;
  // 3.
  [[nodiscard]] int Qry_SvgVersion(const kShape& shape) const override;
  // Qry_TextPlacement.
  bool Qry_TextBox(const kShape& shape, const ksText& style, LRect& box,
                   double& rotation) const override;
  // The base keys, "/*/linearsymbol/profile/" + the outline's base figure's class tag, the
  // source-file key; no dimensions key.
  void Qry_MetricKeys(const kShape& shape, std::vector<std::wstring>& keys) const override;

  // The hidden "symbolSource" group (display none): each shape repeater, figure repeater and
  // shadow line among the members as its source definition, on top of the parent chain; other
  // members are left out.
  static void RenderSymbolSourceSvg(kLnSymb& line, SvgWriteContext& context,
                                    kParentResources& parents);
  // With the "core" element current: the interior polygon ("interior") when the line's own
  // style fills and it has one; otherwise the selection paths over the axis extents (a
  // symmetric line without drawn axis widens the core instead and adds one "selectable" path).
  static void RenderAxisSvg(const kLnSymb& line, SvgWriteContext& context,
                            kParentResources& parents);
  // The label box (y up) and its angle: beside the line as a linear shape's, pushed outward
  // past the members under it (found on a copy turned so that the label's side faces up).
  // False without a label text.
  static bool Qry_TextPlacement(const kLnSymb& line, const ksText& style, LRect& box,
                                double& angle);
  // The members' highest top and lowest bottom across a reference line from (0, 0) to
  // (1000, 0), and their difference; 0, leaving both untouched, when no member has an extent.
  static std::int32_t Qry_MemberSpan(const kLnSymb& line, std::int32_t& highest,
                                     std::int32_t& lowest);
};

// ---- The measuring tape ----

// Writes nothing: no element, no metadata, no extent (neither while writing nor in the layer's
// extent that sizes the view box).
class kLnTpWriter : public kShapeWriter {
 public:
  void RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                 LRect& extents) const override;
  // Empty.
  [[nodiscard]] LRect Qry_ExtentRect(const kShape& shape, kParentResources& parents) const override;
  // "measuringtape".
  [[nodiscard]] std::wstring Qry_SvgType(const kShape& shape) const override;
};

// Registers the writers above.
void RegisterSymbolLineWriters(kSvgWriterTable& table);

}  // namespace plotvane
