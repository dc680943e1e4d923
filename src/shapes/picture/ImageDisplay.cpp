#include "shapes/picture/Image.h"
#include "shapes/picture/Pending.h"

void kImage::ApplyEnhancement(CISImageEx&) const { PendingPicture("x"); }
void kImage::ApplyVisibility(CISImageEx&) const { PendingPicture("x"); }
bool kImage::BuildDisplayCache(const CISImageEx::Rect&, const SPoint&, const SPoint&, const LRect&,
                               double) {
  PendingPicture("x");
}
void kImage::Rira(SDC&) { PendingPicture("x"); }
void kImage::RiraActive(SDC& dc) { kCfWrap::Rira(dc); }
