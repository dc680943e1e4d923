// Fuzz target of the image file probes and the decoding budget: the input is an image file as
// the image object reads it from memory. Its family is guessed and the header of every family is
// probed; an image whose probed size is small is decoded, and one whose pixels alone would be
// beyond the decode budget must be refused (from its header, without decoding it).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "foundation/ISImageEx.h"
#include "foundation/ImageFileProbe.h"
#include "foundation/ImageKit.h"
#include "foundation/Log.h"

namespace {

constexpr ImageFileProbe::Family kFamilies[] = {
    ImageFileProbe::kBmp, ImageFileProbe::kGif,  ImageFileProbe::kJpeg, ImageFileProbe::kPng,
    ImageFileProbe::kPcx, ImageFileProbe::kTiff, ImageFileProbe::kWmf,  ImageFileProbe::kEmf,
    ImageFileProbe::kPsd, ImageFileProbe::kWbmp, ImageFileProbe::kTga,  ImageFileProbe::kPcd,
};

// Small enough to decode many times a second.
constexpr std::uint64_t kDecodedPixels = 1u << 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    Log::GetLogger().SetSeverityMask(0);
    return true;
  }();
  (void)ready;
  const std::span<const std::uint8_t> bytes(data, size);
  const ImageFileProbe::Family family = ImageFileProbe::GuessFamily(bytes);
  for (const ImageFileProbe::Family each : kFamilies) {
    ImageFileProbe::Dims dims;
    (void)ImageFileProbe::ProbeDims(each, bytes, dims);
  }
  ImageFileProbe::Dims dims;
  if (family == ImageFileProbe::kUnknown || !ImageFileProbe::ProbeDims(family, bytes, dims)) {
    return 0;
  }
  const std::uint64_t pixels = std::uint64_t{dims.width} * dims.height;
  const bool metafile = family == ImageFileProbe::kWmf || family == ImageFileProbe::kEmf;
  if (pixels <= kDecodedPixels) {
    CISImageEx image;
    (void)image.LoadFromMemory(bytes, CISImageEx::kKindNone, 0);
  } else if (!metafile && pixels * 4 > ImageKit::kDecodeBudgetBytes) {
    CISImageEx image;
    if (image.LoadFromMemory(bytes, CISImageEx::kKindNone, 0) == 0) std::abort();
  }
  return 0;
}
