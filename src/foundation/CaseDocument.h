// The case document as the libraries below the document library hold it: a handle they pass on
// to the services filled from above and never look into. The document library's CDravelinDoc is
// the one class built on it, and turns a handle back into its document (CDravelinDoc::From).
#pragma once

class kCaseDocument {
 protected:
  kCaseDocument() = default;
  ~kCaseDocument() = default;

 public:
  kCaseDocument(const kCaseDocument&) = delete;
  kCaseDocument& operator=(const kCaseDocument&) = delete;
};
