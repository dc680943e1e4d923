// The fill choice of DrawingML properties (shape, outline and run properties): read and replace
// a solid colour, its transparency, or no fill.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <span>
#include <string_view>

namespace vex::ooxml {

using ChildNames = std::span<const std::string_view>;

// The children that may follow the fill in spPr, a:tcPr, a:ln and a:rPr.
inline constexpr std::string_view kAfterShapeFill[] = {"a:ln",      "a:effectLst", "a:effectDag",
                                                       "a:scene3d", "a:sp3d",      "a:extLst"};
inline constexpr std::string_view kAfterCellFill[] = {"a:headers", "a:extLst"};
inline constexpr std::string_view kAfterLineFill[] = {"a:prstDash", "a:custDash", "a:round",
                                                      "a:bevel",    "a:miter",    "a:headEnd",
                                                      "a:tailEnd",  "a:extLst"};
inline constexpr std::string_view kAfterRunFill[] = {
    "a:effectLst", "a:effectDag",  "a:highlight",      "a:uLnTx", "a:uLn",
    "a:uFillTx",   "a:uFill",      "a:latin",          "a:ea",    "a:cs",
    "a:sym",       "a:hlinkClick", "a:hlinkMouseOver", "a:rtl",   "a:extLst"};

// The fill element of owner (a:noFill, a:solidFill, ...); empty when it has none.
[[nodiscard]] pugi::xml_node FindFill(pugi::xml_node owner);
// Removes every fill of owner and inserts an empty one of that kind before the first child
// named in `after`.
pugi::xml_node ReplaceFill(pugi::xml_node owner, const char* kind, ChildNames after);
// The solid fill's sRGB colour; 0 when it has none.
[[nodiscard]] std::int32_t FillRgb(pugi::xml_node owner);
// Makes the fill solid in that colour, keeping its transparency.
void SetFillRgb(pugi::xml_node owner, std::int32_t rgb, ChildNames after);
[[nodiscard]] float FillTransparency(pugi::xml_node owner);
// Makes the fill solid (white when it was none) with that transparency (0 ... 1).
void SetFillTransparency(pugi::xml_node owner, float transparency, ChildNames after);

}  // namespace vex::ooxml
