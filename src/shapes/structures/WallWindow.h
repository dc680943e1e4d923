// The window of a floor plan: a wall opening with no fields of its own, drawn as a white
// rectangle with a black hairline outline over its stretch of the wall.
//
// The window's rectangle: centred on the midpoint of the opening's segment, as long as the width
// (rounded up), as high as the style's line weight (rounded up; 0 while the style draws no line),
// turned with the segment. The padded rectangle of order k is 2 k ceil(p) larger both ways, p the
// context's logical size of one device pixel.
//
// Stored form: a schema byte (written 1, read without a check), then the opening's record.
#pragma once

#include <cstdint>
#include <memory>

#include "model/figure/CfRect.h"
#include "shapes/structures/WallElement.h"

class seWin : public seWallElement {
  FW_DECLARE_SERIAL(seWin)

 public:
  static constexpr int kSchema = 1;
  // The empty property page.
  static constexpr std::uint32_t kPropertyDialog = 1163;

  // The archive's factory: an empty opening.
  seWin();
  seWin(std::int32_t lineId, const olLn& line, double position, double width);
  seWin(const seWin&) = delete;
  seWin& operator=(const seWin&) = delete;
  ~seWin() override;

  // The window's rectangle (order 0).
  [[nodiscard]] cfRect Qry_Rect() const;
  // The rectangle grown by 2 k ceil(p) in width and height.
  [[nodiscard]] cfRect Qry_PaddedRect(SDC& dc, int k) const;

  // ---- kShape ----

  void Serialize(fw::Archive& archive) override;
  // "ELEMSIZE" (number1: the new width in logical units) resizes the window about its centre,
  // never past either end of the line copy, as one undoable step; other words go to the base.
  int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) override;
  // The style, the width and the line copy.
  void Scale(double factor) override;
  // The padded rectangle of order 1, white with a black hairline outline.
  void Rira(SDC& dc) override;
  // The padded rectangle of order 2 with the context's settings.
  void RiraActive(SDC& dc) override;
  void RiraSelected(SDC& dc, int mode) override;
  // The size text of the opening's segment.
  void WriteSizeText(std::wostream& out, const kScale* scale, int options) const override;
  // The box of the rectangle's corners.
  [[nodiscard]] LRect Qry_BoundRect() const override;
  // Inside the rectangle, or its edge within the tolerance.
  [[nodiscard]] bool Qry_HitOutline(const SPoint& point, double tolerance) const override;
  // 0 inside the rectangle, else the distance to its edge.
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;
  // Line id 0, the same line copy, position and width, no reference point, no wall colour; the
  // shape attributes copied.
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_PropDlgId() const override { return kPropertyDialog; }

 private:
  // The rectangle grown by the amount in width and height.
  [[nodiscard]] cfRect RectGrownBy(double grow) const;
};
