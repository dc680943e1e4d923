// The light-sequence box of a form: a traffic signal's housing with its lamps. Each lamp is a
// 16-bit word: the low byte its colour code (0 white, 1 green, 2 yellow, 3 red), the high byte
// its shape (0 a ball, 1 to 5 an arrow). It has no XML output.
//
// Record: schema 2 (newer ones refused), the form item part, the lamps as a word array (the
// archive's count, then the words), the layout byte and (schema 2) the alignment byte; older
// records get the centred alignment.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "forms/FormItem.h"

class fiLtSeq : public formItem {
  FW_DECLARE_SERIAL(fiLtSeq)

 public:
  static constexpr int kSchema = 2;
  static constexpr std::uint32_t kNameId = 5105;  // "Light Seq Box"
  static constexpr std::uint32_t kContextMenu = 2577;
  // Layouts: a vertical column, a horizontal row, a five-lamp cluster.
  static constexpr std::uint8_t kLayoutColumn = 0;
  static constexpr std::uint8_t kLayoutRow = 1;
  static constexpr std::uint8_t kLayoutCluster = 2;
  // Alignments of the housing in the item's rectangle.
  static constexpr std::uint8_t kAlignStart = 1;
  static constexpr std::uint8_t kAlignCentre = 2;
  static constexpr std::uint8_t kAlignEnd = 3;

  using formItem::formItem;
  fiLtSeq() = default;
  // Layout, alignment and lamps come along.
  fiLtSeq(const fiLtSeq& other) = default;

  void Serialize(fw::Archive& archive) override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_NameId() const override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override;
  // False.
  [[nodiscard]] bool Qry_HasXmlOutput() const override;

  std::uint8_t layout = kLayoutColumn;
  std::uint8_t alignment = kAlignCentre;
  std::vector<std::uint16_t> lamps;
};
