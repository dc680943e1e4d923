// The shape that puts one closed figure on a layer: the figure carries the geometry, the
// wrapper the style chain (line, fill with its gradients, text fitted into the figure), the
// handles, the undoable commands and the record. Text boxes, buttons, bitmaps, lassos, pictures
// and form items derive from it.
//
// The wrapper's flag word is flag word 5 of the shape's flag interface; its bits:
//   1 text fitted into the figure (not while 2 is set), 2 font height follows the figure,
//   4 option of the fitted text drawing, 8 a circle shows its radius, 16 a crosswalk is snapped
//   to a street.
// Files: CfWrap.cpp (model, record, forwarders), CfWrapEdit.cpp (commands, menus, cursor),
// CfWrapDraw.cpp (drawing, gradients, transforms, handles, drags, extent, hit tests).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/cmd/EventContext.h"
#include "model/figure/ClosedFigure.h"
#include "model/geom/Rect.h"
#include "model/shape/Shape.h"

class kCfWrap : public kShape {
  FW_DECLARE_SERIAL(kCfWrap)

 public:
  static constexpr int kSchema = 3;
  static constexpr int kFlagWord = 5;
  static constexpr std::uint32_t kFlagFitText = 1;
  static constexpr std::uint32_t kFlagFontFollows = 2;
  static constexpr std::uint32_t kFlagFitOption = 4;
  static constexpr std::uint32_t kFlagShowRadius = 8;
  static constexpr std::uint32_t kFlagSnapToStreet = 16;
  // Property of a layer that gives new wrappers their flag word.
  static constexpr std::uint16_t kPropWrapFlags = 96;
  static constexpr std::uint32_t kPropertyDialog = 1163;
  // Drag tracker kinds beyond the figure's own handle kinds.
  static constexpr int kDragMove = 1;
  static constexpr int kDragRotate = 14;
  static constexpr int kDragPlacement = 19;
  static constexpr int kDragTransition = 20;

  // No figure (the archive's factory); loading gives it one.
  kCfWrap();
  // A rectangle of that centre and size, rotation 0.
  kCfWrap(const SPoint& centre, std::int32_t width, std::int32_t height);
  explicit kCfWrap(const kRect& rect);
  // Takes the figure over.
  explicit kCfWrap(std::unique_ptr<closedFigure> figure);
  // A clone of the figure.
  explicit kCfWrap(const closedFigure& figure);
  // A clone of the other's figure and its attributes.
  kCfWrap(const kCfWrap& other);
  kCfWrap& operator=(const kCfWrap&) = delete;
  ~kCfWrap() override;

  [[nodiscard]] closedFigure* Figure() { return figure_.get(); }
  [[nodiscard]] const closedFigure* Figure() const { return figure_.get(); }
  // The figure that carries the geometry (a circle's square, say); null without a figure.
  [[nodiscard]] const closedFigure* CoreFigure() const;
  [[nodiscard]] std::uint32_t WrapFlags() const { return flags_; }
  [[nodiscard]] const SPoint* RotateAnchor() const { return rotateAnchor_.get(); }

  // The other's attributes; its figure's clone replaces this one's; Ntfy_changed.
  void CopyFigureFrom(const kCfWrap& other);
  // The figure's clone replaces this one's; Ntfy_changed.
  void SetFigureCopy(const closedFigure& figure);
  // Takes the figure over (the old one is deleted); Ntfy_changed.
  void ReplaceFigure(std::unique_ptr<closedFigure> figure);
  // The rect takes the core rectangle's frame, then the oriented box's.
  void FitRectToFigure(kRect& rect) const;
  // False for a circle tagged "tag" (property 21) or showing its radius, unless the conversion
  // context turns every circle into an ellipse (circleStaysCircleForTags off).
  [[nodiscard]] bool Qry_ConvertsToEllipse() const;
  // The line weight, or 0 when the line colour is none.
  [[nodiscard]] std::int32_t Qry_EffectiveLineWeight() const;
  // The fill is hollow.
  [[nodiscard]] bool Qry_HollowFill() const;

  // ---- Record (CfWrap.cpp) ----

  // Schema 3, the flag word (schema 2 on), the shape record, the figure as an object record
  // (any closed figure; Ntfy_changed after). A crosswalk in a record below schema 3 is snapped.
  void Serialize(fw::Archive& archive) override;
  // XML: "ShapeCore", then "ClosedCore" with the flags and the figure under "Geometry".
  // SVG: the figure, its style and the label.
  bool XmlExchange(XmlExchangeContext& context, bool store) override;
  void SvgWrite(SvgWriter& writer) override;
  // The figure as an object record, then the fill as a "StyleFill" document text (empty
  // without a fill node).
  void SerializeState(fw::Archive& archive) override;

  // ---- Forwarders and small overrides (CfWrap.cpp) ----

