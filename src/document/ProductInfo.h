// This product as the globals describe it, for the headers the documents write and the
// messages about files they cannot read. Empty names and no capabilities without globals.
#pragma once

#include <cstdint>
#include <string>

#include "document/DocHdr.h"

namespace product {

std::wstring Name();
// The version text written into headers and document properties.
std::wstring Version();
std::uint32_t CapabilityMask();
// A header of this product to write: version 163, the mask and the text.
CDravelinDocHdr Header(std::uint32_t mask, std::wstring text = {});
// Whether this edition can read the file, its header read (CDravelinDocHdr::CheckFileReadable).
int CheckFileReadable(CDravelinDocHdr& header, ContentFile& file, const std::wstring& path);
// The message for a readability code of a file.
std::wstring ReadabilityMessage(int code, const std::wstring& path, const CDravelinDocHdr& header);

}  // namespace product
