// Stripe patterns: defaults, the kind cycle, the record and the pattern list's tidying.
#include "shapes/streets/StrpPtrn.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "model/scale/Scale.h"
#include "settings/SettingKeysDrawing.h"

// Implements the stripe pattern record and the owning list of such patterns along a stripe. A
// pattern gets its lengths from LoadDefaults or from an archive, and its kind decides whether dash
// lengths are part of the stored record. The list copies deeply and keeps null entries out, which
// lets its methods use the items unchecked. To tidy a list, SortByStart has to run before
// MergeCloseStarts, which compares neighbours and expects ascending starts.
FW_IMPLEMENT_SERIAL_VERSIONABLE(kStrpPtrn, fw::Serializable, kStrpPtrn::kSchema)

namespace {

std::int32_t ReadLength(const kScale& scale, const setting::TextSetting& length,
                        std::int32_t fallback) {
  return scale.ReadLengthSetting(length.section, length.key, length.defaultValue, fallback);
}

}  // namespace

std::unique_ptr<kStrpPtrn> kStrpPtrn::Clone() const { return std::make_unique<kStrpPtrn>(*this); }

// Sets the kind, the inner gap and the dash lengths but leaves startPct and paintable alone, so a
// caller places the pattern separately.
void kStrpPtrn::LoadDefaults(int kind, const kScale& scale) {
  InnerStripeGap = static_cast<std::uint16_t>(ReadLength(scale, setting::kInnerStripeGap, 6));
  pattern = static_cast<std::uint16_t>(kind);
  switch (kind) {
    case kSingleDash:
    case kDashSolid:
    case kSolidDash:
    case kCircles:
    case kDoubleDash:
      dashLength = ReadLength(scale, setting::kStripeDashLength, 100);
      gapLength = ReadLength(scale, setting::kStripeGapLength, 50);
      break;
    // Shares the dash setting with the dashed kinds but reads its gap from a setting of its own.
    case kIrregular:
      dashLength = ReadLength(scale, setting::kStripeDashLength, 100);
      gapLength = ReadLength(scale, setting::kIrregularGap, 50);
      break;
    default:
      dashLength = 0.0;
      gapLength = 0.0;
      break;
  }
  // The pattern begins with one full dash and no leading gap.
  initDash = dashLength;
  initGap = 0.0;
}

// The cycle runs invisible, single solid, double solid, single dash, dash-solid, solid-dash,
// double dash, circles and back to invisible. No kind leads to kIrregular; it and unknown values
// enter the cycle at single solid.
int kStrpPtrn::NextKind(int kind) {
  switch (kind) {
    case kInvisible:
      return kSingleSolid;
    case kSingleSolid:
      return kDoubleSolid;
    case kSingleDash:
      return kDashSolid;
    case kDoubleSolid:
      return kSingleDash;
    case kDashSolid:
      return kSolidDash;
    case kSolidDash:
      return kDoubleDash;
    case kCircles:
      return kInvisible;
    case kIrregular:
      return kSingleSolid;
    case kDoubleDash:
      return kCircles;
    default:
      return kSingleSolid;
  }
}

// Decides the layout of the stored record in Serialize, for writing and reading alike, so a change
// here makes existing records unreadable. Unknown kinds above kDashSolid count as carrying dashes.
bool kStrpPtrn::CarriesDash(int kind) { return kind == kSingleDash || kind >= kDashSolid; }

bool kStrpPtrn::IsDashed(int kind) {
  return kind == kSingleDash || kind == kDashSolid || kind == kSolidDash || kind == kDoubleDash;
}

bool kStrpPtrn::IsDouble(int kind) {
  return kind == kDoubleSolid || kind == kDashSolid || kind == kSolidDash || kind == kDoubleDash;
}

void kStrpPtrn::Serialize(fw::Archive& archive) {
  const int schema = SerializeByte(archive, kSchema);
  if (archive.IsStoring()) {
    archive << startPct << pattern << InnerStripeGap;
    if (CarriesDash(pattern)) archive << dashLength << gapLength << initDash << initGap;
    return;
  }
  archive >> startPct >> pattern;
  if (schema >= 2) {
    archive >> InnerStripeGap;
  } else {
    // Schema 1 records hold no inner gap; reading one here would shift every field after it.
    InnerStripeGap = kSchema1InnerGap;
  }
  // Uses the kind just read, so pattern must be read before this test.
  if (CarriesDash(pattern)) {
    archive >> dashLength >> gapLength >> initDash >> initGap;
  } else {
    // Clears what the object may have held before, since the record brings no lengths for this
    // kind.
    dashLength = gapLength = initDash = initGap = 0.0;
  }
  paintable = 1;
}

