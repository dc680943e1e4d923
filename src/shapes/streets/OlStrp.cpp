// The stripe outline: construction, the record, the forwarders that keep the side outlines in
// step, and the section edits.
#include "shapes/streets/OlStrp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "model/dc/SDC.h"
#include "model/figure/Arc.h"
#include "model/scale/Scale.h"
#include "model/shape/HandlePoint.h"

// The class schema registered here is separate from the schema byte that Serialize writes at the
// head of the stripe's own data.
FW_IMPLEMENT_SERIAL(olStrp, olWrap, olStrp::kClassSchema)

namespace {

// A clone of the figure as an outline; null when the clone is none.
std::unique_ptr<outlineFigure> CloneOutline(const outlineFigure& figure) {
  std::unique_ptr<kFigure> clone = figure.Clone();
  if (auto* outline = dynamic_cast<outlineFigure*>(clone.get())) {
    // Ownership is given up only after the cast has succeeded; a clone of any other kind is still
    // held by its pointer and is freed on return.
    clone.release();
    return std::unique_ptr<outlineFigure>(outline);
  }
  return nullptr;
}

// The index of the last pattern whose start is not above the fraction (or below it when
// strict); 0 when none is.
std::size_t SectionIndexAt(const kSPArray& patterns, double fraction, bool strict) {
  // Relies on the patterns being sorted by start, because the last match wins. With starts 0, 0.25
  // and 0.5, the fraction 0.5 gives index 2, or index 1 when strict. An empty list also gives 0,
  // so callers check for that before they use the index.
  std::size_t found = 0;
  for (std::size_t i = 0; i < patterns.Size(); ++i) {
    const double start = patterns.At(i).startPct;
    if (strict ? start < fraction : start <= fraction) found = i;
  }
  return found;
}

std::unique_ptr<kStrpPtrn> PatternOfKind(double start, int kind, const kScale& scale) {
  auto pattern = std::make_unique<kStrpPtrn>();
  pattern->startPct = start;
  // A paintable section may be joined with a neighbour of the same type in ApplyPatternToRange.
  pattern->paintable = 1;
  pattern->LoadDefaults(kind, scale);
  return pattern;
}

// The type a pattern word gives; -1 for a word that is none (DASHSOLID gives 4).
int TypeOfWord(std::wstring_view word) {
  // The comparison is exact, so the word must come in capitals. No word gives kSolidDash;
  // SetPatternAt chooses it from the side of the point.
  if (word == L"INVISIBLE") return kStrpPtrn::kInvisible;
  if (word == L"SINGLESOLID") return kStrpPtrn::kSingleSolid;
  if (word == L"DASH") return kStrpPtrn::kSingleDash;
  if (word == L"DOUBLESOLID") return kStrpPtrn::kDoubleSolid;
  if (word == L"DASHSOLID") return kStrpPtrn::kDashSolid;
  if (word == L"IRREGULAR") return kStrpPtrn::kIrregular;
  if (word == L"DOUBLEDASH") return kStrpPtrn::kDoubleDash;
  return -1;
}

}  // namespace

olStrp::olStrp() = default;

olStrp::olStrp(const SPoint& start, const SPoint& end, const SPoint& /*centre*/)
    : olWrap(std::make_unique<olArc>(start, end, olArc::kStraight, start)) {
  patterns_.Add(DefaultPattern());
  RebuildStripe();
}

olStrp::olStrp(std::unique_ptr<outlineFigure> base) : olWrap(std::move(base)) {
  patterns_.Add(DefaultPattern());
  RebuildStripe();
}

// The side outlines are owned by one stripe each, so the copy builds its own, after the patterns
// are in place because they decide the width. Breaks and derived sections are not taken over.
olStrp::olStrp(const olStrp& other) : olWrap(other), patterns_(other.patterns_) { RebuildStripe(); }

olStrp::~olStrp() = default;

