// Writes the inputs of the rendering library's host tests with the program's own writers: case
// files through the case document's "Contents" writer, a single-file archive through its
// archive writer, drawings and a rectangle through kShape::ObjectToMemory.
//
// Usage: plotvane_fixtures <folder>. Writes into the folder:
//   case.qtv          case file; its one diagram holds the stored SVG of stored.svg
//   case.txt/.svg     the same bytes under names another reader would claim
//   case.b64          its base64, bare; case-folded.b64 folded every 76 characters (CR LF);
//                     case-uri.txt as "DATA:image/x;base64," and the base64
//   archive.pvd       the same workbook as a single-file archive; archive.pairs its letter pairs
//   stored.svg        the stored SVG text (UTF-8); drawing.svg an SVG file of its own
//   plain.qtv         a case whose diagram has no stored SVG text
//   empty.qtv         a case whose workbook has no drawing; empty.b64 its base64
//   forms.qtv         a case with one form scene and no diagram; forms.b64 its base64
//   drawing.block     the diagram of case.qtv as ObjectToMemory wrote it
//   rect.block        a rectangle shape (not a drawing) the same way
//   workbook.block    a workbook object record (a class that is no shape)
//   scene.qtv         a case whose diagram has every layer the conversion arranges
//   scene.block       that diagram as ObjectToMemory wrote it; scene.b64 the case's base64
//   legacy-case.qtv   a case (document type 7) of a form scene and that diagram, never converted
//   lines.block       a diagram of lines with heads, labels and a dimension line (ObjectToMemory)
//   offsets.block     a diagram of lines over offset arcs and poly offset chains (ObjectToMemory)
//   callouts.block    a diagram of callouts in the three styles, upright and turned
//                     (ObjectToMemory)
//   plans.block       a diagram of floor plans: walls, corners, every door kind and windows,
//                     a turned plan and labels (ObjectToMemory)
//   markings.block    a diagram of free stripes of every pattern kind along lines, an arc and a
//                     shifted chain, and parking rows of the three styles (ObjectToMemory)
//   symbollines.block a diagram of symbol lines: a fence with its fill band, a guard rail with
//                     shadow lines and shape posts, a dimension symbol and a measuring tape
//                     (ObjectToMemory)
//   symbols.block     a diagram of placed symbols (turned and labelled on a side, upright,
//                     a vehicle labelled in its place), a camera and an arrow link and a lasso
//                     (ObjectToMemory)
//   artic.block       a diagram of articulated symbols: a posed figure and a callout
//                     (ObjectToMemory)
//   streets.block     a diagram of streets: lanes, shoulders, dividers, surfaces, names, curved
//                     profiles and an intersection area (ObjectToMemory)
//   streets.qtv       a case holding that diagram
//   junctions.block   a diagram of a cross and a T junction with their curb returns
//                     (ObjectToMemory)
//   surfaces.block    a diagram of cross, T and offset junctions of paved, gravel and dirt
//                     streets without curb returns (ObjectToMemory)
//   countertops.block a diagram of counter tops: an L, a U and a straight counter with round
//                     and angled corners (ObjectToMemory)
//   symbol.qtv        a case holding a symbol drawing ("Symbol" and "Thumbnail")
//   template.qtv      a diagram template whose header text describes it ("Template" with
//                     "Group", "Label", "Description" and "KeywordList"), written here
//   template-saved.qtv the same template saved by the case document (its header then holds
//                     the short "template" element)
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "document/DocHdr.h"
#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "document/ProductInfo.h"
#include "foundation/GlobalBlock.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/Archive.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/scale/Scale.h"
#include "support/TextCodes.h"
#include "model/shape/CfWrap.h"
#include "model/shape/Shape.h"
#include "plotvane/support/SceneDrawings.h"
#include "shapes/ShapeClasses.h"

namespace fs = std::filesystem;

namespace {

// Non-ASCII on purpose: a character outside the basic plane travels as a surrogate pair.
const std::wstring kStoredSvg =
    L"<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 640 480\">"
    L"<g trv-agent=\"layer\"><text x=\"10\" y=\"20\">Stra\u00dfe \u20ac \U0001F697</text>"
    L"<rect x=\"1\" y=\"2\" width=\"30\" height=\"40\"/></g></svg>";
const std::wstring kSvgFile =
    L"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"50\">"
    L"<circle cx=\"25\" cy=\"25\" r=\"20\"/></svg>";

[[noreturn]] void Die(const std::string& what) {
  std::fprintf(stderr, "plotvane_fixtures: %s\n", what.c_str());
  std::exit(1);
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) Die("cannot write " + path.string());
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) Die("cannot read " + path.string());
  return bytes;
}

std::string Folded(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); i += 76) out += text.substr(i, 76) + "\r\n";
  return out;
}

