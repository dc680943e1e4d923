// The triangulation network's presentation: points and markers with their labels on screen and
// in print, the output rectangle, the bound and the hit test.
#include <algorithm>

#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/shape/DragTracker.h"
#include "settings/SettingKeysPrint.h"
#include "shapes/fm/FmRules.h"
#include "shapes/fm/MarkerTrPt.h"
#include "shapes/fm/RefPt.h"
#include "shapes/fm/TriangNet.h"

// Draws the network on screen and in print, works out how much room it takes and answers hit
// tests. The drawing passes and the extent collect the points and markers afresh on each call and
// take one mark size from MarkSize, which asks the dc only while markSize_ is 0. CheckZoom comes
// before MarkSize in Rira and RiraForPrint, so a change of zoom is announced before a size is
// used. The hit test has no dc and relies on the rectangles the markers already hold.
std::int32_t kTriangNet::MarkSize(const SDC& dc) {
  if (markSize_ == 0) markSize_ = FmMarkSize(dc);
  return markSize_;
}

void kTriangNet::CheckZoom(const SDC& dc) {
  // The comparison is with the zoom of the latest pass, screen or print, so passes that alternate
  // between two zooms announce a change each time.
  if (dc.zoom != lastZoom_) Ntfy_changed();
  lastZoom_ = dc.zoom;
}

void kTriangNet::Rira(SDC& dc) {
  CheckZoom(dc);
  // Both style objects live until the method returns, so the points and the markers are all drawn
  // under them.
  const SDCStyleScope scope(dc, Style);
  const fm::LabelStyle labels(dc, Style, setting::kTriangNetFontHeightPts);
  const std::int32_t d = MarkSize(dc);
  std::vector<kRefPt*> points;
  CollectRefPts(points);
  for (kRefPt* point : points) point->RiraWithLabel(dc, d);
  std::vector<kMarkerTrPt*> markers;
  CollectMarkers(markers);
  for (kMarkerTrPt* marker : markers) marker->RiraIn(dc, *this, d, true);
}

void kTriangNet::RiraSelected(SDC& dc, int mode) {
  // The tracker's first integer is the id of the grabbed point. With no tracker, or an id that
  // finds no point, only the marker crosses are drawn.
  if (const ksDragTracker* tracker = std::as_const(Style).Qry_DragTracker()) {
    if (kRefPt* point = FindRefPt(tracker->HandleParams.ints[0])) point->RiraSelected(dc, mode);
  }
  const std::int32_t d = MarkSize(dc);
  std::vector<kMarkerTrPt*> markers;
  CollectMarkers(markers);
  for (kMarkerTrPt* marker : markers) {
    // CalcRects has to come first: the cross is placed in the mark rectangle it works out for this
    // dc.
    marker->CalcRects(dc, *this, d);
    fm::RiraCross(dc, marker->MarkRect());
  }
}

void kTriangNet::RiraForPrint(SDC& dc) {
  if (dc.suppressMeasurements != 0) return;
  CheckZoom(dc);
  if ((netFlags_ & (kPrintRefPts | kPrintMarkers)) == 0) return;
  const fm::PrintStyle print(dc, Style);
  const fm::LabelStyle labels(dc, Style, setting::kTriangNetFontHeightPts);
  const std::int32_t d = MarkSize(dc);
  if ((netFlags_ & kPrintRefPts) != 0) {
    std::vector<kRefPt*> points;
    CollectRefPts(points);
    for (kRefPt* point : points) point->RiraWithLabel(dc, d);
  }
  if ((netFlags_ & kPrintMarkers) != 0) {
    std::vector<kMarkerTrPt*> markers;
    CollectMarkers(markers);
    for (kMarkerTrPt* marker : markers) marker->RiraIn(dc, *this, d, true);
  }
}

void kTriangNet::OutputExtent(SDC& dc, bool withMarkers, LRect& rect) {
  LRect points;
  refPts_.Qry_ExtentRect(points, &dc, 0);
  // An all-zero rectangle counts as no points and is not united, so rect stays as the caller
  // passed it.
  if (!(points == LRect{})) fm::Unite(rect, points);
  if (!withMarkers) return;
  const fm::LabelStyle labels(dc, Style, setting::kTriangNetFontHeightPts);
  const std::int32_t d = MarkSize(dc);
  std::vector<kMarkerTrPt*> markers;
  CollectMarkers(markers);
  for (kMarkerTrPt* marker : markers) marker->AddOutputExtent(dc, *this, d, rect);
}

LRect kTriangNet::Qry_ExtentRect(SDC* dc, int /*flag*/) const {
  // The cast is needed because OutputExtent calls MarkSize, which may store markSize_.
  auto& self = const_cast<kTriangNet&>(*this);
  LRect rect;
  if (dc == nullptr) {
    SDC plain;
    self.OutputExtent(plain, true, rect);
  } else {
    self.OutputExtent(*dc, true, rect);
  }
  return rect;
}

void kTriangNet::Qry_UnionExtent(SDC* dc, int /*argument*/, LRect& rect) const {
  // With kPrintMarkers clear, rect is left untouched even if kPrintRefPts is set.
  if (dc == nullptr || dc->suppressMeasurements != 0 || (netFlags_ & kPrintMarkers) == 0) return;
  const_cast<kTriangNet&>(*this).OutputExtent(*dc, true, rect);
}

LRect kTriangNet::Qry_BoundRect() const {
  LRect rect;
  refPts_.Qry_BoundRect(rect);
  std::vector<kMarkerTrPt*> markers;
  CollectMarkers(markers);
  for (const kMarkerTrPt* marker : markers) marker->AddBound(*this, rect);
  return rect;
}

SPoint kTriangNet::Qry_Center() const {
  LRect rect;
  refPts_.Qry_BoundRect(rect);
  // Only the points count, so markers do not shift the centre. Half the span is added to the lower
  // edge: left 100 and right 300 give 100 + 200 / 2 = 200.
  return SPoint(rect.left + (rect.right - rect.left) / 2,
                rect.bottom + (rect.top - rect.bottom) / 2);
}

bool kTriangNet::Qry_HitOutline(const SPoint& point, double tolerance) const {
  if (refPts_.AnyHitOutline(point, tolerance)) return true;
  std::vector<kMarkerTrPt*> markers;
  CollectMarkers(markers);
  // The tolerance widens only the test of the points; a marker is hit when the point lies in its
  // mark or label rectangle, and a rectangle that is not present is skipped.
  return std::any_of(markers.begin(), markers.end(), [&](const kMarkerTrPt* marker) {
    return (fm::IsPresent(marker->MarkRect()) && fm::Contains(marker->MarkRect(), point)) ||
           (fm::IsPresent(marker->LabelRect()) && fm::Contains(marker->LabelRect(), point));
  });
}
