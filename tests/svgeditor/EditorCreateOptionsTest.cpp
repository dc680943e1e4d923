/*
 * Checks how the editor's start options are built and carried: MakeEditorCreateOptions merges a
 * caller's JSON with defaults, and MakeEditorAddress puts the result into the address after "?c=".
 * The first test decodes a whole address with Python, so the encoding is judged by a second
 * implementation. The parameterized test reads the option text directly, and the last test gives
 * input that is refused.
 */
#include "svgeditor/EditorCreateOptions.h"

#include <gtest/gtest.h>

#include "fw/core/Text.h"
#include "support/OutsideTool.h"

namespace svg {
namespace {

// What Python reads back from the address: base64, then UTF-16LE, then JSON, one member per
// line as "name=value" with the value in JSON.
std::string DecodeWithPython(const std::wstring& address) {
  // validate=True rejects characters outside the base64 alphabet, and object_pairs_hook=list keeps
  // the member order and any duplicates that a dict would hide.
  static const char* const kScript =
      "import base64, json, sys, urllib.parse\n"
      "c = sys.argv[1].split('?c=', 1)[1]\n"
      "text = base64.b64decode(c, validate=True).decode('utf-16-le')\n"
      "for k, v in json.loads(text, object_pairs_hook=list):\n"
      "    print(k + '=' + json.dumps(v))\n";
  const test::ToolResult result =
      test::RunTool({"python3", "-c", kScript, fw::WideToUtf8(address)});
  // A Python exception shows up as a nonzero status. This is EXPECT and not ASSERT because a fatal
  // assertion cannot be used in a function that returns a value.
  EXPECT_EQ(result.status, 0);
  return result.out;
}

TEST(EditorCreateOptions, EmptyOptionsGiveTheDefaultsInOrder) {
  if (test::FindTool("python3").empty()) {
    if (test::InCi()) FAIL() << test::NotInstalled("python3");
    GTEST_SKIP() << test::NotInstalled("python3");
  }
  const std::wstring address =
      MakeEditorAddress(MakeEditorCreateOptions(L"", {L"views", L"maps"}, L"", L"pc\U0001F697"));
  EXPECT_EQ(address.rfind(L"embrix-web://localhost/cef_editor.html?c=", 0), 0u);
  // json.dumps escapes non-ASCII text, so U+1F697 reads back as its UTF-16 pair d83d de97.
  EXPECT_EQ(DecodeWithPython(address),
            "ready=\"onEditorReady\"\n"
            "editorType=\"editor\"\n"
            "serviceUrl=\"no-server\"\n"
            "userId=\"no-user\"\n"
            "computerId=\"pc\\ud83d\\ude97\"\n"
            "requestTimeout=15000\n"
            "showToolbar=false\n"
            "readOnlyMode=false\n"
            "maxLogExceptions=20\n"
            "beginZIndex=50\n"
            "maxImportedImageSize=6250000\n"
            "scaledJPEGImageQuality=0.65\n"
            "viewAreasEnabled=true\n"
            "localRasterizerEnabled=true\n"
            "showEmptyDiagramInfo=false\n"
            "desktopMode=true\n"
            "telemetryEnabled=false\n"
            "features=[\"views\", \"maps\"]\n");
}

struct OptionsCase {
  const char* name;
  const wchar_t* options;
  const wchar_t* expectedStart;
  const wchar_t* expectedFeatures;
};

class CreateOptions : public testing::TestWithParam<OptionsCase> {};

TEST_P(CreateOptions, KeepTheCallersMembers) {
  // The feature list {L"f"} is a fallback: own_features names its own and keeps ["x"].
  const std::wstring options = MakeEditorCreateOptions(GetParam().options, {L"f"}, L"u", L"c");
  EXPECT_EQ(options.rfind(GetParam().expectedStart, 0), 0u) << options;
  EXPECT_NE(options.find(GetParam().expectedFeatures), std::wstring::npos) << options;
}

// In own_editor_type the caller's two members stay in front and editorType is not added again, so
// "ready" is followed directly by "serviceUrl".
INSTANTIATE_TEST_SUITE_P(
    Callers, CreateOptions,
    testing::Values(
        OptionsCase{"own_features", LR"({"features":["x"]})", LR"({"features":["x"],"ready")",
                    LR"("features":["x"])"},
        OptionsCase{
            "own_editor_type", LR"({"editorType":"template","readOnlyMode":true})",
            LR"({"editorType":"template","readOnlyMode":true,"ready":"onEditorReady","serviceUrl")",
            LR"("features":["f"])"},
        OptionsCase{
            "user_given", L"{}",
            LR"({"ready":"onEditorReady","editorType":"editor","serviceUrl":"no-server","userId":"u","computerId":"c")",
            LR"("telemetryEnabled":false,"features":["f"]})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EditorCreateOptions, RefusesWhatIsNotAnObject) {
  // The last three are well-formed JSON but not objects; the very last is a string that merely
  // contains the text of one.
  for (const wchar_t* options : {L"{", L"[]", L"null", L"\"{}\""})
    EXPECT_THROW((void)MakeEditorCreateOptions(options, {}, L"", L""), std::runtime_error)
        << options;
}

}  // namespace
}  // namespace svg
