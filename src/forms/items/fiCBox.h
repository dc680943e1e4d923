// The check box of a form: its ticked state is the item flag CBoxChecked and its value, when
// ticked, is CboxSelValue. Boxes of one "Form Entry" layer that share a Group are one question
// with exclusive answers: ticking one clears the group's ticked box in the same undoable action;
// the group has one value, one XML element (written by its first member, the leader), one
// validation issue (reported by its first check box) and one sample answer. A box with a
// LinkItem mirrors a check box of another page and ignores the user's ticks.
//
// CboxBehavior 1 paints a round mark in a square frame, 2 an oval mark in a rectangular frame,
// anything else a cross in the frame.
//
// Record: schema 2 (newer ones refused), then the form item part. A record of schema 1 holds the
// ticked state as a byte and a string that is dropped after the form item part.
//
// Files: fiCBox.cpp (record, lists, group lookups, texts, XML, checks and the editor),
// fiCBoxValue.cpp (ticks from the editor, formulas, samples and mirroring), fiCBoxDraw.cpp
// (frame figure and painting).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "forms/FormItem.h"

class CDravelinDoc;

class fiCBox : public formItem {
  FW_DECLARE_SERIAL(fiCBox)

 public:
  static constexpr int kSchema = 2;
  static constexpr std::uint32_t kNameId = 5103;  // "Check Box"
  static constexpr std::uint32_t kContextMenu = 2570;
  static constexpr std::uint32_t kStrSelectItem = 6420;  // "Select Item"
  static constexpr std::uint32_t kStrSetProfile = 5535;  // "Set Profile."

  static constexpr std::uint16_t kPropCboxBehavior = 62;
  static constexpr std::uint16_t kPropCboxSelValue = 109;
  static constexpr std::uint16_t kPropSavedGroup = kPropGroup + kSavedOffset;  // 34516
  // CboxBehavior values.
  static constexpr std::int32_t kBehaviorCircle = 1;
  static constexpr std::int32_t kBehaviorEllipse = 2;
  // The frame of an unticked round box and of a read-only box in the entry window.
  static constexpr std::int32_t kLightGrey = 0xC0C0C0;

  using formItem::formItem;
  fiCBox() = default;
  fiCBox(const fiCBox& other) = default;

  void Serialize(fw::Archive& archive) override;
  // XML: the form item's elements, then "fiCBoxCore".
  bool XmlExchange(XmlExchangeContext& context, bool store) override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_NameId() const override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override;
  // Label, ToolTip.
  void Qry_TextPropertyIds(std::vector<std::uint16_t>& ids) const override;
  void Qry_PropBarIds(const std::wstring& profile, std::vector<std::uint16_t>& ids,
                      std::vector<std::uint64_t>& optionCodes) const override;
  // Also keeps Group under its saved id.
  void Exec_SaveOriginalProps() override;
  // "1" when ticked, "0" when not.
  [[nodiscard]] std::wstring Qry_Text() const override;
  [[nodiscard]] bool Qry_Checked() const { return (ItemFlags() & kCBoxChecked) != 0; }

  // ---- Groups (fiCBox.cpp) ----

  // The shapes of the layer whose Group is the name, in the layer's order.
  [[nodiscard]] static std::vector<kShape*> Qry_GroupMembers(const std::wstring& group,
                                                             kLayer& layer);
  // The first ticked check box of the group; null for an empty name or when none is ticked.
  [[nodiscard]] static fiCBox* FindCheckedInGroup(const std::wstring& group, kLayer& layer);
  // The group's first member when it is a check box; null for an empty name or group.
  [[nodiscard]] static fiCBox* FindGroupLeader(const std::wstring& group, kLayer& layer);
  // Without a group the box's value; else the value of the group's ticked box, empty for none.
  [[nodiscard]] static std::wstring Qry_GroupValue(fiCBox& box, kLayer& layer);
  // Among the shapes of the layer with this box's Group (empty matches empty): exactly one
  // gives its value ("AutoChecked" when that is empty, "False" when it is not ticked); two or
  // more give an empty text.
  [[nodiscard]] std::wstring Qry_ImplicitValue(kLayer& layer);

