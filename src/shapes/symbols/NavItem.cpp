// The navigator item's record and its layout for a new width.
#include "shapes/symbols/NavItem.h"

#include <algorithm>
#include <cwchar>

#include "fw/core/Archive.h"
#include "model/figure/CfRect.h"
#include "model/figure/CfRndRect.h"
#include "model/shape/CfWrap.h"

FW_IMPLEMENT_SERIAL(kNavItem, kRSymb, kNavItem::kClassSchema)

namespace {

// The rectangle keeps left, top and bottom and takes the new right edge; answers its old box.
LRect SetRightEdge(cfRect& figure, std::int32_t right) {
  const LRect box = figure.cfRect::Qry_BoundRect();
  figure.SetFromBox(LRect{box.left, box.top, right, box.bottom});
  return box;
}

}  // namespace

void kNavItem::Serialize(fw::Archive& archive) {
  if (archive.IsStoring()) {
    archive.WriteByte(kSchema);
  } else {
    (void)archive.ReadByte();
  }
  kRSymb::Serialize(archive);
}

void kNavItem::LayOutForWidth(std::int32_t width) {
  std::int32_t frameTop = 0;
  std::int32_t frameRight = width;
  for (const auto& member : Members().Members()) {
    const std::int32_t role = member->Qry_PropertyInt(kPropNavRole);
    auto* wrap = dynamic_cast<kCfWrap*>(member.get());
    if ((role & kRoleFrame) != 0 && wrap != nullptr) {
      if (auto* figure = dynamic_cast<cfRndRect*>(wrap->Figure())) {
        const std::int32_t right = width - std::max(figure->cfRect::Qry_BoundRect().left, 1);
        frameTop = SetRightEdge(*figure, right).top;
        frameRight = right;
      }
    }
    if ((role & kRoleLabel) != 0 && wrap != nullptr) {
      auto* figure = dynamic_cast<cfRect*>(wrap->Figure());
      if (figure != nullptr && dynamic_cast<cfRndRect*>(figure) == nullptr) {
        SetRightEdge(*figure, width - kLabelRightMargin);
      }
    }
    if ((role & kRoleBadge) != 0) {
      member->MoveRightTo(frameRight + 1);
      member->MoveTopTo(frameTop + 1);
    }
    if ((role & kRoleIcon) != 0) {
      const LRect box = member->Qry_BoundRect();
      const std::int32_t x = (width - (box.right - box.left)) / 2;
      member->MoveLeftTo(std::max(x, kIconLeast));
    }
    member->Recalc();
  }
  RecalcFrame();
}

int kNavItem::Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                             kBroadcastResources* payload) {
  if (name != L"NAVWIDTH") return kRSymb::Ntfy_broadcast(name, text, payload);
  LayOutForWidth(static_cast<std::int32_t>(std::wcstol(text.c_str(), nullptr, 10)));
  return 0;
}

std::unique_ptr<kShape> kNavItem::Clone(CloneContext* /*context*/) const {
  return std::make_unique<kNavItem>(*this);
}
