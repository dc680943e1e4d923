// Query strings and URL paths of case-server requests.
#include "cloud/CloudQuery.h"

#include <cwctype>

#include "cloud/DravelinCloud.h"
#include "cloud/OptionMask.h"
#include "fw/core/Text.h"

namespace cloud {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// ASCII only, whatever the process's locale.
bool IsAsciiAlnum(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsHexDigit(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool IsUnreserved(unsigned char c) {
  return IsAsciiAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// Characters a URL path keeps as they are besides the unreserved ones; "?" starts a query that
// a server path may carry.
bool IsPathCharacter(unsigned char c) {
  return IsUnreserved(c) || c == '/' || c == '?' || c == '!' || c == '$' || c == '&' || c == '\'' ||
         c == '(' || c == ')' || c == '*' || c == '+' || c == ',' || c == ';' || c == '=' ||
         c == ':' || c == '@';
}

void AppendEscape(std::wstring& out, unsigned char c) {
  out += L'%';
  out += static_cast<wchar_t>(kHex[c >> 4]);
  out += static_cast<wchar_t>(kHex[c & 0x0F]);
}

}  // namespace

std::wstring PercentEncode(std::wstring_view value) {
  std::wstring out;
  for (const char ch : fw::WideToUtf8(value)) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c)) {
      out += static_cast<wchar_t>(c);
    } else {
      AppendEscape(out, c);
    }
  }
  return out;
}

std::wstring EncodeUrlPath(std::wstring_view path) {
  const std::string bytes = fw::WideToUtf8(path);
  std::wstring out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    const bool escape = c == '%' && i + 2 < bytes.size() &&
                        IsHexDigit(static_cast<unsigned char>(bytes[i + 1])) &&
                        IsHexDigit(static_cast<unsigned char>(bytes[i + 2]));
    if (IsPathCharacter(c) || escape) {
      out += static_cast<wchar_t>(c);
    } else {
      AppendEscape(out, c);
    }
  }
  return out;
}

RequestUrl Query::Url(const std::wstring& base) const {
  return {base + text_, MaskUrlPassword(base, CDravelinCloud::kPasswordMask) + logged_};
}

void Query::Add(std::wstring_view name, std::wstring_view value) {
  const std::wstring encoded = PercentEncode(value);
  Append(name, encoded, encoded);
}

void Query::AddClientInfo(std::wstring_view userId, std::wstring_view password) {
  std::wstring value(userId);
  value += L'|';
  value += password;
  const std::wstring logged =
      PercentEncode(userId) + PercentEncode(L"|") + CDravelinCloud::kPasswordMask;
  Append(L"clientInfo", PercentEncode(value), logged);
}

void Query::Append(std::wstring_view name, const std::wstring& value, const std::wstring& logged) {
  const wchar_t separator = text_.empty() ? L'?' : L'&';
  text_ += separator;
  text_ += name;
  text_ += L'=';
  text_ += value;
  logged_ += separator;
  logged_ += name;
  logged_ += L'=';
  logged_ += logged;
}

namespace {

// Where the password of "scheme://user:password@host/..." (or of a server id without a scheme,
// "user:password@host") lies; false when there is none.
bool FindUrlPassword(std::wstring_view url, std::size_t& at, std::size_t& length) {
  // A scheme only at the start: "://" further on belongs to a path or to swallowed text.
  std::size_t scheme = 0;
  while (scheme < url.size() && (std::iswalnum(url[scheme]) || url[scheme] == L'+' ||
                                 url[scheme] == L'-' || url[scheme] == L'.'))
    ++scheme;
  const bool hasScheme =
      scheme > 0 && std::iswalpha(url[0]) && url.substr(scheme).starts_with(L"://");
  const std::size_t start = hasScheme ? scheme + 3 : 0;
  const std::wstring_view authority = url.substr(start, url.find_first_of(L"/?#", start) - start);
  const std::size_t sign = authority.rfind(L'@');
  const std::size_t colon = authority.find(L':');
  if (sign == std::wstring_view::npos || colon == std::wstring_view::npos || colon > sign)
    return false;
  at = start + colon + 1;
  length = sign - colon - 1;
  return true;
}

}  // namespace

std::wstring MaskUrlPassword(std::wstring_view url, std::wstring_view mask) {
  // A server id that swallowed later options of a command line (a stray quote) shows none of
  // their secrets either.
  std::wstring text = MaskOptionSecrets(url);
  url = text;
  std::wstring masked(text);
  std::size_t at = 0;
  std::size_t length = 0;
  if (FindUrlPassword(url, at, length)) masked.replace(at, length, mask);
  return masked;
}

std::wstring UrlPassword(std::wstring_view url) {
  std::size_t at = 0;
  std::size_t length = 0;
  return FindUrlPassword(url, at, length) ? std::wstring(url.substr(at, length)) : std::wstring();
}

std::wstring MaskSecrets(std::wstring text, const std::vector<std::wstring>& secrets,
                         std::wstring_view mask) {
  for (const std::wstring& secret : secrets) {
    if (secret.empty()) continue;
    text = fw::ReplaceAll(std::move(text), secret, mask);
    text = fw::ReplaceAll(std::move(text), PercentEncode(secret), mask);
  }
  return text;
}

}  // namespace cloud
