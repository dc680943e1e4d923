// The raster formats a drawing is exported in: the extension with the bits per pixel a row
// requires (0: any) picks the image object's file kind and the TIFF compression it is written
// with when compression is asked for.
#pragma once

#include <cstdint>
#include <string_view>

struct ImageExportFormat {
  const wchar_t* extension;
  int bitsPerPixel;
  unsigned kind;
  // The TIFF compression value with "Compress"; 0 for formats that are no TIFF.
  std::uint32_t tiffCompression;
};

// The first row, in table order, whose extension equals the given one (ignoring case) and whose
// bits per pixel are 0 or the requested ones; null when none matches.
[[nodiscard]] const ImageExportFormat* LookupImageExportFormat(std::wstring_view extension,
                                                               int bitsPerPixel);
