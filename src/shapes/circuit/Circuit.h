// The circuit: one shape holding wires (ceWire) and the symbol elements on them (ceInline). It
// keeps one angle: the wires' model segments stay in the circuit's own frame and the junction
// pass turns them by the angle into the drawn segments, so the whole circuit turns as one while
// its wires stay straight in its frame. After every change RefreshGeometry runs the junction
// pass, takes the network extent turned by the angle as the bounding rectangle and refreshes the
// copies of the drawn segments; the rotation centre stays where it was when wires come or go.
//
// Stored form: schema byte 1; the shape record; the collection (CeColl.h); the angle (64-bit
// double); the flag byte. The state snapshot: the member count (32 bits, ignored when read), each
// member's state in order, the angle and the flag byte. Loading either runs RefreshGeometry.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/SPoint.h"
#include "model/figure/CfRect.h"
#include "model/figure/Line.h"
#include "model/geom/LRect.h"
#include "model/shape/Shape.h"
#include "resources/StringIds.h"
#include "shapes/circuit/CeColl.h"
#include "shapes/network/NetHost.h"

class ceWire;
class kCmdMachine;
class kScale;

class kCircuit : public kNetHost {
  FW_DECLARE_SERIAL(kCircuit)

 public:
  static constexpr int kSchema = 1;
  static constexpr std::uint32_t kContextMenu = 2588;
  static constexpr std::uint32_t kNameId = ids::strings::kStructureName;
  // The structure tool's last wall length, removed when drawing ends.
  static constexpr std::uint16_t kPropLastWallLen = 42;

  kCircuit();
  // Takes the listed shapes over in list order (new ids); a non-empty list is emptied and the
  // geometry refreshed.
  explicit kCircuit(std::vector<std::unique_ptr<kShape>>& shapes);
  kCircuit(const kCircuit&) = delete;
  kCircuit& operator=(const kCircuit&) = delete;
  ~kCircuit() override;

  // ---- Fields ----

  [[nodiscard]] ceColl& Members() { return coll_; }
  [[nodiscard]] const ceColl& Members() const { return coll_; }
  [[nodiscard]] double Qry_Angle() const { return angle_; }

  // ---- Geometry ----

  // Rotation centre kept, junction pass, bounding rectangle, segment copies refreshed.
  void RefreshGeometry() override;
  // A drawing point in the circuit's own frame (the inverse of the junction pass's turn).
  [[nodiscard]] SPoint ToCircuitFrame(const SPoint& point) const;
  // The network extent as a rectangle turned by the angle about its centre.
  [[nodiscard]] cfRect Qry_RotatedExtent() const;
  // The other's attributes, each wire followed by its elements (renumbered from 1), angle, drawn
  // extent and flag byte.
  void CopyFrom(const kCircuit& other);

  // ---- The network ----

  [[nodiscard]] kShapeManager& Net() override { return coll_; }
  [[nodiscard]] const kShapeManager& Net() const override { return coll_; }
  [[nodiscard]] const LineNetworkKind& Qry_NetworkKind() const override;
  [[nodiscard]] SPoint ToHostFrame(const SPoint& point) const override {
    return ToCircuitFrame(point);
  }
  [[nodiscard]] double Qry_HostAngle() const override { return angle_; }
  // The centre of the network extent.
  [[nodiscard]] SPoint Qry_TurnCentre() const override;
  // A turned circuit keeps turning about where it turned before.
  void KeepTurnCentre(const SPoint& before) override;

  // ---- Drops (CircuitTools.cpp) ----

  struct NewWirePlace {
    // The model frame.
    SPoint start, end;
    // The drawing frame.
    SPoint drawnStart, drawnEnd;
    ceWire* startWire = nullptr;
    ceWire* endWire = nullptr;
  };
  // A wire through the point at the angle (in the circuit's frame): from the nearest crossing
  // wire on one side to the nearest on the other, half "NewWireLength" where there is none, an
  // end on a crossed wire moved onto that wire's end within the snap distance.
  [[nodiscard]] NewWirePlace PlaceNewWire(const SPoint& point, double angle, const kScale& scale,
                                          double snap) const;
  struct InlineTarget {
    std::int32_t wireId = 0;
    double position = 0.5;
    double length = 0.0;
  };
  // The first wire whose model segment passes the point within the drop tolerance (at least
  // half its width + 1), the position of the point along it and the length typed in the text
  // (half an inch when it does not read); wire id 0 when there is none.
  [[nodiscard]] InlineTarget FindInlineTarget(const SPoint& point, std::wstring_view lengthText,
                                              const kScale& scale, double tolerance) const;

