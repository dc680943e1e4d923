// The stored custom lists and shape-list links: their blocks in both directions and the
// collection operations the case document uses.
#include "model/coll/CustomLists.h"

#include <string>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/ArchiveSchema.h"
#include "fw/core/Text.h"

// Stores and loads custom lists, their items and the shape links as nested archive blocks. A
// collection writes its schema, then a count and its objects; loading empties it first, because
// SerializeObjectList appends. kCustomListColl is the outermost block: it holds the lists, each
// with its items block inside, and then the links if the schema has them. Null members are refused
// on loading and ignored by Append, so the loops over members dereference them without a test. The
// order of reads has to match the order of writes exactly, as the fields carry no names.
FW_IMPLEMENT_SERIAL(kCustomListItem, fw::Serializable, 1)
FW_IMPLEMENT_SERIAL(kCustomListItemColl, fw::Serializable, 1)
FW_IMPLEMENT_SERIAL(kShapeListLink, fw::Serializable, 1)
FW_IMPLEMENT_SERIAL(kShapeListLinkColl, fw::Serializable, 1)
FW_IMPLEMENT_SERIAL(kCustomList, fw::Serializable, 1)
FW_IMPLEMENT_SERIAL(kCustomListColl, fw::Serializable, 1)

namespace {

// Each member of an object list is at least a 16-bit object tag.
constexpr std::uint64_t kMinMemberBytes = 2;
// The link schema without its first integer.
constexpr int kLinkSchemaWithoutValue1 = 1;

// A schema byte whose value the reader does not use.
void SerializeIgnoredSchema(fw::Archive& archive, int written) {
  if (archive.IsStoring()) {
    archive.WriteByte(static_cast<std::uint8_t>(written));
  } else {
    // The byte still has to be consumed, or the fields after it would be read one byte off.
    static_cast<void>(archive.ReadByte());
  }
}

// Writes or reads an object list of T; reading appends to members.
template <typename T>
void SerializeObjectList(fw::Archive& archive, std::vector<std::unique_ptr<T>>& members) {
  if (archive.IsStoring()) {
    archive.WriteCount(members.size());
    for (const auto& member : members) archive.WriteObject(member.get());
    return;
  }
  const std::uint64_t count = archive.ReadCount(kMinMemberBytes);
  for (std::uint64_t i = 0; i < count; ++i) {
    std::unique_ptr<T> member = archive.ReadObjectAs<T>();
    // Refusing null here lets code such as RemoveFlagged and HasListWithId use members unchecked.
    // The throw leaves the members read before it in the vector.
    if (!member) {
      throw fw::ArchiveException(fw::ArchiveException::kBadIndex,
                                 fw::Utf8ToWide(T::StaticClass().name) + L": a member is null");
    }
    members.push_back(std::move(member));
  }
}

// Answers a pointer the collection still owns, or null for an index outside 0 to size - 1. The
// size is cast to int so that the comparison stays signed.
template <typename T>
T* MemberAt(const std::vector<std::unique_ptr<T>>& members, int index) {
  if (index < 0 || index >= static_cast<int>(members.size())) return nullptr;
  return members[static_cast<std::size_t>(index)].get();
}

}  // namespace

// ---- kCustomListItem ----

void kCustomListItem::Serialize(fw::Archive& archive) {
  SerializeIgnoredSchema(archive, kSchema);
  if (archive.IsStoring()) {
    archive << itemId << itemCode << itemName << itemDescription;
  } else {
    archive >> itemId >> itemCode >> itemName >> itemDescription;
  }
}

// ---- kCustomListItemColl ----

void kCustomListItemColl::Serialize(fw::Archive& archive) {
  // Without this, loading into a filled collection would add the stored items to the old ones.
  if (archive.IsLoading()) DeleteAll();
  SerializeIgnoredSchema(archive, kSchema);
  SerializeObjectList(archive, items_);
}

kCustomListItem* kCustomListItemColl::At(int index) const { return MemberAt(items_, index); }

void kCustomListItemColl::Append(std::unique_ptr<kCustomListItem> item) {
  if (item) items_.push_back(std::move(item));
}

std::unique_ptr<kCustomListItem> kCustomListItemColl::Take(int index) {
  if (index < 0 || index >= Count()) return nullptr;
  // The item is moved out before the erase, which would otherwise destroy it; later items then
  // move down one index.
  std::unique_ptr<kCustomListItem> item = std::move(items_[static_cast<std::size_t>(index)]);
  items_.erase(items_.begin() + index);
  return item;
}

