// The drawing context's device queries, saved states, mapping, selected objects and modes.
#include "fw/draw/DeviceContext.h"

#include <utility>

#include "fw/draw/DeviceContextImpl.h"

namespace fw {

// Forwards to the DeviceContextImpl the context owns, and keeps what can be saved in that object's
// current DcState. Setters change this state in place and mostly answer the old value, so a caller
// can put it back; SaveDC and RestoreDC copy the state to and from a stack. Clip rectangles arrive
// in logical units and pass through the mapping in force at that moment, whereas clip regions are
// taken as they come.
DeviceContext::DeviceContext(std::unique_ptr<DeviceContextImpl> impl) : impl_(std::move(impl)) {}

DeviceContext::~DeviceContext() = default;

std::unique_ptr<DeviceContext> DeviceContext::ForImage(ImageBuffer& buffer, int dpi) {
  if (buffer.IsEmpty()) return nullptr;
  // The surface draws straight into the buffer's memory, with no copy, which is why the buffer has
  // to stay in place as long as the context.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      buffer.Data(), CAIRO_FORMAT_ARGB32, buffer.Width(), buffer.Height(), buffer.Stride());
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    // Cairo answers a failure with an error surface, not null, so the status is what tells, and
    // the surface is still released.
    cairo_surface_destroy(surface);
    return nullptr;
  }
  auto impl = std::make_unique<DeviceContextImpl>(Kind::kImage, surface, &buffer, buffer.Width(),
                                                  buffer.Height(), dpi, dpi, 1.0);
  // Gives up this function's own reference; drawing goes on through impl's surface.
  cairo_surface_destroy(surface);
  if (!impl->Ok()) return nullptr;
  return std::make_unique<DeviceContext>(std::move(impl));
}

DeviceContext::Kind DeviceContext::GetKind() const { return impl_->Kind(); }
bool DeviceContext::IsPrinting() const { return impl_->printing; }
// Kept outside DcState, so RestoreDC does not change it.
void DeviceContext::SetPrinting(bool printing) { impl_->printing = printing; }
int DeviceContext::DpiX() const { return impl_->DpiX(); }
int DeviceContext::DpiY() const { return impl_->DpiY(); }
int DeviceContext::DeviceWidth() const { return impl_->Width(); }
int DeviceContext::DeviceHeight() const { return impl_->Height(); }
int DeviceContext::NumColors() const { return kTrueColorNumColors; }
int DeviceContext::BitsPerPixel() const { return 32; }
ColorRef DeviceContext::NearestColor(ColorRef color) const {
  // Without the test the mask would turn kNoColor into 0x00FFFFFF, which is white.
  return color == kNoColor ? kNoColor : (color & 0x00FFFFFFu);
}
ImageBuffer* DeviceContext::Image() const { return impl_->Image(); }
// Cairo may hold drawing back, so the buffer's bytes are current only after this.
void DeviceContext::Flush() { cairo_surface_flush(impl_->Surface()); }

int DeviceContext::SaveDC() {
  impl_->Saved().push_back(impl_->State());
  // The id is the stack's depth after the push: 1 for the first saved state, 2 for the next.
  return static_cast<int>(impl_->Saved().size());
}

bool DeviceContext::RestoreDC(int saved) {
  auto& states = impl_->Saved();
  const int count = static_cast<int>(states.size());
  // With three saved states, -1 gives 3 - 1 = index 2, the newest, and id 1 gives index 0, the
  // oldest.
  const int index = saved < 0 ? count + saved : saved - 1;
  if (saved == 0 || index < 0 || index >= count) return false;
  impl_->State() = std::move(states[static_cast<std::size_t>(index)]);
  // Cuts off the restored entry together with the newer ones, so an id works once. The move has to
  // come first, while the entry still exists.
  states.resize(static_cast<std::size_t>(index));
  return true;
}

// A reference into the current state: it shows later mapping changes, RestoreDC included.
const Mapping& DeviceContext::GetMapping() const { return impl_->State().mapping; }
int DeviceContext::GetMapMode() const { return GetMapping().Mode(); }

int DeviceContext::SetMapMode(int mode) {
  const int previous = GetMapMode();
  return impl_->State().mapping.SetMode(mode) ? previous : 0;
}

