// What the diagram editor road needs beside embrix: a case whose form page shows two SVG
// diagrams through diagram views, and the SVG texts of a saved case's diagrams.
//
// Usage: diagram_case <folder> write <case>    writes the case: the diagram "Site" (first, so
//                                              the case opens on it), the form page "Incident"
//                                              whose "Form Entry" layer shows "Site" and
//                                              "Overview", and "Overview", a legacy drawing
//                                              (layers, no SVG text)
//                                              (the formset "Basic Diagram.tvfs" of
//                                              <folder>/Forms is its master)
//        diagram_case <folder> markers <case>  writes the case of a letter form page "Report"
//                                              whose diagram view (6 x 4 inches, its top left
//                                              1.25 inches from the page's left and 2 from its
//                                              top) shows "Site", a diagram of 6 x 4 units with
//                                              two attachment markers: "photo-1" labelled 1 at
//                                              (1.5, 1.5) and "photo-2" labelled 2 at
//                                              (4.5, 2.5), each a blue square of 1 unit (y up)
//        diagram_case <folder> svgs <case>     writes each diagram's SVG text to
//                                              <folder>/scene-<n>.svg (n: its place in the
//                                              workbook from 1) and prints "scene-<n> diagram
//                                              ok" or "scene-<n> not a diagram: why"
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "../support/HeadlessDocuments.h"
#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "forms/FormClasses.h"
#include "forms/items/fiDrView.h"
#include "foundation/XmlUtil.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/geom/Rect.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSiteKind = 3;
constexpr int kFormKind = 1;

[[noreturn]] void Die(const std::string& what) {
  std::fprintf(stderr, "diagram_case: %s\n", what.c_str());
  std::exit(1);
}

std::unique_ptr<kDrawing> Scene(const std::wstring& name, int kind) {
  auto scene =
      std::make_unique<kDrawing>(name, kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
  scene->SetPropertyInt(kWrkBk::kPropSceneType, kind);
  return scene;
}

void Write(const fs::path& path) {
  auto workbook = std::make_unique<kWrkBk>();
  workbook->AppendScene(Scene(L"Site", kSiteKind));
  auto form = Scene(L"Incident", kFormKind);
  kLayer* entry = form->AddLayer(L"Form Entry");
  for (const wchar_t* shown : {L"Site", L"Overview"}) {
    auto view = std::make_unique<fiDrView>();
    view->SetProperty(kWrkBk::kPropLinkScene, shown);
    entry->AddShape(std::move(view), 0);
  }
  workbook->AppendScene(std::move(form));
  // Overview is a legacy drawing: a layer with a box and no SVG text, converted on open.
  auto overview = Scene(L"Overview", kSiteKind);
  overview->AddLayer(L"Layer 1")->AddShape(std::make_unique<kCfWrap>(SPoint(0, 0), 60, 40), 0);
  workbook->AppendScene(std::move(overview));
  CDravelinDoc doc(std::move(workbook));
  doc.m_bAutoDelete = false;
  doc.SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeCase);
  doc.SetTitle(L"Diagrams");
  // The program's own formset (its copy in <folder>/Forms).
  doc.SetProperty(docprop::kFsMasterFile, L"Basic Diagram.tvfs");
  // Diagrams as the editor page writes them: one layer holding one figure.
  const auto diagram = [](const std::wstring& figure) {
    return LR"(<svg diagramVersion="11" xmlns="http://www.w3.org/2000/svg" )"
           LR"(viewBox="0 -300 400 300" overflow="hidden"><g>)"
           LR"svg(<g data-dojo-attach-point="viewport" transform="matrix(1 0 0 -1 0 0)" )svg"
           LR"(stroke="#000000" fill="transparent" stroke-width="0"><metadata nversion="1"/>)"
           LR"(<g trv-agent="layer"><metadata nversion="2" slayer="base" sstrokePattern="solid"/>)"
           LR"(<g trv-agent="cluster" stroke-width="0.5" stroke="#000000" fill="#8888CC">)"
           LR"(<metadata nversion="1" stextHorizontalAlign="center" stextVerticalAlign="middle" )"
           LR"(bautoNumber="false" sstrokePattern="solid"/>)" +
           figure + L"</g></g></g></g></svg>";
  };
  const struct {
    const wchar_t* scene;
    std::wstring svg;
  } diagrams[] = {
      {L"Site", diagram(LR"(<rect trv-role="core" x="20px" y="200px" width="120px" )"
                        LR"(height="60px" rx="0.1px" ry="0.1px"/>)")},
  };
  for (const auto& d : diagrams) {
    kParentResources resources;
    resources.document = &doc;
    resources.workbook = doc.GetWorkbook();
    resources.drawing = doc.GetWorkbook()->FindSceneByName(d.scene);
    resources.drawing->SetSvgText(resources, d.svg);
  }
  std::wstring error;
  if (!doc.PreparePendingFile(error)) Die("no pending file: " + fw::WideToUtf8(error));
  if (!doc.OnSaveDocument(fw::FromPosixPath(path)))
    Die("cannot write " + path.string() + ": " + fw::WideToUtf8(doc.m_strLastError));
  doc.OnCloseDocument();
}

