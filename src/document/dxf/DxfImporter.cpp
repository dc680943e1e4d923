// The DXF import: reading the pairs, the conversions, the header, the layers and the blocks.
// The entities are built in DxfEntities.cpp.
#include "document/dxf/DxfImporter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <utility>

#include "foundation/FileUtil.h"
#include "foundation/TextRoutines.h"
#include "fw/core/LogFont.h"
#include "fw/core/Text.h"
#include "model/cmd/EditorServices.h"
#include "model/style/Style.h"
#include "model/style/StyleLine.h"
#include "model/style/StyleText.h"
#include "resources/StringIds.h"
#include "settings/SettingKeysDrawing.h"
#include "shapes/linear/LnWrap.h"
#include "shapes/symbols/RSymb.h"

namespace dxf_detail {

// Rounds to the nearest whole number with exact halves towards zero: 2.5 gives 2, -2.5 gives -2
// and -2.6 gives -3. NaN gives 0, and values beyond 32 bits give the nearest limit, since casting
// them would be undefined.
std::int32_t RoundLogical(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  const double floor = std::floor(value);
  const double fraction = value - floor;
  double rounded = floor;
  if (fraction > 0.5 || (fraction == 0.5 && value < 0)) rounded = floor + 1;
  return static_cast<std::int32_t>(rounded);
}

// Reads the number at the start of a text with a decimal point, whatever the locale. Reading stops
// at the first character that cannot belong to a number, and a text without one gives 0.
double ReadDouble(std::wstring_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == L' ' || text[at] == L'\t')) ++at;
  // std::from_chars accepts no leading plus sign, so it is skipped.
  if (at < text.size() && text[at] == L'+') ++at;
  std::string narrow;
  for (std::size_t i = at; i < text.size() && narrow.size() < 64; ++i) {
    const wchar_t c = text[i];
    if ((c >= L'0' && c <= L'9') || c == L'.' || c == L'-' || c == L'+' || c == L'e' || c == L'E') {
      narrow.push_back(static_cast<char>(c));
    } else {
      break;
    }
  }
  double value = 0.0;
  const auto result = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
  // A number too large for a double, such as 1e400, comes back as infinity with its sign. Callers
  // must expect this: RoundLogical turns it into a 32-bit limit, and angles and scales are tested
  // with isfinite.
  if (result.ec == std::errc::result_out_of_range) {
    return !narrow.empty() && narrow[0] == '-' ? -std::numeric_limits<double>::infinity()
                                               : std::numeric_limits<double>::infinity();
  }
  if (result.ec != std::errc()) return 0.0;
  return value;
}

// Takes blanks, one sign and the digits that follow; anything after them is ignored, and no digits
// give 0.
std::int64_t ReadInteger(std::wstring_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == L' ' || text[at] == L'\t')) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == L'-' || text[at] == L'+')) negative = text[at++] == L'-';
  std::int64_t value = 0;
  for (; at < text.size() && text[at] >= L'0' && text[at] <= L'9'; ++at) {
    // Stops before the next digit could overflow and keeps the value read so far.
    if (value > (std::numeric_limits<std::int64_t>::max() - 9) / 10) break;
    value = value * 10 + (text[at] - L'0');
  }
  return negative ? -value : value;
}

}  // namespace dxf_detail

using dxf_detail::ReadDouble;
using dxf_detail::ReadInteger;
using dxf_detail::RoundLogical;

