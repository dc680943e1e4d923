// The writers of lines: the line terminator's operations (`lnTerm::RenderSvg`,
// `lnTerm::RenderSvgForShape`, `lnTerm::WriteTerminatorGroup`, free functions here since the
// model's class has no SVG members), the outline wrapper's figure writer and the linear shape's
// writer with its label placement and metric keys.
//
// Writing never changes the shape: the terminator's figures are built on a copy that has the
// terminator's settings, and the label is placed on a copy of the effective text style, so a
// shape written twice gives the same SVG and keeps its stored record.
//
// The callout's writer (CalloutWriter.cpp) is here too: a leader with an arrow and a note.
//
// Registered for olWrap, kLnWrap and kCallout by RegisterLinearWriters (called by
// RegisterSvgWriters).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "plotvane/SvgWriters.h"

class kFigure;
class lnTerm;
class olWrap;
class outlineFigure;

namespace plotvane {

// ---- The line terminator ----

// Flag word 1: a terminator at the start, at the end.
constexpr std::uint32_t kFlagStartTerminator = 0x20000;
constexpr std::uint32_t kFlagStopTerminator = 0x40000;

// `lnTerm::RenderSvg`: with the linear shape's element current, its metadata "terminatorType"
// and, unless that is "none", "terminatorStyle" and "terminatorWidth"; then one group per
// enabled end that has figures ("startTerminator" before "stopTerminator") with the effective
// line colour, the stroke width (a fifth of the effective line width, at least one real inch in
// a diagram) and a solid dash. The shape's element is current again afterwards. The figures are
// built on a copy of the terminator; the terminator itself is not touched.
void RenderSvg(const lnTerm& terminator, SvgWriteContext& context, kParentResources& parents,
               const kShape& shape, bool start, bool stop, const outlineFigure& outline);
// `lnTerm::RenderSvgForShape`: RenderSvg with the ends the shape's flag word 1 enables.
void RenderSvgForShape(const lnTerm& terminator, SvgWriteContext& context,
                       kParentResources& parents, const kShape& shape,
                       const outlineFigure& outline);
// `lnTerm::WriteTerminatorGroup`: one end's "g" (agent "terminator", the role) after the
// current element, holding the figures without their agents; its path has stroke width 0 and
// the bar of kind 2 a third of the effective line width. False, writing nothing, without
// figures; otherwise the group is current.
bool WriteTerminatorGroup(const lnTerm& terminator, SvgWriteContext& context,
                          const std::vector<std::unique_ptr<kFigure>>& figures,
                          kParentResources& parents, std::wstring_view role);

// ---- The outline wrapper ----

// The wrapped figure's writer with the same arguments; nothing without a figure. A wrapper
// writes no offset metadata of its own.
class olWrapWriter : public kFigureWriter {
 public:
  void RenderSvg(const kFigure& figure, SvgWriteContext& context, kParentResources& parents,
                 std::wstring_view role) const override;
  void AppendSvgPathData(const kFigure& figure, std::wstring& path) const override;
  void AppendSvgPathRange(const kFigure& figure, std::wstring& path, double from,
                          double to) const override;
  [[nodiscard]] std::wstring Qry_TypeTag(const kFigure& figure) const override;
};

// ---- The linear shape ----

class kLnWrapWriter : public kShapeWriter {
 public:
  // Grows the extents by the bound rectangle, then writes the bare outline element (a nested
  // shape without text and terminators) or the "axial" group: core, visible core, terminators
  // and label; then the shape style.
  void RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                 LRect& extents) const override;
  // "linearshape".
  [[nodiscard]] std::wstring Qry_SvgType(const kShape& shape) const override;
  // Qry_TextPlacement.
  bool Qry_TextBox(const kShape& shape, const ksText& style, LRect& box,
                   double& rotation) const override;
  // The base keys, then "/*/" + type + "/profile/" + the outline's type tag, and
  // "/*/" + type + "/dimensions" for a dimension line.
  void Qry_MetricKeys(const kShape& shape, std::vector<std::wstring>& keys) const override;

  // `kLnWrap::Qry_TextPlacement`: the label box (y up) and its angle for an effective text
  // style; false without a label text. The box is estimated, not measured: n characters of
  // height h are n x h / 2 wide (padded by 20 and 15 per cent of h with a positive box
  // setting).
  static bool Qry_TextPlacement(const kShape& shape, const ksText& style, LRect& box,
                                double& angle);
  // The label's angle: brought into 0 ... 2 pi by at most four turns (else 0), 0 within half a
  // degree of either end, less pi between a quarter and three quarters of a turn.
  [[nodiscard]] static double LabelAngle(double angle);
};

// ---- The callout ----

// `kCallout::RenderSvg`: the "callout" group (metadata "scalloutType": "box", "underline",
// "bare" or empty for another style) holding the leader's visible core (trimmed at the anchor
// by the arrow length, halved for kind 2; whole when that leaves nothing), its selection core,
// the note rectangle ("calloutRect": the text's label box, its sides fitted to the written
// text's length, turned by the note angle about the leader's end, corners of a quarter of its
// height, the note's fill), the underline along its bottom edge ("calloutUnderline"), the
// text, and the arrow's group; the rectangle's stroke is hidden unless boxed, the underline's
// unless underlined. The note of an empty text is sized for "(new note)". Also the writer of
// the custom-list marker.
class kCalloutWriter : public kShapeWriter {
 public:
  void RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                 LRect& extents) const override;
  // "callout".
  [[nodiscard]] std::wstring Qry_SvgType(const kShape& shape) const override;
  // The bound rectangle united with the effective text's label box around the leader's end,
  // inflated by half the line weight (its corners turned by the note angle about that point).
  [[nodiscard]] LRect Qry_ExtentRect(const kShape& shape, kParentResources& parents) const override;
  // The base keys, then "/*/callout/style/" and the style's name (nothing for another style).
  void Qry_MetricKeys(const kShape& shape, std::vector<std::wstring>& keys) const override;
};

// Registers the writers above for olWrap, kLnWrap and kCallout.
void RegisterLinearWriters(kSvgWriterTable& table);

}  // namespace plotvane
