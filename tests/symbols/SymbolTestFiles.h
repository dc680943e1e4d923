// Small helpers of the symbol library's tests: the fixture folder, files read whole, and a
// context over a temporary library tree.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "fw/core/PosixPath.h"
#include "symbols/SymbolConfig.h"
#include "symbols/SymbolContext.h"
#include "TestTreePaths.h"

namespace symbols_test {

inline std::filesystem::path Fixture(const std::string& relative) {
  return std::filesystem::path(PYR_SOURCE_TREE "/tests/fixtures/symbols") / relative;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string ReadBytes(const std::wstring& storedPath) {
  return ReadBytes(fw::ToPosixPath(storedPath));
}

// A context on its own options with the locale set, for readers that need no folders.
inline std::shared_ptr<CSymbolContext> LocaleContext(std::shared_ptr<CSymbolConfig> options,
                                                     const std::wstring& locale = L"en-US") {
  auto context = std::make_shared<CSymbolContext>(std::move(options));
  context->Locale = locale;
  return context;
}

}  // namespace symbols_test
