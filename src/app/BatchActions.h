// The batch actions of the command line, one row each: the word, its code, the options its
// word-style arguments bind to, whether it runs without the user interface, its failure code and
// the routine that carries it out. The option parser, the pre-processing, the dispatch and the
// batch host all read this table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "app/BatchDispatch.h"
#include "app/BatchHost.h"
#include "app/CmdExceptionCodes.h"

namespace app {

namespace action {

// Codes of the action words; one bit each, so checks test sets of them.
enum Code : std::uint32_t {
  kNone = 0,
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

}  // namespace action

struct BatchAction {
  using Routine = bool (BatchHost::*)(BatchReport&);

  // What the dispatch does with the action.
  enum class Dispatch {
    kRoutine,       // runs the routine (none: nothing), then closes every document
    kGoesOnWithUi,  // answers true at once; the documents stay open and start-up goes on
  };

  std::wstring_view word;  // compared without regard to case
  std::uint32_t code = action::kNone;
  // Options that take, in order, the arguments after the word in word style.
  std::array<const char*, 4> wordArguments{};
  bool refusedInWordStyle = false;   // the word is accepted in option style only
  bool commandLineMode = false;      // a word-style run with this word needs no user interface
  int failureCode = cmdcode::kNone;  // what the routine records on failure; kNone: the dispatch's
  Dispatch dispatch = Dispatch::kRoutine;
  Routine routine = nullptr;     // nullptr: nothing to run
  const char* routineName = "";  // the routine's log scope

  [[nodiscard]] constexpr std::span<const char* const> WordArguments() const {
    std::size_t count = 0;
    while (count < wordArguments.size() && wordArguments[count] != nullptr) ++count;
    return {wordArguments.data(), count};
  }
};

inline constexpr std::array<BatchAction, 12> kBatchActions = {{
    {.word = L"p", .code = action::kPrint, .commandLineMode = true},
    {.word = L"createpdf",
     .code = action::kCreatePdf,
     .wordArguments = {"dravelinFilepathIn", "pdfFilepathOut"},
     .commandLineMode = true,
     .failureCode = cmdcode::kCreatePdf,
     .routine = &BatchHost::ProcessCreatePdf,
     .routineName = "CDravelinApp::ProcessCreatePdf"},
    {.word = L"exportdravelintoxml",
     .code = action::kExportXml,
     .wordArguments = {"dravelinFilepathIn", "xmlFilepathOut"},
     .commandLineMode = true,
     .failureCode = cmdcode::kXmlExport,
     .routine = &BatchHost::ProcessExportDravelinToXml,
     .routineName = "CDravelinApp::ProcessExportDravelinToXml"},
    {.word = L"exportdrawingtoimage",
     .code = action::kExportImage,
     .wordArguments = {"dravelinFilepathIn", "imageFilepathOut"},
     .commandLineMode = true,
     .failureCode = cmdcode::kDrawingToImage,
     .routine = &BatchHost::ProcessExportDrawingToImage,
     .routineName = "CDravelinApp::ProcessExportDrawingToImage"},
    {.word = L"convertdravelin",
     .code = action::kConvert,
     .wordArguments = {"dravelinFilepathIn", "dravelinFilepathOut", "xsdLinkFilepathIn",
                       "formsetFilepathIn"},
     .commandLineMode = true,
     .failureCode = cmdcode::kConversion,
     .routine = &BatchHost::ProcessConvertDravelin,
     .routineName = "CDravelinApp::ProcessConvertDravelin"},
    {.word = L"convertdravelinfromxml",
     .code = action::kConvertFromXml,
     .wordArguments = {"xmlFilepathIn", "dravelinFilepathOut", "xsdLinkFilepathIn",
                       "formsetFilepathIn"},
     .commandLineMode = true,
     .failureCode = cmdcode::kConversion,
     .routine = &BatchHost::ProcessConvertDravelinFromXml,
     .routineName = "CDravelinApp::ProcessConvertDravelinFromXml"},
    {.word = L"createdravelinfromxml",
     .code = action::kCreateFromXml,
     .wordArguments = {"xmlFilepathIn", "dravelinFilepathOut", "formsetFilepathIn"},
     .commandLineMode = true,
     .failureCode = cmdcode::kCaseCreation,
     .routine = &BatchHost::ProcessCreateDravelinFromXml,
     .routineName = "CDravelinApp::ProcessCreateDravelinFromXml"},
    {.word = L"createdravelinfrommobile",
     .code = action::kCreateFromMobile,
     .wordArguments = {"mobileFilepathIn", "dravelinFilepathOut"},
     .failureCode = cmdcode::kCaseCreation,
     .routine = &BatchHost::ProcessCreateDravelinFromMobile,
     .routineName = "CDravelinApp::ProcessCreateDravelinFromMobile"},
    {.word = L"importlistfromxml",
     .code = action::kImportList,
     .failureCode = cmdcode::kXmlExport,
     .dispatch = BatchAction::Dispatch::kGoesOnWithUi},
    {.word = L"qx2kolve",
     .code = action::kQx2Kolve,
     .refusedInWordStyle = true,
     .routine = &BatchHost::ProcessCloudRequest,
     .routineName = BatchDispatch::kScope},
    {.word = L"createdravelin",
     .code = action::kCreateDravelin,
     .wordArguments = {"dravelinFilepathInCreate"},
     .dispatch = BatchAction::Dispatch::kGoesOnWithUi},
    {.word = L"savetemplateasdravelin",
     .code = action::kSaveTemplate,
     .wordArguments = {"dravelinFilepathIn", "dravelinFilepathOut"},
     .commandLineMode = true,
     .failureCode = cmdcode::kTemplateAsCase,
     .routine = &BatchHost::ProcessSaveTemplateAsDravelin,
     .routineName = "CDravelinApp::ProcessSaveTemplateAsDravelin"},
}};

// The action of a word (case ignored); nullptr for any other word.
[[nodiscard]] const BatchAction* FindBatchAction(std::wstring_view word);
// The action of a code; nullptr for 0 and any value no word has.
[[nodiscard]] const BatchAction* FindBatchAction(std::uint32_t code);

}  // namespace app
