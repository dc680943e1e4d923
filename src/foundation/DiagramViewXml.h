// The form-layout blocks that describe a diagram view for form output, written at the current
// position of an XML document (each block is added after the main element of the level).
#pragma once

#include <string>

#include "foundation/svgDiagramView.h"

namespace fw {
class XmlDocument;
}

// The primary view: a "Thumbnail" and a "Diagram" element, each holding the view's "Diagram"
// element and its description (the fallback text for a numbered view without one). The zoom
// rectangle and the view's number are written only for views numbered above 0.
void WriteDiagramThumbnailXml(const svgDiagramView& view, fw::XmlDocument& xml,
                              const std::wstring& fallbackDescription);
// A further view: a "ViewBody" holding "Thumbnail" and "Diagram", each with the name, the
// description and the view's "Diagram" element, then the legend markup when there is one.
// False when the legend does not parse (the rest is written).
[[nodiscard]] bool WriteViewBodyXml(const svgDiagramView& view, fw::XmlDocument& xml);
