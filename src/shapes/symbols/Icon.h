// The icon: a placed symbol made of a picture or a placeholder rectangle with a label under it.
// It does not turn, offers a short property list and highlights the active icon.
//
// Stored form (class schema 1): schema byte (1 written, any read), then the placed symbol's
// record.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shapes/symbols/RSymb.h"

class kIcon : public kRSymb {
  FW_DECLARE_SERIAL(kIcon)

 public:
  static constexpr int kClassSchema = 1;
  static constexpr std::uint8_t kSchema = 1;

  kIcon() = default;
  // The shapes become the members in order, as a placed symbol's (the vector is emptied).
  explicit kIcon(std::vector<std::unique_ptr<kShape>>& shapes) : kRSymb(shapes) {}
  kIcon(const kIcon& other) = default;
  kIcon& operator=(const kIcon&) = delete;
  ~kIcon() override = default;

  void Serialize(fw::Archive& archive) override;
  // Each display shape with a laid-out label shows it as light text on a dark box; one without
  // a label is outlined in blue.
  void RiraActive(SDC& dc) override;
  [[nodiscard]] int Qry_CanRotate() const override { return 0; }
  // kShape's list, then "SymbSetPath", "TimeStamp", "S1", "S2", "DragCursor" and "ToolMsg".
  void Qry_PropBarIds(const std::wstring& profile, std::vector<std::uint16_t>& ids,
                      std::vector<std::uint64_t>& optionCodes) const override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
};
