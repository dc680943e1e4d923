// The icon's record, property list and the highlight of the active icon.
#include "shapes/symbols/Icon.h"

#include <memory>

#include "fw/core/Archive.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/figure/CfRect.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleText.h"

// Highlights an active icon by walking its display shapes: one without text gets a blue outline,
// one with laid-out text a filled box, a second drawing and an inversion. The helper boxes carry
// their own styles, so the icon's shapes are not altered.
FW_IMPLEMENT_SERIAL(kIcon, kRSymb, kIcon::kClassSchema)

namespace {

// COLORREF values.
constexpr std::int32_t kYellow = 0xFFFF;
// A COLORREF keeps red in the lowest byte and blue in the third, so this is blue.
constexpr std::int32_t kBlue = 0xFF0000;
constexpr std::uint16_t kSolidFill = 1;

std::unique_ptr<kCfWrap> BoxShape(const LRect& box) {
  auto figure = std::make_unique<cfRect>();
  figure->SetFromBox(box);
  return std::make_unique<kCfWrap>(std::move(figure));
}

}  // namespace

void kIcon::Serialize(fw::Archive& archive) {
  if (archive.IsStoring()) {
    archive.WriteByte(kSchema);
  } else {
    (void)archive.ReadByte();
  }
  // The schema byte is consumed on loading even though its value is unused; otherwise the base
  // record would start one byte early.
  kRSymb::Serialize(archive);
}

void kIcon::RiraActive(SDC& dc) {
  SDCStyleScope scope(dc, Style);
  for (const auto& shape : DisplayShapes().Members()) {
    const LRect r = shape->Qry_BoundRect();
    const ksText* text = shape->GetStyle().Qry_Text();
    if (text == nullptr) {
      const std::unique_ptr<kCfWrap> outline = BoxShape(r);
      outline->GetStyle().SetNoFill();
      outline->GetStyle().SetLineColorRgb(kBlue, 0);
      outline->GetStyle().SetLineWeight(2);
      outline->Rira(dc);
      continue;
    }
    // The box is sized from the layout cache, so text without laid-out lines gets no highlight.
    if (!text->LayoutCache || text->LayoutCache->lines.empty()) continue;
    const std::int32_t w = text->LayoutCache->extentCx;
    const std::int32_t h = text->LayoutCache->extentCy;
    // Half the difference between text and bounds: bounds 100 wide and text 140 give d = 20 and a
    // box 144 wide, 2 units beyond the text on each side. Narrower text makes d negative and
    // shrinks the box.
    const std::int32_t d = (w - (r.right - r.left)) / 2;
    const std::unique_ptr<kCfWrap> box =
        BoxShape(LRect{r.left - 2 - d, r.top, r.right + 2 + d, r.top - h});
    box->GetStyle().SetFillRgb(kYellow, kSolidFill, 0);
    box->GetStyle().SetLineColorRgb(kYellow, 0);
    box->GetStyle().SetLineWeight(0);
    box->Rira(dc);
    // The filled box has covered the text, so the shape is drawn again on top.
    shape->Rira(dc);
    // Light text on a dark box.
    if (fw::DeviceContext* device = dc.Dc()) {
      // Inversion turns yellow into blue and black text into white. The extra unit at the right
      // and bottom is there because a Windows rectangle excludes those edges.
      device->InvertRect(fw::Rect{r.left - 2 - d, r.top, r.right + 3 + d, r.top - h - 1});
    }
  }
}

void kIcon::Qry_PropBarIds(const std::wstring& profile, std::vector<std::uint16_t>& ids,
                           std::vector<std::uint64_t>& optionCodes) const {
  kShape::Qry_PropBarIds(profile, ids, optionCodes);
  for (const std::uint16_t id : {7, 29, 23, 24, 25, 11}) ids.push_back(id);
}

std::unique_ptr<kShape> kIcon::Clone(CloneContext* /*context*/) const {
  return std::make_unique<kIcon>(*this);
}
