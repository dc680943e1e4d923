// The ellipse figure: its frame and the trace reset from it.
#include "model/figure/CfEllip.h"

FW_IMPLEMENT_DYNAMIC(cfEllip, closedFigure)

cfEllip::cfEllip(const kRect& rect) : frame_(rect) { ResetTraceFromFrame(); }

void cfEllip::ResetTraceFromFrame() {
  tracePoints_.RemoveAll();
  for (const SPoint& corner : frame_.Rect().corners) tracePoints_.Add(corner);
  traceStale_ = true;
  traceStep_ = kCoarseStep;
}
