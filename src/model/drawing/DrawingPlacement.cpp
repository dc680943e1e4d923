// Defaults of shapes placed on a drawing: symbols from the staging layers, drag images, the base
// size and size unit, default lines and icons; and the drawing's property page entries.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/FreeSub.h"
#include "fw/core/Text.h"
#include "model/SymbolHooks.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/shape/CfWrap.h"
#include "model/shape/LinearHooks.h"
#include "model/shape/StreetHooks.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "settings/SettingKeysDisplay.h"

namespace {

// AddSymbol builds its shape from the "Symbol" layer. NewDragImage clones what lies on "Drag
// Image" and falls back to AddSymbol when that layer is absent or has no extent.
constexpr std::wstring_view kSymbolLayer = L"Symbol";
constexpr std::wstring_view kDragImageLayer = L"Drag Image";

// Sources (lower case) whose symbols keep their own fill.
constexpr std::array<std::wstring_view, 10> kOwnFillPrefixes = {
    L"milt_", L"milu_",  L"milm_",     L"m_bomb", L"ers_",
    L"blood", L"m_clue", L"m_alcohol", L"hazmat", L"links"};

// White text that would vanish on a white fill.
constexpr std::int32_t kAliceBlue = 0xF0FBFF;

// Base sizes in inches by scene kind.
constexpr double kInchesPersonDiagram = 12.0;
constexpr double kInchesSiteDiagram = 240.0;
// Qry_BaseSize reads these as plain inches and applies the drawing's scale afterwards, so a new
// kind needs its size in inches whatever unit the drawing uses.
constexpr double kInchesVehicle = 48.0;
constexpr double kInchesSymbol = 6.0;
constexpr double kInchesOther = 2.0;
constexpr double kMetresPerInch = 0.0254;
// Besides choosing a base size, kinds 2 to 5 form the range to which Qry_PropBarIds gives the
// print entries. Kind 4 lies in that range although it takes the default base size.
constexpr int kKindPerson = 2;
constexpr int kKindSite = 3;
constexpr int kKindVehicle = 5;
constexpr int kKindSymbol = 9;

// The icon's frame without an attached shape.
constexpr std::int32_t kIconFrameWidth = 56;
constexpr std::int32_t kIconFrameHeight = 32;
constexpr std::int32_t kIconFrameLineColor = 0xFF0000;
constexpr std::uint8_t kLabelConstraints = 1;

// Property page entries: ids without a constant elsewhere.
constexpr std::uint16_t kPropSymbSetPath = 7;
constexpr std::uint16_t kPropFileName = 9;
constexpr std::uint16_t kPropDescription = 19;
constexpr std::uint16_t kPropStartLayer = 27;
constexpr std::uint16_t kPropCellWidth = 31;
constexpr std::uint16_t kPropPrtScale = 45;
constexpr std::uint16_t kPropPrtScaleSel = 46;
constexpr std::uint16_t kPropPrtBorder = 47;
constexpr std::uint16_t kPropPrtScaleDescrip = 48;
constexpr std::uint16_t kPropFormGroupLabel = 75;
constexpr std::uint16_t kPropFormPage114 = 114;
constexpr std::uint16_t kPropTempFormItems = 504;
constexpr std::uint16_t kPropForm1010 = 1010;
constexpr std::uint16_t kPropForm1011 = 1011;
constexpr std::uint16_t kPropFormOccursMin = 1012;
constexpr std::uint16_t kPropFormOccursMax = 1013;
constexpr std::uint16_t kPropFormOrderPrio = 1014;
constexpr std::uint16_t kPropFormNavLabel = 1015;
constexpr std::uint16_t kPropMergePrtHost = 1016;
constexpr std::uint16_t kPropFormOccursDef = 1021;
constexpr std::uint16_t kPropFormGuidXml = 1022;
constexpr std::uint16_t kPropForm1024 = 1024;
constexpr std::uint16_t kPropXmlPath = 1101;
// Flag word 1 and 2 bits the page offers.
constexpr std::uint32_t kFlagSuppressXmlOut = 0x10000000;
// The bits from here on are paired with kFlagWordDrawing in Qry_PropBarIds, while the one above
// goes with kFlagWordMain. Paired with the other word, a bit would address a different flag.
constexpr std::uint32_t kFlagFormShowInMngr = 0x2;
constexpr std::uint32_t kFlagFormAllowDrop = 0x4;
constexpr std::uint32_t kFlagAllowDeleteNav = 0x20;
constexpr std::uint32_t kFlagRestartPageNbr = 0x40;
constexpr std::uint32_t kFlagIgnoreItem = 0x80;
constexpr std::uint32_t kFlagUnnamed0x100 = 0x100;

// The larger side of a rectangle; not positive when it is empty.
std::int64_t LargerSide(const LRect& box) {
  // The first operand of each difference is widened to 64 bits, so distant edges cannot overflow:
  // left -2000000000 and right 2000000000 give 4000000000. Height is top minus bottom because y
  // grows upwards.
  return std::max(static_cast<std::int64_t>(box.right) - box.left,
                  static_cast<std::int64_t>(box.top) - box.bottom);
}

// The source is lowered before the comparison, so an upper-case letter in the table would keep its
// entry from matching. This is a prefix test: "Hazmat 3" matches "hazmat", but the same word
// further inside the source does not count.
bool KeepsOwnFill(std::wstring_view source) {
  const std::wstring lower = fw::ToLower(source);
  return std::any_of(kOwnFillPrefixes.begin(), kOwnFillPrefixes.end(),
                     [&lower](std::wstring_view prefix) { return lower.starts_with(prefix); });
}

}  // namespace

