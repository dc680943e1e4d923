// The light-sequence box's construction, record and constant answers.
#include "forms/items/fiLtSeq.h"

#include <algorithm>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"

// Stores, loads and copies a row of lamp words together with the layout and alignment that place
// them, and answers colour and letter lookups by code. The record and the copies carry these
// fields but not the shapes drawn from them, so loading and cloning both end in Rebuild. The
// lookups accept codes outside the table, because a lamp's low byte comes unchecked from the
// archive.
FW_IMPLEMENT_SERIAL(fiLtSeq, formItem, 1)

namespace {

// Words reserved ahead of reading whatever count the archive claims.
constexpr std::uint64_t kMaxReserve = 4096;

struct ColourRow {
  std::int32_t colour;
  wchar_t letter;
};

// By code: white, green, yellow (red 255, green 204), red.
constexpr ColourRow kColours[fiLtSeq::kColourCount] = {
    {0xFFFFFF, L'W'}, {0x00FF00, L'G'}, {0x00CCFF, L'Y'}, {0x0000FF, L'R'}};

}  // namespace

fiLtSeq::fiLtSeq() { SetFlag(kItemFlagWord, kMouseResponsive, true); }

fiLtSeq::fiLtSeq(const kRect& rect, std::wstring_view name) : formItem(rect, name) {
  SetFlag(kItemFlagWord, kMouseResponsive, true);
}

// The shapes are held by unique_ptr and stay empty here; a null housing makes EnsureVisuals build
// them before the first drawing.
fiLtSeq::fiLtSeq(const fiLtSeq& other)
    : formItem(other), layout(other.layout), alignment(other.alignment), lamps(other.lamps) {}

fiLtSeq::~fiLtSeq() = default;

std::int32_t fiLtSeq::Qry_LampColour(std::uint8_t code) {
  return code < kColourCount ? kColours[code].colour : kColours[kWhite].colour;
}

wchar_t fiLtSeq::Qry_LampLetter(std::uint8_t code) {
  return code < kColourCount ? kColours[code].letter : L'\0';
}

wchar_t fiLtSeq::Qry_DrawnLetter(std::uint8_t code) {
  // White is filtered here and not in Qry_LampLetter, because ApplySignalType needs the W to
  // recognise a white lamp in a drop value.
  return code == kWhite ? L'\0' : Qry_LampLetter(code);
}

void fiLtSeq::Serialize(fw::Archive& archive) {
  const int schema = fw::SerializeSchema(archive, kSchema, L"fiLtSeq");
  formItem::Serialize(archive);
  if (archive.IsStoring()) {
    archive.WriteCount(lamps.size());
    for (const std::uint16_t lamp : lamps) archive << lamp;
    archive << layout << alignment;
    return;
  }
  lamps.clear();
  const std::uint64_t count = archive.ReadCount(sizeof(std::uint16_t));
  // The count only limits the reservation, not the loop: a record claiming 10000 lamps reserves
  // 4096 words and the vector grows as words are read.
  lamps.reserve(static_cast<std::size_t>(std::min(count, kMaxReserve)));
  for (std::uint64_t i = 0; i < count; ++i) lamps.push_back(archive.Read<std::uint16_t>());
  archive >> layout;
  // A schema 1 record ends at the layout byte, so reading on would take a byte belonging to
  // whatever follows.
  alignment = schema >= 2 ? archive.Read<std::uint8_t>() : kAlignCentre;
  Rebuild();
}

std::unique_ptr<kShape> fiLtSeq::Clone(CloneContext* /*context*/) const {
  std::unique_ptr<kShape> copy = CloneAs(*this);
  static_cast<fiLtSeq&>(*copy).Rebuild();
  return copy;
}

std::uint32_t fiLtSeq::Qry_NameId() const { return kNameId; }

std::uint32_t fiLtSeq::Qry_ContextMenuId() const { return kContextMenu; }

bool fiLtSeq::Qry_CmdEnabled(std::uint32_t commandId, std::wstring* text) const {
  if (commandId == kCmdRemove) return true;
  return formItem::Qry_CmdEnabled(commandId, text);
}

bool fiLtSeq::Qry_HasXmlOutput() const { return false; }
