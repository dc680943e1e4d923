// Street components: the common base of everything a street lays across its profile (stripes,
// regions, the name label, crossing areas) and the regions, bands of the street around a centre
// line parallel to the profile: travel and bike lanes, shoulders and dividers.
//
// Contract: a component is placed only by its street (Exec_FitToProfile); a region's width is
// changed only through the street. A region's outline is never null: a new region holds the
// segment (0, 0) to (100, 100) until the street fits it. Hit tests and distances treat a region
// as a band of half-width width / 2 around its centre line (distance 0 inside the band).
//
// Stored forms (schema byte first, then the base, then the own fields):
//   kStComp   the kShape record only (flag word 16 is not stored)
//   kSCRgn    byte 1; kShape record; the outline wrapper's record; signed 32-bit width
//   kSCLane   byte 1; kSCRgn record; byte isBikeLane
//   kSCShldr  byte 1; kSCRgn record
//   kSCDiv    byte 1; kSCRgn record; byte dividerKind
// Loading ignores the schema values.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/shape/Shape.h"
#include "shapes/linear/OlWrap.h"

class outlineFigure;

class kStComp : public kShape {
  FW_DECLARE_SERIAL(kStComp)

 public:
  // The number of the component's own flag word (Qry_Flag, SetFlag).
  static constexpr int kFlagWordComponent = 16;

  kStComp();
  ~kStComp() override;

  // The kShape record; the component flag word is not stored.
  void Serialize(fw::Archive& archive) override;
  // The street handles keys and the end of drags: nothing here.
  int Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) override;
  void Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) override;
  [[nodiscard]] bool Qry_IsStreetPart() const override;
  // Word 16 is the component flag word (copied by CopyAttributes).
  [[nodiscard]] ExtFlagWord Qry_ExtFlags() override;

  // Places the component along the street's profile at the offset (positive to the left of the
  // profile's direction); nothing for the base.
  virtual void Exec_FitToProfile(const outlineFigure& profile, std::int32_t offset);
  // Width in logical units; 0 for the base.
  [[nodiscard]] virtual std::int32_t Qry_Width() const;
  // The kind word; empty for the base.
  [[nodiscard]] virtual std::wstring Qry_KindName() const;

  [[nodiscard]] std::uint32_t Qry_ComponentFlags() const { return componentFlags_; }
  void SetComponentFlags(std::uint32_t flags) { componentFlags_ = flags; }

 protected:
  std::uint32_t componentFlags_ = 0;
};

class kSCRgn : public kStComp {
  FW_DECLARE_SERIAL(kSCRgn)

 public:
  static constexpr int kSchema = 1;
  // The property page of lanes, shoulders and dividers.
  static constexpr std::uint32_t kRegionPropDlg = 1163;
  // "Set Width." enabled for the width commands of the property bar.
  static constexpr std::uint32_t kSetWidthLabel = 5533;

  // Width 0 (the loading factory).
  kSCRgn();
  explicit kSCRgn(std::int32_t width);
  ~kSCRgn() override;

  void Serialize(fw::Archive& archive) override;
  // Undo snapshots: the outline only, in the wrapper's stored form.
  void SerializeState(fw::Archive& archive) override;
  void Transform(const kMatrix& matrix) override;
  // The style chain and the outline scaled; width to the nearest integer, halves toward zero.
  void Scale(double factor) override;
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void RotateAbout(double radians, const SPoint& pivot) override;
  void FlipHorizontalAbout(std::int32_t x) override;
  void FlipVerticalAbout(std::int32_t y) override;
  // The outline in magenta with an exclusive-or pen, 9 device pixels wide.
  void RiraActive(SDC& dc) override;
  // With the style's drag tracker: role 1 offsets the region, other roles move the outline's
  // handle; nothing without a tracker.
  void DragOffset(const SPoint& point) override;
  // "_width_=%d".
  [[nodiscard]] std::wstring Qry_DimensionText() const override;
  // The width commands answer "Set Width." (5533); others the kShape default.
  [[nodiscard]] bool Qry_CmdEnabled(std::uint32_t commandId, std::wstring* text) const override;
  // Feedback for a pointing tool: the outline's own linear shape, 6 device pixels wide (four
  // times that in touch mode).
  int Exec_AttribAt(event_shapeAttrib& event, kCmdMachine& machine) override;
  // The outline's bound rect (not widened by the width).
  [[nodiscard]] LRect Qry_BoundRect() const override;
  // On the outline within max(tolerance, width / 2).
  [[nodiscard]] bool Qry_HitOutline(const SPoint& point, double tolerance) const override;
  // The outline's distance less width / 2, never below 0.
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override;
  [[nodiscard]] std::uint32_t Qry_PropDlgId() const override;
  // The base region cannot copy itself (null); the kinds answer a copy of their class.
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;

