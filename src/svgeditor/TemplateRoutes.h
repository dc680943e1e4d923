// The pages' template requests, "no-server/templates/<route>[/<name>]" with an optional query,
// answered from the template catalogue as JSON listings or as one template's SVG.
//
// Contract:
//  - The remainder (the path behind the prefix, decoded once) is split at "/", empty segments
//    skipped; the route is the first segment and the name the last (the route itself when alone).
//    An empty remainder, or one of slashes only, answers not found.
//  - Routes, compared exactly: "groups" and "timestamp" the group listing; "template" the SVG of
//    the template whose id is the name, as "image/svg+xml"; "allgroups" every template;
//    "group" the templates of the name decoded once more (as a query is); "location" the templates
//    near the query's "latitude=<a.b>&longitude=<c.d>" (both with a decimal point, read in the C
//    locale), else near latitude 90 and longitude 180. Any other route answers nothing.
//  - A query holding "s=" replaces that answer by the search for extractSearchText of the query
//    in the group of the name ("" for "allgroups"), at most kTemplateSearchRowLimit rows; the
//    MIME type stays the route's ("application/json" but for "template").
//  - An empty answer is not found. Exceptions of the queries are not caught.
#pragma once

#include <string>

#include "svgeditor/LocalSchemeServer.h"
#include "svgeditor/TemplateQueries.h"

namespace svg {

inline constexpr int kTemplateSearchRowLimit = 100;

// The search text of a query: when the first "t=" comes before the first "s=", everything from
// that "t=" up to the "s=" goes; then every "s=" is removed. The rest when exactly one was
// removed, else empty. "t=5&s=fire truck" gives "fire truck", "t=5&s=a&s=b" an empty text.
[[nodiscard]] std::string extractSearchText(const std::string& query);

// The answer to one template request: the remainder behind the prefix and the decoded query.
[[nodiscard]] LocalResponse AnswerTemplateRoute(TemplateQueries& queries,
                                                const std::string& remainder,
                                                const std::string& query);

}  // namespace svg
