// The picture shape's bytes: files, document storage, image-list frames, decoding and the
// natural size.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <span>

#include "foundation/DiskFile.h"
#include "foundation/FileContent.h"
#include "foundation/FreeSub.h"
#include "foundation/ImageFileProbe.h"
#include "foundation/ImageKitDest.h"
#include "foundation/ImageKitSource.h"
#include "foundation/Log.h"
#include "foundation/Result.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/DocumentHooks.h"
#include "model/dc/SDC.h"
#include "model/figure/CfRect.h"
#include "resources/StringIds.h"
#include "shapes/picture/Image.h"
#include "shapes/picture/ImageKinds.h"

namespace {

// Fills a picture's encoded bytes from a disk file, a memory block, a document stream or one frame
// of an image list, and decodes them to 24-bit pixels turned against the frame. The encoded bytes
// in memFile_ are the source; decoded_ is derived from them by Decode and can be freed and
// rebuilt. Once StoreToDocStorage has written the bytes they are dropped from memory, and
// storageKey_ is what brings them back. EnsureDecoded works only on bytes in memory, so
// LoadBytesFromDocStream has to run before it for a stored picture.
constexpr char kLoadScope[] = "kImage::Exec_LoadMemfileFromExternalFile";
constexpr char kStoreScope[] = "kImage::StoreToDocStorage";
using ImageKinds::kUnsupportedFormat;

// One flag for all pictures, so a missing reader is logged once and not at every load.
std::atomic<bool> attachmentStreamLogged{false};

std::wstring Text(unsigned id) { return fw::StringTable::Load(id); }

// Why the file did not open, as the system tells it.
std::wstring OpenFailureText(const DiskFile& file) {
  // An errno of 0 has no system text to show, so the numeric cause stands in, as in " (cause 3)".
  if (file.LastErrno() == 0) return L" (cause " + std::to_wstring(file.LastCause()) + L")";
  return L": " + fw::Utf8ToWide(std::strerror(file.LastErrno()));
}

// The pixel size the header declares, when the format is one the probe knows.
bool DeclaredSize(std::span<const std::uint8_t> bytes, ImageFileProbe::Dims& dims) {
  const ImageFileProbe::Family family = ImageFileProbe::GuessFamily(bytes);
  // False also when the family is known but its header gives no size; Decode then skips its size
  // check and leaves the verdict to the decoder.
  return family != ImageFileProbe::kUnknown && ImageFileProbe::ProbeDims(family, bytes, dims);
}

// The turn of the pixels for a frame rotation: the image is turned back against the frame.
int PixelTurn(int rotation) {
  // The two turns add up to 360: a frame at 90 turns the pixels by 270. An angle between the
  // quarters, such as 45, gives 0 and the pixels stay unturned.
  switch (rotation) {
    case 90:
      return 270;
    case 180:
      return 180;
    case 270:
      return 90;
    default:
      return 0;
  }
}

}  // namespace

// Visibility starts at 100, fully shown, while the other settings start at 0. The figure and the
// properties, such as the file path, are not touched here.
void kImage::Reset() {
  visibility_ = 100;
  imageType_ = 0;
  brightness_ = 0;
  contrast_ = 0;
  midtones_ = 0;
  sourceBitDepth_ = 0;
  decodedRotation_ = 0;
  FreeDecoded();
  storageKey_.clear();
  memFile_.Attach(GlobalBlock{});
  DropDisplayCache();
}

bool kImage::ReadFileBytes(const std::wstring& path, std::wstring& error) {
  ImageKitSource source;
  (void)source.OpenFile(path);
  // The type is settled before any bytes are copied, and a type of 0 ends the load here, so
  // memFile_ is never filled with a format nobody recognized.
  imageType_ = static_cast<std::int32_t>(CISImageEx::DetectFileType(source, &path));
  if (imageType_ == 0) {
    error = Text(ids::strings::kImageUnrecognizedFormat) + L" (" + fw::ShownPath(path) + L")";
    return false;
  }
  DiskFile file;
  if (!file.Open(path, fw::File::Access::Read, fw::File::Share::DenyNone)) {
    kResult result = KRESULT(0, kLoadScope);
    result.AddMessage(ids::strings::kFileOpenError, true)
        .ReplaceArg(path, 1)
        .AppendToLastMessage(OpenFailureText(file))
        .Log(Log::kExc);
    error = result.GetMessageText();
    return false;
  }
  if (!FileContent::CopyFileContents(file, memFile_, &error)) {
    // A failed copy could leave part of the file behind, which HasBytes would then report as a
    // picture.
    memFile_.Attach(GlobalBlock{});
    return false;
  }
  return true;
}

