// Paragraph line breaking over a Pango layout in points, with a bounded table of results.
#include "fw/draw/LineBreaker.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <charconv>
#include <list>
#include <unordered_map>

#include "fw/draw/FontConfiguration.h"
#include "fw/draw/FontFaces.h"
#include "fw/draw/TextEngine.h"

namespace fw {

namespace {

// Results kept: at most this many, of at most this many text bytes together.
constexpr std::size_t kKeptResults = 4096;
// Counted over the keys alone, which hold the text, numbers and styles; the stored lines are not
// included.
constexpr std::size_t kKeptBytes = std::size_t{8} << 20;

// The shortest form that reads back to the same double, so different values give different keys.
// The semicolon keeps neighbours apart: 1 then 23 does not look like 12 then 3.
void AppendNumber(std::string& key, double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  key.append(buffer, result.ptr);
  key += ';';
}

void AppendStyle(std::string& key, const LineBreaker::Style& style) {
  // The mapped family goes into the key, so Arial and Helvetica share one result.
  key += FontFaces::FamilyFor(style.face);
  key += '\x1F';
  AppendNumber(key, style.size);
  key += style.bold ? 'b' : '-';
  key += style.italic ? 'i' : '-';
}

int PangoSize(double points) {
  // Clamping comes first so the scaled value fits an int; adding 0.5 rounds to the nearest unit.
  // With 1024 units to a point, 18 points give 18432.
  return static_cast<int>(std::clamp(points, 0.1, 10000.0) * PANGO_SCALE + 0.5);
}

// UTF-8 of the text for Pango, which refuses NUL (U+FFFD stands in), and the byte offset of
// each character with the text's length behind the last.
std::string ToUtf8(std::wstring_view text, std::vector<int>& starts) {
  // Declared out here because text may be pointed at it and must stay valid through the
  // conversion. NULs are replaced one for one, so character indices do not shift.
  std::wstring clean;
  if (text.find(L'\0') != std::wstring_view::npos) {
    clean.assign(text);
    std::replace(clean.begin(), clean.end(), L'\0', L'\uFFFD');
    text = clean;
  }
  std::vector<int> ends;
  std::string utf8 = TextEngine::ToUtf8(text, &ends);
  // The end of one character is the start of the next, so a leading 0 turns ends into starts: "aé"
  // gives 0, 1, 3.
  starts.assign(1, 0);
  starts.insert(starts.end(), ends.begin(), ends.end());
  return utf8;
}

}  // namespace

// Each key sits in both kept and order, and Kept::order points at its list node, so a hit can be
// moved without a search. A failed setup leaves layout null, which is what Ok() tests.
struct LineBreaker::Impl {
  PangoContext* context = nullptr;
  PangoLayout* layout = nullptr;
  struct Kept {
    std::vector<Line> lines;
    std::list<std::string>::iterator order;
  };
  std::unordered_map<std::string, Kept> kept;
  std::list<std::string> order;  // oldest first
  std::size_t keptBytes = 0;

  Impl();
  ~Impl();
  std::vector<Line> Lay(const std::string& utf8, const std::vector<int>& starts,
                        const std::vector<Span>& spans, const Style& rest, double width,
                        double indent);
  void Keep(std::string key, const std::vector<Line>& lines);
};

LineBreaker::Impl::Impl() {
  draw_internal::LoadFontConfigurationOnce();
  // The default map belongs to Pango, so the destructor releases only the context and the layout.
  PangoFontMap* map = pango_cairo_font_map_get_default();
  if (map == nullptr) return;
  context = pango_font_map_create_context(map);
  if (context == nullptr) return;
  // Outline metrics as designed: no hinting, no rounding of glyph positions.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  pango_context_set_round_glyph_positions(context, FALSE);
  pango_context_set_base_dir(context, PANGO_DIRECTION_LTR);
  layout = pango_layout_new(context);
  // With automatic direction off, a paragraph that opens with right-to-left letters still has a
  // left-to-right base.
  pango_layout_set_auto_dir(layout, FALSE);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
}

LineBreaker::Impl::~Impl() {
  if (layout != nullptr) g_object_unref(layout);
  if (context != nullptr) g_object_unref(context);
}

namespace {

PangoFontDescription* DescriptionOf(const LineBreaker::Style& style) {
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, FontFaces::FamilyFor(style.face).c_str());
  // An absolute size is not scaled by the font map's resolution, so the layout's units stay
  // points.
  pango_font_description_set_absolute_size(description, PangoSize(style.size));
  pango_font_description_set_weight(description,
                                    style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(description,
                                   style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return description;
}

// start and end are UTF-8 byte offsets, not character indices. The list takes ownership of the
// attribute.
void Insert(PangoAttrList* list, PangoAttribute* attribute, int start, int end) {
  attribute->start_index = static_cast<guint>(start);
  attribute->end_index = static_cast<guint>(end);
  pango_attr_list_insert(list, attribute);
}

// Pango takes a positive indent off the first line's width and a negative one off the other
// lines': a first line wider than the rest widens the layout by as much.
void SetWidth(PangoLayout* layout, double width, double indent) {
  if (width <= 0) {
    pango_layout_set_width(layout, -1);
    pango_layout_set_indent(layout, 0);
    return;
  }
  width = std::min(width, 1e6);
  // Depends on the width already being capped. The widest result, 2e6 points times 1024, is
  // 2.048e9 and still fits an int; the inner max keeps the upper bound from going negative for
  // widths under a point.
  indent = std::clamp(indent, -1e6, std::max(width - 1, 0.0));
  // Width 300 with indent -20 gives a layout of 320: the first line gets 320 and the others 300.
  const double layoutWidth = indent < 0 ? width - indent : width;
  pango_layout_set_width(layout, static_cast<int>(layoutWidth * PANGO_SCALE));
  pango_layout_set_indent(layout, static_cast<int>(indent * PANGO_SCALE));
}

}  // namespace

std::vector<LineBreaker::Line> LineBreaker::Impl::Lay(const std::string& utf8,
                                                      const std::vector<int>& starts,
                                                      const std::vector<Span>& spans,
                                                      const Style& rest, double width,
                                                      double indent) {
  // starts has one entry more than there are characters, so index count is valid and gives the end
  // of the text.
  const int count = static_cast<int>(starts.size()) - 1;
  PangoFontDescription* description = DescriptionOf(rest);
  pango_layout_set_font_description(layout, description);
  pango_font_description_free(description);

  PangoAttrList* attributes = pango_attr_list_new();
  // A word broken by characters gets no hyphen.
  Insert(attributes, pango_attr_insert_hyphens_new(FALSE), 0, static_cast<int>(utf8.size()));
  for (const Span& span : spans) {
    const int first = std::clamp(span.start, 0, count);
    // Bounded below by first, so a span that ends before it starts becomes empty and is skipped.
    const int last = std::clamp(span.end, first, count);
    if (first == last) continue;
    const int from = starts[static_cast<std::size_t>(first)];
    const int to = starts[static_cast<std::size_t>(last)];
    const std::string family = FontFaces::FamilyFor(span.style.face);
    Insert(attributes, pango_attr_family_new(family.c_str()), from, to);
    Insert(attributes, pango_attr_size_new_absolute(PangoSize(span.style.size)), from, to);
    Insert(attributes,
           pango_attr_weight_new(span.style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL), from,
           to);
    Insert(attributes,
           pango_attr_style_new(span.style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL), from,
           to);
  }
  pango_layout_set_attributes(layout, attributes);
  pango_attr_list_unref(attributes);
  SetWidth(layout, width, indent);
  // The layout is reused between calls, so font, attributes, width, indent and text are all
  // replaced before any line is read.
  pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));

