// The writers of road markings: the stripe outline (`olStrp`: its visible pieces as one path,
// its axis, its "patterns" list and the handle items at its pattern boundaries), the free
// stripe (`kFrStrp::RenderSvg`) and the parking-stall row (`kLnParking::RenderSvg` with its tee
// separators).
//
// The stripe's pieces are the model's sections (patterns cut at the breaks); a stripe written
// without patterns first gains the model's default pattern, and one without sections has them
// derived, as its drawing does. The irregular pattern's jitter comes from the model's seeded
// generator (RoughenRandom), seeded with 1 for every piece, so a stripe writes the same path
// every time whatever else draws random numbers. Dash walks that would not move on (dash and
// gap that add up to nothing, steps lost at the position's magnitude) write the rest of the
// range as one dash, and circles whose gap is not positive stand 100 apart.
//
// The free stripe lays its stripe out for three times half its line weight (StripeLayout: the
// side outlines are the writer's, so the model's stay as they were). Writing a stripe changes
// its model only where its drawing would: the default pattern and the derived sections. Registered
// for olStrp, kFrStrp and kLnParking by RegisterStripeWriters (called by RegisterSvgWriters).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/figure/OutlineFigure.h"
#include "plotvane/LinearWriters.h"
#include "plotvane/SvgWriters.h"

class kFrStrp;
class kLnParking;
class kStrpPtrn;
class olStrp;
namespace fw {
class XmlDocument;
}

namespace plotvane {

// ---- The stripe outline ----

// The stripe as the writers lay it out: its width and the two side outlines for that width
// (`olStrp::RebuildStripe` with the width), built here so that the model's own sides and
// remembered width stay as they are. Without a double pattern (kinds 3, 4, 5, 8) there are no
// sides.
struct StripeLayout {
  // A positive width replaces the stripe's remembered one. The sides stand at plus and minus
  // half (truncated) the larger of the width and the widest inner gap of the double patterns,
  // or of 20 when both are 0.
  StripeLayout(const olStrp& stripe, std::int16_t width);

  const olStrp& stripe;
  std::int16_t width;
  std::unique_ptr<outlineFigure> left;
  std::unique_ptr<outlineFigure> right;
};

class olStrpWriter : public olWrapWriter {
 public:
  // RenderStripe with the stripe's remembered width.
  void RenderSvg(const kFigure& figure, SvgWriteContext& context, kParentResources& parents,
                 std::wstring_view role) const override;

  // `olStrp::RenderSvg` for a stripe width: one "path" ("trv-role" the role when not empty,
  // "fill" "none") of every piece's path data; with none and the role "visibleCore" (ignoring
  // case) an invisible path over the base outline; otherwise nothing. The stripe gains the
  // default pattern when it has none and its pieces when they were discarded.
  static void RenderStripe(olStrp& stripe, SvgWriteContext& context, kParentResources& parents,
                           std::wstring_view role, std::int16_t width);
  // `olStrp::AppendStripePathData`: the path data of all pieces (a lone single-solid piece over
  // a poly offset chain of one drawn segment: that segment's). Dashes stop twice the stripe
  // width before a range's end.
  static void AppendStripePathData(const StripeLayout& layout, std::wstring& path,
                                   const kParentResources& parents);
  // `olStrp::AppendPiecePathData`: one piece between two fractions of the stripe's length; no
  // dash starts within the minimum rest of the range's end.
  static void AppendPiecePathData(const StripeLayout& layout, std::wstring& path,
                                  const kStrpPtrn& piece, const kParentResources& parents,
                                  double from, double to, double minimumRest);
  // `olStrp::WriteAxisSvg`: an offset arc inside a free stripe as its structured group, any
  // other base as a "path" (role, "trv-agent" "polyArc", "d", "fill" "none"); the element
  // written is current afterwards.
  static void WriteAxisSvg(const olStrp& stripe, SvgWriteContext& context,
                           kParentResources& parents, std::wstring_view role);
  // `olStrp::WritePatternsSvg`: a "patterns" element ("type" "array") as the next element of
  // the document's current level, with one item per pattern (WritePatternItem).
  static void WritePatternsSvg(const olStrp& stripe, fw::XmlDocument& markup);
  // `olStrp::WriteHandlesSvg`: one "item" per boundary between two paintable patterns, at the
  // document's current level.
  static void WriteHandlesSvg(const olStrp& stripe, fw::XmlDocument& markup, std::int32_t stripeId,
                              std::wstring_view stripePart);

