// The workbook's scene management: scenes by position and id, clone, delete, rename, move,
// append, form-group ids, scene references and form navigation.
#include <cwctype>

#include "model/cmd/BroadcastResources.h"
#include "foundation/Log.h"
#include "fw/core/CNumber.h"
#include "fw/core/Text.h"
#include "model/DocumentHooks.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "resources/StringIds.h"

namespace {

// Positions use their low 16 bits, signed.
int Position16(int position) { return static_cast<std::int16_t>(position & 0xFFFF); }

// Code 1 is what the callers in this file test for; the added message text is empty.
kResult Success(const char* scope) {
  kResult result = KRESULT(1, scope);
  result.AddMessageText(std::wstring(), false);
  return result;
}

// Code 0 with a message whose placeholders the caller fills through ReplaceArg or ReplaceArgInt.
kResult Failure(const char* scope, unsigned message) {
  kResult result = KRESULT(0, scope);
  result.AddMessage(message, true);
  return result;
}

bool Navigates(const kShape& page) {
  return page.Qry_Flag(kShape::kFlagWordMain, kWrkBk::kFlagNoNavigation) == 0;
}

// A form page's order priority; an empty text counts as 9999.
double OrderPriority(const kShape& page) {
  const std::wstring text = page.Qry_Property(kWrkBk::kPropFormOrderPrio);
  return text.empty() ? 9999.0 : fw::LeadingDecimalSaturated(text);
}

}  // namespace

// ---- Positions and ids ----

kResult kWrkBk::GetScene(int position, kDrawing*& scene) const {
  // Cleared first, so a failed call leaves null and not the caller's old pointer.
  scene = nullptr;
  // The wrapped value is used for the lookup and for the message: 65537 becomes 1 and 65535
  // becomes -1.
  const int at = Position16(position);
  if (kDrawing* found = Qry_SceneAt(at)) {
    scene = found;
    return Success("kWrkBk::GetScene");
  }
  return Failure("kWrkBk::GetScene", ids::strings::kSceneAccessFailed).ReplaceArgInt(at, 1);
}

kResult kWrkBk::GetSceneIndex(std::int32_t id, int& position) const {
  // A failed search also leaves 0, which is a valid position, so callers must look at the result
  // code and not at the position.
  position = 0;
  const auto members = scenes_.Members();
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (members[i]->Qry_Id() == id) {
      position = static_cast<int>(i);
      return Success("kWrkBk::GetSceneIndex");
    }
  }
  return Failure("kWrkBk::GetSceneIndex", ids::strings::kSceneIdNotFound).ReplaceArgInt(id, 1);
}

kResult kWrkBk::ValidateSceneNbr(int position) const {
  const int at = Position16(position);
  const auto count = static_cast<int>(scenes_.GetCount());
  // With three scenes position 3 fails, and the message gets 3 and the highest valid position, 2.
  if (at >= 0 && at < count) return Success("kWrkBk::ValidateSceneNbr");
  return Failure("kWrkBk::ValidateSceneNbr", ids::strings::kSceneNumberOutOfRange)
      .ReplaceArgInt(at, 1)
      .ReplaceArgInt(count - 1, 2);
}

// ---- Clone, delete, rename ----

kResult kWrkBk::SceneClone(int position, const std::wstring& name) {
  kDrawing* source = nullptr;
  kResult found = GetScene(position, source);
  if (found.Code() != 1) return found;
  // The copy stays owned by this pointer while the clone pointer is used to check its type and
  // name it, so the early return frees it.
  std::unique_ptr<kShape> copy = source->Clone(nullptr);
  auto* clone = dynamic_cast<kDrawing*>(copy.get());
  if (clone == nullptr) return Failure("kWrkBk::SceneClone", ids::strings::kSceneCloneFailed);
  // The name is taken as given; SceneRename is where names are cleaned and tested for duplicates.
  clone->SetName(name);
  scenes_.AddAfter(std::move(copy), source->Qry_Id());
  return Success("kWrkBk::SceneClone");
}

kResult kWrkBk::SceneCloneById(std::int32_t id, const std::wstring& name) {
  int position = 0;
  kResult found = GetSceneIndex(id, position);
  if (found.Code() != 1) return found;
  return SceneClone(position, name);
}

kResult kWrkBk::SceneDelete(int position) {
  kResult valid = ValidateSceneNbr(position);
  if (valid.Code() != 1) return valid;
  // A workbook keeps at least one scene, so the last one is refused even though its position is
  // valid.
  if (scenes_.GetCount() < 2) {
    return Failure("kWrkBk::SceneDelete", ids::strings::kSceneDeleteLastFailed);
  }
  // DetachSceneAt does not wrap its position, so the value that was validated is passed. The
  // returned owner is dropped here, which destroys the scene; pointers to it end with this
  // statement.
  DetachSceneAt(Position16(position));
  return Success("kWrkBk::SceneDelete");
}

