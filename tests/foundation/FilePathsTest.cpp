// Path parts, joining, the shell's removal of the last path element, name checks, extension
// lists, media types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/FileUtil.h"
#include "support/TempTree.h"

namespace foundation_file_paths_test {
namespace {

// One path with the parts expected from it. A row may be written with slashes, but its parent is
// expected with backslashes. Stem and extension join up to the file name, except for a suffix
// after a colon: in "b.txt:s" the ":s" belongs to the file name only.
struct PartsCase {
  std::wstring path;
  std::wstring parent;
  std::wstring fileName;
  std::wstring stem;
  std::wstring extension;
};

TEST(FilePaths, PartsOfPaths) {
  // A path that ends in a separator has an empty file name, and a run of separators counts as one.
  // Roots such as "C:\", "\" and "\\server" are their own parent, so a loop that climbs by parent
  // must stop when the path no longer changes. A leading dot starts no extension (".profile",
  // ".."), while a trailing dot is an extension of its own: "b." splits into "b" and ".".
  const std::vector<PartsCase> cases = {
      {L"C:\\a\\b.txt", L"C:\\a", L"b.txt", L"b", L".txt"},
      {L"C:\\a\\b.tar.gz", L"C:\\a", L"b.tar.gz", L"b.tar", L".gz"},
      {L"C:\\a\\", L"C:\\a", L"", L"", L""},
      {L"C:\\a\\\\\\b", L"C:\\a", L"b", L"b", L""},
      {L"C:\\", L"C:\\", L"", L"", L""},
      {L"C:", L"C:", L"", L"", L""},
      {L"C:b.txt", L"C:", L"b.txt", L"b", L".txt"},
      {L"C:/a/b.txt", L"C:\\a", L"b.txt", L"b", L".txt"},
      {L"b.txt", L"", L"b.txt", L"b", L".txt"},
      {L".profile", L"", L".profile", L".profile", L""},
      {L"a\\..", L"a", L"..", L"..", L""},
      {L"a\\.", L"a", L".", L".", L""},
      {L"a\\b.", L"a", L"b.", L"b", L"."},
      {L"a\\b.txt:s", L"a", L"b.txt:s", L"b", L".txt"},
      {L"\\\\server\\share\\x.y", L"\\\\server\\share", L"x.y", L"x", L".y"},
      {L"\\\\server", L"\\\\server", L"", L"", L""},
      {L"\\", L"\\", L"", L"", L""},
      {L"/tmp/a/b.txt", L"\\tmp\\a", L"b.txt", L"b", L".txt"},
      {L"/tmp/Ünïcødé/доклад.файл", L"\\tmp\\Ünïcødé", L"доклад.файл", L"доклад", L".файл"},
      {L"", L"", L"", L"", L""},
  };
  for (const auto& c : cases) {
    // The rows share the expectations below, so the trace is what tells which path failed.
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FileUtil::GetParentPath(c.path), c.parent);
    EXPECT_EQ(FileUtil::GetFileName(c.path), c.fileName);
    EXPECT_EQ(FileUtil::GetStem(c.path), c.stem);
    EXPECT_EQ(FileUtil::GetExtension(c.path), c.extension);
  }
}

TEST(FilePaths, ExtensionWithoutDot) {
  EXPECT_EQ(FileUtil::GetExtension(L"a\\b.txt", true), L"txt");
  EXPECT_EQ(FileUtil::GetExtension(L"a\\b", true), L"");
  // Without the dot, a name ending in "." and a name with no extension both give empty text, so
  // this form cannot tell them apart.
  EXPECT_EQ(FileUtil::GetExtension(L"a\\b.", true), L"");
}

TEST(FilePaths, ReplaceExtension) {
  // Only the last extension goes: "plan.tar.kvd" becomes "plan.tar.svg", and a dot in a folder
  // name does not count. ".profile" is replaced whole, although GetExtension finds no extension in
  // it, while ".." just has ".svg" appended. Separators stay as written.
  const struct {
    const wchar_t* path;
    const wchar_t* replaced;
  } cases[] = {
      {L"C:\\a\\plan.kvd", L"C:\\a\\plan.svg"},
      {L"/t/a.b/plan.tar.kvd", L"/t/a.b/plan.tar.svg"},
      {L"/t/a.b/plan", L"/t/a.b/plan.svg"},
      {L"/t/plan.", L"/t/plan.svg"},
      {L"/t/.profile", L"/t/.svg"},
      {L"/t/..", L"/t/...svg"},
      {L"", L".svg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FileUtil::ReplaceExtension(c.path, L".svg"), c.replaced);
  }
}

TEST(FilePaths, Combine) {
  // Each row holds the first path, the second path and the result. A second path on another drive
  // or share replaces the first, and a rooted one keeps only the drive: "C:\a" with "\x" gives
  // "C:\x". The same drive without a root is appended. "C:" with "b" gets no separator, since
  // "C:\b" would name a different place. A slash at the end counts as a separator, so none is
  // added.
  const std::vector<std::vector<std::wstring>> cases = {
      {L"C:\\a", L"b.txt", L"C:\\a\\b.txt"},
      {L"C:\\a\\", L"b.txt", L"C:\\a\\b.txt"},
      {L"C:\\a", L"D:\\x", L"D:\\x"},
      {L"C:\\a", L"\\x", L"C:\\x"},
      {L"C:\\a", L"D:x", L"D:x"},
      {L"C:\\a", L"C:b", L"C:\\a\\b"},
      {L"C:", L"b", L"C:b"},
      {L"", L"b", L"b"},
      {L"C:\\a", L"", L"C:\\a\\"},
      {L"\\\\server", L"x", L"\\\\server\\x"},
      {L"C:\\a", L"\\\\server\\share", L"\\\\server\\share"},
      {L"/tmp/a", L"b/c", L"/tmp/a\\b/c"},
      {L"/tmp/a/", L"b", L"/tmp/a/b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0] + L" + " + c[1]);
    EXPECT_EQ(FileUtil::Combine(c[0], c[1]), c[2]);
  }
}

TEST(FilePaths, RemoveFileSpecFollowsTheShellRule) {
  // Only the backslash separates here, so "/a/b" is a single element and nothing remains. Drive
  // roots stay whole. A share is cut one step further than by GetParentPath: "\\server\share"
  // gives "\\server", that gives "\\", and there it stops.
  const std::vector<std::pair<std::wstring, std::wstring>> cases = {
      {L"C:\\a\\b.txt", L"C:\\a"},
      {L"C:\\a\\", L"C:\\a"},
      {L"C:\\b.txt", L"C:\\"},
      {L"C:\\", L"C:\\"},
      {L"b.txt", L""},
      {L"/a/b", L""},
      {L"", L""},
      {L"\\a", L"\\"},
      {L"\\\\server\\share", L"\\\\server"},
      {L"\\\\server", L"\\\\"},
      {L"\\\\", L"\\\\"},
  };
  for (const auto& [path, expected] : cases) {
    SCOPED_TRACE(path);
    EXPECT_EQ(FileUtil::RemoveFileSpec(path), expected);
  }
}

// The answer depends on what is on disk, hence the real tree. A path that already ends in either
// separator comes back unchanged, as do files, missing paths and empty text.
TEST(FilePaths, AddBackslashToFolderOnlyForFolders) {
  test::TempTree tree;
  const std::wstring folder = tree.MakeDir("Ünïcødé папка");
  const std::wstring file = tree.WriteFile("f.txt", "x");
  EXPECT_EQ(FileUtil::AddBackslashToFolder(folder), folder + L"\\");
  EXPECT_EQ(FileUtil::AddBackslashToFolder(folder + L"\\"), folder + L"\\");
  EXPECT_EQ(FileUtil::AddBackslashToFolder(folder + L"/"), folder + L"/");
  EXPECT_EQ(FileUtil::AddBackslashToFolder(file), file);
  EXPECT_EQ(FileUtil::AddBackslashToFolder(tree.Path("missing")), tree.Path("missing"));
  EXPECT_EQ(FileUtil::AddBackslashToFolder(L""), L"");
}

// A name, the verdict on it, and what the check leaves in its argument. The last field matters for
// rejected names too, because the checks differ in whether they keep their cleaning then.
struct NameCase {
  std::wstring name;
  bool valid;
  std::wstring cleaned;  // the text afterwards
};

TEST(FilePaths, IsValidFileName) {
  // Forbidden characters and outer blanks are removed first, then the rest is judged; a rejected
  // name is handed back as it came. So "name?." is judged as "name.", fails for its final dot and
  // still reads "name?." afterwards. Device names match in any letter case up to the first dot,
  // with one digit from 1 to 9 after COM or LPT: "con.tar.gz" fails, "COM10" passes. A control
  // character inside the name rejects it.
  const std::vector<NameCase> cases = {
      {L"My:Report?.pdf", true, L"MyReport.pdf"},
      {L"  report.pdf \t", true, L"report.pdf"},
      {L"a<b>c\"d/e\\f|g*h", true, L"abcdefgh"},
      {L"Ünïcødé 报告 отчёт.svg", true, L"Ünïcødé 报告 отчёт.svg"},
      {L"con", false, L"con"},
      {L"CON.txt", false, L"CON.txt"},
      {L"NUL.", false, L"NUL."},
      {L"AUX", false, L"AUX"},
      {L"prn.doc", false, L"prn.doc"},
      {L"con.tar.gz", false, L"con.tar.gz"},
      {L"CON .txt", false, L"CON .txt"},
      {L"COM1", false, L"COM1"},
      {L"lpt9.log", false, L"lpt9.log"},
      {L"Com5.tar.gz", false, L"Com5.tar.gz"},
      {L"COMA.1", true, L"COMA.1"},
      {L"LPT0", true, L"LPT0"},
      {L"COM10", true, L"COM10"},
      {L"AUXILIARY", true, L"AUXILIARY"},
      {L"context.txt", true, L"context.txt"},
      {L"<>:\"/\\|?*", false, L"<>:\"/\\|?*"},
      {L"   ", false, L"   "},
      {L"", false, L""},
      {L"a\tb", false, L"a\tb"},
      {L"bell\x07.txt", false, L"bell\x07.txt"},
      {L"del\x7F", false, L"del\x7F"},
      {L"name.", false, L"name."},
      {L"name. ", false, L"name. "},
      {L"name?.", false, L"name?."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The check writes to its argument, so it works on a copy of the const row.
    std::wstring name = c.name;
    EXPECT_EQ(FileUtil::IsValidFileName(name), c.valid);
    EXPECT_EQ(name, c.cleaned);
  }
}

TEST(FilePaths, IsValidItemNameKeepsItsRemovalEvenWhenRejected) {
  // Here the removal also covers "=", ";", "~" and line breaks, and it stays when the name is
  // refused: "CON=" is left as "CON" with a false result. Callers cannot count on getting their
  // original text back.
  const std::vector<NameCase> cases = {
      {L"A=B;C~D", true, L"ABCD"}, {L"=;~==", false, L""}, {L"Line\r\nbreak", true, L"Linebreak"},
      {L"CON=", false, L"CON"},    {L"a=:b", true, L"ab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::wstring name = c.name;
    EXPECT_EQ(FileUtil::IsValidItemName(name), c.valid);
    EXPECT_EQ(name, c.cleaned);
  }
}

TEST(FilePaths, MakeValidFileNameCleansAndRefusesDeviceNames) {
  // A refused name keeps its cleaned form, as "Aux " shows. The device check is narrower than in
  // IsValidFileName: "con.txt" is refused, but "nul.a.b" with its two dots passes, so a name
  // accepted here may still fail there.
  const std::vector<NameCase> cases = {
      {L" a<b ", true, L"ab"},           {L"Scene=1;~\r\n", true, L"Scene1"},
      {L"\"x\"/\\|?*:", true, L"x"},     {L"<>:", false, L""},
      {L"CON", false, L"CON"},           {L"con.txt", false, L"con.txt"},
      {L"Console", true, L"Console"},    {L"nul.a.b", true, L"nul.a.b"},
      {L"lpt3.txt", false, L"lpt3.txt"}, {L"COM9", false, L"COM9"},
      {L"COM0", true, L"COM0"},          {L"LPT12", true, L"LPT12"},
      {L"Aux ", false, L"Aux"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::wstring name = c.name;
    EXPECT_EQ(FileUtil::MakeValidFileName(name), c.valid);
    EXPECT_EQ(name, c.cleaned);
  }
}

TEST(FilePaths, IsExtensionInList) {
  // The tested extension gets a leading dot when it lacks one, the list entries do not: "svg"
  // finds ".SVG", but ".svg" does not find "svg". By the same step empty text becomes ".", which
  // matches "." and not "".
  EXPECT_TRUE(FileUtil::IsExtensionInList(L"svg", {L".png", L".SVG"}));
  EXPECT_TRUE(FileUtil::IsExtensionInList(L".Svg", {L".svg"}));
  EXPECT_FALSE(FileUtil::IsExtensionInList(L".svg", {L"svg"}));
  EXPECT_TRUE(FileUtil::IsExtensionInList(L"", {L"."}));
  EXPECT_FALSE(FileUtil::IsExtensionInList(L"", {L""}));
  EXPECT_FALSE(FileUtil::IsExtensionInList(L".svg", {}));
  EXPECT_TRUE(FileUtil::IsExtensionInList(L"ДОК", {L".док"}));
}

TEST(FilePaths, GetMediaType) {
  // The extension of the last path element decides, in any letter case. "mp4" alone is a name
  // without an extension, and the dot in "dir.mp4\file" belongs to the folder, so both are other
  // media.
  const std::vector<std::pair<std::wstring, int>> cases = {
      {L"clip.MP4", FileUtil::kMediaVideo},
      {L"C:\\v\\a.mpeg", FileUtil::kMediaVideo},
      {L"x.wmv", FileUtil::kMediaVideo},
      {L"song.Ogg", FileUtil::kMediaAudio},
      {L"a.m4a", FileUtil::kMediaAudio},
      {L"a.pdf", FileUtil::kMediaPdf},
      {L"a.jpg", FileUtil::kMediaOther},
      {L"README", FileUtil::kMediaOther},
      {L"", FileUtil::kMediaOther},
      {L"mp4", FileUtil::kMediaOther},
      {L"dir.mp4\\file", FileUtil::kMediaOther},
  };
  for (const auto& [path, type] : cases) {
    SCOPED_TRACE(path);
    EXPECT_EQ(FileUtil::GetMediaType(path), type);
  }
}

}  // namespace
}  // namespace foundation_file_paths_test