// ---- Symbols and drag images ----

namespace {

// The library's display text for the symbol's path becomes the text of its text node; no entry,
// an empty text or no text node leaves the symbol as it is.
void ApplyLibraryText(kShape& symbol) {
  // The lookup is an optional hook, so it is tested before the call. Its key is the path that
  // AddSymbol stores on the shape; without a path there is nothing to look up.
  const SymbolHooks& hooks = SymbolHooks::Get();
  if (!hooks.displayText) return;
  const std::wstring path = symbol.Qry_Property(kDrawing::kPropSymbolPath);
  if (path.empty()) return;
  const std::wstring text = hooks.displayText(path);
  if (text.empty()) return;
  if (ksText* node = symbol.GetStyle().Qry_Text()) node->SetText(text);
}

}  // namespace

// Returns a shape owned by the caller, or null when the staging layer is missing or makes no
// shape. The shape is not added to a layer here. Path and lane width are set first, then the
// defaults.
std::unique_ptr<kShape> kDrawing::AddSymbol(const kScale& scale, const std::wstring& symbolPath) {
  kLayer* layer = FindLayerByName(kSymbolLayer);
  if (layer == nullptr) return nullptr;
  std::unique_ptr<kShape> shape = layer->MakeSymbolShape(scale, this);
  if (!shape) return nullptr;
  // Must precede ApplySymbolDefaults, whose library text lookup reads this property back. An empty
  // argument leaves the path that the layer's shape brought along.
  if (!symbolPath.empty()) shape->SetProperty(kPropSymbolPath, symbolPath);
  // A street takes the "StreetDefaults" "TravelLaneWidth" length.
  StreetHooks::ApplyTravelLaneWidth(*shape, scale);
  // The setting whitens fills when it is exactly 1. The source and the library text are applied
  // whatever its value.
  ApplySymbolDefaults(*shape, setting::kSymbolFillWhite.Get() == 1);
  return shape;
}

