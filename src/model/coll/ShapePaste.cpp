// Shapes pasted from the clipboard: the shapes format read as outside input, scaled to the
// target drawing and placed where the user sees them.
#include "model/coll/ShapePaste.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <utility>

#include "foundation/Log.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/draw/Rect.h"
#include "model/ModelClasses.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/EventContext.h"
#include "model/coll/ClipboardPictures.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/geom/RectOps.h"
#include "model/shape/PictureHooks.h"
#include "model/shape/Shape.h"
#include "resources/StringIds.h"
#include "settings/Globals.h"

namespace {

// The scale record at the head of the block: paper and real unit (32 bits each), the ratio,
// the divisor in the low half of a 32-bit field, and padding.
constexpr std::size_t kScaleRecordSize = 24;
constexpr std::size_t kRatioAt = 8;
constexpr std::size_t kDivisorAt = 16;
// Each array entry is at least a 16-bit object tag.
constexpr std::uint64_t kMinEntryBytes = 2;
// Entries reserved ahead of reading whatever count the block claims.
constexpr std::uint64_t kMaxReserve = 1024;

using ScaleRecord = std::array<std::uint8_t, kScaleRecordSize>;

// A new scale's record: units 0, ratio 10.0, divisor 100 (as a 32-bit value).
ScaleRecord NewScaleRecord() {
  ScaleRecord record{};
  const auto ratio = std::bit_cast<std::uint64_t>(10.0);
  for (std::size_t i = 0; i < 8; ++i) {
    record[kRatioAt + i] = static_cast<std::uint8_t>(ratio >> (8 * i));
  }
  record[kDivisorAt] = 100;
  return record;
}

std::uint64_t GetLe(const ScaleRecord& record, std::size_t at, int bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) {
    value |= static_cast<std::uint64_t>(record[at + static_cast<std::size_t>(i)]) << (8 * i);
  }
  return value;
}

kScale DecodeScaleRecord(const ScaleRecord& record) {
  kScale scale;
  scale.paperUnit = static_cast<std::int32_t>(GetLe(record, 0, 4));
  scale.realUnit = static_cast<std::int32_t>(GetLe(record, 4, 4));
  scale.ratio = std::bit_cast<double>(GetLe(record, kRatioAt, 8));
  scale.divisor = static_cast<std::int16_t>(GetLe(record, kDivisorAt, 2));
  return scale;
}

[[noreturn]] void Refuse(const std::wstring& message) {
  KLOG(Log::kErr, "ReadShapesClipboardData", message);
  throw fw::ArchiveException(fw::ArchiveException::kBadClass, message);
}

// The shapes format's name as the globals registered it; empty without globals.
std::wstring ShapesFormat() {
  const kGlobals* globals = kGlobalOptions::Current();
  return globals != nullptr ? globals->clipboardFormats[1] : std::wstring();
}

const ClipboardItem* FindItem(const std::vector<ClipboardItem>& items, const std::wstring& format) {
  if (format.empty()) return nullptr;
  const auto it = std::find_if(items.begin(), items.end(), [&format](const ClipboardItem& item) {
    return item.format == format;
  });
  return it != items.end() ? &*it : nullptr;
}

// Empty rects add nothing; the first other one starts the union.
void UniteNonEmpty(LRect& total, bool& any, const LRect& rect) {
  if (IsRectEmpty(rect)) return;
  if (!any) {
    total = rect;
    any = true;
    return;
  }
  UniteRects(total, rect);
}

std::int32_t ClampToInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The window's client area in logical units, y up whatever the mapping.
LRect VisibleRect(const EditorWindow& window, const SDC& dc) {
  const fw::Rect client = window.Qry_ClientRect();
  const std::int32_t x1 = dc.DPtoLPX(client.left);
  const std::int32_t x2 = dc.DPtoLPX(client.right);
  const std::int32_t y1 = dc.DPtoLPY(client.top);
  const std::int32_t y2 = dc.DPtoLPY(client.bottom);
  return LRect{std::min(x1, x2), std::max(y1, y2), std::max(x1, x2), std::min(y1, y2)};
}

