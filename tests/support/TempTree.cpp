// Temporary folder trees for tests.
#include "support/TempTree.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "fw/core/Text.h"

namespace test {

TempTree::TempTree() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pyrelta-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
}

TempTree::~TempTree() {
  std::error_code ec;
  // Give back permissions that a test took away, so that everything can be removed.
  for (auto it = std::filesystem::recursive_directory_iterator(
           root_, std::filesystem::directory_options::skip_permission_denied, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_symlink(ec)) {
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
    }
  }
  std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(root_, ec);
}

std::wstring TempTree::Path(std::string_view relative) const {
  auto p = relative.empty() ? root_ : root_ / std::string(relative);
  return fw::Utf8ToWide(p.string());
}

std::wstring TempTree::WriteFile(std::string_view relative, std::string_view content) const {
  auto p = root_ / std::string(relative);
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << content;
  return fw::Utf8ToWide(p.string());
}

std::wstring TempTree::MakeDir(std::string_view relative) const {
  auto p = root_ / std::string(relative);
  std::filesystem::create_directories(p);
  return fw::Utf8ToWide(p.string());
}

bool RunningAsRoot() { return geteuid() == 0; }

}  // namespace test
