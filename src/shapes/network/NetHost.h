// A line network shape: one shape holding straight lines (kNetLine) and the elements on them in
// one member collection (the form layout, the circuit). After every change RefreshGeometry runs
// the network's junction pass, takes the network extent as the bounding rectangle and refreshes
// the copies of the lines' effective segments. In the editor it is one shape that selects its own
// children and passes keys, commands and drags to the selected one; every structural change is
// one kCmdMorphShape of the whole shape.
//
// The state snapshot: the member count (32 bits, ignored when read), each member's state in
// order, then the host's tail (SerializeTail); loading it runs RefreshGeometry.
//
// Files: NetHost.cpp (members, snapshot, copying, style, drawing, queries), NetHostEdit.cpp
// (selection, mouse, keys, commands, the width word, drags).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/GlobalBlock.h"
#include "foundation/SPoint.h"
#include "model/figure/CfRect.h"
#include "model/figure/Line.h"
#include "model/geom/LRect.h"
#include "model/shape/Shape.h"

class kCmdMachine;
class kNetElement;
class kNetLine;
class kShapeManager;
struct LineNetworkKind;

class kNetHost : public kShape {
 public:
  static constexpr std::uint32_t kPropertyDialog = 1163;

  kNetHost(const kNetHost&) = delete;
  kNetHost& operator=(const kNetHost&) = delete;
  ~kNetHost() override;

  // ---- Fields ----

  [[nodiscard]] std::uint8_t Qry_FlagByte() const { return flagByte_; }
  void SetFlagByte(std::uint8_t flags) { flagByte_ = flags; }
  [[nodiscard]] const cfRect& Qry_Rect() const { return rect_; }
  [[nodiscard]] const LRect& Qry_DrawnExtent() const { return drawnExtent_; }
  [[nodiscard]] const std::vector<olLn>& Qry_SegmentCopies() const { return segmentCopies_; }
  // The child last in the selection, or null.
  [[nodiscard]] kShape* Qry_SelectedChild() const;

  // ---- The network ----

  [[nodiscard]] virtual kShapeManager& Net() = 0;
  [[nodiscard]] virtual const kShapeManager& Net() const = 0;
  // The line network's kind of the members.
  [[nodiscard]] virtual const LineNetworkKind& Qry_NetworkKind() const = 0;
  // The lines in list order.
  void CollectNetLines(std::vector<kNetLine*>& out) const;
  // The elements on the line, by position ascending.
  void CollectNetElements(std::int32_t lineId, std::vector<kNetElement*>& out) const;
  // The lines that ended on the moved line's old defined segment follow it.
  void FollowMovedLine(kNetLine& line, const olLn& oldSegment);
  // Every line inherits the style, then every element the style of its line.
  void InheritMemberStyles(const kStyle* style);
  // Junction pass, bounding rectangle, segment copies refreshed.
  virtual void RefreshGeometry() = 0;
  // The host's own frame: a drawing point in it, the angle it is turned by, the centre it turns
  // about and keeping that centre after a line moved. Unturned by default.
  [[nodiscard]] virtual SPoint ToHostFrame(const SPoint& point) const { return point; }
  [[nodiscard]] virtual double Qry_HostAngle() const { return 0.0; }
  [[nodiscard]] virtual SPoint Qry_TurnCentre() const { return {}; }
  virtual void KeepTurnCentre(const SPoint& /*before*/) {}
  // Lines nearest the rectangle's centre first (by their nearer defined end, stable); moved to
  // the head only when the order changed.
  void SortLines();
  // The host's style with the given style's line weight and fill state where the host's own are
  // not local; lines and elements inherit it.
  virtual void ApplyLineStyle(const kStyle& style);

  // ---- Editing (NetHostEdit.cpp) ----

  // Selects the topmost child hit at the event's press point (or clears the selection).
  kShape* SelectAt(event_mouse& event);
  void SelectChild(kShape* child);

  // ---- kShape ----

