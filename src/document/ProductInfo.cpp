// The product's name and version from the globals, for the headers the documents write.
#include "document/ProductInfo.h"

#include "settings/Globals.h"

namespace product {

// Looks the globals up anew on each call and returns the text by value, so it can be called before
// any globals exist.
std::wstring Name() {
  const kGlobals* globals = kGlobals::Current();
  return globals ? globals->productName : std::wstring();
}

std::wstring Version() {
  const kGlobals* globals = kGlobals::Current();
  return globals ? globals->buildVersion : std::wstring();
}

std::uint32_t CapabilityMask() {
  const kGlobals* globals = kGlobals::Current();
  return globals ? globals->capabilityMask : 0;
}

// The mask is the caller's own and is not checked against CapabilityMask(). Without globals the
// header still gets built, with empty name and version.
CDravelinDocHdr Header(std::uint32_t mask, std::wstring text) {
  CDravelinDocHdr header(CDravelinDocHdr::kVersionWritten, Name(), Version(), mask);
  header.SetText(std::move(text));
  return header;
}

// Without globals the mask passed on is 0.
int CheckFileReadable(CDravelinDocHdr& header, ContentFile& file, const std::wstring& path) {
  return CDravelinDocHdr::CheckFileReadable(header, file, path, CapabilityMask());
}

// Name and version here are this product's, while the header is the file's.
std::wstring ReadabilityMessage(int code, const std::wstring& path, const CDravelinDocHdr& header) {
  return CDravelinDocHdr::FormatReadabilityMessage(code, path, header, Name(), Version());
}

}  // namespace product
