// Label texts of symbols and the default text height of a drawing.
#include "model/shape/LabelText.h"

#include <cmath>
#include <memory>
#include <string>

#include "foundation/FreeSub.h"
#include "fw/core/CNumber.h"
#include "model/ConversionContext.h"
#include "model/drawing/Drawing.h"
#include "model/scale/Scale.h"
#include "model/shape/Shape.h"
#include "model/style/StyleText.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"

namespace {

// Seeds a symbol's missing text node from the text style in effect, and turns a setting text into
// a font height for the drawing's own node. The height path picks one pair of unit tables, looks
// up the unit the text names, and then reads it as a bare number, a point size or a length. The
// first two readings give negative heights in twentieths of a point, the last a positive length. A
// text that cannot be read leaves the node as it was.
constexpr int kTwipsPerPoint = 20;
constexpr int kMaxBarePoints = 72;

// Both pointers are borrowed from the source that was chosen and are never null, so callers may
// dereference them without a test.
struct UnitTables {
  const kScale::UnitWords* words;
  const std::vector<std::wstring>* pointWords;
};

// The conversion context's tables when it has any, else the interface language's once the
// globals have them, else the settings store's.
UnitTables ApplicationUnitTables() {
  // Static, because the last return hands out their addresses.
  static const kScale::UnitWords noWords;
  static const std::vector<std::wstring> noPoints;
  if (const kConversionContext& context = kConversionContext::Current();
      !context.unitWords.empty()) {
    // Only the unit words decide the source; its point words come along even when they are empty,
    // so the two tables never mix sources.
    return {&context.unitWords, &context.pointWords};
  }
  if (const kGlobals* globals = kGlobalOptions::Current();
      globals && !globals->worldUnits.empty()) {
    return {&globals->worldUnits, &globals->pointUnitNames};
  }
  if (const CKVSettings* settings = CKVSettings::Instance()) {
    return {&settings->UnitNames(), &settings->PointNames()};
  }
  return {&noWords, &noPoints};
}

// The height a setting text gives; false when it gives none.
bool HeightOfText(std::wstring_view text, const kScale& scale, std::int32_t& height) {
  const UnitTables tables = ApplicationUnitTables();
  const std::int32_t unit = kScale::Qry_UnitOfText(text, *tables.words, *tables.pointWords);
  std::wstring withUnit;
  std::wstring withoutUnit;
  if (unit == 0) {
    // Unit 0 is read as a whole number of points: "12" gives -240, while 0 and 73 are refused.
    const int n = fw::LeadingIntSaturated(text);
    if (n < 1 || n > kMaxBarePoints) return false;
    height = -kTwipsPerPoint * n;
    return true;
  }
  if (unit == kScale::kRealPoint) {
    if (!scale.ParsePointSize(0, text, withUnit, withoutUnit, *tables.pointWords)) return false;
    // The number is taken from the text with its unit stripped, and fractions count: 10.5 points
    // give -210. The limit of 72 is not applied here, and the sign in the text is dropped so that
    // the result is never positive.
    const double points = fw::LeadingDecimalSaturated(withoutUnit);
    height = -std::abs(RoundToInt(points * kTwipsPerPoint));
    return true;
  }
  std::int32_t lu = 0;
  // The measurement settings only shape the texts written back, which are not used here; the
  // fixed set-up reads no setting.
  const bool fixed = kConversionContext::Current().drawingSetupFixedDefaults;
  if (!scale.ParseLength(0, text, 0, withUnit, withoutUnit, lu, false, nullptr, *tables.words,
                         !fixed && kScale::UserIsMetric(),
                         fixed ? 0 : kScale::UserUsLinearStyle())) {
    return false;
  }
  // Zero, negative and one-unit lengths all become 1, so this branch never gives a height of 0 or
  // one with the sign of a point size.
  height = lu < 2 ? 1 : lu;
  return true;
}

}  // namespace

TextDefaults EffectiveTextDefaults(kDrawing* drawing, const ShapeIdPath& path) {
  TextDefaults defaults;
  InitDefaultLogFont(defaults.font);
  ksText effective;
  // Without a drawing, or when no style is in effect at the path, the caller still gets a usable
  // font and alignments.
  if (drawing == nullptr || !drawing->Qry_EffectiveTextStyle(path, effective)) return defaults;
  if ((effective.IncludeBits & ksText::kIncludeFont) != 0) defaults.font = effective.Font;
  if ((effective.IncludeBits & ksText::kIncludeAlignHorz) != 0) {
    defaults.alignHorz = effective.AlignHorz;
  }
  if ((effective.IncludeBits & ksText::kIncludeAlignVert) != 0) {
    defaults.alignVert = effective.AlignVert;
  }
  return defaults;
}

ksText* EnsureTextNode(kStyle& style, kDrawing* drawing, const ShapeIdPath& path) {
  // An existing node is returned untouched; the drawing's styles are consulted only when a node
  // has to be made.
  if (ksText* text = style.Qry_Text()) return text;
  const TextDefaults defaults = EffectiveTextDefaults(drawing, path);
  return style.GetOrAddText(defaults.font, defaults.alignHorz, defaults.alignVert);
}

void EnsureLabelText(kShape& symbol, kDrawing* drawing, const ShapeIdPath& path,
                     std::wstring_view text) {
  // SetText keeps the layout when the text is the same.
  EnsureTextNode(symbol.GetStyle(), drawing, path)->SetText(std::wstring(text));
}

bool SetDrawingDefaultTextHeight(kStyle& drawingStyle, std::wstring_view text,
                                 const kScale& scale) {
  ksText* node = drawingStyle.Qry_Text();
  if (node == nullptr) return false;
  // Work on a copy of the node's font, so that everything but the height is carried over when it
  // is set again.
  fw::LogFont font;
  if ((node->IncludeBits & ksText::kIncludeFont) != 0) {
    font = node->Font;
  } else {
    InitDefaultLogFont(font);
  }
  std::int32_t height = 0;
  // The text is read before the node is written, so a refused text changes nothing.
  if (!HeightOfText(text, scale, height)) return false;
  font.height = height;
  node->SetFont(font);
  return true;
}
