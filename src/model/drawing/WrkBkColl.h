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

#include <rapidjson/fwd.h>

#include "fw/core/Serializable.h"

class kCaseDocument;
class kSearchData;
class kWrkBk;
namespace fw {
class XmlDocument;
}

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
  // The 0-based position of the Guid in the order of the kind; false (and -1) when absent.
  bool Qry_IndexInOrder(int kind, std::wstring_view guid, int& index) const;
  // Takes the attachment out of its kind's order and puts it first (kMoveFirst), last
  // (kMoveLast) or at its position plus the amount; then every attachment of the kind gets its
  // 1-based place as its order number (92). Other kinds keep theirs. False, and nothing
  // changed, for an unknown Guid, an attachment without kind, or a place outside the order.
  bool MoveInOrder(std::wstring_view guid, int amount);
  static constexpr int kMoveFirst = -32767;
  static constexpr int kMoveLast = 32767;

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

  // ---- Attachment services (WrkBkCollAttachments.cpp) ----
  // Kinds of attachment (SceneType 82).
  static constexpr int kKindImage = 10;
  static constexpr int kKindFile = 11;
  // The order number of an attachment left out of its kind's order: after all others.
  static constexpr std::int32_t kOrderLeftOut = 999999;
  // Offsets of MoveAttachment that move to the front and to the end.
  static constexpr int kMoveToFront = -32767;
  static constexpr int kMoveToEnd = 32767;

  // The 0-based position of the Guid in the order of the kind; false when absent.
  bool Qry_AttachmentPosition(int kind, std::wstring_view guid, int& position) const;
  // Every attachment of the kind with a Guid gets the 1-based position of its Guid in the order
  // as its order number (92); one the order does not hold gets kOrderLeftOut.
  void SetAttachmentOrder(int kind, const std::vector<std::wstring>& order);
  // Moves the attachment within its kind's order by the offset (kMoveToFront, kMoveToEnd, or a
  // signed step); a step that leads outside the order leaves it out (kOrderLeftOut). Nothing for
  // an unknown Guid or an attachment without a kind.
  void MoveAttachment(std::wstring_view guid, int offset);
  // The exhibit label: for an image its 1-based position, with the file name part of its File
  // (8) after " - " when asked; for other kinds letters from the localised texts of section
  // "ExhibitLabel" ("Count" of them, key "1" to "Count", repeated once more for each full round
  // of Count). Empty for an unknown Guid, or another kind while "Count" is no positive number.
  [[nodiscard]] std::wstring Qry_ExhibitLabel(std::wstring_view guid, bool withFileName) const;
  // Navigation scenes: the exhibit label (without file name) of the 0-based position in the
  // kind's order, as Qry_ExhibitLabel gives it, for lists that walk the order themselves.
  [[nodiscard]] static std::wstring ExhibitLabelAt(int kind, int position);
  // Appends to the JSON array one object {"id": Guid, "label": exhibit label without the file
  // name} per attachment of the kind that has a drawing, in the kind's order.
  void Qry_ExhibitLabelsJson(rapidjson::Value& array,
                             rapidjson::MemoryPoolAllocator<rapidjson::CrtAllocator>& allocator,
                             int kind) const;
  // The index of the files attached (kind 11) whose wrapping drawing names a file, by file name
  // ignoring case: "AllForm" > "AttachmentIndex" > "Item" with "FileName", "FileType" and
  // "FileSize" (each datatype "fiText" with a "value"). False, and nothing written, without one.
  bool WriteAttachmentIndex(fw::XmlDocument& xml) const;
  // A new document "AllForm" > "ImageBody" with one "Image" > "Thumbnail" (datatype
  // "fiEvidLink") > "imageGuid" per image in image order, as text.
  [[nodiscard]] std::wstring WriteImageBody() const;
  // The validation messages of the metadata pages ("Image Metadata" of the images, then
  // "Attachment Metadata" of the files, each in its kind's order), appended in item order. Mode
  // 64 validates only the items whose ValidationRule (1114) is 64 or more.
  void CollectMetadataValidationItems(kCaseDocument* document, int mode,
                                      std::vector<std::wstring>& messages);
  // The classification of the image: the EditTable (63), ComboValueCode (68) and
  // ComboValueText (69) of the first combo of its "Image Metadata" page that names a
  // ClassTargetRow (1120). False when there is none.
  bool Qry_ImageClassification(std::wstring_view guid, std::wstring& editTable,
                               std::wstring& valueCode, std::wstring& valueText) const;
  // The matches of the search in every attachment's drawings, each located as prefix +
  // "|Attachments|" + the attachment's Name (17).
  [[nodiscard]] int Qry_SearchMatchCount(const kSearchData& search,
                                         const std::wstring& prefix) const;
  // The attachment's wrapped file (its first drawing) written to a temporary file and handed
  // to the shell; false when the attachment is unknown, wraps no file or the drawing fails.
  bool OpenAttachmentFile(kCaseDocument* document, std::wstring_view guid);
  // The size in inches of the photo viewport of the formset's "Photo Page": its evidence link
  // named "Viewport", else its largest evidence link. False without page or viewport.
  static bool Qry_PhotoPageViewportSize(kCaseDocument& document, double& width, double& height);

 private:
  std::unique_ptr<kWrkBk> embedded_;
};
