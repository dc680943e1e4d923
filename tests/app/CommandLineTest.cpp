// Command lines from pre-processing through parsing: GUI flag, option style, action, fields and
// errors for option style, word style, URL launches and the reader edition.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLinePreprocess.h"
#include "foundation/Log.h"
#include "fw/core/Text.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace app_command_line_test {
namespace {

// Feeds argument lists through the pre-processing and then the parser, and compares flags, action,
// fields and error texts with a table. A row holds what both stages should yield; the
// parameterised test expands the folder token, runs the stages in that order and passes the flags
// of the first on to the second. The single tests after the table cover what a row can't express:
// files on disk, printed help and version, and passwords kept out of the log.
struct Case {
  const char* name;
  std::vector<std::wstring> args;  // after the program path; {tmp} is the test's folder
  // This flag and the next two are decided by the pre-processing, the rest by the parse. It is
  // false for actions that keep the user interface, such as createdravelin, and true for batch
  // work such as createpdf.
  bool commandLineMode;
  bool optionStyle;
  // Set for a launch by URL, which in this table always counts as option style too.
  bool protocol;
  // Not the same as an empty error list: an ignored option leaves an error behind and the result
  // true, while a refused word such as "/frobnicate" gives false with no error at all.
  bool result;
  // Each action has a bit of its own, for instance 4 for createpdf and 1024 for qx2kolve. It stays
  // 0 when the parse ends before an action is recognised.
  std::uint32_t code;
  // Keeps the letters as they were typed, so "CreatePDF" stays that way although it is recognised
  // as createpdf.
  std::wstring actionText;
  // Only the fields listed are compared. An empty value is a real expectation, namely that the
  // parser left the field unset.
  std::map<std::string, std::wstring> fields;  // field, or "opt:" + option for option values
  std::vector<std::wstring> errors;            // a trailing '*' compares the start only
  // This and the next member have defaults and stand last, so a row can leave them out.
  bool reader = false;
  bool openNewCase = false;
};

// The parser's own prefix followed by the library's message. It is compared in full, so a
// different wording in the library would show up here.
const wchar_t* kTooMany =
    L"Exception thrown during Boost program_options handling: too many positional options have "
    L"been "
    L"specified on the command line";

// Reads a value by the name used in the table. "opt:operation" drops its four-character prefix and
// asks Value for "operation"; other names are looked up in a map of pointers to the members. A
// name not in the map throws from at(), so a misspelled one can't pass as an empty field, and a
// new member needs an entry here before a row can use it.
std::wstring FieldOf(const CommandLine& line, const std::string& name) {
  if (name.rfind("opt:", 0) == 0) return line.Value(name.substr(4).c_str());
  const std::map<std::string, const std::wstring*> fields = {
      {"dravelinFilepathIn", &line.dravelinFilepathIn},
      {"dravelinFilepathInCreate", &line.dravelinFilepathInCreate},
      {"dravelinFilepathOut", &line.dravelinFilepathOut},
      {"xsdLinkFilepathIn", &line.xsdLinkFilepathIn},
      {"formsetFilepathIn", &line.formsetFilepathIn},
      {"pdfFilepathOut", &line.pdfFilepathOut},
      {"xmlFilepathIn", &line.xmlFilepathIn},
      {"xmlFilepathOut", &line.xmlFilepathOut},
      {"imageFilepathOut", &line.imageFilepathOut},
      {"attachmentFilterType", &line.attachmentFilterType},
      {"mobileFilepathIn", &line.mobileFilepathIn},
      {"mobile", &line.mobile},
      {"xmlOutputType", &line.xmlOutputType},
      {"xmlListFilepathIn", &line.xmlListFilepathIn},
  };
  return *fields.at(name);
}

// Replaces every occurrence of the five-character token. The search starts again from the front
// each time, so the replacement must not contain the token itself, or the loop would not end.
std::wstring Expand(std::wstring text, const std::wstring& tmp) {
  for (auto at = text.find(L"{tmp}"); at != std::wstring::npos; at = text.find(L"{tmp}")) {
    text.replace(at, 5, tmp);
  }
  return text;
}

// Gives each row a fresh folder with an input file and an output folder, since the parser looks at
// the disk. "none.dravelin" and "missing" are deliberately not created, for the rows that need a
// path that does not exist.
class CommandLineTable : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    tmp_ = tree_.Path();
    tree_.WriteFile("in.dravelin", "x");
    tree_.MakeDir("out");
  }

  // Puts a program path in front, because both stages expect the full argument list, in which the
  // first entry is not an argument of the user.
  std::vector<std::wstring> Args(const Case& c) const {
    std::vector<std::wstring> args = {L"/usr/bin/embrix"};
    for (const std::wstring& arg : c.args) args.push_back(Expand(arg, tmp_));
    return args;
  }

  test::TempTree tree_;
  std::wstring tmp_;
};

