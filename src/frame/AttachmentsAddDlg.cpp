// The attachment picker's set-up and the hand-over of the chosen files to the case document.
#include "frame/AttachmentsAddDlg.h"

#include <optional>
#include <vector>

#include "document/DravelinDoc.h"
#include "document/attach/FileBrowseItem.h"
#include "frame/backstage/BackstagePageOpen.h"
#include "fw/core/StringTable.h"
#include "resources/StringIds.h"
#include "settings/SettingKeysFiles.h"

// Only a reference is kept, so the document must outlive the dialog.
kAttachmentsAddDlg::kAttachmentsAddDlg(CDravelinDoc& document)
    : FileDialog(Kind::kOpen), document_(document) {}

void kAttachmentsAddDlg::ApplySettings() {
  namespace strings = ids::strings;
  const auto text = [](unsigned id) { return fw::StringTable::Load(id); };
  const std::wstring evidence = setting::kOldCasesFolder.Get();
  // The setting may be empty or name no usable folder; the result of adding the place decides
  // which start folder is set.
  if (!AddPlaceAtTop(evidence)) {
    // Qt's own dialog would start in the working folder; the desktop's starts in Documents.
    if (const std::optional<std::wstring> documents = CBackstagePageComputerDlg::DocumentsFolder())
      SetFolder(*documents);
  } else {
    SetFolder(evidence);
  }
  // The order matters, because the index set afterwards refers to a position in this list. The
  // image, audio and video patterns come from the string table, like the labels.
  SetFileTypes({
      {text(strings::kAttachTypeAllFiles), L"*.*"},
      {text(strings::kAttachTypeImageFiles), text(strings::kAttachImagePatterns)},
      {text(strings::kAttachTypePdfFiles), L"*.pdf"},
      {text(strings::kAttachTypeAudioFiles), text(strings::kAttachAudioPatterns)},
      {text(strings::kAttachTypeVideoFiles), text(strings::kAttachVideoPatterns)},
  });
  // The index counts from one, so 1 is the All Files entry.
  SetFileTypeIndex(1);
  SetTitle(text(strings::kAddAttachmentsTitle));
  SetMultiSelect(true);
}

bool kAttachmentsAddDlg::AddSelectedFiles() {
  CDravelinDoc::FileBrowseItems items;
  for (const std::wstring& path : Results()) {
    if (path.empty()) continue;
    // A path that yields no item is skipped and the others still go in; only when none is left
    // does the method give up.
    if (std::shared_ptr<kFileBrowseItem> item = kFileBrowseItem::FromPath(path))
      items.push_back(std::move(item));
  }
  if (items.empty()) return false;
  // The modified mark is set only after the document has accepted the items, so a refusal does not
  // leave an unchanged case marked as changed.
  if (!document_.Attachments_AddItems(items, true, true, true, -1, false)) return false;
  document_.SetModifiedFlag(true);
  return true;
}
