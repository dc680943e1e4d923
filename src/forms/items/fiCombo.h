// The combo box of a form: its value is the chosen row of a code list (an edit table named by
// EditTable), kept as the code and the text in properties 68 and 69. A list name that begins
// with "*" names a list of form items, whose codes are six digits of a page id, six of an item
// id and optionally "_" and the item's GUID. EditTableXref takes the list name from another
// combo's value.
//
// While the user moves through the drop list the editor sends previews: the first one saves
// the value it replaces and sets the preview mark. The commit ("FINAL") records one undoable
// step whose snapshot holds the value from before the previews. The saved value is transient:
// a geometry change, a formula-set code and every copy end the preview.
//
// Record: schema 3 (newer ones refused), then the form item part. A record of schema 2 holds the
// code and the text as two strings after the form item part.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "forms/FormItem.h"
#include "resources/CommandIds.h"

class kEditTable;

class fiCombo : public formItem {
  FW_DECLARE_SERIAL(fiCombo)

 public:
  static constexpr int kSchema = 3;
  static constexpr std::uint32_t kNameId = 5102;  // "Combo Box"
  static constexpr std::uint32_t kContextMenu = 2572;
  static constexpr int kCmdConvertToText = ids::commands::kConvertToText;
  static constexpr std::uint32_t kStrConvertToText = 40156;
  static constexpr std::uint32_t kStrAddShape = 5559;        // "Add Shape."
  static constexpr std::uint32_t kStrSelectFromList = 8301;  // "The value of %1 must be ..."

  // Properties of the combo.
  static constexpr std::uint16_t kPropComboEditShow = 64;
  static constexpr std::uint16_t kPropComboComplete = 65;
  static constexpr std::uint16_t kPropComboOutVisual = 66;
  static constexpr std::uint16_t kPropComboOutData = 67;
  static constexpr std::uint16_t kPropEditTableXref = 1801;
  static constexpr std::uint16_t kPropComboSuggestion = 1802;
  static constexpr std::uint16_t kPropComboShortList = 1803;
  static constexpr std::uint16_t kPropClassTargetRow = 1120;
  static constexpr std::uint16_t kPropMaxChars = 1401;
  static constexpr std::uint16_t kPropSavedEditTableXref = kPropEditTableXref + kSavedOffset;
  // State bit set by the first preview of a choice.
  static constexpr std::uint32_t kStatePreview = 0x40;

  using formItem::formItem;
  fiCombo() = default;
  // A copy starts with no preview.
  fiCombo(const fiCombo& other);

  void Serialize(fw::Archive& archive) override;
  // XML: the form item's elements, then "fiComboCore".
  bool XmlExchange(XmlExchangeContext& context, bool store) override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_NameId() const override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override;
  // An EditTable of "*:" or "*<" comes back with the item name resolved against the combo's
  // name scope; every other property as stored.
  [[nodiscard]] std::wstring Qry_Property(std::uint16_t id) const override;
  // Label, Format, PromptText, ToolTip, ComboSuggestion.
  void Qry_TextPropertyIds(std::vector<std::uint16_t>& ids) const override;
  void WriteSizeText(std::wostream& out, const kScale* scale, int options) const override;
  void Qry_PropBarIds(const std::wstring& profile, std::vector<std::uint16_t>& ids,
                      std::vector<std::uint64_t>& optionCodes) const override;
  // Also keeps EditTableXref under its saved id.
  void Exec_SaveOriginalProps() override;
  // Ends any preview after the wrapper's notice.
  void Ntfy_changed() override;
  // The shown text brought up to date, then drawn as a form item.
  void Rira(SDC& dc) override;

  // ---- Values (fiComboValue.cpp) ----

