// The base of the area figures (rectangles, squares, rounded rectangles, circles, ellipses,
// polygons, crosswalks): creation by dragging a box with an XOR rubber band, the wrapper shape,
// the oriented box and the conversions into other closed figures, rotation and size queries,
// the dimension text the property editor edits, and hooks a few leaves use. Every concrete
// figure overrides Qry_Rotation: the base Qry_Rotation and Qry_OrientedRect use each other.
// cfWrap wraps another closed figure and forwards almost every operation to it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/figure/Figure.h"

class cfRect;
class cfSq;
class cfEllip;
class cfPolyg;
namespace fw {
class Region;
}

class closedFigure : public kFigure {
  FW_DECLARE_SERIAL(closedFigure)

 public:
  closedFigure() = default;
  ~closedFigure() override = default;

  // Drags a box from the button-down point: the figure follows SetFromDrag and is drawn as an
  // XOR rubber band with RiraPlain; 2 on release, 1 for right-up and the layer's cancel.
  int Ntfy_mouse(event_mouse& event, ksRiraTracker& tracker) override;
  // A figure wrapper shape (kCfWrap, flag word 0) owning a clone; null when the clone fails.
  [[nodiscard]] std::unique_ptr<kShape> NewShapeWrapper() const override;

  // The figure's box in its own rotated frame.
  [[nodiscard]] virtual std::unique_ptr<cfRect> Qry_OrientedRect() const;
  // The square of the oriented box: same centre and rotation, side (width + height) / 2.
  [[nodiscard]] virtual std::unique_ptr<cfSq> Qry_AsSquare() const;
  // The ellipse of Qry_AsSquare (equal axes).
  [[nodiscard]] virtual std::unique_ptr<cfEllip> Qry_AsCircle() const;
  // The ellipse of the oriented box.
  [[nodiscard]] virtual std::unique_ptr<cfEllip> Qry_AsEllipse() const;
  // The ellipse through the corners of the oriented box.
  [[nodiscard]] virtual std::unique_ptr<cfEllip> Qry_AsCircumscribedEllipse() const;
  // A new polygon (cfPolyg) of the figure, or null; null by default.
  [[nodiscard]] virtual std::unique_ptr<closedFigure> Qry_AsPolygon() const;
  // A clone transformed by the matrix.
  [[nodiscard]] virtual std::unique_ptr<closedFigure> Qry_TransformedCopy(
      const kMatrix& matrix) const;
  // Rotation, width and centre of the oriented box.
  [[nodiscard]] virtual double Qry_Rotation() const;
  [[nodiscard]] virtual std::int32_t Qry_Width() const;
  [[nodiscard]] virtual SPoint Qry_CenterPoint() const;
  // The point the distance beyond the middle of the right side, in the rotated frame.
  [[nodiscard]] virtual SPoint Qry_SideHandlePoint(double distance) const;
  // One size value describes the figure (squares, circles).
  [[nodiscard]] virtual bool Qry_IsUniform() const;
  // "_height_=%d;_width_=%d;_rotation_=%f" (uniform figures "_width_=%d;_rotation_=%f") with
  // the addition on the sizes; C locale.
  [[nodiscard]] virtual std::wstring Qry_DimensionText(int unused, std::uint16_t addition) const;
  // Empty by default.
  [[nodiscard]] virtual std::wstring Qry_TypeTag() const;
  // The closed figure that carries the geometry; this by default.
  [[nodiscard]] virtual const closedFigure* Qry_CoreFigure() const;
  virtual void Exec_Reserved();
  [[nodiscard]] virtual bool Qry_CanRotate() const;
  [[nodiscard]] virtual bool Qry_HasRotationHandle() const;
  // Run by the owning shape when a handle drag ends; nothing by default.
  virtual void Exec_AfterHandleMove(kShape& owner, kLayer* layer, int handleKind);
  // Turns the figure about Qry_Center to the angle (a NaN counts as a change).
  virtual void SetRotation(double angle);
  virtual void Exec_FitToLayer(kLayer& layer);
  virtual void FitVerticalSpan(const LRect& span);
  // After a command ran on the owning shape; 0 by default.
  virtual int Exec_AfterCommand(const kCmd& command, kLayer* layer, kShape& owner);

  // The device region inside the figure's drawing on the context (Rira through a path); null
  // without a device or when it covers no pixel.
  [[nodiscard]] std::unique_ptr<fw::Region> NewOutlineRegion(SDC& dc);

  // Height of the oriented box (the drawing context and the rotated rect read it).
  [[nodiscard]] virtual std::int32_t Qry_Height() const;

