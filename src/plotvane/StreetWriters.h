// The writers of a street's components: the component base (`kStComp`: the entry in the
// street's "components" document, the street's metric keys, the component's tag), the stripe
// (`kSCStrp::RenderStripeSvg` and its pattern lists), the regions (`kSCRgn`, `kSCLane`,
// `kSCShldr`) and the divider (`kSCDiv`), and the collection's search for the stripe that
// separates the travel directions (`kStCompColl::Qry_TravelDirStripePath`).
//
// The street's writer calls the free functions below; they find the component's writer in the
// library's table (every component has one: kStComp's answers for classes without their own).
// A component's entry goes on the element the street has added for it under its tag and made
// current, and the document is left on that element. Regions draw nothing of their own: the
// street's surface, stripes and crossing areas carry what is seen.
//
// The model's names: the stripe's primary line is `kSCStrp::MainLine`, its axis line
// `kSCStrp::BaseLine`, its turn-bay flag `kSCStrp::Qry_HasShift`; a component's tag is its
// `Qry_KindName`, its placement `Exec_FitToProfile`. Writing changes nothing of a component
// but what its drawing would (a stripe's derived sections); the preparation broadcast makes the
// lone pattern of a turn bay's axis line unpaintable. The model's stripe passes no broadcast on
// to the library: the street hands it to each component's writer. Registered by
// RegisterStreetComponentWriters (called by RegisterSvgWriters).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/SPoint.h"
#include "plotvane/SvgWriters.h"

class kSCRgn;
class kSCStrp;
class kStComp;
class kStCompColl;
class kStrt;
class outlineFigure;
namespace fw {
class XmlDocument;
}

namespace plotvane {

// ---- The component base ----

class kStCompWriter : public kShapeWriter {
 public:
  // `kStComp::WriteComponentXml`: number "key" (written "nkey") = the component's id on the
  // document's current element. Subclasses write theirs after it.
  virtual void WriteComponentXml(const kStComp& component, fw::XmlDocument& components) const;
  // `kStComp::AddMetricKeys` for the owning street, whose type name (its Qry_SvgType) is given;
  // base nothing.
  virtual void AddMetricKeys(const kStComp& component, const kStrt& owner,
                             std::wstring_view ownerType, std::vector<std::wstring>& keys) const;
  // `kStComp::Qry_ComponentTag`: the element name in the components document, the model's kind
  // name (empty: the component has no entry).
  [[nodiscard]] virtual std::wstring Qry_ComponentTag(const kStComp& component) const;
};

// The component's writer in the library's table.
[[nodiscard]] const kStCompWriter& FindComponentWriter(const kStComp& component);

// ---- Dispatch for the street's writer ----

// The component's entry on the current element (the one named by its tag).
void WriteComponentXml(const kStComp& component, fw::XmlDocument& components);
// The component's metric keys, "/*/" + Qry_SvgType(owner) + ... .
void AddComponentMetricKeys(const kStComp& component, const kStrt& owner,
                            std::vector<std::wstring>& keys);
[[nodiscard]] std::wstring Qry_ComponentTag(const kStComp& component);

// `kStCompColl::Qry_TravelDirStripePath`: the path data (untrimmed) of the axis line of the
// stripe that separates the travel directions near the start of the figure: beside the first
// divider; else the nearest stripe when its axis line starts there; else beside the nearest
// region. Of two stripes beside a divider or region the one without its own axis line (turn
// bay) is taken when only one has one, else the one starting nearer, the later on a tie. Empty
// when either neighbour is not a stripe, or without stripes or regions.
[[nodiscard]] std::wstring Qry_TravelDirStripePath(const kStCompColl& components,
                                                   const outlineFigure& figure);
// `kStCompColl::Qry_NearestRegion`: the region (lane, shoulder, divider) with the smallest
// distance to the point, the first of equals; null and 1.7e308 without regions.
[[nodiscard]] const kSCRgn* Qry_NearestRegion(const kStCompColl& components, const SPoint& point,
                                              double& distance);

// The name of the pattern code held in the street's property 5902 ("singlesolid" for an unknown
// code, a text that is no number counting as 0); empty when the property is empty.
[[nodiscard]] std::wstring PatternPreDividerName(const kShape& street);

// ---- Stripes ----

class kSCStrpWriter : public kStCompWriter {
 public:
  // The base, then the entry's "primary" child ("sprofile" = the main line's path data,
  // trimmed, and its "patterns"); with the turn-bay flag an "axis" child of the axis line, and
  // the main line's offset attributes on the stripe element.
  void WriteComponentXml(const kStComp& component, fw::XmlDocument& components) const override;
  // With the turn-bay flag "/*/T/turnbay"; "/*/T/stripe/basepatterns/n" + the main line's
  // pattern count; "/*/T/pattern/" + the name of each main-line pattern of a code 0 to 8.
  void AddMetricKeys(const kStComp& component, const kStrt& owner, std::wstring_view ownerType,
                     std::vector<std::wstring>& keys) const override;
  // The base handling, then "SVG_PRECONVERT_PREPARE": a turn bay whose axis line has exactly
  // one pattern makes it unpaintable.
  void Ntfy_broadcast(kShape& shape, const std::wstring& name, const std::wstring& text,
                      kBroadcastResources& payload) const override;

