// Parsing the command line with Boost.Program_options and checking what each action needs.
#include "app/CommandLine.h"

#include <unistd.h>

#include <ostream>

#include <boost/any.hpp>
#include <boost/program_options/detail/convert.hpp>
#include <boost/program_options/errors.hpp>
#include <boost/program_options/parsers.hpp>
#include <boost/program_options/positional_options.hpp>
#include <boost/program_options/variables_map.hpp>

#include "app/BatchActions.h"
#include "app/CommandLineOptions.h"
#include "app/CommandLinePreprocess.h"
#include "app/CommandLineTables.h"
#include "app/UrlProtocol.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"

namespace po = boost::program_options;

namespace {

// Turns the prepared command line into an action, its checked fields and a list of errors and
// warnings. Parse drives everything: the library stores the option values in parsed_, TakeAction
// settles actionText and actionCode, and the check methods copy values into the public fields. The
// checks select their rules by actionCode, so they must run after the action is known. A false
// result aborts start-up, except that resultOnError_ can turn a failure into true when the first
// word is no action. Error and Warning write to the log and to the same list.
constexpr const char* kScope = "CDravelinApp::ParseCommandLineArgs";
namespace action = app::action;

// Removes one leading character at most, so "/print" gives "print" and "--print" gives "-print".
std::wstring WithoutSwitch(const std::wstring& word) {
  if (!word.empty() && (word.front() == L'-' || word.front() == L'/')) return word.substr(1);
  return word;
}

// The library's message; it may quote a misspelled password option with its value. The wide
// parser quotes arguments in its own UTF-8, which turns back into the wide argument as given.
std::wstring LibraryError(const char* what) {
  return UrlProtocol::MaskPassword(L"Exception thrown during Boost program_options handling: " +
                                   boost::from_utf8(what));
}

// A word for the log: a one-dash password option keeps its value to itself.
std::wstring MaskedWord(const std::wstring& word) {
  return UrlProtocol::MaskPassword(L"-" + word).substr(1);
}

// Builds the shared text for an absent option; "pdfFilepathOut" gives "CmdLine: --pdfFilepathOut
// was not specified and is required."
std::wstring Missing(const char* option) {
  return L"CmdLine: --" + fw::Utf8ToWide(option) + L" was not specified and is required.";
}

// A new file could be made at the path: a valid name in an existing, writable folder.
bool CanCreate(const std::wstring& path) {
  const std::wstring name = FileUtil::GetFileName(path);
  // The check gets a copy that is compared afterwards, so a name that would pass only in changed
  // form is refused.
  std::wstring cleaned = name;
  if (!FileUtil::IsValidFileName(cleaned) || cleaned != name) return false;
  if (FileUtil::IsDir(path)) return false;
  std::wstring folder = FileUtil::GetParentPath(path);
  // A bare file name has no parent part and is meant for the current directory.
  if (folder.empty()) folder = L".";
  return FileUtil::IsDir(folder) && ::access(fw::ToPosixPath(folder).c_str(), W_OK) == 0;
}

}  // namespace

// Held through a pointer, which keeps the Boost types out of the header.
struct CommandLine::Parsed {
  CommandLineOptions options;
  // Every value is a std::wstring.
  po::variables_map values;
};

CommandLine::CommandLine() : parsed_(std::make_unique<Parsed>()) {}

// Defined here because unique_ptr can delete Parsed only where the type is complete.
CommandLine::~CommandLine() = default;

const CommandLineOptions& CommandLine::Options() const { return parsed_->options; }

// Also true for an option given with an empty value; callers that need text must test the value
// too.
bool CommandLine::Given(const char* name) const { return parsed_->values.count(name) > 0; }

