// The server of the program's own pages: every request of our origin, "embrix-web://localhost/",
// is answered here from the web editor's resource database, never from a folder or the network.
//
// Contract:
//  - Our origin is scheme "embrix-web" and host "localhost" (both compared without regard to
//    case), with no port and no user info, read from the parsed address; any other address is
//    answered kForeign and nothing is logged. The fragment and the query end the path.
//  - The path, less one leading "/", is percent-decoded: an escape of a control character or of
//    one of # % / ? \ stays as written, as does one of a non-ASCII byte that is not part of a
//    well-formed UTF-8 sequence; every other escape, "%20" included, becomes its byte.
//  - A path whose first 20 characters are "no-server/templates/" in any case goes to the
//    template route with the rest of the path (its case kept) and the query decoded the same way,
//    except that only escapes of control characters stay. Without a route, such a request is not
//    found and logged once.
//  - Any other path, lower-cased byte by byte (ASCII letters only), is the key of the database.
//    A request the database cannot answer is not found and logged once: the reader's error, or
//    "getResource for <key> failed." for a row without MIME type or content, at severity 13; a
//    reader that is not open, or a route that throws, "Exception caught: " with the message at
//    severity 12.
//  - ServeLocalRequest never throws and may be called from any thread (the reader serialises its
//    lookups); the route is called on the caller's thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "fw/ui/browser/WebOrigin.h"
#include "fw/ui/browser/WebResource.h"
#include "svgeditor/EditorResourceDatabase.h"

namespace svg {

// Our origin is the browser's (fw/ui/browser/WebOrigin.h).
inline constexpr std::string_view kLocalScheme = fw::ui::browser::kScheme;
inline constexpr std::string_view kLocalHost = fw::ui::browser::kHost;
// The address every page of ours lies below.
inline constexpr std::string_view kLocalOrigin = fw::ui::browser::kOriginRoot;
// The path prefix of the template routes.
inline constexpr std::string_view kTemplateRoutePrefix = "no-server/templates/";

struct LocalResponse {
  enum class Status {
    kServed,    // mimeType and body hold the answer
    kNotFound,  // ours, but nothing answers it
    kForeign,   // not of our origin
  };
  Status status = Status::kNotFound;
  std::string mimeType;
  std::string body;  // bytes

  [[nodiscard]] bool found() const { return status == Status::kServed; }
};

// Whether the address is of our origin.
[[nodiscard]] bool IsLocalOrigin(std::string_view url);
// Whether a request of our origin can reach the key in the database: a non-empty, well-formed
// UTF-8 text without upper-case ASCII letters, control characters or any of # % ? \, outside
// the template routes. The packer refuses files whose keys fail this.
[[nodiscard]] bool IsRequestableKey(std::string_view key);
// The text decoded as a template route's query is: every escape becomes its byte except those of
// control characters and non-ASCII ones that do not spell well-formed UTF-8.
[[nodiscard]] std::string DecodeTemplateQuery(std::string_view text);

class LocalSchemeServer {
 public:
  // Answers a template route's request: the path behind kTemplateRoutePrefix and the decoded
  // query.
  using TemplateRoute =
      std::function<LocalResponse(const std::string& rest, const std::string& query)>;

  LocalSchemeServer() = default;
  LocalSchemeServer(const LocalSchemeServer&) = delete;
  LocalSchemeServer& operator=(const LocalSchemeServer&) = delete;

  // The reader, opened once at start-up and closed when the server goes.
  EditorResourceDatabase& database() { return database_; }
  // Set before the first request; an empty route leaves the routes unanswered.
  void setTemplateRoute(TemplateRoute route) { templateRoute_ = std::move(route); }

  // The answer to one request (the full address as the browser gives it).
  [[nodiscard]] LocalResponse ServeLocalRequest(std::string_view url);
  // The same answer in the form the browser runtime takes it.
  [[nodiscard]] fw::ui::browser::WebResource ServeWebResource(std::string_view url);

 private:
  LocalResponse serveTemplate(const std::string& rest, const std::string& query);
  LocalResponse serveResource(const std::string& key);

  EditorResourceDatabase database_;
  TemplateRoute templateRoute_;
};

}  // namespace svg
