// make_symbols <library root>: writes the program's own symbol set (metadata, sort weights,
// collections, regions and the compound data file) under the root, the program folder's
// "System/Symbols".
#include <cstdio>
#include <filesystem>
#include <string>

#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "settings/Globals.h"
#include "shapes/ShapeClasses.h"
#include "symbols/program/SymbolSetWriter.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_symbols <library root>\n");
    return 2;
  }
  const std::filesystem::path root(argv[1]);
  std::error_code ec;
  std::filesystem::create_directories(root, ec);
  RegisterShapeClasses();
  // The drawings' archive header names the product and version that wrote it.
  kGlobals globals;
  globals.productName = L"Pyrelta";
  globals.buildVersion = L"8.0.2.11512";
  std::wstring error;
  if (!shipped::WriteSymbolSet(fw::FromPosixPath(root), error)) {
    std::fprintf(stderr, "make_symbols: %s\n", fw::WideToUtf8(error).c_str());
    return 1;
  }
  return 0;
}