kResult kWrkBk::SceneDeleteById(std::int32_t id) {
  int position = 0;
  kResult found = GetSceneIndex(id, position);
  if (found.Code() != 1) return found;
  return SceneDelete(position);
}

// Drops "=" because the rename message uses it between the old and the new name, and ";" and line
// breaks as well. Trimming comes last, so spaces laid bare at the ends go too: "A =" becomes "A".
std::wstring kWrkBk::SanitizeSceneName(std::wstring_view text) {
  std::wstring kept;
  for (const wchar_t c : text) {
    if (c != L'=' && c != L';' && c != L'\r' && c != L'\n') kept += c;
  }
  return fw::Trim(kept);
}

kResult kWrkBk::SceneRename(int position, const std::wstring& name) {
  kDrawing* scene = nullptr;
  kResult found = GetScene(position, scene);
  if (found.Code() != 1) return found;
  const std::wstring fresh = SanitizeSceneName(name);
  if (fresh.empty()) return Failure("kWrkBk::SceneRename", ids::strings::kSceneRenameEmpty);
  // Has to come before the duplicate test, which would otherwise find the scene itself and report
  // its name as taken.
  if (scene->GetName() == fresh) return Success("kWrkBk::SceneRename");
  if (FindSceneByName(fresh) != nullptr) {
    return Failure("kWrkBk::SceneRename", ids::strings::kSceneRenameTaken).ReplaceArg(fresh, 1);
  }
  // The old name is copied before it is overwritten; the broadcast lets holders of the old name
  // follow.
  const std::wstring old = scene->GetName();
  scene->SetName(fresh);
  kBroadcastResources context(nullptr, nullptr);
  Ntfy_broadcast(L"SCNMCHANGE", old + L"=" + fresh, context);
  return Success("kWrkBk::SceneRename");
}

// ---- Moves ----

kResult kWrkBk::SceneMove(int position, int offset) {
  kDrawing* scene = nullptr;
  kResult found = GetScene(position, scene);
  if (found.Code() != 1) return found;
  const auto from = static_cast<std::int16_t>(Position16(position));
  const auto by = static_cast<std::int16_t>(offset);
  // No movement is a success and leaves the list alone.
  if (by == 0) return found;
  const auto target = static_cast<std::int16_t>(from + by);
  const auto count = static_cast<int>(scenes_.GetCount());
  if (target == 0) return SceneMoveToFront(position);
  // The last place has no scene behind it that could serve as anchor, so it takes its own path.
  if (target + 1 == count) return SceneMoveToBack(position);
  kDrawing* anchor = nullptr;
  // The scene still fills its old slot while the anchor is chosen. In A B C D E, moving B by 2
  // gives target 3 and anchor 4, E, and the result A C D B E. Moving D by -2 gives target 1 and
  // anchor B, and the result A D B C E.
  kResult anchorFound = GetScene(target < from ? target : target + 1, anchor);
  // A target outside the list ends here with the failed anchor lookup, before anything has moved.
  if (anchorFound.Code() != 1) return anchorFound;
  scenes_.MoveBefore(scene->Qry_Id(), anchor->Qry_Id());
  return found;
}

kResult kWrkBk::SceneMoveToFront(int position) {
  kDrawing* scene = nullptr;
  kResult found = GetScene(position, scene);
  if (found.Code() != 1) return found;
  kDrawing* first = Qry_SceneAt(0);
  // A scene that is already first is left alone, so it is not asked to move before itself.
  if (first != scene) scenes_.MoveBefore(scene->Qry_Id(), first->Qry_Id());
  return found;
}

kResult kWrkBk::SceneMoveToBack(int position) {
  kDrawing* scene = nullptr;
  kResult found = GetScene(position, scene);
  if (found.Code() != 1) return found;
  // No scene has id 0: the scene goes to the end.
  scenes_.MoveBefore(scene->Qry_Id(), 0);
  return found;
}

// ---- Detach and append ----

std::unique_ptr<kDrawing> kWrkBk::DetachSceneAt(int position) {
  kDrawing* scene = Qry_SceneAt(position);
  if (scene == nullptr) return nullptr;
  std::unique_ptr<kShape> removed = scenes_.Remove(scene->Qry_Id());
  // Changes the owner's type without a second owner: release gives up the shape, and the cast
  // holds because the id came from a kDrawing.
  return std::unique_ptr<kDrawing>(static_cast<kDrawing*>(removed.release()));
}