// The gates run from cheapest to strictest, and the first that applies decides the result. Except
// for the lone-argument return and the help and version output, each exit passes through Finish,
// which applies the reader edition's refusal.
bool CommandLine::Parse(const Input& input) {
  // Must be set before the checks, because Fill reads the member to refuse local paths from a URL.
  invokedByProtocol = input.invokedByProtocol;
  const std::wstring firstArg =
      input.processArgs.size() > 1 ? input.processArgs[1] : std::wstring();
  // A program path with at most one plain argument holds nothing to parse: start-up goes on with
  // an empty actionText and an actionCode of 0.
  if (input.processArgs.size() <= 2 && !input.optionStyle) return true;
  // A first gate on the raw text: without the word the URL is not parsed at all. TakeAction later
  // tests the action itself, since the word may stand in another value.
  if (input.invokedByProtocol && input.commandLine.find(L"qx2kolve") == std::wstring::npos) {
    openNewCase = true;
    return Finish(true, input);
  }
  bool result = false;
  if (RunLibrary(input, firstArg, result) == Step::kStop) return Finish(result, input);
  // Answered before the action checks, so neither option needs an --action, and without Finish, so
  // both work in the reader edition.
  if (Given("help") || Given("version")) return PrintRequested(input);
  TakeAction(input, firstArg);
  if (openNewCase) return Finish(true, input);
  if (!Checks() || !CheckRequestNames()) return Finish(resultOnError_, input);
  return Finish(true, input);
}

// On kStop the caller uses result. It is written only after a library error; the refusals of a
// first word leave the false that Parse put there.
CommandLine::Step CommandLine::RunLibrary(const Input& input, const std::wstring& firstArg,
                                          bool& result) {
  std::vector<std::wstring> args = CommandLinePreprocess::Split(input.commandLine);
  try {
    if (input.optionStyle) {
      // No positional description is given here, so the library skips unnamed words when storing,
      // the program path among them. Only the visible table is accepted, which leaves "executable"
      // unknown in this style.
      po::store(
          po::wcommand_line_parser(args).options(parsed_->options.Descriptions().visible).run(),
          parsed_->values);
    } else {
      const std::wstring word = WithoutSwitch(firstArg);
      const bool asSwitch = word.size() != firstArg.size();
      po::positional_options_description positional;
      // Takes up the program path, the first word of the split line, so that the next word can
      // bind to the action.
      positional.add("executable", 1);
      const app::BatchAction* entry = app::FindBatchAction(word);
      if (entry != nullptr && entry->refusedInWordStyle) {
        KLOG(Log::kFtl, kScope, "QX2KOLVE action only allows posix command line" << word);
        return Step::kStop;
      }
      if (entry != nullptr) {
        // Words bind in the order added: the action, then one for each name in WordArguments. One
        // word more raises too_many_positional_options_error.
        positional.add("action", 1);
        for (const char* name : entry->WordArguments()) positional.add(name, 1);
        actionCode = entry->code;
        // The word is bound without its "-" or "/", which the library would take for an option.
        if (asSwitch && args.size() > 1 && args[1] == firstArg) args[1] = word;
      } else if (asSwitch) {
        KLOG(Log::kFtl, kScope, "Unknown command specified: " << MaskedWord(word));
        return Step::kStop;
      } else {
        // The first word is neither a known action nor a switch. From here on a library error
        // other than surplus words, or a failed check, is still recorded but lets start-up go on.
        resultOnError_ = true;
      }
      po::store(po::wcommand_line_parser(args)
                    .options(parsed_->options.Descriptions().combined)
                    .positional(positional)
                    .run(),
                parsed_->values);
    }
    // No option is registered as required, so absent ones pass here and are reported by the checks
    // with their own messages.
    po::notify(parsed_->values);
    return Step::kContinue;
  } catch (const po::too_many_positional_options_error& e) {
    // Surplus arguments are an error even after a plain first word.
    resultOnError_ = false;
    Error(LibraryError(e.what()));
  } catch (const po::unknown_option& e) {
    Error(LibraryError(e.what()));
  } catch (const po::multiple_occurrences& e) {
    Error(LibraryError(e.what()));
  } catch (...) {
    // Other library errors end here, for example an option at the end of the line without its
    // value.
    Error(L"Unidentified exception thrown during Boost program_options handling");
  }
  result = resultOnError_;
  return Step::kStop;
}