  void SerializeState(fw::Archive& archive) override;
  // Left release selects; a Ctrl move over a child hands its drag record over (HandOverDrag).
  int Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) override;
  // Arrows go to the selected child; Delete removes it (a line with its elements; never one of
  // the last two lines) as one kCmdMorphShape.
  int Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) override;
  // With a selected child the event goes to it; Properties queues a kCmdEditStyle.
  int Ntfy_event(kEvent& event, kCmdMachine& machine) override;
  void Ntfy_toolActivate(kEvent& event) override;
  // Clears the selection and frees the handles.
  void Ntfy_toolLeave() override;
  void Scale(double factor) override;
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void RiraActive(SDC& dc) override;
  void EnsureHandles(SDC& dc) override;
  void FreeHandles() override;
  void Ntfy_changed() override;
  void RiraHandles(SDC& dc) override;
  void RiraSelected(SDC& dc, int mode) override;
  void Recalc() override;
  // With a selected child: its handles. Without one: none.
  [[nodiscard]] int Qry_HandleGrab(const SPoint& point, SDC* dc) const override;
  ksDragTracker* Ntfy_dragBegin(event_mouse& event) override;
  // A selected line or element drags inside the host; without a selected child the whole host
  // moves.
  void Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) override;
  void DragOffset(const SPoint& point) override;
  // A child's drag becomes one kCmdMorphShape of the host from its state before the drag; a
  // whole drag one kCmdOffset.
  void Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) override;
  [[nodiscard]] LRect Qry_BoundRect() const override;
  [[nodiscard]] LRect Qry_ExtentRect(SDC* dc, int flag) const override;
  [[nodiscard]] bool Qry_HitOutline(const SPoint& point, double tolerance) const override;
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;
  [[nodiscard]] kShape* Qry_ChildByIdPath(const ShapeIdPath& path, int index, int end) override;
  [[nodiscard]] kShape* Qry_ShapeByIdPath(const ShapeIdPath& path, int index, int end) override;
  int Qry_HandleCursor(kEvent& event, kEventContext& context) override;
  bool Qry_CollectIds(std::vector<std::uint32_t>& ids) const override;
  [[nodiscard]] std::uint32_t Qry_PropDlgId() const override { return kPropertyDialog; }
  [[nodiscard]] int Qry_IsLineNetwork() const override { return 1; }
  [[nodiscard]] int Qry_CanUngroup() const override { return 1; }

 protected:
  static constexpr int kWholeDrag = 1;
  static constexpr int kChildDrag = 0;

  kNetHost();

  // The tail of the snapshot after the members' states.
  virtual void SerializeTail(fw::Archive& archive) = 0;
  // The other's attributes, each line followed by its elements (renumbered from 1), drawn
  // extent and flag byte; the geometry is not refreshed.
  void CopyNetworkFrom(const kNetHost& other);
  // The host lays its style's text out as a label above its rectangle (its frame counts in the
  // extent, the hit test and moves with the host); none by default.
  [[nodiscard]] virtual bool Qry_HasLabel() const { return false; }
  // Device pixels the repaint of a selection change grows by on every side.
  [[nodiscard]] virtual int Qry_SelectRepaintGrow() const { return 0; }
  // A right release the selected child takes (no menu); any child by default.
  [[nodiscard]] virtual bool Qry_TakesRightUp(const kShape& child) const;
  // A Ctrl move over the child hands its drag record to the context; nothing by default.
  virtual void HandOverDrag(kShape& child, kEventContext& context);
  // After the child's drag ended: kind is the child's drag kind, lengthBefore the defined
  // length of the dragged line at the drag's start (0 for an element).
  virtual void FinishChildDrag(kShape& child, int kind, double lengthBefore) = 0;
  // After a whole drag moved the host by dx, dy: the geometry put right and its kCmdOffset (with
  // whatever moves along) queued.
  virtual void FinishWholeDrag(kCmdMachine& machine, std::int32_t dx, std::int32_t dy) = 0;
  // The title of the property sheet that Properties opens.
  [[nodiscard]] virtual std::wstring Qry_PropertiesTitle() const = 0;
  // "LINEWIDTH": the event's width clamped to least ... the 200 twip equivalent (when a scale is
  // known), one "Set Width." step when it differs from current; false when it does not.
  bool SetWidthWord(event_shapeAttrib& event, kCmdMachine& machine, std::int32_t least,
                    std::int32_t current);
  static void AddMorph(kCmdMachine& machine, std::unique_ptr<GlobalBlock> snapshot, unsigned label);
  // A drop's new member: the host repainted, the member takes the host's style and is added (a
  // line puts the lines in order), the geometry refreshed, the host and the member selected, one
  // kCmdMorphShape from the snapshot taken before the drop.
  void AddDropped(std::unique_ptr<kShape> added, event_OLEDrag& event, kCmdMachine& machine,
                  std::unique_ptr<GlobalBlock> snapshot, unsigned label);

  std::uint8_t flagByte_ = 0;
  cfRect rect_;
  LRect drawnExtent_;
  std::vector<olLn> segmentCopies_;
};

// The host the member lies in: the drawing's shape at the machine's path without the member's
// own id when the path ends with it (the id is put back afterwards), else at the whole path; null
// when that is no network host or the host does not hold the member.
[[nodiscard]] kNetHost* Qry_ParentNetHost(const kShape& member, kCmdMachine& machine);
