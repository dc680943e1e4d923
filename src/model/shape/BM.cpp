// The bitmap shape: its bitmap file image, record, drawing, storage stream and clipboard copy.
#include "model/shape/BM.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <new>

#include "foundation/DibReader.h"
#include "foundation/FileContent.h"
#include "foundation/Log.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/ArchiveSchema.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "model/cmd/CmdAddShape.h"
#include "model/cmd/CmdDelete.h"
#include "model/cmd/CmdEditShape.h"
#include "model/cmd/CmdEditStyle.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/figure/CfRect.h"
#include "model/shape/PictureHooks.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"
#include "resources/StringIds.h"

// Keeps a bitmap as the bytes of a whole bitmap file in dib_, inside a rectangular figure that
// gives its place and size in the drawing. SetDib, Width, Height and PackedForDrawing all measure
// the header with CheckPacked; bytes copied from a file or read from an archive are stored as they
// come and measured when one of these needs them. A packed block gets a file header put in front,
// which is skipped again for drawing and for the clipboard. storageRef_ decides whether the record
// carries the bytes or only a reference.
FW_IMPLEMENT_SERIAL(kBM, kCfWrap, 1)

namespace {

constexpr std::uint16_t kFileType = 0x4D42;  // "BM"
constexpr std::uint32_t kCompressionRgb = 0;
constexpr std::uint32_t kCompressionBitFields = 3;
constexpr std::uint32_t kCompressionAlphaBitFields = 6;

// Reads the low byte first and checks no bounds: the caller must have made sure that at + 1 lies
// inside b.
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

void PutU16(GlobalBlock& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void PutU32(GlobalBlock& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Each accepted size is at least 40, so once the header fits, the fields read up to offset 35 are
// present.
bool IsInfoHeaderSize(std::uint32_t size) {
  return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

bool IsDepth(std::uint16_t bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

}  // namespace

// Works out where the tables end and how many bytes the rows take, holding each size against the
// bytes present. Sums are made in 64 bits because the header fields can hold any 32-bit value. An
// 8-bit image with a 40-byte header and a colour count of 0 gets 256 colours, so its tables end at
// 40 + 256 * 4 = 1064.
std::optional<kBM::Layout> kBM::CheckPacked(std::span<const std::uint8_t> packed) {
  const std::uint64_t size = packed.size();
  if (size < 4) return std::nullopt;
  Layout l;
  l.headerSize = U32(packed, 0);
  const bool core = l.headerSize == DibHeader::kCoreHeaderSize;
  if (!core && !IsInfoHeaderSize(l.headerSize)) return std::nullopt;
  // Must stay ahead of the field reads below, which check no bounds themselves.
  if (l.headerSize > size) return std::nullopt;
  std::uint32_t colorsUsed = 0;
  std::uint32_t imageSize = 0;
  if (core) {
    l.width = U16(packed, 4);
    l.height = U16(packed, 6);  // unsigned in the short header: bottom-up always
    l.bitCount = U16(packed, 10);
  } else {
    l.width = static_cast<std::int32_t>(U32(packed, 4));
    l.height = static_cast<std::int32_t>(U32(packed, 8));
    l.bitCount = U16(packed, 14);
    l.compression = U32(packed, 16);
    imageSize = U32(packed, 20);
    colorsUsed = U32(packed, 32);
  }
  // A height of 0 would divide by zero further down, and the smallest 32-bit value has no positive
  // counterpart for the places that negate the height.
  if (l.width <= 0 || l.height == 0 || l.height == std::numeric_limits<std::int32_t>::min() ||
      !IsDepth(l.bitCount)) {
    return std::nullopt;
  }
  // The palette: the colours used, or every colour of an indexed depth.
  l.colorCount = colorsUsed;
  // Above 8 bits a count of 0 means that there is no table.
  if (l.colorCount == 0 && l.bitCount <= 8) l.colorCount = 1u << l.bitCount;
  // An indexed depth cannot address more entries than this: at 8 bits, 257 colours are refused.
  if (l.bitCount <= 8 && l.colorCount > (1u << l.bitCount)) return std::nullopt;
  // Colour masks follow a 40-byte header; the longer headers hold them.
  std::uint64_t masks = 0;
  // Three masks of four bytes each; the variant with alpha has a fourth.
  if (l.headerSize == 40 && l.compression == kCompressionBitFields) masks = 12;
  if (l.headerSize == 40 && l.compression == kCompressionAlphaBitFields) masks = 16;
  const std::uint64_t entryBytes = core ? 3 : 4;
  l.tableEnd = l.headerSize + masks + std::uint64_t{l.colorCount} * entryBytes;
  if (l.tableEnd > size) return std::nullopt;
  const std::uint64_t left = size - l.tableEnd;
  // A negative height marks rows stored top first; only their number matters here. It is widened
  // before the negation.
  const std::uint64_t rows = l.height < 0 ? -static_cast<std::int64_t>(l.height) : l.height;
  if (std::uint64_t(l.width) * rows > DibReader::kMaxPixels) return std::nullopt;
  if (l.compression == kCompressionRgb || l.compression == kCompressionBitFields ||
      l.compression == kCompressionAlphaBitFields) {
    // Rows are padded to four bytes: 10 pixels at 24 bits are 240 bits, (240 + 31) / 32 = 8, so 32
    // bytes.
    const std::uint64_t stride = ((std::uint64_t(l.width) * l.bitCount + 31) / 32) * 4;
    // Same answer as stride * rows > left, reached without a product; rows is at least 1 by now.
    if (stride > left / rows) return std::nullopt;
    l.pixelBytes = stride * rows;
  } else {
    // Compressed rows: the image size says how many bytes they take.
    if (imageSize == 0 || imageSize > left) return std::nullopt;
    l.pixelBytes = imageSize;
  }
  return l;
}

kBM::kBM() : dib_(std::make_unique<SharedMemFile>()) {}

// The file is copied without a look at its content. After a failed copy a new empty file takes its
// place, so no partial bytes remain.
kBM::kBM(const kRect& rect, ContentFile& source)
    : kCfWrap(rect), dib_(std::make_unique<SharedMemFile>()) {
  source.SeekToBegin();
  std::wstring error;
  if (!FileContent::CopyFileContents(source, *dib_, &error)) {
    KLOG(Log::kWrn, "kBM::kBM", "bitmap file not copied: " << fw::WideToUtf8(error));
    dib_ = std::make_unique<SharedMemFile>();
  }
  dib_->SeekToBegin();
}

// A refused block leaves the image empty and the rectangle as given.
kBM::kBM(const kRect& rect, const GlobalBlock* packedDib)
    : kCfWrap(rect), dib_(std::make_unique<SharedMemFile>()) {
  if (packedDib != nullptr) SetDib(*packedDib);
}

// The 10 by 10 rectangle is a placeholder; SetDib swaps it for one of the bitmap's own size around
// the same centre.
kBM::kBM(const GlobalBlock* packedDib)
    : kCfWrap(SPoint(0, 0), 10, 10), dib_(std::make_unique<SharedMemFile>()) {
  if (packedDib != nullptr) SetDib(*packedDib);
}

kBM::~kBM() = default;

// Null stands for a read that threw, for no bitmap and for a refused one, so a returned shape
// holds a bitmap that passed CheckPacked. The frame flag is cleared, which makes Rira draw the
// picture alone.
std::shared_ptr<kBM> kBM::ReadUnselectable(ContentFile& bitmapFile) {
  std::optional<GlobalBlock> block;
  try {
    block = DibReader::ReadDIBFile(bitmapFile);
  } catch (const fw::Exception&) {
    return nullptr;
  }
  if (!block) return nullptr;
  auto image = std::make_shared<kBM>(nullptr);
  if (!image->SetDib(*block)) return nullptr;
  image->SetFlag(kFlagWordMain, kFlagFrame, false);
  return image;
}

// Both refusals come before dib_ is touched, so on false the shape keeps its former bitmap and
// figure.
bool kBM::SetDib(const GlobalBlock& packedDib) {
  const std::optional<Layout> layout = CheckPacked(packedDib);
  if (!layout) {
    KLOG(Log::kWrn, "kBM::SetDib",
         "bitmap refused: its header, colours or rows run past its " << packedDib.size()
                                                                     << " bytes");
    return false;
  }
  // Added up in 64 bits because the size field of the file header has only 32.
  const std::uint64_t fileSize = packedDib.size() + DibReader::kFileHeaderSize;
  if (fileSize > std::numeric_limits<std::uint32_t>::max()) {
    KLOG(Log::kWrn, "kBM::SetDib", "bitmap refused: too large for a bitmap file");
    return false;
  }
  GlobalBlock file(DibReader::kFileHeaderSize);
  PutU16(file, 0, kFileType);
  PutU32(file, 2, static_cast<std::uint32_t>(fileSize));
  // The pixel offset counts from the start of the file: for tables ending at 1064 it is 14 + 1064
  // = 1078.
  PutU32(file, 10, static_cast<std::uint32_t>(DibReader::kFileHeaderSize + layout->tableEnd));
  file.insert(file.end(), packedDib.begin(), packedDib.end());
  dib_ = std::make_unique<SharedMemFile>(std::move(file));

  // Taken before ReplaceFigure, since the old box is gone afterwards. The new figure measures one
  // unit per pixel and is then moved onto the old centre.
  const LRect before = Qry_BoundRect();
  const std::int32_t w = layout->width;
  const std::int32_t h = layout->height;
  ReplaceFigure(std::make_unique<cfRect>(SPoint(w / 2, h - h / 2), w, -h, 0.0));
  MoveCenterTo(SPoint(before.left + (before.right - before.left) / 2,
                      before.bottom + (before.top - before.bottom) / 2));
  return true;
}

// The width in pixels, not that of the figure. The header is measured anew on each call, and an
// empty or refused image gives 0.
int kBM::Width() const {
  const std::optional<Layout> layout =
      dib_->GetLength() > DibReader::kFileHeaderSize
          ? CheckPacked(std::span<const std::uint8_t>(Dib()).subspan(DibReader::kFileHeaderSize))
          : std::nullopt;
  return layout ? layout->width : 0;
}

int kBM::Height() const {
  const std::optional<Layout> layout =
      dib_->GetLength() > DibReader::kFileHeaderSize
          ? CheckPacked(std::span<const std::uint8_t>(Dib()).subspan(DibReader::kFileHeaderSize))
          : std::nullopt;
  // CheckPacked has ruled out the one negative height whose negation would overflow.
  return layout ? (layout->height < 0 ? -layout->height : layout->height) : 0;
}

// ---- Record ----

void kBM::Serialize(fw::Archive& archive) {
  const int schema = fw::SerializeSchema(archive, kSchema, L"kBM");
  kCfWrap::Serialize(archive);
  if (archive.IsStoring()) {
    // The bytes go into the record only while no storage reference is set; with one, the count is
    // 0. Reading depends on the same order: count, bytes, reference.
    const bool embed = !IsEmpty() && storageRef_.empty();
    const std::uint32_t count = embed ? static_cast<std::uint32_t>(Dib().size()) : 0;
    archive << count;
    if (count > 0) archive.WriteBytes(Dib().data(), count);
    archive.WriteString(storageRef_);
    return;
  }
  // Old content is dropped first, so a record without bytes leaves an empty image.
  dib_ = std::make_unique<SharedMemFile>();
  storageRef_.clear();
  std::uint32_t count = 0;
  archive >> count;
  if (count > 0) {
    // Stands before the resize, so the stored count is held against the archive before memory is
    // asked for.
    archive.RequireAvailable(count);
    GlobalBlock block;
    try {
      block.resize(count);
    } catch (const std::bad_alloc&) {
      // Turned into an archive exception, so callers need to handle only one kind of failure for a
      // record that cannot be loaded.
      throw fw::ArchiveException(fw::ArchiveException::kGeneric, L"kBM: no memory for the bitmap");
    }
    archive.ReadBytes(block.data(), count);
    dib_ = std::make_unique<SharedMemFile>(std::move(block));
  }
  // Records before schema 2 end after the bytes; reading a string there would eat into whatever
  // follows.
  if (schema >= 2) storageRef_ = archive.ReadString();
}

// ---- Drawing ----

std::optional<GlobalBlock> kBM::PackedForDrawing(Layout& checked) const {
  // The image must be longer than the file header, which Rira checks first; the subspan and the
  // read at offset 10 rely on it.
  const GlobalBlock& file = Dib();
  const std::span<const std::uint8_t> bytes(file);
  const std::optional<Layout> layout = CheckPacked(bytes.subspan(DibReader::kFileHeaderSize));
  const std::uint64_t bitsOffset = U32(bytes, 10);
  // CheckPacked measures the rows as if they followed the tables directly, but a file may place
  // them further on, so they are measured again from bitsOffset. The comparison with file.size()
  // has to precede the subtraction, which would wrap otherwise.
  if (!layout || U16(bytes, 0) != kFileType ||
      bitsOffset < DibReader::kFileHeaderSize + layout->tableEnd || bitsOffset > file.size() ||
      layout->pixelBytes > file.size() - bitsOffset) {
    KLOG(Log::kWrn, "kBM::Rira",
         "bitmap not drawn: its header, colours or rows run past its " << file.size() << " bytes");
    return std::nullopt;
  }
  const auto tableEnd = static_cast<std::ptrdiff_t>(DibReader::kFileHeaderSize + layout->tableEnd);
  // The packed form has no offset field, so tables and rows are joined without a gap. With tables
  // ending at 1078 and rows starting at 1100, the 22 bytes between are left out.
  GlobalBlock packed(file.begin() + DibReader::kFileHeaderSize, file.begin() + tableEnd);
  const auto bits = file.begin() + static_cast<std::ptrdiff_t>(bitsOffset);
  packed.insert(packed.end(), bits, bits + static_cast<std::ptrdiff_t>(layout->pixelBytes));
  // Written on success only; after an empty result the caller's layout is unchanged.
  checked = *layout;
  return packed;
}

void kBM::Rira(SDC& dc) {
  if (!figure_) return;
  const LRect box = figure_->Qry_BoundRect();
  // An empty image, or one that fails its measurement, paints nothing, but the frame below is
  // still drawn when its flag is set.
  if (dib_->GetLength() > DibReader::kFileHeaderSize) {
    Layout layout;
    if (const std::optional<GlobalBlock> packed = PackedForDrawing(layout)) {
      const std::int32_t rows = layout.height < 0 ? -layout.height : layout.height;
      // The box's top edge first: with y up the picture stands upright.
      const fw::Rect dest{box.left, box.top, box.right, box.bottom};
      const fw::Rect source{0, 0, layout.width, rows};
      static_cast<void>(DibReader::PaintDIB(dc.Dc(), dest, &*packed, source));
    }
  }
  if (Qry_Flag(kFlagWordMain, kFlagFrame) != 0) dc.RiraEtchedFrame(box);
}

// Goes straight to the base class, so the painting in kBM::Rira is not run.
void kBM::RiraActive(SDC& dc) { kCfWrap::Rira(dc); }

// ---- Events ----

int kBM::Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) {
  if (event.kind != event_mouse::kRightUp) return kShape::Ntfy_mouseClick(event, machine);
  kEventContext* context = event.Qry_Context();
  // Without a context there is nowhere to leave the menu request, so 0 is returned; otherwise the
  // menu and point are stored there and the result is 1.
  if (context == nullptr) return 0;
  context->popupMenu = kContextMenu;
  context->popupPoint = event.point;
  return 1;
}

// The picture is made and checked before a command is added, so each early return leaves the
// drawing as it was. An error text from the maker is shown to the user; a missing picture is only
// logged.
void kBM::PasteReplace(kEvent& event, kCmdMachine& machine) {
  const std::vector<ClipboardItem> clipboard = EditorServices::Get().Qry_Clipboard();
  const auto packed = std::find_if(clipboard.begin(), clipboard.end(), [](const auto& item) {
    return item.format == EditorServices::kDibFormat;
  });
  if (packed == clipboard.end()) return;
  const auto make = PictureHooks::Get().fromDib;
  SDC* dc = event.Qry_Context() != nullptr ? event.Qry_Context()->dc : nullptr;
  if (make == nullptr || dc == nullptr) {
    KLOG(Log::kWrn, "kBM::Ntfy_event", "no picture can be made here; the bitmap stays");
    return;
  }
  std::wstring error;
  std::unique_ptr<kShape> picture = make(packed->data, *dc, error);
  if (!error.empty()) {
    fw::MessageBox::Show(error, fw::kMbIconError);
    return;
  }
  if (!picture || picture->Qry_AsCfWrap() == nullptr) {
    KLOG(Log::kWrn, "kBM::Ntfy_event", "the clipboard's bitmap gave no picture");
    return;
  }
  // The picture takes over the box of the bitmap it replaces, whatever its own size. The box is
  // read before the delete command is handed over, and no member of this shape is used after that.
  picture->Qry_AsCfWrap()->SetFigureCopy(cfRect(Qry_BoundRect()));
  machine.AddCmd(std::make_unique<kCmdDelete>(machine.Qry_Drawing(), machine.Qry_Path()));
  machine.AddCmd(std::make_unique<kCmdAddShape>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                std::move(picture), 1, 1));
}

int kBM::Ntfy_event(kEvent& event, kCmdMachine& machine) {
  auto* command = dynamic_cast<event_cmd*>(&event);
  // The result is 1 even when nothing could be pasted, so kShape does not get to see this command.
  if (command != nullptr && command->commandId == static_cast<int>(kCmdPasteReplace)) {
    PasteReplace(*command, machine);
    return 1;
  }
  if (command != nullptr && command->commandId == static_cast<int>(kCmdProperties)) {
    machine.AddCmd(std::make_unique<kCmdEditStyle>(
        machine.Qry_Drawing(), machine.Qry_Path(),
        fw::StringTable::Load(ids::strings::kBitmapPropertiesTitle),
        std::vector<unsigned>{kCmdEditShape::kPageGrid}, std::wstring_view{}));
    return 1;
  }
  return kShape::Ntfy_event(event, machine);
}

// ---- Queries ----

bool kBM::Qry_HitOutline(const SPoint& point, double /*tolerance*/) const {
  // The whole area counts as a hit, not just the edge, and the tolerance plays no part.
  return figure_ && figure_->Qry_ContainsPoint(point);
}

std::wstring kBM::Qry_DimensionText() const {
  if (!figure_) return {};
  const LRect box = figure_->Qry_BoundRect();
  // With y pointing up, the height is top minus bottom. A box 30 wide and 20 high gives
  // "_height_=20;_width_=30".
  return L"_height_=" + std::to_wstring(box.top - box.bottom) + L";_width_=" +
         std::to_wstring(box.right - box.left);
}

void kBM::Qry_PropBarIds(const std::wstring& profile, std::vector<std::uint16_t>& ids,
                         std::vector<std::uint64_t>& optionCodes) const {
  kShape::Qry_PropBarIds(profile, ids, optionCodes);
  // Adds the switch for the flag that Rira reads to draw the etched frame.
  optionCodes.push_back(PropBarOption(kFlagWordMain, kFlagFrame));
}

// Does nothing, as Rira paints into an upright box and has no angle to apply.
void kBM::Rotate(double /*radians*/) {}

void kBM::RotateAbout(double /*radians*/, const SPoint& /*pivot*/) {}

std::unique_ptr<kShape> kBM::Clone(CloneContext* /*context*/) const {
  auto copy = std::make_unique<kBM>();
  copy->CopyFigureFrom(*this);
  // Replaces the empty file from the constructor with one built from this shape's bytes.
  copy->dib_ = std::make_unique<SharedMemFile>(Dib());
  return copy;
}

std::unique_ptr<kShape> kBM::CloneTransformed(const kStyle* styleContext,
                                              const kMatrix& matrix) const {
  // Names kShape outright, so the call passes over kCfWrap.
  return kShape::CloneTransformed(styleContext, matrix);
}

// ---- Storage and clipboard ----

bool kBM::StoreToStorage(fw::Storage& storage, const std::wstring& reference,
                         std::wstring streamName) {
  if (streamName.empty()) streamName = L"Thumbnail";
  if (IsEmpty()) return false;
  std::unique_ptr<fw::Stream> stream;
  const std::uint32_t mode = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;
  if (fw::StgFailed(storage.CreateStream(streamName, mode, stream)) || !stream) {
    KLOG(Log::kWrn, "kBM::StoreToStorage", "no stream " << fw::WideToUtf8(streamName));
    return false;
  }
  const GlobalBlock& bytes = Dib();
  // The size is set before the write, so the stream ends with the last byte of the image.
  if (fw::StgFailed(stream->SetSize(bytes.size())) ||
      fw::StgFailed(stream->WriteBytes(bytes.data(), bytes.size()))) {
    KLOG(Log::kWrn, "kBM::StoreToStorage",
         "stream " << fw::WideToUtf8(streamName) << " not written");
    return false;
  }
  // Set only once the bytes are written. From here on Serialize leaves them out of the record, so
  // a reference set after a failed write would lose the bitmap on saving.
  storageRef_ = reference;
  SetProperty(kPropStreamName, streamName);
  return true;
}

// Offers up to two forms: the shape's own record, when its format is registered, and the plain
// bitmap, when there is one.
void kBM::CopyToClipboard(std::span<const std::uint8_t> header) const {
  std::vector<ClipboardItem> items;
  const kGlobals* globals = kGlobalOptions::Current();
  if (globals != nullptr && !globals->clipboardFormats[1].empty()) {
    fw::MemoryArchiveStream stream;
    {
      // The inner block ends the archive before the stream's data is read.
      fw::Archive archive(stream, fw::Archive::Mode::kStore);
      archive.WriteCount(1);
      archive.WriteObject(this);
      archive.Close();
    }
    GlobalBlock data(header.begin(), header.end());
    // The header is cut or filled up to a fixed length, so the record starts at the same offset
    // whatever length the caller passed.
    data.resize(kClipboardHeaderSize);
    data.insert(data.end(), stream.Data().begin(), stream.Data().end());
    items.push_back({globals->clipboardFormats[1], std::move(data)});
  } else {
    KLOG(Log::kWrn, "kBM::CopyToClipboard",
         "the shapes clipboard format is not registered; the bitmap is copied alone");
  }
  // The clipboard's bitmap format starts at the info header, so the file header is skipped.
  if (Dib().size() > DibReader::kFileHeaderSize) {
    items.push_back({EditorServices::kDibFormat,
                     GlobalBlock(Dib().begin() + DibReader::kFileHeaderSize, Dib().end())});
  }
  // With neither form available, the clipboard keeps what it holds.
  if (!items.empty()) EditorServices::Get().SetClipboard(std::move(items));
}
