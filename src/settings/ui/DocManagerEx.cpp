// The open and save prompts of case documents and the clean-up after all documents close.
#include "settings/ui/DocManagerEx.h"

#include <QGuiApplication>
#include <cerrno>
#include <mutex>

#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "fw/core/Folders.h"
#include "fw/core/PosixPath.h"
#include "fw/core/StringTable.h"
#include "fw/ui/AppLock.h"
#include "fw/ui/SvgTemplateSavePrompt.h"
#include "resources/StringIds.h"
#include "settings/FormsetServices.h"
#include "settings/Globals.h"
#include "settings/SettingKeysFiles.h"
#include "settings/ProductFamily.h"
#include "settings/PromptFolder.h"
#include "settings/ui/FilePrompt.h"

namespace {

constexpr char kPromptScope[] = "CDocManagerEx::DoPromptFileName";
// Bound of the application locks given back when all documents close.
constexpr int kMaxUnlocks = 250;

using Filter = FilePromptRequest::Filter;

// The flag belongs to the caller, so each flag lets its message through once per process, however
// often the service is missed.
void NotAvailable(std::once_flag& once, const char* what) {
  std::call_once(once, [what] { KLOG(Log::kInf, kPromptScope, what << ": not available"); });
}

// A setting that cannot be written is only logged; the prompt's answer stays as it is.
void LogUnwritten(bool written, std::wstring_view section, std::wstring_view key) {
  if (!written) KLOG(Log::kWrn, kPromptScope, "Cannot write [" << section << L"] " << key);
}

// Template filters: the given template's, or every template's in registration order.
void AddTemplateFilters(const fw::ui::DocManager& manager, fw::ui::DocTemplate* given,
                        FilePromptRequest& request) {
  std::vector<fw::ui::DocTemplate*> templates;
  if (given != nullptr) {
    templates.push_back(given);
  } else {
    for (const auto& entry : manager.Templates()) templates.push_back(entry.get());
  }
  // One template decides the default extension and the preselected filter: the given one, else the
  // first registered, else none.
  fw::ui::DocTemplate* preferred = given != nullptr ? given
                                   : manager.Templates().empty()
                                       ? nullptr
                                       : manager.Templates().front().get();
  for (fw::ui::DocTemplate* docTemplate : templates) {
    const std::wstring name = docTemplate->FilterName();
    const std::wstring extension = docTemplate->FilterExtension();
    // A template without a filter name or extension gets no entry. If it is the preferred one, the
    // request keeps its earlier default extension and selection.
    if (name.empty() || extension.empty()) continue;
    if (docTemplate == preferred) {
      // Drops the first character, so ".abc" becomes "abc"; the test above guarantees there is one
      // to drop.
      request.defaultExtension = extension.substr(1);
      // Taken before the push, so the current size is the index this entry is about to get: with
      // two filters present it is 2.
      request.selectedFilter = static_cast<int>(request.filters.size());
    }
    request.filters.push_back({name, L"*" + extension});
  }
}

// Saving offers XML alone. Opening offers the template files in either mode, preceded in reader
// mode by the product family's documents except the four extensions skipped below.
void AddDocumentFilters(bool open, bool readerMode, FilePromptRequest& request) {
  if (!open) {
    request.filters.push_back({L"XML File (*.xml)", L"*.xml"});
    return;
  }
  if (readerMode) {
    for (const ProductFamilyDocument& document : kProductFamilyDocuments) {
      const std::wstring extension = document.extension;
      if (extension == L".dvr" || extension == L".dvs" || extension == L".gth" ||
          extension == L".vqp")
        continue;
      request.filters.push_back({document.productName, L"*" + extension});
    }
  }
  request.filters.push_back(
      {fw::StringTable::Load(ids::strings::kTemplateFilter) + L" (*.dvdt, *.svg)",
       L"*.dvdt;*.svg"});
}

}  // namespace

CDocManagerEx::CDocManagerEx(kGlobals& globals, Services services)
    : globals_(globals), services_(std::move(services)) {}