  // A star of n outer points inscribed in the figure's width, centred on its centre point:
  // outer and inner points alternating counter-clockwise from the top. Null for n < 1.
  [[nodiscard]] static std::unique_ptr<cfPolyg> NewStarPolygon(const closedFigure& figure,
                                                               std::int16_t n);
  // A regular n-gon inscribed in the figure's width, its first corner at the top turned by the
  // start angle. Null for n < 1.
  [[nodiscard]] static std::unique_ptr<cfPolyg> NewRegularPolygon(const closedFigure& figure,
                                                                  std::int16_t n,
                                                                  double startAngle);
};

// A closed figure around another one (owned); a circle is a wrapper around its square.
class cfWrap : public closedFigure {
  FW_DECLARE_SERIAL(cfWrap)

 public:
  cfWrap() = default;
  explicit cfWrap(std::unique_ptr<closedFigure> inner);
  ~cfWrap() override;

  [[nodiscard]] const closedFigure* Inner() const { return inner_.get(); }
  [[nodiscard]] closedFigure* Inner() { return inner_.get(); }
  void SetInner(std::unique_ptr<closedFigure> inner);

  // The inner figure as an object record (the null record without one); reading requires a
  // closed figure and replaces the inner figure.
  void Serialize(fw::Archive& archive) override;

  // Forwarded to the inner figure; the others reach it through these.
  int Ntfy_mouse(event_mouse& event, ksRiraTracker& tracker) override;
  void XmlExchange(XmlExchangeContext& context, int argument, bool store) override;
  void SvgWrite(SvgWriter& writer) override;
  [[nodiscard]] int Qry_NameId() const override;
  [[nodiscard]] int Qry_ToolMessageId() const override;
  void WriteSizeText(std::wostream& out, const kScale& scale) const override;
  void WriteTrackingText(std::wostream& out, const kScale& scale, int handleKind,
                         int handleIndex) const override;
  void WriteHandleText(std::wostream& out, const kScale& scale) const override;
  [[nodiscard]] bool Qry_ContainsPoint(const SPoint& point) const override;
  [[nodiscard]] bool Qry_OnEdge(const SPoint& point, double tolerance) const override;
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;
  void BuildHandles(SDC& dc, HandleList& handles) const override;
  void BuildHandles2(SDC& dc, HandleList& handles) const override;
  [[nodiscard]] LRect Qry_BoundRect() const override;
  [[nodiscard]] LRect Qry_BoundRect2() const override;
  [[nodiscard]] SPoint Qry_Center() const override;
  // A copy of the inner figure (not of the wrapper).
  [[nodiscard]] std::unique_ptr<kFigure> Clone() const override;
  [[nodiscard]] std::unique_ptr<kShape> NewShapeWrapper() const override;
  [[nodiscard]] int Qry_Cursor() const override;
  bool Qry_HandleRole(const SPoint& point, int& kind, int& index, double& angle) const override;
  bool Qry_HandleRole2(const SPoint& point, int& kind, int& index) const override;
  void Transform(const kMatrix& matrix) override;
  void Scale(double factor) override;
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void MoveCenterTo(const SPoint& point) override;
  void Rotate(double angle) override;
  void RotateAbout(double angle, const SPoint& centre) override;
  void FlipHorizontalAbout(std::int32_t x) override;
  void FlipVerticalAbout(std::int32_t y) override;
  void Rira(SDC& dc) override;
  void RiraActive(SDC& dc) override;
  void RiraPlain(SDC& dc) override;
  void Ntfy_trackPoint(ksDragTracker& tracker, event_mouse& event) override;
  void MoveHandle(const SPoint& point, int kind, int index, double angle, std::int32_t& extra1,
                  std::int32_t& extra2) override;
  void SetFromDrag(const SPoint& anchor, const SPoint& current) override;
  [[nodiscard]] double Qry_Rotation() const override;
  [[nodiscard]] std::int32_t Qry_Width() const override;
  [[nodiscard]] std::int32_t Qry_Height() const override;
  [[nodiscard]] SPoint Qry_CenterPoint() const override;
  [[nodiscard]] SPoint Qry_SideHandlePoint(double distance) const override;
  [[nodiscard]] bool Qry_IsUniform() const override;
  [[nodiscard]] std::wstring Qry_TypeTag() const override;
  // The inner figure's core; this without an inner figure.
  [[nodiscard]] const closedFigure* Qry_CoreFigure() const override;
  void Exec_AfterHandleMove(kShape& owner, kLayer* layer, int handleKind) override;
  void FitVerticalSpan(const LRect& span) override;

 private:
  std::unique_ptr<closedFigure> inner_;
};