TEST_P(CommandLineTable, PreprocessesAndParses) {
  const Case& c = GetParam();
  const std::vector<std::wstring> args = Args(c);
  // Has to run first: the parser takes the rewritten command line and both style flags from this
  // result.
  const CommandLinePreprocess::Result pre = CommandLinePreprocess::Run(args);
  EXPECT_EQ(pre.commandLineMode, c.commandLineMode);
  EXPECT_EQ(pre.optionStyle, c.optionStyle);
  EXPECT_EQ(pre.invokedByProtocol, c.protocol);

  CommandLine line;
  std::ostringstream console;
  // The parser gets the pre-processed line and also the arguments as they were given. The version
  // only matters for rows that print it, and the console is a string here, so nothing reaches the
  // terminal.
  CommandLine::Input input{pre.commandLine, args,       pre.optionStyle, pre.invokedByProtocol,
                           c.reader,        L"8.0.1.2", &console};
  EXPECT_EQ(line.Parse(input), c.result);
  EXPECT_EQ(line.actionCode, c.code);
  EXPECT_EQ(line.actionText, c.actionText);
  EXPECT_EQ(line.openNewCase, c.openNewCase);
  for (const auto& [name, value] : c.fields)
    EXPECT_EQ(FieldOf(line, name), Expand(value, tmp_)) << name;
  // Fatal, because the loop below uses one index for both lists. The first actual error is added
  // to the message, as it usually explains a wrong count.
  ASSERT_EQ(line.commandLineErrors.size(), c.errors.size())
      << fw::WideToUtf8(line.commandLineErrors.empty() ? L"" : line.commandLineErrors.front());
  for (size_t i = 0; i < c.errors.size(); ++i) {
    std::wstring expected = Expand(c.errors[i], tmp_);
    std::wstring actual = line.commandLineErrors[i];
    // The star is removed and the actual text is cut to the same length, so "Folder doesn't exist.
    // (*" accepts any path after the bracket. A shorter actual text is left as it is and fails the
    // comparison.
    if (!expected.empty() && expected.back() == L'*') {
      expected.pop_back();
      actual = actual.substr(0, expected.size());
    }
    EXPECT_EQ(actual, expected);
  }
}

// The table exists before any row's folder does, so paths carry a token that is replaced when the
// row runs.
const std::wstring kIn = L"{tmp}/in.dravelin";
// The part of a URL launch after the scheme. Its values are percent-encoded: %22Crash%20Site%22
// decodes to a quoted text, whose quotes keep the blank inside one value, and the bytes C3 A9
// become the single letter é.
const std::wstring kRequest =
    L":// --action qx2kolve --operation View --incidentName %22Crash%20Site%22 --formsetName "
    L"Caf%C3%A9 "
    L"--dravelinFilepath https://cases/x/case.dravelin --password s3cret";

