// The drawing scale: what one model unit of a drawing means on paper and in the real world.
// Parses typed lengths with unit words, formats model units as metric or US texts, converts
// between model units, paper twips and metres, and reads and writes its archive record.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/geom/LRect.h"
#include "settings/KVSettings.h"

namespace fw {
class Archive;
}

class kScale {
 public:
  // Paper unit kinds.
  static constexpr std::int32_t kPaperPixel = 1;
  static constexpr std::int32_t kPaperInch = 2;
  static constexpr std::int32_t kPaperCentimetre = 3;
  // Real unit kinds (also the kinds of the unit words).
  static constexpr std::int32_t kRealPixel = 1;
  static constexpr std::int32_t kRealFoot = 2;
  static constexpr std::int32_t kRealMetre = 3;
  static constexpr std::int32_t kRealInch = 4;
  static constexpr std::int32_t kRealCentimetre = 5;
  static constexpr std::int32_t kRealPoint = 6;

  static constexpr double kTwipsPerInch = 1440.0;

  // Ordered unit words; the first word found earliest in a text names its unit.
  using UnitWords = std::vector<std::shared_ptr<kWorldUnit>>;

  // The printer's page as its device reports it, in device pixels.
  struct DeviceMetrics {
    int dpiX = 0;
    int dpiY = 0;
    int offsetX = 0;  // unprintable border at the left
    int offsetY = 0;  // unprintable border at the top
    int physicalWidth = 0;
    int physicalHeight = 0;
    int printableWidth = 0;
    int printableHeight = 0;
  };

  kScale() = default;
  kScale(std::int32_t paper, std::int32_t real, double realPerPaper, std::int16_t luPerReal)
      : paperUnit(paper), realUnit(real), ratio(realPerPaper), divisor(luPerReal) {}

  bool operator==(const kScale& other) const = default;

  // ---- Unit lengths ----

  // Metres of one real unit; a pixel is one of the screen's vertical dots; unknown kinds 1.
  [[nodiscard]] static double MetresPerUnit(std::int32_t realKind);
  // Metres of one paper unit; unknown kinds 1.
  [[nodiscard]] static double MetresPerPaperUnit(std::int32_t paperKind);
  // Metres of a over metres of b; exactly 1 when they are the same kind.
  [[nodiscard]] static double UnitRatio(std::int32_t a, std::int32_t b);
  [[nodiscard]] static double PaperUnitRatio(std::int32_t a, std::int32_t b);

  // ---- Conversions (rounding: halves toward zero) ----

  // Real units of lu model units; 0 with a zero divisor.
  [[nodiscard]] double LuToReal(std::int32_t lu) const;
  // Paper units of a length in twips; 0 for an unknown paper unit.
  [[nodiscard]] double LuToPaper(std::int32_t twips) const;
  // Model units of a length in twips; 0 for a paper unit of display pixels when the conversion
  // context says so.
  [[nodiscard]] std::int32_t LuToRealRounded(std::int32_t twips) const;
  // Twips on paper of lu model units, truncated toward zero; 0 with a zero ratio or divisor.
  [[nodiscard]] std::int32_t LuFromReal(std::int32_t lu) const;
  // Model units of a value in the given real unit kind.
  [[nodiscard]] std::int32_t ValueToLu(double value, std::int32_t unitKind) const;
  // The length of lu model units in the given real unit kind.
  [[nodiscard]] double LuToUnit(std::int32_t lu, std::int32_t unitKind) const;
  [[nodiscard]] double LuToMetres(std::int32_t lu) const;
  // Hundredths of a millimetre.
  [[nodiscard]] std::int32_t LuToHimetric(std::int32_t lu) const;
  // The factor that turns model units of this scale into model units of the other; the
  // conversion context's zeroDivisorRatio when either divisor is 0.
  [[nodiscard]] double RatioTo(const kScale& other) const;
  // Paper and real unit measure the same length and the ratio is exactly 1.
  [[nodiscard]] bool Qry_IsOneToOne() const;
  // Subdivisions of the real unit: foot 12, metre 100, inch 16, centimetre 10, else 1.
  [[nodiscard]] int Qry_Subdivisions() const;

  // ---- Length texts ----

