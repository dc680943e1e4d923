// Default bodies of the figure root.
#include "model/figure/Figure.h"

#include "model/figure/FigureMath.h"
#include "model/geom/RectOps.h"
#include "model/shape/HandlePoint.h"
#include "model/shape/Shape.h"

// Gives a figure its fallback behaviour: queries answer empty, false, zero or null, and basic
// edits leave it unchanged. The remaining bodies are built on a few virtual calls, so a derived
// class gains much by overriding little. Qry_BoundRect and Offset drive placement, RotateAbout
// drives Rotate, Rira drives the other drawing calls, and WriteSizeText drives the other texts.
FW_IMPLEMENT_SERIAL(kFigure, fw::Serializable, 1)

namespace {

// a - b as a 32-bit displacement; coordinates wrap instead of overflowing.
std::int32_t Difference(std::int32_t a, std::int32_t b) { return WrapToInt32(std::int64_t{a} - b); }

}  // namespace

// Answers stop rather than done, so a figure without its own mouse handling is not reported as
// complete.
int kFigure::Ntfy_mouse(event_mouse& /*event*/, ksRiraTracker& /*tracker*/) { return kMouseStop; }

void kFigure::XmlExchange(XmlExchangeContext& /*context*/, int /*argument*/, bool /*store*/) {}

void kFigure::SvgWrite(SvgWriter& /*writer*/) {}

void kFigure::WriteSizeText(std::wostream& /*out*/, const kScale& /*scale*/) const {}

void kFigure::WriteTrackingText(std::wostream& out, const kScale& scale, int /*handleKind*/,
                                int /*handleIndex*/) const {
  // The handle is ignored, so the text is the same whichever one is dragged.
  WriteSizeText(out, scale);
}

void kFigure::WriteHandleText(std::wostream& out, const kScale& scale) const {
  WriteSizeText(out, scale);
}

bool kFigure::Qry_ContainsPoint(const SPoint& /*point*/) const { return false; }

bool kFigure::Qry_OnEdge(const SPoint& /*point*/, double /*tolerance*/) const { return false; }

double kFigure::Qry_Distance(const SPoint& /*point*/) const { return 0.0; }

void kFigure::BuildHandles(SDC& /*dc*/, HandleList& /*handles*/) const {}

void kFigure::BuildHandles2(SDC& /*dc*/, HandleList& /*handles*/) const {}

LRect kFigure::Qry_BoundRect() const { return LRect{}; }

LRect kFigure::Qry_BoundRect2() const { return Qry_BoundRect(); }

SPoint kFigure::Qry_Center() const { return RectCenter(Qry_BoundRect()); }

// A class that does not override this cannot be copied, so callers must allow for null.
std::unique_ptr<kFigure> kFigure::Clone() const { return nullptr; }

std::unique_ptr<kShape> kFigure::NewShapeWrapper() const { return nullptr; }

bool kFigure::Qry_HandleRole(const SPoint& /*point*/, int& /*kind*/, int& /*index*/,
                             double& /*angle*/) const {
  // The output arguments keep what the caller put in them and carry no answer after false.
  return false;
}

bool kFigure::Qry_HandleRole2(const SPoint& /*point*/, int& /*kind*/, int& /*index*/) const {
  return false;
}

void kFigure::Transform(const kMatrix& /*matrix*/) {}

void kFigure::Scale(double /*factor*/) {}

void kFigure::Offset(std::int32_t /*dx*/, std::int32_t /*dy*/) {}

void kFigure::MoveCenterTo(const SPoint& point) {
  // For a box from x 10 to 30 and a target of 50, the centre is 20 and Offset gets 30.
  const SPoint centre = RectCenter(Qry_BoundRect());
  Offset(Difference(point.x, centre.x), Difference(point.y, centre.y));
}

// Shifts the figure instead of resizing it: a top at 40 sent to 25 passes -15 to Offset.
void kFigure::MoveTopTo(std::int32_t y) { Offset(0, Difference(y, Qry_BoundRect().top)); }

void kFigure::MoveBottomTo(std::int32_t y) { Offset(0, Difference(y, Qry_BoundRect().bottom)); }

void kFigure::MoveLeftTo(std::int32_t x) { Offset(Difference(x, Qry_BoundRect().left), 0); }

void kFigure::MoveRightTo(std::int32_t x) { Offset(Difference(x, Qry_BoundRect().right), 0); }

// The pivot is the virtual Qry_Center, so a figure with its own centre turns about that, while
// MoveCenterTo still measures the box.
void kFigure::Rotate(double angle) { RotateAbout(angle, Qry_Center()); }

void kFigure::RotateAbout(double /*angle*/, const SPoint& /*centre*/) {}

void kFigure::FlipHorizontalAbout(std::int32_t /*x*/) {}

void kFigure::FlipVerticalAbout(std::int32_t /*y*/) {}

void kFigure::Rira(SDC& /*dc*/) {}

void kFigure::RiraActive(SDC& dc) { Rira(dc); }

void kFigure::RiraPlain(SDC& dc) { Rira(dc); }

// Goes through RiraPlain, so an override of that one also changes the selected drawing.
void kFigure::RiraSelected(SDC& dc) { RiraPlain(dc); }

void kFigure::Ntfy_trackPoint(ksDragTracker& /*tracker*/, event_mouse& /*event*/) {}

void kFigure::MoveHandle(const SPoint& /*point*/, int /*kind*/, int /*index*/, double /*angle*/,
                         std::int32_t& /*extra1*/, std::int32_t& /*extra2*/) {}

void kFigure::Ntfy_dragEnd() {}

void kFigure::SetFromDrag(const SPoint& /*anchor*/, const SPoint& /*current*/) {}
