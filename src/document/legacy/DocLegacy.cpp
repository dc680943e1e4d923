// Documents read from one serialised archive: plain archive files, letter-pair text files,
// compound files behind a few foreign bytes, and case compound files.
#include <algorithm>
#include <new>
#include <array>
#include <filesystem>
#include <system_error>
#include <vector>

#include "document/legacy/DocLegacy.h"
#include "document/ProductInfo.h"
#include "foundation/ContentFile.h"
#include "foundation/ContentFileStream.h"
#include "foundation/DiskFile.h"
#include "foundation/Log.h"
#include "foundation/Result.h"
#include "foundation/SharedMemFile.h"
#include "foundation/StorageStreamFile.h"
#include "fw/core/Archive.h"
#include "fw/core/Exception.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "resources/StringIds.h"
#include "settings/Globals.h"

namespace {

constexpr std::uint32_t kReadExclusive = fw::kStgmShareExclusive | fw::kStgmRead;
// Where a wrapped compound file may begin: offsets 0 to 1015 of the first 1024 bytes.
constexpr std::size_t kWrapperProbe = 1024;
constexpr std::size_t kLastSignatureOffset = 1015;
constexpr std::array<std::uint8_t, 8> kSignature = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// The last characters of the path, in any letter case.
bool EndsWithNoCase(const std::wstring& text, std::wstring_view tail) {
  return text.size() >= tail.size() &&
         fw::EqualsNoCase(std::wstring_view(text).substr(text.size() - tail.size()), tail);
}

// The whole file from its start; false for a file above the archive's 32-bit length or one that
// does not fit in memory.
bool ReadWhole(ContentFile& file, std::vector<std::uint8_t>& bytes) {
  constexpr std::uint64_t kLargest = 0x7FFFFFFF;
  const std::uint64_t length = file.GetLength();
  if (length > kLargest) {
    KLOG(Log::kErr, "CDravelinDoc::LoadFromFile",
         L"File too large to load: " << fw::ShownPath(file.GetFilePath()) << L" (" << length
                                     << L" bytes)");
    return false;
  }
  try {
    bytes.resize(static_cast<std::size_t>(length));
  } catch (const std::bad_alloc&) {
    KLOG(Log::kErr, "CDravelinDoc::LoadFromFile",
         L"Not enough memory to load " << fw::ShownPath(file.GetFilePath()));
    return false;
  }
  file.SeekToBegin();
  bytes.resize(file.Read(bytes.data(), bytes.size()));
  return true;
}

}  // namespace

bool document::DocLegacy::LoadFromArchive(fw::Archive& archive) {
  try {
    doc_.Serialize(archive, archive.FilePath());
    return true;
  } catch (const fw::Exception& e) {
    KLOG(Log::kErr, "CDravelinDoc::LoadFromArchive", "Exception caught!");
    KLOG(Log::kErr, "CDravelinDoc::LoadFromArchive", e.ErrorMessage());
    return false;
  }
}

bool document::DocLegacy::LoadFromFile(ContentFile& file, std::wstring& error) {
  const std::wstring path = file.GetFilePath();
  KLOG(Log::kInf, "CDravelinDoc::LoadFromFile", L"Loading from file: " << fw::ShownPath(path));
  // A whole compound file in the file (a formset master kept in a case, say): its "Contents".
  std::array<std::uint8_t, kSignature.size()> start{};
  try {
    file.SeekToBegin();
    if (file.Read(start.data(), start.size()) == start.size() && start == kSignature) {
      return LoadFromCompoundBytes(file, error);
    }
  } catch (const fw::Exception& e) {
    error = e.ErrorMessage();
    KLOG(Log::kErr, "CDravelinDoc::LoadFromFile", L"Error loading file: " << error);
    return false;
  }
  CDravelinDocHdr header;
  int code = CDravelinDocHdr::kNotOfTheFamily;
  try {
    file.SeekToBegin();
    code = product::CheckFileReadable(header, file, path);
  } catch (const fw::Exception& e) {
    error = e.ErrorMessage();
    KLOG(Log::kErr, "CDravelinDoc::LoadFromFile", L"Error loading file: " << error);
    return false;
  }
  if (code != CDravelinDocHdr::kReadable) {
    error = product::ReadabilityMessage(code, path, header);
    KLOG(Log::kErr, "CDravelinDoc::LoadFromFile", L"Error loading file: " << error);
    return false;
  }
  ContentFileStream stream(file);
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  archive.SetDocument(&doc_);
  archive.SetFilePath(path);
  const bool loaded = LoadFromArchive(archive);
  if (!loaded) {
    error = fw::StringTable::LoadFormat(ids::strings::kFileCorrupted,
                                        {product::Name(), fw::ShownPath(path)});
    KLOG(Log::kErr, "CDravelinDoc::LoadFromFile", error);
  }
  return loaded;
}

