// Legacy input read from a path or from text: drawings, templates and cases.
#include "plotvane/LegacyInput.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "foundation/DiskFile.h"
#include "model/cmd/ParentResources.h"
#include "foundation/SharedMemFile.h"
#include "fw/core/Exception.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/StorageError.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "plotvane/Codec.h"
#include "plotvane/Number.h"
#include "plotvane/StradelDoc.h"
#include "plotvane/StringTable.h"

namespace plotvane {

namespace {

// The first ten characters of the base64 form of the compound-file signature.
constexpr std::string_view kCompoundBase64 = "0M8R4KGxGu";
constexpr std::string_view kBase64Marker = ";base64,";
// Limits the exception's own text; the path placed before it is not shortened.
constexpr std::size_t kMaxExceptionText = 255;

// Folds ASCII letters alone and needs no locale; other bytes must match exactly.
bool StartsWithNoCase(std::string_view text, std::string_view start) {
  if (text.size() < start.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(text[i]) != lower(start[i])) return false;
  }
  return true;
}

// 5195 for a file that does not open: cause, system error, the path, the exception's text.
kResult FileOpenFailure(const fw::FileException& e, const std::wstring& path) {
  kResult result = PV_FAILURE(kStrFileOpenError);
  result.ReplaceArg1Int(e.Cause()).ReplaceArg2Int(e.OsError());
  result.AppendToMessage(L" (" + path + L") ");
  result.AppendToMessage(std::wstring_view(e.ErrorMessage()).substr(0, kMaxExceptionText));
  return result;
}

// The file opened for reading, shared with everyone; the failure as a file exception.
std::optional<fw::FileException> OpenShared(DiskFile& file, const std::wstring& path) {
  // An empty optional means success. The failure is returned as an exception object, not thrown,
  // so that FileOpenFailure serves both this case and the exceptions caught while reading.
  if (file.Open(path, fw::File::Access::Read, fw::File::Share::DenyNone)) return std::nullopt;
  const int err = file.LastErrno();
  std::wstring message = L"Opening failed: " + path;
  if (err != 0) message += L": " + fw::Utf8ToWide(std::strerror(err));
  return fw::FileException(file.LastCause(), err, path, message);
}

// Writes to result on failure only, so the caller must have set it to success. A message from the
// loader replaces the default text but leaves the rest of the result.
void LoadFromStorage(kResult& result, CStradelDoc& document, fw::Storage& storage) {
  std::wstring message;
  if (document.LoadWorkbookFromContents(storage, LoadString(kStrTheDiagram), message)) return;
  result = PV_FAILURE(kStrWorkbookFromStorage);
  if (!message.empty()) result.message = message;
}

void ReadStorageFile(kResult& result, CStradelDoc& document, const std::wstring& path) {
  std::unique_ptr<fw::Storage> storage;
  // Opened read-only and exclusively, unlike the other file readers, which let others keep the
  // file open.
  const fw::HResult hr = fw::Storage::Open(path, fw::kStgmRead | fw::kStgmShareExclusive, storage);
  if (hr != fw::kStgOk) {
    result = PV_FAILURE(kStrFileOpenFailed);
    result.ReplaceArg1(path).ReplaceArg2(FormatOleErrorText(hr));
    return;
  }
  LoadFromStorage(result, document, *storage);
}

// XML bytes as text, decoded as the XML layer decodes them: a byte-order mark, or UTF-16
// recognised by its first character, else UTF-8. The mark itself is no part of the text.
std::wstring DecodeXmlText(std::string_view bytes) {
  // The marks below need the sv suffix: some contain zero bytes, where a plain C string would end.
  const auto starts = [&](std::string_view mark) { return bytes.starts_with(mark); };
  using namespace std::string_view_literals;
  if (starts("\xEF\xBB\xBF"sv)) return fw::Utf8ToWide(bytes.substr(3));
  // The four-byte marks must be tested before the two-byte ones, since FF FE 00 00 also starts
  // with the UTF-16 mark FF FE.
  if (starts("\xFF\xFE\0\0"sv) || starts("\0\0\xFE\xFF"sv)) {
    const bool little = bytes[0] != '\0';
    std::wstring text;
    // Starts behind the mark; one to three bytes left over at the end are dropped.
    for (std::size_t i = 4; i + 4 <= bytes.size(); i += 4) {
      const auto b = [&](std::size_t k) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + k]));
      };
      const std::uint32_t c = little ? (b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24)
                                     : (b(3) | b(2) << 8 | b(1) << 16 | b(0) << 24);
      // Surrogates and values above 0x10FFFF are not characters and become U+FFFD, so damaged
      // input still gives a text.
      const bool scalar = c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
      text += scalar ? static_cast<wchar_t>(c) : L'\xFFFD';
    }
    return text;
  }
  const bool le = starts("\xFF\xFE"sv) || starts("<\0"sv);
  const bool be = starts("\xFE\xFF"sv) || starts("\0<"sv);
  if (le || be) {
    // A leading '<' is content and is kept, whereas a mark is skipped by its two bytes. Reading
    // bytes[1] is valid because a two-byte prefix has matched.
    std::string units(bytes.substr(bytes[0] == '<' || bytes[1] == '<' ? 0 : 2));
    // Clears the lowest bit of the size: 7 bytes become 6, so no half unit reaches the decoder.
    units.resize(units.size() & ~std::size_t{1});
    if (be) {
      // The decoder takes little-endian units, so 00 3C is turned into 3C 00 first.
      for (std::size_t i = 0; i + 1 < units.size(); i += 2) std::swap(units[i], units[i + 1]);
    }
    return fw::Utf16LeBytesToWide(units);
  }
  return fw::Utf8ToWide(bytes);
}

