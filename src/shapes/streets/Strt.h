// The street: a road drawn along its profile (a segment, arc, offset arc or chain held by an
// outline wrapper) and made of components laid side by side across it, from one edge to the
// other: stripes, lanes, shoulders, dividers, a name label and crossing areas.
//
// Contract: the street owns its profile and its components. A component's offset is never kept:
// LayoutComponents lays every component out again from the widths, in collection order (the
// first on the left of the profile's direction), and derives the caps and the bounds; it runs
// after every change of the profile, a width or the component list. The first and last stripes
// are the edge stripes; without two stripes the caps stay as they were and the street contains
// no point. Property 5901 holds the surface kind (10 paved, 20 gravel, 30 dirt) as text;
// SetSurfaceKind with another kind changes nothing, so the property and the look never
// disagree; a stored property of another value is kept as read.
//
// Stored form: schema byte 1 (read, not checked); the shape record; the profile's record; the
// component collection's record; the start cap; the end cap; signed 32-bit laneWidth. Loading
// then derives the bounds, clears the extent cache, fills an empty property 5901 from the
// stripes and the style and sets property 21 to "Street". The state snapshot is the profile alone.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "model/figure/Line.h"
#include "model/geom/LRect.h"
#include "model/shape/Shape.h"
#include "resources/CursorIds.h"
#include "shapes/linear/OlWrap.h"
#include "shapes/streets/BrkLn.h"
#include "shapes/streets/StCompColl.h"

class kCrbRet;
class kScale;
class kSCInt;
class kSCRgn;
class kSCStrp;
class kStComp;

class kStrt : public kShape {
  FW_DECLARE_SERIAL(kStrt)

 public:
  static constexpr int kSchema = 1;
  // Property of the surface kind, decimal text.
  static constexpr std::uint16_t kPropSurfaceKind = 5901;
  static constexpr int kPaved = 10;
  static constexpr int kGravel = 20;
  static constexpr int kDirt = 30;
  static constexpr std::uint32_t kContextMenu = 2554;
  static constexpr std::uint32_t kCursor = ids::cursors::kStreet;
  // Fill pattern of dirt in the drawing context's pattern brushes.
  static constexpr std::uint16_t kDirtFillPattern = 114;

  // The archive's factory: profile (0, 0) -> (100, 100), laneWidth 100, no components.
  kStrt();
  // A straight street from start to end: stripe, [shoulder, stripe], lanes each followed by a
  // stripe (at least one lane), [shoulder, stripe]; laid out.
  kStrt(const SPoint& start, const SPoint& end, const kScale& scale, int laneCount,
        std::int32_t laneWidth, bool withShoulders, std::int32_t shoulderWidth);
  kStrt(const kStrt&) = delete;
  kStrt& operator=(const kStrt&) = delete;
  ~kStrt() override;

  // ---- Street ----

  // Places every component across the profile and derives caps, bounds and the name's place.
  void LayoutComponents();
  // The component whose id is the last of the collection's selection, or null.
  [[nodiscard]] kStComp* Qry_SelectedComponent() const;
  [[nodiscard]] int Qry_LaneCount() const;
  // The region nearest to the point (the first of equals) and its distance; null and the
  // largest double without regions.
  [[nodiscard]] kSCRgn* Qry_NearestRegion(const SPoint& point, double& distance) const;
  // Inside the bounds and the outline between the edge stripes (a ray level with a joint of an
  // edge chain counts it once).
  [[nodiscard]] bool Qry_ContainsPoint(const SPoint& point) const;
  // The direction a symbol placed at the point turns to along the street; false when none.
  bool Qry_AutoRotationAt(const SPoint& point, double& angle) const;
  // laneWidth * 2.5 + total width * 0.5: the name's distance from the profile.
  [[nodiscard]] double Qry_NameOffset() const;
  // Property 5901 when it reads 10, 20 or 30; otherwise deduced from the edge stripes' first
  // patterns and the line colour.
  [[nodiscard]] int Qry_SurfaceKind() const;
  // Nothing when equal; else every travel lane takes the width, then the layout.
  void SetLaneWidth(std::int32_t width);
  // Fill, line and stripe patterns of the kind (10, 20 or 30), and property 5901; with fewer than
  // two stripes only the property. Any other kind changes nothing.
  void SetSurfaceKind(int kind, const kScale& scale);
  // The collection's total width.
  [[nodiscard]] std::int32_t Qry_TotalRegionWidth() const;
  // "street".
  [[nodiscard]] virtual std::wstring Qry_KindName() const;

