// The lasso: a rectangle drawn over a drawing to mark an area for output. While it stands on the
// drawing it asks its window for two buttons beside it, "Print" and "Export"; pressing one asks
// the application's active view to print or export the area. It talks to both windows through
// their messages, each carrying one button record: the lasso's place (drawing, layer, shape id)
// with 0 for the print button and 1 for the export button. A record whose first value is 0 is
// not present: the records are set from the place the notices carry and are never stored.
// It cannot be turned; everything else is the figure wrapper's.
//
// Stored form: schema byte (1 written, 0 and 1 read), then the wrapper's record; the state
// snapshot is the wrapper's.
#pragma once

#include <cstdint>
#include <memory>

#include "model/figure/CfRect.h"
#include "model/shape/CfWrap.h"
#include "model/shape/ShapePath.h"

class kLasso : public kCfWrap {
  FW_DECLARE_SERIAL(kLasso)

 public:
  static constexpr int kSchema = 1;
  static constexpr std::uint32_t kName = 5221;
  static constexpr std::uint32_t kContextMenu = 2601;
  // The button choices of Ntfy_toolFinish.
  static constexpr int kChoicePrint = 0;
  static constexpr int kChoiceExport = 1;

  // No figure (the archive's factory).
  kLasso() = default;
  // Takes the rectangle over.
  explicit kLasso(std::unique_ptr<cfRect> rect);
  // A clone of the other's figure and its attributes; no button records.
  kLasso(const kLasso& other);
  kLasso& operator=(const kLasso&) = delete;
  ~kLasso() override = default;

  void Serialize(fw::Archive& archive) override;
  // A lasso by the wrapper's copy, then the figure and attributes copied again.
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_NameId() const override { return kName; }
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override { return kContextMenu; }
  [[nodiscard]] std::uint32_t Qry_ToolMessage() const override;
  [[nodiscard]] int Qry_CanRotate() const override { return 0; }
  [[nodiscard]] bool Qry_HasRotationHandle() const override { return false; }
  void Rotate(double radians) override;
  void RotateAbout(double radians, const SPoint& pivot) override;

  // ---- The buttons ----

  [[nodiscard]] const kShapePath& PrintButton() const { return printButton_; }
  [[nodiscard]] const kShapePath& ExportButton() const { return exportButton_; }
  // Both records from a place (A, B, C, D): print (A, B, C, D), export (A, B, C, 1).
  void SetButtonsFrom(const kShapePath& place);

  // The press of a button (event_cmdBtn, its value the choice): print posts 1816 with the print
  // record, export 1817 with the export record, to the active view; nothing without one.
  void Ntfy_toolFinish(kEvent& event) override;
  // Inserted (event_toolRect): the records from its place, the buttons made when the window
  // holds none, and shown.
  void Ntfy_toolRectBegin(kEvent& event) override;
  // Put back: the records from its place, the buttons made when the window holds none.
  void Ntfy_toolRect(kEvent& event) override;
  // Taken out: both buttons removed.
  void Ntfy_selected(kEvent& event) override;
  void Ntfy_toolActivate(kEvent& event) override;
  void Ntfy_toolShow(kEventContext& context) override;
  // Handles freed, buttons hidden.
  void Ntfy_toolDeactivate(kEventContext& context) override;
  void Ntfy_toolHide(kEventContext& context) override;
  // The buttons hide while the lasso is dragged and show again after.
  ksDragTracker* Ntfy_dragBegin(event_mouse& event) override;
  void Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) override;
  // Repaints the extent; callerData, when given, is the lasso's place (kShapePath), which sets
  // the records while none are present; the buttons are made when the window holds none.
  void Invalidate(void* callerData, kEventContext& context) override;
  // The buttons removed when the window holds them; then the extent repainted.
  void InvalidateWnd(kEventContext& context) override;
  // The wrapper's extent; with the context's button room the top grows by that room.
  [[nodiscard]] LRect Qry_ExtentRect(SDC* dc, int flag) const override;

  // 1813 for the print button, then for the export button, each with its text.
  void CreateButtons(kEventContext& context);
  // 1814 for the print button, then for the export button.
  void RemoveButtons(kEventContext& context);

 private:
  // 1815 with show for each present record.
  void ShowButtons(kEventContext& context, bool show);
  // 1812 with the export record: whether the window holds the buttons.
  [[nodiscard]] bool WindowHoldsButtons(kEventContext& context) const;
  // The records from the event's place; then the buttons made when the window holds none.
  void EnsureButtons(kEvent& event, bool show);

  kShapePath printButton_;
  kShapePath exportButton_;
};
