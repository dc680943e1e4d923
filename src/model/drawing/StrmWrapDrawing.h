// A drawing that stands for an attached file which is not a picture. It keeps the file rather
// than shapes: the path of the file on disk, then, once the case file holds the bytes, the name
// of the attachment storage whose "Contents" stream has them (the linked stream). Drawings of
// older versions keep the bytes in their own record (the embedded bytes).
//
// Record (schema 2; 1 and 2 are read, newer ones refused): schema byte, the kDrawing record, the
// path, the embedded byte count (32 bits) and the bytes, then the linked stream name (schema 2).
// The bytes are written only while no stream is linked; otherwise the count is 0.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/GlobalBlock.h"
#include "foundation/SharedMemFile.h"
#include "model/drawing/Drawing.h"

class kCaseDocument;
class kResult;
namespace fw {
class Storage;
}

class kStrmWrapDrawing : public kDrawing {
  FW_DECLARE_SERIAL(kStrmWrapDrawing)

 public:
  static constexpr int kSchema = 2;
  // File details set by the constructor from a file (no persistent names).
  static constexpr std::uint16_t kPropFileType = 1501;
  static constexpr std::uint16_t kPropFileTime = 1502;
  static constexpr std::uint16_t kPropFileSize = 1503;
  // Largest file taken (2^31 - 1000 bytes).
  static constexpr std::int64_t kMaxFileBytes = 2147482648;

  // The empty drawing of the archive's factory: no path, no link, no embedded bytes.
  kStrmWrapDrawing();
  // A drawing wrapping the file at the path, with the file's type, time and size as properties.
  // A file that does not open, is empty or exceeds kMaxFileBytes is refused: the result fails
  // with the user's text and the path is emptied.
  kStrmWrapDrawing(std::wstring name, std::wstring path, const kScale& scale, kResult& result);
  ~kStrmWrapDrawing() override;

  void Serialize(fw::Archive& archive) override;
  // "GUIDS_ATTACH_REPLACED" with a linked stream only renames the link by the payload's
  // replacement map and goes no further; everything else is the drawing's.
  int Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                     kBroadcastResources* payload) override;
  // The drawing, the path and the embedded bytes; the copy is linked to no stream.
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;

  // Copies the file into a "Contents" stream of the storage and links the stream name.
  void ConvertToLinkedStream(kResult& result, fw::Storage& storage, const std::wstring& streamName);
  // 1 when the file was written to a temporary file and handed to the shell.
  int OpenByShell(kCaseDocument* document);
  // 1 when the file was written to the target.
  int ExtractToFile(kCaseDocument* document, bool automatic, std::wstring& target);

  [[nodiscard]] const std::wstring& Qry_Path() const { return path_; }
  void SetPath(std::wstring path) { path_ = std::move(path); }
  [[nodiscard]] const std::wstring& Qry_LinkedStreamName() const { return linkedStream_; }
  void SetLinkedStreamName(std::wstring name) { linkedStream_ = std::move(name); }
  [[nodiscard]] const GlobalBlock& Qry_EmbeddedBytes() const { return embedded_->Data(); }
  void SetEmbeddedBytes(GlobalBlock bytes) { embedded_->Attach(std::move(bytes)); }

 private:
  void SetFileDetails();

  std::wstring path_;
  std::wstring linkedStream_;
  std::unique_ptr<SharedMemFile> embedded_;
};

// A bitmap shape showing the 32-pixel shell icon of the drawing's file type; null when none.
[[nodiscard]] std::unique_ptr<kShape> MakeFileIconShape(const kStrmWrapDrawing& holder);
