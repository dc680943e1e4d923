// Text measuring and output through Pango for one drawing context: resolves a font to a
// Pango description at the device size, lays a text out and reports sizes in device pixels.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "fw/draw/Font.h"

// The Cairo and Pango handles the engine keeps; their headers are only the engine's own business.
typedef struct _cairo cairo_t;
typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;
typedef struct _PangoFontDescription PangoFontDescription;

namespace fw {

class TextEngine {
 public:
  struct FontMetrics {
    double ascent = 0;
    double descent = 0;
    double em = 0;
    double aveCharWidth = 0;
    double maxCharWidth = 0;
  };
  struct Extent {
    double width = 0;
    double height = 0;
    double baseline = 0;
  };

  TextEngine();
  ~TextEngine();
  TextEngine(const TextEngine&) = delete;
  TextEngine& operator=(const TextEngine&) = delete;

  [[nodiscard]] bool Ok() const { return layout_ != nullptr; }
  // Selects font at the size its height gives with scaleY device pixels per logical unit.
  void Use(const std::shared_ptr<const Font>& font, double scaleY, int dpiY, bool rightToLeft);
  // Lays out text (UTF-8); the extents of the laid-out line.
  Extent Layout(std::string_view text);
  // Glyph positions kept fractional (true) or rounded to whole pixels (false, the default).
  void SetExactPositions(bool exact);
  [[nodiscard]] FontMetrics Metrics();
  // Pen position after each character of the laid-out text (byteEnds: UTF-8 offset after each
  // character).
  [[nodiscard]] std::vector<double> CaretsAfter(const std::vector<int>& byteEnds) const;
  // Draws the laid-out text with its top-left corner at the current point of cr.
  void Show(cairo_t* cr) const;

  // A text laid out on one line cut at its end by Pango's ellipsization.
  struct EndEllipsis {
    std::size_t keptBytes = 0;  // the leading UTF-8 bytes shown before the ellipsis
    bool cut = false;           // an ellipsis stands for the rest
    bool threeDots = false;     // the font shapes the ellipsis as three full stops
    Extent extent;
  };
  // Lays the text (UTF-8) out on one line (line breaks shown as glyphs) cut at its end to fit
  // width device pixels, in the selected font; a layout of its own, so the measurements above
  // keep theirs. Nothing is cut for a negative width.
  EndEllipsis LayoutEndEllipsis(std::string_view text, double width);
  // Draws the text of the last LayoutEndEllipsis with its top-left corner at the current point.
  void ShowEndEllipsis(cairo_t* cr) const;

  // UTF-8 of a wide text and the byte offset after each character.
  static std::string ToUtf8(std::wstring_view text, std::vector<int>* byteEnds);

  // Texts laid out on this thread are kept, with their extents and (once asked) pen positions,
  // keyed by everything that changes a layout: family, weight, slant, underline, strike-out,
  // the device size (font height, mapping and resolution), the direction, exact or rounded
  // glyph positions, and the text. Every engine of the thread shares them, across font
  // changes; the oldest goes first past kMeasuredTexts. This forgets them all.
  static void ForgetMeasurements();
  static constexpr std::size_t kMeasuredTexts = 8192;

 private:
  [[nodiscard]] double EmFor(const Font& font, double scaleY, int dpiY);

  PangoContext* context_ = nullptr;
  PangoLayout* layout_ = nullptr;
  PangoFontDescription* description_ = nullptr;
  PangoLayout* ellipsized_ = nullptr;
  std::shared_ptr<const Font> font_;
  std::map<std::string, double> cellPerEm_;
  double em_ = 0;
  bool rightToLeft_ = false;
  bool exact_ = false;
  bool haveMetrics_ = false;
  FontMetrics metrics_;
  // The look, size, direction and positioning the measurements are keyed by (MakeLook).
  std::string look_;
  // The metrics of each look measured so far, so that switching between a few fonts measures
  // each once.
  static constexpr std::size_t kKnownLooks = 64;
  std::unordered_map<std::string, FontMetrics> knownMetrics_;
  void MakeLook();
  mutable std::string key_;  // look_ + a text, reused for each lookup
  const std::string& KeyOf(std::string_view text) const;
  void Forget();
  // The Pango layout holds the text (set again when another text was laid out since).
  void Hold(const std::string& text) const;
  [[nodiscard]] std::vector<double> LayoutCarets(const std::vector<int>& byteEnds) const;

  std::optional<std::string> current_;       // the text of the last Layout, in look_
  mutable std::optional<std::string> held_;  // the text the Pango layout holds
};

}  // namespace fw
