// The XmlContent export of a case with 100 photos of 3000 x 2000 pixels (each rendered into the
// 800-pixel square, saved as JPEG and written in base64) against GraphicsMagick doing the same
// work outside: `gm convert -resize 800x800 -quality 75` of each photo plus `base64` of each
// result, in the same run.
//   bench_xml_content [photos]
// Prints both times in seconds and the ratio of ours to the reference.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "RunProgram.h"
#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "forms/FormsInstall.h"
#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Profile.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "model/scale/Scale.h"
#include "settings/Globals.h"
#include "shapes/ShapeClasses.h"
#include "shapes/picture/Image.h"
#include "support/FormsetServicesStub.h"

namespace {

namespace fs = std::filesystem;

// Answers CASE for kFsXmlRoot and an empty string for every other id; all else is left to the stub
// it derives from.
class RootFormsets : public test::FormsetServicesStub {
 public:
  std::wstring Qry_FormsetString(kCaseDocument&, std::uint16_t id) override {
    return id == docprop::kFsXmlRoot ? L"CASE" : L"";
  }
};

}  // namespace

int main(int argc, char** argv) {
  const int photos = argc > 1 ? std::atoi(argv[1]) : 100;
  // Zero selects no severity, which keeps log output out of the timed export.
  Log::GetLogger().SetSeverityMask(0);
  const fs::path folder = bench::MakeScratchFolder("bench_xml_content_");
  const std::string photo = (folder / "photo.jpg").string();
  // Made once: every attachment and every gm conversion below reads this one file, so both sides
  // decode the same picture.
  if (bench::RunProgram({"gm", "convert", "-size", "3000x2000", "plasma:fractal", "+noise",
                         "Gaussian", "-blur", "0x0.7", "-quality", "90", photo}) != 0) {
    std::fprintf(stderr, "gm convert could not make the photo\n");
    return 1;
  }
  // The temporary stream closes at the end of the statement, so the empty file is on disk before
  // the profile is pointed at it.
  std::ofstream(folder / "app.ini") << "";
  fw::Profile::SetPath(fw::FromPosixPath(folder / "app.ini"));
  kGlobals globals;
  globals.productName = L"Pyrelta";
  globals.userDataFolder = fw::FromPosixPath(folder / "data");
  // The services, shape classes, model hooks and form items are all installed before the document
  // is constructed and filled.
  globals.SetFormsetServices(std::make_shared<RootFormsets>());
  RegisterShapeClasses();
  CDravelinDoc::InstallModelHooks();
  InstallFormItems();

  CDravelinDoc doc;
  doc.SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeCase);
  for (int i = 0; i < photos; ++i) {
    auto workbook = std::make_unique<kWrkBk>();
    wchar_t guid[64];
    // The index, padded to 12 digits, gives each workbook its own GUID: 7 ends in 000000000007.
    // The text is 38 characters long and fits the buffer with its terminator.
    std::swprintf(guid, 64, L"{00000000-0000-4000-8000-%012d}", i);
    workbook->SetProperty(kWrkBk::kPropGuid, guid);
    workbook->SetPropertyInt(kWrkBk::kPropSceneType, kAttachColl::kKindImage);
    auto page = std::make_unique<kDrawing>(L"Image", kScale{});
    page->SetPropertyInt(kWrkBk::kPropSceneType, 10);
    // The rectangle's 3000 by 2000 matches the photo's pixels, so the picture keeps its 3:2 shape.
    page->AddLayer(L"Image")->AddShape(
        std::make_unique<kImage>(fw::FromPosixPath(photo),
                                 kRect(SPoint(1500, -1000), 3000, 2000, 0.0)),
        0);
    workbook->AppendScene(std::move(page));
    doc.Attachments().InsertAt(std::move(workbook), doc.Attachments().Count());
  }

  // Started only once the document is complete, so building the attachments is not counted.
  auto start = std::chrono::steady_clock::now();
  std::wstring text;
  std::map<std::wstring, std::wstring> errors;
  const bool built = doc.StoreToXml(text, L"", errors);
  const double ours = bench::SecondsSince(start);
  // Checked after the time is taken. A single ImageBits element is enough to pass; the number of
  // images is not compared.
  if (!built || text.find(L"<ImageBits") == std::wstring::npos) {
    std::fprintf(stderr, "the export wrote no images\n");
    return 1;
  }

  start = std::chrono::steady_clock::now();
  for (int i = 0; i < photos; ++i) {
    const std::string out = (folder / ("gm-" + std::to_string(i) + ".jpg")).string();
    // The resize keeps the proportions, so 3000 x 2000 becomes 800 x 533. base64 runs only if gm
    // succeeded, and both program starts count in the reference: 200 of them for 100 photos.
    if (bench::RunProgram({"gm", "convert", photo, "-resize", "800x800", "-quality", "75", out}) !=
            0 ||
        bench::RunProgram({"base64", out}) != 0) {
      std::fprintf(stderr, "gm convert or base64 failed\n");
      return 1;
    }
  }
  const double reference = bench::SecondsSince(start);
  // A ratio below 1 means the export was faster than the two programs.
  std::printf("photos %d: XmlContent export %.2f s, gm convert + base64 %.2f s, ratio %.2f\n",
              photos, ours, reference, ours / reference);
  // With the error_code form a failed clean-up neither throws nor changes the exit code.
  std::error_code ec;
  fs::remove_all(folder, ec);
  return 0;
}
