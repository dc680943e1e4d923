// Outside checks of saved decks.
#include "vexslide/support/DeckChecks.h"

#include <map>

#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "support/EnvVar.h"
#include "support/OutsideTool.h"
#include "support/XmlLint.h"
#include "vexslide/ooxml/Package.h"
#include "TestTreePaths.h"

namespace test {

// Stops at the first gap, so the text names one missing tool even when several are absent.
std::string MissingDeckTool() {
  for (const char* tool : {"xmllint", "soffice", "pdftotext"}) {
    if (FindTool(tool).empty()) return std::string(tool) + " is not installed";
  }
  // lxml is a Python module and not a program on the path, so the test is whether the interpreter
  // can import it.
  if (RunTool({PYR_PYTHON3, "-c", "import lxml"}).status != 0) {
    return "python3-lxml is not installed";
  }
  return {};
}

// Part names contain slashes, so each part lands in matching subfolders below the given folder.
// Parts that are not XML, such as images, are skipped.
std::string XmlPartProblems(const std::wstring& path, const TempTree& temp,
                            const std::string& folder) {
  std::string problems;
  const vex::ooxml::Package package = vex::ooxml::Package::Open(path);
  for (const std::string& name : package.Names()) {
    if (!name.ends_with(".xml") && !name.ends_with(".rels")) continue;
    const std::wstring file = temp.WriteFile(folder + name, package.Bytes(name));
    if (!XmlLintAccepts(fw::ToPosixPath(file).string())) problems += name + ": xmllint\n";
  }
  return problems;
}

std::string PackageProblems(const std::wstring& path, const TempTree& temp,
                            std::string_view checker, std::string_view folder) {
  // Each folder name counts its own checks.
  static std::map<std::string, int, std::less<>> checks;
  // Counts up before use, so the first check writes to "deck-parts1/" and the second to
  // "deck-parts2/", and no check overwrites the files of another.
  const int check = ++checks[std::string(folder)];
  std::string problems =
      XmlPartProblems(path, temp, std::string(folder) + std::to_string(check) + "/");
  const ToolResult result =
      RunTool({PYR_PYTHON3, PYR_SOURCE_TREE "/tests/vexslide/" + std::string(checker),
               fw::ToPosixPath(path).string()});
  // The checker's output counts only when it exits with an error; whatever it prints on success is
  // dropped.
  if (result.status != 0) problems += std::string(checker) + ": " + result.out;
  return problems;
}

std::string DeckProblems(const std::wstring& path, const TempTree& temp) {
  return PackageProblems(path, temp, "check_package.py", "deck-parts");
}

// Home and profile lie below temp's root, so the conversion neither reads nor changes the user's
// own office settings.
std::filesystem::path ConvertWithLibreOffice(const std::wstring& file, const std::string& format,
                                             const std::string& outDir, const TempTree& temp,
                                             ConversionLimit limit) {
  const std::filesystem::path home = temp.Root() / "soffice-home";
  std::filesystem::create_directories(home);
  const std::filesystem::path source = fw::ToPosixPath(file);
  const std::filesystem::path out = temp.Root() / outDir;
  const EnvVar ownHome("HOME", home.string());
  // timeout runs soffice in a process group of its own and signals the whole group, so the
  // office process soffice starts goes with it.
  const ToolResult result = RunTool(
      {"timeout", "--kill-after=" + std::to_string(limit.killAfter), std::to_string(limit.seconds),
       "soffice", "-env:UserInstallation=file://" + (home / "profile").string(), "--headless",
       "--convert-to", format, "--outdir", out.string(), source.string()});
  // 124: stopped by TERM; 137: killed after the grace time.
  if (result.status == 124 || result.status == 137) {
    // ADD_FAILURE marks the test as failed but doesn't leave the function, so the steps below
    // still run.
    ADD_FAILURE() << "soffice did not convert " << source << " to " << format << " within "
                  << limit.seconds << " s and was stopped (timeout exit " << result.status << ")";
  }
  // soffice keeps the file's base name and changes the extension: deck.pptx converted to pdf
  // becomes deck.pdf in the output folder.
  std::filesystem::path converted = out / source.filename();
  converted.replace_extension(format);
  // A failed run may leave a partial file, which the caller would take for a result. Removing a
  // file that isn't there does no harm.
  if (result.status != 0) std::filesystem::remove(converted);
  return converted;
}

// The dash makes pdftotext write to standard output, where RunTool collects it, instead of to a
// file.
std::string PdfText(const std::filesystem::path& pdf) {
  return RunTool({"pdftotext", pdf.string(), "-"}).out;
}

}  // namespace test
