// The draw-mode node: record, setters, copy.
#include "model/style/StyleDrwMod.h"

#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "model/dc/SDCStyleScope.h"

// Holds a raster operation, a background mode and a background colour, each with a bit in
// IncludeBits that its setter turns on. Drawing requests only the values whose bit is set, and
// copying tests the same bits, whereas the record holds all three values whatever the bits say.
FW_IMPLEMENT_SERIAL(ksDrwMod, kBaseStyle, 1)

void ksDrwMod::Serialize(fw::Archive& archive) {
  const int schema = fw::SerializeSchema(archive, kSchema, L"ksDrwMod");
  if (archive.IsStoring()) {
    archive << Rop2 << BkMode;
    BkColor.Serialize(archive);
  } else {
    archive >> Rop2 >> BkMode;
    if (schema >= 2) {
      BkColor.Serialize(archive);
    } else {
      // The bare colour of schema 1 has no brightness of its own, so it starts at 0.
      BkColor = viColor(archive.Read<std::int32_t>(), 0);
    }
  }
  kBaseStyle::Serialize(archive);
}

kBaseStyle* ksDrwMod::SetBkMode(std::uint8_t mode) {
  IncludeBits |= kIncludeBkMode;
  BkMode = mode;
  return this;
}

kBaseStyle* ksDrwMod::SetBkColor(const viColor& color) {
  IncludeBits |= kIncludeBkColor;
  BkColor = color;
  return this;
}

kBaseStyle* ksDrwMod::SetRop2(std::uint8_t rop) {
  IncludeBits |= kIncludeRop2;
  Rop2 = rop;
  return this;
}

void ksDrwMod::ApplyToDC(SDCStyleScope& scope) const {
  if ((IncludeBits & kIncludeRop2) != 0) scope.RequestRop2(Rop2);
  if ((IncludeBits & kIncludeBkMode) != 0) scope.RequestBkMode(BkMode);
  if ((IncludeBits & kIncludeBkColor) != 0) {
    scope.RequestBkColor(static_cast<fw::ColorRef>(BkColor.GetEffectiveRGB()));
  }
  kBaseStyle::ApplyToDC(scope);
}

ksDrwMod* ksDrwMod::Qry_RiraMode() { return this; }

void ksDrwMod::CopyTo(kBaseStyle& target) const {
  // Going through the target's setters also sets the include bits there, and values never set here
  // leave the target's own untouched.
  if ((IncludeBits & kIncludeRop2) != 0) target.SetRop2(Rop2);
  if ((IncludeBits & kIncludeBkMode) != 0) target.SetBkMode(BkMode);
  kBaseStyle::CopyTo(target);
}