  // `kSCStrp::RenderStripeSvg`: a "g" after the current element with the stripe's shape style
  // and metadata "nkey"; inside it the main line (role "visibleCore") laid out for three times
  // half (truncated) the effective line weight (the line's own width for 0), and with the
  // turn-bay flag the axis line (empty role). The group is current afterwards; the street sets
  // its agent. The role is not used.
  static void RenderStripeSvg(kSCStrp& stripe, SvgWriteContext& context, kParentResources& parents,
                              std::wstring_view role);
  // The main line's layout width for the stripe group: (weight / 2) x 3, 16-bit.
  [[nodiscard]] static std::int16_t StripeWidth(const kSCStrp& stripe);
};

// ---- Regions ----

class kSCRgnWriter : public kStCompWriter {
 public:
  // The base, "nwidth", "sprofile" (the axis path data, trimmed) when there is path data,
  // "stravelDir" when property 5201 is not empty.
  void WriteComponentXml(const kStComp& component, fw::XmlDocument& components) const override;

  // `kSCRgn::RenderAxisSvg`: the axis through its writer with role "regionAxis" (the street
  // does not call it).
  static void RenderAxisSvg(const kSCRgn& region, SvgWriteContext& context,
                            kParentResources& parents);
};

class kSCLaneWriter : public kSCRgnWriter {
 public:
  // The region's attributes, then "nlaneType" (0 travel lane, 1 bike lane).
  void WriteComponentXml(const kStComp& component, fw::XmlDocument& components) const override;
  // A travel lane: "/*/T/lane/custom/width" when its width is not the street's lane width; a
  // bike lane: "/*/T/lane/custom/type/bike".
  void AddMetricKeys(const kStComp& component, const kStrt& owner, std::wstring_view ownerType,
                     std::vector<std::wstring>& keys) const override;
};

class kSCShldrWriter : public kSCRgnWriter {
 public:
  // "/*/T/lane/custom/type/shoulder".
  void AddMetricKeys(const kStComp& component, const kStrt& owner, std::wstring_view ownerType,
                     std::vector<std::wstring>& keys) const override;
};

class kSCDivWriter : public kSCRgnWriter {
 public:
  // The region's attributes, then "ndivider" = the kind.
  void WriteComponentXml(const kStComp& component, fw::XmlDocument& components) const override;
  // "/*/T/divider/" + "none", "raiseddepressed", "twowayleftturnlane" or "painted" for kinds 0
  // to 3; nothing for another kind.
  void AddMetricKeys(const kStComp& component, const kStrt& owner, std::wstring_view ownerType,
                     std::vector<std::wstring>& keys) const override;
  // The kind's name, empty for another kind.
  [[nodiscard]] static std::wstring DividerKindName(std::uint8_t kind);
};

// kStComp, kSCStrp, kSCRgn, kSCLane, kSCShldr and kSCDiv.
void RegisterStreetComponentWriters(kSvgWriterTable& table);

}  // namespace plotvane
