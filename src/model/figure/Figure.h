// The root of the geometric figures that shapes own. It holds no data; the bodies here are the
// defaults every figure keeps for the operations it does not override.
#pragma once

#include <ostream>

#include "foundation/SPoint.h"
#include "fw/core/Serializable.h"
#include "model/geom/LRect.h"
#include "model/ModelForward.h"

class kFigure : public fw::Serializable {
  FW_DECLARE_DYNAMIC(kFigure)

 public:
  kFigure() = default;
  ~kFigure() override = default;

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
  [[nodiscard]] virtual double Qry_Distance(const SPoint& point) const;
  // The empty rect by default.
  [[nodiscard]] virtual LRect Qry_BoundRect() const;
  // The bounding rect of the figure's defining frame; Qry_BoundRect by default.
  [[nodiscard]] virtual LRect Qry_BoundRect2() const;
  // Centre of Qry_BoundRect, halves truncated.
  [[nodiscard]] virtual SPoint Qry_Center() const;
  // Cursor resource id of the figure's drawing tool; 0 for none.
  [[nodiscard]] virtual int Qry_Cursor() const { return 0; }
  // RotateAbout the angle and Qry_Center.
  virtual void Rotate(double angle);
  virtual void RotateAbout(double angle, const SPoint& centre);
  // Drawing: Rira does nothing at the root; RiraActive and RiraPlain call Rira, RiraSelected
  // calls RiraPlain.
  virtual void Rira(SDC& dc);
  virtual void RiraActive(SDC& dc);
  virtual void RiraPlain(SDC& dc);
  virtual void RiraSelected(SDC& dc);
};
