// What our scheme's requests are answered with: the caller's resource provider is asked with the
// request's full URL and answers a resource or "not found".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fw::ui::browser {

struct WebResource {
  // False: the request fails as "not found" (the page sees a failed request, an XMLHttpRequest
  // its error event); mime and bytes are then ignored.
  bool found = false;
  // The content type, e.g. "text/html" or "image/svg+xml"; empty sends
  // "application/octet-stream".
  std::string mime;
  std::vector<std::uint8_t> bytes;
};

// Called on the main thread with the request's whole URL as UTF-8 text
// ("embrix-web://localhost/cef_editor.html?c=..."), for requests of our origin only; every
// method (GET, POST) reaches it alike. It must not throw (a throw answers "not found").
using ResourceProvider = std::function<WebResource(const std::string& url)>;

}  // namespace fw::ui::browser
