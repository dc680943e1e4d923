// The stream-wrapped drawing: the file it takes, its record, its link renaming, its copies, the
// move of its bytes into an attachment stream and their way out to a file.
#include "model/drawing/StrmWrapDrawing.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <new>
#include <string_view>
#include <vector>

#include "model/DocumentHooks.h"
#include "model/cmd/BroadcastResources.h"
#include "model/cmd/SaveFilePrompt.h"
#include "model/geom/Rect.h"
#include "model/shape/BM.h"
#include "foundation/DiskFile.h"
#include "foundation/FileContent.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "foundation/Result.h"
#include "foundation/StorageStreamFile.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/ArchiveSchema.h"
#include "fw/core/Display.h"
#include "fw/core/Exception.h"
#include "fw/core/File.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/ReplacingFile.h"
#include "fw/core/Storage.h"
#include "fw/core/StorageMode.h"
#include "fw/core/Stream.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "resources/StringIds.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"
#include "settings/ResourcePath.h"
#include "settings/SystemRoutines.h"

// Keeps an attached file as a path, as embedded bytes or as a link to a storage stream, and gives
// its bytes back on request. The constructor only checks the file; ConvertToLinkedStream later
// copies it into a stream and sets the link. OpenByShell and ExtractToFile choose a destination,
// then reach WriteWrappedFile through WriteToNewFile or WriteReplacing, and it alone picks the
// source. Errors travel up as text, and the two public methods show them.
FW_IMPLEMENT_SERIAL(kStrmWrapDrawing, kDrawing, 1)

