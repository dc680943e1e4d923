/*
 * Maps a file extension and a colour depth to the file kind and TIFF compression of an export, by
 * a linear search through a constant table. The table is never changed, so lookups share no
 * mutable state.
 */
#include "model/drawing/ImageExportFormat.h"

#include <array>

#include "foundation/ISImageEx.h"
#include "fw/core/Text.h"

namespace {

constexpr std::uint32_t kPackBits = 32773;
constexpr std::uint32_t kGroup4 = 4;

// Group 4 encodes only two-level images, so it appears only in the 1-bit TIFF rows; deeper TIFF
// rows use PackBits.
constexpr std::array<ImageExportFormat, 21> kFormats{{
    {L"JPG", 0, CISImageEx::kKindJpeg, 0},
    {L"JPEG", 0, CISImageEx::kKindJpeg, 0},
    {L"WBMP", 0, CISImageEx::kKindWbmp, 0},
    {L"WBM", 0, CISImageEx::kKindWbmp, 0},
    {L"BMP", 24, CISImageEx::kKindBmp, 0},
    {L"PNG", 24, CISImageEx::kKindPng, 0},
    {L"TIF", 24, CISImageEx::kKindTiff, kPackBits},
    {L"TIFF", 24, CISImageEx::kKindTiff, kPackBits},
    {L"PCX", 24, CISImageEx::kKindPcx, 0},
    {L"TGA", 24, CISImageEx::kKindTga, 0},
    {L"PSD", 24, CISImageEx::kKindPsd, 0},
    {L"BMP", 8, CISImageEx::kKindBmp8, 0},
    {L"PNG", 8, CISImageEx::kKindPng8, 0},
    {L"TIF", 8, CISImageEx::kKindTiff8, kPackBits},
    {L"TIFF", 8, CISImageEx::kKindTiff8, kPackBits},
    {L"PCX", 8, CISImageEx::kKindPcx8, 0},
    {L"TGA", 8, CISImageEx::kKindTga8, 0},
    {L"PSD", 8, CISImageEx::kKindPsd8, 0},
    {L"TIF", 1, CISImageEx::kKindTiff1, kGroup4},
    {L"TIFF", 1, CISImageEx::kKindTiff1, kGroup4},
    {L"GIF", 0, CISImageEx::kKindGif, 0},
}};

}  // namespace

// The pointer refers to the static table and must not be freed. "gif" matches at any depth, "tif"
// with 1 gives the Group 4 row, and "bmp" with 1 gives null.
const ImageExportFormat* LookupImageExportFormat(std::wstring_view extension, int bitsPerPixel) {
  for (const ImageExportFormat& row : kFormats) {
    if (!fw::EqualsNoCase(extension, row.extension)) continue;
    if (row.bitsPerPixel == 0 || row.bitsPerPixel == bitsPerPixel) return &row;
  }
  return nullptr;
}
