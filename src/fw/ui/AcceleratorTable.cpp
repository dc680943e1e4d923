// Parsing and lookup of accelerator tables.
#include "fw/ui/AcceleratorTable.h"

#include <algorithm>
#include <cctype>

#include "fw/core/CNumber.h"
#include "fw/core/Diagnostics.h"
#include "fw/core/Text.h"
#include "fw/ui/Resources.h"
#include "fw/ui/VirtualKeys.h"

namespace fw::ui {
namespace {

// A table larger than this is not an accelerator table.
constexpr std::size_t kMaxTableBytes = 64 * 1024;

// Also removes the carriage return left by CRLF line ends. The casts matter because isspace is
// undefined for negative char values.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return text;
}

bool SameNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// "Ctrl+Shift+L": modifiers, then the key. A lone "+" names the plus key.
bool ParseKey(std::string_view text, AcceleratorTable::Entry& entry) {
  for (;;) {
    const auto plus = text.find('+');
    // A plus at the very end belongs to the key, not to a modifier. "Ctrl++" takes off "Ctrl" and
    // leaves "+", which ends the loop and is mapped below.
    if (plus == std::string_view::npos || plus + 1 == text.size()) break;
    const std::string_view part = text.substr(0, plus);
    if (SameNoCase(part, "Ctrl"))
      entry.modifiers |= AcceleratorTable::kControl;
    else if (SameNoCase(part, "Shift"))
      entry.modifiers |= AcceleratorTable::kShift;
    else if (SameNoCase(part, "Alt"))
      entry.modifiers |= AcceleratorTable::kAlt;
    else
      return false;
    text.remove_prefix(plus + 1);
  }
  const auto key =
      text == "+" ? std::optional<unsigned>(vk::kOemPlus) : VirtualKeys::FromName(text);
  if (!key) return false;
  entry.key = *key;
  return true;
}

bool ParseCommand(std::string_view text, unsigned& command) {
  const auto number = ParseUnsignedExact(text);
  if (!number) return false;
  command = *number;
  // Ids run from 1 to 65535; command is written even when this fails, so callers must go by the
  // result.
  return command > 0 && command <= 0xFFFF;
}

}  // namespace

std::optional<AcceleratorTable> AcceleratorTable::Parse(std::string_view text, std::string* error) {
  AcceleratorTable table;
  int number = 0;
  while (!text.empty()) {
    // Counts skipped lines too, so the number in an error matches the text as an editor shows it.
    ++number;
    const auto end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    // Consumes the line before it is examined, so skipping it cannot loop forever; a last line
    // without a newline empties the text.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;
    // The line is already trimmed, so one with nothing before its tab has lost the tab and is
    // rejected.
    const auto tab = line.find('\t');
    Entry entry;
    if (tab == std::string_view::npos || !ParseKey(Trim(line.substr(0, tab)), entry) ||
        !ParseCommand(Trim(line.substr(tab + 1)), entry.command)) {
      if (error) *error = "line " + std::to_string(number) + ": expected key, tab, command id";
      return std::nullopt;
    }
    // Find returns the first match, so a second entry for the same key and modifiers could never
    // run.
    if (table.Find(entry.key, entry.modifiers)) {
      if (error) *error = "line " + std::to_string(number) + ": key listed twice";
      return std::nullopt;
    }
    table.entries_.push_back(entry);
  }
  return table;
}

std::shared_ptr<const AcceleratorTable> AcceleratorTable::Load(unsigned resourceId) {
  const auto bytes = Resources::Find(L"accelerators", resourceId);
  if (!bytes || bytes->size() > kMaxTableBytes) {
    Diagnostics::Write(Diagnostics::kError, "AcceleratorTable::Load", __FILE__, __LINE__,
                       L"No accelerator table " + std::to_wstring(resourceId));
    return nullptr;
  }
  std::string error;
  // Entries hold only numbers, so the table does not depend on bytes after parsing.
  auto table =
      Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &error);
  if (!table) {
    Diagnostics::Write(
        Diagnostics::kError, "AcceleratorTable::Load", __FILE__, __LINE__,
        L"Accelerator table " + std::to_wstring(resourceId) + L": " + Utf8ToWide(error));
    return nullptr;
  }
  return std::make_shared<const AcceleratorTable>(std::move(*table));
}

// Modifiers must match exactly: an entry for Ctrl+Shift (0x0C) is not found with Ctrl alone
// (0x08).
std::optional<unsigned> AcceleratorTable::Find(unsigned key, unsigned modifiers) const {
  for (const Entry& entry : entries_)
    if (entry.key == key && entry.modifiers == modifiers) return entry.command;
  return std::nullopt;
}

}  // namespace fw::ui
