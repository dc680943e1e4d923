// The document property map: texts by 16-bit id, kept in hash order so that a stored map comes
// out the same bytes as the older writers made. 17 buckets; an id's bucket is the Park-Miller
// step of the id (16807 * id modulo 2^31 - 1) modulo 17. Within a bucket a newly added id comes
// first; a loaded map keeps the order it was stored in. An id is present only while its text is
// not empty.
//
// Stored form: the entry count in the archive's count form, then per entry the id (16 bits) and
// the text as an archive string, bucket 0 first.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fw {
class Archive;
}

// Document property ids.
namespace docprop {
inline constexpr std::uint16_t kFsMasterFile = 1;
inline constexpr std::uint16_t kFsDescription = 2;
inline constexpr std::uint16_t kFsVersion = 3;
inline constexpr std::uint16_t kFsXmlRoot = 5;
inline constexpr std::uint16_t kFsCaseWizardHelp = 7;
inline constexpr std::uint16_t kFsCaseNameFormat = 8;
inline constexpr std::uint16_t kFsCustSettings = 9;
inline constexpr std::uint16_t kFsGroupName = 19;
inline constexpr std::uint16_t kDocType = 22;
inline constexpr std::uint16_t kDocVerCreated = 23;
inline constexpr std::uint16_t kDocVerLastSave = 24;
inline constexpr std::uint16_t kDocDravelinId = 25;
inline constexpr std::uint16_t kFsGuid = 33;
inline constexpr std::uint16_t kDocTextLatentDataXml = 32;
inline constexpr std::uint16_t kDocLatitude = 34;
inline constexpr std::uint16_t kDocLongitude = 35;
inline constexpr std::uint16_t kDocStatus = 36;
inline constexpr std::uint16_t kDocTemplateMetadata = 37;
inline constexpr std::uint16_t kDocLocation = 40;
inline constexpr std::uint16_t kFsLassoViews = 38;
inline constexpr std::uint16_t kGuid = 60;
}  // namespace docprop

class DocPropertyMap {
 public:
  static constexpr int kBuckets = 17;
  using Entry = std::pair<std::uint16_t, std::wstring>;

  static int Bucket(std::uint16_t id);
  // The persistent name of an id ("FsMasterFile" ... "DocLocation", "Guid"); empty for others.
  static std::wstring_view Name(std::uint16_t id);

  // Null when absent.
  [[nodiscard]] const std::wstring* Find(std::uint16_t id) const;
  // Replaces the text in place, or adds the id at the head of its bucket; an empty text
  // removes it.
  void Set(std::uint16_t id, std::wstring_view text);
  bool Remove(std::uint16_t id);
  void Clear();
  [[nodiscard]] std::size_t Count() const;
  [[nodiscard]] bool IsEmpty() const { return Count() == 0; }
  // The entries in stored order.
  [[nodiscard]] std::vector<Entry> Entries() const;

  // Loading empties the map first and keeps the stored order.
  void Serialize(fw::Archive& archive);

  bool operator==(const DocPropertyMap&) const = default;

 private:
  std::array<std::vector<Entry>, kBuckets> buckets_;
};
