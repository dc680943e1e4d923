// The combo box of a form: its value is the chosen row of a code list, kept as the code and the
// text in properties 68 and 69.
//
// Record: schema 3 (newer ones refused), then the form item part. A record of schema 2 holds the
// code and the text as two strings after the form item part.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "forms/FormItem.h"

class fiCombo : public formItem {
  FW_DECLARE_SERIAL(fiCombo)

 public:
  static constexpr int kSchema = 3;
  static constexpr std::uint32_t kNameId = 5102;  // "Combo Box"
  static constexpr std::uint32_t kContextMenu = 2572;

  using formItem::formItem;
  fiCombo() = default;
  fiCombo(const fiCombo& other) = default;

  void Serialize(fw::Archive& archive) override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_NameId() const override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override;
  // Modifier "code" the code, "text" the text (any letter case); else the value.
  [[nodiscard]] std::wstring GetExportValue(const std::wstring& modifier) override;
};
