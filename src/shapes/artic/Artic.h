// The articulated symbol: definition parts joined at joints in a tree below a primary part,
// placed by one matrix and posed by recorded part events (turns and stretches). The display
// parts are always recomputed from the definition parts, the matrix and the events (Rebuild);
// only the whole-symbol Offset moves them directly.
//
// Stored form (class schema 1): schema byte (2 written, 1 and 2 read); the shape record; the
// primary id; the body: the parts (kShapeManager record), the joints as an object array of
// "kArticConn", from schema 2 the events as an object array of "kArticEvCR" / "kArticEvCS", the
// matrix (kMatrix::Serialize). The state snapshot is the body alone, always schema 2. Loading
// rebuilds the pose. Every walk along the joints stops at a part it has visited already, so a
// joint loop read from a file neither hangs nor overflows the stack.
//
// Files: Artic.cpp (model, record, copies), ArticAssemble.cpp (from marked shapes),
// ArticPose.cpp (rebuild, downstream walks, aiming, text frame), ArticPlace.cpp (whole-symbol
// placement, bounds, dimensions).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/SPoint.h"
#include "fw/core/Serializable.h"
#include "model/coll/ShapeManager.h"
#include "model/geom/LRect.h"
#include "model/geom/Matrix.h"
#include "model/geom/Rect.h"
#include "model/shape/Shape.h"

class kLnWrap;
class SvgWriter;

// One joint: the child part hangs at the parent part's far end and swings about it.
class kArticConn : public fw::Serializable {
  FW_DECLARE_SERIAL(kArticConn)

 public:
  static constexpr int kClassSchema = 1;

  kArticConn() = default;
  kArticConn(std::int32_t parent, std::int32_t child, const SPoint& point)
      : parentId(parent), childId(child), defPoint(point), curPoint(point) {}
  ~kArticConn() override = default;

  // Parent id, child id, definition point, current point (no schema byte).
  void Serialize(fw::Archive& archive) override;

  std::int32_t parentId = 0;
  // 0: the joint has no child.
  std::int32_t childId = 0;
  // In symbol coordinates.
  SPoint defPoint;
  // The definition point through the matrix, then moved by the events.
  SPoint curPoint;
};

// One recorded pose change of one part.
class kArticEvent : public fw::Serializable {
  FW_DECLARE_SERIAL(kArticEvent)

 public:
  static constexpr int kClassSchema = 1;
  static constexpr std::uint8_t kSchema = 1;

  kArticEvent() = default;
  explicit kArticEvent(std::int32_t part) : partId(part) {}
  ~kArticEvent() override = default;

  // Schema byte 1, the part id.
  void Serialize(fw::Archive& archive) override;
  // A new copy; null for a plain event (only turns and stretches are copied).
  [[nodiscard]] virtual std::unique_ptr<kArticEvent> Clone() const { return nullptr; }

  std::int32_t partId = 0;
};

// The part and everything below it turned about the part's pivot joint.
class kArticEvCR : public kArticEvent {
  FW_DECLARE_SERIAL(kArticEvCR)

 public:
  kArticEvCR() = default;
  kArticEvCR(std::int32_t part, double turn) : kArticEvent(part), angle(turn) {}
  ~kArticEvCR() override = default;

  // Schema byte 1, the event's form, the angle.
  void Serialize(fw::Archive& archive) override;
  [[nodiscard]] std::unique_ptr<kArticEvent> Clone() const override {
    return std::make_unique<kArticEvCR>(partId, angle);
  }

  // Radians, counter-clockwise (y up).
  double angle = 0.0;
};

// The part stretched along its axis (pivot to far joint) and across it.
class kArticEvCS : public kArticEvent {
  FW_DECLARE_SERIAL(kArticEvCS)

 public:
  kArticEvCS() = default;
  kArticEvCS(std::int32_t part, double x, double y) : kArticEvent(part), scaleX(x), scaleY(y) {}
  ~kArticEvCS() override = default;

  // Schema byte 1, the event's form, both factors.
  void Serialize(fw::Archive& archive) override;
  [[nodiscard]] std::unique_ptr<kArticEvent> Clone() const override {
    return std::make_unique<kArticEvCS>(partId, scaleX, scaleY);
  }

  double scaleX = 1.0;
  double scaleY = 1.0;
};

class kArtic : public kShape {
  FW_DECLARE_SERIAL(kArtic)

 public:
  static constexpr int kClassSchema = 1;
  static constexpr std::uint8_t kSchema = 2;
  static constexpr std::uint32_t kPropDlg = 1163;