  // The profile's offset part replaces the figure; the figure stays when none can be made.
  void Exec_FitToProfile(const outlineFigure& profile, std::int32_t offset) override;
  [[nodiscard]] std::int32_t Qry_Width() const override;
  // "streetregion".
  [[nodiscard]] std::wstring Qry_KindName() const override;

  // The text naming the removal of the region in the undo history; empty for the base.
  [[nodiscard]] virtual std::wstring Qry_RemoveLabel() const;

  // The band's centre line.
  [[nodiscard]] olWrap& Qry_Outline() { return outline_; }
  [[nodiscard]] const olWrap& Qry_Outline() const { return outline_; }
  // For the street only ("SETREGIONWIDTH").
  void SetWidth(std::int32_t width) { width_ = width; }

 protected:
  // Width, a copy of the figure and the attributes of this region given to the copy.
  void CopyRegionTo(kSCRgn& copy) const;

  std::int32_t width_ = 0;
  olWrap outline_;
};

class kSCLane : public kSCRgn {
  FW_DECLARE_SERIAL(kSCLane)

 public:
  static constexpr int kSchema = 1;

  // A travel lane of width 0 (the loading factory).
  kSCLane();
  kSCLane(std::int32_t width, bool bikeLane);
  ~kSCLane() override;

  void Serialize(fw::Archive& archive) override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  // Dialog 1163.
  [[nodiscard]] std::uint32_t Qry_PropDlgId() const override;
  // "lane".
  [[nodiscard]] std::wstring Qry_KindName() const override;
  // "Remove Lane." (5480).
  [[nodiscard]] std::wstring Qry_RemoveLabel() const override;

  [[nodiscard]] bool Qry_IsBikeLane() const { return isBikeLane_ != 0; }
  void SetBikeLane(bool bikeLane) { isBikeLane_ = bikeLane ? 1 : 0; }

 private:
  std::uint8_t isBikeLane_ = 0;
};

class kSCShldr : public kSCRgn {
  FW_DECLARE_SERIAL(kSCShldr)

 public:
  static constexpr int kSchema = 1;

  kSCShldr();
  explicit kSCShldr(std::int32_t width);
  ~kSCShldr() override;

  void Serialize(fw::Archive& archive) override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  // Dialog 1163.
  [[nodiscard]] std::uint32_t Qry_PropDlgId() const override;
  // "shoulder".
  [[nodiscard]] std::wstring Qry_KindName() const override;
  // "Remove Shoulder." (5482).
  [[nodiscard]] std::wstring Qry_RemoveLabel() const override;
};

class kSCDiv : public kSCRgn {
  FW_DECLARE_SERIAL(kSCDiv)

 public:
  static constexpr int kSchema = 1;
  // Divider kinds.
  static constexpr std::uint8_t kRaisedOrDepressed = 1;
  static constexpr std::uint8_t kTwoWayLeftTurn = 2;
  static constexpr std::uint8_t kPainted = 3;
  // The "Set Divider" popup.
  static constexpr std::uint32_t kDividerMenu = 2522;

  // Width 0 and kind 0 (the loading factory).
  kSCDiv();
  kSCDiv(std::int32_t width, std::uint8_t dividerKind);
  ~kSCDiv() override;

  void Serialize(fw::Archive& archive) override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  // Menu 2522.
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override;
  // Dialog 1163.
  [[nodiscard]] std::uint32_t Qry_PropDlgId() const override;
  // "divider".
  [[nodiscard]] std::wstring Qry_KindName() const override;
  // "Remove Divider." (5479).
  [[nodiscard]] std::wstring Qry_RemoveLabel() const override;

  [[nodiscard]] std::uint8_t Qry_DividerKind() const { return dividerKind_; }
  void SetDividerKind(std::uint8_t kind) { dividerKind_ = kind; }

 private:
  std::uint8_t dividerKind_ = 0;
};
