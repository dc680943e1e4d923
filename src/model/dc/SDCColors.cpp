// The drawing context's colours: dimming for inactive layers and the text and background
// colours.
#include <cstdint>

#include "model/dc/SDC.h"

namespace {

constexpr fw::ColorRef kBlack = 0x000000;
constexpr fw::ColorRef kWhite = 0xFFFFFF;
constexpr fw::ColorRef kMidGrey = 0x808080;
constexpr fw::ColorRef kLightGrey = 0xC0C0C0;
constexpr int kGreySumLimit = 381;

}  // namespace

fw::ColorRef SDC::DimColor(fw::ColorRef color) const {
  // The monochrome level takes hold just on devices with at most two colours; a count of -1 is
  // taken as many. Without a device the colour is reduced all the same.
  if (dimLevel_ == kDimMonochrome || dimLevel_ == kDimAlways) {
    if (color == kBlack || color == kWhite || color == fw::kNoColor) return color;
    if (dimLevel_ == kDimMonochrome && dc_ != nullptr) {
      const int colors = dc_->NumColors();
      if (colors > 2 || colors == -1) return color;
    }
    const int sum = fw::RedOf(color) + fw::GreenOf(color) + fw::BlueOf(color);
    // Channel sums up to 381 go to the darker grey: pure red gives 255 and becomes 0x808080,
    // yellow gives 510 and becomes 0xC0C0C0.
    return sum <= kGreySumLimit ? kMidGrey : kLightGrey;
  }
  if (grayInactiveLayers == 0 || formDisplay != 0 || dimLevel_ != kDimInactive) {
    return (color & 0xFFFFFFu) | 0x02000000u;
  }
  if (color == kBlack) return kMidGrey;
  if (color == kWhite || color == fw::kNoColor) return color;
  // Integer weights adding up to 100 give the brightness: red comes to 76 and turns mid grey,
  // yellow to 226 and stays that light.
  const int grey = (30 * fw::RedOf(color) + 59 * fw::GreenOf(color) + 11 * fw::BlueOf(color)) / 100;
  if (grey <= 128) return kMidGrey;
  const fw::ColorRef wanted = fw::MakeColor(grey, grey, grey);
  const fw::ColorRef nearest = dc_ != nullptr ? dc_->NearestColor(wanted) : wanted;
  return nearest == 0 ? kMidGrey : nearest;
}

fw::ColorRef SDC::Qry_TextColor() const {
  const fw::ColorRef dimmed = DimColor(textColor);
  if (grayInactiveLayers != 0 && dimLevel_ == kDimInactive && formDisplay == 0 &&
      dimmed != textColor) {
    const fw::ColorRef background = textBkColor != fw::kNoColor ? textBkColor : brushColor;
    // Blue text on a red background would be mid grey on mid grey, so the text moves to light
    // grey.
    if (dimmed == DimColor(background)) return dimmed == kMidGrey ? kLightGrey : kMidGrey;
  }
  return dimmed;
}

fw::ColorRef SDC::SetBkColor(fw::ColorRef color) {
  const fw::ColorRef previous = bkColor;
  bkColor = color;
  // The member keeps the undimmed colour and the device gets the dimmed one, so SetDimLevel can
  // work out the device colour again.
  if (dc_ != nullptr) dc_->SetBkColor(DimColor(color));
  return previous;
}

fw::ColorRef SDC::SetTextColor(fw::ColorRef color) {
  const fw::ColorRef previous = textColor;
  textColor = color;
  return previous;
}

void SDC::SetDimLevel(int level) {
  if (level == dimLevel_) return;
  // Stored before the DimColor calls below, which read it.
  dimLevel_ = level;
  if (dc_ == nullptr) return;
  dc_->SetBkColor(DimColor(bkColor));
  dc_->SetTextColor(DimColor(deviceTextColor));
  if (currentPen_ && DimColor(penColor) != currentPen_->Color()) {
    SDCExtLogPen pen;
    Qry_CurrentPen(pen);
    SelectPen(pen);
  }
  if (currentBrush_ && DimColor(brushColor) != currentBrush_->Color()) {
    fw::LogBrush brush;
    Qry_CurrentBrush(brush);
    SelectBrush(brush, brush.color);
  }
}
