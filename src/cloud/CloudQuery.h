// Query strings and URL paths of case-server requests. Values are percent-encoded byte by byte
// from their UTF-8 form; the logged form of a query shows the mask in place of a password.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cloud {

// Every byte of the value's UTF-8 form except ASCII letters, digits, "-", ".", "_" and "~"
// becomes "%" and two upper-case hexadecimal digits.
std::wstring PercentEncode(std::wstring_view value);

// A path as a server or a setting gives it, made fit for a URL: "/" and the characters a URL
// path may hold stay, a "%" that starts an escape stays, every other byte is escaped.
std::wstring EncodeUrlPath(std::wstring_view path);

// A request's URL and the form of it the log shows.
struct RequestUrl {
  std::wstring text;
  std::wstring logged;
};

// "?" then name "=" value pairs joined by "&".
class Query {
 public:
  // The base URL followed by the query; the logged form masks a password in the base's user part
  // too.
  [[nodiscard]] RequestUrl Url(const std::wstring& base) const;
  void Add(std::wstring_view name, std::wstring_view value);
  // "clientInfo": the user id, "|" and the password.
  void AddClientInfo(std::wstring_view userId, std::wstring_view password);

  [[nodiscard]] std::wstring Text() const { return text_; }
  // The same with every password replaced by the mask.
  [[nodiscard]] std::wstring Logged() const { return logged_; }

 private:
  void Append(std::wstring_view name, const std::wstring& value, const std::wstring& logged);

  std::wstring text_;
  std::wstring logged_;
};

// The URL with the password of its user part ("scheme://user:password@host", or a server id
// "user:password@host") replaced by the mask, and any command-line secret in it masked
// (MaskOptionSecrets); other URLs as they are.
std::wstring MaskUrlPassword(std::wstring_view url, std::wstring_view mask);
// The password of the URL's user part; empty when it has none.
std::wstring UrlPassword(std::wstring_view url);

// The text with each non-empty secret, and its percent-encoded form, replaced by the mask.
std::wstring MaskSecrets(std::wstring text, const std::vector<std::wstring>& secrets,
                         std::wstring_view mask);

}  // namespace cloud
