// Reader of XML files and texts: the case XML, its export, the form-row exchange and the mobile
// import read through its document. Files are loaded within the document's size and depth
// limits; texts are parsed where they are, without a temporary copy. A document with a document
// type declaration is refused.
#pragma once

#include <cstdint>
#include <string_view>

#include "fw/core/XmlDocument.h"

class CXmlReader {
 public:
  // Option bit: the row reader prepares, lays out and recalculates inserted row occurrences.
  static constexpr std::uint32_t kRecalcInsertedRows = 0x1;

  CXmlReader();

  // Loads the file; false (logged) when it cannot be read or does not parse.
  [[nodiscard]] bool Open(std::wstring_view path);
  // Parses XML held in memory, positioned before the root; false (logged) when it does not parse.
  [[nodiscard]] bool OpenString(std::wstring_view text);

  fw::XmlDocument& Doc() { return doc_; }
  const fw::XmlDocument& Doc() const { return doc_; }

  std::uint32_t options = kRecalcInsertedRows;

 private:
  fw::XmlDocument doc_;
};
