// An accelerator table: keys with modifiers that run commands. Stored in the locale resource
// library as text, one accelerator a line: the key with its modifiers ("Ctrl+Shift+L", "F9"),
// a tab and the command id; blank lines and lines starting with '#' are skipped.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw::ui {

class AcceleratorTable {
 public:
  enum Modifier : unsigned { kShift = 0x04, kControl = 0x08, kAlt = 0x10 };
  struct Entry {
    unsigned key = 0;  // virtual-key code
    unsigned modifiers = 0;
    unsigned command = 0;
  };

  // The table of the resource library; null (and logged) when it is missing or malformed.
  [[nodiscard]] static std::shared_ptr<const AcceleratorTable> Load(unsigned resourceId);
  // The table of the text; no value, with the line and reason in error, when a line is malformed.
  [[nodiscard]] static std::optional<AcceleratorTable> Parse(std::string_view text,
                                                             std::string* error = nullptr);

  // The command of the key with exactly these modifiers.
  [[nodiscard]] std::optional<unsigned> Find(unsigned key, unsigned modifiers) const;
  [[nodiscard]] const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace fw::ui