// ---- kSPArray ----

kSPArray::kSPArray(const kSPArray& other) {
  items_.reserve(other.items_.size());
  for (const auto& item : other.items_) items_.push_back(item->Clone());
}

kSPArray& kSPArray::operator=(const kSPArray& other) {
  if (this != &other) {
    // The copy is complete before the old items go, so a failing clone leaves this list unchanged.
    kSPArray copy(other);
    items_ = std::move(copy.items_);
  }
  return *this;
}

void kSPArray::Add(std::unique_ptr<kStrpPtrn> pattern) {
  if (pattern) items_.push_back(std::move(pattern));
}

// An index past the end appends: index 10 in a list of three inserts at 3.
void kSPArray::InsertAt(std::size_t index, std::unique_ptr<kStrpPtrn> pattern) {
  if (!pattern) return;
  index = std::min(index, items_.size());
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(pattern));
}

void kSPArray::RemoveAt(std::size_t index) {
  if (index < items_.size()) items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
}

// The starts are relative positions and stay as they are. The inner gap is rounded to a whole
// number, so scaling back may not restore it: 7 by 0.1 becomes 1, and by 10 then gives 10.
void kSPArray::ScaleAll(double factor) {
  for (auto& item : items_) {
    item->InnerStripeGap = static_cast<std::uint16_t>(RoundToInt(item->InnerStripeGap * factor));
    item->dashLength *= factor;
    item->gapLength *= factor;
    item->initDash *= factor;
    item->initGap *= factor;
  }
}

void kSPArray::SortByStart() {
  if (items_.size() < 2) return;
  // A total order (NaN last, equal to itself) so that a damaged start cannot break the sort.
  const auto before = [](double a, double b) {
    if (std::isnan(b)) return !std::isnan(a);
    return a < b;
  };
  const auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
  std::stable_sort(items_.begin(), items_.end(),
                   [&](const auto& a, const auto& b) { return before(a->startPct, b->startPct); });
  // Of equal starts the later pattern stays: the sort kept their order.
  std::vector<std::unique_ptr<kStrpPtrn>> kept;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    // Skips an item whose successor has the same start. Starts 0.5 (A), 0.2 (B), 0.5 (C) sort to
    // B, A, C and leave B, C.
    if (i + 1 < items_.size() && same(items_[i]->startPct, items_[i + 1]->startPct)) continue;
    kept.push_back(std::move(items_[i]));
  }
  items_ = std::move(kept);
}

// Of two close starts the later pattern survives but takes over the earlier start. Starts 0,
// 0.005, 0.008 and 0.5 end as the third pattern at 0 and the fourth at 0.5. The index stays put
// after a removal, so the survivor is compared with its next neighbour. The closing loop stops at
// one pattern, so a lone start of 0.995 remains.
void kSPArray::MergeCloseStarts() {
  std::size_t i = 1;
  while (i < items_.size()) {
    kStrpPtrn& previous = *items_[i - 1];
    kStrpPtrn& current = *items_[i];
    if (current.startPct - previous.startPct < 0.01) {
      current.startPct = previous.startPct;
      // Erasing destroys previous, so its start is copied first; current stays valid because the
      // list moves pointers, not patterns.
      items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i - 1));
    } else {
      ++i;
    }
  }
  // Starts past the end are no sections either: every such last one goes, so that a tidied list
  // stays as it is when tidied again.
  while (items_.size() >= 2 && items_.back()->startPct > 0.99) items_.pop_back();
}

void kSPArray::Serialize(fw::Archive& archive) {
  if (archive.IsStoring()) {
    archive.WriteCount(items_.size());
    for (const auto& item : items_) archive.WriteObject(item.get());
    return;
  }
  items_.clear();
  // A record is at least its class reference (2 bytes) and 11 bytes of its own.
  const std::uint64_t count = archive.ReadCount(13);
  // Collected apart, so an exception halfway leaves the list empty and not partly filled.
  std::vector<std::unique_ptr<kStrpPtrn>> read;
  for (std::uint64_t i = 0; i < count; ++i) {
    std::unique_ptr<kStrpPtrn> item = archive.ReadObjectAs<kStrpPtrn>();
    if (!item) {
      throw fw::ArchiveException(fw::ArchiveException::kBadClass,
                                 L"kStrpPtrn: the pattern list holds a null reference");
    }
    read.push_back(std::move(item));
  }
  items_ = std::move(read);
}