namespace {

// Embedded bytes are read in pieces of this size, so that a count larger than what follows
// fails at the end of the data instead of allocating it all first.
constexpr std::size_t kReadPiece = 1u << 20;

// Grows the block piece by piece: a count of 2,500,000 is read as 1,048,576, again 1,048,576, then
// 402,848 bytes. The count comes from the record, so it is checked against the archive before
// anything is allocated.
GlobalBlock ReadEmbeddedBytes(fw::Archive& archive, std::uint32_t count) {
  archive.RequireAvailable(count);
  GlobalBlock block;
  try {
    while (block.size() < count) {
      const std::size_t at = block.size();
      const std::size_t piece = std::min<std::size_t>(kReadPiece, count - at);
      block.resize(at + piece);
      archive.ReadBytes(block.data() + at, piece);
    }
  } catch (const std::bad_alloc&) {
    // Running out of memory is reported as an archive failure, so a caller that handles broken
    // records handles this the same way.
    throw fw::ArchiveException(fw::ArchiveException::kGeneric,
                               L"kStrmWrapDrawing: no memory for the embedded file");
  }
  return block;
}

constexpr wchar_t kContentsStream[] = L"Contents";
constexpr std::uint32_t kStreamCreateMode =
    fw::kStgmCreate | fw::kStgmReadWrite | fw::kStgmShareExclusive;

bool IsControlCharacter(wchar_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// A name taken from the case file as one plain part of a file name, so that the file it names
// stays in its folder: separators and reserved characters become "_", control characters go,
// runs of dots become one dot, and no dot or blank is left at either end.
std::wstring SafeNamePart(std::wstring_view text) {
  static constexpr std::wstring_view kReserved = L"<>:\"/\\|?*";
  std::wstring out;
  for (wchar_t c : text) {
    if (IsControlCharacter(c)) continue;
    if (kReserved.find(c) != std::wstring_view::npos) c = L'_';
    // Control characters are dropped before this test, so two dots with one between them still
    // collapse. "..\a:b..c." becomes "._a_b.c." here and "_a_b.c" after the trim below.
    if (c == L'.' && !out.empty() && out.back() == L'.') continue;
    out.push_back(c);
  }
  const std::size_t first = out.find_first_not_of(L". ");
  // A text of nothing but dots, blanks and control characters gives an empty part, which callers
  // must expect.
  if (first == std::wstring::npos) return {};
  const std::size_t last = out.find_last_not_of(L". ");
  return out.substr(first, last - first + 1);
}

fw::FileException OpenFailure(const std::wstring& path, const DiskFile& file) {
  return fw::FileException(file.LastCause(), file.LastErrno(), path,
                           fw::Utf8ToWide(std::strerror(file.LastErrno())));
}

// A file this drawing began to write and could not finish does not stay behind.
void RemovePartialFile(const std::wstring& path) {
  std::error_code ignored;
  // The error_code form does not throw on a failed removal, so the write error that led here stays
  // the one reported.
  std::filesystem::remove(fw::ToPosixPath(path), ignored);
}

}  // namespace

// embedded_ is never null: both constructors make one, and Serialize and Clone put a new object in
// its place. The other methods use it without a test.
kStrmWrapDrawing::kStrmWrapDrawing() : embedded_(std::make_unique<SharedMemFile>()) {}

kStrmWrapDrawing::kStrmWrapDrawing(std::wstring name, std::wstring path, const kScale& scale,
                                   kResult& result)
    : kDrawing(std::move(name), scale),
      path_(std::move(path)),
      embedded_(std::make_unique<SharedMemFile>()) {
  // The code starts as success; each refusal below sets 0 and empties the path, and the path is
  // what the last step tests.
  result.SetCode(1);
  fw::File file;
  if (!file.Open(path_, fw::File::Access::Read, fw::File::Share::DenyWrite)) {
    result.SetCode(0);
    result.AddMessage(ids::strings::kFileOpenError, true)
        .ReplaceArg(path_, 1)
        .AddException(fw::FileException(file.LastCause(), file.LastErrno(), path_,
                                        fw::Utf8ToWide(std::strerror(file.LastErrno()))));
    path_.clear();
    return;
  }
  const std::int64_t size = file.Size();
  // Only the size is needed now. The bytes stay on disk until ConvertToLinkedStream or
  // WriteWrappedFile opens the path again.
  file.Close();
  if (size <= 0) {
    // Empty, or a size that cannot be read.
    result.SetCode(0);
    result.AddMessage(ids::strings::kEmptyFileNotCopied, true).ReplaceArg(path_, 1);
    path_.clear();
  } else if (size > kMaxFileBytes) {
    // A file of exactly 2147482648 bytes is still taken, one byte more is refused. The message
    // names the file without its folder, unlike the two refusals above.
    result.SetCode(0);
    result.AddMessage(ids::strings::kAttachmentTooLarge, true)
        .ReplaceArg(FileUtil::GetFileName(path_), 1);
    path_.clear();
  }
  if (!path_.empty()) SetFileDetails();
}

void kStrmWrapDrawing::SetFileDetails() {
  kResourcePath parsed;
  const kGlobals* globals = kGlobalOptions::Current();
  // The details are optional: without globals, a path that parses or details to read, the
  // properties stay unset and the constructor's result is not touched.
  if (globals == nullptr || !parsed.SetPath(path_)) return;
  std::wstring fileName;
  std::wstring typeName;
  std::wstring modified;
  std::wstring size;
  std::time_t time = 0;
  if (!parsed.GetFileDetails(*globals, fileName, typeName, modified, size, time)) return;
  SetProperty(kPropFileType, typeName);
  SetProperty(kPropFileTime, modified);
  SetProperty(kPropFileSize, size);
}

kStrmWrapDrawing::~kStrmWrapDrawing() = default;

void kStrmWrapDrawing::Serialize(fw::Archive& archive) {
  const int schema = fw::SerializeSchema(archive, kSchema, L"kStrmWrapDrawing");
  kDrawing::Serialize(archive);
  if (archive.IsStoring()) {
    archive.WriteString(path_);
    const GlobalBlock& bytes = embedded_->Data();
    // A linked drawing writes count 0 even while it still holds bytes, so after a reload the link
    // is its source.
    const bool embed = linkedStream_.empty() && !bytes.empty();
    const auto count = embed ? static_cast<std::uint32_t>(bytes.size()) : std::uint32_t{0};
    archive << count;
    if (count > 0) archive.WriteBytes(bytes.data(), count);
    archive.WriteString(linkedStream_);
    return;
  }
  path_ = archive.ReadString();
  // A fresh object is needed because Attach runs only for a count above 0; bytes held before the
  // load would otherwise survive a record without any.
  embedded_ = std::make_unique<SharedMemFile>();
  // A schema 1 record ends before the link name, so the link must be emptied here and not left to
  // the read below.
  linkedStream_.clear();
  const auto count = archive.Read<std::uint32_t>();
  if (count > 0) embedded_->Attach(ReadEmbeddedBytes(archive, count));
  if (schema >= 2) linkedStream_ = archive.ReadString();
}

int kStrmWrapDrawing::Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                                     kBroadcastResources* payload) {
  // With a link set the message ends here with 0, even when the payload or its map is null or the
  // name is not in the map. An unlinked drawing passes the same message to kDrawing.
  if (name == L"GUIDS_ATTACH_REPLACED" && !linkedStream_.empty()) {
    if (payload != nullptr && payload->map1 != nullptr) {
      const auto found = payload->map1->find(linkedStream_);
      if (found != payload->map1->end()) linkedStream_ = found->second;
    }
    return 0;
  }
  return kDrawing::Ntfy_broadcast(name, text, payload);
}

