// The formsets the program folder ships.
#include "app/ProgramFormsets.h"

#include <memory>

#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "fw/core/Storage.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/scale/Scale.h"

namespace app {
namespace {

constexpr int kMasterKind = 3;
constexpr int kDiagramKind = 4;
constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;

std::unique_ptr<kDrawing> Scene(const std::wstring& name, int kind) {
  auto scene =
      std::make_unique<kDrawing>(name, kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
  scene->SetPropertyInt(kDrawing::kPropSceneKind, kind);
  return scene;
}

}  // namespace

bool WriteBasicDiagramFormset(const std::wstring& folder, std::wstring& error) {
  CDravelinDoc formset;
  kWrkBk* workbook = formset.GetWorkbook();
  workbook->AppendScene(Scene(L"Diagram", kDiagramKind));
  workbook->AppendScene(Scene(L"Formset Master", kMasterKind));
  formset.SetProperty(docprop::kFsMasterFile, kBasicDiagramFormsetName);
  formset.SetProperty(docprop::kFsVersion, L"1.0");
  formset.SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeFormset);

  const std::wstring path = folder + L"/" + kBasicDiagramFormsetName;
  std::unique_ptr<fw::Storage> root;
  std::unique_ptr<fw::Storage> attachments;
  if (fw::Storage::Create(path, kCreate, root) != fw::kStgOk) {
    error = L"Unable to create " + path;
    return false;
  }
  // An empty attachment storage, as every case file has.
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

}  // namespace app