namespace {

// Red lies in the lowest byte and blue in the third, so pure red is 255.
constexpr std::int32_t Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// The colour index palette: 1 to 9 fixed, 10 to 249 in 24 hues of five brightnesses, each full
// and half saturated, 250 to 255 greys.
std::array<std::int32_t, 256> MakePalette() {
  std::array<std::int32_t, 256> palette{};
  const std::array<std::int32_t, 10> fixed = {
      Rgb(0, 0, 0),   Rgb(255, 0, 0),   Rgb(255, 255, 0),   Rgb(0, 255, 0),  Rgb(0, 255, 255),
      Rgb(0, 0, 255), Rgb(255, 0, 255), Rgb(255, 255, 255), Rgb(65, 65, 65), Rgb(128, 128, 128)};
  std::copy(fixed.begin(), fixed.end(), palette.begin());
  constexpr std::array<double, 5> kValues = {255, 165, 127, 76, 38};
  for (int index = 10; index < 250; ++index) {
    // Each ten indexes share one hue, 15 degrees from the next: 10 to 19 have 0 degrees and 240 to
    // 249 have 345.
    const double hue = (index / 10 - 1) * 15.0;
    // The last digit picks the brightness in pairs, 0 and 1 the brightest, 8 and 9 the darkest. An
    // odd index lifts the lowest channel to half the brightness, which makes the half saturated
    // variant.
    const double value = kValues[(index % 10) / 2];
    const double low = (index % 2) != 0 ? std::floor(value / 2) : 0.0;
    // The colour circle has six sectors of 60 degrees. In each, one channel is at full value, one
    // at the low value and one moves between them. Index 31 has hue 30, value 255 and low 127, so
    // it lies halfway through sector 0 and gives (255, 191, 127).
    const int sector = static_cast<int>(hue / 60.0);
    const double f = (hue - sector * 60.0) / 60.0;
    const double rising = low + (value - low) * f;
    const double falling = low + (value - low) * (1.0 - f);
    double r = 0;
    double g = 0;
    double b = 0;
    switch (sector) {
      case 0:
        r = value, g = rising, b = low;
        break;
      case 1:
        r = falling, g = value, b = low;
        break;
      case 2:
        r = low, g = value, b = rising;
        break;
      case 3:
        r = low, g = falling, b = value;
        break;
      case 4:
        r = rising, g = low, b = value;
        break;
      default:
        r = value, g = low, b = falling;
        break;
    }
    palette[static_cast<std::size_t>(index)] =
        Rgb(static_cast<int>(std::lround(r)), static_cast<int>(std::lround(g)),
            static_cast<int>(std::lround(b)));
  }
  constexpr std::array<int, 6> kGreys = {51, 80, 105, 130, 190, 255};
  for (std::size_t i = 0; i < kGreys.size(); ++i) {
    palette[250 + i] = Rgb(kGreys[i], kGreys[i], kGreys[i]);
  }
  return palette;
}

const std::array<std::int32_t, 256>& Palette() {
  // Built on the first call and shared by later ones.
  static const std::array<std::int32_t, 256> palette = MakePalette();
  return palette;
}

bool IsCode(const CDxfPair& pair, std::int32_t code, std::wstring_view value) {
  return pair.m_nCode == code && pair.m_strValue == value;
}

// A symbol over a line from (0, 0) to (100, 100).
std::unique_ptr<kRSymb> LineSymbol() {
  return std::make_unique<kRSymb>(
      std::make_unique<kLnWrap>(SPoint(0, 0), SPoint(100, 100), SPoint(0, 0)));
}

}  // namespace

// ---- Construction and settings ----

CDxfImporter::Options CDxfImporter::OptionsFromSettings() {
  Options options;
  options.worldUnits = setting::kDxfWorldUnits.Get();
  options.importText = setting::kDxfText.Get();
  const int bound = setting::kDxfMaxShapes.Get();
  // A setting of zero or less becomes a bound of 0, which does not mean unlimited: Count then
  // refuses the first shape.
  options.maxShapes = bound > 0 ? static_cast<std::size_t>(bound) : 0;
  return options;
}

CDxfImporter::CDxfImporter() : CDxfImporter(OptionsFromSettings()) {}

// Prepares two symbols that outlive a single import. The template supplies the font for BuildText
// and the attributes of the finished symbol; the point marker is a placeholder until ReadHeader
// replaces it.
CDxfImporter::CDxfImporter(const Options& options) : options_(options) {
  m_symTemplate = LineSymbol();
  fw::LogFont font;
  InitDefaultLogFont(font);
  std::wstring face(font.faceName);
  font.height = -140;
  SetLogFontFaceName(font, face.substr(0, 5));
  m_symTemplate->GetStyle().GetOrAddText(font, ksText::kAlignLeft, ksText::kAlignTop);
  m_symTemplate->GetStyle().SetLineWeight(0);
  m_symPoint = LineSymbol();
}

