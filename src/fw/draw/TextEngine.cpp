// Pango layouts at device sizes for the drawing context's text.
#include "fw/draw/TextEngine.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <unordered_map>

#include "fw/core/Text.h"
#include "fw/draw/FontConfiguration.h"

namespace fw {
namespace {

// Measures and draws text with one Pango layout per engine, behind a table of measurements shared
// by the thread's engines. Use selects a font and builds the look key; Layout records the current
// text and answers from the table when it can, so the Pango layout may still hold a different
// text. Whatever then needs the real layout, such as Show or CaretsAfter, first calls Hold to put
// the current text back. Ellipsized text lives in a separate copy of the layout. Sizes come from
// Pango in units of 1/PANGO_SCALE pixel.
constexpr double kMaxEm = 20000.0;
constexpr double kMinEm = 1.0 / PANGO_SCALE;
// The widest line a cut is measured against, in device pixels (Pango units stay in an int).
constexpr double kMaxLineWidth = 1.0e6;

// Zero or less means no weight was asked for and gives normal; other values are brought into 100
// to 1000, so 50 becomes 100.
PangoWeight WeightOf(int weight) {
  if (weight <= 0) return PANGO_WEIGHT_NORMAL;
  return static_cast<PangoWeight>(std::clamp(weight, 100, 1000));
}

// Cell height (ascent + descent) of a family per em, measured once per family.
double CellPerEm(PangoContext* context, const std::string& family) {
  // Probes at an em of 1000 pixels, so rounding hardly touches the ratio: an ascent of 930 and a
  // descent of 240 give 1.17. Without usable metrics the ratio stays 1.0, so EmFor never divides
  // by zero.
  PangoFontDescription* probe = pango_font_description_new();
  pango_font_description_set_family(probe, family.c_str());
  pango_font_description_set_absolute_size(probe, 1000.0 * PANGO_SCALE);
  PangoFontMetrics* metrics = pango_context_get_metrics(context, probe, nullptr);
  double ratio = 1.0;
  if (metrics != nullptr) {
    const double cell = static_cast<double>(pango_font_metrics_get_ascent(metrics) +
                                            pango_font_metrics_get_descent(metrics)) /
                        PANGO_SCALE;
    if (cell > 0) ratio = cell / 1000.0;
    pango_font_metrics_unref(metrics);
  }
  pango_font_description_free(probe);
  return ratio;
}

// A text laid out in one look, with its extents and, once asked, its pen positions.
struct Measured {
  TextEngine::Extent extent;
  bool haveCarets = false;
  // The offsets the carets were computed for; CaretsAfter reuses the carets only when it is asked
  // with equal ones.
  std::vector<int> byteEnds;
  std::vector<double> carets;
};

// Looked up by the key as given, without a copy.
struct KeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const noexcept {
    return std::hash<std::string_view>{}(key);
  }
};

// The measurements of the thread's engines; keys are a look and a text (TextEngine::MakeLook).
struct MeasuredTexts {
  std::unordered_map<std::string, Measured, KeyHash, std::equal_to<>> entries;
  std::deque<const std::string*> order;  // oldest first; keys stay put in their nodes

  Measured* Find(std::string_view key) {
    const auto found = entries.find(key);
    return found != entries.end() ? &found->second : nullptr;
  }
  // Drops the oldest entry when the table is full. The queue points at keys inside the map's
  // nodes, so a map entry and its pointer must go together.
  void Add(const std::string& key, const TextEngine::Extent& extent) {
    if (order.size() >= TextEngine::kMeasuredTexts) {
      entries.erase(*order.front());
      order.pop_front();
    }
    const auto made = entries.emplace(key, Measured{extent, false, {}, {}});
    // Queued only when really inserted; a key queued twice would leave a dangling pointer after
    // its first removal.
    if (made.second) order.push_back(&made.first->first);
  }
  void Clear() {
    entries.clear();
    order.clear();
  }
};

// One table per thread, so no lock is needed, and it outlives the single engines.
MeasuredTexts& Measurements() {
  static thread_local MeasuredTexts table;
  return table;
}

}  // namespace

