// The command line's option table; values are wide text.
#include "app/CommandLineOptions.h"

#include <array>
#include <string>

#include "app/BatchActions.h"
#include "app/CommandLineTables.h"

namespace po = boost::program_options;

namespace {

// Builds the option tables that the parser and the help output share. The constructor fills a
// visible table from help, version and the list of text options, a hidden one with the program
// path, and a combined one from both. Option-style parsing and help use the visible table;
// word-style parsing uses the combined one.
struct TextOption {
  const char* name;
  const char* help;
};

// CommandLine looks values up by these exact names, so a rename must be made there too. The array
// size must equal the number of rows: a missing row would leave null pointers for the constructor
// to register.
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
     "specify what attachments should be exported to xml: [formOnly, imagesOnly, "
     "customImagesOnly]"},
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

CommandLineOptions::CommandLineOptions() : tables_(std::make_unique<Tables>()) {
  po::options_description& visible = tables_->visible;
  visible.add_options()("help", "display help message")("version",
                                                        "display application version information");
  for (const TextOption& option : kTextOptions) {
    // wvalue matches the wide parser and stores std::wstring, the type CommandLine reads back.
    visible.add_options()(option.name, po::wvalue<std::wstring>(), option.help);
  }
  tables_->hidden.add_options()("executable", po::wvalue<std::wstring>(),
                                "the name of the invoked application executable");
  // Must come last, because add copies the options present at that moment; one registered later
  // would be missing from the combined table.
  tables_->combined.add(visible).add(tables_->hidden);
}

// Defined where Tables is complete, as unique_ptr needs for deleting it.
CommandLineOptions::~CommandLineOptions() = default;
