// The writers of the street itself (`kStrt::RenderSvg`: its group with metadata, components
// document, axis, stripes, crossing areas and name, and the per-layer street-surface groups), of
// its name label (`kSCName::RenderSvg`: its axis position in the street's metadata and its text
// box) and of its crossing areas (`kSCInt`: their entry in the components document, their metric
// key and their median end caps), and of the curb return (`kCrbRet::RenderSvg`: its group
// with the curve and the description of its two borders, and its piece of the street surface).
//
// The street writes into the layer group that is current: a kind-3 drawing first gets the
// street's surface, merged into one "streetSurface" group per surface kind and layer (found
// again through the document's saved position "streetsurface" + kind name + layer name), then
// the street group follows. The name label and the crossing areas are written by the street
// with themselves on the parent chain; the label appends its text as the street group's last
// child.
//
// Preparation ("SVG_PRECONVERT_PREPARE") re-anchors the name label to the axis at its box's
// centre and passes the library's broadcasts on to every component's writer (the model's street
// passes them on without the payload, so the library's would stop there). Writing changes
// nothing of the street but what its stripes' drawing would. Registered by
// RegisterStreetWriters (called by RegisterSvgWriters).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/SPoint.h"
#include "plotvane/StreetWriters.h"
#include "plotvane/SvgWriters.h"

class kCrbRet;
class kSCInt;
class kSCName;
class kSCStrp;
class kStrt;
class olStrp;
namespace fw {
class XmlDocument;
}

namespace plotvane {

// ---- The name label ----

class kSCNameWriter : public kStCompWriter {
 public:
  // The street group is the current element. Metadata "ntxtPosnAxisPct" and "ntxtPosnAxisNorm"
  // (4 decimals) on it; with a text that is not blank, the extents grown by the box and the
  // text box (role "text", the box unrotated) as the group's last child, its "text" snapped to
  // property 73 within one foot (SnapToStoredPosition) and without "font-size" unless the
  // label's text node holds its own font. The document is left on the street group.
  void RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                 LRect& extents) const override;
  // The metric keys of the label's text node, when it has one.
  void AddMetricKeys(const kStComp& component, const kStrt& owner, std::wstring_view ownerType,
                     std::vector<std::wstring>& keys) const override;
  // Empty: the street positions the label, it has no entry.
  [[nodiscard]] std::wstring Qry_ComponentTag(const kStComp& component) const override;

  // Property 73 as a point: "x,y" as two decimal integers; (0, 0) when either is missing.
  [[nodiscard]] static SPoint StoredTextPosition(const std::wstring& text);
  // One foot in logical units at the drawing's scale, rounded (halves toward zero); 0 without
  // a drawing.
  [[nodiscard]] static std::int32_t OneFoot(const kParentResources& parents);
  // The text box group is the current element: its first "text" child takes the stored
  // position as "x" and "y" when its own lies less than the distance from it. True when moved.
  static bool SnapToStoredPosition(fw::XmlDocument& markup, const SPoint& stored,
                                   std::int32_t distance);
};

// ---- Crossing areas ----

class kSCIntWriter : public kStCompWriter {
 public:
  // The base "nkey", then "nstartB1key", "nstartB2key", "nstopB1key", "nstopB2key",
  // "nintLocation", "bsuppressStripes", "bstripeVisibilityAuto", "bmedianEndCapAuto",
  // "sborder1" and "sborder2" (the boundaries' path data).
  void WriteComponentXml(const kStComp& component, fw::XmlDocument& components) const override;
  // "/*/T/showStripesInIntersection" when the area does not break the stripes.
  void AddMetricKeys(const kStComp& component, const kStrt& owner, std::wstring_view ownerType,
                     std::vector<std::wstring>& keys) const override;

  // `kSCInt::RenderEndCapsSvg`: with median end caps automatic, a "medianEndcap" group per side
  // whose list holds exactly four points and whose kind is not 0, after the current element
  // (which it leaves current). The role is not used.
  static void RenderEndCapsSvg(const kSCInt& area, SvgWriteContext& context,
                               kParentResources& parents, std::wstring_view role);
  // One side's group for the line weight; nothing for another count of points or kind 0.
  static void WriteEndCap(const kSCInt& area, SvgWriteContext& context,
                          const std::vector<SPoint>& points, std::uint16_t kind,
                          std::int32_t lineWeight);
  // "M" p0 " C" p1 " " p2 " " p3.
  [[nodiscard]] static std::wstring EndCapPath(const std::vector<SPoint>& points);
};

// ---- Curb returns ----

