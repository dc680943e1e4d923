// Placing a symbol: white fills, and the model's hooks for the symbol shapes.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/SymbolHooks.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"
#include "model/style/ViColor.h"
#include "shapes/symbols/Icon.h"
#include "shapes/symbols/LinkSymb.h"
#include "shapes/symbols/RSymb.h"
#include "shapes/symbols/SymbolHooks.h"

namespace {

// A fill set to a colour other than black becomes solid white.
void WhitenFill(kStyle& style) {
  viColor fill;
  if (style.Qry_FillColor(fill) && fill.Color != viColor::kBlack && fill.Color != viColor::kNone &&
      fill.Color != viColor::kUnset) {
    style.SetFillRgb(viColor::kWhite, ksFill::kSolid, 0);
  }
}

// The symbol's and its members' fills, nested symbols' members alike; nothing is rebuilt.
void WhitenFills(kRSymb& symbol) {
  WhitenFill(symbol.GetStyle());
  for (const auto& member : symbol.Members().Members()) {
    if (auto* nested = dynamic_cast<kRSymb*>(member.get())) {
      WhitenFills(*nested);
    } else {
      WhitenFill(member->GetStyle());
    }
  }
}

std::unique_ptr<kShape> PlacedSymbol(std::vector<std::unique_ptr<kShape>>& shapes) {
  return std::make_unique<kRSymb>(shapes);
}

std::unique_ptr<kShape> PlacedSymbolOf(const kShapeColl& members, std::uint8_t textPosition) {
  return std::make_unique<kRSymb>(members, textPosition);
}

std::unique_ptr<kShape> IconOf(std::vector<std::unique_ptr<kShape>>& shapes) {
  return std::make_unique<kIcon>(shapes);
}

bool SetFillWhite(kShape& shape) {
  auto* symbol = dynamic_cast<kRSymb*>(&shape);
  if (symbol == nullptr) return false;
  symbol->SetFillWhite();
  return true;
}

// The label and style may have changed since the symbol was made: the frame first.
bool SetUpScale(kShape& shape, const kScale& scale) {
  auto* symbol = dynamic_cast<kRSymb*>(&shape);
  if (symbol == nullptr) return false;
  symbol->RecalcFrame();
  symbol->InitLineWidthMemory(scale);
  return true;
}

// Not recalculated: the enclosing symbol builds the display copies from it.
std::unique_ptr<kShape> Rebuild(const kShape& shape) {
  const auto* source = dynamic_cast<const kRSymb*>(&shape);
  if (source == nullptr) return nullptr;
  auto symbol = std::make_unique<kRSymb>();
  symbol->CopyAttributes(*source);
  symbol->SetMatrix(source->GetMatrix());
  symbol->SetTextPosition(source->TextPosition());
  symbol->Members().DeepAssign(source->Members());
  return symbol;
}

std::unique_ptr<kShape> AttachmentLink(const kShape& shape, const std::wstring& attachment) {
  const auto* source = dynamic_cast<const kRSymb*>(&shape);
  if (source == nullptr) return nullptr;
  auto link = std::make_unique<kLinkSymb>(*source);
  link->SetLinkKind(kLinkSymb::kLinkAttachment);
  link->SetLinkTarget(attachment);
  return link;
}

// Evidence links: a link symbol's attachment.
std::wstring LinkedAttachment(const kShape& shape) {
  const auto* link = dynamic_cast<const kLinkSymb*>(&shape);
  if (link == nullptr || link->LinkKind() != kLinkSymb::kLinkAttachment) return {};
  return link->LinkTarget();
}

}  // namespace

void kRSymb::SetFillWhite() {
  WhitenFills(*this);
  RecalcFrame();
}

namespace symbol_hooks {

void Install(SymbolHooks& hooks) {
  hooks.placedSymbol = &PlacedSymbol;
  hooks.placedSymbolOf = &PlacedSymbolOf;
  hooks.icon = &IconOf;
  hooks.setFillWhite = &SetFillWhite;
  hooks.setUpScale = &SetUpScale;
  hooks.rebuild = &Rebuild;
  hooks.attachmentLink = &AttachmentLink;
  hooks.linkedAttachment = &LinkedAttachment;
}

}  // namespace symbol_hooks
