// The spell-checking edit control the form's text edit is built on. Spell checking comes with
// the spelling library; until then the control is a plain edit whose spelling calls answer "not
// available" (logged once) and whose spell-check dialog is never open.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "fw/draw/Rect.h"
#include "fw/ui/Window.h"

class CSpellEditCtrl : public fw::ui::Window {
 public:
  // A single-line or multi-line edit (style bit kEditMultiline of the form entry window) as a
  // child of the parent, with the style bits, the rectangle and the control id.
  CSpellEditCtrl(fw::ui::Window* parent, std::uint32_t styleBits, const fw::Rect& rect,
                 unsigned controlId);
  ~CSpellEditCtrl() override;

  [[nodiscard]] std::uint32_t StyleBits() const { return styleBits_; }
  [[nodiscard]] bool IsMultiline() const;
  // The text, the selection (character offsets) and the character limit (0: no limit).
  [[nodiscard]] std::wstring Text() const;
  void SetEditText(const std::wstring& text);
  void GetSel(int& start, int& end) const;
  void SetSel(int start, int end);
  void ReplaceSel(const std::wstring& text);
  void LimitText(int maxChars);
  // The left margin of the text in pixels.
  [[nodiscard]] int LeftMargin() const;
  // Clipboard operations on the selection.
  void Cut();
  void Copy();
  void Paste();

  // Spelling: on or off; whether its dialog is open (never, until spelling exists).
  void EnableSpelling(bool on);
  [[nodiscard]] bool IsSpellDialogOpen() const { return false; }

 protected:
  struct Impl;
  std::unique_ptr<Impl> impl_;

 private:
  std::uint32_t styleBits_ = 0;
};
