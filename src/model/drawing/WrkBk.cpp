// The workbook: its stored block, properties, scene lists, form insertion by order priority,
// form groups, broadcasts and unique scene names.
#include "model/drawing/WrkBk.h"

#include <algorithm>
#include <cwctype>
#include <set>

#include "model/cmd/BroadcastResources.h"
#include "foundation/FreeSub.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/ArchiveSchema.h"
#include "fw/core/CNumber.h"
#include "fw/core/Text.h"
#include "model/ConversionContext.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormItemServices.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"

// Serialize tells layouts apart by the kSchema value it writes into the block itself, not by the 1
// given here.
FW_IMPLEMENT_SERIAL(kWrkBk, fw::Serializable, 1)

namespace {

constexpr int kSceneTypeForm = 1;
// An id and the shortest text of a property map entry.
constexpr std::uint64_t kMinPropertyEntryBytes = 3;

// This one test divides the scenes into form pages and diagrams for the lists, counts and passes
// below, so a drawing that fails it is treated as a diagram, whatever its type number.
bool IsForm(const kShape& scene) {
  return scene.Qry_PropertyInt(kWrkBk::kPropSceneType) == kSceneTypeForm;
}

// The pointer is only borrowed, as the collection keeps ownership. It is null for a member that is
// no drawing, and callers that go on to use drawing methods test for that.
kDrawing* AsDrawing(const std::unique_ptr<kShape>& member) {
  return dynamic_cast<kDrawing*>(member.get());
}

// Keeps a long pass over the scenes from freezing the marquee.
void PulseProgress() {
  // Without current globals there is no progress to pulse and the call does nothing.
  if (kGlobals* globals = kGlobalOptions::Current()) globals->PulseProgress();
}

// The number after the stem: blanks skipped, then the leading integer (0 without one).
std::int64_t NumberAfter(std::wstring_view name, std::size_t stem) {
  // The stem must not be longer than the name, or substr throws. MakeUniqueSceneName skips such
  // names before it calls this.
  return fw::LeadingIntSaturated(name.substr(stem));
}

}  // namespace

kWrkBk::kWrkBk() = default;

kWrkBk::~kWrkBk() = default;

// ---- Record ----

void kWrkBk::Serialize(fw::Archive& archive) {
  // Off: neither the application's progress nor the follow-up below is reached.
  const bool upgrade = kConversionContext::Current().workbookUpgradeOnLoad;
  if (upgrade) PulseProgress();
  if (archive.IsStoring()) {
    // The order written here is the order the loading half reads: schema, scenes, entry count,
    // then id and text of each entry. A change to one half needs the same change in the other, and
    // a new schema number if the layout differs. The workbook's name_ is not part of the block.
    fw::SerializeSchema(archive, kSchema, L"kWrkBk");
    scenes_.SerializeMembers(archive);
    archive.WriteCount(properties_.size());
    for (const auto& [id, text] : properties_) {
      archive << id;
      archive.WriteString(text);
    }
    return;
  }
  const int schema = fw::SerializeSchema(archive, kSchema, L"kWrkBk");
  scenes_.SerializeMembers(archive);
  for (const auto& member : scenes_.Members()) {
    // Many methods below cast members to kDrawing and skip what fails the cast, so a foreign
    // member would silently drop out of some lists and still be counted in others. Loading stops
    // here instead, with the class name in the message.
    if (AsDrawing(member) == nullptr) {
      throw fw::ArchiveException(fw::ArchiveException::kBadClass,
                                 L"kWrkBk: a scene of class " +
                                     fw::Utf8ToWide(member->GetRuntimeClass()->name) +
                                     L" is no drawing");
    }
  }
  // Entries from before the load must not mix with the stored ones. For schema 0 and 1 nothing
  // follows the scenes, so the map stays empty.
  properties_.clear();
  if (schema == 2 || schema == 3) {
    SetProperty(kPropDescription, archive.ReadString());
  } else if (schema >= 4) {
    const std::uint64_t count = archive.ReadCount(kMinPropertyEntryBytes);
    for (std::uint64_t i = 0; i < count; ++i) {
      const auto id = archive.Read<std::uint16_t>();
      // Id and text are both read before SetProperty decides whether to keep them, so a dropped
      // entry still leaves the archive at the start of the next one. If an id occurs twice, the
      // later entry decides.
      std::wstring text = archive.ReadString();
      // The map never holds empty texts or id 0.
      SetProperty(id, text);
    }
  }
  // The test comes last because it needs both the scenes and the properties. Schema 2 and 3 carry
  // no Guid, so for them only the upgrade switch and the presence of both scene sorts decide. A
  // block of schema 5 is left as it is.
  if (upgrade && schema <= 4 && Qry_Property(kPropGuid).empty() && Qry_FormSceneCount() > 0 &&
      Qry_DiagramSceneCount() > 0) {
    ConvertLegacyViewLinks(IsFormsetFilePath(archive.FilePath()));
  }
}

