// Typed lengths and font sizes read with unit words into model units of the drawing scale.
#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <optional>
#include <string>

#include "foundation/FreeSub.h"
#include "foundation/Log.h"
#include "fw/core/CNumber.h"
#include "fw/core/Text.h"
#include "model/scale/Scale.h"
#include "model/scale/ScaleText.h"
#include "resources/StringIds.h"
#include "settings/Globals.h"

namespace {

// Turns typed text into a number with a unit, and from there into model units. The length calls
// all go through ParseLength and differ in default unit, word table and clamping; it finds the
// first unit word, reads the numbers around it, nudges in the typed unit and converts last. Point
// sizes take a separate path through ParsePointSize, which searches a list of point words instead
// of the unit table. Matching runs on upper-cased text, so the helpers expect their text in upper
// case already.
constexpr std::size_t kNone = std::wstring_view::npos;

struct WordHit {
  std::size_t pos = kNone;
  std::size_t end = 0;
  std::int32_t kind = 0;
  bool Found() const { return pos != kNone; }
};

// The unit word found earliest at or after from; at equal positions the earlier table entry.
WordHit FindFirstWord(std::wstring_view upper, const kScale::UnitWords& words, std::size_t from) {
  WordHit best;
  for (const auto& word : words) {
    if (!word || word->name.empty()) continue;
    std::size_t length = 0;
    const std::size_t pos = scale_text::FindWord(upper, fw::ToUpper(word->name), from, &length);
    // npos is the largest size_t, so a word that was not found never wins, and the strict
    // comparison keeps the earlier entry on a tie.
    if (pos < best.pos) best = {pos, pos + length, word->kind};
  }
  return best;
}

// The position given back belongs to the first listed word that occurs, which need not be the
// leftmost one in the text.
bool HasPointWord(std::wstring_view upper, const std::vector<std::wstring>& pointWords,
                  std::size_t* pos = nullptr) {
  for (const std::wstring& word : pointWords) {
    const std::size_t found = scale_text::FindWord(upper, fw::ToUpper(word), 0);
    if (found != kNone) {
      if (pos) *pos = found;
      return true;
    }
  }
  return false;
}

// The leading number of a part of the text read as a number; no value when the part holds a
// word (letters the number did not take): a unit this table does not know.
std::optional<double> SegmentNumber(std::wstring_view segment) {
  std::size_t used = 0;
  const double value = fw::LeadingDecimalSaturated(segment, &used);
  // Only letters reject the part; other marks left over after the number are ignored.
  if (scale_text::HasLetter(segment.substr(used))) return std::nullopt;
  return value;
}

// A text without unit word: feet and inches ("5 6") with the default unit foot, else the
// leading number.
std::optional<double> ReadWithoutUnitWord(std::wstring_view upper, std::int32_t defaultUnit) {
  const std::size_t space = upper.find(L' ');
  if (defaultUnit != kScale::kRealFoot || space == kNone) return SegmentNumber(upper);
  const std::optional<double> feet = SegmentNumber(upper.substr(0, space));
  const std::optional<double> inches = SegmentNumber(upper.substr(space));
  if (!feet || !inches) return std::nullopt;
  // "5 6" gives 5 + 6 / 12 = 5.5 feet.
  return *feet + *inches / 12.0;
}

// The number before the first unit word, plus a second length up to the next unit word
// ("3 m 20 cm"), in the first word's unit.
std::optional<double> ReadWithUnitWords(std::wstring_view upper, const kScale::UnitWords& words,
                                        const WordHit& first) {
  // A text that opens with the unit word counts as 0 of that unit, so a second length can still be
  // added.
  std::optional<double> value = first.pos == 0 ? 0.0 : SegmentNumber(upper.substr(0, first.pos));
  if (!value || first.end + 1 >= upper.size()) return value;
  // In "3 M 20 CM" the first word ends at 3 and CM is found at 7, so " 20 " is read as 20; with a
  // ratio of 0.01 the result is 3.2 metres.
  const WordHit second = FindFirstWord(upper, words, first.end);
  // Without a second word, whatever follows the first is dropped: "3 M 20" stays 3.
  if (!second.Found()) return value;
  const std::optional<double> more = SegmentNumber(upper.substr(first.end, second.pos - first.end));
  if (!more) return std::nullopt;
  return *value + *more * kScale::UnitRatio(second.kind, first.kind);
}

// Nudges step 3 and 4 by an inch on feet, a centimetre on metres, a tenth on points, else one.
double FineNudge(double v, int direction, std::int32_t unit, bool pointMode, bool metric,
                 int usLinearStyle) {
  const auto step = [direction](double x) {
    // The extra 0.001 absorbs rounding errors: 4.9999 steps up to floor(6.0009) = 6 rather than 5,
    // and 5.0005 steps down to ceil(3.9995) = 4 rather than 5.
    return direction > 0 ? std::floor(x + 1.001) : std::ceil(x - 1.001);
  };
  if (unit == kScale::kRealFoot) {
    if (usLinearStyle == 1 && !metric) return v + direction * 0.1;
    // 5.5 feet are 66 inches, so a step up gives 67 / 12, about 5.583.
    return step(12.0 * v) / 12.0;
  }
  if (unit == kScale::kRealMetre) return v + direction * 0.01;
  if (pointMode) return v + direction * 0.1;
  return step(v);
}

// Modes 1 and 2 move to the next whole number, modes 5 and 6 to the next tenth: 2.3 becomes 3 or
// 2, and 2.34 becomes 2.4 or 2.3. A mode outside 1 to 6, such as 0, leaves the value alone.
double Nudge(int mode, double v, std::int32_t unit, bool pointMode, bool metric,
             int usLinearStyle) {
  switch (mode) {
    case 1:
      return std::floor(v + 1.0);
    case 2:
      return std::ceil(v - 1.0);
    case 3:
      return FineNudge(v, 1, unit, pointMode, metric, usLinearStyle);
    case 4:
      return FineNudge(v, -1, unit, pointMode, metric, usLinearStyle);
    case 5:
      return (std::floor(10.0 * v) + 1.0) / 10.0;
    case 6:
      return (std::ceil(10.0 * v) - 1.0) / 10.0;
    default:
      return v;
  }
}

const kScale::UnitWords& SettingsUnitWords() {
  if (const CKVSettings* settings = CKVSettings::Instance()) return settings->UnitNames();
  static std::atomic<bool> reported{false};
  // exchange returns the old flag, so the message is logged once even when several threads arrive
  // together.
  if (!reported.exchange(true)) {
    KLOG(Log::kWrn, "kScale::ParseLength", "Settings store not available: no unit words");
  }
  // Static because a reference to it is returned. With this empty table a bare number can still be
  // read in the default unit, but letters after it make the read fail.
  static const kScale::UnitWords none;
  return none;
}

}  // namespace

