// The row container of a form: marks a band of the page and groups the items whose row key
// equals its own. It keeps a row flag word (flag word 13) next to the item flag word, never
// gets an entry control and qualifies its items with its whole Name.
//
// Record: schema 3 (newer ones refused), the row flag word with its presence byte (schema 2 on),
// then the form item part. Below schema 3 the old automatic-add bit becomes FormRowAutoAdd 20.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "forms/FormItem.h"

class CRowKey;

class fiFormRow : public formItem {
  FW_DECLARE_SERIAL(fiFormRow)

 public:
  static constexpr int kSchema = 3;
  static constexpr std::uint32_t kNameId = 5108;  // "Row Container"
  static constexpr std::uint32_t kContextMenu = 2641;
  static constexpr int kRowFlagWord = 13;
  // Bits of the row flag word.
  static constexpr std::uint32_t kRowGuidInXml = 0x1;
  static constexpr std::uint32_t kRowOldAutoAdd = 0x2;  // converted on load (schema below 3)
  static constexpr std::uint32_t kRowSupPrint = 0x8;
  static constexpr std::uint16_t kPropFormRowAutoAdd = 1912;
  // The id of the output page the row was last placed on, as decimal text; empty when not yet.
  static constexpr std::uint16_t kPropContinuedFromPageId = 1909;

  using formItem::formItem;
  fiFormRow() = default;
  // The row flag word comes along.
  fiFormRow(const fiFormRow& other) = default;

  void Serialize(fw::Archive& archive) override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_NameId() const override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override;
  // Word 13 is the row flag word; other words as formItem.
  [[nodiscard]] std::uint32_t Qry_Flag(int word, std::uint32_t mask) const override;
  void SetFlag(int word, std::uint32_t mask, bool on) override;
  // The row flag word of another row, then as formItem.
  void CopyAttributes(const kShape& other) override;
  // False: a row never gets an entry control.
  [[nodiscard]] bool Qry_IsShown() const override;
  // The whole Name.
  [[nodiscard]] std::wstring Qry_NameQualifier() const override;

  [[nodiscard]] std::uint32_t RowFlags() const { return rowFlags_; }

  // ---- Case XML (FormRowCaseXml.cpp) ----

  using formItem::DravelinLoadFromImplicitXml;
  // Reads the item elements at the reader's level into the items of the row key: each goes to
  // the first item of the key with its name (letter case ignored) when its "datatype" is the
  // item's class, else the mismatch is logged and the element skipped.
  static void DravelinLoadFromImplicitXml(CXmlReader& reader, kParentResources* resources,
                                          const CRowKey& key, const std::vector<kShape*>& items);
  // Prepares the shapes of a new row occurrence (output pages of rows of type 20, then
  // "PREPARE_FIRSTUSE").
  static void PrepareNewRowShapes(const std::vector<kShape*>& shapes, kParentResources* resources);
  // Toggles the row between its normal and expanded height, moving the rows below.
  void Exec_ToggleExpanded(kParentResources* resources);

 private:
  std::uint32_t rowFlags_ = 0;
};
