// The workbook's icon drawings and its diagrams' evidence links.
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <filesystem>
#include <string>

#include "fw/core/Folders.h"
#include "fw/core/PosixPath.h"
#include "fw/core/CNumber.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/IconLayer.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/scale/Scale.h"
#include "model/style/StyleText.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"

namespace {

// Builds a drawing of icons, either from the pictures of a folder or from the workbook's own
// scenes, and gathers the evidence links of the workbook's diagrams. BuildIconsDrawing is the way
// in and hands over to NewIconsDrawing when the workbook's name is "Pictures". Both start from the
// same shell, add one icon layer that points back to this workbook, and fill it through the
// pointer AddLayer returns, because the drawing owns the layer from then on.
constexpr std::uint16_t kPropSymbolId = 57;
constexpr std::uint16_t kPropToolMsg = 11;
constexpr std::uint16_t kPropSymbSetPath = 7;
constexpr wchar_t kIconsName[] = L"*Icons*";
constexpr wchar_t kIconLayerName[] = L"IconLayer1";

std::unique_ptr<kDrawing> NewIconsDrawingShell(const ksText& textStyle) {
  auto drawing = std::make_unique<kDrawing>(kIconsName, kScale(1, 1, 1.0, 1));
  drawing->GetStyle().AddTextCopy(textStyle);
  return drawing;
}

// "\n" (backslash, n) and "~" become line breaks.
std::wstring WithBreaks(std::wstring text) {
  // One pass over the text, so inserted breaks are not looked at again: "A~B\nC" with a typed
  // backslash and n gives three lines. A backslash at the very end is copied as it is.
  std::wstring out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'~') {
      out += L"\r\n";
    } else if (text[i] == L'\\' && i + 1 < text.size() && text[i + 1] == L'n') {
      out += L"\r\n";
      // Skips the n, which belongs to the pair just replaced.
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::wstring Localised(const wchar_t* section, const std::wstring& key,
                       const std::wstring& fallback) {
  // Without current options there is no text table to ask, and the fallback is used directly.
  const kGlobals* globals = kGlobalOptions::Current();
  return globals != nullptr ? globals->GetRazString(section, key, fallback) : fallback;
}

// An absolute folder from the environment variable, else the home folder's subfolder when it
// exists; empty otherwise.
std::filesystem::path UserFolder(const char* variable, const char* subfolder) {
  // With an error code is_directory reports a failure as false instead of throwing, so an
  // unreadable path counts as no folder.
  std::error_code ec;
  if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') {
    const std::filesystem::path folder(value);
    // A relative path or one that is no folder is passed over, and the home subfolder is tried
    // next.
    if (folder.is_absolute() && std::filesystem::is_directory(folder, ec)) return folder;
  }
  const std::filesystem::path home = fw::Folders::HomeFolder() / subfolder;
  return std::filesystem::is_directory(home, ec) ? home : std::filesystem::path();
}

// Tries the pictures variable, the home pictures folder, then the same pair for documents. The
// fixed last resort is returned without a test that it exists.
std::wstring PicturesFolder() {
  std::filesystem::path folder = UserFolder("XDG_PICTURES_DIR", "Pictures");
  if (folder.empty()) folder = UserFolder("XDG_DOCUMENTS_DIR", "Documents");
  return folder.empty() ? std::wstring(L"c:\\images") : fw::FromPosixPath(folder);
}

}  // namespace

std::unique_ptr<kDrawing> kWrkBk::NewIconsDrawing(const std::wstring& folder, std::int32_t width,
                                                  std::int32_t height, const ksText& textStyle) {
  std::unique_ptr<kDrawing> drawing = NewIconsDrawingShell(textStyle);
  auto layer = std::make_unique<kIconLayerEx>(kIconLayerName);
  layer->SetWorkbook(this);
  // Adds the flag to those the layer already has, so its other flags stay set.
  layer->SetLayerFlags(layer->GetLayerFlags() | kIconLayer::kFlagLinkEvidence);
  // The local pointer is empty after the move; the layer has to be reached through the returned
  // one.
  auto* icons = static_cast<kIconLayerEx*>(drawing->AddLayer(std::move(layer)));
  kIconLayerEx::LoadFolderIcons(*icons, folder, width, height, textStyle);
  return drawing;
}

std::unique_ptr<kDrawing> kWrkBk::BuildIconsDrawing(std::int32_t width, std::int32_t height,
                                                    const ksText& textStyle) {
  if (GetName() == L"Pictures") return NewIconsDrawing(PicturesFolder(), width, height, textStyle);
  std::unique_ptr<kDrawing> drawing = NewIconsDrawingShell(textStyle);
  auto layer = std::make_unique<kIconLayerEx>(kIconLayerName);
  layer->SetWorkbook(this);
  layer->GetStyle().SetLineColorRgb(-1, 0);
  layer->GetStyle().SetNoFill();
  kLayer* icons = drawing->AddLayer(std::move(layer));
  for (const auto& member : Scenes().Members()) {
    auto* scene = dynamic_cast<kDrawing*>(member.get());
    if (scene == nullptr) continue;
    const kShape* attached = scene->Qry_AttachedShape();
    // Stays empty without an attached shape, which switches off both symbol lookups below.
    const std::wstring symbolId = attached != nullptr ? attached->Qry_Property(kPropSymbolId) : L"";
    std::wstring caption;
    // The scene name is the fallback here, so without current options a named scene with a symbol
    // id shows its name and not its description.
    if (!symbolId.empty()) caption = Localised(L"SymbolName", symbolId, scene->GetName());
    if (caption.empty()) caption = scene->Qry_Property(kPropDescription);
    if (caption.empty()) caption = scene->GetName();
    std::unique_ptr<kShape> icon = scene->MakeIcon(WithBreaks(caption), width, height, &textStyle);
    if (!icon) continue;
    icon->SetProperty(kPropSymbSetPath, scene->Qry_Property(kPropSymbSetPath));
    std::wstring tip = icon->Qry_Property(kPropToolMsg);
    if (!tip.empty()) {
      // A tip that starts with a digit is a key into the common tips, padded to four places: "7"
      // looks up "0007". Other tip text is dropped here so that the symbol's own tip can take its
      // place.
      if (std::iswdigit(tip.front()) != 0) {
        wchar_t key[16];
        std::swprintf(key, 16, L"%04d", fw::LeadingIntSaturated(tip));
        tip = WithBreaks(Localised(L"SymbolTipCommon", key, L""));
      } else {
        tip.clear();
      }
    }
    if (tip.empty() && !symbolId.empty()) tip = WithBreaks(Localised(L"SymbolTip", symbolId, L""));
    // Written only when a lookup gave a text; otherwise the icon keeps the property it came with.
    if (!tip.empty()) icon->SetProperty(kPropToolMsg, tip);
    icons->AddShape(std::move(icon), 0);
  }
  return drawing;
}

// Appends to links without clearing it, passing the drawing's id to the layer so that the links
// can be tied to their scene.
void kWrkBk::ForEachDiagramLayer(std::vector<std::unique_ptr<kEvidLink>>& links) {
  for (const auto& member : Scenes().Members()) {
    auto* drawing = dynamic_cast<kDrawing*>(member.get());
    if (drawing == nullptr) continue;
    const int kind = drawing->Qry_SceneKind();
    // Scene kinds 2 to 5 take part, both ends included.
    if (kind < 2 || kind > 5) continue;
    for (const auto& shape : drawing->Layers().Members()) {
      if (const kLayer* layer = shape->Qry_AsLayer()) {
        layer->CollectEvidenceLinks(drawing->Qry_Id(), links);
      }
    }
  }
}
