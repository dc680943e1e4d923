// The Cairo side of a drawing context: the surface and its Cairo context, the state, and
// the path, stroke, fill and raster-operation machinery the public operations share.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "fw/draw/CoverageBands.h"
#include "fw/draw/DcState.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/draw/Region.h"
#include "fw/draw/TextEngine.h"

namespace fw {

class DeviceContextImpl {
 public:
  // Builds a path in device pixels on the given Cairo context; offset (0 or 0.5) moves
  // vertices onto pixel centres for odd pen widths; stroke says whether the outline or the
  // filled area is being built.
  using PathBuilder = std::function<void(cairo_t*, double offset, bool stroke)>;

  // Takes a reference on surface. scale maps device pixels to surface units.
  DeviceContextImpl(DeviceContext::Kind kind, cairo_surface_t* surface, ImageBuffer* image,
                    int width, int height, int dpiX, int dpiY, double scale);
  ~DeviceContextImpl();
  DeviceContextImpl(const DeviceContextImpl&) = delete;
  DeviceContextImpl& operator=(const DeviceContextImpl&) = delete;

  [[nodiscard]] bool Ok() const;
  [[nodiscard]] cairo_t* Cairo() const { return cr_; }
  [[nodiscard]] cairo_surface_t* Surface() const { return surface_; }
  [[nodiscard]] DeviceContext::Kind Kind() const { return kind_; }
  [[nodiscard]] ImageBuffer* Image() const { return image_; }
  [[nodiscard]] int Width() const { return width_; }
  [[nodiscard]] int Height() const { return height_; }
  [[nodiscard]] int DpiX() const { return dpiX_; }
  // Surface units per device pixel (1 for images; points per pixel for vector surfaces).
  [[nodiscard]] double Scale() const { return scale_; }
  [[nodiscard]] int DpiY() const { return dpiY_; }
  [[nodiscard]] Rect Bounds() const { return {0, 0, width_, height_}; }
  // A vector surface's next page (or its still empty current one) has this size in pixels.
  void Resize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  [[nodiscard]] TextEngine& Text() const { return *text_; }

  DcState& State() { return state_; }
  [[nodiscard]] const DcState& State() const { return state_; }
  std::vector<DcState>& Saved() { return saved_; }
  bool printing = false;

  // Device coordinates (exact and clamped for Cairo) of a logical point.
  [[nodiscard]] double DeviceX(double x) const;
  [[nodiscard]] double DeviceY(double y) const;
  // Device width of the selected pen (at least 1).
  [[nodiscard]] double PenWidth() const;

  // Resets the Cairo context to device pixels with the clip region applied.
  void Prepare(cairo_t* cr, bool aliased = false, double originX = 0, double originY = 0) const;
  // The device rectangle of a logical rectangle, sides in order.
  [[nodiscard]] Rect DeviceRect(const Rect& logical) const;
  // Whether pixels can be combined directly (an image surface).
  [[nodiscard]] bool HasPixels() const { return image_ != nullptr; }
  // Which pixels of a device rectangle of an image context the clip lets through, as Cairo
  // clips them. Polygon regions are rendered into a mask once; when only rectangles clip,
  // ClipRegion::Contains answers exactly.
  class Visibility {
   public:
    // Takes the part of rect inside the surface; dc's clip must outlive the object.
    Visibility(const DeviceContextImpl& dc, const Rect& rect);
    // The part of the rectangle inside the surface.
    [[nodiscard]] const Rect& Area() const { return area_; }
    // Whether pixel (x, y) of the area is visible.
    [[nodiscard]] bool Visible(int x, int y) const {
      if (mask_.empty()) return clip_.Contains(x, y);
      return mask_[static_cast<std::size_t>(y - area_.top) * static_cast<std::size_t>(stride_) +
                   static_cast<std::size_t>(x - area_.left)] != 0;
    }

   private:
    const ClipRegion& clip_;
    Rect area_;
    int stride_ = 0;
    std::vector<std::uint8_t> mask_;  // A8 rows, stride_ bytes apart
  };
  // Hands the pixels to direct access and back to Cairo.
  void BeginPixels() const;
  void EndPixels() const;
  // Draws a figure: fills it with the brush when fill is set, then strokes it with the pen
  // when stroke is set, applying the binary raster operation. While a path is open the
  // figure is added to the path instead (see AddToPath).
  bool Draw(const PathBuilder& path, bool fill, bool stroke);

  // The path bracket: figures drawn between BeginPath and EndPath add their outlines, flat
  // and in device pixels, to the path. BeginPath drops any earlier path.
  void BeginPath();
  bool EndPath();  // false when no path is open
  void AbortPath();
  [[nodiscard]] bool PathOpen() const { return pathOpen_; }
  // Adds the figure's area outline, each of its sub-paths a polygon of the path. With
  // continueFigure, an open sub-path continues the open figure that the last call added.
  bool AddToPath(const PathBuilder& path, bool continueFigure);
  // Ends the figure that the next continuing figure would extend.
  void EndFigure() { figureOpen_ = false; }
  // Takes the closed path's polygons; false (and nothing) when no closed path is there.
  bool TakePath(std::vector<Region::Polygon>& polygons);
  // Fills the path with a source that the caller sets (copy operation, no raster op).
  bool FillWith(const PathBuilder& path, const std::function<void(cairo_t*)>& setSource);
  // Runs paint on a Cairo context over the pixels of layer, then hands them back flushed.
  static void PaintLayer(ImageBuffer& layer, const std::function<void(cairo_t*)>& paint);
  // Sets an opaque colour as the Cairo source.
  static void SetSourceColor(cairo_t* cr, ColorRef color);
  // Sets the brush as the Cairo source; false for a null brush.
  bool SetBrushSource(cairo_t* cr, const Brush& brush) const;
  // Writes a note about an operation the surface cannot do, once per process and kind.
  static void NoteUnsupported(const char* what);

 private:
  bool DrawOnto(cairo_t* cr, const PathBuilder& path, bool fill, bool stroke) const;
  bool DrawWithRop(const PathBuilder& path, bool fill, bool stroke);
  // Adds to ropBands_ every pixel a stroke of the flat outline with the pen can reach.
  void AddStrokeReach(const cairo_path_t& outline, double penWidth);
  void StrokePen(cairo_t* cr, const PathBuilder& path) const;
  void ApplyDashes(cairo_t* cr, double width) const;
  // Device width of a cosmetic pen and unit of its dash patterns: a pixel, or on vector
  // surfaces the pixel at 96 per inch.
  [[nodiscard]] double CosmeticUnit() const;

  DeviceContext::Kind kind_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  ImageBuffer* image_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int dpiX_ = 96;
  int dpiY_ = 96;
  double scale_ = 1.0;
  DcState state_;
  std::vector<DcState> saved_;
  std::unique_ptr<TextEngine> text_;
  // Pixels of the layer that figures drawn with a raster operation are rendered into.
  std::vector<std::uint32_t> ropLayer_;
  // The bands of the layer that the figure can reach.
  CoverageBands ropBands_;
  // The path: open between BeginPath and EndPath, closed after EndPath until taken.
  bool pathOpen_ = false;
  bool pathClosed_ = false;
  bool figureOpen_ = false;
  std::vector<Region::Polygon> path_;
};

}  // namespace fw
