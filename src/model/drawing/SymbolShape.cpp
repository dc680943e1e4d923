// The shape a symbol layer defines: the layer's members, style, name and "SymbolText" become one
// new shape for the target drawing.
#include <cstdint>
#include <cwchar>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fw/core/Text.h"
#include "model/SymbolHooks.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/ClosedFigure.h"
#include "model/shape/CfWrap.h"
#include "model/shape/LinearHooks.h"
#include "model/style/Style.h"
#include "model/style/StyleText.h"

namespace {

// Properties read and cleared.
constexpr std::uint16_t kPropDcMode = 3;
constexpr std::uint16_t kPropToolMsg = 11;
constexpr std::uint16_t kPropTxtPosn = 12;
// A member whose label place is this makes a vehicle's symbol.
constexpr long kTxtPosnVehicle = 5;

// Flag words and bits of the members.
constexpr int kLinearFlagWord = 4;
constexpr std::uint32_t kFlagLinearSymbAxis = 0x1;
constexpr int kFigureFlagWord = 5;
constexpr std::uint32_t kFlagBlastRadius = 0x8;

// The kind of a "@<digit>:" prefix of a symbol text (digit 1 to 5 gives 0 to 4); -1 without one.
int PrefixKind(const std::wstring& text) {
  if (text.size() < 3 || text[0] != L'@' || text[2] != L':') return -1;
  if (text[1] < L'1' || text[1] > L'5') return -1;
  return text[1] - L'1';
}

bool IsArticPrimary(const kShape& shape) {
  return fw::EqualsNoCase(shape.Qry_Property(kShape::kPropName), L"ArticPrimary");
}

bool IsAxis(kShape& shape) {
  return shape.Qry_AsLnWrap() != nullptr &&
         shape.Qry_Flag(kLinearFlagWord, kFlagLinearSymbAxis) != 0;
}

// A lone shape that stays a line (or a text box) when it becomes a symbol.
bool IsLineLike(const kShape& shape) {
  return shape.IsKindOf("kLnTp") || shape.IsKindOf("kLnParking") || shape.IsKindOf("kLnSymb") ||
         shape.IsKindOf("kLnWrap") || shape.IsKindOf("kCfTxt");
}

long LeadingInt(const std::wstring& text) { return std::wcstol(text.c_str(), nullptr, 10); }

// The shape a lone member makes, and whether the layer's style goes onto it.
std::unique_ptr<kShape> FromLoneMember(const kLayer& layer, const kShape& shape, bool& applyStyle) {
  applyStyle = true;
  if (IsLineLike(shape) || fw::EqualsNoCase(layer.Qry_Property(kShape::kPropClass), L"TAG")) {
    applyStyle = !shape.IsKindOf("kLnTp") && !shape.IsKindOf("kLnWrap");
    return shape.Clone(nullptr);
  }
  if (shape.IsKindOf("kRSect")) return shape.Clone(nullptr);
  if (shape.IsKindOf("formItem")) {
    applyStyle = false;
    return shape.Clone(nullptr);
  }
  if (const auto* wrap = dynamic_cast<const kCfWrap*>(&shape)) {
    if (wrap->Figure() != nullptr && wrap->Figure()->IsKindOf("cfCrossWalk")) {
      return shape.Clone(nullptr);
    }
    if (shape.Qry_Flag(kFigureFlagWord, kFlagBlastRadius) != 0) {
      applyStyle = false;
      std::unique_ptr<kShape> copy = shape.Clone(nullptr);
      if (copy) {
        copy->CopyAttributes(layer);
        copy->SetFlag(kFigureFlagWord, kFlagBlastRadius, true);
      }
      return copy;
    }
    return SymbolHooks::NewPlacedSymbol(layer.Manager(), 0);
  }
  applyStyle = !shape.IsKindOf("kStationLn") && !shape.IsKindOf("kStrt");
  return shape.Clone(nullptr);
}

// The label place of a symbol of several members.
std::uint8_t SymbolKind(const kLayer& layer) {
  const int prefixed = PrefixKind(layer.Qry_Property(kShape::kPropSymbolText));
  if (prefixed >= 0) return static_cast<std::uint8_t>(prefixed);
  for (const auto& member : layer.Manager().Members()) {
    if (LeadingInt(member->Qry_Property(kPropTxtPosn)) == kTxtPosnVehicle) return 4;
  }
  return 0;
}

// The symbol text as the new shape's label, centred on a white background.
void ApplySymbolText(kShape& shape, std::wstring text) {
  if (PrefixKind(text) >= 0) text.erase(0, 3);
  fw::LogFont font;
  InitDefaultLogFont(font);
  ksText* node = shape.GetStyle().GetOrAddText(font, ksText::kAlignCentre, ksText::kAlignMiddle);
  if (node == nullptr) return;
  node->SetText(text);
  node->SetAlignHorz(ksText::kAlignCentre);
  node->SetAlignVert(ksText::kAlignMiddle);
  node->SetTextBkColor(viColor(viColor::kWhite, 0));
  node->FreeLayout();
}

}  // namespace

std::unique_ptr<kShape> kLayer::MakeSymbolShape(const kScale& scale,
                                                const kDrawing* drawing) const {
  const auto members = manager_.Members();
  if (members.empty()) return nullptr;
  bool applyStyle = true;
  bool articulated = false;
  std::unique_ptr<kShape> shape;
  for (const auto& member : members) {
    if (IsArticPrimary(*member)) {
      articulated = true;
      // An articulated symbol of copies of the members.
      std::vector<std::unique_ptr<kShape>> copies;
      for (const auto& each : members) {
        if (auto copy = each->Clone(nullptr)) copies.push_back(std::move(copy));
      }
      if (copies.empty()) return nullptr;
      shape = SymbolHooks::NewArticulatedSymbol(copies);
      break;
    }
    if (IsAxis(*member)) {
      // The symbol line along the axis member.
      std::unique_ptr<kShape> line = LinearHooks::NewSymbolLine(*this, scale);
      if (line) {
        for (const std::uint16_t id : {kPropDcMode, kPropToolMsg, kPropSymbolText})
          line->SetProperty(id, L"");
      }
      return line;
    }
  }

  if (articulated) {
    // Style on.
  } else if (members.size() == 1) {
    shape = FromLoneMember(*this, *members.front(), applyStyle);
    if (name_.empty()) applyStyle = false;
  } else {
    shape = SymbolHooks::NewPlacedSymbol(manager_, SymbolKind(*this));
  }
  if (!shape) return nullptr;

  const std::wstring text = Qry_Property(kPropSymbolText);
  if (applyStyle) {
    shape->CopyAttributes(*this);
    const int drawingWeight = drawing != nullptr ? drawing->GetStyle().Qry_LineWeight() : 0;
    if (Style.Qry_LineWeight() == 0 && drawingWeight > 0) {
      shape->GetStyle().SetLineWeight(drawingWeight);
    }
    if (text.empty()) shape->GetStyle().RemoveText();
  }
  if (!text.empty()) ApplySymbolText(*shape, text);
  (void)SymbolHooks::SetUpScale(*shape, scale);
  for (const std::uint16_t id : {kPropDcMode, kPropToolMsg, kPropSymbolText})
    shape->SetProperty(id, L"");
  return shape;
}
