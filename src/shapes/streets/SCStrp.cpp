// The street stripe's model: construction, the record and the state snapshot, geometry edits,
// drawing, bounds, hit tests, texts, the fit to the street's profile and the base line's shift
// patterns.
#include "shapes/streets/SCStrp.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <ostream>
#include <utility>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "model/dc/SDC.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDCStyleScope.h"
#include "model/figure/Arc.h"
#include "model/figure/OffsetArc.h"
#include "model/figure/PolyArc.h"
#include "model/figure/PolyOffsetArc.h"
#include "model/geom/RectOps.h"
#include "model/scale/Scale.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"

// Models a street stripe as two lines: mainLine_, whose figure can carry a sideways shift, and
// baseLine_, which keeps the unshifted course. Geometry edits move both, but the base line is
// drawn and hit only while hasShift_ is not 0. Exec_FitToProfile lays both on an offset of the
// street's profile and then calls UpdateShiftPatterns, which hides the stretch of the base line
// that the shift's transitions mark off. The record uses the same flag to tell whether a base line
// follows.
FW_IMPLEMENT_SERIAL(kSCStrp, kStComp, kSCStrp::kSchema)

namespace sc_strp {
namespace {

kStrpPtrn PatternOf(std::uint16_t kind, double start) {
  kStrpPtrn pattern;
  pattern.pattern = kind;
  pattern.startPct = start;
  return pattern;
}

void MakeInvisible(olStrp& line) {
  kSPArray list;
  list.Add(PatternOf(kStrpPtrn::kInvisible, 0.0));
  line.ReplacePatterns(list);
}

bool IsInvisible(const kStrpPtrn& pattern) { return pattern.pattern == kStrpPtrn::kInvisible; }

// The outline as a chain: itself when it is one, else its segments.
std::unique_ptr<olPolyArc> AsChain(std::unique_ptr<outlineFigure> figure) {
  if (!figure) return nullptr;
  if (dynamic_cast<olPolyArc*>(figure.get()) != nullptr) {
    return std::unique_ptr<olPolyArc>(static_cast<olPolyArc*>(figure.release()));
  }
  OutlineList pieces;
  figure->AppendSegments(pieces, false);
  olPolyArc::Segments segments;
  for (std::unique_ptr<outlineFigure>& piece : pieces) {
    if (dynamic_cast<olArc*>(piece.get()) == nullptr) continue;
    segments.emplace_back(static_cast<olArc*>(piece.release()));
  }
  if (segments.empty()) return nullptr;
  auto chain = std::make_unique<olPolyArc>();
  chain->TakeSegments(segments);
  return chain;
}

// The course at the offset from the profile: null when none can be made.
std::unique_ptr<olPolyArc> OffsetCourse(const outlineFigure& profile, std::int32_t offset) {
  const outlineFigure* base = profile.Qry_Base();
  if (base == nullptr) base = &profile;
  // These two can make their own offset; any other profile is rebuilt from points taken at the
  // offset.
  if (dynamic_cast<const olPolyArc*>(base) != nullptr ||
      dynamic_cast<const olOffsetArc*>(base) != nullptr) {
    return AsChain(base->NewOffset(offset));
  }
  const double length = profile.Qry_Length();
  const SPoint start = profile.Qry_PointTangentAt(0.0, offset, nullptr);
  const SPoint end = profile.Qry_PointTangentAt(length, offset, nullptr);
  std::unique_ptr<olArc> arc;
  if (const auto* simple = dynamic_cast<const olArc*>(base);
      simple != nullptr && simple->Qry_IsStraight()) {
    arc = std::make_unique<olArc>(start, end, olArc::kStraight, start);
  } else {
    // Start, middle and end fix the offset curve: on a length of 200 they are taken at 0, 100 and
    // 200.
    const SPoint middle = profile.Qry_PointTangentAt(length / 2.0, offset, nullptr);
    arc = std::make_unique<olArc>(start, end, middle);
  }
  auto chain = std::make_unique<olPolyArc>();
  chain->AppendSegment(std::move(arc));
  chain->RepairJoints();
  return chain;
}

}  // namespace
}  // namespace sc_strp

