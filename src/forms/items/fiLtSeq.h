// The light-sequence box of a form: a traffic signal's housing with its lamps. Each lamp is a
// 16-bit word: the low byte its colour code (0 white, 1 green, 2 yellow, 3 red; others draw
// white), the high byte its shape (0 a ball, 1 to 5 an arrow pointing left, up-left, up,
// up-right, right; others point up). It has no XML output.
//
// The lamps stand in a column, a row or a five-lamp cluster inside a housing that is aligned in
// the item's rectangle. "TRSIG_LAYOUT" (a drop, value: layout letter, count, and optionally a
// colour letter and a lamp number) sets the signal type, "TRSIG_BALLTYPE" (value: a shape) the
// shape of the lamp under the point. In the form entry window a click cycles the colours of the
// lamps under it, the context menu aligns the housing or removes the lamps, and Delete removes
// them. Every change is one undoable step holding the item from before.
//
// The housing, lamp and letter shapes are transient: rebuilt after loading, copying and every
// change, and while drawing when the item's centre moved.
//
// Record: schema 2 (newer ones refused), the form item part, the lamps as a word array (the
// archive's count, then the words), the layout byte and (schema 2) the alignment byte; older
// records get the centred alignment.
//
// Files: fiLtSeq.cpp (construction, record, queries), fiLtSeqDraw.cpp (geometry, rebuild,
// drawing), fiLtSeqEdit.cpp (attribute drops, hover, clicks, commands, keys).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "forms/FormItem.h"
#include "foundation/SPoint.h"
#include "model/geom/LRect.h"
#include "resources/CommandIds.h"
#include "resources/MenuIds.h"

class fiLtSeq : public formItem {
  FW_DECLARE_SERIAL(fiLtSeq)

 public:
  static constexpr int kSchema = 2;
  static constexpr std::uint32_t kNameId = 5105;  // "Light Seq Box"
  static constexpr std::uint32_t kContextMenu = 2577;
  // Layouts: a vertical column, a horizontal row, a five-lamp cluster.
  static constexpr std::uint8_t kLayoutColumn = 0;
  static constexpr std::uint8_t kLayoutRow = 1;
  static constexpr std::uint8_t kLayoutCluster = 2;
  // Alignments of the housing in the item's rectangle (a row's start is its top).
  static constexpr std::uint8_t kAlignStart = 1;
  static constexpr std::uint8_t kAlignCentre = 2;
  static constexpr std::uint8_t kAlignEnd = 3;
  // Colour codes.
  static constexpr std::uint8_t kWhite = 0;
  static constexpr std::uint8_t kGreen = 1;
  static constexpr std::uint8_t kYellow = 2;
  static constexpr std::uint8_t kRed = 3;
  static constexpr int kColourCount = 4;
  // Lamp shapes.
  static constexpr std::uint8_t kBall = 0;
  static constexpr std::uint8_t kArrowLeft = 1;
  static constexpr std::uint8_t kArrowUpLeft = 2;
  static constexpr std::uint8_t kArrowUp = 3;
  static constexpr std::uint8_t kArrowUpRight = 4;
  static constexpr std::uint8_t kArrowRight = 5;
  // Lamps a signal type gives at least and at most.
  static constexpr int kMinLamps = 1;
  static constexpr int kMaxLamps = 7;
  // Positions of the cluster.
  static constexpr int kClusterPositions = 5;

  // Mouse kinds of the form entry window.
  static constexpr int kEntryLeftDown = 17;
  static constexpr int kEntryDoubleClick = 19;
  static constexpr int kEntryRightUp = 21;
  // The virtual key Delete.
  static constexpr int kKeyDelete = 46;
  // Context menus of the form entry window: column and cluster, row.
  static constexpr std::uint32_t kMenuColumn = ids::menus::kColumn;
  static constexpr std::uint32_t kMenuRow = ids::menus::kRow;
  // Commands of those menus.
  static constexpr std::uint32_t kCmdRemove = ids::commands::kFormItemRemove;
  static constexpr std::uint32_t kCmdAlignLeft = ids::commands::kLightSeqAlignLeft;
  static constexpr std::uint32_t kCmdAlignRight = ids::commands::kLightSeqAlignRight;
  static constexpr std::uint32_t kCmdAlignTop = ids::commands::kLightSeqAlignTop;
  static constexpr std::uint32_t kCmdAlignBottom = ids::commands::kLightSeqAlignBottom;
  static constexpr std::uint32_t kCmdCentre = ids::commands::kLightSeqCentre;
  // Undo labels.
  static constexpr std::uint32_t kStrDeleteShape = 5043;       // "Delete Shape"
  static constexpr std::uint32_t kStrSetInteriorColor = 5168;  // "Set Interior Color"
  static constexpr std::uint32_t kStrSetSignalType = 5520;     // "Set Signal Type."
  static constexpr std::uint32_t kStrSetLightType = 5521;      // "Set Signal Light Type."
  static constexpr std::uint32_t kStrAlignBottom = 5544;       // "Align Bottom."
  static constexpr std::uint32_t kStrCentre = 5545;            // "Center."
  static constexpr std::uint32_t kStrAlignLeft = 5548;         // "Align Left."
  static constexpr std::uint32_t kStrAlignRight = 5549;        // "Align Right."
  static constexpr std::uint32_t kStrAlignTop = 5550;          // "Align Top."

  // The geometry of the lamps in the item's rectangle (y up, integer arithmetic).
  struct Geometry {
    int count = 0;
    std::int32_t groupWidth = 0;
    std::int32_t groupHeight = 0;
    std::int32_t diameter = 0;
    std::int32_t gap = 0;
    // One centre per lamp position: as many as lamps (a cluster at most five), none for a
    // layout outside 0 to 2.
    std::vector<SPoint> centres;
    // The housing, aligned in the item's rectangle.
    LRect group;
  };

