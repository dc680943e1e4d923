// The save roads of a case document: the framework's Save and Save As, the check of essential
// values, the roads through the storages (first save, same name, new name, the mail copy), and
// the pending file: the compound file beside the case that the next save writes, made fresh,
// written, moved or put in the place of the case file, and the two files opened again after a
// save. Every road that builds a case file in the
// pending file writes the edit history there too and commits the pending file before it is moved
// or put in place, so a write failure is seen before the case file changes. Failures are answered
// false with the user's text in the error (the document's last error on the framework roads).
#pragma once

#include <string>

#include "document/DravelinDoc.h"

namespace document {

class DocSave {
 public:
  DocSave(CDravelinDoc& doc, DocState& state) : doc_(doc), state_(state) {}

  // ---- The framework's roads (DocSave.cpp) ----
  void OnFileSaveAs();
  // The framework's Save and Save As step; an empty path asks the user for a file name.
  bool DoSave(const std::wstring& path, bool replace);
  bool DoFileSave();
  // Every save of the document arrives here.
  bool OnSaveDocument(const std::wstring& path);
  // False (the user was told) when essential form values are missing.
  bool CheckEssentialValues();
  // An SVG template saved with the extension ".svg" into one of the catalogue's template folders
  // (or below one) and handed to the catalogue; anywhere else the user is told and it fails.
  bool SaveSvgTemplateInTemplateFolder(const std::wstring& path);
  // Writes the template's first diagram with its metadata (property 37 in the place of
  // "/svg/metadata/template") to the path; the diagram in memory takes the same SVG. False,
  // nothing written, without a diagram or with SVG that does not parse.
  bool OnSaveSvgTemplate(const std::wstring& path);
  // The case's XmlContent, written as UTF-16LE with its byte-order mark in place of the file at
  // the path; a formset without an XML root, or an export that fails, writes nothing and fails
  // with the message in the last error. The modified flag stays as it was.
  bool OnSaveAsXML(const std::wstring& path);

  // ---- Through the storages (DocSaveRoads.cpp) ----
  // The first save, a save under the same name or under a new one, by the document's files.
  bool OnSaveDocToStorage(const std::wstring& path, std::wstring& error);
  // The case built in the pending file, which is moved to the path and opened as the case file.
  bool OnSaveDocToStg_FirstSave(const std::wstring& path, std::wstring& error);
  // The changes written into the case file and committed, or the whole case rewritten through
  // the pending file when many attachments are new; the old file stays on failure.
  bool OnSaveDocToStg_SameName(std::wstring& error);
  // The case built in the pending file and moved to the new path; the document then holds the
  // new file, and the old one is left as it was.
  bool OnSaveDocToStg_NewName(const std::wstring& path, std::wstring& error);
  // A complete copy of the case at the path; the document is not changed.
  bool OnSaveDocForMailSend(const std::wstring& path);

  // ---- The pending file (DocSavePending.cpp and DocSaveRoads.cpp) ----
  // A fresh pending compound file with an empty "Attachments" storage, the previous one
  // deleted. False (logged, with the error text) when no temporary path is known or the file
  // cannot be made; the document then holds no pending file. Its name in the temporary folder
  // carries this process's id: "tmp!<lifetime>!<GUID>.<process id>.<main extension>m".
  bool PreparePendingFile(std::wstring& error);
  // The complete case into the pending file.
  bool PendingDocfileWrite(std::wstring& error);
  // Lets go of the pending storage and gives its file's path.
  bool PendingDocfileDetach(std::wstring& path, std::wstring& error);
  // Lets go of the pending storage and deletes its file.
  void PendingDocfileDiscard(std::wstring& error);
  // The file at from put in the place of the file at to: synced and renamed over it, across file
  // systems copied through a temporary beside the target with the copy's progress shown
  // (document/DocfileMoveProgress.h). False with the system's text in the error; the target is
  // then as it was and from where it was.
  static bool DocfileMove(const std::wstring& from, const std::wstring& to, std::wstring& error);
  // Removes from the temporary folder the pending files whose process has ended (killed in the
  // middle of a save or of an open case) and what saves of pending files left beside them;
  // another running process's files stay. The number of pending files removed.
  static int RemoveAbandonedPendingFiles();
  // The pending file put in the place of the target the same way, without a progress dialog;
  // the target is never removed first.
  static bool DocfileReplace(const std::wstring& pending, const std::wstring& target,
                             std::wstring& error);
  // The file at the path held again as the document's pending storage.
  static bool PendingDocfileReopen(CDravelinDoc& doc, const std::wstring& pending,
                                   std::wstring& error);
  // The saved case file at the path held again as the document's root storage (read-only when
  // it may not be written), and the document's path set to it.
  static bool SavedDocfileOpen(CDravelinDoc& doc, const std::wstring& path, std::wstring& error);

  // ---- Files ----
  // Whether both paths name one file: the same normalised path, or the same device and inode.
  static bool IsSameFile(const std::wstring& first, const std::wstring& second);
  // A file without any write permission, or one the process may not write.
  static bool IsReadOnlyFile(const std::wstring& path);

 private:
  CDravelinDoc& doc_;
  DocState& state_;
};

}  // namespace document
