// The report page templates made over the document layer.
#include "vexslide/templates/ReportTemplates.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fw/core/Text.h"
#include "vexslide/ooxml/Application.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/ooxml/WordBookmarks.h"
#include "vexslide/ooxml/WordDocument.h"
#include "vexslide/ooxml/WordDrawingXml.h"
#include "vexslide/ooxml/WordParts.h"
#include "vexslide/ooxml/WordRange.h"
#include "vexslide/ooxml/WordShape.h"
#include "vexslide/ooxml/WordShapes.h"
#include "vexslide/ooxml/WordXmlScope.h"

namespace vex {

namespace {

using word::Range;

constexpr std::wstring_view kCardinalPrefix = L"CardinalFrameColor";
// Room between a placeholder box and the paragraph below it.
constexpr double kGapBelowBox = 12.0;
constexpr double kTwipsPerPoint = 20.0;

// The text area of the document's section, in points from the page's corner.
struct TextArea {
  double left = 0;
  double top = 0;
  double width = 0;
};

const ShapePlan& PlanShape(const ShippedPlan& plan, std::wstring_view file,
                           std::wstring_view shape) {
  for (const TemplatePlan& slide : plan.templates) {
    if (slide.fileName != file) continue;
    for (const ShapePlan& candidate : slide.shapes) {
      if (candidate.name == shape) return candidate;
    }
  }
  throw VexError(kErrNoSuchItem, L"The description has no shape " + std::wstring(shape) + L" in " +
                                     std::wstring(file) + L".");
}

// The placeholder's cardinal band colours as "Name=Value" lines, the photo report's reading of
// shape tags.
std::wstring CardinalColourLines(const ShapePlan& placeholder) {
  std::wstring lines;
  for (const auto& [name, value] : placeholder.tags) {
    if (name.size() < kCardinalPrefix.size() ||
        !fw::EqualsNoCase(std::wstring_view(name).substr(0, kCardinalPrefix.size()),
                          kCardinalPrefix)) {
      continue;
    }
    if (!lines.empty()) lines += L"\n";
    lines += name + L"=" + value;
  }
  return lines;
}

std::wstring Element(std::wstring_view name, std::wstring_view value) {
  return L"<" + std::wstring(name) + L">" + std::wstring(value) + L"</" + std::wstring(name) + L">";
}

// One band of the job: its side, colour token and size, the top band with the graphic and text.
std::wstring Band(std::wstring_view side, std::wstring_view size) {
  const bool top = side == L"Top";
  std::wstring band = L"<Frame>" + Element(L"Location", side);
  if (top) band += Element(L"GraphicFilepathIn", L"Frame_GraphicFilepathIn");
  if (side != L"Left" && side != L"Right") {
    band += Element(L"GraphicPosition", top ? L"Right" : L"None");
  }
  band += Element(L"BkgndColor", L"Frame_BkgndColor") + Element(L"LineMax", L"1") +
          Element(L"SizePct", size) + Element(L"SizePxlMin", L"0") + Element(L"SizePxlMax", L"0") +
          Element(L"TruncType", L"EllipseChar");
  if (top) band += Element(L"Text", L"Frame_Text");
  if (side == L"Top" || side == L"Bottom") {
    band += Element(L"MarginPct", top ? L"10" : L"0") + Element(L"TextColor", L"255,255,255") +
            Element(L"HorizOrientation", L"Center") + Element(L"VertOrientation", L"Center");
  }
  return band + L"</Frame>";
}

// The framing job a slide placeholder's text stands for. "Crop" and "Resize" pick the framer's
// built-in job on a slide; the report writers take a placeholder's text as the job itself, so
// the page spells that job out with the tokens the writers' settings replace (the top band's
// size set by the writer, the other bands at 1 %). Any other text is a job already.
std::wstring FramingJob(std::wstring_view text) {
  if (text != L"Crop" && text != L"Resize") return std::wstring(text);
  return L"<?xml version=\"1.0\" encoding=\"utf-8\"?><!-- Report page image job --><Pictrane>" +
         Element(L"ShowProgress", L"false") + Element(L"OpenExplorer", L"false") +
         L"<ImageList><Image>" + Element(L"ImageFilepathIn", L"Image_ImageFilepathIn") +
         Element(L"ImageFilepathOut", L"Image_ImageFilepathOut") +
         Element(L"FilepathUsesImageName", L"0") + Element(L"WriteMode", L"Overwrite") +
         Element(L"TargetWidth", L"Image_TargetWidth") +
         Element(L"TargetHeight", L"Image_TargetHeight") + Element(L"ScaleStrategy", text) +
         Element(L"ScaleDirection", L"Always") + Element(L"ScaleIncludesFrame", L"true") +
         Element(L"DPI", L"72") + Element(L"BkgndColor", L"0,0,0") + L"<Watermark />" +
         Band(L"Top", L"TopFrame_SizePct") + Band(L"Bottom", L"1") + Band(L"Left", L"1") +
         Band(L"Right", L"1") + L"</Image></ImageList></Pictrane>";
}

pugi::xml_node ChildW(pugi::xml_node parent, std::string_view local) {
  return word::ChildNs(parent, local, word::kNsW);
}

TextArea TextAreaOf(word::Document& document) {
  const pugi::xml_node section = ChildW(document.Internals().Body(), "sectPr");
  const pugi::xml_node size = ChildW(section, "pgSz");
  const pugi::xml_node margins = ChildW(section, "pgMar");
  const double pageWidth = static_cast<double>(ooxml::AttrInt(size, "w:w", 11906));
  const double left = static_cast<double>(ooxml::AttrInt(margins, "w:left", 1440));
  const double right = static_cast<double>(ooxml::AttrInt(margins, "w:right", 1440));
  const double top = static_cast<double>(ooxml::AttrInt(margins, "w:top", 1440));
  return {left / kTwipsPerPoint, top / kTwipsPerPoint, (pageWidth - left - right) / kTwipsPerPoint};
}

// A paragraph property element, inserted before the ones the schema orders after it (later).
pugi::xml_node ParagraphProperty(pugi::xml_node paragraph, std::string_view local,
                                 std::initializer_list<std::string_view> later) {
  pugi::xml_node properties = ChildW(paragraph, "pPr");
  if (!properties) properties = paragraph.prepend_child("w:pPr");
  if (pugi::xml_node existing = ChildW(properties, local)) return existing;
  return word::InsertBeforeNs(properties, "w:" + std::string(local), later, word::kNsW);
}

void SetStyle(pugi::xml_node paragraph, const char* styleId) {
  const pugi::xml_node style = ParagraphProperty(
      paragraph, "pStyle",
      {"keepNext", "keepLines", "pageBreakBefore", "spacing", "ind", "jc", "rPr", "sectPr"});
  ooxml::AttrOrAppend(style, "w:val").set_value(styleId);
}

void BreakPageBefore(pugi::xml_node paragraph) {
  ParagraphProperty(paragraph, "pageBreakBefore", {"spacing", "ind", "jc", "rPr", "sectPr"});
}

// The paragraph exactly as tall as the box it anchors, with room below it.
void HoldBox(pugi::xml_node paragraph, double boxHeight) {
  pugi::xml_node spacing = ParagraphProperty(paragraph, "spacing", {"ind", "jc", "rPr", "sectPr"});
  const long long line = std::llround((boxHeight + kGapBelowBox) * kTwipsPerPoint);
  ooxml::AttrOrAppend(spacing, "w:before").set_value("0");
  ooxml::AttrOrAppend(spacing, "w:after").set_value("0");
  ooxml::AttrOrAppend(spacing, "w:line").set_value(line);
  ooxml::AttrOrAppend(spacing, "w:lineRule").set_value("exact");
}

// The box's top at its anchor paragraph's top, so the paragraphs below clear it wherever the
// page puts the paragraph.
void AtParagraphTop(word::Shape& box) {
  for (pugi::xml_node child : box.AnchorElement().children()) {
    if (!ooxml::IsElement(child, "positionV", word::kNsWp)) continue;
    ooxml::AttrOrAppend(child, "relativeFrom").set_value("paragraph");
    for (pugi::xml_node offset : child.children()) {
      if (ooxml::IsElement(offset, "posOffset", word::kNsWp)) offset.text().set("0");
    }
  }
}

// The document's paragraphs after its text became these lines (CR separated).
std::vector<pugi::xml_node> Paragraphs(word::Document& document, std::wstring_view lines) {
  document.Content().SetText(lines);
  std::vector<pugi::xml_node> paragraphs;
  for (pugi::xml_node child : document.Internals().Body().children()) {
    if (ooxml::IsElement(child, "p", word::kNsW)) paragraphs.push_back(child);
  }
  const auto expected = static_cast<std::size_t>(std::count(lines.begin(), lines.end(), L'\r') + 1);
  if (paragraphs.size() != expected) {
    throw VexError(kErrBadArgument, L"The blank document did not take the page's paragraphs.");
  }
  return paragraphs;
}

Range ParagraphRange(word::Document& document, pugi::xml_node paragraph) {
  Range::Spot spot;
  spot.kind = Range::Kind::kParagraph;
  spot.node = paragraph;
  return Range(document, spot);
}

// A placeholder box across the text width, anchored at the top of the paragraph, named and
// holding the framing text.
word::Shape& AddPlaceholder(word::Document& document, pugi::xml_node paragraph,
                            const TextArea& area, double height, std::wstring_view name,
                            std::wstring_view text) {
  word::Shape& box = document.GetShapes().AddTextbox(
      1, static_cast<float>(area.left), static_cast<float>(area.top),
      static_cast<float>(area.width), static_cast<float>(height),
      ParagraphRange(document, paragraph));
  box.SetName(name);
  box.TextFrame().TextRange().SetText(text);
  AtParagraphTop(box);
  HoldBox(paragraph, height);
  return box;
}

// Title, the photo's box (4 : 3) and the narrative.
void MakePhotoPage(Application& app, const ShapePlan& placeholder, const std::wstring& path) {
  const std::unique_ptr<word::Document> document = word::Document::CreateBlank(app);
  const std::vector<pugi::xml_node> paragraphs = Paragraphs(*document, L"Photo\r\rNarrative");
  const TextArea area = TextAreaOf(*document);
  word::Bookmarks& bookmarks = document->GetBookmarks();

  SetStyle(paragraphs[0], "Heading1");
  bookmarks.Add(L"PhotoTitle", ParagraphRange(*document, paragraphs[0]));
  word::Shape& box = AddPlaceholder(*document, paragraphs[1], area, area.width * 3.0 / 4.0,
                                    L"Photo", FramingJob(placeholder.text));
  box.SetAlternativeText(CardinalColourLines(placeholder));
  bookmarks.Add(L"Photo", ParagraphRange(*document, paragraphs[1]));
  bookmarks.Add(L"PhotoNarrative", ParagraphRange(*document, paragraphs[2]));
  document->SaveAs(path);
}

// A page of its own: the title marked as the single page, and the diagram's box in the slide
// placeholder's proportions.
void MakeDrawingPage(Application& app, const ShapePlan& placeholder, const std::wstring& path) {
  const std::unique_ptr<word::Document> document = word::Document::CreateBlank(app);
  const std::vector<pugi::xml_node> paragraphs = Paragraphs(*document, L"Scene diagram\r");
  const TextArea area = TextAreaOf(*document);

  SetStyle(paragraphs[0], "Heading1");
  BreakPageBefore(paragraphs[0]);
  document->GetBookmarks().Add(L"SinglePage", ParagraphRange(*document, paragraphs[0]));
  const double height = area.width * placeholder.height / placeholder.width;
  AddPlaceholder(*document, paragraphs[1], area, height, ReportTemplates::kDrawingView,
                 FramingJob(placeholder.text));
  document->SaveAs(path);
}

}  // namespace

void ReportTemplates::MakeAll(const ShippedPlan& plan, std::wstring_view folder) {
  const ShapePlan& photo = PlanShape(plan, kPhotoSlide, kPhotoSlideShape);
  const ShapePlan& drawing = PlanShape(plan, kDrawingSlide, kDrawingView);
  const std::unique_ptr<Application> app = Application::Create();
  const std::wstring base = std::wstring(folder) + L"\\";
  MakePhotoPage(*app, photo, base + std::wstring(kPhotoFile));
  MakeDrawingPage(*app, drawing, base + std::wstring(kDrawingFile));
}

}  // namespace vex
