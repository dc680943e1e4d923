// The area shape's record, pitch command, texts and handles.
#include "model/shape/RSect.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <utility>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "fw/core/CNumber.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphPosition.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/figure/CfPolyg.h"
#include "model/scale/Scale.h"
#include "model/scale/ScaleText.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "model/shape/RiraTracker.h"
#include "resources/StringIds.h"

// Adds a pitch to a wrapped closed figure and turns both into the area text. The pitch is saved
// after the wrapper's own data, and the dimension command changes it undoably. Qry_DimensionText
// appends it to the wrapper's text, and AreaText reads the area back out of that same text, so the
// text format is a contract between the two.
FW_IMPLEMENT_SERIAL(kRSect, kCfWrap, 1)

namespace {

// The handle kind of a polygon's edge mid-points.
constexpr std::uint32_t kMidPointKind = 2;

// The number after "_area_=" up to ";", CR or LF; 0 when absent or unreadable.
double AreaOf(const std::wstring& dimensions) {
  constexpr std::wstring_view kKey = L"_area_=";
  const std::size_t at = dimensions.find(kKey);
  if (at == std::wstring::npos) return 0.0;
  const std::size_t from = at + kKey.size();
  // Without a terminator the number runs to the end of the text.
  const std::size_t end = dimensions.find_first_of(L";\r\n", from);
  const std::wstring number =
      dimensions.substr(from, end == std::wstring::npos ? std::wstring::npos : end - from);
  return fw::LeadingFloatOrZero(number);
}

// Halves toward zero, held to the 32-bit range (a side beyond it, or none, from a huge or
// unreadable area).
std::int32_t RoundHalfTowardZero(double value) {
  // NaN would pass through the clamp below, and converting it to an integer is undefined.
  if (std::isnan(value)) return 0;
  // Exact halves lose their fraction: 2.5 gives 2 and -2.5 gives -2, while 2.6 gives 3.
  const double rounded = value >= 0 ? std::ceil(value - 0.5) : std::floor(value + 0.5);
  // The clamp comes before the cast, because converting a double outside the 32-bit range is
  // undefined.
  return static_cast<std::int32_t>(
      std::clamp(rounded, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                 static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

}  // namespace

kRSect::kRSect(std::unique_ptr<closedFigure> figure, std::int16_t pitch)
    : kCfWrap(std::move(figure)), pitch_(pitch) {}

kRSect::kRSect(const kRSect& other) : kCfWrap(other), pitch_(other.pitch_) {}

void kRSect::Serialize(fw::Archive& archive) {
  fw::SerializeSchema(archive, kSchema, L"kRSect");
  // The wrapper's part must come before the pitch in both directions, or loading would read the
  // wrong bytes.
  kCfWrap::Serialize(archive);
  if (archive.IsStoring()) {
    archive << pitch_;
  } else {
    archive >> pitch_;
  }
}

void kRSect::SerializeState(fw::Archive& archive) {
  kCfWrap::SerializeState(archive);
  if (archive.IsStoring()) {
    archive << pitch_;
  } else {
    archive >> pitch_;
  }
}

int kRSect::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  if (!fw::EqualsNoCase(event.command, L"SETDIMENSION") || event.value != kPitchKey) {
    return kCfWrap::Exec_shapeAttrib(event, machine);
  }
  // Captured before the assignment so that it holds the old pitch; a later capture would leave
  // undo nothing to restore.
  std::unique_ptr<GlobalBlock> snapshot = CaptureState(*this);
  pitch_ = static_cast<std::int16_t>(event.number1);
  Ntfy_changed();
  // Without a snapshot the pitch still changes, but no command is queued.
  if (snapshot) QueueMorphPosition(machine, std::move(snapshot), event.text2, 0);
  return 1;
}

std::wstring kRSect::Qry_DimensionText() const {
  std::wstring text = kCfWrap::Qry_DimensionText();
  // The separator also ends the number AreaOf reads: "_area_=100" becomes "_area_=100;_pitch_=6".
  if (!text.empty()) text += L";";
  return text + L"_pitch_=" + std::to_wstring(pitch_);
}

void kRSect::WriteSizeText(std::wostream& out, const kScale* scale, int options) const {
  if (scale == nullptr) return;
  if (Style.Qry_RiraTracker() != nullptr || Style.Qry_DragTracker() != nullptr) {
    kCfWrap::WriteSizeText(out, scale, options);
    return;
  }
  out << AreaText(*scale);
}

std::wstring kRSect::AreaText(const kScale& scale) const {
  return AreaText(scale, kScale::UserIsMetric());
}

std::wstring kRSect::AreaText(const kScale& scale, bool metric) const {
  const double area = AreaOf(Qry_DimensionText());
  // Works with the side of a square of equal area, since the scale converts lengths; a negative
  // area counts as 0.
  double side = std::sqrt(std::max(area, 0.0));
  if (pitch_ != 0) {
    // One side is stretched to the slope length, then the square of equal area is taken. Side 100
    // at pitch 12 rises 100, slopes 141.42 and gives side 118.92. The rise is squared, so the
    // pitch's sign has no effect.
    const double rise = pitch_ / 12.0 * side;
    side = std::sqrt(side * std::sqrt(side * side + rise * rise));
  }
  const std::int32_t unit = metric ? kScale::kRealMetre : kScale::kRealFoot;
  // This is a factor for lengths, applied before squaring, so the area changes by its square.
  const double factor = scale.realUnit == unit
                            ? 1.0
                            : kScale::MetresPerUnit(scale.realUnit) / kScale::MetresPerUnit(unit);
  // The side is rounded to a whole logical unit first: 118.92 enters as 119.
  const double length = scale.LuToReal(RoundHalfTowardZero(side)) * factor;
  const std::wstring number =
      scale_text::TrimZeros(fw::FormatFixed(length * length, metric ? 2 : 1));
  // Singular or plural follows the printed text, not the value: 1.04 square feet prints as "1" and
  // takes "foot", while 1.04 square metres keeps its decimals and takes "meters".
  const bool one = number == L"1";
  const std::wstring word =
      metric ? (one ? scale_text::Label(ids::strings::kAreaMeterWord, L"meter")
                    : scale_text::Label(ids::strings::kAreaMetersWord, L"meters"))
             : (one ? scale_text::Label(ids::strings::kAreaFootWord, L"foot")
                    : scale_text::Label(ids::strings::kAreaFeetWord, L"feet"));
  return fw::StringTable::Format(scale_text::Label(ids::strings::kAreaText, L"Area: %1 square %2"),
                                 {number, word});
}

void kRSect::CollectHandles(SDC& dc) {
  kCfWrap::CollectHandles(dc);
  // The cast also yields null when there is no figure.
  if (dynamic_cast<const cfPolyg*>(Figure()) == nullptr) return;
  ksHandleCache* cache = Style.Qry_HandleCache();
  if (cache == nullptr) return;
  auto& handles = cache->Handles;
  // Walking backwards keeps the indexes still to be visited valid after an erase. Null entries
  // stay in place.
  for (std::size_t i = handles.size(); i-- > 0;) {
    if (handles[i] && handles[i]->roleFlags == kMidPointKind) handles.erase(handles.begin() + i);
  }
}

std::unique_ptr<kShape> kRSect::Clone(CloneContext* /*context*/) const {
  auto copy = std::make_unique<kRSect>(*this);
  copy->CopyFigureFrom(*this);
  return copy;
}