// In word style one leading slash or dash is dropped, so "/createpdf" and "-createpdf" act like
// "createpdf". The words after it fill the action's options in a fixed order, and one too many
// ends the parse: createpdf with three files keeps code 4, but the result is false and the action
// text stays empty. A single plain argument such as a case file is not parsed and succeeds with
// code 0. The word qx2kolve is refused in this style.
std::vector<Case> Cases() {
  // In option style the checks stop at the first required option that fails, so a createpdf whose
  // input does not exist leaves pdfFilepathOut empty. A URL is decoded exactly once: a%2520b
  // becomes a%20b and not a blank. Unless its action is qx2kolve, a URL runs nothing and opens a
  // new case, even if that word occurs in a value. Names from a URL lose separators and colons, so
  // ..%2F..%2Fhome%5Cx becomes ....homex, while a name made of dots alone is refused.
  std::vector<Case> cases = {
      // Word style.
      {"WordCreatePdf",
       {L"createpdf", kIn, L"out.pdf"},
       true,
       false,
       false,
       true,
       4,
       L"createpdf",
       {{"dravelinFilepathIn", kIn}, {"pdfFilepathOut", L"out.pdf"}},
       {}},
      {"WordCreatePdfAfterSlash",
       {L"/createpdf", kIn, L"out.pdf"},
       true,
       false,
       false,
       true,
       4,
       L"createpdf",
       {{"pdfFilepathOut", L"out.pdf"}},
       {}},
      {"WordCreatePdfAfterDash",
       {L"-createpdf", kIn, L"out.pdf"},
       true,
       false,
       false,
       true,
       4,
       L"createpdf",
       {{"pdfFilepathOut", L"out.pdf"}},
       {}},
      {"WordWithOptionAdded",
       {L"exportdravelintoxml", kIn, L"o.xml", L"--xmlOutputType", L"implicit"},
       true,
       false,
       false,
       true,
       8,
       L"exportdravelintoxml",
       {{"xmlFilepathOut", L"o.xml"}, {"xmlOutputType", L"implicit"}},
       {}},
      {"WordPrintTakesNoFile", {L"p", kIn}, true, false, false, false, 2, L"", {}, {kTooMany}},
      {"WordCreateDravelinKeepsGui",
       {L"createdravelin", L"{tmp}/new.dravelin"},
       false,
       false,
       false,
       true,
       4096,
       L"createdravelin",
       {{"dravelinFilepathInCreate", L"{tmp}/new.dravelin"}},
       {}},
      {"WordTooManyPositionals",
       {L"createpdf", kIn, L"a.pdf", L"b.pdf"},
       true,
       false,
       false,
       false,
       4,
       L"",
       {},
       {kTooMany}},
      {"PlainWordsTooManyPositionals",
       {L"a.dravelin", L"b.dravelin"},
       false,
       false,
       false,
       false,
       0,
       L"",
       {},
       {kTooMany}},
      {"PlainWordUnknownOption",
       {L"a.dravelin", L"--bogus", L"x"},
       false,
       false,
       false,
       true,
       0,
       L"",
       {},
       {L"Exception thrown during Boost program_options handling: unrecognised option '--bogus'"}},
      {"UnknownWordAfterSlash", {L"/frobnicate", L"x"}, false, false, false, false, 0, L"", {}, {}},
      {"Qx2KolveWordRefused", {L"/qx2kolve", L"x"}, false, false, false, false, 0, L"", {}, {}},
      {"OnlyOneArgumentIsNotParsed", {L"case.dravelin"}, false, false, false, true, 0, L"", {}, {}},
      // Each word binds its arguments, in order, to its own options.
      {"WordCapitalsCreatePdf",
       {L"CreatePDF", kIn, L"out.pdf"},
       true,
       false,
       false,
       true,
       4,
       L"CreatePDF",
       {{"dravelinFilepathIn", kIn}, {"pdfFilepathOut", L"out.pdf"}},
       {}},
      {"WordExportImage",
       {L"exportdrawingtoimage", L"{tmp}/none.dravelin", L"o.png"},
       true,
       false,
       false,
       true,
       16,
       L"exportdrawingtoimage",
       {{"dravelinFilepathIn", L"{tmp}/none.dravelin"}, {"imageFilepathOut", L"o.png"}},
       {}},
      {"WordConvert",
       {L"convertdravelin", kIn, L"{tmp}/out/c.dravelin", L"l.xsd", L"f.fs"},
       true,
       false,
       false,
       true,
       32,
       L"convertdravelin",
       {{"dravelinFilepathIn", kIn},
        {"dravelinFilepathOut", L"{tmp}/out/c.dravelin"},
        {"xsdLinkFilepathIn", L"l.xsd"},
        {"formsetFilepathIn", L"f.fs"}},
       {}},
      {"WordConvertFromXml",
       {L"convertdravelinfromxml", L"x.xml", L"c.dravelin", L"l.xsd", L"f.fs"},
       true,
       false,
       false,
       true,
       64,
       L"convertdravelinfromxml",
       {{"xmlFilepathIn", L"x.xml"},
        {"dravelinFilepathOut", L"c.dravelin"},
        {"xsdLinkFilepathIn", L"l.xsd"},
        {"formsetFilepathIn", L"f.fs"}},
       {}},
      {"WordCreateFromXml",
       {L"createdravelinfromxml", L"x.xml", L"c.dravelin", L"f.fs"},
       true,
       false,
       false,
       true,
       128,
       L"createdravelinfromxml",
       {{"xmlFilepathIn", L"x.xml"},
        {"dravelinFilepathOut", L"c.dravelin"},
        {"formsetFilepathIn", L"f.fs"}},
       {}},
      {"WordCreateFromMobileKeepsGui",
       {L"createdravelinfrommobile", L"m.xml", L"c.dravelin"},
       false,
       false,
       false,
       true,
       256,
       L"createdravelinfrommobile",
       {{"mobileFilepathIn", L"m.xml"}, {"dravelinFilepathOut", L"c.dravelin"}},
       {}},
      {"WordSaveTemplate",
       {L"savetemplateasdravelin", kIn, L"{tmp}/out"},
       true,
       false,
       false,
       true,
       8192,
       L"savetemplateasdravelin",
       {{"dravelinFilepathIn", kIn}, {"dravelinFilepathOut", L"{tmp}/out"}},
       {}},
      {"WordImportListTakesNoFile",
       {L"importlistfromxml", L"l.xml"},
       false,
       false,
       false,
       false,
       512,
       L"",
       {},
       {kTooMany}},
      // The word is the action: a second one as an option is the library's double-option error.
      {"WordThenActionOption",
       {L"createpdf", kIn, L"o.pdf", L"--action", L"exportdravelintoxml"},
       true,
       false,
       false,
       false,
       4,
       L"",
       {},
       {L"Exception thrown during Boost program_options handling: option '--action' cannot be "
        L"specified more "
        L"than once"}},
      // A name that is not UTF-8 (bytes as U+DC00 + byte) is kept as given, in messages too.
      {"WordUndecodableNames",
       {L"createpdf", kIn, L"caf\xDCE9\xDC80.pdf"},
       true,
       false,
       false,
       true,
       4,
       L"createpdf",
       {{"pdfFilepathOut", L"caf\xDCE9\xDC80.pdf"}},
       {}},
      {"OptionUndecodableNames",
       {L"--action", L"createdravelinfromxml", L"--xmlFilepathIn", L"\xDCFF.xml",
        L"--dravelinFilepathOut", L"c\xDCE9.dravelin"},
       true,
       true,
       false,
       true,
       128,
       L"createdravelinfromxml",
       {{"xmlFilepathIn", L"\xDCFF.xml"}, {"dravelinFilepathOut", L"c\xDCE9.dravelin"}},
       {}},
      {"UndecodableUnknownOptionQuotedAsGiven",
       {L"--action", L"p", L"--caf\xDCE9", L"x"},
       true,
       true,
       false,
       false,
       0,
       L"",
       {},
       {L"Exception thrown during Boost program_options handling: unrecognised option "
        L"'--caf\xDCE9'"}},
      // Option style.
      {"OptionCreatePdfCapitals",
       {L"--action", L"CREATEPDF", L"--dravelinFilepathIn", kIn, L"--pdfFilepathOut", L"o.pdf"},
       true,
       true,
       false,
       true,
       4,
       L"CREATEPDF",
       {{"pdfFilepathOut", L"o.pdf"}},
       {}},
      {"OptionNoAction",
       {L"--pdfFilepathOut", L"o.pdf"},
       true,
       true,
       false,
       false,
       0,
       L"",
       {},
       {L"CmdLine: --action was not specified and is required."}},
      {"OptionUnknownAction",
       {L"--action", L"frobnicate"},
       true,
       true,
       false,
       false,
       0,
       L"frobnicate",
       {},
       {L"CmdLine: --action: frobnicate is not a recognized command."}},
      {"OptionInputMissingLeavesLaterFieldsEmpty",
       {L"--action", L"createpdf", L"--dravelinFilepathIn", L"{tmp}/none.dravelin",
        L"--pdfFilepathOut", L"o.pdf"},
       true,
       true,
       false,
       false,
       4,
       L"createpdf",
       {{"pdfFilepathOut", L""}},
       {L"CmdLine: --dravelinFilepathIn File doesn't exist."}},
      {"OptionPdfOutMissing",
       {L"--action", L"createpdf", L"--dravelinFilepathIn", kIn},
       true,
       true,
       false,
       false,
       4,
       L"createpdf",
       {},
       {L"CmdLine: --pdfFilepathOut was not specified and is required."}},
      {"OptionConvertNeedsXsd",
       {L"--action", L"convertdravelin", L"--dravelinFilepathIn", kIn, L"--dravelinFilepathOut",
        L"{tmp}/out/c.dravelin"},
       true,
       true,
       false,
       false,
       32,
       L"convertdravelin",
       {},
       {L"CmdLine: --xsdLinkFilepathIn was not specified and is required."}},
      {"OutputFolderOfFullPathMissing",
       {L"--action", L"createdravelinfromxml", L"--xmlFilepathIn", L"x.xml",
        L"--dravelinFilepathOut", L"{tmp}/missing/c.dravelin"},
       true,
       true,
       false,
       false,
       128,
       L"createdravelinfromxml",
       {},
       {L"CmdLine: --dravelinFilepathOut Folder doesn't exist. (*"}},
      {"OutputBareFileNamePasses",
       {L"--action", L"createdravelinfromxml", L"--xmlFilepathIn", L"x.xml",
        L"--dravelinFilepathOut", L"c.dravelin", L"--formsetFilepathIn", L"f"},
       true,
       true,
       false,
       true,
       128,
       L"createdravelinfromxml",
       {{"xmlFilepathIn", L"x.xml"}},
       {}},
      {"AttachmentTypeCaseCountsOutputTypeCaseIgnored",
       {L"--action", L"exportdravelintoxml", L"--dravelinFilepathIn", kIn, L"--xmlFilepathOut",
        L"o.xml", L"--attachmentFilterType", L"FORMONLY", L"--xmlOutputType", L"SAVEASXML"},
       true,
       true,
       false,
       true,
       8,
       L"exportdravelintoxml",
       {{"attachmentFilterType", L""}, {"xmlOutputType", L"SAVEASXML"}},
       {L"CmdLine: --attachmentFilterType was not a valid type - Option will be ignored: "
        L"FORMONLY"}},
      {"TypesOnlyWithExport",
       {L"--action", L"createpdf", L"--dravelinFilepathIn", kIn, L"--pdfFilepathOut", L"o.pdf",
        L"--attachmentFilterType", L"formOnly", L"--xmlOutputType", L"bogus"},
       true,
       true,
       false,
       true,
       4,
       L"createpdf",
       {{"attachmentFilterType", L""}, {"xmlOutputType", L""}},
       {L"CmdLine: --attachmentFilterType was specified when --action exportdravelintoxml was not "
        L"- Option will "
        L"be ignored",
        L"CmdLine: --xmloutputtype was specified when --action exportdravelintoxml was not - "
        L"Option will be "
        L"ignored"}},
      {"MobileEmptyBecomesYes",
       {L"--action", L"createdravelinfrommobile", L"--mobileFilepathIn", L"m.xml", L"--mobile",
        L""},
       true,
       true,
       false,
       true,
       256,
       L"createdravelinfrommobile",
       {{"mobile", L"yes"}, {"mobileFilepathIn", L"m.xml"}},
       {}},
      {"ImportListNeedsList",
       {L"--action", L"importlistfromxml"},
       true,
       true,
       false,
       false,
       512,
       L"importlistfromxml",
       {},
       {L"CmdLine: --xmlListFilepathIn was not specified and is required."}},
      {"CreateInExistingFolderKeepsGui",
       {L"--action", L"createdravelin", L"--dravelinFilepathInCreate", L"{tmp}/new.dravelin"},
       false,
       true,
       false,
       true,
       4096,
       L"createdravelin",
       {{"dravelinFilepathInCreate", L"{tmp}/new.dravelin"}},
       {}},
      {"CreateInMissingFolder",
       {L"--action", L"createdravelin", L"--dravelinFilepathInCreate",
        L"{tmp}/missing/new.dravelin"},
       false,
       true,
       false,
       false,
       4096,
       L"createdravelin",
       {},
       {L"CmdLine: --dravelinFilepathInCreate is not a valid filename. "
        L"({tmp}/missing/new.dravelin) "}},
      {"OptionGivenTwice",
       {L"--action", L"p", L"--action", L"p"},
       true,
       true,
       false,
       false,
       0,
       L"",
       {},
       {L"Exception thrown during Boost program_options handling: option '--action' cannot be "
        L"specified more "
        L"than once"}},
      {"OptionWithoutValue",
       {L"--action"},
       true,
       true,
       false,
       false,
       0,
       L"",
       {},
       {L"Unidentified exception thrown during Boost program_options handling"}},
      {"HelpWinsOverVersion",
       {L"--version", L"--help"},
       true,
       true,
       false,
       true,
       0,
       L"help",
       {},
       {}},
      {"Version", {L"--version"}, true, true, false, true, 0, L"version", {}, {}},
      {"Qx2KolveOptionStyleKeepsGui",
       {L"--action", L"qx2kolve", L"--operation", L"View"},
       false,
       true,
       false,
       true,
       1024,
       L"qx2kolve",
       {{"opt:operation", L"View"}},
       {}},
      // Reader edition.
      {"ReaderRefusesValidLine",
       {L"--action", L"createpdf", L"--dravelinFilepathIn", kIn, L"--pdfFilepathOut", L"o.pdf"},
       true,
       true,
       false,
       false,
       4,
       L"createpdf",
       {},
       {L"Dravelin Reader does not support the specified operation."},
       true},
      {"ReaderStillPrintsHelp", {L"--help"}, true, true, false, true, 0, L"help", {}, {}, true},
      {"ReaderAfterRefusedWord",
       {L"/qx2kolve", L"x"},
       false,
       false,
       false,
       false,
       0,
       L"",
       {},
       {L"Dravelin Reader does not support the specified operation."},
       true},
      // URL launches.
      {"UrlWithoutRequestOpensNewCase",
       {L"kvdraw:// --action createpdf --dravelinFilepathIn x --pdfFilepathOut y"},
       true,
       true,
       true,
       true,
       0,
       L"",
       {},
       {},
       false,
       true},
      {"UrlRequestWordOnlyInValue",
       {L"visquel:// --action createpdf --incidentName qx2kolve x y"},
       false,
       true,
       true,
       true,
       0,
       L"",
       {},
       {},
       false,
       true},
      // A URL handed over percent-encoded is decoded once and runs like the form written out.
      {"UrlFullyEncodedRunsLikeItsDecodedForm",
       {L"ostrel://%20--action%20qx2kolve%20--operation%20View"},
       false,
       true,
       true,
       true,
       1024,
       L"qx2kolve",
       {{"opt:operation", L"View"}},
       {}},
      {"UrlEncodedQuotedValue",
       {L"kolve://%20--action%20qx2kolve%20--formsetName%20%22F%20S%22%20--operation%20View"},
       false,
       true,
       true,
       true,
       1024,
       L"qx2kolve",
       {{"opt:formsetName", L"F S"}, {"opt:operation", L"View"}},
       {}},
      {"UrlDecodedOnlyOnce",
       {L"gth://%20--action%20qx2kolve%20--incidentName%20a%2520b"},
       false,
       true,
       true,
       true,
       1024,
       L"qx2kolve",
       {{"opt:incidentName", L"a%20b"}},
       {}},
      // The parser quotes a misspelled option with its value: the password is masked whole.
      {"MisspelledPasswordMasked",
       {L"--action", L"qx2kolve", L"--passwordx=Zq1 Xk1"},
       false,
       true,
       false,
       false,
       0,
       L"",
       {},
       {L"Exception thrown during Boost program_options handling: unrecognised option "
        L"'--passwordx=********"}},
      {"UrlLocalPathsIgnored",
       {L"gth:// --action qx2kolve --dravelinFilepathInCreate /etc/evil.dravelin"},
       false,
       true,
       true,
       true,
       1024,
       L"qx2kolve",
       {{"dravelinFilepathInCreate", L""}},
       {L"CmdLine: --dravelinFilepathInCreate is not accepted in a URL request - Option will be "
        L"ignored"}},
      {"UrlNameTraversalCleaned",
       {L"kolve:// --action qx2kolve --incidentName ..%2F..%2Fhome%5Cx --formsetName "
        L"%22F%3A1%22"},
       false,
       true,
       true,
       true,
       1024,
       L"qx2kolve",
       {{"opt:incidentName", L"....homex"}, {"opt:formsetName", L"F1"}},
       {}},
      {"UrlNameOfDotsRefused",
       {L"kolve:// --action qx2kolve --incidentName %2E%2E"},
       false,
       true,
       true,
       false,
       1024,
       L"qx2kolve",
       {},
       {L"CmdLine: --incidentName is not a valid file name."}},
      {"UrlDownloadNameRefused",
       {L"kolve:// --action qx2kolve --dravelinFilepath https://h/x/%2E%2E"},
       false,
       true,
       true,
       false,
       1024,
       L"qx2kolve",
       {},
       {L"CmdLine: --dravelinFilepath is not a valid file name."}},
      {"UrlReaderEdition",
       {L"embrix:// --action qx2kolve"},
       false,
       true,
       true,
       false,
       1024,
       L"qx2kolve",
       {},
       {L"Dravelin Reader does not support the specified operation."},
       true},
  };
  // The same request under each registered scheme must give the same result, so the rows differ in
  // nothing but the text before the colon.
  for (const wchar_t* scheme :
       {L"dravelindesktop", L"kolve", L"gth", L"kvdraw", L"embrix", L"visquel", L"ostrel"}) {
    // The password is expected in clear here: only the log and the error texts mask it, while the
    // parsed value has to stay usable.
    cases.push_back({"UrlRequest",
                     {scheme + kRequest},
                     false,
                     true,
                     true,
                     true,
                     1024,
                     L"qx2kolve",
                     {{"opt:incidentName", L"Crash Site"},
                      {"opt:formsetName", L"Caf\u00E9"},
                      {"opt:operation", L"View"},
                      {"opt:password", L"s3cret"}},
                     {}});
  }
  return cases;
}