void ReadSvgFile(kResult& result, CStradelDoc& document, const std::wstring& path) {
  // The old contents go before the file is looked at, so a failed read leaves a new workbook and
  // not the previous document. The new workbook also supplies the drawing fetched below.
  document.DeleteContents();
  document.NewWorkbook();
  fw::XmlDocument xml;
  // Parsing serves as the check that the file is usable XML; the tree itself is not used
  // afterwards.
  if (!xml.Load(path)) {
    result = PV_FAILURE(kStrContentInvalid);
    if (!xml.GetResult().empty()) result.AppendToMessage(xml.GetResult());
    return;
  }
  // The file's own text, not the parsed tree written again.
  std::ifstream in(fw::ToPosixPath(path), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A failed open sets the fail bit without the end-of-file bit, and so ends here.
  if (!in.good() && !in.eof()) {
    result = PV_FAILURE(kStrContentInvalid);
    return;
  }
  kWrkBk* workbook = document.GetWorkbook();
  kDrawing* drawing = workbook->Qry_SceneAt(0);
  if (drawing == nullptr) {
    result = PV_FAILURE(kStrContentInvalid);
    return;
  }
  kParentResources resources;
  resources.workbook = workbook;
  resources.drawing = drawing;
  drawing->SetSvgText(resources, DecodeXmlText(bytes));
}

void ReadArchiveFile(kResult& result, CStradelDoc& document, const std::wstring& path) {
  DiskFile file;
  if (const auto failure = OpenShared(file, path)) {
    result = FileOpenFailure(*failure, path);
    return;
  }
  std::wstring message;
  if (!document.LoadFromFile(file, message)) {
    // The loader's message is added to the default text here, while LoadFromMemory puts it in the
    // default's place.
    result = PV_FAILURE(kStrContentInvalid);
    if (!message.empty()) result.AppendToMessage(message);
  }
  file.Close();
}

void ReadTextFile(kResult& result, CStradelDoc& document, const std::wstring& path) {
  DiskFile file;
  if (const auto failure = OpenShared(file, path)) {
    result = FileOpenFailure(*failure, path);
    return;
  }
  std::string text;
  try {
    const std::uint64_t length = file.GetLength();
    // Letter pairs are the widest form: two characters a byte.
    if (length / 2 > kMaxDecodedInput) {
      result = PV_FAILURE(kStrMemoryAllocation);
      return;
    }
    file.SeekToBegin();
    text.resize(static_cast<std::size_t>(length));
    // Shrinks the text to what was really read, should the file yield less than its reported
    // length.
    text.resize(file.Read(text.data(), text.size()));
  } catch (const fw::FileException& e) {
    result = FileOpenFailure(e, path);
    return;
  } catch (const std::bad_alloc&) {
    result = PV_FAILURE(kStrMemoryAllocation);
    return;
  }
  file.Close();
  if (text.empty()) {
    result = PV_FAILURE(kStrContentInvalid);
    return;
  }
  // From here a text file is treated like text handed over directly, "data:" prefix included. The
  // callee sets result afresh.
  OpenLegacyString(result, document, std::move(text));
}

// The decoder says why it refused through errno, as the system's decoder does.
kResult DecodeFailure() {
  // FormatLastSystemError reads errno, so without this the message would describe some earlier
  // failure or have no system text.
  errno = EINVAL;
  kResult result = PV_FAILURE(kStrStringDecoding);
  result.AppendToMessage(FormatLastSystemError(L"Decode"));
  return result;
}

// Base64 bytes within kMaxDecodedInput; allocationId names a decoded size above it.
std::optional<std::vector<std::uint8_t>> DecodeBounded(kResult& result, std::string_view text,
                                                       int allocationId) {
  // Running out of memory is reported like a size above the bound, under the caller's own message.
  // When decoding yields nothing, DecodedBase64Size tells the cases apart: a size means valid
  // base64 that is too large, none means malformed text.
  try {
    if (auto bytes = DecodeBase64(text, kMaxDecodedInput)) return bytes;
  } catch (const std::bad_alloc&) {
    result = PV_FAILURE(allocationId);
    return std::nullopt;
  }
  // Not base64, or more than the bound.
  result = DecodedBase64Size(text) ? PV_FAILURE(allocationId) : DecodeFailure();
  return std::nullopt;
}

void ReadStorageText(kResult& result, CStradelDoc& document, std::string_view text) {
  auto bytes = DecodeBounded(result, text, kStrDocAllocation2);
  // DecodeBounded has already filled in result.
  if (!bytes) return;
  std::unique_ptr<fw::Storage> storage;
  // The decoded bytes are moved into the storage, so they must not be used after this call.
  const fw::HResult hr = fw::Storage::OpenMemory(
      std::move(*bytes), fw::kStgmReadWrite | fw::kStgmShareExclusive, storage);
  if (hr != fw::kStgOk) {
    result = PV_FAILURE(kStrContentInvalid);
    result.AppendToMessage(FormatOleErrorText(hr));
    return;
  }
  LoadFromStorage(result, document, *storage);
}

// Takes over the block and reads it through the file interface, so archives from text and from
// disk share one loader.
void LoadFromMemory(kResult& result, CStradelDoc& document, GlobalBlock bytes) {
  SharedMemFile file(std::move(bytes));
  std::wstring message;
  if (document.LoadFromFile(file, message)) return;
  result = PV_FAILURE(kStrContentInvalid);
  if (!message.empty()) result.message = message;
}

void ReadBase64Archive(kResult& result, CStradelDoc& document, std::string_view text) {
  auto bytes = DecodeBounded(result, text, kStrMemoryAllocation);
  if (!bytes) return;
  LoadFromMemory(result, document, std::move(*bytes));
}

void ReadLetterPairs(kResult& result, CStradelDoc& document, std::string_view text) {
  // Two characters make a byte, so the size is known and refused before anything is decoded.
  if (text.size() / 2 > kMaxDecodedInput) {
    result = PV_FAILURE(kStrMemoryAllocation);
    return;
  }
  LoadFromMemory(result, document, DecodeLetterPairs(text));
}

}  // namespace

