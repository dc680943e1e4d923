// Fuzz target of the rendering library's legacy input from text: the bytes go to
// OpenLegacyString as the SVG editor page's text would (base64 of a case file, a "data:" URI of
// an archive, letter pairs), inside the export scope; a document that opens is asked for its
// drawing the way the exports ask. Seeds (corpus/LegacyInputFuzz) are the texts that
// plotvane_fixtures writes, and short forms of each kind.
#include <cstddef>
#include <cstdint>
#include <string>

#include "plotvane/Conversion.h"
#include "plotvane/ExportScope.h"
#include "plotvane/LegacyInput.h"
#include "plotvane/Result.h"
#include "plotvane/StradelDoc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  plotvane::ExportScope scope;
  plotvane::CStradelDoc document;
  plotvane::kResult result = plotvane::kResult::Success();
  plotvane::OpenLegacyString(result, document,
                             std::string(reinterpret_cast<const char*>(data), size));
  if (result.Ok()) {
    plotvane::ConversionOptions options = plotvane::ExportOptions(false);
    static_cast<void>(plotvane::ConvertChosenDrawing(document, options));
  }
  return 0;
}