std::unique_ptr<kShape> kStrmWrapDrawing::Clone(CloneContext* /*context*/) const {
  auto copy = std::make_unique<kStrmWrapDrawing>();
  copy->Assign(*this);
  copy->path_ = path_;
  // The copy gets its own SharedMemFile, so replacing the bytes of one drawing leaves the other's
  // holder alone. Having no link, the copy is written from these bytes or, when there are none,
  // from the path.
  copy->embedded_ = std::make_unique<SharedMemFile>(embedded_->Data());
  return copy;
}

void kStrmWrapDrawing::ConvertToLinkedStream(kResult& result, fw::Storage& storage,
                                             const std::wstring& streamName) {
  result.SetCode(1);
  DiskFile file;
  // Logs and shows the result as it stands, so messages must be added before the call.
  const auto fail = [&](int severity) {
    result.SetCode(0);
    result.Log(severity);
    result.Display();
  };
  try {
    if (!file.Open(path_, fw::File::Access::Read, fw::File::Share::DenyWrite)) {
      result.AddMessage(ids::strings::kFileOpenError, true)
          .ReplaceArg(path_, 1)
          .AddException(OpenFailure(path_, file));
      fail(Log::kExc);
      return;
    }
    // An empty file passes through with code 1, but no stream is created and the link stays as it
    // was.
    if (file.GetLength() > 0) {
      std::unique_ptr<fw::Stream> stream;
      const fw::HResult hr = storage.CreateStream(kContentsStream, kStreamCreateMode, stream);
      // Both the status and the pointer are tested, since the stream is dereferenced right after.
      if (fw::StgFailed(hr) || stream == nullptr) {
        result.AddMessage(ids::strings::kStorageActivityFailed, true)
            .ReplaceArg(L"CreateStream", 1)
            .ReplaceArg(path_, 2)
            .AddStorageError(hr, kContentsStream, L"CreateStream");
        fail(Log::kExc);
      } else {
        StorageStreamFile target(*stream);
        std::wstring error;
        if (!FileContent::CopyFileContents(file, target, &error)) {
          result.AddMessageText(error, true).AddMessageText(path_, true);
          fail(Log::kErr);
        }
        file.SeekToBegin();
        linkedStream_ = streamName;
        // The stream holds the bytes now; the record no longer carries them.
        if (result.Code() == 1) embedded_->Attach(GlobalBlock{});
      }
    }
  } catch (const fw::Exception& exception) {
    // An exception thrown during the copy also lands here, under the open-error text. The link is
    // set after the copy returns, so in that case it keeps its former value.
    result.AddMessage(ids::strings::kFileOpenError, true)
        .ReplaceArg(path_, 1)
        .AddException(exception);
    fail(Log::kExc);
  }
  file.Close();
}

bool kStrmWrapDrawing::WriteWrappedFile(kCaseDocument* document, ContentFile& target,
                                        std::wstring& error) {
  error.clear();
  // Each way through this block returns, so a link that cannot be loaded never falls back to the
  // embedded bytes or the path, which may hold something else.
  if (!linkedStream_.empty()) {
    const auto load = DocumentHooks::Get().loadAttachmentStream;
    if (load == nullptr) {
      // A run without the document library.
      static std::atomic<bool> logged{false};
      Log::NotAvailableOnce(logged, "kStrmWrapDrawing::WriteWrappedFile", "attachment storage");
      error = fw::StringTable::LoadFormat(ids::strings::kAttachmentNotFound, {linkedStream_});
      return false;
    }
    if (load(document, linkedStream_, kContentsStream, target, error)) return true;
    // The hook may fail without a text; a default is filled in because callers show a message only
    // when the error is not empty.
    if (error.empty()) {
      error = fw::StringTable::LoadFormat(ids::strings::kAttachmentNotFound, {linkedStream_});
    }
    return false;
  }
  if (embedded_->GetLength() > 0) {
    // An earlier write leaves the position at the end of the bytes; without the rewind a second
    // one would copy nothing.
    embedded_->SeekToBegin();
    return FileContent::CopyFileContents(*embedded_, target, &error);
  }
  if (!path_.empty()) {
    DiskFile source;
    if (!source.Open(path_, fw::File::Access::Read, fw::File::Share::DenyWrite)) {
      // This result serves only to compose and log the message; its text goes back in error, and
      // showing it is left to the caller.
      kResult result = KRESULT(0, "kStrmWrapDrawing::WriteWrappedFile");
      result.AddMessage(ids::strings::kFileOpenError, true)
          .ReplaceArg(path_, 1)
          .AddException(OpenFailure(path_, source))
          .Log(Log::kExc);
      error = result.GetMessageText();
      return false;
    }
    const bool copied = FileContent::CopyFileContents(source, target, &error);
    source.Close();
    return copied;
  }
  // Neither a linked stream, nor bytes, nor a file.
  error = fw::StringTable::LoadFormat(ids::strings::kAttachmentNotFound, {GetName()});
  KLOG(Log::kErr, "kStrmWrapDrawing::WriteWrappedFile", error);
  return false;
}

