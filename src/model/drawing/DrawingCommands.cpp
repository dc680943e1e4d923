// The typed drawing commands: layer housekeeping, row duplication, scale and icon words.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fw/core/CNumber.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/EventContext.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/StreetLayerHooks.h"
#include "model/geom/Rect.h"
#include "resources/StringIds.h"
#include "settings/KVSettings.h"
#include "settings/SecretSettings.h"

namespace {

// The message boxes of the typed commands carry the stop icon.
constexpr unsigned kStopIcon = 0x10;
// DuplicateRows renumbers these three text properties in each copy; other properties come over
// from the clone as they are.
constexpr std::uint16_t kPropName = 17;
constexpr std::uint16_t kPropLabel = 18;
constexpr std::uint16_t kPropLinkIntermed = 93;
// The same three stars for each secret, so the length of the value does not show either.
constexpr std::wstring_view kSecretShown = L"***";

// The size test comes first, so a text shorter than the word never matches. A text equal to the
// word does match and leaves an empty rest, as with a bare "dup=".
bool StartsWithNoCase(std::wstring_view text, std::wstring_view word) {
  return text.size() >= word.size() && fw::EqualsNoCase(text.substr(0, word.size()), word);
}

void ShowText(const std::wstring& text) {
  EditorServices::Get().DisplayMessageText(text, kStopIcon);
}

// The string with its "%1" replaced by the argument.
void ShowWithArgument(unsigned id, const std::wstring& argument) {
  std::wstring text = fw::StringTable::Load(id);
  // Only the first "%1" is replaced, and a string without one is shown without the argument. The
  // argument is not scanned again, so a layer name that itself holds "%1" stays as typed.
  if (const std::size_t at = text.find(L"%1"); at != std::wstring::npos) {
    text.replace(at, 2, argument);
  }
  ShowText(text);
}

void MarkModified(kEventContext* context) {
  EditorServices::Get().MarkModified(context != nullptr ? context->document : nullptr);
}

// Copies k = 1..count of the shapes within the selected shape, each k row heights lower, in
// every layer; a name, label or link ending in "1" ends in k + 1 in copy k.
void DuplicateRows(kDrawing& drawing, int count) {
  // A zero or negative count ends here with no message, like a missing selection below.
  if (count <= 0) return;
  std::vector<std::uint32_t> ids;
  if (!drawing.Qry_CollectIds(ids) || ids.empty()) return;
  // The selection's ids run from the layer down, so walking the path from 0 to its full size ends
  // at the selected shape.
  const ShapeIdPath path(ids.begin(), ids.end());
  const kShape* row = drawing.Qry_ShapeByIdPath(path, 0, static_cast<int>(path.size()));
  if (row == nullptr || row == &drawing) return;
  const LRect bound = row->Qry_BoundRect();
  // The y axis points up, so top minus bottom is the height and copies move by a negative offset.
  // With top 500 and bottom 200 the height is 300, and copy 2 moves by -600. Widening top first
  // makes the subtraction and the later product 64-bit.
  const std::int64_t height = std::int64_t{bound.top} - bound.bottom;
  for (const auto& member : drawing.Layers().Members()) {
    kLayer* layer = member->Qry_AsLayer();
    if (layer == nullptr) continue;
    double tolerance = 0.0;
    std::vector<kShape*> within;
    // The list is filled before a copy is added to this layer, so copies are not copied again.
    layer->Qry_ShapesWithin(*row, tolerance, within);
    for (const kShape* shape : within) {
      for (int k = 1; k <= count; ++k) {
        // Each copy is cloned from the original, not from the previous copy, so the final "1" is
        // still there to be replaced. A shape that gives no clone is skipped and the rest go on.
        std::unique_ptr<kShape> copy = shape->Clone(nullptr);
        if (!copy) continue;
        copy->Offset(0, static_cast<std::int32_t>(-height * k));
        for (const std::uint16_t id : {kPropName, kPropLabel, kPropLinkIntermed}) {
          const std::wstring text = copy->Qry_Property(id);
          if (text.empty() || text.back() != L'1') continue;
          // Only the last character is replaced: "Door1" becomes "Door2" for k = 1 and "Door10"
          // for k = 9, while "R11" becomes "R12" for k = 1.
          copy->SetProperty(id, text.substr(0, text.size() - 1) + std::to_wstring(k + 1));
        }
        layer->AddShape(std::move(copy), 0);
      }
    }
  }
}

// A new first layer: the street layer for "Streets", else a plain one; the drawing's style.
void InsertLayer(kDrawing& drawing, const std::wstring& name) {
  std::unique_ptr<kLayer> layer;
  // The name must match exactly, case included. The hook may give no layer, and the plain one
  // below then takes its place.
  if (name == L"Streets") layer = StreetLayerHooks::NewLayer(name, drawing.Qry_Scale());
  if (!layer) layer = std::make_unique<kLayer>(name);
  // The style is set before the move, which leaves the local pointer empty.
  layer->InheritStyle(&drawing.GetStyle());
  drawing.Layers().AddHead(std::move(layer));
}

// One "key=value" line per cached setting; a key of the user's secrets file shows "***".
void ShowSettings() {
  CKVSettings* settings = CKVSettings::Instance();
  if (settings == nullptr) return;
  // The loop runs over a copy of the cache rather than the live one.
  const std::shared_ptr<CKVSettings::CacheMap> cache = settings->CopyCache();
  if (!cache) return;
  std::wstring text;
  for (const auto& [key, value] : *cache) {
    // The cache keys are "section" U+0001 "key".
    const std::size_t split = key.find(L'\x0001');
    // Without a separator, split is npos and substr takes the whole key as the section. A section
    // "Print", name "Dpi" and value "300" give "Print\Dpi=300"; a bare key "Print" gives
    // "Print=300".
    const std::wstring_view section = std::wstring_view(key).substr(0, split);
    const std::wstring_view name = split == std::wstring::npos
                                       ? std::wstring_view{}
                                       : std::wstring_view(key).substr(split + 1);
    text += section;
    if (split != std::wstring::npos) text += L"\\" + std::wstring(name);
    text += L"=";
    text += SecretSettings::Holds(section, name) ? std::wstring(kSecretShown) : value;
    text += L"\r\n";
  }
  ShowText(text);
}

}  // namespace