// Moves the shapes so that the centre of their bound rects lies at the target; without one,
// shapes meeting the visible area stay and others go to its centre; without a window, to (0, 0).
void PlaceShapes(std::vector<std::unique_ptr<kShape>>& shapes, kEventContext& context,
                 const SPoint* target, const LRect& extent, bool hasExtent) {
  SPoint to(0, 0);
  if (target != nullptr) {
    to = *target;
  } else if (context.window != nullptr && context.dc != nullptr) {
    const LRect visible = VisibleRect(*context.window, *context.dc);
    if (!IsRectZero(visible)) {
      if (hasExtent && RectsMeet(visible, extent)) return;
      to = RectCenter(visible);
    }
  }
  LRect bound;
  bool any = false;
  for (const auto& shape : shapes) UniteNonEmpty(bound, any, shape->Qry_BoundRect());
  const SPoint centre = RectCenter(bound);
  const std::int32_t dx = ClampToInt32(static_cast<std::int64_t>(to.x) - centre.x);
  const std::int32_t dy = ClampToInt32(static_cast<std::int64_t>(to.y) - centre.y);
  for (const auto& shape : shapes) shape->Offset(dx, dy);
}

// One pasted picture made through a hook of the shape library, for the context's drawing
// context; null when the picture reports an error (logged) or the shape library is not there.
template <typename Source>
std::unique_ptr<kShape> MakePicture(std::unique_ptr<kShape> (*make)(const Source&, SDC&,
                                                                    std::wstring&),
                                    const Source& source, kEventContext& context) {
  if (make == nullptr) {
    static std::atomic<bool> logged{false};
    Log::NotAvailableOnce(logged, "PasteShapesFromClipboard", "pasted pictures");
    return nullptr;
  }
  if (context.dc == nullptr) {
    KLOG(Log::kWrn, "PasteShapesFromClipboard", "no drawing context for a pasted picture");
    return nullptr;
  }
  std::wstring error;
  std::unique_ptr<kShape> picture = make(source, *context.dc, error);
  if (!error.empty() || !picture) {
    KLOG(Log::kWrn, "PasteShapesFromClipboard", error);
    return nullptr;
  }
  return picture;
}

// The pictures of the clipboard's image or file list at natural size, side by side from left
// to right in the list's order; files that are no pictures are skipped.
void PicturesFromClipboard(const ClipboardPictures& source, kEventContext& context,
                           std::vector<std::unique_ptr<kShape>>& out) {
  const PictureHooks& hooks = PictureHooks::Get();
  switch (source.kind) {
    case ClipboardPictures::Kind::kPackedDib:
      if (auto picture = MakePicture(hooks.fromDib, source.bytes, context))
        out.push_back(std::move(picture));
      return;
    case ClipboardPictures::Kind::kImageBytes:
      if (auto picture = MakePicture(hooks.fromImageBytes, source.bytes, context))
        out.push_back(std::move(picture));
      return;
    case ClipboardPictures::Kind::kFiles:
      break;
    case ClipboardPictures::Kind::kNone:
      return;
  }
  std::int64_t right = 0;
  for (const std::wstring& path : source.files) {
    std::unique_ptr<kShape> picture = MakePicture(hooks.fromFile, path, context);
    if (!picture) {
      KLOG(Log::kWrn, "PasteShapesFromClipboard", "Pasted file skipped, no picture: " << path);
      continue;
    }
    const LRect bound = picture->Qry_BoundRect();
    if (!out.empty()) picture->Offset(ClampToInt32(right - bound.left), 0);
    right = picture->Qry_BoundRect().right;
    out.push_back(std::move(picture));
  }
}

// A pasted picture takes its image's pixel size on the target drawing context.
void RefitPicture(kShape& picture, kEventContext& context) {
  const auto refit = PictureHooks::Get().refit;
  if (refit == nullptr) {
    static std::atomic<bool> logged{false};
    Log::NotAvailableOnce(logged, "PasteShapesFromClipboard", "the refit of pasted pictures");
    return;
  }
  if (context.dc != nullptr) refit(picture, *context.dc);
}

}  // namespace

