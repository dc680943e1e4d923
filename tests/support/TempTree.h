// A temporary folder for one test, removed with everything beneath it afterwards.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace test {

class TempTree {
 public:
  TempTree();
  ~TempTree();
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  // Root joined with a relative path, as wide text in POSIX form.
  std::wstring Path(std::string_view relative = {}) const;
  // Creates a file (and its folders) holding the content; returns its wide path.
  std::wstring WriteFile(std::string_view relative, std::string_view content = {}) const;
  // Creates a folder (and its parents); returns its wide path.
  std::wstring MakeDir(std::string_view relative) const;

 private:
  std::filesystem::path root_;
};

// True when the process may ignore file permissions (root): tests of unreadable folders skip.
bool RunningAsRoot();

}  // namespace test