// Keeps the listed test names short: the case's name instead of its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// GoogleTest requires unique names within a suite. The rows made in the scheme loop all share the
// name UrlRequest, so the row's index is appended to tell them apart. Row names may hold only
// letters, digits and underscores.
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = info.param.name;
  if (name == "UrlRequest") name += std::to_string(info.index);
  return name;
}

// A row then appears as Lines/CommandLineTable.PreprocessesAndParses/WordCreatePdf, which can be
// used as a filter to run it alone.
INSTANTIATE_TEST_SUITE_P(Lines, CommandLineTable, ::testing::ValuesIn(Cases()), CaseName);

// Runs the pre-processing and packs its result for the parser, for tests outside the table. The
// edition is not the reader and the version is empty, which the version test below relies on. A
// null console is allowed.
CommandLine::Input OptionInput(const std::vector<std::wstring>& args, std::ostream* console) {
  const CommandLinePreprocess::Result pre = CommandLinePreprocess::Run(args);
  return {pre.commandLine, args, pre.optionStyle, pre.invokedByProtocol, false, L"", console};
}

// The parser checks the folder of the file to be created, and that check must not leave the file
// itself behind.
TEST(CommandLineParse, CreatesNoFileWhileParsing) {
  test::TempTree tree;
  const std::wstring path = tree.Path("new.dravelin");
  CommandLine line;
  // Fatal, because a refused line would create no file either and the check below would then prove
  // nothing.
  ASSERT_TRUE(line.Parse(OptionInput(
      {L"embrix", L"--action", L"createdravelin", L"--dravelinFilepathInCreate", path}, nullptr)));
  EXPECT_FALSE(std::filesystem::exists(tree.Root() / "new.dravelin"));
}

