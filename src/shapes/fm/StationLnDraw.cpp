// The station line's presentation: the baseline body, the direction letters, the stations, the
// print and export forms, the output rectangle and the hit test.
#include <algorithm>
#include <cmath>

#include "fw/core/StringTable.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "resources/StringIds.h"
#include "settings/SettingKeysPrint.h"
#include "shapes/fm/FmRules.h"
#include "shapes/fm/StationLn.h"

namespace {

// The larger side of "W" on the device; 1 when it cannot be measured.
std::int32_t LetterSize(const SDC& dc) {
  const fw::Size size = dc.TextExtent(L"W");
  return std::max<std::int32_t>({size.cx, size.cy, 1});
}

// The point is taken by value, so the caller's copy stays where it is and the moved one is
// returned.
SPoint MovedToward(SPoint point, const SPoint& target, double distance) {
  point.MoveToward(target, distance);
  return point;
}

}  // namespace

// The two ends lie 4 d from the origin on opposite sides of the baseline, so the bar is 8 d long:
// d = 10 puts them 40 units out on each side. The hit test and the distance query build the bar
// here too, from the last measured size.
olLn kStationLn::Bar(std::int32_t d) const {
  const olLn baseline = Baseline();
  return olLn(baseline.Qry_OffsetPoint(origin_, 4.0 * d),
              baseline.Qry_OffsetPoint(origin_, -4.0 * d));
}

void kStationLn::RiraBaseline(SDC& dc) {
  // The size is kept in tickSize_ because the letters, the stations in Rira and the hit test read
  // it later. Calling RiraLetters before this method would place the letters by an old size.
  const std::int32_t d = FmMarkSize(dc);
  tickSize_ = d;
  dc.RiraEllipseRect(fm::SquareAround(origin_, d));
  const olLn bar = Bar(d);
  dc.MoveTo(bar.Qry_StartPoint());
  dc.LineTo(bar.Qry_EndPoint());
  const olLn baseline = Baseline();
  const SPoint p = baseline.Qry_StartPoint();
  const SPoint n = baseline.Qry_EndPoint();
  // The arrowhead is one and a half marks long and k / 3 wide on each side, in whole units: d = 10
  // gives k = 15 and a half-width of 5.
  const std::int32_t k = d + d / 2;
  // With k = 0 the base falls on the tip, and the head shrinks to a point.
  const SPoint b = k == 0 ? p : MovedToward(p, n, k);
  const SPoint q = baseline.Qry_OffsetPoint(b, static_cast<double>(k / 3));
  // The second corner mirrors q about the base point b. With b.x = 100 and q.x = 105 it is 95. The
  // doubling is done in 64 bits so that far coordinates do not overflow before they are narrowed.
  const SPoint q2(fm::Sat(2 * std::int64_t{b.x} - q.x), fm::Sat(2 * std::int64_t{b.y} - q.y));
  const SPoint head[] = {p, q, q2, p};
  dc.RiraPolygon(head, 4);
  // The shaft starts at the head's base, not at the tip, and runs to the negative end.
  dc.MoveTo(b);
  dc.LineTo(n);
}

std::wstring kStationLn::LetterText(std::uint8_t letter) {
  switch (letter) {
    case 'N':
      return fw::StringTable::Load(ids::strings::kLetterNorth);
    case 'S':
      return fw::StringTable::Load(ids::strings::kLetterSouth);
    case 'E':
      return fw::StringTable::Load(ids::strings::kLetterEast);
    case 'W':
      return fw::StringTable::Load(ids::strings::kLetterWest);
    case 0:
      // An unset letter becomes a blank, so the text handed to the device is not empty.
      return L" ";
    default:
      return std::wstring(1, static_cast<wchar_t>(letter));
  }
}

// The array is indexed by the kLetter constants, and RiraLetters pairs it with letters_ by the
// same index, so both must keep one order.
std::array<SPoint, 4> kStationLn::LetterPoints(std::int32_t w, std::int32_t d) const {
  const olLn baseline = Baseline();
  const SPoint p = baseline.Qry_StartPoint();
  const SPoint n = baseline.Qry_EndPoint();
  const double length = baseline.Qry_Length();
  std::array<SPoint, 4> points;
  // Measured from the negative end, length + w lands w units past the positive end: a length of
  // 100 and w = 12 give 112.
  points[kLetterPositive] = MovedToward(n, p, length + w);
  // The negative distance steps away from p, which puts this letter w units past n.
  points[kLetterNegative] = MovedToward(n, p, -static_cast<double>(w));
  // The side letters stand w beyond the ends of the bar: d = 10 and w = 12 give 52, where the bar
  // ends at 40.
  points[kLetterRight] = baseline.Qry_OffsetPoint(origin_, 4.0 * d + w);
  points[kLetterLeft] = baseline.Qry_OffsetPoint(origin_, -(4.0 * d + w));
  return points;
}

