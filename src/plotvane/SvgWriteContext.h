// The writer context of every SVG writer of the library: the XML document being built (its
// current element is where writers add their output) and the conversion options. Beside it the
// small operations all writers share: elements with role and agent, geometry attributes with
// their "px" rule, the per-element "metadata" child with its typed attributes, template and
// source metadata, and the typed-attribute setters for other XML documents.
//
// Writer positioning: a writer adds its element after the current element (under the current
// parent) and leaves it current when it returns. Metadata operations leave the document on the
// element it was on. Nothing here keeps state between calls, and nothing reports a failure.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "model/geom/LRect.h"

class kDrawing;
class kShape;
class ksText;
struct kParentResources;
namespace fw {
class XmlDocument;
}

namespace plotvane {

// Conversion options: name to text (names compare exactly, values as each reader says).
using SvgOptions = std::map<std::wstring, std::wstring, std::less<>>;

class SvgWriteContext {
 public:
  // Neither is owned; both must outlive the context.
  SvgWriteContext(fw::XmlDocument& markup, const SvgOptions& options);

  [[nodiscard]] fw::XmlDocument& Markup() const { return *markup_; }
  [[nodiscard]] const SvgOptions& Options() const { return *options_; }
  // The option is present and equals "true" ignoring case; a missing option is false.
  [[nodiscard]] bool OptionIsTrue(std::wstring_view name) const;

  // "d" = the path text with trailing blanks removed.
  void SetPathData(std::wstring path);
  // "stroke-opacity" 0, "stroke-dasharray" "none", "class" "trv-selection-line",
  // "stroke-linecap" "butt", in this order.
  void SetSelectionLineStyle();
  // 0.5 with the option "ensureMinStrokeWidth" true, else 0.1 (inches).
  [[nodiscard]] double GetMinStrokeWidth() const;
  // The minimum stroke width in logical units for the drawing's scale: divisor x real units per
  // inch x GetMinStrokeWidth, rounded (halves toward zero). 0 without a drawing.
  [[nodiscard]] std::int32_t MinStrokeWidthLu(const kDrawing* drawing) const;

  // On the current element's "metadata" child (created first when missing: before the first
  // child element, or for a "text" element before all its content, with "nversion" 0). The name
  // carries its type letter. Carriage returns are removed and line feeds come out as "&#10;".
  void SetMetadataAttribute(std::wstring_view name, std::wstring_view text);
  void SetMetadataBool(std::wstring_view name, bool flag);                           // "b" + name
  void SetMetadataNumber(std::wstring_view name, double number, unsigned decimals);  // "n" + name
  void SetMetadataInt(std::wstring_view name, std::int32_t value);         // "n" + name, "%d"
  void SetMetadataString(std::wstring_view name, std::wstring_view text);  // "s" + name
  // Removes the (full) attribute name when both the metadata child and the attribute exist.
  void RemoveMetadataAttribute(std::wstring_view name);
  // Adds the fragment as the metadata child's last child (a missing metadata child is created
  // without attributes).
  void SetMetadataXml(std::wstring_view fragment);
  // "ssource" from the shape's FileName (9) or Source (32) property, when it names a source.
  void WriteSourceMetadata(const kShape& shape);
  // A "template" element with "sgroup" then "sname" inside the metadata.
  void WriteTemplateMetadata(std::wstring_view name, std::wstring_view group);
  // A "template" element filled from a template description; nothing when it does not parse.
  void WriteTemplateMetadataFromXml(std::wstring_view description);

  // The presentation attributes of the element the shape's writer has just added (writer
  // version, stroke width with its minimum, line style, fill, resize metadata).
  void WriteShapeStyle(const kShape& shape, const kParentResources& parents);
  // The shape's text block as a "g" (agent "text") after the current element, which it leaves
  // current; false, writing nothing, for a blank text. The style is not changed (the layouts
  // run on a copy). fitMode != 0 shrinks (metadata "shrink" only for 1); fillBox is the
  // fixed-lines layout; bounds grow by the text's extent.
  bool WriteTextBox(const kShape& shape, const ksText& style, std::wstring_view role,
                    const LRect& box, double rotation, int fitMode, bool fillBox,
                    bool keepFontHeight, bool noWrap, LRect& bounds,
                    std::wstring_view rotationRule);
  // "stextHorizontalAlign" and "stextVerticalAlign" from the style (unset counts as centred).
  void WriteTextAlignment(const ksText& style);

 private:
  fw::XmlDocument* markup_;
  const SvgOptions* options_;
};

// Adds the element after the current one and makes it current; "trv-role" and "trv-agent"
// follow when their texts are not empty.
void SvgAddElement(SvgWriteContext& context, std::wstring_view name, std::wstring_view role,
                   std::wstring_view agent);
void SvgAddElementWithAgent(SvgWriteContext& context, std::wstring_view name,
                            std::wstring_view agent);
void SvgAddElementWithRole(SvgWriteContext& context, std::wstring_view name,
                           std::wstring_view role);
// Set on the current element even when empty.
void SvgSetAgent(SvgWriteContext& context, std::wstring_view agent);
void SvgSetRole(SvgWriteContext& context, std::wstring_view role);
// The attribute through FormatGeometryAttribute with the current element's (child's) name.
void SvgSetNumberAttrib(SvgWriteContext& context, std::wstring_view name, std::int32_t value);
void SvgSetChildNumberAttrib(SvgWriteContext& context, std::wstring_view name, std::int32_t value);
// "stroke-width" 0 and "stroke-opacity" 0.
void SvgHideStroke(SvgWriteContext& context);

// "%dpx" for the geometry attributes of circle, ellipse, image, line, rect and text (element
// names without case, attribute names exactly), "%d" for every other.
[[nodiscard]] std::wstring FormatGeometryAttribute(std::wstring_view element,
                                                   std::wstring_view attribute, std::int32_t value);

// Typed attributes on the current element of any XML document.
void SetBoolAttrib(fw::XmlDocument& markup, std::wstring_view name, bool flag);
void SetNumberAttrib(fw::XmlDocument& markup, std::wstring_view name, double number,
                     unsigned decimals);
void SetIntAttrib(fw::XmlDocument& markup, std::wstring_view name, std::int32_t value);
void SetTrimmedStringAttrib(fw::XmlDocument& markup, std::wstring_view name,
                            std::wstring_view text);
void SetStringAttrib(fw::XmlDocument& markup, std::wstring_view name, std::wstring_view text);

}  // namespace plotvane
