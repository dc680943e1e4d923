// Reads an ASCII DXF drawing into one placed symbol of legacy shapes for a drawing of a given
// scale: lines, arcs, circles, ellipses, polylines, texts, points and block inserts, with the
// colours of the file's layers and its unit turned into the drawing's logical units.
//
// The file is outside input. Lines longer than kMaxLineLength are cut there; numbers that do not
// read are 0 and results outside 32-bit logical units are held at the nearest end; blocks nest
// at most kMaxBlockDepth deep and one import builds at most the [Import] DxfMaxShapes shapes
// (block inserts multiply), beyond which it stops with an error and builds nothing.
// Texts are Windows-1252, or UTF-8 from "$ACADVER" AC1021 (AutoCAD 2007) on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/scale/Scale.h"

class kRSymb;
class kShape;
class ProgressRun;

// Reading the values of the pairs.
namespace dxf_detail {
// Rounded to the nearest integer, an exact half toward zero, held within 32 bits; NaN is 0.
std::int32_t RoundLogical(double value);
// The leading decimal of the text (blanks and a plus sign allowed before it); 0 when none.
double ReadDouble(std::wstring_view text);
// The leading integer of the text (blanks allowed before it), held within 64 bits; 0 when none.
std::int64_t ReadInteger(std::wstring_view text);
}  // namespace dxf_detail

// One group code and its value line.
class CDxfPair {
 public:
  CDxfPair(std::int32_t code, std::wstring value, const kScale* scale)
      : m_nCode(code), m_strValue(std::move(value)), m_pScale(scale) {}

  std::int32_t m_nCode = 0;
  std::wstring m_strValue;
  const kScale* m_pScale = nullptr;
};

// One record of the LAYER table.
class CDxfLayer {
 public:
  std::int32_t m_crColor = 0;  // 0x00BBGGRR
  std::wstring m_strLineType;  // code 6; kept, not drawn
};

class CDxfImporter {
 public:
  static constexpr std::size_t kMaxLineLength = 4096;
  static constexpr int kMaxBlockDepth = 32;

  // The settings the import reads, taken from the profile by default.
  struct Options {
    int worldUnits = 2;  // [Import] DxfWorldUnits: the file's unit as a world-unit kind
    int importText = 1;  // [Import] DxfText
    std::size_t maxShapes = 1000000;  // [Import] DxfMaxShapes
  };
  [[nodiscard]] static Options OptionsFromSettings();

  CDxfImporter();
  explicit CDxfImporter(const Options& options);
  ~CDxfImporter();
  CDxfImporter(const CDxfImporter&) = delete;
  CDxfImporter& operator=(const CDxfImporter&) = delete;

  // The file as one new symbol centred on (0, 0), or null with the error text ("Error opening
  // DXF file (path)", "Import: Format error reading DXF file", "No shapes found in DXF file.",
  // or the bound that was passed). The flag has no effect.
  std::unique_ptr<kRSymb> Import(const std::wstring& path, const kScale& scale, int flag,
                                 std::wstring& error);
  // The same over the file's bytes.
  std::unique_ptr<kRSymb> ImportBytes(std::string_view bytes, const kScale& scale,
                                      std::wstring& error);

  // The palette colour of a colour index (0x00BBGGRR); indices outside 0..255 and white are
  // black.
  [[nodiscard]] static std::int32_t IndexColor(std::int64_t index);

  // ---- Pair conversions (public for the tests) ----

  // The value as a decimal in logical units of the scale, the file's unit applied.
  [[nodiscard]] std::int32_t ToLogical(const CDxfPair& pair) const;
  // The same with the value first divided by the larger of 1 and the divisor.
  [[nodiscard]] std::int32_t ToLogicalReduced(const CDxfPair& pair, double divisor) const;
  [[nodiscard]] static std::int32_t ToColor(const CDxfPair& pair);

 private:
  // The pairs of one entity or record, by group code (a later pair replaces an earlier one).
  using Record = std::unordered_map<std::int32_t, const CDxfPair*>;
  struct Built;

  void ReadPairs(std::string_view bytes, const kScale& scale);
  void ReadHeader();
  void ReadLayers();
  bool ReadBlocks();
  // Builds the entities from start up to the terminator; answers the index it stopped at.
  std::size_t BuildEntities(std::size_t start, std::wstring_view terminator,
                            std::vector<std::unique_ptr<kShape>>& shapes, bool reduce);
  std::unique_ptr<kShape> BuildEntity(const std::wstring& kind, std::size_t index,
                                      const Record& record, double divisor);
  std::unique_ptr<kShape> BuildArc(const Record& record, double divisor) const;
  std::unique_ptr<kShape> BuildEllipse(const Record& record, double divisor) const;
  std::unique_ptr<kShape> BuildPolyline(std::size_t index, const Record& record, double divisor);
  std::unique_ptr<kShape> BuildLwPolyline(std::size_t index, const Record& record,
                                          double divisor) const;
  std::unique_ptr<kShape> BuildText(const Record& record, double divisor) const;
  std::unique_ptr<kShape> BuildInsert(const Record& record, double divisor);
  // The pairs after index up to the next code-0 pair.
  [[nodiscard]] Record Collect(std::size_t index) const;
  [[nodiscard]] double CoordinateDivisor(std::size_t start, std::wstring_view terminator) const;
  [[nodiscard]] double UnitFactor() const;
  // Counts the shapes one built shape holds; false (with the error) past the bound.
  bool Count(std::size_t shapes);
  // Ends the import with the bound's error text (%1: the bound).
  void Stop(unsigned textId, std::size_t bound);
  void Clear();

  Options options_;
  const kScale* scale_ = nullptr;
  std::unique_ptr<kRSymb> m_symTemplate;
  std::unique_ptr<kRSymb> m_symPoint;
  int m_bImportPoints = 0;
  bool utf8_ = false;
  std::vector<std::unique_ptr<CDxfPair>> m_pairs;
  std::map<std::wstring, std::unique_ptr<CDxfLayer>> m_layers;
  // Block shapes by name, with the leaf shapes each holds and its nesting depth.
  struct Block {
    std::unique_ptr<kShape> shape;
    std::size_t weight = 1;
    int depth = 1;
  };
  std::map<std::wstring, Block> m_blocks;
  // Shapes whose colour came from their own code 62 (they give it up inside a block on a known
  // layer).
  std::unordered_set<const kShape*> ownColour_;
  // Weight and depth of the last INSERT built.
  std::size_t insertWeight_ = 1;
  int insertDepth_ = 0;
  int blockDepth_ = 1;
  std::size_t shapesBuilt_ = 0;
  bool overBound_ = false;
  std::wstring boundError_;
  std::unique_ptr<ProgressRun> progress_;
};
