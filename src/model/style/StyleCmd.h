// The command node of a style chain: the text an editor event inside the shape hands out, and
// a second text stored with it.
#pragma once

#include <string>

#include "model/style/BaseStyle.h"

class ksCmd : public kBaseStyle {
  FW_DECLARE_SERIAL(ksCmd)

 public:
  static constexpr int kSchema = 1;

  ksCmd() = default;

  // Schema 1 (not checked when read), both texts, base record.
  void Serialize(fw::Archive& archive) override;

  [[nodiscard]] ksCmd* Qry_Cmd() override;
  // Both texts go into the target's command node, inserted behind the target when missing.
  void CopyTo(kBaseStyle& target) const override;

  std::wstring CommandText;
  std::wstring CommandText2;
};
