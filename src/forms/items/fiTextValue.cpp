// The text box's value: typed text (live and committed), recalculation, print fields and linked
// copies, its check, its editor and the remembered value.
#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "document/DravelinDoc.h"
#include "forms/cmd/CmdRecalcFormRows.h"
#include "forms/editors/EntryEditorFactory.h"
#include "forms/formula/FtFormula.h"
#include "forms/items/fiText.h"
#include "foundation/FileContent.h"
#include "foundation/Log.h"
#include "model/cmd/ParentResources.h"
#include "foundation/TextRoutines.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/style/StyleText.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "settings/ResourcePath.h"

namespace {

// Covers the ways a text box's text changes and what has to follow each change. Typing is written
// straight to the text node until a final command records it with a snapshot of the former state;
// recalculation, loaded data and remembered values go through SetItemText. Boxes with a link show
// a value from elsewhere, which ResolvePrintField looks up and writes to the node. New text is
// mostly compared with the old first, so that an unchanged value sets nothing off. The cached
// lines and the line height mark belong to one text and are dropped when it changes.
constexpr std::int32_t kRequiredRule = 32;
constexpr std::int32_t kInvalidBlocksSave = 0x40;

// Empty text counts as blank; tabs and line breaks don't.
bool IsBlank(const std::wstring& text) {
  return text.find_first_not_of(L' ') == std::wstring::npos;
}

// Undoes the encoding of RememberValue's mode 0: Base64 to bytes, bytes to UTF-16 text. A missing
// entry and one that can't be decoded both give empty text.
std::wstring RememberedText(CKVSettings& settings, const std::wstring& section,
                            const std::wstring& key) {
  const std::optional<std::vector<std::uint8_t>> bytes =
      FileContent::DecodeBase64(settings.GetString(section, key, L""));
  return bytes ? fw::Utf16LeBytesToWide(std::string(bytes->begin(), bytes->end())) : std::wstring();
}

}  // namespace

int fiText::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  // The command name is compared without regard to case; all others are left to formItem.
  if (fw::ToUpper(event.command) != L"SETTEXT") return formItem::Exec_shapeAttrib(event, machine);
  kEventContext* context = event.Qry_Context();
  const SDC* dc = event.Qry_Dc();
  const bool entry = dc != nullptr && dc->formDisplay != 0;
  // In entry, every key but FINAL means typing still under way: the text is stored without a
  // command, so single keystrokes add no steps to the machine.
  if (entry && fw::ToUpper(event.key) != L"FINAL") {
    if (event.value != Qry_Text()) {
      EnsureFormText(machine.Qry_Drawing(), machine.Qry_Path()).SetText(event.value);
      Ntfy_changed();
      // Formulas and rules that read the item follow the typing.
      if (event.Qry_Resources() != nullptr) RefreshDependents(event.Qry_Resources());
    }
  } else {
    // This comes before the text is changed, so that the area of the present text is marked for
    // repainting.
    if (event.number1 == 1 && context != nullptr) {
      context->InvalidateLogicalRect(Qry_ExtentRect(context->dc, 0));
    }
    if (ksText* node = Style.Qry_Text()) {
      // Typing has already changed the node, so the text from before the edit, carried in text2,
      // is put back first. With "ab" in text2 and "abc" as the value, the snapshot holds "ab" and
      // the node ends up with "abc". Without this step the snapshot would hold the new text.
      const std::wstring previous = TrimBlanksEnd(event.text2);
      if (node->TheText != previous) node->SetText(previous);
      if (event.value != previous) {
        std::unique_ptr<GlobalBlock> snapshot = SerializeToMemory(*this);
        node->SetText(event.value);
        Ntfy_changed();
        machine.AddCmd(std::make_unique<kCmdMorphShape>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                        std::move(snapshot), std::wstring_view{},
                                                        kStrSetText));
        // Items that belong to rows also need the rows recalculated; that command is added after
        // the change it depends on.
        if ((StateFlags & kStateHelperRow) != 0 || !Qry_Property(kPropRowKey).empty()) {
          machine.AddCmd(
              std::make_unique<kCmdRecalcFormRows>(machine.Qry_Drawing(), machine.Qry_Path(), 1));
        }
      }
    }
    if (entry && event.Qry_Resources() != nullptr) RefreshDependents(event.Qry_Resources());
  }
  // The cached lines were broken for the old text.
  lines.clear();
  return 1;
}

