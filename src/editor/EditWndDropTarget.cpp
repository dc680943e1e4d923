// The drop targets and the drag source of the legacy drawing editor.
#include "editor/EditWndDropTarget.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

#include "document/CommandFormat.h"
#include "document/DravelinDoc.h"
#include "editor/DrawingEditWnd.h"
#include "foundation/Log.h"
#include "fw/core/Text.h"
#include "fw/draw/Brush.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/ui/WindowMessages.h"
#include "model/cmd/Event.h"
#include "model/cmd/SymbolDragRecord.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/figure/CfCrossWalk.h"
#include "model/geom/Matrix.h"
#include "model/shape/CfWrap.h"
#include "settings/Globals.h"
#include "shapes/streets/Strt.h"

namespace {

// Turns drag calls into an XOR preview over the drawing and, on a drop, into one event for it.
// Entering fills the shapes and texts from the data, and a non-empty command text marks the drag
// as live for the calls that follow. Each move asks the drawing for feedback, takes the old image
// away and draws the cached one at the new place. Drawing the same image twice at the same device
// rectangle restores the window, so a shown image has to be erased before it is changed or
// dropped.
constexpr const char* kScope = "kEditWndDropTarget";
constexpr std::uint16_t kPropAlignToWall = 13;
constexpr std::uint16_t kPropRotateExtra = 26;
constexpr double kPi = 3.14159265358979323846;

// The crosswalk a preview shape wraps, or null.
cfCrossWalk* CrosswalkOf(kShape& shape) {
  // Both casts may fail: the shape may be no wrapper, or may wrap another figure. The const is
  // cast away because LayAcrossStreet changes the figure it gets.
  auto* wrap = dynamic_cast<kCfWrap*>(&shape);
  if (wrap == nullptr) return nullptr;
  return dynamic_cast<cfCrossWalk*>(const_cast<closedFigure*>(wrap->CoreFigure()));
}

// Maps character by character, so the length stays the same. Commands are compared in upper case,
// which makes their case in the data irrelevant.
std::wstring Upper(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
  return text;
}

}  // namespace

kEditWndDropTarget::kEditWndDropTarget() = default;
kEditWndDropTarget::~kEditWndDropTarget() = default;

// Does not touch the window. A shown image or marker must be erased first, because a cleared
// imageShown_ makes EraseDragImage return at once.
void kEditWndDropTarget::ResetDrag() {
  preview_.reset();
  placed_.reset();
  marker_.reset();
  image_ = fw::ImageBuffer();
  imageShown_ = false;
  angle_ = 0.0;
  streetWidth_ = 0.0;
  streetPoint_ = SPoint(0, 0);
  hitPath_.clear();
  dragRect_ = LRect{};
  lastPoint_ = SPoint(0, 0);
  // No pointer position inside the window equals this, so the first move is not taken for a
  // repeat.
  lastCursor_ = fw::Point{-1, -1};
  for (std::wstring& text : texts_) text.clear();
}

void kEditWndDropTarget::SetDragAngle(double radians) {
  if (radians == angle_) return;
  angle_ = radians;
  // Erasing needs the old pixels, so it comes before the image is emptied. The empty image makes
  // the next RiraDragImage render again at the new angle.
  EraseDragImage();
  image_ = fw::ImageBuffer();
}

// ---- Reading the data ----

void kEditWndDropTarget::ReadCommandFormat(const std::vector<std::uint8_t>& bytes) {
  std::wstring error;
  std::unique_ptr<kWrkBk> workbook =
      command_format::ReadWorkbook(bytes.data(), bytes.size(), error);
  if (!workbook) {
    KLOG(Log::kWrn, kScope, "The dragged shapes do not load: " << fw::WideToUtf8(error));
    return;
  }
  kDrawing* target = owner_->Drawing();
  kLayer* active =
      target != nullptr ? target->FindLayerByName(target->Qry_ActiveLayerName()) : nullptr;
  // The dragged drawings take the target's scale before any shape is made from them. The loop ends
  // at the first index without a drawing.
  for (int i = 0; kDrawing* drawing = workbook->Qry_SceneAt(i); ++i) {
    if (target != nullptr) drawing->SetScale(target->Qry_Scale());
  }
  kDrawing* first = workbook->Qry_SceneAt(0);
  if (first == nullptr) return;
  const kScale& scale = owner_->Dc().scale;
  // Without a target drawing or an active layer the shapes keep the style they came with.
  const auto inherit = [target, active](kShape& shape) {
    if (target == nullptr || active == nullptr) return;
    shape.GetStyle().Inherit(target->GetStyle());
    shape.InheritStyle(&active->GetStyle());
  };
  // Two separate shapes: the preview is only ever shown and may be enlarged, while placed_ keeps
  // its size and goes to the drawing.
  preview_ = first->NewDragImage(scale);
  placed_ = first->AddSymbol(scale);
  if (preview_) inherit(*preview_);
  if (placed_) inherit(*placed_);
  EnlargeTinyPreview();
  // Set last, so the returns above leave the command empty and OnDragEnter refuses the drag.
  texts_[kCmd] = L"ADDSHAPE";
}