std::unique_ptr<kDrawing> kWrkBk::DetachSceneByName(std::wstring_view name) {
  const auto members = scenes_.Members();
  for (std::size_t i = 0; i < members.size(); ++i) {
    const auto* scene = dynamic_cast<const kDrawing*>(members[i].get());
    // Returns straight after detaching, since the member list has changed and the loop must not go
    // on with it.
    if (scene != nullptr && scene->GetName() == name) return DetachSceneAt(static_cast<int>(i));
  }
  return nullptr;
}

kResult kWrkBk::ScenebookAppend(const std::wstring& path) {
  const auto load = DocumentHooks::Get().loadCaseWorkbook;
  // A missing hook and a failed load end in the same failure. The loaded workbook lives only
  // inside this branch, which is why its scenes are cloned and not moved over.
  if (const std::unique_ptr<kWrkBk> other = load != nullptr ? load(path) : nullptr) {
    AppendScenesFrom(*other);
    return Success("kWrkBk::ScenebookAppend");
  }
  return Failure("kWrkBk::ScenebookAppend", ids::strings::kScenebookAppendFailed)
      .ReplaceArg(path, 1);
}

void kWrkBk::AppendScenesFrom(const kWrkBk& other) {
  // Works in two stages. All clones are appended first and the renames are sent afterwards, so a
  // scene that refers to one appended later is reached too.
  std::vector<std::wstring> renames;
  std::vector<kDrawing*> appended;
  for (const auto& member : other.scenes_.Members()) {
    const auto* source = dynamic_cast<const kDrawing*>(member.get());
    if (source == nullptr) continue;
    std::unique_ptr<kShape> copy = source->Clone(nullptr);
    auto* clone = dynamic_cast<kDrawing*>(copy.get());
    if (clone == nullptr) continue;
    // Clones join the list inside the loop, so this also finds clashes with scenes appended a
    // moment ago.
    if (FindSceneByName(clone->GetName()) != nullptr) {
      std::wstring stem = clone->GetName();
      // Strips the old number before a new unique name is made: "Page 12" gives the stem "Page".
      while (!stem.empty() &&
             (std::iswdigit(stem.back()) != 0 || std::iswspace(stem.back()) != 0)) {
        stem.pop_back();
      }
      const std::wstring fresh = MakeUniqueSceneName(stem);
      renames.push_back(clone->GetName() + L"=" + fresh);
      clone->SetName(fresh);
    }
    // The source's name is kept even when the clone was renamed, and ResolveSceneReference can
    // still find the clone by it.
    clone->SetProperty(kPropNameInFormset, source->GetName());
    // The raw pointer stays good after the move below, which hands over ownership and leaves the
    // object where it is.
    appended.push_back(clone);
    scenes_.AddTail(std::move(copy));
  }
  for (const std::wstring& rename : renames) {
    for (kDrawing* scene : appended) {
      kBroadcastResources context(nullptr, nullptr);
      // Sent to the appended scenes one by one and not through the workbook, because an older
      // scene may rightly use the same old name for its own partner.
      scene->Ntfy_broadcast(L"SCNMCHANGE", rename, &context);
    }
  }
}

// ---- Form groups, references, navigation ----

int kWrkBk::Qry_NextSceneNbr() {
  // A stored 0 means the counter has not been set up. With group ids 3 and 7 in the scenes it
  // starts at 8; this call returns 8 and stores 9.
  if (Qry_PropertyInt(kPropNextFormGroup) == 0) {
    int largest = 0;
    for (const auto& member : scenes_.Members()) {
      largest = std::max(largest, member->Qry_PropertyInt(kDrawing::kPropFormGroupId));
    }
    SetPropertyInt(kPropNextFormGroup, largest + 1);
  }
  const int stored = Qry_PropertyInt(kPropNextFormGroup);
  // A negative stored value restarts the count at 1.
  const int result = stored > 0 ? stored : 1;
  // Each call uses up a number, so the result has to be kept and not asked for twice.
  SetPropertyInt(kPropNextFormGroup, result + 1);
  return result;
}