using namespace sc_strp;

kSCStrp::kSCStrp() : kSCStrp(SPoint(0, 0), SPoint(100, 100)) {}

kSCStrp::kSCStrp(const SPoint& start, const SPoint& end)
    : mainLine_(start, end, SPoint(0, 0)), baseLine_(start, end, SPoint(0, 0)) {
  MakeInvisible(baseLine_);
}

kSCStrp::kSCStrp(const kSCStrp& other)
    : kStComp(),
      mainLine_(other.mainLine_),
      hasShift_(other.hasShift_),
      baseLine_(other.baseLine_),
      adjacentDividerKind_(other.adjacentDividerKind_) {
  CopyAttributes(other);
}

kSCStrp::~kSCStrp() = default;

// ---- Fields ----

std::int32_t kSCStrp::Qry_EffectiveLineWeight() const {
  // A stripe without a line counts as weight 0, which leaves a margin of 1 wherever half the
  // weight plus 1 is used.
  return (Style.FlagBits & kStyle::kFlagNoLine) != 0 ? 0 : Style.LineWeightLu;
}

int kSCStrp::Qry_IsMainLineAt(const SPoint& point) const {
  if (hasShift_ != 0 && baseLine_.Qry_Distance(point) < mainLine_.Qry_Distance(point)) return 0;
  return 1;
}

olStrp& kSCStrp::LineAt(const SPoint& point, double reach) {
  if (hasShift_ == 0) return mainLine_;
  const double margin = Qry_EffectiveLineWeight() / 2 + 1;
  const double toMain = mainLine_.Qry_Distance(point) - margin;
  const double toBase = baseLine_.Qry_Distance(point) - margin;
  if (toMain > reach && toBase <= reach) return baseLine_;
  return mainLine_;
}

void kSCStrp::SetPatternAt(std::wstring_view word, const SPoint& point, SDC& dc) {
  const double reach = kEventContext::DeviceTolerance(&dc, kLineReachPixels);
  LineAt(point, reach).SetPatternAt(word, point, dc.scale);
}

void kSCStrp::ResetBaseLine() {
  baseLine_.AssignStripe(mainLine_);
  MakeInvisible(baseLine_);
}

// ---- Record ----

void kSCStrp::Serialize(fw::Archive& archive) {
  SerializeByte(archive, kVersion);
  kStComp::Serialize(archive);
  SerializeStripe(archive);
}

void kSCStrp::SerializeState(fw::Archive& archive) { SerializeStripe(archive); }

void kSCStrp::SerializeStripe(fw::Archive& archive) {
  mainLine_.Serialize(archive);
  if (archive.IsStoring()) {
    archive << reserved_ << hasShift_;
    // Reading tests for 1 as well; if the two tests differed, the rest of the archive would be
    // read from the wrong place.
    if (hasShift_ == 1) baseLine_.Serialize(archive);
    return;
  }
  reserved_ = archive.Read<std::uint8_t>();
  hasShift_ = archive.Read<std::uint8_t>();
  if (hasShift_ == 1) {
    baseLine_.Serialize(archive);
    // Uses the main line's transitions, so it has to follow the reading of both lines and of
    // hasShift_.
    MarkFixedPatterns();
  } else {
    ResetBaseLine();
  }
}

void kSCStrp::WriteSizeText(std::wostream& out, const kScale* scale, int /*options*/) const {
  if (scale != nullptr) mainLine_.WriteSizeText(out, *scale);
}

// ---- Geometry ----

void kSCStrp::Transform(const kMatrix& matrix) {
  mainLine_.Transform(matrix);
  baseLine_.Transform(matrix);
}

