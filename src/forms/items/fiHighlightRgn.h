// The highlight region of a form: a coloured area painted under the other items. It has no
// value and no XML output.
//
// Record: schema 1 (newer ones refused), then the form item part.
#pragma once

#include <cstdint>
#include <memory>

#include "forms/FormItem.h"

class fiHighlightRgn : public formItem {
  FW_DECLARE_SERIAL(fiHighlightRgn)

 public:
  static constexpr int kSchema = 1;
  static constexpr std::uint32_t kNameId = 5110;  // "Highlight Region"
  static constexpr std::uint32_t kContextMenu = 2641;

  using formItem::formItem;
  fiHighlightRgn() = default;
  fiHighlightRgn(const fiHighlightRgn& other) = default;

  void Serialize(fw::Archive& archive) override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_NameId() const override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override;
  // False.
  [[nodiscard]] bool Qry_HasXmlOutput() const override;
};
