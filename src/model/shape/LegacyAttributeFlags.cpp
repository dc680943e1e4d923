// The legacy attribute keys that set flag bits when old records are converted.
#include "model/shape/LegacyAttributeFlags.h"

#include "fw/core/Text.h"

namespace {

// A fixed table ties old text attributes to flag bits, and a linear scan finds the entry for a
// key. The lookup does not compare the value, so the caller must do that before setting the bit:
// "Rotate" sets 0x10 in word 1 only for "false". Masks repeat between words, so a mask means
// nothing without its word number.
constexpr LegacyAttributeFlag kEntries[] = {
    {L"AlignToStreet", L"true", 1, 0x4},
    {L"HasFront", L"true", 1, 0x8},
    {L"IPFC", L"1", 1, 0x1},
    {L"SymDrag", L"1", 1, 0x2},
    {L"TxtNoGrow", L"true", 5, 0x4},
    {L"Rotate", L"false", 1, 0x10},
    {L"AllowInvert", L"true", 1, 0x20},
    {L"FITTEXTTORECT", L"true", 5, 0x1},
    {L"TxtFitV", L"1", 5, 0x2},
    {L"AXIS", L"true", 4, 0x1},
    {L"STRETCH", L"true", 4, 0x4},
    {L"RIRA", L"true", 4, 0x2},
    {L"RTERMINATOR", L"true", 1, 0x40},
    {L"ETERMINATOR", L"true", 1, 0x80},
    {L"MergePaint", L"0", 1, 0x400},
    {L"Projection", L"1", 1, 0x100},
    {L"BBExclude", L"1", 1, 0x200},
    {L"Paint", L"top", 1, 0x800},
    {L"JctStart", L"1", 11, 0x1},
    {L"JctStop", L"1", 11, 0x2},
    {L"RiraBorder", L"true", 1, 0x1000},
    {L"TextCalcPending", L"true", 2, 0x1},
    {L"LWOverride", L"1", 3, 0x1},
};

// Adding or removing a row without changing kEntryCount in the header stops the build.
static_assert(std::size(kEntries) == LegacyAttributeFlags::kEntryCount);

}  // namespace

std::span<const LegacyAttributeFlag> LegacyAttributeFlags::All() { return kEntries; }

const LegacyAttributeFlag* LegacyAttributeFlags::FindByKey(std::wstring_view key) {
  for (const auto& entry : kEntries) {
    // The pointer leads into the static table, so it stays valid and must not be freed.
    if (fw::EqualsNoCase(entry.key, key)) return &entry;
  }
  return nullptr;
}
