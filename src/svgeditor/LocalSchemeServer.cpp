#include "svgeditor/LocalSchemeServer.h"

#include <exception>
#include <optional>

#include "foundation/Log.h"
#include "fw/core/Text.h"
#include "svgeditor/EditorResourceTable.h"

namespace svg {

namespace {

constexpr const char* kServeScope = "LocalSchemeServer::ServeLocalRequest";

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7f; }

// Bytes whose escapes stay in a path: decoded, they would change what the path says.
bool KeptInPath(unsigned char byte) {
  return IsControl(byte) || byte == '#' || byte == '%' || byte == '/' || byte == '?' ||
         byte == '\\';
}

bool KeptInQuery(unsigned char byte) { return IsControl(byte); }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The byte of the escape at the position, or -1 when none begins there.
int EscapedByte(std::string_view text, std::size_t at) {
  if (at + 2 >= text.size() || text[at] != '%') return -1;
  const int high = HexDigit(text[at + 1]);
  const int low = HexDigit(text[at + 2]);
  return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// The length of the well-formed UTF-8 sequence that begins with the two bytes, or 0.
std::size_t Utf8SequenceLength(unsigned char lead, unsigned char second) {
  const auto within = [second](unsigned char low, unsigned char high) {
    return second >= low && second <= high;
  };
  if (lead >= 0xc2 && lead <= 0xdf) return within(0x80, 0xbf) ? 2 : 0;
  if (lead == 0xe0) return within(0xa0, 0xbf) ? 3 : 0;
  if (lead == 0xed) return within(0x80, 0x9f) ? 3 : 0;
  if (lead >= 0xe1 && lead <= 0xef) return within(0x80, 0xbf) ? 3 : 0;
  if (lead == 0xf0) return within(0x90, 0xbf) ? 4 : 0;
  if (lead >= 0xf1 && lead <= 0xf3) return within(0x80, 0xbf) ? 4 : 0;
  if (lead == 0xf4) return within(0x80, 0x8f) ? 4 : 0;
  return 0;
}

bool IsContinuation(int byte) { return byte >= 0x80 && byte <= 0xbf; }

// The bytes of the escaped UTF-8 sequence at the position, or nothing when the escapes there do
// not spell a well-formed one.
std::optional<std::string> EscapedSequence(std::string_view text, std::size_t at) {
  const int lead = EscapedByte(text, at);
  const int second = EscapedByte(text, at + 3);
  if (lead < 0 || second < 0) return std::nullopt;
  const std::size_t length =
      Utf8SequenceLength(static_cast<unsigned char>(lead), static_cast<unsigned char>(second));
  if (length == 0) return std::nullopt;
  std::string bytes{static_cast<char>(lead), static_cast<char>(second)};
  for (std::size_t i = 2; i < length; ++i) {
    const int next = EscapedByte(text, at + 3 * i);
    if (!IsContinuation(next)) return std::nullopt;
    bytes.push_back(static_cast<char>(next));
  }
  return bytes;
}

std::string PercentDecode(std::string_view text, bool (*kept)(unsigned char)) {
  std::string decoded;
  decoded.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const int byte = EscapedByte(text, i);
    if (byte < 0) {
      decoded.push_back(text[i++]);
    } else if (byte < 0x80) {
      if (kept(static_cast<unsigned char>(byte))) {
        decoded.append(text.substr(i, 3));
      } else {
        decoded.push_back(static_cast<char>(byte));
      }
      i += 3;
    } else if (const std::optional<std::string> sequence = EscapedSequence(text, i)) {
      decoded.append(*sequence);
      i += 3 * sequence->size();
    } else {
      decoded.append(text.substr(i, 3));
      i += 3;
    }
  }
  return decoded;
}

bool HasTemplatePrefix(std::string_view path) {
  return path.size() >= kTemplateRoutePrefix.size() &&
         EqualsNoCase(path.substr(0, kTemplateRoutePrefix.size()), kTemplateRoutePrefix);
}

// The path and query of an address of our origin, both still escaped.
struct LocalAddress {
  std::string_view path;
  std::string_view query;
};

std::optional<LocalAddress> ParseLocalAddress(std::string_view url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || !EqualsNoCase(url.substr(0, colon), kLocalScheme)) {
    return std::nullopt;
  }
  std::string_view rest = url.substr(colon + 1);
  if (!rest.starts_with("//")) return std::nullopt;
  rest.remove_prefix(2);
  // Port, user info and anything else in the authority make it differ from the host.
  const std::size_t authorityEnd = rest.find_first_of("/?#");
  if (!EqualsNoCase(rest.substr(0, authorityEnd), kLocalHost)) return std::nullopt;
  rest = authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
  rest = rest.substr(0, rest.find('#'));
  const std::size_t question = rest.find('?');
  LocalAddress address;
  address.path = rest.substr(0, question);
  if (question != std::string_view::npos) address.query = rest.substr(question + 1);
  return address;
}