void OpenLegacyFile(kResult& result, CStradelDoc& document, const std::wstring& path) {
  result = kResult::Success();
  // The signature outranks the name: a compound file called "x.svg" is read as a storage. Other
  // statuses, including a file that cannot be examined, go on to the extension, whose reader
  // reports the failure.
  if (fw::Storage::IsStorageFile(path) == fw::kStgOk) {
    ReadStorageFile(result, document, path);
    return;
  }
  const std::wstring extension = PathExtension(path);
  if (fw::EqualsNoCase(extension, L"svg")) {
    ReadSvgFile(result, document, path);
  } else if (fw::EqualsNoCase(extension, L"txt")) {
    ReadTextFile(result, document, path);
  } else {
    ReadArchiveFile(result, document, path);
  }
}

// rest is a view into text, which stays alive until the chosen reader returns. The compound
// signature is tested after the URI prefix is removed, so a URI may carry a compound file as well
// as an archive. Bare text without that signature is taken as letter pairs.
void OpenLegacyString(kResult& result, CStradelDoc& document, std::string text) {
  result = kResult::Success();
  std::string_view rest = text;
  bool dataUri = false;
  if (StartsWithNoCase(rest, "data:")) {
    // The marker is matched with exact case, unlike "data:". Without it the text stays whole and
    // is read as letter pairs.
    const std::size_t marker = rest.find(kBase64Marker);
    if (marker != std::string_view::npos) {
      // For "data:a/b;base64,QUJD" the marker is at 8 and 8 long, so 16 characters go and "QUJD"
      // remains.
      rest.remove_prefix(marker + kBase64Marker.size());
      dataUri = true;
    }
  }
  if (rest.starts_with(kCompoundBase64)) {
    ReadStorageText(result, document, rest);
  } else if (dataUri) {
    ReadBase64Archive(result, document, rest);
  } else {
    ReadLetterPairs(result, document, rest);
  }
}

std::wstring FormatOleErrorText(std::uint32_t code) {
  // The low 16 bits name the status; our storage statuses all lie in the storage facility.
  const std::uint32_t low = code & 0xFFFFu;
  if (low == 0) return {};
  // The upper half is replaced, so 0x80070002 is looked up as 0x80030002.
  return fw::StorageErrorText(0x80030000u | low);
}

std::wstring FormatLastSystemError(std::wstring_view context) {
  // Saved first, because later calls may change errno.
  const int err = errno;
  if (err == 0) return {};
  // A glibc function that gives null for an unknown error number.
  const char* description = ::strerrordesc_np(err);
  if (description == nullptr) return {};
  const std::wstring text = fw::Utf8ToWide(description);
  if (context.empty()) return text;
  // Serves as a formatter for the message template; only its text is returned.
  kResult message(0, kStrSystemError, {}, 0);
  message.ReplaceArg1(context).ReplaceArg2Int(err).AppendToMessage(text);
  return message.message;
}

}  // namespace plotvane