void fiText::Ntfy_changed() {
  // With the mark cleared, the next FitOneLineHeight measures the box again.
  StateFlags &= ~kStateLineHeightChecked;
  formItem::Ntfy_changed();
}

void fiText::Qry_TextPropertyIds(std::vector<std::uint16_t>& ids) const {
  // A linked box shows a text from elsewhere, so its own isn't listed as a text property.
  if (Qry_Property(kPropLinkItem).empty()) ids.push_back(kPropShapeText);
  for (const std::uint16_t id : {kPropLabel, kPropFormat, kPropPromptText, kPropToolTip}) {
    ids.push_back(id);
  }
}

// Empty on purpose of the override: a text box writes no size text to the stream.
void fiText::WriteSizeText(std::wostream& /*out*/, const kScale* /*scale*/, int /*options*/) const {
}

LRect fiText::Qry_ExtentRect(SDC* dc, int flag) const { return Qry_RiraRect(dc, flag); }

void fiText::LoadDataFromXml(fw::XmlDocument& xml, kParentResources* /*resources*/) {
  const std::wstring text = xml.GetData();
  if (text != Qry_Text()) SetItemText(text);
}

std::unique_ptr<feItem> fiText::CreateEntryControl(kShape& page, kParentResources* /*resources*/) {
  const std::wstring name = Qry_Property(kPropName);
  // These boxes show values that aren't typed, so they get no editor and the caller receives null.
  if (!Qry_Property(kPropLinkItem).empty() || fw::EqualsNoCase(name, L"PrintPageNumber") ||
      fw::EqualsNoCase(name, L"PrintCustomerName")) {
    return nullptr;
  }
  std::unique_ptr<feItem> editor = MakeEntryEditor(
      kEntryEditorFactory::Kind::kText, Qry_BoundRect(), name,
      static_cast<std::uint32_t>(page.Qry_Id()), static_cast<std::uint32_t>(Qry_Id()));
  if (auto* text = dynamic_cast<feText*>(editor.get())) {
    // The node's alignment counts only if its include bit is set; otherwise the editor aligns
    // left.
    const ksText* node = Style.Qry_Text();
    const int align = node != nullptr && (node->IncludeBits & ksText::kIncludeAlignHorz) != 0
                          ? node->AlignHorz
                          : ksText::kAlignLeft;
    // The editor is given centre, right or left; any other alignment becomes left.
    text->alignment =
        align == ksText::kAlignCentre || align == ksText::kAlignRight ? align : ksText::kAlignLeft;
    text->multiline = (ItemFlags() & kTextMultiline) != 0;
    text->maxChars = Qry_PropertyInt(kPropMaxChars);
    text->textCase = Qry_PropertyInt(kPropTextCase);
    text->textAllowed = Qry_PropertyInt(kPropTextAllowed);
  }
  return editor;
}

// Returns 1 when the value is acceptable, and 0 with the tooltip text as the message when it
// isn't.
int fiText::Qry_ValidationIssue(kLayer& layer, std::wstring& message) {
  message.clear();
  const std::int32_t rule = Qry_PropertyInt(kPropValidationRule);
  // A read-only box passes unless its rule holds the 0x40 bit.
  if ((ItemFlags() & kReadOnly) != 0 && (rule & kInvalidBlocksSave) == 0) return 1;
  if (!Qry_Property(kPropLinkItem).empty()) return 1;
  kParentResources values;
  values.layer = &layer;
  // Rules from 32 upwards ask for a value. A rule of 64 does so too, as 64 is above 32, and it
  // also holds for read-only boxes.
  if (IsBlank(GetDisplayText(&values)) && rule >= kRequiredRule) {
    message = GetToolTipText();
    return 0;
  }
  return 1;
}

// Writes to the node directly, without SetItemText or Ntfy_changed, and only if the text differs.
// A box without a text node is left as it is.
void fiText::ShowPrintFieldText(const std::wstring& text) {
  if (ksText* node = Style.Qry_Text(); node != nullptr && node->TheText != text) {
    node->SetText(text);
  }
}

