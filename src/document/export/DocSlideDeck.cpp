// CDravelinDoc::ExportToPowerPoint: the presentation's path from the user, the job file, and the
// slide-deck generator started with "<presentation>|<job file>|<template folder>".
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "document/DravelinDoc.h"
#include "foundation/FileContent.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "foundation/TextRoutines.h"
#include "fw/core/Folders.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/cmd/SaveFilePrompt.h"
#include "resources/StringIds.h"
#include "settings/FormsetServices.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"
#include "settings/SettingKeysFiles.h"
#include "settings/SystemRoutines.h"

namespace {

constexpr const char* kScope = "CDravelinDoc::ExportToPowerPoint";

void ShowError(const std::wstring& text) {
  static_cast<void>(fw::MessageBox::Show(text, fw::kMbIconError));
}

// The generator splits its one parameter at "|": a name holding one is refused.
bool RefusedForSeparator(const std::wstring& path) {
  // An empty path passes this test, so an empty template folder gets through here and is caught
  // later by its own check.
  if (path.find(L'|') == std::wstring::npos) return false;
  ShowError(fw::StringTable::LoadFormat(ids::strings::kFileWriteError, {path}));
  return true;
}

// The result of each removal is dropped, so a file that cannot be deleted is left behind and the
// user sees just the error that ended the export.
void RemoveFiles(const std::vector<std::wstring>& paths) {
  for (const std::wstring& path : paths) static_cast<void>(FileUtil::Remove(path, true));
}

std::wstring GeneratorPath() {
  return fw::Utf8ToWide((fw::Folders::ProgramFolder() / "bin" / "vexslide").string());
}

}  // namespace

void CDravelinDoc::ExportToPowerPoint() {
  kGlobals* globals = kGlobalOptions::Current();
  if (globals == nullptr) {
    KLOG(Log::kErr, kScope, "No globals");
    return;
  }
  // The title is the suggested name. For a document without a path, the name formula's result
  // replaces it, but only when the evaluation succeeds with non-empty text.
  std::wstring name = GetTitle();
  if (GetPathName().empty()) {
    std::wstring formulaName;
    std::wstring referenceErrors;
    std::wstring formulaError;
    if (EvaluateNameFormula(L"", formulaName, referenceErrors, formulaError) &&
        !formulaName.empty()) {
      name = formulaName;
    }
  }
  // Cuts at the last dot only: "Plan.A.kol" becomes "Plan.A", and a name without a dot stays
  // whole. This applies to a formula's result as well as to the title.
  if (const std::size_t dot = name.rfind(L'.'); dot != std::wstring::npos) name.resize(dot);

  globals->PrimeFileDialog();
  const std::wstring extension = fw::StringTable::Load(ids::strings::kPowerPointExtension);
  SaveFileRequest request;
  request.title = fw::StringTable::Load(ids::strings::kExportPowerPointTitle);
  request.filterName = fw::StringTable::Load(ids::strings::kPowerPointFilter);
  request.filterPattern = L"*" + extension;
  request.defaultExtension = extension;
  request.fileName = name + L"." + extension;
  request.initialFolder = setting::kPowerPointFolder.Get();
  // The request carries data both ways: fileName goes in as the suggestion and is read back below
  // as the chosen path. A false answer ends the export without a message.
  if (!AskSaveFileName(request)) return;
  const std::wstring output = request.fileName;
  if (RefusedForSeparator(output)) return;
  // Aliases are expanded before the separator test, so a "|" brought in by the expansion is
  // refused too. Both refusals come before the job is written, when there is nothing to remove.
  const std::wstring templates =
      ExpandFolderAliases(globals->Formsets().Qry_FormsetSetting(*this, L"PptTemplateFolder"));
  if (RefusedForSeparator(templates)) return;

  std::wstring job;
  std::wstring logo;
  std::wstring error;
  std::vector<std::wstring> made;
  // Once this succeeds, every early return below must first pass the list in made to RemoveFiles,
  // or the job's files stay on disk with no generator to read them.
  if (!ExportToLegacyIni(job, logo, error, output, &made)) {
    ShowError(!error.empty() ? error : GetLastErrorText());
    return;
  }
  const std::wstring program = GeneratorPath();
  if (!FileUtil::FileExists(program)) {
    RemoveFiles(made);
    ShowError(fw::StringTable::LoadFormat(ids::strings::kLetterFileOpenFailed, {program}));
    return;
  }
  if (templates.empty()) {
    RemoveFiles(made);
    std::wstring text;
    ShowError(FileContent::GetFileWriteErrorText(templates, text) ? text : GetLastErrorText());
    return;
  }
  // With the error code overload a failed query does not throw; it answers false and is reported
  // like a folder that is not there.
  std::error_code ec;
  if (!std::filesystem::is_directory(fw::ToPosixPath(templates), ec)) {
    RemoveFiles(made);
    ShowError(fw::StringTable::LoadFormat(ids::strings::kLetterFileOpenFailed, {templates}));
    return;
  }
  // The files in made are removed only if the start fails. After a successful start they stay,
  // because the generator is given the job file's path and may read it after this method has
  // returned.
  if (!StartProgramDetached(program, output + L"|" + job + L"|" + templates, error)) {
    RemoveFiles(made);
    ShowError(error);
    return;
  }
  KLOG(Log::kInf, kScope, L"Slide-deck generator started for " << output);
}
