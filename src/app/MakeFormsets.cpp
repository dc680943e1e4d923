// make_formsets <folder>: writes the formsets of the program folder's "Forms" into the folder.
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/ProgramFormsets.h"
#include "forms/FormsInstall.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "settings/Globals.h"
#include "shapes/ShapeClasses.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_formsets <folder>\n");
    return 2;
  }
  const std::filesystem::path folder(argv[1]);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  RegisterShapeClasses();
  InstallFormItems();
  // The file header names the product and version that wrote it.
  kGlobals globals;
  globals.productName = L"Pyrelta";
  globals.buildVersion = L"8.0.2.11512";
  std::wstring error;
  if (!app::WriteProgramFormsets(fw::FromPosixPath(folder), error)) {
    std::fprintf(stderr, "make_formsets: %s\n", fw::WideToUtf8(error).c_str());
    return 1;
  }
  return 0;
}