  void Scale(double factor) override;
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void FitVerticalSpan(const LRect& span);
  void Exec_figure69(kCmd& command, kLayer& layer) override;
  void RiraActive(SDC& dc) override;
  void RiraSelected2(SDC& dc, int mode) override;
  [[nodiscard]] std::wstring Qry_DimensionText() const override;
  [[nodiscard]] std::wstring Qry_TypeTag() const override;
  void WriteSizeText(std::wostream& out, const kScale* scale, int options) const override;
  [[nodiscard]] std::uint32_t Qry_ToolMessage() const override;
  [[nodiscard]] LRect Qry_BoundRect() const override;
  [[nodiscard]] SPoint Qry_Center() const override;
  [[nodiscard]] std::uint32_t Qry_NameId() const override;
  [[nodiscard]] std::uint32_t Qry_ShapeCursor() const override;
  [[nodiscard]] int Qry_CanRotate() const override;
  [[nodiscard]] virtual bool Qry_HasRotationHandle() const;
  void FreeHandles() override;
  void Ntfy_changed() override;
  void Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) override;
  void Qry_TextPropertyIds(std::vector<std::uint16_t>& ids) const override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override;
  // Dialog 1163, the figure shapes' property page.
  [[nodiscard]] std::uint32_t Qry_PropDlgId() const override { return kPropertyDialog; }
  [[nodiscard]] bool Qry_CmdEnabled(std::uint32_t commandId, std::wstring* text) const override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] virtual bool Qry_IsRectangular() const;
  void Qry_PropBarIds(const std::wstring& profile, std::vector<std::uint16_t>& ids,
                      std::vector<std::uint64_t>& optionCodes) const override;
  void CopyAttributes(const kShape& other) override;
  [[nodiscard]] ExtFlagWord Qry_ExtFlags() override;
  [[nodiscard]] kCfWrap* Qry_AsCfWrap() override { return this; }

  // ---- Commands, menus and the cursor (CfWrapEdit.cpp) ----

  // An item the context menu appends to its menu resource.
  using MenuAddition = kEventContext::PopupItem;

  int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) override;
  // A drop (kind 2) of "SETPROPERTY" (text 1) with a property name and value (texts 2, 3).
  int Exec_shapeEdit(event_OLEDrag& event, kCmdMachine& machine) override;
  // The items appended to the context menu for a click at the point (a rectangle's "Ungroup.",
  // a polygon's items for the handle there) and the point the menu opens at.
  [[nodiscard]] std::vector<MenuAddition> Qry_ContextMenuAdditions(const SPoint& point, SDC* dc,
                                                                   SPoint& openAt);
  int Ntfy_event(kEvent& event, kCmdMachine& machine) override;
  int Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) override;
  int Ntfy_toolMouse(event_mouse& event) override;
  int Exec_placeDrag(kEvent& event, kCmdMachine& machine, int insert) override;

  // ---- Drawing, gradients, transforms, handles, drags, extent and hits (CfWrapDraw.cpp) ----

  void Rira(SDC& dc) override;
  // The shape under a magenta XOR pen with a transparent background and no fill: drawing it a
  // second time restores the pixels.
  void RiraHighlight(SDC& dc);
  void RiraFill(SDC& dc);
  void RiraRadius(SDC& dc);
  void RiraSelected(SDC& dc, int mode) override;
  // The gradient frame of the fill.
  [[nodiscard]] bool Qry_AnnotFrame(kRect& frame) const override;
  void Transform(const kMatrix& matrix) override;
  void RotateAbout(double radians, const SPoint& pivot) override;
  void FlipHorizontalAbout(std::int32_t x) override;
  void FlipVerticalAbout(std::int32_t y) override;
  [[nodiscard]] std::unique_ptr<kShape> CloneTransformed(const kStyle* styleContext,
                                                         const kMatrix& matrix) const override;
  int Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) override;
  void CollectHandles(SDC& dc) override;
  [[nodiscard]] int Qry_HandleGrab(const SPoint& point, SDC* dc) const override;
  void DragOffset(const SPoint& point) override;
  void Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) override;
  [[nodiscard]] LRect Qry_ExtentRect(SDC* dc, int flag) const override;
  [[nodiscard]] bool Qry_HitOutline(const SPoint& point, double tolerance) const override;
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;
  [[nodiscard]] virtual bool Qry_InteriorHit() const;

 protected:
  std::unique_ptr<closedFigure> figure_;
  std::uint32_t flags_ = 0;
  // Where the rotation handle stands; made when handles are collected.
  mutable std::unique_ptr<SPoint> rotateAnchor_;

 private:
  // A flip of the figure about the line coordinate == at, a placed fill's anchor mirrored with it.
  void FlipAbout(std::int32_t SPoint::*coordinate, std::int32_t at,
                 void (closedFigure::*flip)(std::int32_t));
};