// The path property is emptied first and set again only after a successful decode, so it never
// names a file that failed to load. When only the decoding fails, the bytes and the type read from
// the file stay in place, unlike in LoadFromFileBytes.
bool kImage::Exec_LoadMemfileFromExternalFile(const std::wstring& path, std::wstring& error) {
  error.clear();
  SetProperty(kPropFile, L"");
  memFile_.Attach(GlobalBlock{});
  FreeDecoded();
  DropDisplayCache();
  decodedRotation_ = 0;

  if (!ReadFileBytes(path, error)) return false;
  if (!Decode(0, error)) return false;
  SetProperty(kPropFile, path);
  return true;
}

bool kImage::LoadFromFileBytes(GlobalBlock bytes, std::wstring& error) {
  error.clear();
  SetProperty(kPropFile, L"");
  FreeDecoded();
  DropDisplayCache();
  decodedRotation_ = 0;
  const ImageKitSource source(bytes.data(), bytes.size());
  // Detection has to come before the block is moved into memFile_, because bytes no longer holds
  // the data after that.
  imageType_ = static_cast<std::int32_t>(CISImageEx::DetectFileType(source, nullptr));
  if (imageType_ == 0) {
    memFile_.Attach(GlobalBlock{});
    error = Text(ids::strings::kImageUnrecognizedFormat);
    return false;
  }
  memFile_.Attach(std::move(bytes));
  if (Decode(0, error)) return true;
  // Drops the bytes that did not decode, and with them the type, the storage key and the colour
  // settings.
  Reset();
  return false;
}

bool kImage::LoadFromDocStream(kCaseDocument* document, std::wstring& error) {
  return LoadBytesFromDocStream(document, error) && EnsureDecoded(error);
}

// True does not promise bytes: a picture with neither bytes nor a storage key passes through, and
// EnsureDecoded then reports it as not initialized. Bytes already in memory are kept and the
// stream is not read again.
bool kImage::LoadBytesFromDocStream(kCaseDocument* document, std::wstring& error) {
  if (!HasBytes() && !storageKey_.empty()) {
    const auto load = DocumentHooks::Get().loadAttachmentStream;
    if (load == nullptr) {
      // Without the case document's reader (a run without the document library).
      Log::NotAvailableOnce(attachmentStreamLogged, "kImage::LoadFromDocStream",
                            "attachment storage");
      error = Text(ids::strings::kImageNotInitialized) + L" (2)";
      return false;
    }
    std::wstring stream = Qry_Property(kPropStreamName);
    if (stream.empty()) stream = kDefaultStream;
    SharedMemFile bytes;
    if (!load(document, storageKey_, stream, bytes, error)) return false;
    memFile_.Attach(bytes.Detach());
  }
  return true;
}

// The bytes leave memory only after the whole stream is written; on a failure the picture keeps
// them and its former key. The stream name is recorded even when there is nothing to write and the
// result is false.
bool kImage::StoreToDocStorage(fw::Storage& storage, const std::wstring& key,
                               std::wstring streamName) {
  if (streamName.empty()) streamName = kDefaultStream;
  SetProperty(kPropStreamName, streamName);
  if (!HasBytes()) return false;
  const GlobalBlock& bytes = memFile_.Data();
  std::unique_ptr<fw::Stream> stream;
  fw::HResult hr = storage.CreateStream(
      streamName, fw::kStgmCreate | fw::kStgmReadWrite | fw::kStgmShareExclusive, stream);
  // Each step runs only if the one before it succeeded, so hr keeps the first failure.
  if (!fw::StgFailed(hr)) hr = stream->SetSize(bytes.size());
  if (!fw::StgFailed(hr)) hr = stream->WriteBytes(bytes.data(), bytes.size());
  if (fw::StgFailed(hr)) {
    KRESULT(0, kStoreScope).AddStorageError(hr, streamName, L"Write picture stream").Log(Log::kErr);
    // A partial stream is not left behind.
    if (stream != nullptr) {
      // The stream was opened for exclusive use, so it is closed before its element is destroyed.
      stream.reset();
      (void)storage.DestroyElement(streamName);
    }
    return false;
  }
  memFile_.Attach(GlobalBlock{});
  storageKey_ = key;
  return true;
}

