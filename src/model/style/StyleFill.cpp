// The fill node: its keyed lists, setters, queries, copying and archive record. The blend
// building and the focus point live in StyleFillBlend.cpp.
#include "model/style/StyleFill.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <unordered_map>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "model/style/StyleDraw.h"

// Keeps a fill as a pattern code and two keyed lists, so the keys present decide what the fill can
// answer. Setting a fill rebuilds the lists to suit the new pattern, and lookups report failure
// when a key is missing. Reading empties the lists first and brings older schemas to the current
// codes and units before the fill is used. Copying replaces the target's fill state as a whole
// instead of merging entries.
FW_IMPLEMENT_SERIAL(ksFill, kBaseStyle, 1)

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
// Stored sizes of one map entry: key and colour record; key and value.
constexpr std::uint64_t kColorEntryBytes = 2 + 8;
constexpr std::uint64_t kPlacementEntryBytes = 2 + 2;

// Finds the first entry with the key, or end() when there is none. The deduced map type lets const
// lookups and changing accessors share one search.
template <typename Map>
auto FindKey(Map& map, std::int16_t key) {
  return std::find_if(map.begin(), map.end(),
                      [key](const auto& entry) { return entry.first == key; });
}

// The entries of a keyed list by key, for reading a record: a key stored again overwrites its
// first entry without a search of the list, so a long record reads in linear time.
template <typename Map>
class KeyIndex {
 public:
  using Value = typename Map::value_type::second_type;

  // When the list already holds a key twice, try_emplace keeps the first entry, the same one
  // FindKey would return.
  explicit KeyIndex(Map& map) : map_(map) {
    for (auto& [key, value] : map_) index_.try_emplace(key, &value);
  }
  // The entry of the key, appended (value-initialised) when missing.
  Value& At(std::int16_t key) {
    // The slot is claimed with a null pointer and filled only when it is new, so one hash lookup
    // serves both cases.
    auto [it, added] = index_.try_emplace(key, nullptr);
    if (added) it->second = &map_.emplace_back(key, Value()).second;
    return *it->second;
  }

 private:
  Map& map_;
  // Points into the list's entries, which std::list does not move when it grows. Erasing an entry
  // while the index is in use would leave a dangling pointer here.
  std::unordered_map<std::int16_t, Value*> index_;
};