CDxfImporter::~CDxfImporter() = default;

// ---- Conversions ----

double CDxfImporter::UnitFactor() const {
  // The factor from the drawing's unit to the real unit of the scale: metres in the file and
  // millimetres in the scale give 1000. Equal units return exactly 1 without a division.
  if (scale_ == nullptr) return 1.0;
  if (options_.worldUnits == scale_->realUnit) return 1.0;
  return kScale::MetresPerUnit(options_.worldUnits) / kScale::MetresPerUnit(scale_->realUnit);
}

// Used for the base points of blocks, which stay unreduced like the shapes of the blocks.
std::int32_t CDxfImporter::ToLogical(const CDxfPair& pair) const {
  const double divisor = scale_ != nullptr ? scale_->divisor : 1.0;
  return RoundLogical(ReadDouble(pair.m_strValue) * UnitFactor() * divisor);
}

// The same conversion with the coordinate first divided by the divisor of the drawing; anything
// below 1, including the 0 used for blocks, leaves it alone. A value of 5000 with divisor 2, equal
// units and a scale divisor of 100 gives 250000.
std::int32_t CDxfImporter::ToLogicalReduced(const CDxfPair& pair, double divisor) const {
  const double divisorOf = scale_ != nullptr ? scale_->divisor : 1.0;
  return RoundLogical(ReadDouble(pair.m_strValue) / std::max(1.0, divisor) * UnitFactor() *
                      divisorOf);
}

std::int32_t CDxfImporter::IndexColor(std::int64_t index) {
  // Negative indexes and those above 255 have no palette entry and give black.
  if (index < 0 || index > 255) return 0;
  const std::int32_t colour = Palette()[static_cast<std::size_t>(index)];
  // White is turned into black, which concerns index 7 and index 255.
  return colour == Rgb(255, 255, 255) ? 0 : colour;
}

std::int32_t CDxfImporter::ToColor(const CDxfPair& pair) {
  return IndexColor(ReadInteger(pair.m_strValue));
}

// ---- Import ----

std::unique_ptr<kRSymb> CDxfImporter::Import(const std::wstring& path, const kScale& scale,
                                             int /*flag*/, std::wstring& error) {
  error.clear();
  // Opened as binary, so the bytes arrive unchanged; ReadPairs deals with both kinds of line end.
  std::ifstream in(fw::WideToFileName(path), std::ios::binary);
  if (!in) {
    error = LoadResString(ids::strings::kDxfOpenError);
    const std::size_t at = error.find(L"%1");
    if (at != std::wstring::npos) error.replace(at, 2, path);
    return nullptr;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ImportBytes(bytes, scale, error);
}

// Splits the bytes into pairs of lines, a group code and its value. A last code without a value
// line is dropped.
void CDxfImporter::ReadPairs(std::string_view bytes, const kScale& scale) {
  std::size_t at = 0;
  // One line, its end removed, cut at the bound; false at the end of the bytes.
  const auto nextLine = [&](std::string_view& line) {
    if (at >= bytes.size()) return false;
    std::size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) end = bytes.size();
    line = bytes.substr(at, end - at);
    // May pass the end of the bytes after a last line without a line end; the test at the top of
    // the lambda covers that.
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > kMaxLineLength) line = line.substr(0, kMaxLineLength);
    return true;
  };
  std::string_view codeLine;
  std::string_view valueLine;
  while (nextLine(codeLine) && nextLine(valueLine)) {
    const std::int64_t code = ReadInteger(fw::Cp1252ToWide(codeLine));
    // Code 999 is a comment in DXF. Its value line has been read by now, so skipping the pair
    // keeps codes and values in step.
    if (code == 999) continue;
    std::wstring value = utf8_ ? fw::Utf8ToWide(valueLine) : fw::Cp1252ToWide(valueLine);
    // The code is read in 64 bits and limited instead of cut, so an oversized number cannot turn
    // into a valid small code.
    const auto clamped = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        code, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    // "$ACADVER" AC1021 and later write UTF-8 texts.
    if (clamped == 1 && !m_pairs.empty() && IsCode(*m_pairs.back(), 9, L"$ACADVER")) {
      // The variable name is the pair just before its value. AC1032 gives 1032 and switches to
      // UTF-8, while AC1015 stays with code page 1252. The switch works from the next pair on, so
      // it relies on the version standing ahead of the texts.
      if (value.size() >= 6 && value.compare(0, 2, L"AC") == 0 &&
          ReadInteger(std::wstring_view(value).substr(2)) >= 1021) {
        utf8_ = true;
      }
    }
    m_pairs.push_back(std::make_unique<CDxfPair>(clamped, std::move(value), &scale));
  }
}

