// The line node: setters, queries, scaling, copying and its archive record.
#include "model/style/StyleLine.h"

#include <algorithm>
#include <limits>
#include <string>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "model/style/StyleDraw.h"

// Keeps a colour, a pattern and a dash with its gap, and marks in IncludeBits which of them were
// set. Setters raise the bits, queries and CopyTo hand out only marked values, and Serialize and
// Scale work on the values whatever the bits say. Serialize, Scale, ApplyToDC and CopyTo end in
// the kBaseStyle method of the same name.
FW_IMPLEMENT_SERIAL(ksLn, kBaseStyle, 1)

namespace {

// A scaled length; a result outside the 16-bit range is held at its end.
std::uint16_t ScaleLength(std::uint16_t value, double factor) {
  // Scaling 40000 by 2 gives 80000, which is held at 65535; a negative result becomes 0.
  const int scaled = RoundToInt(value * factor);
  return static_cast<std::uint16_t>(
      std::clamp(scaled, 0, static_cast<int>(std::numeric_limits<std::uint16_t>::max())));
}

}  // namespace

ksLn::ksLn() = default;

void ksLn::Serialize(fw::Archive& archive) {
  const int schema = fw::SerializeSchema(archive, kSchema, L"ksLn");
  if (archive.IsStoring()) {
    LineColor.Serialize(archive);
    archive << Pattern << Dash << Gap;
  } else {
    if (schema >= 2) {
      LineColor.Serialize(archive);
    } else {
      // Schema 1 has no brightness, so the bare 32-bit colour is read with brightness 0. Reading
      // it as a colour record would shift all the fields after it.
      LineColor = viColor(archive.Read<std::int32_t>(), 0);
    }
    archive >> Pattern >> Dash >> Gap;
  }
  kBaseStyle::Serialize(archive);
}

kBaseStyle* ksLn::SetLineColor(const viColor& color) {
  IncludeBits |= kIncludeColor;
  LineColor = color;
  return this;
}

kBaseStyle* ksLn::SetLineColorRgb(std::int32_t color, std::int16_t brightness) {
  IncludeBits |= kIncludeColor;
  LineColor = viColor(color, brightness);
  return this;
}

kBaseStyle* ksLn::SetLinePattern(std::uint16_t pattern) {
  Pattern = pattern;
  IncludeBits |= kIncludePattern;
  if (pattern != kPatternCustom) IncludeBits &= static_cast<std::uint8_t>(~kIncludeDash);
  return this;
}

// The dash bit must be raised before SetLinePattern runs: for a zero dash that call selects the
// solid pattern and clears the bit again. Gap is stored even then.
kBaseStyle* ksLn::SetLineDash(std::uint16_t dash, std::uint16_t gap) {
  IncludeBits |= kIncludeDash;
  Dash = dash;
  Gap = gap;
  SetLinePattern(dash != 0 ? kPatternCustom : kPatternSolid);
  return this;
}

void ksLn::Scale(double factor) {
  if (Dash != 0) Dash = ScaleLength(Dash, factor);
  if (Gap != 0) Gap = ScaleLength(Gap, factor);
  kBaseStyle::Scale(factor);
}

void ksLn::ApplyToDC(SDCStyleScope& scope) const {
  ApplyLineToDC(*this, scope);
  kBaseStyle::ApplyToDC(scope);
}

// When the bit is clear the caller's variable is left as it was; the two queries below do the
// same.
bool ksLn::Qry_LineColor(viColor& color) const {
  if ((IncludeBits & kIncludeColor) == 0) return false;
  color = LineColor;
  return true;
}

bool ksLn::Qry_LinePattern(std::uint16_t& pattern) const {
  if ((IncludeBits & kIncludePattern) == 0) return false;
  pattern = Pattern;
  return true;
}

bool ksLn::Qry_LineDash(std::uint16_t& dash, std::uint16_t& gap) const {
  if ((IncludeBits & kIncludeDash) == 0) return false;
  dash = Dash;
  gap = Gap;
  return true;
}

ksLn* ksLn::Qry_Line() { return this; }

// Pattern goes before dash because setting a pattern other than custom clears a ksLn target's dash
// bit. Attributes unmarked here are not passed on, so the target keeps its own.
void ksLn::CopyTo(kBaseStyle& target) const {
  if ((IncludeBits & kIncludeColor) != 0) target.SetLineColor(LineColor);
  if ((IncludeBits & kIncludePattern) != 0) target.SetLinePattern(Pattern);
  if ((IncludeBits & kIncludeDash) != 0) target.SetLineDash(Dash, Gap);
  kBaseStyle::CopyTo(target);
}