// Help wins when both options are given. actionText is set even without a console, so the caller
// can still tell what was asked for.
bool CommandLine::PrintRequested(const Input& input) {
  if (Given("help")) {
    actionText = L"help";
    if (input.console != nullptr) PrintHelp(*input.console);
  } else {
    actionText = L"version";
    if (input.console != nullptr) PrintVersion(*input.console, input.versionText);
  }
  return true;
}

void CommandLine::PrintHelp(std::ostream& out) const {
  out << "\n\n" << parsed_->options.Descriptions().visible << "\n";
  out.flush();
}

void CommandLine::PrintVersion(std::ostream& out, const std::wstring& versionText) {
  out << "Pyrelta 8.0 (64-bit) - Version: "
      << (versionText.empty() ? std::string("?.?.?.?") : fw::WideToUtf8(versionText)) << "\n";
  out.flush();
}

// In option style the action comes from --action, and an unknown word leaves actionCode at 0. In
// word style RunLibrary has already set the code, so only the text is taken. An empty first
// argument falls back to --action as well.
void CommandLine::TakeAction(const Input& input, const std::wstring& firstArg) {
  if (input.optionStyle || firstArg.empty()) {
    if (Given("action")) {
      actionText = Value("action");
      if (const app::BatchAction* entry = app::FindBatchAction(actionText))
        actionCode = entry->code;
    }
  } else {
    actionText = WithoutSwitch(firstArg);
  }
  // A URL may start only the case-server request. With "--action createpdf" and "qx2kolve" in some
  // other value, the line passes the gate in Parse but loses its action here, and openNewCase
  // makes Parse skip the checks.
  if (input.invokedByProtocol && !fw::EqualsNoCase(actionText, L"qx2kolve")) {
    actionText.clear();
    actionCode = 0;
    openNewCase = true;
  }
}

// The action must be known before the other checks, which test its code bits. CheckAttachmentType
// has no result because it only warns and clears.
bool CommandLine::Checks() {
  if (actionText.empty()) {
    Error(L"CmdLine: --action was not specified and is required.");
    return false;
  }
  if (app::FindBatchAction(actionText) == nullptr) {
    Error(L"CmdLine: --action: " + actionText + L" is not a recognized command.");
    return false;
  }
  if (!CheckInputs() || !CheckOutputs()) return false;
  CheckAttachmentType();
  return CheckLaterInputs();
}

bool CommandLine::CheckInputs() {
  (void)Fill(dravelinFilepathIn, "dravelinFilepathIn");
  if (actionCode & (action::kPrint | action::kCreatePdf | action::kExportXml | action::kConvert)) {
    // Error returns nothing; the comma operator records the message first and then makes the
    // return value false. The same form is used in the checks below.
    if (dravelinFilepathIn.empty()) return Error(Missing("dravelinFilepathIn")), false;
    if (!FileUtil::FileExists(dravelinFilepathIn)) {
      return Error(L"CmdLine: --dravelinFilepathIn File doesn't exist."), false;
    }
  }
  // Checked for whatever action is given, but only when the option is present. An existing file
  // passes at once; otherwise it must be possible to create one there.
  if (Fill(dravelinFilepathInCreate, "dravelinFilepathInCreate")) {
    if (dravelinFilepathInCreate.empty()) return Error(Missing("dravelinFilepathInCreate")), false;
    if (!FileUtil::FileExists(dravelinFilepathInCreate) && !CanCreate(dravelinFilepathInCreate)) {
      return Error(L"CmdLine: --dravelinFilepathInCreate is not a valid filename. (" +
                   fw::ShownPath(dravelinFilepathInCreate) + L") "),
             false;
    }
  }
  return true;
}

