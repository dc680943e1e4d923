// The cases the XML export road runs embrix on, written by the program's own document code.
//
// Usage: xml_case <folder> write <case>    a Basic Diagram case (its formset from
//                                          <folder>/Forms) with the form "Incident" (items at
//                                          XML paths, a FormGuid item from FormGuidXml and a
//                                          temporary item from TempFormItems, a diagram view
//                                          of "Diagram"), two photos (<folder>/photo-1.jpg of
//                                          3000 x 2000 and <folder>/photo-2.jpg of 400 x 300)
//                                          with "Image Metadata" forms, and <folder>/report.pdf
//                                          with an "Attachment Metadata" form; the form
//                                          "Vehicles" holds two levels of dynamic rows
//                                          (vehicles and their occupants) and "Crew" is a
//                                          row-region page (a header, three rows, the second
//                                          empty, with row buttons, and a footer)
//        xml_case <folder> pair <case> <formset>
//                                          the "write" case with its pages in form groups of their
//                                          own (scene numbers 2 to 4), and beside it the formset
//                                          <folder>/Forms/<formset>: Basic Diagram with those
//                                          pages added empty, its own XML root "FIRE"
//        xml_case <folder> describe <case> the case as the program loads it, one line a fact:
//                                          its GUID, "history 5" with an edit-history entry of
//                                          action 5, the latent data, every form page's values
//                                          ("<form>/<saved name>=<value>"), every attachment's
//                                          GUID and file
//        xml_case <folder> noroot <case>   a Scene Report case: its formset names no XML root
//        xml_case <folder> savexml <case> <xml>
//                                          opens the case, marks it modified and saves it to
//                                          <xml>; prints "saved modified" or "saved unmodified",
//                                          or "not saved: why"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "../forms/RowPageBuilder.h"
#include "../support/HeadlessDocuments.h"
#include "document/DocLoaders.h"
#include "document/DocProperties.h"
#include "model/drawing/FormItemServices.h"
#include "document/DravelinDoc.h"
#include "forms/FormClasses.h"
#include "forms/FormsInstall.h"
#include "forms/items/fiDrView.h"
#include "forms/items/fiText.h"
#include "foundation/ISImageEx.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "model/geom/Rect.h"
#include "model/scale/Scale.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint16_t kPropXmlPath = 1101;
constexpr std::uint16_t kPropFormGuidXml = 1022;
constexpr std::uint16_t kPropTempFormItems = 504;

[[noreturn]] void Die(const std::string& what) {
  std::fprintf(stderr, "xml_case: %s\n", what.c_str());
  std::exit(1);
}

void AddText(kLayer& layer, int& x, const std::wstring& name, const std::wstring& path,
             const std::wstring& value) {
  auto item = std::make_unique<fiText>(kRect(SPoint(x, -500), 1000, 300, 0.0), name);
  x += 1100;
  item->SetProperty(kPropXmlPath, path);
  item->SetItemText(value);
  layer.AddShape(std::move(item), 0);
}

std::unique_ptr<kDrawing> Form(const std::wstring& name) {
  auto form =
      std::make_unique<kDrawing>(name, kScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 1000));
  form->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
  form->AddLayer(L"Form Lines");
  form->AddLayer(L"Form Entry");
  return form;
}

void Jpeg(const fs::path& path, int width, int height, int shade) {
  CISImageEx image;
  if (image.Allocate(width, height, 24) != 0) Die("no image");
  for (int y = 0; y < height; ++y) {
    std::memset(image.GetBits() + static_cast<std::size_t>(y) * image.GetRowStride(),
                shade + (y * 64) / height, image.GetRowStride());
  }
  if (image.SaveToFile(fw::FromPosixPath(path), CISImageEx::kKindJpeg) != 0) Die("no JPEG");
}

// Attaches the file and gives its attachment workbook a metadata form of two items.
void Attach(CDravelinDoc& doc, const fs::path& file, const std::wstring& form,
            const std::wstring& caption) {
  std::wstring guid;
  if (!doc.Attachments_AddSingleItem(fw::FromPosixPath(file), guid, -1, false) || guid.empty())
    Die("cannot attach " + file.string());
  kWrkBk* attachment = nullptr;
  if (!doc.Attachments().FindByProperty(kWrkBk::kPropGuid, guid, attachment))
    Die("attachment not found");
  auto metadata = Form(form);
  kLayer* entry = metadata->FindLayerByName(L"Form Entry");
  int x = 500;
  AddText(*entry, x, L"Caption", L"Caption", caption);
  AddText(*entry, x, L"Officer", L"/Taken/By", L"J. Smith");
  attachment->AppendScene(std::move(metadata));
}

// Vehicles with their occupants as dynamic rows; the second vehicle is empty.
std::unique_ptr<kDrawing> VehiclesForm() {
  auto page = Form(L"Vehicles");
  page->ClearLayers();
  page->SetProperty(kWrkBk::kPropNameInFormset, L"Vehicles");
  page->SetProperty(kPropXmlPath, L"/CASE/Vehicles/");
  test::RowPageBuilder b(*page);
  b.Row(L"Header", L"1", L"1", 0, 5000, 100);
  b.Add<fiText>(L"Count", L"2")->SetProperty(formItem::kPropSavedXmlPath, L"Count");
  test::AddVehicleRows(b, {{{L"Ann", L"Bob"}, L"AB-1"}, {{L""}, L""}, {{L"Cy"}, L"CD-2"}}, 4900,
                       false);
  return page;
}

