// The tool message window: font, patterned background and the text and image layout.
#include "frame/ToolMsgsWnd.h"

#include <QWidget>
#include <cmath>
#include <cwchar>
#include <span>
#include <vector>

#include "foundation/DibReader.h"
#include "frame/backstage/BackstageText.h"
#include "fw/draw/Brush.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/ui/Resources.h"
#include "fw/ui/ScreenInfo.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"

namespace {

constexpr std::int32_t kNormalWeight = 400;
constexpr std::uint8_t kDefaultCharSet = 1;
constexpr std::uint8_t kVariablePitchSwiss = 0x22;
constexpr wchar_t kFaceName[] = L"MS Sans Serif";

// A line feed ends a line; the carriage return before it is not shown.
std::wstring WithoutCarriageReturns(const std::wstring& text) {
  std::wstring out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') continue;
    out += text[i];
  }
  return out;
}

int LineWidth(const fw::DeviceContext& dc, std::wstring_view text) {
  fw::Size size;
  return dc.GetTextExtent(text, size) ? size.cx : 0;
}

}  // namespace

kToolMsgsWnd::kToolMsgsWnd(int points, fw::ui::Window* parent) : Window(parent) {
  int dpiY = fw::ui::ScreenInfo::VerticalDpi();
  if (dpiY <= 0) dpiY = fw::ui::ScreenInfo::kUnscaledDpi;
  font_ = fw::Font::Create(MakeFontDescription(points, dpiY));
  if (const kGlobals* globals = kGlobalOptions::Current(); globals != nullptr && globals->layoutRTL)
    rightToLeft_ = true;
  if (QWidget* widget = Widget()) {
    if (rightToLeft_) widget->setLayoutDirection(Qt::RightToLeft);
    widget->setFocusPolicy(Qt::NoFocus);
  }
  SetPaintHandler([this](fw::DeviceContext& dc, const fw::ui::PaintBuffer& buffer) {
    RiraBackground(dc, {0, 0, buffer.width, buffer.height});
    Rira(dc);
  });
}

kToolMsgsWnd::~kToolMsgsWnd() = default;

fw::LogFont kToolMsgsWnd::MakeFontDescription(int points, int dpiY) {
  fw::LogFont description;
  description.height = -static_cast<std::int32_t>(std::lround(points * dpiY / 72.0));
  description.weight = kNormalWeight;
  description.charSet = kDefaultCharSet;
  description.pitchAndFamily = kVariablePitchSwiss;
  std::wcsncpy(description.faceName, kFaceName, fw::LogFont::kFaceNameSize - 1);
  return description;
}

void kToolMsgsWnd::SetMessage(const std::wstring& text) {
  text_ = text;
  Invalidate();
}

std::shared_ptr<const fw::ImageBuffer> kToolMsgsWnd::PatternTile(
    const fw::DeviceContext& dc) const {
  const auto file = fw::ui::Resources::Find(L"bitmaps", kPatternBitmap);
  if (!file || file->size() < DibReader::kFileHeaderSize) return nullptr;
  const std::span<const std::uint8_t> dib(file->data() + DibReader::kFileHeaderSize,
                                          file->size() - DibReader::kFileHeaderSize);
  DibPixels pixels;
  if (DibReader::Decode(dib, pixels) != DibReader::DibError::kNone) return nullptr;
  const std::uint32_t dark = fw::ColorToPixel(dc.GetTextColor());
  const std::uint32_t light = fw::ColorToPixel(dc.GetBkColor());
  auto tile = std::make_shared<fw::ImageBuffer>(static_cast<int>(pixels.width),
                                                static_cast<int>(pixels.height));
  const std::uint8_t* in = pixels.bgra.data();
  for (int y = 0; y < tile->Height(); ++y) {
    std::uint32_t* row = tile->Row(y);
    for (int x = 0; x < tile->Width(); ++x, in += 4)
      row[x] = (in[0] + in[1] + in[2]) < 3 * 128 ? dark : light;
  }
  return tile;
}

void kToolMsgsWnd::RiraBackground(fw::DeviceContext& dc, const fw::Rect& rect) {
  const fw::ColorRef oldText = dc.SetTextColor(kPatternTextColor);
  const fw::ColorRef oldBack = dc.SetBkColor(kPatternBackColor);
  std::shared_ptr<const fw::Brush> brush;
  if (auto tile = PatternTile(dc)) brush = fw::Brush::CreatePattern(std::move(tile));
  if (!brush) brush = fw::Brush::Solid(kPlainBackColor);
  if (brush) dc.FillRect(rect, *brush);
  dc.SetTextColor(oldText);
  dc.SetBkColor(oldBack);
}

void kToolMsgsWnd::Rira(fw::DeviceContext& dc) {
  if (text_.empty()) return;
  const QWidget* widget = Widget();
  const int width = widget != nullptr ? widget->width() : 0;
  const int height = widget != nullptr ? widget->height() : 0;
  const fw::Rect area{kTextInset, kTextInset, width - kTextInset, height - kTextInset};
  RiraText(dc, area);
  if (image_.HasBuffer()) {
    const auto imageWidth = static_cast<std::int32_t>(image_.GetWidth());
    const std::int32_t x = rightToLeft_ ? area.left : area.right - imageWidth;
    (void)image_.Rira(dc, x, area.top);
  }
}

void kToolMsgsWnd::RiraText(fw::DeviceContext& dc, const fw::Rect& area) {
  const auto oldFont = dc.SelectFont(font_);
  const int oldMode = dc.SetBkMode(fw::kTransparent);
  const std::wstring text = WithoutCarriageReturns(text_);
  fw::TextMetrics metrics;
  const int lineHeight = dc.GetTextMetrics(metrics) ? metrics.height : 0;
  const bool wrap = text.find(L'\n') != std::wstring::npos || LineWidth(dc, text) > area.Width();
  if (!rightToLeft_) {
    if (wrap)
      backstage::DrawText(dc, text, area,
                          backstage::kDtLeft | backstage::kDtWordBreak | backstage::kDtNoPrefix);
    else
      backstage::DrawText(dc, text, area,
                          backstage::kDtLeft | backstage::kDtSingleLine | backstage::kDtVCenter);
  } else {
    // Mirrored: the lines end at the area's right side.
    const unsigned oldAlign = dc.SetTextAlign(fw::kTaLeft | fw::kTaTop | fw::kTaRtlReading);
    if (wrap) {
      int y = area.top;
      for (const std::wstring& line : backstage::WrapLines(dc, text, area.Width())) {
        if (y > area.top && y + lineHeight > area.bottom) break;
        dc.TextOut(area.right - LineWidth(dc, line), y, line);
        y += lineHeight;
      }
    } else {
      dc.TextOut(area.right - LineWidth(dc, text), area.top + (area.Height() - lineHeight) / 2,
                 text);
    }
    dc.SetTextAlign(oldAlign);
  }
  dc.SetBkMode(oldMode);
  dc.SelectFont(oldFont);
}
