// The attachment picker: the open-file dialog in which the user chooses files (photos, videos,
// audio, PDF documents, any file) to add to the case as new attachments.
#pragma once

#include <string>

#include "fw/ui/FileCommonDlg.h"

class CDravelinDoc;

class kAttachmentsAddDlg : public fw::ui::IFileCommonDlg::FileDialog {
 public:
  explicit kAttachmentsAddDlg(CDravelinDoc& document);

  // Once the dialog object exists: the title, the five file types (All Files first and chosen),
  // multiple selection and the start folder: the folder of "EvidencePath", put at the top of the
  // places, when it is one; else the user's Documents folder.
  void ApplySettings();
  // Hands the chosen files to the document in one call; true when it took them (the document
  // is then marked modified). No files, or a refusal, leave the document as it was.
  [[nodiscard]] bool AddSelectedFiles();

 private:
  CDravelinDoc& document_;
};
