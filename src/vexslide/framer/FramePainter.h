// Draws a framed image with Cairo: the picture in its image area on the image background, and
// each band in its colour with its graphic and text. A band's text runs along the band: left to
// right in the top and bottom bands, bottom to top in the left band, top to bottom in the right
// band; the graphic stands at the end of the band its position names, the text in the room left.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/ISImageEx.h"
#include "fw/draw/TextEngine.h"
#include "vexslide/framer/BandText.h"
#include "vexslide/framer/FrameGeometry.h"
#include "vexslide/framer/FrameSettings.h"

namespace vex {

class FramePainter {
 public:
  FramePainter(const ImageSettings& settings, const FrameGeometry& geometry);
  ~FramePainter();
  FramePainter(const FramePainter&) = delete;
  FramePainter& operator=(const FramePainter&) = delete;

  // Reads the band graphics and lays out the band texts: kFramerOk, 5 for a graphic that cannot
  // be decoded, 8 for a text that does not fit and may not be cut.
  [[nodiscard]] std::int32_t Prepare();
  // The framed image at 24 bits a pixel; the picture (24 bits) lies at (atX, atY) of the image
  // area. False when drawing fails.
  [[nodiscard]] bool Paint(const CISImageEx& picture, int atX, int atY, CISImageEx& framed);

 private:
  // One band in its own frame: length along the text, thickness across it.
  struct Band {
    double length = 0;
    double thickness = 0;
    double margin = 0;
    std::unique_ptr<CISImageEx> graphic;
    double graphicX = 0;
    double graphicY = 0;
    double textX = 0;
    double textWidth = 0;
    BandText text;
  };

  [[nodiscard]] std::int32_t PrepareBand(const BandSettings& settings, const PixelRect& rect,
                                         Band& band);
  void PaintBand(cairo_t* cr, const BandSettings& settings, const PixelRect& rect, Band& band);

  const ImageSettings& settings_;
  const FrameGeometry& geometry_;
  fw::TextEngine engine_;
  std::vector<Band> bands_;
};

}  // namespace vex
