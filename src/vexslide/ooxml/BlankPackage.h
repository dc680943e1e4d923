// A blank presentation package written out in full: content types, relationships, a presentation
// part with a 10 in x 7.5 in page, one master with one layout (title and body placeholders),
// a theme and a number of empty slides that show the layout's placeholders.
#pragma once

#include <string>
#include <string_view>

namespace vex::ooxml {

// The package's archive bytes; the start of every template made from nothing.
std::string BlankPackageBytes(int slides);
// Writes the package to path (through the package layer's save).
void WriteBlankPackage(std::wstring_view path, int slides);

// The page size of the blank package in EMU.
inline constexpr long kBlankWidthEmu = 9144000;
inline constexpr long kBlankHeightEmu = 6858000;
// The layout's body placeholder box in EMU (the title placeholder's comes from the master).
inline constexpr long kLayoutBodyEmu[4] = {457200, 1700000, 8229600, 4400000};
inline constexpr long kMasterTitleEmu[4] = {457200, 274638, 8229600, 1143000};

}  // namespace vex::ooxml
