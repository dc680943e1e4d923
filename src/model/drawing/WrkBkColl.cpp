// The workbook lists: their stored blocks, insertion, look-ups by property and the attachment
// order of a kind.
#include "model/drawing/WrkBkColl.h"

#include <algorithm>
#include <tuple>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/ArchiveSchema.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"

// Holds workbooks in a list that owns them and moves them through an archive. SerializeList does
// the reading and writing for both classes; kAttachColl adds a conversion for older schemas and an
// embedded workbook of its own. Two orders exist side by side: the position in the list, and the
// order within one kind, which Qry_PropertyValues works out from the order numbers and Guids.
// MoveInOrder changes only those numbers and leaves the list as it is.
FW_IMPLEMENT_DYNAMIC(kWrkBkColl, fw::Serializable)
FW_IMPLEMENT_DYNAMIC(kAttachColl, kWrkBkColl)

namespace {

// The schema whose block carries the legacy array of 8-byte values.
constexpr int kSchemaWithLegacyArray = 2;
// Workbooks without an order number follow the numbered ones, in list order.
constexpr std::int64_t kFirstUnnumbered = 900000;
// Each workbook is at least a 16-bit object tag.
constexpr std::uint64_t kMinWorkbookBytes = 2;
constexpr std::uint64_t kLegacyValueBytes = 8;
// Attachment lists up to this schema kept the kind on the first drawing only.
constexpr int kLastSchemaKindOnDrawing = 3;

}  // namespace

// ---- kWrkBkColl ----

kWrkBkColl::kWrkBkColl() = default;

kWrkBkColl::~kWrkBkColl() = default;

// The contents are dropped before loading because SerializeList appends to the list.
void kWrkBkColl::Serialize(fw::Archive& archive) {
  if (archive.IsLoading()) DeleteContents();
  int schemaRead = 0;
  SerializeList(archive, kSchema, schemaRead);
}

// The caller passes its own schema number and gets back the one in effect, which kAttachColl needs
// for its conversion. The record name comes from the runtime class, so errors name the derived
// class.
void kWrkBkColl::SerializeList(fw::Archive& archive, int schemaWritten, int& schemaRead) {
  const std::wstring record = fw::Utf8ToWide(GetRuntimeClass()->name);
  if (archive.IsStoring()) {
    schemaRead = fw::SerializeSchema(archive, schemaWritten, record);
    archive.WriteCount(list_.size());
    for (const auto& workbook : list_) archive.WriteObject(workbook.get());
    return;
  }
  schemaRead = fw::SerializeSchema(archive, schemaWritten, record);
  const std::uint64_t count = archive.ReadCount(kMinWorkbookBytes);
  for (std::uint64_t i = 0; i < count; ++i) {
    std::unique_ptr<kWrkBk> workbook = archive.ReadObjectAs<kWrkBk>();
    // The other methods dereference the entries without a test, so a null one must not enter the
    // list. Workbooks read before the exception remain in it.
    if (!workbook) {
      throw fw::ArchiveException(fw::ArchiveException::kBadIndex,
                                 record + L": a workbook of the list is null");
    }
    list_.push_back(std::move(workbook));
  }
  // The values are read and dropped; otherwise whatever follows in the archive would be read from
  // the wrong position.
  if (schemaRead == kSchemaWithLegacyArray) {
    const std::uint64_t legacy = archive.ReadCount(kLegacyValueBytes);
    for (std::uint64_t i = 0; i < legacy; ++i) static_cast<void>(archive.Read<std::uint64_t>());
  }
}

void kWrkBkColl::DeleteContents() {
  list_.clear();
  changeCount_ = 0;
}

// The pointer is borrowed from the list; an index out of range gives null.
kWrkBk* kWrkBkColl::At(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return list_[static_cast<std::size_t>(index)].get();
}

bool kWrkBkColl::InsertAt(std::unique_ptr<kWrkBk> workbook, int position) {
  if (!workbook) return false;
  // Positions out of range are pulled to the nearest end: with three workbooks, -5 inserts at 0
  // and 99 appends at 3.
  const int at = std::clamp(position, 0, Count());
  list_.insert(list_.begin() + at, std::move(workbook));
  RaiseChangeCount();
  return true;
}

// Takes the first match in list order by exact, case-sensitive comparison; out is null when
// nothing matches.
bool kWrkBkColl::FindByProperty(std::uint16_t id, std::wstring_view text, kWrkBk*& out) const {
  out = nullptr;
  for (const auto& workbook : list_) {
    if (workbook->Qry_Property(id) == text) {
      out = workbook.get();
      return true;
    }
  }
  return false;
}

// Hands the workbook over to the caller, or returns null when none matches. The neighbour is the
// Guid of the following workbook, else of the preceding one, and stays empty for the only
// workbook. The change count rises even without a match.
std::unique_ptr<kWrkBk> kWrkBkColl::RemoveByProperty(std::uint16_t id, std::wstring_view text,
                                                     std::wstring& neighbour) {
  RaiseChangeCount();
  neighbour.clear();
  const auto found = std::find_if(list_.begin(), list_.end(), [&](const auto& workbook) {
    return workbook->Qry_Property(id) == text;
  });
  if (found == list_.end()) return nullptr;
  if (found + 1 != list_.end()) {
    neighbour = (*(found + 1))->Qry_Property(kWrkBk::kPropGuid);
  } else if (found != list_.begin()) {
    neighbour = (*(found - 1))->Qry_Property(kWrkBk::kPropGuid);
  }
  // Moved out before the erase, which would otherwise destroy the workbook.
  std::unique_ptr<kWrkBk> removed = std::move(*found);
  list_.erase(found);
  return removed;
}

