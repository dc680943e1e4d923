// The editor events: built on the stack by a window for one input, pointing at the window's
// context, and handed down the drawing's shape tree. The event owns the parent resources made
// from its context.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/cmd/ParentResources.h"
#include "foundation/SPoint.h"
#include "model/cmd/MultShapePath.h"
#include "model/shape/ShapePath.h"

class EditorWindow;
class kEventContext;
class SDC;
class kShape;
class event_shapeAttrib;

class kEvent {
 public:
  // Parent resources {document, workbook, drawing, context} when the context has all three.
  explicit kEvent(kEventContext* context);
  // Takes the given parent resources (may be null); no context.
  explicit kEvent(std::unique_ptr<kParentResources> resources);
  virtual ~kEvent();
  kEvent(const kEvent&) = delete;
  kEvent& operator=(const kEvent&) = delete;

  [[nodiscard]] kEventContext* Qry_Context() const { return context_; }
  [[nodiscard]] kParentResources* Qry_Resources() const { return resources_.get(); }
  // The context's drawing context; null without either.
  [[nodiscard]] SDC* Qry_Dc() const;
  // The context's window; null without a context.
  [[nodiscard]] EditorWindow* Qry_Window() const;
  // The event's logical point ((0, 0) for events without one).
  [[nodiscard]] const SPoint& Qry_LogicalPoint() const { return logicalPoint_; }
  void SetLogicalPoint(const SPoint& point) { logicalPoint_ = point; }

 private:
  kEventContext* context_ = nullptr;
  std::unique_ptr<kParentResources> resources_;
  SPoint logicalPoint_;
};

// Key flags of mouse events (the window's button and modifier bits).
namespace key_flags {
inline constexpr int kLeftButton = 0x1;
inline constexpr int kRightButton = 0x2;
inline constexpr int kShift = 0x4;
inline constexpr int kControl = 0x8;
}  // namespace key_flags

class event_mouse : public kEvent {
 public:
  // Kinds: pointer moved, left button down and up, right button up, the cancel a layer makes of
  // Escape, and Enter while the window holds the capture.
  static constexpr int kMove = 0;
  static constexpr int kLeftDown = 1;
  static constexpr int kLeftUp = 2;
  static constexpr int kRightUp = 5;
  // Left button up in the drawing surface (display) window.
  static constexpr int kSurfaceLeftUp = 11;
  static constexpr int kCancel = 23;
  static constexpr int kEnter = 24;

  event_mouse(kEventContext* context, int kind, int keyFlags, const SPoint& point,
              const SPoint& previous);

  // Snaps an axis to the anchor while the dragged vertex is near it (3 device pixels or within
  // 2 degrees of the axis); each axis locks on the first anchor it snaps to.
  void SnapToAxis(const SPoint& anchor);
  // Takes the point when both device distances are under 4 pixels and neither axis is locked;
  // answers 1 when it did.
  int SnapToPoint(const SPoint& point);

  int kind = 0;
  int keyFlags = 0;
  SPoint point;
  SPoint previous;
  int xLocked = 0;
  int yLocked = 0;
};

class event_keyboard : public kEvent {
 public:
  // Kinds.
  static constexpr int kKeyDown = 0;
  static constexpr int kCharacter = 1;
  // Modifier bits of keyFlags, as the window saw them when the key came.
  static constexpr int kShiftDown = 0x1;
  static constexpr int kControlDown = 0x2;

  event_keyboard(kEventContext* context, int kind, int keyCode, int repeatCount, int keyFlags);

  [[nodiscard]] bool ShiftDown() const { return (keyFlags & kShiftDown) != 0; }
  [[nodiscard]] bool ControlDown() const { return (keyFlags & kControlDown) != 0; }

  int kind = 0;
  int keyCode = 0;
  int repeatCount = 1;
  int keyFlags = 0;
};

class event_cmd : public kEvent {
 public:
  event_cmd(kEventContext* context, int commandId, std::wstring text1 = {}, std::wstring text2 = {},
            std::wstring text3 = {}, std::wstring text4 = {}, std::wstring text5 = {});

  int commandId = 0;
  std::wstring texts[5];
  SPoint point;
};

class event_cmdBtn : public kEvent {
 public:
  event_cmdBtn(kEventContext* context, const kShapePath& button, int value);

  kShapePath button;
  int value = 0;
};

// A shape was inserted into its layer or put back: the record of its place (drawing, layer,
// shape id and 0).
class event_toolRect : public kEvent {
 public:
  event_toolRect(kEventContext* context, const kShapePath& place);

  kShapePath rect;
};

class event_riraWndState : public kEvent {
 public:
  static constexpr int kMappingChanged = 0;
  static constexpr int kBeforeScroll = 1;
  static constexpr int kAfterScrollPaint = 2;
  static constexpr int kDetaching = 3;

  event_riraWndState(kEventContext* context, int kind);

  int kind = 0;
};

class event_OLEDrag : public kEvent {
 public:
  static constexpr int kDragOver = 1;
  static constexpr int kDrop = 2;
  // The angle before a receiver sets one.
  static constexpr double kNoAngle = 2147483647.0;

  event_OLEDrag(kEventContext* context, int kind, const SPoint& point);

  int kind = 0;
  SPoint point;
  std::vector<std::uint32_t> ids;
  // The dragged shape, held by the event until a layer takes it.
  std::unique_ptr<kShape> dragged;
  std::wstring texts[6];
  std::unique_ptr<kShape> feedback;
  double angle = kNoAngle;
};

// One attribute change for every shape of a set of paths (the selection of several layers).
class event_multShapeAttrib : public kEvent {
 public:
  event_multShapeAttrib(kEventContext* context, kMultShapePath paths,
                        std::unique_ptr<event_shapeAttrib> attrib);
  ~event_multShapeAttrib() override;

  kMultShapePath paths;
  // The change each shape of the set receives; may be null.
  std::unique_ptr<event_shapeAttrib> attrib;
};

// The application's settings were changed from the editor: the settings as they were before.
class event_settingsChange : public kEvent {
 public:
  using SettingsRecord = std::map<std::wstring, std::wstring>;

  event_settingsChange(kEventContext* context, std::shared_ptr<SettingsRecord> settings);

  std::shared_ptr<SettingsRecord> settings;
};
