// Resampling of an image file by the conversion settings into a temporary file.
#pragma once

#include <string>

#include "foundation/Result.h"

class kImageConversionSettings;

// Reads the source, fits it into the settings' pixels, and writes it in the settings' format
// (or the source's) with their quality to a new temporary path given in outputPath.
[[nodiscard]] kResult ResampleImage(const std::wstring& sourcePath, std::wstring& outputPath,
                                    const kImageConversionSettings& settings);