// ---- Properties ----

std::wstring kWrkBk::Qry_Property(std::uint16_t id) const {
  // An absent entry and an empty text look the same to the caller, which is why SetProperty can
  // erase an entry instead of storing an empty text.
  const auto it = properties_.find(id);
  return it == properties_.end() ? std::wstring() : it->second;
}

std::int32_t kWrkBk::Qry_PropertyInt(std::uint16_t id) const {
  // Text after the number is ignored and a missing entry gives 0, so a result of 0 does not prove
  // that a number is stored.
  return fw::LeadingIntSaturated(Qry_Property(id));
}

void kWrkBk::SetProperty(std::uint16_t id, std::wstring_view text) {
  if (id == 0) return;
  if (text.empty()) {
    properties_.erase(id);
  } else {
    properties_[id] = std::wstring(text);
  }
}

void kWrkBk::SetPropertyInt(std::uint16_t id, std::int32_t value) {
  SetProperty(id, std::to_wstring(value));
}

// ---- Scenes ----

std::int32_t kWrkBk::AppendScene(std::unique_ptr<kDrawing> drawing) {
  // The answer 0 means nothing was added. Otherwise the collection owns the drawing from here on.
  if (!drawing) return 0;
  return scenes_.AddTail(std::move(drawing));
}

std::vector<std::wstring> kWrkBk::Qry_SceneNames() const {
  std::vector<std::wstring> names;
  for (const auto& member : scenes_.Members()) {
    // Members that are no drawings are left out here, while Qry_SceneIds lists every member. The
    // two lists match position by position only while all members are drawings.
    if (const kDrawing* scene = AsDrawing(member)) names.push_back(scene->GetName());
  }
  return names;
}

std::vector<std::int32_t> kWrkBk::Qry_SceneIds() const {
  std::vector<std::int32_t> ids;
  for (const auto& member : scenes_.Members()) ids.push_back(member->Qry_Id());
  return ids;
}

std::vector<std::wstring> kWrkBk::Qry_FormSceneNames() const {
  std::vector<std::wstring> names;
  for (const kDrawing* scene : Qry_FormScenes()) names.push_back(scene->GetName());
  return names;
}

std::vector<std::int32_t> kWrkBk::Qry_FormSceneIds() const {
  std::vector<std::int32_t> ids;
  for (const kDrawing* scene : Qry_FormScenes()) ids.push_back(scene->Qry_Id());
  return ids;
}

std::vector<kDrawing*> kWrkBk::Qry_FormScenes() const {
  std::vector<kDrawing*> scenes;
  for (const auto& member : scenes_.Members()) {
    if (kDrawing* scene = AsDrawing(member); scene != nullptr && IsForm(*scene)) {
      // The pointers belong to the collection and hold only as long as their scenes stay in it.
      scenes.push_back(scene);
    }
  }
  return scenes;
}

std::vector<std::wstring> kWrkBk::Qry_DiagramSceneNames() const {
  std::vector<std::wstring> names;
  for (const auto& member : scenes_.Members()) {
    const kDrawing* scene = AsDrawing(member);
    if (scene == nullptr || IsForm(*scene)) continue;
    PulseProgress();
    names.push_back(scene->GetName());
  }
  return names;
}

std::vector<std::int32_t> kWrkBk::Qry_DiagramSceneIds() const {
  std::vector<std::int32_t> ids;
  for (const auto& member : scenes_.Members()) {
    if (!IsForm(*member)) ids.push_back(member->Qry_Id());
  }
  return ids;
}

int kWrkBk::Qry_FormSceneCount() const {
  const auto members = scenes_.Members();
  return static_cast<int>(std::count_if(members.begin(), members.end(), [](const auto& member) {
    return AsDrawing(member) != nullptr && IsForm(*member);
  }));
}

