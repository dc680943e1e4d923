// A door in a wall of a floor plan: the wall element's opening plus the state of its leaf or
// leaves. The plain class draws a doorway (leaf mode 0) or one leaf hinged at the opening's start
// (mode 1, open angle leafPos1) or end (mode 2, open angle leafPos2); the French, garage,
// sliding and pocket doors derive from it and share its words, record and copy rules.
//
// Open angles are whole degrees, counter-clockwise about the hinge (y up): a positive angle opens
// a start-hinged leaf to the left of the opening's direction and an end-hinged one to the right.
// The hinge line is the opening shortened by T / 4 (T the leaf thickness, integer division) at
// each end; the hinge point sits T / 2 off it on the side the leaf opens to.
//
// Stored form: schema byte 3; the wall element's record; extFlags (int32); leafMode (one byte);
// leafPos1, leafPos2, leafThickness, elemDepth, showOverhead (int32 each). Schema 1 has only the
// wall element's record (words 0, showOverhead 1); schema 2 lacks elemDepth and showOverhead
// (0 and 1). activeLeaf is not stored.
//
// State snapshot (drags): the wall element's state, leafPos1, leafPos2, leafThickness, elemDepth,
// showOverhead, leafMode and activeLeaf (int32 each), so that undoing a drag that moved the hinge
// puts it back.
//
// Files: Door.cpp (model, record, copies, commands), DoorDraw.cpp (geometry, drawing, queries),
// DoorDrag.cpp (handles and dragging).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/GlobalBlock.h"
#include "foundation/SPoint.h"
#include "model/figure/Arc.h"
#include "model/figure/CfRect.h"
#include "model/figure/Line.h"
#include "shapes/structures/WallElement.h"

class kEventContext;
class kScale;
class scStructure;

class seDoor : public seWallElement {
  FW_DECLARE_SERIAL(seDoor)

 public:
  static constexpr int kSchema = 3;
  // The extra flag word's number.
  static constexpr int kFlagWord = 12;
  // The empty property page.
  static constexpr std::uint32_t kPropertyDialog = 1163;
  // The property that names the door's colour scheme ("ColorRed" draws a red swing).
  static constexpr std::uint16_t kPropScheme = 23;

  // Leaf modes.
  static constexpr std::int32_t kDoorway = 0;
  static constexpr std::int32_t kHingeStart = 1;
  static constexpr std::int32_t kHingeEnd = 2;
  static constexpr std::int32_t kFrench = 3;
  static constexpr std::int32_t kGarage = 4;
  static constexpr std::int32_t kSliding = 5;
  static constexpr std::int32_t kPocket = 6;

  // Drag tracker roles besides the wall element's move along the wall.
  static constexpr int kDragHingeEnd = 2;
  static constexpr int kDragHingeStart = 3;

  // The thickness every kind is created with, and the cap of the default thickness.
  static constexpr std::int32_t kMaxLeafThickness = 127;

  // Label string ids of the commands.
  static constexpr unsigned kLabelPosition = 5519;   // "Set Door Position"
  static constexpr unsigned kLabelSize = 5526;       // "Set Door Size."
  static constexpr unsigned kLabelShow = 5560;       // "Show Door"
  static constexpr unsigned kTooltipOpen = 5465;     // "Open: %1°"
  static constexpr unsigned kSizeTextLength = 5698;  // "Length: "

  // An empty door (the archive's factory): words 0, showOverhead 1, activeLeaf 1.
  seDoor();
  // The copy: wall id 0, the source's line copy, position, width and door words, then its
  // attributes; no reference point and no colour.
  explicit seDoor(const seDoor& source);
  seDoor& operator=(const seDoor&) = delete;
  ~seDoor() override;

  // ---- Fields ----

  [[nodiscard]] std::uint32_t Qry_ExtraFlags() const { return extFlags; }
  void SetExtraFlags(std::uint32_t flags) { extFlags = flags; }
  [[nodiscard]] std::int32_t Qry_LeafMode() const { return leafMode; }
  void SetLeafMode(std::int32_t mode) { leafMode = mode; }
  [[nodiscard]] std::int32_t Qry_LeafPos1() const { return leafPos1; }
  void SetLeafPos1(std::int32_t value) { leafPos1 = value; }
  [[nodiscard]] std::int32_t Qry_LeafPos2() const { return leafPos2; }
  void SetLeafPos2(std::int32_t value) { leafPos2 = value; }
  [[nodiscard]] std::int32_t Qry_LeafThickness() const { return leafThickness; }
  void SetLeafThickness(std::int32_t value) { leafThickness = value; }
  void SetElemDepth(std::int32_t value) { elemDepth = value; }
  void SetShowOverhead(std::int32_t value) { showOverhead = value; }
  [[nodiscard]] std::int32_t Qry_ActiveLeaf() const { return activeLeaf; }
  void SetActiveLeaf(std::int32_t value) { activeLeaf = value; }

