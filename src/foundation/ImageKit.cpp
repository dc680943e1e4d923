// The imaging kit over GraphicsMagick (Magick++): the one place that includes it. Decodes files
// into packed pixel rows, encodes pixel rows into files, resamples and reduces colours.
#include "foundation/ImageKit.h"

#include "foundation/ImageFileProbe.h"
#include "foundation/Log.h"

#include <Magick++.h>

#include <cmath>
#include <cstring>
#include <mutex>
#include <new>
#include <span>
#include <unordered_map>

namespace ImageKit {
namespace {

using MagickLib::Quantum;  // named by the scaling macros

// Codes returned by the functions below. 0 stands for success, which is why callers can write a
// call and its early return in one condition.
constexpr unsigned kOutOfMemory = 1;
constexpr unsigned kFileRead = 3;
constexpr unsigned kFileWrite = 4;
constexpr unsigned kBadParam = 5;
constexpr unsigned kNotSupported = 26;

constexpr char kDecodeScope[] = "ImageKit::Decode";

// Bytes of the kit's pixel cache for one pixel (colour and palette index).
constexpr std::uint64_t kCacheBytesPerPixel =
    sizeof(MagickLib::PixelPacket) + sizeof(MagickLib::IndexPacket);
// Widest and tallest image the kit takes.
constexpr std::uint64_t kMaxSide = 1u << 20;

// Has to run before the first Magick object is made; the entry points call it once their cheap
// argument checks have passed. The once flag makes concurrent first calls wait until the limits
// are set, so no decode starts without them.
void EnsureInitialized() {
  static std::once_flag once;
  std::call_once(once, [] {
    Magick::InitializeMagick(nullptr);
    // A decoder that does not stop at its header still cannot take more than the budget.
    const auto limit = [](std::uint64_t value) {
      return static_cast<MagickLib::magick_int64_t>(value);
    };
    MagickLib::SetMagickResourceLimit(MagickLib::PixelsResource,
                                      limit(kDecodeBudgetBytes / kCacheBytesPerPixel));
    MagickLib::SetMagickResourceLimit(MagickLib::WidthResource, limit(kMaxSide));
    MagickLib::SetMagickResourceLimit(MagickLib::HeightResource, limit(kMaxSide));
    MagickLib::SetMagickResourceLimit(MagickLib::MemoryResource, limit(kDecodeBudgetBytes));
  });
}

// Declared ahead because CanWrite needs it before its definition further down.
const char* WriteMagick(const EncodeRequest& request);

// A null name means the kit is not used to read the format: CanRead answers false and Decode gives
// kNotSupported. The return after the switch covers values outside the enumeration.
const char* ReadMagick(Format format) {
  switch (format) {
    case Format::kBmp:
      return "BMP";
    case Format::kGif:
      return "GIF";
    case Format::kJpeg:
      return "JPEG";
    case Format::kPng:
      return "PNG";
    case Format::kPcx:
      return "PCX";
    case Format::kTiff:
      return "TIFF";
    case Format::kTga:
      return "TGA";
    case Format::kWbmp:
      return "WBMP";
    case Format::kPcd:
      return "PCD";
    case Format::kWmf:
      return "WMF";
    case Format::kPsd:
    case Format::kEmf:
      return nullptr;
  }
  return nullptr;
}

// The code of a file the decoder refused.
unsigned BadFileCode(Format format) {
  switch (format) {
    case Format::kBmp:
      return 6;
    case Format::kJpeg:
      return 9;
    case Format::kGif:
      return 12;
    case Format::kPng:
      return 15;
    case Format::kTiff:
      return 20;
    case Format::kPcx:
      return 22;
    case Format::kWmf:
      return 27;
    case Format::kTga:
      return 32;
    default:
      return kFileRead;
  }
}

// Runs a kit call, turning its exceptions into codes.
template <typename Call>
unsigned Guarded(unsigned failureCode, Call&& call) {
  // The Magick exceptions derive from std::exception, so the specific handlers must stay above the
  // general one, or a resource limit would be reported as failureCode.
  try {
    return call();
  } catch (const Magick::ErrorResourceLimit&) {
    return kOutOfMemory;
  } catch (const Magick::ErrorMissingDelegate&) {
    return kNotSupported;
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  } catch (const std::exception&) {
    return failureCode;
  }
}

// The arguments are 64 bits wide, so the product of two 32-bit sides cannot wrap before it is
// compared.
bool SizeAllowed(std::uint64_t width, std::uint64_t height) {
  return width > 0 && height > 0 && width * height <= kMaxPixels;
}

// Null means the allocation failed, and callers test for it instead of catching bad_alloc. The
// bytes are not initialised: whoever fills the buffer must write all of it or clear it first, as
// PackBits does.
std::unique_ptr<std::uint8_t[]> NewBuffer(std::size_t size) {
  return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[size ? size : 1]);
}

// Palette entries hold blue first, then green, red and an unused byte.
ImagePaletteEntry EntryOf(const MagickLib::PixelPacket& color) {
  return {ScaleQuantumToChar(color.blue), ScaleQuantumToChar(color.green),
          ScaleQuantumToChar(color.red), 0};
}

// The entry's fourth byte is not carried over: palette colours are opaque to the kit.
MagickLib::PixelPacket PacketOf(const ImagePaletteEntry& entry) {
  MagickLib::PixelPacket packet{};
  packet.red = ScaleCharToQuantum(entry.red);
  packet.green = ScaleCharToQuantum(entry.green);
  packet.blue = ScaleCharToQuantum(entry.blue);
  packet.opacity = OpaqueOpacity;
  return packet;
}

// Entry i is the grey i, so a grey pixel byte serves directly as its own palette index.
std::vector<ImagePaletteEntry> GreyRamp() {
  std::vector<ImagePaletteEntry> ramp(256);
  for (unsigned i = 0; i < 256; ++i) {
    const auto v = static_cast<std::uint8_t>(i);
    ramp[i] = {v, v, v, 0};
  }
  return ramp;
}

// The JPEG decoder scales by eighths in both directions, up as well as down: the size hint is
// passed only when it asks for less than the file holds.
bool WantsSmallerJpeg(std::span<const std::uint8_t> bytes, const DecodeRequest& request) {
  ImageFileProbe::Dims dims;
  // Both sides must be smaller. For a 4000 x 3000 file a minimum of 800 x 600 passes the hint on,
  // while 4000 x 600 does not; a header that cannot be read means no hint.
  return request.minWidth > 0 && request.minHeight > 0 &&
         ImageFileProbe::ProbeDims(ImageFileProbe::kJpeg, bytes, dims) &&
         request.minWidth < dims.width && request.minHeight < dims.height;
}

// Sets the decoder's options for the request.
void PrepareRead(Magick::Image& image, ImageKitSource& source, const DecodeRequest& request,
                 const char* magick) {
  // Decode uses this for the header read and for the full read alike. The two must have the same
  // page, size hint and density, or the size checked against the budget would not be the size
  // decoded.
  const auto bytes = source.Bytes();
  image.quiet(true);
  image.magick(magick);
  image.subImage(request.page);
  image.subRange(1);
  if (request.format == Format::kJpeg && WantsSmallerJpeg(bytes, request)) {
    image.size(Magick::Geometry(request.minWidth, request.minHeight));
  }
  if (request.format == Format::kWmf) {
    // A metafile is a drawing without a pixel size of its own; the density decides how many pixels
    // it becomes.
    image.density(Magick::Geometry(request.metafileDpi, request.metafileDpi));
  }
}

// Bytes a decode of the size at the requested depth needs: the kit's pixel cache and the rows
// handed back, with the RGB copy that a colour reduction to 8 bits makes.
std::uint64_t DecodeBytesNeeded(std::uint64_t width, std::uint64_t height,
                                const DecodeRequest& request) {
  std::uint64_t outBytes = 1;
  switch (request.depth) {
    case 32:
      outBytes = 4;
      break;
    case 24:
      outBytes = 3;
      break;
    case 8:
      // The 4 bytes are the 3 of the RGB copy and 1 of the index rows.
      outBytes = request.grey ? 1 : 4;
      break;
    default:
      outBytes = 2;
      break;  // values, then packed bits
  }
  // A 1000 x 1000 image at 24 bits needs one million times the cache bytes plus 3. CheckBudget
  // also limits each side to 2^20, and within that limit the product is far from 64-bit overflow.
  return width * height * (kCacheBytesPerPixel + outBytes);
}

// The size the file's header declares, read by our own probe, for the formats it knows; false
// for the others and for reads whose size the decoder changes (a JPEG scaled while decoding, a
// later TIFF page).
bool DeclaredSize(std::span<const std::uint8_t> bytes, const DecodeRequest& request,
                  ImageFileProbe::Dims& dims) {
  // The family stays kUnknown for the reads this function declines, and Decode then asks the kit
  // for the header instead. ProbeDims only sees the first image of a TIFF, so its size would say
  // nothing about page 1 or later.
  ImageFileProbe::Family family = ImageFileProbe::kUnknown;
  switch (request.format) {
    case Format::kBmp:
      family = ImageFileProbe::kBmp;
      break;
    case Format::kGif:
      family = ImageFileProbe::kGif;
      break;
    case Format::kJpeg:
      if (!WantsSmallerJpeg(bytes, request)) family = ImageFileProbe::kJpeg;
      break;
    case Format::kPng:
      family = ImageFileProbe::kPng;
      break;
    case Format::kPcx:
      family = ImageFileProbe::kPcx;
      break;
    case Format::kTiff:
      if (request.page == 0) family = ImageFileProbe::kTiff;
      break;
    case Format::kTga:
      family = ImageFileProbe::kTga;
      break;
    case Format::kWbmp:
      family = ImageFileProbe::kWbmp;
      break;
    default:
      break;
  }
  return family != ImageFileProbe::kUnknown && ImageFileProbe::ProbeDims(family, bytes, dims);
}

// 0 when the size fits the budget; else logs the refusal and gives the out-of-memory code.
unsigned CheckBudget(std::uint64_t width, std::uint64_t height, const DecodeRequest& request) {
  const std::uint64_t needed = DecodeBytesNeeded(width, height, request);
  if (width <= kMaxSide && height <= kMaxSide && needed <= kDecodeBudgetBytes) return 0;
  // The need is rounded up to whole megabytes: 1048577 bytes are logged as 2 MB.
  KLOG(Log::kErr, kDecodeScope,
       "Image of " << width << " x " << height << " pixels not read: it needs "
                   << ((needed + (1u << 20) - 1) >> 20) << " MB to decode, the budget is "
                   << (kDecodeBudgetBytes >> 20) << " MB");
  return kOutOfMemory;
}

// Keeps the resolution with the source, so a later ProbeResolution on it can answer without
// opening the file in the kit again. Unit 1 is per inch, 2 per centimetre, and 0 means the file
// names no unit.
void Remember(ImageKitSource& source, const Magick::Image& image) {
  const MagickLib::Image* raw = image.constImage();
  unsigned unit = 0;
  if (raw->units == MagickLib::PixelsPerInchResolution) unit = 1;
  if (raw->units == MagickLib::PixelsPerCentimeterResolution) unit = 2;
  source.RememberResolution({raw->x_resolution, raw->y_resolution, unit});
}

// The caller must have set out.width and out.height, which size both the buffer and the region
// written. The map names the channels in byte order, and its length must equal channels.
unsigned ExportMap(Magick::Image& image, const char* map, unsigned channels, Decoded& out) {
  const std::size_t size = std::size_t{out.width} * out.height * channels;
  out.pixels = NewBuffer(size);
  if (!out.pixels) return kOutOfMemory;
  image.write(0, 0, out.width, out.height, map, Magick::CharPixel, out.pixels.get());
  return 0;
}

// Reads the colour map without testing it, so HasSmallColormap must have said yes first.
std::vector<ImagePaletteEntry> ColormapOf(const Magick::Image& image) {
  const MagickLib::Image* raw = image.constImage();
  std::vector<ImagePaletteEntry> palette(raw->colors);
  for (unsigned long i = 0; i < raw->colors; ++i) palette[i] = EntryOf(raw->colormap[i]);
  return palette;
}

// PseudoClass images hold an index into the colour map for each pixel, which is what ExportIndexes
// copies.
bool HasSmallColormap(const Magick::Image& image, unsigned most) {
  const MagickLib::Image* raw = image.constImage();
  return raw->storage_class == MagickLib::PseudoClass && raw->colormap != nullptr &&
         raw->colors > 0 && raw->colors <= most;
}

// Palette indexes of a colour-mapped image, one byte a pixel.
unsigned ExportIndexes(Magick::Image& image, std::uint8_t* out) {
  const std::uint32_t width = image.columns();
  const unsigned long colors = image.constImage()->colors;
  for (std::uint32_t y = 0; y < image.rows(); ++y) {
    // The row must be fetched before its indexes are asked for: getConstIndexes refers to the
    // pixels fetched last.
    const MagickLib::PixelPacket* pixels = image.getConstPixels(0, y, width, 1);
    const MagickLib::IndexPacket* indexes = image.getConstIndexes();
    if (!pixels || !indexes) return kFileRead;
    std::uint8_t* row = out + std::size_t{y} * width;
    for (std::uint32_t x = 0; x < width; ++x) {
      // An index beyond the colour map becomes 0, so the output never points outside the palette.
      // The cast to a byte relies on the map having at most 256 entries, which callers check.
      row[x] = indexes[x] < colors ? static_cast<std::uint8_t>(indexes[x]) : 0;
    }
  }
  return 0;
}

// Tries the exact ways first: a palette the image already has is kept with its order, and a grey
// image uses the ramp. Only the rest go through an RGB copy and Quantize, which may merge colours.
unsigned DecodePalette(Magick::Image& image, Decoded& out) {
  const std::size_t count = std::size_t{out.width} * out.height;
  if (HasSmallColormap(image, 256)) {
    out.pixels = NewBuffer(count);
    if (!out.pixels) return kOutOfMemory;
    out.palette = ColormapOf(image);
    return ExportIndexes(image, out.pixels.get());
  }
  if (image.type() == Magick::GrayscaleType || image.type() == Magick::BilevelType) {
    out.palette = GreyRamp();
    return ExportMap(image, "I", 1, out);
  }
  Decoded rgb;
  rgb.width = out.width;
  rgb.height = out.height;
  if (unsigned code = ExportMap(image, "RGB", 3, rgb)) return code;
  out.pixels = NewBuffer(count);
  if (!out.pixels) return kOutOfMemory;
  std::array<ImagePaletteEntry, 256> palette{};
  unsigned colors = 0;
  if (unsigned code =
          Quantize(rgb.pixels.get(), out.width, out.height, out.pixels.get(), palette, colors)) {
    return code;
  }
  // Quantize fills a fixed table of 256; only the entries in use are handed on.
  out.palette.assign(palette.begin(), palette.begin() + colors);
  return 0;
}

void PackBits(const std::uint8_t* values, std::uint32_t width, std::uint8_t* row) {
  // The row is cleared because the loop only sets bits and the buffer arrives uninitialised. The
  // leftmost pixel takes the highest bit: pixel 9 is bit 0x40 of byte 1.
  std::memset(row, 0, (width + 7) / 8);
  for (std::uint32_t x = 0; x < width; ++x) {
    if (values[x]) row[x / 8] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
  }
}

// Works on one byte a pixel first and packs at the end, so both sources of values share the
// packing. A two-colour map is kept as it is, which means index 0 may well be the lighter colour.
unsigned DecodeBilevel(Magick::Image& image, Decoded& out) {
  const std::size_t stride = (std::size_t{out.width} + 7) / 8;
  std::vector<std::uint8_t> values(std::size_t{out.width} * out.height);
  if (HasSmallColormap(image, 2)) {
    out.palette = ColormapOf(image);
    if (unsigned code = ExportIndexes(image, values.data())) return code;
  } else {
    image.write(0, 0, out.width, out.height, "I", Magick::CharPixel, values.data());
    // Grey 127 becomes index 0, black, and 128 becomes index 1, white.
    for (auto& v : values) v = v >= 128 ? 1 : 0;
    out.palette = {{0, 0, 0, 0}, {255, 255, 255, 0}};
  }
  // A map with a single colour is filled up to two entries: black gets white beside it, any other
  // colour gets black. The pixels still use index 0.
  if (out.palette.size() == 1) {
    const bool black = out.palette[0] == ImagePaletteEntry{0, 0, 0, 0};
    out.palette.push_back(black ? ImagePaletteEntry{255, 255, 255, 0} : ImagePaletteEntry{});
  }
  out.pixels = NewBuffer(stride * out.height);
  if (!out.pixels) return kOutOfMemory;
  for (std::uint32_t y = 0; y < out.height; ++y) {
    PackBits(values.data() + std::size_t{y} * out.width, out.width, out.pixels.get() + y * stride);
  }
  return 0;
}

// Depths other than 1, 8, 24 and 32 are refused. Grey is looked at only for 8 bits.
unsigned ExportDecoded(Magick::Image& image, const DecodeRequest& request, Decoded& out) {
  switch (request.depth) {
    case 24:
      return ExportMap(image, "RGB", 3, out);
    case 32:
      return ExportMap(image, "RGBA", 4, out);
    case 8:
      if (request.grey) {
        out.palette = GreyRamp();
        return ExportMap(image, "I", 1, out);
      }
      return DecodePalette(image, out);
    case 1:
      return DecodeBilevel(image, out);
    default:
      return kBadParam;
  }
}

// Resamples the decoded image in place to the requested size, before any row leaves the kit.
unsigned ResizeDecoded(Magick::Image& image, const DecodeRequest& request) {
  // A zero in either side means no resize was asked for.
  if (request.resizeWidth == 0 || request.resizeHeight == 0) return 0;
  if (request.depth != 24 && request.depth != 32) return kBadParam;
  if (!SizeAllowed(request.resizeWidth, request.resizeHeight)) return kBadParam;
  if (image.columns() == request.resizeWidth && image.rows() == request.resizeHeight) return 0;
  // The earlier checks covered the size in the file; an enlargement can pass the budget on its
  // own.
  if (unsigned refused = CheckBudget(request.resizeWidth, request.resizeHeight, request)) {
    return refused;
  }
  // The filter Resample's pixels get: Lanczos for an opaque reduction, else Mitchell.
  const bool enlarges = std::uint64_t{request.resizeWidth} * request.resizeHeight >
                        std::uint64_t{image.columns()} * image.rows();
  // A 24-bit result has no alpha, so the pixels are treated as opaque while they are resampled.
  if (request.depth == 24) image.matte(false);
  image.filterType(request.depth == 32 || enlarges ? Magick::MitchellFilter
                                                   : Magick::LanczosFilter);
  Magick::Geometry size(request.resizeWidth, request.resizeHeight);
  // With this flag the kit takes the size as given and does not keep the proportions: 400 x 300
  // into 100 x 100 gives exactly that, not 100 x 75.
  size.aspect(true);
  image.resize(size);
  if (image.columns() != request.resizeWidth || image.rows() != request.resizeHeight) {
    return kBadParam;
  }
  return 0;
}

}  // namespace