int kWrkBk::Qry_DiagramSceneCount() const {
  // Counted as the rest after the form pages, so a member that is no drawing would count as a
  // diagram too.
  return static_cast<int>(scenes_.GetCount()) - Qry_FormSceneCount();
}

kDrawing* kWrkBk::Qry_DiagramSceneAt(int n) const {
  if (n < 0) return nullptr;
  for (const auto& member : scenes_.Members()) {
    if (IsForm(*member)) continue;
    // Only diagrams count n down. With a form page, diagram A and diagram B in order, n = 1 skips
    // the page, drops to 0 at A and answers B.
    if (n-- == 0) return AsDrawing(member);
  }
  return nullptr;
}

kDrawing* kWrkBk::Qry_SceneAt(int n) const {
  const auto members = scenes_.Members();
  // The negative case must be tested first, as the cast would turn it into a huge index.
  if (n < 0 || static_cast<std::size_t>(n) >= members.size()) return nullptr;
  return AsDrawing(members[static_cast<std::size_t>(n)]);
}

kDrawing* kWrkBk::FindSceneByName(std::wstring_view name) const {
  for (const auto& member : scenes_.Members()) {
    if (kDrawing* scene = AsDrawing(member); scene != nullptr && scene->GetName() == name) {
      return scene;
    }
  }
  return nullptr;
}

kDrawing* kWrkBk::FindSceneById(std::int32_t id) const {
  kShape* scene = nullptr;
  return scenes_.Lookup(id, scene) ? dynamic_cast<kDrawing*>(scene) : nullptr;
}

kDrawing* kWrkBk::Qry_FirstDiagram(fw::Object* document) const {
  std::vector<std::int32_t> ids;
  for (const kDrawing* form : Qry_FormScenes()) {
    Qry_LinkedDiagramIds(form->GetName(), document, ids);
    // The list is still empty whenever the loop goes on, so its front comes from the first form
    // page that has a link. The linked scene's type is not tested: a view that names a form page
    // makes that page the answer.
    if (ids.empty()) continue;
    for (const auto& member : scenes_.Members()) {
      if (member->Qry_Id() == ids.front()) return AsDrawing(member);
    }
    return nullptr;
  }
  for (const auto& member : scenes_.Members()) {
    // Reached only when no form page links to a scene.
    if (!IsForm(*member)) return AsDrawing(member);
  }
  return nullptr;
}

void kWrkBk::Qry_LinkedDiagramIds(std::wstring_view sceneName, fw::Object* /*document*/,
                                  std::vector<std::int32_t>& out) const {
  // The name is looked up exactly and the first scene bearing it is used. The document plays no
  // part in the result.
  kDrawing* scene = FindSceneByName(sceneName);
  if (scene == nullptr) return;
  std::vector<kShape*> views;
  scene->CollectFormDiagramViews(views);
  for (const kShape* view : views) {
    if (!view->Qry_Property(form_items::kPropLinkIntermed).empty()) continue;
    if (const kDrawing* shown = FindSceneByName(view->Qry_Property(kPropLinkScene))) {
      // The list is neither emptied nor checked for repeats: two views of one scene add its id
      // twice. CollectFormDiagramIds removes such repeats for its callers.
      out.push_back(shown->Qry_Id());
    }
  }
}

void kWrkBk::CollectFormDiagramIds(fw::Object* document, std::vector<std::int32_t>& out) const {
  for (const kDrawing* form : Qry_FormScenes()) {
    std::vector<std::int32_t> linked;
    Qry_LinkedDiagramIds(form->GetName(), document, linked);
    for (const std::int32_t id : linked) {
      // Ids the caller already had in the list stay and count as seen. With 4 in the list and
      // linked ids 7, 4, 7, only one 7 is added.
      if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
    }
  }
}

