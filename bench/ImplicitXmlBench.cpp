// The implicit case XML export of a case with 100 photos of about 5 MB, their bytes inline as
// base64, against the same work outside in the same run: `base64` of each photo plus
// `xmllint --stream --huge --noout` of the written file (--huge: its base64 texts exceed
// libxml2's default text limit).
//   bench_implicit_xml [photos]
// Prints both times in seconds and the ratio of ours to the reference (aim: within 2x).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "RunProgram.h"
#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "forms/FormsInstall.h"
#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "support/HeadlessDocuments.h"

namespace {

namespace fs = std::filesystem;

}  // namespace

int main(int argc, char** argv) {
  const int photos = argc > 1 ? std::atoi(argv[1]) : 100;
  Log::GetLogger().SetSeverityMask(0);
  const fs::path folder = bench::MakeScratchFolder("bench_implicit_xml_");
  const std::string photo = (folder / "photo.jpg").string();
  if (bench::RunProgram({"gm", "convert", "-size", "1600x1200", "plasma:fractal", "+noise",
                         "Gaussian", "-quality", "100", photo}) != 0) {
    std::fprintf(stderr, "gm convert could not make the photo\n");
    return 1;
  }
  fs::create_directories(folder / "program" / "Forms");
  std::ofstream(folder / "program" / "app.ini") << "";
  test::HeadlessDocuments documents(folder / "program", folder / "data");
  InstallFormItems();
  CDravelinDoc::InstallModelHooks();

  CDravelinDoc doc;
  doc.m_bAutoDelete = false;
  doc.SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeCase);
  std::wstring error;
  if (!doc.PreparePendingFile(error)) {
    std::fprintf(stderr, "no pending file: %s\n", fw::WideToUtf8(error).c_str());
    return 1;
  }
  for (int i = 0; i < photos; ++i) {
    const fs::path copy = folder / ("photo-" + std::to_string(i) + ".jpg");
    fs::copy_file(photo, copy);
    std::wstring guid;
    if (!doc.Attachments_AddSingleItem(fw::FromPosixPath(copy), guid, -1, false)) {
      std::fprintf(stderr, "photo %d not attached\n", i);
      return 1;
    }
  }
  const std::wstring out = fw::FromPosixPath(folder / "case.xml");

  auto start = std::chrono::steady_clock::now();
  if (!doc.DravelinStoreToImplicitXml(out, L"", false)) {
    std::fprintf(stderr, "the export failed\n");
    return 1;
  }
  const double ours = bench::SecondsSince(start);

  start = std::chrono::steady_clock::now();
  for (int i = 0; i < photos; ++i) {
    if (bench::RunProgram(
            {"base64", (folder / ("photo-" + std::to_string(i) + ".jpg")).string()}) != 0) {
      std::fprintf(stderr, "base64 failed\n");
      return 1;
    }
  }
  if (bench::RunProgram({"xmllint", "--stream", "--huge", "--noout", fw::WideToUtf8(out)}) != 0) {
    std::fprintf(stderr, "xmllint refuses the export\n");
    return 1;
  }
  const double reference = bench::SecondsSince(start);
  std::error_code ec;
  std::printf(
      "photos %d of %.1f MB: implicit XML export %.2f s, base64 + xmllint --stream %.2f s, "
      "ratio %.2f\n",
      photos, static_cast<double>(fs::file_size(photo, ec)) / 1e6, ours, reference,
      ours / reference);
  doc.OnCloseDocument();
  fs::remove_all(folder, ec);
  return 0;
}
