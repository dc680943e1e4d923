// The form layout: the shape on a form page's "Form Rows" layer whose lines and tags divide the
// page into row regions. Its collection holds the lines (flLine) and the tags on them (flInline);
// after every change RefreshGeometry runs the line network's junction pass, takes the network
// extent as the bounding rectangle and refreshes the copies of the lines' effective segments.
// In the editor it is one shape that selects its own children and passes keys, commands and
// drags to the selected one; every structural change is one kCmdMorphShape of the whole layout.
//
// Stored form: schema byte 1; the shape record; the collection (FeColl.h); eight zero bytes
// (skipped when read); the flag byte. The state snapshot: the member count (32 bits, ignored when
// read), each member's state in order, the eight bytes and the flag byte. Loading either runs
// RefreshGeometry.
//
// Files: FormLayout.cpp (model, record, copying, geometry), FormLayoutEdit.cpp (selection, keys,
// commands, drags), FormLayoutTools.cpp ("ADDLINE" and "ADDTAG"), FormLayoutRows.cpp (the form
// rows).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/SPoint.h"
#include "model/figure/CfRect.h"
#include "model/figure/Line.h"
#include "model/geom/LRect.h"
#include "model/shape/Shape.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"
#include "shapes/formlayout/FeColl.h"

class flElement;
class flInline;
class flLine;
class kScale;

class kFormLayout : public kShape {
  FW_DECLARE_SERIAL(kFormLayout)

 public:
  static constexpr int kSchema = 1;
  static constexpr std::uint32_t kContextMenu = 2588;
  static constexpr std::uint32_t kPropertyDialog = 1163;
  static constexpr std::uint32_t kNameId = ids::strings::kStructureName;
  static constexpr std::uint32_t kToolMessage = ids::strings::kFormLayoutToolMessage;
  static constexpr std::uint32_t kCmdProperties = ids::commands::kProperties;

  kFormLayout();
  // Takes the listed shapes over in list order (new ids); a non-empty list is emptied and the
  // geometry refreshed.
  explicit kFormLayout(std::vector<std::unique_ptr<kShape>>& shapes);
  kFormLayout(const kFormLayout&) = delete;
  kFormLayout& operator=(const kFormLayout&) = delete;
  ~kFormLayout() override;

  // ---- Fields ----

  [[nodiscard]] feColl& Members() { return coll_; }
  [[nodiscard]] const feColl& Members() const { return coll_; }
  [[nodiscard]] std::uint8_t Qry_FlagByte() const { return flagByte_; }
  void SetFlagByte(std::uint8_t flags) { flagByte_ = flags; }
  [[nodiscard]] const cfRect& Qry_Rect() const { return rect_; }
  [[nodiscard]] const LRect& Qry_DrawnExtent() const { return drawnExtent_; }
  [[nodiscard]] const std::vector<olLn>& Qry_SegmentCopies() const { return segmentCopies_; }
  // The child last in the selection, or null.
  [[nodiscard]] kShape* Qry_SelectedChild() const;
  // The style's line weight, 0 while it draws no line.
  [[nodiscard]] int Qry_LineWeight() const;

  // ---- Geometry ----

  // Junction pass, bounding rectangle from the network extent, segment copies refreshed.
  void RefreshGeometry();
  // Lines nearest the rectangle's centre first (by their nearer defined end, stable); moved to
  // the head only when the order changed.
  void SortLines();
  // The eight reserved bytes and the flag byte.
  void SerializeTail(fw::Archive& archive);
  // The other's attributes, each line followed by its tags (renumbered from 1), drawn extent and
  // flag byte.
  void CopyFrom(const kFormLayout& other);
  // The layout's style with the given style's line weight and fill state where the layout's own
  // are not local; lines and tags inherit it.
  void ApplyLineStyle(const kStyle& style);

  // ---- Editing (FormLayoutEdit.cpp) ----

  // Selects the topmost child hit at the event's press point (or clears the selection).
  kShape* SelectAt(event_mouse& event);
  void SelectChild(kShape* child);

  // ---- Tools (FormLayoutTools.cpp) ----

  struct NewLinePlace {
    SPoint start, end;
    flLine* startLine = nullptr;
    flLine* endLine = nullptr;
  };
  // A line through the point at the angle: from the nearest crossing line on one side to the
  // nearest on the other, half "NewLineLength" where there is none, an end on a crossed line
  // moved onto that line's end within the snap distance.
  [[nodiscard]] NewLinePlace PlaceNewLine(const SPoint& point, double angle, const kScale& scale,
                                          double snap) const;

