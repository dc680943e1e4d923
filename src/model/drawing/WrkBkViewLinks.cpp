// The links between the workbook's form pages and the diagrams their drawing views show: the
// conversion of old workbooks, whose diagrams named the page and view showing them, and the ids
// of the scenes the views show.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/TextRoutines.h"
#include "fw/core/RuntimeClass.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormItemServices.h"
#include "model/drawing/WrkBk.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"

namespace {

// The drawing view of the page named name, else (with one) shortName; null without one.
kShape* FindDrawingView(const fw::RuntimeClass& cls, kDrawing& page, const std::wstring& name,
                        const std::wstring& shortName) {
  kShape* view = page.FindFormEntryItem(cls, kShape::kPropName, name);
  if (view == nullptr && !shortName.empty()) {
    view = page.FindFormEntryItem(cls, kShape::kPropName, shortName);
  }
  return view;
}

}  // namespace

void kWrkBk::ConvertLegacyViewLinks(bool formsetFile) {
  // Form items live above the model: the drawing view is known by its registered class name.
  // Without it the old links stay for a program that has it.
  const fw::RuntimeClass* viewClass = fw::FindRuntimeClass("fiDrView");
  if (viewClass == nullptr) return;
  // Per form page name, the id of the page's last copy (the page itself at first).
  std::map<std::wstring, std::int32_t> lastCopy;
  for (const std::int32_t id : Qry_DiagramSceneIds()) {
    if (kGlobals* globals = kGlobalOptions::Current()) globals->PulseProgress();
    kDrawing* diagram = FindSceneById(id);
    if (diagram == nullptr) continue;
    const std::wstring pageName = diagram->Qry_Property(kPropOldFormPage);
    const std::wstring viewName = diagram->Qry_Property(kPropOldViewItem);
    diagram->SetProperty(kPropOldFormPage, L"");
    diagram->SetProperty(kPropOldViewItem, L"");
    const std::size_t colon = viewName.rfind(L':');
    const std::wstring shortName =
        colon == std::wstring::npos ? std::wstring() : viewName.substr(colon + 1);
    if (pageName.empty() || viewName.empty()) continue;
    kDrawing* page = FindSceneByName(pageName);
    if (page == nullptr) continue;
    kShape* view = FindDrawingView(*viewClass, *page, viewName, shortName);
    if (view == nullptr) continue;
    // A formset's views are its own: each diagram takes over the link.
    if (formsetFile || view->Qry_Property(kPropLinkScene).empty()) {
      view->SetProperty(kPropLinkScene, diagram->GetName());
      lastCopy[pageName] = page->Qry_Id();
      continue;
    }
    // The view shows another diagram already: this one gets a copy of the page.
    const bool guidNamed = page->Qry_Flag(kDrawing::kFlagWordDrawing, kDrawing::kFlagGuidName) != 0;
    const std::wstring copyName =
        guidNamed ? CreateGuidString() : MakeUniqueSceneName(page->GetName());
    std::unique_ptr<kShape> clone = page->Clone(nullptr);
    if (dynamic_cast<kDrawing*>(clone.get()) == nullptr) continue;
    std::unique_ptr<kDrawing> copy(static_cast<kDrawing*>(clone.release()));
    const std::wstring group = page->Qry_Property(kDrawing::kPropFormGroupName);
    const int groupId = Qry_NextSceneNbr();
    if (!group.empty()) {
      copy->SetProperty(kDrawing::kPropFormGroupName, group);
      copy->SetPropertyInt(kDrawing::kPropFormGroupId, groupId);
    }
    copy->SetName(copyName);
    kShape* copyView = FindDrawingView(*viewClass, *copy, viewName, shortName);
    if (copyView == nullptr) continue;
    copyView->SetProperty(kPropLinkScene, diagram->GetName());
    const auto anchor = lastCopy.find(pageName);
    lastCopy[pageName] = scenes_.AddAfter(
        std::move(copy), anchor != lastCopy.end() ? anchor->second : page->Qry_Id());
  }
}

void kWrkBk::Qry_LinkedSceneIds(kCaseDocument* document, std::vector<std::int32_t>& ids) {
  ids.clear();
  for (kDrawing* page : Qry_FormScenes()) {
    kParentResources resources;
    resources.document = document;
    resources.workbook = this;
    resources.drawing = page;
    std::vector<kShape*> views;
    page->CollectFormDiagramViews(views);
    for (kShape* view : views) {
      const kDrawing* scene = form_items::Qry_LinkedScene(*view, &resources, false);
      if (scene == nullptr) continue;
      if (std::find(ids.begin(), ids.end(), scene->Qry_Id()) == ids.end()) {
        ids.push_back(scene->Qry_Id());
      }
    }
  }
}

void kWrkBk::Qry_SceneDiagramViews(std::wstring_view pageName, kCaseDocument* document,
                                   std::vector<std::int32_t>& out) {
  out.clear();
  kDrawing* page = FindSceneByName(pageName);
  if (page == nullptr) return;
  kParentResources resources;
  resources.document = document;
  resources.workbook = this;
  resources.drawing = page;
  std::vector<kShape*> views;
  page->CollectFormDiagramViews(views);
  for (kShape* view : views) {
    if (const kDrawing* scene = form_items::Qry_LinkedScene(*view, &resources, false))
      out.push_back(scene->Qry_Id());
  }
}
