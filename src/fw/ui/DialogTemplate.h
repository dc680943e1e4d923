// A dialog template of the locale resource library: size and controls in dialog units, font,
// styles and control ids. Stored as XML:
//   <dialog width="186" height="63" font="MS Shell Dlg 2" pointsize="8" caption="..."
//           style="popup visible caption modalframe">
//     <control class="button" id="2" x="67" y="42" width="50" height="14" text="Cancel"
//              style="push tabstop"/>
//   </dialog>
// Control classes: button (styles push, default, checkbox, radio, groupbox), edit (multiline,
// password, readonly, number), static (left, center, right), combobox (dropdown, dropdownlist),
// listbox, progress (marquee), tree, listview, tab, monthcal (notoday), datetime (a time picker;
// right), updown (two arrows; the dialog gets msg::kUpDownDelta), trackbar (a horizontal slider).
// Every control may carry hidden,
// disabled,
// tabstop and group (starts a group of radio buttons).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fw::ui {

struct DialogTemplate {
  struct Control {
    std::wstring className;
    unsigned id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::wstring text;
    std::vector<std::wstring> styles;
    [[nodiscard]] bool HasStyle(const wchar_t* style) const;
  };

  unsigned id = 0;
  int width = 0;
  int height = 0;
  std::wstring caption;
  std::wstring font = L"MS Shell Dlg 2";
  int pointSize = 8;
  std::vector<std::wstring> styles;
  std::vector<Control> controls;

  [[nodiscard]] bool HasStyle(const wchar_t* style) const;
  [[nodiscard]] const Control* FindControl(unsigned controlId) const;

  // The template of the resource library; no value (and logged) when missing or malformed.
  [[nodiscard]] static std::optional<DialogTemplate> Load(unsigned resourceId);
  // The template of the XML bytes; no value, with the reason in error, when malformed.
  [[nodiscard]] static std::optional<DialogTemplate> FromXml(const std::vector<std::uint8_t>& bytes,
                                                             std::string* error = nullptr);
};

}  // namespace fw::ui
