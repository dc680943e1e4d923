// Parsing of the element paths of the XML classes.
#include "fw/core/XmlPath.h"

#include "fw/core/CNumber.h"

namespace fw {
namespace {

// One "[...]" predicate body (without brackets) into the step.
bool ParsePredicate(std::string_view body, XmlPathStep& step) {
  if (body.empty()) return false;
  // Without '@' the body is a position counted from 1: "2" is taken, "0" is refused.
  if (body.front() != '@') {
    const std::optional<int> index = ParseIntExact(body);
    if (!index || *index < 1) return false;
    step.index = *index;
    return true;
  }
  body.remove_prefix(1);
  XmlPathStep::Attrib attrib;
  const std::size_t equals = body.find('=');
  attrib.name = std::string(body.substr(0, equals));
  if (attrib.name.empty()) return false;
  if (equals != std::string_view::npos) {
    std::string_view quoted = body.substr(equals + 1);
    // The length is tested because a lone quote character would otherwise count as both the
    // opening and the closing one.
    if (quoted.size() < 2 || (quoted.front() != '\'' && quoted.front() != '"') ||
        quoted.back() != quoted.front()) {
      return false;
    }
    attrib.value = std::string(quoted.substr(1, quoted.size() - 2));
  }
  step.attribs.push_back(std::move(attrib));
  return true;
}

// Finds the "]" that closes the predicate opened at open, skipping quoted values.
std::size_t FindClose(std::string_view text, std::size_t open) {
  // Only the kind of quote that opened a value ends it, so a ']' or the other quote inside is
  // skipped.
  char quote = 0;
  for (std::size_t i = open + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ']') {
      return i;
    }
  }
  return std::string_view::npos;
}

// "item[@id='7'][2]" gives the name item and the predicate bodies "@id='7'" and "2". Without a
// bracket the loop is skipped and the whole text is the name. Refusing an empty name also turns
// away "a//b" and "a/".
std::optional<XmlPathStep> ParseStep(std::string_view text) {
  XmlPathStep step;
  const std::size_t bracket = text.find('[');
  step.name = std::string(text.substr(0, bracket));
  if (step.name.empty()) return std::nullopt;
  std::size_t pos = bracket;
  while (pos != std::string_view::npos && pos < text.size()) {
    // Only another predicate may follow a predicate, so "item[2]x" is refused.
    if (text[pos] != '[') return std::nullopt;
    const std::size_t close = FindClose(text, pos);
    if (close == std::string_view::npos) return std::nullopt;
    if (!ParsePredicate(text.substr(pos + 1, close - pos - 1), step)) return std::nullopt;
    pos = close + 1;
  }
  return step;
}

// Splits at "/" outside predicates.
std::optional<std::vector<std::string_view>> SplitSteps(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  int depth = 0;
  char quote = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    // A slash is supplied one past the end, so the last step is pushed like the others.
    const char c = i < text.size() ? text[i] : '/';
    if (quote != 0) {
      if (c == quote) quote = 0;
      continue;
    }
    // Quotes count only inside a predicate; "a[@p='x/y']/b" therefore splits into two parts, not
    // three.
    if (depth > 0 && (c == '\'' || c == '"')) {
      quote = c;
    } else if (c == '[') {
      ++depth;
    } else if (c == ']') {
      --depth;
    } else if (c == '/' && depth == 0) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
      // Gives up at the first step over the limit, without scanning the rest.
      if (parts.size() > kMaxXmlPathSteps) return std::nullopt;
    }
  }
  if (quote != 0 || depth != 0) return std::nullopt;
  return parts;
}

}  // namespace

std::optional<XmlPath> ParseXmlPath(std::string_view path) {
  XmlPath result;
  // Two slashes are tested first, since "//a" also starts with a single one.
  if (path.starts_with("//")) {
    result.anchor = XmlPath::Anchor::kAnywhere;
    path.remove_prefix(2);
  } else if (path.starts_with('/')) {
    result.anchor = XmlPath::Anchor::kRoot;
    path.remove_prefix(1);
  }
  // Refuses an empty path and a bare "/" or "//", which name no step.
  if (path.empty()) return std::nullopt;
  const auto parts = SplitSteps(path);
  if (!parts) return std::nullopt;
  for (std::string_view part : *parts) {
    auto step = ParseStep(part);
    if (!step) return std::nullopt;
    result.steps.push_back(std::move(*step));
  }
  return result;
}

}  // namespace fw
