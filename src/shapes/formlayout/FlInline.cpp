// The form layout tag: the symbol it draws with, the record and the old row types, the label,
// drawing, hit tests, commands, attribute words, copying and the property bar.
#include "shapes/formlayout/FlInline.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/FreeSub.h"
#include "foundation/TextRoutines.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "fw/core/Text.h"
#include "model/cmd/CmdEditShape.h"
#include "model/cmd/CmdEditStyle.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/drawing/Drawing.h"
#include "model/scale/Scale.h"
#include "model/style/Style.h"
#include "model/style/StyleText.h"
#include "shapes/formlayout/FlLine.h"
#include "shapes/linear/LnSymb.h"

// Makes the layout element a labelled tag: it upgrades old row types on loading, builds the label,
// and answers commands, property bar queries and the length attribute. The label comes from the
// stored name and row type, and PrepareSymbolStyle carries it into the symbol's text, together
// with the underline for the ignore flag. Qry_CmdEnabled and Ntfy_event test the same stored
// state, so a change to one condition has to be made in both. Edits made directly here finish with
// MarkModified, while the properties command hands its work to the command machine.
FW_IMPLEMENT_SERIAL(flInline, flElement, 1)

namespace {

constexpr std::uint16_t kPropRowKey = 508;
constexpr std::uint16_t kPropXmlPath = 1101;
constexpr std::uint16_t kPropFormula = 1103;
constexpr std::uint16_t kPropRowOccursMax = 1902;
constexpr std::uint16_t kPropRowPageBrkBefor = 1903;
constexpr std::uint16_t kPropRowTimestampTgt = 1911;
constexpr std::uint16_t kPropRowClassRect = 1913;
constexpr std::uint16_t kPropRowRememberPath = 1914;
constexpr std::uint16_t kPropFormRowSpecialUse = 1915;
// Row type 10 repeats; its label says so.
constexpr int kRepeatingRowType = 10;

struct OldRowType {
  int old;
  int type;
  int affinity;
};

// Each entry holds the old number, then the new type and affinity: old 11 becomes type 0 with
// affinity 20, and old 20 becomes type 10 with affinity 0. The number 10 occurs in both
// numberings, so a type alone does not show whether it was converted.
constexpr OldRowType kOldRowTypes[] = {
    {10, 0, 10}, {11, 0, 20}, {12, 0, 30}, {13, 20, 20}, {20, 10, 0}, {30, 0, 40}, {31, 0, 50},
};

void MarkModified(const kEvent& event) {
  const kEventContext* context = event.Qry_Context();
  // An event without a context passes a null document.
  EditorServices::Get().MarkModified(context != nullptr ? context->document : nullptr);
}

}  // namespace

flInline::flInline() = default;

flInline::~flInline() = default;

std::wstring flInline::Qry_LabelText() const {
  // Trimming affects only the label, not the stored name. A name of " Total " on a row of type 10
  // is shown as "Total []".
  std::wstring label = fw::Trim(std::wstring(Qry_StoredProperty(kPropName)));
  if (Qry_StoredPropertyInt(kPropFormRowType) == kRepeatingRowType) label += L" []";
  return label;
}

// ---- Geometry ----

void flInline::ConvertOldRowType() {
  // A stored affinity means the type is already in the new numbering. Without this test a
  // repeating row, type 10 with affinity 0, would be read as old 10 and turned into type 0 with
  // affinity 10.
  if (!Qry_StoredProperty(kPropFormRowAffinity).empty()) return;
  const int old = Qry_StoredPropertyInt(kPropFormRowType);
  // These defaults remain for an old number that is not in the table, so 99 becomes type 0 with
  // affinity 0, a plain row.
  int type = 0;
  int affinity = 0;
  for (const OldRowType& row : kOldRowTypes) {
    // The old numbers in the table are all different, so at most one entry matches and the loop
    // needs no early exit.
    if (row.old == old) {
      type = row.type;
      affinity = row.affinity;
    }
  }
  SetPropertyInt(kPropFormRowType, type);
  SetPropertyInt(kPropFormRowAffinity, affinity);
}

// ---- flElement ----

// ---- Record ----

void flInline::Serialize(fw::Archive& archive) {
  SerializeWithSymbol(archive, kSchema, L"flInline");
  // The conversion reads stored properties, so it has to follow the complete load; storing leaves
  // them alone.
  if (!archive.IsStoring()) ConvertOldRowType();
}

// ---- Geometry edits ----

// ---- Drawing ----

void flInline::PrepareSymbolStyle() {
  // symbol_ must be set before this call, as it is used without a test. A style without text is
  // left as it is.
  if (ksText* text = symbol_->GetStyle().Qry_Text()) {
    if (Qry_Flag(kFlagWordMain, kFlagIgnoreInXml) != 0) {
      fw::LogFont font;
      // The style's own font is the base for the underline only if the include bit says it counts;
      // otherwise a default font is filled in first.
      if ((text->IncludeBits & ksText::kIncludeFont) != 0) {
        font = text->Font;
      } else {
        InitDefaultLogFont(font);
      }
      font.underline = 1;
      text->SetFont(font);
      // With this bit set, the next call starts from the font stored here and not from the default
      // one.
      text->IncludeBits |= ksText::kIncludeFont;
      text->FreeLayout();
    }
    const std::wstring label = Qry_LabelText();
    // The comparison spares an unchanged label the loss of its layout; a new text has to drop the
    // old layout, which was made for other words.
    if (text->TheText != label) {
      text->SetText(label);
      text->FreeLayout();
    }
  }
}

// ---- Queries ----

