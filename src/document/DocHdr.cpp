// The document header: its record, the older products' table and the readability check.
#include "document/DocHdr.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "foundation/ContentFile.h"
#include "foundation/Log.h"
#include "fw/core/Archive.h"
#include "fw/core/PosixPath.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "resources/StringIds.h"

namespace {

// HasFamilyAndMarker compares the three parts for equality. Changing a value would turn away files
// already saved, and version 1 headers, which store no marker, are given theirs from here.
constexpr std::uint32_t kMarker1 = 0x3E85F677;
constexpr std::uint16_t kMarker2 = 0x6ABF;
constexpr std::uint16_t kMarker3 = 0x11D2;
// Three family bytes and 4 + 2 + 2 marker bytes make 11. With the version byte in front a header
// takes 12 bytes, so CheckFileReadable turns away a file of up to 11 bytes before reading it.
constexpr std::size_t kFamilyAndMarker = 11;  // family and the stored marker bytes
constexpr std::string_view kNewCaseMarker = "[CaseNew]";
constexpr const char* kCheckScope = "CDravelinDocHdr::CheckFileReadable";

// Rows of the older products' table: versions first to last share a label.
struct OlderVersion {
  int first;
  int last;
  const char* label;
};
// Within a table the ranges must not overlap, since LabelOf takes the first row that fits.
// Versions 14 to 104 have no row in any of the three tables.
constexpr OlderVersion kStradelVersions[] = {{1, 1, "1.0"},   {2, 2, "1.1"}, {3, 3, "1.5"},
                                             {4, 4, "1.5.1"}, {5, 5, "2.0"}, {6, 6, "2.1"},
                                             {7, 7, "3.0"},   {8, 13, "4.0"}};
constexpr OlderVersion kVisquelVersions[] = {{105, 105, "2.0"}, {106, 109, "4.0"}};
constexpr OlderVersion kOstrelleVersions[] = {
    {105, 105, "1.0"}, {106, 109, "2.0"}, {110, 116, "4.0"}};

// Both bounds are inclusive: version 10 in kStradelVersions falls in the row 8 to 13 and gives
// "4.0". A version outside the rows gives an empty text, not null, so PutName can take the result
// as it is.
template <std::size_t N>
const char* LabelOf(const OlderVersion (&rows)[N], int version) {
  for (const OlderVersion& row : rows) {
    if (version >= row.first && version <= row.last) return row.label;
  }
  return "";
}

// An 8-bit text into a NUL-padded field, at most size - 1 characters.
template <std::size_t N>
void PutName(std::array<char, N>& field, std::string_view text) {
  // Zeros go in first, so a shorter text leaves no remains of an older one and the last byte stays
  // NUL. In a field of 12 a text of 14 characters keeps its first 11.
  field.fill('\0');
  std::copy_n(text.begin(), std::min(text.size(), N - 1), field.begin());
}

template <std::size_t N>
std::wstring NameOf(const std::array<char, N>& field) {
  // A field read from a file may hold no NUL at all; the view then ends at the end of the array.
  const auto end = std::find(field.begin(), field.end(), '\0');
  return fw::Cp1252ToWide(
      std::string_view(field.data(), static_cast<std::size_t>(end - field.begin())));
}

// Building the value from single bytes makes it independent of the machine's byte order: 77 F6 85
// 3E gives 0x3E85F677. The casts come before the shifts because a byte promoted to int could
// overflow when shifted by 24.
std::uint32_t Le32(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

std::uint16_t Le16(const std::uint8_t* bytes) {
  return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

// Reads exactly size bytes; false when the source has fewer.
using ByteSource = std::function<bool(void* buffer, std::size_t size)>;

}  // namespace

CDravelinDocHdr::CDravelinDocHdr(int version, std::wstring_view productName,
                                 std::wstring_view productVersion, std::uint32_t mask) {
  // Clear relies on this return: version 0 leaves the member initialisers in force, with no
  // family, a zero marker and empty names.
  if (version == 0) return;
  version_ = version;
  family_ = {'K', 'V', 'D'};
  marker1_ = kMarker1;
  marker2_ = kMarker2;
  marker3_ = kMarker3;
  PutName(productName_, fw::WideToCp1252(productName));
  // One text fills both version fields, cut to different lengths: "10.2.0.12345" has 12
  // characters, so the short field holds "10.2.0.1234" and the long one the whole text.
  const std::string versionText = fw::WideToCp1252(productVersion);
  PutName(productVersion_, versionText);
  PutName(longProductVersion_, versionText);
  mask_ = mask;
}

void CDravelinDocHdr::Clear() { *this = CDravelinDocHdr(); }

// The version plays no part in the test. A version 1 header passes because ReadRecord fills in the
// family and marker that it does not store.
bool CDravelinDocHdr::HasFamilyAndMarker() const {
  const std::string_view family = Family();
  return (family == "KVD" || family == "TVP") && marker1_ == kMarker1 && marker2_ == kMarker2 &&
         marker3_ == kMarker3;
}

// Needs version_ and family_ set, so both Read methods call it after ReadRecord. KVD with version
// 6 becomes "Stradel Rira", mask 3, "2.1"; KVD with 107 becomes "Visquel", mask 7, "4.0"; TVP with
// 112 gets mask 127 and "4.0". Another family leaves name, label and mask empty, and
// HasFamilyAndMarker then refuses it.
void CDravelinDocHdr::CompleteOlderHeader() {
  const char* label = "";
  if (Family() == "KVD") {
    if (version_ > 13) {
      PutName(productName_, "Visquel");
      mask_ = 7;
      label = LabelOf(kVisquelVersions, version_);
    } else {
      PutName(productName_, "Stradel Rira");
      mask_ = 3;
      label = LabelOf(kStradelVersions, version_);
    }
  } else if (Family() == "TVP") {
    PutName(productName_, "Ostrelle/KOLVE");
    mask_ = 127;
    label = LabelOf(kOstrelleVersions, version_);
  }
  PutName(productVersion_, label);
  PutName(longProductVersion_, label);
}

namespace {

// The steps both readers share; the text is the archive's alone.
bool ReadRecord(const ByteSource& read, int& version, std::array<char, 3>& family,
                std::uint32_t& marker1, std::uint16_t& marker2, std::uint16_t& marker3) {
  std::uint8_t first = 0;
  if (!read(&first, 1)) return false;
  version = first;
  // Nothing follows the version byte here. The expected family and marker are set so that the
  // later steps treat the header like any other of family KVD.
  if (version == 1) {
    family = {'K', 'V', 'D'};
    marker1 = kMarker1;
    marker2 = kMarker2;
    marker3 = kMarker3;
    return true;
  }
  // Read as one block and split at offsets 0, 3, 7 and 9, so a source that ends early leaves the
  // family and marker untouched.
  std::array<std::uint8_t, kFamilyAndMarker> bytes{};
  if (!read(bytes.data(), bytes.size())) return false;
  std::copy_n(bytes.begin(), 3, reinterpret_cast<std::uint8_t*>(family.data()));
  marker1 = Le32(bytes.data() + 3);
  marker2 = Le16(bytes.data() + 7);
  marker3 = Le16(bytes.data() + 9);
  return true;
}

}  // namespace

int CDravelinDocHdr::Read(fw::Archive& archive) {
  // A storing archive is not read, and the header keeps its contents.
  if (!archive.IsLoading()) return version_;
  Clear();
  // A short read raises the archive's exception, so there is no failure to report here and
  // ReadRecord's result can be dropped below.
  const ByteSource read = [&](void* buffer, std::size_t size) {
    archive.ReadBytes(buffer, size);
    return true;
  };
  ReadRecord(read, version_, family_, marker1_, marker2_, marker3_);
  // From version 125 on another 32 + 12 + 4 bytes follow the first 12, which makes 60. Reading
  // them for an older version would eat into the document's own data.
  if (version_ < kFirstNamedVersion) {
    CompleteOlderHeader();
  } else {
    archive.ReadBytes(productName_.data(), productName_.size());
    archive.ReadBytes(productVersion_.data(), productVersion_.size());
    mask_ = archive.Read<std::uint32_t>();
  }
  // Tested before the long version and the text, so a foreign header does not lead to reading a
  // string whose length would come from arbitrary bytes.
  if (!HasFamilyAndMarker()) {
    version_ = 0;
    return 0;
  }
  if (version_ >= kFirstLongVersion) {
    archive.ReadBytes(longProductVersion_.data(), longProductVersion_.size());
    text_ = archive.ReadString();
  }
  return version_;
}

int CDravelinDocHdr::Read(ContentFile& file) {
  Clear();
  const ByteSource read = [&](void* buffer, std::size_t size) {
    return file.Read(buffer, size) == size;
  };
  bool complete = ReadRecord(read, version_, family_, marker1_, marker2_, marker3_);
  if (complete && version_ < kFirstNamedVersion) {
    CompleteOlderHeader();
  } else if (complete) {
    std::array<std::uint8_t, 4> mask{};
    // The chain stops at the first short read. The mask may then be zero or incomplete, but the
    // version becomes 0 below.
    complete = read(productName_.data(), productName_.size()) &&
               read(productVersion_.data(), productVersion_.size()) &&
               read(mask.data(), mask.size());
    mask_ = Le32(mask.data());
  }
  if (complete && HasFamilyAndMarker() && version_ >= kFirstLongVersion) {
    complete = read(longProductVersion_.data(), longProductVersion_.size());
  }
  // Version 0 stands for a short file as well as a foreign one. Other fields keep what was read,
  // so test Version() before using them.
  if (!complete || !HasFamilyAndMarker()) version_ = 0;
  return version_;
}

void CDravelinDocHdr::Write(fw::Archive& archive) const {
  if (!archive.IsStoring()) return;
  // The version is stored in one byte and so must stay within 0 to 255. The order has to match
  // Read: 1 + 3 + 8 + 32 + 12 + 4 + 32 = 92 bytes, then the text. The layout does not depend on
  // the version, while Read takes back the last two fields only from version 154.
  archive.WriteByte(static_cast<std::uint8_t>(version_));
  archive.WriteBytes(family_.data(), family_.size());
  archive << marker1_ << marker2_ << marker3_;
  archive.WriteBytes(productName_.data(), productName_.size());
  archive.WriteBytes(productVersion_.data(), productVersion_.size());
  archive << mask_;
  archive.WriteBytes(longProductVersion_.data(), longProductVersion_.size());
  archive.WriteString(text_);
}

std::wstring CDravelinDocHdr::ProductName() const { return NameOf(productName_); }
std::wstring CDravelinDocHdr::ProductVersion() const { return NameOf(productVersion_); }
std::wstring CDravelinDocHdr::LongProductVersion() const { return NameOf(longProductVersion_); }

int CDravelinDocHdr::CheckFileReadable(CDravelinDocHdr& header, ContentFile& file,
                                       const std::wstring& path, std::uint32_t capabilityFlags) {
  // The other limits keep their defaults: versions up to 163, requests recognised, refusals
  // logged.
  ReadLimits limits;
  limits.capabilityMask = capabilityFlags;
  return CheckFileReadable(header, file, path, limits);
}

// The order decides the answer. Version 1 is readable whatever the limits say, and missing
// capabilities win over a later version. A header mask of 7 against a limit of 3 leaves bit 4 and
// gives kLacksCapabilities, even if its version is above maxVersion too.
int CDravelinDocHdr::Qry_Readability(const CDravelinDocHdr& header, const ReadLimits& limits) {
  if (header.Version() == 0) return kNotOfTheFamily;
  if (header.Version() == 1) return kReadable;
  if ((header.CapabilityMask() & ~limits.capabilityMask) != 0) return kLacksCapabilities;
  if (header.Version() > limits.maxVersion) return kLaterVersion;
  return kReadable;
}

int CDravelinDocHdr::CheckFileReadable(CDravelinDocHdr& header, ContentFile& file,
                                       const std::wstring& path, const ReadLimits& limits) {
  const auto refuse = [&](const wchar_t* reason) {
    if (limits.log)
      KLOG(Log::kErr, kCheckScope,
           L"Unable to read file - " << reason << L": " << fw::ShownPath(path));
  };
  header.Clear();
  const std::uint64_t position = file.GetPosition();
  const std::uint64_t length = file.GetLength();
  if (length == 0) return kEmptyFile;
  if (length <= kFamilyAndMarker) {
    refuse(L"FR_FileNotKvdFamily");
    return kNotOfTheFamily;
  }
  file.Seek(0);
  header.Read(file);
  int result = kReadable;
  if (header.Version() != 0) {
    result = Qry_Readability(header, limits);
    if (result == kLacksCapabilities) refuse(L"FR_InsufficientProductCapabilities");
    if (result == kLaterVersion) refuse(L"FR_FileIsLaterVersion");
  } else {
    // A request text has first been read as a header: '[' is byte 91, taken as a version below
    // 125, and the letters after it are no known family, so the version came back as 0. The second
    // look starts again from the beginning of the file.
    std::array<char, kNewCaseMarker.size()> start{};
    file.Seek(0);
    const bool isRequest =
        limits.newCaseRequests && file.Read(start.data(), start.size()) == start.size() &&
        start[0] == '[' &&
        fw::EqualsNoCase(fw::Cp1252ToWide(std::string_view(start.data(), start.size())),
                         fw::Cp1252ToWide(kNewCaseMarker));
    if (isRequest) {
      result = kNewCaseRequest;
    } else {
      refuse(L"FR_Unknown");
      result = kNotOfTheFamily;
    }
  }
  // Both branches above pass here. The earlier returns leave before the position has moved.
  file.Seek(position);
  return result;
}

CDravelinDocHdr::ReadabilityTexts CDravelinDocHdr::ProgramReadabilityTexts() {
  // The unnamed text stays empty, so an empty path is shown as fw::ShownPath gives it.
  ReadabilityTexts texts;
  texts.laterVersion = fw::StringTable::Load(ids::strings::kFileIsLaterVersion);
  texts.notOfTheFamily = fw::StringTable::Load(ids::strings::kFileNotOfTheFamily);
  texts.empty = fw::StringTable::Load(ids::strings::kFileIsEmpty);
  texts.lacksCapabilities = fw::StringTable::Load(ids::strings::kFileNeedsCapabilities);
  texts.formatError = fw::StringTable::Load(ids::strings::kFileFormatError);
  return texts;
}

std::wstring CDravelinDocHdr::FormatReadabilityMessage(int code, const std::wstring& path,
                                                       const CDravelinDocHdr& header,
                                                       const std::wstring& productName,
                                                       const std::wstring& productVersion) {
  // Answered here so that a readable file does not cost loading five strings.
  if (code == kReadable) return {};
  return FormatReadabilityMessage(code, path, header, productName, productVersion,
                                  ProgramReadabilityTexts());
}

std::wstring CDravelinDocHdr::FormatReadabilityMessage(int code, const std::wstring& path,
                                                       const CDravelinDocHdr& header,
                                                       const std::wstring& productName,
                                                       const std::wstring& productVersion,
                                                       const ReadabilityTexts& texts) {
  const std::wstring name =
      path.empty() && !texts.unnamed.empty() ? texts.unnamed : fw::ShownPath(path);
  const auto format = [](const std::wstring& text, const std::vector<std::wstring>& args) {
    return fw::StringTable::Format(text, args);
  };
  // The argument order belongs to each format's placeholders: %1 is the reading product in most of
  // them but the file name in notOfTheFamily. Reordering a list would put the wrong texts into the
  // message.
  switch (code) {
    case kReadable:
      return {};
    case kLaterVersion:
      return format(texts.laterVersion,
                    {productName, name, header.ProductName(), header.LongProductVersion()});
    case kNotOfTheFamily:
      return format(texts.notOfTheFamily, {name, productName, productVersion});
    case kEmptyFile:
      return format(texts.empty, {productName, name});
    case kLacksCapabilities:
      return format(texts.lacksCapabilities,
                    {productName, name, header.ProductName(), header.LongProductVersion()});
    // Takes any other code, kNewCaseRequest included.
    default:
      return format(texts.formatError, {productName, name});
  }
}

// Names are compared exactly, case included. The relation is not symmetric: "Pyrelta" accepts
// "Visquel", but "Visquel" does not accept "Pyrelta". An edition not named here accepts nothing.
bool CDravelinDocHdr::IsAcceptedSavingProduct(std::wstring_view thisProduct,
                                              std::wstring_view savingProduct) {
  if (thisProduct == L"Dravelin Desktop" || thisProduct == L"KOLVE") return true;
  const auto among = [&](std::initializer_list<std::wstring_view> products) {
    return std::find(products.begin(), products.end(), savingProduct) != products.end();
  };
  if (thisProduct == L"Pyrelta") {
    return among({L"Stradel Rira", L"Visquel", L"Visquel Pro", L"Pyrelta", L"Ostrelle"});
  }
  if (thisProduct == L"Visquel") {
    return among({L"Stradel Rira", L"Visquel", L"Visquel Pro", L"Ostrelle"});
  }
  if (thisProduct == L"Stradel Rira") return savingProduct == L"Stradel Rira";
  return false;
}
