// make_links <path>: writes the link-symbol library, the program folder's "System/links.tvps".
#include <cstdio>
#include <string>

#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "settings/Globals.h"
#include "shapes/ShapeClasses.h"
#include "symbols/program/LinkLibraryWriter.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_links <path>\n");
    return 2;
  }
  RegisterShapeClasses();
  // The drawings' archive header names the product and version that wrote it.
  kGlobals globals;
  globals.productName = L"Pyrelta";
  globals.buildVersion = L"8.0.2.11512";
  std::wstring error;
  if (!shipped::WriteLinkLibrary(fw::FromPosixPath(argv[1]), error)) {
    std::fprintf(stderr, "make_links: %s\n", fw::WideToUtf8(error).c_str());
    return 1;
  }
  return 0;
}
