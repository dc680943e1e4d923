// Fuzz target of the rich-text readers and writer. The input is read as bytes and as characters;
// the document's plain text must be the plain reader's, and the document written back must read
// to the same document and write to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "foundation/RtfText.h"
#include "fw/core/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const RtfText::Document fromBytes = RtfText::ReadBytes(bytes);
  if (fromBytes.paragraphs.empty()) std::abort();
  if (RtfText::HasRtfHeader(bytes) && fromBytes.PlainText() != RtfText::BytesToPlainText(bytes)) {
    std::abort();
  }
  const std::wstring text = fw::Utf8ToWide(bytes);
  const RtfText::Document fromText = RtfText::Read(text);
  if (RtfText::HasRtfHeader(text) && fromText.PlainText() != RtfText::ToPlainText(text)) {
    std::abort();
  }
  for (const RtfText::Document* document : {&fromBytes, &fromText}) {
    const std::string written = RtfText::Write(*document);
    const RtfText::Document again = RtfText::ReadBytes(written);
    if (!(again == *document) || RtfText::Write(again) != written) std::abort();
  }
  return 0;
}