void kEditWndDropTarget::EnlargeTinyPreview() {
  if (!preview_ || owner_ == nullptr) return;
  const SDC& dc = owner_->Dc();
  const LRect bound = preview_->Qry_BoundRect();
  // Converted to double before subtracting, so bounds far apart cannot overflow an integer.
  const double larger = std::max(std::abs(static_cast<double>(bound.right) - bound.left),
                                 std::abs(static_cast<double>(bound.top) - bound.bottom));
  // The larger side in device pixels, unrounded; a shape without size has nothing to enlarge.
  const double size = dc.luPerPixel > 0 ? larger / dc.luPerPixel : 0.0;
  if (size <= 0.0 || size >= kMinPreviewPixels) return;
  // With a larger side of 120 logical units at 10 units per pixel, size is 12 and f is 30 / 12 =
  // 2.5.
  const double f = kMinPreviewPixels / size;
  const double cx = (static_cast<double>(bound.left) + bound.right) / 2.0;
  const double cy = (static_cast<double>(bound.top) + bound.bottom) / 2.0;
  kMatrix matrix(3, 3);
  matrix.At(0, 0) = f;
  matrix.At(1, 1) = f;
  // The third row shifts the shape back so that its centre stays put: for cx = 100 and f = 2.5 the
  // shift is -150, and 100 * 2.5 - 150 is 100 again.
  matrix.At(2, 0) = cx * (1.0 - f);
  matrix.At(2, 1) = cy * (1.0 - f);
  matrix.At(2, 2) = 1.0;
  preview_->Transform(matrix);
}

void kEditWndDropTarget::ReadSymbolDrag(const std::vector<std::uint8_t>& bytes) {
  std::wstring error;
  const std::optional<SymbolDragRecord> record =
      SymbolDragRecord::Read(bytes.data(), bytes.size(), &error);
  if (!record) {
    KLOG(Log::kWrn, kScope, "The dragged symbol is refused: " << fw::WideToUtf8(error));
    return;
  }
  if (Upper(record->cmd) != L"*DIMLINE") {
    // Command, subcommand and cursor are upper-cased; the other texts keep their case.
    texts_[kCmd] = Upper(record->cmd);
    texts_[kSubCmd] = Upper(record->subCmd);
    texts_[kS1] = record->s1;
    texts_[kS2] = record->s2;
    texts_[kDragCursor] = Upper(record->dragCursor);
    texts_[kSymbSetPath] = record->symbSetPath;
    texts_[kLayerName] = record->layerName;
    return;
  }
  // The dimension line of the active layer, placed as a clone of the preview.
  kDrawing* drawing = owner_->Drawing();
  kLayer* active =
      drawing != nullptr ? drawing->FindLayerByName(drawing->Qry_ActiveLayerName()) : nullptr;
  if (active == nullptr) return;
  preview_ = drawing->NewDimensionLine(active->GetId());
  if (preview_) placed_ = preview_->Clone(nullptr);
  // If no dimension line could be made the command stays empty, which refuses the drag.
  if (placed_) texts_[kCmd] = L"ADDSHAPE";
}

void kEditWndDropTarget::FillTexts(event_OLEDrag& event) const {
  // The cursor text is left out, so the positions after kS2 move down by one: event.texts[4] holds
  // texts_[5], the symbol set path.
  const int order[] = {kCmd, kSubCmd, kS1, kS2, kSymbSetPath, kLayerName};
  for (int i = 0; i < 6; ++i) event.texts[i] = texts_[order[i]];
}

// ---- Drag ----