void olStrp::AssignStripe(const olStrp& other) {
  if (&other == this) return;
  if (std::unique_ptr<outlineFigure> base = CloneOutline(other.Qry_Figure())) {
    // The base's setter is called directly, since the override would rebuild the side outlines
    // from the patterns that are about to be replaced. When the other figure gives no outline
    // clone, this stripe keeps its own figure and takes only the patterns.
    olWrap::SetFigure(std::move(base));
  }
  patterns_ = other.patterns_;
  sections_.RemoveAll();
  RebuildStripe();
}

void olStrp::SetFigure(std::unique_ptr<outlineFigure> figure) {
  if (!figure) return;
  olWrap::SetFigure(std::move(figure));
  Discard();
}

kStrpPtrn olStrp::DefaultPattern() { return kStrpPtrn(); }

int olStrp::Qry_StripeWidth() const {
  // The width between the two side outlines, or 0 when no section is double and no sides are
  // needed. Gaps of single sections do not count: double sections with gaps 8 and 12 and a
  // pixelWidth_ of 0 give 12, while gaps of 0 throughout give the default.
  bool needed = false;
  int width = pixelWidth_;
  for (std::size_t i = 0; i < patterns_.Size(); ++i) {
    const kStrpPtrn& pattern = patterns_.At(i);
    if (!kStrpPtrn::IsDouble(pattern.pattern)) continue;
    needed = true;
    width = std::max<int>(width, pattern.InnerStripeGap);
  }
  if (!needed) return 0;
  return width == 0 ? kDefaultDoubleWidth : width;
}

double olStrp::Qry_FractionAt(const SPoint& point) const {
  const double length = Qry_Length();
  // An outline without length would mean a division by zero; written this way the test also
  // catches a length that is not a number.
  if (!(length > 0.0)) return 0.0;
  // The point is first brought onto the outline, so one beside the stripe gets the fraction of its
  // nearest point.
  return Qry_DistanceFromStart(Qry_NearestPoint(point)) / length;
}

// Needed after every change of the figure's geometry or of a double gap, because the sides are
// separate outlines that do not follow by themselves. The old ones go first, so a stripe that no
// longer has a double section ends with none.
void olStrp::RebuildStripe() {
  leftSide_.reset();
  rightSide_.reset();
  const int width = Qry_StripeWidth();
  if (width == 0) return;
  // Integer division cuts both halves toward zero, so the sides stay symmetrical: a width of 13
  // gives offsets of 6 and -6.
  leftSide_ = Qry_Figure().NewOffset(width / 2);
  rightSide_ = Qry_Figure().NewOffset(width / -2);
}