// A row-region page: a header, three rows (the second empty) with row buttons, a footer.
std::unique_ptr<kDrawing> CrewForm() {
  auto page = Form(L"Crew");
  page->ClearLayers();
  test::BuildBandedPage(*page, {L"Smith", L"", L"Jones"}, true, L"Name", false);
  return page;
}

// The three pages of the fire case, each in a form group of its own.
void GroupPages(kWrkBk& workbook) {
  int scene = 1;
  for (const wchar_t* name : {L"Incident", L"Vehicles", L"Crew"}) {
    kDrawing* page = workbook.FindSceneByName(name);
    if (page == nullptr) Die("no page");
    page->SetProperty(kDrawing::kPropFormGroupName, name);
    page->SetProperty(kWrkBk::kPropNameInFormset, name);
    page->SetProperty(kDrawing::kPropFormGroupId, std::to_wstring(++scene));
  }
}

void Write(const fs::path& folder, const fs::path& path, bool grouped = false);

void WritePair(const fs::path& folder, const fs::path& path, const std::wstring& formset) {
  Write(folder, path, true);
  std::wstring error;
  std::unique_ptr<CDravelinDoc> master =
      LoadFormsetFromFile(fw::FromPosixPath(folder / "Forms" / "Basic Diagram.tvfs"), error, 0);
  std::unique_ptr<CDravelinDoc> filled = LoadDrawingDocFromFile(fw::FromPosixPath(path), false);
  if (!master || !filled) Die("cannot load the formset or the case");
  for (const wchar_t* name : {L"Incident", L"Vehicles", L"Crew"}) {
    std::unique_ptr<kDrawing> page = filled->GetWorkbook()->DetachSceneByName(name);
    if (!page) Die("no page");
    for (const auto& member : page->FindLayerByName(L"Form Entry")->Manager().Members()) {
      form_items::ClearValue(*member);
    }
    page->SetName(name);
    master->GetWorkbook()->AppendScene(std::move(page));
  }
  master->SetProperty(docprop::kFsMasterFile, formset);
  master->SetProperty(docprop::kFsXmlRoot, L"FIRE");
  std::unique_ptr<fw::Storage> root;
  constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;
  if (fw::Storage::Create(fw::FromPosixPath(folder / "Forms" / formset), kCreate, root) !=
          fw::kStgOk ||
      !CDravelinDoc::StoreWorkbookToContents(*master, *root, error) ||
      root->Commit() != fw::kStgOk) {
    Die("cannot write the formset: " + fw::WideToUtf8(error));
  }
}

void Describe(const fs::path& path) {
  std::unique_ptr<CDravelinDoc> doc = LoadDrawingDocFromFile(fw::FromPosixPath(path), false);
  if (!doc) Die("cannot load " + path.string());
  std::printf("guid %s\n", fw::WideToUtf8(doc->GetProperty(docprop::kDocDravelinId)).c_str());
  for (const CEditHistoryEntry& entry : doc->History()) {
    if (entry.action == CEditHistoryEntry::kFromCaseXml) std::printf("history 5\n");
  }
  std::wstring latent = doc->GetProperty(docprop::kDocTextLatentDataXml);
  std::erase(latent, L'\n');
  std::erase(latent, L'\r');
  std::printf("latent %s\n", fw::WideToUtf8(latent).c_str());
  for (kDrawing* page : doc->GetWorkbook()->Qry_FormScenes()) {
    const std::wstring form = page->Qry_Property(kWrkBk::kPropNameInFormset);
    kLayer* entry = page->FindLayerByName(L"Form Entry");
    if (entry == nullptr) continue;
    for (const auto& member : entry->Manager().Members()) {
      const std::wstring value = form_items::GetValue(*member, nullptr);
      if (value.empty()) continue;
      // The saved name: current names are qualified by their rows once loaded; row numbers
      // go, since an empty row is not written while rows may be added.
      std::wstring name = member->Qry_Property(form_items::kPropSavedName);
      if (name.empty()) name = member->Qry_Property(kShape::kPropName);
      name = name.substr(0, name.find(L'['));
      std::printf("%s/%s=%s\n", fw::WideToUtf8(form).c_str(), fw::WideToUtf8(name).c_str(),
                  fw::WideToUtf8(value).c_str());
    }
  }
  for (int n = 0; n < doc->Attachments().Count(); ++n) {
    kWrkBk* attachment = doc->Attachments().At(n);
    std::printf("attachment %s %s\n",
                fw::WideToUtf8(attachment->Qry_Property(kWrkBk::kPropGuid)).c_str(),
                fw::WideToUtf8(attachment->Qry_Property(kWrkBk::kPropFile)).c_str());
  }
}

