// The rendering library's own string table, built into the library.
#include "plotvane/StringTable.h"

#include <map>

namespace plotvane {

// Turns a numeric id into its English text, from a table compiled into the code. Messages are
// keyed by the header's kStr constants and colour names by bare numbers, all in one map.
// Placeholders such as %1 are returned as they stand, so filling them in is left to the caller.
std::wstring LoadString(int id) {
  // Built on the first call and kept until the program ends; C++ runs this initialisation once
  // even when several threads arrive together, and the const map is only read afterwards. Ids must
  // stay distinct: a map keeps one entry per key, so of two texts under the same id one would be
  // lost without an error.
  static const std::map<int, std::wstring> kTexts = {
      {kStrFileOpenError, L"File open error: %1, %2"},
      {kStrNeedsCapabilities,
       L"%1 is unable to open %2 due to version or technology incompatibilities. This file was "
       L"last saved by %3 version %4"},
      {kStrLaterVersion,
       L"%1 is unable to open %2 due to version incompatibilities. This file was last saved by "
       L"%3 version %4"},
      {kStrNotOfTheFamily,
       L"An error occurred loading %1 - it is not compatible with %2 version %3"},
      {kStrCorrupted, L"%1 is unable to load the contents of %2 - it is corrupted or truncated."},
      {kStrFormatError, L"%1 is unable to open %2 due to a format error."},
      {kStrEmpty, L"%1 is unable to load the contents of %2 - it is empty."},
      {kStrTheDiagram, L"the diagram"},
      {kStrNotAvailableYet, L"%1 is not available yet."},
      {kStrDocAllocation, L"Dravelin document memory allocation error"},
      {kStrWorkbookFromStorage, L"Error reading the forms workbook from storage"},
      {kStrDocAllocation2, L"Dravelin document memory allocation error"},
      {kStrDocMemoryAccess, L"Dravelin document memory access error"},
      {kStrMemoryAllocation, L"Memory allocation error"},
      {kStrStringDecoding, L"Dravelin document string decoding error"},
      {kStrSystemError, L"System error %2 occurred at location (%1) "},
      {kStrContentInvalid, L"Dravelin document content is invalid"},
      {kStrFileOpenFailed, L"File '%1' open failed - %2"},
      // The named colours (5750 to 5788).
      {5750, L"White"},
      {5751, L"Off White"},
      {5752, L"Light Gray"},
      {5753, L"Med Gray"},
      {5754, L"Dark Gray"},
      {5755, L"Very Dark Gray"},
      {5756, L"Black"},
      {5757, L"Blue"},
      {5758, L"Dark Blue"},
      {5759, L"Navy Blue"},
      {5760, L"Light Blue"},
      {5761, L"Blue Gray"},
      {5762, L"Cyan"},
      {5763, L"Dark Cyan"},
      {5764, L"Green"},
      {5765, L"Dark Green"},
      {5766, L"Forest Green"},
      {5767, L"Pale Green"},
      {5768, L"Red"},
      {5769, L"Flame"},
      {5770, L"Dark Red"},
      {5771, L"Purple"},
      {5772, L"Violet"},
      {5773, L"Magenta"},
      {5774, L"Light Pink"},
      {5775, L"Dark Magenta"},
      {5776, L"Dark Brown"},
      {5777, L"Light Brown"},
      {5778, L"Dark Tan"},
      {5779, L"Tan"},
      {5780, L"Cream"},
      {5781, L"Yellow"},
      {5782, L"Gold"},
      {5783, L"Orange"},
      {5784, L"Olive"},
      {5785, L"Transparent"},
      {5786, L"Very Light Gray"},
      {5787, L"Light Tan"},
      {5788, L"None"},
  };
  // The lookup never adds an entry. The text is returned by value, so a caller may edit its copy:
  // 5756 gives "Black", while 5789 has no entry and gives an empty string.
  const auto found = kTexts.find(id);
  return found == kTexts.end() ? std::wstring() : found->second;
}

}  // namespace plotvane
