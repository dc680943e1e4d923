// The shape's archive record, the reading of every older schema and the conversion of the
// attribute text that records of schemas 0 to 2 kept in an annotation node.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "fw/core/Text.h"
#include "model/ConversionContext.h"
#include "model/shape/LegacyAttributeFlags.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapePropertyNames.h"
#include "model/style/StyleAnnot.h"

namespace {

// Smallest stored property entry: the 16-bit id and an empty 8-bit text (one count byte).
constexpr std::uint64_t kMinPropertyEntryBytes = 3;

// With legacyPropertyNames, the ids the rendering library's name table lacks read as unknown
// names.
bool SkippedLegacyName(std::uint16_t id) {
  static constexpr std::uint16_t kLacking[] = {96,   114,  505,  511,  512,  1121,
                                               1122, 1905, 1915, 2001, 2002, 2003};
  if (!kConversionContext::Current().legacyPropertyNames) return false;
  return std::find(std::begin(kLacking), std::end(kLacking), id) != std::end(kLacking);
}

struct AttributePair {
  std::wstring key;
  std::wstring value;
};

// Splits the attribute text into trimmed key and value pairs; pairs with an empty key or value
// are skipped, a pair without "=" has the value "TRUE".
std::vector<AttributePair> SplitAttributes(std::wstring text) {
  text += L';';
  for (wchar_t& ch : text) {
    if (ch == L'\r' || ch == L'\n') ch = L';';
  }
  std::vector<AttributePair> pairs;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find(L';', start);
    const std::wstring_view piece = std::wstring_view(text).substr(start, end - start);
    start = end + 1;
    if (piece.empty()) continue;
    const std::size_t equals = piece.find(L'=');
    AttributePair pair;
    if (equals == std::wstring_view::npos) {
      pair.key = fw::Trim(piece);
      pair.value = L"TRUE";
    } else {
      pair.key = fw::Trim(piece.substr(0, equals));
      pair.value = fw::Trim(piece.substr(equals + 1));
    }
    if (!pair.key.empty() && !pair.value.empty()) pairs.push_back(std::move(pair));
  }
  return pairs;
}

}  // namespace

void kShape::Serialize(fw::Archive& archive) {
  if (archive.IsStoring()) {
    WriteRecord(archive);
    return;
  }
  ReadRecord(archive, fw::SerializeSchema(archive, kSchema, L"kShape"));
}

void kShape::WriteRecord(fw::Archive& archive) {
  fw::SerializeSchema(archive, kSchema, L"kShape");
  archive << Id;
  archive << static_cast<std::uint8_t>(Flags != 0 ? 1 : 0);
  if (Flags != 0) archive << Flags;
  archive.WriteCount(Properties.size());
  for (const auto& [id, text] : Properties) {
    archive << id;
    archive.WriteString(text);
  }
  Style.Serialize(archive);
}

void kShape::ReadRecord(fw::Archive& archive, int schema) {
  archive >> Id;
  Flags = 0;
  if (schema >= 3 && archive.Read<std::uint8_t>() != 0) archive >> Flags;
  Properties.clear();
  if (schema == 1) static_cast<void>(archive.Read<std::uint32_t>());
  if (schema >= 3) {
    const std::uint64_t count = archive.ReadCount(kMinPropertyEntryBytes);
    for (std::uint64_t i = 0; i < count; ++i) {
      const auto id = archive.Read<std::uint16_t>();
      Properties[id] = archive.ReadString();
    }
  }
  RebuildRowKey();
  Style.Serialize(archive);
  if ((Flags & kFlagInheritFillColor) != 0) Style.FlagBits |= kStyle::kFlagFillFollowsParent;
  if (schema < 3) ConvertLegacyAttributes();
  if (schema <= 3 && (Flags & kFlagNoRowKeyQueriesOld) != 0) Flags |= kFlagNoRowKeyQueries;
  if (schema <= 4) Flags |= kFlagOldRecord;
}

void kShape::ConvertLegacyAttributes() {
  const ksAnnot* annot = Style.Qry_Annot();
  const std::wstring text = annot != nullptr ? annot->AnnotText : std::wstring();
  if (!text.empty()) {
    for (const AttributePair& pair : SplitAttributes(text)) {
      const ShapePropertyName* property = ShapePropertyNames::FindByName(pair.key);
      if (property != nullptr && property->id != 0 && !SkippedLegacyName(property->id)) {
        SetProperty(property->id, pair.value);
        continue;
      }
      const LegacyAttributeFlag* flag = LegacyAttributeFlags::FindByKey(pair.key);
      if (flag != nullptr && fw::EqualsNoCase(pair.value, flag->value)) {
        SetFlag(flag->word, flag->mask, true);
      }
    }
  }
  if (annot != nullptr) Style.RemoveNodeOfClass(ksAnnot::StaticClass());
}