// Cuts the breaks out of the patterns and leaves the patterns untouched. A solid section at 0, a
// dashed one at 0.5 and a break from 0.2 to 0.4 give solid at 0, invisible at 0.2, solid again at
// 0.4 and dashed at 0.5. The breaks must be in ascending order, since the first one and each next
// one are taken as limits.
void olStrp::DeriveSections() {
  sections_.RemoveAll();
  if (breaks_.empty()) {
    sections_ = patterns_;
    return;
  }
  // A break's ends as fractions of the length it was measured on.
  const auto fraction = [](const kZone& zone, double value) {
    // Dividing by the length stored with the zone keeps the fraction right even if the outline has
    // since changed its length; a zone without a length counts as 0.
    return zone.lineLength != 0.0 ? value / zone.lineLength : 0.0;
  };
  const double firstStart = fraction(*breaks_.front(), breaks_.front()->start);
  for (std::size_t i = 0; i < patterns_.Size(); ++i) {
    if (patterns_.At(i).startPct < firstStart) sections_.Add(patterns_.At(i));
  }
  // The phase is worked out only when a single section leads up to the first break, as it is then
  // measured from that section's start.
  if (sections_.Size() == 1) {
    kStrpPtrn& only = sections_.At(0);
    const double period = only.dashLength + only.gapLength;
    if (kStrpPtrn::IsDashed(only.pattern) && period > 0.0) {
      // The phase that makes a dash end at the break.
      const double distance = (firstStart - only.startPct) * Qry_Length();
      double h = distance - period * std::floor(distance / period);
      // A whole number of periods: the last dash ends a gap before the break, so the walk
      // opens with a whole gap instead.
      if (h <= 0.0) h = period;
      // With dash 10 and gap 5, a distance of 40 leaves h = 10 and the walk opens with a dash of
      // 10; a distance of 43 leaves 13 and opens with a gap of 3. For a distance of 30, h becomes
      // 15 and the opening gap is 5. In each case the last dash ends exactly at the break.
      if (h <= only.dashLength) {
        only.initDash = h;
        only.initGap = 0.0;
      } else {
        only.initDash = 0.0;
        only.initGap = h - only.dashLength;
      }
    }
  }
  for (std::size_t k = 0; k < breaks_.size(); ++k) {
    const kZone& zone = *breaks_[k];
    kStrpPtrn gap = DefaultPattern();
    gap.pattern = kStrpPtrn::kInvisible;
    gap.startPct = fraction(zone, zone.start);
    sections_.Add(gap);
    const double end = fraction(zone, zone.end);
    // Nothing resumes after a break that reaches the end of the outline.
    if (!(end < 1.0) || patterns_.Empty()) continue;
    // The section that would be showing at the break's end takes over there, even if it starts
    // inside the break: with starts 0 and 0.3 and a break from 0.2 to 0.4, the second pattern
    // resumes at 0.4.
    const std::size_t inForce = SectionIndexAt(patterns_, end, true);
    std::unique_ptr<kStrpPtrn> resumed = patterns_.At(inForce).Clone();
    resumed->startPct = end;
    sections_.Add(std::move(resumed));
    const bool last = k + 1 == breaks_.size();
    const double nextStart = last ? 0.0 : fraction(*breaks_[k + 1], breaks_[k + 1]->start);
    for (std::size_t i = inForce + 1; i < patterns_.Size(); ++i) {
      // Later patterns are added only up to the next break; those beyond it are picked up when
      // that break is handled.
      if (last || patterns_.At(i).startPct < nextStart) sections_.Add(patterns_.At(i));
    }
  }
}

// The common end of the pattern edits. Emptied sections are derived anew when next drawn, and the
// side outlines are rebuilt because an edit may add or remove a double section or change its gap.
void olStrp::Discard() {
  sections_.RemoveAll();
  RebuildStripe();
}

// ---- section edits ----

void olStrp::SetPattern(const kStrpPtrn& pattern) {
  patterns_.RemoveAll();
  patterns_.Add(pattern);
  Discard();
}

void olStrp::SetPatternAt(std::wstring_view word, const SPoint& point, const kScale& scale) {
  int type = TypeOfWord(word);
  if (type >= 0 && !patterns_.Empty()) {
    const double fraction = Qry_FractionAt(point);
    // The strict search gives a point exactly on a boundary to the section before it, unlike
    // Qry_TypeAt and IsolateSectionAt, which take the section that starts there.
    kStrpPtrn& pattern = patterns_.At(SectionIndexAt(patterns_, fraction, true));
    if (type == kStrpPtrn::kDashSolid) {
      // Dashes on the side of the point.
      const SPoint nearest = Qry_NearestPoint(point);
      const double away = point.Distance(nearest);
      // A trial point is set off from the outline by the same distance to one side. For a point 5
      // away it lies about 0 from the point on that side and about 10 on the other, so comparing
      // with the distance tells the sides apart. A point on the line itself gets kSolidDash.
      const SPoint left = Qry_PointTangentAt(Qry_DistanceFromStart(nearest), away, nullptr);
      type = point.Distance(left) < away ? kStrpPtrn::kDashSolid : kStrpPtrn::kSolidDash;
    }
    pattern.LoadDefaults(type, scale);
  }
  Discard();
}

