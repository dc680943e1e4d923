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
  [[nodiscard]] const std::wstring& LastText() const { return lastText_; }

  // Schema 2, autoSize (schema 2 on; older records load 0), then the wrapper's record.
  void Serialize(fw::Archive& archive) override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  // "Text Box".
  [[nodiscard]] std::uint32_t Qry_NameId() const override;

 private:
  // Hollow fill, line colour none.
  void ApplyNewBoxStyle();

  std::uint8_t autoSize_ = 0;
  std::wstring lastText_;
};
