// The measuring tape's model: construction, the record, geometry edits and bounds.
#include "shapes/linear/LnTp.h"

#include "fw/core/Archive.h"
#include "model/geom/RectOps.h"
#include "model/scale/Scale.h"
#include "model/style/Style.h"
#include "resources/StringIds.h"
#include "settings/SettingKeysDisplay.h"
#include "settings/SettingKeysDrawing.h"

// Keeps the tape's own state, font height, unit flags and cached extent, in step with the line it
// inherits. Each geometric edit runs kLnWrap's version first and then zeroes extent_, so a pass 0
// extent query lays the tape out again instead of answering a stale rect. Unit flags come from the
// application setting and are not taken from a copied tape or a record.
FW_IMPLEMENT_SERIAL(kLnTp, kLnWrap, kLnTp::kClassSchema)

kLnTp::kLnTp() : fontHeight_(Qry_FontHeightFromSetting()), unitFlags_(Qry_UnitFlagsFromSetting()) {
  SetNotPrinted(true);
}

kLnTp::kLnTp(const SPoint& start, const SPoint& end, const SPoint& reference)
    : kLnWrap(start, end, reference),
      fontHeight_(Qry_FontHeightFromSetting()),
      unitFlags_(Qry_UnitFlagsFromSetting()) {
  const bool white = setting::kSymbolFillWhite.Get() == 1;
  Style.SetLineColorRgb(static_cast<std::int32_t>(white ? kColorWhite : kColorYellow), 0);
  SetNotPrinted(true);
}

kLnTp::kLnTp(const kLnTp& other)
    : kLnWrap(), fontHeight_(other.fontHeight_), unitFlags_(Qry_UnitFlagsFromSetting()) {
  CopyFrom(other);
  // Has to follow CopyFrom: that ends in the virtual Rebuild, which here is already kLnTp's and
  // zeroes extent_.
  extent_ = other.extent_;
}

kLnTp::~kLnTp() = default;

// ---- Fields ----

void kLnTp::SetNotPrinted(bool on) {
  if (on) {
    Flags |= kFlagSuppressPrint;
  } else {
    Flags &= ~kFlagSuppressPrint;
  }
}

std::uint32_t kLnTp::Qry_UnitFlagsFromSetting() {
  return kScale::UserIsMetric() ? kUnitsMetric : kUnitsFeet;
}

std::uint8_t kLnTp::Qry_FontHeightFromSetting() {
  // The cast keeps the low 8 bits, so a setting of 300 would give 44.
  return static_cast<std::uint8_t>(setting::kMeasuringTapeFontHeight.Get());
}

bool kLnTp::WhitenTape(kShape& shape) {
  auto* tape = dynamic_cast<kLnTp*>(&shape);
  if (tape == nullptr) return false;
  tape->Style.SetLineColorRgb(static_cast<std::int32_t>(kColorWhite), 0);
  return true;
}

void kLnTp::Rebuild() {
  kLnWrap::Rebuild();
  extent_ = LRect{};
}

// ---- Record ----

void kLnTp::Serialize(fw::Archive& archive) {
  if (archive.IsStoring()) {
    archive << kVersion;
    kLnWrap::Serialize(archive);
    // The load drops this word, but it must still be written so that the font height byte stays at
    // its place.
    archive << static_cast<std::uint16_t>(unitFlags_) << fontHeight_;
    return;
  }
  const auto version = archive.Read<std::uint8_t>();
  kLnWrap::Serialize(archive);
  (void)archive.Read<std::uint16_t>();
  unitFlags_ = Qry_UnitFlagsFromSetting();
  // A version 1 record ends with the printable byte, version 2 has that byte and then the font
  // height, version 3 only the font height. These two reads must stay in this order.
  if (version == 1 || version == 2) SetNotPrinted(archive.Read<std::uint8_t>() == 0);
  fontHeight_ = version >= 2 ? archive.Read<std::uint8_t>() : Qry_FontHeightFromSetting();
  extent_ = LRect{};
}

// ---- Geometry ----

void kLnTp::Transform(const kMatrix& matrix) {
  kLnWrap::Transform(matrix);
  extent_ = LRect{};
}

void kLnTp::Scale(double factor) {
  kLnWrap::Scale(factor);
  extent_ = LRect{};
  unitFlags_ = Qry_UnitFlagsFromSetting();
}

void kLnTp::Offset(std::int32_t dx, std::int32_t dy) {
  kLnWrap::Offset(dx, dy);
  // kLnWrap::Offset does not call Rebuild, so only this line drops the extent after a move.
  extent_ = LRect{};
}

void kLnTp::RotateAbout(double radians, const SPoint& pivot) {
  kLnWrap::RotateAbout(radians, pivot);
  extent_ = LRect{};
}

void kLnTp::FlipHorizontalAbout(std::int32_t x) {
  kLnWrap::FlipHorizontalAbout(x);
  extent_ = LRect{};
}

void kLnTp::FlipVerticalAbout(std::int32_t y) {
  kLnWrap::FlipVerticalAbout(y);
  extent_ = LRect{};
}

void kLnTp::Ntfy_changed() {
  kLnWrap::Ntfy_changed();
  extent_ = LRect{};
}

void kLnTp::Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) {
  kLnWrap::Ntfy_dragEnd(event, machine);
  extent_ = LRect{};
}

// ---- Queries ----

std::uint32_t kLnTp::Qry_ToolMessage() const { return ids::strings::kMeasuringTapeToolMessage; }

LRect kLnTp::Qry_BoundRect() const {
  LRect box = Outline().Qry_BoundRect();
  // Uses the stored line weight, not the band width, and leaves ticks and labels out; Qry_Layout's
  // extent covers those. A weight of 40 inflates by 21.
  InflateClamped(box, std::int64_t{Qry_EffectiveLineWeight()} / 2 + 1);
  Terminator().Qry_UnionBounds(box);
  return box;
}

std::unique_ptr<kShape> kLnTp::Clone(CloneContext* /*context*/) const {
  return std::make_unique<kLnTp>(*this);
}

std::uint32_t kLnTp::Qry_NameId() const { return ids::strings::kMeasuringTapeName; }
