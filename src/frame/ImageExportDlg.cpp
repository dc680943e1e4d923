/*
 * Runs the image export options: fills the controls from the members, steps the numbers with the
 * up-down arrows, and on OK checks and stores the result. A table of spins keyed by control id
 * holds each number's range, step and position, and both the arrow handling and the OK check work
 * from it. The table is filled while the dialog initialises, so stepping or confirming depends on
 * that having run. A refused number shows a warning, posts a focus message back to the dialog and
 * leaves it open.
 */
#include "frame/ImageExportDlg.h"

#include <QComboBox>
#include <QWidget>
#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <optional>
#include <cstdio>
#include <string>

#include "app/AppCommon.h"
#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/ui/DataExchange.h"
#include "fw/ui/WindowMessages.h"
#include "resources/DialogIds.h"
#include "resources/StringIds.h"

namespace {

// The whole text as a number in the C locale; nothing for another text.
std::optional<double> Number(const std::wstring& text) {
  const std::string utf8 = fw::WideToUtf8(fw::Trim(text));
  double value = 0;
  const char* begin = utf8.data();
  const char* end = begin + utf8.size();
  if (begin == end) return std::nullopt;
  const auto [at, error] = std::from_chars(begin, end, value);
  // The parse must reach the end of the text, so "0.5" is a number while "0.5x" or "0,5" is not.
  if (error != std::errc() || at != end) return std::nullopt;
  return value;
}

std::optional<int> WholeNumber(const std::wstring& text) {
  const std::string utf8 = fw::WideToUtf8(fw::Trim(text));
  // Parsed in a wider type, so that a number such as 3000000000 is read first and then refused by
  // the int range check instead of being cut down.
  long long value = 0;
  const char* begin = utf8.data();
  const char* end = begin + utf8.size();
  if (begin == end) return std::nullopt;
  const auto [at, error] = std::from_chars(begin, end, value);
  if (error != std::errc() || at != end || value < INT_MIN || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

void ShowText(const std::wstring& text, unsigned flags) {
  if (CAppCommon* app = CAppCommon::Current()) {
    app->DisplayMessageText(text, flags);
    return;
  }
  fw::MessageBox::Show(text, flags);
}

}  // namespace

CImageExportDlg::CImageExportDlg(fw::ui::Window* parent)
    : fw::ui::Dialog(ids::dialogs::kImageExportOptions, parent) {
  SetMessageHandler(kMsgFocusField, [this](std::uintptr_t wParam, std::intptr_t) {
    const auto id = static_cast<unsigned>(wParam);
    focusedField_ = id;
    if (QWidget* item = Item(id)) item->setFocus();
    return std::intptr_t{0};
  });
  SetMessageHandler(fw::ui::msg::kUpDownDelta, [this](std::uintptr_t wParam, std::intptr_t delta) {
    static_cast<void>(StepSpin(static_cast<unsigned>(wParam), static_cast<int>(delta)));
    return std::intptr_t{0};
  });
}

const CImageExportDlg::Spin* CImageExportDlg::SpinOf(unsigned id) const {
  const auto found = spins_.find(id);
  return found != spins_.end() ? &found->second : nullptr;
}

bool CImageExportDlg::OnInitDialog() {
  // The list's items first, so that the exchange can select the choice.
  if (auto* list = qobject_cast<QComboBox*>(Item(kResolutionList))) {
    // Cleared so that a repeated initialisation doesn't list the items twice. The order High,
    // Medium, Low must match the Resolution values 0, 1, 2, because the list index is stored
    // directly in resolutionChoice.
    list->clear();
    for (const unsigned id : {ids::strings::kResolutionHigh, ids::strings::kResolutionMedium,
                              ids::strings::kResolutionLow})
      list->addItem(QString::fromStdWString(fw::StringTable::Load(id)));
  }
  const bool focus = fw::ui::Dialog::OnInitDialog();
  spins_[kSpinWidth] = {100, 10000, 100, width, kEditWidth};
  spins_[kSpinHeight] = {100, 10000, 100, height, kEditHeight};
  spins_[kSpinMargin] = {0, 5000, 10, margin, kEditMargin};
  // The sizes go through 16 bits on their way into the controls.
  for (const unsigned id : {kSpinWidth, kSpinHeight, kSpinMargin}) {
    Spin& spin = spins_[id];
    // A value above 32767 wraps: 40000 shows as -25536. The range isn't applied here, so such a
    // number stays visible until ReadSize refuses it on OK.
    spin.position = static_cast<std::int16_t>(spin.position);
    SetItemText(spin.buddy, std::to_wstring(spin.position));
  }
  // The quality position counts tenths, cut down to a whole number: "0.75" gives 7, so one step up
  // shows "0.80". The buddy is 0 because StepSpin writes this text itself.
  spins_[kSpinQuality] = {0, 10, 1, static_cast<int>(Number(qualityText).value_or(0) * 10), 0};
  const bool jpeg = fileTypeIndex != 0;
  for (const unsigned id : {kQualityGroup, kEditQuality, kSpinQuality}) ShowItem(id, jpeg);
  return focus;
}

void CImageExportDlg::DoDataExchange(fw::ui::DataExchange& exchange) {
  exchange.ComboIndex(kResolutionList, resolutionChoice);
  exchange.Check(kIncludeMarkers, includeMarkers);
  exchange.Text(kEditQuality, qualityText);
}

bool CImageExportDlg::StepSpin(unsigned id, int delta) {
  const auto found = spins_.find(id);
  if (found == spins_.end()) return false;
  Spin& spin = found->second;
  if (id == kSpinQuality) {
    // The dialog writes the quality text itself, in hundredths.
    const double quality = (spin.position + delta) / 10.0;
    if (quality < 0 || quality > 1) return false;
    char text[32];
    std::snprintf(text, sizeof text, "%.02f", quality);
    qualityText = fw::Utf8ToWide(text);
    SetItemText(kEditQuality, qualityText);
    spin.position += delta;
    return true;
  }
  // The position the box shows is the edit box's number, when it is one.
  if (const std::optional<int> shown = WholeNumber(GetItemText(spin.buddy))) spin.position = *shown;
  int next = spin.position + delta * spin.step;
  // A step past the limit lands on it: 9950 plus 100 in a range up to 10000 gives 10000, and the
  // next step up changes nothing and returns false.
  next = std::max(spin.lower, std::min(spin.upper, next));
  if (next == spin.position) return false;
  spin.position = next;
  SetItemText(spin.buddy, std::to_wstring(next));
  return true;
}

void CImageExportDlg::Refuse(unsigned field, const std::wstring& name, const std::wstring& lower,
                             const std::wstring& upper) {
  ShowText(fw::StringTable::LoadFormat(ids::strings::kCorrectSettingRange, {name, lower, upper}),
           fw::kMbIconWarning);
  // Posted rather than sent, so the focus moves only after the OK handling has returned.
  PostMessage(kMsgFocusField, field);
}

bool CImageExportDlg::ReadSize(unsigned spinId, unsigned nameId, int& value) {
  Spin& spin = spins_[spinId];
  const std::optional<int> number = WholeNumber(GetItemText(spin.buddy));
  if (!number || *number < spin.lower || *number > spin.upper) {
    Refuse(spin.buddy, fw::StringTable::Load(nameId), std::to_wstring(spin.lower),
           std::to_wstring(spin.upper));
    return false;
  }
  spin.position = *number;
  value = *number;
  return true;
}

void CImageExportDlg::OnOK() {
  fw::ui::DataExchange exchange(*this, true);
  DoDataExchange(exchange);
  int newWidth = 0;
  int newHeight = 0;
  int newMargin = 0;
  if (!ReadSize(kSpinWidth, ids::strings::kExportWidth, newWidth)) return;
  if (!ReadSize(kSpinHeight, ids::strings::kExportHeight, newHeight)) return;
  if (!ReadSize(kSpinMargin, ids::strings::kExportMargin, newMargin)) return;
  // Stored only after all three sizes have passed, so one refused size leaves all three members as
  // they were. The exchange above has already updated the resolution choice, the marker flag and
  // the quality text by then.
  width = newWidth;
  height = newHeight;
  margin = newMargin;
  resolution = resolutionChoice == kHigh ? 300 : resolutionChoice == kMedium ? 150 : 75;
  // A hidden quality box isn't checked, so its text can't block OK for the first file type.
  if (IsItemVisible(kEditQuality)) {
    const std::wstring text = fw::Trim(GetItemText(kEditQuality));
    // A text that is no number counts as 0.
    const double quality = Number(text).value_or(0);
    // The empty text is tested on its own, because it would otherwise count as 0 and be accepted.
    if (text.empty() || quality < 0 || quality > 1) {
      Refuse(kEditQuality, fw::StringTable::Load(ids::strings::kExportJpegQuality), L"0", L"1");
      return;
    }
  }
  EndDialog(kIdOk);
}