void Write(const fs::path& folder, const fs::path& path, bool grouped) {
  CDravelinDoc doc;
  doc.m_bAutoDelete = false;
  if (!doc.InitDravelinDocWithFormset(L"Basic Diagram.tvfs")) Die("no Basic Diagram formset");
  doc.SetTitle(L"Fire 12");
  std::wstring error;
  if (doc.PendingStorage() == nullptr && !doc.PreparePendingFile(error))
    Die("no pending file: " + fw::WideToUtf8(error));
  auto incident = Form(L"Incident");
  incident->SetProperty(kPropFormGuidXml, L"/CASE/Incident/FormGuid");
  incident->SetProperty(kPropTempFormItems,
                        L"<Items><Item Name=\"Units\"><Property ID=\"XmlPath\">/CASE/Incident/"
                        L"Units</Property><Property ID=\"Formula\">=add(2,3)</Property></Item>"
                        L"</Items>");
  kLayer* entry = incident->FindLayerByName(L"Form Entry");
  int x = 500;
  AddText(*entry, x, L"Number", L"/CASE/Incident/Number", L"F-12");
  AddText(*entry, x, L"Street", L"/CASE/Incident/Address/Street", L"Main St & 5th");
  AddText(*entry, x, L"City", L"/CASE/Incident/Address/City", L"Springfield");
  auto view = std::make_unique<fiDrView>(kRect(SPoint(4250, -4000), 6000, 4000, 0.0), L"Site");
  view->SetProperty(kWrkBk::kPropLinkScene, L"Diagram");
  view->SetProperty(kPropXmlPath, L"/CASE/Views/Site");
  entry->AddShape(std::move(view), 0);
  doc.GetWorkbook()->AppendScene(std::move(incident));
  doc.GetWorkbook()->AppendScene(VehiclesForm());
  doc.GetWorkbook()->AppendScene(CrewForm());

  Jpeg(folder / "photo-1.jpg", 3000, 2000, 90);
  Jpeg(folder / "photo-2.jpg", 400, 300, 150);
  std::ofstream(folder / "report.pdf", std::ios::binary)
      << "%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n";
  if (grouped) GroupPages(*doc.GetWorkbook());
  Attach(doc, folder / "photo-1.jpg", L"Image Metadata", L"North wall");
  Attach(doc, folder / "photo-2.jpg", L"Image Metadata", L"Door");
  Attach(doc, folder / "report.pdf", L"Attachment Metadata", L"Lab report");
  if (!doc.OnSaveDocument(fw::FromPosixPath(path)))
    Die("cannot write " + path.string() + ": " + fw::WideToUtf8(doc.m_strLastError));
  doc.OnCloseDocument();
}

void WriteWithoutRoot(const fs::path& path) {
  CDravelinDoc doc;
  doc.m_bAutoDelete = false;
  if (!doc.InitDravelinDocWithFormset(L"Scene Report.tvfs")) Die("no Scene Report formset");
  std::wstring error;
  if (doc.PendingStorage() == nullptr && !doc.PreparePendingFile(error))
    Die("no pending file: " + fw::WideToUtf8(error));
  if (!doc.OnSaveDocument(fw::FromPosixPath(path)))
    Die("cannot write " + path.string() + ": " + fw::WideToUtf8(doc.m_strLastError));
  doc.OnCloseDocument();
}

void SaveXml(const fs::path& path, const fs::path& xml) {
  CDravelinDoc doc;
  doc.m_bAutoDelete = false;
  if (!doc.OnOpenDocument(fw::FromPosixPath(path)))
    Die("cannot open " + path.string() + ": " + fw::WideToUtf8(doc.m_strLastError));
  doc.SetModifiedFlag(true);
  if (doc.OnSaveDocument(fw::FromPosixPath(xml))) {
    std::printf("saved %s\n", doc.IsModified() ? "modified" : "unmodified");
  } else {
    std::printf("not saved: %s\n", fw::WideToUtf8(doc.m_strLastError).c_str());
  }
  doc.OnCloseDocument();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5)
    Die("usage: xml_case <folder> write|pair|describe|noroot|savexml <case> [xml|formset]");
  const fs::path folder = fs::absolute(argv[1]);
  const std::string step = argv[2];
  const fs::path path = fs::absolute(argv[3]);
  fs::create_directories(folder);
  if (!fs::exists(folder / "app.ini")) std::ofstream(folder / "app.ini") << "";
  test::HeadlessDocuments documents(folder, folder / "data");
  if (!documents.ResourcesLoaded()) Die("no locale resource library");
  RegisterFormClasses();
  InstallFormItems();
  documents.InstallFormsets();
  CDravelinDoc::InstallModelHooks();
  if (step == "write") {
    Write(folder, path);
  } else if (step == "pair" && argc == 5) {
    WritePair(folder, path, fw::Utf8ToWide(argv[4]));
  } else if (step == "describe") {
    Describe(path);
  } else if (step == "noroot") {
    WriteWithoutRoot(path);
  } else if (step == "savexml" && argc == 5) {
    SaveXml(path, fs::absolute(argv[4]));
  } else {
    Die("unknown step " + step);
  }
  return 0;
}
