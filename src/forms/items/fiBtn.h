// The command button of a form: runs the action its BtnAction names. It has no XML output and
// draws only in the drawing editor. A row action (6, 14 to 17) works on a form row that the
// button finds from its own row key and BtnRowTag; a date action (1, 10, 11) spreads the
// date-time last chosen (BtnLastSelected) over its destination items in their formats.
//
// Destination and provider names may end with an offset in parentheses: "(h:mm)" with an
// optional "-", or "(gmt)" for the difference between UTC and local time at the date converted.
// Reading a value subtracts its offset, writing a destination adds the destination's.
//
// Files: fiBtn.cpp (record, lists, copies, drawing), fiBtnRows.cpp (editor and its target row,
// row tag check, formula prefix), fiBtnDates.cpp (the chosen date-time and its destinations).
//
// Record: schema 1 (newer ones refused), then the form item part.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/FormItem.h"

class CDravelinDoc;
class kEventContext;

class fiBtn : public formItem {
  FW_DECLARE_SERIAL(fiBtn)

 public:
  static constexpr int kSchema = 1;
  static constexpr std::uint32_t kNameId = 5106;  // "Command Btn"
  static constexpr std::uint32_t kContextMenu = 2592;

  // Properties of the button.
  static constexpr std::uint16_t kPropBtnAction = 1301;
  static constexpr std::uint16_t kPropBtnImage = 1302;
  static constexpr std::uint16_t kPropBtnToolTip = 1303;
  static constexpr std::uint16_t kPropBtnLastSelected = 1306;
  static constexpr std::uint16_t kPropBtnDestDateFull = 1307;
  static constexpr std::uint16_t kPropBtnDestDateM = 1308;
  static constexpr std::uint16_t kPropBtnDestDateD = 1309;
  static constexpr std::uint16_t kPropBtnDestDateY = 1310;
  static constexpr std::uint16_t kPropBtnDestDateOth1 = 1311;
  static constexpr std::uint16_t kPropBtnDestDateOth2 = 1312;
  static constexpr std::uint16_t kPropBtnDestDateOth3 = 1313;
  static constexpr std::uint16_t kPropDateTmAltDef = 1314;
  static constexpr std::uint16_t kPropBtnDestGpsLat = 1315;
  static constexpr std::uint16_t kPropBtnDestGpsLong = 1316;
  static constexpr std::uint16_t kPropBtnDestGpsAlt = 1317;
  static constexpr std::uint16_t kPropBtnDestGpsMgrs = 1318;
  static constexpr std::uint16_t kPropBtnInsertForm = 1322;
  static constexpr std::uint16_t kPropBtnShellExecute = 1323;
  static constexpr std::uint16_t kPropBtnDestTime = 1324;
  static constexpr std::uint16_t kPropBtnImageTag = 1325;
  static constexpr std::uint16_t kPropBtnInsertFrom = 1326;
  static constexpr std::uint16_t kPropBtnInsertTo = 1327;
  static constexpr std::uint16_t kPropBtnInsertAt = 1328;
  static constexpr std::uint16_t kPropBtnRowTag = 1329;
  // Properties of the form rows a row action reads.

  using formItem::formItem;
  fiBtn() = default;
  fiBtn(const fiBtn& other) = default;

  void Serialize(fw::Archive& archive) override;
  // XML: the form item's elements, then "fiBtnCore".
  bool XmlExchange(XmlExchangeContext& context, bool store) override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_NameId() const override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override;
  // Label, BtnToolTip, PromptText.
  void Qry_TextPropertyIds(std::vector<std::uint16_t>& ids) const override;
  // The common settings, those of the action, then image, tooltip, prompt and formula; the
  // flags ReadOnly and IgnoreItem, with HideInFrmEditor for a GPS button (action 2).
  void Qry_PropBarIds(const std::wstring& profile, std::vector<std::uint16_t>& ids,
                      std::vector<std::uint64_t>& optionCodes) const override;
  // Also keeps the destinations, the command line item, the image tag and the insert source and
  // destination under their saved ids.
  void Exec_SaveOriginalProps() override;
  // As a form item in the drawing editor; nothing elsewhere.
  void Rira(SDC& dc) override;
  // Writes nothing: a button has no value.
  void StoreToXmlPath(fw::XmlDocument& xml, CDravelinDoc* document, kDrawing* page,
                      const std::wstring& prefix, kXmlInstanceList* instances,
                      const std::wstring& instanceKey, kParentResources* values,
                      std::map<std::wstring, std::wstring>* errors) override;
  // False.
  [[nodiscard]] bool Qry_HasXmlOutput() const override;
  // As a form item, then the destinations of the action are qualified by the row.
  void CopyIdentityFrom(const kShape& other, const std::wstring& selector) override;

  // ---- Case XML (fiBtnCaseXml.cpp) ----

  // Date buttons (actions 1, 10 and 11) only: "valueLastSelected" with BtnLastSelected.
  void DravelinStoreToImplicitXml(CXmlWriter& writer, kParentResources* resources) override;
  void DravelinLoadFromImplicitXml(CXmlReader& reader, kParentResources* resources) override;
  void StoreXsdElement(fw::XmlDocument& xsd, kLayer& layer) override;
  static void StoreXsdType(fw::XmlDocument& xsd);

  // ---- Editor, row target and checks (fiBtnRows.cpp) ----

  // The button editor; none while HideInFrmEditor is set, nor for a row action without its
  // row. The page is the form entry window's layer.
  [[nodiscard]] std::unique_ptr<feItem> CreateEntryControl(kShape& page,
                                                           kParentResources* resources) override;
  // The row a row action works on; null for none (and for other actions).
  [[nodiscard]] kShape* Qry_TargetRow(const kLayer& layer) const;
  // The base checks, then one error when several rows with different keys carry BtnRowTag.
  void ValidateProperties(kBroadcastResources* resources) override;
  // With a compiled formula that has a prefix and a window in the context: the formula's value
  // goes to the prefix's target, and the button editors are to refresh their enabled state.
  virtual void ApplyFormulaPrefix(kEventContext* context, kParentResources* resources);

  // ---- The chosen date-time (fiBtnDates.cpp) ----

  // BtnLastSelected (read up to its first "." when it has one) is normalised to the simple form
  // ("2023-Jun-15 14:30:00") and written into the destinations: each in its own Format, else
  // the action's default, with "%EM(fmt)" standing for the minutes since the start of the
  // year. An unreadable value is logged and changes nothing.
  virtual void Exec_SetDateTimeFormats(kParentResources* resources);

  // The date and time targets in the order they are filled, with their default Formats: with
  // the time (the date and time dialog, actions 10 and 11) and of the date alone (the calendar
  // and the other actions; null: that target is not written).
  struct DateTarget {
    std::uint16_t property;
    const wchar_t* withTime;
    const wchar_t* dateOnly;
  };
  static const std::array<DateTarget, 8> kDateTargets;

  // A name or value split from its offset.
  struct Offset {
    std::wstring rest;  // the text before "(", trimmed on the right
    bool gmt = false;
    std::int64_t seconds = 0;
    // The offset in seconds at the wall-clock time (seconds since 1970 read as UTC).
    [[nodiscard]] std::int64_t At(std::int64_t wall) const;
  };
  [[nodiscard]] static Offset SplitOffset(std::wstring_view text);
  // The wall-clock time in the format, as wcsftime writes it, after "%EM(fmt)" has become the
  // minutes from 1 January 00:00 of the year of minutesBase.
  [[nodiscard]] static std::wstring FormatDateTime(const std::wstring& format, std::int64_t wall,
                                                   std::int64_t minutesBase);
};