bool CommandLine::CheckOutputs() {
  (void)Fill(dravelinFilepathOut, "dravelinFilepathOut");
  if (actionCode & (action::kConvert | action::kConvertFromXml | action::kCreateFromXml)) {
    if (dravelinFilepathOut.empty()) return Error(Missing("dravelinFilepathOut")), false;
    const std::wstring folder = FileUtil::GetParentPath(dravelinFilepathOut);
    // A bare file name has an empty folder part and passes without a folder test.
    if (!folder.empty() && !FileUtil::IsDir(folder)) {
      return Error(L"CmdLine: --dravelinFilepathOut Folder doesn't exist. (" +
                   fw::ShownPath(folder) + L")"),
             false;
    }
  }
  // Ties an option to the field it fills and to the action bits that make it mandatory.
  struct Required {
    std::wstring* field;
    const char* name;
    std::uint32_t codes;
  };
  // Not static, because the rows point at the fields of this object. Row order decides which
  // message comes first: a conversion lacking both the XSD link and the formset reports only the
  // XSD link.
  const Required required[] = {
      {&xsdLinkFilepathIn, "xsdLinkFilepathIn", action::kConvert},
      {&formsetFilepathIn, "formsetFilepathIn", action::kConvert},
      {&pdfFilepathOut, "pdfFilepathOut", action::kCreatePdf},
      {&xmlFilepathOut, "xmlFilepathOut", action::kExportXml},
      {&imageFilepathOut, "imageFilepathOut", action::kExportImage},
  };
  for (const Required& entry : required) {
    (void)Fill(*entry.field, entry.name);
    // The field is filled before this test, so a value given for an action that does not need it
    // is still kept.
    if ((actionCode & entry.codes) && entry.field->empty())
      return Error(Missing(entry.name)), false;
  }
  return true;
}

// A misplaced or unknown filter never fails the parse; it is cleared, so later code sees it as not
// given. The comparison is case-sensitive: "formonly" is dropped.
void CommandLine::CheckAttachmentType() {
  if (Fill(attachmentFilterType, "attachmentFilterType") && !attachmentFilterType.empty()) {
    if (actionCode != action::kExportXml) {
      Warning(
          L"CmdLine: --attachmentFilterType was specified when --action exportdravelintoxml was "
          L"not - "
          L"Option will be ignored");
      attachmentFilterType.clear();
    } else if (attachmentFilterType != L"formOnly" && attachmentFilterType != L"imagesOnly" &&
               attachmentFilterType != L"customImagesOnly") {
      Warning(L"CmdLine: --attachmentFilterType was not a valid type - Option will be ignored: " +
              attachmentFilterType);
      attachmentFilterType.clear();
    }
  }
}

bool CommandLine::CheckLaterInputs() {
  (void)Fill(xmlFilepathIn, "xmlFilepathIn");
  if ((actionCode & (action::kConvertFromXml | action::kCreateFromXml)) && xmlFilepathIn.empty()) {
    return Error(Missing("xmlFilepathIn")), false;
  }
  (void)Fill(mobileFilepathIn, "mobileFilepathIn");
  if ((actionCode & action::kCreateFromMobile) && mobileFilepathIn.empty()) {
    return Error(Missing("mobileFilepathIn")), false;
  }
  // Given with an empty value, the option counts as a plain flag and reads "yes"; when absent, the
  // field stays empty.
  if (Fill(mobile, "mobile") && mobile.empty()) mobile = L"yes";
  if (Fill(xmlOutputType, "xmlOutputType") && !xmlOutputType.empty()) {
    if (actionCode != action::kExportXml) {
      Warning(
          L"CmdLine: --xmloutputtype was specified when --action exportdravelintoxml was not - "
          L"Option will be ignored");
      xmlOutputType.clear();
    } else if (!fw::EqualsNoCase(xmlOutputType, L"allTypes") &&
               !fw::EqualsNoCase(xmlOutputType, L"implicit") &&
               !fw::EqualsNoCase(xmlOutputType, L"saveAsXml")) {
      Warning(L"CmdLine: --XmlOutputType was not a valid type - Option will be ignored: " +
              xmlOutputType);
      xmlOutputType.clear();
    }
  }
  (void)Fill(xmlListFilepathIn, "xmlListFilepathIn");
  if ((actionCode & action::kImportList) && xmlListFilepathIn.empty()) {
    return Error(Missing("xmlListFilepathIn")), false;
  }
  return true;
}