// The source and library text are set unconditionally. After that come the colour changes, which
// are skipped entirely when fillWhite is off, the source keeps its own fill, the symbol is a
// street, or it was handled as a measuring tape.
void kDrawing::ApplySymbolDefaults(kShape& symbol, bool fillWhite) {
  // The source joins the drawing's file property and name with a backslash: file "a" and name "b"
  // give "a\b". It is written first because the own-fill test below reads it from the symbol.
  symbol.SetProperty(kPropSource, Qry_Property(kPropFile) + L"\\" + name_);
  ApplyLibraryText(symbol);
  // Streets keep their surface's look.
  if (!fillWhite || KeepsOwnFill(symbol.Qry_Property(kPropSource)) || StreetHooks::IsStreet(symbol))
    return;
  // A measuring tape gets a white line colour instead.
  if (LinearHooks::WhitenTape(symbol)) return;
  kStyle& style = symbol.GetStyle();
  // A fill is replaced when the style yields a colour other than black, none or unset. Black parts
  // therefore stay black, and a shape without a fill does not gain one.
  viColor fill;
  if (style.Qry_FillColor(fill) && fill.Color != viColor::kBlack && fill.Color != viColor::kNone &&
      fill.Color != viColor::kUnset) {
    // A placed symbol whitens its members' fills as well.
    if (!SymbolHooks::SetFillWhite(symbol)) style.SetFillRgb(viColor::kWhite, ksFill::kSolid, 0);
  }
  // The text is checked whether or not the fill was changed. It turns black only if the style
  // marks its text colour as included and that colour is one of the two light ones; an unmarked
  // colour is left alone even when its value matches.
  ksText* text = style.Qry_Text();
  if (text != nullptr && (text->IncludeBits & ksText::kIncludeTextColor) != 0 &&
      (text->TextColor.Color == viColor::kWhite || text->TextColor.Color == kAliceBlue)) {
    text->SetTextColor(viColor(viColor::kBlack, 0));
  }
}

// There are three outcomes: a symbol from AddSymbol when the layer has no extent, a plain clone of
// a single member, or a placed symbol made of several clones. The caller owns the result and must
// expect null.
std::unique_ptr<kShape> kDrawing::NewDragImage(const kScale& scale) {
  kLayer* layer = FindLayerByName(kDragImageLayer);
  if (layer == nullptr || LargerSide(layer->Qry_BoundRect()) <= 0) {
    std::unique_ptr<kShape> symbol = AddSymbol(scale);
    // A placed symbol shows white unless it is an "ers" one.
    if (symbol && !fw::EqualsNoCase(symbol->Qry_Property(kPropClass), L"ers")) {
      (void)SymbolHooks::SetFillWhite(*symbol);
    }
    // May be null, since AddSymbol fails when its own staging layer is missing.
    return symbol;
  }
  const auto members = layer->Manager().Members();
  if (members.empty()) return nullptr;
  // A lone member is cloned whatever its kPropTxtPosn holds; the filter below applies to groups.
  if (members.size() == 1) {
    // A street takes the travel-lane width as in AddSymbol.
    std::unique_ptr<kShape> clone = members.front()->Clone(nullptr);
    if (clone) StreetHooks::ApplyTravelLaneWidth(*clone, scale);
    return clone;
  }
  std::vector<std::unique_ptr<kShape>> clones;
  for (const auto& member : members) {
    // Members with a text position are left out of the group. Of three members with one such, two
    // are cloned; if all have one, the result is null.
    if (!member->Qry_Property(kPropTxtPosn).empty()) continue;
    if (std::unique_ptr<kShape> clone = member->Clone(nullptr)) clones.push_back(std::move(clone));
  }
  if (clones.empty()) return nullptr;
  // A single clone left after the filter is still wrapped as a placed symbol, unlike the lone
  // member above.
  return SymbolHooks::NewPlacedSymbol(clones);
}

// ---- Sizes ----

std::int32_t kDrawing::Qry_BaseSize() const {
  // Kinds without a case of their own keep this value. The result is scaled at the end, except for
  // a symbol drawing with an extent, which returns early.
  double inches = kInchesOther;
  switch (Qry_SceneKind()) {
    case kKindPerson:
      inches = kInchesPersonDiagram;
      break;
    case kKindSite:
      inches = kInchesSiteDiagram;
      break;
    case kKindVehicle:
      inches = kInchesVehicle;
      break;
    case kKindSymbol: {
      const std::int64_t side = LargerSide(Qry_BoundRect());
      // The extent is already in drawing units, so no scale is applied. A box of 503 by 300 gives
      // 100, as integer division drops the remainder.
      if (side > 0) return static_cast<std::int32_t>(side / 5);
      // A symbol drawing that is still empty has no extent to measure and takes the fixed size.
      inches = kInchesSymbol;
      break;
    }
    default:
      break;
  }
  // The divisor counts drawing units per real unit, so the inches are first converted to that
  // unit. With divisor 1000 and a metre as unit, 12 inches give 1000 * 0.0254 * 12 = 304.8, which
  // is then rounded; with inches the factor is 1 and the result is 12000.
  const double factor = scale_.realUnit == kScale::kRealInch
                            ? 1.0
                            : kMetresPerInch / kScale::MetresPerUnit(scale_.realUnit);
  return RoundToInt(scale_.divisor * factor * inches);
}