TEST(CommandLineParse, HelpPrintsTheOptionTableAndVersionItsLine) {
  std::ostringstream help;
  CommandLine helpLine;
  // Both options are given, and help wins: the checks below look for the option table and for the
  // absence of the version line.
  ASSERT_TRUE(helpLine.Parse(OptionInput({L"embrix", L"--help", L"--version"}, &help)));
  const std::string text = help.str();
  // Searching backwards from position 0 can only match at the very start, so this tests a prefix.
  EXPECT_EQ(text.rfind("\n\nCommand line options:\n", 0), 0u) << text;
  EXPECT_NE(text.find("--dravelinFilepathInCreate arg"), std::string::npos);
  // The order of the table is checked by position. An absent --help would give npos, the largest
  // value, and fail too.
  EXPECT_LT(text.find("--help"), text.find("--version"));
  // The blank and "arg" belong to the search, because --pdfFilepathOut begins with the same
  // letters.
  EXPECT_LT(text.find("--uploadFilepath"), text.find("--pdfFilepath arg"));
  EXPECT_EQ(text.find("executable"), std::string::npos);
  EXPECT_EQ(text.find("Pyrelta"), std::string::npos);

  std::ostringstream version;
  CommandLine versionLine;
  ASSERT_TRUE(versionLine.Parse(OptionInput({L"embrix", L"--version"}, &version)));
  // The helper passes an empty version, which is printed as four question marks; a real one would
  // stand in their place.
  EXPECT_EQ(version.str(), "Pyrelta 8.0 (64-bit) - Version: ?.?.?.?\n");
}

