// Tests of the globals' property bar description (localisation, path, cache, failures), the
// shared rich-edit control and the string-resource routines.
#include "settings/GlobalProperties.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Profile.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace settings_global_properties_test {
namespace {

namespace fs = std::filesystem;

std::string RawText(const pugi::xml_document& document) {
  struct Writer : pugi::xml_writer {
    std::string text;
    void write(const void* data, std::size_t size) override {
      text.append(static_cast<const char*>(data), size);
    }
  } writer;
  document.save(writer, "", pugi::format_raw | pugi::format_no_declaration);
  return writer.text;
}

using TextMap = std::map<std::pair<std::wstring, std::wstring>, std::wstring>;

// Localised texts of a test language, by (section, key).
const TextMap& TestTexts() {
  static const TextMap texts = {
      {{L"PropertyBar_class_Symbol", L"Name(textp)"}, L"Nom"},
      {{L"PropertyBar_class_Symbol", L"Name(tip)"}, L"Conseil"},
      {{L"PropertyBar_class_Symbol", L"(textp)"}, L"never"},
      {{L"PropertyBar_class_Text", L"Font(texti)"}, L"Police"},
      {{L"PropertyBar_class_", L"Bare(tip)"}, L"Sans etiquette"},
      {{L"PropertyBar_control_btnA", L"textp"}, L"A"},
      {{L"PropertyBar_control_btnA", L"texti"}, L"B"},
      {{L"PropertyBar_control_btnA", L"tip"}, L"C"},
      {{L"PropertyBar_control_", L"textp"}, L"never"},
      {{L"PropertyBar_action", L"Act1"}, L"Agir"},
      {{L"PropertyBar_action", L"Name"}, L"never"},
  };
  return texts;
}

std::wstring LookupTestText(std::wstring_view section, std::wstring_view key) {
  auto it = TestTexts().find({std::wstring(section), std::wstring(key)});
  return it == TestTexts().end() ? std::wstring() : it->second;
}

TEST(LocalizePropBarDocument, AddsTextsAfterId) {
  struct Case {
    const char* name;
    const char* input;
    const char* expected;
  };
  const Case cases[] = {
      {"class items: after id, in order, ahead of the file's own texts",
       "<propbar><class><label>Symbol</label>"
       "<item><id>Name</id><textp>Name</textp><tip>Tip</tip></item>"
       "<item><id>Label</id></item></class>"
       "<class><label>Text</label><item><id>Font</id><textp>Font</textp></item></class>"
       "<class><item><id>Bare</id></item></class></propbar>",
       "<propbar><class><label>Symbol</label>"
       "<item><id>Name</id><textp>Nom</textp><tip>Conseil</tip><textp>Name</textp><tip>Tip</tip>"
       "</item><item><id>Label</id></item></class>"
       "<class><label>Text</label><item><id>Font</id><texti>Police</texti><textp>Font</textp>"
       "</item></class><class><item><id>Bare</id><tip>Sans etiquette</tip></item></class>"
       "</propbar>"},
      {"controls and actions",
       "<propbar><controls><item><id>btnA</id><tip>old</tip></item><item><id>btnZ</id></item>"
       "</controls><actions><item><id>Act1</id><descrip>Act</descrip></item></actions></propbar>",
       "<propbar><controls><item><id>btnA</id><textp>A</textp><texti>B</texti><tip>C</tip>"
       "<tip>old</tip></item><item><id>btnZ</id></item></controls><actions><item><id>Act1</id>"
       "<descrip>Agir</descrip><descrip>Act</descrip></item></actions></propbar>"},
      {"only classes when there are no controls or actions",
       "<propbar><class><label>Symbol</label><item><id>Name</id></item></class>"
       "<item><id>Name</id></item></propbar>",
       "<propbar><class><label>Symbol</label><item><id>Name</id><textp>Nom</textp>"
       "<tip>Conseil</tip></item></class><item><id>Name</id></item></propbar>"},
      {"items with an empty id stay as they are",
       "<propbar><class><label>Symbol</label><item><id/></item><item/></class>"
       "<controls><item><id></id></item></controls><actions><item><id/></item></actions>"
       "</propbar>",
       "<propbar><class><label>Symbol</label><item><id/></item><item/></class>"
       "<controls><item><id/></item></controls><actions><item><id/></item></actions>"
       "</propbar>"},
  };
  test::TempTree tree;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring file = tree.WriteFile("System/propbar.xml", c.input);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(fw::ToPosixPath(file).c_str()));
    LocalizePropBarDocument(document, LookupTestText);
    EXPECT_EQ(RawText(document), c.expected);
  }
}

// Program folder, profile and settings store inside a temporary tree.
class PropBarXmlTest : public ::testing::Test {
 protected:
  PropBarXmlTest() { globals_.programFolder = tree_.MakeDir("pgm"); }
  ~PropBarXmlTest() override { fw::Profile::SetPath(L""); }

  // Writes the profile and starts a fresh settings store on it.
  void UseProfile(const std::string& content) {
    fw::Profile::SetPath(tree_.WriteFile("app.ini", content));
    settings_ = std::make_unique<CKVSettings>();
  }

  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  kGlobals globals_;
};

