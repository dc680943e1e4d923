// The markup of floating drawings in a story: finding the wp:anchor drawings and the runs that
// hold them (one drawing per run), the stacking of anchors (relativeHeight), and the namespace
// prefixes new drawing markup is written with.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace vex::word {

// The first child element of that local name in that namespace; null when there is none.
[[nodiscard]] pugi::xml_node ChildNs(pugi::xml_node parent, std::string_view local,
                                     std::string_view ns);
// The nearest ancestor (node itself included) of that local name in that namespace.
[[nodiscard]] pugi::xml_node AncestorNs(pugi::xml_node node, std::string_view local,
                                        std::string_view ns);

// Every wp:anchor drawing under root in document order; the fallback content of
// markup-compatibility blocks is left out.
[[nodiscard]] std::vector<pugi::xml_node> FloatingAnchors(pugi::xml_node root);
// The w:r that holds an anchor (directly or through a markup-compatibility choice); null when
// the drawing is in no run.
[[nodiscard]] pugi::xml_node RunOfAnchor(pugi::xml_node anchor);
// The wp:anchor of a run's first drawing (w:drawing, or one inside mc:AlternateContent's
// choice); null when the run holds no floating drawing.
[[nodiscard]] pugi::xml_node AnchorOfRun(pugi::xml_node run);
// The picture or shape element inside an anchor's graphic (its graphicData's first element).
[[nodiscard]] pugi::xml_node GraphicContent(pugi::xml_node anchor);
// The child of run that carries the drawing of anchor (its w:drawing or mc:AlternateContent).
[[nodiscard]] pugi::xml_node DrawingHolder(pugi::xml_node run, pugi::xml_node anchor);
// The runs of the floating drawings under root in document order, each run holding one drawing:
// a run that holds several is split first, one run per drawing, each with a copy of the run
// properties.
[[nodiscard]] std::vector<pugi::xml_node> FloatingRuns(pugi::xml_node root);

// Where stacks of relativeHeight start, as word processors number them.
inline constexpr std::int64_t kStackBase = 251658240;

// The anchor's relativeHeight, 0 ... 4294967295 (0 when missing or no number).
[[nodiscard]] std::int64_t RelativeHeight(pugi::xml_node anchor);
// Gives self a relativeHeight above (front) or below (back) every other anchor under root;
// when that leaves the attribute's range, all are numbered again in their stacking order.
void Restack(pugi::xml_node root, pugi::xml_node self, bool front);

// The prefixes a story's root binds to the namespaces of drawing markup.
struct DrawingPrefixes {
  std::string w, r, wp, a, pic, wps;
  // "prefix:local" (just local for an empty prefix).
  [[nodiscard]] static std::string Name(const std::string& prefix, std::string_view local);
};
// Declares on root the namespaces of drawing markup it lacks (wps also listed in mc:Ignorable,
// with the markup-compatibility namespace declared) and returns their prefixes.
DrawingPrefixes DeclareDrawingNamespaces(pugi::xml_node root);

// A new child element inserted before the first child of one of the local names `before` in
// namespace ns; appended when there is none.
pugi::xml_node InsertBeforeNs(pugi::xml_node parent, const std::string& name,
                              std::initializer_list<std::string_view> before, std::string_view ns);

}  // namespace vex::word
