// The linear shape: one open outline (segment, arc, offset arc or chain) held through an outline
// wrapper, with line terminators at the flagged ends, one text label placed at one of six places
// along the line (or the line's formatted length, for a dimension text) and an extra flag word
// (flag word 4: 0x8 dimension line, 0x10 highlighter stroke). The base of the shadow, symbol,
// tape, parking and structure dimension lines.
//
// Flag word 1 bits: 0x20000 a head at the start, 0x40000 a head at the end, 0x2 the chain is
// edited mirrored. The line weight is the style's, 0 while the style draws no line.
//
// Invariant: the outline exists from construction on, and the terminator's figures match the
// outline, the terminator and the end flags after every change of one of them (Offset moves
// them instead of rebuilding).
//
// Stored form: schema byte 5; the extra flag word's presence byte (1 and the 32-bit word when
// non-zero, else 0); the shape record; the outline wrapper's record; text position byte;
// dimension-text byte; the terminator's record. Schemas 1 to 4 are read: 1 without the flag
// word, text position (1), dimension text (0) and terminator; 2 without the flag word and the
// terminator; 3 without the terminator; 4 with the legacy terminator (a flag byte and a 32-bit
// size: kind 1 with that size when the flag is non-zero).
//
// Files: LnWrap.cpp (model, record, geometry, bounds, hits), LnWrapDraw.cpp (drawing, label,
// extent, formatted length, dimension line), LnWrapEdit.cpp (attribute words, menu commands, the
// right button), LnWrapMouse.cpp (creation stroke, handle drags).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/figure/LnTerm.h"
#include "model/shape/Shape.h"
#include "shapes/linear/OlWrap.h"

class kDrawing;
class olLn;

class kLnWrap : public kShape {
  FW_DECLARE_SERIAL(kLnWrap)

 public:
  static constexpr int kSchema = 5;
  // The extra flag word's number and bits.
  static constexpr int kFlagWord = 4;
  static constexpr std::uint32_t kFlagDimensionLine = 0x8;
  static constexpr std::uint32_t kFlagHighlighter = 0x10;
  // Flag word 1 bits.
  static constexpr std::uint32_t kFlagMirroredChain = 0x2;
  static constexpr std::uint32_t kFlagHeadAtStart = 0x20000;
  static constexpr std::uint32_t kFlagHeadAtEnd = 0x40000;
  // Text positions: 0 to 2 on the left of the direction start to end (at the start, the middle,
  // the end), 3 to 5 on the right (at the end, the middle, the start).
  static constexpr std::uint8_t kTextStartLeft = 0;
  static constexpr std::uint8_t kTextMiddleLeft = 1;
  static constexpr std::uint8_t kTextEndLeft = 2;
  static constexpr std::uint8_t kTextEndRight = 3;
  static constexpr std::uint8_t kTextMiddleRight = 4;
  static constexpr std::uint8_t kTextStartRight = 5;
  // Context menus: a chain without heads, every other line.
  static constexpr std::uint32_t kChainMenu = 2611;
  static constexpr std::uint32_t kLineMenu = 2539;
  static constexpr std::uint32_t kPropertyDialog = 1163;
  // Flag of the dimension line's text node.
  static constexpr std::uint8_t kDimensionTextFlag = 0x2;

  // A segment with both points at (0, 0) (the archive's factory).
  kLnWrap();
  // An arc from start to end about the centre, not curved: the segment start-end.
  kLnWrap(const SPoint& start, const SPoint& end, const SPoint& centre);
  // Takes the outline over; null leaves the empty segment.
  explicit kLnWrap(std::unique_ptr<outlineFigure> outline);
  // A clone of the line (the caller keeps it).
  explicit kLnWrap(const olLn& line);
  // A clone of the other's outline, its text position, dimension-text flag, terminator settings
  // and attributes; the terminator's figures are built afresh.
  kLnWrap(const kLnWrap& other);
  kLnWrap& operator=(const kLnWrap&) = delete;
  ~kLnWrap() override;