void kSCStrp::Scale(double factor) {
  Style.Scale(factor);
  mainLine_.Scale(factor);
  baseLine_.Scale(factor);
}

void kSCStrp::Offset(std::int32_t dx, std::int32_t dy) {
  mainLine_.Offset(dx, dy);
  baseLine_.Offset(dx, dy);
}

void kSCStrp::RotateAbout(double radians, const SPoint& pivot) {
  mainLine_.RotateAbout(radians, pivot);
  baseLine_.RotateAbout(radians, pivot);
}

void kSCStrp::FlipHorizontalAbout(std::int32_t x) {
  mainLine_.FlipHorizontalAbout(x);
  baseLine_.FlipHorizontalAbout(x);
}

void kSCStrp::FlipVerticalAbout(std::int32_t y) {
  mainLine_.FlipVerticalAbout(y);
  baseLine_.FlipVerticalAbout(y);
}

// ---- Drawing ----

void kSCStrp::Rira(SDC& dc) {
  SDCStyleScope scope(dc, Style);
  mainLine_.Rira(dc);
  if (hasShift_ != 0) baseLine_.Rira(dc);
}

void kSCStrp::RiraActive(SDC& dc) {
  mainLine_.RiraActive(dc);
  if (hasShift_ != 0) baseLine_.RiraActive(dc);
}

void kSCStrp::RiraSelected(SDC& dc, int /*mode*/) {
  const ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker != nullptr && tracker->DragKind == kDragMainBoundary) {
    const std::size_t count = mainLine_.Qry_Patterns().Size();
    if (count == 0) return;
    int index = tracker->HandleParams.ints[0];
    if (index < 0 || static_cast<std::size_t>(index) >= count) index = 0;
    mainLine_.RiraBoundaryMark(dc, index);
    return;
  }
  if (tracker != nullptr && tracker->DragKind == kDragBaseBoundary) {
    baseLine_.RiraBoundaryMark(dc, tracker->HandleParams.ints[0]);
    return;
  }
  mainLine_.RiraPlain(dc);
}

// ---- Queries ----

std::wstring kSCStrp::Qry_DimensionText() const {
  static const kScale noScale;
  const std::wstring patterns = mainLine_.Qry_PatternText();
  const outlineFigure* base = baseLine_.Qry_Base();
  if (dynamic_cast<const olArc*>(base) == nullptr) return patterns;
  std::wstring text = base->Qry_DimensionText(noScale, Qry_EffectiveLineWeight());
  if (!patterns.empty()) text += L";" + patterns;
  return text;
}

std::wstring kSCStrp::Qry_TypeTag() const {
  if (const auto* arc = dynamic_cast<const olArc*>(baseLine_.Qry_Base())) {
    return arc->Qry_SegmentTag();
  }
  return {};
}

// ---- Bounds and hits ----

LRect kSCStrp::Qry_BoundRect() const {
  LRect box = mainLine_.Qry_BoundRect();
  InflateClamped(box, std::int64_t{Qry_EffectiveLineWeight()} / 2 + 1);
  if (hasShift_ != 0) UniteRects(box, baseLine_.Qry_BoundRect());
  return box;
}

LRect kSCStrp::Qry_ExtentRect(SDC* /*dc*/, int /*flag*/) const { return Qry_BoundRect(); }

void kSCStrp::CollectHandles(SDC& dc) {
  ksHandleCache* cache = Style.Qry_HandleCache();
  if (cache == nullptr) return;
  mainLine_.BuildHandles2(dc, cache->Handles);
  mainLine_.BuildBoundaryHandles(dc, cache->Handles);
}

bool kSCStrp::Qry_HitOutline(const SPoint& point, double tolerance) const {
  if (mainLine_.Qry_OnEdge(point, tolerance)) return true;
  return hasShift_ != 0 && baseLine_.Qry_OnEdge(point, tolerance);
}