constexpr const char* kDescription =
    "<propbar><class><label>Symbol</label><item><id>Name</id></item></class></propbar>";

TEST_F(PropBarXmlTest, ReadsConfiguredPathWithAliases) {
  UseProfile("[Symbolics]\nBars=" + fw::WideToUtf8(tree_.Path("bars")) +
             "\n[ToolXml]\nPropBar=&Bars\\mine.xml\n");
  tree_.WriteFile("bars/mine.xml", kDescription);
  tree_.WriteFile("pgm/System/propbar.xml", "<other/>");
  EXPECT_EQ(globals_.GetPropBarXml(), fw::Utf8ToWide(kDescription));
  EXPECT_EQ(globals_.propBarXml, fw::Utf8ToWide(kDescription));
}

TEST_F(PropBarXmlTest, DefaultsToProgramSystemFolder) {
  UseProfile("[ToolXml]\nPropBar=\n");
  tree_.WriteFile("pgm/System/propbar.xml", kDescription);
  EXPECT_EQ(globals_.GetPropBarXml(), fw::Utf8ToWide(kDescription));
}

TEST_F(PropBarXmlTest, ServesCacheUntilEmptied) {
  UseProfile("");
  const fs::path file = fw::ToPosixPath(tree_.WriteFile("pgm/System/propbar.xml", kDescription));
  const std::wstring first = globals_.GetPropBarXml();
  ASSERT_FALSE(first.empty());
  fs::remove(file);
  EXPECT_EQ(globals_.GetPropBarXml(), first);

  // The settings refresh empties the cache: the next request reads the file anew.
  globals_.propBarXml.clear();
  EXPECT_EQ(globals_.GetPropBarXml(), L"");
  tree_.WriteFile("pgm/System/propbar.xml", "<propbar/>");
  EXPECT_EQ(globals_.GetPropBarXml(), L"<propbar/>");
  EXPECT_EQ(first, fw::Utf8ToWide(kDescription));
}

TEST_F(PropBarXmlTest, UnreadableDescriptionGivesEmptyText) {
  const std::pair<const char*, std::string> cases[] = {
      {"missing", ""},
      {"not XML", "<propbar><class>"},
      {"empty", "\n"},
      {"too large", "<propbar>" + std::string((std::size_t{32} << 20) + 1, ' ') + "</propbar>"},
  };
  UseProfile("");
  for (const auto& [name, content] : cases) {
    SCOPED_TRACE(name);
    const fs::path file = fw::ToPosixPath(tree_.Path("pgm/System/propbar.xml"));
    fs::remove(file);
    if (std::string(name) != "missing") tree_.WriteFile("pgm/System/propbar.xml", content);
    EXPECT_EQ(globals_.GetPropBarXml(), L"");
    EXPECT_EQ(globals_.propBarXml, L"");
  }
}

TEST(SharedRichEditCtrl, OneConverterWithoutWindows) {
  test::LogCapture capture;
  kGlobals globals;
  CRichTextConverter* shared = globals.GetSharedRichEditCtrl();
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(globals.GetSharedRichEditCtrl(), shared);
  shared->SetText(LR"({\rtf1 \u955?\b x})");
  EXPECT_EQ(globals.GetSharedRichEditCtrl()->GetPlainText(), L"\u03BBx");
  EXPECT_EQ(capture.Count(Log::kWrn, "kGlobals::GetSharedRichEditCtrl", "not available"), 0);
}

class StringResourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
      static const std::map<unsigned, std::wstring> strings = {
          {9001, L"%1-%2-%3"}, {9002, L"%4 %3 %2 %1"}, {9003, L"Open: %1\u00b0"}, {9004, L""}};
      auto it = strings.find(id);
      if (it == strings.end()) return std::nullopt;
      return it->second;
    });
  }
  void TearDown() override { fw::StringTable::SetProvider({}); }
};

TEST_F(StringResourceTest, LoadStringInto) {
  std::wstring text = L"old";
  EXPECT_TRUE(LoadStringInto(text, 9001));
  EXPECT_EQ(text, L"%1-%2-%3");
  EXPECT_FALSE(LoadStringInto(text, 9004));  // exists but is empty
  EXPECT_FALSE(LoadStringInto(text, 9999));
  EXPECT_EQ(text, L"");
}

TEST_F(StringResourceTest, Formatting) {
  std::wstring text = L"old";
  FormatResString3(text, 9001, L"a", L"b", L"c");
  EXPECT_EQ(text, L"a-b-c");
  FormatResString4(text, 9002, L"a", L"b", L"c", L"d");
  EXPECT_EQ(text, L"d c b a");
  FormatResStringInt(text, 9003, -45);
  EXPECT_EQ(text, L"Open: -45\u00b0");
  FormatResStringInt(text, 9999, 7);
  EXPECT_EQ(text, L"");
  FormatResString3(text, 9999, L"a", L"b", L"c");
  EXPECT_EQ(text, L"");
}

}  // namespace
}  // namespace settings_global_properties_test
