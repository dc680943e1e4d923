// The XmlContent export of a case: one XML text whose root the case's formset names (its
// FsXmlRoot), holding the Metadata element, the latent data, the form items at their XML paths,
// the drawing views after every form, and the attachments: the photos rendered and resampled
// ("ImageList", base64 or a file per image) and the other files ("StreamList", base64). The
// options text may switch sections off ("Content" children, or the "/XmlContent/..." path form,
// whose AttachedImages "Delivery" of "file" writes image files instead of base64); empty, the
// [SaveAsXml] settings decide. Item writers report into the error map and the export goes on; a
// formset without a root name answers nothing. The export keeps no state between calls; the
// image files it writes are temporary files of the long lifetime. BuildMetadataXml may give the
// case its GUID (and mark it modified) when it has none.
#pragma once

#include <map>
#include <string>

#include "document/DravelinDoc.h"

class kResult;

namespace document {

class DocXmlContent {
 public:
  using ErrorMap = std::map<std::wstring, std::wstring>;

  DocXmlContent(CDravelinDoc& doc, DocState& state) : doc_(doc), state_(state) {}

  // The export into text: code 1, else 0 with 8502 and the listed item errors visible.
  [[nodiscard]] kResult StoreToXml(std::wstring& text, const std::wstring& options);
  // The export into text (emptied first, as the error map is); true when the text is not empty.
  bool StoreToXml(std::wstring& text, const std::wstring& options, ErrorMap& errors);
  // The Metadata element as a document text.
  [[nodiscard]] std::wstring BuildMetadataXml();

 private:
  CDravelinDoc& doc_;
  DocState& state_;
};

}  // namespace document