  // ---- Leaf thickness ----

  // 2 real inches in the scale's logical units, rounded (halves toward zero), at most 127.
  [[nodiscard]] static std::int32_t DefaultLeafThickness(const kScale& scale);
  // A thickness of 0 becomes the default of the scale.
  void ApplyDefaultThickness(const kScale& scale);

  // ---- Leaf geometry (DoorDraw.cpp) ----

  // The opening shortened by T / 4 at each end, and the hinge point.
  void Qry_HingeLine(olLn& line, SPoint& hinge) const;
  // The hinge line turned about the hinge by the open angle (modes 1 and 2).
  void Qry_LeafLine(olLn& line) const;
  // The arc the free end sweeps; h is the thickness across the wall whose half sets its end.
  // False when there is none (other modes, or an angle under 15 degrees).
  bool Qry_SwingArc(olArc& arc, std::int32_t h) const;
  // The element rectangle: the opening rect of the wall element without padding.
  [[nodiscard]] cfRect Qry_ElementRect() const;
  // The element rectangle grown by 2 k ceil(p) in width and height, p one device pixel.
  [[nodiscard]] cfRect Qry_PaddedRect(const SDC& dc, int k) const;
  // The door's colour: its style's line colour; grey (160, 160, 164) written into the style
  // when it has none.
  std::int32_t TakeDoorColor();
  // The swing's pen width and colour: 0.1 real inch, red when property 23 reads "ColorRed" in
  // any case.
  [[nodiscard]] std::int32_t Qry_SwingWidth(const kScale& scale) const;
  [[nodiscard]] std::int32_t Qry_SwingColor() const;

  // ---- kShape ----