bool CanRead(Format format) { return ReadMagick(format) != nullptr; }

// Depth is left at its default here: it changes which PNG writer is named, but not whether a
// format has one.
bool CanWrite(Format format) {
  EncodeRequest request;
  request.format = format;
  return WriteMagick(request) != nullptr;
}

// Refuses what it can before the kit starts, checks the size against the budget, decodes, resizes
// and exports. The result is emptied at the start and again on failure, so a caller does not see
// half-filled rows or a palette without pixels. Exceptions other than the resource limit pass to
// Guarded, which picks the code.
unsigned Decode(ImageKitSource& source, const DecodeRequest& request, Decoded& out) {
  out = Decoded();
  const char* magick = ReadMagick(request.format);
  if (!magick) return kNotSupported;
  if (source.Bytes().empty()) return BadFileCode(request.format);
  EnsureInitialized();
  const unsigned code = Guarded(BadFileCode(request.format), [&]() -> unsigned {
    try {
      const auto bytes = source.Bytes();
      const Magick::Blob blob(bytes.data(), bytes.size());
      // The header first: an image over the budget is refused before any pixel is decoded. Our
      // own probe comes before the kit, whose pixel limit refuses some files as damaged; the
      // kit reads the header only of kinds the probe does not know.
      ImageFileProbe::Dims declared;
      if (DeclaredSize(bytes, request, declared)) {
        if (unsigned refused = CheckBudget(declared.width, declared.height, request)) {
          return refused;
        }
      } else {
        Magick::Image header;
        PrepareRead(header, source, request, magick);
        header.ping(blob);
        if (unsigned refused = CheckBudget(header.columns(), header.rows(), request)) {
          return refused;
        }
      }
      Magick::Image image;
      PrepareRead(image, source, request, magick);
      image.read(blob);
      if (image.columns() == 0 || image.rows() == 0) return BadFileCode(request.format);
      // Checked again with the real size, since the decoder may produce another one than the
      // header promised.
      if (unsigned refused = CheckBudget(image.columns(), image.rows(), request)) return refused;
      // Taken before the resize, so it is the resolution of the file itself.
      Remember(source, image);
      if (unsigned code = ResizeDecoded(image, request)) return code;
      // Set after the resize, because the export functions size their buffers from these two
      // fields.
      out.width = image.columns();
      out.height = image.rows();
      return ExportDecoded(image, request, out);
    } catch (const Magick::ErrorResourceLimit& limit) {
      KLOG(Log::kErr, kDecodeScope,
           "Image not read: over the kit's limits (budget " << (kDecodeBudgetBytes >> 20)
                                                            << " MB): " << limit.what());
      return kOutOfMemory;
    }
  });
  if (code != 0) out = Decoded();
  return code;
}