void olStrp::CyclePatternAt(int index, const kScale& scale) {
  if (index < 0 || static_cast<std::size_t>(index) >= patterns_.Size()) return;
  const kStrpPtrn& old = patterns_.At(static_cast<std::size_t>(index));
  // The successor is built before the removal, because old refers to the element that RemoveAt
  // takes out. The new section keeps the start, so the boundaries do not move.
  std::unique_ptr<kStrpPtrn> next =
      PatternOfKind(old.startPct, kStrpPtrn::NextKind(old.pattern), scale);
  patterns_.RemoveAt(static_cast<std::size_t>(index));
  patterns_.InsertAt(static_cast<std::size_t>(index), std::move(next));
  Discard();
}

void olStrp::SetSectionCount(int count) {
  const std::size_t n = static_cast<std::size_t>(std::max(count, 1));
  if (n == patterns_.Size()) return;
  // Fewer sections: the last ones go and the rest keep their starts, so the new last section runs
  // on to the end.
  if (n < patterns_.Size()) {
    while (patterns_.Size() > n) patterns_.RemoveAt(patterns_.Size() - 1);
  } else {
    if (patterns_.Empty()) patterns_.Add(DefaultPattern());
    while (patterns_.Size() < n) patterns_.Add(patterns_.At(patterns_.Size() - 1));
    // Growing spaces all the starts evenly, the existing ones too: four sections start at 0, 0.25,
    // 0.5 and 0.75, and earlier boundary positions are lost.
    for (std::size_t j = 0; j < n; ++j) {
      patterns_.At(j).startPct = static_cast<double>(j) / static_cast<double>(n);
    }
  }
  Discard();
}

void olStrp::SetDashLength(double value) {
  for (std::size_t i = 0; i < patterns_.Size(); ++i) {
    kStrpPtrn& pattern = patterns_.At(i);
    pattern.dashLength = value;
    // An opening dash is replaced by a whole one, while 0 stays 0, so a section that does not open
    // with a dash does not begin to.
    if (pattern.initDash > 0.0) pattern.initDash = value;
  }
  Discard();
}

void olStrp::SetGapLength(double value) {
  for (std::size_t i = 0; i < patterns_.Size(); ++i) {
    kStrpPtrn& pattern = patterns_.At(i);
    pattern.gapLength = value;
    // The same rule as for the opening dash: only an opening gap that is already there takes the
    // new length.
    if (pattern.initGap > 0.0) pattern.initGap = value;
  }
  Discard();
}

void olStrp::IsolateSectionAt(const SPoint& point, int separation) {
  if (!patterns_.Empty()) {
    const std::size_t kept = SectionIndexAt(patterns_, Qry_FractionAt(point), false);
    for (std::size_t i = 0; i < patterns_.Size(); ++i) {
      if (i == kept) {
        // Only the kept section takes the separation, which is narrowed to 16 bits; the others
        // stay in the list as invisible sections, so the boundaries remain.
        patterns_.At(i).InnerStripeGap = static_cast<std::uint16_t>(separation);
      } else {
        patterns_.At(i).pattern = kStrpPtrn::kInvisible;
      }
    }
  }
  Discard();
}