// Engines keep their current text, so a later CaretsAfter finds no entry and simply measures
// again.
void TextEngine::ForgetMeasurements() { Measurements().Clear(); }

// Each early return leaves layout_ null, which is what Ok reports and the other methods test
// before they touch Pango. The default font map belongs to Pango and is not released here.
TextEngine::TextEngine() {
  draw_internal::LoadFontConfigurationOnce();
  PangoFontMap* map = pango_cairo_font_map_get_default();
  if (map == nullptr) return;
  context_ = pango_font_map_create_context(map);
  if (context_ == nullptr) return;
  // The same metrics on every surface: no hinting of positions or outlines.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context_, options);
  cairo_font_options_destroy(options);
  layout_ = pango_layout_new(context_);
  // The base direction comes from the context, as Use sets it, and not from the first letters of
  // the text.
  pango_layout_set_auto_dir(layout_, FALSE);
  description_ = pango_font_description_new();
}

TextEngine::~TextEngine() {
  if (ellipsized_ != nullptr) g_object_unref(ellipsized_);
  if (description_ != nullptr) pango_font_description_free(description_);
  if (layout_ != nullptr) g_object_unref(layout_);
  if (context_ != nullptr) g_object_unref(context_);
}

namespace {

// Fonts that lay text out alike: the same family, weight, slant and decorations.
bool SameLook(const Font& a, const Font& b) {
  // Size is left out on purpose of the comparison here; Use compares it separately in device
  // units, since equal heights can differ in pixels under another scale.
  const LogFont& x = a.Description();
  const LogFont& y = b.Description();
  return a.Family() == b.Family() && x.weight == y.weight && x.italic == y.italic &&
         x.underline == y.underline && x.strikeOut == y.strikeOut;
}

// The size as the font description stores it.
int PangoSize(double em) { return static_cast<int>(em * PANGO_SCALE); }

}  // namespace

// A negative height is the em itself, a positive one the cell height, and zero means 12 points.
// With scaleY 1.5, -16 gives an em of 24 pixels; with scaleY 1 and a ratio of 1.17, 117 gives 100;
// zero at 96 dpi gives 16.
double TextEngine::EmFor(const Font& font, double scaleY, int dpiY) {
  const int height = font.Description().height;
  double em = 0;
  if (height < 0) {
    em = -static_cast<double>(height) * scaleY;
  } else if (height > 0) {
    auto known = cellPerEm_.find(font.Family());
    if (known == cellPerEm_.end()) {
      known = cellPerEm_.emplace(font.Family(), CellPerEm(context_, font.Family())).first;
    }
    em = height * scaleY / known->second;
  } else {
    em = 12.0 * dpiY / 72.0;
  }
  // Written as a negated comparison so that a NaN also ends up at the minimum.
  if (!(em >= kMinEm)) em = kMinEm;
  return std::min(em, kMaxEm);
}

