// A drawing context over Cairo and Pango with the behaviour of the platform device context
// the drawing code was written for: a mapping from logical units to device pixels, selected
// pen, brush and font, text and background colours, binary raster operations (done on the
// pixels of image surfaces), clipping, blits between contexts and triangle gradient fills.
// Contexts draw into an ImageBuffer (ForImage), into PDF pages (PdfDocument) or into a
// recording (Recording). Device units are pixels at DpiX() x DpiY() per inch, y down.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "fw/draw/Brush.h"
#include "fw/draw/Color.h"
#include "fw/draw/Font.h"
#include "fw/draw/GradientTriangle.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/draw/Mapping.h"
#include "fw/draw/Pen.h"
#include "fw/draw/Point.h"
#include "fw/draw/Rect.h"
#include "fw/draw/Region.h"
#include "fw/draw/Size.h"
#include "fw/draw/TextMetrics.h"
#include "fw/draw/TriVertex.h"

namespace fw {

class DeviceContextImpl;

class DeviceContext {
 public:
  enum class Kind { kImage, kPdf, kRecording };

  // A context drawing into buffer, which must outlive it and keep its pixels in place; dpi
  // is what the context reports as its pixels per inch. Nothing for an empty buffer.
  [[nodiscard]] static std::unique_ptr<DeviceContext> ForImage(ImageBuffer& buffer, int dpi = 96);

  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;
  ~DeviceContext();

  // Device.
  [[nodiscard]] Kind GetKind() const;
  [[nodiscard]] bool IsPrinting() const;
  void SetPrinting(bool printing);
  [[nodiscard]] int DpiX() const;
  [[nodiscard]] int DpiY() const;
  [[nodiscard]] int DeviceWidth() const;
  [[nodiscard]] int DeviceHeight() const;
  // -1 (true colour) for every surface here; bits per pixel is 32.
  [[nodiscard]] int NumColors() const;
  [[nodiscard]] int BitsPerPixel() const;
  // The colour the device shows for color (true colour: the colour without its top byte).
  [[nodiscard]] ColorRef NearestColor(ColorRef color) const;
  // The pixels of an image context, else null.
  [[nodiscard]] ImageBuffer* Image() const;
  // Finishes pending drawing so the pixels can be read.
  void Flush();

  // State: SaveDC answers a positive id (0 on failure); RestoreDC takes an id or a negative
  // count back from the newest (-1: the last saved state) and drops the newer states.
  [[nodiscard]] int SaveDC();
  bool RestoreDC(int saved);

  // Mapping (logical to device).
  [[nodiscard]] const Mapping& GetMapping() const;
  [[nodiscard]] int GetMapMode() const;
  int SetMapMode(int mode);  // answers the previous mode, 0 for an unknown one
  [[nodiscard]] Size GetWindowExt() const;
  Size SetWindowExt(int cx, int cy);
  [[nodiscard]] Size GetViewportExt() const;
  Size SetViewportExt(int cx, int cy);
  [[nodiscard]] Point GetWindowOrg() const;
  Point SetWindowOrg(int x, int y);
  [[nodiscard]] Point GetViewportOrg() const;
  Point SetViewportOrg(int x, int y);
  [[nodiscard]] Point LPtoDP(Point logical) const;
  [[nodiscard]] Point DPtoLP(Point device) const;
  [[nodiscard]] Rect LPtoDP(const Rect& logical) const;
  [[nodiscard]] Rect DPtoLP(const Rect& device) const;

  // Selected objects; selecting null keeps the current object. Each answers the previous one.
  std::shared_ptr<const Pen> SelectPen(std::shared_ptr<const Pen> pen);
  std::shared_ptr<const Brush> SelectBrush(std::shared_ptr<const Brush> brush);
  std::shared_ptr<const Font> SelectFont(std::shared_ptr<const Font> font);
  [[nodiscard]] const std::shared_ptr<const Pen>& CurrentPen() const;
  [[nodiscard]] const std::shared_ptr<const Brush>& CurrentBrush() const;
  [[nodiscard]] const std::shared_ptr<const Font>& CurrentFont() const;