// The result tells whether the word was recognised, not whether it changed something: "dup=0" and
// a failed "dellayer:" both give true. On false, Exec_EditorCommand hands the same text to
// ExecDrawingCommand.
bool kDrawing::Exec_DrawingCommand(kDrawing& drawing, kEventContext* context,
                                   const std::wstring& text) {
  const std::wstring_view typed = fw::TrimmedView(text);
  if (StartsWithNoCase(typed, L"dup=")) {
    // 4 is the length of "dup=", just as 9 below is the length of each of the three layer words;
    // they must change together with their words. "DUP=3" makes three copies.
    DuplicateRows(drawing, fw::LeadingIntWrapping(typed.substr(4)));
  } else if (StartsWithNoCase(typed, L"addlayer:")) {
    const std::wstring name = fw::Trim(typed.substr(9));
    drawing.AddLayer(name);
    ShowWithArgument(static_cast<unsigned>(ids::strings::kLayerAddedReopen), name);
  } else if (StartsWithNoCase(typed, L"inslayer:")) {
    const std::wstring name = fw::Trim(typed.substr(9));
    InsertLayer(drawing, name);
    ShowWithArgument(static_cast<unsigned>(ids::strings::kLayerAddedReopen), name);
  } else if (StartsWithNoCase(typed, L"dellayer:")) {
    const std::wstring name = fw::Trim(typed.substr(9));
    if (drawing.DeleteLayer(name) != 0)
      ShowWithArgument(static_cast<unsigned>(ids::strings::kLayerDeletedReopen), name);
  } else if (fw::EqualsNoCase(typed, L"cvtScale")) {
    // The whole typed text has to match, so the word takes no argument and sets this one scale
    // whatever the present one is.
    drawing.SetScale(kScale(kScale::kPaperInch, kScale::kRealFoot, 1.0, 1000));
    EditorServices::Get().DisplayMessageId(
        static_cast<unsigned>(ids::strings::kScaleConvertedReopen), kStopIcon);
  } else if (fw::EqualsNoCase(typed, L"?Scale")) {
    ShowText(drawing.Qry_Scale().Qry_Description());
  } else if (fw::EqualsNoCase(typed, L"?Settings")) {
    ShowSettings();
  } else if (fw::EqualsNoCase(typed, L"iconmake")) {
    if (drawing.Exec_IconMake() != 0) {
      EditorServices::Get().DisplayMessageId(static_cast<unsigned>(ids::strings::kIconCreated),
                                             kStopIcon);
      MarkModified(context);
    }
  } else if (fw::EqualsNoCase(typed, L"iconcopy")) {
    // Copying leaves the drawing as it is, so unlike making or pasting an icon it does not mark
    // the document modified.
    drawing.CopyIconToClipboard();
    EditorServices::Get().DisplayMessageId(static_cast<unsigned>(ids::strings::kIconCopied),
                                           kStopIcon);
  } else if (fw::EqualsNoCase(typed, L"iconpaste")) {
    drawing.PasteIcon();
    EditorServices::Get().DisplayMessageId(static_cast<unsigned>(ids::strings::kIconPasted),
                                           kStopIcon);
    MarkModified(context);
  } else {
    // Empty input ends here too, since it matches none of the words.
    return false;
  }
  return true;
}