fw::ui::DropEffect kEditWndDropTarget::OnDragEnter(const fw::ui::DataObject& data, unsigned,
                                                   fw::Point) {
  if (owner_ == nullptr) return fw::ui::DropEffect::kNone;
  CDravelinDoc* document = owner_->Document();
  if (document == nullptr || document->IsViewOnly()) return fw::ui::DropEffect::kNone;
  // Clears the command before reading, so a payload that fails to load cannot run on the command
  // of an earlier drag.
  ResetDrag();
  // The command format is preferred when the data offers both formats.
  if (const std::vector<std::uint8_t>* bytes = data.Data(drag_formats::Command())) {
    ReadCommandFormat(*bytes);
  } else if (const std::vector<std::uint8_t>* record = data.Data(drag_formats::SymbolDrag())) {
    ReadSymbolDrag(*record);
  } else {
    return fw::ui::DropEffect::kNone;
  }
  // A payload that does not read prepares nothing: the drag shows the no-drop cursor.
  return texts_[kCmd].empty() ? fw::ui::DropEffect::kNone : fw::ui::DropEffect::kCopy;
}

fw::ui::DropEffect kEditWndDropTarget::OnDragOver(const fw::ui::DataObject&, unsigned,
                                                  fw::Point point) {
  if (owner_ == nullptr || texts_[kCmd].empty() || owner_->Drawing() == nullptr)
    return fw::ui::DropEffect::kNone;
  // Nothing can have moved, so the image and marker on screen are left alone.
  if (point.x == lastCursor_.x && point.y == lastCursor_.y) return fw::ui::DropEffect::kCopy;
  kDrawing* drawing = owner_->Drawing();
  const SPoint at = owner_->ToLogical(point);
  event_OLEDrag event(&owner_->Context(), event_OLEDrag::kDragOver, at);
  // The event gets its own copy, because placed_ is needed again for the next move and for the
  // drop.
  if (placed_) event.dragged = placed_->Clone(nullptr);
  FillTexts(event);
  drawing->DispatchOleDrag(event);

  EraseDragImage();
  // Drawn a second time, the old marker disappears; only then is it replaced and the new one
  // drawn.
  DrawMarker();
  marker_ = std::move(event.feedback);
  DrawMarker();

  if (preview_) {
    if (!event.ids.empty()) {
      // Kept so that LayAcrossStreet can look the street up again when the image is rendered.
      hitPath_ = event.ids;
      ShapeIdPath path(hitPath_.begin(), hitPath_.end());
      kShape* hit = drawing->Qry_ShapeByIdPath(path, 0, static_cast<int>(path.size()));
      if (auto* street = dynamic_cast<kStrt*>(hit)) AlignToStreet(*street, at);
    } else {
      // Off any shape the preview returns to its unturned state, and a width of 0 keeps a
      // crosswalk from being laid across a street.
      hitPath_.clear();
      streetWidth_ = 0.0;
      SetDragAngle(0.0);
    }
  }
  // Applied after the street's angle, so an angle reported by the drawing wins.
  if (event.angle != event_OLEDrag::kNoAngle) SetDragAngle(event.angle);
  RiraDragImage(at);
  lastCursor_ = point;
  return fw::ui::DropEffect::kCopy;
}

void kEditWndDropTarget::AlignToStreet(kStrt& street, const SPoint& point) {
  double angle = 0.0;
  if (!street.Qry_AutoRotationAt(point, angle)) angle = 0.0;
  const bool crosswalk = preview_ && CrosswalkOf(*preview_) != nullptr;
  // A crosswalk lies across the street: a street at 30 degrees turns it to 120.
  if (crosswalk) angle += kPi / 2;
  // The extra turn is stored in degrees and added in radians, so 45 adds about 0.785.
  if (placed_ && !placed_->Qry_Property(kPropRotateExtra).empty()) {
    angle += placed_->Qry_PropertyInt(kPropRotateExtra) * kPi / 180.0;
  }
  SetDragAngle(angle);
  // Width and centre point shape only a crosswalk; other previews need just the angle.
  if (!crosswalk) return;
  const double width = street.Qry_TotalRegionWidth();
  // The width is drawn into the image, so a new width needs a new image, erased first as in
  // SetDragAngle.
  if (width != streetWidth_) {
    streetWidth_ = width;
    EraseDragImage();
    image_ = fw::ImageBuffer();
  }
  const SPoint nearest = street.Profile().Qry_NearestPoint(point);
  // The pointer can move without changing the nearest point; the cached image is then kept.
  if (!(nearest == streetPoint_)) {
    streetPoint_ = nearest;
    EraseDragImage();
    image_ = fw::ImageBuffer();
  }
}