  // ---- Form rows (FormLayoutRows.cpp) ----

  // One new row for each tag that a cell of lines encloses; appended, the list not cleared.
  void Form_BuildRows(std::vector<std::unique_ptr<kShape>>& rows) const;
  void Form_BuildRowsLeft(const std::vector<flElement*>& elements,
                          std::vector<std::unique_ptr<kShape>>& rows) const;
  void Form_BuildRowsRight(const std::vector<flElement*>& elements,
                           std::vector<std::unique_ptr<kShape>>& rows) const;
  [[nodiscard]] static std::unique_ptr<kShape> Form_MakeRow(const LRect& rect, const kShape& tag);

  // ---- kShape ----

  void Serialize(fw::Archive& archive) override;
  void SerializeState(fw::Archive& archive) override;
  int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) override;
  int Exec_shapeEdit(event_OLEDrag& event, kCmdMachine& machine) override;
  int Ntfy_event(kEvent& event, kCmdMachine& machine) override;
  int Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) override;
  int Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) override;
  void Ntfy_toolActivate(kEvent& event) override;
  // Clears the selection and frees the handles.
  void Ntfy_toolLeave() override;
  void Transform(const kMatrix& matrix) override;
  void Scale(double factor) override;
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void RotateAbout(double radians, const SPoint& pivot) override;
  void Rira(SDC& dc) override;
  void RiraActive(SDC& dc) override;
  void EnsureHandles(SDC& dc) override;
  void FreeHandles() override;
  void Ntfy_changed() override;
  void RiraHandles(SDC& dc) override;
  void RiraSelected(SDC& dc, int mode) override;
  void Recalc() override;
  ksDragTracker* Ntfy_dragBegin(event_mouse& event) override;
  void Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) override;
  void Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) override;
  void DragOffset(const SPoint& point) override;
  int Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                     kBroadcastResources* payload) override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override;
  void WriteSizeText(std::wostream& out, const kScale* scale, int options) const override;
  [[nodiscard]] std::uint32_t Qry_ToolMessage() const override { return kToolMessage; }
  [[nodiscard]] bool Qry_CmdEnabled(std::uint32_t commandId, std::wstring* text) const override;
  [[nodiscard]] bool Qry_AttribTarget(const event_shapeAttrib& event, int argument) const override;
  int Exec_AttribAt(event_shapeAttrib& event, kCmdMachine& machine) override;
  [[nodiscard]] LRect Qry_BoundRect() const override;
  [[nodiscard]] LRect Qry_ExtentRect(SDC* dc, int flag) const override;
  [[nodiscard]] bool Qry_HitOutline(const SPoint& point, double tolerance) const override;
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;
  [[nodiscard]] int Qry_HandleGrab(const SPoint& point, SDC* dc) const override;
  [[nodiscard]] kShape* Qry_ChildByIdPath(const ShapeIdPath& path, int index, int end) override;
  [[nodiscard]] kShape* Qry_ShapeByIdPath(const ShapeIdPath& path, int index, int end) override;
  int Qry_HandleCursor(kEvent& event, kEventContext& context) override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  bool Qry_CollectIds(std::vector<std::uint32_t>& ids) const override;
  [[nodiscard]] std::uint32_t Qry_PropDlgId() const override { return kPropertyDialog; }
  [[nodiscard]] std::uint32_t Qry_NameId() const override { return kNameId; }
  [[nodiscard]] int Qry_IsLineNetwork() const override { return 1; }
  [[nodiscard]] int Qry_CanUngroup() const override { return 1; }
  [[nodiscard]] int Qry_CanRotate() const override { return 0; }

 private:
  // The tag an "ADDTAG" drop places: on the first vertical line at the point, of the symbol the
  // library lists under the fourth text; null when there is no line, no symbol document or the
  // symbol is no symbol line.
  [[nodiscard]] std::unique_ptr<flInline> NewTagAt(const event_OLEDrag& event,
                                                   const kScale& scale) const;

  feColl coll_;
  std::uint8_t flagByte_ = 0;
  cfRect rect_;
  LRect drawnExtent_;
  std::vector<olLn> segmentCopies_;
};