  // ---- kShape ----

  // "ADDWIRE" adds a wire ("Add Wire"), "ADDINLINE" a symbol element on the wire at the point
  // ("Add Item"); a drop that places nothing adds no undo step.
  int Exec_shapeEdit(event_OLEDrag& event, kCmdMachine& machine) override;
  // "ADDWIRE" when the new wire would overlap the network; "ADDINLINE" on the circuit.
  [[nodiscard]] bool Qry_AttribTarget(const event_shapeAttrib& event, int argument) const override;
  // The preview while tool data hovers: the new wire (with the junctions it would get) or two
  // marks either side of the stretch a new element would cover, as a kRSymb.
  int Exec_AttribAt(event_shapeAttrib& event, kCmdMachine& machine) override;
  // "LINEWIDTH" clamped to the 20 ... 200 twip equivalents, one "Set Width." step when it
  // changes; then (and for every other word) the wires take the circuit's style.
  int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) override;
  // The drawing tool (CircuitDraw.cpp): each left click fixes the rubber-band wire and starts a
  // new one; 15-degree steps unless Ctrl is held, no following while Shift is held, closing onto
  // the first wire's start, completing a parallelogram, aligning with the first wire; Escape
  // drops the rubber band. 0 go on, 1 cancel, 2 finish.
  int Ntfy_toolMouse(event_mouse& event) override;
  void Serialize(fw::Archive& archive) override;
  // The matrix's turn goes into the angle; horizontal and vertical wires stay so in the frame.
  void Transform(const kMatrix& matrix) override;
  // The model segments are only moved; the turn goes into the angle.
  void RotateAbout(double radians, const SPoint& pivot) override;
  void Rira(SDC& dc) override;
  void RiraForPrint(SDC& dc) override;
  void RiraSelected2(SDC& dc, int mode) override;
  // A circuit answers no named notification.
  int Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                     kBroadcastResources* payload) override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override { return kContextMenu; }
  // The selected child's; while drawn the angle between the last two wires ("Angle between
  // walls: " and degrees, nothing for 0 or fewer than two wires); else the rectangle's size.
  void WriteSizeText(std::wostream& out, const kScale* scale, int options) const override;
  void CollectHandles(SDC& dc) override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_NameId() const override { return kNameId; }

 protected:
  // The angle and the flag byte.
  void SerializeTail(fw::Archive& archive) override;
  // A moved wire puts the circuit's wires in order again.
  void FinishChildDrag(kShape& child, int kind, double lengthBefore) override;
  // The kCmdOffset, and one more for each unselected shape lying on the circuit that moves with
  // its host (none while the copy mark is set; the mark is cleared).
  void FinishWholeDrag(kCmdMachine& machine, std::int32_t dx, std::int32_t dy) override;
  [[nodiscard]] std::wstring Qry_PropertiesTitle() const override;
  // The style's text, laid out above the rectangle as a structure's name.
  [[nodiscard]] bool Qry_HasLabel() const override { return true; }
  // A wire hands over its "ADDWIRE" record; an element prepares nothing.
  void HandOverDrag(kShape& child, kEventContext& context) override;

 private:
  void DrawNetwork(SDC& dc, bool record);
  // The drawing tool's end: the mouse capture released, property 42 removed.
  void EndDrawing(const event_mouse& event);

  ceColl coll_;
  double angle_ = 0.0;
};

// The circuit the member lies in (Qry_ParentNetHost), or null.
[[nodiscard]] kCircuit* Qry_ParentCircuit(const kShape& member, kCmdMachine& machine);
