// Query strings and URL paths of case-server requests.
#include "cloud/CloudQuery.h"

#include <cctype>

#include "cloud/DravelinCloud.h"
#include "fw/core/Text.h"

namespace cloud {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool IsUnreserved(unsigned char c) {
  return std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~';
}

// Characters a URL path keeps as they are besides the unreserved ones.
bool IsPathCharacter(unsigned char c) {
  return IsUnreserved(c) || c == '/' || c == '!' || c == '$' || c == '&' || c == '\'' || c == '(' ||
         c == ')' || c == '*' || c == '+' || c == ',' || c == ';' || c == '=' || c == ':' ||
         c == '@';
}

void AppendEscape(std::wstring& out, unsigned char c) {
  out += L'%';
  out += static_cast<wchar_t>(kHex[c >> 4]);
  out += static_cast<wchar_t>(kHex[c & 0x0F]);
}

void ReplaceAll(std::wstring& text, const std::wstring& what, std::wstring_view with) {
  if (what.empty()) return;
  for (std::size_t at = text.find(what); at != std::wstring::npos;
       at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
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
                        std::isxdigit(static_cast<unsigned char>(bytes[i + 1])) != 0 &&
                        std::isxdigit(static_cast<unsigned char>(bytes[i + 2])) != 0;
    if (IsPathCharacter(c) || escape) {
      out += static_cast<wchar_t>(c);
    } else {
      AppendEscape(out, c);
    }
  }
  return out;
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

std::wstring MaskSecrets(std::wstring text, const std::vector<std::wstring>& secrets,
                         std::wstring_view mask) {
  for (const std::wstring& secret : secrets) {
    if (secret.empty()) continue;
    ReplaceAll(text, secret, mask);
    ReplaceAll(text, PercentEncode(secret), mask);
  }
  return text;
}

}  // namespace cloud