bool document::DocLegacy::LoadFromCompoundBytes(ContentFile& file, std::wstring& error) {
  std::vector<std::uint8_t> bytes;
  if (!ReadWhole(file, bytes)) return false;
  std::unique_ptr<fw::Storage> root;
  if (fw::Storage::OpenMemory(std::move(bytes), kReadExclusive, root) != fw::kStgOk) {
    error = fw::StringTable::LoadFormat(ids::strings::kOleStorageFailed,
                                        {std::to_wstring(file.GetLength())});
    return false;
  }
  return LoadCaseStorage(*root, error);
}

bool document::DocLegacy::LoadCaseStorage(fw::Storage& root, std::wstring& error) {
  if (!CDravelinDoc::LoadWorkbookFromContents(doc_, root, error)) return false;
  std::wstring ignored;
  CDravelinDoc::AttachmentWorkbooksLoad(doc_, root, true, ignored);
  CDravelinDoc::LoadEditHistory(root, state_.m_editHistory, ignored);
  return true;
}

bool document::DocLegacy::LoadFromFile(const std::wstring& path, std::wstring& error) {
  constexpr const char* kScope = "CDravelinDoc::LoadFromFile";
  KLOG(Log::kInf, kScope, L"Document filepath: " << fw::ShownPath(path));
  error.clear();

  if (EndsWithNoCase(path, L".txt")) {
    DiskFile text;
    if (!text.Open(path, fw::File::Access::Read, fw::File::Share::DenyWrite)) {
      error =
          fw::StringTable::LoadFormat(ids::strings::kLetterFileOpenFailed, {fw::ShownPath(path)});
      return false;
    }
    try {
      std::vector<std::uint8_t> letters;
      if (!ReadWhole(text, letters) || letters.empty()) return false;
      // Two letters a byte: the first carries the low nibble, the second the high one.
      SharedMemFile decoded;
      std::vector<std::uint8_t> bytes(letters.size() / 2);
      for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] =
            static_cast<std::uint8_t>((letters[2 * i + 1] - 0x41) * 16 + (letters[2 * i] - 0x41));
      }
      if (!bytes.empty()) decoded.Write(bytes.data(), bytes.size());
      decoded.SeekToBegin();
      return LoadFromFile(decoded, error);
    } catch (const fw::Exception& e) {
      KLOG(Log::kErr, kScope,
           L"Error loading " << fw::ShownPath(path) << L": " << e.ErrorMessage());
      return false;
    }
  }

  if (EndsWithNoCase(path, L".ole")) {
    DiskFile wrapped;
    if (!wrapped.Open(path, fw::File::Access::Read, fw::File::Share::DenyWrite)) return false;
    try {
      std::vector<std::uint8_t> all;
      if (!ReadWhole(wrapped, all)) return false;
      std::array<std::uint8_t, kWrapperProbe> probe{};
      std::copy_n(all.begin(), std::min(all.size(), probe.size()), probe.begin());
      std::size_t offset = kLastSignatureOffset + 1;
      for (std::size_t at = 0; at <= kLastSignatureOffset; ++at) {
        if (std::equal(kSignature.begin(), kSignature.end(), probe.begin() + at)) {
          offset = at;
          break;
        }
      }
      if (offset > kLastSignatureOffset) {
        error =
            fw::StringTable::LoadFormat(ids::strings::kOleSignatureMissing, {fw::ShownPath(path)});
        return false;
      }
      const std::size_t size = all.size() - offset;
      all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(offset));
      std::unique_ptr<fw::Storage> storage;
      if (fw::Storage::OpenMemory(std::move(all), fw::kStgmShareExclusive | fw::kStgmReadWrite,
                                  storage) != fw::kStgOk) {
        error =
            fw::StringTable::LoadFormat(ids::strings::kOleStorageFailed, {std::to_wstring(size)});
        return false;
      }
      std::unique_ptr<fw::Stream> stream;
      if (storage->OpenStream(kContentsStream, kReadExclusive, stream) != fw::kStgOk) return false;
      StorageStreamFile contents(*stream);
      return LoadFromFile(contents, error);
    } catch (const fw::Exception& e) {
      KLOG(Log::kErr, kScope,
           L"Error loading " << fw::ShownPath(path) << L": " << e.ErrorMessage());
      return false;
    }
  }

  if (fw::Storage::IsStorageFile(path) == fw::kStgOk) {
    std::unique_ptr<fw::Storage> root;
    const fw::HResult hr = fw::Storage::Open(path, kReadExclusive, root);
    if (hr == fw::kStgShareViolation || hr == fw::kStgLockViolation) {
      error = fw::StringTable::LoadFormat(ids::strings::kFileInUse, {fw::ShownPath(path)});
      return false;
    }
    if (hr != fw::kStgOk) {
      kResult result = KRESULT(0, kScope);
      result.AddMessage(ids::strings::kStorageActivityFailed, true)
          .ReplaceArg(L"StgOpenStorage", 1)
          .ReplaceArg(path, 2);
      result.AddStorageError(hr, path, L"StgOpenStorage").Log(Log::kErr);
      error = result.GetMessageText();
      return false;
    }
    int code = CDravelinDocHdr::kNotOfTheFamily;
    {
      std::unique_ptr<fw::Stream> stream;
      // Without "Contents" the workbook read says so, naming the file.
      if (root->OpenStream(kContentsStream, kReadExclusive, stream) != fw::kStgOk)
        return CDravelinDoc::LoadWorkbookFromContents(doc_, *root, error);
      StorageStreamFile contents(*stream);
      CDravelinDocHdr header;
      try {
        code = product::CheckFileReadable(header, contents, path);
      } catch (const fw::Exception&) {
        code = CDravelinDocHdr::kNotOfTheFamily;
      }
      if (code != CDravelinDocHdr::kReadable) {
        error = product::ReadabilityMessage(code, path, header);
        KLOG(Log::kErr, kScope, L"Error loading file: " << error);
        return false;
      }
    }
    // Loaders read a case whole and let the file go; opened documents hold it through
    // OnOpenDocFileDocument instead.
    if (!LoadCaseStorage(*root, error)) return false;
    state_.m_strPathName = path;
    return true;
  }

  DiskFile plain;
  if (!plain.Open(path, fw::File::Access::Read, fw::File::Share::DenyNone)) {
    kResult result = KRESULT(0, kScope);
    result.AppendToLastMessage(L" (" + fw::ShownPath(path) + L") ");
    // Said in words as well: the file error alone is no text for the user.
    result.AddMessage(ids::strings::kFileOpenError, true).ReplaceArg(fw::ShownPath(path), 1);
    result.AddException(fw::FileException(plain.LastCause(), 0, path, L""));
    error = result.GetMessageText();
    return false;
  }
  const bool loaded = LoadFromFile(plain, error);
  plain.Close();
  if (loaded && state_.m_pPendingStg) {
    // Let go of the pending file; its file goes when its path is known.
    const std::wstring pending = CDravelinDoc::StorageName(*state_.m_pPendingStg);
    state_.m_pPendingStg.reset();
    std::error_code ec;
    if (!pending.empty()) std::filesystem::remove(fw::ToPosixPath(pending), ec);
  }
  return loaded;
}