// An attachment marker of the diagram editor: a blue square of 1 unit about the point, its
// label a text group.
std::wstring Marker(const std::wstring& id, const std::wstring& x, const std::wstring& y,
                    const std::wstring& label) {
  std::wstring text =
      LR"svg(<g trv-agent="imageAttachment" stroke-width="0.01">)svg"
      LR"svg(<metadata nversion="1" sattachmentId="@ID" ntxtPosition="0"/>)svg"
      LR"svg(<g trv-role="core" trv-agent="articulatingCore" stroke-width="0" fill="transparent" )svg"
      LR"svg(transform="matrix(1,0,0,1,@X,@Y)"><rect x="-0.5px" y="-0.5px" width="1px" )svg"
      LR"svg(height="1px"/></g><g trv-role="content" trv-agent="articulatingContent">)svg"
      LR"svg(<g trv-agent="articulatingNode" trv-key="1" transform="matrix(1,0,0,1,@X,@Y)">)svg"
      LR"svg(<g trv-role="core"><rect x="-0.5px" y="-0.5px" width="1px" height="1px" )svg"
      LR"svg(fill="#0000ff"/></g></g></g><g trv-agent="text" trv-role="text">)svg"
      LR"svg(<text x="@X" y="-@Y" transform="scale(1,-1)" font-size="0.3px">@LABEL</text>)svg"
      LR"svg(</g></g>)svg";
  for (const auto& [key, value] : {std::pair{L"@ID", id}, std::pair{L"@X", x}, std::pair{L"@Y", y},
                                   std::pair{L"@LABEL", label}}) {
    const std::wstring_view name(key);
    for (std::size_t at = text.find(name); at != std::wstring::npos; at = text.find(name, at)) {
      text.replace(at, name.size(), value);
      at += value.size();
    }
  }
  return text;
}

