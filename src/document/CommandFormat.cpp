// The command format written from a drawing copied into a temporary document's workbook, and
// read back through that document's archive reader over the payload's bytes.
#include "document/CommandFormat.h"

#include <span>
#include <utility>

#include "document/DocHdr.h"
#include "document/DravelinDoc.h"
#include "document/ProductInfo.h"
#include "foundation/Log.h"
#include "foundation/SharedMemFile.h"
#include "fw/core/Archive.h"
#include "fw/core/Exception.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"

namespace command_format {
namespace {

// What the readability check logs in place of a path.
constexpr const wchar_t* kPayloadName = L"command data";

// Why a header CheckFileReadable did not accept cannot be read.
std::wstring UnreadableReason(int code, const CDravelinDocHdr& header) {
  // Called only once kReadable has been ruled out. The version in the text comes from the header
  // that the check was given to fill.
  switch (code) {
    case CDravelinDocHdr::kEmptyFile:
      return L"The command data is empty";
    case CDravelinDocHdr::kNotOfTheFamily:
      return L"The command data does not begin with a document header";
    case CDravelinDocHdr::kNewCaseRequest:
      return L"The command data is a new-case request, not a document";
    case CDravelinDocHdr::kLaterVersion:
      return L"The command data was written by a later version (header version " +
             std::to_wstring(header.Version()) + L")";
    case CDravelinDocHdr::kLacksCapabilities:
      return L"The command data needs capabilities this edition lacks";
    default:
      return L"The command data has an unreadable header";
  }
}

// The common way out of ReadWorkbook for a refusal: the same reason goes to the caller and to the
// log, and the null result can be returned directly.
std::unique_ptr<kWrkBk> Refuse(const std::wstring& reason, std::wstring& error) {
  error = reason;
  KLOG(Log::kErr, "command_format::ReadWorkbook", error);
  return nullptr;
}

}  // namespace

std::vector<std::uint8_t> WriteDrawing(const kDrawing& drawing) {
  std::unique_ptr<kShape> copy = drawing.Clone(nullptr);
  // The cast gives null both for a missing copy and for a copy that is not a drawing, so one test
  // covers the two.
  if (dynamic_cast<kDrawing*>(copy.get()) == nullptr) {
    KLOG(Log::kErr, "command_format::WriteDrawing",
         L"The drawing " << drawing.GetName() << L" could not be copied");
    return {};
  }
  auto workbook = std::make_unique<kWrkBk>();
  // Ownership passes from the shape pointer to the workbook; the static cast relies on the dynamic
  // cast that succeeded above.
  workbook->AppendScene(std::unique_ptr<kDrawing>(static_cast<kDrawing*>(copy.release())));
  CDravelinDoc doc(std::move(workbook));
  doc.SetEmbedded(true);
  // Declared outside the try block, so it outlives the archive that writes to it and its bytes can
  // be taken after the archive is gone.
  fw::MemoryArchiveStream stream;
  try {
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    archive.SetDocument(&doc);
    doc.StoreArchive(archive, L"");
    // Closed inside the try block, so an exception from closing also gives an empty result instead
    // of leaving the function.
    archive.Close();
  } catch (const fw::Exception& e) {
    KLOG(Log::kErr, "command_format::WriteDrawing",
         L"The drawing " << drawing.GetName() << L" was not stored: " << e.ErrorMessage());
    return {};
  }
  return stream.TakeData();
}

std::unique_ptr<kWrkBk> ReadWorkbook(const std::uint8_t* data, std::size_t size,
                                     std::wstring& error) {
  error.clear();
  // A null pointer counts as no bytes whatever size says, and goes through the same header check
  // as an empty payload.
  const std::span<const std::uint8_t> bytes =
      data != nullptr ? std::span<const std::uint8_t>(data, size) : std::span<const std::uint8_t>();
  CDravelinDocHdr header;
  int code = CDravelinDocHdr::kNotOfTheFamily;
  try {
    // The check reads through a file object of its own. The load below starts again at the first
    // byte, so the document reads the header a second time for itself.
    SharedMemFile file(GlobalBlock(bytes.begin(), bytes.end()));
    code = product::CheckFileReadable(header, file, kPayloadName);
  } catch (const fw::Exception& e) {
    return Refuse(L"The command data's header does not read: " + e.ErrorMessage(), error);
  }
  if (code != CDravelinDocHdr::kReadable) return Refuse(UnreadableReason(code, header), error);

  // The document and the stream are declared before the archive that refers to them, so the
  // archive is destroyed first on every way out.
  CDravelinDoc doc;
  doc.SetEmbedded(true);
  // The span does not own the bytes: the caller's data must stay valid and unchanged until this
  // function returns.
  fw::SpanArchiveStream stream(bytes);
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  archive.SetDocument(&doc);
  try {
    // When this throws, whatever was read so far belongs to the local document and goes with it.
    doc.Serialize(archive, L"");
  } catch (const fw::Exception& e) {
    return Refuse(L"The command data does not load: " + e.ErrorMessage(), error);
  }
  // Taken out of the document, which ends with this function, so that the workbook can outlive it.
  std::unique_ptr<kWrkBk> workbook = doc.TakeWorkbook();
  // A null workbook reads as an empty one; either way there is nothing to drop.
  if (!workbook || workbook->Scenes().GetCount() == 0)
    return Refuse(L"The command data holds no drawing", error);
  return workbook;
}

}  // namespace command_format