  void Serialize(fw::Archive& archive) override;
  void SerializeState(fw::Archive& archive) override;
  // ELEMSIZE, SHOWDOOR and STYLENEXT; any other word goes to the base.
  int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) override;
  // The wall element's transform, then T follows the matrix's scaling.
  void Transform(const kMatrix& matrix) override;
  // Style, T, width and line copy.
  void Scale(double factor) override;
  void Rira(SDC& dc) override;
  void RiraActive(SDC& dc) override;
  void RiraSelected(SDC& dc, int mode) override;
  // kShape's: the drag becomes one kCmdDrag.
  void Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) override;
  void Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) override;
  void DragOffset(const SPoint& point) override;
  // "Length: " and the opening's length in the scale.
  void WriteSizeText(std::wostream& out, const kScale* scale, int options) const override;
  // "Open: n°" for an open leaf of mode 1 or 2, else empty.
  [[nodiscard]] std::wstring Qry_TooltipText(const kScale* scale, int options) const override;
  [[nodiscard]] LRect Qry_BoundRect() const override;
  [[nodiscard]] LRect Qry_ExtentRect(SDC* dc, int flag) const override;
  // The two ends of the leaf line.
  void CollectHandles(SDC& dc) override;
  [[nodiscard]] bool Qry_HitOutline(const SPoint& point, double tolerance) const override;
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;
  [[nodiscard]] int Qry_HandleGrab(const SPoint& point, SDC* dc) const override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_PropDlgId() const override { return kPropertyDialog; }
  [[nodiscard]] ExtFlagWord Qry_ExtFlags() override;

  // ---- Added operations ----

  [[nodiscard]] virtual std::int32_t Qry_ElemDepth() const { return elemDepth; }
  [[nodiscard]] virtual std::int32_t Qry_ShowOverhead() const { return showOverhead; }
  // The leaf rectangle, turned to the open angle; false (the closed leaf left in the rectangle)
  // for modes other than 1 and 2.
  virtual bool Qry_LeafRect(cfRect& rect) const;

 protected:
  // ---- Helpers of the commands, shared with the kinds ----

  // The drawing context's extent rect in device units grown by 28 pixels, invalidated.
  void InvalidateOwnExtent(kEventContext* context, SDC* dc) const;
  // ELEMSIZE: the opening grows about its centre to the event's value, never past the ends of
  // the line copy.
  int ExecElemSize(event_shapeAttrib& event, kCmdMachine& machine);
  // After a command that changes what the door shows: the handles go, the parent's extent and
  // the door's are repainted.
  void RefreshAfterCommand(event_shapeAttrib& event, kCmdMachine& machine);
  // The padded rectangle k = 1 painted white: blanks the wall under the opening.
  void RiraBlank(SDC& dc) const;
  // The rectangle painted as a polygon filled with the colour, solid line of width 0.
  static void PaintRect(SDC& dc, const cfRect& rect, std::int32_t color);
  // The rectangle of the line (centre its midpoint, width its rounded length, height T), turned
  // about the hinge by alpha degrees when alpha is not 0.
  static cfRect LeafRectOf(const olLn& line, const SPoint& hinge, std::int32_t thickness,
                           std::int32_t alpha);
  // The swing of a leaf: from its open free end to its closed free end offset by d across the
  // hinge line (toward the side the leaf opens to), about the hinge; no arc under 15 degrees.
  static bool SwingArcOf(const olLn& hingeLine, const SPoint& hinge, const SPoint& openEnd,
                         const SPoint& closedEnd, std::int32_t alpha, bool hingedAtStart, double d,
                         olArc& arc);
  // One kCmdMorphShape with the before-state and the label on the machine.
  static void RecordMorph(kCmdMachine& machine, std::unique_ptr<GlobalBlock> before,
                          unsigned labelId);
  // The scale of the event's drawing context, else of the machine's drawing; null for neither.
  static const kScale* ScaleOf(event_shapeAttrib& event, kCmdMachine& machine);
  // The angle at the hinge between the reference and the point, signed by the side of the line
  // from the base to the reference the point lies on.
  static std::int32_t SignedAngle(const SPoint& hinge, const SPoint& base, const SPoint& reference,
                                  const SPoint& point);
  // STYLENEXT: the door steps to its next position (step), repainted with its structure, its
  // default thickness applied; one kCmdMorphShape labelled 5519.
  int ExecStyleStep(event_shapeAttrib& event, kCmdMachine& machine,
                    const std::function<void()>& step);
  // The grab of a kind with a handle at an end of each of its lines 1 and 2 (lineOf gives them):
  // the handle at a line's start starts a drag of startRole, at its end one of endRole, and its
  // leaf becomes the active one (the snapshot taken before); another handle only makes its leaf
  // active. 1 when a drag began.
  int GrabLineHandle(const SPoint& point, SDC* dc, const std::function<void(olLn&, int)>& lineOf,
                     int startRole, int endRole) const;

  std::uint32_t extFlags = 0;
  std::int32_t leafMode = 0;
  std::int32_t leafPos1 = 0;
  std::int32_t leafPos2 = 0;
  std::int32_t leafThickness = 0;
  std::int32_t elemDepth = 0;
  std::int32_t showOverhead = 1;
  std::int32_t activeLeaf = 1;

 private:
  int ExecShowDoor(event_shapeAttrib& event, kCmdMachine& machine);
};

// The values the structure's door-adding commands create each kind with. Every kind also gets
// extFlags 0, leafPos2 0, leafThickness 127, the wall's id and line, property 23 from the
// command's second text and the structure's style as inherited style.
struct DoorCreationValues {
  const wchar_t* command;
  // The class's archive name.
  const char* className;
  std::int32_t leafMode;
  std::int32_t leafPos1;
  std::int32_t elemDepth;
  std::int32_t showOverhead;
  std::int32_t activeLeaf;
};

inline constexpr std::array<DoorCreationValues, 7> kDoorCreationValues{{
    {L"DOORWAYADD", "seDoor", seDoor::kDoorway, 0, 0, 1, 1},
    {L"DOORSTDADD", "seDoor", seDoor::kHingeStart, 90, 0, 1, 1},
    {L"DOORFRENCHADD", "seFrenchDoor", seDoor::kFrench, 0, 0, 1, 1},
    {L"DOORGARAGEADD", "seGarageDoor", seDoor::kGarage, 0, 5320, 1, 0},
    {L"DOORSLIDINGADD", "seSlidingDoor", seDoor::kSliding, 0, 0, 1, 1},
    {L"DOORPOCKETLEFTADD", "sePocketDoor", seDoor::kPocket, 0, 0, 1, 1},
    {L"DOORPOCKETRIGHTADD", "sePocketDoor", seDoor::kPocket, 0, 0, 1, 2},
}};

// The row of the command word (upper case), or null.
[[nodiscard]] const DoorCreationValues* FindDoorCreationValues(std::wstring_view command);

// Sets the row's words on a door of the row's class (thickness 127, leafPos2 0, extFlags 0).
void ApplyDoorCreationValues(seDoor& door, const DoorCreationValues& values);
