// An ordered list of texts kept between runs as the string values of one key. A key is one
// section of a small per-user key file; its values are named "0", "1", ... by position.
#pragma once

#include <functional>
#include <list>
#include <optional>
#include <string>

// The handle of a key: the key file (stored path form) and the section that holds the values.
struct RegistryKeyFile {
  std::wstring path;
  std::wstring section;
};

class PersistentStringList : public std::list<std::wstring> {
 public:
  using ValueCallback = std::function<void(const std::wstring& name, const std::wstring& text)>;

  PersistentStringList() = default;
  virtual ~PersistentStringList();

  // Opens the key, creating its file (and folders) when missing; none when that fails, with the
  // error number in *error.
  [[nodiscard]] static std::optional<RegistryKeyFile> CreateRegistryKey(const std::wstring& path,
                                                                        const std::wstring& section,
                                                                        int* error = nullptr);

  // The owner opens the key, hands it over here and closes it at exit.
  void SetRegistryKey(RegistryKeyFile key) { key_ = std::move(key); }
  void CloseRegistryKey() { key_.reset(); }
  const std::optional<RegistryKeyFile>& GetRegistryKey() const { return key_; }

  // Calls the callback with (name, text) of every value of the key: names that are decimal
  // numbers first, in numeric order, then the others as stored. An empty callback throws
  // std::bad_function_call; a key that cannot be read enumerates nothing.
  void EnumRegistryValues(const ValueCallback& callback) const;
  // Appends the text when it is not empty; the name is not used.
  void AddValue(const std::wstring& name, const std::wstring& text);
  // Empties the list and fills it from the key.
  void LoadFromRegistry();
  // Replaces the key's values by the items; an empty list removes them all. A key file that
  // already holds exactly the bytes to be written is not replaced. False without a key or when
  // an item could not be written.
  [[nodiscard]] bool SaveToRegistry();

 private:
  std::optional<RegistryKeyFile> key_;
};
