// The formsets the program folder ships.
#include "app/ProgramFormsets.h"

#include <fstream>
#include <memory>

#include "app/AttachmentMetadataForms.h"
#include "app/FormPageLayout.h"
#include "app/SceneReportForm.h"
#include "app/SupplementalPrintForms.h"
#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "forms/items/fiDrView.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/geom/Rect.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"

namespace app {
namespace {

constexpr int kMasterKind = 3;
constexpr int kSiteDiagramKind = 3;
constexpr int kDiagramKind = 4;
constexpr int kSketchKind = 9;
constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;
constexpr wchar_t kDiagramPageGroup[] = L"Diagram Page";
constexpr wchar_t kBasicDiagramCustomSettings[] =
    L"<settings><setting name=\"PptTemplateFolder\">&amp;PgmFldr\\PptTemplates</setting>"
    L"</settings>";

std::unique_ptr<kDrawing> Scene(const std::wstring& name, int kind,
                                const std::wstring& group = {}) {
  auto scene =
      std::make_unique<kDrawing>(name, kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
  scene->SetPropertyInt(kDrawing::kPropSceneKind, kind);
  if (!group.empty()) scene->SetProperty(kDrawing::kPropFormGroupName, group);
  return scene;
}

void Describe(CDravelinDoc& formset, const std::wstring& file, const std::wstring& description,
              const std::wstring& group) {
  formset.SetProperty(docprop::kFsMasterFile, file);
  formset.SetProperty(docprop::kFsDescription, description);
  formset.SetProperty(docprop::kFsGroupName, group);
  formset.SetProperty(docprop::kFsVersion, L"1.0");
  formset.SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeFormset);
}

// The formset as a compound file in the folder, with the empty attachment storage every case
// file has.
bool WriteFormsetFile(CDravelinDoc& formset, const std::wstring& path, std::wstring& error) {
  std::unique_ptr<fw::Storage> root;
  std::unique_ptr<fw::Storage> attachments;
  if (fw::Storage::Create(path, kCreate, root) != fw::kStgOk) {
    error = L"Unable to create " + path;
    return false;
  }
  if (root->CreateStorage(kAttachmentsStorage, kCreate, attachments) != fw::kStgOk) {
    error = L"Unable to create the attachment storage of " + path;
    return false;
  }
  attachments.reset();
  if (!CDravelinDoc::StoreWorkbookToContents(formset, *root, error)) return false;
  if (root->Commit() != fw::kStgOk) {
    error = L"Unable to write " + path;
    return false;
  }
  return true;
}

// The forms of the attachments' metadata pages, named by the master's properties. They belong to
// no form group, so that a case made of the formset's group does not take them.
void AddAttachmentMetadataForms(CDravelinDoc& formset) {
  kWrkBk* workbook = formset.GetWorkbook();
  workbook->AppendScene(MakeImageMetadataForm());
  workbook->AppendScene(MakeAttachmentMetadataForm());
  formset.SetProperty(kWrkBk::kPropFsImageMetadata, kImageMetadataFormName);
  formset.SetProperty(kWrkBk::kPropFsAttachMetadata, kAttachmentMetadataFormName);
}

// The pages a printed case adds for its diagrams' field measurements, photos, other files and
// custom lists.
void AddSupplementalPrintForms(CDravelinDoc& formset) {
  kWrkBk* workbook = formset.GetWorkbook();
  workbook->AppendScene(MakeFmPrintForm());
  workbook->AppendScene(MakePhotoPageForm());
  workbook->AppendScene(MakeOtherAttachmentsForm());
  workbook->AppendScene(MakeEvidenceLogForm());
}

// The letter page "Diagram Page": the sheet and, within its margins, a diagram view of the scene.
std::unique_ptr<kDrawing> DiagramPageForm(const std::wstring& shown) {
  using namespace form_page;
  auto page = std::make_unique<kDrawing>(kDiagramPageGroup,
                                         kScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 1000));
  page->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
  page->SetProperty(kDrawing::kPropFormGroupName, kDiagramPageGroup);
  page->SetProperty(kWrkBk::kPropFormGroupLabel, kDiagramPageGroup);
  page->SetPropertyInt(kWrkBk::kPropFormOccursMin, 1);
  page->SetPropertyInt(kWrkBk::kPropFormOccursMax, 1);
  page->SetFlag(kDrawing::kFlagWordDrawing, kWrkBk::kFlagShowInManager, true);
  const SPoint middle(kPageWidth / 2, -kPageHeight / 2);
  page->AddLayer(L"Page")->AddShape(std::make_unique<kCfWrap>(middle, kPageWidth, kPageHeight), 0);
  auto view = std::make_unique<fiDrView>(
      kRect(middle, kPageWidth - 2 * kMargin, kPageHeight - 2 * kMargin, 0.0), L"Diagram");
  view->SetProperty(kWrkBk::kPropLinkScene, shown);
  page->AddLayer(L"Form Entry")->AddShape(std::move(view), 0);
  return page;
}

}  // namespace