bool kStrmWrapDrawing::WriteToNewFile(kCaseDocument* document, const std::wstring& path,
                                      std::wstring& error) {
  DiskFile file;
  // A new file of the program's temporary folder: never one that is there already, nor a link.
  if (!file.Open(path, fw::File::Access::ReadWrite, fw::File::Share::DenyAll,
                 fw::File::Disposition::CreateNew)) {
    error = fw::StringTable::LoadFormat(ids::strings::kLegacyFileNotCreated, {path});
    KLOG(Log::kErr, "kStrmWrapDrawing::WriteToNewFile", error);
    return false;
  }
  const bool written = WriteWrappedFile(document, file, error);
  file.Close();
  // The file is closed before it is removed. A failed open has returned earlier, so a file that
  // already stood at the path is not deleted here.
  if (!written) RemovePartialFile(path);
  return written;
}

int kStrmWrapDrawing::OpenByShell(kCaseDocument* document) {
  kResourcePath parsed;
  // Without a path that parses nothing is tried and no message appears, even if a stream is
  // linked.
  if (!parsed.SetPath(path_)) return 0;
  std::wstring error;
  std::wstring temporary;
  kGlobals* globals = kGlobalOptions::Current();
  bool opened = false;
  if (globals == nullptr) {
    static std::atomic<bool> logged{false};
    Log::NotAvailableOnce(logged, "kStrmWrapDrawing::OpenByShell", "the temporary-file folder");
  } else if (globals->MakeTempFilePath(temporary, SafeNamePart(parsed.extension),
                                       globals->tempLifetimeLong, error)) {
    opened = WriteToNewFile(document, temporary, error);
  }
  if (!opened) {
    // Without globals the error is still empty, so that case is logged but shows no box.
    if (!error.empty()) fw::MessageBox::Show(error, fw::kMbIconError);
    return 0;
  }
  // The temporary file is left in place for the desktop's program to read. The answer 1 means the
  // file was written; it does not tell whether a program opened it.
  OpenFileWithDesktop(temporary, "kStrmWrapDrawing::OpenByShell");
  return 1;
}

int kStrmWrapDrawing::ExtractToFile(kCaseDocument* document, bool automatic, std::wstring& target) {
  std::wstring error;
  kResourcePath parsed;
  (void)parsed.SetPath(path_);
  bool written = false;
  if (automatic) {
    target.clear();
    kGlobals* globals = kGlobalOptions::Current();
    // Both the link and the title can come from the case file, so the name is cleaned before it
    // becomes part of a path.
    const std::wstring name = SafeNamePart(linkedStream_.empty() ? parsed.title : linkedStream_);
    if (globals == nullptr) {
      static std::atomic<bool> logged{false};
      Log::NotAvailableOnce(logged, "kStrmWrapDrawing::ExtractToFile", "the temporary-file folder");
    } else if (globals->MakeNamedTempFilePath(name, SafeNamePart(parsed.extension), target,
                                              error)) {
      written = WriteToNewFile(document, target, error);
    }
  } else {
    if (target.empty()) {
      // The user chooses the file; without a user to ask nothing is written.
      SaveFileRequest request;
      const std::wstring lower = fw::ToLower(parsed.extension);
      // For the extension "pdf" the filter name starts with "PDF ", the pattern is "*.pdf" and the
      // default extension is "pdf".
      request.filterName =
          fw::ToUpper(parsed.extension) + L" " + fw::StringTable::Load(ids::strings::kFileWord);
      request.filterPattern = L"*." + lower;
      request.defaultExtension = lower;
      request.fileName = FileUtil::GetFileName(path_);
      if (kGlobals* globals = kGlobalOptions::Current()) globals->PrimeFileDialog();
      if (AskSaveFileName(request)) target = request.fileName;
    }
    // A cancelled prompt leaves the target empty: nothing is written, the error stays empty, and
    // the method answers 0 without a message.
    if (!target.empty()) written = WriteReplacing(document, target, error);
  }
  if (!written && !error.empty()) fw::MessageBox::Show(error, fw::kMbIconError);
  return written ? 1 : 0;
}

