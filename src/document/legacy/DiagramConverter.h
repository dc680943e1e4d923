// The rendering library's conversion of one legacy diagram scene to an SVG document, as the
// document calls it for the legacy scenes of a case it opens. The program's start-up installs it
// once the library is set up and removes it before the library is finalised; without one the
// scenes stay legacy diagrams, as after a failed conversion (logged once).
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace document {

// scene: the scene written as one class-tagged object (kShape::ObjectToMemory), the caller's for
// the call. isTemplate: 1 when template metadata was given, else 0. Answers the library's code:
// 0 with the SVG document in svg; any other code is a failure (svg may hold the library's text).
using DiagramConverter = std::function<std::int32_t(std::span<const std::uint8_t> scene,
                                                    std::int32_t isTemplate, std::wstring& svg)>;

// An empty converter removes the installed one. Call on the user-interface thread.
void SetDiagramConverter(DiagramConverter converter);
[[nodiscard]] const DiagramConverter& InstalledDiagramConverter();

}  // namespace document
