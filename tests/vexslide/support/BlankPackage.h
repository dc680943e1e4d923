// The blank presentation package of the deck layer under the names the tests use: content
// types, relationships, a presentation part with a 10 in x 7.5 in page, one master with one
// layout (title and body placeholders), a theme and a number of empty slides that show the
// layout's placeholders.
#pragma once

#include <string>
#include <string_view>

#include "vexslide/ooxml/BlankPackage.h"

namespace test {

inline std::string BlankPackageBytes(int slides) { return vex::ooxml::BlankPackageBytes(slides); }
inline void WriteBlankPackage(std::wstring_view path, int slides) {
  vex::ooxml::WriteBlankPackage(path, slides);
}

inline constexpr const long (&kLayoutBodyEmu)[4] = vex::ooxml::kLayoutBodyEmu;
inline constexpr const long (&kMasterTitleEmu)[4] = vex::ooxml::kMasterTitleEmu;

}  // namespace test