  // Flag word 1 of parts and of the symbol.
  static constexpr std::uint32_t kFlagProjComp = 0x100;    // "ArticProjComp", the leader
  static constexpr std::uint32_t kFlagBBoxExclud = 0x200;  // "ArticBBoxExclud"
  static constexpr std::uint32_t kFlagNoMergePnt = 0x400;  // "ArticNoMergePnt"
  static constexpr std::uint32_t kFlagPaintTop = 0x800;    // "ArticPaintTop"
  static constexpr std::uint32_t kFlagCanSelectComponents = 0x100000;

  // Properties of parts.
  static constexpr std::uint16_t kPropTxtPosn = 12;
  static constexpr std::uint16_t kPropArticName = 49;
  static constexpr std::uint16_t kPropArticConn1 = 50;
  static constexpr std::uint16_t kPropArticConn2 = 51;
  static constexpr std::uint16_t kPropStretchLimits = 117;
  static constexpr std::uint16_t kPropColorDrop = 507;
  // "TxtPosn" of the text placeholder part.
  static constexpr std::int32_t kTextPlaceholder = 5;

  // Size limits of SETDIMENSION (logical units).
  static constexpr std::int32_t kMaxDimension = 11430000;
  static constexpr std::int32_t kMinDimension = 4;

  // An empty symbol: no parts, joints or events, ids 0, the matrix in kMatrix's default state.
  kArtic();
  // Assembled from marked shapes: parts (ids 1, 2, ... in order) and joint markers (consumed);
  // joints closing a loop are dropped; a symbol without joints draws its parts in its own line
  // and fill. The vector is emptied.
  explicit kArtic(std::vector<std::unique_ptr<kShape>>& shapes);
  // Attributes, parts (same ids), matrix, joints, events and primary id; the pose rebuilt.
  kArtic(const kArtic& other);
  kArtic& operator=(const kArtic&) = delete;
  ~kArtic() override;

  // Parts, joints, events and display parts go; the matrix becomes the identity.
  void Clear();

  // ---- kShape operations ----

  void Serialize(fw::Archive& archive) override;
  void SerializeState(fw::Archive& archive) override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  void Recalc() override { Rebuild(); }
  // Plain SVG: a group of the posed parts, the label last.
  void SvgWrite(SvgWriter& writer) override;
  [[nodiscard]] std::uint32_t Qry_PropDlgId() const override { return kPropDlg; }
  [[nodiscard]] int Qry_CanUngroup() const override { return 1; }
  [[nodiscard]] std::wstring Qry_TypeName() const { return L"articulatingsymbol"; }

  // ---- Placement, bounds and dimensions (ArticPlace.cpp) ----

