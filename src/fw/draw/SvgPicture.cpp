// SVG pictures through Cairo's SVG surface, written to memory.
#include "fw/draw/SvgPicture.h"

#include <cairo-svg.h>

#include <cmath>

#include "fw/draw/DeviceContextImpl.h"

namespace fw {

// Draws into a Cairo SVG surface whose output is gathered in a string. Create checks the size,
// opens the surface with Append as its sink and wraps it in a drawing context. Finish drops the
// context, ends the surface and hands over the text. The surface is destroyed in the destructor
// body, while bytes, which Cairo may still write to, is alive.
struct SvgPicture::Surface {
  cairo_surface_t* handle = nullptr;
  std::string bytes;
  ~Surface() {
    if (handle != nullptr) cairo_surface_destroy(handle);
  }
};

namespace {

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

bool ValidSize(double width, double height) {
  return std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0 &&
         width <= 14400 && height <= 14400;
}

}  // namespace

std::unique_ptr<SvgPicture> SvgPicture::Create(double widthPoints, double heightPoints, int dpi) {
  if (!ValidSize(widthPoints, heightPoints) || dpi <= 0 || dpi > 9600) return nullptr;
  std::unique_ptr<SvgPicture> picture(new SvgPicture());
  picture->surface_ = std::make_unique<Surface>();
  Surface& surface = *picture->surface_;
  surface.handle =
      cairo_svg_surface_create_for_stream(&Append, &surface.bytes, widthPoints, heightPoints);
  // Cairo reports failure through the status of the returned surface; the handle is already
  // stored, so Surface releases it on this return.
  if (cairo_surface_status(surface.handle) != CAIRO_STATUS_SUCCESS) return nullptr;
  cairo_svg_surface_restrict_to_version(surface.handle, CAIRO_SVG_VERSION_1_1);
  // Rounded up so a partial pixel still counts: 100 points at 96 dpi is 133.3, giving 134.
  const int width = static_cast<int>(std::ceil(widthPoints * dpi / 72.0));
  const int height = static_cast<int>(std::ceil(heightPoints * dpi / 72.0));
  auto impl = std::make_unique<DeviceContextImpl>(DeviceContext::Kind::kRecording, surface.handle,
                                                  nullptr, width, height, dpi, dpi, 72.0 / dpi);
  if (!impl->Ok()) return nullptr;
  picture->context_ = std::make_unique<DeviceContext>(std::move(impl));
  return picture;
}

SvgPicture::~SvgPicture() = default;

const std::string& SvgPicture::Finish() {
  if (finished_) return document_;
  finished_ = true;
  const bool drawn = context_->Impl().Ok();
  context_.reset();
  // Finishing makes Cairo write what is left through Append, so bytes is complete only after this.
  cairo_surface_finish(surface_->handle);
  if (drawn && cairo_surface_status(surface_->handle) == CAIRO_STATUS_SUCCESS) {
    document_ = std::move(surface_->bytes);
  }
  return document_;
}

}  // namespace fw
