// The command line's option table and action words.
#include "app/CommandLineOptions.h"

#include <algorithm>
#include <array>
#include <string>

#include "fw/core/Text.h"

namespace po = boost::program_options;

namespace {

struct ActionWord {
  const wchar_t* word;
  std::uint32_t code;
  std::vector<const char*> arguments;
};

const std::vector<ActionWord>& ActionWords() {
  static const std::vector<ActionWord> words = {
      {L"p", CommandLineOptions::kPrint, {}},
      {L"createpdf", CommandLineOptions::kCreatePdf, {"dravelinFilepathIn", "pdfFilepathOut"}},
      {L"exportdravelintoxml", CommandLineOptions::kExportXml, {"dravelinFilepathIn", "xmlFilepathOut"}},
      {L"exportdrawingtoimage", CommandLineOptions::kExportImage,
       {"dravelinFilepathIn", "imageFilepathOut"}},
      {L"convertdravelin", CommandLineOptions::kConvert,
       {"dravelinFilepathIn", "dravelinFilepathOut", "xsdLinkFilepathIn", "formsetFilepathIn"}},
      {L"convertdravelinfromxml", CommandLineOptions::kConvertFromXml,
       {"xmlFilepathIn", "dravelinFilepathOut", "xsdLinkFilepathIn", "formsetFilepathIn"}},
      {L"createdravelinfromxml", CommandLineOptions::kCreateFromXml,
       {"xmlFilepathIn", "dravelinFilepathOut", "formsetFilepathIn"}},
      {L"createdravelinfrommobile", CommandLineOptions::kCreateFromMobile,
       {"mobileFilepathIn", "dravelinFilepathOut"}},
      {L"importlistfromxml", CommandLineOptions::kImportList, {}},
      {L"qx2kolve", CommandLineOptions::kQx2Kolve, {}},
      {L"createdravelin", CommandLineOptions::kCreateDravelin, {"dravelinFilepathInCreate"}},
      {L"savetemplateasdravelin", CommandLineOptions::kSaveTemplate,
       {"dravelinFilepathIn", "dravelinFilepathOut"}},
  };
  return words;
}

constexpr std::array<const wchar_t*, 8> kCommandLineModeWords = {
    L"p",                      L"createpdf",           L"exportdravelintoxml",
    L"exportdrawingtoimage",   L"convertdravelin",     L"createdravelinfromxml",
    L"convertdravelinfromxml", L"savetemplateasdravelin"};

struct TextOption {
  const char* name;
  const char* help;
};

constexpr std::array<TextOption, 25> kTextOptions = {{
    {"action", "specify the action to perform"},
    {"dravelinFilepathIn", "specify the dravelin filepath in"},
    {"dravelinFilepathInCreate", "specify the dravelin filepath in create"},
    {"dravelinFilepathOut", "specify the dravelin filepath out"},
    {"xsdLinkFilepathIn", "specify the XSD link filepath in"},
    {"formsetFilepathIn", "specify the formset filepath in"},
    {"pdfFilepathOut", "specify the PDF filepath out"},
    {"xmlFilepathOut", "specify the XML filepath out"},
    {"xmlFilepathIn", "specify the XML filepath in"},
    {"imageFilepathOut", "specify the image filepath out"},
    {"attachmentFilterType",
     "specify what attachments should be exported to xml: [formOnly, imagesOnly, customImagesOnly]"},
    {"mobileFilepathIn", "specify the mobile filepath in"},
    {"mobile", "specify if xml is coming from a mobile app"},
    {"xmlOutputType", "specify the xml file type to be output"},
    {"xmlListFilepathIn", "specify the XML list filepath in"},
    {"operation", "specify the DE operation"},
    {"serverId", "specify the DE server Id"},
    {"userId", "specify the DE user Id"},
    {"password", "specify the DE password"},
    {"caseGuid", "specify the DE case guid"},
    {"incidentName", "specify the DE incident name"},
    {"formsetName", "specify the DE formset name"},
    {"dravelinFilepath", "specify the DE dravelin filepath"},
    {"uploadFilepath", "specify the DE upload filepath"},
    {"pdfFilepath", "specify the DE pdf filepath"},
}};

}  // namespace

CommandLineOptions::CommandLineOptions() : visible_("Command line options"), hidden_("Hidden options") {
  visible_.add_options()("help", "display help message")(
      "version", "display application version information");
  for (const TextOption& option : kTextOptions) {
    visible_.add_options()(option.name, po::value<std::string>(), option.help);
  }
  hidden_.add_options()("executable", po::value<std::string>(),
                        "the name of the invoked application executable");
  combined_.add(visible_).add(hidden_);
}

std::uint32_t CommandLineOptions::ActionCodeOf(std::wstring_view word) {
  for (const ActionWord& entry : ActionWords()) {
    if (fw::EqualsNoCase(word, entry.word)) return entry.code;
  }
  return 0;
}

std::vector<const char*> CommandLineOptions::WordArguments(std::uint32_t code) {
  for (const ActionWord& entry : ActionWords()) {
    if (entry.code == code) return entry.arguments;
  }
  return {};
}

bool CommandLineOptions::IsCommandLineModeWord(std::wstring_view word) {
  return std::any_of(kCommandLineModeWords.begin(), kCommandLineModeWords.end(),
                     [word](const wchar_t* entry) { return fw::EqualsNoCase(word, entry); });
}
