// Standard and resource cursors, and the counted wait cursor.
#include "fw/ui/Cursor.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <cstring>

#include "fw/core/Diagnostics.h"
#include "fw/ui/Resources.h"

namespace fw::ui {
namespace {

// Turns cursor ids and .cur bytes into Qt cursors and holds the application's wait cursor. Load
// tries the standard shapes first, then the resource bytes through FromCurFile, which checks the
// headers and passes the first image to Qt's PNG reader or to ReadDib; when both ways fail it logs
// an error and returns the arrow. Waits are counted in g_waitCount, so nested ones share a single
// override cursor.
int g_waitCount = 0;

constexpr std::size_t kMaxCursorBytes = 1024 * 1024;
constexpr int kMaxCursorSide = 256;

// Reads little-endian: 16 00 00 00 in hex gives 22. Nothing checks the range here, so the caller
// must know that at + 3 is inside the bytes. The top byte is cast before its shift to keep it out
// of an int's sign bit.
std::uint32_t Read32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
         static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}
std::uint16_t Read16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}
void Write32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::optional<Qt::CursorShape> StandardShape(unsigned id) {
  switch (id) {
    case Cursor::kArrow:
      return Qt::ArrowCursor;
    case Cursor::kIBeam:
      return Qt::IBeamCursor;
    case Cursor::kWait:
      return Qt::WaitCursor;
    case Cursor::kCross:
      return Qt::CrossCursor;
    case Cursor::kUpArrow:
      return Qt::UpArrowCursor;
    case Cursor::kSizeNWSE:
      return Qt::SizeFDiagCursor;
    case Cursor::kSizeNESW:
      return Qt::SizeBDiagCursor;
    case Cursor::kSizeWE:
      return Qt::SizeHorCursor;
    case Cursor::kSizeNS:
      return Qt::SizeVerCursor;
    case Cursor::kSizeAll:
      return Qt::SizeAllCursor;
    case Cursor::kNo:
      return Qt::ForbiddenCursor;
    case Cursor::kHand:
      return Qt::PointingHandCursor;
    case Cursor::kAppStarting:
      return Qt::BusyCursor;
    case Cursor::kHelp:
      return Qt::WhatsThisCursor;
    default:
      return std::nullopt;
  }
}

// A device-independent bitmap of colour rows followed by a 1-bit mask (height doubled in its
// header): the colour rows read as a BMP file, the mask's set bits made transparent.
std::optional<QImage> ReadDib(const std::vector<std::uint8_t>& image) {
  // 40 bytes cover every header field read below, the last being the colour count at 32 to 35.
  if (image.size() < 40) return std::nullopt;
  const std::uint32_t headerSize = Read32(image, 0);
  const auto width = static_cast<std::int32_t>(Read32(image, 4));
  const auto doubled = static_cast<std::int32_t>(Read32(image, 8));
  const int bits = Read16(image, 14);
  // Width and height are read as signed, so a value with its top bit set turns negative and is
  // refused here.
  if (headerSize < 40 || headerSize > image.size() || width <= 0 || width > kMaxCursorSide ||
      doubled <= 0 || doubled % 2 != 0 || doubled / 2 > kMaxCursorSide)
    return std::nullopt;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;
  const int height = doubled / 2;
  std::uint32_t colours = Read32(image, 32);
  // A count of 0 means the full palette of the depth, 16 colours for 4 bits.
  if (colours == 0 && bits <= 8) colours = 1u << bits;
  if (colours > 256) return std::nullopt;
  // Rows are padded to whole 4-byte units: 33 pixels at 1 bit take 8 bytes, 32 pixels at 24 bits
  // take 96.
  const std::size_t colourStride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
  const std::size_t maskStride = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
  const std::size_t pixelsAt = headerSize + colours * 4;
  // This one check keeps both the copy and the mask reads below inside the image.
  if (pixelsAt + (colourStride + maskStride) * height > image.size()) return std::nullopt;

  // Puts the 14-byte BMP file header, which a cursor image lacks, in front of the header, palette
  // and colour rows. A 32 by 32 image at 4 bits with a 40-byte header has pixelsAt 104 and 512
  // bytes of rows, 630 in all.
  std::vector<std::uint8_t> bmp(14 + pixelsAt + colourStride * height);
  bmp[0] = 'B';
  bmp[1] = 'M';
  Write32(bmp, 2, static_cast<std::uint32_t>(bmp.size()));
  Write32(bmp, 10, static_cast<std::uint32_t>(14 + pixelsAt));
  std::memcpy(bmp.data() + 14, image.data(), pixelsAt + colourStride * height);
  // The halved height replaces the doubled one; otherwise the reader would expect mask rows as
  // picture rows.
  Write32(bmp, 14 + 8, static_cast<std::uint32_t>(height));
  Write32(bmp, 14 + 20, 0);  // image size: computed by the reader
  QImage colour = QImage::fromData(bmp.data(), static_cast<int>(bmp.size()), "BMP");
  if (colour.isNull()) return std::nullopt;
  colour = colour.convertToFormat(QImage::Format_ARGB32);
  const std::uint8_t* mask = image.data() + pixelsAt + colourStride * height;
  const bool hasAlpha = bits == 32 && colour.hasAlphaChannel();
  for (int y = 0; y < height; ++y) {
    // With height 32, picture row 0 takes mask row 31.
    const std::uint8_t* row = mask + maskStride * (height - 1 - y);  // rows run bottom-up
    auto* line = reinterpret_cast<QRgb*>(colour.scanLine(y));
    for (int x = 0; x < width; ++x) {
      // The highest bit is the leftmost pixel: x = 10 is in byte 1, shifted right by 5.
      const bool transparent = (row[x / 8] >> (7 - x % 8)) & 1;
      if (transparent)
        line[x] = 0;
      else if (!hasAlpha)
        line[x] |= 0xFF000000u;
    }
  }
  return colour;
}

}  // namespace

