// Command-line pre-processing: storing and logging the line, URL launches, option style and
// command-line mode.
#include "app/CommandLinePreprocess.h"

#include "app/BatchActions.h"
#include "app/UrlProtocol.h"
#include "foundation/Log.h"
#include "fw/core/Text.h"

namespace {

// Turns the process arguments into one line of text and works out how the program was started.
// Classify joins the arguments, cleanses a URL launch, and then derives the option style and the
// command-line mode from the result. Run does the same and logs it with passwords masked. Join and
// Split are counterparts: splitting a joined line gives the same arguments back.
constexpr const char* kScope = "CDravelinApp::PreprocessCmdLine";

bool NeedsQuotes(std::wstring_view arg) {
  // An empty argument needs quotes, or it would vanish when the line is split again.
  return arg.empty() || arg.find_first_of(L" \t\"") != std::wstring_view::npos;
}

std::wstring Quote(std::wstring_view arg) {
  std::wstring out = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled and one is added to escape it, so \" inside an
    // argument becomes \\\". Before other characters they stay as they are.
    out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, L'\\');
  return out + L'"';
}

bool ContainsNoCase(std::wstring_view text, std::wstring_view what) {
  return fw::ToLower(text).find(fw::ToLower(what)) != std::wstring::npos;
}

// The command line of a URL launch: the URL decoded once and quoted as one argument without
// escapes, as a shell passes "%1", so its quotes are left for the cleansing.
std::wstring JoinUrlLaunch(const std::vector<std::wstring>& args) {
  // Needs at least two arguments, which Classify ensures by testing args[1] first.
  std::wstring line = CommandLinePreprocess::Join({args.front()});
  line += L" \"" + UrlProtocol::PercentDecode(args[1]) + L"\"";
  const std::vector<std::wstring> rest(args.begin() + 2, args.end());
  if (!rest.empty()) line += L" " + CommandLinePreprocess::Join(rest);
  return line;
}

void LogCommandLineMode() {
  KLOG(Log::kInf, kScope,
       "Running in command line mode with no support for GUI and some other frameworks.");
}

// An option-style line runs without the GUI unless it holds the case-server request or names a
// file to create. In word style the action table decides; an unknown word means no command-line
// mode.
bool DecideCommandLineMode(const CommandLinePreprocess::Result& result) {
  if (result.optionStyle) {
    return result.commandLine.find(L"qx2kolve") == std::wstring::npos &&
           !ContainsNoCase(result.commandLine, L"dravelinFilepathInCreate");
  }
  // Also keeps front() below from reading an empty word.
  if (result.firstArg.empty()) return false;
  std::wstring_view word = result.firstArg;
  if (word.front() == L'-' || word.front() == L'/') word.remove_prefix(1);
  const app::BatchAction* action = app::FindBatchAction(word);
  return action != nullptr && action->commandLineMode;
}

}  // namespace

// The order matters: the cleansed line and the first argument must be final before the option
// style is read, and the mode depends on all three.
CommandLinePreprocess::Result CommandLinePreprocess::Classify(
    const std::vector<std::wstring>& args) {
  Result result;
  const bool urlArgument = args.size() > 1 && UrlProtocol::StartsWithScheme(args[1]);
  result.commandLine = urlArgument ? JoinUrlLaunch(args) : Join(args);
  const auto found = UrlProtocol::FindScheme(result.commandLine);
  result.invokedByProtocol = found.has_value();
  if (found) {
    result.scheme = found->scheme;
    // JoinUrlLaunch has already decoded the URL. Decoding again would change the data: %2520
    // becomes %20 once and a space the second time.
    const auto codes = urlArgument ? UrlProtocol::Codes::kDecoded : UrlProtocol::Codes::kEncoded;
    result.commandLine = UrlProtocol::Cleanse(result.commandLine, *found, result.firstArg, codes);
  } else if (args.size() > 1) {
    result.firstArg = args[1];
  }
  result.optionStyle = result.firstArg.rfind(L"--", 0) == 0;
  result.commandLineMode = DecideCommandLineMode(result);
  return result;
}

CommandLinePreprocess::Result CommandLinePreprocess::Run(const std::vector<std::wstring>& args) {
  const Result result = Classify(args);
  // The log shows the arguments as received; for a URL launch the cleansed line follows
  // separately.
  const std::wstring line = Join(args);
  KLOG(Log::kInf, kScope, "Command Line: " << UrlProtocol::MaskPassword(line));
  if (!result.invokedByProtocol) {
    if (!result.firstArg.empty()) {
      KLOG(Log::kInf, kScope, "First argument: " << UrlProtocol::MaskPassword(result.firstArg));
    }
  } else {
    KLOG(Log::kInf, kScope,
         "Dravelin tool was invoked from Dravelin Explorer via the protocol: " << result.scheme);
    KLOG(Log::kInf, kScope,
         "Command Line (cleansed): " << UrlProtocol::MaskPassword(result.commandLine));
  }
  if (result.commandLineMode) LogCommandLineMode();
  return result;
}

std::wstring CommandLinePreprocess::Join(const std::vector<std::wstring>& args) {
  std::wstring line;
  for (const std::wstring& arg : args) {
    if (!line.empty()) line += L' ';
    line += NeedsQuotes(arg) ? Quote(arg) : arg;
  }
  return line;
}

// Blanks separate arguments only outside quotes, and a quote left open runs to the end of the
// text. Backslashes are counted first, because their meaning depends on whether a quote follows.
std::vector<std::wstring> CommandLinePreprocess::Split(std::wstring_view commandLine) {
  std::vector<std::wstring> args;
  std::size_t i = 0;
  const auto blank = [](wchar_t c) { return c == L' ' || c == L'\t'; };
  while (true) {
    while (i < commandLine.size() && blank(commandLine[i])) ++i;
    if (i >= commandLine.size()) break;
    std::wstring arg;
    bool quoted = false;
    std::size_t backslashes = 0;
    for (; i < commandLine.size() && (quoted || !blank(commandLine[i])); ++i) {
      const wchar_t c = commandLine[i];
      if (c == L'\\') {
        ++backslashes;
        continue;
      }
      if (c == L'"') {
        // Pairs before a quote shrink to one backslash each, and an odd one left over makes the
        // quote literal: three backslashes and a quote give one backslash and a quote character.
        arg.append(backslashes / 2, L'\\');
        if (backslashes % 2 == 1)
          arg += L'"';
        else
          quoted = !quoted;
      } else {
        arg.append(backslashes, L'\\');
        arg += c;
      }
      backslashes = 0;
    }
    // Backslashes at the end of an argument have no quote after them and are kept in full.
    arg.append(backslashes, L'\\');
    args.push_back(std::move(arg));
  }
  return args;
}
