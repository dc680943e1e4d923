// The drawing context of the legacy model over a framework device context: the drawing scale,
// an isotropic mapping with y up and a zoom factor, its own copy of the mapping for
// conversions, caches of pens and fonts, colours dimmed for inactive layers, a pen that carries
// the dash style the context draws itself, text alignment and colours for its own text, the
// gradient mesh fills prepare, and the context of the document being drawn.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "foundation/SPoint.h"
#include "fw/core/LogFont.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/LogBrush.h"
#include "fw/draw/LogPen.h"
#include "fw/draw/Region.h"
#include "model/dc/GdiCacheBrush.h"
#include "model/geom/LRect.h"
#include "model/geom/Rect.h"
#include "model/dc/SDCObjectCache.h"
#include "model/scale/Scale.h"

struct kParentResources;
class kWrkBk;
class kDrawing;
class olArc;
class closedFigure;
class cfEllip;
namespace fw {
class PdfDocument;
}  // namespace fw

// A pen record followed by the dash fields the context draws itself.
struct SDCExtLogPen {
  fw::LogPen pen;
  std::int16_t lineStyle = 0;  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 custom
  std::int16_t dashUnit = 0;   // the line weight's 16 bits, read as unsigned
  std::int16_t customDash = 0;
  std::int16_t customGap = 0;
};

class SDC {
 public:
  // Line styles of the extended pen.
  static constexpr std::int16_t kLineSolid = 0;
  static constexpr std::int16_t kLineCustom = 5;
  // Dim levels.
  static constexpr int kDimNone = 0;
  static constexpr int kDimInactive = 1;
  static constexpr int kDimMonochrome = 2;
  static constexpr int kDimAlways = 3;
  // Zooms above this are taken as 1.
  static constexpr double kMaxZoom = 1000000.0;

  // The mapping the conversions use.
  struct SavedMapping {
    int mapMode = 0;
    fw::Size windowExt;
    fw::Size viewportExt;
    SPoint windowOrg;
    SPoint viewportOrg;
  };

  // Scrolls a window's contents by a number of pixels (the window layer supplies it).
  using ScrollWindowFn = std::function<void(int dx, int dy)>;

  SDC();
  // Over the device (not owned); takes the scale's four fields. Unless printing or noStateSave,
  // the device's state is saved and put back when the context ends.
  SDC(fw::DeviceContext& device, const kScale& scale, int noStateSave);
  ~SDC();
  SDC(const SDC&) = delete;
  SDC& operator=(const SDC&) = delete;

  // ---- Device, construction and state ----

  // The framework context drawn on; null without one.
  [[nodiscard]] fw::DeviceContext* Dc() const { return dc_; }
  void AttachDC(fw::DeviceContext* device);
  void DetachDC();
  void RestoreDCState();
  void CopyStateFrom(const SDC& other);
  [[nodiscard]] std::shared_ptr<kParentResources> MakeParentResources() const;
  [[nodiscard]] kDrawing* Qry_Drawing() const;
  [[nodiscard]] std::uint32_t Identity(std::uint32_t value) const { return value; }
  [[nodiscard]] int Qry_True() const { return 1; }

  // ---- Colours and dimming ----

  void SetDimLevel(int level);
  [[nodiscard]] int Qry_DimLevel() const { return dimLevel_; }
  [[nodiscard]] fw::ColorRef DimColor(fw::ColorRef color) const;
  [[nodiscard]] fw::ColorRef Qry_TextColor() const;
  fw::ColorRef SetBkColor(fw::ColorRef color);
  fw::ColorRef SetTextColor(fw::ColorRef color);

  // ---- Pens, brushes and fonts ----

  void SelectPen(const SDCExtLogPen& pen);
  void Qry_CurrentPen(SDCExtLogPen& out);
  void SelectBrush(const fw::LogBrush& brush, fw::ColorRef logicalColor);
  void Qry_CurrentBrush(fw::LogBrush& out);
  [[nodiscard]] std::shared_ptr<const fw::Brush> MakeBrush(const fw::LogBrush& brush);
  void SelectFont(const fw::LogFont& font);
  void Qry_CurrentFont(fw::LogFont& out);
  // Size of the text on the device in logical units; 1 by 1 when it cannot be measured.
  [[nodiscard]] fw::Size TextExtent(std::wstring_view text) const;

  // ---- Mapping and conversions ----

