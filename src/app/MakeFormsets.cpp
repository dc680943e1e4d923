// make_formsets <forms folder> <form tools folder>: writes the formsets of the program folder's
// "Forms" into the first folder and the form tools of its "System/FormTools" into the second.
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/ProgramFormTools.h"
#include "app/ProgramFormsets.h"
#include "forms/FormsInstall.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "settings/Globals.h"
#include "shapes/ShapeClasses.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_formsets <forms folder> <form tools folder>\n");
    return 2;
  }
  const std::filesystem::path folder(argv[1]);
  const std::filesystem::path formTools(argv[2]);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::filesystem::create_directories(formTools, ec);
  RegisterShapeClasses();
  InstallFormItems();
  // The file header names the product and version that wrote it.
  kGlobals globals;
  globals.productName = L"Pyrelta";
  globals.buildVersion = L"8.0.2.11512";
  std::wstring error;
  const std::wstring lightSequence =
      fw::FromPosixPath(formTools) + L"/" + app::kLightSequenceFileName;
  if (!app::WriteProgramFormsets(fw::FromPosixPath(folder), error) ||
      !app::WriteLightSequenceWorkbook(lightSequence, error)) {
    std::fprintf(stderr, "make_formsets: %s\n", fw::WideToUtf8(error).c_str());
    return 1;
  }
  return 0;
}