  // Colours and modes; each setter answers the previous value.
  [[nodiscard]] ColorRef GetTextColor() const;
  ColorRef SetTextColor(ColorRef color);
  [[nodiscard]] ColorRef GetBkColor() const;
  ColorRef SetBkColor(ColorRef color);
  [[nodiscard]] int GetBkMode() const;
  int SetBkMode(int mode);  // kTransparent or kOpaque; 0 for another value
  [[nodiscard]] int GetROP2() const;
  int SetROP2(int rop);  // kR2Black to kR2White; 0 for another value
  [[nodiscard]] unsigned GetTextAlign() const;
  unsigned SetTextAlign(unsigned align);
  [[nodiscard]] int GetPolyFillMode() const;
  int SetPolyFillMode(int mode);
  [[nodiscard]] int GetArcDirection() const;
  int SetArcDirection(int direction);
  // Anti-aliased edges (default on). Drawing with a raster operation other than copy is
  // never anti-aliased, so drawing it twice restores the pixels exactly.
  [[nodiscard]] bool GetAntialias() const;
  void SetAntialias(bool on);
  // Text laid out at fractional positions instead of whole device pixels (default off), so that
  // extents measured on a coarse mapping stay proportional to the font's advances.
  void SetExactTextPositions(bool on);

  // Lines and figures in logical units, with the selected pen (outline) and brush (fill).
  Point MoveTo(Point point);  // answers the previous position
  [[nodiscard]] Point CurrentPosition() const;
  bool LineTo(Point point);
  bool Polyline(std::span<const Point> points);
  bool Polygon(std::span<const Point> points);
  bool Rectangle(const Rect& rect);
  bool RoundRect(const Rect& rect, int cornerWidth, int cornerHeight);
  bool Ellipse(const Rect& rect);
  // The arc of the ellipse inscribed in rect from the ray towards start to the ray towards
  // end, in the arc direction; Pie closes it to the centre and fills it.
  bool Arc(const Rect& rect, Point start, Point end);
  bool Pie(const Rect& rect, Point start, Point end);
  // Fills without outline; the raster operation does not apply (InvertRect inverts).
  bool FillRect(const Rect& rect, const Brush& brush);
  bool FillSolidRect(const Rect& rect, ColorRef color);
  bool InvertRect(const Rect& rect);
  bool SetPixel(Point point, ColorRef color);
  // The colour at a logical point of an image context; kNoColor outside it or elsewhere.
  [[nodiscard]] ColorRef GetPixel(Point point) const;

  // Paths. Between BeginPath and EndPath the lines and figures above paint nothing: each adds
  // the outline of the area its brush would fill, in device pixels and flattened, to the
  // path. Every figure is a polygon of its own, except that LineTo continues the figure of
  // the LineTo before it unless MoveTo came between; open figures count as closed. Fills
  // (FillRect, FillSolidRect, InvertRect, SetPixel), blits and text keep painting and add
  // nothing. BeginPath drops any earlier path; EndPath keeps the path for PathToRegion and
  // answers false when no path is open; AbortPath drops it.
  bool BeginPath();
  bool EndPath();
  bool AbortPath();
  // The path after EndPath as a region with the current polygon fill mode; the path is used
  // up. Null when there is no such path or its region holds no pixel.
  [[nodiscard]] std::unique_ptr<Region> PathToRegion();