// Keys come from the page's address: a key of any length stays one readable record.
constexpr std::size_t kMostLogged = 256;

std::string_view Logged(std::string_view text) { return text.substr(0, kMostLogged); }
const char* Cut(std::string_view text) { return text.size() > kMostLogged ? "..." : ""; }

}  // namespace

bool IsLocalOrigin(std::string_view url) { return ParseLocalAddress(url).has_value(); }

bool IsRequestableKey(std::string_view key) {
  if (key.empty() || HasTemplatePrefix(key) || !fw::Utf8ToWideStrict(key).has_value()) return false;
  for (const char c : key) {
    const auto byte = static_cast<unsigned char>(c);
    if ((c >= 'A' && c <= 'Z') || (byte != '/' && KeptInPath(byte))) return false;
  }
  return true;
}

std::string DecodeTemplateQuery(std::string_view text) { return PercentDecode(text, KeptInQuery); }

fw::ui::browser::WebResource LocalSchemeServer::ServeWebResource(std::string_view url) {
  LocalResponse response = ServeLocalRequest(url);
  fw::ui::browser::WebResource resource;
  resource.found = response.found();
  resource.mime = std::move(response.mimeType);
  resource.bytes.assign(response.body.begin(), response.body.end());
  return resource;
}

LocalResponse LocalSchemeServer::ServeLocalRequest(std::string_view url) {
  const std::optional<LocalAddress> address = ParseLocalAddress(url);
  if (!address) return LocalResponse{LocalResponse::Status::kForeign, {}, {}};
  try {
    std::string path = PercentDecode(address->path, KeptInPath);
    if (path.starts_with('/')) path.erase(0, 1);
    if (HasTemplatePrefix(path)) {
      return serveTemplate(path.substr(kTemplateRoutePrefix.size()),
                           DecodeTemplateQuery(address->query));
    }
    return serveResource(ResourceKey(path));
  } catch (const std::exception& e) {
    KLOG(Log::kExc, kServeScope, "Exception caught: " << e.what());
  } catch (...) {
    KLOG(Log::kExc, kServeScope, "Exception caught: unknown exception");
  }
  return LocalResponse{};
}

LocalResponse LocalSchemeServer::serveTemplate(const std::string& rest, const std::string& query) {
  if (!templateRoute_) {
    KLOG(Log::kErr, kServeScope, "No template route for " << Logged(rest) << Cut(rest));
    return LocalResponse{};
  }
  return templateRoute_(rest, query);
}

LocalResponse LocalSchemeServer::serveResource(const std::string& key) {
  std::string error;
  std::optional<EditorResource> resource = database_.getResource(key, error);
  if (!resource) {
    if (error.empty()) {
      KLOG(Log::kErr, kServeScope, "getResource for " << Logged(key) << Cut(key) << " failed.");
    } else {
      KLOG(Log::kErr, kServeScope, Logged(error) << Cut(error));
    }
    return LocalResponse{};
  }
  return LocalResponse{LocalResponse::Status::kServed, std::move(resource->mimeType),
                       std::move(resource->content)};
}

}  // namespace svg
