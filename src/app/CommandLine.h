// The parsed command line: option values, the action and its checked fields, and the errors and
// warnings of the parse. Parsing reads files but never changes any.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class CommandLineOptions;

class CommandLine {
 public:
  struct Input {
    std::wstring commandLine;               // stored or cleansed text, split into arguments
    std::vector<std::wstring> processArgs;  // the process's argument vector, program path first
    bool optionStyle = false;
    bool invokedByProtocol = false;
    bool readerEdition = false;
    std::wstring versionText;         // "?.?.?.?" is printed when empty
    std::ostream* console = nullptr;  // help and version go here; none: nothing printed
  };

  CommandLine();
  ~CommandLine();

  // True lets start-up go on; false aborts it (the caller reports 1701).
  [[nodiscard]] bool Parse(const Input& input);

  void PrintHelp(std::ostream& out) const;
  static void PrintVersion(std::ostream& out, const std::wstring& versionText);

  [[nodiscard]] const CommandLineOptions& Options() const;
  // A value as wide text (file names as FileNameToWide gives them); empty when the option was not
  // given.
  [[nodiscard]] std::wstring Value(const char* name) const;
  // The value as the case-server client reads it: empty also when the option holds no text.
  [[nodiscard]] std::wstring OptionText(const char* name) const;
  [[nodiscard]] bool Given(const char* name) const;

  std::wstring actionText;
  std::wstring dravelinFilepathInCreate;
  std::wstring dravelinFilepathIn;
  std::wstring dravelinFilepathOut;
  std::wstring xsdLinkFilepathIn;
  std::wstring formsetFilepathIn;
  std::wstring pdfFilepathOut;
  std::wstring xmlFilepathIn;
  std::wstring xmlFilepathOut;
  std::wstring imageFilepathOut;
  std::wstring attachmentFilterType;
  std::wstring mobileFilepathIn;
  std::wstring mobile;
  std::wstring xmlOutputType;
  std::wstring xmlListFilepathIn;
  std::uint32_t actionCode = 0;
  bool invokedByProtocol = false;
  // A URL launch without a case-server request: open the program with a new case (the caller
  // empties the framework's file name and sets its shell command to the new-file command).
  bool openNewCase = false;
  std::vector<std::wstring> commandLineErrors;

 private:
  enum class Step { kContinue, kStop };

  [[nodiscard]] Step RunLibrary(const Input& input, const std::wstring& firstArg, bool& result);
  [[nodiscard]] bool PrintRequested(const Input& input);
  void TakeAction(const Input& input, const std::wstring& firstArg);
  [[nodiscard]] bool Checks();
  [[nodiscard]] bool CheckInputs();
  [[nodiscard]] bool CheckOutputs();
  void CheckAttachmentType();
  [[nodiscard]] bool CheckLaterInputs();
  [[nodiscard]] bool CheckRequestNames();
  [[nodiscard]] bool Finish(bool result, const Input& input);
  [[nodiscard]] bool Fill(std::wstring& field, const char* name);
  void Error(const std::wstring& text);
  void Warning(const std::wstring& text);

  // The option table and the values the library stored.
  struct Parsed;
  std::unique_ptr<Parsed> parsed_;
  bool resultOnError_ = false;
};