// A resolution already kept by Decode is returned at once, whatever the format. Otherwise the kit
// pings the file, which reads the header without handing over pixels, and the answer is kept for
// the next call.
unsigned ProbeResolution(ImageKitSource& source, Format format, ImageKitSource::Resolution& out) {
  if (!source.HasResolution()) {
    const char* magick = ReadMagick(format);
    if (!magick) return kNotSupported;
    EnsureInitialized();
    const unsigned code = Guarded(BadFileCode(format), [&]() -> unsigned {
      const auto bytes = source.Bytes();
      Magick::Image image;
      image.quiet(true);
      image.magick(magick);
      image.ping(Magick::Blob(bytes.data(), bytes.size()));
      Remember(source, image);
      return 0;
    });
    if (code != 0) return code;
  }
  out = source.GetResolution();
  return 0;
}

namespace {

// The names choose the kit's writer. The numbered PNG names fix the pixel layout, so a 24-bit
// request is not stored as a palette image merely because it has few colours. Null means the
// format cannot be written.
const char* WriteMagick(const EncodeRequest& request) {
  switch (request.format) {
    case Format::kBmp:
      return "BMP3";
    case Format::kGif:
      return "GIF";
    case Format::kJpeg:
      return "JPEG";
    case Format::kPng:
      // Plain PNG keeps a two-colour palette at one bit a pixel.
      return request.depth == 32   ? "PNG32"
             : request.depth == 24 ? "PNG24"
             : request.depth == 8  ? "PNG8"
                                   : "PNG";
    case Format::kPcx:
      return "PCX";
    case Format::kTiff:
      return "TIFF";
    case Format::kTga:
      return "TGA";
    case Format::kWbmp:
      return "WBMP";
    default:
      return nullptr;
  }
}

// A colour-mapped image from indexes (8 bits a pixel, or 1 bit with packed rows).
void BuildMapped(Magick::Image& image, const EncodeRequest& request) {
  // Replaces the whole image object, so anything set on it earlier is lost; this is why quiet is
  // repeated here and why EncodeInto applies the resolution afterwards.
  image = Magick::Image(Magick::Geometry(request.width, request.height), Magick::Color(0, 0, 0));
  image.quiet(true);
  // Magick images share their data by reference count. This makes the data this image's own before
  // the raw pointer is used to change it.
  image.modifyImage();
  MagickLib::Image* raw = image.image();
  // Also turns the image into a colour-mapped one; the entries it fills in are overwritten in the
  // next step.
  if (!MagickLib::AllocateImageColormap(raw, request.colors)) throw std::bad_alloc();
  for (unsigned i = 0; i < request.colors; ++i) raw->colormap[i] = PacketOf(request.palette[i]);
  for (std::uint32_t y = 0; y < request.height; ++y) {
    MagickLib::PixelPacket* pixels = image.getPixels(0, y, request.width, 1);
    // Valid only for the row just fetched with getPixels, so the order of these two calls matters.
    MagickLib::IndexPacket* indexes = image.getIndexes();
    if (!pixels || !indexes) throw std::bad_alloc();
    const std::uint8_t* row = request.pixels + std::size_t{y} * request.stride;
    for (std::uint32_t x = 0; x < request.width; ++x) {
      // For 1 bit a pixel the highest bit is the leftmost: pixel 9 is byte 1 shifted right by 6.
      unsigned v = request.depth == 1 ? (row[x / 8] >> (7 - x % 8)) & 1u : row[x];
      // An index without a palette entry is written as 0, which also keeps the read of the colour
      // map in bounds.
      if (v >= request.colors) v = 0;
      indexes[x] = static_cast<MagickLib::IndexPacket>(v);
      // Index and colour are stored together so that they agree, whichever of the two a writer
      // reads.
      pixels[x] = raw->colormap[v];
    }
    // Hands the row back to the pixel cache before the next one is fetched.
    image.syncPixels();
  }
}

// A packed copy of the rows when the stride has padding.
const std::uint8_t* PackedRows(const EncodeRequest& request, unsigned channels,
                               std::vector<std::uint8_t>& copy) {
  // A 24-bit row of 5 pixels has 15 bytes; with a stride of 16 the rows are copied together. The
  // pointer returned may lie in copy, so the caller has to keep copy alive while it reads.
  const std::size_t rowBytes = std::size_t{request.width} * channels;
  if (request.stride == rowBytes) return request.pixels;
  copy.resize(rowBytes * request.height);
  for (std::uint32_t y = 0; y < request.height; ++y) {
    std::memcpy(copy.data() + y * rowBytes, request.pixels + std::size_t{y} * request.stride,
                rowBytes);
  }
  return copy.data();
}

// The vector is declared at the top because the kit reads from it in the branches. Grey is tested
// after 24 and 32 bits, so it has no effect at those depths.
void BuildImage(Magick::Image& image, const EncodeRequest& request) {
  std::vector<std::uint8_t> copy;
  if (request.depth == 24) {
    image.read(request.width, request.height, "RGB", Magick::CharPixel,
               PackedRows(request, 3, copy));
  } else if (request.depth == 32) {
    image.read(request.width, request.height, "RGBA", Magick::CharPixel,
               PackedRows(request, 4, copy));
  } else if (request.grey) {
    image.read(request.width, request.height, "I", Magick::CharPixel, PackedRows(request, 1, copy));
    image.type(Magick::GrayscaleType);
  } else {
    BuildMapped(image, request);
  }
}

// The codes are those of the TIFF compression tag. Both fax methods need 1 bit a pixel and JPEG
// needs at least 24; with another depth the answer is false although out has been set, so out
// counts only on true.
bool TiffCompression(unsigned code, unsigned depth, MagickLib::CompressionType& out) {
  switch (code) {
    case 1:
      out = MagickLib::NoCompression;
      return true;
    case 3:
      out = MagickLib::FaxCompression;
      return depth == 1;
    case 4:
      out = MagickLib::Group4Compression;
      return depth == 1;
    case 5:
      out = MagickLib::LZWCompression;
      return true;
    case 7:
      out = MagickLib::JPEGCompression;
      return depth >= 24;
    case 8:
    case 32946:
      out = MagickLib::ZipCompression;
      return true;
    case 32773:
      out = MagickLib::RLECompression;
      return true;
    default:
      return false;
  }
}

void SetResolution(Magick::Image& image, double x, double y, MagickLib::ResolutionType units) {
  // The fields are set directly because a Magick geometry holds whole numbers and would lose the
  // fraction of a value such as 28.35.
  MagickLib::Image* raw = image.image();
  raw->x_resolution = x;
  raw->y_resolution = y;
  raw->units = units;
}

void ApplyResolution(Magick::Image& image, const EncodeRequest& request) {
  if (!request.withResolution) return;
  const double x = request.xResolution;
  const double y = request.yResolution;
  const unsigned unit = request.resolutionUnit;
  // The unit codes follow each format's own numbering: 1 is per inch for JPEG but per metre for
  // PNG, and per inch is 2 for TIFF. A new format needs its own case, not a shared table.
  switch (request.format) {
    case Format::kJpeg:
      SetResolution(image, x, y,
                    unit == 1   ? MagickLib::PixelsPerInchResolution
                    : unit == 2 ? MagickLib::PixelsPerCentimeterResolution
                                : MagickLib::UndefinedResolution);
      break;
    case Format::kPng:
      if (unit == 1) {
        // The kit has no unit for dots per metre, so 2835 per metre is passed as 28.35 per
        // centimetre.
        SetResolution(image, x / 100.0, y / 100.0, MagickLib::PixelsPerCentimeterResolution);
      } else {
        SetResolution(image, x, y, MagickLib::UndefinedResolution);
      }
      break;
    case Format::kTiff:
      SetResolution(image, x, y,
                    unit == 2   ? MagickLib::PixelsPerInchResolution
                    : unit == 3 ? MagickLib::PixelsPerCentimeterResolution
                                : MagickLib::UndefinedResolution);
      break;
    default:
      break;  // BMP: patched into the header below; others carry none
  }
}

// Lowest byte first: 2835, or 0x0B13, is stored as 13 0B 00 00. The caller makes sure that four
// bytes exist at the offset.
void PutLe32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t DotsPerMetre(double value) {
  // Written as a negated test so that a NaN also gives 0, which means no resolution. Large values
  // stop at the biggest signed 32-bit number.
  if (!(value > 0.0)) return 0;
  return value >= 2147483647.0 ? 2147483647u : static_cast<std::uint32_t>(std::lround(value));
}

// The JPEG writer stores an undefined unit as per inch: the JFIF header takes the record.
void PatchJfifResolution(std::vector<std::uint8_t>& bytes, const EncodeRequest& request) {
  static const std::uint8_t kJfif[] = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0};
  if (!request.withResolution || bytes.size() < 18) return;
  // The two length bytes at 4 and 5 are left out of the comparison. Data that does not open with a
  // JFIF segment is returned unchanged.
  if (std::memcmp(bytes.data(), kJfif, 4) != 0 ||
      std::memcmp(bytes.data() + 6, kJfif + 6, 5) != 0) {
    return;
  }
  // Each density is a 16-bit field: values below 1 and NaN become 1, large ones stop at 65535.
  auto density = [](double value) -> std::uint32_t {
    if (!(value >= 1.0)) return 1;
    return value >= 65535.0 ? 65535u : static_cast<std::uint32_t>(std::lround(value));
  };
  const std::uint32_t x = density(request.xResolution);
  const std::uint32_t y = density(request.yResolution);
  // JFIF knows units 0 to 2; any other code is stored as 0, no unit.
  bytes[13] = static_cast<std::uint8_t>(request.resolutionUnit <= 2 ? request.resolutionUnit : 0);
  // These fields are big-endian: 300 is written as 01 2C.
  bytes[14] = static_cast<std::uint8_t>(x >> 8);
  bytes[15] = static_cast<std::uint8_t>(x);
  bytes[16] = static_cast<std::uint8_t>(y >> 8);
  bytes[17] = static_cast<std::uint8_t>(y);
}

