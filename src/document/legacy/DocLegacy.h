// The legacy side of a case document: loading the older file kinds (letter-pair text archives,
// compound files behind foreign bytes, plain archives, whole case compound files held in a file),
// legacy diagram scenes turned into SVG diagrams with the template metadata stamped into them,
// and the check whether the installed formset is newer than the copy kept in the case.
#pragma once

#include <string>

#include "document/DravelinDoc.h"

class ContentFile;

namespace document {

class DocLegacy {
 public:
  DocLegacy(CDravelinDoc& doc, DocState& state) : doc_(doc), state_(state) {}

  // ---- Loading from files (DocLegacy.cpp) ----
  // A letter-pair text archive (".txt"), a compound file behind foreign bytes (".ole"), a case
  // compound file or a plain archive. False with the reason in the error text (emptied first;
  // unreadable headers give none).
  bool LoadFromFile(const std::wstring& path, std::wstring& error);
  // An archive read from the file's start; the error text is set only when the archive fails.
  bool LoadFromFile(ContentFile& file, std::wstring& error);
  // Serialize on the loading archive; false (logged) when it raises the archive exception.
  bool LoadFromArchive(fw::Archive& archive);
  // A whole case compound file held in the file: its contents, attachments and history.
  bool LoadFromCompoundBytes(ContentFile& file, std::wstring& error);
  // The contents, attachments and history of a case's root storage.
  bool LoadCaseStorage(fw::Storage& root, std::wstring& error);

  // ---- Legacy scenes (DocLegacyConvert.cpp) ----
  // Legacy diagram scenes turned into SVG diagrams, stamped with the template metadata when given.
  static void ConvertLegacyToSVGDrawings(kWrkBk& workbook, const std::wstring& templateMetadata);
  // The SVG text with its "/svg/metadata/template" element replaced by the markup; unchanged
  // when it has no such element, or the markup is empty or not one element.
  static std::wstring StampTemplateMetadata(const std::wstring& svg, const std::wstring& markup);

  // ---- The formset master check (DocLegacyUpgrade.cpp) ----
  // Whether the installed formset is newer than the copy kept in the case (lasso views it
  // supports and the copy does not, or a newer version).
  bool DravelinUpgradeRequired();
  // Whether the installed version text is newer, component by component ("." separated).
  static bool Qry_FormsetVersionNewer(const std::wstring& installed, const std::wstring& embedded);

 private:
  CDravelinDoc& doc_;
  DocState& state_;
};

}  // namespace document
