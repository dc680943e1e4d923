// Where the window layer finds its dialog templates, menus, accelerator tables and cursors: the
// locale resource library, through a provider installed at start-up. Without one nothing is found.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace fw::ui {

class Resources {
 public:
  using Bytes = std::vector<std::uint8_t>;
  // kind: "dialogs", "menus", "accelerators", "cursors", ...; name: the resource id as text.
  using Provider =
      std::function<std::optional<Bytes>(std::wstring_view kind, std::wstring_view name)>;

  static void SetProvider(Provider provider);
  [[nodiscard]] static std::optional<Bytes> Find(std::wstring_view kind, unsigned id);
  // A resource named by text (a cursor's name).
  [[nodiscard]] static std::optional<Bytes> FindNamed(std::wstring_view kind,
                                                      std::wstring_view name);
};

}  // namespace fw::ui
