// Takes the "export.xml" item out of a mobile case archive into a temporary file.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/ZipArchiveHandle.h"
#include "fw/core/XmlLimits.h"

// Streams the item (found ignoring case) into a new temporary ".xml" file whose path goes to
// outPath; items larger than maxBytes are refused. The error text stays empty on success and
// names the failure otherwise.
void ExtractExportXml(ZipArchiveHandle* archive, std::wstring& outPath, std::wstring& error,
                      std::uint64_t maxBytes = fw::XmlLimits{}.maxBytes);