void flInline::Qry_PropBarIds(const std::wstring& /*profile*/, std::vector<std::uint16_t>& ids,
                              std::vector<std::uint64_t>& optionCodes) const {
  ids.insert(ids.end(),
             {kPropFormItemGuid, kPropName, kPropFormRowType, kPropFormRowAffinity, kPropRowKey});
  // The repeat settings are offered only for a repeating row and go between the two fixed groups,
  // so the order of the ids matters here.
  if (Qry_StoredPropertyInt(kPropFormRowType) == kRepeatingRowType)
    ids.insert(ids.end(), {kPropRowOccursMax, kPropRowPageBrkBefor, kPropFormRowAutoAdd});
  ids.insert(ids.end(), {kPropRowRememberPath, kPropFormula, kPropXmlPath, kPropRowClassRect,
                         kPropRowTimestampTgt, kPropFormRowSpecialUse});
  optionCodes.insert(
      optionCodes.end(),
      {PropBarOption(kFlagWord, 0x4), PropBarOption(kFlagWordMain, 0x4000000),
       PropBarOption(kFlagWordMain, 0x2000), PropBarOption(kFlagWord, 0x1),
       PropBarOption(kFlagWord, 0x8), PropBarOption(kFlagWordMain, kFlagIgnoreInXml)});
}

// ---- Commands ----

bool flInline::Qry_CmdEnabled(std::uint32_t commandId, std::wstring* text) const {
  switch (commandId) {
    case kCmdCreateGuid:
      // Creating and clearing are exact opposites, as are the two ignore commands below, so one of
      // each pair is enabled at a time.
      return Qry_StoredProperty(kPropFormItemGuid).empty();
    case kCmdClearGuid:
      return !Qry_StoredProperty(kPropFormItemGuid).empty();
    case kCmdIgnoreInXml:
      return Qry_Flag(kFlagWordMain, kFlagIgnoreInXml) == 0;
    case kCmdDontIgnoreInXml:
      return Qry_Flag(kFlagWordMain, kFlagIgnoreInXml) != 0;
    default:
      // Other commands go straight to kShape, past the classes in between.
      return kShape::Qry_CmdEnabled(commandId, text);
  }
}

int flInline::Ntfy_event(kEvent& event, kCmdMachine& machine) {
  const auto* command = dynamic_cast<const event_cmd*>(&event);
  if (command == nullptr) return 0;
  switch (static_cast<std::uint32_t>(command->commandId)) {
    case kCmdCreateGuid:
      // The state is tested again here, so the command is harmless even if sent while disabled: it
      // counts as handled, keeps the present GUID and does not mark the document.
      if (!Qry_StoredProperty(kPropFormItemGuid).empty()) return 1;
      SetProperty(kPropFormItemGuid, CreateGuidString());
      MarkModified(event);
      return 1;
    case kCmdClearGuid:
      if (Qry_StoredProperty(kPropFormItemGuid).empty()) return 1;
      SetProperty(kPropFormItemGuid, L"");
      MarkModified(event);
      return 1;
    case kCmdIgnoreInXml:
    case kCmdDontIgnoreInXml: {
      // Both commands share this branch and differ only in the value they want. If the flag
      // already has it, the next line returns before the repaint and the modified mark.
      const bool on = command->commandId == static_cast<int>(kCmdIgnoreInXml);
      if ((Qry_Flag(kFlagWordMain, kFlagIgnoreInXml) != 0) == on) return 1;
      SetFlag(kFlagWordMain, kFlagIgnoreInXml, on);
      // Without a context there is no repaint, but the flag is still changed and the document
      // marked.
      if (kEventContext* context = event.Qry_Context()) context->InvalidateExtentOf(*this, 0);
      MarkModified(event);
      return 1;
    }
    case kCmdProperties: {
      // The edit is passed on as a command, so this case changes no property itself and does not
      // call MarkModified.
      machine.AddCmd(std::make_unique<kCmdEditStyle>(
          machine.Qry_Drawing(), machine.Qry_Path(), L"Tag Properties",
          std::vector<unsigned>{kCmdEditShape::kPageLine, kCmdEditShape::kPageInterior,
                                kCmdEditShape::kPageText},
          std::wstring_view{}));
      return 1;
    }
    default:
      return 0;
  }
}

int flInline::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  const std::wstring word = fw::ToUpper(event.command);
  if (word == L"SETDIMENSION") {
    // Only the command word was upper-cased. The key must be one of these two spellings, and
    // another one ends with 0 without reaching the base class.
    if (event.key != L"_LENGTH_" && event.key != L"_length_") return 0;
    SDC* dc = event.Qry_Dc();
    const kDrawing* drawing = machine.Qry_Drawing();
    // The dc's scale is preferred, then the drawing's, then a default one, so the minimum below
    // can be worked out in any case.
    const kScale scale = dc != nullptr        ? dc->scale
                         : drawing != nullptr ? drawing->Qry_Scale()
                                              : kScale{};
    kEventContext* context = event.Qry_Context();
    // The area is invalidated twice: here with the old length, and again after the change so that
    // the new extent is repainted too.
    if (context != nullptr) context->InvalidateExtentOf(*this, 0);
    // The length has a floor of 100 logical units converted by the scale. If they come to 0.5, a
    // request for 0.2 or a negative number gives 0.5, and a request for 3 stays 3.
    SetLengthDirect(std::max<double>(event.number1, scale.LuToRealRounded(100)));
    // The symbol is brought up to date before the second invalidation, which should cover the tag
    // as it will now be drawn.
    RefreshSymbol();
    if (context != nullptr) context->InvalidateExtentOf(*this, 0);
    MarkModified(event);
    return 1;
  }
  return kNetSymbolElement::Exec_shapeAttrib(event, machine);
}
