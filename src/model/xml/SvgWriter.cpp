// The writer's element steps, the number and colour texts, and the style and label writers.
#include "model/xml/SvgWriter.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

#include "fw/core/CNumber.h"
#include "fw/core/XmlDocument.h"
#include "model/shape/Shape.h"
#include "model/style/Style.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

}  // namespace

// The flag is tested first, so the document is not touched while writing is off. The result is
// then false, as it is when the document refuses the element.
bool SvgWriter::Add(std::wstring_view name) { return write_ && document_.AddElem(name); }

void SvgWriter::Attrib(std::wstring_view name, std::wstring_view value) {
  if (write_) document_.SetAttrib(name, value);
}

void SvgWriter::Attrib(std::wstring_view name, std::int32_t value) {
  if (write_) document_.SetAttrib(name, std::to_wstring(value));
}

bool SvgWriter::Into() { return write_ && document_.IntoElem(); }

bool SvgWriter::OutOf() { return write_ && document_.OutOfElem(); }

std::wstring SvgDegrees(double radians) {
  const double degrees = radians / kRadiansPerDegree;
  // Only an exact 360 is folded to 0. Other full turns stay as they are: -360 is written as
  // "-360.000000".
  return fw::FormatFixed(degrees == 360.0 ? 0.0 : degrees, 6);
}

std::wstring SvgColorText(const viColor& color) {
  if (color.Color == viColor::kNone) return L"none";
  if (color.Color == viColor::kUnset) return {};
  // Red is the low byte and blue the third, so the value 0x000000FF gives "#FF0000". The buffer
  // holds exactly the "#", six digits and the terminator.
  const auto rgb = static_cast<std::uint32_t>(color.GetEffectiveRGB());
  wchar_t text[8];
  std::swprintf(text, std::size(text), L"#%02X%02X%02X", rgb & 0xFFu, (rgb >> 8) & 0xFFu,
                (rgb >> 16) & 0xFFu);
  return text;
}

std::wstring SvgPointText(const SPoint& point) {
  return std::to_wstring(point.x) + L"," + std::to_wstring(point.y);
}

void SvgWriteStyle(SvgWriter& writer, const kShape& shape) {
  if (!writer.Writes()) return;
  const kStyle& style = shape.GetStyle();
  const bool explicitWeight = (style.IncludeBits & kStyle::kIncludeLineWeight) != 0;
  viColor line;
  // The weight is written only when the style sets it explicitly. It accompanies a real line
  // colour, or stands alone when the query finds no colour; with a colour of none or unset it is
  // left out.
  if (style.Qry_LineColor(line)) {
    if (line.Color == viColor::kNone) {
      writer.Attrib(L"stroke", L"none");
    } else if (line.Color != viColor::kUnset) {
      writer.Attrib(L"stroke", SvgColorText(line));
      if (explicitWeight) writer.Attrib(L"stroke-width", style.LineWeightLu);
    }
  } else if (explicitWeight) {
    writer.Attrib(L"stroke-width", style.LineWeightLu);
  }
  viColor fill;
  if (style.Qry_FillColor(fill)) {
    const std::wstring text = SvgColorText(fill);
    // An unset colour comes back as empty text, and the attribute is then omitted instead of being
    // written empty.
    if (!text.empty()) writer.Attrib(L"fill", text);
  }
}

void SvgWriteText(SvgWriter& writer, const kShape& shape) {
  if (!writer.Writes() || shape.Qry_Text().empty()) return;
  const ksText* text = shape.GetStyle().Qry_Text();
  if (text == nullptr || text->LayoutCache == nullptr || text->LayoutCache->lines.empty()) return;
  const ksText::TextLayoutCache& layout = *text->LayoutCache;
  // Starting from a real corner instead of 0 keeps labels that lie wholly on one side of the
  // origin correct.
  std::int32_t left = layout.corners[0].x;
  std::int32_t top = layout.corners[0].y;
  for (const SPoint& corner : layout.corners) {
    left = std::min(left, corner.x);
    // The largest y is taken as the top because y grows upwards in the model's layout.
    top = std::max(top, corner.y);
  }
  writer.Add(L"text");
  // SetData goes straight to the document, past the write flag, which is why the flag is tested at
  // the start. It must follow Add, which makes the new element current.
  writer.Document().SetData(layout.lines.front());
  writer.Attrib(L"transform", L"scale(1, -1)");
  writer.Attrib(L"x", left);
  // The transform negates y, so the attribute holds the negated position. With top 500 and font
  // height 100 it is -400, which the transform turns into 400, one font height below the top.
  writer.Attrib(L"y", layout.fontHeight - top);
  writer.Attrib(L"font-family", L"Verdana");
  writer.Attrib(L"font-size", layout.fontHeight);
  writer.Attrib(L"fill", L"black");
}