// Tries the sources in a fixed order: the intermediary, then the reserved link names, and last the
// link as the name of an item on another page.
void fiText::ResolvePrintField(SDC& dc, kParentResources* resources) {
  const std::wstring link = Qry_Property(kPropLinkItem);
  if (link.empty() || Style.Qry_Text() == nullptr) return;
  kDrawing* page = resources != nullptr ? resources->drawing : nullptr;
  // An intermediary settles the matter even if the page or document is missing; the text then
  // stays as it was.
  if (!fw::Trim(Qry_Property(kPropLinkIntermed)).empty()) {
    if (page != nullptr && resources->document != nullptr) {
      ShowPrintFieldText(
          Qry_IntermediaryValueText(*page, CDravelinDoc::From(resources->document)->Attachments()));
    }
    return;
  }
  if (fw::EqualsNoCase(link, L"PrintPageNumber") ||
      fw::EqualsNoCase(link, L"ContinuedFromPageNumber")) {
    const std::wstring format = Qry_Property(kPropFormat);
    int offset = 0;
    if (fw::EqualsNoCase(link, L"ContinuedFromPageNumber")) {
      // During entry the continued-from field is kept blank.
      if (dc.formDisplay != 0) {
        ShowPrintFieldText(L"");
        return;
      }
      // A format without # has no place for a number and is shown word for word: "continued"
      // appears as it is, while "Page #" goes on to the page number.
      if (!format.empty() && format.find(L'#') == std::wstring::npos) {
        ShowPrintFieldText(format);
        return;
      }
      // The offset asks for the number one before that of this page.
      offset = -1;
    }
    kWrkBk* book = resources != nullptr ? resources->workbook : nullptr;
    if (book != nullptr && page != nullptr) {
      ShowPrintFieldText(book->Qry_PageNumberText(page->Qry_Id(), format, offset));
    }
    return;
  }
  if (fw::EqualsNoCase(link, L"PrintCustomerName")) {
    if (const kGlobals* globals = kGlobalOptions::Current()) {
      ShowPrintFieldText(globals->GetCreatedUsingText());
    }
    return;
  }
  if (fw::EqualsNoCase(link, L"PrintRowNumber")) {
    if (kLayer* layer = page != nullptr ? page->FindLayerByName(L"Form Entry") : nullptr) {
      ShowPrintFieldText(Qry_RowNumberText(*this, *layer));
    }
    return;
  }
  if (fw::EqualsNoCase(link, L"PrintDravelinName")) {
    CDravelinDoc* document =
        resources != nullptr ? CDravelinDoc::From(resources->document) : nullptr;
    // Only case documents have a name to show; one without a usable path gives an empty text.
    if (document != nullptr && document->GetPropertyInt(kPropDocType) == kDocTypeCase) {
      kResourcePath path;
      const std::wstring& pathName = document->GetPathName();
      ShowPrintFieldText(!pathName.empty() && path.SetPath(pathName) ? path.title : L"");
    }
    return;
  }
  if (fw::EqualsNoCase(link, L"PrintRowClassification")) {
    ShowPrintFieldText(Qry_Property(kPropClassification));
    return;
  }
  // A linked copy of an item on the page LinkScene names.
  kDrawing* source = FindSceneByNameNear(Qry_Property(kPropLinkScene), resources);
  if (source == nullptr) {
    ShowPrintFieldText(L"");
    return;
  }
  kLayer* layer = source->FindLayerByName(L"Form Entry");
  formItem* found = nullptr;
  // The id found last time is tried first, with -1 meaning none. If it no longer leads to a form
  // item, the search goes by name, and the id is renewed below.
  if (linkCacheId != -1) found = AsFormItem(source->FindFormEntryItemById(linkCacheId));
  if (found == nullptr) {
    found = AsFormItem(source->FindFormEntryItemByName(link, resources, false));
  }
  if (found != nullptr && layer != nullptr) {
    // The source's text is worked out against its own page and layer, not those of this box.
    kParentResources values;
    values.document = resources != nullptr ? resources->document : nullptr;
    values.workbook = resources != nullptr ? resources->workbook : nullptr;
    values.drawing = source;
    values.layer = layer;
    ShowPrintFieldText(found->GetDisplayText(&values));
    linkCacheId = found->Qry_Id();
  }
}