// The BMP writer has no way to leave the resolution fields empty: set them in the header.
void PatchBmpResolution(std::vector<std::uint8_t>& bytes, const EncodeRequest& request) {
  // 54 bytes are the file header (14) and the smallest header with resolution fields (40). The
  // fields lie at 38 and 42, so a shorter header is left alone.
  if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return;
  const std::uint32_t headerSize = bytes[14] | (bytes[15] << 8) | (bytes[16] << 16) |
                                   (static_cast<std::uint32_t>(bytes[17]) << 24);
  if (headerSize < 40) return;
  PutLe32(bytes, 38, request.withResolution ? DotsPerMetre(request.xResolution) : 0);
  PutLe32(bytes, 42, request.withResolution ? DotsPerMetre(request.yResolution) : 0);
}

// BuildImage and BuildMapped rely on these tests and do not repeat them. A stride may be longer
// than the row but not shorter: 10 pixels need 2 bytes at 1 bit and 30 bytes at 24 bits. A palette
// is required only when the request is not grey.
bool RequestValid(const EncodeRequest& request) {
  if (!request.pixels || !SizeAllowed(request.width, request.height)) return false;
  const std::size_t rowBytes = request.depth == 1 ? (std::size_t{request.width} + 7) / 8
                                                  : std::size_t{request.width} * request.depth / 8;
  if (request.stride < rowBytes) return false;
  switch (request.depth) {
    case 1:
    case 8:
      return request.grey || (request.palette && request.colors > 0 && request.colors <= 256);
    case 24:
    case 32:
      return true;
    default:
      return false;
  }
}

}  // namespace

