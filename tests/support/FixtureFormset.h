// Formsets for the programs and tests that run the case wizard: a formset file written with the
// document's own writer into a Forms folder, one form page per form group with its occurrence
// rules, and optionally a framed box on each page so that a preview shows something. Needs the
// model's classes registered; the formset services, when installed, must forget their cache
// afterwards (kGlobals::Formsets().ClearFormsets()). Header-only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "fw/core/Storage.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"

namespace test {

struct FixtureForm {
  std::wstring group;
  int min = 0;
  int byDefault = 0;
  int max = 0;
  int priority = 0;
  bool offered = true;
};

struct FixtureFormset {
  std::wstring file;
  std::wstring description;
  // The formset's group names as stored ("A | B"); empty: none stored.
  std::wstring groups;
  std::vector<FixtureForm> forms;
  // A box on each form page.
  bool boxes = false;
  // An empty "Form Rows" layer on each form page, which recalculating the page's rows removes.
  bool rowsLayer = false;
  // The root element of its cases' XML (FsXmlRoot); empty: none, so they cannot be saved as XML.
  std::wstring xmlRoot{};
};

// Writes the formset as <forms folder>/<file>; false with the reason in error when a step fails.
inline bool WriteFixtureFormset(const FixtureFormset& def, const std::wstring& formsFolder,
                                std::wstring& error) {
  constexpr std::uint16_t kFsGroupName = 19;
  CDravelinDoc doc;
  for (const FixtureForm& form : def.forms) {
    auto page = std::make_unique<kDrawing>(
        form.group + L" page", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
    page->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
    page->SetProperty(kDrawing::kPropFormGroupName, form.group);
    if (form.min != 0) page->SetPropertyInt(kWrkBk::kPropFormOccursMin, form.min);
    if (form.byDefault != 0) page->SetPropertyInt(kWrkBk::kPropFormOccursDef, form.byDefault);
    if (form.max != 0) page->SetPropertyInt(kWrkBk::kPropFormOccursMax, form.max);
    if (form.priority != 0) page->SetPropertyInt(kWrkBk::kPropFormOrderPrio, form.priority);
    page->SetFlag(kDrawing::kFlagWordDrawing, kWrkBk::kFlagShowInManager, form.offered);
    if (def.boxes)
      page->AddLayer(L"Form Entry")
          ->AddShape(std::make_unique<kCfWrap>(SPoint(0, 0), 4000, 2500), 0);
    if (def.rowsLayer) page->AddLayer(L"Form Rows");
    doc.GetWorkbook()->AppendScene(std::move(page));
  }
  doc.SetProperty(docprop::kFsMasterFile, def.file);
  doc.SetProperty(docprop::kFsDescription, def.description);
  doc.SetProperty(docprop::kFsVersion, L"3");
  if (!def.groups.empty()) doc.SetProperty(kFsGroupName, def.groups);
  if (!def.xmlRoot.empty()) doc.SetProperty(docprop::kFsXmlRoot, def.xmlRoot);
  std::unique_ptr<fw::Storage> root;
  constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;
  if (fw::Storage::Create(formsFolder + L"/" + def.file, kCreate, root) != fw::kStgOk) {
    error = L"cannot create " + def.file;
    return false;
  }
  if (!CDravelinDoc::StoreWorkbookToContents(doc, *root, error)) return false;
  if (root->Commit() != fw::kStgOk) {
    error = L"cannot commit " + def.file;
    return false;
  }
  return true;
}

}  // namespace test
