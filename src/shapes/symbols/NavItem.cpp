// The navigator item's record, its drawing (expand marker, cut label, highlight) and its layout
// for a new width.
#include "shapes/symbols/NavItem.h"

#include <algorithm>
#include <cwchar>
#include <memory>

#include "foundation/FileContent.h"
#include "fw/core/Archive.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/figure/CfRect.h"
#include "model/figure/CfRndRect.h"
#include "model/shape/BM.h"
#include "model/shape/CfWrap.h"
#include "model/shape/CheckBoxBitmaps.h"
#include "model/style/StyleText.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"

FW_IMPLEMENT_SERIAL(kNavItem, kRSymb, kNavItem::kClassSchema)

namespace {

// The rectangle keeps left, top and bottom and takes the new right edge; answers its old box.
LRect SetRightEdge(cfRect& figure, std::int32_t right) {
  const LRect box = figure.cfRect::Qry_BoundRect();
  figure.SetFromBox(LRect{box.left, box.top, right, box.bottom});
  return box;
}

// The selection colour of a display of 24 bits or more, for a program without globals.
constexpr fw::ColorRef kDefaultSelection = 0x9B3407;

fw::ColorRef SelectionColour() {
  const kGlobals* globals = kGlobalOptions::Current();
  return globals != nullptr ? globals->highlightColour : kDefaultSelection;
}

// The globals' marker for the state: "chk1sm.bmp" expanded, "chk2sm.bmp" collapsed (read into
// the check-box store as its unchecked and checked images); null without it.
kBM* MarkerBitmap(bool expanded) {
  const kGlobals* globals = kGlobalOptions::Current();
  const kCheckBoxBitmaps* bitmaps = globals != nullptr ? kCheckBoxBitmaps::Of(*globals) : nullptr;
  if (bitmaps == nullptr) return nullptr;
  return (expanded ? bitmaps->checkBoxUnchecked : bitmaps->checkBoxChecked).get();
}

void RiraOutline(SDC& dc, const LRect& box) {
  auto figure = std::make_unique<cfRect>();
  figure->SetFromBox(box);
  kCfWrap outline(std::move(figure));
  outline.GetStyle().SetNoFill();
  outline.GetStyle().SetLineColorRgb(static_cast<std::int32_t>(SelectionColour()), 0);
  outline.GetStyle().SetLineWeight(2);
  outline.Rira(dc);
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

void kNavItem::Rira(SDC& dc) {
  const std::int32_t state = Qry_PropertyInt(kPropNavExpanded);
  const bool expanded = state == 1;
  bool changed = false;
  for (const auto& member : Members().Members()) {
    auto* marker = dynamic_cast<kBM*>(member.get());
    if ((member->Qry_PropertyInt(kPropNavRole) & kRoleMarker) == 0 || marker == nullptr) continue;
    if (marker->Qry_PropertyInt(kPropNavExpanded) == state) continue;
    changed = true;
    const LRect box = marker->Qry_BoundRect();
    kBM* bitmap = MarkerBitmap(expanded);
    if (bitmap != nullptr && !bitmap->IsEmpty() && !marker->IsEmpty()) {
      (void)FileContent::CopyFileContents(bitmap->MemFile(), marker->MemFile());
    }
    const auto mid = [](std::int32_t a, std::int32_t b) {
      return static_cast<std::int32_t>((static_cast<std::int64_t>(a) + b) / 2);
    };
    marker->MoveCenterTo(SPoint(mid(box.left, box.right), mid(box.top, box.bottom)));
    marker->SetPropertyInt(kPropNavExpanded, state);
  }
  if (changed) RecalcFrame();

  SDCStyleScope scope(dc, Style);
  for (const auto& shape : DisplayShapes().Members()) {
    if ((shape->Qry_PropertyInt(kPropNavRole) & kRoleLabel) == 0) {
      shape->Rira(dc);
      continue;
    }
    const ksText* label = shape->GetStyle().Qry_Text();
    if (label == nullptr || label->TheText.empty()) continue;
    SDCStyleScope labelScope(dc, shape->GetStyle());
    const std::wstring text = label->TheText.substr(0, kLabelChars);
    const bool cut = dc.RiraTextEndEllipsis(shape->Qry_BoundRect(), text) != label->TheText;
    const std::uint32_t flags = shape->GetStateFlags();
    shape->SetStateFlags(cut ? flags | kStateLabelCut : flags & ~kStateLabelCut);
  }
  LRect extent;
  DisplayShapes().Qry_ExtentRect(extent, &dc, 0);
  SetDrawnExtent(extent);
}

void kNavItem::RiraActive(SDC& dc) {
  const std::int32_t frameId = Qry_PropertyInt(kPropNavFrameId);
  kShape* frame = nullptr;
  for (const auto& shape : DisplayShapes().Members()) {
    if (shape->Qry_Id() == frameId) {
      frame = shape.get();
      break;
    }
  }
  if (frame == nullptr) return;
  if (const ksText* text = frame->GetStyle().Qry_Text()) {
    if (!text->LayoutCache || text->LayoutCache->lines.empty()) return;
    const auto& corners = text->LayoutCache->corners;
    LRect box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const SPoint& p : corners) {
      box.left = std::min(box.left, p.x);
      box.right = std::max(box.right, p.x);
      box.top = std::max(box.top, p.y);
      box.bottom = std::min(box.bottom, p.y);
    }
    RiraOutline(dc, LRect{box.left - 1, box.top, box.right + 2, box.bottom});
    return;
  }
  if (dynamic_cast<kBM*>(frame) != nullptr) {
    RiraOutline(dc, frame->Qry_BoundRect());
    return;
  }
  const auto* wrap = dynamic_cast<const kCfWrap*>(frame);
  if (wrap == nullptr) return;
  const std::unique_ptr<kShape> copy = wrap->Clone(nullptr);
  auto* clone = dynamic_cast<kCfWrap*>(copy.get());
  if (clone == nullptr) return;
  clone->GetStyle().SetNoFill();
  clone->GetStyle().SetLineColorRgb(static_cast<std::int32_t>(SelectionColour()), 0);
  clone->GetStyle().SetLineWeight(1);
  clone->Rira(dc);
  if (auto* round = dynamic_cast<cfRndRect*>(clone->Figure())) {
    const LRect box = round->cfRect::Qry_BoundRect();
    round->SetFromBox(LRect{box.left, box.top, box.right + 1, box.bottom - 1});
    clone->GetStyle().SetLineWeight(2);
    clone->Rira(dc);
  }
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