std::int16_t SaturateInt16(long long value) {
  return static_cast<std::int16_t>(std::clamp<long long>(
      value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

// A schema-2 placement in today's units.
std::int16_t ConvertOldPlacement(std::int16_t key, std::int16_t value) {
  if (key == ksFill::kPlaceFocusX || key == ksFill::kPlaceFocusY ||
      key >= ksFill::kKeyFirstTransition) {
    // Hundredths become ten-thousandths: 50 turns into 5000, which is the fraction 0.5. A value of
    // 400 would give 40000 and is held at 32767.
    return SaturateInt16(static_cast<long long>(value) * 100);
  }
  // Whole degrees become minutes of arc: 45 turns into 2700, and from 547 degrees upwards the
  // result is held at 32767.
  if (key == ksFill::kPlaceAngle) return SaturateInt16(static_cast<long long>(value) * 60);
  return value;
}

// Degrees as minutes of arc; a turn too large for 16 bits is first reduced to one turn.
std::int16_t DegreesToMinutes(double degrees) {
  int minutes = RoundToInt(degrees * 60.0);
  if (minutes < std::numeric_limits<std::int16_t>::min() ||
      minutes > std::numeric_limits<std::int16_t>::max()) {
    // For example, 720.5 degrees is 43230 minutes, too large for 16 bits, so fmod leaves 0.5
    // degrees and 30 is stored. A turn of 400 degrees is 24000 minutes, fits, and is not reduced.
    minutes = RoundToInt(std::fmod(degrees, 360.0) * 60.0);
  }
  return static_cast<std::int16_t>(minutes);
}

}  // namespace

bool ksFill::IsBlend(std::uint16_t pattern) {
  // The first range covers codes 5, 6 and 7. The radial codes 21 and 22 stand apart, and the codes
  // between 7 and 21 are not blends.
  return (pattern >= kBlendLinear && pattern <= kBlendCustom) || pattern == kBlendRadial ||
         pattern == kBlendRadial2;
}

std::uint16_t ksFill::TranslateOldPattern(std::uint16_t stored) {
  struct Entry {
    std::uint16_t stored;
    std::uint16_t code;
  };
  static constexpr Entry kTable[] = {{2000, 112}, {2002, 103}, {2003, 104}, {2007, 106},
                                     {2009, 114}, {2011, 117}, {2012, 115}, {2013, 119},
                                     {2014, 118}, {2015, 107}, {2016, 111}};
  // Codes below 2000 pass unchanged. From 2000 on the table decides: 2002 becomes bitmap 103,
  // while an unlisted code such as 2001 falls back to solid.
  if (stored < 2000) return stored;
  for (const Entry& entry : kTable) {
    if (entry.stored == stored) return entry.code;
  }
  return kSolid;
}

ksFill::ksFill() { ColorList.emplace_back(kKeyFill, viColor(viColor::kBlack, 0)); }

// --- Map access ---

viColor& ksFill::ColorAt(std::int16_t key) {
  // The returned reference stays valid while other entries are added, but ends when this entry is
  // removed or the lists are cleared.
  auto it = FindKey(ColorList, key);
  if (it != ColorList.end()) return it->second;
  return ColorList.emplace_back(key, viColor()).second;
}

std::int16_t& ksFill::PlacementAt(std::int16_t key) {
  auto it = FindKey(PlacementList, key);
  if (it != PlacementList.end()) return it->second;
  return PlacementList.emplace_back(key, std::int16_t{0}).second;
}

bool ksFill::LookupColor(std::int16_t key, viColor& color) const {
  auto it = FindKey(ColorList, key);
  if (it == ColorList.end()) return false;
  color = it->second;
  return true;
}

bool ksFill::LookupPlacement(std::int16_t key, std::int16_t& value) const {
  auto it = FindKey(PlacementList, key);
  if (it == PlacementList.end()) return false;
  value = it->second;
  return true;
}

bool ksFill::RemoveColor(std::int16_t key) {
  auto it = FindKey(ColorList, key);
  if (it == ColorList.end()) return false;
  ColorList.erase(it);
  return true;
}

bool ksFill::RemovePlacement(std::int16_t key) {
  auto it = FindKey(PlacementList, key);
  if (it == PlacementList.end()) return false;
  PlacementList.erase(it);
  return true;
}

void ksFill::ClearLists() {
  ColorList.clear();
  PlacementList.clear();
}

void ksFill::ClearGradientFrame() {
  GradientFrame.centre = SPoint();
  GradientFrame.width = 0;
  GradientFrame.height = 0;
  // The corners are derived from the centre and size, so they are rebuilt after those have
  // changed.
  GradientFrame.BuildCorners();
}

// --- Archive ---

void ksFill::Serialize(fw::Archive& archive) {
  const int schema = fw::SerializeSchema(archive, kSchema, L"ksFill");
  if (archive.IsStoring()) {
    archive << Pattern;
    SerializeColorList(archive);
    SerializePlacementList(archive);
    kBaseStyle::Serialize(archive);
    return;
  }
  // The constructor has already put a black kKeyFill entry in the list, and the list readers only
  // add or overwrite. Without this step that entry would survive in a blend, and Qry_FillColor
  // would find it before the border colour.
  ClearLists();
  ClearGradientFrame();
  // ReadOldRecord reads the base record itself, so this branch must return before the base call
  // below.
  if (schema <= 1) {
    ReadOldRecord(archive);
    return;
  }
  archive >> Pattern;
  SerializeColorList(archive);
  SerializePlacementList(archive);
  if (schema == 2) {
    for (auto& [key, value] : PlacementList) value = ConvertOldPlacement(key, value);
  }
  kBaseStyle::Serialize(archive);
}

void ksFill::SerializeColorList(fw::Archive& archive) {
  if (archive.IsStoring()) {
    archive.WriteCount(ColorList.size());
    for (auto& [key, color] : ColorList) {
      archive << key;
      color.Serialize(archive);
    }
    return;
  }
  const std::uint64_t count = archive.ReadCount(kColorEntryBytes);
  KeyIndex<ColorMap> index(ColorList);
  for (std::uint64_t i = 0; i < count; ++i) {
    const auto key = archive.Read<std::int16_t>();
    viColor color;
    color.Serialize(archive);
    index.At(key) = color;
  }
}

void ksFill::SerializePlacementList(fw::Archive& archive) {
  if (archive.IsStoring()) {
    archive.WriteCount(PlacementList.size());
    for (const auto& [key, value] : PlacementList) archive << key << value;
    return;
  }
  const std::uint64_t count = archive.ReadCount(kPlacementEntryBytes);
  KeyIndex<PlacementMap> index(PlacementList);
  for (std::uint64_t i = 0; i < count; ++i) {
    const auto key = archive.Read<std::int16_t>();
    index.At(key) = archive.Read<std::int16_t>();
  }
}

// The oldest layout: Color, pattern code, second Color, base record.
void ksFill::ReadOldRecord(fw::Archive& archive) {
  const auto color = archive.Read<std::int32_t>();
  const auto stored = archive.Read<std::uint16_t>();
  const auto second = archive.Read<std::int32_t>();
  // The base record follows the three values in the stream, so it is read before any of them is
  // applied.
  kBaseStyle::Serialize(archive);
  const std::uint16_t code = TranslateOldPattern(stored);
  if (color == viColor::kNone) {
    SetNoFill();
  } else {
    SetFillRgb(color, code, 0);
  }
  // This has to come after SetFillRgb, which rebuilds the lists. A solid fill takes the second
  // colour only when it is kNone, the mark of a masked fill.
  if (Pattern >= kFirstBitmapPattern || (Pattern == kSolid && second == viColor::kNone)) {
    SetPatternColor(second, 0);
  }
}

// --- Setters ---

kBaseStyle* ksFill::SetNoFill() {
  Pattern = kNoFill;
  // No colour entry is needed afterwards, because Qry_FillColor answers kNone from the pattern
  // code alone.
  ClearLists();
  return this;
}

kBaseStyle* ksFill::SetFillColor(const viColor& color, std::uint16_t pattern) {
  if (color.Color == viColor::kNone) return SetNoFill();
  viColor main;
  if (pattern == Pattern && IsBlend(pattern) && Qry_FillColor(main)) {
    // Recolour the blend's entries of the main colour; a blend of other colours stays one.
    bool mixed = false;
    for (auto& [key, entry] : ColorList) {
      // The variable main is a copy, so recolouring the first entry does not change what later
      // entries are compared with.
      if (entry.Color != main.Color) {
        mixed = true;
        continue;
      }
      entry.Color = color.Color;
      entry.Flags = 0;
      // Brightness is compared, not copied. Red at -15 and red at 10, recoloured to blue at 0,
      // both turn blue, keep their shades and stay a blend. When all entries end up with the new
      // colour and brightness, no gradation is left and the fill becomes solid.
      if (entry.Brightness != color.Brightness) mixed = true;
    }
    if (mixed) return this;
    pattern = kSolid;
  }
  viColor patternColor;
  // Has to be read before ClearLists drops the entry.
  const bool hasPatternColor = Qry_PatternColor(patternColor);
  ClearLists();
  ColorAt(kKeyFill) = color;
  // A masked solid fill keeps its mask when it gets another solid colour, except for pure white
  // and pure black.
  const bool keepMask = pattern == kSolid && patternColor.Color == viColor::kNone &&
                        color.Color != viColor::kWhite && color.Color != viColor::kBlack;
  if (hasPatternColor && (pattern >= kFirstBitmapPattern || keepMask)) {
    ColorAt(kKeyPattern) = patternColor;
  }
  Pattern = pattern;
  return this;
}

kBaseStyle* ksFill::SetFillRgb(std::int32_t color, std::uint16_t pattern, std::int16_t brightness) {
  return SetFillColor(viColor(color, brightness), pattern);
}

// A bitmap pattern accepts a colour here, and a solid fill accepts only kNone, which makes it a
// masked fill. For other patterns the call has no effect except that the unset colour removes the
// entry.
kBaseStyle* ksFill::SetPatternColor(std::int32_t color, std::int16_t brightness) {
  if (color == viColor::kUnset) {
    RemoveColor(kKeyPattern);
  } else if (Pattern >= kFirstBitmapPattern) {
    ColorAt(kKeyPattern) = viColor(color, brightness);
  } else if (Pattern == kSolid && color == viColor::kNone) {
    ColorAt(kKeyPattern) = viColor(viColor::kNone, 0);
  }
  return this;
}

kBaseStyle* ksFill::SetFillRotation(double radians) {
  // No rotation is stored as a missing entry. A radial blend then reports its default of 15
  // degrees, not zero.
  if (radians == 0.0) {
    RemovePlacement(kPlaceAngle);
    return this;
  }
  if (Pattern == kBlendRadial || Pattern == kBlendRadial2) {
    // Radial blends hold the angle between 15 and 120 degrees, so a negative angle ends up as 15.
    radians = std::clamp(radians, std::numbers::pi / 12.0, 2.0 * std::numbers::pi / 3.0);
  } else if (Pattern < kBlendLinear || Pattern > kBlendCustom) {
    return this;
  }
  double degrees = radians / kDegree;
  // A full turn is stored as 0 minutes instead of 21600, and the entry stays in the list.
  if (degrees == 360.0) degrees = 0.0;
  PlacementAt(kPlaceAngle) = DegreesToMinutes(degrees);
  return this;
}

void ksFill::ApplyInheritColor(const viColor& color) {
  for (auto& [key, entry] : ColorList) {
    // Only the colour changes. The entry keeps its brightness, so the shades of a blend survive.
    if ((entry.Flags & viColor::kFlagFollowsSymbol) != 0) entry.Color = color.Color;
  }
}

void ksFill::ApplyToDC(SDCStyleScope& scope) const {
  ApplyFillToDC(*this, scope);
  kBaseStyle::ApplyToDC(scope);
}

// --- Queries ---

bool ksFill::Qry_FillColor(viColor& color) const {
  // Solid and bitmap fills keep their main colour under kKeyFill, blends under kKeyBorder, so the
  // second lookup finds the colour a blend starts from.
  if (LookupColor(kKeyFill, color) || LookupColor(kKeyBorder, color)) return true;
  // A node set to no fill succeeds with kNone, so false means that a fill with a pattern lacks its
  // colour entry.
  if (Pattern != kNoFill) return false;
  color = viColor(viColor::kNone, 0);
  return true;
}

bool ksFill::Qry_FillPattern(std::uint16_t& pattern) const {
  pattern = Pattern;
  return true;
}

bool ksFill::Qry_PatternColor(viColor& color) const { return LookupColor(kKeyPattern, color); }

double ksFill::Qry_FillRotation() const {
  std::int16_t minutes = 0;
  // A stored 900 is 15 degrees, or about 0.262 radians.
  if (LookupPlacement(kPlaceAngle, minutes)) return minutes / 60.0 * kDegree;
  if (Pattern == kBlendRadial || Pattern == kBlendRadial2) return std::numbers::pi / 12.0;
  return 0.0;
}

ksFill* ksFill::Qry_Fill() { return this; }

const ksFill* ksFill::Qry_Fill() const { return this; }

// --- Copy ---

void ksFill::CopyTo(kBaseStyle& target) const {
  if (target.Qry_Fill() == nullptr) {
    if (Pattern == kNoFill) {
      target.SetNoFill();
    } else {
      // The white solid fill is only a placeholder to make the target acquire a fill node; the
      // real state is copied over it below.
      target.SetFillRgb(viColor::kWhite, kSolid, 0);
    }
  }
  // Asked again because the setters above may have created the node. It can still be null, and
  // then only the base copy runs.
  ksFill* fill = target.Qry_Fill();
  if (fill != nullptr && fill != this) {
    fill->ClearLists();
    fill->Pattern = Pattern;
    fill->FlagBits = FlagBits;
    fill->ColorList = ColorList;
    fill->PlacementList = PlacementList;
    fill->GradientFrame = GradientFrame;
  }
  kBaseStyle::CopyTo(target);
}
