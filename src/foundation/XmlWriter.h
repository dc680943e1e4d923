// Writer of large XML files: the case XML store and the row duplication of forms write through
// its document, which appends elements to the file without holding them. Callers close the
// document when done; the file replaces its target then.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "fw/core/XmlStreamWriter.h"

class CXmlWriter {
 public:
  // Option bits: form items write their "guid"/"aeIgnore" identity attributes; drawing views
  // write their linked diagram.
  static constexpr std::uint32_t kWriteIdentity = 0x1;
  static constexpr std::uint32_t kWriteLinkedDiagram = 0x2;

  CXmlWriter();
  ~CXmlWriter();
  CXmlWriter(const CXmlWriter&) = delete;
  CXmlWriter& operator=(const CXmlWriter&) = delete;

  // Opens the file for writing; an empty path is replaced by a new temporary path ending in
  // "_writer.xml", handed back to the caller. False (logged) on failure.
  [[nodiscard]] bool Open(std::wstring& path);

  fw::XmlStreamWriter& Doc() { return *doc_; }

  std::uint32_t options = kWriteIdentity | kWriteLinkedDiagram;

 private:
  std::unique_ptr<fw::XmlStreamWriter> doc_;
};
