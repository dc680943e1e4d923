// The document a parent context or a broadcast payload is about: the program's case document or
// another document object (the rendering library's server document). Reading it as a case
// document is checked: a holder of the other kind answers null, never a miscast pointer.
#pragma once

#include <cstddef>

#include "foundation/CaseDocument.h"
#include "fw/core/Object.h"

class DocumentRef {
 public:
  DocumentRef() = default;
  DocumentRef(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  // A case document; implicit, so that contexts are filled as before.
  DocumentRef(kCaseDocument* document) : case_(document) {}  // NOLINT(google-explicit-constructor)
  // A document of another kind (never a case document).
  [[nodiscard]] static DocumentRef Other(fw::Object* document) {
    DocumentRef ref;
    ref.other_ = document;
    return ref;
  }

  // The case document, or null when none or the other kind is held.
  [[nodiscard]] kCaseDocument* CaseDocument() const { return case_; }
  operator kCaseDocument*() const { return case_; }  // NOLINT(google-explicit-constructor)
  kCaseDocument& operator*() const { return *case_; }
  // The other kind as T, or null when that is not a T (or a case document is held).
  template <typename T>
  [[nodiscard]] T* As() const {
    return dynamic_cast<T*>(other_);
  }
  [[nodiscard]] bool IsEmpty() const { return case_ == nullptr && other_ == nullptr; }
  explicit operator bool() const { return !IsEmpty(); }

 private:
  kCaseDocument* case_ = nullptr;
  fw::Object* other_ = nullptr;
};