// Works on itemFlag, which Serialize leaves out, so a newly loaded item has the flag 0 and stays
// until a caller marks it.
void kCustomListItemColl::RemoveFlagged() {
  std::erase_if(items_,
                [](const std::unique_ptr<kCustomListItem>& item) { return item->itemFlag != 0; });
}

// ---- kShapeListLink ----

void kShapeListLink::Serialize(fw::Archive& archive) {
  const int schema = fw::SerializeSchema(archive, kSchema, L"kShapeListLink");
  if (archive.IsStoring()) {
    archive << linkKey << linkValue1 << linkValue2 << linkValue3 << linkText1 << linkText2;
    return;
  }
  archive >> linkKey;
  // A schema 1 record goes from linkKey straight to linkValue2; reading linkValue1 there would
  // shift every later field by four bytes. The member then keeps its value, 0 in a new link.
  if (schema != kLinkSchemaWithoutValue1) archive >> linkValue1;
  archive >> linkValue2 >> linkValue3 >> linkText1 >> linkText2;
}

// ---- kShapeListLinkColl ----

void kShapeListLinkColl::Serialize(fw::Archive& archive) {
  if (archive.IsLoading()) DeleteAll();
  SerializeIgnoredSchema(archive, kSchema);
  SerializeObjectList(archive, links_);
}

kShapeListLink* kShapeListLinkColl::At(int index) const { return MemberAt(links_, index); }

void kShapeListLinkColl::Append(std::unique_ptr<kShapeListLink> link) {
  if (link) links_.push_back(std::move(link));
}

// ---- kCustomList ----

void kCustomList::Serialize(fw::Archive& archive) {
  // The schema is not needed afterwards because the fields are the same for each accepted value,
  // but the call has to stay to pass over the byte.
  static_cast<void>(fw::SerializeSchema(archive, kSchema, L"kCustomList"));
  // The items block comes before the list's own texts and is serialized directly as a member,
  // without an object tag.
  items_.Serialize(archive);
  if (archive.IsStoring()) {
    archive << id << code << name << description;
  } else {
    archive >> id >> code >> name >> description;
  }
}

namespace {

std::wstring LogLines(const std::wstring& id, const std::wstring& code, const std::wstring& name,
                      const std::wstring& description) {
  return L"\nId           : " + id + L"\nCode         : " + code + L"\nName         : " + name +
         L"\nDescription  : " + description + L"\n";
}

}  // namespace

std::wstring kCustomList::ToLogText() const { return LogLines(id, code, name, description); }

std::wstring kCustomList::ToLogText(const kCustomListItem& item) {
  return LogLines(item.itemId, item.itemCode, item.itemName, item.itemDescription);
}

// ---- kCustomListColl ----

void kCustomListColl::Serialize(fw::Archive& archive) {
  // RemoveAll also clears the links, so they are empty after a schema 1 block, which brings none.
  if (archive.IsLoading()) RemoveAll();
  const int schema = fw::SerializeSchema(archive, kSchema, L"kCustomListColl");
  SerializeObjectList(archive, lists_);
  if (schema != kSchemaWithoutLinks) links_.Serialize(archive);
}

void kCustomListColl::RemoveAll() {
  lists_.clear();
  links_.DeleteAll();
}

// Compares ids only, not identity: a list that is already a member matches itself.
bool kCustomListColl::HasListWithId(const kCustomList& list) const {
  for (const auto& member : lists_) {
    if (member->id == list.id) return true;
  }
  return false;
}

bool kCustomListColl::HasListNamed(const kCustomList& list) const {
  for (const auto& member : lists_) {
    if (member->name == list.name) return true;
  }
  return false;
}

kCustomList* kCustomListColl::At(int index) const { return MemberAt(lists_, index); }

void kCustomListColl::Append(std::unique_ptr<kCustomList> list) {
  if (list) lists_.push_back(std::move(list));
}

// Ownership passes to the caller; an index out of range gives null and changes nothing. The links
// are not touched.
std::unique_ptr<kCustomList> kCustomListColl::Take(int index) {
  if (index < 0 || index >= Count()) return nullptr;
  std::unique_ptr<kCustomList> list = std::move(lists_[static_cast<std::size_t>(index)]);
  lists_.erase(lists_.begin() + index);
  return list;
}