void olStrp::ApplyPatternToRange(const SPoint& point1, const SPoint& point2, int type,
                                 const kScale& scale) {
  double b = Qry_FractionAt(point1);
  double c = Qry_FractionAt(point2);
  // The two points may come in either order; from here on b is the start of the range and c its
  // end.
  if (c < b) std::swap(b, c);
  std::unique_ptr<kStrpPtrn> added = PatternOfKind(b, type, scale);
  // SectionIndexAt also answers 0 when no section starts by the fraction, so that case has to be
  // told apart before its result is used.
  bool startsByC = false;
  for (std::size_t i = 0; i < patterns_.Size(); ++i) {
    if (patterns_.At(i).startPct <= c) startsByC = true;
  }
  if (!startsByC) {
    patterns_.Add(std::move(added));
  } else {
    const std::size_t atB = SectionIndexAt(patterns_, b, false);
    std::size_t atC = SectionIndexAt(patterns_, c, false);
    if (atB == atC) {
      // Split b's section so that a piece of it resumes at c.
      patterns_.InsertAt(atB + 1, patterns_.At(atB).Clone());
      atC = atB + 1;
    }
    // The section in force at c now begins there and the new one goes in front of it. Starts 0,
    // 0.3 and 0.6 with a range from 0.1 to 0.7 become 0, 0.3, 0.1 and 0.7 at this point; the loop
    // then removes the 0.3 and leaves 0, 0.1 and 0.7.
    patterns_.At(atC).startPct = c;
    patterns_.InsertAt(atC, std::move(added));
    // The sections wholly between b and c go.
    for (std::size_t i = atC; i > atB + 1; --i) patterns_.RemoveAt(i - 1);
  }
  patterns_.SortByStart();
  // Neighbours of one type that both allow it become one section.
  kSPArray merged;
  for (std::size_t i = 0; i < patterns_.Size(); ++i) {
    const kStrpPtrn& pattern = patterns_.At(i);
    if (!merged.Empty()) {
      const kStrpPtrn& previous = merged.At(merged.Size() - 1);
      // Only the type is compared; the earlier section stays and its lengths then hold for the
      // joined stretch as well.
      if (previous.pattern == pattern.pattern && previous.paintable != 0 &&
          pattern.paintable != 0) {
        continue;
      }
    }
    merged.Add(pattern);
  }
  patterns_ = std::move(merged);
  patterns_.MergeCloseStarts();
  Discard();
}

void olStrp::DragBoundary(int index, const SPoint& previous, const SPoint& point) {
  if (patterns_.Empty()) return;
  const double c = Qry_FractionAt(previous);
  const double a = Qry_FractionAt(point);
  // Section 0 begins at the start of the outline and has no boundary to drag.
  if (index <= 0 || static_cast<std::size_t>(index) >= patterns_.Size()) return;
  const auto dragged = static_cast<std::size_t>(index);
  if (dragged + 1 == patterns_.Size() && 1.0 - c < 0.001) return;
  kSPArray list;
  // Dragged to the start, the section becomes the first one, and all others that began up to the
  // boundary's old place disappear.
  if (a <= 0.0) {
    std::unique_ptr<kStrpPtrn> moved = patterns_.At(dragged).Clone();
    moved->startPct = 0.0;
    list.Add(std::move(moved));
    for (std::size_t i = 0; i < patterns_.Size(); ++i) {
      if (i != dragged && patterns_.At(i).startPct > c) list.Add(patterns_.At(i));
    }
  } else if (a >= 1.0) {
    for (std::size_t i = 0; i < patterns_.Size(); ++i) {
      if (i != dragged && patterns_.At(i).startPct < c) list.Add(patterns_.At(i));
    }
  } else {
    const double low = std::min(a, c);
    const double high = std::max(a, c);
    std::size_t moving = dragged;
    // A drag toward the end swallows the sections it passes, and the last of them takes the new
    // start. With starts 0, 0.2, 0.4 and 0.6, dragging boundary 1 from 0.2 to 0.5 gives 0, 0.5 and
    // 0.6, where the section at 0.5 is the one that began at 0.4.
    if (a > c) {
      for (std::size_t i = 0; i < patterns_.Size(); ++i) {
        const double start = patterns_.At(i).startPct;
        if (i != dragged && start > low && start < high) moving = i;
      }
    }
    std::unique_ptr<kStrpPtrn> copy = patterns_.At(moving).Clone();
    copy->startPct = a;
    bool placed = false;
    for (std::size_t i = 0; i < patterns_.Size(); ++i) {
      const double start = patterns_.At(i).startPct;
      if (i == dragged || (start >= low && start <= high)) continue;
      // The copy goes in before the first section that starts beyond it, which keeps the list
      // sorted; with none beyond, it is added after the loop.
      if (!placed && start > a) {
        list.Add(std::move(copy));
        placed = true;
      }
      list.Add(patterns_.At(i));
    }
    if (!placed) list.Add(std::move(copy));
  }
  ReplacePatterns(list);
}

