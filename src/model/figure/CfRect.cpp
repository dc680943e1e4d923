// The rectangle figure.
#include "model/figure/CfRect.h"

#include "model/geom/RectOps.h"

FW_IMPLEMENT_DYNAMIC(cfRect, closedFigure)

cfRect::cfRect(const SPoint& centre, std::int32_t width, std::int32_t height, double rotation)
    : rect_(centre, width, height, rotation) {}

cfRect::cfRect(const kRect& rect) : rect_(rect) {}

LRect cfRect::Qry_BoundRect() const { return QuadBoundRect(rect_.corners); }