void kStationLn::RiraLetters(SDC& dc) {
  const std::array<SPoint, 4> points = LetterPoints(LetterSize(dc), tickSize_);
  for (std::size_t i = 0; i < points.size(); ++i) {
    dc.TextOutAligned(points[i].x, points[i].y, LetterText(letters_[i]));
  }
}

void kStationLn::Rira(SDC& dc) {
  const SDCStyleScope scope(dc, Style);
  RiraBaseline(dc);
  // Constructed before the letters, so that "W" is measured and the text drawn while the label
  // style is in place.
  const fm::LabelStyle labels(dc, Style, setting::kStationLineFontHeightPts);
  RiraLetters(dc);
  for (const auto& station : stations_) station->RiraAt(dc, origin_, angle_, tickSize_, true);
}

void kStationLn::RiraActive(SDC& dc) { RiraBaseline(dc); }

void kStationLn::RiraSelected(SDC& dc, int /*mode*/) {
  RiraBaseline(dc);
  // The names are left out here, but RiraAt still renews both cached rectangles of the station,
  // which the hit test reads.
  for (const auto& station : stations_) station->RiraAt(dc, origin_, angle_, tickSize_, false);
}

void kStationLn::RiraForExport(SDC& dc) {
  const SDCStyleScope scope(dc, Style);
  RiraBaseline(dc);
}

void kStationLn::RiraForPrint(SDC& dc) {
  if (dc.suppressMeasurements != 0 || (printFlags_ & (kPrintBaseline | kPrintStations)) == 0) {
    return;
  }
  const fm::PrintStyle print(dc, Style);
  if ((printFlags_ & kPrintBaseline) != 0) {
    RiraBaseline(dc);
    const fm::LabelStyle labels(dc, Style, setting::kStationLineFontHeightPts);
    RiraLetters(dc);
  }
  if ((printFlags_ & kPrintStations) != 0) {
    // With the baseline bit off RiraBaseline has not run, so the mark size has to be measured here
    // for the stations.
    const std::int32_t d = FmMarkSize(dc);
    tickSize_ = d;
    const fm::LabelStyle labels(dc, Style, setting::kStationLineFontHeightPts);
    for (const auto& station : stations_) station->RiraAt(dc, origin_, angle_, d, true);
  }
}

// Grows rect by the parts asked for and keeps what it already covers. It also renews tickSize_,
// which is why the const queries below cast their constness away to call it.
void kStationLn::OutputExtent(SDC& dc, bool withBaseline, bool withStations, LRect& rect) {
  const std::int32_t d = FmMarkSize(dc);
  tickSize_ = d;
  const std::int32_t e = fm::LineAllowance(Style);
  const fm::LabelStyle labels(dc, Style, setting::kStationLineFontHeightPts);
  if (withBaseline) {
    const olLn baseline = Baseline();
    const SPoint p = baseline.Qry_StartPoint();
    const SPoint n = baseline.Qry_EndPoint();
    LRect box;
    box.left = fm::Sat(std::int64_t{std::min(p.x, n.x)} - e);
    box.right = fm::Sat(std::int64_t{std::max(p.x, n.x)} + e);
    // Bottom takes the smaller y and top the larger, as y grows upwards in these rectangles.
    box.bottom = fm::Sat(std::int64_t{std::min(p.y, n.y)} - e);
    box.top = fm::Sat(std::int64_t{std::max(p.y, n.y)} + e);
    // The bar needs no box of its own: the side letters lie on the same line further out, so
    // uniting their boxes below encloses it.
    fm::Unite(box, fm::SquareAround(origin_, d));
    fm::Unite(rect, box);
    const fw::Size size = dc.TextExtent(L"W");
    // A width that cannot be measured counts as 1, and half of that is 0 in whole numbers, so the
    // box narrows to the letter's point.
    const std::int32_t halfW = std::max<std::int32_t>(size.cx, 1) / 2;
    const std::int32_t halfH = std::max<std::int32_t>(size.cy, 1) / 2;
    for (const SPoint& point : LetterPoints(LetterSize(dc), d)) {
      LRect letter;
      letter.left = fm::Sat(std::int64_t{point.x} - halfW);
      letter.right = fm::Sat(std::int64_t{point.x} + halfW);
      letter.bottom = fm::Sat(std::int64_t{point.y} - halfH);
      letter.top = fm::Sat(std::int64_t{point.y} + halfH);
      fm::Unite(rect, letter);
    }
  }
  // Without stations the local rectangle would still hold its default value, so it must not be
  // united.
  if (withStations && !stations_.empty()) {
    LRect stations;
    for (const auto& station : stations_) {
      fm::Unite(stations, station->BoundWithLabel(dc, origin_, angle_, d));
    }
    fm::Unite(rect, stations);
  }
}

