// The structure dimension line's model: fields, record, moves, extent and copies.
#include "shapes/structures/StructDimLine.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "model/figure/Line.h"

// Keeps a dimension line together with its label's last layout and a cached bitmap. The layout and
// the cache are cleared separately: a new line or a load clears both, while a move or a copy keeps
// the label's rectangle and drops the cache. A change to the line therefore has to call
// DropLabelCache, and ResetLayout too when the label's place no longer holds.
FW_IMPLEMENT_SERIAL(kStructDimLine, kLnWrap, 1)

kStructDimLine::kStructDimLine() = default;

kStructDimLine::kStructDimLine(const SPoint& start, const SPoint& end)
    : kLnWrap(start, end, SPoint(0, 0)) {}

kStructDimLine::~kStructDimLine() = default;

bool kStructDimLine::Qry_LabelRectEmpty() const { return IsRectEmpty(labelRect_); }

void kStructDimLine::ResetLayout() {
  drawn_ = 0;
  outside_ = 0;
  labelOffset_ = SPoint(0, 0);
  labelRect_ = LRect{};
  labelAngle_ = 0.0;
}

void kStructDimLine::DropLabelCache() {
  bitmap_.reset();
  bitmapRect_ = LRect{};
  deviceRect_ = fw::Rect{};
  viewportOrigin_ = SPoint(0, 0);
}

void kStructDimLine::SetFromLine(const olLn& line) {
  std::unique_ptr<kFigure> clone = line.Clone();
  // Ownership passes to the outline only if the clone is an olLn; release comes first so that two
  // pointers never own it. Otherwise the clone is freed and the old outline stays.
  if (auto* segment = dynamic_cast<olLn*>(clone.get())) {
    clone.release();
    SetOutline(std::unique_ptr<outlineFigure>(segment));
  }
  ResetLayout();
  DropLabelCache();
}

void kStructDimLine::CopyFrom(const kStructDimLine& other) {
  drawn_ = 0;
  outside_ = 0;
  // Copying onto itself leaves the label and line alone, but still clears the drawn flags and the
  // cache.
  if (&other != this) {
    groupKey_ = other.groupKey_;
    label_ = other.label_;
    labelOffset_ = other.labelOffset_;
    labelRect_ = other.labelRect_;
    labelAngle_ = other.labelAngle_;
    kLnWrap::CopyFrom(other);
  }
  DropLabelCache();
}

// ---- kShape ----

void kStructDimLine::Serialize(fw::Archive& archive) {
  fw::SerializeSchema(archive, kSchema, L"kStructDimLine");
  kLnWrap::Serialize(archive);
  if (archive.IsLoading()) {
    ResetLayout();
    DropLabelCache();
  }
}

void kStructDimLine::Offset(std::int32_t dx, std::int32_t dy) {
  kLnWrap::Offset(dx, dy);
  if (!Qry_LabelRectEmpty()) {
    labelRect_.left += dx;
    labelRect_.right += dx;
    labelRect_.top += dy;
    labelRect_.bottom += dy;
  }
  drawn_ = 0;
  DropLabelCache();
}

LRect kStructDimLine::Qry_ExtentRect(SDC* /*dc*/, int /*flag*/) const {
  const SPoint start = Outline().Qry_StartPoint();
  const SPoint end = Outline().Qry_EndPoint();
  // y grows upward here, so top takes the larger value: (0, 0) to (300, 200) gives left 0, top
  // 200, right 300, bottom 0.
  LRect rect{std::min(start.x, end.x), std::max(start.y, end.y), std::max(start.x, end.x),
             std::min(start.y, end.y)};
  if (!Qry_LabelRectEmpty()) UniteRects(rect, labelRect_);
  return rect;
}

std::unique_ptr<kShape> kStructDimLine::Clone(CloneContext* /*context*/) const {
  auto copy = std::make_unique<kStructDimLine>();
  copy->CopyFrom(*this);
  return copy;
}

void kStructDimLine::Qry_PropBarIds(const std::wstring& profile, std::vector<std::uint16_t>& ids,
                                    std::vector<std::uint64_t>& optionCodes) const {
  kShape::Qry_PropBarIds(profile, ids, optionCodes);
  ids.insert(ids.end(), {kPropWallId, kPropWallIdInt1, kPropWallIdInt2});
}