void kWrkBkColl::Qry_PropertyValues(int kind, std::vector<std::wstring>& out) const {
  out.clear();
  // Ordered by number, then Guid; equal keys keep list order. The number is compared as a
  // number, so one beyond six digits cannot spill into the Guid.
  std::vector<std::tuple<std::int64_t, std::wstring>> keys;
  // The fallback rises with every workbook that gets a key, numbered or not. For numbers 2, 0, 1
  // the keys are 2, 900001 and 1, so the order is third, first, second.
  std::int64_t fallback = kFirstUnnumbered;
  for (const auto& workbook : list_) {
    if (workbook->Qry_PropertyInt(kWrkBk::kPropSceneType) != kind) continue;
    std::wstring guid = workbook->Qry_Property(kWrkBk::kPropGuid);
    if (guid.empty()) continue;
    const std::int32_t number = workbook->Qry_PropertyInt(kWrkBk::kPropOrder);
    std::tuple<std::int64_t, std::wstring> key{number != 0 ? number : fallback, std::move(guid)};
    ++fallback;
    // The keys stay sorted after each insertion, and upper_bound puts an equal key behind those
    // present. The std::move is only a cast, so the search still sees the full key.
    keys.insert(std::upper_bound(keys.begin(), keys.end(), key), std::move(key));
  }
  out.reserve(keys.size());
  for (auto& key : keys) out.push_back(std::move(std::get<1>(key)));
}

// The index is zero-based within the kind, not within the list; it is -1 when the Guid isn't found
// there.
bool kWrkBkColl::Qry_IndexInOrder(int kind, std::wstring_view guid, int& index) const {
  index = -1;
  std::vector<std::wstring> order;
  Qry_PropertyValues(kind, order);
  const auto found = std::find(order.begin(), order.end(), guid);
  if (found == order.end()) return false;
  index = static_cast<int>(found - order.begin());
  return true;
}

bool kWrkBkColl::MoveInOrder(std::wstring_view guid, int amount) {
  kWrkBk* moved = nullptr;
  if (!FindByProperty(kWrkBk::kPropGuid, guid, moved)) return false;
  const int kind = moved->Qry_PropertyInt(kWrkBk::kPropSceneType);
  int index = -1;
  // Kind 0 has no order to move in.
  if (kind == 0 || !Qry_IndexInOrder(kind, guid, index)) return false;
  std::vector<std::wstring> order;
  Qry_PropertyValues(kind, order);
  std::wstring taken = std::move(order[static_cast<std::size_t>(index)]);
  order.erase(order.begin() + index);
  const auto others = static_cast<std::int64_t>(order.size());
  std::int64_t target = 0;
  if (amount == kMoveFirst) {
    target = 0;
  } else if (amount == kMoveLast) {
    target = others;
  } else {
    // The target counts in the list without the moved entry. In A, B, C, D, moving B by 2 gives
    // target 3 and the order A, C, D, B; moving it by 3 gives 4, beyond the three others, and
    // returns false before any number is changed. The sum is made in 64 bits so a large amount
    // can't overflow.
    target = static_cast<std::int64_t>(index) + amount;
    if (target < 0 || target > others) return false;
  }
  order.insert(order.begin() + target, std::move(taken));
  // The whole kind is renumbered from 1, since 0 stands for no number; workbooks that had none
  // receive one here. Those without a Guid are not in the order and keep their number.
  for (const auto& workbook : list_) {
    if (workbook->Qry_PropertyInt(kWrkBk::kPropSceneType) != kind) continue;
    const auto found =
        std::find(order.begin(), order.end(), workbook->Qry_Property(kWrkBk::kPropGuid));
    if (found != order.end())
      workbook->SetPropertyInt(kWrkBk::kPropOrder,
                               static_cast<std::int32_t>(found - order.begin()) + 1);
  }
  return true;
}

// ---- kAttachColl ----

kAttachColl::kAttachColl() : embedded_(std::make_unique<kWrkBk>()) {}

kAttachColl::~kAttachColl() = default;

void kAttachColl::Serialize(fw::Archive& archive) {
  if (archive.IsLoading()) DeleteContents();
  int schemaRead = 0;
  SerializeList(archive, kSchema, schemaRead);
  // Lists of schema 3 or lower need the kind copied to the workbook, where the look-ups by kind
  // read it. A kind of 0 on the drawing leaves the workbook's own value alone.
  if (archive.IsStoring() || schemaRead > kLastSchemaKindOnDrawing) return;
  for (const auto& workbook : list_) {
    const kDrawing* first = workbook->Qry_SceneAt(0);
    if (first == nullptr) continue;
    const std::int32_t kind = first->Qry_PropertyInt(kWrkBk::kPropSceneType);
    if (kind != 0) workbook->SetPropertyInt(kWrkBk::kPropSceneType, kind);
  }
}

void kAttachColl::DeleteContents() {
  kWrkBkColl::DeleteContents();
  // Only the scenes go; the embedded workbook made in the constructor stays, so the pointer
  // remains valid after a reload.
  embedded_->Scenes().DeleteAll();
}
