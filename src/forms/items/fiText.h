// The text box of a form. Its value is the text of the item's text node; `lines` keeps the text
// as last laid out into lines for output (emptied on load, copied by Clone).
//
// Record: schema 2 (1 and 2 are read, newer ones refused), then the form item part. A record of
// schema 1 is an old text box: it is fitted into its rectangle with the old font, no alignment,
// no margin and no fill.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "forms/FormItem.h"
#include "resources/CommandIds.h"

class fiText : public formItem {
  FW_DECLARE_SERIAL(fiText)

 public:
  static constexpr int kSchema = 2;
  static constexpr std::uint32_t kNameId = 5100;  // "Text Box"
  static constexpr std::uint32_t kContextMenu = 2569;
  // The font an old text box gets (character set 1, the form items' short face): its height and
  // weight.
  static constexpr std::int32_t kOldFontHeight = -200;
  static constexpr std::int32_t kOldFontWeight = 400;

  using formItem::formItem;
  fiText() = default;
  fiText(const fiText& other) = default;

  // Flag words and properties the text box reads.
  static constexpr std::uint32_t kStateLineHeightChecked = 0x20;
  static constexpr std::uint16_t kPropShapeText = 510;
  static constexpr std::uint16_t kPropTextAllowed = 1106;
  static constexpr std::uint16_t kPropMaxChars = 1401;
  static constexpr std::uint16_t kPropDocType = 22;
  static constexpr int kDocTypeCase = 7;
  static constexpr int kCmdConvertToCombo = ids::commands::kConvertToCombo;
  static constexpr int kCmdConvertToRichText = ids::commands::kConvertToRichText;
  static constexpr unsigned kStrConvertToCombo = 7124;
  static constexpr unsigned kStrConvertToRichText = 7125;
  static constexpr unsigned kStrSourceEmpty = 5229;
  static constexpr unsigned kStrContinued = 8423;
  static constexpr unsigned kStrMoreToView = 8425;
  // State bit the output sets when it cut the item.
  static constexpr std::uint32_t kStateOverflowed = 0x80;

  void Serialize(fw::Archive& archive) override;
  // XML: the form item's elements, then "fiTextCore".
  bool XmlExchange(XmlExchangeContext& context, bool store) override;
  // A print field's clone starts empty.
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;

  // ---- Values (fiTextValue.cpp) ----

  // Commands 40023 and 40057 replace the item by a combo or a rich-text item, as one action.
  int Ntfy_event(kEvent& event, kCmdMachine& machine) override;
  // "SETTEXT": live while the entry window edits (nothing recorded; the dependents recalculate),
  // else one undoable step.
  int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) override;
  // Clears the line-height mark, then as the wrapper.
  void Ntfy_changed() override;
  // ShapeText (without a link), Label, Format, PromptText, ToolTip.
  void Qry_TextPropertyIds(std::vector<std::uint16_t>& ids) const override;
  void WriteSizeText(std::wostream& out, const kScale* scale, int options) const override;
  // The draw rectangle, without the wrapper's text box.
  [[nodiscard]] LRect Qry_ExtentRect(SDC* dc, int flag) const override;
  void LoadDataFromXml(fw::XmlDocument& xml, kParentResources* resources) override;
  // The text editor; none for linked items and the page-number and customer print fields.
  [[nodiscard]] std::unique_ptr<feItem> CreateEntryControl(kShape& page,
                                                           kParentResources* resources) override;
  int Qry_ValidationIssue(kLayer& layer, std::wstring& message) override;
  void ResolvePrintField(SDC& dc, kParentResources* resources) override;
  void Recalc(kParentResources* resources) override;
  // A sample by TextAllowed for an empty item, then its dependents recalculate.
  void MakeSampleValue(const std::wstring& tag, kParentResources* resources) override;
  // The source's text before ("start") or after this item's text.
  bool LinkWithItem(formItem& source, const std::wstring& position, kEventContext* context,
                    std::wstring& message) override;
  void Qry_PropBarIds(const std::wstring& profile, std::vector<std::uint16_t>& ids,
                      std::vector<std::uint64_t>& optionCodes) const override;
  // The print field filled, a one-line box grown to one text line, and in the entry window or
  // in output the text of a continued or auto-grow box with its overflow note.
  void Rira(SDC& dc) override;
  // A "ContinuedFromPageNumber" field is copied only for a row of the context that was placed
  // on an earlier output page; other text boxes as every shape.
  void Form_OverflowCopy(CloneContext* cloneContext, std::int32_t dx, std::int32_t dy, int unused,
                         kLayer* target) override;
  // Cuts the text at the height: what fits stays, the rest goes to the overflow; 1 when cut.
  int SplitAtHeight(SDC& dc, std::int32_t height, std::wstring& overflow);
  // The base checks, then those an auto-grow box needs.
  void ValidateProperties(kBroadcastResources* resources) override;
  // The text as Base64 of its UTF-16LE code units under the section and key.
  void RememberValue(int mode, const std::wstring& section, const std::wstring& key,
                     kBroadcastResources* resources) override;
  // Also a "PrintRowClassification" field shows the text in the colour.
  void SetClassification(kParentResources* resources, const std::wstring& code,
                         const std::wstring& text, std::int32_t colour) override;
  // ---- Case XML (fiTextCaseXml.cpp) ----

  // "value"; "modifiednavlabel" while the navigation label was changed.
  void DravelinStoreToImplicitXml(CXmlWriter& writer, kParentResources* resources) override;
  // A "modifiednavlabel" attribute unlinks the item and marks the label changed.
  void DravelinLoadFromImplicitXml(CXmlReader& reader, kParentResources* resources) override;
  void StoreXsdElement(fw::XmlDocument& xsd, kLayer& layer) override;
  static void StoreXsdType(fw::XmlDocument& xsd);

  [[nodiscard]] std::uint32_t Qry_NameId() const override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override;

  std::vector<std::wstring> lines;

 private:
  void UpgradeOldTextBox();
  void ShowPrintFieldText(const std::wstring& text);
  void FitOneLineHeight(SDC& dc);
  [[nodiscard]] LRect FigureBounds() const;
  // The figure becomes an unrotated rectangle from the top down to the bottom.
  void SetBottom(std::int32_t bottom);
};
