// The text node's metric paths for the shape-metrics report.
#include <array>

#include "model/style/StyleText.h"
#include "plotvane/ColorText.h"
#include "plotvane/StyleWriters.h"
#include "plotvane/TextWriter.h"

namespace plotvane {

namespace {

// Turns a text style into path strings appended to the caller's list, which is neither cleared nor
// checked for duplicates. Font, colours and alignments count only when their include bit is set,
// while the text itself is tested directly.
constexpr int kBoldWeight = 700;

}  // namespace

void ksTextWriter::CollectMetrics(const ksText& style, std::vector<std::wstring>& keys) {
  const std::uint8_t set = style.IncludeBits;
  if ((set & ksText::kIncludeFont) != 0) {
    // An exact match, as in WriteSvgLines: a weight of 600 or 900 adds no bold key.
    if (style.Font.weight == kBoldWeight) keys.emplace_back(L"/*/text/attribute/bold");
    if (style.Font.italic != 0) keys.emplace_back(L"/*/text/attribute/italic");
    if (style.Font.underline != 0) keys.emplace_back(L"/*/text/attribute/underline");
    const std::wstring face = MetricKeyName(style.Font.faceName);
    // An empty name would leave a path ending in a slash.
    if (!face.empty()) keys.push_back(L"/*/text/fontface/" + face);
  }
  if ((set & ksText::kIncludeTextColor) != 0 && style.TextColor.IsColor()) {
    keys.push_back(L"/*/text/color/" +
                   MetricKeyName(viColorWriter::Qry_ColorName(style.TextColor)));
  }
  if ((set & ksText::kIncludeBkColor) != 0 && style.BkColor.IsColor()) {
    keys.push_back(L"/*/text/bgcolor/" +
                   MetricKeyName(viColorWriter::Qry_ColorName(style.BkColor)));
  }
  // Indexed by the alignment value, so the order matters: AlignHorz 1 gives "center". The size
  // checks below keep larger values from reading past the tables.
  static constexpr std::array<const wchar_t*, 3> kHorz = {L"left", L"center", L"right"};
  static constexpr std::array<const wchar_t*, 3> kVert = {L"top", L"center", L"bottom"};
  if ((set & ksText::kIncludeAlignHorz) != 0 && style.AlignHorz < kHorz.size()) {
    keys.push_back(std::wstring(L"/*/text/align/horz/") + kHorz[style.AlignHorz]);
  }
  if ((set & ksText::kIncludeAlignVert) != 0 && style.AlignVert < kVert.size()) {
    keys.push_back(std::wstring(L"/*/text/align/vert/") + kVert[style.AlignVert]);
  }
  if (style.TheText.find(L'\n') != std::wstring::npos) keys.emplace_back(L"/*/text/multiline");
  // Tests the untrimmed text, so a single space counts as content.
  if (!style.TheText.empty()) keys.emplace_back(L"/*/text/content");
}

}  // namespace plotvane