// One hundredth of the larger side: 2000 gives 20. Without an extent it is a twentieth of the base
// size, so a base of 12000 gives 600. The ratio agrees with symbol drawings, whose base is a fifth
// of the side.
std::int32_t kDrawing::Qry_SizeUnit() const {
  const std::int64_t side = LargerSide(Qry_BoundRect());
  if (side <= 0) return Qry_BaseSize() / 20;
  return static_cast<std::int32_t>(side / 100);
}

// ---- New shapes ----

std::unique_ptr<kShape> kDrawing::NewDefaultLine(std::int32_t layerId) {
  return LinearHooks::NewDefaultLine(*this, layerId);
}

std::unique_ptr<kShape> kDrawing::NewDimensionLine(std::int32_t layerId) {
  return LinearHooks::NewDimensionLine(*this, layerId);
}

// The members are built first and then handed to the hook that makes the icon; null is returned
// when the hook makes none. Label, size and text style matter only when a shape is attached.
std::unique_ptr<kShape> kDrawing::MakeIcon(const std::wstring& label, std::int32_t width,
                                           std::int32_t height, const ksText* textStyle) {
  std::vector<std::unique_ptr<kShape>> members = BuildIconMembers(label, width, height, textStyle);
  std::unique_ptr<kShape> icon = SymbolHooks::NewIcon(members);
  if (!icon) return nullptr;
  // The attached shape's properties, the drawing's without one.
  icon->CopyProperties(attached_ ? static_cast<const kShape&>(*attached_) : *this);
  // Comes after the copy, because the copied properties may bring another name; the icon is to
  // carry the drawing's own.
  icon->SetProperty(kPropName, name_);
  return icon;
}

// Returns one frame when nothing is attached, otherwise the picture followed by its label box.
// Both are laid out around x = 0 with the top at y = 0.
std::vector<std::unique_ptr<kShape>> kDrawing::BuildIconMembers(const std::wstring& label,
                                                                std::int32_t width,
                                                                std::int32_t height,
                                                                const ksText* textStyle) {
  std::vector<std::unique_ptr<kShape>> members;
  if (!attached_) {
    auto frame = std::make_unique<kCfWrap>(SPoint(0, 0), kIconFrameWidth, kIconFrameHeight);
    kStyle& style = frame->GetStyle();
    style.SetLineColorRgb(kIconFrameLineColor, 0);
    style.SetLinePattern(0);
    style.SetFillRgb(viColor::kWhite, ksFill::kSolid, 0);
    members.push_back(std::move(frame));
    return members;
  }
  // The attached shape is cloned, so the flag and the moves below leave the original as it is.
  std::unique_ptr<kShape> picture = attached_->Clone(nullptr);
  picture->SetFlag(kFlagWordMain, kFlagIconBorderRira, true);
  // Moving the centre to the origin aligns the picture with the label horizontally. The top is
  // then set to 0, so a picture 100 high ends at bottom -100.
  const SPoint centre = picture->Qry_Center();
  picture->Offset(-centre.x, -centre.y);
  picture->MoveTopTo(0);
  // Read after both moves, since the label hangs from this edge.
  const std::int32_t bottom = picture->Qry_BoundRect().bottom;

  // With bottom -100 and height 20 the point is at y = -111. Taken as the centre of the box, it
  // puts the label's upper edge at -101, one unit below the picture.
  auto box = std::make_unique<kCfWrap>(SPoint(0, bottom - (1 + height / 2)), width, height);
  kStyle& style = box->GetStyle();
  style.SetLineColorRgb(viColor::kNone, 0);
  // A null style counts as one with no bits set, so the tests below fall back to the defaults
  // without dereferencing the pointer.
  const std::uint8_t marked = textStyle != nullptr ? textStyle->IncludeBits : 0;
  fw::LogFont font;
  InitDefaultLogFont(font);
  if ((marked & ksText::kIncludeFont) != 0) font = textStyle->Font;
  const std::uint8_t alignHorz =
      (marked & ksText::kIncludeAlignHorz) != 0 ? textStyle->AlignHorz : ksText::kAlignCentre;
  const std::uint8_t alignVert =
      (marked & ksText::kIncludeAlignVert) != 0 ? textStyle->AlignVert : ksText::kAlignTop;
  // The setters below repeat these values because a get-or-add call may return a text node that
  // already exists with a font and alignment of its own.
  ksText* text = style.GetOrAddText(font, alignHorz, alignVert);
  text->SetFont(font);
  text->SetAlignHorz(alignHorz);
  text->SetAlignVert(alignVert);
  text->SetText(label);
  text->SetTextBkColor(viColor(viColor::kNone, 0));
  text->MarginPts = 0;
  text->Constraints = kLabelConstraints;
  // The margin and constraints were written straight to the fields, so a layout computed earlier
  // is dropped once they are in place.
  text->FreeLayout();

  members.push_back(std::move(picture));
  members.push_back(std::move(box));
  return members;
}