  std::vector<Line> lines;
  for (GSList* item = pango_layout_get_lines_readonly(layout); item != nullptr; item = item->next) {
    auto* line = static_cast<PangoLayoutLine*>(item->data);
    PangoRectangle logical;
    pango_layout_line_get_extents(line, nullptr, &logical);
    // Pango reports a byte offset; the search in the ascending starts turns it into a character
    // index. In "aé", U+2028, "b" the second line starts at byte 6, which is character 3.
    const auto at = std::lower_bound(starts.begin(), starts.end(), line->start_index);
    Line laid;
    laid.start = static_cast<int>(at - starts.begin());
    laid.height = static_cast<double>(logical.height) / PANGO_SCALE;
    // A line runs up to the next one's start, so break spaces and separators belong to the line
    // they end and no character is left out.
    if (!lines.empty()) lines.back().end = laid.start;
    lines.push_back(laid);
  }
  if (lines.empty()) lines.push_back({});
  lines.back().end = count;
  // A line separator at the end starts one more line, empty, which Pango leaves out.
  if (count > 0 && utf8.ends_with("\u2028") && lines.back().start < count) {
    // Lays out an empty text only for its height in the rest style. This resets the shared layout,
    // so it must follow the loop above; with a count of 0 the inner call cannot recurse again.
    const Line empty = Lay({}, {0}, {}, rest, width, 0).front();
    lines.push_back({count, count, empty.height});
  }
  return lines;
}

// The key must not be in the table yet, or order would gain a second node for it; Break calls this
// only after a failed lookup.
void LineBreaker::Impl::Keep(std::string key, const std::vector<Line>& lines) {
  // Without this test an oversized key would push out every other result and still break the
  // limit.
  if (key.size() > kKeptBytes) return;
  while (!order.empty() && (kept.size() >= kKeptResults || keptBytes + key.size() > kKeptBytes)) {
    keptBytes -= order.front().size();
    // The map entry goes first because its key is read from the list node that pop_front destroys.
    kept.erase(order.front());
    order.pop_front();
  }
  keptBytes += key.size();
  order.push_back(key);
  kept.emplace(std::move(key), Kept{lines, std::prev(order.end())});
}

LineBreaker::LineBreaker() : impl_(std::make_unique<Impl>()) {}

LineBreaker::~LineBreaker() = default;

bool LineBreaker::Ok() const { return impl_->layout != nullptr; }

std::vector<LineBreaker::Line> LineBreaker::Break(std::wstring_view text,
                                                  const std::vector<Span>& spans, const Style& rest,
                                                  double width, double indent) {
  if (!Ok()) return {};
  std::vector<int> starts;
  const std::string utf8 = ToUtf8(text, starts);
  std::string key = utf8;
  // The text holds no NUL after ToUtf8, so this byte marks its end without doubt.
  key += '\0';
  // Lay ignores width and indent when not wrapping, so all such calls share a key.
  AppendNumber(key, width > 0 ? width : 0);
  AppendNumber(key, width > 0 ? indent : 0);
  AppendStyle(key, rest);
  for (const Span& span : spans) {
    key += std::to_string(span.start) + ',' + std::to_string(span.end) + ',';
    AppendStyle(key, span.style);
  }
  if (const auto known = impl_->kept.find(key); known != impl_->kept.end()) {
    // The most recently used goes last.
    impl_->order.splice(impl_->order.end(), impl_->order, known->second.order);
    return known->second.lines;
  }
  std::vector<Line> lines = impl_->Lay(utf8, starts, spans, rest, width, indent);
  impl_->Keep(std::move(key), lines);
  return lines;
}

}  // namespace fw