bool CDocManagerEx::CtrlDown() const {
  if (services_.ctrlDown) return services_.ctrlDown();
  // Asks for the keyboard's present state instead of the one at the last delivered event; without
  // an application object the key counts as up.
  return qApp != nullptr && QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

void CDocManagerEx::ClearFormsets() {
  if (services_.clearFormsets)
    services_.clearFormsets();
  else
    globals_.Formsets().ClearFormsets();
}

// Builds one request from the settings, templates and services, shows it, and then resets the
// one-shot folder settings. On confirmation name receives the chosen path.
bool CDocManagerEx::DoPromptFileName(std::wstring& name, unsigned titleId, unsigned flags,
                                     bool open, fw::ui::DocTemplate* docTemplate) {
  // With no main frame the type is 0, which differs from kSvgTemplateDocType, so the ordinary
  // prompt follows.
  const int activeType = services_.activeDocumentType ? services_.activeDocumentType() : 0;
  globals_.PrimeFileDialog();
  // Saving an SVG template leaves here, before the folder settings are read or reset and before
  // any folder is offered to the recent list.
  if (activeType == kSvgTemplateDocType && !open) {
    if (services_.saveSvgTemplate) return services_.saveSvgTemplate(name);
    return fw::ui::PromptSvgTemplateSavePath(name);
  }

  FilePromptRequest request;
  request.open = open;
  request.flags = flags;
  request.title = fw::StringTable::Load(titleId);
  // This folder becomes the starting folder only if Ctrl is down when it is tested after the
  // filters are built.
  std::wstring defaultFolder = setting::kSaveDefaultFolder.Get();
  const std::wstring otherFolder = setting::kSaveDefaultOtherFolder.Get();
  if (!otherFolder.empty()) {
    defaultFolder = otherFolder;
    if (!name.empty()) name = otherFolder + FileUtil::GetFileName(name);
  }

  // Template filters go in first and later filters are appended, so the index stored in
  // selectedFilter stays right.
  if (globals_.readerMode == 0) AddTemplateFilters(*this, docTemplate, request);
  AddDocumentFilters(open, globals_.readerMode != 0, request);
  if (services_.formDesignerEnabled && services_.formDesignerEnabled()) {
    // Ctrl narrows the list to formsets and all files. Since the filters are emptied, the stored
    // index and default extension would refer to entries that are gone, so both are reset too.
    if (CtrlDown()) {
      request.filters.clear();
      request.selectedFilter = -1;
      request.defaultExtension.clear();
      ClearFormsets();
      defaultFolder = globals_.formsFolder;
    }
    const std::wstring& extension = globals_.formsetExtension;
    request.filters.push_back({L"Formset (*" + extension + L")", L"*" + extension});
  }
  request.filters.push_back({fw::StringTable::Load(ids::strings::kAllFilesFilter), L"*.*"});

  // A folder picked for this prompt (the backstage's folder list) is where it opens; otherwise
  // the case's folder, else the default case folder, else the home folder; the browse hint
  // follows the same rule.
  if (!otherFolder.empty())
    request.initialFolder = otherFolder;
  else
    request.initialFolder =
        InitialPromptFolder(services_.activeCasePath ? services_.activeCasePath() : L"");
  // Ctrl overrides the rule above, with the forms folder if the designer branch set it, else the
  // one-shot folder or the saved default.
  if (CtrlDown()) request.initialFolder = defaultFolder;

  request.fileName = name;
  const bool confirmed = FilePrompt::Show(request);
  if (confirmed) {
    name = request.fileName;
    if (!open) OfferRecentFolder(name);
  }
  using setting::kSaveDefaultFolderBrowse;
  using setting::kSaveDefaultOtherFolder;
  // Both one-shot settings are reset after a cancelled prompt as well as a confirmed one;
  // otherwise the next prompt would start with this one's choice.
  LogUnwritten(kSaveDefaultOtherFolder.Set(L""), kSaveDefaultOtherFolder.section,
               kSaveDefaultOtherFolder.key);
  LogUnwritten(kSaveDefaultFolderBrowse.Set(0), kSaveDefaultFolderBrowse.section,
               kSaveDefaultFolderBrowse.key);
  return confirmed;
}

void CDocManagerEx::OfferRecentFolder(const std::wstring& path) {
  // The path without its last element; chosen paths may use either separator.
  const std::size_t cut = path.find_last_of(L"/\\");
  // A cut at 0 keeps the root: "/a.xml" gives "/", while "/x/a.xml" gives "/x". A bare file name
  // gives an empty folder.
  const std::wstring folder =
      cut == std::wstring::npos ? std::wstring() : path.substr(0, cut == 0 ? 1 : cut);
  if (!services_.addRecentFolder) {
    static std::once_flag once;
    // A manager made without the program's windows has no recent-folder list.
    NotAvailable(once, "Recent folder list");
    return;
  }
  // Cleared first so that the number logged below cannot stem from an earlier call.
  errno = 0;
  if (services_.addRecentFolder(folder)) return;
  // Saved before logging, since the logging itself may change errno.
  const int error = errno;
  KLOG(Log::kWrn, kPromptScope,
       "Failed to save recent folder '" << fw::ShownPath(folder) << "'; Error: " << error);
}

// The base class closes the documents before the formsets are released. Then program locks are
// given back one at a time until exit is possible, an unlock is refused or the bound is reached.
void CDocManagerEx::CloseAllDocuments(bool ending) {
  fw::ui::DocManager::CloseAllDocuments(ending);
  ClearFormsets();
  // Only the program's own locks are given back; a client that holds one keeps the program up.
  for (int i = 0; i < kMaxUnlocks && !fw::ui::AppLock::CanExit(); ++i) {
    if (!fw::ui::AppLock::Unlock(fw::ui::AppLock::Holder::kProgram)) break;
  }
  // Checked again because the loop can also end with locks still held; user control is set only
  // when none prevents the exit.
  if (fw::ui::AppLock::CanExit()) fw::ui::AppLock::SetUserControl(true);
}
