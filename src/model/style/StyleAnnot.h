// The annotation node of a style chain: the shape's annotation text.
#pragma once

#include <string>

#include "model/style/BaseStyle.h"

class ksAnnot : public kBaseStyle {
  FW_DECLARE_SERIAL(ksAnnot)

 public:
  static constexpr int kSchema = 1;

  ksAnnot() = default;

  // Schema 1 (not checked when read), the text, base record.
  void Serialize(fw::Archive& archive) override;

  [[nodiscard]] ksAnnot* Qry_Annot() override;
  [[nodiscard]] const ksAnnot* Qry_Annot() const override;

  std::wstring AnnotText;
};
