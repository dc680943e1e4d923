#include "fw/ui/browser/WebOrigin.h"

#include <gtest/gtest.h>

namespace WebOriginTest {

using fw::ui::browser::WebOrigin;

struct Case {
  const char* url;
  bool ours;
  bool mayRequest;
};

TEST(WebOrigin, OursOnlyOnTheExactParsedOrigin) {
  const Case cases[] = {
      {"embrix-web://localhost/cef_editor.html?c=1", true, true},
      {"embrix-web://localhost/", true, true},
      {"EMBRIX-WEB://LOCALHOST/x.js", true, true},  // scheme and host are case-blind
      {"embrix-web://localhost.example.com/x", false, false},
      {"embrix-web://localhost:8080/x", false, false},
      {"embrix-web://user:pass@localhost/x", false, false},
      {"embrix-web://evil/x", false, false},
      {"http://localhost/cef_editor.html", false, false},
      {"https://example.com/", false, false},
      {"file:///etc/passwd", false, false},
      {"data:text/html,<p>x</p>", false, true},
      {"blob:embrix-web://localhost/0a1b2c3d", false, true},
      {"blob:https://example.com/0a1b2c3d", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WebOrigin::IsOurs(c.url), c.ours) << c.url;
    EXPECT_EQ(WebOrigin::MayRequest(c.url), c.mayRequest) << c.url;
  }
}

TEST(WebOrigin, LoggedAddressesLoseCredentialsQueryAndData) {
  EXPECT_EQ(WebOrigin::ForLog("http://user:secret@127.0.0.1:9/a/b?token=1#frag"),
            "http://127.0.0.1:9/a/b");
  EXPECT_EQ(WebOrigin::ForLog("data:text/html;base64,PGgxPnNlY3JldDwvaDE+"), "data:");
  EXPECT_EQ(WebOrigin::ForLog("embrix-web://localhost/x.html?c=secret"),
            "embrix-web://localhost/x.html");
}

}  // namespace WebOriginTest