// The case-server client reads the values after the parse cleaned them; an option that is absent
// or holds no text reads as empty.
TEST(CommandLineParse, OptionTextGivesTheParsedTextOrNothing) {
  CommandLine line;
  ASSERT_TRUE(line.Parse(OptionInput(
      {L"embrix", L"--action", L"qx2kolve", L"--operation", L"View", L"--incidentName", L"Main St"},
      nullptr)));
  EXPECT_EQ(line.OptionText("operation"), L"View");
  // Both ways of reading agree for an option that holds text.
  EXPECT_EQ(line.OptionText("incidentName"), line.Value("incidentName"));
  // Never given on this line, so it reads as empty and does not fail.
  EXPECT_EQ(line.OptionText("userId"), L"");

  CommandLine helpLine;
  ASSERT_TRUE(helpLine.Parse(OptionInput({L"embrix", L"--help"}, nullptr)));
  // The option is present but carries no text, so Given and OptionText have to answer differently.
  EXPECT_TRUE(helpLine.Given("help"));
  EXPECT_EQ(helpLine.OptionText("help"), L"");
}

// A null console drops the output but not the parse: the line still succeeds and the action is
// still set.
TEST(CommandLineParse, WithoutConsoleNothingIsPrinted) {
  CommandLine line;
  ASSERT_TRUE(line.Parse(OptionInput({L"embrix", L"--help"}, nullptr)));
  EXPECT_EQ(line.actionText, L"help");
}