class kCrbRetWriter : public kShapeWriter {
 public:
  // The curb return group: its curve twice (the invisible selection line "core" and
  // "visibleCore"), metadata "surfaceType", "key", "ptApex" and, when both sides resolve in the
  // resources' layer, the "streetstripes" document; then the shape style and a "stroke-width" of
  // at least the own line weight. The group is left current.
  void RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                 LRect& extents) const override;
  // The model's profile name: "curbreturn/profile/arc" or "curbreturn/profile/bezier".
  [[nodiscard]] std::wstring Qry_SvgType(const kShape& shape) const override;
  // 3.
  [[nodiscard]] int Qry_SvgVersion(const kShape& shape) const override;
  // False.
  [[nodiscard]] bool Qry_RaiseOverStreets(const kShape& shape) const override;

  // `kCrbRet::BuildCurvePath`: appends the curve and names its type. A fitted centre with
  // tangent distances from the apex differing by less than a quarter of the effective line
  // weight gives the arc ("M" or " L", tangent A, the arc without its move; "polyArc"), anything
  // else "M" A " Q" apex " " B ("bezierQuadratic").
  static void BuildCurvePath(const kCrbRet& curb, std::wstring& path, std::wstring& type,
                             const kParentResources& parents);
  // `kCrbRet::AppendCurvePath`: the same decision; "M" (empty path) or " L", tangent A, then the
  // arc or " Q" apex " " B.
  static void AppendCurvePath(const kCrbRet& curb, std::wstring& path,
                              const kParentResources& parents);
  // `kCrbRet::ComputePathConstraint`: the range [low, high] along the side's border within which
  // its tangent point may move, kept one foot off the apex and off the other curb returns of
  // the layer on the same border (and within the border's length).
  static void ComputePathConstraint(const kCrbRet& curb, const kParentResources& parents, int side,
                                    double& low, double& high);
  // `kCrbRet::RenderSurfaceSvg`: the curb return's piece of its surface kind's fill ("crFill"),
  // written at the saved position "streetsurface" + kind + layer name; nothing without it. The
  // position is saved again after the piece (or where the writer stands) and the writer's own
  // is restored.
  static void RenderSurfaceSvg(const kCrbRet& curb, SvgWriteContext& context,
                               kParentResources& parents);
  // The surface kind's name from property 5901; "paved" for any other text.
  [[nodiscard]] static std::wstring SurfaceName(const kCrbRet& curb);
  // Both sides' street and border stripe in the resources' layer; false when any is missing.
  static bool ResolveSides(const kCrbRet& curb, const kParentResources& parents,
                           const kStrt* streets[2], const kSCStrp* borders[2]);
  // The length in feet as logical units of the drawing's scale, rounded (halves toward zero);
  // 0 without a drawing.
  [[nodiscard]] static std::int32_t Feet(const kParentResources& parents, double feet);
};

// ---- The street ----

class kStrtWriter : public kShapeWriter {
 public:
  void RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                 LRect& extents) const override;
  // "street".
  [[nodiscard]] std::wstring Qry_SvgType(const kShape& shape) const override;
  // 5.
  [[nodiscard]] int Qry_SvgVersion(const kShape& shape) const override;
  // False: a street is never lifted over the other streets.
  [[nodiscard]] bool Qry_RaiseOverStreets(const kShape& shape) const override;
  // The base keys, "/*/street/profile/" + the axis's class tag, then every component's.
  void Qry_MetricKeys(const kShape& shape, std::vector<std::wstring>& keys) const override;
  // The base handling; "SVG_PRECONVERT_PREPARE" re-anchors the first name label at its box's
  // centre; then every component's writer hears the broadcast, in collection order.
  void Ntfy_broadcast(kShape& shape, const std::wstring& name, const std::wstring& text,
                      kBroadcastResources& payload) const override;

  // The surface kind's name ("paved", "gravel", "dirt"); "paved" for another code.
  [[nodiscard]] static std::wstring SurfaceName(int kind);
  // The surface kind's colour as SVG text.
  [[nodiscard]] static std::wstring SurfaceColor(int kind);
  // The drawing's kind (property 82); 0 without a drawing.
  [[nodiscard]] static int DrawingKind(const kParentResources& parents);
  // `kStrt::BuildSurfacePath`: the closed outline from A's start to its end, across to B's end
  // and back along B; empty when either has no segments.
  [[nodiscard]] static std::wstring BuildSurfacePath(const olStrp& a, const olStrp& b);
  // `kStrt::RenderSurfaceSvg`: the street's fill paths in its layer's group of its surface kind,
  // made after the current element when the layer has none yet.
  static void RenderSurfaceSvg(const kStrt& street, SvgWriteContext& context,
                               kParentResources& parents);
  // `kStrt::RenderAxisSvg`: the axis as an invisible selection line, the street group's child.
  static void RenderAxisSvg(const kStrt& street, SvgWriteContext& context,
                            kParentResources& parents);
  // `kStrt::RenderInteriorSvg`: the "interior" path between the edge stripes, inside the street
  // group, filled with the group's fill ("transparent" for none).
  static void RenderInteriorSvg(const kStrt& street, SvgWriteContext& context,
                                const std::wstring& fill);
  // The components document: "components" ("type" "array") with one entry per component that
  // has a tag.
  [[nodiscard]] static std::wstring ComponentsXml(const kStrt& street);
};

// kStrt, kSCName, kSCInt and kCrbRet.
void RegisterStreetWriters(kSvgWriterTable& table);

}  // namespace plotvane