  // A column of three white lamps (a ball, an arrow left, an arrow up-left), centred; the item
  // responds to the mouse.
  fiLtSeq();
  fiLtSeq(const kRect& rect, std::wstring_view name);
  // Layout, alignment and lamps come along; the visuals are the copy's own.
  fiLtSeq(const fiLtSeq& other);
  ~fiLtSeq() override;

  [[nodiscard]] static constexpr std::uint8_t ColourOf(std::uint16_t lamp) { return lamp & 0xFF; }
  [[nodiscard]] static constexpr std::uint8_t ShapeOf(std::uint16_t lamp) { return lamp >> 8; }
  [[nodiscard]] static constexpr std::uint16_t MakeLamp(std::uint8_t shape, std::uint8_t colour) {
    return static_cast<std::uint16_t>((shape << 8) | colour);
  }
  // The colour a code draws in (a GDI colour value); codes outside the table white.
  [[nodiscard]] static std::int32_t Qry_LampColour(std::uint8_t code);
  // The letter of a code ("W", "G", "Y", "R"); none for codes outside the table.
  [[nodiscard]] static wchar_t Qry_LampLetter(std::uint8_t code);
  // The letter a lamp of the code shows: none for white and codes outside the table.
  [[nodiscard]] static wchar_t Qry_DrawnLetter(std::uint8_t code);

  // ---- Record and queries (fiLtSeq.cpp) ----

  // The visuals are rebuilt after loading.
  void Serialize(fw::Archive& archive) override;
  // The copy with its visuals rebuilt.
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_NameId() const override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override;
  // Remove (36001) always; others as the wrapper.
  [[nodiscard]] bool Qry_CmdEnabled(std::uint32_t commandId, std::wstring* text) const override;
  // False.
  [[nodiscard]] bool Qry_HasXmlOutput() const override;

  // ---- Geometry and drawing (fiLtSeqDraw.cpp) ----

  // Nothing is computed (count 0) without lamps.
  [[nodiscard]] Geometry Qry_Layout() const;
  // The visuals made again from the lamps; none without lamps or a figure.
  void Rebuild();
  void ClearVisuals();
  // The form designer draws the form item. Elsewhere: housing, lamps and letters in the item's
  // style; without lamps the form item in the form entry window and nothing in other contexts.
  void Rira(SDC& dc) override;
  // No handles in the form entry window.
  void CollectHandles(SDC& dc) override;

  [[nodiscard]] const kCfWrap* Housing() const { return housing_.get(); }
  // One per lamp with a position, in lamp order.
  [[nodiscard]] const std::vector<std::unique_ptr<kCfWrap>>& LampShapes() const {
    return lampShapes_;
  }
  // One per coloured lamp with a position, in lamp order: a text box with the lamp's letter.
  [[nodiscard]] const std::vector<std::unique_ptr<kCfWrap>>& LetterShapes() const {
    return letterShapes_;
  }

  // ---- Edits (fiLtSeqEdit.cpp) ----

  // A drop (kind 2) of "TRSIG_LAYOUT" or "TRSIG_BALLTYPE" (the command in text 1, the value in
  // text 3); other drops do nothing.
  int Exec_shapeEdit(event_OLEDrag& event, kCmdMachine& machine) override;
  // The item for "TRSIG_LAYOUT" and "TRSIG_BALLTYPE" at a point inside its figure.
  [[nodiscard]] bool Qry_AttribTarget(const event_shapeAttrib& event, int argument) const override;
  // The hover feedback of those commands into the drag the event's data points at.
  int Exec_AttribAt(event_shapeAttrib& event, kCmdMachine& machine) override;
  // Form entry window: remove and align commands; elsewhere as the wrapper.
  int Ntfy_event(kEvent& event, kCmdMachine& machine) override;
  // Form entry window: a left click or double click cycles the colours of the lamps hit, a right
  // click opens the alignment menu; elsewhere as a shape.
  int Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) override;
  // Form entry window: Delete removes the lamps; elsewhere as a form item.
  int Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) override;

  std::uint8_t layout = kLayoutColumn;
  std::uint8_t alignment = kAlignCentre;
  std::vector<std::uint16_t> lamps{MakeLamp(kBall, kWhite), MakeLamp(kArrowLeft, kWhite),
                                   MakeLamp(kArrowUpLeft, kWhite)};

 private:
  // The visuals made again when there are none or the item's centre moved.
  void EnsureVisuals();
  // The first lamp whose centre is closer than half a diameter to the point; -1 for none.
  [[nodiscard]] static int LampAt(const Geometry& geometry, const SPoint& point);
  // The signal type from a "TRSIG_LAYOUT" value.
  void ApplySignalType(const std::wstring& value);
  // Snapshot taken before the change, the item rectangle repainted, the visuals rebuilt and the
  // step added with the label's text.
  void RecordChange(kCmdMachine& machine, kEventContext* context,
                    std::unique_ptr<GlobalBlock> snapshot, std::uint32_t labelId);
  int Remove(kEvent& event, kCmdMachine& machine);
  int Align(kEvent& event, kCmdMachine& machine, std::uint8_t to, std::uint32_t labelId);
  int CycleColours(event_mouse& event, kCmdMachine& machine);

  std::unique_ptr<kCfWrap> housing_;
  std::vector<std::unique_ptr<kCfWrap>> lampShapes_;
  std::vector<std::unique_ptr<kCfWrap>> letterShapes_;
  // The rectangle the visuals were built for: a move or a resize about the centre rebuilds.
  LRect builtBounds_;
};
