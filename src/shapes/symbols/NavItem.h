// The navigator item: one framed row of the navigation scene (frame, label, icon, badge and
// expand marker as members told apart by their "NavRole" bits). It does not turn and lays its
// members out again for a new width on the broadcast "NAVWIDTH". Its expand marker shows the
// application's expanded or collapsed bitmap as the item's "NavExpanded" says.
//
// Stored form (class schema 1): schema byte (1 written, any read), then the placed symbol's
// record.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shapes/symbols/RSymb.h"

class kNavItem : public kRSymb {
  FW_DECLARE_SERIAL(kNavItem)

 public:
  static constexpr int kClassSchema = 1;
  static constexpr std::uint8_t kSchema = 1;
  // Properties of the item and its members.
  static constexpr std::uint16_t kPropNavFrameId = 81;
  static constexpr std::uint16_t kPropNavExpanded = 87;
  static constexpr std::uint16_t kPropNavRole = 94;
  // Role bits.
  static constexpr std::int32_t kRoleFrame = 0x1;
  static constexpr std::int32_t kRoleIcon = 0x4;
  static constexpr std::int32_t kRoleBadge = 0x8;
  static constexpr std::int32_t kRoleMarker = 0x10;
  static constexpr std::int32_t kRoleLabel = 0x20;
  // The label keeps this room at the right of the width.
  static constexpr std::int32_t kLabelRightMargin = 26;
  // The least left edge of an icon.
  static constexpr std::int32_t kIconLeast = 4;
  // Bit of a label's state word: its text is drawn cut short.
  static constexpr std::uint32_t kStateLabelCut = 0x100;
  // A label draws at most this many leading characters.
  static constexpr std::size_t kLabelChars = 255;

  kNavItem() = default;
  // The shapes become the members in order (the vector is emptied).
  explicit kNavItem(std::vector<std::unique_ptr<kShape>>& shapes) : kRSymb(shapes) {}
  kNavItem(const kNavItem& other) = default;
  kNavItem& operator=(const kNavItem&) = delete;
  ~kNavItem() override = default;

  void Serialize(fw::Archive& archive) override;
  // The expand marker follows the item's "NavExpanded"; the label's text is drawn on one line
  // cut with an ellipsis (bit kStateLabelCut tells it was), the other members as they draw.
  void Rira(SDC& dc) override;
  // The frame member (by "NavFrameId") outlined in the selection colour.
  void RiraActive(SDC& dc) override;
  // "NAVWIDTH" lays the members out for the width the text gives; every other broadcast is the
  // placed symbol's.
  int Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                     kBroadcastResources* payload) override;
  [[nodiscard]] int Qry_CanRotate() const override { return 0; }
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;

  // The frame's right edge becomes width - max(left, 1), the label's width - 26; the badge goes
  // to the frame's top right, the icon is centred (at 4 at least).
  void LayOutForWidth(std::int32_t width);
};
