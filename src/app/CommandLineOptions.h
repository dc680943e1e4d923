// The command line's option table (visible and hidden) and its action words with their codes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <boost/program_options/options_description.hpp>

class CommandLineOptions {
 public:
  // Codes of the action words; one bit each.
  enum ActionCode : std::uint32_t {
    kPrint = 2,
    kCreatePdf = 4,
    kExportXml = 8,
    kExportImage = 16,
    kConvert = 32,
    kConvertFromXml = 64,
    kCreateFromXml = 128,
    kCreateFromMobile = 256,
    kImportList = 512,
    kQx2Kolve = 1024,
    kCreateDravelin = 4096,
    kSaveTemplate = 8192,
  };

  CommandLineOptions();

  // "Command line options": what the help prints and what option style parses.
  [[nodiscard]] const boost::program_options::options_description& Visible() const { return visible_; }
  // Visible and hidden together: what word style parses.
  [[nodiscard]] const boost::program_options::options_description& Combined() const { return combined_; }

  // Code of an action word (case ignored); 0 for any other word.
  [[nodiscard]] static std::uint32_t ActionCodeOf(std::wstring_view word);
  // Options that take, in order, the word-style arguments after the action word.
  [[nodiscard]] static std::vector<const char*> WordArguments(std::uint32_t code);
  // Words after which a word-style run needs no user interface.
  [[nodiscard]] static bool IsCommandLineModeWord(std::wstring_view word);

 private:
  boost::program_options::options_description visible_;
  boost::program_options::options_description hidden_;
  boost::program_options::options_description combined_;
};