bool kStrmWrapDrawing::WriteReplacing(kCaseDocument* document, const std::wstring& target,
                                      std::wstring& error) {
  // The chosen file holds its old bytes until all the new ones are written; one the user may
  // not write stays as it is, though its folder would let it be replaced.
  const std::filesystem::path native = fw::ToPosixPath(target);
  std::error_code ignored;
  const bool locked =
      std::filesystem::exists(native, ignored) && ::access(native.c_str(), W_OK) != 0;
  fw::ReplacingFile out;
  DiskFile file;
  // The tests run in order, so a locked target never gets a temporary file. The bytes go into the
  // temporary file that ReplacingFile made, not into the target.
  if (locked || out.Open(native) != 0 ||
      !file.Open(fw::FromPosixPath(out.Temporary()), fw::File::Access::Write,
                 fw::File::Share::DenyNone)) {
    error = fw::StringTable::LoadFormat(ids::strings::kLegacyFileNotCreated, {target});
    KLOG(Log::kErr, "kStrmWrapDrawing::ExtractToFile", error);
    return false;
  }
  const bool written = WriteWrappedFile(document, file, error);
  file.Close();
  // Leaving without Commit keeps the target's old bytes. The close above comes before Commit, so
  // that the file is complete when it takes the target's place.
  if (!written) return false;
  if (const int failure = out.Commit(); failure != 0) {
    (void)FileContent::GetFileWriteErrorTextOfCause(target, fw::File::CauseFromErrno(failure),
                                                    error);
    KLOG(Log::kErr, "kStrmWrapDrawing::ExtractToFile", error);
    return false;
  }
  return true;
}

std::unique_ptr<kShape> MakeFileIconShape(const kStrmWrapDrawing& holder) {
  constexpr int kSize = 32;
  kResourcePath parts;
  if (!parts.SetPath(holder.Qry_Path()) || parts.name.empty()) return nullptr;
  std::vector<std::uint32_t> argb;
  // The loops below index 32 x 32 = 1024 pixels, so an icon of any other count is refused.
  if (!fw::Display::FileTypeIcon(parts.name, kSize, argb) ||
      argb.size() != static_cast<std::size_t>(kSize) * kSize) {
    return nullptr;
  }
  // A bottom-up 24-bit bitmap, the icon laid over white.
  constexpr std::uint32_t kRowBytes = kSize * 3;
  // The block has 40 header bytes and 32 rows of 96, 3112 in all. Rows of a bitmap must be
  // multiples of 4 bytes, and 96 is one, so no padding is needed. Header fields not set below stay
  // 0 from the fill.
  GlobalBlock dib(40 + kRowBytes * kSize, 0);
  const auto put32 = [&dib](std::size_t at, std::uint32_t value) {
    // Writes the low byte first, as the bitmap header requires: 3072 becomes 00 0C 00 00.
    for (int b = 0; b < 4; ++b) dib[at + b] = static_cast<std::uint8_t>(value >> (8 * b));
  };
  put32(0, 40);
  put32(4, kSize);
  put32(8, kSize);
  // Planes and bits per pixel are 16-bit fields; their high bytes are already 0.
  dib[12] = 1;
  dib[14] = 24;
  put32(20, kRowBytes * kSize);
  for (int y = 0; y < kSize; ++y) {
    // The icon's top row goes last: y = 0 is written at 40 + 31 * 96 = 3016, y = 31 at 40.
    std::uint8_t* row = dib.data() + 40 + static_cast<std::size_t>(kSize - 1 - y) * kRowBytes;
    for (int x = 0; x < kSize; ++x) {
      const std::uint32_t pixel = argb[static_cast<std::size_t>(y) * kSize + x];
      const std::uint32_t alpha = pixel >> 24;
      // Counting c up from the lowest byte gives blue, green, red, the order a 24-bit bitmap
      // stores.
      for (int c = 0; c < 3; ++c) {
        const std::uint32_t channel = (pixel >> (8 * c)) & 0xFF;
        // Blends with white by alpha: channel 100 at alpha 128 gives (12800 + 32385) / 255 = 177,
        // and alpha 0 gives 255. The result stays within 0 to 255, so the cast loses nothing.
        row[x * 3 + c] = static_cast<std::uint8_t>((channel * alpha + 255 * (255 - alpha)) / 255);
      }
    }
  }
  // The rectangle is given by its centre, so (16, 16) with sides of 32 spans 0 to 32 both ways.
  return std::make_unique<kBM>(kRect(SPoint(kSize / 2, kSize / 2), kSize, kSize, 0.0), &dib);
}
