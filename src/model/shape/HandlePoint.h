// The grips of a selected shape. Each handle knows its logical location, its square on screen
// (2r + 1 pixels wide for the handle radius r, whatever the zoom), the cursor it shows with the
// priority of that cursor, and whether a logical point hits it. The squares are fixed when the
// handle is made with the drawing context of the window that shows it.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/SPoint.h"
#include "fw/core/Object.h"
#include "fw/draw/Point.h"
#include "fw/draw/Rect.h"
#include "model/geom/LRect.h"
#include "resources/CursorIds.h"

class SDC;

class CHandlePoint : public fw::Object {
 public:
  // The system cross cursor.
  static constexpr std::uint64_t kCrossCursor = ids::cursors::kCross;
  // The colour of the split and bar handles.
  static constexpr std::uint32_t kGreen = 0x00FF00;

  // The position is converted to device pixels with the device's own mapping; the device square
  // of the handle radius around it is converted back for the logical square.
  CHandlePoint(const SPoint& position, const SPoint& anchor, const std::uint32_t& roleFlags,
               std::uint64_t cursorId, std::int32_t cursorPriority, std::int32_t index, SDC& sdc,
               std::int32_t tag);
  ~CHandlePoint() override;

  // Draws the handle in device pixels; the base draws nothing.
  virtual void Rira(SDC& sdc);
  // Inside the logical square, edges included; in touch mode the square grows by three of its
  // widths on every side.
  [[nodiscard]] virtual bool HitTest(const SPoint& point) const;
  [[nodiscard]] virtual std::uint32_t Qry_Flag() const;

  [[nodiscard]] std::int32_t SquareWidth() const {
    return logicalSquare.right - logicalSquare.left;
  }

  SPoint position;
  SPoint anchor;
  // Top > bottom.
  LRect logicalSquare;
  // Top < bottom; right and bottom one past the square.
  fw::Rect deviceSquare;
  // 32512 to 32651 are system cursors, others the program's.
  std::uint64_t cursorId = 0;
  std::int32_t cursorPriority = 0;
  std::int32_t index = 0;
  std::uint32_t roleFlags = 0;
  // -1 when the creator gives none.
  std::int32_t tag = -1;
  // Handles with the same non-zero group go together when one of them is thinned out.
  std::int32_t groupId = 0;

 protected:
  // The device square's centre, halves toward zero.
  [[nodiscard]] SPoint DeviceCentre() const;
  // A device point built horizontally about the centre, turned to stand across the line.
  [[nodiscard]] static SPoint Turned(std::int32_t x, std::int32_t y, const SPoint& centre,
                                     double angle);
  // Device to logical with the context's saved mapping.
  [[nodiscard]] static SPoint ToLogical(const SDC& sdc, const SPoint& device);
};

class CRectHandlePoint : public CHandlePoint {
 public:
  using CHandlePoint::CHandlePoint;
  void Rira(SDC& sdc) override;
};

class CCircleHandlePoint : public CHandlePoint {
 public:
  using CHandlePoint::CHandlePoint;
  void Rira(SDC& sdc) override;
};

class CDiamondHandlePoint : public CHandlePoint {
 public:
  // Cross cursor, priority 2, index 0, no tag.
  CDiamondHandlePoint(const SPoint& position, const SPoint& anchor, const std::uint32_t& roleFlags,
                      SDC& sdc);
  void Rira(SDC& sdc) override;

  // Above, right, below and left of the device point, r + 1 pixels away.
  std::array<fw::Point, 4> devicePoints{};
};

// Two parallel strokes across the line the handle sits on.
class CSplitHandlePoint : public CHandlePoint {
 public:
  CSplitHandlePoint(const SPoint& position, const double& angle, const std::uint32_t& roleFlags,
                    std::uint64_t cursorId, std::int32_t cursorPriority, SDC& sdc,
                    std::int32_t tag);
  void Rira(SDC& sdc) override;
  // Inside the logical quadrilateral.
  [[nodiscard]] bool HitTest(const SPoint& point) const override;

  double angle = 0.0;
  std::array<SPoint, 4> devicePoints;
  std::array<SPoint, 4> logicalPoints;
};

// A thick green bar across the line; its thickness is at least minWidth logical units.
class CBarHandlePoint : public CHandlePoint {
 public:
  CBarHandlePoint(const SPoint& position, const double& angle, const std::uint32_t& roleFlags,
                  std::uint64_t cursorId, SDC& sdc, std::int32_t minWidth);
  void Rira(SDC& sdc) override;
  // Within half the thickness of the bar's logical axis.
  [[nodiscard]] bool HitTest(const SPoint& point) const override;

  double angle = 0.0;
  // The ends of the bar's axis.
  std::array<SPoint, 2> devicePoints;
  std::array<SPoint, 2> logicalPoints;
  std::int32_t logicalThickness = 0;
  std::int32_t devicePenWidth = 0;
};

// A filled triangle pointing away from the line.
class CArrowHandlePoint : public CHandlePoint {
 public:
  CArrowHandlePoint(const SPoint& position, const SPoint& anchor, const double& angle,
                    const std::uint32_t& roleFlags, std::uint64_t cursorId,
                    std::int32_t cursorPriority, std::int32_t index, SDC& sdc);
  void Rira(SDC& sdc) override;
  // Inside the logical triangle.
  [[nodiscard]] bool HitTest(const SPoint& point) const override;

  double angle = 0.0;
  std::array<SPoint, 3> devicePoints;
  std::array<SPoint, 3> logicalPoints;
};
