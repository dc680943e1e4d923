// Default bodies of the figure root.
#include "model/figure/Figure.h"

#include "model/geom/RectOps.h"

FW_IMPLEMENT_DYNAMIC(kFigure, fw::Serializable)

void kFigure::WriteSizeText(std::wostream& /*out*/, const kScale& /*scale*/) const {}

void kFigure::WriteTrackingText(std::wostream& out, const kScale& scale, int /*handleKind*/,
                                int /*handleIndex*/) const {
  WriteSizeText(out, scale);
}

void kFigure::WriteHandleText(std::wostream& out, const kScale& scale) const {
  WriteSizeText(out, scale);
}

double kFigure::Qry_Distance(const SPoint& /*point*/) const { return 0.0; }

LRect kFigure::Qry_BoundRect() const { return LRect{}; }

LRect kFigure::Qry_BoundRect2() const { return Qry_BoundRect(); }

SPoint kFigure::Qry_Center() const { return RectCenter(Qry_BoundRect()); }

void kFigure::Rotate(double angle) { RotateAbout(angle, Qry_Center()); }

void kFigure::RotateAbout(double /*angle*/, const SPoint& /*centre*/) {}

void kFigure::Rira(SDC& /*dc*/) {}

void kFigure::RiraActive(SDC& dc) { Rira(dc); }

void kFigure::RiraPlain(SDC& dc) { Rira(dc); }

void kFigure::RiraSelected(SDC& dc) { RiraPlain(dc); }