kDrawing* kWrkBk::ResolveSceneReference(std::wstring_view reference, std::int32_t id) const {
  const std::wstring wanted = fw::Trim(reference);
  // A scene matches by its own name or by its name in the formset, both without regard to case.
  const auto matches = [&](const kShape& member) {
    const auto* scene = dynamic_cast<const kDrawing*>(&member);
    if (scene == nullptr) return false;
    if (fw::EqualsNoCase(scene->GetName(), wanted)) return true;
    const std::wstring formsetName = scene->Qry_Property(kPropNameInFormset);
    return !formsetName.empty() && fw::EqualsNoCase(formsetName, wanted);
  };
  const auto members = scenes_.Members();
  if (!wanted.empty()) {
    if (id != 0) {
      int at = 0;
      if (GetSceneIndex(id, at).Code() == 1) {
        // Looks from the scene itself back to the front before it looks forward. With matches at 0
        // and 4 and the id at position 3, the scene at 0 wins although 4 is nearer.
        for (int i = at; i >= 0; --i) {
          if (matches(*members[static_cast<std::size_t>(i)])) {
            return dynamic_cast<kDrawing*>(members[static_cast<std::size_t>(i)].get());
          }
        }
        for (std::size_t i = static_cast<std::size_t>(at) + 1; i < members.size(); ++i) {
          if (matches(*members[i])) return dynamic_cast<kDrawing*>(members[i].get());
        }
      }
    } else {
      for (std::size_t i = 0; i < members.size(); ++i) {
        if (matches(*members[i])) return dynamic_cast<kDrawing*>(members[i].get());
      }
    }
  }
  // Reached by an empty reference, an unknown id or a search without a match.
  return FindSceneByName(wanted);
}

kDrawing* kWrkBk::Qry_NextFormScene(std::int32_t id) const {
  const std::vector<kDrawing*> pages = Qry_FormScenes();
  // An id that is not among the pages leaves 0 here, so the search then starts at the second page.
  std::size_t at = 0;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (pages[i]->Qry_Id() == id) {
      at = i;
      break;
    }
  }
  for (std::size_t i = at + 1; i < pages.size(); ++i) {
    if (Navigates(*pages[i])) return pages[i];
  }
  return nullptr;
}

kDrawing* kWrkBk::Qry_PrevFormScene(std::int32_t id) const {
  kDrawing* previous = nullptr;
  for (kDrawing* page : Qry_FormScenes()) {
    // Tested before previous is updated, so a page is not returned as its own predecessor. An
    // unknown id gives null.
    if (page->Qry_Id() == id) return previous;
    if (Navigates(*page)) previous = page;
  }
  return nullptr;
}

void kWrkBk::Qry_FormSceneMoveState(const kDrawing& page, int& mayDelete, int& mayMoveUp,
                                    int& mayMoveDown) const {
  mayDelete = 0;
  mayMoveUp = 0;
  mayMoveDown = 0;
  const std::wstring formsetName = page.Qry_Property(kPropNameInFormset);
  const int minimum = page.Qry_PropertyInt(kPropFormOccursMin);
  const std::wstring parent = page.Qry_Property(kPropParentForm);
  const double priority = OrderPriority(page);
  int count = 0;
  for (const kDrawing* other : Qry_FormScenes()) {
    // The page itself is among the form scenes, so it is counted as well.
    if (fw::EqualsNoCase(other->Qry_Property(kPropNameInFormset), formsetName)) ++count;
  }
  const auto mayPass = [&](const kDrawing* neighbour, bool up) {
    // Pages move only among neighbours with the same parent form.
    if (neighbour == nullptr || neighbour->Qry_Property(kPropParentForm) != parent) return false;
    // Copies of the same form may change places freely while there are more of them than the
    // minimum; otherwise the priorities decide.
    if (fw::EqualsNoCase(neighbour->Qry_Property(kPropNameInFormset), formsetName) &&
        count > minimum) {
      return true;
    }
    const double theirs = OrderPriority(*neighbour);
    // Lower priorities stand first: a page of priority 2 may rise above one of 3 but not the other
    // way round. Equal priorities allow both moves.
    return up ? priority <= theirs : priority >= theirs;
  };
  if (mayPass(Qry_PrevFormScene(page.Qry_Id()), true)) mayMoveUp = 1;
  if (mayPass(Qry_NextFormScene(page.Qry_Id()), false)) mayMoveDown = 1;
  const bool allowed = page.Qry_Flag(kDrawing::kFlagWordDrawing, kFlagAllowDeleteNav) != 0;
  // With a minimum of 1, a single page stays and one of two may go, provided the page carries the
  // flag that allows it.
  if ((minimum == 0 || minimum < count) && allowed) mayDelete = 1;
}

bool kWrkBk::Qry_FormSceneCommands(std::int32_t id, int& mayDelete, int& mayMoveUp,
                                   int& mayMoveDown) const {
  // Cleared before the tests, so a false result leaves all three at 0.
  mayDelete = mayMoveUp = mayMoveDown = 0;
  const kDrawing* page = FindSceneById(id);
  if (page == nullptr || page->Qry_PropertyInt(kPropSceneType) != 1) return false;
  Qry_FormSceneMoveState(*page, mayDelete, mayMoveUp, mayMoveDown);
  return true;
}