// Runs the whole import. The order is binding: the header decides on points and their marker, the
// layers give colours to the entities of blocks, and the blocks must exist before the ENTITIES
// section inserts them. The result is a symbol centred on (0, 0), or null with the reason in the
// error text.
std::unique_ptr<kRSymb> CDxfImporter::ImportBytes(std::string_view bytes, const kScale& scale,
                                                  std::wstring& error) {
  error.clear();
  Clear();
  scale_ = &scale;
  ReadPairs(bytes, scale);
  // A file counts as DXF only when its first pair opens a section.
  const bool isDxf = !m_pairs.empty() && IsCode(*m_pairs.front(), 0, L"SECTION");
  std::unique_ptr<kRSymb> symbol;
  if (isDxf) {
    ReadHeader();
    ReadLayers();
    if (ReadBlocks()) {
      for (std::size_t i = 0; i < m_pairs.size(); ++i) {
        if (!IsCode(*m_pairs[i], 2, L"ENTITIES")) continue;
        std::vector<std::unique_ptr<kShape>> shapes;
        BuildEntities(i + 1, L"ENDSEC", shapes, true);
        if (!overBound_ && !shapes.empty()) {
          symbol = std::make_unique<kRSymb>(shapes);
          symbol->CopyAttributes(*m_symTemplate);
        }
        // Just the first ENTITIES section is used.
        break;
      }
    }
  }
  // Saved beforehand because Clear resets the flag. The message in boundError_ is not touched by
  // Clear and can still be read afterwards.
  const bool overBound = overBound_;
  Clear();
  if (overBound) {
    error = boundError_;
    return nullptr;
  }
  if (symbol) {
    symbol->MoveCenterTo(SPoint(0, 0));
    symbol->GetStyle().SetNoFill();
  } else {
    error = LoadResString(ids::strings::kDxfNoShapes);
  }
  // Comes last so that the format message replaces the one about missing shapes, which a file of
  // another kind has also received by then.
  if (!isDxf) {
    error = LoadResString(ids::strings::kDxfFormatError);
    symbol.reset();
  }
  return symbol;
}

// Empties the state of one run, both before and after an import. Records and ownColour_ hold plain
// pointers to pairs and shapes, so none of them may be used after this. Template, marker and
// boundError_ stay.
void CDxfImporter::Clear() {
  m_pairs.clear();
  m_layers.clear();
  m_blocks.clear();
  ownColour_.clear();
  progress_.reset();
  shapesBuilt_ = 0;
  overBound_ = false;
  utf8_ = false;
}

bool CDxfImporter::Count(std::size_t shapes) {
  if (overBound_) return false;
  // Two comparisons instead of a sum, so nothing can wrap round. With a bound of 100 and 98 shapes
  // built, 3 more are refused because 98 exceeds 97.
  if (shapes <= options_.maxShapes && shapesBuilt_ <= options_.maxShapes - shapes) {
    shapesBuilt_ += shapes;
    return true;
  }
  Stop(ids::strings::kDxfTooManyShapes, options_.maxShapes);
  return false;
}

void CDxfImporter::Stop(unsigned textId, std::size_t bound) {
  // The first bound reached decides the message; later calls change nothing.
  if (overBound_) return;
  overBound_ = true;
  boundError_ = LoadResString(textId);
  const std::size_t at = boundError_.find(L"%1");
  if (at != std::wstring::npos) boundError_.replace(at, 2, std::to_wstring(bound));
}