void TextEngine::Use(const std::shared_ptr<const Font>& font, double scaleY, int dpiY,
                     bool rightToLeft) {
  if (!Ok() || !font) return;
  const double newEm = EmFor(*font, scaleY, dpiY);
  // Sizes are compared as Pango stores them: 16.0001 and 16.0002 pixels both become 16384 units,
  // so nothing needs laying out again. The first call has no font_ and takes the full path.
  if (rightToLeft == rightToLeft_ && font_ && SameLook(*font, *font_) &&
      PangoSize(newEm) == PangoSize(em_)) {
    // Another font object with the same look at the same size: the layout stays valid.
    font_ = font;
    em_ = newEm;
    return;
  }
  // The remembered texts belong to the old look; keeping them would let CaretsAfter look up a text
  // never laid out in the new one.
  Forget();
  const LogFont& d = font->Description();
  pango_font_description_set_family(description_, font->Family().c_str());
  pango_font_description_set_weight(description_, WeightOf(d.weight));
  pango_font_description_set_style(description_,
                                   d.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_font_description_set_absolute_size(description_, newEm * PANGO_SCALE);
  pango_layout_set_font_description(layout_, description_);
  PangoAttrList* attributes = pango_attr_list_new();
  if (d.underline)
    pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (d.strikeOut) pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
  pango_layout_set_attributes(layout_, attributes);
  pango_attr_list_unref(attributes);
  pango_context_set_base_dir(context_, rightToLeft ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR);
  // Tells the layout that its context changed, so the new base direction takes effect on text it
  // already holds.
  pango_layout_context_changed(layout_);
  font_ = font;
  em_ = newEm;
  rightToLeft_ = rightToLeft;
  haveMetrics_ = false;
  // Must follow the assignments above, because the key is built from font_, em_, rightToLeft_ and
  // exact_.
  MakeLook();
}

// Builds the prefix that keeps measurements of different looks apart. Anything new that changes a
// layout has to be added here, or the table would answer with extents of another look. Without a
// font the key stays empty.
void TextEngine::MakeLook() {
  look_.clear();
  if (!font_) return;
  const LogFont& d = font_->Description();
  // The family up to its terminator (a family name holds no 0), then fields of fixed size.
  look_ = font_->Family();
  look_ += '\0';
  const std::int32_t numbers[] = {static_cast<std::int32_t>(WeightOf(d.weight)), PangoSize(em_)};
  look_.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
  // One bit per property: italic with underline gives 3, right-to-left with exact positions gives
  // 24.
  const unsigned flags = (d.italic != 0 ? 1u : 0u) | (d.underline != 0 ? 2u : 0u) |
                         (d.strikeOut != 0 ? 4u : 0u) | (rightToLeft_ ? 8u : 0u) |
                         (exact_ ? 16u : 0u);
  look_ += static_cast<char>(flags);
}

// The result refers to key_ and is overwritten by the next call, so it must be used or copied at
// once; the buffer is reused to spare an allocation per lookup.
const std::string& TextEngine::KeyOf(std::string_view text) const {
  key_.assign(look_);
  key_.append(text);
  return key_;
}

// Positioning changes widths, so remembered texts and metrics are dropped and the look gets a new
// key. Pango's switch is for rounding, hence the inverted value.
void TextEngine::SetExactPositions(bool exact) {
  if (!Ok()) return;
  Forget();
  pango_context_set_round_glyph_positions(context_, exact ? FALSE : TRUE);
  pango_layout_context_changed(layout_);
  haveMetrics_ = false;
  exact_ = exact;
  MakeLook();
}

void TextEngine::Forget() {
  current_.reset();
  held_.reset();
}

// Does nothing when the layout already has this text, which spares Pango a new layout. It is const
// because only the cached state behind held_ changes, not the text the engine stands for.
void TextEngine::Hold(const std::string& text) const {
  if (held_ && *held_ == text) return;
  pango_layout_set_text(layout_, text.data(), static_cast<int>(text.size()));
  held_ = text;
}

TextEngine::Extent TextEngine::Layout(std::string_view text) {
  Extent extent;
  if (!Ok()) return extent;
  MeasuredTexts& table = Measurements();
  // A text laid out in this look already, by this engine or another.
  // The text kept in the buffer of the last one.
  if (current_) {
    current_->assign(text);
  } else {
    current_.emplace(text);
  }
  // On a hit the Pango layout is left alone; current_ is already set, so Show and CaretsAfter can
  // still bring the text in later.
  if (const Measured* known = table.Find(KeyOf(text))) return known->extent;
  Hold(*current_);
  PangoRectangle logical;
  pango_layout_get_extents(layout_, nullptr, &logical);
  extent.width = static_cast<double>(logical.width) / PANGO_SCALE;
  extent.height = static_cast<double>(logical.height) / PANGO_SCALE;
  extent.baseline = static_cast<double>(pango_layout_get_baseline(layout_)) / PANGO_SCALE;
  table.Add(KeyOf(text), extent);
  return extent;
}

TextEngine::FontMetrics TextEngine::Metrics() {
  // Answers from this font's metrics, then from those kept per look, and asks Pango only when both
  // fail. Without a layout the metrics are all zero.
  if (haveMetrics_ || !Ok()) return metrics_;
  if (const auto known = knownMetrics_.find(look_);
      !look_.empty() && known != knownMetrics_.end()) {
    metrics_ = known->second;
    // The key holds the size cut to Pango units, so the kept em may differ slightly from the one
    // now in use.
    metrics_.em = em_;
    haveMetrics_ = true;
    return metrics_;
  }
  PangoFontMetrics* metrics = pango_context_get_metrics(context_, description_, nullptr);
  metrics_ = {};
  if (metrics != nullptr) {
    metrics_.ascent = static_cast<double>(pango_font_metrics_get_ascent(metrics)) / PANGO_SCALE;
    metrics_.descent = static_cast<double>(pango_font_metrics_get_descent(metrics)) / PANGO_SCALE;
    metrics_.aveCharWidth =
        static_cast<double>(pango_font_metrics_get_approximate_char_width(metrics)) / PANGO_SCALE;
    pango_font_metrics_unref(metrics);
  }
  metrics_.em = em_;
  // The width of "W" serves as the widest character. This replaces the text in the layout, one
  // reason why Show holds the current text again.
  Hold("W");
  PangoRectangle logical;
  pango_layout_get_extents(layout_, nullptr, &logical);
  metrics_.maxCharWidth = static_cast<double>(logical.width) / PANGO_SCALE;
  haveMetrics_ = true;
  if (!look_.empty()) {
    // At the limit all kept looks are dropped at once; they are measured again on demand.
    if (knownMetrics_.size() >= kKnownLooks) knownMetrics_.clear();
    knownMetrics_.emplace(look_, metrics_);
  }
  return metrics_;
}

std::vector<double> TextEngine::CaretsAfter(const std::vector<int>& byteEnds) const {
  if (!Ok() || !current_) return {};
  // May be null when other texts have pushed this one out; the carets are then computed but not
  // kept. Nothing between here and the update below changes the table, so the pointer stays valid.
  Measured* known = Measurements().Find(KeyOf(*current_));
  if (known != nullptr && known->haveCarets && known->byteEnds == byteEnds) return known->carets;
  Hold(*current_);
  std::vector<double> carets = LayoutCarets(byteEnds);
  if (known != nullptr) {
    known->haveCarets = true;
    known->byteEnds = byteEnds;
    known->carets = carets;
  }
  return carets;
}

std::vector<double> TextEngine::LayoutCarets(const std::vector<int>& byteEnds) const {
  std::vector<double> carets;
  PangoLayoutLine* line = pango_layout_get_line_readonly(layout_, 0);
  if (line == nullptr) return carets;
  carets.reserve(byteEnds.size());
  // Left-to-right runs: the characters' logical widths summed in order, in one pass.
  const char* text = pango_layout_get_text(layout_);
  // One slot per character, since byteEnds has one entry per character.
  std::vector<double> widths(byteEnds.size(), 0.0);
  bool leftToRight = true;
  for (GSList* run = line->runs; run != nullptr && leftToRight; run = run->next) {
    auto* item = static_cast<PangoGlyphItem*>(run->data);
    // An odd embedding level marks a right-to-left run, where visual and text order differ and a
    // running sum would be wrong.
    if (item->item->analysis.level % 2 != 0) {
      leftToRight = false;
      break;
    }
    // The item's offset counts bytes, while widths is indexed by character: after "éa" the byte
    // offset 3 is character 2.
    const auto first =
        static_cast<std::size_t>(g_utf8_pointer_to_offset(text, text + item->item->offset));
    std::vector<int> runWidths(static_cast<std::size_t>(item->item->num_chars), 0);
    // Pango shares a cluster's width among its characters, so a ligature still yields a position
    // for each of them.
    pango_glyph_item_get_logical_widths(item, text, runWidths.data());
    for (std::size_t i = 0; i < runWidths.size() && first + i < widths.size(); ++i) {
      widths[first + i] = static_cast<double>(runWidths[i]) / PANGO_SCALE;
    }
  }
  if (leftToRight) {
    // Widths 5, 7 and 4 give carets at 5, 12 and 16.
    double x = 0;
    for (double width : widths) {
      x += width;
      carets.push_back(x);
    }
    return carets;
  }
  // Pango is asked for each character by its starting byte, which is the end of the one before:
  // ends 2 and 4 query bytes 0 and 2. The positions need not increase.
  int start = 0;
  for (int end : byteEnds) {
    // The trailing edge of the character that starts at start.
    int x = 0;
    pango_layout_line_index_to_x(line, start, TRUE, &x);
    carets.push_back(static_cast<double>(x) / PANGO_SCALE);
    start = end;
  }
  return carets;
}

void TextEngine::Show(cairo_t* cr) const {
  if (!Ok()) return;
  if (current_) Hold(*current_);
  pango_cairo_show_layout(cr, layout_);
}

TextEngine::EndEllipsis TextEngine::LayoutEndEllipsis(std::string_view text, double width) {
  EndEllipsis result;
  result.keptBytes = text.size();
  if (!Ok()) return result;
  // The selected font's description and attributes, then one line cut at the width.
  if (ellipsized_ != nullptr) g_object_unref(ellipsized_);
  // The copy brings the font and attributes along; its text is replaced below, and layout_ and
  // held_ stay as they are.
  ellipsized_ = pango_layout_copy(layout_);
  pango_layout_set_single_paragraph_mode(ellipsized_, TRUE);
  pango_layout_set_text(ellipsized_, text.data(), static_cast<int>(text.size()));
  if (width >= 0) {
    // The cap keeps the product within an int: 1.0e6 pixels are 1,024,000,000 Pango units.
    pango_layout_set_width(ellipsized_,
                           static_cast<int>(std::min(width, kMaxLineWidth) * PANGO_SCALE));
    pango_layout_set_ellipsize(ellipsized_, PANGO_ELLIPSIZE_END);
  }
  PangoRectangle logical;
  pango_layout_get_extents(ellipsized_, nullptr, &logical);
  result.extent.width = static_cast<double>(logical.width) / PANGO_SCALE;
  result.extent.height = static_cast<double>(logical.height) / PANGO_SCALE;
  result.extent.baseline =
      static_cast<double>(pango_layout_get_baseline(ellipsized_)) / PANGO_SCALE;
  if (!pango_layout_is_ellipsized(ellipsized_)) return result;
  // The runs before the ellipsis run keep their text; the ellipsis run stands for the rest.
  PangoLayoutLine* line = pango_layout_get_line_readonly(ellipsized_, 0);
  if (line == nullptr) return result;
  // The furthest byte reached by the runs ahead of the ellipsis: runs over bytes 0 to 5 and 5 to 9
  // keep 9.
  std::size_t kept = 0;
  for (GSList* run = line->runs; run != nullptr; run = run->next) {
    const auto* item = static_cast<const PangoGlyphItem*>(run->data);
    if ((item->item->analysis.flags & PANGO_ANALYSIS_FLAG_IS_ELLIPSIS) != 0) {
      result.cut = true;
      result.threeDots = item->glyphs->num_glyphs > 1;
      break;
    }
    kept = std::max(kept, static_cast<std::size_t>(item->item->offset + item->item->length));
  }
  if (result.cut) result.keptBytes = kept;
  return result;
}

void TextEngine::ShowEndEllipsis(cairo_t* cr) const {
  // Draws nothing until LayoutEndEllipsis has made a layout.
  if (ellipsized_ != nullptr) pango_cairo_show_layout(cr, ellipsized_);
}

std::string TextEngine::ToUtf8(std::wstring_view text, std::vector<int>* byteEnds) {
  std::string utf8 = WideToUtf8(text);
  if (byteEnds != nullptr) {
    byteEnds->clear();
    byteEnds->reserve(text.size());
    int offset = 0;
    for (wchar_t c : text) {
      const auto v = static_cast<std::uint32_t>(c);
      const bool invalid = (v >= 0xD800 && v <= 0xDFFF) || v > 0x10FFFF;
      // Offsets are counted apart from the conversion, so these lengths must match what WideToUtf8
      // writes. For "aé€" they are 1, 3 and 6.
      offset += invalid ? 3 : v < 0x80 ? 1 : v < 0x800 ? 2 : v < 0x10000 ? 3 : 4;
      byteEnds->push_back(offset);
    }
  }
  return utf8;
}

}  // namespace fw