std::vector<kFormGroup> kWrkBk::Qry_FormGroups() const {
  std::vector<kFormGroup> groups;
  for (const kDrawing* page : Qry_FormScenes()) {
    const std::wstring name = page->Qry_Property(kDrawing::kPropFormGroupName);
    if (name.empty()) continue;
    const bool known = std::any_of(groups.begin(), groups.end(), [&](const kFormGroup& group) {
      // Groups differing only in case are one group. Its first page in scene order supplies label,
      // limits and priority, and the values on later pages of the group are not read.
      return fw::EqualsNoCase(group.groupName, name);
    });
    if (known) continue;
    kFormGroup group;
    group.showInManager = page->Qry_Flag(kDrawing::kFlagWordDrawing, kFlagShowInManager) != 0;
    group.pageName = page->GetName();
    group.groupName = name;
    group.groupLabel = page->Qry_Property(kPropFormGroupLabel);
    if (group.groupLabel.empty()) group.groupLabel = name;
    group.occursMin = page->Qry_PropertyInt(kPropFormOccursMin);
    group.occursMax = page->Qry_PropertyInt(kPropFormOccursMax);
    group.occursDefault = page->Qry_PropertyInt(kPropFormOccursDef);
    group.orderPriority = page->Qry_PropertyInt(kPropFormOrderPrio);
    if (group.orderPriority == 0) group.orderPriority = 9999;
    groups.push_back(std::move(group));
  }
  return groups;
}

std::vector<kActiveFormGroup> kWrkBk::Qry_ActiveFormGroups() const {
  std::vector<kActiveFormGroup> groups;
  for (const auto& member : scenes_.Members()) {
    const int id = member->Qry_PropertyInt(kDrawing::kPropFormGroupId);
    // Id 0 means that the scene belongs to no group instance. The scene type is not tested here,
    // and the first scene with an id gives the group its name.
    if (id == 0) continue;
    const bool known = std::any_of(groups.begin(), groups.end(),
                                   [&](const kActiveFormGroup& group) { return group.id == id; });
    if (known) continue;
    kActiveFormGroup group;
    group.id = id;
    group.groupName = member->Qry_Property(kDrawing::kPropFormGroupName);
    groups.push_back(std::move(group));
  }
  return groups;
}

void kWrkBk::InsertFormByOrderPriority(std::unique_ptr<kDrawing> drawing) {
  if (!drawing) return;
  const std::wstring priority = drawing->Qry_Property(kPropFormOrderPrio);
  if (!priority.empty() && drawing->Qry_PropertyInt(kPropSceneType) == kSceneTypeForm) {
    // Priorities are compared as decimals, so 1.2 and 1.5 stay apart where whole numbers would
    // make them equal.
    const double own = fw::LeadingDecimalSaturated(priority);
    for (const auto& member : scenes_.Members()) {
      if (!IsForm(*member)) continue;
      const std::wstring other = member->Qry_Property(kPropFormOrderPrio);
      // The comparison is strict, so a new page goes behind those of equal priority: 20 added to
      // 10, 20, 30 lands just before 30. Pages without a priority are passed over.
      if (!other.empty() && fw::LeadingDecimalSaturated(other) > own) {
        scenes_.AddBefore(std::move(drawing), member->Qry_Id());
        // The insertion changes the list being walked and the drawing has been given away, so the
        // loop must not go on.
        return;
      }
    }
  }
  scenes_.AddTail(std::move(drawing));
}

void kWrkBk::InsertFormAndPrepare(std::unique_ptr<kDrawing> drawing, kBroadcastResources& context) {
  // The pointer is kept because the move empties the unique_ptr. The collection then owns the
  // page, which must be in place before it is notified.
  kDrawing* page = drawing.get();
  InsertFormByOrderPriority(std::move(drawing));
  if (page != nullptr) page->Ntfy_broadcast(L"PREPARE_FIRSTUSE", std::wstring(), &context);
}

// ---- Broadcasts and passes ----

