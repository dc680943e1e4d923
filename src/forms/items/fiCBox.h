// The check box of a form: its ticked state is the item flag CBoxChecked.
//
// Record: schema 2 (newer ones refused), then the form item part. A record of schema 1 holds the
// ticked state as a byte and a string that is dropped after the form item part.
#pragma once

#include <cstdint>
#include <memory>

#include "forms/FormItem.h"

class fiCBox : public formItem {
  FW_DECLARE_SERIAL(fiCBox)

 public:
  static constexpr int kSchema = 2;
  static constexpr std::uint32_t kNameId = 5103;  // "Check Box"
  static constexpr std::uint32_t kContextMenu = 2570;

  using formItem::formItem;
  fiCBox() = default;
  fiCBox(const fiCBox& other) = default;

  void Serialize(fw::Archive& archive) override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_NameId() const override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override;
};