  // ---- Fields ----

  [[nodiscard]] olWrap& Wrapper() { return outline_; }
  [[nodiscard]] const olWrap& Wrapper() const { return outline_; }
  [[nodiscard]] outlineFigure& Outline() { return outline_.Qry_Figure(); }
  [[nodiscard]] const outlineFigure& Outline() const { return outline_.Qry_Figure(); }
  [[nodiscard]] lnTerm& Terminator() { return term_; }
  [[nodiscard]] const lnTerm& Terminator() const { return term_; }
  [[nodiscard]] std::uint8_t TextPosition() const { return textPosition_; }
  // Positions past 5 are ignored.
  void SetTextPosition(std::uint8_t position);
  [[nodiscard]] bool Qry_ShowsDimension() const { return dimensionText_ != 0; }
  void SetShowsDimension(bool on) { dimensionText_ = on ? 1 : 0; }
  [[nodiscard]] std::uint32_t ExtraFlags() const { return extFlags_; }
  // The style's line weight, 0 while it draws no line.
  [[nodiscard]] std::int32_t Qry_EffectiveLineWeight() const;
  // A head is shown at the start or the end.
  [[nodiscard]] bool Qry_HasEndFlag() const;

  // ---- Operations ----

  // Attributes, a clone of the other's outline (kept when the clone fails), text position,
  // dimension-text flag and terminator settings of the other; Rebuild.
  void CopyFrom(const kLnWrap& other);
  // The outline becomes the figure (the old one is deleted); Rebuild. Null changes nothing.
  void SetOutline(std::unique_ptr<outlineFigure> outline);
  // Start (x, top) and end (x, bottom) with x of the outline's mid point; Rebuild.
  void FitVerticalSpan(const LRect& span);
  // The terminator's figures built again for the outline and the end flags.
  virtual void Rebuild();
  // The outline's pieces appended as arcs, reversed when asked (joining lines into one chain).
  virtual void AppendSegmentsTo(OutlineList& list, bool reversed) const;

  // ---- Drawing, label and dimension texts (LnWrapDraw.cpp) ----

  // The outline's length to the nearest unit (halves toward zero) in the scale's real units,
  // written for the user's measurement system and length format.
  [[nodiscard]] std::wstring Qry_FormattedLength(const kScale& scale) const;
  // The label rect (y up) and the angle its text is drawn at, measured with the context's
  // current font; false without a text node or with an empty text.
  [[nodiscard]] bool Qry_LabelRect(SDC& dc, LRect& rect, double& angle) const;
  // The same placement for a text measured width by height (before the margin's growth).
  void Qry_LabelRectForExtent(std::int32_t width, std::int32_t height, std::int16_t margin,
                              LRect& rect, double& angle) const;
  // The style inherits the drawing's and the layer's styles; a text node (from the text style in
  // effect at the layer) gets flag 0x2 and a white background; both heads, kind 1 of the
  // drawing's size unit, and the dimension text on; Rebuild. The drawing may be null.
  void MakeDimensionLine(kDrawing* drawing, std::int32_t layerId);
  // A new line made ready for the layer (LnWrapPrepare.cpp): the style inherits the drawing's and
  // the layer's styles, and a text node is made from the text style in effect at the layer when
  // the chain has none. The drawing may be null.
  void PrepareForLayer(kDrawing* drawing, std::int32_t layerId);

  // ---- Commands (LnWrapEdit.cpp) ----

  // What "=a,b=" gives on this line: the lengths a about the start and b about the end do not
  // parse, the circles do not meet, or both crossings, the first the one nearer the point the
  // line's length to the left of its middle (the first found on a tie).
  enum class Triangulation { kNoLengths, kNoIntersection, kFound };
  [[nodiscard]] Triangulation Qry_Triangulation(std::wstring_view text, const kScale& scale,
                                                SPoint& first, SPoint& second) const;

  // ---- kShape ----