  void MapRectToViewport(const fw::Rect& device, const SPoint& centre);
  void SetViewRect(const fw::Rect& device, const LRect& logical, std::int16_t margin);
  void SetZoomMode(int mode, fw::Rect& device, const LRect& logical);
  void Resize(int width, int height);
  void ScrollBy(const ScrollWindowFn& scroll, int dx, int dy);
  void SaveMapping();
  void ResetMapping();
  void RestoreMapping();
  [[nodiscard]] std::int32_t LPtoDPX(std::int32_t x) const;
  [[nodiscard]] std::int32_t LPtoDPY(std::int32_t y) const;
  [[nodiscard]] std::int32_t DPtoLPX(std::int32_t x) const;
  [[nodiscard]] std::int32_t DPtoLPY(std::int32_t y) const;
  void DPtoLPPoint(SPoint& point) const;
  // The step for tracing arcs and chains: the "ArcPixelGap" setting (at least 1) in logical
  // units, never under 1.
  [[nodiscard]] double Qry_ArcPixelGap() const;
  [[nodiscard]] const SavedMapping& Qry_SavedMapping() const { return saved_; }

  // ---- Drawing primitives (logical units, y up) ----

  // The largest radius the device's arc primitive is given.
  static constexpr std::int32_t kMaxDeviceCoordinate = 0x1FFFFFFF;
  // Most transition points one dashed line or outline may produce; beyond it the line is solid.
  static constexpr std::size_t kMaxDashPoints = 1u << 20;