namespace {
unsigned EncodeInto(const EncodeRequest& request, ImageKitDest& dest);
}  // namespace

// The code is also left in the destination, 0 included, so a caller that only keeps true or false
// can fetch the reason from LastError.
unsigned Encode(const EncodeRequest& request, ImageKitDest& dest) {
  const unsigned code = EncodeInto(request, dest);
  dest.SetLastError(code);
  return code;
}

namespace {

// Name, request and compression are checked before the kit is started. The file is then built in
// memory and patched there, and the destination gets it in one piece at the end, so an encode that
// fails on the way puts nothing into it.
unsigned EncodeInto(const EncodeRequest& request, ImageKitDest& dest) {
  const char* magick = WriteMagick(request);
  if (!magick) return kNotSupported;
  if (!RequestValid(request)) return kBadParam;
  MagickLib::CompressionType compression = MagickLib::NoCompression;
  if (request.format == Format::kTiff &&
      !TiffCompression(request.tiffCompression, request.depth, compression)) {
    return kBadParam;
  }
  EnsureInitialized();
  return Guarded(kFileWrite, [&]() -> unsigned {
    Magick::Image image;
    image.quiet(true);
    BuildImage(image, request);
    ApplyResolution(image, request);
    if (request.format == Format::kJpeg) image.quality(request.quality);
    if (request.format == Format::kTiff) {
      image.compressType(compression);
      // One bit a pixel as a bilevel image (not a two-entry palette).
      if (request.depth == 1) image.type(Magick::BilevelType);
    }
    if (request.format == Format::kBmp) {
      // Run-length coding is used only for 8 bits a pixel; the flag is ignored at other depths.
      const bool rle = request.bmpRle && request.depth == 8;
      image.compressType(rle ? MagickLib::RLECompression : MagickLib::NoCompression);
    }
    Magick::Blob blob;
    image.write(&blob, magick);
    if (blob.length() == 0) return kFileWrite;
    const auto* data = static_cast<const std::uint8_t*>(blob.data());
    // Copied out because the blob's data is read-only and the patches below write into it.
    std::vector<std::uint8_t> bytes(data, data + blob.length());
    if (request.format == Format::kBmp) PatchBmpResolution(bytes, request);
    if (request.format == Format::kJpeg) PatchJfifResolution(bytes, request);
    dest.Put(std::move(bytes));
    return 0;
  });
}

}  // namespace