void olStrp::ReplacePatterns(const kSPArray& list) {
  // An empty list is ignored, so the stripe keeps the patterns it has.
  if (!list.Empty()) patterns_ = list;
  Discard();
}

void olStrp::SetBreaks(kZoneArray& breaks) {
  breaks_ = std::move(breaks);
  // The zones now belong to the stripe. A moved-from container is only sure to be valid, not
  // empty, so the caller's array is cleared explicitly.
  breaks.clear();
  DeriveSections();
}

void olStrp::ClearBreaks() {
  breaks_.clear();
  sections_.RemoveAll();
}

// ---- queries ----

void olStrp::BuildBoundaryHandles(SDC& dc, HandleList& handles) const {
  const double length = Qry_Length();
  for (std::size_t i = 1; i < patterns_.Size(); ++i) {
    double angle = 0.0;
    const double at = patterns_.At(i).startPct * length;
    const SPoint position = Qry_PointAtLength(at);
    (void)Qry_PointTangentAt(at, 0.0, &angle);
    auto handle = std::make_unique<CSplitHandlePoint>(position, angle, 3u,
                                                      CHandlePoint::kCrossCursor, -1, dc, -1);
    // The handle does not tell which boundary it marks; Qry_HandleRole finds the index again from
    // the position.
    handle->index = 0;
    handles.push_back(std::move(handle));
  }
}

void olStrp::RiraBoundaryMark(SDC& dc, int index) {
  if (index < 1 || static_cast<std::size_t>(index) >= patterns_.Size()) return;
  double angle = 0.0;
  const double at = patterns_.At(static_cast<std::size_t>(index)).startPct * Qry_Length();
  const SPoint position = Qry_PointAtLength(at);
  (void)Qry_PointTangentAt(at, 0.0, &angle);
  const CSplitHandlePoint handle(position, angle, 3u, CHandlePoint::kCrossCursor, -1, dc, -1);
  // Drawn in the context's logical mapping, like the pen's width.
  const auto& p = handle.logicalPoints;
  const auto strokes = [&] {
    dc.MoveTo(p[0]);
    dc.LineTo(p[1]);
    dc.MoveTo(p[3]);
    dc.LineTo(p[2]);
  };
  SDCExtLogPen remembered;
  dc.Qry_CurrentPen(remembered);
  SDCExtLogPen magenta;
  magenta.pen.style = fw::kPsSolid;
  // Three device pixels in logical units, rounded up: at 2.5 units per pixel the width is 8.
  const auto width = static_cast<std::int32_t>(std::ceil(3.0 * dc.luPerPixel));
  magenta.pen.width = fw::Point{width, 0};
  magenta.pen.color = 0xFF00FF;
  magenta.lineStyle = SDC::kLineSolid;
  magenta.dashUnit = static_cast<std::int16_t>(width);
  dc.SelectPen(magenta);
  strokes();
  // This puts the caller's pen back and also draws the same strokes over the magenta ones with it.
  dc.SelectPen(remembered);
  strokes();
}

