// The icon layers of the icon strips: rows of icons that the user selects, double-clicks or drags
// out. A kIconLayer's icon carries a file (its "File") or a command ("Cmd" and its parameters);
// a kIconLayerEx's icon n stands for drawing n of the bound workbook, or, with layer flag 0x4,
// for an evidence link. Drags leave their data in the event context with the globals'
// registered formats: "_Doc" for file bytes and whole documents, "_Cmd" for command records.
//
// Stored form of both: schema byte 1, then the layer's part. The workbook is not stored.
//
// A file icon's bytes are read only from a regular file of at most kMaxFileBytes; anything else
// gives no drag data and is logged.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/GlobalBlock.h"
#include "model/drawing/Layer.h"

class kEventContext;
class kWrkBk;
class ksText;

class kIconLayer : public kLayer {
  FW_DECLARE_SERIAL(kIconLayer)

 public:
  static constexpr std::uint8_t kSchema = 1;
  // Bits of the layer flag word.
  static constexpr std::uint32_t kFlagKeepSelection = 0x2;
  static constexpr std::uint32_t kFlagLinkEvidence = 0x4;
  static constexpr std::uint32_t kFlagDeselectAfterLink = 0x8;
  // Flag word 1 bit of an icon a kIconLayerEx click passes over.
  static constexpr std::uint32_t kFlagUnselectable = 0x10000;
  // Mouse kinds the icon layers tell apart beside move (0) and left down (1).
  static constexpr int kKindDoubleClick = 3;
  static constexpr int kKindRightDown = 4;
  // Icon properties.
  static constexpr std::uint16_t kPropCmd = 1;
  static constexpr std::uint16_t kPropSubCmd = 2;
  static constexpr std::uint16_t kPropDcMode = 3;
  static constexpr std::uint16_t kPropSymbSetPath = 7;
  static constexpr std::uint16_t kPropFile = 8;
  static constexpr std::uint16_t kPropName = 17;
  static constexpr std::uint16_t kPropLabel = 18;
  static constexpr std::uint16_t kPropS1 = 23;
  static constexpr std::uint16_t kPropS2 = 24;
  static constexpr std::uint16_t kPropDragCursor = 25;
  static constexpr std::uint16_t kPropLinkData = 2602;
  // The largest file an icon drag reads (2^31 - 1000 bytes).
  static constexpr std::uint64_t kMaxFileBytes = 2147482648ULL;

  kIconLayer() = default;
  explicit kIconLayer(std::wstring name) : kLayer(std::move(name)) {}
  ~kIconLayer() override = default;

  void Serialize(fw::Archive& archive) override;
  // Move with the left button drags, left down selects, a double click runs "SETPATTERN".
  int Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) override;
  // The selected icons in the layer's style, in selection order; nothing without a selection.
  void RiraActive(SDC& dc) override;
  // The same, each icon only when its extent grown by 3 meets the clip.
  void RiraActiveClipped(SDC& dc, const LRect& clip) override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;

  // The icon's file bytes with the document format, else its command record with the command
  // format; nothing when neither.
  virtual void BeginIconDrag(kEventContext& context, kShape& icon);

  // "CMDID: <id>" for a "SETPATTERN" icon of one of the six patterns; empty otherwise.
  [[nodiscard]] static std::wstring PatternCommand(const kShape& icon);
  // The registered drag formats: the document format ("_Doc") and the command format ("_Cmd").
  [[nodiscard]] static std::wstring DocumentFormat();
  [[nodiscard]] static std::wstring CommandFormat();

 protected:
  // Shared by both layers: the drag of a move with the left button held, and the left-down
  // selection (skipping unselectable icons when asked).
  int DragOnMove(event_mouse& event);
  int SelectOnPress(event_mouse& event, const SPoint& point, bool skipUnselectable);
  // The first member from the top (or from the bottom) that the point hits; null when none.
  [[nodiscard]] kShape* HitFromTop(const SPoint& point, double tolerance, bool skipUnselectable);
  [[nodiscard]] kShape* HitFromBottom(const SPoint& point, double tolerance);
  [[nodiscard]] kShape* FirstSelected();

 private:
  void RiraIcons(SDC& dc, const LRect* clip);
};

class kIconLayerEx : public kIconLayer {
  FW_DECLARE_SERIAL(kIconLayerEx)

 public:
  kIconLayerEx() = default;
  explicit kIconLayerEx(std::wstring name) : kIconLayer(std::move(name)) {}
  ~kIconLayerEx() override = default;

  // Moves drag, left and right down select (passing over unselectable icons), a double click
  // runs "SETPATTERN" or the icon's paint command.
  int Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) override;
  // No workbook in the clone.
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;

  // A link-evidence record, a symbol command record, or the drawing as a whole document.
  void BeginIconDrag(kEventContext& context, kShape& icon) override;

  // "LPaint:", "SPaint:" or "PPaint:" with path "\" name by the icon's "DCMode"; empty when its
  // path or name is empty or the mode is none of them.
  [[nodiscard]] static std::wstring PaintCommand(const kShape& icon);
  // The icon's index, counted from the last member (0); the first member's when not found.
  [[nodiscard]] int IndexOf(const kShape& icon) const;

  // Replaces the layer's icons with one icon of each image of the folder (name order), width by
  // the image's height at that width, labelled with the file's title in the text style. Each
  // icon goes first, so the last member is the first image. Unreadable images are left out.
  static void LoadFolderIcons(kIconLayerEx& layer, const std::wstring& folder, std::int32_t width,
                              std::int32_t height, const ksText& textStyle);

  [[nodiscard]] kWrkBk* Workbook() const { return workbook_; }
  void SetWorkbook(kWrkBk* workbook) { workbook_ = workbook; }

 private:
  kWrkBk* workbook_ = nullptr;
};

// The tooltip record of the icon strips; it has no behaviour of its own.
class kIconToolTip : public fw::Serializable {
  FW_DECLARE_DYNAMIC(kIconToolTip)

 public:
  kIconToolTip() = default;
  ~kIconToolTip() override = default;
};

// What a document drag of a kIconLayerEx serialises: the drawing's clone in a new workbook
// inside a new case document, as the case file's bytes. The document library installs it; empty
// (no drag data) without it.
struct IconDragHooks {
  GlobalBlock (*serializeDrawing)(const kDrawing& drawing) = nullptr;
  static IconDragHooks& Get();
};
