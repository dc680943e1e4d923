// Inserts a new shape into the container the path names (the path's last id is a placeholder
// until the container gives the shape its id). Undo takes the shape out again and keeps it,
// and puts the container's id counter back when nothing was numbered after the shape; redo puts
// it back with its id. Area tags are numbered from the drawing's property 1018.
#pragma once

#include <cstdint>
#include <memory>

#include "model/cmd/Cmd.h"

class kCmdAddShape : public kCmd {
 public:
  static constexpr unsigned kLabelId = 5559;  // "Add Shape."
  // The drawing's counter of area tags.
  static constexpr std::uint16_t kPropAreaCounter = 1018;
  // Run-time state bit of a shape placed by dragging (a Ctrl-drag copy); the drag that follows
  // merges into the insertion. Never stored.
  static constexpr std::uint32_t kStateJustPlaced = 0x8000;

  kCmdAddShape(kDrawing* drawing, const ShapeIdPath& path, std::unique_ptr<kShape> shape,
               int selectAfter, int deselectFirst, std::wstring_view label = {},
               unsigned labelId = kLabelId);
  ~kCmdAddShape() override;

  int Do(kEventContext& context) override;
  void Undo(kEventContext& context) override;
  // Also gives the container its id back and the drawing its area counter as it was.
  void Rollback(kEventContext& context) override;
  // A drag of the just-placed shape merges (and clears its bit 0x8000).
  int CanMerge(kCmd& next) override;
  void Merge(kCmd& next) override;

  [[nodiscard]] const kShape* Qry_Held() const { return shape_.get(); }
  [[nodiscard]] int Qry_AreaNumber() const { return areaNumber_; }

 private:
  std::unique_ptr<kShape> shape_;
  int selectAfter_;
  int deselectFirst_;
  int inserted_ = 0;
  int areaNumber_ = -1;
  int nextAreaCounter_ = -1;
  std::int32_t nextId_ = 0;
  // Before the first insertion: the container's last id and the area counter's text.
  std::uint32_t lastIdBefore_ = 0;
  std::wstring areaCounterBefore_;
  bool firstRun_ = false;
};