  void MoveTo(const SPoint& point);
  void MoveTo(std::int32_t x, std::int32_t y) { MoveTo(SPoint(x, y)); }
  int LineTo(const SPoint& point);
  int LineTo(std::int32_t x, std::int32_t y) { return LineTo(SPoint(x, y)); }
  int RiraPolyline(const SPoint* points, int count);
  int RiraPolygon(const SPoint* points, int count);
  // The device's polygon through device-format points, without the dash engine.
  int RiraPolygonPoints(const fw::Point* points, int count);
  int RiraArc(const olArc& arc);
  int RiraArcs(const std::vector<const olArc*>& arcs);
  int RiraPie(const LRect& rect, const SPoint& start, const SPoint& end);
  int RiraRect(const LRect& rect);
  int RiraRect2(const LRect& rect) { return RiraRect(rect); }
  int RiraRoundRect(const LRect& rect, std::int32_t corner);
  int RiraRoundRectXY(const LRect& rect, fw::Size corner);
  int RiraEllipseLTRB(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
  int RiraEllipseRect(const LRect& rect);
  int RiraCircleFigure(const closedFigure& circle);
  int RiraEllipseFigure(const cfEllip& ellipse);
  int RiraDeviceArc(const LRect& rect, const SPoint& start, const SPoint& end);
  int RiraRaisedFrame(const LRect& rect);
  int RiraEtchedFrame(const LRect& rect);
  // Copies the source's image onto the rectangle with XOR. With remembered, an empty rectangle
  // receives the device rectangle used and a non-empty one is used instead (so a second call
  // erases exactly what the first drew).
  int XorBlit(const fw::DeviceContext& source, const LRect& rect, fw::Rect* remembered);
  // The region of the device pixels inside what draw outlines on the device (through a path,
  // so nothing is painted), with the device's fill mode; dashed lines count as solid. Null
  // without a device or when no pixel lies inside.
  [[nodiscard]] std::unique_ptr<fw::Region> OutlineRegion(const std::function<void()>& draw);
  int BlitRect(SDC& source, const LRect& rect);

  // The dash lengths of a line style in logical units; empty for styles without a pattern.
  [[nodiscard]] std::vector<std::uint32_t> BuildDashPattern() const;
  // Appends the transition points of one segment; index and phase carry to the next segment.
  static void WalkDashes(const SPoint& from, const SPoint& to,
                         const std::vector<std::uint32_t>& pattern, std::size_t& index,
                         double& phase, std::vector<SPoint>& out);
  [[nodiscard]] bool Qry_UseDeviceArc(const olArc& arc) const;

  // ---- Text layout and output ----

  // Wrap kinds of LayoutTextLines.
  static constexpr int kWrapNone = 0;
  static constexpr int kWrapBreakWords = 1;
  static constexpr int kWrapKeepWords = 2;

  // Breaks the text into lines for the rectangle (kind: kWrap...); answers the widest line and
  // the height of the block. The lines are emptied first.
  fw::Size LayoutTextLines(std::wstring_view text, std::vector<std::wstring>& lines,
                           const LRect& rect, int kind);
  // Splits the text into the part that fits the rectangle and the overflow; lines, when given,
  // receives the wrapped lines that fit.
  void FitTextInRect(std::wstring_view text, const LRect& rect, std::wstring& fitting,
                     std::wstring& overflow, std::vector<std::wstring>* lines);
  // One text at a logical point with the context's alignment and colours; the device's result
  // (0 when a middle-aligned text cannot be measured).
  int TextOutAligned(std::int32_t x, std::int32_t y, std::wstring_view text);
  // Draws the lines in the rectangle turned by the angle (radians) about its centre; quad
  // receives the corners the text covers (top left, bottom left, bottom right, top right) with
  // two pixels to spare.
  void RiraTextLines(Quad& quad, const std::vector<std::wstring>& lines, const LRect& rect,
                     double angle);
  // The corners RiraTextLines covers, without drawing and grown by margin pixels instead of two;
  // angle receives its normalised value.
  void MeasureTextLines(Quad& quad, const std::vector<std::wstring>& lines, const LRect& rect,
                        double& angle, int marginPixels);
  // Makes font from the description into object; an ANSI character set (0) becomes the default
  // one (1) in the caller's description. False when no font could be made.
  bool CreateFontObject(std::shared_ptr<const fw::Font>& object, fw::LogFont& font);
  // The device's text output of the whole text at a logical point; 0 without a device.
  int TextOutString(std::int32_t x, std::int32_t y, std::wstring_view text);
  // The text in the rectangle on one line, vertically centred and cut at its end with an
  // ellipsis where it does not fit, in the context's text colours; answers the text as drawn
  // (the text itself without a device or a font).
  std::wstring RiraTextEndEllipsis(const LRect& rect, std::wstring_view text);

  // ---- Gradient meshes ----

  // A mesh blending the stops across the rectangle's width; 1 when built, else 0.
  int BuildLinearGradient(const kRect& rect, const std::vector<class GradientTransition>& stops);
  // A fan of triangles from the ellipse inscribed in the rectangle to a centre placed by the
  // fractions along the rectangle's axis and across its half height; step is the angle of one
  // triangle (radians). Colours are effective RGB values. False when no mesh was built.
  bool BuildRadialGradient(const kRect& rect, double alongFraction, double acrossFraction,
                           fw::ColorRef centreColor, fw::ColorRef edgeColor, double step);
  // Empties the mesh and rebuilds the gradient rectangle's corners.
  void ClearGradient();

  // ---- Public state read and set by the drawing code ----

  kScale scale{0, 0, 10.0, 100};
  void* document = nullptr;
  void* documentPart = nullptr;
  kWrkBk* workbook = nullptr;
  std::int32_t sceneId = 0;
  // The PDF file being written while the context paints a page of a PDF export (not of a print
  // job's file); not owned.
  fw::PdfDocument* pdfWriter = nullptr;
  // Set while the context paints a page of a print preview (the device prints as well).
  std::int32_t printPreview = 0;
  std::int32_t editorDisplay = 0;
  std::int32_t formDisplay = 0;
  // The option word a preview window hands on to its paint context.
  std::int32_t option = 0;
  // Posts a private message (both parameters 0) to the window the context paints; unset when
  // it paints none.
  std::function<void(unsigned message)> postToWindow;
  std::int32_t noStateSave = 0;
  std::int32_t deviceArcBan = 0;
  // Set: a property dropped over empty space does not select the shape under the point.
  std::int32_t noDropSelect = 0;
  // Set: a structure's extent takes in its outside dimension lines.
  std::int32_t dimensionFlag = 0;
  std::int64_t negatedEscapement = 0;
  // Set: station lines and triangulation networks print nothing (their measurement output is
  // left out).
  std::int32_t suppressMeasurements = 0;
  // Set: patterned lines are drawn segment by segment (not by the device's own pens).
  std::int32_t dashEmulation = 0;
  std::uint32_t rtlFlags = 0;

  double zoom = 1.0;
  double fontScale = 1.0;
  double secondScale = 1.0;
  double luPerPixel = 1.0;

  fw::LogFont currentLogFont{};
  std::int32_t fontHeight = 0;
  std::int32_t lineHeight = 0;
  fw::ColorRef penColor = 0;
  fw::ColorRef brushColor = 0xFFFFFF;
  std::int32_t brushPatternId = 0;
  std::int16_t lineStyle = kLineSolid;
  std::int16_t customDash = 0;
  std::int16_t customGap = 0;
  std::int16_t dashUnit = 0;  // the line weight's 16 bits, read as unsigned

  fw::ColorRef textColor = 0;
  fw::ColorRef deviceTextColor = 0;
  fw::ColorRef textBkColor = fw::kNoColor;
  fw::ColorRef bkColor = 0xFFFFFF;
  std::uint8_t textAlignH = 1;
  std::uint8_t textAlignV = 0;
  std::int32_t grayInactiveLayers = 1;
  // Button room: the device pixels a lasso's extent reserves above it for the buttons its window
  // places there (the window that shows them sets twice a horizontal scroll bar's height); 0
  // for none.
  std::int32_t lassoButtonRoom = 0;

  // Picture output. Full image: pictures draw their whole image at its pixel size. Off-screen:
  // the output is an off-screen bitmap, measured through this context itself. Cache reuse: a
  // screen paint may reuse a picture's display image made for the same size and scale factor.
  std::int32_t fullImage = 0;
  std::int32_t offscreen = 0;
  std::int32_t cacheReuse = 0;
  // The scale factor pictures make their display images for; screen outputs set it with their
  // zoom, and a change makes a picture's cropped display image go.
  double cacheScale = 1.0;

  // Gradient mesh prepared by the fills.
  std::vector<fw::TriVertex> gradientVertices;
  std::vector<fw::GradientTriangle> gradientTriangles;
  std::unique_ptr<kRect> gradientRect;

 private:
  // A pattern the dash engine can walk: not empty, not all zero, a period of at least a pixel.
  [[nodiscard]] bool IsWalkable(const std::vector<std::uint32_t>& pattern) const;
  // The device draws the outline itself: thin or solid pens of the device's styles, and patterns
  // the dash engine cannot walk (drawn solid).
  [[nodiscard]] bool DrawsWithDevice(const SDCExtLogPen& pen,
                                     const std::vector<std::uint32_t>& pattern) const;
  // The transition points of an outline, the pattern running on across its vertices; false when
  // there would be too many.
  bool CollectDashes(const SPoint* points, int count, bool closed,
                     const std::vector<std::uint32_t>& pattern, std::vector<SPoint>& out) const;
  // Draws the pairs of transition points as separate segments with the current pen.
  void RiraDashPairs(const std::vector<SPoint>& points, bool skipEqual);
  // Paints the gaps: the device polyline (or polygon) through the points with a solid pen of the
  // background colour and the current pen's width (or the null pen when not opaque).
  void PaintUnder(const std::vector<SPoint>& points, bool polygon, bool opaque);
  [[nodiscard]] double PixelsToLu(double pixels) const { return pixels * luPerPixel; }
  [[nodiscard]] fw::Rect ToDevice(const LRect& rect) const;
  [[nodiscard]] LRect ToLogical(const fw::Rect& rect) const;
  void InitCaches();
  void RecordRestorationState();
  void SaveDeviceState(bool alsoAttribute);
  [[nodiscard]] std::int32_t Convert(std::int32_t value, std::int32_t fromOrg, std::int32_t toOrg,
                                     std::int32_t toExt, std::int32_t fromExt) const;
  // Logs once per source line when a fitted size is zero (the division is still made).
  void ReportZeroDivisor(int line) const;
  void ApplyMapping(int mapMode, fw::Size windowExt, fw::Size viewportExt, SPoint viewportOrg,
                    SPoint windowOrg);
  [[nodiscard]] std::shared_ptr<const fw::Font> CachedFont(const fw::LogFont& font);
  [[nodiscard]] static fw::Rect ShrinkKeepingTenPixels(const fw::Rect& rect, int margin);

  fw::DeviceContext* dc_ = nullptr;
  int dimLevel_ = kDimNone;
  SavedMapping saved_;

  SDCObjectCache<fw::LogPen, fw::Pen> penCache_;
  SDCObjectCache<fw::LogFont, fw::Font> fontCache_;
  CGdiCacheBrush brushCache_;
  std::shared_ptr<const fw::Pen> currentPen_;
  std::shared_ptr<const fw::Brush> currentBrush_;
  std::shared_ptr<const fw::Font> currentFont_;

  // What RestoreDCState puts back.
  std::shared_ptr<const fw::Pen> initialPen_;
  std::shared_ptr<const fw::Brush> initialBrush_;
  std::shared_ptr<const fw::Font> initialFont_;
  fw::ColorRef initialTextColor_ = 0;
  fw::ColorRef initialBkColor_ = 0xFFFFFF;
  int initialBkMode_ = 2;
  int initialRop2_ = 13;
  int savedStateId_ = 0;
  bool recorded_ = false;
};
