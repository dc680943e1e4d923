// The callout: a text note joined to a point of the drawing by a leader line with an arrow head
// at the anchor. The leader runs from the anchor (its start) to the centre of the note box (its
// end); the note box is sized from the text and turns by its own angle, independently of the
// leader; the note is drawn boxed (style 0), as text on a line (style 1) or in a box without an
// outline (style 3).
//
// Invariant: the note box follows the leader's end and the text. Every change of leader, arrow,
// text, style or zoom marks the layout needed; drawing always lays the box out again, extent
// queries do when it is needed.
//
// Stored form (class schema 2, versionable): the shape record; the leader's record; the note
// angle (double); the callout schema byte (2); the note style (u16); the arrow's record. A class
// record of schema 1 carries no callout schema byte (callout schema 1). Below callout schema 2
// the arrow is reset; at 1 property 501 "1" becomes an arrow of style 1 and width
// 8 x (line width / 2), and property 501 is cleared.
//
// Files: Callout.cpp (model, record, geometry, bounds, hits, queries), CalloutDraw.cpp (note
// box, drawing, handles), CalloutEdit.cpp (commands, mouse, drags, the drawing tool).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/figure/CfRect.h"
#include "model/figure/Line.h"
#include "model/figure/LnTerm.h"
#include "model/shape/Shape.h"

class kDrawing;

class kCallout : public kShape {
  FW_DECLARE_SERIAL(kCallout)

 public:
  static constexpr int kClassSchema = 2;
  static constexpr std::uint8_t kCalloutSchema = 2;
  // Note styles.
  static constexpr std::uint16_t kStyleBoxed = 0;
  static constexpr std::uint16_t kStyleUnderlined = 1;
  static constexpr std::uint16_t kStyleNoOutline = 3;
  // The old arrow flag of callout schema 1.
  static constexpr std::uint16_t kPropOldArrow = 501;
  static constexpr std::uint32_t kContextMenu = 2517;
  static constexpr std::uint32_t kPropertyDialog = 1163;
  // Stand-in text of a callout without one; a new text loses it as a prefix.
  static constexpr const wchar_t* kNewNoteText = L"(new note)";
  // The full turn of the note angle's rules, and their tolerance (half a degree).
  static constexpr double kFullTurn = 6.28318531;
  static constexpr double kAngleTolerance = 0.0087266465;
  // Drag tracker kinds: the whole callout, the anchor, the note point, the note's rotation.
  static constexpr int kDragMove = 1;
  static constexpr int kDragAnchor = 2;
  static constexpr int kDragNote = 3;
  static constexpr int kDragRotate = 14;

  // Leader (0, 0)-(0, 0), no arrow, angle 0, a 0 x 0 box at (0, 0), the default style.
  kCallout();
  // The leader's two points and a 10 x 10 note box; the default style.
  explicit kCallout(const olLn& leader);
  // Leader, arrow settings, note angle, note box, note style and attributes of the other.
  kCallout(const kCallout& other);
  kCallout& operator=(const kCallout&) = delete;
  ~kCallout() override;

  // ---- Fields ----

  [[nodiscard]] const olLn& Leader() const { return leader_; }
  [[nodiscard]] const lnTerm& Arrow() const { return arrow_; }
  [[nodiscard]] double NoteAngle() const { return noteAngle_; }
  [[nodiscard]] const cfRect& NoteBox() const { return noteBox_; }
  [[nodiscard]] std::uint16_t NoteStyle() const { return noteStyle_; }
  [[nodiscard]] bool LayoutNeeded() const { return layoutNeeded_ != 0; }
  // The shape's own line width from the head of its style chain (0 when it draws none).
  [[nodiscard]] std::int32_t Qry_LineWidth() const;

  // Each setter marks the layout needed; the leader and arrow setters rebuild the arrow.
  void SetLeader(const SPoint& anchor, const SPoint& note);
  void SetArrow(std::uint8_t style, std::int32_t width);
  void SetNoteAngle(double radians);
  void SetNoteStyle(std::uint16_t style);

  // ---- Operations ----

