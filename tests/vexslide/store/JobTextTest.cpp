// The job's text routines: replacement, the folder and base name of stored paths, profile reads
// (defaults, empty values, letter case, a UTF-16LE file made by iconv) and the 16-bit counts.
#include "vexslide/store/JobText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/store/Int16.h"
#include "vexslide/store/RecordField.h"
#include "vexslide/support/FailureOf.h"
#include "vexslide/support/JobWriter.h"

namespace vexslide_store_job_text_test {
namespace {

using test::FailureOf;

TEST(JobText, ReplaceText) {
  const struct {
    const wchar_t *text, *find, *replacement, *result;
  } cases[] = {
      {L"a.ppt", L".ppt", L".pptx", L"a.pptx"},
      {L"a.pptx", L".ppt", L".pptx", L"a.pptxx"},
      // The inserted text is not scanned again.
      {L"aa", L"a", L"aa", L"aaaa"},
      {L"x<br /><br />y", L"<br />", L"\r\n", L"x\r\n\r\ny"},
      {L"A.PPT", L".ppt", L".pptx", L"A.PPT"},
      {L"abc", L"", L"z", L"abc"},
      {L"", L"a", L"b", L""},
      {L"aaa", L"aa", L"", L"a"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vex::ReplaceText(c.text, c.find, c.replacement), c.result) << c.text;
  }
}

TEST(JobText, SplitFields) {
  using Fields = std::vector<std::wstring>;
  const struct {
    const wchar_t *text, *delimiter;
    Fields fields;
  } cases[] = {
      {L"a,b,c", L",", {L"a", L"b", L"c"}},
      // Each field ended by the delimiter: no empty field after the last one.
      {L"2,LinkSlide7,Pic1,Pic2,", L",", {L"2", L"LinkSlide7", L"Pic1", L"Pic2"}},
      {L"a,,", L",", {L"a", L""}},
      {L",a", L",", {L"", L"a"}},
      {L",", L",", {L""}},
      {L"", L",", {}},
      {L"a|~|b|~|", L"|~|", {L"a", L"b"}},
      // Part of a longer delimiter splits nothing.
      {L"a|b|~|c", L"|~|", {L"a|b", L"c"}},
      {L"a,b", L"", {L"a,b"}},
      {L"", L"", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vex::SplitFields(c.text, c.delimiter), c.fields) << c.text;
  }
}

TEST(JobText, RecordField) {
  const std::vector<std::wstring> record = {L"a", L"b"};
  EXPECT_EQ(vex::RecordField(record, 1, L"a record"), L"b");
  try {
    (void)vex::RecordField(record, 2, L"a record");
    ADD_FAILURE() << "no failure";
  } catch (const vex::VexError& error) {
    EXPECT_EQ(error.Number(), vex::kErrNoSuchItem);
    EXPECT_EQ(error.Description(), L"Subscript out of range: field 2 of a record");
  }
}

TEST(JobText, FolderAndBaseName) {
  const struct {
    const wchar_t *path, *folder, *base;
  } cases[] = {
      {L"C:\\jobs\\job17.ini", L"C:\\jobs\\", L"job17"},
      {L"C:\\jobs\\job", L"C:\\jobs\\", L"job"},
      {L"/tmp/jobs/job17.ini", L"/tmp/jobs/", L"job17"},
      {L"a/b.c.d", L"a/", L"b.c"},
      {L"job17.ini", L"", L"job17"},
      {L".ini", L"", L""},
      {L"job", L"", L"job"},
      {L"C:\\jobs\\", L"C:\\jobs\\", L""},
      // Mixed separators: the last one of either kind ends the folder.
      {L"C:\\a/b\\c/job.ini", L"C:\\a/b\\c/", L"job"},
      {L"C:\\a/b/job.ini", L"C:\\a/b/", L"job"},
      {L"", L"", L""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vex::GetFolderFromPath(c.path), c.folder) << c.path;
    EXPECT_EQ(vex::GetBaseFileName(c.path), c.base) << c.path;
  }
}

TEST(JobText, IsPlainTemplateName) {
  const struct {
    const wchar_t* entry;
    bool plain;
  } cases[] = {
      {L"Form.pptx", true},
      {L"Form.ppt", true},
      {L"..Form.pptx", true},
      {L"sub\\Form.pptx", false},
      {L"sub/Form.pptx", false},
      {L"C:Form.pptx", false},
      {L"/Form.pptx", false},
      {L"..", false},
      {L".", false},
  };
  for (const auto& c : cases) EXPECT_EQ(vex::IsPlainTemplateName(c.entry), c.plain) << c.entry;
}

TEST(JobText, ReadIniString) {
  test::TempTree tree;
  test::JobWriter job(tree.Path("job.ini"));
  job.Set(L"HostApp", L"DKVFileName", L"").Set(L"HostApp", L"StringFile", L"C:\\lang\\en.ini");
  job.Set(L"FormItem1", L"Name", L"Intro");
  const std::wstring missing = tree.Path("none.ini");
  const struct {
    std::wstring file;
    const wchar_t *section, *key, *defaultValue, *result;
  } cases[] = {
      {job.Path(), L"HostApp", L"StringFile", L"", L"C:\\lang\\en.ini"},
      {job.Path(), L"hostapp", L"STRINGFILE", L"", L"C:\\lang\\en.ini"},
      {job.Path(), L"HostApp", L"DKVFileName", L"out.pptx", L""},
      {job.Path(), L"HostApp", L"Missing", L"out.pptx", L"out.pptx"},
      {job.Path(), L"Nowhere", L"Name", L"d", L"d"},
      {job.Path(), L"formitem1", L"name", L"", L"Intro"},
      {missing, L"HostApp", L"StringFile", L"dflt", L"dflt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vex::ReadIniString(c.section, c.key, c.defaultValue, c.file), c.result)
        << c.section << "/" << c.key;
  }
}

TEST(JobText, ReadIniStringFromIconvFile) {
  PYR_REQUIRE_TOOL(iconv, "iconv");
  test::TempTree tree;
  const std::string bytes = test::Utf16LeByIconv(
      "[HostApp]\r\nStringFile=C:\\lang\\ar.ini\r\n[FormItem1]\r\nName=\xD8\xA7\xD9\x84\xD8\xA7\xD8"
      "\xB3\xD9\x85\r\nValue=\xD9\x86\xD8\xB5 \xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A<br />2\r\n");
  ASSERT_FALSE(bytes.empty());
  const std::wstring file = tree.WriteFile("job.ini", bytes);
  EXPECT_EQ(vex::ReadIniString(L"formitem1", L"NAME", L"", file), L"الاسم");
  EXPECT_EQ(vex::ReadIniString(L"FormItem1", L"Value", L"", file), L"نص عربي<br />2");
  EXPECT_EQ(vex::ReadIniString(L"HostApp", L"StringFile", L"", file), L"C:\\lang\\ar.ini");
}

TEST(Int16, ToInt16) {
  const struct {
    const wchar_t* text;
    std::int16_t value;
    std::int32_t error;
  } cases[] = {
      {L"0", 0, 0},
      {L"17", 17, 0},
      {L"32767", 32767, 0},
      {L"-32768", -32768, 0},
      {L"+5", 5, 0},
      {L"-0", 0, 0},
      {L"007", 7, 0},
      {L"  12\t", 12, 0},
      {L"32768", 0, vex::kErrOverflow},
      {L"-32769", 0, vex::kErrOverflow},
      {L"99999999999999999999", 0, vex::kErrOverflow},
      {L"", 0, vex::kErrNotNumeric},
      {L"   ", 0, vex::kErrNotNumeric},
      {L"-", 0, vex::kErrNotNumeric},
      {L"12a", 0, vex::kErrNotNumeric},
      {L"1 2", 0, vex::kErrNotNumeric},
      {L"- 1", 0, vex::kErrNotNumeric},
      {L"1.0", 0, vex::kErrNotNumeric},
      {L"0x10", 0, vex::kErrNotNumeric},
      {L"٣", 0, vex::kErrNotNumeric},
  };
  for (const auto& c : cases) {
    std::int16_t value = -1;
    EXPECT_EQ(FailureOf([&] { value = vex::ToInt16(c.text); }), c.error) << c.text;
    if (c.error == 0) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(Int16, ToInt32) {
  const struct {
    const wchar_t* text;
    std::int32_t value;
    std::int32_t error;
  } cases[] = {
      {L"40000", 40000, 0},
      {L" -2147483648\t", -2147483647 - 1, 0},
      {L"+2147483647", 2147483647, 0},
      {L"2147483648", 0, vex::kErrOverflow},
      {L"-2147483649", 0, vex::kErrOverflow},
      {L"99999999999999999999", 0, vex::kErrOverflow},
      {L"", 0, vex::kErrNotNumeric},
      {L"\n5", 0, vex::kErrNotNumeric},
      {L"+", 0, vex::kErrNotNumeric},
      {L"5 px", 0, vex::kErrNotNumeric},
  };
  for (const auto& c : cases) {
    std::int32_t value = -1;
    EXPECT_EQ(FailureOf([&] { value = vex::ToInt32(c.text); }), c.error) << c.text;
    if (c.error == 0) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(Int16, CountsNarrowedOrRounded) {
  EXPECT_EQ(vex::ToInt16Count(32767), 32767);
  EXPECT_EQ(vex::ToInt16Count(-32768), -32768);
  EXPECT_EQ(FailureOf([] { (void)vex::ToInt16Count(32768); }), vex::kErrOverflow);
  EXPECT_EQ(FailureOf([] { (void)vex::ToInt16Count(-32769); }), vex::kErrOverflow);
  EXPECT_EQ(vex::RoundToInt16(2.5), 2);
  EXPECT_EQ(vex::RoundToInt16(3.5), 4);
  EXPECT_EQ(vex::RoundToInt16(-0.5), 0);
  EXPECT_EQ(vex::RoundToInt16(32767.4), 32767);
  EXPECT_EQ(FailureOf([] { (void)vex::RoundToInt16(32767.5); }), vex::kErrOverflow);
  EXPECT_EQ(FailureOf([] { (void)vex::RoundToInt16(-32768.6); }), vex::kErrOverflow);
}

TEST(Int16, AddInt16) {
  const struct {
    std::int16_t a, b, sum;
    std::int32_t error;
  } cases[] = {
      {1, 2, 3, 0},
      {32766, 1, 32767, 0},
      {-32768, 0, -32768, 0},
      {-5, 3, -2, 0},
      {32767, 1, 0, vex::kErrOverflow},
      {-32768, -1, 0, vex::kErrOverflow},
  };
  for (const auto& c : cases) {
    std::int16_t sum = 0;
    EXPECT_EQ(FailureOf([&] { sum = vex::AddInt16(c.a, c.b); }), c.error) << c.a << "+" << c.b;
    if (c.error == 0) {
      EXPECT_EQ(sum, c.sum);
    }
  }
}

}  // namespace
}  // namespace vexslide_store_job_text_test
