// What tests/e2e/embrix_case_actions.sh needs from the case document beside embrix: a case
// described as text, so that two cases can be compared with diff, and a legacy diagram
// template written by the document's own archive writer.
//
// Usage: case_probe <folder> <step> <path>
//   describe <case>   opens the case headless (profile <folder>/app.ini) and prints its
//                     identity line "id <DocDravelinId>", then one line per scene (and its
//                     caption), layer, shape
//                     (class, bounds, note) and attachment (GUID, file name), in order
//   legacy <file>     writes a diagram template of one diagram scene as a plain archive
//   svg <case>        opens the case headless and writes the SVG text of its first scene that
//                     has one to <folder>/scene.svg; prints "scene <name> kind <kind>" and
//                     whether the file is an SVG diagram ("diagram ok" or "not a diagram: why")
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "../support/HeadlessDocuments.h"
#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "forms/FormClasses.h"
#include "foundation/XmlUtil.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/scale/Scale.h"

namespace fs = std::filesystem;

namespace {

// The shape property the attribute events write.
constexpr std::uint16_t kPropNote = 600;

[[noreturn]] void Die(const std::string& what) {
  std::fprintf(stderr, "case_probe: %s\n", what.c_str());
  std::exit(1);
}

std::string Utf8(const std::wstring& text) { return fw::WideToUtf8(text); }

const char* ClassName(const kShape& shape) {
  const fw::RuntimeClass* runtime = shape.GetRuntimeClass();
  return runtime != nullptr ? runtime->name : "?";
}

void Describe(const fs::path& path) {
  CDravelinDoc doc;
  doc.m_bAutoDelete = false;
  if (!doc.OnOpenDocument(fw::FromPosixPath(path))) {
    Die("cannot open " + path.string() + ": " + Utf8(doc.m_strLastError));
  }
  std::printf("id %s\n", Utf8(doc.GetProperty(docprop::kDocDravelinId)).c_str());
  std::printf("type %d\n", doc.GetDocType());
  kWrkBk* workbook = doc.Workbook();
  if (workbook == nullptr) Die("the case has no workbook");
  for (const auto& member : workbook->Scenes().Members()) {
    const auto* scene = dynamic_cast<const kDrawing*>(member.get());
    if (scene == nullptr) Die("a scene is not a drawing");
    std::printf("scene %s kind %d\n", Utf8(scene->GetName()).c_str(),
                scene->Qry_PropertyInt(kDrawing::kPropSceneKind));
    std::printf("  caption %s\n", Utf8(scene->Qry_Caption()).c_str());
    for (const auto& item : const_cast<kDrawing*>(scene)->Layers().Members()) {
      const auto* layer = dynamic_cast<const kLayer*>(item.get());
      if (layer == nullptr) continue;
      std::printf("  layer %s\n", Utf8(layer->GetName()).c_str());
      for (const auto& shape : layer->Manager().Members()) {
        const LRect box = shape->Qry_BoundRect();
        std::printf("    shape %s %d,%d,%d,%d note \"%s\"\n", ClassName(*shape), box.left, box.top,
                    box.right, box.bottom, Utf8(shape->Qry_Property(kPropNote)).c_str());
      }
    }
  }
  for (int i = 0; i < doc.Attachments().Count(); ++i) {
    const kWrkBk* attachment = doc.Attachments().At(i);
    std::printf("attachment %s %s\n", Utf8(attachment->Qry_Property(kWrkBk::kPropGuid)).c_str(),
                Utf8(attachment->Qry_Property(kWrkBk::kPropFile)).c_str());
  }
  doc.OnCloseDocument();
}

void WriteSceneSvg(const fs::path& folder, const fs::path& path) {
  CDravelinDoc doc;
  doc.m_bAutoDelete = false;
  if (!doc.OnOpenDocument(fw::FromPosixPath(path))) {
    Die("cannot open " + path.string() + ": " + Utf8(doc.m_strLastError));
  }
  kWrkBk* workbook = doc.Workbook();
  if (workbook == nullptr) Die("the case has no workbook");
  for (const auto& member : workbook->Scenes().Members()) {
    const auto* scene = dynamic_cast<const kDrawing*>(member.get());
    if (scene == nullptr || scene->Qry_SvgText().empty()) continue;
    const fs::path out = folder / "scene.svg";
    std::ofstream(out, std::ios::binary) << Utf8(scene->Qry_SvgText());
    std::printf("scene %s kind %d\n", Utf8(scene->GetName()).c_str(),
                scene->Qry_PropertyInt(kDrawing::kPropSceneKind));
    std::wstring error;
    if (XmlUtil::IsXmlSVGDiagram(fw::FromPosixPath(out), error))
      std::printf("diagram ok\n");
    else
      std::printf("not a diagram: %s\n", Utf8(error).c_str());
    doc.OnCloseDocument();
    return;
  }
  Die("no scene of " + path.string() + " holds SVG text");
}

// A diagram template from before the case format: one diagram scene, no forms.
void WriteLegacyTemplate(const fs::path& path) {
  CDravelinDoc doc;
  doc.m_bAutoDelete = false;
  doc.SetEmbedded(true);
  auto scene = std::make_unique<kDrawing>(L"Diagram",
                                          kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
  scene->SetPropertyInt(kDrawing::kPropSceneKind, 4);
  scene->AddLayer(std::make_unique<kLayer>(L"Symbols"));
  doc.GetWorkbook()->AppendScene(std::move(scene));
  doc.SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeDiagramTemplate);
  if (!doc.StoreToArchiveFile(fw::FromPosixPath(path))) Die("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) Die("usage: case_probe <folder> describe|legacy|svg <path>");
  const fs::path folder = fs::absolute(argv[1]);
  const std::string step = argv[2];
  const fs::path path = fs::absolute(argv[3]);
  fs::create_directories(folder);
  if (!fs::exists(folder / "app.ini")) std::ofstream(folder / "app.ini") << "";
  test::HeadlessDocuments documents(folder, folder / "data");
  if (!documents.ResourcesLoaded()) Die("no locale resource library");
  // The shipped formsets' form pages hold form items.
  RegisterFormClasses();
  documents.InstallFormsets();
  CDravelinDoc::InstallModelHooks();
  if (step == "describe") {
    Describe(path);
  } else if (step == "legacy") {
    WriteLegacyTemplate(path);
  } else if (step == "svg") {
    WriteSceneSvg(folder, path);
  } else {
    Die("unknown step " + step);
  }
  return 0;
}