  void Serialize(fw::Archive& archive) override;
  // XML: "ShapeCore", then "LinearCore" with the outline and the terminator. SVG: the
  // outline with the shape's style.
  bool XmlExchange(XmlExchangeContext& context, bool store) override;
  void SvgWrite(SvgWriter& writer) override;
  // The outline's record; loading Rebuilds.
  void SerializeState(fw::Archive& archive) override;
  void Transform(const kMatrix& matrix) override;
  void Scale(double factor) override;
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void RotateAbout(double radians, const SPoint& pivot) override;
  void FlipHorizontalAbout(std::int32_t x) override;
  void FlipVerticalAbout(std::int32_t y) override;
  void Rira(SDC& dc) override;
  void RiraActive(SDC& dc) override;
  void RiraSelected(SDC& dc, int mode) override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override;
  [[nodiscard]] std::wstring Qry_DimensionText() const override;
  [[nodiscard]] int Qry_TermStyle() const override;
  [[nodiscard]] std::wstring Qry_TypeTag() const override;
  void WriteSizeText(std::wostream& out, const kScale* scale, int options) const override;
  [[nodiscard]] std::uint32_t Qry_ToolMessage() const override;
  [[nodiscard]] LRect Qry_BoundRect() const override;
  // flag 0 reuses the label's last layout when there is one; otherwise the label is measured
  // (the context is needed for that).
  [[nodiscard]] LRect Qry_ExtentRect(SDC* dc, int flag) const override;
  void CollectHandles(SDC& dc) override;
  [[nodiscard]] bool Qry_HitOutline(const SPoint& point, double tolerance) const override;
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_PropDlgId() const override { return kPropertyDialog; }
  [[nodiscard]] std::uint32_t Qry_NameId() const override;
  [[nodiscard]] std::uint32_t Qry_ShapeCursor() const override;
  [[nodiscard]] kLnWrap* Qry_AsLnWrap() override { return this; }
  void Qry_PropBarIds(const std::wstring& profile, std::vector<std::uint16_t>& ids,
                      std::vector<std::uint64_t>& optionCodes) const override;
  [[nodiscard]] ExtFlagWord Qry_ExtFlags() override;
  // SETTEXT, NEXTTEXTPOSITION, TOGGLEDIMENSIONS, SETDIMENSION, LINEWIDTH, AR_SHN, AR_STN and
  // AR_WIDTH; other words go to kShape.
  int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) override;
  // The profiles, Split Segment, Merge Segments, Duplicate, Close and Mirror; other commands go
  // to kShape. An edit that changes nothing queues nothing.
  int Ntfy_event(kEvent& event, kCmdMachine& machine) override;
  // The right button: with Shift and Control the point dialog of the handle under the pointer,
  // else the context menu with Split Segment or Merge Segments for a handle under it.
  int Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) override;
  // The creation stroke: the outline draws itself with the draw tracker; terminators are built
  // when it ends.
  int Ntfy_toolMouse(event_mouse& event) override;
  [[nodiscard]] int Qry_HandleGrab(const SPoint& point, SDC* dc) const override;
  // A drag of the whole shape moves it; a handle moves on the outline (and its mirror partner
  // on a chain edited mirrored).
  void DragOffset(const SPoint& point) override;
  void Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) override;
  void Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) override;

 private:
  // Where the drawn outline stops short of the start and of the end.
  [[nodiscard]] std::int32_t Qry_StartTrim() const;
  [[nodiscard]] std::int32_t Qry_EndTrim() const;
  // The chain's text node; without one a node with the text style in effect at the path, marked
  // (flag 0x2, white background) when asked.
  ksText* EnsureLabelNode(kDrawing* drawing, const ShapeIdPath& path, bool marked);
  // With the dimension text on, the text node's text becomes the formatted length.
  void RefreshDimensionText(ksText& text, const kScale& scale) const;

  olWrap outline_;
  std::uint8_t dimensionText_ = 0;
  std::uint8_t textPosition_ = kTextMiddleLeft;
  std::uint32_t extFlags_ = 0;
  lnTerm term_;
};
