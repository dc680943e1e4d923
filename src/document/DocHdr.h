// The header every document archive of the product family begins with: archive version,
// family, a fixed marker, the name and version of the product that saved it, the capabilities a
// reader needs, and a text (a template's metadata). Stored as 92 bytes and the text:
//   0 version (1 byte; 0 marks an invalid header), 1 family ("KVD" or "TVP"), 4 the marker's
//   first eight bytes (0x3E85F677, 0x6ABF, 0x11D2), 12 product name (32 bytes), 44 product
//   version (12), 56 capability mask (32 bits), 60 long product version (32), 92 the text as an
//   archive string. Names are 8-bit Windows-1252 texts padded with NUL.
// A header of version 1 is the version byte alone. Headers below version 125 carry no names:
// they are completed from the table of older products. The long version and the text are read
// from version 154 on; 163 is written, always in the full layout.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class ContentFile;
namespace fw {
class Archive;
}

class CDravelinDocHdr {
 public:
  static constexpr int kVersionWritten = 163;
  static constexpr int kFirstNamedVersion = 125;
  static constexpr int kFirstLongVersion = 154;
  static constexpr std::size_t kNameSize = 32;
  static constexpr std::size_t kShortVersionSize = 12;
  static constexpr std::size_t kRecordSize = 92;

  // CheckFileReadable's answers.
  static constexpr int kReadable = 1;
  static constexpr int kNewCaseRequest = 2;
  static constexpr int kLaterVersion = 3;
  static constexpr int kNotOfTheFamily = 4;
  static constexpr int kEmptyFile = 5;
  static constexpr int kLacksCapabilities = 6;

  // A header to write (version 163, family "KVD", the marker, the names cut to 31 and 11
  // characters, the mask); version 0 gives a cleared record for reading.
  explicit CDravelinDocHdr(int version = 0, std::wstring_view productName = {},
                           std::wstring_view productVersion = {}, std::uint32_t mask = 0);

  // Reads the header from a loading archive; answers the version, 0 for an invalid header
  // (a wrong family or marker). Short reads raise the archive exception.
  int Read(fw::Archive& archive);
  // The same from the file's current position, without the text; 0 also for a file too short.
  int Read(ContentFile& file);
  // Writes the full layout to a storing archive.
  void Write(fw::Archive& archive) const;

  // What a reader accepts: the capability bits a header may carry, the newest version, whether a
  // "[CaseNew]" request text is recognised (2) or counts as foreign (4), and whether refusals
  // are logged.
  struct ReadLimits {
    std::uint32_t capabilityMask = 0;
    int maxVersion = kVersionWritten;
    bool newCaseRequests = true;
    bool log = true;
  };
  // The message formats of FormatReadabilityMessage, by code (%1.. as the program's strings
  // 5881, 5882, 5887, 5880 and 5884 take them), and the name used for an empty document name
  // (empty: the name stays empty).
  struct ReadabilityTexts {
    std::wstring laterVersion;
    std::wstring notOfTheFamily;
    std::wstring empty;
    std::wstring lacksCapabilities;
    std::wstring formatError;
    std::wstring unnamed;
  };

  // Whether this edition can read the file: 1 to 6 (the constants above), logged at error
  // severity for 3, 4 and 6. The header receives what was read; the file position is restored.
  static int CheckFileReadable(CDravelinDocHdr& header, ContentFile& file, const std::wstring& path,
                               std::uint32_t capabilityFlags);
  // The same against a reader's own limits.
  static int CheckFileReadable(CDravelinDocHdr& header, ContentFile& file, const std::wstring& path,
                               const ReadLimits& limits);
  // The code CheckFileReadable gives a header already read (version 0 for a foreign one):
  // 1, 3, 4 or 6.
  [[nodiscard]] static int Qry_Readability(const CDravelinDocHdr& header, const ReadLimits& limits);
  // The message for a result of CheckFileReadable; empty for 1.
  [[nodiscard]] static std::wstring FormatReadabilityMessage(int code, const std::wstring& path,
                                                             const CDravelinDocHdr& header,
                                                             const std::wstring& productName,
                                                             const std::wstring& productVersion);
  // The same with a reader's own message formats.
  [[nodiscard]] static std::wstring FormatReadabilityMessage(int code, const std::wstring& path,
                                                             const CDravelinDocHdr& header,
                                                             const std::wstring& productName,
                                                             const std::wstring& productVersion,
                                                             const ReadabilityTexts& texts);
  // The program's own formats from the string table.
  [[nodiscard]] static ReadabilityTexts ProgramReadabilityTexts();
  // Whether documents saved by the named product are accepted by this edition (others open
  // read-only).
  [[nodiscard]] static bool IsAcceptedSavingProduct(std::wstring_view thisProduct,
                                                    std::wstring_view savingProduct);

  [[nodiscard]] int Version() const { return version_; }
  [[nodiscard]] std::string_view Family() const { return {family_.data(), family_.size()}; }
  [[nodiscard]] std::wstring ProductName() const;
  [[nodiscard]] std::wstring ProductVersion() const;
  [[nodiscard]] std::wstring LongProductVersion() const;
  [[nodiscard]] std::uint32_t CapabilityMask() const { return mask_; }
  [[nodiscard]] const std::wstring& Text() const { return text_; }
  void SetText(std::wstring text) { text_ = std::move(text); }

 private:
  void Clear();
  // Fills names and mask of a header below version 125 from the older products' table.
  void CompleteOlderHeader();
  // Version 1, or a family and marker that mark the product family.
  [[nodiscard]] bool HasFamilyAndMarker() const;

  int version_ = 0;
  std::array<char, 3> family_{};
  std::uint32_t marker1_ = 0;
  std::uint16_t marker2_ = 0;
  std::uint16_t marker3_ = 0;
  std::array<char, kNameSize> productName_{};
  std::array<char, kShortVersionSize> productVersion_{};
  std::uint32_t mask_ = 0;
  std::array<char, kNameSize> longProductVersion_{};
  std::wstring text_;
};
