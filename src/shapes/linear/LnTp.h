// The measuring tape: a linear shape drawn as a band as wide as its label font along the outline,
// with unit ticks across the band and distance labels beyond it, so that distances can be read
// off the scene in metres or feet. An editing aid: a new tape is not printed or exported until
// "PRINTFLAG" switches printing on (flag word 1 bit kFlagSuppressPrint).
//
// Invariant: the unit flags follow the application's metric setting at construction, load,
// scale and copy; the cached extent is all zero after every geometric change and is refilled by
// the next screen or print drawing.
//
// Stored form (class schema 1): version byte (3 written); the linear shape's record; unit flags
// (16 bits, replaced by the setting on load); in versions 1 and 2 a printable byte (0 sets the
// not-printed flag, anything else clears it); in versions 2 and 3 the font height byte (version
// 1 takes the "FontHeightPts" setting). Loading zeroes the cached extent. The state snapshot is
// the linear shape's (the outline).
//
// Files: LnTp.cpp (model, record, geometry, bounds), LnTpDraw.cpp (the tick and label layout,
// drawing, extent), LnTpEdit.cpp (attribute words, the tool's seed).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/geom/LRect.h"
#include "shapes/linear/LnWrap.h"

class kLnTp : public kLnWrap {
  FW_DECLARE_SERIAL(kLnTp)

 public:
  static constexpr int kClassSchema = 1;
  static constexpr std::uint8_t kVersion = 3;
  // Unit flags: bit 0 metric, bit 1 always set.
  static constexpr std::uint32_t kUnitsFeet = 2;
  static constexpr std::uint32_t kUnitsMetric = 3;
  // Line colours (COLORREF) of a new tape.
  static constexpr std::uint32_t kColorWhite = 0xFFFFFF;
  static constexpr std::uint32_t kColorYellow = 0x00FFFF;
  static constexpr std::uint32_t kContextMenu = 2539;
  // Unit ticks one layout lays out at most (a tape far longer than its unit).
  static constexpr std::size_t kMaxTicks = 100000;

  // One tick of a layout: the unit count at it (a sub-tick carries its unit's count), its ends.
  struct Tick {
    std::int32_t units = 0;
    bool sub = false;
    SPoint from;
    SPoint to;
  };
  // One placed label: its text, centre and rect (y up).
  struct Label {
    std::wstring text;
    SPoint centre;
    LRect rect;
  };
  // What one run of the layout found (for callers that look inside).
  struct Layout {
    std::int32_t fontTwips = 0;   // F, the label font's height in paper twips
    std::int32_t band = 0;        // B, the band width
    std::int32_t unitLength = 0;  // R, the tick step's length
    std::int32_t step = 1;        // k, units per tick
    double subLength = 0.0;       // s, a sub-unit's length
    std::vector<Tick> ticks;
    std::vector<Label> labels;
    LRect extent;
  };

  // A default linear shape, extent zero, unit flags from the setting, not printed, font height
  // from "FontHeightPts" of [MeasuringTape] (default 7, kept in 8 bits) (the archive's factory).
  kLnTp();
  // The tool's tape: the linear shape's three-point form, the line colour white when
  // "SymbolFillWhite" of [Visual] is 1, else yellow; then as the factory.
  kLnTp(const SPoint& start, const SPoint& end, const SPoint& reference);
  // The other's linear part, extent rect and font height; unit flags from the setting.
  kLnTp(const kLnTp& other);
  kLnTp& operator=(const kLnTp&) = delete;
  ~kLnTp() override;

  // ---- Fields ----

  [[nodiscard]] std::uint8_t FontHeight() const { return fontHeight_; }
  void SetFontHeight(std::uint8_t points) { fontHeight_ = points; }
  [[nodiscard]] std::uint32_t UnitFlags() const { return unitFlags_; }
  [[nodiscard]] bool Qry_IsMetric() const { return (unitFlags_ & 1u) != 0; }
  [[nodiscard]] const LRect& CachedExtent() const { return extent_; }
  [[nodiscard]] bool Qry_NotPrinted() const { return (Flags & kFlagSuppressPrint) != 0; }
  void SetNotPrinted(bool on);
  // 3 when the application works in metric units, else 2.
  [[nodiscard]] static std::uint32_t Qry_UnitFlagsFromSetting();
  // "FontHeightPts" of [MeasuringTape], kept in 8 bits.
  [[nodiscard]] static std::uint8_t Qry_FontHeightFromSetting();
  // A tape gets the white line colour; false (nothing changed) for another shape.
  static bool WhitenTape(kShape& shape);

  // ---- Layout (LnTpDraw.cpp) ----

  // The band, ticks and labels for the context, measured in the label font. The band width is
  // the line weight the band is drawn and measured with; the style's stored weight stays. A zero
  // paper factor is logged once and counts as 1, so the font height stays as it was. At most
  // kMaxTicks unit ticks.
  [[nodiscard]] Layout Qry_Layout(SDC& dc) const;
  // The context draws for the screen (the editor's display, not a printer).
  [[nodiscard]] static bool Qry_IsScreen(const SDC& dc);

  // ---- kShape ----

  // kLnWrap's terminators, and the cached extent dropped (the profile commands and the state
  // snapshot change the outline through it).
  void Rebuild() override;

  void Serialize(fw::Archive& archive) override;
  // "PRINTFLAG" (one undoable step, label 5530) and SETDIMENSION (kLnWrap's); other words go to
  // kShape, not to kLnWrap's line words.
  int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) override;
  // The geometric changes zero the cached extent; Scale also takes the unit flags again.
  void Transform(const kMatrix& matrix) override;
  void Scale(double factor) override;
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void RotateAbout(double radians, const SPoint& pivot) override;
  void FlipHorizontalAbout(std::int32_t x) override;
  void FlipVerticalAbout(std::int32_t y) override;
  // Nothing on a print or export context while the tape is not printed; else the layout drawn,
  // its extent cached.
  void Rira(SDC& dc) override;
  void Ntfy_changed() override;
  void Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override { return kContextMenu; }
  [[nodiscard]] std::uint32_t Qry_ToolMessage() const override;
  // The extent rect with pass 1.
  [[nodiscard]] LRect Qry_RiraRect(SDC* dc, int flag) const override;
  [[nodiscard]] LRect Qry_BoundRect() const override;
  // Pass 0 answers the cached extent when there is one; otherwise the layout's extent without
  // drawing or caching (a null context gives the bound rect).
  [[nodiscard]] LRect Qry_ExtentRect(SDC* dc, int flag) const override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_NameId() const override;

 private:
  std::uint8_t fontHeight_ = 7;
  std::uint32_t unitFlags_ = kUnitsFeet;
  LRect extent_{};
};
