// Owning, ordered lists of workbooks. kWrkBkColl counts its changes (insertions and removals,
// and the document's attachment edits); kAttachColl is the case document's attachment list, one
// workbook per attachment, with an embedded workbook that is never stored.
//
// Stored blocks (read from older case documents, which kept the attachments in "Contents"):
//   schema byte (3 for kWrkBkColl, 4 for kAttachColl), the workbook count in the archive's
//   count form, each workbook as a class-tagged "kWrkBk" object; schema 2 adds a legacy array
//   (a count, then that many 8-byte values) that is read and dropped. Reading empties the list
//   first. A kAttachColl block of schema 3 or less gives each attachment the scene type of its
//   first drawing. Newer schemas are refused.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fw/core/Serializable.h"

class kWrkBk;

class kWrkBkColl : public fw::Serializable {
  FW_DECLARE_DYNAMIC(kWrkBkColl)

 public:
  static constexpr int kSchema = 3;

  kWrkBkColl();
  ~kWrkBkColl() override;
  kWrkBkColl(const kWrkBkColl&) = delete;
  kWrkBkColl& operator=(const kWrkBkColl&) = delete;

  void Serialize(fw::Archive& archive) override;
  // Deletes every workbook; the change count becomes 0.
  virtual void DeleteContents();

  [[nodiscard]] int Count() const { return static_cast<int>(list_.size()); }
  [[nodiscard]] bool IsEmpty() const { return list_.empty(); }
  [[nodiscard]] kWrkBk* At(int index) const;
  // position <= 0 inserts at the head, >= Count() appends, else before that position. Takes
  // ownership; raises the change count.
  bool InsertAt(std::unique_ptr<kWrkBk> workbook, int position);
  // The first workbook whose property equals the text exactly.
  bool FindByProperty(std::uint16_t id, std::wstring_view text, kWrkBk*& out) const;
  // Detaches the first workbook whose property equals the text; neighbour receives the Guid of
  // the one after it, else the one before, else empty. Raises the change count, found or not.
  std::unique_ptr<kWrkBk> RemoveByProperty(std::uint16_t id, std::wstring_view text,
                                           std::wstring& neighbour);
  // The Guids of the attachments of the kind in attachment order: numbered ones by number
  // (equal numbers by Guid, case counts), then the unnumbered ones in list order.
  void Qry_PropertyValues(int kind, std::vector<std::wstring>& out) const;

  [[nodiscard]] std::uint32_t ChangeCount() const { return changeCount_; }
  void RaiseChangeCount() { ++changeCount_; }

 protected:
  // Reads or writes the block with the schema byte given for storing.
  void SerializeList(fw::Archive& archive, int schemaWritten, int& schemaRead);

  std::vector<std::unique_ptr<kWrkBk>> list_;
  std::uint32_t changeCount_ = 0;
};

class kAttachColl : public kWrkBkColl {
  FW_DECLARE_DYNAMIC(kAttachColl)

 public:
  static constexpr int kSchema = 4;

  kAttachColl();
  ~kAttachColl() override;

  void Serialize(fw::Archive& archive) override;
  // Deletes every attachment and empties the embedded workbook.
  void DeleteContents() override;
  // The same as DeleteContents.
  void RemoveAll() { DeleteContents(); }

  [[nodiscard]] kWrkBk& Embedded() { return *embedded_; }

 private:
  std::unique_ptr<kWrkBk> embedded_;
};