Size DeviceContext::GetWindowExt() const { return GetMapping().WindowExt(); }
Size DeviceContext::SetWindowExt(int cx, int cy) {
  // Copied by value before the setter runs; a reference would show the new extent.
  const Size previous = GetWindowExt();
  impl_->State().mapping.SetWindowExt(cx, cy);
  return previous;
}
Size DeviceContext::GetViewportExt() const { return GetMapping().ViewportExt(); }
Size DeviceContext::SetViewportExt(int cx, int cy) {
  const Size previous = GetViewportExt();
  impl_->State().mapping.SetViewportExt(cx, cy);
  return previous;
}
Point DeviceContext::GetWindowOrg() const { return GetMapping().WindowOrg(); }
Point DeviceContext::SetWindowOrg(int x, int y) {
  const Point previous = GetWindowOrg();
  impl_->State().mapping.SetWindowOrg({x, y});
  return previous;
}
Point DeviceContext::GetViewportOrg() const { return GetMapping().ViewportOrg(); }
Point DeviceContext::SetViewportOrg(int x, int y) {
  const Point previous = GetViewportOrg();
  impl_->State().mapping.SetViewportOrg({x, y});
  return previous;
}

Point DeviceContext::LPtoDP(Point logical) const { return GetMapping().ToDevice(logical); }
Point DeviceContext::DPtoLP(Point device) const { return GetMapping().ToLogical(device); }
// Converts two corners and does not sort them: where the mapping flips an axis, top may come out
// greater than bottom. Callers needing ordered edges normalize the result.
Rect DeviceContext::LPtoDP(const Rect& logical) const {
  const Point a = LPtoDP(Point{logical.left, logical.top});
  const Point b = LPtoDP(Point{logical.right, logical.bottom});
  return {a.x, a.y, b.x, b.y};
}
Rect DeviceContext::DPtoLP(const Rect& device) const {
  const Point a = DPtoLP(Point{device.left, device.top});
  const Point b = DPtoLP(Point{device.right, device.bottom});
  return {a.x, a.y, b.x, b.y};
}

std::shared_ptr<const Pen> DeviceContext::SelectPen(std::shared_ptr<const Pen> pen) {
  // Copying the pointer keeps the old pen alive for the caller, who can select it again later.
  // Passing null thus serves to ask for the current pen.
  auto previous = impl_->State().pen;
  if (pen) impl_->State().pen = std::move(pen);
  return previous;
}
std::shared_ptr<const Brush> DeviceContext::SelectBrush(std::shared_ptr<const Brush> brush) {
  auto previous = impl_->State().brush;
  if (brush) impl_->State().brush = std::move(brush);
  return previous;
}
std::shared_ptr<const Font> DeviceContext::SelectFont(std::shared_ptr<const Font> font) {
  auto previous = impl_->State().font;
  if (font) impl_->State().font = std::move(font);
  return previous;
}
const std::shared_ptr<const Pen>& DeviceContext::CurrentPen() const { return impl_->State().pen; }
const std::shared_ptr<const Brush>& DeviceContext::CurrentBrush() const {
  return impl_->State().brush;
}
const std::shared_ptr<const Font>& DeviceContext::CurrentFont() const {
  return impl_->State().font;
}