  // ---- Values, XML, checks (fiCBox.cpp) ----

  // Without a group as the base; with one only the group's first member writes.
  void StoreToXmlPath(fw::XmlDocument& xml, CDravelinDoc* document, kDrawing* page,
                      const std::wstring& prefix, kXmlInstanceList* instances,
                      const std::wstring& instanceKey, kParentResources* values,
                      std::map<std::wstring, std::wstring>* errors) override;
  // The group's value (the page's "Form Entry" layer) as the element's data.
  void StoreDataToXml(fw::XmlDocument& xml, CDravelinDoc* document, kDrawing* page,
                      kParentResources* values,
                      std::map<std::wstring, std::wstring>* errors) override;
  // Ticked exactly when the element's data is CboxSelValue.
  void LoadDataFromXml(fw::XmlDocument& xml, kParentResources* resources) override;
  [[nodiscard]] std::unique_ptr<feItem> CreateEntryControl(kShape& page,
                                                           kParentResources* resources) override;
  // Only the group's first check box reports, when no member is ticked and the box is required
  // (ValidationRule 32 or more) and not read-only.
  int Qry_ValidationIssue(kLayer& layer, std::wstring& message) override;
  // Alone "1" or "0"; in a group the Label of the group's ticked box on the values' layer.
  [[nodiscard]] std::wstring GetDisplayText(kParentResources* values) override;
  // CboxSelValue when ticked, else empty.
  [[nodiscard]] std::wstring GetValue(kParentResources* values) override;
  void ClearValue() override;
  void CopyIdentityFrom(const kShape& other, const std::wstring& selector) override;

  // ---- Case XML (fiCBoxCaseXml.cpp) ----

  // The first check box of the layer whose Group is the name; null for an empty name or none.
  [[nodiscard]] static fiCBox* Qry_FirstGroupMember(const std::wstring& group, kLayer& layer);
  // "value": the group's state or value; a group with select values writes once, from its first
  // check box. Nothing without the page's "Form Entry" layer.
  void DravelinStoreToImplicitXml(CXmlWriter& writer, kParentResources* resources) override;
  // The value ticks the box, or in a group the members whose select value it is.
  void DravelinLoadFromImplicitXml(CXmlReader& reader, kParentResources* resources) override;
  // A grouped box only when it is its group's first check box.
  void StoreXsdElement(fw::XmlDocument& xsd, kLayer& layer) override;
  static void StoreXsdType(fw::XmlDocument& xsd);

  // ---- Changes (fiCBoxValue.cpp) ----

  // "NVALUE" (number 0 or 1) ticks or clears as one undoable action; a linked box ignores
  // every attribute command.
  int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) override;
  // The formula's value ticks the members whose CboxSelValue it is (a multi-valued result:
  // is among its values); a formula with a target hands the value on.
  void Recalc(kParentResources* resources) override;
  // Then takes the ValidationRule of the group's leader.
  void NotifyFormula(kParentResources* resources) override;
  // The leader of a group with nothing ticked ticks a random member.
  void MakeSampleValue(const std::wstring& tag, kParentResources* resources) override;
  // Takes the ticked state of the linked check box.
  void ResolvePrintField(SDC& dc, kParentResources* resources) override;

  // ---- Painting (fiCBoxDraw.cpp) ----

  // The frame figure follows CboxBehavior (square for 1, rectangle for 2) before the handles.
  void CollectHandles(SDC& dc) override;
  void Rira(SDC& dc) override;
  // The painting of the entry window's check-box control; nothing in other contexts.
  void RiraForControl(SDC& dc);
  // Frame and mark over the bounding rectangle.
  void RiraMark(SDC& dc);

 private:
  // The mark and frame in the style in effect.
  void RiraFrame(SDC& dc, bool lightGrey);
  // Painted with the fill replaced by the colour setting (none when it has no solid brush).
  void RiraWithFill(SDC& dc, bool active);
};