// A diagram scene with a symbols layer holding one rectangle, with or without stored SVG.
std::unique_ptr<kDrawing> Diagram(const std::wstring& name, const std::wstring& svg) {
  auto scene =
      std::make_unique<kDrawing>(name, kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762));
  scene->SetPropertyInt(kDrawing::kPropSceneKind, 3);
  kLayer* layer = scene->AddLayer(L"Symbols");
  static_cast<void>(layer->AddShape(std::make_unique<kCfWrap>(SPoint{100, 200}, 300, 150), 0));
  if (!svg.empty()) {
    kParentResources resources;
    scene->SetSvgText(resources, svg);
  }
  return scene;
}

std::unique_ptr<kDrawing> FormScene() {
  auto scene = std::make_unique<kDrawing>(L"Report", kScale());
  scene->SetPropertyInt(kDrawing::kPropSceneKind, 1);
  scene->AddLayer(L"Form Entry");
  return scene;
}

// A case document holding the scenes.
std::unique_ptr<CDravelinDoc> Case(std::vector<std::unique_ptr<kDrawing>> scenes) {
  auto doc = std::make_unique<CDravelinDoc>();
  doc->m_bAutoDelete = false;
  for (auto& scene : scenes) static_cast<void>(doc->GetWorkbook()->AppendScene(std::move(scene)));
  return doc;
}

// The document as a case file: a compound file whose "Contents" holds the document archive.
void WriteCaseFile(CDravelinDoc& doc, const fs::path& path) {
  constexpr std::uint32_t kMode = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;
  std::unique_ptr<fw::Storage> root;
  std::wstring error;
  if (fw::Storage::Create(fw::FromPosixPath(path), kMode, root) != fw::kStgOk) {
    Die("cannot create " + path.string());
  }
  if (!CDravelinDoc::StoreWorkbookToContents(doc, *root, error) || root->Commit() != fw::kStgOk) {
    Die("cannot write " + path.string() + ": " + fw::WideToUtf8(error));
  }
}

// A case file whose "Contents" holds a document archive with this header text: the header, the
// workbook and an empty property section.
void WriteCaseFileWithHeaderText(const kWrkBk& workbook, const std::wstring& text,
                                 const fs::path& path) {
  fw::MemoryArchiveStream contents;
  {
    fw::Archive archive(contents, fw::Archive::Mode::kStore);
    product::Header(product::CapabilityMask(), text).Write(archive);
    archive.WriteObject(&workbook);
    archive << std::uint8_t{0} << std::uint8_t{0};
    archive.Close();
  }
  constexpr std::uint32_t kMode = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;
  std::unique_ptr<fw::Storage> root;
  std::unique_ptr<fw::Stream> stream;
  const std::vector<std::uint8_t>& bytes = contents.Data();
  if (fw::Storage::Create(fw::FromPosixPath(path), kMode, root) != fw::kStgOk ||
      root->CreateStream(L"Contents", kMode, stream) != fw::kStgOk ||
      stream->WriteBytes(bytes.data(), bytes.size()) != fw::kStgOk) {
    Die("cannot write " + path.string());
  }
  stream.reset();
  if (root->Commit() != fw::kStgOk) Die("cannot write " + path.string());
}

