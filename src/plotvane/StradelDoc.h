// The rendering library's document: a read-only holder of one legacy document's workbook, read
// from a single-file archive (also in memory) or from a case file's "Contents" stream, with the
// document header, attachments, custom lists and property section. Storing writes the layout
// LoadFromFile reads back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "document/DocHdr.h"
#include "document/DocProperties.h"
#include "fw/core/RuntimeClass.h"
#include "fw/core/Serializable.h"
#include "model/drawing/WrkBkColl.h"

class ContentFile;
class kCustomListColl;
class kWrkBk;
namespace fw {
class Archive;
class Storage;
}  // namespace fw

namespace plotvane {

class CStradelDoc : public fw::Serializable {
 public:
  FW_DECLARE_SERIAL(CStradelDoc)

  // Document types (GetDocType; cached under property 22).
  static constexpr int kTypeOther = 0;
  static constexpr int kTypeFormset = 1;
  static constexpr int kTypeSymbol = 2;
  static constexpr int kTypeDiagramTemplate = 6;
  static constexpr int kTypeCaseWithForms = 7;
  static constexpr std::uint16_t kPropDocType = 22;

  CStradelDoc();
  // Owns the workbook.
  explicit CStradelDoc(std::unique_ptr<kWrkBk> workbook);
  ~CStradelDoc() override;

  // A new document through its run-time class; null when it cannot be made.
  [[nodiscard]] static std::shared_ptr<CStradelDoc> Create();

  // Drops the workbook, the stored value and the properties (header, attachments and custom
  // lists stay until the next load).
  void DeleteContents();
  bool OnNewDocument();
  // A new workbook with one default drawing (kDrawing::CreateDefaultDiagram).
  bool NewWorkbook();
  // The workbook; an empty one is made when there is none.
  kWrkBk* GetWorkbook();

  [[nodiscard]] int GetDocType();
  void SetDocType(int type);
  [[nodiscard]] int Qry_DocType(const std::wstring& path);

  // Loading reads the archive (header, workbook, by version attachments or a skipped
  // workbook, property section); storing writes the same layout.
  void Serialize(fw::Archive& archive) override;
  // Checks and reads a document archive from the file's start; message receives why not.
  bool LoadFromFile(ContentFile& file, std::wstring& message);
  // Reads the document from the storage's "Contents" stream.
  bool LoadWorkbookFromContents(fw::Storage& storage, const std::wstring& displayName,
                                std::wstring& message);
  // Writes the document to a new file (trailing blanks trimmed from the path).
  bool WriteToFile(const std::wstring& path, std::wstring& message);
  // The JSON description of the document; empty while it is not available (recorded once).
  [[nodiscard]] std::wstring ToJson();

  [[nodiscard]] const CDravelinDocHdr* Header() const { return header_.get(); }
  [[nodiscard]] kAttachColl& Attachments() { return attachments_; }
  [[nodiscard]] const std::shared_ptr<kCustomListColl>& CustomLists() const { return customLists_; }
  [[nodiscard]] std::int32_t StoredValue() const { return storedValue_; }
  [[nodiscard]] std::wstring GetProperty(std::uint16_t id) const;
  void SetProperty(std::uint16_t id, std::wstring text);
  // The path the document was read from; empty for memory and storages.
  [[nodiscard]] const std::wstring& GetPathName() const { return pathName_; }
  void SetPathName(std::wstring path) { pathName_ = std::move(path); }

 private:
  // Serialize over a loading archive on the file; false, with a line on standard error, when
  // the archive raises a framework exception.
  bool LoadArchiveGuarded(ContentFile& file);
  void ReadArchive(fw::Archive& archive);
  void StoreArchive(fw::Archive& archive);
  bool ReadContents(fw::Archive& archive, const std::wstring& displayName, std::wstring& message);
  void SerializeProperties(fw::Archive& archive);

  std::unique_ptr<kWrkBk> workbook_;
  kAttachColl attachments_;
  std::shared_ptr<kCustomListColl> customLists_;
  std::int32_t storedValue_ = 0;
  DocPropertyMap properties_;
  std::unique_ptr<CDravelinDocHdr> header_;
  std::wstring pathName_;
};

// The storage's own name; empty when it has none.
[[nodiscard]] std::wstring GetStorageName(fw::Storage& storage);

}  // namespace plotvane
