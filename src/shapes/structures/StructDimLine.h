// The dimension line a structure shows along a wall: a straight linear shape with an arrow head
// at each end and a label (usually the wall's formatted length), whose label the structure
// places clear of walls, its marker point, its name label and the other dimension lines.
//
// On screen the line, the arrows and the text are rendered once into a cached bitmap that is
// blitted with XOR onto the target (drawing it a second time at the same place removes it); the
// device rect of the first blit is reused while the target's viewport origin stays. Printing
// and export draw with the context's pen and text output instead.
//
// Invariant: the outline is a straight segment. Every move clears the drawn flag and drops the
// cached bitmap.
//
// Stored form: schema byte 1, then the linear shape's record. Nothing else is stored: a loaded
// line has both flags, the label offset, rect and angle 0, no bitmap, and empty key and label
// until the structure lays it out again.
//
// Files: StructDimLine.cpp (model, record, moves, extent, copies), StructDimLineLabel.cpp
// (label layout, free spot searches, outside probe), StructDimLineDraw.cpp (bitmap, screen and
// print drawing).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/SPoint.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/draw/Rect.h"
#include "model/figure/Line.h"
#include "model/geom/LRect.h"
#include "model/geom/RectOps.h"
#include "shapes/linear/LnWrap.h"

class ksText;
class scStructure;
namespace fw {
class DeviceContext;
}

class kStructDimLine : public kLnWrap {
  FW_DECLARE_SERIAL(kStructDimLine)

 public:
  static constexpr int kSchema = 1;
  // Bit of the second flag word (StateFlags) the structure sets on the lines of empty or single
  // groups; such a line is only tested against lines that have it too.
  static constexpr std::uint32_t kStateSingleGroup = 0x10;
  // Property ids of the wall the line measures.
  static constexpr std::uint16_t kPropWallId = 39;
  static constexpr std::uint16_t kPropWallIdInt1 = 40;
  static constexpr std::uint16_t kPropWallIdInt2 = 41;
  // Shorter lines (device pixels, after pulling the ends in) get no bitmap.
  static constexpr double kMinScreenLength = 12.0;

  // What the label searches avoid besides the other dimension lines: the structure's wall
  // lines, its marker point and its name label (the text node with a laid-out quadrilateral).
  struct Obstacles {
    std::span<const std::unique_ptr<olLn>> wallLines;
    const SPoint* marker = nullptr;
    const ksText* nameLabel = nullptr;
    // The open leaves of the structure's doors hinged at one end (leaf mode 1 or 2).
    std::vector<olLn> leafLines;
  };

  // What the structure gives the searches (nothing without a structure), as the overloads that
  // take the structure gather it on each call; a caller searching for many lines gathers it once.
  [[nodiscard]] static Obstacles ObstaclesOf(const scStructure* structure);

  // A segment at (0, 0) with the linear shape's defaults, empty key and label, no layout.
  kStructDimLine();
  // A straight arc from start to end, otherwise as above.
  kStructDimLine(const SPoint& start, const SPoint& end);
  ~kStructDimLine() override;
  kStructDimLine(const kStructDimLine&) = delete;
  kStructDimLine& operator=(const kStructDimLine&) = delete;

  // ---- Fields ----

  [[nodiscard]] bool Qry_Drawn() const { return drawn_ != 0; }
  // Forgets that the line is on screen, without drawing.
  void ClearDrawn() { drawn_ = 0; }
  [[nodiscard]] bool Qry_Outside() const { return outside_ != 0; }
  void SetOutside(bool on) { outside_ = on ? 1 : 0; }
  [[nodiscard]] const std::wstring& Qry_GroupKey() const { return groupKey_; }
  void SetGroupKey(const std::wstring& key) { groupKey_ = key; }
  [[nodiscard]] const std::wstring& Qry_LabelText() const { return label_; }
  void SetLabelText(const std::wstring& text) { label_ = text; }
  [[nodiscard]] SPoint Qry_LabelOffset() const { return labelOffset_; }
  [[nodiscard]] const LRect& Qry_LabelRect() const { return labelRect_; }
  using kLnWrap::Qry_LabelRect;
  [[nodiscard]] const Quad& Qry_LabelQuad() const { return labelQuad_; }
  [[nodiscard]] double Qry_LabelAngle() const { return labelAngle_; }
  // Neither width nor height of the label rect is positive.
  [[nodiscard]] bool Qry_LabelRectEmpty() const;
  // The cached bitmap (null when dropped or never built) and the rects of its blit.
  [[nodiscard]] const fw::ImageBuffer* Qry_Bitmap() const { return bitmap_.get(); }
  [[nodiscard]] const LRect& Qry_BitmapRect() const { return bitmapRect_; }
  [[nodiscard]] const fw::Rect& Qry_DeviceRect() const { return deviceRect_; }

