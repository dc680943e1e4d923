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
#include <string>
#include <vector>

#include "foundation/SPoint.h"
#include "model/figure/CfRect.h"
#include "model/figure/Line.h"
#include "model/geom/LRect.h"
#include "model/shape/Shape.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"
#include "shapes/formlayout/FeColl.h"
#include "shapes/network/NetHost.h"

class flElement;
class flInline;
class flLine;
class kScale;

class kFormLayout : public kNetHost {
  FW_DECLARE_SERIAL(kFormLayout)

 public:
  static constexpr int kSchema = 1;
  static constexpr std::uint32_t kContextMenu = 2588;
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
  // The style's line weight, 0 while it draws no line.
  [[nodiscard]] int Qry_LineWeight() const;

  // ---- Geometry ----

  // Junction pass, bounding rectangle from the network extent, segment copies refreshed.
  void RefreshGeometry() override;
  // The other's attributes, each line followed by its tags (renumbered from 1), drawn extent and
  // flag byte.
  void CopyFrom(const kFormLayout& other);

  // ---- The network ----

  [[nodiscard]] kShapeManager& Net() override { return coll_; }
  [[nodiscard]] const kShapeManager& Net() const override { return coll_; }
  [[nodiscard]] const LineNetworkKind& Qry_NetworkKind() const override;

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
  int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) override;
  int Exec_shapeEdit(event_OLEDrag& event, kCmdMachine& machine) override;
  void Transform(const kMatrix& matrix) override;
  void RotateAbout(double radians, const SPoint& pivot) override;
  void Rira(SDC& dc) override;
  int Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                     kBroadcastResources* payload) override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override;
  void WriteSizeText(std::wostream& out, const kScale* scale, int options) const override;
  [[nodiscard]] std::uint32_t Qry_ToolMessage() const override { return kToolMessage; }
  [[nodiscard]] bool Qry_CmdEnabled(std::uint32_t commandId, std::wstring* text) const override;
  [[nodiscard]] bool Qry_AttribTarget(const event_shapeAttrib& event, int argument) const override;
  int Exec_AttribAt(event_shapeAttrib& event, kCmdMachine& machine) override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_NameId() const override { return kNameId; }
  [[nodiscard]] int Qry_CanRotate() const override { return 0; }

 protected:
  // The eight reserved bytes and the flag byte.
  void SerializeTail(fw::Archive& archive) override;
  // The repaint of a selection change grows by 28 device pixels.
  [[nodiscard]] int Qry_SelectRepaintGrow() const override { return 28; }
  // A selected tag leaves the right release to the shape (its menu).
  [[nodiscard]] bool Qry_TakesRightUp(const kShape& child) const override;
  // A line hands over its "ADDLINE" record.
  void HandOverDrag(kShape& child, kEventContext& context) override;
  // A line whose end moved keeps its tags where they were along it; a moved line puts the lines
  // in order again.
  void FinishChildDrag(kShape& child, int kind, double lengthBefore) override;
  // The geometry refreshed and the kCmdOffset.
  void FinishWholeDrag(kCmdMachine& machine, std::int32_t dx, std::int32_t dy) override;
  [[nodiscard]] std::wstring Qry_PropertiesTitle() const override {
    return L"Form Layout Properties";
  }

 private:
  // The tag an "ADDTAG" drop places: on the first vertical line at the point, of the symbol the
  // library lists under the fourth text; null when there is no line, no symbol document or the
  // symbol is no symbol line.
  [[nodiscard]] std::unique_ptr<flInline> NewTagAt(const event_OLEDrag& event,
                                                   const kScale& scale) const;

  feColl coll_;
};
