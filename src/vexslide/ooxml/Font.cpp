// The font of a text frame's text: a shape's or a table cell's.
#include "vexslide/ooxml/Font.h"

#include <string>

#include "foundation/FreeSub.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/FillXml.h"
#include "vexslide/ooxml/TextRuns.h"
#include "vexslide/ooxml/TextStyle.h"
#include "vexslide/ooxml/VexError.h"

namespace vex {

// Applies font changes by gathering the run property elements of the range and writing the same
// value to each. The setters go through AllRunProps, which makes the body and missing properties
// as needed, so they check their argument before calling it. The getters work on the existing
// body: Bold, Size and Name pass the properties PropsFor finds to ResolveRunFont, while Color
// reads the fill directly.
std::vector<pugi::xml_node> Font::AllRunProps() const {
  pugi::xml_node body = range_.Host().MakeBody();
  std::vector<pugi::xml_node> props;
  if (!range_.Whole()) {
    const int start = range_.Start();
    // The end offset is start plus length: start 3 and length 4 give 3 and 7.
    for (pugi::xml_node part : ooxml::TextRuns(body).Isolate(start, start + range_.Length())) {
      const std::string_view name = part.name();
      if (name == "a:r" || name == "a:br" || name == "a:fld") {
        // Prepended when missing, because the schema wants a:rPr ahead of a run's text.
        props.push_back(ooxml::ChildOrPrepend(part, "a:rPr"));
      }
    }
    return props;
  }
  for (pugi::xml_node paragraph : body.children("a:p")) {
    bool hasRun = false;
    for (pugi::xml_node part : paragraph.children()) {
      if (part.type() != pugi::node_element) continue;
      const std::string_view name = part.name();
      if (name == "a:r" || name == "a:br" || name == "a:fld") {
        props.push_back(ooxml::ChildOrPrepend(part, "a:rPr"));
        hasRun = true;
      } else if (name == "a:endParaRPr") {
        props.push_back(part);
      }
    }
    // An empty paragraph has no run to carry the formatting, so it gets end properties; a
    // paragraph with runs only has existing ones updated.
    if (!hasRun && !paragraph.child("a:endParaRPr")) {
      props.push_back(paragraph.append_child("a:endParaRPr"));
    }
  }
  return props;
}

pugi::xml_node Font::FirstRunProps() const {
  const int start = range_.Start();
  // Uses Body, not MakeBody, since a read must not add elements.
  return ooxml::TextRuns(range_.Host().Body()).PropsFor(start, start + range_.Length()).props;
}

ooxml::RunFont Font::Resolved() const {
  const int start = range_.Start();
  const ooxml::TextRuns::Props first =
      ooxml::TextRuns(range_.Host().Body()).PropsFor(start, start + range_.Length());
  return ooxml::ResolveRunFont(range_.Host(), first.paragraph, first.props);
}

ColorFormat Font::Color() {
  // The closures hold a copy of this Font, so the ColorFormat stays usable after the Font it came
  // from is gone.
  Font self = *this;
  return ColorFormat([self] { return ooxml::FillRgb(self.FirstRunProps()); },
                     [self](std::int32_t rgb) {
                       for (pugi::xml_node props : self.AllRunProps()) {
                         ooxml::SetFillRgb(props, rgb, ooxml::kAfterRunFill);
                       }
                     });
}

bool Font::Bold() const { return Resolved().bold; }

void Font::SetBold(bool bold) {
  for (pugi::xml_node props : AllRunProps()) {
    pugi::xml_attribute b = ooxml::AttrOrAppend(props, "b");
    // An explicit "0" is written instead of dropping the attribute, so that bold inherited from a
    // style is overridden.
    b = bold ? "1" : "0";
  }
}

float Font::Size() const { return static_cast<float>(Resolved().size); }

void Font::SetSize(float points) {
  // The negated range test also refuses NaN before the conversion to an integer.
  if (!(points >= 1.0F && points <= 4000.0F)) {
    throw VexError(kErrBadArgument, L"A font size must lie between 1 and 4000 points.");
  }
  // The sz attribute holds hundredths of a point: 10.5 points become 1050.
  const int hundredths = RoundHalfToEven(static_cast<double>(points) * 100.0);
  for (pugi::xml_node props : AllRunProps()) {
    pugi::xml_attribute sz = ooxml::AttrOrAppend(props, "sz");
    sz = hundredths;
  }
}

std::wstring Font::Name() const { return Resolved().face; }

void Font::SetName(std::wstring_view face) {
  if (face.empty()) throw VexError(kErrBadArgument, L"A font needs a name.");
  for (pugi::xml_node props : AllRunProps()) {
    // The listed siblings must follow a:latin in the schema, so a new one is inserted ahead of
    // them.
    pugi::xml_node latin = ooxml::ChildOrInsertBefore(
        props, "a:latin",
        {"a:ea", "a:cs", "a:sym", "a:hlinkClick", "a:hlinkMouseOver", "a:rtl", "a:extLst"});
    // Panose, pitch and character set describe the face replaced.
    latin.remove_attributes();
    ooxml::SetAttrText(latin.append_attribute("typeface"), face);
  }
}

}  // namespace vex
