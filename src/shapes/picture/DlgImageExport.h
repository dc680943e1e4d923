// The save prompt of an annotated picture: it offers the image export formats and writes the
// image itself when a name is confirmed, giving the name the chosen format's extension. A write
// that fails shows its reason and keeps the prompt open; nothing partial is left behind.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/ISImageEx.h"
#include "settings/GlobalOptions.h"

class CDlgImageExport {
 public:
  // image: the picture to write, owned by the caller and kept alive while the prompt shows.
  CDlgImageExport(const CISImageEx* image, std::vector<const kImageExportFilter*> formats);

  // The globals' image export formats (the fixed table without globals), metafiles left out.
  [[nodiscard]] static std::vector<const kImageExportFilter*> ExportFormats();
  // "jpg" of the pattern "*.jpg": the pattern after its first two characters.
  [[nodiscard]] static std::wstring ExtensionOf(const kImageExportFilter& format);
  // The position, counted from 1, of the last format whose extension is the given one in any
  // case; 1 when none is.
  [[nodiscard]] static unsigned FilterIndexOf(const std::vector<const kImageExportFilter*>& formats,
                                              std::wstring_view extension);

  // Shows the prompt with the format at filterIndex preselected; true when the image was written
  // (its path in PathName). A cancelled prompt writes and shows nothing.
  [[nodiscard]] bool DoModal(const std::wstring& fileName, unsigned filterIndex,
                             const std::wstring& initialFolder);
  // The confirm step for a chosen path and format: the path gets the format's extension when
  // it has another one or none, and the image is written there. 0 when written; 1 after an error
  // box, to keep the prompt open.
  [[nodiscard]] int OnFileNameOK(std::wstring& path, unsigned filterIndex);
  [[nodiscard]] const std::wstring& PathName() const { return pathName_; }

 private:
  const CISImageEx* image_;
  std::vector<const kImageExportFilter*> formats_;
  std::wstring pathName_;
};
