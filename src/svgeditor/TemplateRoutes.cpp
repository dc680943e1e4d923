/*
 * Turns a request path and its query into catalogue calls and wraps the resulting text as a
 * response. The path is cut into segments and the first one picks a branch, which leaves its
 * answer, and where needed its MIME type and group, in locals. The search step behind the branches
 * reads the group and may overwrite the answer, so it has to come after them.
 */
#include "svgeditor/TemplateRoutes.h"

#include <charconv>
#include <regex>
#include <string_view>
#include <utility>
#include <vector>

#include "fw/core/Text.h"

namespace svg {
namespace {

constexpr std::string_view kJson = "application/json";
constexpr std::string_view kSvg = "image/svg+xml";
constexpr double kNoLatitude = 90.0;
constexpr double kNoLongitude = 180.0;

std::vector<std::string> Segments(const std::string& remainder) {
  std::vector<std::string> segments;
  std::size_t start = 0;
  // The bound includes the size, so the last segment needs no slash behind it: "group//a/" gives
  // "group" and "a", and the pass at the end adds nothing.
  while (start <= remainder.size()) {
    std::size_t end = remainder.find('/', start);
    if (end == std::string::npos) end = remainder.size();
    if (end > start) segments.push_back(remainder.substr(start, end - start));
    start = end + 1;
  }
  return segments;
}

// The matched text is digits with one decimal point: it always reads whole.
double ReadNumber(const std::string& text) {
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::pair<double, double> QueryLocation(const std::string& query) {
  static const std::regex pattern(R"(latitude=(-?\d+\.\d+)&longitude=(-?\d+\.\d+))");
  std::smatch match;
  // Both numbers must match, in this order and joined by "&". "latitude=52&longitude=4.5" lacks a
  // decimal point, so the fallback pair is used.
  if (!std::regex_search(query, match, pattern)) return {kNoLatitude, kNoLongitude};
  return {ReadNumber(match[1].str()), ReadNumber(match[2].str())};
}

}  // namespace

std::string extractSearchText(const std::string& query) {
  std::string text = query;
  // A "t=" before the first "s=" goes with everything up to it; the search text behind "s=" is
  // never cut into.
  const std::size_t t = text.find("t=");
  const std::size_t s = text.find("s=");
  if (t != std::string::npos && s != std::string::npos && t < s) text.erase(t, s - t);
  int removed = 0;
  // The search resumes at the same index because the erase moved the rest there: "s=s=a" counts
  // two removals and so yields an empty text.
  for (std::size_t at = text.find("s="); at != std::string::npos; at = text.find("s=", at)) {
    text.erase(at, 2);
    ++removed;
  }
  return removed == 1 ? text : std::string();
}

LocalResponse AnswerTemplateRoute(TemplateQueries& queries, const std::string& remainder,
                                  const std::string& query) {
  const std::vector<std::string> segments = Segments(remainder);
  if (segments.empty()) return LocalResponse{};
  const std::string& route = segments.front();
  const std::string& name = segments.back();
  std::string mimeType(kJson);
  std::string answer;
  // The raw name serves as the search's group unless a branch below clears or decodes it.
  std::string group = name;

  if (route == "groups" || route == "timestamp") {
    answer = queries.GetTemplateGroups();
  } else if (route == "template") {
    mimeType = kSvg;
    answer = fw::WideToUtf8(queries.GetTemplateSvg(name));
  } else if (route == "allgroups") {
    group.clear();
    answer = queries.GetTemplatesInGroup(group);
  } else if (route == "group") {
    group = DecodeTemplateQuery(name);
    answer = queries.GetTemplatesInGroup(group);
  } else if (route == "location") {
    const auto [latitude, longitude] = QueryLocation(query);
    answer = queries.GetTemplatesByLocation(latitude, longitude);
  }

  // The route's own query has already run here and its answer is dropped; a route no branch knows
  // can still be answered by the search.
  if (query.find("s=") != std::string::npos) {
    answer = queries.GetSearchTemplates(extractSearchText(query), group, kTemplateSearchRowLimit);
  }
  if (answer.empty()) return LocalResponse{};
  return LocalResponse{LocalResponse::Status::kServed, std::move(mimeType), std::move(answer)};
}

}  // namespace svg