ColorRef DeviceContext::GetTextColor() const { return impl_->State().textColor; }
ColorRef DeviceContext::SetTextColor(ColorRef color) {
  return std::exchange(impl_->State().textColor, color);
}
ColorRef DeviceContext::GetBkColor() const { return impl_->State().bkColor; }
ColorRef DeviceContext::SetBkColor(ColorRef color) {
  return std::exchange(impl_->State().bkColor, color);
}
int DeviceContext::GetBkMode() const { return impl_->State().bkMode; }
int DeviceContext::SetBkMode(int mode) {
  // A refused mode leaves the state as it was.
  if (mode != kTransparent && mode != kOpaque) return 0;
  return std::exchange(impl_->State().bkMode, mode);
}
int DeviceContext::GetROP2() const { return impl_->State().rop2; }
int DeviceContext::SetROP2(int rop) {
  // A range test, so it relies on the operations being numbered without gaps.
  if (rop < kR2Black || rop > kR2White) return 0;
  return std::exchange(impl_->State().rop2, rop);
}
unsigned DeviceContext::GetTextAlign() const { return impl_->State().textAlign; }
unsigned DeviceContext::SetTextAlign(unsigned align) {
  // Flags are stored unchecked, unlike the modes around them.
  return std::exchange(impl_->State().textAlign, align);
}
int DeviceContext::GetPolyFillMode() const { return impl_->State().polyFillMode; }
int DeviceContext::SetPolyFillMode(int mode) {
  if (mode != kAlternate && mode != kWinding) return 0;
  return std::exchange(impl_->State().polyFillMode, mode);
}
int DeviceContext::GetArcDirection() const { return impl_->State().arcDirection; }
int DeviceContext::SetArcDirection(int direction) {
  if (direction != kCounterClockwise && direction != kClockwise) return 0;
  return std::exchange(impl_->State().arcDirection, direction);
}
bool DeviceContext::GetAntialias() const { return impl_->State().antialias; }
void DeviceContext::SetAntialias(bool on) { impl_->State().antialias = on; }

// Goes to the text part, not into DcState, so saving and restoring the context leaves it alone.
void DeviceContext::SetExactTextPositions(bool on) { impl_->Text().SetExactPositions(on); }

bool DeviceContext::SelectClipRegion(const Region* region, int mode) {
  ClipRegion& clip = impl_->State().clip;
  if (mode == kRgnCopy) {
    // Null means "no clip" here alone; past this branch a null region is refused before it is
    // dereferenced.
    if (region == nullptr) {
      clip.Reset();
    } else {
      clip.Set(*region);
    }
    return true;
  }
  if (mode != kRgnAnd || region == nullptr) return false;
  clip.Intersect(*region);
  return true;
}

void DeviceContext::SelectClipRect(const Rect* rect) {
  if (rect == nullptr) {
    impl_->State().clip.Reset();
  } else {
    // Normalized because a flipping mapping, or a caller's swapped corners, would otherwise give a
    // rectangle with its edges reversed.
    impl_->State().clip.Set(impl_->DeviceRect(*rect).Normalized());
  }
}

bool DeviceContext::IntersectClipRect(const Rect& rect) {
  impl_->State().clip.Intersect(impl_->DeviceRect(rect).Normalized());
  return true;
}

bool DeviceContext::ExcludeClipRect(const Rect& rect) {
  // An unlimited clip has no rectangles to cut from, so the device bounds supply the first one.
  // The answer is passed on, as cutting can fail when the pieces become too many.
  return impl_->State().clip.Exclude(impl_->DeviceRect(rect).Normalized(), impl_->Bounds());
}

bool DeviceContext::GetClipBox(Rect& box) const {
  const Rect device = impl_->State().clip.Box(impl_->Bounds());
  box = DPtoLP(device);
  // Tested on the device rectangle: the logical box may have reversed edges under a flipping
  // mapping and would then look empty. The box is filled in even when the answer is false.
  return device.left < device.right && device.top < device.bottom;
}

bool DeviceContext::PtVisible(Point point) const {
  const Point d = LPtoDP(point);
  const Rect bounds = impl_->Bounds();
  // The clip knows nothing of the device's size, so the bounds are tested first. Right and bottom
  // are excluded: with bounds 0 to 100, x = 99 passes and x = 100 does not.
  if (d.x < bounds.left || d.x >= bounds.right || d.y < bounds.top || d.y >= bounds.bottom) {
    return false;
  }
  return impl_->State().clip.Contains(d.x, d.y);
}

bool DeviceContext::RectVisible(const Rect& rect) const {
  const Rect d = impl_->DeviceRect(rect).Normalized();
  const Rect bounds = impl_->Bounds();
  // With bounds 0 to 100, a rectangle from 90 to 120 is cut to 90 to 100, while one from 100 to
  // 120 becomes 100 to 100, which is empty and answers false.
  const Rect cut{std::max(d.left, bounds.left), std::max(d.top, bounds.top),
                 std::min(d.right, bounds.right), std::min(d.bottom, bounds.bottom)};
  if (cut.left >= cut.right || cut.top >= cut.bottom) return false;
  return impl_->State().clip.Intersects(cut);
}

}  // namespace fw