void fiText::Recalc(kParentResources* resources) {
  ftFormula* formula = CompiledFormula();
  const std::wstring link = Qry_Property(kPropLinkItem);
  // Without a formula or a link the text is the user's own and stays.
  if (formula == nullptr && link.empty()) return;
  std::wstring value = Qry_ValueText(resources, L"");
  // A formula with a modifier sends its result to a target; the box's own text then stays, except
  // for the row number link, which is still shown here.
  if (formula != nullptr && !formula->modifier.empty()) {
    ApplyTargetValue(resources, value, formula->modifier);
  }
  if (link == L"PrintRowNumber" && resources != nullptr && resources->drawing != nullptr) {
    if (kLayer* layer = resources->drawing->FindLayerByName(L"Form Entry")) {
      value = Qry_RowNumberText(*this, *layer);
    }
  } else if (formula == nullptr || !formula->modifier.empty()) {
    return;
  }
  // Stopping here means that dependents are refreshed only after a real change.
  if (value == Qry_Text()) return;
  // A value to show needs a text node: made from the text style in effect, as typing would.
  if (Style.Qry_Text() == nullptr && resources != nullptr && resources->drawing != nullptr) {
    ShapeIdPath path;
    if (kLayer* layer = resources->drawing->FindLayerByName(L"Form Entry")) {
      path = {layer->Qry_Id(), Qry_Id()};
    }
    // Without a "Form Entry" layer the path is passed on empty.
    EnsureFormText(resources->drawing, path);
  }
  SetItemText(value);
  if (resources != nullptr) resources->InvalidateShape(*this);
  RefreshDependents(resources);
}

// Mode 0 stores the text, 1 brings it back and 2 forgets it; other modes do nothing, and neither
// does a call without settings.
void fiText::RememberValue(int mode, const std::wstring& section, const std::wstring& key,
                           kBroadcastResources* /*resources*/) {
  CKVSettings* settings = CKVSettings::Instance();
  if (settings == nullptr) return;
  switch (mode) {
    case 0: {
      // Base64 over the UTF-16 bytes lets line breaks and any character pass through a plain
      // settings string.
      const std::string units = fw::WideToUtf16LeBytes(Qry_Text());
      std::wstring encoded = FileContent::EncodeBase64(
          std::span(reinterpret_cast<const std::uint8_t*>(units.data()), units.size()));
      // Line breaks from the encoder are taken out to keep the entry on one line.
      std::erase(encoded, L'\r');
      std::erase(encoded, L'\n');
      static_cast<void>(settings->WriteString(section, key, encoded));
      break;
    }
    case 1: {
      const std::wstring stored = RememberedText(*settings, section, key);
      ksText* node = Style.Qry_Text();
      // An empty entry never overwrites what the box holds.
      if (!stored.empty() && node != nullptr && node->TheText != stored) SetItemText(stored);
      break;
    }
    case 2: {
      const std::wstring stored = RememberedText(*settings, section, key);
      // The box is cleared only if it still shows the remembered text, so anything entered since
      // is kept. The entry is emptied in either case.
      if (stored == Qry_Text() && Style.Qry_Text() != nullptr) SetItemText(L"");
      static_cast<void>(settings->WriteString(section, key, L""));
      break;
    }
    default:
      break;
  }
}

void fiText::SetClassification(kParentResources* resources, const std::wstring& code,
                               const std::wstring& text, std::int32_t colour) {
  formItem::SetClassification(resources, code, text, colour);
  // Only a box linked to the row classification shows the text and its colour.
  if (Qry_Property(kPropLinkItem) != L"PrintRowClassification") return;
  if (ksText* node = Style.Qry_Text()) {
    node->SetText(text);
    // Having no class colour means black.
    node->SetTextColor(viColor(colour == kNoClassColour ? viColor::kBlack : colour, 0));
    Ntfy_changed();
  }
}
