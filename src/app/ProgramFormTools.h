// The form tools the program folder's "System/FormTools" ships, written with the case document's
// own writers (the build runs make_formsets): the light-sequence workbook whose icons the form
// entry view offers beside forms with signal items.
#pragma once

#include <array>
#include <string>

namespace app {

// The light-sequence workbook's file: "ltseq" with the links extension (kGlobals::linksExtension),
// which the form entry view loads as "&sysfldr\FormTools\ltseq" with that extension.
inline constexpr wchar_t kLightSequenceFileName[] = L"ltseq.tvps";
// Its symbols, in the order of their icons: a traffic signal with its green, amber or red lamp
// lit. Each icon's housing carries the symbol's name as its Name property (17).
inline constexpr std::array<const wchar_t*, 3> kLightSequenceSymbols = {L"Green", L"Amber", L"Red"};
// The lit lamp's colour of each symbol (0x00BBGGRR), in the same order.
inline constexpr std::array<unsigned, 3> kLightSequenceLampColours = {0x50C800, 0x00B0FF, 0x0000E6};

// Writes the light-sequence workbook as a plain archive to the path: one scene per symbol and
// the drawing "*Icons*" whose layer "IconLayer1" holds one icon per symbol, one column of cells
// from the origin downwards at one logical unit per pixel. False with the reason when it cannot
// be written.
[[nodiscard]] bool WriteLightSequenceWorkbook(const std::wstring& path, std::wstring& error);

}  // namespace app
