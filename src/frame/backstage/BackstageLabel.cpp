// Backstage labels: per-kind fonts, measuring and owner drawing.
#include "frame/backstage/BackstageLabel.h"

#include <QWidget>
#include <cwchar>

#include "frame/backstage/BackstageText.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"

CBackstageLabelBase::CBackstageLabelBase(int kind) : kind_(kind) {
  SetPaintHandler([this](fw::DeviceContext& dc, const fw::ui::PaintBuffer& buffer) {
    RiraItem(dc, buffer.width, buffer.height);
  });
}

CBackstageLabelBase::~CBackstageLabelBase() = default;

CBackstageLabelBase::KindStyle CBackstageLabelBase::GetKindStyle(int kind) {
  if (kind == kSubTitle) return {L"Segoe UI", 30, fw::MakeColor(43, 87, 154)};
  return {L"Segoe UI Light", 51, fw::MakeColor(78, 78, 78)};
}

bool CBackstageLabelBase::CreateLabelFont() {
  font_.reset();
  const std::shared_ptr<const fw::Font> system = fw::Font::StockSystem();
  if (!system) return false;
  const KindStyle style = GetKindStyle(kind_);
  fw::LogFont description = system->Description();
  std::wmemset(description.faceName, 0, fw::LogFont::kFaceNameSize);
  std::wcsncpy(description.faceName, style.face, fw::LogFont::kFaceNameSize - 1);
  description.height = style.cellHeight;
  description.quality = kClearTypeQuality;
  font_ = fw::Font::Create(description);
  return font_ != nullptr;
}

bool CBackstageLabelBase::CreateLabel(fw::ui::Window* parent, const std::wstring& text, int x,
                                      int y, int controlId) {
  if (!CreateLabelFont()) return false;
  if (parent == nullptr || parent->Widget() == nullptr) return false;
  QWidget* widget = Widget();
  widget->setParent(parent->Widget());
  widget->setFocusPolicy(Qt::NoFocus);
  const fw::Size size = MeasureText(text);
  widget->setGeometry(x, y, size.cx, size.cy);
  Window::SetText(text);
  controlId_ = controlId;
  hasWindow_ = true;
  widget->show();
  return true;
}

bool CBackstageLabelBase::Create(const std::wstring& text, unsigned, const fw::Rect& rect,
                                 fw::ui::Window* parent, int controlId) {
  return CreateLabel(parent, text, rect.left, rect.top, controlId);
}

void CBackstageLabelBase::SetText(const std::wstring& text) {
  const fw::Size size = MeasureText(text);
  if (QWidget* widget = Widget()) widget->resize(size.cx, size.cy);
  Window::SetText(text);
  Invalidate();
}

fw::Size CBackstageLabelBase::MeasureText(const std::wstring& text) const {
  fw::ImageBuffer pixel(1, 1);
  const auto dc = fw::DeviceContext::ForImage(pixel);
  fw::Size size;
  if (!dc || !RiraLabelText(*dc, text, size, false)) return {0, 0};
  return size;
}

bool CBackstageLabelBase::RiraLabelText(fw::DeviceContext& dc, const std::wstring& text,
                                        fw::Size& size, bool draw) const {
  if (!font_) return false;
  auto previous = dc.SelectFont(font_);
  fw::Size extent;
  const bool measured = backstage::MeasureLine(dc, text, extent);
  if (measured) {
    size = {extent.cx + 1, extent.cy + 16};
    if (draw)
      backstage::DrawText(dc, text, {0, 0, size.cx, size.cy},
                          backstage::kDtSingleLine | backstage::kDtVCenter | backstage::kDtNoClip);
  }
  dc.SelectFont(previous);
  return measured;
}

void CBackstageLabelBase::RiraItem(fw::DeviceContext& dc, int width, int height) {
  const fw::ColorRef white = fw::MakeColor(255, 255, 255);
  dc.SetTextColor(GetKindStyle(kind_).textColor);
  dc.SetBkColor(white);
  dc.SetBkMode(fw::kTransparent);
  dc.FillSolidRect({0, 0, width, height}, white);
  fw::Size size;
  RiraLabelText(dc, GetText(), size, true);
}