  // ---- Operations ----

  // The outline becomes a clone of the line (nothing changes when the clone fails); flags,
  // offset, rect and angle 0; the cache dropped.
  void SetFromLine(const olLn& line);
  // Flags 0; key, label, offset, rect and angle of the other; the linear shape's copy; the
  // cache dropped. The quadrilateral is not copied.
  void CopyFrom(const kStructDimLine& other);
  // The label beside the line, unturned, its box measured with the device context (device
  // pixels) and converted through the drawing context. An empty label becomes the line's
  // formatted length.
  void LayoutLabelBeside(SDC& dc, fw::DeviceContext& measure);
  // The label along the line where the linear shape puts its text node's label, at its angle.
  // Both layouts, and both searches, drop the cache.
  void LayoutLabelAlong(SDC& dc);
  // Puts the label at 0.5, 0.7 or 0.3 of the line, the first where it collides with nothing;
  // 1 then, 0 when all collide (the label stays at 0.3). 1 at once for an empty label.
  int FindFreeLabelSpot(std::span<const std::unique_ptr<kStructDimLine>> lines,
                        const scStructure* structure);
  int FindFreeLabelSpot(std::span<const std::unique_ptr<kStructDimLine>> lines,
                        const Obstacles& obstacles);
  // The same against lines the caller refers to.
  int FindFreeLabelSpot(std::span<kStructDimLine* const> lines, const scStructure* structure);
  int FindFreeLabelSpot(std::span<kStructDimLine* const> lines, const Obstacles& obstacles);
  // The same with the label's turned quadrilateral.
  int FindFreeLabelSpotRotated(std::span<const std::unique_ptr<kStructDimLine>> lines,
                               const scStructure* structure);
  int FindFreeLabelSpotRotated(std::span<const std::unique_ptr<kStructDimLine>> lines,
                               const Obstacles& obstacles);
  int FindFreeLabelSpotRotated(std::span<kStructDimLine* const> lines,
                               const scStructure* structure);
  int FindFreeLabelSpotRotated(std::span<kStructDimLine* const> lines, const Obstacles& obstacles);
  // The outside flag: set when a probe from the middle at right angles, as long as half the line
  // plus the distance, meets no wall line on one side or the other; 0 for a line without
  // length, 1 without wall lines.
  void ProbeOutside(const scStructure& structure, double distance);
  void ProbeOutside(std::span<const std::unique_ptr<olLn>> wallLines, double distance);
  // XOR blit of the cached bitmap (built when missing) onto the context's device, at the device
  // rect of the first blit while the device's viewport origin stays; nothing for an empty label
  // text or rect, or when no bitmap can be had. Sets the drawn flag.
  void RiraCached(SDC& dc);
  // Renders the bitmap for the context (the cache is dropped first); none for a line of 12
  // device pixels or less.
  void BuildLabelBitmap(SDC& dc);
  // Deletes the bitmap and empties its rect, the device rect and the stored viewport origin.
  void DropLabelCache();

  // ---- kShape ----

  void Serialize(fw::Archive& archive) override;
  // The linear shape's offset; a non-empty label rect moves too (not the quadrilateral); the
  // drawn flag is cleared and the cache dropped.
  void Offset(std::int32_t dx, std::int32_t dy) override;
  // RiraCached.
  void Rira(SDC& dc) override;
  // The context's pen and text output: the line pulled in at both ends, the label in its rect
  // at its angle and a filled head at each end.
  void RiraForPrint(SDC& dc) override;
  // As for print.
  void RiraForExport(SDC& dc) override;
  // The box of the two ends, with the label rect when it is not empty.
  [[nodiscard]] LRect Qry_ExtentRect(SDC* dc, int flag) const override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  // The shape's ids, then the wall's ids 39, 40 and 41.
  void Qry_PropBarIds(const std::wstring& profile, std::vector<std::uint16_t>& ids,
                      std::vector<std::uint64_t>& optionCodes) const override;

 private:
  // Both flags, offset, rect and angle 0.
  void ResetLayout();
  // A candidate's rect: the label rect's size centred on the point, moved by the offset.
  [[nodiscard]] LRect RectAt(const SPoint& point) const;
  // The other line takes part in this line's label search.
  [[nodiscard]] bool TestsAgainst(const kStructDimLine& other) const;

  std::uint32_t drawn_ = 0;
  std::uint32_t outside_ = 0;
  std::wstring groupKey_;
  std::wstring label_;
  SPoint labelOffset_;
  LRect labelRect_{};
  Quad labelQuad_{};
  double labelAngle_ = 0.0;
  std::unique_ptr<fw::ImageBuffer> bitmap_;
  LRect bitmapRect_{};
  fw::Rect deviceRect_{};
  SPoint viewportOrigin_;
};
