// The diagram viewport of a form: shows another scene of the case, named by LinkScene.
//
// Record: schema 3 (newer ones refused), then the form item part. A record below schema 2 holds
// a 32-bit number and a string after it, both dropped; the item's text then names the scene: it
// becomes LinkScene and the text node goes.
#pragma once

#include <cstdint>
#include <memory>

#include "forms/FormItem.h"

class fiDrView : public formItem {
  FW_DECLARE_SERIAL(fiDrView)

 public:
  static constexpr int kSchema = 3;
  static constexpr std::uint32_t kNameId = 5107;  // "Diagram Viewport"
  static constexpr std::uint32_t kContextMenu = 2573;

  using formItem::formItem;
  fiDrView() = default;
  fiDrView(const fiDrView& other) = default;

  void Serialize(fw::Archive& archive) override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_NameId() const override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override;
};
