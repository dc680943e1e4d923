// Parsing the description of the shipped templates.
#include "vexslide/templates/TemplateDescription.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <string>

#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "vexslide/ooxml/ParagraphFormat.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/templates/BandGraphic.h"

namespace vex {

namespace {

// Turns the description's text into a ShippedPlan, one line at a time. Parse cuts the text at line
// feeds and feeds Parser::Take, which has Cut separate fields from text, then picks a builder by
// the first field. Shapes join the latest template and shape tags the latest shape, so the order
// of lines carries meaning. Fields and texts are views into the caller's buffer; what enters the
// plan is converted or copied first. The first fault leaves by exception, so no partial plan is
// returned.
struct Line {
  int number = 0;
  std::vector<std::string_view> fields;
  std::optional<std::string_view> text;  // after " : "
};

[[noreturn]] void Fault(int line, const std::string& what) {
  throw VexError(kErrBadArgument, L"Template description, line " + std::to_wstring(line) + L": " +
                                      fw::Utf8ToWide(what) + L".");
}

// Drops a carriage return too, since Parse cuts at the line feed alone. Text of nothing but blanks
// gives an empty view.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Keeps empty parts: "a||b" cut at '|' gives "a", "" and "b", and an empty text gives one empty
// part. For the last part the count passed to substr is far too large, and substr clamps it to the
// end.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    parts.push_back(Trim(text.substr(start, at - start)));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// Runs of blanks leave empty parts in Split, which are dropped here. A tab between two words does
// not part them.
std::vector<std::string_view> Fields(std::string_view text) {
  std::vector<std::string_view> fields;
  for (std::string_view field : Split(text, ' ')) {
    if (!field.empty()) fields.push_back(field);
  }
  return fields;
}

Line Cut(std::string_view raw, int number) {
  Line line;
  line.number = number;
  std::string_view head = raw;
  // " : " opens the text; a line may also end with " :" and an empty text.
  for (std::size_t at = raw.find(" :"); at != std::string_view::npos; at = raw.find(" :", at + 1)) {
    // The first match wins, so " : A : B" yields the text "A : B", while " :b" opens nothing. The
    // size test must come first, as it guards the read of raw[at + 2]. The text is set even when
    // empty, which keeps "empty text" distinct from "no text".
    if (at + 2 == raw.size() || raw[at + 2] == ' ') {
      head = raw.substr(0, at);
      line.text = at + 2 < raw.size() ? raw.substr(at + 3) : std::string_view();
      break;
    }
  }
  line.fields = Fields(head);
  return line;
}

std::wstring Wide(std::string_view text, int line) {
  const std::optional<std::wstring> wide = fw::Utf8ToWideStrict(text);
  if (!wide) Fault(line, "the text is not UTF-8");
  return *wide;
}

float Number(std::string_view field, int line, const char* what) {
  double value = 0;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  // The whole field must be consumed, so "12pt" is refused at the 'p'. from_chars also accepts
  // "inf" and "nan"; NaN would pass both range comparisons, hence the isfinite test.
  if (ec != std::errc() || end != field.data() + field.size() || !std::isfinite(value) ||
      value < 0 || value > 100000) {
    Fault(line, std::string(what) + " '" + std::string(field) + "' is no number of points");
  }
  return static_cast<float>(value);
}

// Tests the value after narrowing to float: "1e-60" passes Number but becomes 0 here and is
// refused.
float Positive(std::string_view field, int line, const char* what) {
  const float value = Number(field, line, what);
  if (value <= 0) Fault(line, std::string(what) + " must be more than 0");
  return value;
}

// Must run before a builder reads fields by index. The keyword counts as field 0.
void NeedFields(const Line& line, std::size_t least, const char* form) {
  if (line.fields.size() < least) Fault(line.number, std::string("expected ") + form);
}

void Box(ShapePlan& shape, const Line& line) {
  shape.left = Number(line.fields[2], line.number, "the left edge");
  shape.top = Number(line.fields[3], line.number, "the top edge");
  shape.width = Positive(line.fields[4], line.number, "the width");
  shape.height = Positive(line.fields[5], line.number, "the height");
}

// Options may come in any order; of several alignments the last one wins.
void TextOptions(ShapePlan& shape, const Line& line, std::size_t from) {
  for (std::size_t i = from; i < line.fields.size(); ++i) {
    const std::string_view option = line.fields[i];
    if (option == "left") {
      shape.alignment = kAlignLeft;
    } else if (option == "center") {
      shape.alignment = kAlignCenter;
    } else if (option == "right") {
      shape.alignment = kAlignRight;
    } else if (option == "justify") {
      shape.alignment = kAlignJustify;
    } else if (option == "bold") {
      shape.bold = true;
    } else if (option == "fixed") {
      shape.fixedSize = true;
    } else {
      Fault(line.number, "unknown option '" + std::string(option) + "'");
    }
  }
}

ShapePlan TextShape(const Line& line) {
  NeedFields(line, 7, "text NAME LEFT TOP WIDTH HEIGHT SIZE [options] [: TEXT]");
  ShapePlan shape;
  shape.kind = ShapePlan::Kind::kText;
  Box(shape, line);
  shape.fontSize = Positive(line.fields[6], line.number, "the font size");
  TextOptions(shape, line, 7);
  return shape;
}

ShapePlan RectangleShape(const Line& line) {
  NeedFields(line, 6, "rectangle NAME LEFT TOP WIDTH HEIGHT [SIZE [options]] [: TEXT]");
  ShapePlan shape;
  shape.kind = ShapePlan::Kind::kRectangle;
  Box(shape, line);
  // Without a size, fontSize stays 0 and SetText leaves the size alone. Options need a size before
  // them, because field 6 is always read as a number.
  if (line.fields.size() > 6) {
    shape.fontSize = Positive(line.fields[6], line.number, "the font size");
    TextOptions(shape, line, 7);
  }
  return shape;
}

ShapePlan TableShape(const Line& line) {
  NeedFields(line, 7, "table NAME LEFT TOP SIZE ROW-HEIGHT WIDTH,... : HEADER | ...");
  // The widths form a single field, so "100, 150" with a blank lands here as an extra field.
  if (line.fields.size() > 7) Fault(line.number, "a table takes no options");
  ShapePlan shape;
  shape.kind = ShapePlan::Kind::kTable;
  shape.left = Number(line.fields[2], line.number, "the left edge");
  shape.top = Number(line.fields[3], line.number, "the top edge");
  shape.fontSize = Positive(line.fields[4], line.number, "the font size");
  shape.rowHeight = Positive(line.fields[5], line.number, "the row height");
  // The table's width is the sum of its columns: "100,150,50" gives 300. An empty part, as in
  // "100,,50", is a fault in Number.
  for (std::string_view width : Split(line.fields[6], ',')) {
    shape.columns.push_back(Positive(width, line.number, "a column width"));
    shape.width += shape.columns.back();
  }
  // Header row plus one empty row: a row height of 20 gives 40.
  shape.height = 2 * shape.rowHeight;
  if (!line.text) Fault(line.number, "a table needs its header texts after \" : \"");
  for (std::string_view cell : Split(*line.text, '|')) {
    shape.header.push_back(Wide(cell, line.number));
  }
  // StyleRow indexes the header by cell without a check of its own, so the counts must agree here.
  // Empty header texts are allowed and count.
  if (shape.header.size() != shape.columns.size()) {
    Fault(line.number, std::to_string(shape.columns.size()) + " columns but " +
                           std::to_string(shape.header.size()) + " header texts");
  }
  return shape;
}

std::pair<std::wstring, std::wstring> Tag(const Line& line, std::string_view raw) {
  NeedFields(line, 3, "a tag name and its value");
  if (line.text) Fault(line.number, "a tag takes no \" : \" text");
  // The value is the rest of the line after the name, blanks inside kept.
  const std::string_view name = line.fields[1];
  // The name is a view into raw, so pointer subtraction gives its end; raw must be the same buffer
  // that Cut was given. For "tag Role  a  b" the end is 8, and the trimmed rest is "a  b" with
  // both inner blanks.
  const auto end = static_cast<std::size_t>(name.data() + name.size() - raw.data());
  return {Wide(name, line.number), Wide(Trim(raw.substr(end)), line.number)};
}

// The name needs something before the extension, whose case must match. Separators and colons are
// refused, so the file lands directly in the target folder.
bool PlainFileName(std::string_view name, std::string_view extension) {
  return name.size() > extension.size() && name.ends_with(extension) && name.front() != '.' &&
         name.find_first_of("/\\:") == std::string_view::npos;
}

int PixelSize(std::string_view field, int line) {
  int value = 0;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  // A number too large for int sets ec, and "64.5" stops at the point; both are refused. The
  // limits themselves are allowed.
  if (ec != std::errc() || end != field.data() + field.size() || value < BandGraphic::kMinSize ||
      value > BandGraphic::kMaxSize) {
    Fault(line, "the size '" + std::string(field) + "' is no number of pixels from " +
                    std::to_string(BandGraphic::kMinSize) + " to " +
                    std::to_string(BandGraphic::kMaxSize));
  }
  return value;
}

// A fault when a file of the same name (case ignored) is described already.
template <typename Plan>
void RefuseTwice(const std::vector<Plan>& described, const std::wstring& fileName, const Line& line,
                 const char* what) {
  // Names that differ only in case would be one file where the file system ignores case.
  for (const Plan& other : described) {
    if (fw::EqualsNoCase(other.fileName, fileName)) {
      Fault(line.number,
            std::string("the ") + what + " " + std::string(line.fields[1]) + " is described twice");
    }
  }
}

// Holds the plan as it grows. Take must get the lines in order, then Done is called once, as it
// moves the plan out.
class Parser {
 public:
  void Take(std::string_view raw, int number) {
    const Line line = Cut(raw, number);
    if (line.fields.empty() || line.fields[0].starts_with('#')) return;
    const std::string_view keyword = line.fields[0];
    if (keyword == "template") return Template(line);
    if (keyword == "graphic") return Graphic(line);
    // Also guards the back() below, which needs a template to exist.
    if (plan_.templates.empty())
      Fault(number, "'" + std::string(keyword) + "' before any template");
    TemplatePlan& current = plan_.templates.back();
    if (keyword == "slide-tag") return current.slideTags.push_back(Tag(line, raw));
    if (keyword == "tag") {
      // Looks at the current template's shapes only, so a tag straight after a template line is a
      // fault and never reaches the previous template's last shape.
      if (current.shapes.empty()) Fault(number, "a shape tag before any shape");
      return current.shapes.back().tags.push_back(Tag(line, raw));
    }
    ShapePlan shape;
    if (keyword == "text") {
      shape = TextShape(line);
    } else if (keyword == "rectangle") {
      shape = RectangleShape(line);
    } else if (keyword == "table") {
      shape = TableShape(line);
    } else {
      Fault(number, "unknown keyword '" + std::string(keyword) + "'");
    }
    // Each builder has checked its field count by now, so field 1 exists.
    shape.name = Wide(line.fields[1], number);
    // A table's text has already become its header cells.
    if (shape.kind != ShapePlan::Kind::kTable && line.text) shape.text = Wide(*line.text, number);
    shape.line = number;
    current.shapes.push_back(std::move(shape));
  }

