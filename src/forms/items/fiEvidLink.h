// The image viewport of a form: shows the image attachment its LinkEvidGuid names.
//
// Record: schema 1 (newer ones refused), then the form item part.
#pragma once

#include <cstdint>
#include <memory>

#include "forms/FormItem.h"

class fiEvidLink : public formItem {
  FW_DECLARE_SERIAL(fiEvidLink)

 public:
  static constexpr int kSchema = 1;
  static constexpr std::uint32_t kNameId = 5104;  // "Image Viewport"
  static constexpr std::uint32_t kContextMenu = 2574;
  static constexpr std::uint16_t kPropCustomImageTag = 1701;

  using formItem::formItem;
  fiEvidLink() = default;
  fiEvidLink(const fiEvidLink& other) = default;

  void Serialize(fw::Archive& archive) override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  // Case XML: "imageGuid" (LinkEvidGuid) and "customImageTag" (CustomImageTag), both always.
  void DravelinStoreToImplicitXml(CXmlWriter& writer, kParentResources* resources) override;
  void DravelinLoadFromImplicitXml(CXmlReader& reader, kParentResources* resources) override;
  void StoreXsdElement(fw::XmlDocument& xsd, kLayer& layer) override;
  static void StoreXsdType(fw::XmlDocument& xsd);
  [[nodiscard]] std::uint32_t Qry_NameId() const override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override;
  // The in-place editor of the form entry window (selecting the item); none unless it answers the
  // mouse (flag 0x10).
  [[nodiscard]] std::unique_ptr<feItem> CreateEntryControl(kShape& page,
                                                           kParentResources* resources) override;
};
