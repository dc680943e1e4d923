/*
 * Drives the localisation command as a chain in which each step can end it: save the open formset,
 * ask for the XML file, ask for the target, then build the copy. The copy is made from the
 * formset's file on disk and not from the open document, which only supplies its path and a
 * proposed name. The one piece of shared state is the installed prompt, which both questions go
 * through. A cancelled step returns quietly, while a failed copy is logged and shown.
 */
#include "document/FormsetUtil.h"

#include <memory>
#include <string>
#include <utility>

#include "document/DocLoaders.h"
#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "foundation/Log.h"
#include "fw/core/MessageBox.h"
#include "fw/core/Text.h"
#include "settings/Globals.h"

namespace {

// A static inside the function is constructed at its first use, so a prompt can be installed at
// any point of start-up. The reference lets SetFilePrompt replace it in place.
FormsetUtil::FilePromptFn& InstalledPrompt() {
  static FormsetUtil::FilePromptFn prompt;
  return prompt;
}

bool Ask(FormsetUtil::FilePromptData& prompt) {
  const FormsetUtil::FilePromptFn& installed = InstalledPrompt();
  // No installed prompt gives the same answer as a cancelled one, so the callers need no case of
  // their own and leave their path argument untouched.
  return installed && installed(prompt);
}

std::wstring StartFolder() {
  const kGlobals* globals = kGlobals::Current();
  return globals != nullptr ? globals->windowsDriveRoot : std::wstring();
}

bool EndsWithXmlNoCase(const std::wstring& path) {
  // The length test must come first: for a shorter path the subtraction would wrap around and
  // substr would throw.
  return path.size() >= 4 &&
         fw::EqualsNoCase(std::wstring_view(path).substr(path.size() - 4), L".xml");
}

}  // namespace

void FormsetUtil::SetFilePrompt(FilePromptFn prompt) { InstalledPrompt() = std::move(prompt); }

kResult FormsetUtil::LocalizeFormset(const std::wstring& formsetPath,
                                     const std::wstring& targetPath,
                                     const std::wstring& localizationFile) {
  static constexpr const char* kScope = "FormsetUtil::LocalizeFormset";
  std::wstring error;
  // A document of its own: the open formset stays as it is.
  std::unique_ptr<CDravelinDoc> formset = LoadFormsetFromFile(formsetPath, error, 0);
  if (!formset) {
    kResult result = KRESULT(0, kScope);
    result.AddMessageText(error, true);
    return result;
  }
  formset->ApplyFormsetLocalization(localizationFile);
  // The whole formset is built aside and moved over the target once complete.
  if (!formset->OnSaveDocForMailSend(targetPath)) {
    kResult result = KRESULT(0, kScope);
    result.AddMessageText(formset->m_strLastError, true);
    return result;
  }
  return KRESULT(1, kScope);
}

std::wstring FormsetUtil::ProposedTargetName(CDravelinDoc& doc,
                                             const std::wstring& localizationFile) {
  if (EndsWithXmlNoCase(localizationFile))
    return localizationFile.substr(0, localizationFile.size() - 4);
  return doc.GetProperty(docprop::kFsMasterFile);
}

bool FormsetUtil::AskLocalizationXmlFile(std::wstring& path) {
  FilePromptData prompt;
  prompt.open = true;
  prompt.title = L"Select the formset localization XML file for the target locale";
  prompt.filterName = L"Localization XML File";
  prompt.filterPattern = L"*.xml";
  prompt.defaultExtension = L"xml";
  prompt.initialFolder = StartFolder();
  if (!Ask(prompt)) return false;
  path = prompt.fileName;
  return true;
}

bool FormsetUtil::AskLocalizedFormsetTarget(const std::wstring& proposed, std::wstring& path) {
  const kGlobals* globals = kGlobals::Current();
  std::wstring extension = globals != nullptr ? globals->formsetExtension : L".tvfs";
  // The pattern and the proposed name below add their own dot; an extension kept as ".tvfs" would
  // give "*..tvfs".
  if (!extension.empty() && extension.front() == L'.') extension.erase(0, 1);
  FilePromptData prompt;
  prompt.open = false;
  prompt.title = L"Save Localized Formset As";
  prompt.filterName = L"Formset";
  prompt.filterPattern = L"*." + extension;
  prompt.defaultExtension = extension;
  prompt.initialFolder = StartFolder();
  prompt.fileName = proposed + L"." + extension;
  if (!Ask(prompt)) return false;
  path = prompt.fileName;
  return true;
}

void FormsetUtil::SaveLocalizedCopy(CDravelinDoc& doc,
                                    const std::function<bool(CDravelinDoc&)>& saveModified) {
  // Saving must come first, because LocalizeFormset reads the file again and unsaved edits would
  // be absent from the copy. An empty function skips the question and goes on.
  if (saveModified && !saveModified(doc)) return;
  std::wstring localization;
  if (!AskLocalizationXmlFile(localization)) return;
  std::wstring target;
  if (!AskLocalizedFormsetTarget(ProposedTargetName(doc, localization), target)) return;
  const kResult result = LocalizeFormset(doc.GetPathName(), target, localization);
  if (result.Code() != 1) {
    const std::wstring text = result.GetMessageText();
    KLOG(Log::kErr, "FormsetUtil::SaveLocalizedCopy", text);
    fw::MessageBox::Show(text, fw::kMbOk);
  }
}