std::optional<QCursor> Cursor::FromCurFile(const std::vector<std::uint8_t>& bytes) {
  // 22 bytes are the 6-byte file header and the first 16-byte directory entry.
  if (bytes.size() < 22 || bytes.size() > kMaxCursorBytes) return std::nullopt;
  // Type 2 marks a cursor file; an icon file has 1 and is refused.
  if (Read16(bytes, 0) != 0 || Read16(bytes, 2) != 2 || Read16(bytes, 4) == 0) return std::nullopt;
  const int hotX = Read16(bytes, 6 + 4);
  const int hotY = Read16(bytes, 6 + 6);
  const std::uint32_t size = Read32(bytes, 6 + 8);
  const std::uint32_t offset = Read32(bytes, 6 + 12);
  // Size is compared with what remains after offset, because the 32-bit sum of the two could wrap
  // around and pass.
  if (offset < 22 || offset > bytes.size() || size > bytes.size() - offset) return std::nullopt;
  const std::vector<std::uint8_t> image(bytes.begin() + offset, bytes.begin() + offset + size);
  static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G'};
  std::optional<QImage> picture;
  if (image.size() >= 4 && std::memcmp(image.data(), kPng, 4) == 0) {
    QImage png = QImage::fromData(image.data(), static_cast<int>(image.size()), "PNG");
    if (!png.isNull() && png.width() <= kMaxCursorSide && png.height() <= kMaxCursorSide)
      picture = png;
  } else {
    picture = ReadDib(image);
  }
  if (!picture) return std::nullopt;
  // A hot spot outside the picture moves to its edge: 40 in a picture 32 wide becomes 31.
  return QCursor(QPixmap::fromImage(*picture), std::min(hotX, picture->width() - 1),
                 std::min(hotY, picture->height() - 1));
}

std::optional<QCursor> Cursor::Standard(unsigned id) {
  if (const auto shape = StandardShape(id)) return QCursor(*shape);
  return std::nullopt;
}

QCursor Cursor::Load(unsigned id) {
  if (const auto shape = StandardShape(id)) return QCursor(*shape);
  if (const auto bytes = Resources::Find(L"cursors", id)) {
    if (auto cursor = FromCurFile(*bytes)) return *cursor;
    Diagnostics::Write(Diagnostics::kError, "Cursor::Load", __FILE__, __LINE__,
                       L"Cursor " + std::to_wstring(id) + L" is not a cursor file");
  } else {
    Diagnostics::Write(Diagnostics::kError, "Cursor::Load", __FILE__, __LINE__,
                       L"No cursor " + std::to_wstring(id));
  }
  return QCursor(Qt::ArrowCursor);
}

void Cursor::BeginWait() {
  if (g_waitCount++ == 0 && qApp) QApplication::setOverrideCursor(Qt::WaitCursor);
}

void Cursor::EndWait() {
  // A surplus EndWait is ignored; a negative count would keep the next BeginWait from showing the
  // cursor.
  if (g_waitCount == 0) return;
  if (--g_waitCount == 0 && qApp) QApplication::restoreOverrideCursor();
}

bool Cursor::IsWaiting() { return g_waitCount > 0; }

}  // namespace fw::ui