  // "SETTEXT": previews (code in value, text in text2) and the "FINAL" commit.
  int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) override;
  // Command 40156 replaces the combo by a text box in one action.
  int Ntfy_event(kEvent& event, kCmdMachine& machine) override;
  // "GUIDS_NOW_REPLACE" before and "PREPARE_FIRSTUSE" after the form item broadcasts.
  int Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                     kBroadcastResources* payload) override;
  // The row of the list whose code (ComboOutData 1) or text (2) is the element's data.
  void LoadDataFromXml(fw::XmlDocument& xml, kParentResources* resources) override;
  void Recalc(kParentResources* resources) override;
  void NotifyFormula(kParentResources* resources) override;
  // A random row of the list for an empty combo.
  void MakeSampleValue(const std::wstring& tag, kParentResources* resources) override;
  void CopyIdentityFrom(const kShape& other, const std::wstring& selector) override;
  void RefreshDependents(kParentResources* resources) override;
  // Keys key + "_code" and key + "_text" of the section.
  void RememberValue(int mode, const std::wstring& section, const std::wstring& key,
                     kBroadcastResources* resources) override;

  // ---- Checks and texts (fiCombo.cpp) ----

  [[nodiscard]] std::unique_ptr<feItem> CreateEntryControl(kShape& page,
                                                           kParentResources* resources) override;
  int Qry_ValidationIssue(kLayer& layer, std::wstring& message) override;
  [[nodiscard]] std::wstring GetToolTipText() const override;
  [[nodiscard]] std::wstring GetDisplayText(kParentResources* values) override;
  // The code (ComboOutData 1; the text while the code is empty and LimitToList is clear) or the
  // text (2); else empty.
  [[nodiscard]] std::wstring GetValue(kParentResources* values) override;
  // Modifier "code" the code, "text" the text (any letter case); else the value.
  [[nodiscard]] std::wstring GetExportValue(const std::wstring& modifier) override;
  // The tip part of ComboSuggestion ("hint|tip") when it has one, else the ToolTip.
  [[nodiscard]] std::wstring GetToolTipProperty() const override;
  void ClearValue() override;
  // An off-list text is filled as a validation error; else the rule and required fills.
  void PaintValidationHighlight(SDC& dc) override;

  // The text shown and printed, by ComboOutVisual: 1 code, 2 text, 3 by Format.
  [[nodiscard]] std::wstring Qry_DisplayText() const;
  // The modifier of the list's first row with the current code; empty without one.
  [[nodiscard]] std::wstring Qry_ModifierText(kParentResources* resources) const;
  // The value by code (its text from the list), as form scripts set it.
  void SetCode(const std::wstring& code, kParentResources* resources);
  // Hands the choice to the enclosing row named target, or to the case's workbook when the combo
  // lies in an attachment.
  void ApplyClassification(const std::wstring& target, kParentResources* resources);
  // The combo EditTableXref names ("#table#[scene!]item"), or null.
  [[nodiscard]] fiCombo* FindXrefSource(const std::wstring& reference,
                                        kParentResources* resources) const;
  struct XrefParts {
    std::wstring table;
    std::wstring scene;
    std::wstring item;
  };
  // False unless the text has a leading "#", a second "#" at 2 or later, a table and an item.
  static bool ParseEditTableXref(const std::wstring& reference, XrefParts& parts);

  // ---- Case XML (fiComboCaseXml.cpp) ----

  // "code" and "text": the stored text gives way to the list's text for the code (an exact code,
  // else the first code holding it).
  void DravelinStoreToImplicitXml(CXmlWriter& writer, kParentResources* resources) override;
  // Both "(null)" changes nothing; a code takes its row of the list; a text alone is taken only
  // by a combo that shows texts and accepts typed ones. Then the classification is handed on.
  void DravelinLoadFromImplicitXml(CXmlReader& reader, kParentResources* resources) override;
  void StoreXsdElement(fw::XmlDocument& xsd, kLayer& layer) override;
  static void StoreXsdType(fw::XmlDocument& xsd);

  [[nodiscard]] const std::wstring& SavedCode() const { return savedCode_; }
  [[nodiscard]] const std::wstring& SavedText() const { return savedText_; }
  [[nodiscard]] bool Qry_PreviewPending() const { return (StateFlags & kStatePreview) != 0; }

 private:
  // The list EditTable names, or null.
  [[nodiscard]] std::shared_ptr<kEditTable> FindList(kParentResources* resources) const;
  [[nodiscard]] std::wstring Code() const { return Qry_Property(kPropComboValueCode); }
  [[nodiscard]] std::wstring Text() const { return Qry_Property(kPropComboValueText); }
  [[nodiscard]] std::wstring ValueText() const;
  void StoreValue(const std::wstring& code, const std::wstring& text);
  // The text node shows Qry_DisplayText; one is made from the style in effect when the item has
  // none and a drawing is given.
  void ShowDisplayText(kDrawing* drawing = nullptr, const ShapeIdPath* path = nullptr);
  void EndPreview();
  // The item a "*" code names (page and item ids in its first twelve digits), or null.
  [[nodiscard]] formItem* Qry_ListedItem(kParentResources* resources) const;
  void RecalcListedItem(kParentResources* resources);
  void RecalcXref(kParentResources* resources);
  void RecalcFormulaTarget(kParentResources* resources);

  std::wstring savedCode_;
  std::wstring savedText_;
};