LRect kStationLn::Qry_ExtentRect(SDC* dc, int /*flag*/) const {
  auto& self = const_cast<kStationLn&>(*this);
  LRect rect;
  if (dc == nullptr) {
    // Without a device a default-constructed one serves for measuring the marks and texts.
    SDC plain;
    self.OutputExtent(plain, true, true, rect);
  } else {
    self.OutputExtent(*dc, true, true, rect);
  }
  return rect;
}

void kStationLn::Qry_UnionExtent(SDC* dc, int /*argument*/, LRect& rect) const {
  if (dc == nullptr || dc->suppressMeasurements != 0) return;
  // The print bits choose the same parts as in RiraForPrint, so the extent matches what is
  // printed.
  const_cast<kStationLn&>(*this).OutputExtent(*dc, (printFlags_ & kPrintBaseline) != 0,
                                              (printFlags_ & kPrintStations) != 0, rect);
}

// Needs no device: it covers the baseline and the bare station positions, without crosses, names
// or letters. Ntfy_dragEnd relies on it to measure a move.
LRect kStationLn::Qry_BoundRect() const {
  LRect rect = Baseline().Qry_BoundRect();
  for (const auto& station : stations_) {
    const SPoint s = station->AbsolutePosition(origin_, angle_);
    rect.left = std::min(rect.left, s.x);
    rect.right = std::max(rect.right, s.x);
    rect.bottom = std::min(rect.bottom, s.y);
    rect.top = std::max(rect.top, s.y);
  }
  const std::int32_t e = fm::LineAllowance(Style);
  rect.left = fm::Sat(std::int64_t{rect.left} - e);
  rect.right = fm::Sat(std::int64_t{rect.right} + e);
  rect.bottom = fm::Sat(std::int64_t{rect.bottom} - e);
  rect.top = fm::Sat(std::int64_t{rect.top} + e);
  return rect;
}

bool kStationLn::Qry_HitOutline(const SPoint& point, double tolerance) const {
  // The tolerance is raised to the line allowance when it is smaller.
  const double t = std::max(tolerance, static_cast<double>(fm::LineAllowance(Style)));
  if (Baseline().Qry_OnEdge(point, t)) return true;
  // A size of 0 means that no mark has been measured yet, so the bar and the origin's square
  // cannot be hit.
  if (tickSize_ != 0 && (Bar(tickSize_).Qry_OnEdge(point, t) ||
                         fm::Contains(fm::SquareAround(origin_, tickSize_), point))) {
    return true;
  }
  return std::any_of(stations_.begin(), stations_.end(), [&](const auto& station) {
    // These rectangles are filled when the station is drawn. Until then they are empty, and the
    // presence test skips them.
    return (fm::IsPresent(station->MarkRect()) && fm::Contains(station->MarkRect(), point)) ||
           (fm::IsPresent(station->LabelRect()) && fm::Contains(station->LabelRect(), point));
  });
}

double kStationLn::Qry_Distance(const SPoint& point) const {
  double distance = Baseline().Qry_Distance(point);
  if (tickSize_ != 0) distance = std::min(distance, Bar(tickSize_).Qry_Distance(point));
  // The allowance is taken off and the result held at 0: a distance of 3 with an allowance of 5
  // gives 0. Stations do not count here.
  return std::max(0.0, distance - fm::LineAllowance(Style));
}