const kScale::UnitWords& kScale::InterfaceUnitWords() {
  const kGlobals* globals = kGlobalOptions::Current();
  // An empty table counts as missing, since no typed unit could be matched with it.
  if (globals && !globals->worldUnits.empty()) return globals->worldUnits;
  static std::atomic<bool> reported{false};
  if (!reported.exchange(true)) {
    KLOG(Log::kInf, "kScale::ParseLengthText",
         "Localised unit words not available; the English words are used");
  }
  return SettingsUnitWords();
}

bool kScale::ParseLength(int nudge, std::wstring_view text, std::int32_t defaultUnit,
                         std::wstring& withUnit, std::wstring& withoutUnit, std::int32_t& lu,
                         bool clamp, std::int32_t* unitFound, const UnitWords& words, bool metric,
                         int usLinearStyle) const {
  // The outputs are reset first, so a failed parse leaves empty strings and 0 instead of the
  // caller's old values.
  withUnit.clear();
  withoutUnit.clear();
  lu = 0;
  if (unitFound) *unitFound = defaultUnit;
  const std::wstring trimmed = fw::Trim(text);
  if (trimmed.find_first_of(L"0123456789") == std::wstring::npos) return false;
  // Remembers that only zeros were typed, to tell a real zero from a failed read further down.
  const bool zeroText = trimmed.find_first_of(L"123456789") == std::wstring::npos;
  const std::wstring upper = fw::ToUpper(trimmed);

  const WordHit first = FindFirstWord(upper, words, 0);
  // A default unit of 0 means that a number without a unit word is not accepted.
  if (!first.Found() && defaultUnit == 0) return false;
  const std::int32_t unit = first.Found() ? first.kind : defaultUnit;
  if (unitFound) *unitFound = unit;
  const std::optional<double> read = first.Found() ? ReadWithUnitWords(upper, words, first)
                                                   : ReadWithoutUnitWord(upper, defaultUnit);
  // "M 5" reads as 0 because no number stands before the word; the 5 shows that zero was not what
  // was typed, so it is refused, while "0 M" passes.
  if (!read || !std::isfinite(*read) || (*read == 0.0 && !zeroText)) return false;

  const bool pointMode = Qry_IsOneToOne() && unit == kRealPoint;
  // The nudge comes before the conversion, so its steps suit the typed unit and not realUnit.
  double value = Nudge(nudge, *read, unit, pointMode, metric, usLinearStyle);
  if (clamp && value <= 0.0) value = 0.0;
  if (pointMode) {
    // The strings show the size in points, while lu is still worked out through realUnit.
    withUnit = FormatPoints(value, true);
    withoutUnit = FormatPoints(value, false);
    lu = RoundToInt(divisor * (value * UnitRatio(kRealPoint, realUnit)));
    return true;
  }
  if (unit != realUnit) value *= UnitRatio(unit, realUnit);
  // With a divisor of 100 and metres as realUnit, 3.2 becomes 320.
  lu = RoundToInt(divisor * value);
  withUnit = FormatLength(value, metric, true, usLinearStyle);
  withoutUnit = FormatLength(value, metric, false, usLinearStyle);
  return true;
}