int kWrkBk::Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                           kBroadcastResources& context) {
  // The SVG texts are changed before the general pass at the end, so the scenes receive the
  // notification with the new texts in place. Without a map only the general pass runs.
  if (name == L"GUIDS_ATTACH_REPLACED" && context.map1 != nullptr) {
    for (const auto& member : scenes_.Members()) {
      kDrawing* scene = AsDrawing(member);
      if (scene == nullptr || IsForm(*scene) || scene->Qry_SvgText().empty()) continue;
      std::wstring svg = scene->Qry_SvgText();
      // Each pair works on the result of the pair before it, in the map's order.
      for (const auto& [from, to] : *context.map1) svg = fw::ReplaceAll(std::move(svg), from, to);
      kParentResources resources;
      resources.document = context.document;
      resources.workbook = this;
      resources.drawing = scene;
      scene->SetSvgText(resources, std::move(svg));
    }
  } else if (name == L"PREPARE_FIRSTUSE") {
    context.workbook = this;
    for (kDrawing* page : Qry_FormScenes()) {
      const std::wstring formsetName = page->Qry_Property(kPropNameInFormset);
      // Each page receives its own name in the formset in place of the caller's text, and pages
      // without one receive nothing. This branch returns 0 without reaching the general pass.
      if (!formsetName.empty()) page->Ntfy_broadcast(name, formsetName, &context);
    }
    context.workbook = nullptr;
    return 0;
  } else if (name == L"GUIDS_NOW_REPLACE" && context.map1 != nullptr) {
    // A rename broadcasts on its own, so the count is read again for every index.
    for (int i = 0; i < static_cast<int>(scenes_.GetCount()); ++i) {
      kDrawing* scene = Qry_SceneAt(i);
      if (scene == nullptr ||
          scene->Qry_Flag(kDrawing::kFlagWordDrawing, kDrawing::kFlagGuidName) == 0) {
        continue;
      }
      const auto entry = context.map1->find(scene->GetName());
      // Only scenes flagged as named by a GUID get here, and a name that is missing from the map
      // or mapped to an empty text stays. Going through SceneRename lets the rest of the workbook
      // hear of the new name.
      if (entry != context.map1->end() && !entry->second.empty()) SceneRename(i, entry->second);
    }
  } else if (name == L"OPTCHANGE") {
    for (const auto& member : scenes_.Members()) {
      if (IsForm(*member)) continue;
      kBroadcastResources fresh(nullptr, nullptr);
      member->Ntfy_broadcast(name, std::wstring(), &fresh);
    }
  }
  context.workbook = this;
  int result = 0;
  for (const auto& member : scenes_.Members()) {
    // The answers are joined bit by bit, and a scene's nonzero answer does not keep the later
    // scenes from being notified.
    result |= member->Ntfy_broadcast(name, text, &context);
  }
  // The slot is emptied, not restored: a workbook the caller had set in the context is gone after
  // the call.
  context.workbook = nullptr;
  return result;
}

void kWrkBk::ResolveDiagramDependencies(kCaseDocument* document) {
  for (const auto& member : scenes_.Members()) {
    kDrawing* scene = AsDrawing(member);
    if (scene == nullptr || IsForm(*scene)) continue;
    kParentResources resources;
    resources.document = document;
    resources.workbook = this;
    resources.drawing = scene;
    // Each diagram is resolved with resources naming it as the drawing and with its own extent.
    // Form pages are left out.
    scene->ResolveDependencies(resources, scene->Qry_SvgExtent());
  }
}

// ---- Names ----

std::wstring kWrkBk::MakeUniqueSceneName(std::wstring text) const {
  // Trailing digits and blanks are cut off, so "Scene 12" gives the stem "Scene". A text of
  // nothing but digits and blanks gives an empty stem.
  const std::size_t end = text.find_last_not_of(L" 0123456789");
  std::wstring stem = end == std::wstring::npos ? std::wstring() : text.substr(0, end + 1);
  const auto bears = [this](std::wstring_view name) { return FindSceneByName(name) != nullptr; };
  // Numbering starts at 2 because the bare stem stands for the first. If only "Scene" exists, the
  // answer is "Scene 2"; with "Scene 3" and "Scene 7" it is "Scene 8", and the gaps are not
  // filled.
  std::int64_t candidate = 2;
  bool numbered = false;
  if (!stem.empty() && scenes_.GetCount() > 0) {
    std::int64_t largest = 0;
    for (const std::wstring& name : Qry_SceneNames()) {
      // The name must be longer than the stem to hold a number. A name such as "Scenery" passes
      // for the stem "Scene", but no number follows directly, so it counts as 0 and changes
      // nothing.
      if (name.size() <= stem.size() || name.compare(0, stem.size(), stem) != 0) continue;
      largest = std::max(largest, NumberAfter(name, stem.size()));
    }
    if (largest > 0) {
      candidate = largest + 1;
      numbered = true;
    }
  }
  // No numbered name: the stem itself while no scene bears it. (The application reserves no
  // scene base name.)
  if (!stem.empty() && !numbered && !bears(stem)) return stem;
  // An empty stem gets no blank, so its names are bare numbers.
  if (!stem.empty()) stem += L' ';
  while (true) {
    std::wstring name = stem + std::to_wstring(candidate);
    // With an empty stem no largest number was sought, so the search runs up from 2: if "2" and
    // "3" are taken, the answer is "4".
    if (!bears(name)) return name;
    ++candidate;
  }
}
