// Captions with mnemonics: the shown text, the mnemonic, its underline and Qt's notation.
#include "fw/ui/MnemonicText.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QString>
#include <algorithm>
#include <cwctype>

#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/TextMetrics.h"

namespace fw::ui {

MnemonicText::MnemonicText(std::wstring_view caption) {
  shown_.reserve(caption.size());
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] != L'&') {
      shown_ += caption[i];
      continue;
    }
    if (++i == caption.size()) break;  // a "&" at the end
    if (caption[i] != L'&' && index_ == kNone && !std::iswspace(caption[i])) {
      index_ = shown_.size();
      key_ = static_cast<wchar_t>(std::towupper(caption[i]));
    }
    shown_ += caption[i];
  }
}

std::wstring MnemonicText::QtText() const {
  std::wstring text;
  text.reserve(shown_.size() + 4);
  for (std::size_t i = 0; i < shown_.size(); ++i) {
    if (i == index_) text += L'&';
    if (shown_[i] == L'&') text += L'&';
    text += shown_[i];
  }
  return text;
}

bool MnemonicText::Draw(DeviceContext& dc, int x, int y) const {
  if (!dc.CurrentFont()) return false;
  const unsigned align = dc.SetTextAlign(kTaLeft | kTaTop);
  const bool drawn = dc.TextOut(x, y, shown_);
  dc.SetTextAlign(align);
  Underline(dc, x, y, shown_);
  return drawn;
}

void MnemonicText::Underline(DeviceContext& dc, int x, int y, std::wstring_view line,
                             std::size_t first) const {
  if (index_ == kNone || index_ < first || index_ - first >= line.size()) return;
  const std::size_t at = index_ - first;
  Size before{0, 0};
  Size letter{0, 0};
  TextMetrics metrics;
  if (!dc.GetTextExtent(line.substr(0, at), before) ||
      !dc.GetTextExtent(line.substr(at, 1), letter) || !dc.GetTextMetrics(metrics))
    return;
  const int top = y + metrics.ascent + std::max(1, metrics.descent / 3);
  static_cast<void>(dc.FillSolidRect({x + before.cx, top, x + before.cx + letter.cx, top + 1},
                                     dc.GetTextColor()));
}

void MnemonicText::SetButtonText(QAbstractButton& button, std::wstring_view caption) {
  button.setText(QString::fromStdWString(MnemonicText(caption).QtText()));
  // setText made a shortcut of the mnemonic.
  button.setShortcut(QKeySequence());
}

}  // namespace fw::ui
