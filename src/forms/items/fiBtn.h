// The command button of a form: runs the action its BtnAction names. It has no XML output.
//
// Record: schema 1 (newer ones refused), then the form item part.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "forms/FormItem.h"

class fiBtn : public formItem {
  FW_DECLARE_SERIAL(fiBtn)

 public:
  static constexpr int kSchema = 1;
  static constexpr std::uint32_t kNameId = 5106;  // "Command Btn"
  static constexpr std::uint32_t kContextMenu = 2592;

  using formItem::formItem;
  fiBtn() = default;
  fiBtn(const fiBtn& other) = default;

  void Serialize(fw::Archive& archive) override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_NameId() const override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override;
  // Writes nothing: a button has no value.
  void StoreToXmlPath(fw::XmlDocument& xml, CDravelinDoc* document, kDrawing* page,
                      const std::wstring& prefix, kXmlInstanceList* instances,
                      const std::wstring& instanceKey, kParentResources* values,
                      std::map<std::wstring, std::wstring>* errors) override;
  // False.
  [[nodiscard]] bool Qry_HasXmlOutput() const override;
};
