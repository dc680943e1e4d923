// Opening and closing a case document: the open by the file's kind (a case compound file, an SVG
// template, a legacy workbook or diagram), the upgrade check of a case file before it is opened,
// a loaded diagram workbook made a case, and the close that lets go of both files. Failures of an
// open are shown once, from the open, and leave the document empty.
#pragma once

#include <string>

#include "document/DravelinDoc.h"

namespace document {

class DocOpen {
 public:
  DocOpen(CDravelinDoc& doc, DocState& state) : doc_(doc), state_(state) {}

  // ---- Opening ----
  // Opens the file by its kind; failures are shown once, from here, and leave the document empty.
  bool OnOpenDocument(const std::wstring& path);
  // A case compound file, held as the document's case file with a fresh pending file.
  bool OnOpenDocFileDocument(const std::wstring& path);
  // An SVG template: one diagram of the file's text.
  bool OnOpenSvgDocument(const std::wstring& path);
  // A legacy workbook or diagram file, read through the document's file loaders.
  bool OnOpenLegacyDocument(const std::wstring& path);
  // A legacy template's header text (its "/Template" XML) made the template metadata.
  void ParseTemplateMetadata(const std::wstring& text);
  // Whether the case file must be opened as an upgraded copy (its path), read-only, or as it is;
  // false when it cannot be used (the user was told).
  static bool Exec_AnalyzeDravelinUpgrade(const std::wstring& path, std::wstring& upgradedPath,
                                          bool& readOnly);
  // A loaded diagram workbook made a case.
  bool Exec_ConvertDiagramWorkbookToDravelin(std::wstring& error);

  // ---- Closing ----
  // Lets go of both files (deleting the pending one); the last document's close ends the program.
  void OnCloseDocument();

 private:
  // An SVG template with a legacy template of its name beside it is deleted at its close.
  void DeleteTemplateBesideLegacyFile();

  CDravelinDoc& doc_;
  DocState& state_;
};

}  // namespace document
