// The rich-text box of a form: its value is the RTF text of the item's text node.
//
// Record: schema 1 (newer ones refused), then the form item part.
#pragma once

#include <cstdint>
#include <memory>

#include "forms/FormItem.h"

class fiRichText : public formItem {
  FW_DECLARE_SERIAL(fiRichText)

 public:
  static constexpr int kSchema = 1;
  static constexpr std::uint32_t kNameId = 5101;  // "Rich Text Box"
  static constexpr std::uint32_t kContextMenu = 2591;

  using formItem::formItem;
  fiRichText() = default;
  fiRichText(const fiRichText& other) = default;

  void Serialize(fw::Archive& archive) override;
  // XML: the form item's elements, then "fiRichTextCore".
  bool XmlExchange(XmlExchangeContext& context, bool store) override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  // Case XML: "value"; reading refreshes the dependents whether the text changed or not.
  void DravelinStoreToImplicitXml(CXmlWriter& writer, kParentResources* resources) override;
  void DravelinLoadFromImplicitXml(CXmlReader& reader, kParentResources* resources) override;
  void StoreXsdElement(fw::XmlDocument& xsd, kLayer& layer) override;
  static void StoreXsdType(fw::XmlDocument& xsd);
  [[nodiscard]] std::uint32_t Qry_NameId() const override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override;
  // The in-place editor of the form entry window (its frame button); none when read-only or linked.
  [[nodiscard]] std::unique_ptr<feItem> CreateEntryControl(kShape& page,
                                                           kParentResources* resources) override;
};