  // Reads a typed length ("5'6\"", "3 m 20 cm", "10 pts") into model units. Nudge modes 0 to 6
  // step the value up or down; defaultUnit 0 means a unit word is required; clamp turns
  // negative values into 0. Unit words match as whole words (an English plural "S" or "ES"
  // after a word longer than two letters counts as the word); any other word before or between
  // the unit words read is refused, while what follows the last of them ("3 ft abc") is
  // ignored. On failure lu is 0 and both texts are empty. unitFound, when given, receives the
  // unit word's kind or the default unit.
  [[nodiscard]] bool ParseLength(int nudge, std::wstring_view text, std::int32_t defaultUnit,
                                 std::wstring& withUnit, std::wstring& withoutUnit,
                                 std::int32_t& lu, bool clamp, std::int32_t* unitFound,
                                 const UnitWords& words, bool metric, int usLinearStyle) const;
  // The interface language's unit words; the settings store's English ones before the globals
  // have loaded theirs (none without a settings store).
  [[nodiscard]] static const UnitWords& InterfaceUnitWords();
  // A user's text: no nudge, feet by default, clamped, the interface language's unit words and
  // the user's measurement settings.
  [[nodiscard]] bool ParseLengthText(std::wstring_view text, std::int32_t& lu) const;
  // The same with another default unit, unclamped.
  [[nodiscard]] bool ParseLengthText(std::wstring_view text, std::int32_t defaultUnit,
                                     std::int32_t& lu) const;
  // The same with the settings file's English unit words.
  [[nodiscard]] bool ParseLengthSettingText(std::wstring_view text, std::int32_t& lu) const;
  // A length setting in model units; a unit word is required; the fallback when the setting is
  // empty or not a length.
  [[nodiscard]] std::int32_t ReadLengthSetting(std::wstring_view section, std::wstring_view key,
                                               std::wstring_view defaultText,
                                               std::int32_t fallbackLu) const;
  // Kind of the earliest unit word in the text; 6 when only a point word occurs; else 0.
  [[nodiscard]] static std::int32_t Qry_UnitOfText(std::wstring_view text, const UnitWords& words,
                                                   const std::vector<std::wstring>& pointWords);
  // A font size typed with a point word, clamped to 4 to 72 points; false without a point word.
  [[nodiscard]] bool ParsePointSize(int nudge, std::wstring_view text, std::wstring& withUnit,
                                    std::wstring& withoutUnit,
                                    const std::vector<std::wstring>& pointWords) const;

  // A value in real units as metres and centimetres (metric) or, for the US system, feet and
  // inches (style 0) or decimal feet (style 1); other styles give an empty text.
  [[nodiscard]] std::wstring FormatLength(double value, bool metric, bool withUnit,
                                          int usLinearStyle) const;
  [[nodiscard]] std::wstring FormatLu(std::int32_t lu, bool metric) const;
  [[nodiscard]] std::wstring FormatLuForUser(std::int32_t lu) const;
  // Short lengths in a smaller unit: points on a one-to-one scale, centimetres up to a metre,
  // inches up to a foot.
  [[nodiscard]] std::wstring FormatLuCompact(std::int32_t lu) const;
  [[nodiscard]] static std::wstring FormatInches(double inches);
  [[nodiscard]] static std::wstring FormatCentimetres(double centimetres);
  [[nodiscard]] static std::wstring FormatPoints(double points, bool withUnit);

  [[nodiscard]] static std::wstring RealUnitLabel(std::int32_t realKind);
  [[nodiscard]] static std::wstring PaperUnitLabel(std::int32_t paperKind);
  // "Drawing scale: 1 in = 10 ft" and the resolution line.
  [[nodiscard]] std::wstring Qry_Description() const;

  // ---- User settings ----

  // "User"/"MeasurementSystem" is 1.
  [[nodiscard]] static bool UserIsMetric();
  // "WorldSettings"/"UomUsLinear": 0 feet and inches, 1 decimal feet.
  [[nodiscard]] static int UserUsLinearStyle();

  // ---- Record and printing ----

  // Schema byte 1, paper and real unit (16 bits each), ratio, divisor. A stored divisor of 0 is
  // refused with fw::ArchiveException and leaves the scale unchanged.
  void Serialize(fw::Archive& archive);

  // The printable part of the page inside the margins (inches), in device pixels relative to
  // the printable origin (y down); a margin narrower than the unprintable border widens to it.
  [[nodiscard]] static LRect PrintPageMetrics(const DeviceMetrics& device, double leftMargin,
                                              double topMargin, double rightMargin,
                                              double bottomMargin);

  std::int32_t paperUnit = 0;
  std::int32_t realUnit = 0;
  double ratio = 10.0;         // real units per paper unit
  std::int16_t divisor = 100;  // model units per real unit
};
