// The element paths of the XML classes: names separated by "/"; a leading "/" starts at the
// root element, a leading "//" anywhere in the document, anything else at the current level.
// Each step is a name or "*", optionally followed by predicates: "[n]" (the n-th match,
// counting from 1), "[@attr]" (the attribute exists) and "[@attr='value']" (or with double
// quotes; exact comparison).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

struct XmlPathStep {
  struct Attrib {
    std::string name;
    std::optional<std::string> value;
  };
  std::string name;  // "*" matches any name
  int index = 0;     // 1-based; 0 when the step has no index
  std::vector<Attrib> attribs;

  bool AnyName() const { return name == "*"; }
};

struct XmlPath {
  enum class Anchor { kRelative, kRoot, kAnywhere };
  Anchor anchor = Anchor::kRelative;
  std::vector<XmlPathStep> steps;
};

inline XmlPathStep AnyElementStep() {
  XmlPathStep step;
  step.name = "*";
  return step;
}

// Paths hold at most this many steps.
inline constexpr std::size_t kMaxXmlPathSteps = 64;

// No value for an empty path, an empty step, a bad predicate or too many steps.
std::optional<XmlPath> ParseXmlPath(std::string_view path);

}  // namespace fw