void kImage::ReleaseImageData() {
  FreeDecoded();
  DropDisplayCache();
  // Without a key these bytes are the only copy, so they stay; with one they can be read again
  // from the document.
  if (!storageKey_.empty()) memFile_.Attach(GlobalBlock{});
}

bool kImage::LoadFromImageList(const kGlobalLocale::SpinnerImageList& list, int index,
                               std::int32_t width, std::int32_t height, const kRect& rect,
                               std::wstring& error) {
  using List = kGlobalLocale::SpinnerImageList;
  error.clear();
  CISImageEx strip;
  CISImageEx canvas;
  // The checks run left to right and each relies on those before it. The strip's width is compared
  // in 64 bits so that a large index cannot wrap: index 2 needs a strip at least three frames
  // wide.
  const bool ready = index >= 0 && index < list.imageCount && width > 0 && height > 0 &&
                     strip.LoadFromMemory(list.bitmap, CISImageEx::kKindNone, 0) == 0 &&
                     (strip.GetBitsPerPixel() == 24 || strip.ConvertTo24Bit() == 0) &&
                     std::uint64_t{static_cast<std::uint32_t>(index) + 1} * List::kImageWidth <=
                         strip.GetWidth() &&
                     strip.GetHeight() >= static_cast<std::uint32_t>(List::kImageHeight) &&
                     canvas.Allocate(static_cast<std::uint32_t>(width),
                                     static_cast<std::uint32_t>(height), 24) == 0 &&
                     canvas.FillWhite() == 0;
  if (!ready) {
    error = Text(ids::strings::kImageListElementError);
    return false;
  }
  // The frame centred on the canvas; black pixels are transparent.
  const int left = (width - List::kImageWidth) / 2;
  const int top = (height - List::kImageHeight) / 2;
  const std::uint8_t* from = strip.GetBits();
  std::uint8_t* to = canvas.GetBits();
  for (int y = 0; y < List::kImageHeight; ++y) {
    if (top + y < 0 || top + y >= height) continue;
    const std::uint8_t* row = from + std::size_t{strip.GetRowStride()} * y;
    std::uint8_t* out = to + std::size_t{canvas.GetRowStride()} * (top + y);
    for (int x = 0; x < List::kImageWidth; ++x) {
      if (left + x < 0 || left + x >= width) continue;
      // Frames lie side by side at three bytes a pixel: with frames 16 wide, column 5 of index 2
      // is strip column 37, at byte 111 of the row.
      const std::uint8_t* pixel = row + 3 * (std::size_t{List::kImageWidth} * index + x);
      if (pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 0) continue;
      std::memcpy(out + 3 * std::size_t(left + x), pixel, 3);
    }
  }
  ImageKitDest dest;
  if (canvas.WriteImage(dest, CISImageEx::kKindPng) != 0 || dest.Bytes().empty()) {
    error = Text(ids::strings::kImageListElementError);
    return false;
  }
  // Nothing of the picture has changed up to here, so every failure above keeps the old image and
  // frame. From now on the frame is an ordinary PNG, stored and decoded like one from a file.
  memFile_.Attach(GlobalBlock(dest.Bytes()));
  imageType_ = CISImageEx::kKindPng;
  FreeDecoded();
  decodedRotation_ = 0;
  DropDisplayCache();
  ReplaceFigure(std::make_unique<cfRect>(rect));
  return true;
}

// The other picture must not be this one, since Reset empties the target first. The storage key is
// not taken over, so a picture whose bytes were released gives a copy without any.
void kImage::CopyFrom(const kImage& other) {
  Reset();
  CopyFigureFrom(other);
  if (other.HasBytes()) memFile_.Attach(GlobalBlock(other.memFile_.Data()));
  imageType_ = other.imageType_;
  brightness_ = other.brightness_;
  contrast_ = other.contrast_;
  midtones_ = other.midtones_;
  visibility_ = other.visibility_;
}

int kImage::FrameRotation() const {
  const double radians = figure_ ? figure_->Qry_Rotation() : 0.0;
  // The second step brings negative turns into 0 to 359: -90 becomes 270. Without a figure the
  // result is 0.
  return ((RadiansToDegrees(radians) % 360) + 360) % 360;
}

