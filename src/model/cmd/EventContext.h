// The context an editor window hands down with every event: the objects the receivers need and
// the outputs they leave for the window (cursor, popup menu, feedback shape, drag data, text).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/GlobalBlock.h"
#include "foundation/SPoint.h"
#include "model/geom/LRect.h"
#include "resources/CursorIds.h"

class EditorWindow;
class SDC;
class kCaseDocument;
class kWrkBk;
class kDrawing;
class kShape;
struct kParentResources;

class kEventContext {
 public:
  // The system arrow cursor.
  static constexpr std::uint64_t kArrowCursor = ids::cursors::kArrow;
  // Device pixels added on every side of an invalidated rect.
  static constexpr int kInvalidateMargin = 28;
  // Above this many shapes a selection change repaints them as one rect (InvalidationBatch).
  static constexpr std::size_t kBatchedShapes = 100;

  kEventContext();
  ~kEventContext();
  kEventContext(const kEventContext&) = delete;
  kEventContext& operator=(const kEventContext&) = delete;

  // Arrow cursor at priority 0, no popup menu or items, no text, no drag data. The popup point,
  // path, feedback shape, flag word and form-entry flag stay.
  void ResetOutputs();
  // {document, workbook, drawing, this context} when all three are set; else empty.
  [[nodiscard]] std::unique_ptr<kParentResources> MakeParentResources();
  // Repaints the logical rect 28 device pixels wider on every side, erasing. While an
  // InvalidationBatch is open the rect is gathered instead.
  void InvalidateLogicalRect(const LRect& rect);
  // The shape's extent (the flag as Qry_ExtentRect takes it), repainted as above.
  void InvalidateExtentOf(const kShape& shape, int flag);
  // The circle marker at the point becomes the feedback shape unless one is pending.
  void ShowSnapMarker(const SPoint& point);
  // 3 device pixels in logical units, times 4 in touch mode.
  [[nodiscard]] double Qry_HitTolerance() const;
  // The pixels of the drawing context in logical units (one unit per pixel without one), times 4
  // in touch mode.
  [[nodiscard]] static double DeviceTolerance(const SDC* dc, int pixels);
  // Takes the cursor when the priority is above the one set so far; answers whether it did.
  bool OfferCursor(std::uint64_t cursorId, std::int32_t priority);

  // The window that owns the context (not owned).
  EditorWindow* window = nullptr;
  // The window's drawing context (not owned).
  SDC* dc = nullptr;
  void* host = nullptr;
  kCaseDocument* document = nullptr;
  kWrkBk* workbook = nullptr;
  kDrawing* drawing = nullptr;
  // The document's read-only flag, copied by the window when it binds the document. With an
  // editing drawing context, the drawing ignores mouse, key and command input while it is set.
  bool readOnly = false;
  // Cursor resource id: 32512 to 32651 are system cursors, others the program's.
  std::uint64_t cursor = kArrowCursor;
  std::int32_t cursorPriority = 0;
  // An item appended to the popup menu: its command, the string id of its text, and whether a
  // separator comes before it.
  struct PopupItem {
    std::uint32_t commandId = 0;
    std::uint32_t stringId = 0;
    bool separatorBefore = false;
  };
  // Menu resource id of a popup menu to show; 0 when none.
  std::uint32_t popupMenu = 0;
  SPoint popupPoint;
  // Items appended to the popup menu's first sub-menu, in order.
  std::vector<PopupItem> popupItems;
  std::uint32_t flags = 0;
  std::vector<std::uint32_t> path;
  std::wstring text;
  std::unique_ptr<GlobalBlock> dragData;
  std::wstring dragFormat;
  // A transient marker the window draws once and then deletes.
  std::unique_ptr<kShape> feedback;
  // 1 for the form entry window.
  std::uint32_t formEntry = 0;

  // While it is open, the context's invalidated rects are gathered and repainted as one device
  // rect, the smallest that covers every rect they would have given, when it closes (the whole
  // window when the drawing context or its mapping changed meanwhile). For actions over many
  // shapes; an inner batch adds nothing to an open one.
  class InvalidationBatch {
   public:
    explicit InvalidationBatch(kEventContext& context);
    ~InvalidationBatch();
    InvalidationBatch(const InvalidationBatch&) = delete;
    InvalidationBatch& operator=(const InvalidationBatch&) = delete;

   private:
    kEventContext& context_;
    bool opened_;
  };

 private:
  // The extremes of each edge of the gathered logical rects.
  struct Gathered;
  void FlushGathered();
  std::unique_ptr<Gathered> gathered_;
  bool batching_ = false;
};
