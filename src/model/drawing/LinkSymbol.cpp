// An attachment's icon: a link symbol made from the link-symbol library's drawing for the icon
// kind and the receiving drawing's kind.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/FileUtil.h"
#include "fw/core/LogFont.h"
#include "fw/core/ProgramSubfolders.h"
#include "model/DocumentHooks.h"
#include "model/SymbolHooks.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/geom/LRect.h"
#include "model/style/BaseStyle.h"
#include "model/style/Style.h"
#include "model/style/StyleText.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"
#include "settings/SettingKeysDrawing.h"

namespace {

// In the System folder of the shared data folder (named as the program's own folders are: file
// names are case-sensitive here).
constexpr wchar_t kLibraryName[] = L"links.tvps";
constexpr std::uint16_t kPropFile = 8;
constexpr std::uint8_t kAlignCentre = 1;

// The drawing kind's suffix and whether the icon is sized to the drawing's content.
struct KindRule {
  const wchar_t* suffix;
  bool sized;
};

KindRule RuleOf(int kind) {
  switch (kind) {
    case 2:
      return {L"_P", false};
    case 4:
      return {L"_C", true};
    case 5:
      return {L"_P", true};
    default:
      return {L"", false};
  }
}

bool HasExtent(const LRect& rect) { return rect.right > rect.left || rect.top > rect.bottom; }

// The first layer's members without the link symbols, else the drawing's own bounding rect.
LRect ContentExtent(kDrawing& drawing) {
  LRect extent;
  kShapeColl& layers = drawing.Layers();
  if (layers.GetCount() > 0) {
    if (const auto* first = dynamic_cast<const kLayer*>(layers.Members().front().get())) {
      for (const auto& member : first->Manager().Members()) {
        if (member->IsKindOf("kLinkSymb")) continue;
        const LRect rect = member->Qry_BoundRect();
        if (!HasExtent(extent)) {
          extent = rect;
        } else {
          UniteRects(extent, rect);
        }
      }
    }
  }
  if (!HasExtent(extent)) extent = drawing.Qry_BoundRect();
  return extent;
}

void SizeToContent(kDrawing& icon, kDrawing& drawing) {
  const LRect extent = ContentExtent(drawing);
  const int divisor = setting::kCameraIconSizingDivisor.Get();
  const LRect bounds = icon.Qry_BoundRect();
  const std::int64_t width = static_cast<std::int64_t>(bounds.right) - bounds.left;
  if (width <= 0 || divisor <= 0 || !HasExtent(extent)) return;
  const std::int64_t larger = std::max(static_cast<std::int64_t>(extent.right) - extent.left,
                                       static_cast<std::int64_t>(extent.top) - extent.bottom);
  icon.Scale(static_cast<double>(larger / divisor) / static_cast<double>(width));
}

// The label font and alignments of the text style in effect at the layer.
void AddTextNode(kShape& link, kDrawing& drawing, std::int32_t layerId) {
  ksText effective;
  drawing.Qry_EffectiveTextStyle(ShapeIdPath{layerId}, effective);
  fw::LogFont font;
  InitDefaultLogFont(font);
  if ((effective.IncludeBits & ksText::kIncludeFont) != 0) font = effective.Font;
  const int horz =
      (effective.IncludeBits & ksText::kIncludeAlignHorz) != 0 ? effective.AlignHorz : kAlignCentre;
  const int vert =
      (effective.IncludeBits & ksText::kIncludeAlignVert) != 0 ? effective.AlignVert : kAlignCentre;
  link.GetStyle().GetOrAddText(font, horz, vert);
}

}  // namespace

std::unique_ptr<kShape> kLayer::MakeLinkSymbol(kDrawing& drawing, const std::wstring& iconKind,
                                               const std::wstring& attachment) const {
  const kGlobals* globals = kGlobals::Current();
  // The shared data folder's copy, else the one the program ships in its System folder.
  std::wstring path =
      fw::ProgramSubfolders::Join(globals != nullptr ? globals->sharedDataFolder : L"",
                                  fw::ProgramSubfolders::kSystem) +
      L"\\" + kLibraryName;
  if (globals != nullptr && !FileUtil::FileExists(path) && !globals->systemFolder.empty()) {
    path = globals->systemFolder + L"\\" + kLibraryName;
  }
  const KindRule rule = RuleOf(drawing.Qry_SceneKind());
  const auto load = DocumentHooks::Get().loadCaseWorkbook;
  std::unique_ptr<kWrkBk> library = load != nullptr ? load(path) : nullptr;
  if (!library) return nullptr;
  std::unique_ptr<kDrawing> icon = library->DetachSceneByName(iconKind + rule.suffix);
  library.reset();
  if (!icon) return nullptr;

  const std::size_t slash = path.rfind(L'\\');
  icon->SetProperty(kPropFile, slash == std::wstring::npos ? path : path.substr(slash + 1));
  icon->SetScale(drawing.Qry_Scale());
  if (rule.sized) SizeToContent(*icon, drawing);
  const std::unique_ptr<kShape> symbol = icon->AddSymbol(drawing.Qry_Scale());
  icon.reset();
  const auto make = SymbolHooks::Get().attachmentLink;
  if (!symbol || make == nullptr) return nullptr;
  std::unique_ptr<kShape> link = make(*symbol, attachment);
  if (link && link->GetStyle().Qry_Text() == nullptr) AddTextNode(*link, drawing, Qry_Id());
  return link;
}