  // Text with the selected font, text colour, background mode and colour and alignment;
  // the font's escapement turns it. ExtTextOut's rectangle fills (kEtoOpaque) or clips
  // (kEtoClipped).
  bool TextOut(int x, int y, std::wstring_view text);
  bool ExtTextOut(int x, int y, unsigned options, const Rect* rect, std::wstring_view text);
  // Size of an unturned text in logical units; false when there is no font to measure with.
  [[nodiscard]] bool GetTextExtent(std::wstring_view text, Size& size) const;
  // How many leading characters fit maxExtent logical units (fit), and optionally the extent
  // after each character.
  [[nodiscard]] bool GetTextExtentEx(std::wstring_view text, int maxExtent, int& fit,
                                     std::vector<int>* partialExtents) const;
  [[nodiscard]] bool GetTextMetrics(TextMetrics& metrics) const;
  // The text on one line at the left of rect, centred between its top and bottom and clipped to
  // it, with the selected font, text colour and background mode; where it is wider than rect
  // its end is cut with an ellipsis (Pango's end ellipsization at rect's device width). drawn
  // receives the text as shown: the characters kept, then U+2026 (or "..." in a font without
  // it) when cut. False, and drawn the whole text, when there is no font.
  bool DrawTextEndEllipsis(const Rect& rect, std::wstring_view text, std::wstring& drawn);

  // Clipping to rectangles (logical units in, kept in device pixels) and to regions (device
  // pixels). A region selected with kRgnCopy replaces the clip, with kRgnAnd it narrows it;
  // the context keeps its own copy. A null region with kRgnCopy removes the clip; false for
  // a null region with kRgnAnd or another mode.
  bool SelectClipRegion(const Region* region, int mode);
  void SelectClipRect(const Rect* rect);  // null removes the clip, regions included
  bool IntersectClipRect(const Rect& rect);
  bool ExcludeClipRect(const Rect& rect);
  // The logical bounding box of what is visible; false when nothing is. Regions count with
  // their bounding boxes, so RectVisible may be true for a rectangle that only comes near
  // a region's pixels.
  bool GetClipBox(Rect& box) const;
  [[nodiscard]] bool PtVisible(Point point) const;
  [[nodiscard]] bool RectVisible(const Rect& rect) const;

  // Blits in logical units of each context, with a ternary raster operation (kSrcCopy,
  // kSrcInvert, ...). The selected brush is the pattern of operations that use one.
  bool BitBlt(int x, int y, int width, int height, const DeviceContext* source, int sourceX,
              int sourceY, std::uint32_t rop);
  bool StretchBlt(int x, int y, int width, int height, const DeviceContext* source, int sourceX,
                  int sourceY, int sourceWidth, int sourceHeight, std::uint32_t rop);
  // Gives the pixels of this image context their JPEG form: the bytes of a JPEG file that
  // decodes to exactly these pixels, and an id naming those bytes. A PDF page that the pixels
  // are copied onto stores the JPEG in their place, once per id; other sources copied onto a
  // PDF page larger than they show are reduced to the page's pixels first. Drawing into this
  // context drops the JPEG. False for another kind of context or no bytes.
  bool AttachJpeg(std::shared_ptr<const std::vector<std::uint8_t>> jpeg, std::uint64_t id);
  // What a copying StretchBlt of an image context of jpegWidth x jpegHeight pixels with that
  // JPEG attached paints on a PDF page, without the pixels: the page stores the JPEG (once per
  // id) and reads no pixel. False for another kind of context or no bytes.
  bool StretchJpeg(int x, int y, int width, int height,
                   std::shared_ptr<const std::vector<std::uint8_t>> jpeg, std::uint64_t id,
                   int jpegWidth, int jpegHeight);

  // Triangles shaded between their vertex colours (logical vertices), limited to the polygon
  // outline when one is given.
  bool GradientFill(std::span<const TriVertex> vertices,
                    std::span<const GradientTriangle> triangles,
                    std::span<const Point> outline = {});

  [[nodiscard]] DeviceContextImpl& Impl() const { return *impl_; }
  explicit DeviceContext(std::unique_ptr<DeviceContextImpl> impl);

 private:
  std::unique_ptr<DeviceContextImpl> impl_;
};

}  // namespace fw
