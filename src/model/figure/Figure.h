// The root of the geometric figures that shapes own. A figure is pure geometry: it measures
// itself, hit-tests, builds its handles, follows handle drags, transforms, stores and draws
// itself, but carries no style and no identity. It holds no data; the bodies here are the
// defaults every figure keeps for the operations it does not override (neutral answers, and
// placement through the bounding box and Offset).
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "foundation/SPoint.h"
#include "fw/core/Serializable.h"
#include "model/geom/LRect.h"
#include "model/ModelForward.h"

class CHandlePoint;
class ksDragTracker;
class ksRiraTracker;

// The handles a figure appends for its shape; the list owns them.
using HandleList = std::vector<std::unique_ptr<CHandlePoint>>;

class kFigure : public fw::Serializable {
  FW_DECLARE_SERIAL(kFigure)

 public:
  // Results of Ntfy_mouse while the figure is drawn.
  static constexpr int kMouseGoOn = 0;
  static constexpr int kMouseStop = 1;
  static constexpr int kMouseDone = 2;

  kFigure() = default;
  ~kFigure() override = default;

  // Interactive creation: one mouse event with the shape's draw tracker. 0 goes on, 1 ends
  // without a figure, 2 ends with the figure complete. The root ends at the first event (1).
  virtual int Ntfy_mouse(event_mouse& event, ksRiraTracker& tracker);
  // XML exchange and SVG writing of the figure; nothing at the root.
  virtual void XmlExchange(XmlExchangeContext& context, int argument, bool store);
  virtual void SvgWrite(SvgWriter& writer);
  // String ids of the display name and of the drawing instruction; 0 for none.
  [[nodiscard]] virtual int Qry_NameId() const { return 0; }
  [[nodiscard]] virtual int Qry_ToolMessageId() const { return 0; }
  // Size text for the status display; the root writes nothing.
  virtual void WriteSizeText(std::wostream& out, const kScale& scale) const;
  // Size text while one of the figure's handles is dragged; WriteSizeText by default.
  virtual void WriteTrackingText(std::wostream& out, const kScale& scale, int handleKind,
                                 int handleIndex) const;
  // Size text while the figure is being drawn; WriteSizeText by default.
  virtual void WriteHandleText(std::wostream& out, const kScale& scale) const;
  [[nodiscard]] virtual bool Qry_Reserved() const { return false; }
  [[nodiscard]] virtual bool Qry_ContainsPoint(const SPoint& point) const;
  [[nodiscard]] virtual bool Qry_OnEdge(const SPoint& point, double tolerance) const;
  [[nodiscard]] virtual double Qry_Distance(const SPoint& point) const;
  // Selection handles appended to the list; none at the root.
  virtual void BuildHandles(SDC& dc, HandleList& handles) const;
  virtual void BuildHandles2(SDC& dc, HandleList& handles) const;
  // The empty rect by default.
  [[nodiscard]] virtual LRect Qry_BoundRect() const;
  // The bounding rect of the figure's defining frame; Qry_BoundRect by default.
  [[nodiscard]] virtual LRect Qry_BoundRect2() const;
  // Centre of Qry_BoundRect, halves truncated.
  [[nodiscard]] virtual SPoint Qry_Center() const;
  // A copy the caller owns; null at the root.
  [[nodiscard]] virtual std::unique_ptr<kFigure> Clone() const;
  // A new shape owning a copy of the figure; null at the root.
  [[nodiscard]] virtual std::unique_ptr<kShape> NewShapeWrapper() const;
  // Cursor resource id of the figure's drawing tool; 0 for none.
  [[nodiscard]] virtual int Qry_Cursor() const { return 0; }
  // The handle the anchor point stands for: its kind, index and angle. False at the root.
  virtual bool Qry_HandleRole(const SPoint& point, int& kind, int& index, double& angle) const;
  virtual bool Qry_HandleRole2(const SPoint& point, int& kind, int& index) const;
  // Geometry edits; nothing at the root.
  virtual void Transform(const kMatrix& matrix);
  virtual void Scale(double factor);
  virtual void Offset(std::int32_t dx, std::int32_t dy);
  // Placement through Qry_BoundRect and Offset: the box centre (not Qry_Center) moves to the
  // point; each edge move reads a fresh box.
  virtual void MoveCenterTo(const SPoint& point);
  virtual void MoveTopTo(std::int32_t y);
  virtual void MoveBottomTo(std::int32_t y);
  virtual void MoveLeftTo(std::int32_t x);
  virtual void MoveRightTo(std::int32_t x);
  // RotateAbout the angle and Qry_Center.
  virtual void Rotate(double angle);
  // Counter-clockwise for positive angles (radians); nothing at the root.
  virtual void RotateAbout(double angle, const SPoint& centre);
  virtual void FlipHorizontalAbout(std::int32_t x);
  virtual void FlipVerticalAbout(std::int32_t y);
  // Drawing: Rira does nothing at the root; RiraActive and RiraPlain call Rira, RiraSelected
  // calls RiraPlain.
  virtual void Rira(SDC& dc);
  virtual void RiraActive(SDC& dc);
  virtual void RiraPlain(SDC& dc);
  virtual void RiraSelected(SDC& dc);
  // Constrains the pointer while a handle is dragged; nothing at the root.
  virtual void Ntfy_trackPoint(ksDragTracker& tracker, event_mouse& event);
  // Moves the handle of that kind and index to the point; extra1 and extra2 are the drag
  // tracker's two further integers (HandleParams.ints[1] and ints[2]; ints[0] is the handle
  // index). Nothing at the root.
  virtual void MoveHandle(const SPoint& point, int kind, int index, double angle,
                          std::int32_t& extra1, std::int32_t& extra2);
  // Hook after an edit; nothing at the root.
  virtual void Ntfy_dragEnd();
  // Sets the figure from a creation drag; nothing at the root.
  virtual void SetFromDrag(const SPoint& anchor, const SPoint& current);
};
