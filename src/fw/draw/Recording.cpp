// Recordings over Cairo recording surfaces.
#include "fw/draw/Recording.h"

#include <algorithm>
#include <cstdlib>

#include "fw/draw/DeviceContextImpl.h"

namespace fw {

// Captures drawing in a Cairo recording surface bounded to the given size and replays it by using
// that surface as a paint source. The recording's own context keeps the surface reachable, so both
// playback methods fetch it from there and can run repeatedly. Each checks the target and prepares
// its Cairo context before setting the source.
std::unique_ptr<Recording> Recording::Create(int width, int height, int dpi) {
  if (width <= 0 || height <= 0 || dpi <= 0) return nullptr;
  const cairo_rectangle_t extents{0, 0, static_cast<double>(width), static_cast<double>(height)};
  cairo_surface_t* surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    // Cairo returns an error surface rather than null, so it is still released.
    cairo_surface_destroy(surface);
    return nullptr;
  }
  auto impl = std::make_unique<DeviceContextImpl>(DeviceContext::Kind::kRecording, surface, nullptr,
                                                  width, height, dpi, dpi, 1.0);
  // Drops the creation reference; playback relies on the one held through impl.
  cairo_surface_destroy(surface);
  if (!impl->Ok()) return nullptr;
  std::unique_ptr<Recording> recording(new Recording());
  recording->context_ = std::make_unique<DeviceContext>(std::move(impl));
  return recording;
}

Recording::~Recording() = default;

bool Recording::PlayOnto(DeviceContext& target, int x, int y) const {
  DeviceContextImpl& t = target.Impl();
  if (!t.Ok()) return false;
  cairo_t* cr = t.Cairo();
  t.Prepare(cr);
  cairo_set_source_surface(cr, context_->Impl().Surface(), x, y);
  cairo_paint(cr);
  const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  return ok;
}

bool Recording::PlayInto(DeviceContext& target, const Rect& rect) const {
  DeviceContextImpl& t = target.Impl();
  if (!t.Ok()) return false;
  const int width = context_->Impl().Width();
  const int height = context_->Impl().Height();
  // These sizes are divisors below.
  if (width <= 0 || height <= 0) return false;
  cairo_t* cr = t.Cairo();
  t.Prepare(cr);
  cairo_save(cr);
  // Translating before scaling keeps the offset in target pixels. A 200 x 100 recording played
  // into (10, 20)-(110, 70) starts at (10, 20) with both factors 0.5; swapped corners give the
  // same picture, not a mirrored one.
  cairo_translate(cr, std::min(rect.left, rect.right), std::min(rect.top, rect.bottom));
  cairo_scale(cr, std::abs(rect.right - rect.left) / double(width),
              std::abs(rect.bottom - rect.top) / double(height));
  cairo_set_source_surface(cr, context_->Impl().Surface(), 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  // Cairo's error status is sticky, so this one check covers the calls above.
  return cairo_status(cr) == CAIRO_STATUS_SUCCESS;
}

}  // namespace fw
