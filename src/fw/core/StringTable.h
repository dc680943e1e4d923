// String-table lookup by id and "%1".."%99" message formatting.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

class StringTable {
 public:
  // Answers a string id, or no value when it has none. The locale resource library installs
  // one at start-up; until then the built-in en-US table answers.
  using Provider = std::function<std::optional<std::wstring>(unsigned id)>;

  static void SetProvider(Provider provider);
  // The text of the id: the provider's, else the built-in table's; empty when neither has it.
  static std::wstring Load(unsigned id);
  // Replaces %1..%99 by the arguments (one or two digits, as the platform's message
  // formatting reads them); "%%" gives "%"; a placeholder without an argument stays.
  static std::wstring Format(std::wstring_view pattern, const std::vector<std::wstring>& args);
  // Format of the id's text.
  static std::wstring LoadFormat(unsigned id, const std::vector<std::wstring>& args);
  // A command's "description\ncaption" text split at its line break; without one, both are the
  // whole text.
  static void SplitCommandText(const std::wstring& text, std::wstring& caption,
                               std::wstring& description);
};

}  // namespace fw
