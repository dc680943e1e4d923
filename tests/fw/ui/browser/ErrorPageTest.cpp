#include "fw/ui/browser/ErrorPage.h"

#include <gtest/gtest.h>

namespace ErrorPageTest {

using fw::ui::browser::ErrorPage;

TEST(ErrorPage, EscapesMarkupOfAddressAndErrorText) {
  const std::string html =
      ErrorPage::Html(L"embrix-web://localhost/<script>alert(\"x\")</script>&'",
                      L"<img src=x onerror=alert(1)>", -6);
  EXPECT_EQ(html.find("<script>"), std::string::npos);
  EXPECT_EQ(html.find("<img"), std::string::npos);
  EXPECT_NE(html.find("embrix-web://localhost/&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;"
                      "&amp;&#39;"),
            std::string::npos);
  EXPECT_NE(html.find("with error &lt;img src=x onerror=alert(1)&gt; (-6)."), std::string::npos);
}

TEST(ErrorPage, KeepsTextOutsideAsciiAsUtf8) {
  const std::string html = ErrorPage::Html(L"embrix-web://localhost/\u00e9t\u00e9", L"\u2014", 3);
  EXPECT_NE(html.find("embrix-web://localhost/\xc3\xa9t\xc3\xa9 with error \xe2\x80\x94 (3)."),
            std::string::npos);
}

}  // namespace ErrorPageTest