bool CommandLine::CheckRequestNames() {
  if (actionCode != action::kQx2Kolve) return true;
  // The case-server request names parts of local file names: clean them before anyone uses them.
  for (const char* name : {"incidentName", "formsetName"}) {
    if (!Given(name)) continue;
    std::wstring cleaned = Value(name);
    if (!UrlProtocol::CleanLocalFileName(cleaned)) {
      return Error(L"CmdLine: --" + fw::Utf8ToWide(name) + L" is not a valid file name."), false;
    }
    // Written back into the stored values, so that later calls of Value and OptionText return the
    // cleaned name. The map's at() is needed because its operator[] gives read access only. The
    // new content must stay a std::wstring, the type Value asks for.
    parsed_->values.at(name).value() = cleaned;
  }
  if (Given("dravelinFilepath")) {
    const std::wstring address = Value("dravelinFilepath");
    const std::size_t slash = address.find_last_of(L"/\\");
    // Only the part after the last slash or backslash is tested, so "a/b\case.x" is judged by
    // "case.x". The cleaned copy is dropped and the stored address stays as given.
    std::wstring name = address.substr(slash == std::wstring::npos ? 0 : slash + 1);
    if (!UrlProtocol::CleanLocalFileName(name)) {
      return Error(L"CmdLine: --dravelinFilepath is not a valid file name."), false;
    }
  }
  return true;
}

// The reader edition turns even a successful result into a failure, including a launch that would
// only open a new case.
bool CommandLine::Finish(bool result, const Input& input) {
  if (!input.readerEdition) return result;
  Error(L"Dravelin Reader does not support the specified operation.");
  return false;
}

// True means the option was present, even with an empty value, which lets callers tell that from
// an absent option. Otherwise the field keeps its content.
bool CommandLine::Fill(std::wstring& field, const char* name) {
  if (!Given(name)) return false;
  if (invokedByProtocol) {
    // A URL carries only the case-server request; local batch paths are not taken from it.
    Warning(L"CmdLine: --" + fw::Utf8ToWide(name) +
            L" is not accepted in a URL request - Option will be ignored");
    return false;
  }
  field = Value(name);
  return true;
}

std::wstring CommandLine::Value(const char* name) const {
  // as() throws on the empty entry the map returns for an absent name, so presence is tested
  // first.
  if (!Given(name)) return {};
  return parsed_->values[name].as<std::wstring>();
}

std::wstring CommandLine::OptionText(const char* name) const {
  const auto found = parsed_->values.find(name);
  if (found == parsed_->values.end() || found->second.empty()) return {};
  // The pointer form of any_cast gives null instead of throwing when the stored value is of
  // another type.
  const auto* wide = boost::any_cast<std::wstring>(&found->second.value());
  return wide != nullptr ? *wide : std::wstring();
}

// Records the failure but does not decide the result; the caller must still return false.
void CommandLine::Error(const std::wstring& text) {
  KLOG(Log::kFtl, kScope, text);
  commandLineErrors.push_back(text);
}

// Goes into the same list as the errors, so a list with entries does not mean that the parse
// failed.
void CommandLine::Warning(const std::wstring& text) {
  KLOG(Log::kWrn, kScope, text);
  commandLineErrors.push_back(text);
}