// Both buffers are packed rows without padding, and the target must hold newWidth * newHeight *
// channels bytes. Pixels are written only after the resized image has been found to have exactly
// the size asked for.
unsigned Resample(const std::uint8_t* source, std::uint32_t width, std::uint32_t height,
                  unsigned channels, std::uint8_t* target, std::uint32_t newWidth,
                  std::uint32_t newHeight) {
  const char* map = channels == 1 ? "I" : channels == 3 ? "RGB" : channels == 4 ? "RGBA" : nullptr;
  if (!map || !source || !target || !SizeAllowed(width, height) ||
      !SizeAllowed(newWidth, newHeight)) {
    return kBadParam;
  }
  EnsureInitialized();
  return Guarded(kOutOfMemory, [&]() -> unsigned {
    Magick::Image image;
    image.quiet(true);
    image.read(width, height, map, Magick::CharPixel, source);
    Magick::Geometry size(newWidth, newHeight);
    size.aspect(true);
    image.resize(size);
    if (image.columns() != newWidth || image.rows() != newHeight) return kBadParam;
    image.write(0, 0, newWidth, newHeight, map, Magick::CharPixel, target);
    return 0;
  });
}

namespace {

// Exact palette when the pixels use at most 256 colours; false when they use more.
bool ExactPalette(const std::uint8_t* rgb, std::size_t count, std::uint8_t* indexes,
                  std::array<ImagePaletteEntry, 256>& palette, unsigned& colors) {
  // Numbers the colours in the order they first appear, so the first pixel has index 0.
  std::unordered_map<std::uint32_t, std::uint8_t> seen;
  colors = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* p = rgb + i * 3;
    const std::uint32_t key = p[0] | (p[1] << 8) | (p[2] << 16);
    auto it = seen.find(key);
    if (it == seen.end()) {
      // A 257th colour ends the search. Palette and indexes are then partly filled, which is why
      // Quantize clears the palette and starts over.
      if (colors == 256) return false;
      // The source is red first and the palette entry blue first, hence the reversed order.
      palette[colors] = {p[2], p[1], p[0], 0};
      // The index is the count before it is raised, so it runs from 0 to 255 and fits a byte.
      it = seen.emplace(key, static_cast<std::uint8_t>(colors++)).first;
    }
    indexes[i] = it->second;
  }
  return true;
}

}  // namespace

