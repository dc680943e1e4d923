/*
 * Checks how a JSON request from the editor becomes an EditorMessage, and what its accessors then
 * return. EditorMessage::create yields null unless the text is an object with a non-empty string
 * "action", so the tests check the pointer before they use it. Text accessors, typed values and
 * the decoders getError and getImage are then read from the same parsed message.
 */
#include "svgeditor/EditorMessage.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace svg {
namespace {

struct CreateCase {
  const char* name;
  const wchar_t* request;
  bool made;
  const wchar_t* action;
  const wchar_t* argument;
  const wchar_t* value;
  // The request's length when it holds a null character.
  std::size_t length = 0;
};

class EditorMessageCreate : public testing::TestWithParam<CreateCase> {};

TEST_P(EditorMessageCreate, MakesAMessageOnlyForANamedAction) {
  const CreateCase& c = GetParam();
  // The explicit length lets a null character inside the text reach create; a length of 0 means
  // the text is measured up to its first null.
  auto message = EditorMessage::create(
      std::wstring(c.request, c.length ? c.length : std::wcslen(c.request)), 7);
  // This must be fatal: if a message were missing where one is expected, or the reverse, the
  // checks below would not apply.
  ASSERT_EQ(message != nullptr, c.made);
  if (!message) return;
  EXPECT_EQ(message->browserId(), 7);
  EXPECT_EQ(message->action(), c.action);
  EXPECT_EQ(message->argument(), c.argument);
  EXPECT_EQ(message->value(), c.value);
}

// In null_inside, 15 covers the 14 characters of a valid object and the null after it. Measured
// with wcslen the text would be those 14 alone, and the request would be accepted.
INSTANTIATE_TEST_SUITE_P(
    Requests, EditorMessageCreate,
    testing::Values(CreateCase{"plain", LR"({"action":"store","value":"<svg/>","argument":"a"})",
                               true, L"store", L"a", L"<svg/>"},
                    CreateCase{"not_json", L"{action:", false, L"", L"", L""},
                    CreateCase{"no_action", LR"({"value":1})", false, L"", L"", L""},
                    CreateCase{"numeric_action", LR"({"action":3})", false, L"", L"", L""},
                    CreateCase{"empty_action", LR"({"action":""})", false, L"", L"", L""},
                    CreateCase{"array", LR"(["action"])", false, L"", L"", L""},
                    // Member texts are strings only; other kinds read as empty.
                    CreateCase{"typed_members", LR"({"action":"x","argument":12,"value":{"a":1}})",
                               true, L"x", L"", L""},
                    // The whole text is the request: a null character ends nothing.
                    CreateCase{"null_inside", L"{\"action\":\"x\"}\0{", false, L"", L"", L"", 15},
                    CreateCase{"escapes_read_in_place",
                               LR"({"action":"a\"b","argument":"\u00e9\n"})", true, L"a\"b",
                               L"\u00e9\n", L""},
                    CreateCase{"beyond_basic_plane", LR"({"action":"x","value":"\ud83d\ude97"})",
                               true, L"x", L"", L"\U0001F697"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EditorMessage, KeepsTheMemberValuesAndTheirKinds) {
  auto message = EditorMessage::create(
      LR"({"editorType":"rasterizer","requestId":"r4","action":"onMapOpacityChange","value":1.0,"argument":2})",
      3);
  ASSERT_TRUE(message);
  EXPECT_EQ(message->editorType(), L"rasterizer");
  EXPECT_EQ(message->requestId(), L"r4");
  // 1.0 stays a double and 2 an integer, so the number's written form decides its kind. The kinds
  // are read before setArgument replaces the argument.
  EXPECT_TRUE(message->valueValue().IsDouble());
  EXPECT_TRUE(message->argumentValue().IsInt());
  message->setArgument(L"replaced");
  EXPECT_EQ(message->argument(), L"replaced");
}

TEST(EditorMessage, ReadsErrorsAndImages) {
  // The value is a string that itself holds JSON, so getError has a second text to parse; it hands
  // back "message" and not "summary".
  auto error = EditorMessage::create(
      LR"({"action":"onException","value":"{\"message\":\"m\",\"summary\":\"s\"}"})", 1);
  ASSERT_TRUE(error);
  std::wstring text;
  EXPECT_EQ(error->getError(text), 0);
  EXPECT_EQ(text, L"m");

  auto image = EditorMessage::create(
      LR"({"action":"export","argument":"back","value":"data:image/png;base64,YWJj"})", 1);
  ASSERT_TRUE(image);
  std::vector<std::uint8_t> bytes;
  std::wstring returned, problem;
  // YWJj is base64 for "abc", and the message's argument comes back through the second parameter.
  EXPECT_EQ(image->getImage(bytes, returned, problem), 0);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abc");
  EXPECT_EQ(returned, L"back");

  auto broken = EditorMessage::create(LR"({"action":"export","value":"data:image/png,YWJj"})", 1);
  ASSERT_TRUE(broken);
  // Without ";base64" the data address is refused. bytes and returned were filled by the call
  // above, so just the code and the problem text are checked here.
  EXPECT_EQ(broken->getImage(bytes, returned, problem), 10);
  EXPECT_EQ(problem, L"export image decode error");
}

}  // namespace
}  // namespace svg
