// Our origin: the one place the embedded browser's pages come from. Pages live under
// "embrix-web://localhost/"; a URL is of our origin when its parsed scheme is "embrix-web", its
// host "localhost", and it has no port and no user info (compared exactly, after parsing: an
// address that merely begins with the same characters, such as "embrix-web://localhost.example/",
// is not ours).
#pragma once

#include <string>
#include <string_view>

namespace fw::ui::browser {

inline constexpr std::string_view kScheme = "embrix-web";
inline constexpr std::string_view kHost = "localhost";
// The address of the origin's root, the start of every page address.
inline constexpr std::string_view kOriginRoot = "embrix-web://localhost/";

class WebOrigin {
 public:
  // Whether the URL text (UTF-8) is of our origin.
  [[nodiscard]] static bool IsOurs(std::string_view url);
  // Whether a page of our origin may make this request: our origin, "data:", and "blob:" URLs
  // whose own origin is ours. Everything else (other schemes, hosts, ports) is refused.
  [[nodiscard]] static bool MayRequest(std::string_view url);
  // The URL as it may be logged: scheme, host, port and path, without user info, query and
  // fragment; a "data:" URL is cut to its scheme.
  [[nodiscard]] static std::string ForLog(std::string_view url);
};

}  // namespace fw::ui::browser