void ReadShapesClipboardData(const GlobalBlock& data, kScale& scale,
                             std::vector<std::unique_ptr<kShape>>& shapes) {
  shapes.clear();
  RegisterModelClasses();
  ScaleRecord record = NewScaleRecord();
  const std::size_t head = std::min(data.size(), kScaleRecordSize);
  if (head > 0) std::memcpy(record.data(), data.data(), head);
  scale = DecodeScaleRecord(record);

  fw::SpanArchiveStream stream(std::span<const std::uint8_t>(data).subspan(head));
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  archive.SetSharedMemory(true);
  const std::uint64_t count = archive.ReadCount(kMinEntryBytes);
  std::vector<std::unique_ptr<kShape>> read;
  read.reserve(static_cast<std::size_t>(std::min(count, kMaxReserve)));
  for (std::uint64_t i = 0; i < count; ++i) {
    // The archive refuses any class that is not a shape before it creates an object.
    std::unique_ptr<kShape> shape = archive.ReadObjectAs<kShape>();
    if (!shape) continue;
    // Layers and drawings are shapes too, but never members of a layer.
    if (shape->IsKindOf(kLayer::StaticClass()) || shape->IsKindOf(kDrawing::StaticClass())) {
      Refuse(L"Clipboard data holds a " + fw::Utf8ToWide(shape->GetRuntimeClass()->name) +
             L" where a layer's shape is expected");
    }
    read.push_back(std::move(shape));
  }
  shapes = std::move(read);
}

int PasteShapesFromClipboard(std::vector<std::unique_ptr<kShape>>& out, kEventContext& context,
                             const SPoint* target) {
  out.clear();
  EditorServices& services = EditorServices::Get();
  const std::vector<ClipboardItem> items = services.Qry_Clipboard();
  const ClipboardItem* shapesItem = FindItem(items, ShapesFormat());
  const ClipboardPictures pictures = ClipboardPictures::Find(items);
  if (!pictures.Empty() &&
      (shapesItem == nullptr || (services.Qry_KeyDown(EditorServices::kKeyControl) &&
                                 services.Qry_KeyDown(EditorServices::kKeyAlt)))) {
    PicturesFromClipboard(pictures, context, out);
    if (out.empty()) return 0;
    KLOG(Log::kInf, "PasteShapesFromClipboard",
         "Pasted " << out.size() << " picture(s) from " << pictures.format);
    PlaceShapes(out, context, target, LRect{}, false);
    return 1;
  }
  if (shapesItem == nullptr) return 0;

  kScale scale;
  try {
    ReadShapesClipboardData(shapesItem->data, scale, out);
  } catch (const fw::ArchiveException& error) {
    out.clear();
    KLOG(Log::kErr, "PasteShapesFromClipboard", error.ErrorMessage());
    fw::MessageBox::Show(fw::StringTable::Load(ids::strings::kClipboardArchiveError),
                         fw::kMbIconError);
    return 0;
  }
  if (out.empty()) return 0;

  const double ratio = context.dc != nullptr ? scale.RatioTo(context.dc->scale) : 1.0;
  LRect extent;
  bool hasExtent = false;
  for (const auto& shape : out) {
    // The layer gives new ids when it adds the shapes.
    shape->SetId(0);
    if (ratio != 1.0) shape->Scale(ratio);
    if (shape->IsKindOf("kImage")) RefitPicture(*shape, context);
    UniteNonEmpty(extent, hasExtent, shape->Qry_ExtentRect(context.dc, 0));
  }
  PlaceShapes(out, context, target, extent, hasExtent);
  return 1;
}

bool CanPasteFromClipboard(bool takesPictures) {
  const std::vector<ClipboardItem> items = EditorServices::Get().Qry_Clipboard();
  if (FindItem(items, ShapesFormat()) != nullptr) return true;
  return takesPictures && ClipboardPictures::Find(items).MayPaste();
}
