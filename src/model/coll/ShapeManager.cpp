// The layer's member collection with its selection, its z-order moves and its clipboard copy.
#include "model/coll/ShapeManager.h"

#include <algorithm>
#include <optional>
#include <array>
#include <atomic>
#include <bit>
#include <string_view>
#include <utility>

#include "foundation/Log.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "fw/draw/Brush.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/ImageBuffer.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/Offscreen.h"
#include "model/dc/PackedDib.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/shape/BM.h"
#include "model/shape/Shape.h"
#include "settings/Globals.h"
#include "settings/SettingKeysDrawing.h"

namespace {

// The shapes' picture: 120 pixels per inch of paper, at least 10 pixels of content.
constexpr std::int64_t kPicturePixelsPerInch = 120;
constexpr std::int64_t kTwipsPerInch = 1440;
constexpr std::int32_t kMinPicturePixels = 10;
// The scale record as the clipboard data carries it: paper and real unit (32 bits each), the
// ratio, the divisor (16 bits) and padding.
constexpr std::size_t kScaleRecordSize = 24;

// True when the shape's class or one of its bases has the name.
bool IsOfClassNamed(const kShape& shape, std::string_view name) {
  // Starts at the shape's own class and follows the base pointers up to the root, so a derived
  // class matches by an ancestor's name. A class without a name is passed over.
  for (const fw::RuntimeClass* cls = shape.GetRuntimeClass(); cls != nullptr; cls = cls->base) {
    if (cls->name != nullptr && name == cls->name) return true;
  }
  return false;
}

// Appends the low `bytes` bytes, lowest first, whatever the machine's byte order: 0x0102 with 2
// bytes gives 02 01. `bytes` must not exceed 8, as the shift would then reach the width of the
// value.
void PutLe(GlobalBlock& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutScaleRecord(GlobalBlock& out, const kScale& scale) {
  const std::size_t start = out.size();
  PutLe(out, static_cast<std::uint32_t>(scale.paperUnit), 4);
  PutLe(out, static_cast<std::uint32_t>(scale.realUnit), 4);
  // The bit pattern of the ratio is written, not its value converted to an integer, so fractions
  // survive.
  PutLe(out, std::bit_cast<std::uint64_t>(scale.ratio), 8);
  PutLe(out, static_cast<std::uint16_t>(scale.divisor), 2);
  // The fields take 4 + 4 + 8 + 2 = 18 bytes; the resize adds 6 zero bytes to reach 24. Counting
  // from start keeps this right when out already holds data.
  out.resize(start + kScaleRecordSize, 0);
}

// The scale record, then the shapes as an object array (count, then each object with its class).
GlobalBlock ShapesData(const kScale& scale, const std::vector<kShape*>& shapes) {
  // The archive is closed and its scope left before the stream's bytes are taken, so the copy
  // below holds the complete object array.
  fw::MemoryArchiveStream stream;
  {
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    archive.WriteCount(shapes.size());
    for (const kShape* shape : shapes) archive.WriteObject(shape);
    archive.Close();
  }
  GlobalBlock data;
  data.reserve(kScaleRecordSize + stream.Data().size());
  PutScaleRecord(data, scale);
  data.insert(data.end(), stream.Data().begin(), stream.Data().end());
  return data;
}

// The colour of a stock brush; the white brush for numbers that are no brush. The null brush
// (5) paints nothing.
bool StockBrushColor(int number, fw::ColorRef& color) {
  static constexpr std::array<fw::ColorRef, 5> kColors{0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040,
                                                       0x000000};
  // The colour is left unset here, and the caller then skips filling the background.
  if (number == 5) return false;
  // The range test guards the table index: 0 to 4 pick an entry, while -1 or 7 gives white.
  color = number >= 0 && number < static_cast<int>(kColors.size()) ? kColors[number] : 0xFFFFFF;
  return true;
}

// The picture's size in pixels for the extent of the shapes (model units, y up).
std::pair<int, int> PictureSize(const kScale& scale, const LRect& extent) {
  const int margin = setting::kClipboardBitmapMargin.Get();
  const int xOverride = setting::kClipboardWidthOverride.Get();
  const int yOverride = setting::kClipboardHeightOverride.Get();
  // The overrides count as a pair: with just one of them set, both sizes are computed from the
  // extent. Override sizes are taken as they are, without a margin.
  if (xOverride >= 1 && yOverride >= 1) return {xOverride, yOverride};
  // Multiplies before dividing, in 64 bits, so small sizes keep their precision: 1440 twips give
  // 120 pixels, 100 give 8, which is raised to 10. The margin is added on both sides after that
  // minimum, so with a margin of 4 the results are 128 and 18.
  const auto pixels = [&](std::int32_t lu) {
    const std::int64_t twips = scale.LuFromReal(lu);
    return static_cast<int>(std::max<std::int64_t>(twips * kPicturePixelsPerInch / kTwipsPerInch,
                                                   kMinPicturePixels)) +
           2 * margin;
  };
  return {pixels(extent.right - extent.left), pixels(extent.top - extent.bottom)};
}

}  // namespace

kShapeManager::kShapeManager() = default;

kShapeManager::~kShapeManager() = default;

// The selection holds ids, not pointers, so it has to be emptied along with the members or it
// would go on naming deleted shapes.
void kShapeManager::DeleteAll() {
  kNdxOrdShapeColl::DeleteAll();
  selection_.clear();
  focusId_ = 0;
}

// Walks from the top of the z-order down and asks each member first whether it is a target for the
// event; the distance is measured just for those that are. Null when no target lies closer than
// kNoDistance.
kShape* kShapeManager::FindNearest(const event_shapeAttrib& event, int argument) const {
  kShape* nearest = nullptr;
  double best = kNoDistance;
  const auto members = Members();
  for (auto it = members.rbegin(); it != members.rend(); ++it) {
    kShape* member = it->get();
    if (!member->Qry_AttribTarget(event, argument)) continue;
    const double distance = member->Qry_Distance(event.Qry_LogicalPoint());
    // The strict comparison lets the upper shape win a tie: with distances 3, 3 and 2 from the
    // top, the first is kept over the second and then gives way to the third.
    if (distance < best) {
      best = distance;
      nearest = member;
    }
  }
  return nearest;
}

// The manager's own schema precedes the base record in both directions, so this order is part of
// the stored format. After loading, the old selected ids no longer refer to the shapes they were
// chosen for and are dropped.
void kShapeManager::SerializeMembers(fw::Archive& archive) {
  fw::SerializeSchema(archive, kManagerSchema, L"kShapeManager");
  kNdxOrdShapeColl::SerializeMembers(archive);
  if (archive.IsLoading()) {
    selection_.clear();
    focusId_ = 0;
  }
}

// Focus and selection let go of the id before the shape is detached, so neither names a shape that
// has left the list. An id that is not selected passes through Unselect without effect.
std::unique_ptr<kShape> kShapeManager::RemoveReportingNext(std::int32_t id, std::int32_t& nextId) {
  if (focusId_ == id) focusId_ = 0;
  Unselect(id);
  return kNdxOrdShapeColl::RemoveReportingNext(id, nextId);
}

std::unique_ptr<kShape> kShapeManager::Remove(std::int32_t id) {
  if (focusId_ == id) focusId_ = 0;
  Unselect(id);
  return kNdxOrdShapeColl::Remove(id);
}

void kShapeManager::DetachAll(std::vector<std::unique_ptr<kShape>>& out) {
  kNdxOrdShapeColl::DetachAll(out);
  selection_.clear();
  focusId_ = 0;
}

// selection_ is kept in list order, so a selected member that changes its place must be put in
// again at its new position. When the base refuses the move, the selection stays as it was.
// Reselect also gives the moved member the focus.
bool kShapeManager::MoveBefore(std::int32_t id, std::int32_t beforeId) {
  const bool selected = Qry_IsSelected(id);
  if (!kNdxOrdShapeColl::MoveBefore(id, beforeId)) return false;
  if (selected) Reselect(id);
  return true;
}

std::int32_t kShapeManager::MoveToTail(std::int32_t id, std::int32_t& nextId) {
  const bool selected = Qry_IsSelected(id);
  // The base's return value can be ignored because it reports the same id through nextId.
  kNdxOrdShapeColl::MoveToTail(id, nextId);
  if (selected) Reselect(id);
  return nextId;
}

std::int32_t kShapeManager::MoveToHead(std::int32_t id, std::int32_t& nextId) {
  const bool selected = Qry_IsSelected(id);
  kNdxOrdShapeColl::MoveToHead(id, nextId);
  if (selected) Reselect(id);
  return nextId;
}

// The first member is the bottom of the z-order, so the front is the tail of the list.
std::int32_t kShapeManager::MoveToFront(std::int32_t id) {
  std::int32_t nextId = 0;
  return MoveToTail(id, nextId);
}

std::int32_t kShapeManager::MoveToBack(std::int32_t id) {
  std::int32_t nextId = 0;
  return MoveToHead(id, nextId);
}

// Turns "in front of the other" into "before the member that follows the other". In the list 1 2 3
// 4, moving 4 in front of 2 finds 3 and gives 1 2 4 3. If the other is topmost, or is not in the
// list, beforeId stays 0 and the member goes to the very front.
void kShapeManager::MoveInFrontOf(std::int32_t id, std::int32_t otherId) {
  const auto members = Members();
  std::int32_t beforeId = 0;  // 0: the very front
  for (auto it = members.rbegin(); it != members.rend(); ++it) {
    if ((*it)->Qry_Id() != otherId) continue;
    // The member directly in front of the other, not counting the moved one.
    for (auto front = it.base(); front != members.end(); ++front) {
      // The moved member cannot serve as its own position. Moving 3 in front of 2 in 1 2 3 4
      // therefore skips 3 and uses 4, which leaves the order unchanged.
      if ((*front)->Qry_Id() != id) {
        beforeId = (*front)->Qry_Id();
        break;
      }
    }
    break;
  }
  MoveBefore(id, beforeId);
}

// Inserts the id so that selection_ keeps the list's order, in one walk over the members. `at`
// counts the selected members already passed. With members 1 to 5 and 2 and 5 selected, selecting
// 4 passes 2, so `at` is 1 when 4 is reached and the selection becomes 2 4 5.
void kShapeManager::Select(kShape& shape) {
  const std::int32_t id = shape.Qry_Id();
  // Set before the early return, so selecting a shape that is already selected still moves the
  // focus to it.
  focusId_ = id;
  if (Qry_IsSelected(id)) return;
  // Inserted before the first selected member that comes after it in the list.
  std::size_t at = 0;
  kShape* nextSelected = nullptr;
  if (!selection_.empty()) Lookup(selection_.front(), nextSelected);
  for (const auto& member : Members()) {
    if (at == selection_.size()) break;
    if (member.get() == &shape) {
      selection_.insert(selection_.begin() + static_cast<std::ptrdiff_t>(at), id);
      return;
    }
    if (member.get() == nextSelected) {
      ++at;
      nextSelected = nullptr;
      if (at < selection_.size()) Lookup(selection_[at], nextSelected);
    }
  }
  // Reached when the selection was empty or all selected members lie before the shape; the walk
  // stops early in both cases.
  selection_.push_back(id);
}

void kShapeManager::SelectById(std::int32_t id, kEventContext& context) {
  kShape* shape = nullptr;
  if (Lookup(id, shape)) SelectAndRedraw(*shape, context);
}

void kShapeManager::SelectAndRedraw(kShape& shape, kEventContext& context) {
  Select(shape);
  context.InvalidateExtentOf(shape, 1);
}

void kShapeManager::SelectAll(kEventContext& context) {
  // Every member selected in list order is the list's own order.
  selection_.clear();
  selection_.reserve(GetCount());
  // Above the threshold the batch is opened before the first invalidation and stays open until the
  // function returns; smaller lists invalidate shape by shape.
  std::optional<kEventContext::InvalidationBatch> batch;
  if (GetCount() > kEventContext::kBatchedShapes) batch.emplace(context);
  for (const auto& member : Members()) {
    selection_.push_back(member->Qry_Id());
    context.InvalidateExtentOf(*member, 1);
  }
  // A lone member also takes the focus; with several, or none, no shape has it.
  focusId_ = selection_.size() == 1 ? selection_.front() : 0;
}

// Clears the focus even when the shape is not selected. For a selected shape the extent is
// invalidated first, and the shape is told after its id has left the selection, so Qry_IsSelected
// already answers false during that call.
void kShapeManager::Deselect(kShape& shape, kEventContext& context) {
  const std::int32_t id = shape.Qry_Id();
  if (focusId_ == id) focusId_ = 0;
  if (!Qry_IsSelected(id)) return;
  context.InvalidateExtentOf(shape, 0);
  Unselect(id);
  shape.Ntfy_toolDeactivate(context);
}

void kShapeManager::DeselectAll(kEventContext& context) {
  std::optional<kEventContext::InvalidationBatch> batch;
  if (selection_.size() > kEventContext::kBatchedShapes) batch.emplace(context);
  // The loop runs over selection_ itself, so the calls inside must not add or remove selected ids.
  // Unlike in Deselect, the shapes are notified while their ids are still selected. Ids without a
  // member are skipped here and go with the clear below.
  for (std::int32_t id : selection_) {
    kShape* shape = nullptr;
    if (!Lookup(id, shape)) continue;
    context.InvalidateExtentOf(*shape, 0);
    shape->Ntfy_toolDeactivate(context);
  }
  selection_.clear();
  focusId_ = 0;
}

// Unselect has to come first: Select returns early for an id that is still selected and would
// leave it at its old position. With 1 and 2 selected and 1 moved to the tail of 1 2 3, the
// selection becomes 2 1. An id that is no longer in the list just ends up unselected.
void kShapeManager::Reselect(std::int32_t id) {
  Unselect(id);
  kShape* shape = nullptr;
  if (Lookup(id, shape)) Select(*shape);
}

bool kShapeManager::Qry_SelectedIds(std::vector<std::int32_t>& out) const {
  out = selection_;
  return !out.empty();
}

bool kShapeManager::Qry_IsSelected(std::int32_t id) const {
  return std::find(selection_.begin(), selection_.end(), id) != selection_.end();
}

bool kShapeManager::Qry_SelectedTrackingIds(std::vector<std::int32_t>& out) const {
  out.clear();
  for (std::int32_t id : selection_) {
    kShape* shape = nullptr;
    if (Lookup(id, shape) && shape->Qry_IsTracking()) out.push_back(id);
  }
  return !out.empty();
}

// Ids without a member are skipped. When none is found, the result is a default LRect.
LRect kShapeManager::Qry_UnionBoundRect(const std::vector<std::int32_t>& ids) const {
  LRect total;
  bool any = false;
  for (std::int32_t id : ids) {
    kShape* shape = nullptr;
    if (!Lookup(id, shape)) continue;
    const LRect rect = shape->Qry_BoundRect();
    if (any) {
      UniteRects(total, rect);
    } else {
      // The first rect replaces the total instead of being united with it, so the default LRect
      // does not enter the union.
      total = rect;
      any = true;
    }
  }
  return total;
}

// Selection and focus are not taken over from the other manager; they start empty. Assigning a
// manager to itself returns early and keeps both.
kShapeManager& kShapeManager::operator=(const kShapeManager& other) {
  if (&other == this) return *this;
  AssignFrom(other);
  selection_.clear();
  focusId_ = 0;
  return *this;
}

void kShapeManager::CopySelection(SDC& dc, kDrawing& drawing, const std::wstring& layerName) {
  if (selection_.size() == 1) {
    kShape* shape = nullptr;
    if (Lookup(selection_.front(), shape)) {
      if (IsOfClassNamed(*shape, "kImage")) {
        static std::atomic<bool> logged{false};
        // WAITS(images): with a document, the image copies itself to the clipboard.
        if (dc.document != nullptr)
          Log::NotAvailableOnce(logged, "kShapeManager::CopySelection",
                                "the image's clipboard copy");
        return;
      }
      // A single kBM writes itself to the clipboard, with the scale record as its header, and does
      // not go through the drawn picture.
      if (const auto* bitmap = dynamic_cast<const kBM*>(shape)) {
        GlobalBlock header;
        PutScaleRecord(header, dc.scale);
        bitmap->CopyToClipboard(header);
        return;
      }
    }
  }
  const std::vector<std::int32_t> ids = selection_;
  CopyShapesBitmap(dc, drawing, layerName, ids);
}

void kShapeManager::CopyShapesBitmap(SDC& dc, kDrawing& drawing, const std::wstring& layerName,
                                     const std::vector<std::int32_t>& ids) {
  // Street parts are drawn in the picture but left out of the shape data, so a selection of street
  // parts alone yields just a picture.
  std::vector<kShape*> data;
  std::vector<kShape*> picture;
  for (std::int32_t id : ids) {
    kShape* shape = nullptr;
    if (!Lookup(id, shape)) continue;
    picture.push_back(shape);
    if (!shape->Qry_IsStreetPart()) data.push_back(shape);
  }
  if (picture.empty()) return;

  std::vector<ClipboardItem> items;
  if (!data.empty()) {
    const kGlobals* globals = kGlobalOptions::Current();
    if (globals != nullptr && !globals->clipboardFormats[1].empty()) {
      items.push_back({globals->clipboardFormats[1], ShapesData(dc.scale, data)});
    } else {
      static std::atomic<bool> logged{false};
      // exchange answers the previous value, so one call logs the warning and later ones stay
      // silent, even from several threads.
      if (!logged.exchange(true)) {
        KLOG(Log::kWrn, "kShapeManager::CopyShapesBitmap",
             "the shapes clipboard format is not registered; shapes copied as a picture only");
      }
    }
  }

  // picture holds at least one shape here because of the return above, so the first extent can
  // seed the union.
  LRect extent = picture.front()->Qry_ExtentRect(&dc, 1);
  for (std::size_t i = 1; i < picture.size(); ++i) {
    UniteRects(extent, picture[i]->Qry_ExtentRect(&dc, 1));
  }
  const auto [width, height] = PictureSize(dc.scale, extent);
  if (GlobalBlock dib = DrawPicture(dc, drawing, layerName, ids, extent, width, height);
      !dib.empty()) {
    items.push_back({EditorServices::kDibFormat, std::move(dib)});
  }
  // With neither shape data nor a picture, SetClipboard is not called.
  if (!items.empty()) EditorServices::Get().SetClipboard(std::move(items));
}

// Draws the shapes through the drawing, by layer name and ids, into an offscreen bitmap and packs
// it as a DIB. The result is empty when the bitmap cannot be created or holds no image; the caller
// then leaves the picture out.
GlobalBlock kShapeManager::DrawPicture(SDC& dc, kDrawing& drawing, const std::wstring& layerName,
                                       const std::vector<std::int32_t>& ids, const LRect& extent,
                                       int width, int height) {
  kOffscreen offscreen;
  if (!offscreen.Create(width, height)) return {};
  fw::DeviceContext& memory = *offscreen.GetMemoryDC();
  const fw::Rect bounds{0, 0, width, height};
  if (fw::ColorRef background = 0;
      StockBrushColor(setting::kClipboardBackgroundBrush.Get(), background)) {
    memory.FillSolidRect(bounds, background);
  }
  {
    // The SDC lives in its own scope, so it is gone before the memory context is flushed and its
    // pixels are read.
    SDC picture(memory, dc.scale, 0);
    const int margin = setting::kClipboardBitmapMargin.Get();
    picture.SetViewRect(bounds, extent, static_cast<std::int16_t>(margin));
    picture.fontScale = dc.fontScale;
    picture.secondScale = dc.fontScale;
    static_cast<void>(drawing.RiraLayerShapes(picture, layerName, ids));
  }
  memory.Flush();
  const fw::ImageBuffer* image = memory.Image();
  if (image == nullptr || image->IsEmpty()) return {};
  return PackDib(*image, PictureBitCount(EditorServices::Get().Qry_ScreenBitsPerPixel()));
}

// Erasing keeps the order of the remaining ids. The focus is not touched and nothing is redrawn;
// callers that need either see to it themselves.
void kShapeManager::Unselect(std::int32_t id) {
  const auto it = std::find(selection_.begin(), selection_.end(), id);
  if (it != selection_.end()) selection_.erase(it);
}