bool WriteBasicDiagramFormset(const std::wstring& folder, std::wstring& error) {
  CDravelinDoc formset;
  kWrkBk* workbook = formset.GetWorkbook();
  workbook->AppendScene(Scene(L"Diagram", kDiagramKind, kDiagramPageGroup));
  workbook->AppendScene(DiagramPageForm(L"Diagram"));
  AddSupplementalPrintForms(formset);
  workbook->AppendScene(Scene(L"Formset Master", kMasterKind));
  Describe(formset, kBasicDiagramFormsetName, L"Basic Diagram", L"Diagrams");
  // The slide decks of its cases come from the program's own templates.
  formset.SetProperty(docprop::kFsCustSettings, kBasicDiagramCustomSettings);
  // Its cases save as XML under this root.
  formset.SetProperty(docprop::kFsXmlRoot, L"CASE");
  return WriteFormsetFile(formset, folder + L"/" + kBasicDiagramFormsetName, error);
}

bool WriteSceneReportFormset(const std::wstring& folder, std::wstring& error) {
  CDravelinDoc formset;
  kWrkBk* workbook = formset.GetWorkbook();
  workbook->AppendScene(MakeSceneReportIncidentForm());
  // The drawings come with the form: a new case takes the scenes of the form's group.
  workbook->AppendScene(Scene(L"Sketch", kSketchKind, L"Incident"));
  workbook->AppendScene(Scene(L"Scene Diagram", kSiteDiagramKind, L"Incident"));
  AddAttachmentMetadataForms(formset);
  AddSupplementalPrintForms(formset);
  workbook->AppendScene(Scene(L"Formset Master", kMasterKind));
  Describe(formset, kSceneReportFormsetName, L"Scene Report", L"Incident Reports");
  formset.SetProperty(docprop::kFsCaseWizardHelp,
                      L"A Scene Report case holds the incident form, a sketch and a scene "
                      L"diagram. Click OK to create it.");
  formset.SetProperty(docprop::kFsCaseNameFormat,
                      L"=trim(concat(\"Incident \",Incident!Details:IncidentNumber))");
  if (!WriteFormsetFile(formset, folder + L"/" + kSceneReportFormsetName, error)) return false;

  const std::wstring tables = folder + L"/" + kSceneReportTablesName;
  std::ofstream out(fw::ToPosixPath(tables), std::ios::binary | std::ios::trunc);
  out << kSceneReportTables;
  out.close();
  if (!out) {
    error = L"Unable to write " + tables;
    return false;
  }
  return true;
}

bool WriteProgramFormsets(const std::wstring& folder, std::wstring& error) {
  return WriteBasicDiagramFormset(folder, error) && WriteSceneReportFormset(folder, error);
}

}  // namespace app
