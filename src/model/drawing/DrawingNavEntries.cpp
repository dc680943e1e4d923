// The scene's saved diagram views and its lines in the navigator's forms list.
#include <rapidjson/document.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fw/core/Text.h"
#include "model/DocumentHooks.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/DiagramViewInfo.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormItemServices.h"
#include "model/drawing/Layer.h"
#include "model/drawing/NavEntry.h"
#include "model/drawing/WrkBk.h"
#include "settings/GlobalOptions.h"

namespace {

constexpr int kDocTypeFormset = 1;
// The document's type; 0 (unknown) without document or hooks.
int DocTypeOf(kCaseDocument* document) {
  if (document == nullptr || DocumentHooks::Get().docType == nullptr) return 0;
  return DocumentHooks::Get().docType(document);
}

bool IsReadOnly(kCaseDocument* document) {
  return document != nullptr && DocumentHooks::Get().isReadOnly != nullptr &&
         DocumentHooks::Get().isReadOnly(document);
}

}  // namespace

DiagramViewInfo DiagramViewInfo::FromJson(const rapidjson::Value& object) {
  DiagramViewInfo view;
  if (!object.IsObject()) return view;
  const auto key = object.FindMember("key");
  if (key != object.MemberEnd() && key->value.IsInt()) view.key = key->value.GetInt();
  const auto name = object.FindMember("name");
  if (name != object.MemberEnd() && name->value.IsString()) {
    view.name = fw::Utf8ToWide({name->value.GetString(), name->value.GetStringLength()});
  }
  const auto primary = object.FindMember("isPrimary");
  if (primary != object.MemberEnd() && primary->value.IsBool())
    view.isPrimary = primary->value.GetBool();
  return view;
}

DiagramViewInfo DiagramViewInfo::MakeDefault(std::wstring name) {
  DiagramViewInfo view;
  view.key = 0;
  view.name = std::move(name);
  view.isPrimary = true;
  return view;
}

void kDrawing::CollectDiagramEntries(std::vector<std::shared_ptr<DiagramViewInfo>>& out) const {
  const auto start = static_cast<std::ptrdiff_t>(out.size());
  std::shared_ptr<DiagramViewInfo> primary;
  const std::wstring json = Qry_Property(kPropDiagramViews);
  if (!json.empty()) {
    rapidjson::Document doc;
    const std::string text = fw::WideToUtf8(json);
    doc.Parse(text.c_str(), text.size());
    if (!doc.HasParseError() && doc.IsArray()) {
      for (const auto& element : doc.GetArray()) {
        auto view = std::make_shared<DiagramViewInfo>(DiagramViewInfo::FromJson(element));
        if (view->isPrimary) {
          primary = std::move(view);
        } else {
          out.push_back(std::move(view));
        }
      }
    }
  }
  if (!primary)
    primary = std::make_shared<DiagramViewInfo>(DiagramViewInfo::MakeDefault(Qry_Caption()));
  out.insert(out.begin() + start, std::move(primary));
}

void kDrawing::CollectNavEntries(kCaseDocument* document, kWrkBk* workbook,
                                 std::vector<NavEntry>& entries,
                                 std::vector<std::int32_t>& remainingIds) {
  const int docType = DocTypeOf(document);
  const bool formset = docType == kDocTypeFormset;
  std::vector<NavEntry> scratch;
  const bool hidden = !formset && Qry_Flag(kFlagWordMain, kFlagHideInFormEditor) != 0;
  std::vector<NavEntry>& list = hidden ? scratch : entries;

  NavEntry entry;
  entry.text = formset ? GetName() : Qry_Caption();
  if (!IsReadOnly(document)) {
    if (Qry_Flag(kFlagWordDrawing, kWrkBk::kFlagAllowDeleteNav) != 0)
      entry.menu = NavEntry::kMenuDeleteScene;
    if (docType == kDocTypeCase && Qry_PropertyInt(kWrkBk::kPropFormOccursMax) != 1)
      entry.menu = NavEntry::kMenuFormRows;
    if (formset && kGlobalOptions::AnnotationMode()) entry.menu = NavEntry::kMenuFormsetForm;
  }
  entry.kind = NavEntry::kKindForm;
  entry.id = static_cast<std::uint32_t>(Qry_Id());
  entry.name = GetName();
  list.push_back(std::move(entry));

  kLayer* layer = FindLayerByName(L"Form Entry");
  if (layer == nullptr) return;
  kParentResources resources;
  resources.document = document;
  resources.workbook = workbook;
  resources.drawing = this;
  resources.layer = layer;
  std::vector<kShape*> items;
  for (const auto& member : layer->Manager().Members()) {
    if (member->IsKindOf("fiDrView") || member->IsKindOf("fiRichText"))
      items.push_back(member.get());
  }
  for (kShape* item : items) form_items::CollectLinkedViews(*item, &resources, list, remainingIds);
}
