// The outside checks of a saved deck shared by the tests that run them: every XML part through
// xmllint and the package through check_package.py, a headless LibreOffice conversion with a
// profile of its own, and the text of a PDF as pdftotext gives it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "support/TempTree.h"

namespace test {

// The first tool the checks need that is missing ("" when all are there).
[[nodiscard]] std::string MissingDeckTool();
// One "<part>: xmllint" line per XML or relationship part of the package at path that xmllint
// rejects; the parts are written below temp's root in folder (ending in "/").
[[nodiscard]] std::string XmlPartProblems(const std::wstring& path, const TempTree& temp,
                                          const std::string& folder);
// The xmllint problems of the parts, written to a fresh "<folder><n>/", then what checker (a
// script in tests/vexslide) reports of the package, after "<checker>: ".
[[nodiscard]] std::string PackageProblems(const std::wstring& path, const TempTree& temp,
                                          std::string_view checker, std::string_view folder);
// One line per problem the checkers report; empty when there are none. Parts are written
// below temp's root in a folder of their own.
[[nodiscard]] std::string DeckProblems(const std::wstring& path, const TempTree& temp);
// How long a conversion may take: stopped (TERM) after `seconds`, killed `killAfter` seconds
// later if it is still running.
struct ConversionLimit {
  int seconds = 120;
  int killAfter = 10;
};
// Converts the file with LibreOffice into temp's folder outDir; the converted file's path (its
// absence is the caller's failure). A conversion that outlasts the limit is stopped and fails
// the test with a message.
[[nodiscard]] std::filesystem::path ConvertWithLibreOffice(const std::wstring& file,
                                                           const std::string& format,
                                                           const std::string& outDir,
                                                           const TempTree& temp,
                                                           ConversionLimit limit = {});
[[nodiscard]] std::string PdfText(const std::filesystem::path& pdf);

}  // namespace test
