// The stream-wrapped drawing: the file it takes, its record, its link renaming and its copies.
#include "model/drawing/StrmWrapDrawing.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <ctime>
#include <new>

#include "model/cmd/BroadcastResources.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "foundation/Result.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/ArchiveSchema.h"
#include "fw/core/Exception.h"
#include "fw/core/File.h"
#include "fw/core/Text.h"
#include "resources/StringIds.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"
#include "settings/ResourcePath.h"

FW_IMPLEMENT_SERIAL(kStrmWrapDrawing, kDrawing, 1)

namespace {

// Embedded bytes are read in pieces of this size, so that a count larger than what follows
// fails at the end of the data instead of allocating it all first.
constexpr std::size_t kReadPiece = 1u << 20;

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
    throw fw::ArchiveException(fw::ArchiveException::kGeneric,
                               L"kStrmWrapDrawing: no memory for the embedded file");
  }
  return block;
}

}  // namespace

kStrmWrapDrawing::kStrmWrapDrawing() : embedded_(std::make_unique<SharedMemFile>()) {}

kStrmWrapDrawing::kStrmWrapDrawing(std::wstring name, std::wstring path, const kScale& scale,
                                   kResult& result)
    : kDrawing(std::move(name), scale),
      path_(std::move(path)),
      embedded_(std::make_unique<SharedMemFile>()) {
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
  file.Close();
  if (size <= 0) {
    // Empty, or a size that cannot be read.
    result.SetCode(0);
    result.AddMessage(ids::strings::kEmptyFileNotCopied, true).ReplaceArg(path_, 1);
    path_.clear();
  } else if (size > kMaxFileBytes) {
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
    const bool embed = linkedStream_.empty() && !bytes.empty();
    const auto count = embed ? static_cast<std::uint32_t>(bytes.size()) : std::uint32_t{0};
    archive << count;
    if (count > 0) archive.WriteBytes(bytes.data(), count);
    archive.WriteString(linkedStream_);
    return;
  }
  path_ = archive.ReadString();
  embedded_ = std::make_unique<SharedMemFile>();
  linkedStream_.clear();
  const auto count = archive.Read<std::uint32_t>();
  if (count > 0) embedded_->Attach(ReadEmbeddedBytes(archive, count));
  if (schema >= 2) linkedStream_ = archive.ReadString();
}

int kStrmWrapDrawing::Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                                     kBroadcastResources* payload) {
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
  copy->embedded_ = std::make_unique<SharedMemFile>(embedded_->Data());
  return copy;
}

void kStrmWrapDrawing::ConvertToLinkedStream(kResult& result, fw::Storage& /*storage*/,
                                             const std::wstring& /*streamName*/) {
  static std::atomic<bool> logged{false};
  // WAITS(file attachments): the file's bytes go into a new "Contents" stream of the storage.
  Log::NotAvailableOnce(logged, "kStrmWrapDrawing::ConvertToLinkedStream", "linking a file");
  result.SetCode(0);
}

int kStrmWrapDrawing::OpenByShell(kCaseDocument* /*document*/) {
  static std::atomic<bool> logged{false};
  // WAITS(shell): the bytes go to a temporary file opened with the "open" verb.
  Log::NotAvailableOnce(logged, "kStrmWrapDrawing::OpenByShell", "opening a file by the shell");
  return 0;
}

int kStrmWrapDrawing::ExtractToFile(kCaseDocument* /*document*/, bool /*automatic*/,
                                    std::wstring& /*target*/) {
  static std::atomic<bool> logged{false};
  // WAITS(file attachments): the bytes are written to a chosen or temporary target.
  Log::NotAvailableOnce(logged, "kStrmWrapDrawing::ExtractToFile", "extracting a file");
  return 0;
}

std::unique_ptr<kShape> MakeFileIconShape(const kStrmWrapDrawing& /*holder*/) {
  static std::atomic<bool> logged{false};
  // WAITS(shell icons): the file type's 32-pixel icon made into a kBM of frame (0, 0, 32, 32).
  Log::NotAvailableOnce(logged, "MakeFileIconShape", "file type icons");
  return nullptr;
}
