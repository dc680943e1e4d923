// Failure codes of a command-line run and the exit status the shell sees for them.
#pragma once

namespace app::cmdcode {

inline constexpr int kNone = 0;
inline constexpr int kParseFailed = 1701;       // the command line could not be parsed
inline constexpr int kActionFailed = 1702;      // the batch dispatch answered false
inline constexpr int kRasterizerFailed = 1703;  // the rasterizer did not report ready
inline constexpr int kCreatePdf = 1704;         // createpdf
inline constexpr int kXmlExport = 1705;         // exportdravelintoxml, importlistfromxml
inline constexpr int kDrawingToImage = 1706;    // exportdrawingtoimage: workbook not loaded
inline constexpr int kConversion = 1707;        // convertdravelin, convertdravelinfromxml
inline constexpr int kCaseCreation = 1708;      // createdravelinfromxml, createdravelinfrommobile
inline constexpr int kTemplateAsCase = 1709;    // savetemplateasdravelin
inline constexpr int kCannotOpenFile = 1710;  // the case file named on the command line is missing
inline constexpr int kScenesNotPrinted = 1711;  // createpdf: scenes the print cannot draw yet

// An exit status keeps 8 bits: the low byte of the code (1701 gives 165). A non-zero code whose
// low byte is 0 gives 1, so that a failure never reads as success.
[[nodiscard]] constexpr int ExitStatus(int code) {
  const int low = code & 0xFF;
  return code != 0 && low == 0 ? 1 : low;
}

}  // namespace app::cmdcode
