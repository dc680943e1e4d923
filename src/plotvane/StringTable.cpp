#include "plotvane/StringTable.h"

#include <map>

namespace plotvane {

std::wstring LoadString(int id) {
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
  };
  const auto found = kTexts.find(id);
  return found == kTexts.end() ? std::wstring() : found->second;
}

}  // namespace plotvane