std::wstring olStrp::Qry_PatternText() const {
  double dash = 0.0;
  double gap = 0.0;
  for (std::size_t i = 0; i < patterns_.Size(); ++i) {
    const kStrpPtrn& pattern = patterns_.At(i);
    if (kStrpPtrn::IsDashed(pattern.pattern)) dash = std::max(dash, pattern.dashLength);
    // Circles and irregular sections have a gap but no dash that counts here. The text gives the
    // largest value of each over all sections, so dashes of 90 and 120 show as 120.
    if (kStrpPtrn::IsDashed(pattern.pattern) || pattern.pattern == kStrpPtrn::kCircles ||
        pattern.pattern == kStrpPtrn::kIrregular) {
      gap = std::max(gap, pattern.gapLength);
    }
  }
  wchar_t text[64];
  std::swprintf(text, std::size(text), L"_dash_=%d; _gap_=%d", RoundToInt(dash), RoundToInt(gap));
  return text;
}

int olStrp::Qry_TypeAt(const SPoint& point) const {
  if (patterns_.Empty()) return kStrpPtrn::kSingleSolid;
  return patterns_.At(SectionIndexAt(patterns_, Qry_FractionAt(point), false)).pattern;
}

// ---- record ----

void olStrp::Serialize(fw::Archive& archive) {
  if (archive.IsStoring()) {
    SerializeByte(archive, kSchema);
    olWrap::Serialize(archive);
    patterns_.Serialize(archive);
    SerializeZones(archive, breaks_);
    return;
  }
  const int schema = SerializeByte(archive, kSchema);
  olWrap::Serialize(archive);
  // Patterns and breaks are read into locals and taken over only after both are complete, so a
  // read that throws midway leaves the stripe's own lists as they were.
  kSPArray patterns;
  patterns.Serialize(archive);
  kZoneArray breaks;
  if (schema >= 2) {
    SerializeZones(archive, breaks);
  } else {
    // The derived sections of old records; derived again when next drawn.
    kSPArray sections;
    // The result is not used, but the data must still be read so that the archive stands at the
    // next record.
    sections.Serialize(archive);
  }
  patterns_ = std::move(patterns);
  breaks_ = std::move(breaks);
  // SectionIndexAt needs the order by start, so stored lists are sorted before anything searches
  // them.
  patterns_.SortByStart();
  patterns_.MergeCloseStarts();
  sections_.RemoveAll();
  RebuildStripe();
}

// ---- kFigure ----

bool olStrp::Qry_OnEdge(const SPoint& point, double tolerance) const {
  // With both sides present the hit is tested on the two side lines, not on the middle line
  // between them.
  if (leftSide_ && rightSide_) {
    return leftSide_->Qry_OnEdge(point, tolerance) || rightSide_->Qry_OnEdge(point, tolerance);
  }
  return olWrap::Qry_OnEdge(point, tolerance);
}

double olStrp::Qry_Distance(const SPoint& point) const {
  if (leftSide_ && rightSide_) {
    return std::min(leftSide_->Qry_Distance(point), rightSide_->Qry_Distance(point));
  }
  return olWrap::Qry_Distance(point);
}

LRect olStrp::Qry_BoundRect() const {
  LRect rect = olWrap::Qry_BoundRect();
  if (leftSide_) UniteRects(rect, leftSide_->Qry_BoundRect());
  if (rightSide_) UniteRects(rect, rightSide_->Qry_BoundRect());
  return rect;
}

std::unique_ptr<kFigure> olStrp::Clone() const { return std::make_unique<olStrp>(*this); }

bool olStrp::Qry_HandleRole(const SPoint& point, int& kind, int& index, double& angle) const {
  const double length = Qry_Length();
  for (std::size_t i = 1; i < patterns_.Size(); ++i) {
    // The exact comparison works because BuildBoundaryHandles computes the position with the same
    // expression. For boundaries that share a place the lowest index wins, and the angle is left
    // as the caller passed it.
    if (Qry_PointAtLength(patterns_.At(i).startPct * length) == point) {
      kind = kBoundaryHandle;
      index = static_cast<int>(i);
      return true;
    }
  }
  return olWrap::Qry_HandleRole(point, kind, index, angle);
}

