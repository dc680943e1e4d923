// How a slide's placeholder finds what it inherits: the layout and master behind the slide, and
// the placeholder of each that matches (on the layout by idx, else by type; on the master by
// kind: title, body or the footer kinds).
#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace vex {
class Slide;
}

namespace vex::ooxml {

// The p:ph of a slide, layout or master shape; empty when the shape is no placeholder.
[[nodiscard]] pugi::xml_node PlaceholderOf(pugi::xml_node shape);
// The placeholder's type ("obj" when it names none).
[[nodiscard]] std::string_view PlaceholderType(pugi::xml_node ph);
// The master's placeholder kind a slide or layout placeholder inherits from: "title", "dt",
// "ftr", "sldNum" or "body".
[[nodiscard]] std::string_view MasterKind(std::string_view type);

// The part names of the layout and the master behind a slide; empty when missing.
struct SlideBases {
  std::string layout;
  std::string master;
};
[[nodiscard]] SlideBases BasesOf(Slide& slide);

// The shape of a layout's (inMaster false) or master's tree that matches ph; empty when none.
[[nodiscard]] pugi::xml_node MatchingPlaceholder(const pugi::xml_document& doc, pugi::xml_node ph,
                                                 bool inMaster);

}  // namespace vex::ooxml