  void Transform(const kMatrix& matrix) override;
  // The style's weights first, then the scaling about the origin.
  void Scale(double factor) override;
  // The fast move: matrix, display parts and current joint points, without a rebuild.
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void RotateAbout(double radians, const SPoint& pivot) override;
  void MoveCenterTo(const SPoint& point) override;
  // The extent's centre through the matrix.
  [[nodiscard]] SPoint Qry_Center() const override;
  // Union of the display parts' bounds.
  [[nodiscard]] LRect Qry_BoundRect() const override;
  // Union of the display parts' extents, widened to the frame's corners.
  [[nodiscard]] LRect Qry_ExtentRect(SDC* dc, int flag) const override;
  [[nodiscard]] bool Qry_HitOutline(const SPoint& point, double tolerance) const override;
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;
  // "_height_=%d;_width_=%d;_rotation_=%f", the sizes with the line weight.
  [[nodiscard]] std::wstring Qry_DimensionText() const override;
  // Frame width " x " frame height in the scale's real units.
  void WriteSizeText(std::wostream& out, const kScale* scale, int options) const override;
  // "SETDIMENSION" ("_width_", "_height_", "_rotation_") and the leader's "LINEWIDTH",
  // "AR_STN" and "AR_WIDTH"; others go to kShape.
  int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) override;

  // The frame: the extent's four corners through the matrix, numbered 0 (left, top),
  // 1 (left, bottom), 2 (right, bottom), 3 (right, top).
  [[nodiscard]] std::array<SPoint, 4> FrameCorners() const;
  // The frame as an oriented rect: size and rotation through the matrix.
  [[nodiscard]] kRect Frame() const;
  // The line weight the dimensions include: the head's weight, 0 without a line.
  [[nodiscard]] std::int32_t DimensionWeight() const;
  // A SETDIMENSION change for the key and value (line weight included) with the scale's
  // smallest size; the snapshot taken before it, null when nothing changed. The leader keeps
  // its tip.
  [[nodiscard]] std::unique_ptr<GlobalBlock> SetDimension(const std::wstring& key,
                                                          std::int32_t value,
                                                          std::int32_t smallest);

  // ---- Handles and drags (ArticDrag.cpp) ----

  // Drag kinds.
  static constexpr std::int32_t kDragMove = 1;
  static constexpr std::int32_t kDragCorner = 5;
  static constexpr std::int32_t kDragSide = 6;
  static constexpr std::int32_t kDragTurn = 14;
  static constexpr std::int32_t kDragJoint = 17;
  // The handle index of the rotation handle.
  static constexpr std::int32_t kRotateHandle = 2147483647;
  // Device pixels between the frame's right side and the rotation handle.
  static constexpr double kRotateHandlePixels = 15.0;

  // A ring on every joint whose parent is not the primary part, the frame's eight handles, the
  // rotation handle beside the frame's right side.
  void CollectHandles(SDC& dc) override;
  // The last handle under the point starts the drag (rotation over frame over joints).
  [[nodiscard]] int Qry_HandleGrab(const SPoint& point, SDC* dc) const override;
  // A body drag of a callout keeps the leader's tip unless Control is down.
  ksDragTracker* Ntfy_dragBegin(event_mouse& event) override;
  // Control snaps turns to 15 degrees; a leader's tip sticks to its pivot's axes.
  void Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) override;
  // Whole-symbol drags change the matrix only; a joint drag poses the parts live.
  void DragOffset(const SPoint& point) override;
  // A joint drag leaves one turn record for the swung part; then the undoable drag.
  void Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) override;
  // The frame's outline.
  void RiraActive(SDC& dc) override;
  // The drag's feedback.
  void RiraSelected(SDC& dc, int mode) override;

  // ---- Commands, part editing and ungroup (ArticCommands.cpp) ----

  static constexpr std::uint32_t kContextMenu = 2512;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override { return kContextMenu; }
  // Right button up: the context menu at the point.
  int Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) override;
  // Properties and Ungroup; other commands go to kShape.
  int Ntfy_event(kEvent& event, kCmdMachine& machine) override;
  // The dropped point commands REMOVEPART, BRINGPARTTOFRONT, SENDPARTTOBACK and
  // DRAGDROPSETCOLOR (first text after the word: the colour) on the part nearest the point.
  int Exec_shapeEdit(event_OLEDrag& event, kCmdMachine& machine) override;
  // The point commands within the tolerance of the drawn parts.
  [[nodiscard]] bool Qry_AttribTarget(const event_shapeAttrib& event, int argument) const override;
  // The hover feedback of the point commands, in the drag's feedback slot.
  int Exec_AttribAt(event_shapeAttrib& event, kCmdMachine& machine) override;
  // The part a point command acts on: the nearest display part that is not the primary one, the
  // later of equally near ones; 0 without one.
  [[nodiscard]] std::int32_t Qry_PartNearest(const SPoint& point) const;
  // Removes the part with the parts below it, their joints and events; the joint it hung from
  // keeps its place with child 0. The primary part stays.
  void RemovePart(std::int32_t id);

  // ---- Drawing, style and type queries (ArticDraw.cpp) ----

  // The parts as one figure: outlines at least three device pixels wide, then the fills over
  // their inner halves; parts painted on top again; the text in the placeholder's frame. With
  // ArticNoMergePnt every part draws on its own.
  void Rira(SDC& dc) override;
  // Every display part without outlines.
  void RiraFillPass(SDC& dc);
  // The symbol's effective style goes to its definition parts; then the pose is rebuilt.
  void InheritStyle(const kStyle* parent) override;
  // "callout", "efp", "text" or empty.
  [[nodiscard]] std::wstring Qry_TypeTag() const override;
  // The leader's line-end style; 0 without a leader.
  [[nodiscard]] int Qry_TermStyle() const override;
  // The frame that frame-relative fills span; false for other fills.
  [[nodiscard]] bool Qry_AnnotFrame(kRect& frame) const override;
  [[nodiscard]] int Qry_AcceptsPointGradient() const override { return 1; }
  // kShape's lists, "stretchLimits" and the ArticNoMergePnt and canSelectComponents options.
  void Qry_PropBarIds(const std::wstring& profile, std::vector<std::uint16_t>& ids,
                      std::vector<std::uint64_t>& optionCodes) const override;

  // ---- Pose (ArticPose.cpp) ----

  // Display parts and current joint points from the definition, the matrix and the events.
  void Rebuild();
  // Rebuild with the placed-symbol parts' display copies held (see kRSymb::HoldDisplay), for a
  // caller that turns parts further; ReleaseDisplays builds them once.
  void RebuildHeld();
  void ReleaseDisplays();
  // Releases the held display copies on leaving the scope.
  struct HeldDisplayScope {
    explicit HeldDisplayScope(kArtic& held) : symbol(held) {}
    kArtic& symbol;
    HeldDisplayScope(const HeldDisplayScope&) = delete;
    HeldDisplayScope& operator=(const HeldDisplayScope&) = delete;
    ~HeldDisplayScope() { symbol.ReleaseDisplays(); }
  };
  void RotateDownstream(std::int32_t partId, double angle, const SPoint& pivot);
  void OffsetDownstream(std::int32_t partId, std::int32_t dx, std::int32_t dy);
  void RiraSelectedDownstream(SDC& dc, std::int32_t partId, int mode);
  // The joints, in list order, that a part hangs from (pivot) and that it carries (far).
  [[nodiscard]] kArticConn* PivotJoint(std::int32_t partId) const;
  [[nodiscard]] kArticConn* FarJoint(std::int32_t partId) const;
  // The leader, only when it is a line shape.
  [[nodiscard]] kLnWrap* Qry_LeaderDefPart() const;
  [[nodiscard]] kLnWrap* Qry_LeaderPart() const;
  // The current point of the leader's far joint; false without a leader or such joint.
  bool Qry_LeaderTip(SPoint& out) const;
  // Replaces the part's events by a stretch and a turn that make it reach the target. The
  // caller rebuilds.
  void AimPartAt(std::int32_t partId, const SPoint& target);
  void AimLeaderAt(const SPoint& target);
  // The text placeholder's frame, rotation (never upside down unless allowed) and constrain
  // flag; false without a placeholder.
  bool Qry_TextFrame(LRect& frame, double& rotation, bool& constrain) const;

  // ---- Extent ----

  // Union of the definition parts' bounds, leaving out the leader, excluded and empty ones.
  void RecalcExtent();

  // ---- Fields ----

  [[nodiscard]] const kShapeManager& Parts() const { return parts_; }
  [[nodiscard]] kShapeManager& Parts() { return parts_; }
  [[nodiscard]] const kShapeManager& DisplayParts() const { return displayParts_; }
  [[nodiscard]] std::int32_t PrimaryId() const { return primaryId_; }
  void SetPrimaryId(std::int32_t id) { primaryId_ = id; }
  [[nodiscard]] const kMatrix& GetMatrix() const { return matrix_; }
  void SetMatrix(const kMatrix& matrix) { matrix_ = matrix; }
  [[nodiscard]] const std::vector<std::unique_ptr<kArticConn>>& Joints() const { return joints_; }
  [[nodiscard]] std::vector<std::unique_ptr<kArticConn>>& Joints() { return joints_; }
  [[nodiscard]] const std::vector<std::unique_ptr<kArticEvent>>& Events() const { return events_; }
  [[nodiscard]] std::vector<std::unique_ptr<kArticEvent>>& Events() { return events_; }
  // Left, top, right, bottom (y up).
  [[nodiscard]] const LRect& Extent() const { return extent_; }
  [[nodiscard]] std::int32_t LeaderId() const { return leaderId_; }
  // The display part with the id; null when missing.
  [[nodiscard]] kShape* DisplayPart(std::int32_t id) const;
  [[nodiscard]] kShape* DefinitionPart(std::int32_t id) const;

 private:
  void SerializeBody(fw::Archive& archive, int schema);
  // The leader's "LINEWIDTH", "AR_STN" and "AR_WIDTH"; handled tells whether it was one.
  int ExecLeaderCommand(event_shapeAttrib& event, kCmdMachine& machine, bool& handled);
  // Composes matrix = matrix x m.
  void Compose(const kMatrix& m);
  void SetIdentity();
  // Step 6 of assembly: parts draw in the symbol's line and fill.
  void TakeSymbolStyle();
  void PruneLoops();

  kShapeManager parts_;
  std::int32_t primaryId_ = 0;
  kMatrix matrix_;
  std::vector<std::unique_ptr<kArticConn>> joints_;
  std::vector<std::unique_ptr<kArticEvent>> events_;
  kShapeManager displayParts_;
  LRect extent_;
  std::int32_t leaderId_ = 0;
};
