// The custom-list marker: a callout without a visible leader whose note box stands beside the
// top-right corner of the rectangle it labels, framed with a second vertical bar on each side.
// It is not dragged, sized, edited in place, grouped or aligned and shows no handles; its note
// style, line width and arrow follow the callout's attribute commands, and "SETTEXT" changes
// nothing.
//
// Invariant: a marker whose rectangle has left or right 0 draws nothing. Drawing moves the note
// box so that its left edge stands a fifth of its height right of the rectangle and its bottom
// on the rectangle's top, and leaves the leader with no length.
//
// Stored form (class schema 2): schema byte (2 written, any read), markerText, the rectangle's
// left, right, top and bottom (32-bit), markerValue (32-bit), then the callout's record. The
// links are not stored; a loaded or new marker has none.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/geom/LRect.h"
#include "shapes/linear/Callout.h"

class kShapeListLink;

class kCustomListMarker : public kCallout {
  FW_DECLARE_SERIAL(kCustomListMarker)

 public:
  static constexpr int kClassSchema = 2;
  static constexpr std::uint8_t kMarkerSchema = 2;

  kCustomListMarker() = default;
  // The callout part, texts, value and rectangle of the other; the links are shared.
  kCustomListMarker(const kCustomListMarker& other);
  kCustomListMarker& operator=(const kCustomListMarker&) = delete;
  ~kCustomListMarker() override = default;

  [[nodiscard]] const LRect& MarkedRect() const { return markedRect_; }
  void SetMarkedRect(const LRect& rect) { markedRect_ = rect; }
  [[nodiscard]] const std::wstring& MarkerText() const { return markerText_; }
  [[nodiscard]] std::int32_t MarkerValue() const { return markerValue_; }
  // Not owned.
  [[nodiscard]] const std::vector<kShapeListLink*>& Links() const { return links_; }

  void Serialize(fw::Archive& archive) override;
  int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) override;
  // Double clicks and right button ups are ignored.
  int Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) override;
  // The home layer is not activated.
  void Ntfy_selected(kEvent& event) override;
  void Rira(SDC& dc) override;
  void DragOffset(const SPoint& point) override;
  [[nodiscard]] bool Qry_CmdEnabled(std::uint32_t commandId, std::wstring* text) const override;
  void CollectHandles(SDC& dc) override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;

 private:
  std::wstring markerText_;
  std::vector<kShapeListLink*> links_;
  std::int32_t markerValue_ = 0;
  LRect markedRect_;
};