  [[nodiscard]] olWrap& Profile() { return profile_; }
  [[nodiscard]] const olWrap& Profile() const { return profile_; }
  [[nodiscard]] kStCompColl& Components() { return components_; }
  [[nodiscard]] const kStCompColl& Components() const { return components_; }
  [[nodiscard]] const olLn& Qry_StartCap() const { return startCap_; }
  [[nodiscard]] const olLn& Qry_EndCap() const { return endCap_; }
  [[nodiscard]] std::int32_t Qry_LaneWidth() const { return laneWidth_; }
  [[nodiscard]] const LRect& Qry_ExtentCache() const { return extentCache_; }

  // ---- kShape ----

  void Serialize(fw::Archive& archive) override;
  // The profile alone; loading lays out again.
  void SerializeState(fw::Archive& archive) override;
  // SVG: a group marked "street" holding the axis, the outline, the stripes and the label.
  void SvgWrite(SvgWriter& writer) override;
  // The outline path from the first border stripe along to the second and back.
  void SvgWriteOutline(SvgWriter& writer);
  void Transform(const kMatrix& matrix) override;
  // Style, profile and components scaled; laneWidth to the nearest integer, halves toward zero.
  void Scale(double factor) override;
  // Profile, components, caps, bounds and a non-zero extent cache moved; no layout.
  void Offset(std::int32_t dx, std::int32_t dy) override;
  // The profile rotated, of the components only the crossing areas.
  void RotateAbout(double radians, const SPoint& pivot) override;
  void FlipHorizontalAbout(std::int32_t x) override;
  void FlipVerticalAbout(std::int32_t y) override;
  // Every component inherits the street's style again; the extent cache is cleared.
  void Recalc() override;
  // The street inherits the parent's style; the components inherit the parent's style with the
  // street's own line weight, fill flags and style nodes over it. The extent cache is cleared.
  void InheritStyle(const kStyle* parent) override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override { return kContextMenu; }
  // "_rows_=%d;_width_=%d;", then for an arc profile the shorter edge stripe's dimension text.
  [[nodiscard]] std::wstring Qry_DimensionText() const override;
  // "arc_s" or "arc_c" for a segment or arc profile; else empty.
  [[nodiscard]] std::wstring Qry_TypeTag() const override;
  // An offset arc profile's size text; else nothing.
  void WriteSizeText(std::wostream& out, const kScale* scale, int options) const override;
  [[nodiscard]] std::uint32_t Qry_ToolMessage() const override;
  [[nodiscard]] LRect Qry_BoundRect() const override { return bounds_; }
  // The cache unless forced or empty; else the components' and the profile's extent.
  [[nodiscard]] LRect Qry_ExtentRect(SDC* dc, int flag) const override;
  // The profile's mid point.
  [[nodiscard]] SPoint Qry_Center() const override;
  [[nodiscard]] bool Qry_HitOutline(const SPoint& point, double tolerance) const override;
  // The nearest component's distance.
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  // The kShape handling, then every component with no payload, then Ntfy_changed.
  int Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                     kBroadcastResources* payload) override;
  // The street at the path's end; else the component with the id at the index, asked on.
  [[nodiscard]] kShape* Qry_ChildByIdPath(const ShapeIdPath& path, int index, int end) override;
  [[nodiscard]] kShape* Qry_ShapeByIdPath(const ShapeIdPath& path, int index, int end) override;
  // With the street at the index, the component named by the next id of the path is selected.
  void Ntfy_idPath(const ShapeIdPath& ids, int index, int end, kEventContext& context) override;
  // The street's id, then the selected component's ids.
  bool Qry_CollectIds(std::vector<std::uint32_t>& ids) const override;
  [[nodiscard]] std::uint32_t Qry_NameId() const override;
  // The name label's text, else empty.
  [[nodiscard]] std::wstring Qry_Text() const override;
  [[nodiscard]] std::uint32_t Qry_ShapeCursor() const override { return kCursor; }
  // The kShape ids with 5901 appended.
  void Qry_PropBarIds(const std::wstring& profile, std::vector<std::uint16_t>& ids,
                      std::vector<std::uint64_t>& optionCodes) const override;

  // ---- Commands ----

  // The street tools' words dropped at a point: SETPROFILE, ADDLANE, ADDDIVIDER, ADDSHOULDER,
  // REMOVE, SETPATTERN and SETTEXT (the word in any case, the arguments exact but for
  // SETTEXT's "Street"). Other kinds of event are ignored.
  int Exec_shapeEdit(event_OLEDrag& event, kCmdMachine& machine) override;
  // SETDIMENSION, REMOVEREGION, SETNAME and SETTEXT, SETREGIONWIDTH, SETDIVIDER and
  // SUPPRESSSTRIPES; other words go to kShape. A change that changes nothing records nothing.
  int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) override;
  // Whether a tool's word applies within the distance of the event's point.
  [[nodiscard]] bool Qry_AttribTarget(const event_shapeAttrib& event, int argument) const override;
  // The hover feedback shape of a tool's word, handed to the drag event.
  int Exec_AttribAt(event_shapeAttrib& event, kCmdMachine& machine) override;
  // The selected component's answer; without one the lane width commands are enabled.
  [[nodiscard]] bool Qry_CmdEnabled(std::uint32_t commandId, std::wstring* text) const override;
  // F5 cycles the name through the document's "STREET" list; Delete hides a selected stripe or
  // removes a selected region; other keys go to kShape while no component is selected.
  int Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) override;

  // ---- Editing ----
  // Clicks, drags and handles go to the selected component while there is one (at most one is
  // selected); the street's own handles are its profile's. Every change of geometry is followed
  // by the deferred rejoining of streets (street_edit::AddRecalcStreets).

  // The street tool's stroke: the profile follows the mouse with an XOR rubber band until the
  // button is released (2, laid out) or the stroke is cancelled (1); 0 while it goes on.
  int Ntfy_toolMouse(event_mouse& event) override;
  // A click or move that selects the street on its name selects the name.
  void Ntfy_toolActivate(kEvent& event) override;
  // The street is deselected: so is every component; the handles are freed.
  void Ntfy_toolLeave() override;
  // Laid out and added; off a street layer it takes the stripe width and a white fill.
  int Exec_placeDrag(kEvent& event, kCmdMachine& machine, int insert) override;
  // Left clicks choose a component (the name, crossing areas, stripes, then regions hit
  // exactly); a second click on a selected region or crossing area moves to the stripe under
  // the point. The right button offers menu 2554 with "Split Segment" or "Merge Segments" on
  // a profile handle that allows it.
  int Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) override;
  // The profile commands (line, arc, double arc, triple arc, offset arc, split, merge) as one
  // position change labelled "Set Profile."; a change that builds no profile records nothing.
  int Ntfy_event(kEvent& event, kCmdMachine& machine) override;
  // A drag on the name (without Ctrl) drags the name; else the street.
  ksDragTracker* Ntfy_dragBegin(event_mouse& event) override;
  // The selected component's handle, else a profile handle: attaches the street's tracker.
  [[nodiscard]] int Qry_HandleGrab(const SPoint& point, SDC* dc) const override;
  void Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) override;
  // Role 1 moves the street; other roles move the profile's handle and lay out again.
  void DragOffset(const SPoint& point) override;
  // A component's drag is ended by the component; the street's lays out again, an offset arc
  // dragged by a shift handle to below half a foot becoming flat.
  void Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) override;
  int Qry_HandleCursor(kEvent& event, kEventContext& context) override;
  void RiraHandles(SDC& dc) override;
  void EnsureHandles(SDC& dc) override;
  void FreeHandles() override;
  void Ntfy_changed() override;
  // The street's own drag, else the selected component's.
  [[nodiscard]] bool Qry_IsTracking() const override;
  // The profile's handles.
  void CollectHandles(SDC& dc) override;

  // ---- Drawing ----

  // In the street's style: when it fills, the surface between the edge stripes (first stripe's
  // outline, then the last one's reversed, traced at the context's step) without a line; then
  // every component in collection order, later ones over earlier ones. The extent cache becomes
  // the components' drawing extent united with the profile's.
  void Rira(SDC& dc) override;
  // The selected component's; without one the edge stripes' selection outlines, then the
  // profile and the two caps drawn lightly.
  void RiraActive(SDC& dc) override;
  // While a draw tracker claims the street, the edge stripes' selection outlines (the rubber
  // band); else a tracking selected component's selection outline; else, without a selected
  // component and with a drag tracker, the edge stripes' selection outlines and the profile
  // drawn plainly; else nothing.
  void RiraSelected(SDC& dc, int mode) override;

  // ---- Break lines ----

  using OptionsMap = std::map<std::wstring, std::wstring>;

  // The street's share of the street layer's rebuild of one surface group, run for every street
  // of the group after the group's curb returns are placed:
  //  - the stripes on both sides of the first divider take its kind as adjacentDividerKind;
  //  - with two stripes or more, break lines are placed across the street between the curb
  //    returns on its two edge stripes ("BreakLineSetback", default 4 ft, from the apexes), paired
  //    by corner pattern, then within widening tolerances, else across to the other edge;
  //    crossing lines are thinned;
  //  - the crossing areas are replaced by the areas the break lines bound; a new area with the
  //    four ids of an old one takes over its id and the user's choice, and its stripe
  //    suppression is decided from the group and the curb returns while automatic;
  //  - inner stripes hide their main lines inside the areas (ranges of neighbouring areas within
  //    "BreakLineSetback", default 8 ft, joined) and shifted base lines their ranges too.
  // "intersectionDebug" "true" (any case) in the options keeps copies of the break lines.
  void BuildBreakLines(std::span<kStrt* const> group, std::span<kCrbRet* const> curbReturns,
                       const kScale& scale, const OptionsMap& options, double defaultSetback);
  // The last rebuild's break lines in axis order, before thinning; empty unless asked for.
  [[nodiscard]] const std::vector<kBrkLn>& Qry_BreakLines() const { return breakLines_; }
  // Of every two neighbouring lines (in axis order) that cross, walking from the end, the one
  // the kinds give up goes: between corner pairs or between tolerance pairs the longer (of
  // equals the earlier corner pair, the later tolerance pair), a corner pair wins over the
  // others, and a tolerance pair with a crossing line or two crossing lines both go.
  static void ThinCrossingBreakLines(std::vector<kBrkLn>& lines);
  // The areas bounded by lines in axis order, each hiding stripes: a closing line (nonzero
  // direction) first closes an area from the start cap, an opening line last opens one to the
  // end cap (neither for a crossing line, kind 3), and any other opening line opens an area
  // that the run of closing lines after it closes at its last one.
  [[nodiscard]] static std::vector<std::unique_ptr<kSCInt>> AreasFromBreakLines(
      const std::vector<kBrkLn>& lines, const olLn& startCap, const olLn& endCap);

 private:
  // The first and the last stripe (the last one met after the first); false without both.
  bool EdgeStripes(kSCStrp*& first, kSCStrp*& last) const;
  // The component with the path's id at the index; null outside the path or without one.
  [[nodiscard]] kStComp* ComponentOnPath(const ShapeIdPath& path, int index, int end) const;
  // Bounds from the collection and the profile; the extent cache cleared.
  void DeriveBounds();

  olWrap profile_;
  kStCompColl components_;
  olLn startCap_;
  olLn endCap_;
  LRect bounds_;
  LRect extentCache_;
  std::int32_t laneWidth_ = 100;
  std::vector<kBrkLn> breakLines_;
};