void kEditWndDropTarget::LayAcrossStreet(cfCrossWalk& crosswalk) const {
  const SPoint middle = crosswalk.Axis().Qry_MidPoint();
  // Moves the axis middle onto the street point: from (480, 190) to (500, 200) is an offset of
  // (20, 10).
  crosswalk.Offset(streetPoint_.x - middle.x, streetPoint_.y - middle.y);
  // Halves round away from zero, so a width of 75 gives 38 on each side.
  const auto half = static_cast<std::int32_t>(std::lround(streetWidth_ / 2));
  crosswalk.SetGeometry(crosswalk.BandWidth(), {half, half, half, half}, crosswalk.Axis());
  kDrawing* drawing = owner_ != nullptr ? owner_->Drawing() : nullptr;
  // Without a drawing or a hit path the crosswalk keeps its plain half-width extents.
  if (drawing == nullptr || hitPath_.empty()) return;
  ShapeIdPath path(hitPath_.begin(), hitPath_.end());
  if (kShape* street = drawing->Qry_ShapeByIdPath(path, 0, static_cast<int>(path.size()))) {
    crosswalk.FitToStreet(*street);
  }
}

void kEditWndDropTarget::OnDragLeave() {
  // Image and marker are removed while they still exist; after ResetDrag their pixels would stay
  // in the window.
  EraseDragImage();
  DrawMarker();
  marker_.reset();
  ResetDrag();
}

bool kEditWndDropTarget::OnDrop(const fw::ui::DataObject&, fw::ui::DropEffect, fw::Point point) {
  if (owner_ == nullptr || texts_[kCmd].empty() || owner_->Drawing() == nullptr) {
    ResetDrag();
    return false;
  }
  kDrawing* drawing = owner_->Drawing();
  // The feedback goes before the drawing changes, since XOR restores only pixels that are still as
  // it left them.
  EraseDragImage();
  DrawMarker();
  marker_.reset();
  // The shape itself is turned only when this property is set; otherwise the angle affects just
  // the preview.
  if (angle_ != 0.0 && placed_ && !placed_->Qry_Property(kPropAlignToWall).empty())
    placed_->Rotate(angle_);
  // This command goes out as an editor command without a position; all others become a drop event
  // at the pointer.
  if (texts_[kCmd] == L"LINKEV") {
    event_cmd event(&owner_->Context(), static_cast<int>(kDrawingEditWnd::kCmdLinkEvidence), L"",
                    L"", texts_[kS1], texts_[kS2], texts_[kDragCursor]);
    drawing->Exec_EditorCommand(event);
  } else {
    event_OLEDrag event(&owner_->Context(), event_OLEDrag::kDrop, owner_->ToLogical(point));
    // Ownership passes to the event here, unlike in OnDragOver, because the drag ends.
    event.dragged = std::move(placed_);
    FillTexts(event);
    drawing->DispatchOleDrag(event);
  }
  ResetDrag();
  return true;
}

// ---- Feedback ----

void kEditWndDropTarget::DrawMarker() {
  // The same call shows and removes the marker, so calls must come in pairs for each marker.
  if (owner_ != nullptr && marker_) owner_->DrawXorShape(*marker_);
}