void olStrp::Transform(const kMatrix& matrix) {
  olWrap::Transform(matrix);
  RebuildStripe();
}

void olStrp::Scale(double factor) {
  olWrap::Scale(factor);
  patterns_.ScaleAll(factor);
  sections_.ScaleAll(factor);
  // All three lengths are scaled together, so the fractions hold: a start of 20 on a length of 100
  // becomes 40 on 200 and stays 0.2.
  for (auto& zone : breaks_) {
    zone->start *= factor;
    zone->end *= factor;
    zone->lineLength *= factor;
  }
  // Cleared before the rebuild, so that the width follows from the scaled gaps or the default and
  // not from a value of the old scale.
  pixelWidth_ = 0;
  RebuildStripe();
}

void olStrp::Offset(std::int32_t dx, std::int32_t dy) {
  olWrap::Offset(dx, dy);
  // A shift leaves the distance between the outlines as it is, so the sides are moved along
  // without being built again.
  if (leftSide_) leftSide_->Offset(dx, dy);
  if (rightSide_) rightSide_->Offset(dx, dy);
}

void olStrp::MoveCenterTo(const SPoint& point) {
  olWrap::MoveCenterTo(point);
  RebuildStripe();
}

void olStrp::Rotate(double angle) {
  olWrap::Rotate(angle);
  RebuildStripe();
}

void olStrp::RotateAbout(double angle, const SPoint& centre) {
  olWrap::RotateAbout(angle, centre);
  RebuildStripe();
}

void olStrp::FlipHorizontalAbout(std::int32_t x) {
  olWrap::FlipHorizontalAbout(x);
  RebuildStripe();
}

void olStrp::FlipVerticalAbout(std::int32_t y) {
  olWrap::FlipVerticalAbout(y);
  RebuildStripe();
}

void olStrp::MoveHandle(const SPoint& point, int kind, int index, double angle,
                        std::int32_t& extra1, std::int32_t& extra2) {
  if (kind == kBoundaryHandle) {
    if (index >= 1 && static_cast<std::size_t>(index) < patterns_.Size()) {
      // Only the start of this section changes while the handle moves; the derived sections stay
      // until Ntfy_dragEnd discards them.
      patterns_.At(static_cast<std::size_t>(index)).startPct = Qry_FractionAt(point);
    }
  } else {
    olWrap::MoveHandle(point, kind, index, angle, extra1, extra2);
  }
  RebuildStripe();
}

void olStrp::Ntfy_dragEnd() {
  olWrap::Ntfy_dragEnd();
  Discard();
}

void olStrp::SetFromDrag(const SPoint& anchor, const SPoint& current) {
  olWrap::SetFromDrag(anchor, current);
  RebuildStripe();
}

// ---- outlineFigure ----

std::unique_ptr<outlineFigure> olStrp::NewOffset(int distance) const {
  std::unique_ptr<outlineFigure> offset = Qry_Figure().NewOffset(distance);
  if (!offset) return nullptr;
  // The offset stripe starts with one default section; the patterns of this one are not carried
  // over.
  return std::make_unique<olStrp>(std::move(offset));
}

std::wstring olStrp::Qry_ClassTag() const { return L"outlinestripe"; }

void olStrp::SetStart(const SPoint& point) {
  olWrap::SetStart(point);
  RebuildStripe();
}

void olStrp::SetEnd(const SPoint& point) {
  olWrap::SetEnd(point);
  RebuildStripe();
}

void olStrp::AssignFrom(const outlineFigure& /*other*/) {}

bool olStrp::EditPointAt(const SPoint& point) {
  const bool edited = olWrap::EditPointAt(point);
  // The sides are rebuilt only when the base reports an actual change of its points.
  if (edited) RebuildStripe();
  return edited;
}

void olStrp::ClearOffsetBelow(double value) {
  olWrap::ClearOffsetBelow(value);
  RebuildStripe();
}