double kSCStrp::Qry_Distance(const SPoint& point) const {
  double distance = mainLine_.Qry_Distance(point);
  if (hasShift_ != 0) distance = std::min(distance, baseLine_.Qry_Distance(point));
  // A point on the painted line would come out negative, so it counts as 0: weight 10 turns a
  // distance of 4 into 0 and 9 into 3.
  return std::max(distance - (Qry_EffectiveLineWeight() / 2 + 1), 0.0);
}

std::unique_ptr<kShape> kSCStrp::Clone(CloneContext* /*context*/) const {
  return std::make_unique<kSCStrp>(*this);
}

// ---- Fit to the profile ----

void kSCStrp::Exec_FitToProfile(const outlineFigure& profile, std::int32_t offset) {
  std::unique_ptr<olPolyArc> course = OffsetCourse(profile, offset);
  if (!course) return;
  if (auto* shifted = dynamic_cast<olPolyOffsetArc*>(&mainLine_.Qry_Figure())) {
    // The chain changes under the shift, which stays.
    shifted->AssignFrom(*course);
  } else {
    auto fresh = std::make_unique<olPolyOffsetArc>();
    fresh->AssignFrom(*course);
    mainLine_.SetFigure(std::move(fresh));
  }
  mainLine_.RebuildStripe();
  // The chain is given away here, so this has to come after the main line has taken its copy.
  baseLine_.SetFigure(std::move(course));
  baseLine_.RebuildStripe();
  // Last, because it reads the new base length and the transitions of the rebuilt main line.
  UpdateShiftPatterns();
}

// ---- Shift patterns ----

