// The case's custom lookup lists as older case documents stored them inside the document
// archive, and the legacy shape-to-list links of the list markers. The records are read from
// those archives and written in the same layout; nothing else creates links.
//
// Stored blocks (every class schema 1; object lists are the archive's count followed by that
// many class-tagged objects):
//   kCustomListItem      schema byte (1 written, any read), itemId, itemCode, itemName,
//                        itemDescription
//   kCustomListItemColl  schema byte (1 written, any read), object list of "kCustomListItem"
//   kShapeListLink       schema byte (2 written; 1 and 2 read), linkKey, linkValue1 (absent
//                        from schema 1, which keeps 0), linkValue2, linkValue3 (32-bit),
//                        linkText1, linkText2
//   kShapeListLinkColl   schema byte (1 written, any read), object list of "kShapeListLink"
//   kCustomList          schema byte (1 written, newer refused), the items block, then id,
//                        code, name, description
//   kCustomListColl      schema byte (2 written, newer refused), object list of "kCustomList",
//                        then, unless the schema read is 1, the links block
// A block that does not match raises the archive's exception; reading empties a collection
// first.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/Serializable.h"

class kCustomListItem : public fw::Serializable {
  FW_DECLARE_SERIAL(kCustomListItem)

 public:
  static constexpr int kSchema = 1;

  void Serialize(fw::Archive& archive) override;

  std::wstring itemId;
  std::wstring itemCode;
  std::wstring itemName;
  std::wstring itemDescription;
  // Marks an item while its list is being updated; never stored.
  std::int32_t itemFlag = 0;
};

class kCustomListItemColl : public fw::Serializable {
  FW_DECLARE_SERIAL(kCustomListItemColl)

 public:
  static constexpr int kSchema = 1;

  void Serialize(fw::Archive& archive) override;
  // Deletes every item.
  void DeleteAll() { items_.clear(); }

  [[nodiscard]] int Count() const { return static_cast<int>(items_.size()); }
  [[nodiscard]] kCustomListItem* At(int index) const;
  void Append(std::unique_ptr<kCustomListItem> item);
  // The item at the index, taken out of the collection (empty past the end).
  [[nodiscard]] std::unique_ptr<kCustomListItem> Take(int index);
  // Deletes every item whose flag is set; the others keep their order.
  void RemoveFlagged();

 private:
  std::vector<std::unique_ptr<kCustomListItem>> items_;
};

class kShapeListLink : public fw::Serializable {
  FW_DECLARE_SERIAL(kShapeListLink)

 public:
  static constexpr int kSchema = 2;

  void Serialize(fw::Archive& archive) override;

  std::wstring linkKey;
  std::int32_t linkValue1 = 0;
  std::int32_t linkValue2 = 0;
  std::int32_t linkValue3 = 0;
  std::wstring linkText1;
  std::wstring linkText2;
  // Not stored.
  std::uint16_t transientWord = 0;
};

class kShapeListLinkColl : public fw::Serializable {
  FW_DECLARE_SERIAL(kShapeListLinkColl)

 public:
  static constexpr int kSchema = 1;

  void Serialize(fw::Archive& archive) override;
  // Deletes every link.
  void DeleteAll() { links_.clear(); }

  [[nodiscard]] int Count() const { return static_cast<int>(links_.size()); }
  [[nodiscard]] kShapeListLink* At(int index) const;
  void Append(std::unique_ptr<kShapeListLink> link);

 private:
  std::vector<std::unique_ptr<kShapeListLink>> links_;
};

class kCustomList : public fw::Serializable {
  FW_DECLARE_SERIAL(kCustomList)

 public:
  static constexpr int kSchema = 1;

  void Serialize(fw::Archive& archive) override;

  [[nodiscard]] kCustomListItemColl& Items() { return items_; }
  [[nodiscard]] const kCustomListItemColl& Items() const { return items_; }
  // The four texts as log lines: a line feed, then "Id           : " and the id, a line feed,
  // and so on for the code, the name and the description.
  [[nodiscard]] std::wstring ToLogText() const;
  // The same lines for an item, which has the same four texts.
  [[nodiscard]] static std::wstring ToLogText(const kCustomListItem& item);

  std::wstring id;
  std::wstring code;
  std::wstring name;
  std::wstring description;

 private:
  kCustomListItemColl items_;
};

class kCustomListColl : public fw::Serializable {
  FW_DECLARE_SERIAL(kCustomListColl)

 public:
  static constexpr int kSchema = 2;
  // The schema of blocks without links.
  static constexpr int kSchemaWithoutLinks = 1;

  void Serialize(fw::Archive& archive) override;
  // Deletes every list and every link.
  virtual void RemoveAll();
  // True when a list of the collection has the list's id (compared exactly).
  [[nodiscard]] bool HasListWithId(const kCustomList& list) const;
  // True when a list of the collection has the list's name (compared exactly).
  [[nodiscard]] bool HasListNamed(const kCustomList& list) const;

  [[nodiscard]] int Count() const { return static_cast<int>(lists_.size()); }
  [[nodiscard]] kCustomList* At(int index) const;
  void Append(std::unique_ptr<kCustomList> list);
  // The list at the index, taken out of the collection (empty past the end).
  [[nodiscard]] std::unique_ptr<kCustomList> Take(int index);
  [[nodiscard]] kShapeListLinkColl& Links() { return links_; }
  [[nodiscard]] const kShapeListLinkColl& Links() const { return links_; }

 private:
  std::vector<std::unique_ptr<kCustomList>> lists_;
  kShapeListLinkColl links_;
};
