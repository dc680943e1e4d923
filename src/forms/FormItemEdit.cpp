// Keys typed on an item in the drawing editor rename it; the attribute commands that every item
// takes: "SETCUSTOMTEXT" (name, label or XML path, undoable) and "FORMROW" (a deferred row
// recalculation); the text node an item writes its value into.
#include <memory>
#include <string>

#include "forms/FormItem.h"
#include "forms/cmd/CmdRecalcFormRows.h"
#include "foundation/TextRoutines.h"
#include "fw/core/LogFont.h"
#include "fw/core/Text.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/style/Style.h"
#include "model/style/StyleText.h"

namespace {

// The font of a new text node when the style in effect sets none.
constexpr std::int32_t kNewTextHeight = -240;
// A limit, not a required length: a shorter default face name is kept whole by the substr call in
// FormItemFont.
constexpr std::size_t kFormFaceChars = 5;

constexpr int kBackspace = 8;

// An event without a device context counts as not being form entry, so its characters are treated
// as edits of the name.
bool IsEntryContext(const kEvent& event) {
  const SDC* dc = event.Qry_Dc();
  return dc != nullptr && dc->formDisplay != 0;
}

}  // namespace

// Outside form entry, typing "A" on an item named "Tax" renames it to "TaxA", and a backspace
// makes it "Ta"; on an empty name a backspace removes nothing. The new name goes through
// Exec_shapeAttrib instead of being set directly, so each keystroke gets that method's repaint and
// undo command.
int formItem::Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) {
  if (IsEntryContext(event) || event.kind != event_keyboard::kCharacter) {
    return kShape::Ntfy_keyboard(event, machine);
  }
  std::wstring name = Qry_Property(kPropName);
  if (event.keyCode == kBackspace) {
    if (!name.empty()) name.pop_back();
  } else {
    name.push_back(static_cast<wchar_t>(event.keyCode));
  }
  event_shapeAttrib rename(event.Qry_Context(), L"SETCUSTOMTEXT", L"", name, L"", 0, 0, nullptr);
  return Exec_shapeAttrib(rename, machine);
}

// Command words match in any letter case. A word handled here returns 1 even when nothing changed;
// other words go on to the base class.
int formItem::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  const std::wstring word = fw::ToUpper(event.command);
  if (word == L"SETCUSTOMTEXT") {
    if (kEventContext* context = event.Qry_Context()) {
      context->InvalidateLogicalRect(Qry_ExtentRect(context->dc, 0));
    }
    static constexpr std::uint16_t kTargets[] = {kPropName, kPropLabel, kPropXmlPath};
    // Only 0, 1 and 2 are valid indexes into kTargets. An equal value is skipped too, so no undo
    // step is recorded for a change that changes nothing.
    if (Qry_IdentString(event.number1) != event.value && event.number1 >= 0 && event.number1 <= 2) {
      // The snapshot has to be taken before SetProperty, because the command needs the state to
      // which an undo returns. Ownership of it then moves to the command.
      std::unique_ptr<GlobalBlock> snapshot = SerializeToMemory(*this);
      SetProperty(kTargets[event.number1], event.value);
      machine.AddCmd(std::make_unique<kCmdMorphShape>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                      std::move(snapshot), std::wstring_view{},
                                                      kStrSetText));
    }
    return 1;
  }
  if (word == L"FORMROW") {
    machine.AddCmd(std::make_unique<kCmdRecalcFormRows>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                        event.number1));
    return 1;
  }
  return kCfWrap::Exec_shapeAttrib(event, machine);
}

// An existing node is returned unchanged. Otherwise font, horizontal and vertical alignment are
// settled one by one: if the effective style sets only the font, the new node takes that font but
// is centred and set in the middle. A null drawing leaves all three at their defaults.
ksText& formItem::EnsureFormText(kDrawing* drawing, const ShapeIdPath& path) {
  if (ksText* node = Style.Qry_Text()) return *node;
  ksText effective;
  const bool found = drawing != nullptr && drawing->Qry_EffectiveTextStyle(path, effective);
  fw::LogFont font;
  if (found && (effective.IncludeBits & ksText::kIncludeFont) != 0) {
    font = effective.Font;
  } else {
    font = FormItemFont(kNewTextHeight);
  }
  const int horz = found && (effective.IncludeBits & ksText::kIncludeAlignHorz) != 0
                       ? effective.AlignHorz
                       : ksText::kAlignCentre;
  const int vert = found && (effective.IncludeBits & ksText::kIncludeAlignVert) != 0
                       ? effective.AlignVert
                       : ksText::kAlignMiddle;
  return *Style.GetOrAddText(font, horz, vert);
}

// The "Form Entry" layer's style is the base for the reset; a default style stands in when there
// is no page or no such layer.
void formItem::ResetFill(kDrawing* page) {
  const kLayer* layer = page != nullptr ? page->FindLayerByName(L"Form Entry") : nullptr;
  if (layer != nullptr) {
    Style.ClearFill(layer->GetStyle());
  } else {
    Style.ClearFill(kStyle());
  }
}

// Only the face name comes from the default font, cut to kFormFaceChars; height is the caller's,
// and the remaining fields keep what LogFont starts with.
fw::LogFont FormItemFont(std::int32_t height) {
  fw::LogFont shapes;
  InitDefaultLogFont(shapes);
  const std::wstring face(shapes.faceName);
  fw::LogFont font;
  font.height = height;
  font.charSet = 1;
  SetLogFontFaceName(font, face.substr(0, kFormFaceChars));
  return font;
}