// Gathers the pairs after an entity's start up to the next code 0. When a code repeats, the last
// value wins, so repeated vertex coordinates have to be read from the pairs. The record points
// into m_pairs and is valid until Clear.
CDxfImporter::Record CDxfImporter::Collect(std::size_t index) const {
  Record record;
  for (std::size_t i = index + 1; i < m_pairs.size() && m_pairs[i]->m_nCode != 0; ++i) {
    record[m_pairs[i]->m_nCode] = m_pairs[i].get();
  }
  return record;
}

// ---- Header ----

void CDxfImporter::ReadHeader() {
  // The search for variables ends at the first ENDSEC, so only the first section of the file is
  // looked at.
  std::size_t end = 0;
  while (end < m_pairs.size() && m_pairs[end]->m_strValue != L"ENDSEC") ++end;
  // The values of one variable by group code; empty when it is not there.
  const auto variable = [&](std::wstring_view name, bool& found) {
    Record values;
    found = false;
    for (std::size_t i = 0; i < end; ++i) {
      if (!IsCode(*m_pairs[i], 9, name)) continue;
      found = true;
      for (std::size_t j = i + 1; j < end; ++j) {
        const std::int32_t code = m_pairs[j]->m_nCode;
        // Code 9 starts the next variable and code 0 ends the section, so the values of a
        // neighbour are not mixed in.
        if (code == 9 || code == 0) break;
        values[code] = m_pairs[j].get();
      }
      break;
    }
    return values;
  };
  bool found = false;
  Record mode = variable(L"$PDMODE", found);
  const std::int64_t pdMode = mode.contains(70) ? ReadInteger(mode[70]->m_strValue) : 0;
  Record sizeRecord = variable(L"$PDSIZE", found);
  const double pdSize = sizeRecord.contains(40) ? ReadDouble(sizeRecord[40]->m_strValue) : 1.0;
  double size = pdSize;
  // A point size of zero or less is replaced by 5 percent of the drawing's height: extents from 0
  // to 200 give 10. Without both extents, or with no height, the size is 1.
  if (pdMode > 1 && !(pdSize > 0)) {
    bool hasMax = false;
    bool hasMin = false;
    Record extMax = variable(L"$EXTMAX", hasMax);
    Record extMin = variable(L"$EXTMIN", hasMin);
    size = 1.0;
    if (hasMax && hasMin) {
      const double top = extMax.contains(20) ? ReadDouble(extMax[20]->m_strValue) : 0.0;
      const double bottom = extMin.contains(20) ? ReadDouble(extMin[20]->m_strValue) : 0.0;
      const double height = std::fabs(top - bottom) * 0.05;
      if (height > 0 && std::isfinite(height)) size = height;
    }
  }
  // Half the marker's size in logical units, as its lines run from -h to h: size 10 with a scale
  // divisor of 100 gives 500.
  const std::int32_t h = RoundLogical(size * (scale_ != nullptr ? scale_->divisor : 1)) / 2;
  // In DXF, mode 0 is a dot and mode 1 shows nothing; neither has a marker to build, so points are
  // left out. A missing $PDMODE counts as 0.
  if (pdMode < 2) {
    m_bImportPoints = 0;
    return;
  }
  m_bImportPoints = 1;
  std::vector<std::unique_ptr<kShape>> lines;
  // Mode 3 is a diagonal cross; the other modes from 2 up get an upright one.
  if (pdMode == 3) {
    lines.push_back(std::make_unique<kLnWrap>(SPoint(-h, -h), SPoint(h, h), SPoint(0, 0)));
    lines.push_back(std::make_unique<kLnWrap>(SPoint(-h, h), SPoint(h, -h), SPoint(0, 0)));
  } else {
    lines.push_back(std::make_unique<kLnWrap>(SPoint(0, h), SPoint(0, -h), SPoint(0, 0)));
    lines.push_back(std::make_unique<kLnWrap>(SPoint(h, 0), SPoint(-h, 0), SPoint(0, 0)));
  }
  m_symPoint = std::make_unique<kRSymb>(lines);
  m_symPoint->GetStyle().SetLineWeight(0);
}

// ---- Layers ----

