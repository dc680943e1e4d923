// The highlight region of a form: a coloured area painted under the other items. It is lit
// while its style has a fill: a formula's value sets the fill colour (an empty value turns it
// off), or the region copies the style of a linked item. It has no value and no XML output.
//
// Record: schema 1 (newer ones refused), then the form item part.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "forms/FormItem.h"

class fiHighlightRgn : public formItem {
  FW_DECLARE_SERIAL(fiHighlightRgn)

 public:
  static constexpr int kSchema = 1;
  static constexpr std::uint32_t kNameId = 5110;  // "Highlight Region"
  static constexpr std::uint32_t kContextMenu = 2641;

  using formItem::formItem;
  fiHighlightRgn() = default;
  fiHighlightRgn(const fiHighlightRgn& other) = default;

  void Serialize(fw::Archive& archive) override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_NameId() const override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override;
  // False.
  [[nodiscard]] bool Qry_HasXmlOutput() const override;
  // The context menu, with the polygon commands of the wrapper when the figure is a polygon.
  int Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) override;
  // Only the form designer draws the region in the main pass, as a form item.
  void Rira(SDC& dc) override;
  // Outside the designer: the linked style refreshed, then the region drawn while it is lit.
  void RiraUnderlay(SDC& dc) override;
  void Qry_PropBarIds(const std::wstring& profile, std::vector<std::uint16_t>& ids,
                      std::vector<std::uint64_t>& optionCodes) const override;
  // The fill colour as "#RRGGBB"; empty while the region is off.
  [[nodiscard]] std::wstring GetDisplayText(kParentResources* values) override;
  // The style of the linked item (directly or through the intermediary).
  void ResolvePrintField(SDC& dc, kParentResources* resources) override;
  // The formula's value as the fill colour (red in the low byte); an empty value resets the fill.
  void Recalc(kParentResources* resources) override;
  // Case XML: no element; reading only refreshes the dependents.
  void DravelinLoadFromImplicitXml(CXmlReader& reader, kParentResources* resources) override;
  static void StoreXsdType(fw::XmlDocument& xsd);
  // A fill node without the no-fill mark.
  [[nodiscard]] bool Qry_IsLit() const;
};
