// Query values and URL paths of case-server requests, and the masks that keep passwords out of
// logged text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cloud/CloudQuery.h"
#include "cloud/DravelinCloud.h"

namespace cloud_cloud_query_test {
namespace {

struct Encoding {
  const wchar_t* value;
  const wchar_t* encoded;  // as urllib.parse.quote(value, safe='-._~') gives it
};

TEST(CloudQueryTest, ValuesAreEncodedByteByByteAsUrllibQuotesThem) {
  const Encoding cases[] = {
      {L"|&# ", L"%7C%26%23%20"},
      {L"%", L"%25"},
      {L"\u03A9\u03BC\u03AD\u03B3\u03B1", L"%CE%A9%CE%BC%CE%AD%CE%B3%CE%B1"},
      {L"\u041F\u0430\u0440\u043E\u043B\u044C", L"%D0%9F%D0%B0%D1%80%D0%BE%D0%BB%D1%8C"},
      {L"\u65E5\u672C", L"%E6%97%A5%E6%9C%AC"},
      {L"a-b.c_d~e", L"a-b.c_d~e"},
      {L"x/y?z=1+2", L"x%2Fy%3Fz%3D1%2B2"},
      {L"", L""},
  };
  for (const Encoding& c : cases) EXPECT_EQ(cloud::PercentEncode(c.value), c.encoded) << c.encoded;
}

TEST(CloudQueryTest, PathsKeepTheirSeparatorsAndEscapesAndEscapeTheRest) {
  const Encoding cases[] = {
      {L"cases/2024/a.qtv", L"cases/2024/a.qtv"},
      {L"cases/my case.qtv", L"cases/my%20case.qtv"},
      {L"cases/already%20encoded.qtv", L"cases/already%20encoded.qtv"},
      {L"cases/100%.qtv", L"cases/100%25.qtv"},
      {L"Get.ashx?id=5&f=a b", L"Get.ashx?id=5&f=a%20b"},
      {L"a#b\\c", L"a%23b%5Cc"},
      {L"caf\u00E9.qtv", L"caf%C3%A9.qtv"},
      {L"", L""},
  };
  for (const Encoding& c : cases) EXPECT_EQ(cloud::EncodeUrlPath(c.value), c.encoded) << c.encoded;
}

TEST(CloudQueryTest, QueriesJoinPairsAndLogTheMaskInPlaceOfThePassword) {
  cloud::Query query;
  query.Add(L"caseGuid", L"g 1");
  query.AddClientInfo(L"user", L"p|&#w");
  query.Add(L"options", L"all");
  EXPECT_EQ(query.Text(), L"?caseGuid=g%201&clientInfo=user%7Cp%7C%26%23w&options=all");
  EXPECT_EQ(query.Logged(), L"?caseGuid=g%201&clientInfo=user%7C********&options=all");
}

TEST(CloudQueryTest, SecretsAreMaskedRawAndEncodedButEmptyOnesMaskNothing) {
  const std::wstring text = L"GET /x?clientInfo=u%7Cs%C3%A9cret HTTP/1.1 and s\u00E9cret";
  EXPECT_EQ(cloud::MaskSecrets(text, {L"s\u00E9cret", L""}, L"***"),
            L"GET /x?clientInfo=u%7C*** HTTP/1.1 and ***");
  EXPECT_EQ(cloud::MaskSecrets(text, {L""}, L"***"), text);
}

TEST(CloudQueryTest, PasswordsInAUrlsUserPartAreFoundAndMasked) {
  const struct {
    const wchar_t* url;
    const wchar_t* masked;
    const wchar_t* password;
  } cases[] = {
      {L"ftp://user:pw@host:21/up/", L"ftp://user:***@host:21/up/", L"pw"},
      {L"ftp://user:p@ss@host/", L"ftp://user:***@host/", L"p@ss"},
      {L"ftp://user@host/", L"ftp://user@host/", L""},
      {L"ftp://host:21/a@b", L"ftp://host:21/a@b", L""},
      {L"ftp://host:21/", L"ftp://host:21/", L""},
      {L"not a url", L"not a url", L""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cloud::MaskUrlPassword(c.url, L"***"), c.masked) << c.url;
    EXPECT_EQ(cloud::UrlPassword(c.url), c.password) << c.url;
  }
}

}  // namespace
}  // namespace cloud_cloud_query_test
