// The text box of a form. Its value is the text of the item's text node; `lines` keeps the text
// as last laid out into lines for output (emptied on load, copied by Clone).
//
// Record: schema 2 (1 and 2 are read, newer ones refused), then the form item part. A record of
// schema 1 is an old text box: it is fitted into its rectangle with the old font, no alignment,
// no margin and no fill.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "forms/FormItem.h"

class fiText : public formItem {
  FW_DECLARE_SERIAL(fiText)

 public:
  static constexpr int kSchema = 2;
  static constexpr std::uint32_t kNameId = 5100;  // "Text Box"
  static constexpr std::uint32_t kContextMenu = 2569;
  // The font an old text box gets: its height, weight, character set and face length.
  static constexpr std::int32_t kOldFontHeight = -200;
  static constexpr std::int32_t kOldFontWeight = 400;
  static constexpr std::uint8_t kOldFontCharSet = 1;
  static constexpr std::size_t kOldFaceChars = 5;

  using formItem::formItem;
  fiText() = default;
  fiText(const fiText& other) = default;

  void Serialize(fw::Archive& archive) override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_NameId() const override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override;

  std::vector<std::wstring> lines;

 private:
  void UpgradeOldTextBox();
};