  // `kStrpPtrn::WriteSvgItem`: the pattern's "item" ("spattern", "nstartPct" with 4 decimals,
  // "bpaintable", and for kinds other than 0, 1 and 3 "ndashLength", "ngapLength",
  // "ninitDash", "ninitGap" with 2); nothing for a start of 0.999 or more.
  static void WritePatternItem(const kStrpPtrn& pattern, fw::XmlDocument& markup);
  // The kind's name as written ("invisible" ... "doubledash"); "singlesolid" for another kind.
  [[nodiscard]] static std::wstring PatternName(std::uint16_t kind);
  // An angle in whole degrees: into 0 ... 2 pi by at most three turns (else 0), 0 within half a
  // degree of either end, rounded (halves toward zero), 360 written as 0.
  [[nodiscard]] static std::int32_t WholeDegrees(double radians);
};

// ---- The free stripe ----

class kFrStrpWriter : public kShapeWriter {
 public:
  // Nothing (and no extents) without a visible pattern. Otherwise grows the extents by the
  // bound rectangle and writes the "freeStripe" group: the patterns and the handles in its
  // metadata, the shape style, the axis (role "core", selection line) and the stripe (role
  // "visibleCore") rebuilt for three times half the line weight.
  void RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                 LRect& extents) const override;
  // "freestripe".
  [[nodiscard]] std::wstring Qry_SvgType(const kShape& shape) const override;
  // The base keys, then "/*/freestripe/profile/" + the base figure's class tag,
  // "/*/freestripe/basepatterns/n" + the pattern count, and one "/*/freestripe/pattern/" + the
  // kind's name per pattern.
  void Qry_MetricKeys(const kShape& shape, std::vector<std::wstring>& keys) const override;
};

// ---- The parking-stall row ----

class kLnParkingWriter : public kLnWrapWriter {
 public:
  // Grows the extents by the bound rectangle; the "parkingStalls" group with the shape style and
  // the metadata "sseparator", "nwidth", "nlength", "nrotation" and "stype", the outline (role
  // "core", no stroke, no fill), and the "riraPath" and "selectable" paths of the curb and the
  // stall separators when there is any path data.
  void RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                 LRect& extents) const override;
  // "parkingstalls".
  [[nodiscard]] std::wstring Qry_SvgType(const kShape& shape) const override;

  // `kLnParking::AppendTeeSeparatorPaths`: per stall line the stem from the tee size before its
  // far end (its foot when shorter), then the bar across the far end, the stem's length plus
  // the tee size long.
  static void AppendTeeSeparatorPaths(const kLnParking& row, std::int32_t teeSize,
                                      std::wstring& path);
  // The path data of the curb and the separators, untrimmed.
  [[nodiscard]] static std::wstring BuildStallPath(const kLnParking& row,
                                                   const kParentResources& parents);
  // The tee size: half a foot at the drawing's scale, rounded (halves toward zero); 0 without a
  // drawing.
  [[nodiscard]] static std::int32_t TeeSize(const kParentResources& parents);
  // "nrotation": the stall angle less a quarter turn in whole degrees (WholeDegrees as a 16-bit
  // value).
  [[nodiscard]] static std::int32_t RotationDegrees(double stallAngle);
  // "stype": "parallel2" (style 2) or "parallel1" when the stalls are wider than long, else
  // "standard".
  [[nodiscard]] static std::wstring StallTypeText(const kLnParking& row);
};

// olStrp, kFrStrp and kLnParking.
void RegisterStripeWriters(kSvgWriterTable& table);

}  // namespace plotvane
