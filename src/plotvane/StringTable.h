// The rendering library's own string table, built into the library (it reads no resource
// file). Ids are those of the program's messages where the two share a text.
#pragma once

#include <string>

namespace plotvane {

inline constexpr int kStrFileOpenError = 5195;      // "File open error: %1, %2"
inline constexpr int kStrNeedsCapabilities = 5880;  // readability code 6
inline constexpr int kStrLaterVersion = 5881;       // readability code 3
inline constexpr int kStrNotOfTheFamily = 5882;     // readability code 4
inline constexpr int kStrCorrupted = 5883;        // "%1 is unable to load the contents of %2 - ..."
inline constexpr int kStrFormatError = 5884;      // readability, other codes
inline constexpr int kStrEmpty = 5887;            // readability code 5
inline constexpr int kStrTheDiagram = 5888;       // "the diagram"
inline constexpr int kStrNotAvailableYet = 5890;  // "%1 is not available yet."
inline constexpr int kStrDocAllocation = 7900;
inline constexpr int kStrWorkbookFromStorage = 7906;
inline constexpr int kStrDocAllocation2 = 7907;
inline constexpr int kStrDocMemoryAccess = 7908;
inline constexpr int kStrMemoryAllocation = 7909;
inline constexpr int kStrStringDecoding = 7911;
inline constexpr int kStrSystemError = 7913;
inline constexpr int kStrContentInvalid = 7914;
inline constexpr int kStrFileOpenFailed = 7917;

// The text of an id; empty when the table has none.
[[nodiscard]] std::wstring LoadString(int id);

}  // namespace plotvane