// A bare number is taken as feet, and a negative length becomes 0.
bool kScale::ParseLengthText(std::wstring_view text, std::int32_t& lu) const {
  std::wstring withUnit;
  std::wstring withoutUnit;
  return ParseLength(0, text, kRealFoot, withUnit, withoutUnit, lu, true, nullptr,
                     InterfaceUnitWords(), UserIsMetric(), UserUsLinearStyle());
}

// Nothing is clamped here, so a negative length keeps its sign.
bool kScale::ParseLengthText(std::wstring_view text, std::int32_t defaultUnit,
                             std::int32_t& lu) const {
  std::wstring withUnit;
  std::wstring withoutUnit;
  return ParseLength(0, text, defaultUnit, withUnit, withoutUnit, lu, false, nullptr,
                     InterfaceUnitWords(), UserIsMetric(), UserUsLinearStyle());
}

// Takes the words of the settings store even when localised interface words are present.
bool kScale::ParseLengthSettingText(std::wstring_view text, std::int32_t& lu) const {
  std::wstring withUnit;
  std::wstring withoutUnit;
  return ParseLength(0, text, kRealFoot, withUnit, withoutUnit, lu, true, nullptr,
                     SettingsUnitWords(), UserIsMetric(), UserUsLinearStyle());
}

std::int32_t kScale::ReadLengthSetting(std::wstring_view section, std::wstring_view key,
                                       std::wstring_view defaultText,
                                       std::int32_t fallbackLu) const {
  const std::wstring text = SettingsGetString(section, key, defaultText);
  std::wstring withUnit;
  std::wstring withoutUnit;
  std::int32_t lu = 0;
  // With default unit 0, a setting that lacks a unit word yields fallbackLu, just as an empty one
  // does.
  if (!text.empty() && ParseLength(0, text, 0, withUnit, withoutUnit, lu, true, nullptr,
                                   SettingsUnitWords(), UserIsMetric(), UserUsLinearStyle())) {
    return lu;
  }
  return fallbackLu;
}

// A length word wins over a point word even when the point word stands earlier; 0 means neither
// was found.
std::int32_t kScale::Qry_UnitOfText(std::wstring_view text, const UnitWords& words,
                                    const std::vector<std::wstring>& pointWords) {
  const std::wstring upper = fw::ToUpper(text);
  const WordHit first = FindFirstWord(upper, words, 0);
  if (first.Found()) return first.kind;
  return HasPointWord(upper, pointWords) ? kRealPoint : 0;
}

bool kScale::ParsePointSize(int nudge, std::wstring_view text, std::wstring& withUnit,
                            std::wstring& withoutUnit,
                            const std::vector<std::wstring>& pointWords) const {
  withUnit.clear();
  withoutUnit.clear();
  const std::wstring upper = fw::ToUpper(fw::Trim(text));
  std::size_t pos = 0;
  if (upper.empty() || !HasPointWord(upper, pointWords, &pos)) return false;
  const std::wstring_view number = std::wstring_view(upper).substr(0, pos);
  std::wstring size;
  // Fractions survive only at one to one and only when the text has a point; otherwise nudges 3
  // and 4 act like 1 and 2.
  if (!Qry_IsOneToOne() || upper.find(L'.') == std::wstring::npos) {
    long long n = fw::LeadingIntSaturated(number);
    if (nudge == 1 || nudge == 3) ++n;
    if (nudge == 2 || nudge == 4) --n;
    // Clamping follows the nudge, so 72 stepped up stays 72.
    size = std::to_wstring(std::clamp<long long>(n, 4, 72)) + L" ";
  } else {
    double v = fw::LeadingDecimalSaturated(number);
    if (nudge == 1) v += 1.0;
    if (nudge == 2) v -= 1.0;
    if (nudge == 3) v += 0.1;
    if (nudge == 4) v -= 0.1;
    v = std::clamp(v, 4.0, 72.0);
    size = fw::FormatFixed(v, v != std::floor(v) ? 1 : 0) + L" ";
  }
  // The space separates number and label, and is trimmed off the form without a unit.
  withoutUnit = fw::TrimRight(size);
  withUnit = size + scale_text::Label(ids::strings::kScalePointUnit, L"Pts");
  return true;
}
