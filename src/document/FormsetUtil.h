// Localised copies of a formset: LocalizeFormset loads a formset file into a document of its
// own, applies a localisation XML to it and writes the whole formset to the target; the open
// document is not changed. The target is written beside itself and put in place only when
// complete, so a failed write keeps the old target. SaveLocalizedCopy runs the command for an
// open formset with two prompts (the localisation file, then the target), asked through the
// prompt the application installs; without one nothing is asked and nothing is written.
#pragma once

#include <functional>
#include <string>

#include "foundation/Result.h"

class CDravelinDoc;

class FormsetUtil {
 public:
  // One open or save prompt: one filter, the proposed name in, the chosen path out.
  struct FilePromptData {
    bool open = true;
    std::wstring title;
    std::wstring filterName;
    std::wstring filterPattern;     // "*.xml"
    std::wstring defaultExtension;  // without its dot
    std::wstring initialFolder;
    std::wstring fileName;
  };
  using FilePromptFn = std::function<bool(FilePromptData& prompt)>;
  // Installs the prompt (null removes it).
  static void SetFilePrompt(FilePromptFn prompt);

  // Code 1 on success; otherwise a failure whose visible entry is the loader's or the file's
  // error text.
  static kResult LocalizeFormset(const std::wstring& formsetPath, const std::wstring& targetPath,
                                 const std::wstring& localizationFile);
  // The command for the open formset: saveModified asks to save its changes (false: cancelled);
  // a failure is shown in a message box, success shows nothing.
  static void SaveLocalizedCopy(CDravelinDoc& doc,
                                const std::function<bool(CDravelinDoc&)>& saveModified);

  // The localisation file chosen; false when cancelled.
  static bool AskLocalizationXmlFile(std::wstring& path);
  // The target chosen, the proposed name first; false when cancelled.
  static bool AskLocalizedFormsetTarget(const std::wstring& proposed, std::wstring& path);
  // The chosen localisation file without an ".xml" ending (any case), else FsMasterFile.
  [[nodiscard]] static std::wstring ProposedTargetName(CDravelinDoc& doc,
                                                       const std::wstring& localizationFile);
};