void kSCStrp::UpdateShiftPatterns() {
  if (hasShift_ == 0) {
    MakeInvisible(baseLine_);
    MarkFixedPatterns();
    return;
  }
  double c1 = 0.0;
  double s1 = 0.0;
  double c2 = 0.0;
  double s2 = 0.0;
  if (!mainLine_.Qry_OffsetTransitions(c1, s1, c2, s2)) {
    MarkFixedPatterns();
    return;
  }
  const double length = baseLine_.Qry_Length();
  if (length <= 0.0) return;
  // A c of 0 means no transition at that end, so the hidden stretch reaches the end of the line
  // there. With both present, a lead of 20, s1 100, s2 300 and length 400, d is 80 and f 320, so o
  // is 0.2 and m 0.8.
  const double d = c1 != 0.0 ? std::max(0.0, s1 - kShiftLeadFactor * std::abs(c1)) : 0.0;
  const double f = c2 != 0.0 ? std::min(length, s2 + kShiftLeadFactor * std::abs(c2)) : length;
  const double o = d / length;
  const double m = f / length;

  kSPArray list = baseLine_.Qry_Patterns();
  const std::size_t n = list.Size();
  // The list is made anew when it cannot hold the hidden stretch: too few patterns for the
  // transitions, or a visible pattern at an end without one. Testing n first keeps At(0) and At(n
  // - 1) within the list. Other lists are adjusted, so the patterns that remain keep their kinds.
  const bool rebuild =
      n < 2 ||
      (c1 != 0.0 && c2 != 0.0 && n == 2 && (IsInvisible(list.At(0)) || IsInvisible(list.At(1)))) ||
      (c1 == 0.0 && !IsInvisible(list.At(0))) || (c2 == 0.0 && !IsInvisible(list.At(n - 1)));
  if (rebuild) {
    list.RemoveAll();
    // For o 0.2 and m 0.8 this gives solid from 0, invisible from 0.2 and solid from 0.8; a solid
    // piece with no length is left out.
    if (d > 0.0) list.Add(PatternOf(kStrpPtrn::kSingleSolid, 0.0));
    list.Add(PatternOf(kStrpPtrn::kInvisible, o));
    if (f < length) list.Add(PatternOf(kStrpPtrn::kSingleSolid, m));
  } else if (d == 0.0) {
    // Hidden from the start: an invisible pattern leads, the first boundary after it moves to m.
    if (!IsInvisible(list.At(0))) {
      // Reached only when c1 is not 0 but the lead takes d back to 0, since without a first
      // transition a visible start is rebuilt above.
      list.InsertAt(0, PatternOf(kStrpPtrn::kInvisible, 0.0).Clone());
    }
    std::size_t k = 1;
    for (std::size_t i = 2; i < list.Size(); ++i) {
      if (list.At(i).startPct <= m) {
        k = i;
        break;
      }
    }
    list.At(k).startPct = m;
    for (std::size_t i = k - 1; i >= 1; --i) list.RemoveAt(i);
  } else if (f < length) {
    std::size_t i = 0;
    for (std::size_t j = 1; j + 1 < list.Size(); ++j) {
      if (IsInvisible(list.At(j))) {
        i = j;
        break;
      }
    }
    if (i != 0) {
      list.At(i).startPct = o;
      for (std::size_t j = i - 1; j >= 1; --j) {
        // With starts 0, 0.1, 0.3 and the invisible one at index 3, o 0.2 removes 0.3, and i drops
        // to 2 to follow the invisible pattern.
        if (list.At(j).startPct > o) {
          list.RemoveAt(j);
          --i;
        }
      }
      if (i + 1 < list.Size()) {
        std::size_t k = i + 1;
        // The last pattern starting by m resumes there. With m 0.8 and starts 0.5, 0.7 and 0.9
        // after the hidden one, 0.7 moves to 0.8, 0.5 goes and 0.9 stays; if none starts by m, the
        // next pattern is moved to it.
        for (std::size_t j = list.Size() - 1; j > i; --j) {
          if (list.At(j).startPct <= m) {
            k = j;
            break;
          }
        }
        list.At(k).startPct = m;
        for (std::size_t j = k - 1; j > i; --j) list.RemoveAt(j);
      }
    }
  } else {
    // Hidden to the end: the last pattern is the invisible one from o.
    if (!IsInvisible(list.At(list.Size() - 1))) {
      list.Add(PatternOf(kStrpPtrn::kInvisible, o));
    } else {
      list.At(list.Size() - 1).startPct = o;
    }
    const std::size_t last = list.Size() - 1;
    std::size_t u = 0;
    // Finds the last pattern that starts before o, and those between it and the hidden one go:
    // starts 0, 0.3, 0.6 with o 0.5 lose 0.6. The first pattern is kept in any case.
    for (std::size_t j = last; j-- > 0;) {
      if (list.At(j).startPct < o) {
        u = j;
        break;
      }
    }
    for (std::size_t j = last - 1; j > u; --j) list.RemoveAt(j);
  }
  baseLine_.ReplacePatterns(list);
  MarkFixedPatterns();
}

void kSCStrp::MarkFixedPatterns() {
  if (hasShift_ == 0) return;
  double c1 = 0.0;
  double s1 = 0.0;
  double c2 = 0.0;
  double s2 = 0.0;
  if (!mainLine_.Qry_OffsetTransitions(c1, s1, c2, s2)) return;
  kSPArray list = baseLine_.Qry_Patterns();
  const std::size_t n = list.Size();
  if (n < 2) return;
  // An end without a transition belongs to the hidden stretch, so its pattern is fixed. This
  // method only clears paintable and never sets it.
  if (c1 == 0.0) list.At(0).paintable = 0;
  if (c2 == 0.0) list.At(n - 1).paintable = 0;
  if (c1 != 0.0 && c2 != 0.0 && n > 2) {
    // With both transitions the hidden stretch lies inside, so the end patterns are not marked.
    for (std::size_t i = 1; i + 1 < n; ++i) {
      if (IsInvisible(list.At(i))) list.At(i).paintable = 0;
    }
  }
  baseLine_.ReplacePatterns(list);
}