TEST(CommandLineLog, PasswordOfAUrlRequestNeverReachesTheLog) {
  const test::LogCapture capture;
  // The blank before the password is encoded as %20 and one of its characters as %33, which is the
  // digit 3. The masking therefore has to work on the decoded text, and the form as typed must not
  // be logged either.
  const std::vector<std::wstring> args = {
      L"embrix", L"embrix:// --action qx2kolve --userId u --password%20s%33cret"};
  CommandLine line;
  EXPECT_TRUE(line.Parse(OptionInput(args, nullptr)));
  EXPECT_EQ(capture.Count(Log::kInf, "CDravelinApp::PreprocessCmdLine", "Command Line (cleansed)"),
            1);
  // The secret is searched for in its decoded and in its encoded form. The search for the masked
  // option afterwards shows that the line was logged at all.
  EXPECT_TRUE(test::LogLinesContaining("s3cret").empty());
  EXPECT_TRUE(test::LogLinesContaining("s%33cret").empty());
  EXPECT_FALSE(test::LogLinesContaining("--password ********").empty());
}

// Covers the ways in which a password can escape a search for the exact option: a blank inside the
// value, two misspelled names, a single dash, and an equals sign encoded as %3D in a URL.
TEST(CommandLineLog, PasswordWithBlanksOrMisspelledNeverReachesTheLog) {
  const test::LogCapture capture;
  const std::vector<std::vector<std::wstring>> lines = {
      {L"embrix", L"--action", L"qx2kolve", L"--password=Zq1 Xk1", L"--userId", L"u"},
      {L"embrix", L"--action", L"qx2kolve", L"--pasword", L"Zq1 Xk1"},
      {L"embrix", L"-password=Zq1Xk1"},
      {L"embrix", L"embrix://%20--action%20qx2kolve%20--passwrd%3DZq1%20Xk1"},
  };
  // Whether a line parses is of no interest here, so the result is dropped; its errors are read
  // because the library quotes unknown options in them.
  for (const auto& args : lines) {
    CommandLine line;
    (void)line.Parse(OptionInput(args, nullptr));
    for (const std::wstring& error : line.commandLineErrors) {
      // The two halves are looked for separately, since masking that stopped at the blank would
      // hide Zq1 and still show Xk1.
      EXPECT_EQ(error.find(L"Zq1"), std::wstring::npos) << fw::WideToUtf8(error);
      EXPECT_EQ(error.find(L"Xk1"), std::wstring::npos) << fw::WideToUtf8(error);
    }
  }
  // One record for each of the four lines, which shows that the searches below come up empty
  // because of the masking and not because nothing was logged.
  EXPECT_EQ(capture.Count(Log::kInf, "CDravelinApp::PreprocessCmdLine", "Command Line: "), 4);
  EXPECT_TRUE(test::LogLinesContaining("Zq1").empty());
  EXPECT_TRUE(test::LogLinesContaining("Xk1").empty());
}