  // The leader's record, then the note angle; loading marks the layout needed.
  virtual void SerializeGeometry(fw::Archive& archive);
  // Lays the note box out for the context (see the note box rule in CalloutDraw.cpp) and
  // clears the layout-needed flag.
  void UpdateNoteBox(SDC& dc);
  // The arrow's figures again: none without style or width; else the width held between twice
  // the line width and the leader's length, and the head built at the anchor.
  void RebuildArrow();
  // How far the drawn leader stops short of the anchor: 0 without an arrow, else its width (half
  // of it for style 2). A width of 0 first becomes, and stays, the size unit of the drawing the
  // context names (the context's default, eight pixels, when it names none).
  [[nodiscard]] double Qry_ArrowLength(SDC& dc);
  // The note angle a transform gives: the direction of the transformed unit along the note.
  [[nodiscard]] static double NormalizeNoteAngle(double angle);

  // ---- kShape ----

  void Serialize(fw::Archive& archive) override;
  // SerializeGeometry.
  void SerializeState(fw::Archive& archive) override;
  int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) override;
  int Ntfy_event(kEvent& event, kCmdMachine& machine) override;
  int Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) override;
  // The drawing tool: the rubber band follows the mouse until the leader is complete; then the
  // note text is asked for (kTextEntryModal) and the callout is ready to place (2).
  int Ntfy_toolMouse(event_mouse& event) override;
  void Transform(const kMatrix& matrix) override;
  void Scale(double factor) override;
  void Offset(std::int32_t dx, std::int32_t dy) override;
  // Turns the leader about its anchor; the note angle stays.
  void Rotate(double radians) override;
  void RotateAbout(double radians, const SPoint& pivot) override;
  void FlipHorizontalAbout(std::int32_t x) override;
  void FlipVerticalAbout(std::int32_t y) override;
  void Rira(SDC& dc) override;
  void RiraActive(SDC& dc) override;
  void RiraSelected(SDC& dc, int mode) override;
  ksDragTracker* Ntfy_dragBegin(event_mouse& event) override;
  void Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) override;
  void DragOffset(const SPoint& point) override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override { return kContextMenu; }
  // The arrow width.
  [[nodiscard]] int Qry_TermStyle() const override { return arrow_.size; }
  [[nodiscard]] std::uint32_t Qry_ToolMessage() const override;
  [[nodiscard]] LRect Qry_BoundRect() const override;
  [[nodiscard]] LRect Qry_ExtentRect(SDC* dc, int flag) const override;
  void CollectHandles(SDC& dc) override;
  // The anchor.
  [[nodiscard]] SPoint Qry_Center() const override { return leader_.Qry_StartPoint(); }
  [[nodiscard]] bool Qry_HitOutline(const SPoint& point, double tolerance) const override;
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;
  [[nodiscard]] int Qry_HandleGrab(const SPoint& point, SDC* dc) const override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_PropDlgId() const override { return kPropertyDialog; }
  [[nodiscard]] std::uint32_t Qry_NameId() const override;
  // The leader's creation cursor.
  [[nodiscard]] std::uint32_t Qry_ShapeCursor() const override;

 private:
  // White background, opaque, copy pen and white fill.
  void InitDefaultStyle();
  // The rotation handle's point for the context.
  [[nodiscard]] SPoint Qry_RotationHandlePoint(const SDC& dc) const;
  // The leader drawn from the anchor shortened by the arrow length.
  void RiraLeader(SDC& dc, double arrowLength);
  // The leader and the note box's outline (active and selected drawing).
  void RiraOutline(SDC& dc);
  // The drawing's size unit for an arrow without width (the context's drawing, else its
  // default).
  [[nodiscard]] std::int32_t Qry_SizeUnitFor(SDC& dc) const;

  olLn leader_;
  lnTerm arrow_;
  double noteAngle_ = 0.0;
  cfRect noteBox_;
  double layoutZoom_ = 0.0;
  std::uint16_t noteStyle_ = kStyleBoxed;
  std::int32_t layoutNeeded_ = 1;
  // The rotation handle's point of the last handle build.
  SPoint rotationHandle_;
};
