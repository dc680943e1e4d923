// The tag of a form layout: the label of a row region, sitting on a vertical layout line. It is
// drawn by the symbol line it owns (a kLnSymb from the symbol library, may be absent) laid along
// the tag's segment, whose text is the tag's label: the trimmed "Name", with " []" after it for
// row type 10. Its properties describe the row the form-row builder makes of it.
//
// Menu 2642: 32820 Create GUID, 32822 Clear GUID, 32823 / 32833 ignore in the Dravelin XML and
// back, 33350 Properties. The first four, and "SETDIMENSION" "_length_", change the tag at once
// and record no undo step (the document is marked modified).
//
// Stored form: schema byte 1 (read and ignored); the element's record (FlElement.h); the symbol
// as an object reference (null for none). Loading a tag without "FormRowAffinity" converts its
// old "FormRowType" into the type and affinity pair.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/SPoint.h"
#include "model/figure/CfRect.h"
#include "model/figure/Line.h"
#include "resources/CommandIds.h"
#include "shapes/formlayout/FlElement.h"
#include "shapes/network/NetSymbolElement.h"

class flInline : public kNetSymbolElement<flInline, flElement> {
  FW_DECLARE_SERIAL(flInline)

 public:
  static constexpr int kSchema = 1;
  static constexpr std::uint32_t kContextMenu = 2642;
  static constexpr std::uint32_t kPropertyDialog = 1163;
  static constexpr std::uint32_t kCmdCreateGuid = ids::commands::kCreateGuid2;
  static constexpr std::uint32_t kCmdClearGuid = ids::commands::kClearGuid2;
  static constexpr std::uint32_t kCmdIgnoreInXml = ids::commands::kIgnoreInXml2;
  static constexpr std::uint32_t kCmdDontIgnoreInXml = ids::commands::kDontIgnoreInXml2;
  static constexpr std::uint32_t kCmdProperties = ids::commands::kProperties;
  // Flag word 1's mark of a shape left out of the Dravelin XML.
  static constexpr std::uint32_t kFlagIgnoreInXml = 0x40000000;

  flInline();
  flInline(const flInline&) = delete;
  flInline& operator=(const flInline&) = delete;
  ~flInline() override;

  // ---- Fields ----

  // The trimmed name, " []" appended for row type 10.
  [[nodiscard]] std::wstring Qry_LabelText() const;

  // ---- Geometry ----

  // Converts an old row type when there is no affinity (after loading).
  void ConvertOldRowType();

  // ---- kShape ----

  void Serialize(fw::Archive& archive) override;
  // "SETDIMENSION" "_length_" sets the length; the rest as every symbol element.
  int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) override;
  int Ntfy_event(kEvent& event, kCmdMachine& machine) override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override { return kContextMenu; }
  [[nodiscard]] bool Qry_CmdEnabled(std::uint32_t commandId, std::wstring* text) const override;
  [[nodiscard]] std::uint32_t Qry_PropDlgId() const override { return kPropertyDialog; }
  void Qry_PropBarIds(const std::wstring& profile, std::vector<std::uint16_t>& ids,
                      std::vector<std::uint64_t>& optionCodes) const override;

 protected:
  // The label text and its underline (left out of the XML) on the symbol's text.
  void PrepareSymbolStyle() override;
};