std::string Block(const GlobalBlock* block) {
  if (block == nullptr) Die("a shape could not be written to memory");
  return std::string(block->begin(), block->end());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) Die("usage: plotvane_fixtures <folder>");
  const fs::path folder = fs::absolute(argv[1]);
  fs::create_directories(folder);
  RegisterModelClasses();
  RegisterShapeClasses();

  std::vector<std::unique_ptr<kDrawing>> scenes;
  scenes.push_back(Diagram(L"Diagram 1", kStoredSvg));
  const std::unique_ptr<CDravelinDoc> stored = Case(std::move(scenes));
  WriteCaseFile(*stored, folder / "case.qtv");
  const std::string caseBytes = ReadBytes(folder / "case.qtv");
  WriteBytes(folder / "case.txt", caseBytes);
  WriteBytes(folder / "case.svg", caseBytes);
  const std::string caseText = test::Base64(caseBytes);
  WriteBytes(folder / "case.b64", caseText);
  WriteBytes(folder / "case-folded.b64", Folded(caseText));
  WriteBytes(folder / "case-uri.txt", "DATA:image/x;base64," + caseText);
  if (!stored->StoreToArchiveFile(fw::FromPosixPath(folder / "archive.pvd"))) {
    Die("cannot write the single-file archive");
  }
  WriteBytes(folder / "archive.pairs", test::LetterPairs(ReadBytes(folder / "archive.pvd")));
  WriteBytes(folder / "stored.svg", fw::WideToUtf8(kStoredSvg));
  WriteBytes(folder / "drawing.svg", fw::WideToUtf8(kSvgFile));

  const auto* diagram =
      dynamic_cast<const kDrawing*>(stored->GetWorkbook()->Scenes().Members().front().get());
  if (diagram == nullptr) Die("the case has no diagram");
  WriteBytes(folder / "drawing.block", Block(kShape::ObjectToMemory(*diagram).get()));
  const kCfWrap rect(SPoint{0, 0}, 40, 20);
  WriteBytes(folder / "rect.block", Block(kShape::ObjectToMemory(rect).get()));
  fw::MemoryArchiveStream workbookRecord;
  {
    kWrkBk workbook;
    fw::Archive archive(workbookRecord, fw::Archive::Mode::kStore);
    archive.WriteObject(&workbook);
    archive.Close();
  }
  const std::vector<std::uint8_t>& record = workbookRecord.Data();
  WriteBytes(folder / "workbook.block", std::string(record.begin(), record.end()));

  scenes.clear();
  scenes.push_back(Diagram(L"Diagram 1", L""));
  WriteCaseFile(*Case(std::move(scenes)), folder / "plain.qtv");
  WriteCaseFile(*Case({}), folder / "empty.qtv");
  WriteBytes(folder / "empty.b64", test::Base64(ReadBytes(folder / "empty.qtv")));
  scenes.clear();
  scenes.push_back(FormScene());
  WriteCaseFile(*Case(std::move(scenes)), folder / "forms.qtv");
  WriteBytes(folder / "forms.b64", test::Base64(ReadBytes(folder / "forms.qtv")));

  scenes.clear();
  scenes.push_back(test::SceneDiagram());
  WriteBytes(folder / "scene.block", Block(kShape::ObjectToMemory(*scenes.front()).get()));
  WriteCaseFile(*Case(std::move(scenes)), folder / "scene.qtv");
  WriteBytes(folder / "scene.b64", test::Base64(ReadBytes(folder / "scene.qtv")));
  scenes.clear();
  scenes.push_back(FormScene());
  scenes.push_back(test::SceneDiagram());
  {
    const std::unique_ptr<CDravelinDoc> legacyCase = Case(std::move(scenes));
    legacyCase->SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeCase);
    WriteCaseFile(*legacyCase, folder / "legacy-case.qtv");
  }
  WriteBytes(folder / "lines.block", Block(kShape::ObjectToMemory(*test::LinesDiagram()).get()));
  WriteBytes(folder / "offsets.block",
             Block(kShape::ObjectToMemory(*test::OffsetLinesDiagram()).get()));
  WriteBytes(folder / "callouts.block",
             Block(kShape::ObjectToMemory(*test::CalloutsDiagram()).get()));
  WriteBytes(folder / "plans.block", Block(kShape::ObjectToMemory(*test::PlansDiagram()).get()));
  WriteBytes(folder / "markings.block",
             Block(kShape::ObjectToMemory(*test::MarkingsDiagram()).get()));
  WriteBytes(folder / "symbollines.block",
             Block(kShape::ObjectToMemory(*test::SymbolLinesDiagram()).get()));
  WriteBytes(folder / "symbols.block",
             Block(kShape::ObjectToMemory(*test::SymbolsDiagram()).get()));
  // Articulated symbols.
  WriteBytes(folder / "artic.block", Block(kShape::ObjectToMemory(*test::ArticDiagram()).get()));
  WriteBytes(folder / "streets.block",
             Block(kShape::ObjectToMemory(*test::StreetsDiagram()).get()));
  WriteBytes(folder / "junctions.block",
             Block(kShape::ObjectToMemory(*test::JunctionsDiagram()).get()));
  WriteBytes(folder / "surfaces.block",
             Block(kShape::ObjectToMemory(*test::SurfaceJunctionsDiagram()).get()));
  // Counter tops.
  WriteBytes(folder / "countertops.block",
             Block(kShape::ObjectToMemory(*test::CounterTopsDiagram()).get()));
  scenes.clear();
  scenes.push_back(test::StreetsDiagram());
  WriteCaseFile(*Case(std::move(scenes)), folder / "streets.qtv");
  scenes.clear();
  scenes.push_back(test::SymbolDrawing());
  WriteCaseFile(*Case(std::move(scenes)), folder / "symbol.qtv");
  {
    kWrkBk workbook;
    static_cast<void>(workbook.AppendScene(test::TemplateDiagram()));
    WriteCaseFileWithHeaderText(workbook, test::TemplateDescription(), folder / "template.qtv");
  }
  scenes.clear();
  scenes.push_back(test::TemplateDiagram());
  const std::unique_ptr<CDravelinDoc> templ = Case(std::move(scenes));
  templ->SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeDiagramTemplate);
  templ->SetTemplateMetadata(test::TemplateDescription());
  WriteCaseFile(*templ, folder / "template-saved.qtv");
  return 0;
}