// ---- Property page ----

void kDrawing::Qry_PropBarIds(const std::wstring& /*profile*/, std::vector<std::uint16_t>& ids,
                              std::vector<std::uint64_t>& optionCodes) const {
  // Entries are appended to both vectors, and what the caller already put there stays. The scene
  // kind decides which groups are added.
  const int kind = Qry_SceneKind();
  const bool form = kind == kKindForm;
  if (form) ids.push_back(kPropFormPage114);
  ids.insert(ids.end(),
             {kPropSceneKind, kPropFormGroupName, kPropFormGroupLabel, kPropFormGroupId});
  if (form) {
    ids.insert(ids.end(), {kPropFormNavLabel, kPropForm1024, kPropLabel, kPropDescription,
                           kPropXmlPath, kPropFormGuidXml, kPropTempFormItems, kPropFormOccursMin,
                           kPropFormOccursMax, kPropFormOccursDef, kPropFormOrderPrio,
                           kPropMergePrtHost, kPropForm1010, kPropForm1011});
    // An option code combines a flag word with a bit. The first three belong to the main word, the
    // other six to the drawing word.
    optionCodes.insert(optionCodes.end(), {PropBarOption(kFlagWordMain, kFlagHideInFormEditor),
                                           PropBarOption(kFlagWordMain, kFlagSuppressPrint),
                                           PropBarOption(kFlagWordMain, kFlagSuppressXmlOut),
                                           PropBarOption(kFlagWordDrawing, kFlagFormShowInMngr),
                                           PropBarOption(kFlagWordDrawing, kFlagAllowDeleteNav),
                                           PropBarOption(kFlagWordDrawing, kFlagFormAllowDrop),
                                           PropBarOption(kFlagWordDrawing, kFlagRestartPageNbr),
                                           PropBarOption(kFlagWordDrawing, kFlagIgnoreItem),
                                           PropBarOption(kFlagWordDrawing, kFlagUnnamed0x100)});
  }
  ids.insert(ids.end(), {kPropVerticalLines, kPropHorizontalLines});
  optionCodes.push_back(PropBarOption(kFlagWordDrawing, kFlagShowAlignLines));
  // Both ends are included, so kinds 2, 3, 4 and 5 get the print and file entries. A symbol
  // drawing, kind 9, keeps to the entries common to all kinds.
  if (kind >= kKindPerson && kind <= kKindVehicle) {
    ids.insert(ids.end(), {kPropStartLayer, kPropPrtScale, kPropPrtScaleSel, kPropPrtBorder,
                           kPropPrtScaleDescrip, kPropSymbSetPath, kPropFile, kPropFileName,
                           kPropDescription, kPropIconLabel, kPropCellWidth});
    optionCodes.push_back(PropBarOption(kFlagWordDrawing, kFlagTextCalcPending));
  }
}
