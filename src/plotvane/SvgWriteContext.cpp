// SvgWriteContext: elements with role and agent, geometry and typed attributes, the per-element
// "metadata" child, template and source metadata.
#include "plotvane/SvgWriteContext.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <optional>
#include <string>

#include "foundation/FreeSub.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/drawing/Drawing.h"
#include "model/scale/Scale.h"
#include "model/shape/Shape.h"
#include "plotvane/Number.h"

namespace plotvane {
namespace {

// Names the child element only; the "metadata" texts given to SavePos and RestorePos are position
// labels, not this tag.
constexpr std::wstring_view kMetadata = L"metadata";

// Puts the type letter in front, so L's' with "source" gives "ssource". SetMetadataAttribute and
// RemoveMetadataAttribute do not call this, so their callers must pass the name with its letter.
std::wstring Prefixed(wchar_t type, std::wstring_view name) {
  std::wstring full(1, type);
  full += name;
  return full;
}

struct GeometryAttributes {
  std::wstring_view element;
  // Rows with fewer than six names leave the remaining slots as empty views.
  std::array<std::wstring_view, 6> attributes;
};

// One row per element name, because FormatGeometryAttribute stops at the first row that matches; a
// second row for the same element would not be reached.
constexpr GeometryAttributes kGeometry[] = {
    {L"circle", {L"cx", L"cy", L"r"}},
    {L"ellipse", {L"cx", L"cy", L"rx", L"ry"}},
    {L"image", {L"x", L"y", L"width", L"height"}},
    {L"line", {L"x1", L"y1", L"x2", L"y2"}},
    {L"rect", {L"x", L"y", L"width", L"height", L"rx", L"ry"}},
    {L"text", {L"x", L"y"}},
};

// Symbol sources whose file name maps to a source name; exact, case-sensitive.
struct SourceName {
  std::wstring_view source;
  std::wstring_view name;
};
constexpr SourceName kSourceNames[] = {{L"Railroad Tracks", L"Railroad_Tracks"}};

constexpr std::uint16_t kPropFileName = 9;
constexpr std::uint16_t kPropSource = 32;

// The file name takes precedence: the Source property is read only when the file name is empty. An
// empty result means that there is no source to write.
std::wstring SourceNameOf(const kShape& shape) {
  const std::wstring fileName = shape.Qry_Property(kPropFileName);
  if (!fileName.empty()) {
    // The last dot counts, so "sign.v2.svg" gives "sign.v2". A name without a dot ends the search
    // here and does not fall back to the Source property.
    const std::size_t dot = fileName.rfind(L'.');
    if (dot == std::wstring::npos) return {};
    return fw::Trim(std::wstring_view(fileName).substr(0, dot));
  }
  const std::wstring source = shape.Qry_Property(kPropSource);
  if (source.empty()) return {};
  // Keeps the part after the last backslash, or the whole text without one: "Symbols\Railroad
  // Tracks" becomes "Railroad Tracks", which the table turns into "Railroad_Tracks". A source not
  // in the table gives an empty name.
  const std::size_t slash = source.rfind(L'\\');
  const std::wstring last =
      fw::Trim(slash == std::wstring::npos ? std::wstring_view(source)
                                           : std::wstring_view(source).substr(slash + 1));
  for (const SourceName& entry : kSourceNames) {
    if (entry.source == last) return std::wstring(entry.name);
  }
  return {};
}

// Makes the current element's "metadata" child the child position, creating it when missing:
// for a "text" element before all its content, else before its first child element.
// False without a current element.
bool FindOrInsertMetadata(fw::XmlDocument& markup, bool beforeAllContent, bool& created) {
  // Cleared before any return, so the caller can tell a child that was found from one that was
  // inserted and leave the attributes of an existing child alone.
  created = false;
  if (markup.GetTagName().empty()) return false;
  markup.ResetChildPos();
  if (markup.FindChildElem(kMetadata)) return true;
  markup.ResetChildPos();
  // The insert depends on the child position. A "text" element keeps none, since characters may
  // stand before its first child element; other elements move to their first child, and go back to
  // no position when they have none.
  if (!beforeAllContent && !markup.FindChildElem()) markup.ResetChildPos();
  created = markup.InsertChildElem(kMetadata);
  return created;
}

}  // namespace

// Keeps pointers, so the options are looked up again at each query and a later change to the map
// takes effect.
SvgWriteContext::SvgWriteContext(fw::XmlDocument& markup, const SvgOptions& options)
    : markup_(&markup), options_(&options) {}

bool SvgWriteContext::OptionIsTrue(std::wstring_view name) const {
  const auto it = options_->find(std::wstring(name));
  return it != options_->end() && fw::EqualsNoCase(it->second, L"true");
}

void SvgWriteContext::SetPathData(std::wstring path) {
  markup_->SetAttrib(L"d", fw::TrimRight(path));
}

// With stroke opacity 0 the line is not visible but stays in the document; under SVG's default
// pointer rules such a stroke can still be hit, which a stroke of "none" cannot.
void SvgWriteContext::SetSelectionLineStyle() {
  markup_->SetAttrib(L"stroke-opacity", 0);
  markup_->SetAttrib(L"stroke-dasharray", L"none");
  markup_->SetAttrib(L"class", L"trv-selection-line");
  markup_->SetAttrib(L"stroke-linecap", L"butt");
}

double SvgWriteContext::GetMinStrokeWidth() const {
  return OptionIsTrue(L"ensureMinStrokeWidth") ? 0.5 : 0.1;
}

std::int32_t SvgWriteContext::MinStrokeWidthLu(const kDrawing* drawing) const {
  if (drawing == nullptr) return 0;
  const kScale& scale = drawing->Qry_Scale();
  // Real units per inch.
  const double factor =
      scale.realUnit == kScale::kRealInch
          ? 1.0
          : kScale::MetresPerUnit(kScale::kRealInch) / kScale::MetresPerUnit(scale.realUnit);
  // With real units in inches and divisor 100 the result is 100 x 1 x 0.1 = 10, or 50 with the
  // option on. With a real unit of one metre and divisor 1000 it is 1000 x 0.0254 x 0.1 = 2.54,
  // rounded to 3.
  return RoundToInt(scale.divisor * factor * GetMinStrokeWidth());
}

// ---- Metadata ----

void SvgWriteContext::SetMetadataAttribute(std::wstring_view name, std::wstring_view text) {
  fw::XmlDocument& markup = *markup_;
  // Saved before the child position moves and restored at the end on both branches, so the
  // caller's position survives even when there is no current element.
  markup.SavePos(L"metadata");
  bool created = false;
  if (FindOrInsertMetadata(markup, markup.IsTagName(L"text"), created)) {
    // Written on creation only, and before the named attribute: an existing version is kept, and a
    // call that sets "nversion" itself replaces the 0.
    if (created) markup.SetChildAttrib(L"nversion", L"0");
    // The document escapes the value once when it is written; a line feed comes out as
    // "&#10;".
    std::wstring value(text);
    // A line end of "\r\n" shrinks to "\n", so "a\r\nb" is stored as two lines with one break and
    // not two.
    std::erase(value, L'\r');
    markup.SetChildAttrib(name, value);
  }
  markup.RestorePos(L"metadata");
}

// A false flag is written as "false", not left out; to drop the attribute, call
// RemoveMetadataAttribute with the "b" included.
void SvgWriteContext::SetMetadataBool(std::wstring_view name, bool flag) {
  SetMetadataAttribute(Prefixed(L'b', name), flag ? L"true" : L"false");
}

void SvgWriteContext::SetMetadataNumber(std::wstring_view name, double number, unsigned decimals) {
  SetMetadataAttribute(Prefixed(L'n', name), FormatNumber(number, decimals));
}

// Shares the letter "n" with SetMetadataNumber, so writing the same name through either one
// replaces the other's value.
void SvgWriteContext::SetMetadataInt(std::wstring_view name, std::int32_t value) {
  SetMetadataAttribute(Prefixed(L'n', name), IntegerText(value));
}

void SvgWriteContext::SetMetadataString(std::wstring_view name, std::wstring_view text) {
  SetMetadataAttribute(Prefixed(L's', name), text);
}

void SvgWriteContext::RemoveMetadataAttribute(std::wstring_view name) {
  fw::XmlDocument& markup = *markup_;
  markup.SavePos(L"metadata");
  if (!markup.GetTagName().empty()) {
    markup.ResetChildPos();
    // RemoveAttrib works on the current element, hence the step into the child first. Nothing is
    // created when the child is missing, and the child stays even if this was its last attribute.
    if (markup.FindChildElem(kMetadata) && markup.IntoElem()) markup.RemoveAttrib(name);
  }
  markup.RestorePos(L"metadata");
}

void SvgWriteContext::SetMetadataXml(std::wstring_view fragment) {
  fw::XmlDocument& markup = *markup_;
  // A label of its own keeps this saved position apart from the one that the attribute methods
  // use.
  markup.SavePos(L"metadataxml");
  bool created = false;
  // The created flag is not used, so a child made here has no "nversion". SetMetadataAttribute
  // will not add one later either, because it then finds the child; set attributes first when the
  // version is wanted.
  if (FindOrInsertMetadata(markup, false, created) && markup.IntoElem()) {
    // Without a child position the sub-document goes after the last child.
    markup.ResetChildPos();
    markup.AddChildSubDoc(fragment);
  }
  markup.RestorePos(L"metadataxml");
}

void SvgWriteContext::WriteSourceMetadata(const kShape& shape) {
  const std::wstring name = SourceNameOf(shape);
  if (!name.empty()) SetMetadataString(L"source", name);
}

// Builds the element in a document of its own and passes its text on. Each call adds another
// "template" child; an earlier one is not replaced.
void SvgWriteContext::WriteTemplateMetadata(std::wstring_view name, std::wstring_view group) {
  fw::XmlDocument templ;
  templ.AddElem(L"template");
  SetStringAttrib(templ, L"group", group);
  SetStringAttrib(templ, L"name", name);
  SetMetadataXml(templ.GetSubDoc());
}

void SvgWriteContext::WriteTemplateMetadataFromXml(std::wstring_view description) {
  fw::XmlDocument source;
  // Parsing comes before any change, so a description that fails leaves the SVG document as it
  // was. FindElem then makes the root element current for the tests below.
  if (!source.SetDoc(description) || !source.FindElem()) return;
  fw::XmlDocument templ;
  templ.AddElem(L"template");

  // A template saved by the program keeps its description in the short form: the "template"
  // element with its attributes already typed.
  if (source.IsTagName(L"template")) {
    // These names already carry their "s", so they go through SetAttrib; SetStringAttrib would
    // turn "sgroup" into "ssgroup". The list also fixes the output order.
    for (const wchar_t* name : {L"sgroup", L"sdescription", L"sname"}) {
      // A missing attribute is skipped, while one that is present but empty is copied.
      if (std::optional<std::wstring> value = source.FindAttrib(name)) {
        templ.SetAttrib(name, *value);
      }
    }
    // Trailing semicolons are cut, so "road;sign;;" becomes "road;sign", and a text of semicolons
    // alone writes no attribute.
    std::wstring keywords = source.GetAttrib(L"skeywords");
    while (!keywords.empty() && keywords.back() == L';') keywords.pop_back();
    if (!keywords.empty()) templ.SetAttrib(L"skeywords", keywords);
    SetMetadataXml(templ.GetSubDoc());
    return;
  }

  // Starts from the first child each time, so Group, Description and Label may come in any order.
  // On success the found child stays the child position, which the keyword search below continues
  // from.
  const auto copyChild = [&](std::wstring_view child, std::wstring_view attribute) {
    source.ResetChildPos();
    if (!source.FindChildElem(child)) return false;
    SetStringAttrib(templ, attribute, source.GetChildData());
    return true;
  };
  copyChild(L"Group", L"group");
  copyChild(L"Description", L"description");
  // The keyword list is searched after the label when there is one.
  if (!copyChild(L"Label", L"name")) source.ResetChildPos();
  if (source.FindChildElem(L"KeywordList") && source.IntoElem()) {
    std::wstring keywords;
    // Each search moves on to the next Keyword. Every keyword gets a semicolon and the tail is cut
    // afterwards: "road" and "sign" give "road;sign;" and then "road;sign".
    while (source.FindChildElem(L"Keyword")) {
      keywords += source.GetChildData();
      keywords += L';';
    }
    while (!keywords.empty() && keywords.back() == L';') keywords.pop_back();
    if (!keywords.empty()) SetStringAttrib(templ, L"keywords", keywords);
  }
  // Reached even when none of the children exist; the metadata then gets a "template" element
  // without attributes.
  SetMetadataXml(templ.GetSubDoc());
}

// ---- Elements ----

void SvgAddElement(SvgWriteContext& context, std::wstring_view name, std::wstring_view role,
                   std::wstring_view agent) {
  fw::XmlDocument& markup = context.Markup();
  // Without this return the role and agent would land on the element that was current before the
  // failed add.
  if (!markup.AddElem(name)) return;
  if (!role.empty()) markup.SetAttrib(L"trv-role", role);
  if (!agent.empty()) markup.SetAttrib(L"trv-agent", agent);
}

void SvgAddElementWithAgent(SvgWriteContext& context, std::wstring_view name,
                            std::wstring_view agent) {
  SvgAddElement(context, name, {}, agent);
}

void SvgAddElementWithRole(SvgWriteContext& context, std::wstring_view name,
                           std::wstring_view role) {
  SvgAddElement(context, name, role, {});
}

void SvgSetAgent(SvgWriteContext& context, std::wstring_view agent) {
  context.Markup().SetAttrib(L"trv-agent", agent);
}

void SvgSetRole(SvgWriteContext& context, std::wstring_view role) {
  context.Markup().SetAttrib(L"trv-role", role);
}

// Needs the target element to be current already, as its tag decides the unit: on a "rect",
// "width" 120 becomes "120px" but "stroke-width" 120 stays "120".
void SvgSetNumberAttrib(SvgWriteContext& context, std::wstring_view name, std::int32_t value) {
  fw::XmlDocument& markup = context.Markup();
  markup.SetAttrib(name, FormatGeometryAttribute(markup.GetTagName(), name, value));
}

// Same rule for the element at the child position, which the caller must have set.
void SvgSetChildNumberAttrib(SvgWriteContext& context, std::wstring_view name, std::int32_t value) {
  fw::XmlDocument& markup = context.Markup();
  markup.SetChildAttrib(name, FormatGeometryAttribute(markup.GetChildTagName(), name, value));
}

void SvgHideStroke(SvgWriteContext& context) {
  context.Markup().SetAttrib(L"stroke-width", 0);
  context.Markup().SetAttrib(L"stroke-opacity", 0);
}

std::wstring FormatGeometryAttribute(std::wstring_view element, std::wstring_view attribute,
                                     std::int32_t value) {
  // Every shape writes several of these: digits without the wide printf.
  char digits[16];
  // The longest value, -2147483648, takes 11 characters, so the buffer suffices and no error check
  // is needed. to_chars adds no terminator, hence the text is built from the end pointer.
  const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
  std::wstring text(digits, end);
  for (const GeometryAttributes& entry : kGeometry) {
    if (!fw::EqualsNoCase(entry.element, element)) continue;
    // An empty attribute name would match the unused slots of a short row such as "circle", so it
    // is excluded separately.
    if (std::find(entry.attributes.begin(), entry.attributes.end(), attribute) !=
            entry.attributes.end() &&
        !attribute.empty()) {
      text += L"px";
    }
    break;
  }
  return text;
}

// ---- Typed attributes ----

void SetBoolAttrib(fw::XmlDocument& markup, std::wstring_view name, bool flag) {
  markup.SetAttrib(Prefixed(L'b', name), flag ? L"true" : L"false");
}

void SetNumberAttrib(fw::XmlDocument& markup, std::wstring_view name, double number,
                     unsigned decimals) {
  markup.SetAttrib(Prefixed(L'n', name), FormatNumber(number, decimals));
}

void SetIntAttrib(fw::XmlDocument& markup, std::wstring_view name, std::int32_t value) {
  markup.SetAttrib(Prefixed(L'n', name), IntegerText(value));
}

// Differs from SetStringAttrib only in cutting blanks at the end of the text.
void SetTrimmedStringAttrib(fw::XmlDocument& markup, std::wstring_view name,
                            std::wstring_view text) {
  markup.SetAttrib(Prefixed(L's', name), fw::TrimRight(text));
}

// Writes to the current element itself, not to a metadata child, and passes carriage returns on,
// unlike SetMetadataString.
void SetStringAttrib(fw::XmlDocument& markup, std::wstring_view name, std::wstring_view text) {
  markup.SetAttrib(Prefixed(L's', name), text);
}

}  // namespace plotvane