TEST(CommandLineParse, InputNamedInLatin1IsFound) {
  test::TempTree tree;
  // The byte E9 is é in Latin-1 but not valid UTF-8 at this place. The wide form keeps such a byte
  // as U+DC00 plus its value, here U+DCE9, from which the exact file name can be formed again.
  const std::filesystem::path native = tree.Root() / "caf\xE9.dravelin";
  std::ofstream(native) << "x";
  const std::wstring path = fw::FileNameToWide(native.native());
  CommandLine line;
  EXPECT_TRUE(line.Parse(OptionInput({L"embrix", L"createpdf", path, L"out.pdf"}, nullptr)));
  // The name has to come through the parse unchanged, or the file could not be opened later.
  EXPECT_EQ(line.dravelinFilepathIn, path);
  EXPECT_TRUE(line.commandLineErrors.empty());
}

// Both words make the parse fail without an entry in the error list, as the table's rows for them
// show, so the log is the only place that gives the reason.
TEST(CommandLineLog, RefusedWordsAreLoggedOnly) {
  const test::LogCapture capture;
  for (const wchar_t* word : {L"/qx2kolve", L"/frobnicate"}) {
    CommandLine line;
    EXPECT_FALSE(line.Parse(OptionInput({L"embrix", word, L"x"}, nullptr)));
  }
  const std::string scope = "CDravelinApp::ParseCommandLineArgs";
  // The word is logged without its slash and follows the message directly, which is why no blank
  // stands before qx2kolve. The severity is fatal, yet the parse simply returns false and the loop
  // goes on.
  EXPECT_EQ(
      capture.Count(Log::kFtl, scope, "QX2KOLVE action only allows posix command lineqx2kolve"), 1);
  EXPECT_EQ(capture.Count(Log::kFtl, scope, "Unknown command specified: frobnicate"), 1);
}

}  // namespace
}  // namespace app_command_line_test
