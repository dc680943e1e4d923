// The document property map: texts by id in hash order, stored and read as the archive holds them.
#include "document/DocProperties.h"

#include <algorithm>

#include "fw/core/Archive.h"

namespace {

// Holds property texts in hash buckets and moves them to and from an archive. Find, Set and Remove
// hash the id with Bucket and scan that one bucket from its head. Entries and the storing half of
// Serialize walk the buckets from 0 up, so the position of an entry inside its vector decides
// where it lands in the file. The name table is apart from the map: Name reads it, and storing
// writes ids, not names.
constexpr std::pair<std::uint16_t, std::wstring_view> kNames[] = {
    {1, L"FsMasterFile"},
    {2, L"FsDescription"},
    {3, L"FsVersion"},
    {4, L"FsUpdateFrom"},
    {5, L"FsXmlRoot"},
    {6, L"FsBusinessRules"},
    {7, L"FsCaseWizardHelp"},
    {8, L"FsCaseNameFormat"},
    {9, L"FsCustSettings"},
    {10, L"FsImageDefaultUp"},
    {11, L"FsImage1Up"},
    {12, L"FsImage2Up"},
    {13, L"FsImage4Up"},
    {14, L"FsImage6Up"},
    {15, L"FsImage8Up"},
    {16, L"FsImageMetadata"},
    {17, L"FsAttachMetadata"},
    {18, L"FsImageThumbnails"},
    {19, L"FsGroupName"},
    {20, L"FsAllowedApps"},
    {22, L"DocType"},
    {23, L"DocVerCreated"},
    {24, L"DocVerLastSave"},
    {25, L"DocDravelinId"},
    {26, L"KvdSceneBkProp"},
    {27, L"DocPrintSettings"},
    {28, L"ExplorerInstanceName"},
    {29, L"ExplorerCaseID"},
    {30, L"DocTextCustAppGuid"},
    {31, L"DocTextLocAppFname"},
    {32, L"DocTextLatentDataXml"},
    {33, L"FsGuid"},
    {34, L"DocLatitude"},
    {35, L"DocLongitude"},
    {36, L"DocStatus"},
    {37, L"DocTemplateMetadata"},
    {38, L"FsLassoViews"},
    {39, L"FsCompatMobileFSVers"},
    {40, L"DocLocation"},
    {60, L"Guid"},
};

}  // namespace

int DocPropertyMap::Bucket(std::uint16_t id) {
  // Schrage's method: 16807 * id modulo 2^31 - 1 without overflow.
  constexpr std::int64_t kModulus = 2147483647;
  // Worked example: id 22 gives 16807 * 22 = 369754, and 369754 modulo 17 is 4. Id 5 gives 84035,
  // which is also 4, so the two share a bucket and their order there matters.
  constexpr std::int64_t kQuotient = kModulus / 16807;
  constexpr std::int64_t kRemainder = kModulus % 16807;
  std::int64_t step = 16807 * (id % kQuotient) - kRemainder * (id / kQuotient);
  if (step < 0) step += kModulus;
  return static_cast<int>(step % kBuckets);
}

std::wstring_view DocPropertyMap::Name(std::uint16_t id) {
  // An id without a row, such as 21, gives an empty view. The views point at string literals, so a
  // caller may keep them.
  for (const auto& [key, name] : kNames)
    if (key == id) return name;
  return {};
}

const std::wstring* DocPropertyMap::Find(std::uint16_t id) const {
  // The pointer handed out goes into the bucket's vector; adding to that bucket, removing from it
  // or clearing the map can leave it dangling, so copy the text before changing the map.
  for (const Entry& entry : buckets_[Bucket(id)])
    if (entry.first == id) return &entry.second;
  return nullptr;
}

void DocPropertyMap::Set(std::uint16_t id, std::wstring_view text) {
  if (text.empty()) {
    Remove(id);
    return;
  }
  std::vector<Entry>& bucket = buckets_[Bucket(id)];
  for (Entry& entry : bucket) {
    if (entry.first == id) {
      // The entry keeps its place, so editing a text does not reorder the stored map.
      entry.second.assign(text);
      return;
    }
  }
  // Setting id 5 and then id 22 in an empty map stores 22 before 5.
  bucket.insert(bucket.begin(), Entry{id, std::wstring(text)});
}

bool DocPropertyMap::Remove(std::uint16_t id) {
  std::vector<Entry>& bucket = buckets_[Bucket(id)];
  const auto it =
      std::find_if(bucket.begin(), bucket.end(), [id](const Entry& e) { return e.first == id; });
  if (it == bucket.end()) return false;
  bucket.erase(it);
  return true;
}

void DocPropertyMap::Clear() {
  for (auto& bucket : buckets_) bucket.clear();
}

std::size_t DocPropertyMap::Count() const {
  std::size_t count = 0;
  for (const auto& bucket : buckets_) count += bucket.size();
  return count;
}

std::vector<DocPropertyMap::Entry> DocPropertyMap::Entries() const {
  std::vector<Entry> out;
  for (const auto& bucket : buckets_) out.insert(out.end(), bucket.begin(), bucket.end());
  return out;
}

void DocPropertyMap::Serialize(fw::Archive& archive) {
  if (archive.IsStoring()) {
    archive.WriteCount(Count());
    for (const auto& bucket : buckets_) {
      for (const Entry& entry : bucket) {
        archive << entry.first;
        archive.WriteString(entry.second);
      }
    }
    return;
  }
  // The old entries go before anything is read, so a read that throws does not leave them behind.
  Clear();
  // An id (2 bytes) and at least a one-byte text length each.
  const std::uint64_t count = archive.ReadCount(3);
  for (std::uint64_t i = 0; i < count; ++i) {
    const auto id = archive.Read<std::uint16_t>();
    std::wstring text = archive.ReadString();
    std::vector<Entry>& bucket = buckets_[Bucket(id)];
    // An id met twice in the archive keeps its first position and takes the later text.
    const auto it =
        std::find_if(bucket.begin(), bucket.end(), [id](const Entry& e) { return e.first == id; });
    if (it != bucket.end()) {
      it->second = std::move(text);
    } else {
      // Appended, so that the stored order survives a load and a store.
      bucket.push_back(Entry{id, std::move(text)});
    }
  }
}
