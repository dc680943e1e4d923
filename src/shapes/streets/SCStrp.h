// The street stripe: the painted line between two regions of a street, or at its edge, a
// component the street fits along its profile at the stripe's offset. The main line is a stripe
// outline whose figure (after fitting, a chain of offset arcs) may carry a sideways shift; then
// the base line, the unshifted course with its own patterns, is drawn, hit and stored, painted
// before and after the shift and hidden across it.
//
// The stripe answers the property bar's pattern words (NEXTPATTERN, SETNPATTERNS, SETDIMENSION),
// the "CONFORM_STRIPES" broadcast and drags of its handles and pattern boundaries. Every change
// takes a snapshot of the whole stripe first and queues the shape command that keeps it; a change
// that does nothing queues nothing.
//
// Stored form: version byte 1 (any value is read), the shape record, the main line's record,
// byte reserved, byte hasShift, and with hasShift 1 the base line's record. Loading without shift
// makes the base line an invisible copy of the main line. The state snapshot is the same stripe
// data without the shape record. adjacentDividerKind is not stored.
//
// Files: SCStrp.cpp (model, record, geometry, drawing, bounds, hits, texts, the fit and the shift
// patterns), SCStrpEdit.cpp (attribute words, broadcast, hover preview, handle grab and drags).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "shapes/streets/OlStrp.h"
#include "shapes/streets/StComp.h"

class kSCStrp : public kStComp {
  FW_DECLARE_SERIAL(kSCStrp)

 public:
  static constexpr int kSchema = 1;
  static constexpr std::uint8_t kVersion = 1;
  static constexpr std::uint32_t kContextMenu = 2555;
  static constexpr std::uint32_t kPropertyDialog = 1163;
  // Drag tracker kinds: the whole stripe, a main line boundary, a base line boundary.
  static constexpr int kDragMove = 1;
  static constexpr int kDragMainBoundary = olStrp::kBoundaryHandle;
  static constexpr int kDragBaseBoundary = 13;
  // The shift handles of the main line's figure.
  static constexpr int kDragShiftStart = 7;
  static constexpr int kDragShiftEnd = 8;
  // Reach of the line under a point, in device pixels (four times that in touch mode).
  static constexpr int kLineReachPixels = 6;
  // A shifted stretch of the base line is hidden this many offset changes before and after it.
  static constexpr double kShiftLeadFactor = 2.5;

  // Both lines over (0, 0) -> (100, 100) (the archive's factory).
  kSCStrp();
  // Both lines straight from start to end; the base line invisible.
  kSCStrp(const SPoint& start, const SPoint& end);
  // Both lines copied, hasShift and adjacentDividerKind copied, reserved 0, then the attributes.
  kSCStrp(const kSCStrp& other);
  kSCStrp& operator=(const kSCStrp&) = delete;
  ~kSCStrp() override;

  // ---- Fields ----

  [[nodiscard]] olStrp& MainLine() { return mainLine_; }
  [[nodiscard]] const olStrp& MainLine() const { return mainLine_; }
  [[nodiscard]] olStrp& BaseLine() { return baseLine_; }
  [[nodiscard]] const olStrp& BaseLine() const { return baseLine_; }
  [[nodiscard]] bool Qry_HasShift() const { return hasShift_ != 0; }
  // Follows the main line's figure (after drags and in tests).
  void SetHasShift(bool value) { hasShift_ = value ? 1 : 0; }
  [[nodiscard]] std::uint8_t Qry_Reserved() const { return reserved_; }
  [[nodiscard]] std::int32_t Qry_AdjacentDividerKind() const { return adjacentDividerKind_; }
  void SetAdjacentDividerKind(std::int32_t kind) { adjacentDividerKind_ = kind; }
  // The style's line weight, 0 while it draws no line.
  [[nodiscard]] std::int32_t Qry_EffectiveLineWeight() const;

  // 0 when the stripe is shifted and the base line is strictly nearer to the point, else 1.
  [[nodiscard]] int Qry_IsMainLineAt(const SPoint& point) const;
  // The line under the point: the base line when shifted, the point farther than the reach from
  // the main line and within it of the base line; otherwise the main line.
  [[nodiscard]] olStrp& LineAt(const SPoint& point, double reach);
  // The line under the point takes the named pattern there.
  void SetPatternAt(std::wstring_view word, const SPoint& point, SDC& dc);

  // The base line's patterns follow the main line's shift (hidden across it).
  void UpdateShiftPatterns();
  // Base line patterns that the shift covers up to an end are made unpaintable.
  void MarkFixedPatterns();
  // Every pattern of the main line takes the dash and gap lengths of the settings, read with the
  // reference scale of the measurement system.
  void ConformToSettings();

  // ---- kStComp ----

  void Exec_FitToProfile(const outlineFigure& profile, std::int32_t offset) override;
  [[nodiscard]] std::int32_t Qry_Width() const override { return 0; }
  [[nodiscard]] std::wstring Qry_KindName() const override { return L"stripe"; }

  // ---- kShape ----

  void Serialize(fw::Archive& archive) override;
  void SerializeState(fw::Archive& archive) override;
  void SvgWrite(SvgWriter& writer) override;
  void WriteSizeText(std::wostream& out, const kScale* scale, int options) const override;
  // NEXTPATTERN, SETNPATTERNS, SETDIMENSION and LINEWIDTH; other words go to kShape.
  int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) override;
  void Transform(const kMatrix& matrix) override;
  void Scale(double factor) override;
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void RotateAbout(double radians, const SPoint& pivot) override;
  void FlipHorizontalAbout(std::int32_t x) override;
  void FlipVerticalAbout(std::int32_t y) override;
  void Rira(SDC& dc) override;
  void RiraActive(SDC& dc) override;
  // While a boundary is dragged only that boundary is marked.
  void RiraSelected(SDC& dc, int mode) override;
  void Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) override;
  void DragOffset(const SPoint& point) override;
  // "CONFORM_STRIPES" only.
  int Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                     kBroadcastResources* payload) override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override { return kContextMenu; }
  // An arc base's dimension text, ";" and the pattern text; else the pattern text.
  [[nodiscard]] std::wstring Qry_DimensionText() const override;
  [[nodiscard]] std::wstring Qry_TypeTag() const override;
  // The SETPATTERN preview: the line under the point as a free stripe cut to the stretch there.
  int Exec_AttribAt(event_shapeAttrib& event, kCmdMachine& machine) override;
  [[nodiscard]] LRect Qry_BoundRect() const override;
  [[nodiscard]] LRect Qry_ExtentRect(SDC* dc, int flag) const override;
  // The main line's handles and one split handle per pattern boundary.
  void CollectHandles(SDC& dc) override;
  [[nodiscard]] bool Qry_HitOutline(const SPoint& point, double tolerance) const override;
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;
  [[nodiscard]] int Qry_HandleGrab(const SPoint& point, SDC* dc) const override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_PropDlgId() const override { return kPropertyDialog; }

 private:
  void SerializeStripe(fw::Archive& archive);
  // The base line as an invisible copy of the main line.
  void ResetBaseLine();

  olStrp mainLine_;
  std::uint8_t hasShift_ = 0;
  std::uint8_t reserved_ = 0;
  olStrp baseLine_;
  std::int32_t adjacentDividerKind_ = 0;
};
