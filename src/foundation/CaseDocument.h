// The case document as the libraries below the document library hold it: a handle they pass on
// to the services filled from above and never look into. The document library's CDravelinDoc is
// the one class built on it, and turns a handle back into its document (CDravelinDoc::From).
#pragma once

#include <memory>
#include <utility>

class kCaseDocument {
 protected:
  kCaseDocument() = default;
  ~kCaseDocument() = default;

 public:
  kCaseDocument(const kCaseDocument&) = delete;
  kCaseDocument& operator=(const kCaseDocument&) = delete;
};

// The handle as the base of the one document class, with the way back from a handle to it.
template <class Doc>
class kCaseDocumentOf : public kCaseDocument {
 public:
  static Doc* From(kCaseDocument* h) { return static_cast<Doc*>(h); }
  static const Doc* From(const kCaseDocument* h) { return static_cast<const Doc*>(h); }
  static Doc& From(kCaseDocument& h) { return static_cast<Doc&>(h); }
  static const Doc& From(const kCaseDocument& h) { return static_cast<const Doc&>(h); }
  static std::shared_ptr<Doc> From(std::shared_ptr<kCaseDocument> h) {
    return std::static_pointer_cast<Doc>(std::move(h));
  }

 protected:
  kCaseDocumentOf() = default;
  ~kCaseDocumentOf() = default;
};