void kImage::FreeDecoded() {
  decoded_.Free();
  pdfJpeg_.reset();
}

bool kImage::EnsureDecoded(std::wstring& error) {
  if (!HasBytes()) {
    error = Text(ids::strings::kImageNotInitialized);
    return false;
  }
  const int rotation = FrameRotation();
  // Pixels are reused only for the rotation they were made for; a frame turned from 0 to 90
  // decodes the bytes again.
  if (IsDecoded() && decodedRotation_ == rotation) return true;
  DropDisplayCache();
  return Decode(rotation, error);
}

bool kImage::Decode(int rotation, std::wstring& error) {
  if (imageType_ == 0) {
    error = Text(ids::strings::kImageNotInitialized);
    return false;
  }
  if (!HasBytes()) {
    error = Text(ids::strings::kImageNotInitialized) + L" (2)";
    return false;
  }
  decoded_.Free();
  const std::span<const std::uint8_t> bytes(memFile_.Data());
  // A header that claims more pixels than the image object holds is refused before decoding.
  if (ImageFileProbe::Dims dims;
      DeclaredSize(bytes, dims) && CISImageEx::GetBufferSize(dims.width, dims.height, 24) == 0) {
    error = KRESULT(0, "kImage::Decode")
                .AddMessage(ids::strings::kImageExceedsMaximumSize, true)
                .ReplaceArg(std::to_wstring(dims.width) + L" x " + std::to_wstring(dims.height), 1)
                .GetMessageText();
    return false;
  }
  unsigned code = ImageKinds::IsMetafile(static_cast<unsigned>(imageType_))
                      ? kUnsupportedFormat
                      : decoded_.LoadFromMemory(bytes, static_cast<unsigned>(imageType_), 0);
  if (code == kUnsupportedFormat) {
    error =
        Text(ids::strings::kImageFormatNotSupported) + L" (" + std::to_wstring(imageType_) + L")";
  } else if (code != 0) {
    error = CISImageEx::GetErrorText(code);
  }
  if (code == 0) {
    // Taken before the conversion, after which the depth is 24 whatever the source had.
    sourceBitDepth_ = decoded_.GetBitsPerPixel();
    if (sourceBitDepth_ != 24) code = decoded_.ConvertTo24Bit();
    if (code == 0 && PixelTurn(rotation) != 0) code = decoded_.Rotate(PixelTurn(rotation));
    if (code != 0) error = CISImageEx::GetErrorText(code);
  }
  // Shared exit for loading, converting and turning, so a half-prepared image is not mistaken for
  // a decoded one.
  if (code != 0) {
    decoded_.Free();
    return false;
  }
  // Holds the frame's rotation, not the turn given to the pixels: 90 here goes with pixels turned
  // by 270. EnsureDecoded compares it with FrameRotation.
  decodedRotation_ = static_cast<std::int16_t>(rotation);
  ++decodes_;
  return true;
}

// Measures the pixels as they were last decoded, so an image decoded for a frame at 90 has its
// sides swapped. A failed decode still moves the existing frame to the centre.
bool kImage::PlaceAtNaturalSize(const SPoint& centre, SDC& dc, std::wstring& error) {
  if (!IsDecoded() && !Decode(0, error)) {
    MoveCenterTo(centre);
    return false;
  }
  const auto w = static_cast<std::int32_t>(decoded_.GetWidth());
  const auto h = static_cast<std::int32_t>(decoded_.GetHeight());
  LRect box;
  box.left = dc.DPtoLPX(0);
  box.right = dc.DPtoLPX(w);
  // Device y grows downwards, so the image's height goes to the bottom edge and 0 to the top. The
  // box starts at the device origin and is moved to the centre afterwards.
  box.bottom = dc.DPtoLPY(h);
  box.top = dc.DPtoLPY(0);
  SetFigureCopy(cfRect(box));
  MoveCenterTo(centre);
  return true;
}

bool kImage::RefitToContext(SDC& dc) {
  std::wstring error;
  // The centre is read before the figure is replaced, so the picture is resized about the same
  // point.
  if (PlaceAtNaturalSize(Qry_Center(), dc, error)) return true;
  KLOG(Log::kWrn, "kImage::RefitToContext", "Picture keeps its frame: " << error);
  return false;
}