void WriteMarkers(const fs::path& path) {
  auto workbook = std::make_unique<kWrkBk>();
  auto form = std::make_unique<kDrawing>(L"Report",
                                         kScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 1000));
  form->SetPropertyInt(kWrkBk::kPropSceneType, kFormKind);
  // The letter page's frame gives the page its extent.
  form->AddLayer(L"Form Lines")
      ->AddShape(std::make_unique<kCfWrap>(SPoint(4250, -5500), 8500, 11000), 0);
  auto view = std::make_unique<fiDrView>(kRect(SPoint(4250, -4000), 5998, 3998, 0.0), L"Diagram");
  view->SetProperty(kWrkBk::kPropLinkScene, L"Site");
  form->AddLayer(L"Form Entry")->AddShape(std::move(view), 0);
  workbook->AppendScene(std::move(form));
  workbook->AppendScene(Scene(L"Site", kSiteKind));
  CDravelinDoc doc(std::move(workbook));
  doc.m_bAutoDelete = false;
  doc.SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeCase);
  doc.SetTitle(L"Markers");
  doc.SetProperty(docprop::kFsMasterFile, L"Basic Diagram.tvfs");
  const std::wstring svg =
      LR"(<svg diagramVersion="11" xmlns="http://www.w3.org/2000/svg" )"
      LR"(xmlns:xlink="http://www.w3.org/1999/xlink" viewBox="0 -4 6 4" overflow="hidden">)"
      LR"(<metadata nversion="1"/><g><g data-dojo-attach-point="viewport" )"
      LR"svg(transform="matrix(1 0 0 -1 0 0)" stroke="#000000" fill="transparent" )svg"
      LR"(stroke-width="0"><metadata nversion="1"/><g trv-agent="layer">)"
      LR"(<metadata nversion="2" slayer="symbols" sstrokePattern="solid"/>)" +
      Marker(L"photo-1", L"1.5", L"1.5", L"1") + Marker(L"photo-2", L"4.5", L"2.5", L"2") +
      L"</g></g></g></svg>";
  kParentResources resources;
  resources.document = &doc;
  resources.workbook = doc.GetWorkbook();
  resources.drawing = doc.GetWorkbook()->FindSceneByName(L"Site");
  resources.drawing->SetSvgText(resources, svg);
  std::wstring error;
  if (!doc.PreparePendingFile(error)) Die("no pending file: " + fw::WideToUtf8(error));
  if (!doc.OnSaveDocument(fw::FromPosixPath(path)))
    Die("cannot write " + path.string() + ": " + fw::WideToUtf8(doc.m_strLastError));
  doc.OnCloseDocument();
}

void Svgs(const fs::path& folder, const fs::path& path) {
  CDravelinDoc doc;
  doc.m_bAutoDelete = false;
  if (!doc.OnOpenDocument(fw::FromPosixPath(path)))
    Die("cannot open " + path.string() + ": " + fw::WideToUtf8(doc.m_strLastError));
  kWrkBk* workbook = doc.Workbook();
  if (workbook == nullptr) Die("the case has no workbook");
  int index = 0;
  for (const auto& member : workbook->Scenes().Members()) {
    const auto* scene = dynamic_cast<const kDrawing*>(member.get());
    ++index;
    if (scene == nullptr || scene->Qry_SvgText().empty()) continue;
    const std::string name = "scene-" + std::to_string(index);
    const fs::path out = folder / (name + ".svg");
    std::ofstream(out, std::ios::binary) << fw::WideToUtf8(scene->Qry_SvgText());
    std::wstring error;
    if (XmlUtil::IsXmlSVGDiagram(fw::FromPosixPath(out), error))
      std::printf("%s diagram ok\n", name.c_str());
    else
      std::printf("%s not a diagram: %s\n", name.c_str(), fw::WideToUtf8(error).c_str());
  }
  doc.OnCloseDocument();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) Die("usage: diagram_case <folder> write|markers|svgs <case>");
  const fs::path folder = fs::absolute(argv[1]);
  const std::string step = argv[2];
  const fs::path path = fs::absolute(argv[3]);
  fs::create_directories(folder);
  if (!fs::exists(folder / "app.ini")) std::ofstream(folder / "app.ini") << "";
  test::HeadlessDocuments documents(folder, folder / "data");
  if (!documents.ResourcesLoaded()) Die("no locale resource library");
  RegisterFormClasses();
  documents.InstallFormsets();
  CDravelinDoc::InstallModelHooks();
  if (step == "write") {
    Write(path);
  } else if (step == "markers") {
    WriteMarkers(path);
  } else if (step == "svgs") {
    Svgs(folder, path);
  } else {
    Die("unknown step " + step);
  }
  return 0;
}
