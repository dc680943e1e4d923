// The text box: a figure wrapper over a rectangle whose purpose is its text. A new box has no
// line and a hollow fill, so only its text shows. It may take the size of its text at each
// drawing (autoSize); lastText is the text that sizing used.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/geom/Rect.h"
#include "model/shape/CfWrap.h"

class ksText;

class kCfTxt : public kCfWrap {
  FW_DECLARE_SERIAL(kCfTxt)

 public:
  static constexpr int kSchema = 2;

  // No figure, the new-box style (the archive's factory).
  kCfTxt();
  // A rectangle figure and the new-box style.
  explicit kCfTxt(const kRect& rect);
  // As above; a copy of the text node joins the style chain unless it has one, and a rotation
  // other than 0 turns the box about its figure's centre.
  kCfTxt(const ksText& text, const kRect& rect, double rotation);
  // The wrapper's copy with the other's autoSize; lastText starts empty.
  kCfTxt(const kCfTxt& other);
  kCfTxt& operator=(const kCfTxt&) = delete;
  ~kCfTxt() override;

  [[nodiscard]] std::uint8_t AutoSize() const { return autoSize_; }
  void SetAutoSize(std::uint8_t on) { autoSize_ = on != 0 ? 1 : 0; }
  [[nodiscard]] const std::wstring& LastText() const { return lastText_; }

  // Schema 2, autoSize (schema 2 on; older records load 0), then the wrapper's record.
  void Serialize(fw::Archive& archive) override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  // "Text Box".
  [[nodiscard]] std::uint32_t Qry_NameId() const override;
  [[nodiscard]] std::uint32_t Qry_ToolMessage() const override;
  [[nodiscard]] std::uint32_t Qry_ShapeCursor() const override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override;

  // Sizes the box to its text first when autoSize is on and the text is not empty.
  void Rira(SDC& dc) override;
  // Fits the rectangle to the text for the context's font and the text node's layout mode,
  // anchored by the text alignment; an empty text or autoSize off leaves the box alone.
  void AutoSizeToText(SDC& dc);
  // The wrapper's drawing tool; a finished box under 10 device pixels both ways becomes a
  // default box 1.5 m by 0.5 m around the point (m: model units of one paper inch).
  int Ntfy_toolMouse(event_mouse& event) override;
  // Asks for the text at the box (the text entry popup); the box is queued for adding only
  // when the typed text holds more than spaces. Answers whether it was kept.
  int Exec_placeDrag(kEvent& event, kCmdMachine& machine, int insert) override;
  // Right click: menu 2518 at the click point; other kinds as the wrapper.
  int Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) override;
  // 33350: the text property sheet (pages text, line, interior; "Text Properties").
  int Ntfy_event(kEvent& event, kCmdMachine& machine) override;

 private:
  // Hollow fill, line colour none.
  void ApplyNewBoxStyle();

  std::uint8_t autoSize_ = 0;
  std::wstring lastText_;
};
