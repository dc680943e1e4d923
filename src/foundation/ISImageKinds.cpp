// Kinds, formats and families of image files.
#include "foundation/ISImageKinds.h"

#include "foundation/ISImageEx.h"

namespace ISImageKinds {

using Kit = ImageKit::Format;
using Probe = ImageFileProbe;

// Several kinds share one format because they differ only in depth, as 1 and 21 do for JPEG. On
// false the caller's format is left untouched, so it must not be used then.
bool FormatOf(unsigned kind, ImageKit::Format& format) {
  switch (kind) {
    case 1:
    case 21:
      format = Kit::kJpeg;
      return true;
    case 3:
    case 4:
    case 26:
    case 30:
      format = Kit::kPng;
      return true;
    case 6:
    case 7:
    case 27:
      format = Kit::kBmp;
      return true;
    case 9:
    case 10:
      format = Kit::kPcx;
      return true;
    case 12:
    case 13:
    case 25:
      format = Kit::kTiff;
      return true;
    case 16:
    case 17:
      format = Kit::kTga;
      return true;
    case 19:
      format = Kit::kWmf;
      return true;
    case 20:
      format = Kit::kEmf;
      return true;
    case 22:
    case 23:
      format = Kit::kPsd;
      return true;
    case 24:
      format = Kit::kWbmp;
      return true;
    case 28:
      format = Kit::kPcd;
      return true;
    case 29:
      format = Kit::kGif;
      return true;
    default:
      return false;
  }
}

// Lists just the general kind of each family, since a kind such as 4 or 13 is already refined.
// Kinds 19 and 20, which FormatOf maps to WMF and EMF, fall to kUnknown, and DetectFileType then
// returns them as they are.
ImageFileProbe::Family RefiningFamily(unsigned kind) {
  switch (kind) {
    case 1:
      return Probe::kJpeg;
    case 3:
      return Probe::kPng;
    case 6:
      return Probe::kBmp;
    case 9:
      return Probe::kPcx;
    case 12:
      return Probe::kTiff;
    case 16:
      return Probe::kTga;
    case 22:
      return Probe::kPsd;
    case 24:
      return Probe::kWbmp;
    case 29:
      return Probe::kGif;
    default:
      return Probe::kUnknown;
  }
}

namespace {

unsigned PngKind(bool probed, const Probe::Dims& dims) {
  unsigned kind = CISImageEx::kKindPng;
  if (!probed) return kind;
  // The tests run from weak to strong and a later one overrides. A palette image (colour type 3)
  // of bit depth 1 first becomes kKindPng8 and ends as kKindPng1; 16-bit grey fails the first test
  // and stays kKindPng.
  if (dims.bitsPerPixel <= 8 && (dims.colorType == 3 || dims.colorType == 0)) {
    kind = CISImageEx::kKindPng8;
  }
  if (dims.colorType == 6) kind = CISImageEx::kKindPng32;
  if (dims.bitDepth == 1) kind = CISImageEx::kKindPng1;
  return kind;
}

}  // namespace

unsigned KindOfFamily(ImageFileProbe::Family family, std::span<const std::uint8_t> data) {
  Probe::Dims dims;
  const bool probed = Probe::ProbeDims(family, data, dims);
  // A failed probe counts as not small, so the family's general kind is returned instead of
  // trusting unread dims.
  const bool small = probed && dims.bitsPerPixel <= 8;
  switch (family) {
    case Probe::kBmp:
      // A 4-bit BMP is small but not one-bit, so it becomes kKindBmp8.
      return !small                   ? CISImageEx::kKindBmp
             : dims.bitsPerPixel == 1 ? CISImageEx::kKindBmp1
                                      : CISImageEx::kKindBmp8;
    case Probe::kGif:
      return CISImageEx::kKindGif;
    case Probe::kJpeg:
      return small ? CISImageEx::kKindJpegGrey : CISImageEx::kKindJpeg;
    case Probe::kPng:
      return PngKind(probed, dims);
    case Probe::kPcx:
      return small ? CISImageEx::kKindPcx8 : CISImageEx::kKindPcx;
    case Probe::kTiff:
      return !small                   ? CISImageEx::kKindTiff
             : dims.bitsPerPixel == 1 ? CISImageEx::kKindTiff1
                                      : CISImageEx::kKindTiff8;
    case Probe::kWmf:
      return CISImageEx::kKindWmf;
    case Probe::kEmf:
      return CISImageEx::kKindEmf;
    case Probe::kPsd: {
      const unsigned mode = dims.colorType;
      // These are the PSD modes bitmap, greyscale, indexed and duotone. The probed test keeps a
      // failed probe from choosing the 8-bit kind through an unread mode.
      const bool mapped = probed && (mode == 0 || mode == 1 || mode == 2 || mode == 8);
      return mapped ? CISImageEx::kKindPsd8 : CISImageEx::kKindPsd;
    }
    case Probe::kWbmp:
      return CISImageEx::kKindWbmp;
    case Probe::kTga:
      return small ? CISImageEx::kKindTga8 : CISImageEx::kKindTga;
    case Probe::kPcd:
      return CISImageEx::kKindPcd;
    default:
      return CISImageEx::kKindNone;
  }
}

}  // namespace ISImageKinds