// Expects packed RGB rows and room for one index a pixel. Images of up to 256 colours come out
// exact and without starting the kit; the others are reduced by it to at most 256.
unsigned Quantize(const std::uint8_t* rgb, std::uint32_t width, std::uint32_t height,
                  std::uint8_t* indexes, std::array<ImagePaletteEntry, 256>& palette,
                  unsigned& colors) {
  palette.fill({});
  colors = 0;
  if (!rgb || !indexes || !SizeAllowed(width, height)) return kBadParam;
  if (ExactPalette(rgb, std::size_t{width} * height, indexes, palette, colors)) return 0;
  palette.fill({});
  colors = 0;
  EnsureInitialized();
  return Guarded(kOutOfMemory, [&]() -> unsigned {
    Magick::Image image;
    image.quiet(true);
    image.read(width, height, "RGB", Magick::CharPixel, rgb);
    image.quantizeColors(256);
    // Without dithering, equal source colours keep getting equal indexes.
    image.quantizeDither(false);
    image.quantize();
    // ColormapOf and ExportIndexes depend on this test, and it also guarantees that the copy below
    // fits the 256 entries.
    if (!HasSmallColormap(image, 256)) return kBadParam;
    const auto map = ColormapOf(image);
    std::copy(map.begin(), map.end(), palette.begin());
    colors = static_cast<unsigned>(map.size());
    return ExportIndexes(image, indexes) == 0 ? 0 : kOutOfMemory;
  });
}

}  // namespace ImageKit
