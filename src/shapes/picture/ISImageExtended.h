// The picture shape's image object: the image object with thumbnails, a grey border, stretched
// drawing onto a context, fitting into a box, and the offer of a packed bitmap for the
// clipboard. Codes are the image object's (5 when there are no pixels).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/ISImageEx.h"
#include "model/cmd/EditorServices.h"

namespace fw {
class DeviceContext;
}

class kISImageExtended : public CISImageEx {
 public:
  // Side of the square a thumbnail fits into.
  static constexpr std::uint32_t kThumbnailSide = 100;
  static constexpr std::uint32_t kBorderColour = 0x808080;

  struct Size {
    std::uint32_t width;
    std::uint32_t height;
  };

  kISImageExtended() = default;

  // The size an image of width x height (both above 0) takes in the thumbnail square: the long
  // side kThumbnailSide, the other in proportion and never below 1 pixel.
  [[nodiscard]] static Size ThumbnailSize(std::uint32_t width, std::uint32_t height);

  // The file's embedded EXIF thumbnail, else the whole file, fitted into 100 x 100 and laid
  // centred on a white 100 x 100 canvas with a grey border. pixelSize, when given, receives the
  // EXIF pixel width and height (tags 40962, 40963; 0 when absent). 0; 5 when the file
  // cannot be read; the image object's code when fitting or the canvas fails.
  [[nodiscard]] unsigned MakeThumbnail(const std::wstring& path, std::uint32_t* pixelSize);
  // Grey lines along the four edges.
  [[nodiscard]] unsigned RiraBorder();
  // Stretches the pixels onto the rectangle (logical units of the context: left, top, right,
  // bottom in the context's own orientation).
  [[nodiscard]] unsigned StretchRira(fw::DeviceContext& dc, const fw::Rect& rect) const;
  // Resizes to fit into mw x mh keeping the aspect.
  [[nodiscard]] unsigned FitInto(std::uint32_t maxWidth, std::uint32_t maxHeight);
  // Appends a packed bitmap of the image as the clipboard's bitmap format.
  [[nodiscard]] unsigned CopyToDataSource(std::vector<ClipboardItem>& dataSource) const;
};