  // Graphics alone do not make a valid description.
  ShippedPlan Done() && {
    if (plan_.templates.empty()) {
      throw VexError(kErrBadArgument, L"Template description: no template is described.");
    }
    // plan_ is a member, so without the move it would be copied.
    return std::move(plan_);
  }

 private:
  void Template(const Line& line) {
    if (line.fields.size() != 2 || line.text) Fault(line.number, "expected template FILE.pptx");
    if (!PlainFileName(line.fields[1], ".pptx")) {
      Fault(line.number, "'" + std::string(line.fields[1]) + "' is no plain .pptx file name");
    }
    TemplatePlan plan;
    plan.fileName = Wide(line.fields[1], line.number);
    RefuseTwice(plan_.templates, plan.fileName, line, "template");
    plan_.templates.push_back(std::move(plan));
  }

  // Leaves the current template as it is: a graphic line may precede every template or stand
  // between a template's shapes.
  void Graphic(const Line& line) {
    if (line.fields.size() != 3 || line.text) Fault(line.number, "expected graphic FILE.png SIZE");
    if (!PlainFileName(line.fields[1], ".png")) {
      Fault(line.number, "'" + std::string(line.fields[1]) + "' is no plain .png file name");
    }
    GraphicPlan graphic;
    graphic.fileName = Wide(line.fields[1], line.number);
    graphic.size = PixelSize(line.fields[2], line.number);
    graphic.line = line.number;
    RefuseTwice(plan_.graphics, graphic.fileName, line, "graphic");
    plan_.graphics.push_back(std::move(graphic));
  }

  ShippedPlan plan_;
};

}  // namespace

ShippedPlan TemplateDescription::Parse(std::string_view text) {
  Parser parser;
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    // Blank and comment lines are counted too, so a fault's number matches the line in the file. A
    // last line without a line feed is still taken.
    parser.Take(text.substr(start, end - start), ++number);
    start = end + 1;
  }
  return std::move(parser).Done();
}

ShippedPlan TemplateDescription::Read(std::wstring_view path) {
  std::ifstream in(fw::ToPosixPath(path), std::ios::binary);
  if (!in) {
    throw VexError(kErrFileNotFound,
                   L"The template description " + std::wstring(path) + L" cannot be read.", errno);
  }
  // One byte beyond the limit is enough to tell a file of exactly kMaxBytes, which passes, from a
  // larger one, without reading the rest.
  std::string text(kMaxBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A shorter file ends the read early; gcount gives the bytes that really arrived.
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMaxBytes) {
    throw VexError(kErrBadArgument, L"The template description " + std::wstring(path) +
                                        L" is larger than " + std::to_wstring(kMaxBytes) +
                                        L" bytes.");
  }
  return Parse(text);
}

}  // namespace vex