void kEditWndDropTarget::RiraDragImage(const SPoint& point) {
  if (owner_ == nullptr || !preview_) return;
  SDC& windowDc = owner_->Dc();
  // A cached image is only moved, by the pointer's step: from (100, 100) to (130, 90) the
  // rectangle shifts by 30 and -10.
  if (!image_.IsEmpty()) {
    const std::int32_t dx = point.x - lastPoint_.x;
    const std::int32_t dy = point.y - lastPoint_.y;
    dragRect_ =
        LRect{dragRect_.left + dx, dragRect_.top + dy, dragRect_.right + dx, dragRect_.bottom + dy};
  } else {
    std::unique_ptr<kShape> clone = preview_->Clone(nullptr);
    if (!clone) return;
    // Placed and turned first, because the extent measured below sizes the image.
    clone->MoveCenterTo(point);
    if (angle_ != 0.0) clone->Rotate(angle_);
    if (cfCrossWalk* crosswalk = CrosswalkOf(*clone); crosswalk != nullptr && streetWidth_ != 0.0) {
      LayAcrossStreet(*crosswalk);
    }
    const LRect extent = clone->Qry_ExtentRect(&windowDc, 0);
    const fw::Rect device{windowDc.LPtoDPX(extent.left), windowDc.LPtoDPY(extent.top),
                          windowDc.LPtoDPX(extent.right), windowDc.LPtoDPY(extent.bottom)};
    // Logical and device axes may run in opposite directions, so the corners are put in order
    // before measuring.
    const fw::Rect normal = device.Normalized();
    // Leaves two pixels of margin on each side: a width of 40 gives an image of 44.
    const int width = normal.Width() + 4;
    const int height = normal.Height() + 4;
    dragRect_ = LRect{windowDc.DPtoLPX(normal.left - 2), windowDc.DPtoLPY(normal.top - 2),
                      windowDc.DPtoLPX(normal.right + 2), windowDc.DPtoLPY(normal.bottom + 2)};
    image_ = fw::ImageBuffer(width, height);
    if (image_.IsEmpty()) return;
    std::unique_ptr<fw::DeviceContext> dc = fw::DeviceContext::ForImage(image_, 96);
    if (!dc) {
      image_ = fw::ImageBuffer();
      return;
    }
    dc->FillRect(fw::Rect{0, 0, width, height}, *fw::Brush::StockWhite());
    {
      // The SDC lives only in this block, so it is gone before the flush and the direct access to
      // the pixels.
      SDC imageDc(
          *dc, owner_->Drawing() != nullptr ? owner_->Drawing()->Qry_Scale() : windowDc.scale, 0);
      imageDc.fontScale = windowDc.fontScale;
      imageDc.secondScale = windowDc.secondScale;
      imageDc.editorDisplay = 1;
      imageDc.SetViewRect(fw::Rect{0, 0, width, height}, extent, 1);
      clone->RiraForExport(imageDc);
    }
    dc->Flush();
    // Inverted, so that XOR onto white paper shows the shape dark.
    for (int y = 0; y < height; ++y) {
      std::uint32_t* row = image_.Row(y);
      // White 0xFFFFFFFF becomes 0xFF000000, which XOR leaves without effect; black becomes
      // 0xFFFFFFFF, which turns white paper black.
      for (int x = 0; x < width; ++x) row[x] = 0xFF000000u | (~row[x] & 0x00FFFFFFu);
    }
  }
  // The next step is measured from here, so it must always match the place of dragRect_.
  lastPoint_ = point;
  BlitImage();
  imageShown_ = true;
}

void kEditWndDropTarget::BlitImage() {
  if (owner_ == nullptr || image_.IsEmpty()) return;
  SDC& windowDc = owner_->Dc();
  const fw::Point topLeft{windowDc.LPtoDPX(dragRect_.left), windowDc.LPtoDPY(dragRect_.top)};
  // Remembered for EraseDragImage, which must hit exactly these pixels; converting dragRect_ again
  // could give others.
  imageDeviceRect_ =
      fw::Rect{topLeft.x, topLeft.y, topLeft.x + image_.Width(), topLeft.y + image_.Height()};
  owner_->DrawOnImage(
      [this, topLeft](fw::DeviceContext& dc, const fw::ui::PaintBuffer&) {
        std::unique_ptr<fw::DeviceContext> source = fw::DeviceContext::ForImage(image_, 96);
        if (source)
          dc.BitBlt(topLeft.x, topLeft.y, image_.Width(), image_.Height(), source.get(), 0, 0,
                    fw::kSrcInvert);
      },
      imageDeviceRect_);
}

void kEditWndDropTarget::EraseDragImage() {
  if (!imageShown_) return;
  // Cleared at once, because a second XOR would bring the image back.
  imageShown_ = false;
  if (owner_ == nullptr || image_.IsEmpty()) return;
  const fw::Rect at = imageDeviceRect_;
  owner_->DrawOnImage(
      [this, at](fw::DeviceContext& dc, const fw::ui::PaintBuffer&) {
        std::unique_ptr<fw::DeviceContext> source = fw::DeviceContext::ForImage(image_, 96);
        if (source)
          dc.BitBlt(at.left, at.top, image_.Width(), image_.Height(), source.get(), 0, 0,
                    fw::kSrcInvert);
      },
      at);
}

// ---- The view's target and the drag source ----

fw::ui::DropEffect kDrawingViewDropTarget::OnDragEnter(const fw::ui::DataObject&, unsigned,
                                                       fw::Point) {
  // The view takes no drop, so it never shows that it would.
  return fw::ui::DropEffect::kNone;
}

fw::ui::DropEffect kDrawingViewDropTarget::OnDragOver(const fw::ui::DataObject&, unsigned,
                                                      fw::Point) {
  return fw::ui::DropEffect::kNone;
}

// Refuses whatever arrives, in line with the effect the two methods above report.
bool kDrawingViewDropTarget::OnDrop(const fw::ui::DataObject&, fw::ui::DropEffect, fw::Point) {
  return false;
}

// The effect is ignored; HasCursor() alone decides the answer.
bool kOleDropSource::GiveFeedback(fw::ui::DropEffect) { return HasCursor(); }
