// The diagram viewport's lines in the navigator, the label of the scene it shows and the rename
// of that scene.
#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "document/DravelinDoc.h"
#include "forms/items/fiDrView.h"
#include "foundation/Log.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/cmd/BroadcastResources.h"
#include "model/cmd/ParentResources.h"
#include "foundation/svgDiagramView.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/NavEntry.h"
#include "resources/StringIds.h"
#include "settings/GlobalOptions.h"
#include "settings/SettingKeysFormsets.h"

namespace {

// Supplies the navigator with the lines of the linked scene, works out that scene's label and
// reacts to broadcasts. Collecting adds one line for the scene and then its saved views, which
// share the scene's id and the form page's key. The label is looked up from the most specific
// source to a default name and numbered by the repeated row around the view. Ntfy_broadcast
// changes the link, the diagram number, the box or the thumbnail by message name and then passes
// the message on to the base class.
constexpr const wchar_t* kFormEntryLayer = L"Form Entry";
constexpr std::uint16_t kPropFormNavLabel = 1015;
constexpr int kOwningRowType = 10;

kLayer* FormEntryLayer(kParentResources* resources) {
  return resources != nullptr && resources->drawing != nullptr
             ? resources->drawing->FindLayerByName(kFormEntryLayer)
             : nullptr;
}

// Takes resources that are not null, as does IsReadOnly; without a document the type is 0 and
// nothing counts as read-only.
int DocTypeOf(kParentResources* resources) {
  return resources->document != nullptr ? CDravelinDoc::From(resources->document)->GetDocType() : 0;
}

bool IsReadOnly(kParentResources* resources) {
  return resources->document != nullptr && CDravelinDoc::From(resources->document)->IsReadOnly();
}

// Every "#" of the text replaced by the number's text; without a number " #" goes first, so
// that no blank is left behind.
std::wstring ReplaceHashes(std::wstring text, const std::wstring& number) {
  if (number.empty()) {
    // The search restarts at the beginning because an erasure can form a new pair: "A  ##" becomes
    // "A #" and then "A". It ends since the text shrinks by two characters per turn.
    for (std::size_t at = text.find(L" #"); at != std::wstring::npos; at = text.find(L" #"))
      text.erase(at, 2);
  }
  std::wstring out;
  // A "#" without a blank before it is still here when the number is empty and simply vanishes:
  // "#-A" gives "-A".
  for (const wchar_t ch : text) {
    if (ch == L'#') {
      out += number;
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace

void fiDrView::CollectLinkedViews(kParentResources* resources, std::vector<NavEntry>& entries,
                                  std::vector<std::int32_t>& ids) {
  if (resources == nullptr || Qry_InViewBodyRow(resources)) return;
  if (!Qry_Property(kPropCollapsedByRowKey).empty() ||
      Qry_Flag(kFlagWordMain, kHideInFrmEditor) != 0) {
    return;
  }
  kDrawing* scene = Qry_LinkedScene(resources, false);
  if (scene == nullptr) return;
  const std::int32_t sceneId = scene->Qry_Id();
  // Done after the early returns, so a view that adds no lines leaves the scene's id in the
  // caller's list.
  ids.erase(std::remove(ids.begin(), ids.end(), sceneId), ids.end());
  const int docType = DocTypeOf(resources);
  const bool formset = docType == CDravelinDoc::kTypeFormset;

  NavEntry entry;
  entry.text = formset ? scene->GetName() : scene->Qry_Caption();
  if (formset && kGlobalOptions::AnnotationMode()) {
    // In a formset with annotation mode on, the menu depends neither on the row nor on the
    // read-only state. In the other case it keeps the entry's default unless the row allows
    // occurrences and the document can be written.
    entry.menu = NavEntry::kMenuFormsetDiagram;
  } else {
    kLayer* layer = FormEntryLayer(resources);
    const formItem* row = layer != nullptr ? Qry_OwningFormRow(*layer) : nullptr;
    if (row != nullptr && row->Qry_RowOccursAvailable() && !IsReadOnly(resources)) {
      // Exactly 1 counts as single; a row count of 0 gets the menus for several rows.
      const bool single = row->Qry_PropertyInt(kPropRowCount) == 1;
      if (Qry_PropertyInt(kPropViewKey) != 0) {
        entry.menu = single ? NavEntry::kMenuViewDiagramSingle : NavEntry::kMenuViewDiagram;
      } else {
        entry.menu = single ? NavEntry::kMenuDiagramSingle : NavEntry::kMenuDiagramRows;
      }
    }
  }
  if (setting::kHighlightActiveEditors.Get() != 0) {
    // WAITS(diagram editor state): whether an open diagram editor shows the scene.
    static std::atomic<bool> logged{false};
    Log::NotAvailableOnce(logged, "fiDrView::CollectLinkedViews", "diagram editor state");
    entry.italic = 1;
  }
  entry.level = 1;
  entry.kind = NavEntry::kKindLinkedDiagram;
  entry.id = static_cast<std::uint32_t>(sceneId);
  entry.name = scene->GetName();
  entry.key = resources->drawing != nullptr ? resources->drawing->Qry_Id() : 0;
  entry.keyText = resources->drawing != nullptr ? resources->drawing->GetName() : std::wstring();
  // Copied before the entry is moved into the list, since the view lines below need both values.
  const std::int32_t pageId = entry.key;
  const std::wstring pageName = entry.keyText;
  entries.push_back(std::move(entry));

  std::vector<std::shared_ptr<svgDiagramView>> views;
  scene->CollectDiagramEntries(views);
  // The default view has key 0 and is looked for at the front only, so this has to come before the
  // sort.
  if (!views.empty() && views.front()->key == 0) views.erase(views.begin());
  // Names compare by their UTF-16 code units.
  std::stable_sort(views.begin(), views.end(), [](const auto& a, const auto& b) {
    // Capitals come before small letters ("Zoo" before "apple"), and views of equal name keep the
    // scene's order.
    return fw::WideToUtf16(a->name) < fw::WideToUtf16(b->name);
  });
  for (const auto& view : views) {
    NavEntry line;
    line.text = view->name;
    line.bold = view->isPrimary ? 1 : 0;
    line.level = 2;
    line.menu = view->isPrimary ? NavEntry::kMenuPrimaryView : NavEntry::kMenuView;
    line.kind = NavEntry::kKindLinkedDiagram;
    line.id = static_cast<std::uint32_t>(sceneId);
    line.name = scene->GetName();
    line.key = pageId;
    line.keyText = pageName;
    // The view's key tells these lines apart, as id, name and page are the same for the whole
    // scene.
    line.extra = view->key;
    entries.push_back(std::move(line));
  }
}

std::wstring fiDrView::Qry_SceneDisplayName(kParentResources* resources) {
  kLayer* layer = FormEntryLayer(resources);
  if (layer == nullptr) return {};
  std::wstring label;
  if (Qry_ParentRow(*layer) != nullptr) {
    const std::wstring name = ResolveRelativeName(L"-1:Thumbnail:DiagramNumber");
    if (auto* number = dynamic_cast<formItem*>(layer->FindShapeByTag(name))) {
      // The item's own text wins; its row number text is asked for when that is empty.
      label = number->Qry_Text();
      if (label.empty()) label = Qry_RowNumberText(*number, *layer);
    }
  }
  if (!label.empty()) return label;

  std::int32_t index = 0;
  std::int32_t count = 0;
  // Climbs to the nearest enclosing row of type 10, so with nested rows the innermost one numbers
  // the label. If none is found, the count stays 0 and no number is added.
  for (const formItem* row = Qry_ParentRow(*layer); row != nullptr;
       row = row->Qry_ParentRow(*layer)) {
    if (row->Qry_PropertyInt(kPropFormRowType) == kOwningRowType) {
      index = row->Qry_PropertyInt(kPropRowIndex);
      count = row->Qry_PropertyInt(kPropRowCount);
      break;
    }
  }
  std::wstring base = Qry_Property(kPropFormNavLabel);
  const kDrawing* scene = base.empty() ? Qry_LinkedScene(resources, true) : nullptr;
  if (scene != nullptr) {
    base = scene->Qry_Property(kPropNameInFormset);
    // A scene name flagged as a GUID is not shown; the label then falls back to the default name.
    if (base.empty() && scene->Qry_Flag(kDrawing::kFlagWordDrawing, kDrawing::kFlagGuidName) == 0)
      base = scene->GetName();
  }
  if (base.empty()) {
    base = fw::StringTable::Load(static_cast<unsigned>(ids::strings::kDefaultDiagramName));
  }
  // The index starts at 0. Index 2 of 5 turns "Scene" into "Scene 3" and "View #" into "View 3";
  // with a count of 1 they become "Scene" and "View".
  const std::wstring number = std::to_wstring(static_cast<long long>(index) + 1);
  if (base.find(L'#') != std::wstring::npos) return ReplaceHashes(base, count > 1 ? number : L"");
  return count > 1 ? base + L" " + number : base;
}

int fiDrView::Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                             kBroadcastResources* payload) {
  if (name == L"SCNMCHANGE") {
    // Splits at the first "=", so a new name may contain one: "A=B=C" renames "A" to "B=C".
    const std::size_t equals = text.find(L'=');
    if (equals != std::wstring::npos &&
        fw::EqualsNoCase(text.substr(0, equals), Qry_Property(kPropLinkScene))) {
      SetProperty(kPropLinkScene, text.substr(equals + 1));
    }
  } else if (name == L"NAVLABELCHANGE") {
    ApplyNavLabelChange(text, payload);
  } else if (name == L"RECALC") {
    RecalcFromIntermediary(payload);
  } else if (name == L"UNCACHE_IMAGE") {
    // A request under way stays: its answer becomes the thumbnail.
    thumbnail_.reset();
  }
  return formItem::Ntfy_broadcast(name, text, payload);
}

void fiDrView::ApplyNavLabelChange(const std::wstring& label, kBroadcastResources* payload) {
  if (payload == nullptr) return;
  auto* parent = const_cast<kParentResources*>(payload->ParentResources());
  kDrawing* scene = parent != nullptr ? Qry_LinkedScene(parent, true) : nullptr;
  if (scene == nullptr ||
      scene->Qry_Flag(kDrawing::kFlagWordDrawing, kSceneFlagNavLabelChanged) == 0) {
    return;
  }
  // The first view of the scene takes the change; the others find the flag cleared.
  scene->SetFlag(kDrawing::kFlagWordDrawing, kSceneFlagNavLabelChanged, false);
  // The flag is already cleared here, so a view that returns from this point on has still used up
  // the change.
  if (payload->currentLayer == nullptr || payload->drawing == nullptr || label.empty()) return;
  if (Qry_ParentRow(*payload->currentLayer) == nullptr) return;
  kLayer* entry = payload->drawing->FindLayerByName(kFormEntryLayer);
  auto* number = entry != nullptr ? dynamic_cast<formItem*>(entry->FindShapeByTag(
                                        ResolveRelativeName(L"-1:Thumbnail:DiagramNumber")))
                                  : nullptr;
  if (number == nullptr) return;
  // The link is emptied before the label is set, so the item no longer refers to another one for
  // its text.
  number->SetProperty(kPropLinkItem, L"");
  number->SetFlag(kItemFlagWord, kReadOnly, true);
  number->SetItemText(label);
  number->SetFlag(kItemFlagWord, kModifiedNavLabel, true);
}

void fiDrView::RecalcFromIntermediary(kBroadcastResources* payload) {
  const std::wstring intermediary = Qry_Property(kPropLinkIntermed);
  auto* parent =
      payload != nullptr ? const_cast<kParentResources*>(payload->ParentResources()) : nullptr;
  if (intermediary.empty() || parent == nullptr) return;
  kDrawing* page = nullptr;
  formItem* via = nullptr;
  // A link that does not resolve, or leads to another kind of item, leaves DrawingBBox as it was.
  if (Qry_LinkedDravelinItem(intermediary, parent, page, via) == 0 || !via->IsKindOf("fiDrView"))
    return;
  const bool withoutView = Qry_PropertyInt(kPropViewKey) == 0;
  SetProperty(kPropDrawingBBox, Qry_InViewBodyRow(parent) && withoutView
                                    ? std::wstring()
                                    : via->Qry_Property(kPropDrawingBBox));
}