void CDxfImporter::ReadLayers() {
  // A layer without code 62 takes the colour of the layer read before it; ahead of the first
  // colour this is index 0, black.
  std::int64_t lastIndex = 0;
  for (std::size_t i = 0; i < m_pairs.size(); ++i) {
    if (!IsCode(*m_pairs[i], 0, L"LAYER")) continue;
    const Record record = Collect(i);
    const auto name = record.find(2);
    const auto lineType = record.find(6);
    const auto colour = record.find(62);
    if (colour != record.end()) lastIndex = ReadInteger(colour->second->m_strValue);
    auto layer = std::make_unique<CDxfLayer>();
    layer->m_crColor = IndexColor(lastIndex);
    if (lineType != record.end()) layer->m_strLineType = lineType->second->m_strValue;
    // A repeated name replaces the earlier layer, and layers without a name share the empty key.
    m_layers[name != record.end() ? name->second->m_strValue : std::wstring()] = std::move(layer);
  }
}

// ---- Blocks ----

bool CDxfImporter::ReadBlocks() {
  for (std::size_t i = 0; i < m_pairs.size(); ++i) {
    if (!IsCode(*m_pairs[i], 0, L"BLOCK")) continue;
    const Record record = Collect(i);
    const auto find = [&](std::int32_t code) -> const CDxfPair* {
      const auto it = record.find(code);
      return it != record.end() ? it->second : nullptr;
    };
    const CDxfPair* name = find(2);
    const CDxfPair* layer = find(8);
    const std::int32_t baseX = find(10) != nullptr ? ToLogical(*find(10)) : 0;
    const std::int32_t baseY = find(20) != nullptr ? ToLogical(*find(20)) : 0;
    std::vector<std::unique_ptr<kShape>> shapes;
    // A block of plain entities has depth 1. BuildInsert raises this to the depth of the deepest
    // block inserted.
    blockDepth_ = 1;
    // The set holds addresses, and those of an earlier block's shapes may have been freed and used
    // again.
    ownColour_.clear();
    std::size_t weight = 0;
    const std::size_t before = shapesBuilt_;
    // Moves the loop to the block's ENDBLK, so its entities are not searched for further blocks.
    i = BuildEntities(i + 1, L"ENDBLK", shapes, false);
    if (overBound_) return false;
    // The weight is what the count grew by, with nested blocks at full weight: two lines and an
    // insert of weight 5 make 7. Building the definition already uses up the bound, before any
    // insert.
    weight = shapesBuilt_ - before;
    // A block without shapes or without a name is not kept, and an INSERT naming it builds
    // nothing.
    if (shapes.empty() || name == nullptr || name->m_strValue.empty()) continue;
    if (layer != nullptr && m_layers.contains(layer->m_strValue)) {
      for (const auto& shape : shapes) {
        if (ownColour_.contains(shape.get())) {
          shape->GetStyle().RemoveNodeOfClass(ksLn::StaticClass());
        }
      }
    }
    Block block;
    block.weight = std::max<std::size_t>(weight, 1);
    block.depth = blockDepth_;
    // A single shape is stored as it is. Several are grouped in a symbol, which adds a level to
    // the depth that BuildInsert checks.
    if (shapes.size() == 1) {
      block.shape = std::move(shapes.front());
    } else {
      block.shape = std::make_unique<kRSymb>(shapes);
      ++block.depth;
    }
    // Set on the finished shape, whether single or grouped, since BuildInsert reads the base point
    // from the outermost shape of its copy.
    block.shape->SetPropertyInt(502, baseX);
    block.shape->SetPropertyInt(503, baseY);
    // This colour travels with each copy, and BuildEntities then leaves the insert's line colour
    // alone.
    if (const CDxfPair* colour = find(62)) {
      block.shape->GetStyle().SetLineColorRgb(ToColor(*colour), 0);
    }
    // Stored only after its entities were built, so a block that inserts itself does not find the
    // definition being read and no cycle can arise. A repeated name replaces the earlier block for
    // later inserts; copies already made stay as they are.
    m_blocks[name->m_strValue] = std::move(block);
  }
  return true;
}
