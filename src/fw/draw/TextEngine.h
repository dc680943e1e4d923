// Text measuring and output through Pango for one drawing context: resolves a font to a
// Pango description at the device size, lays a text out and reports sizes in device pixels.
#pragma once

#include <map>
#include <memory>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <string_view>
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

  // UTF-8 of a wide text and the byte offset after each character.
  static std::string ToUtf8(std::wstring_view text, std::vector<int>* byteEnds);

 private:
  [[nodiscard]] double EmFor(const Font& font, double scaleY, int dpiY);

  PangoContext* context_ = nullptr;
  PangoLayout* layout_ = nullptr;
  PangoFontDescription* description_ = nullptr;
  std::shared_ptr<const Font> font_;
  std::map<std::string, double> cellPerEm_;
  double em_ = 0;
  bool rightToLeft_ = false;
  bool haveMetrics_ = false;
  FontMetrics metrics_;
  // The metrics of each look (font, size, direction, positioning) measured so far, so that
  // switching between a few fonts measures each once.
  static constexpr std::size_t kKnownLooks = 64;
  std::string look_;
  bool exactPositions_ = false;
  std::unordered_map<std::string, FontMetrics> knownMetrics_;
  // Texts laid out in the current font and size, with their extents and, once asked, their pen
  // positions; forgotten whenever the font or the context changes. The oldest goes first when
  // the table is full.
  struct Measured {
    Extent extent;
    bool haveCarets = false;
    std::vector<int> byteEnds;
    std::vector<double> carets;
  };
  static constexpr std::size_t kMeasuredTexts = 512;
  void Forget();
  // The Pango layout holds the text (set again when another text was laid out since).
  void Hold(const std::string& text) const;
  [[nodiscard]] std::vector<double> LayoutCarets(const std::vector<int>& byteEnds) const;

  // Looked up by the text as given, without a copy.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
      return std::hash<std::string_view>{}(text);
    }
  };
  mutable std::unordered_map<std::string, Measured, TextHash, std::equal_to<>> measured_;
  std::deque<std::string> measuredOrder_;    // oldest first
  std::optional<std::string> current_;       // the text of the last Layout
  mutable std::optional<std::string> held_;  // the text the Pango layout holds
};

}  // namespace fw
