// An open case as the application object reaches it: the case document's properties and
// modified flag behind AppDocument.
#pragma once

#include <cstdint>
#include <string>

#include "app/AppDocument.h"
#include "document/DravelinDoc.h"

namespace app {

class CaseAppDocument final : public AppDocument {
 public:
  explicit CaseAppDocument(CDravelinDoc& document) : document_(document) {}
  [[nodiscard]] std::wstring GetProperty(int id) const override {
    return document_.GetProperty(static_cast<std::uint16_t>(id));
  }
  void SetProperty(int id, const std::wstring& value) override {
    document_.SetProperty(static_cast<std::uint16_t>(id), value);
  }
  [[nodiscard]] bool IsModified() const override { return document_.IsModified(); }
  void SetModified() override { document_.SetModifiedFlag(true); }
  [[nodiscard]] CDravelinDoc* Document() const { return &document_; }

 private:
  CDravelinDoc& document_;
};

}  // namespace app
