// Drag and drop onto the legacy drawing editor: the editor window's drop target, the view's
// target that only shows whether the command format is offered, and the drag source that shows a
// chosen cursor. Shapes arrive in the command format (a whole case document archive whose
// workbook holds the dragged drawing) and symbols as a symbol-drag record; both travel under
// private MIME types named after the application's registered clipboard formats.
//
// While a drag passes over the drawing the target shows an XOR image of the shape to place and
// the snap marker the drawing reports; a drop hands the shape or the symbol texts to the drawing's
// active layer as one undoable action.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/SPoint.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/draw/Rect.h"
#include "fw/ui/DragDrop.h"
#include "model/geom/LRect.h"
#include "settings/DragFormats.h"

class kDrawingEditWnd;
class event_OLEDrag;
class cfCrossWalk;
class kShape;
class kStrt;

class kEditWndDropTarget : public fw::ui::DropTarget {
 public:
  // The preview of a tiny shape is enlarged to this many device pixels on its larger side.
  static constexpr double kMinPreviewPixels = 30.0;

  kEditWndDropTarget();
  ~kEditWndDropTarget() override;

  void SetOwner(kDrawingEditWnd* owner) { owner_ = owner; }
  [[nodiscard]] kDrawingEditWnd* Owner() const { return owner_; }

  fw::ui::DropEffect OnDragEnter(const fw::ui::DataObject& data, unsigned keyState,
                                 fw::Point point) override;
  fw::ui::DropEffect OnDragOver(const fw::ui::DataObject& data, unsigned keyState,
                                fw::Point point) override;
  void OnDragLeave() override;
  bool OnDrop(const fw::ui::DataObject& data, fw::ui::DropEffect effect, fw::Point point) override;

  // Deletes the shapes, the marker and the image; angle, width and texts back to empty.
  void ResetDrag();
  // A changed angle discards the cached image.
  void SetDragAngle(double radians);
  // Draws the drag image at the logical point (XOR).
  void RiraDragImage(const SPoint& point);
  // XOR-copies the image again at its rectangle, removing it.
  void EraseDragImage();

  // What a drag holds, for the owner and tests.
  [[nodiscard]] const kShape* PreviewShape() const { return preview_.get(); }
  [[nodiscard]] const kShape* PlacedShape() const { return placed_.get(); }
  [[nodiscard]] const std::wstring& CmdText() const { return texts_[0]; }
  [[nodiscard]] const std::wstring& Text(int index) const { return texts_[index]; }
  [[nodiscard]] double DragAngle() const { return angle_; }
  [[nodiscard]] bool HasImage() const { return !image_.IsEmpty(); }
  [[nodiscard]] const LRect& DragRect() const { return dragRect_; }

 private:
  // Index of the seven texts.
  enum Text { kCmd = 0, kSubCmd, kS1, kS2, kDragCursor, kSymbSetPath, kLayerName, kTextCount };
  void ReadCommandFormat(const std::vector<std::uint8_t>& bytes);
  // The event's six texts: Cmd, SubCmd, S1, S2, SymbSetPath and the layer name.
  void FillTexts(event_OLEDrag& event) const;
  void ReadSymbolDrag(const std::vector<std::uint8_t>& bytes);
  void EnlargeTinyPreview();
  void BlitImage();
  void DrawMarker();
  // The street under the pointer turns the preview along it (a crosswalk across it) and gives
  // a crosswalk its width and the point of the street's centre line nearest to the pointer.
  void AlignToStreet(kStrt& street, const SPoint& point);
  // The crosswalk's middle on the street point, its four extents half the street's width, and
  // clipped to the street at the hit path.
  void LayAcrossStreet(cfCrossWalk& crosswalk) const;

  kDrawingEditWnd* owner_ = nullptr;
  std::unique_ptr<kShape> preview_;
  std::unique_ptr<kShape> placed_;
  std::unique_ptr<kShape> marker_;
  double angle_ = 0.0;
  double streetWidth_ = 0.0;
  SPoint streetPoint_;
  std::vector<std::uint32_t> hitPath_;
  LRect dragRect_{};
  SPoint lastPoint_;
  fw::Point lastCursor_{-1, -1};
  bool imageShown_ = false;
  std::wstring texts_[kTextCount];
  fw::ImageBuffer image_;
  fw::Rect imageDeviceRect_{};
};

// The view's target: copy while the command format is offered, else none; never takes a drop.
class kDrawingViewDropTarget : public fw::ui::DropTarget {
 public:
  fw::ui::DropEffect OnDragEnter(const fw::ui::DataObject& data, unsigned keyState,
                                 fw::Point point) override;
  fw::ui::DropEffect OnDragOver(const fw::ui::DataObject& data, unsigned keyState,
                                fw::Point point) override;
  void OnDragLeave() override {}
  bool OnDrop(const fw::ui::DataObject& data, fw::ui::DropEffect effect, fw::Point point) override;
};

// The drag source of the editor window and the icon strip: its cursor for every effect.
class kOleDropSource : public fw::ui::DropSource {
 public:
  bool GiveFeedback(fw::ui::DropEffect effect) override;
};
