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

class ContentFile;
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

  // Copies the file at the path, in pieces, into a new "Contents" stream of the storage and
  // links the stream name (the attachment's GUID text); the embedded bytes are dropped once the
  // stream holds the file. An empty file changes nothing. A failure fails the result, which is
  // logged and shown; the name is linked after any copy attempt, and the caller decides by the
  // result.
  void ConvertToLinkedStream(kResult& result, fw::Storage& storage, const std::wstring& streamName);

  // The wrapped file's bytes, in this order of sources: the linked stream of the document's
  // attachment storage (through DocumentHooks::loadAttachmentStream; a linked drawing has no
  // other source), else the embedded bytes, else the file at the path.
  //
  // Writes the bytes to a new temporary file with the file's extension and opens it with the
  // desktop's program for it. 0 without a path with a folder, or when the bytes cannot be
  // written (the error is shown). Names from the record are cleaned so that the file is made in
  // the temporary-file folder.
  int OpenByShell(kCaseDocument* document);
  // Writes the bytes to a file; 1 when they were written, 0 otherwise (an error is shown).
  // Automatic: the target becomes "tmp_<linked stream name>.<extension>" in the temporary-file
  // folder (the file's title while no stream is linked), both names cleaned as above, and an
  // old file of that name is replaced. Otherwise a given target is written, and an empty one is
  // chosen by the user in the Save As prompt (SaveFilePrompt.h), the file's name proposed; with
  // no prompt installed, or when the user cancels, nothing is written.
  int ExtractToFile(kCaseDocument* document, bool automatic, std::wstring& target);

  [[nodiscard]] const std::wstring& Qry_Path() const { return path_; }
  void SetPath(std::wstring path) { path_ = std::move(path); }
  [[nodiscard]] const std::wstring& Qry_LinkedStreamName() const { return linkedStream_; }
  void SetLinkedStreamName(std::wstring name) { linkedStream_ = std::move(name); }
  [[nodiscard]] const GlobalBlock& Qry_EmbeddedBytes() const { return embedded_->Data(); }
  void SetEmbeddedBytes(GlobalBlock bytes) { embedded_->Attach(std::move(bytes)); }

 private:
  void SetFileDetails();
  // The bytes into the target from the first source there is; false with the error text.
  [[nodiscard]] bool WriteWrappedFile(kCaseDocument* document, ContentFile& target,
                                      std::wstring& error);
  // The bytes into a file created at the path, which must not exist yet; removed on failure.
  [[nodiscard]] bool WriteToNewFile(kCaseDocument* document, const std::wstring& path,
                                    std::wstring& error);
  // The bytes replacing the file at the path whole, or leaving it as it was.
  [[nodiscard]] bool WriteReplacing(kCaseDocument* document, const std::wstring& target,
                                    std::wstring& error);

  std::wstring path_;
  std::wstring linkedStream_;
  std::unique_ptr<SharedMemFile> embedded_;
};

// A bitmap shape of frame (0, 0, 32, 32) showing the icon of the file type the path's name gives
// (the file is never opened), from the display's file-type icons; null when there is none.
[[nodiscard]] std::unique_ptr<kShape> MakeFileIconShape(const kStrmWrapDrawing& holder);
